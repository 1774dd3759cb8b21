/*
 * Declares the picture search dialog on top of UnloadingDialog: public handlers named after the
 * control and event they serve, one read accessor per control, and overrides for closing,
 * rejection and event filtering. The widget classes are only forward-declared, so the header holds
 * bare pointers to them, each starting as nullptr.
 */
#pragma once

#include "core/UnloadingDialog.h"

class DirListBox;
class DriveListBox;
class ImageControl;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The file search: picture files by a name pattern and an extension in one folder or a
// whole tree, listed by full path, previewed on a click and handed to the browser.
class frmFindFile : public UnloadingDialog {
  Q_OBJECT

 public:
  // The owner defaults to none, and the constructor is explicit so a widget pointer never turns
  // into a dialog implicitly.
  explicit frmFindFile(QWidget* owner = nullptr);
  ~frmFindFile() override;

  // Handlers.
  void drv_Change();
  void dir_Change();
  void dir_Click();
  void txtFileName_Change();
  void txtFileName_GotFocus();
  void ComboExtension_Click();
  void cmdSearch_Click();
  void lstFoundFiles_Click();
  void lstFoundFiles_DblClick();
  void imPrev_DblClick();
  void cmdReset_Click();
  void cmdCancel_Click();

  // Each accessor returns its member pointer as stored, so it yields nullptr for a control not yet
  // assigned.
  DriveListBox* drv() const { return drv_; }
  DirListBox* dir() const { return dir_; }
  QLineEdit* txtFileName() const { return txtFileName_; }
  QComboBox* ComboExtension() const { return ComboExtension_; }
  QCheckBox* chkSubfolder() const { return chkSubfolder_; }
  QPushButton* cmdSearch() const { return cmdSearch_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }
  QPushButton* cmdReset() const { return cmdReset_; }
  QListWidget* lstFoundFiles() const { return lstFoundFiles_; }
  ImageControl* imPrev() const { return imPrev_; }
  QLabel* lblDrive() const { return lblDrive_; }
  QLabel* lblFolder() const { return lblFolder_; }
  QLabel* lblFile() const { return lblFile_; }
  QLabel* lblInfo() const { return lblInfo_; }

 protected:
  // These three overrides replace QDialog's closing, rejection and event filtering for this
  // window.
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void Form_Load();
  // Overrides the unload hook declared by UnloadingDialog.
  void Form_Unload() override;
  void subEnableSearchControls(bool pbitEnabled);
  void setSearchMode();
  void openSelectedResult();
  void closeToMainWindow();
  QString driveText() const;
  QString extension() const;

  DriveListBox* drv_ = nullptr;
  DirListBox* dir_ = nullptr;
  QLineEdit* txtFileName_ = nullptr;
  QComboBox* ComboExtension_ = nullptr;
  QCheckBox* chkSubfolder_ = nullptr;
  QPushButton* cmdSearch_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QPushButton* cmdReset_ = nullptr;
  QListWidget* lstFoundFiles_ = nullptr;
  ImageControl* imPrev_ = nullptr;
  QLabel* lblDrive_ = nullptr;
  QLabel* lblFolder_ = nullptr;
  QLabel* lblFile_ = nullptr;
  QLabel* lblInfo_ = nullptr;
};

// File > Search... and the tool panel's search button.
void subShowFindFile();
