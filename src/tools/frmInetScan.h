#pragma once

#include "core/UnloadingDialog.h"
#include "platform/InetTransfer.h"

class ImageControl;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTreeWidget;

// Lists the pictures of a web page and previews, applies or downloads them into a new
// subfolder. While a page or picture is fetched the Close button reads "&Cancel" and its
// tag is the cancel request.
class frmInetScan : public UnloadingDialog {
  Q_OBJECT

 public:
  explicit frmInetScan(QWidget* owner = nullptr);
  ~frmInetScan() override;

  void cmdScan_Click();
  void cmdClear_Click();
  void cmdLoadUrl_Click();
  void cmdSelectImg_Click();
  void cmdClose_Click();
  void cmdPreview_Click();
  void cmdApply_Click();
  void cmdTargetRoot_Click();
  void cmdDownloadAll_Click();
  void lstImages_Click();
  void imgPreview_DblClick();

  // Controls, for the menu's callers and for tests.
  QLineEdit* txtURL() const { return txtURL_; }
  QLineEdit* txtImgURL() const { return txtImgURL_; }
  QLineEdit* txtSubfolder() const { return txtSubfolder_; }
  QTreeWidget* lstImages() const { return lstImages_; }
  QGroupBox* fraImages() const { return fraImages_; }
  QPushButton* cmdScan() const { return cmdScan_; }
  QPushButton* cmdClear() const { return cmdClear_; }
  QPushButton* cmdLoadUrl() const { return cmdLoadUrl_; }
  QPushButton* cmdPreview() const { return cmdPreview_; }
  QPushButton* cmdDownloadAll() const { return cmdDownloadAll_; }
  QPushButton* cmdSelectImg() const { return cmdSelectImg_; }
  QPushButton* cmdClose() const { return cmdClose_; }
  QPushButton* cmdApply() const { return cmdApply_; }
  QRadioButton* optSelect(int index) const { return optSelect_[index]; }
  ImageControl* imgPreview() const { return imgPreview_; }
  QLabel* lblTargetRoot() const { return lblTargetRoot_; }
  QString statusText() const;
  QString targetFolder() const { return strTargetFolder_; }
  InetTransfer& inet() { return msInet_; }

  // Where a preview is fetched to: the program folder, or the user's cache folder when the
  // program folder cannot be written.
  static QString previewFilePath();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void Form_Unload() override;
  void subEnableControls(bool pbitEnabled);
  void subResetPreview(bool pbitClearList);
  void subEnableDownload(bool pbitEnabled);
  void setStatus(const QString& text);
  bool cancelRequested() const;
  void fillList(const QString& pageUrl, QString& source, const QString& encoding);
  void closeAction(int result = QDialog::Rejected);

  QLineEdit* txtURL_ = nullptr;
  QPushButton* cmdScan_ = nullptr;
  QPushButton* cmdClear_ = nullptr;
  QPushButton* cmdLoadUrl_ = nullptr;
  QGroupBox* fraImages_ = nullptr;
  QTreeWidget* lstImages_ = nullptr;
  QRadioButton* optSelect_[3] = {};
  QPushButton* cmdSelectImg_ = nullptr;
  QLineEdit* txtImgURL_ = nullptr;
  QPushButton* cmdPreview_ = nullptr;
  ImageControl* imgPreview_ = nullptr;
  QLabel* lblFilename_ = nullptr;
  QLabel* lblImgUrl_ = nullptr;
  QLabel* lblFileSize_ = nullptr;
  QPushButton* cmdTargetRoot_ = nullptr;
  QPushButton* cmdDownloadAll_ = nullptr;
  QLabel* lblTargetRoot_ = nullptr;
  QLineEdit* txtSubfolder_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
  QPushButton* cmdApply_ = nullptr;
  QStatusBar* stbStatus_ = nullptr;
  InetTransfer msInet_;

  QString strScanUrl_;
  bool bitFormLoading_ = false;
  QString strTargetRoot_;
  QString strTargetFolder_;
};
