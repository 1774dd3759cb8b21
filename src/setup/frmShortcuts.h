#pragma once

#include <QString>

#include "setup/SetupDialog.h"

class QCheckBox;

// Creates or removes the program's launchers in three places: a group of its own in the
// applications menu (program, readme, web site), the desktop, and Quick Launch (which has no
// folder on this desktop, so its box is always disabled). OK acts on the enabled boxes.
class frmShortcuts : public SetupDialog {
  Q_OBJECT
 public:
  explicit frmShortcuts(QWidget* owner = nullptr);

  // Enables each box whose place exists; on a first run ticks it, otherwise ticks it when
  // its launcher exists.
  Q_INVOKABLE void subHandleChecks(bool firstRunLoad);
  void cmdOk_Click();
  void cmdCancel_Click();

  QCheckBox* chkStartmenu() const { return chkStartmenu_; }
  QCheckBox* chkDesktop() const { return chkDesktop_; }
  QCheckBox* chkQuickLaunch() const { return chkQuickLaunch_; }

  QString strGroupFolder;
  QString strGroupLink;
  QString strReadmeLink;
  QString strWebsiteLink;
  QString strDesktopLink;

 private:
  void Form_Load();
  void placeProgramMenu(bool remove);
  void removeGroup();

  QCheckBox* chkStartmenu_ = nullptr;
  QCheckBox* chkDesktop_ = nullptr;
  QCheckBox* chkQuickLaunch_ = nullptr;

  QString strExePath;
  QString strReadmePath;
  QString strWebsiteAddress;
  QString strProgramsFolder;
  QString strDesktopFolder;
  QString strQuickLaunchFolder;
  QString strQuickLaunchLink;
};
