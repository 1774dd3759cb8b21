#pragma once

#include <QDialog>

#include "browser/FilePicker.h"
#include "browser/RenameRule.h"

struct RenameDecision;
class DirListBox;
class DriveListBox;
class FileListView;
class ImageControl;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

// "Rename Files": renames the selected pictures of one folder by a numbering rule. The
// preview lists the names a run gives; the run decides every name first and then renames
// so that no file is lost, whatever the names, and puts every file back when one fails.
class frmFileRenamer : public QDialog, public FilePickerControls {
  Q_OBJECT
 public:
  explicit frmFileRenamer(QWidget* owner = nullptr);
  ~frmFileRenamer() override;

  // The rule.
  QLineEdit* txtFileName = nullptr;
  QRadioButton* optFileName[3] = {};
  QLineEdit* txtCounter = nullptr;
  QComboBox* cboMode = nullptr;
  QLineEdit* txtIncrease = nullptr;
  QScrollBar* hscIncrease = nullptr;
  QCheckBox* chkCounting = nullptr;
  QPushButton* cmdResetOperation = nullptr;
  // The preview and the commands.
  QListWidget* lstPreview = nullptr;
  QPushButton* cmdPreview = nullptr;
  QPushButton* cmdClear = nullptr;
  QPushButton* cmdRename = nullptr;
  QPushButton* cmdClose = nullptr;

  int intSelectedCount = 0;

  void subUpdateSelectionInfo();
  void subSetFileSelection(bool pbitSelect);
  void subTakeOverBrowserSelection();
  // The rule as the controls stand.
  RenameRule currentRule() const;
  // The selected entries' names in list order.
  QStringList selectedNames() const;

  void cmdPreview_Click();
  void cmdRename_Click();
  void cmdResetOperation_Click();
  void cmdClose_Click();
  void cboFilePattern_Click();
  void dirDirectory_Change();
  void drvDrives_Change();
  void imPrev_DblClick();

  bool isUnloaded() const { return unloaded_; }

 protected:
  void done(int result) override;
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void Form_Load();
  void Form_Unload();
  // Asks before a file outside the run is replaced; false keeps it.
  bool confirmReplace(const QString& targetPath);
  void subReportKeptNames(const QString& folder, const QList<RenameDecision>& plan);

  bool updating_ = false;
  bool loading_ = true;
  bool closingByBox_ = false;
  bool unloaded_ = false;
};

// Unloads an earlier batch renamer and shows a fresh one, modal over the main window.
void subShowFileRenamer();

// The file patterns of the type list, by index; any other index gives the last.
QString fctRenamerPattern(int index);
