/*
 * Runs the uninstall dialog: a confirmation prompt, then the removal steps, then the program's
 * ending. Once the user confirms, the buttons and close box are locked until removal either fails,
 * which brings back Cancel only, or succeeds, which hands over to the main window's shut-down.
 */
#include "setup/frmUninstall.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/DesktopEntryFile.h"
#include "core/FormRegistry.h"
#include "core/PathText.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "core/ShellOpen.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "mainwindow/MDIFormMain.h"
#include "setup/ShellIntegration.h"
#include "setup/frmShortcuts.h"

frmUninstall::frmUninstall(QWidget* owner) : SetupDialog(owner, QStringLiteral("frmUninstall"), 3540, 3000) {
  setWindowTitle(AppInfo::kTitle + QStringLiteral(" - Uninstall"));
  lblWelcome1()->setText(QStringLiteral("Uninstall"));
  lblWelcome1()->adjustSize();
  lblInfo_ = new QLabel(
      QStringLiteral("Click OK to completely remove ") + AppInfo::kTitle + QStringLiteral(" from your system..."),
      this);
  lblInfo_->setObjectName(QStringLiteral("lblInfo"));
  lblInfo_->setWordWrap(true);
  lblInfo_->setGeometry(designPixels(240), designPixels(2400), designPixels(3375), designPixels(435));
  cmdOk()->setToolTip(QStringLiteral("Uninstall application..."));
  // Enter cancels unless the focus is on OK.
  cmdCancel()->setDefault(true);
  cmdOk()->setAutoDefault(false);
  connect(cmdOk(), &QPushButton::clicked, this, &frmUninstall::cmdOk_Click);
  connect(cmdCancel(), &QPushButton::clicked, this, &frmUninstall::cmdCancel_Click);
}

// Any answer but OK, including a dismissed prompt, whose default is Cancel, closes the dialog with
// nothing changed.
void frmUninstall::cmdOk_Click() {
  const PromptAnswer sure =
      msgBox(QStringLiteral("Do you really want to uninstall ") + AppInfo::kTitle + QLatin1Char('?'),
             PromptButtons::OkCancel, PromptIcon::Question, TitleSuffix::None, PromptAnswer::Cancel);
  if (sure != PromptAnswer::Ok) {
    QCoreApplication::processEvents();
    close();
    return;
  }
  // Locking the controls keeps the user from closing halfway through removal; on failure OK stays
  // disabled, so removal cannot be retried from this dialog.
  cmdOk()->setEnabled(false);
  cmdCancel()->setEnabled(false);
  subDisableCloseButton(this);
  ErrorScope scope;
  if (!scope.run([this] { removeEverything(); })) {
    subEnableCloseButton(this);
    cmdCancel()->setEnabled(true);
    return;  // the scope reports the failure; only Cancel is left
  }
  QCoreApplication::processEvents();
  endProgram();
}

void frmUninstall::removeEverything() {
  // The shortcuts dialog, never shown, removes its launchers wherever their places exist.
  auto* shortcuts = new frmShortcuts(this);
  shortcuts->chkStartmenu()->setChecked(false);
  shortcuts->chkDesktop()->setChecked(false);
  shortcuts->chkQuickLaunch()->setChecked(false);
  shortcuts->cmdOk_Click();
  // The switch reaches storage only when the shut-down in endProgram writes the settings.
  Settings.AddShortcut = QStringLiteral("0");
  subRegisterShellIntegration(false);
  subRemoveInstalledProgramIcon();
  subRemoveProgramCaches();
  const QString folder = programFolder();
  // The folder is shortened to 50 characters for the message; OK opens it in the shell, Cancel
  // just goes on.
  const PromptAnswer answer = msgBox(
      QStringLiteral("Uninstallation done, remove application folder manually for completion!\r\n\r\n[Folder: ") +
          fctShortenText(folder, 50) + QLatin1Char(']'),
      PromptButtons::OkCancel, PromptIcon::Information);
  if (answer == PromptAnswer::Ok) subShellOpenValue(folder, QString());
}

void frmUninstall::endProgram() {
  // The main window's shut-down asks nothing in this mode, unloads every window (this one
  // too) and writes the settings, now with the integration switched off.
  if (auto* main = qobject_cast<MDIFormMain*>(fctMainWindow())) {
    bool cancel = false;
    main->MDIForm_QueryUnload(cancel, MDIFormMain::ByTaskList);
    return;
  }
  close();
}

void frmUninstall::cmdCancel_Click() { close(); }
