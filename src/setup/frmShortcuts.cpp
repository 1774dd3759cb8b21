/*
 * Builds the launcher dialog, works out once at construction where each launcher belongs, and on
 * OK creates or deletes launchers to match the boxes. Form_Load fills the path members; a place
 * whose folder is missing is left with an empty folder string, which subHandleChecks,
 * placeProgramMenu and cmdOk_Click all treat as "not available". The applications menu gets a
 * group folder holding three launchers (program, readme, web site), the desktop gets one, and
 * Quick Launch gets none here. subCreateShortcut both writes and deletes launchers, chosen by its
 * last argument.
 */
#include "setup/frmShortcuts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/FileChecks.h"
#include "core/PathText.h"
#include "core/ProgramFolder.h"
#include "core/Settings.h"
#include "core/Shortcuts.h"
#include "core/SpecialFolders.h"
#include "core/Twips.h"
#include "setup/ShellIntegration.h"

namespace {

int px(double twips) { return designPixels(twips); }

// Every box has its left edge at 840 twips and a height of 195 twips plus 4 pixels, and starts
// ticked until subHandleChecks or a caller changes it.
QCheckBox* placeBox(QWidget* frame, const char* name, const char* text, const char* tip, int top, int width) {
  auto* box = new QCheckBox(QLatin1String(text), frame);
  box->setObjectName(QLatin1String(name));
  box->setToolTip(QLatin1String(tip));
  box->setGeometry(px(840), px(top), px(width), px(195) + 4);
  box->setChecked(true);
  return box;
}

// An empty path counts as absent without asking fctFolderExists, so a cleared folder string
// disables its place everywhere.
bool folderExists(QString path) { return !path.isEmpty() && fctFolderExists(path); }

}  // namespace

// Form_Load runs last so that the paths exist before any caller reaches subHandleChecks or
// cmdOk_Click.
frmShortcuts::frmShortcuts(QWidget* owner) : SetupDialog(owner, QStringLiteral("frmShortcuts"), 4695, 4200) {
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("fraShortcuts"));
  frame->setGeometry(px(120), px(2400), px(3615), px(1575));
  auto* info =
      new QLabel(QStringLiteral("If you like, you can create some shortcuts to access the application easier."), frame);
  info->setObjectName(QStringLiteral("lblInfo"));
  info->setWordWrap(true);
  info->setGeometry(px(120), 0, px(3615) - px(120), px(585));
  // The boxes reach to the frame's edge: this desktop's fonts are wider than the design's.
  const int boxWidth = 3615 - 840;
  chkStartmenu_ = placeBox(frame, "chkStartmenu", "Startmenu Entry", "Create a startmenu entry", 600, boxWidth);
  chkDesktop_ = placeBox(frame, "chkDesktop", "Desktop Shortcut", "Create a shortcut on your desktop", 960, boxWidth);
  chkQuickLaunch_ = placeBox(frame, "chkQuickLaunch", "Quick Launch Shortcut",
                             "Create a shortcut to quick launch toolbar", 1320, boxWidth);

  cmdOk()->setToolTip(QStringLiteral("Create or remove selected shortcuts"));
  cmdOk()->setDefault(true);
  connect(cmdOk(), &QPushButton::clicked, this, &frmShortcuts::cmdOk_Click);
  connect(cmdCancel(), &QPushButton::clicked, this, &frmShortcuts::cmdCancel_Click);
  lblWelcome1()->setText(QStringLiteral("Welcome to"));
  lblWelcome1()->adjustSize();
  Form_Load();
}

