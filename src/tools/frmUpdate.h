#pragma once

#include "core/UnloadingDialog.h"
#include "platform/InetTransfer.h"
#include "tools/UpdateAnswer.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;

// Asks the update server whether a newer full or beta release exists and offers its
// download page in the web browser. Nothing is downloaded or run by the program itself.
class frmUpdate : public UnloadingDialog {
  Q_OBJECT

 public:
  explicit frmUpdate(QWidget* owner = nullptr);
  ~frmUpdate() override;

  void cmdAction_Click();
  void cmdCancel_Click();
  void chkBetaVersion_Click();

  QLabel* lblCurrentV() const { return lblCurrentV_; }
  QLabel* lblNewV() const { return lblNewV_; }
  QCheckBox* chkBetaVersion() const { return chkBetaVersion_; }
  QPushButton* cmdAction() const { return cmdAction_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }
  QString statusText() const;
  QString updateQuery() const { return strUpdateQuery_; }
  QString downloadPath() const { return strDownloadPath_; }
  InetTransfer& inet() { return msInet_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Form_Load();
  void Form_Unload() override;
  void subEnableControls(bool pbitEnabled);
  void subEvaluateVersions(const QString& answer);
  void subShowUpdateResult(bool pbitNewVersion, bool pbitBeta);
  void setStatus(const QString& text);
  void download();
  void check();

  QLabel* lblCurrentV_ = nullptr;
  QLabel* lblNewV_ = nullptr;
  QCheckBox* chkBetaVersion_ = nullptr;
  QPushButton* cmdAction_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QStatusBar* stbUpdate_ = nullptr;
  InetTransfer msInet_;
  VersionInfo CurrentVersion_;
  UpdateEvaluation last_;
  QString strDownloadPath_;
  QString strUpdateQuery_;
};

// Registers the web image scanner and the update wizard with the window registry.
void registerInternetForms();
