#pragma once

#include <QString>

#include "browser/FilePicker.h"
#include "core/UnloadingDialog.h"

class DirListBox;
class DriveListBox;
class FileListView;
class ImageControl;
class ProgressBar;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Visual Effects": one effect, or a fit into a maximum size, applied to the selected
// pictures of a folder; every result goes as a new BMP or JPEG file into a new subfolder
// of a target root. The run works file by file on the user-interface thread; Close turns
// into Cancel meanwhile, and a stop takes effect once the file in hand is written.
class frmFileEffect : public UnloadingDialog, public FilePickerControls {
  Q_OBJECT
 public:
  explicit frmFileEffect(QWidget* owner = nullptr);
  ~frmFileEffect() override;

  QComboBox* cboEffect = nullptr;
  QLabel* lblMaxWidth = nullptr;
  QLineEdit* txtMaxWidth = nullptr;
  QLabel* lblMaxHeight = nullptr;
  QLineEdit* txtMaxHeight = nullptr;
  QRadioButton* optResSize[2] = {};
  QCheckBox* chkGoodQuality = nullptr;
  QPushButton* cmdTargetRoot = nullptr;
  QLabel* lblTargetRoot = nullptr;
  QLineEdit* txtSubfolder = nullptr;
  QComboBox* cboFileType = nullptr;
  QLineEdit* txtQuality = nullptr;
  QPushButton* cmdClose = nullptr;
  QPushButton* cmdAction = nullptr;
  ProgressBar* prgFiles = nullptr;

  QString strTargetRoot;
  QString strTargetFolder;
  int intSelectedFiles = 0;

  // The run state the Close button carries: "" idle, "run", "stop".
  const QString& closeTag() const { return closeTag_; }
  bool isUnloaded() const { return unloaded(); }

  void subRefreshSelection();
  void subSelectAllFiles(bool pbitSelected);
  void subSetApplyState();
  int fctCheckQuality();
  void subSetControlsEnabled(bool pbitEnabled);

  void cmdAction_Click();
  void cmdClose_Click();
  void cmdTargetRoot_Click();
  void cboEffect_Click();
  void cboFilePattern_Click();
  void cboFileType_Click();
  void optResSize_Click(int index);
  void dirDirectory_Change();
  void drvDrives_Change();
  void imPrev_DblClick();

 protected:
  void done(int result) override;
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void Form_Load();
  void Form_Unload() override;
  void subReadMaxWidth();
  void subReadMaxHeight();
  // The checks before a run; false ends it before anything is created.
  bool fctReadyToRun(int fileType);
  // The files of one run; false when a stop ended it.
  bool runFiles(int fileType, int quality);

  QString closeTag_;
  bool loading_ = true;
  bool updating_ = false;
};
