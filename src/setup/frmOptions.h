#pragma once

#include <QString>
#include <array>

#include "core/Settings.h"
#include "core/UnloadingDialog.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "Settings": the custom applications, the start-up folder, the file-size question's limit,
// the number of picture windows and the general switches. Nothing is stored before Apply;
// Cancel, Esc and the close box leave everything as it was.
class frmOptions : public UnloadingDialog {
  Q_OBJECT
 public:
  explicit frmOptions(QWidget* owner = nullptr);
  ~frmOptions() override;

  // The working copy of the two custom applications: caption and path of each.
  struct CustomApp {
    QString caption;
    QString path;
  };
  const std::array<CustomApp, 2>& customApps() const { return CustomApps; }
  int selectedApplication() const { return selected_; }

  void subFillControls(const AppSettings& pSettings);
  // Moving the selection to the other application; false when the boxes refused it.
  bool optCustomAppl_MouseDown(int index);
  void cmdSwitchCAppl_Click();
  void cmdResetCAppl_Click();
  void cmd1Search_Click();
  void cmdSearchDefaultPath_Click();
  void chkSaveLastPath_Click();
  void udnFileSizeWarn_Change();
  void udnPicWin_Change();
  void mnuExtendedInitCDSettings_Click();
  void cmdShortcuts_Click();
  void cmdApplyAll_Click();
  void cmdResetall_Click();
  void cmdCancel_Click();

  QLineEdit* txtCName() const { return txtCName_; }
  QLineEdit* txtCPath() const { return txtCPath_; }
  QLineEdit* txtDefaultStartupPath() const { return txtDefaultStartupPath_; }
  QLineEdit* txt3Value() const { return txt3Value_; }
  QLineEdit* txt2Value() const { return txt2Value_; }
  QSpinBox* udnFileSizeWarn() const { return udnFileSizeWarn_; }
  QSpinBox* udnPicWin() const { return udnPicWin_; }
  QRadioButton* optCustomAppl(int index) const { return optCustomAppl_[index - 1]; }
  QPushButton* cmdSearchDefaultPath() const { return cmdSearchDefaultPath_; }
  QCheckBox* chkSaveLastPath() const { return chkSaveLastPath_; }
  QCheckBox* chkConfirmDelCb() const { return chkConfirmDelCb_; }
  QCheckBox* chkAddShortcut() const { return chkAddShortcut_; }
  QCheckBox* chkMinToTray() const { return chkMinToTray_; }
  QCheckBox* chkConfirmClose() const { return chkConfirmClose_; }
  QCheckBox* chkAddOfficeBorder() const { return chkAddOfficeBorder_; }
  QCheckBox* chkShowHidden() const { return chkShowHidden_; }
  QAction* mnuExtendedShowMDIScroll() const { return mnuExtendedShowMDIScroll_; }
  QAction* mnuExtendedCheck() const { return mnuExtendedCheck_; }

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void Form_Unload() override;
  void buildControls();
  void showSelected();
  // Checks the boxes of the selected application; on success its caption and path in
  // CustomApps take them (both cleared when the path box is empty).
  bool takeSelectedApplication();
  void setUpDown(QSpinBox* control, const QString& value);

  std::array<CustomApp, 2> CustomApps;
  int selected_ = 1;
  bool filling_ = false;

  std::array<QRadioButton*, 2> optCustomAppl_{};
  QLineEdit* txtCName_ = nullptr;
  QLineEdit* txtCPath_ = nullptr;
  QLineEdit* txtDefaultStartupPath_ = nullptr;
  QPushButton* cmdSearchDefaultPath_ = nullptr;
  QCheckBox* chkSaveLastPath_ = nullptr;
  QLineEdit* txt3Value_ = nullptr;
  QSpinBox* udnFileSizeWarn_ = nullptr;
  QLineEdit* txt2Value_ = nullptr;
  QSpinBox* udnPicWin_ = nullptr;
  QCheckBox* chkConfirmDelCb_ = nullptr;
  QCheckBox* chkAddShortcut_ = nullptr;
  QCheckBox* chkMinToTray_ = nullptr;
  QCheckBox* chkConfirmClose_ = nullptr;
  QCheckBox* chkAddOfficeBorder_ = nullptr;
  QCheckBox* chkShowHidden_ = nullptr;
  QAction* mnuExtendedShowMDIScroll_ = nullptr;
  QAction* mnuExtendedCheck_ = nullptr;
};