void frmShortcuts::Form_Load() {
  ErrorScope scope;
  scope.run([this] {
    strExePath = fctProgramFile();
    strReadmePath = shippedFilePath(QStringLiteral("Glimmerpane_README.txt"));
    strWebsiteAddress = Settings.WebSite;

    strProgramsFolder = fctGetSpecialFolderPath(kFolderPrograms);
    // The applications menu always has its folder of entries; a fresh account may not have
    // made it yet.
    if (!strProgramsFolder.isEmpty()) QDir().mkpath(strProgramsFolder);
    // This check also catches a failed mkpath; the folder is then cleared, so the
    // applications-menu box is disabled and placeProgramMenu returns at once.
    if (folderExists(strProgramsFolder)) {
      // The trailing slash lets the names below be plain concatenations: folder "A" becomes "A/",
      // and the group folder becomes "A/" + title + "/".
      if (!strProgramsFolder.endsWith(QLatin1Char('/'))) strProgramsFolder += QLatin1Char('/');
      strGroupFolder = strProgramsFolder + AppInfo::kTitle + QLatin1Char('/');
      strGroupLink = strGroupFolder + AppInfo::kTitle + QStringLiteral(".desktop");
      strReadmeLink = strGroupFolder + QStringLiteral("Readme.desktop");
      strWebsiteLink = strGroupFolder + QStringLiteral("Visit Website.desktop");
    } else {
      strProgramsFolder.clear();
    }

    // The desktop folder is only looked up, never created.
    strDesktopFolder = fctGetSpecialFolderPath(kFolderDesktop);
    if (folderExists(strDesktopFolder))
      strDesktopLink = fctJoinPath(strDesktopFolder, AppInfo::kTitle + QStringLiteral(".desktop"));
    else
      strDesktopFolder.clear();
    // No panel of this desktop keeps its launchers in a folder of files.
    strQuickLaunchFolder.clear();
    // With both strings empty, folderExists is false for Quick Launch, so its box is disabled and
    // cmdOk_Click skips it.
    strQuickLaunchLink.clear();
  });
}

// The members are bound by reference, so the paths used are those present at call time. For the
// applications menu only the program's launcher is checked, not the readme or web-site launchers.
void frmShortcuts::subHandleChecks(bool firstRunLoad) {
  const struct {
    QCheckBox* box;
    const QString& folder;
    const QString& link;
  } places[] = {{chkStartmenu_, strProgramsFolder, strGroupLink},
                {chkDesktop_, strDesktopFolder, strDesktopLink},
                {chkQuickLaunch_, strQuickLaunchFolder, strQuickLaunchLink}};
  for (const auto& place : places) {
    if (!folderExists(place.folder)) {
      place.box->setEnabled(false);
      continue;
    }
    place.box->setEnabled(true);
    place.box->setChecked(firstRunLoad || fctFileExists(place.link));
  }
}

// An empty group folder means Form_Load found no applications-menu folder. The second exists check
// stops creation when mkdir failed, and makes removal a no-op when the group is not there.
void frmShortcuts::placeProgramMenu(bool remove) {
  if (strGroupFolder.isEmpty()) return;
  if (!remove && !QDir(strGroupFolder).exists()) QDir().mkdir(strGroupFolder);
  if (!QDir(strGroupFolder).exists()) return;
  if (remove) {
    removeGroup();
    return;
  }
  ErrorScope scope;
  QString description;
  // Each lambda captures description by reference, so each call sees the text set just before it;
  // the program's own launcher gets an empty description. Separate run calls give each launcher
  // its own attempt.
  scope.run([&] { subCreateShortcut(strGroupLink, strExePath, description, false); });
  description = AppInfo::kTitle + QStringLiteral(" - Readme");
  scope.run([&] { subCreateShortcut(strReadmeLink, strReadmePath, description, false); });
  description = AppInfo::kTitle + QStringLiteral(" - Website");
  scope.run([&] { subCreateShortcut(strWebsiteLink, strWebsiteAddress, description, false); });
}

// Only our own three launchers go; the group folder follows them only when nothing else is
// left in it, so a file the user put there survives.
void frmShortcuts::removeGroup() {
  QString description;
  for (const QString& link : {strGroupLink, strReadmeLink, strWebsiteLink}) {
    ErrorScope scope;
    // A fresh scope per launcher, so a failure on one still leaves the others to be tried.
    scope.run([&] { subCreateShortcut(link, QString(), description, true); });
  }
  QDir().rmdir(strGroupFolder);
}

// Disabled boxes are skipped, so a place without a folder is never touched; an unticked enabled
// box deletes its launcher, a ticked one writes it.
void frmShortcuts::cmdOk_Click() {
  ErrorScope scope;
  if (chkStartmenu_->isEnabled()) scope.run([this] { placeProgramMenu(!chkStartmenu_->isChecked()); });
  const auto placeLink = [&](QCheckBox* box, const QString& folder, const QString& link) {
    if (!box->isEnabled() || !folderExists(folder)) return;
    QString description;
    scope.run([&] { subCreateShortcut(link, strExePath, description, !box->isChecked()); });
  };
  placeLink(chkDesktop_, strDesktopFolder, strDesktopLink);
  placeLink(chkQuickLaunch_, strQuickLaunchFolder, strQuickLaunchLink);
  // Lets pending events be handled before the dialog closes.
  QCoreApplication::processEvents();
  close();
}

void frmShortcuts::cmdCancel_Click() { close(); }
