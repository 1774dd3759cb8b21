#pragma once

#include <QImage>

#include "core/DriveFolderLists.h"
#include "core/UnloadingDialog.h"

class ImageControl;
class PictureBoxControl;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// "Save Picture": the folder, name, type and JPEG quality for the picture of a view, the
// pictures already in that folder, a preview of the written file and the save itself.
class frmSave : public UnloadingDialog {
  Q_OBJECT
 public:
  static constexpr const char* kCaption = "Save Picture";

  // Loads at once (hidden); the opener puts the picture in with setPicture and shows it.
  explicit frmSave(QWidget* owner = nullptr);
  ~frmSave() override;

  // The picture to write, whole; the control shows it fitted into its box.
  void setPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }

  ImageControl* imgSave() const { return imgSave_; }
  QComboBox* saveDrive() const { return SaveDrive_; }
  QListWidget* saveDir() const { return SaveDir_; }
  QListWidget* saveFiles() const { return SaveFiles_; }
  QLabel* lblFilesCount() const { return lblFilesCount_; }
  QLineEdit* saveFilename() const { return SaveFilename_; }
  QComboBox* cboFileType() const { return cboFileType_; }
  QLineEdit* txtQuality() const { return txtQuality_; }
  // The folder the lists show.
  QString folderPath() const { return folder_; }
  void setFolder(const QString& folder);

  // The window's handlers.
  void cmdSaveImage_Click();
  void cmdPreview_Click();
  void SaveCancel_Click();
  void SaveDrive_Change();
  void SaveDir_Change();
  void SaveFiles_Click(QListWidgetItem* item);
  void SaveFiles_DblClick(QListWidgetItem* item);
  void imgSave_DblClick();
  void cboFileType_Click();
  void txtQuality_LostFocus();

  // The save worker: writes the picture as chosen; with pbitPreview to the preview file,
  // shown fullscreen and described, then removed.
  void subSaveImage(bool pbitPreview, bool pbitShowResult);
  // The JPEG quality from the quality box, which is corrected in place.
  qint16 fctCheckQuality();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void widenForTypeList();
  void Form_Load();
  void Form_Unload() override;
  void folderShown();
  void showResult(const QString& path, const QString& type, const QString& qualityText);

  DriveListBox* SaveDrive_ = nullptr;
  DirListBox* SaveDir_ = nullptr;
  QLabel* lblFilesCount_ = nullptr;
  QListWidget* SaveFiles_ = nullptr;
  ImageControl* imgSave_ = nullptr;
  QLineEdit* SaveFilename_ = nullptr;
  QComboBox* cboFileType_ = nullptr;
  QLineEdit* txtQuality_ = nullptr;
  QPushButton* SaveCancel_ = nullptr;
  QPushButton* cmdPreview_ = nullptr;
  QPushButton* cmdSaveImage_ = nullptr;
  PictureBoxControl* picInfo_ = nullptr;  // measures the written file, never shown
  QImage picture_;
  QString folder_;
};

// The views' Save command: opens the dialog, modal to the main window, for the picture.
void subOpenSaveDialog(const QImage& picture);
