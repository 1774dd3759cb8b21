/*
 * The Update Wizard dialog: on load it reads the current version from the program folder and
 * builds the update query once from that version, the OS name and the screen size. Check Now
 * fetches update.php from the update server with that query, and fctEvaluateUpdateAnswer turns the
 * answer into last_; a newer version colours the label, stores its path and turns the action
 * button into Download. Download only hands the accepted path to the shell to open. The Close
 * button's "tag" property is the shared run state: empty when idle, "run" during a fetch and
 * "stop" once cancel is asked; closeEvent, reject, cmdCancel_Click and the fetch's cancel check
 * all read it.
 */
#include "tools/frmUpdate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "core/AppError.h"
#include "core/AppStatus.h"
#include "core/Cursor.h"
#include "core/ErrorReporter.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/ProgramEnding.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "core/ShellOpen.h"
#include "core/SystemInfo.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "platform/PlatformServices.h"

namespace {

// Converts design twips to pixels through designPixels.
int px(double twips) { return designPixels(twips); }

// A bold label at twips coordinates, 2200 twips wide and as tall as its size hint.
QLabel* boldLabel(const QString& text, QWidget* parent, int left, int top) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->move(px(left), px(top));
  label->resize(px(2200), label->sizeHint().height());
  return label;
}

// Version "1.2" with build "345" gives "1.2 (Build 345)".
QString versionCaption(const VersionInfo& info) {
  return info.Version + QStringLiteral(" (Build ") + info.Build + QLatin1Char(')');
}

void info(const QString& text) { msgBox(text, PromptButtons::Ok, PromptIcon::Information); }

}  // namespace

frmUpdate::frmUpdate(QWidget* owner) : UnloadingDialog(owner) {
  setObjectName(QStringLiteral("frmUpdate"));
  setWindowTitle(QStringLiteral("Update Wizard"));
  subSetFixedDialogFrame(this);
  setFixedSize(px(4695), px(2505));

  auto* fraInfo = new QGroupBox(QStringLiteral("Versions"), this);
  fraInfo->setObjectName(QStringLiteral("fraInfo"));
  fraInfo->setGeometry(px(120), px(120), px(4455), px(1575));
  // The caption labels are not kept; only the two value labels change later.
  boldLabel(QStringLiteral("Current Version:"), fraInfo, 120, 360)->setObjectName(QStringLiteral("lblCurrentVC"));
  lblCurrentV_ = boldLabel(QString(), fraInfo, 2160, 360);
  lblCurrentV_->setObjectName(QStringLiteral("lblCurrentV"));
  boldLabel(QStringLiteral("Available Version:"), fraInfo, 120, 720)->setObjectName(QStringLiteral("lblNewVC"));
  lblNewV_ = boldLabel(QString(), fraInfo, 2160, 720);
  lblNewV_->setObjectName(QStringLiteral("lblNewV"));
  chkBetaVersion_ = new QCheckBox(QStringLiteral("Check for new beta-versions as well"), fraInfo);
  chkBetaVersion_->setObjectName(QStringLiteral("chkBetaVersion"));
  chkBetaVersion_->setToolTip(QStringLiteral("Check for new beta-versions and for new full updated versions"));
  chkBetaVersion_->setGeometry(px(120), px(1200), px(3015) + 40, px(255));
  chkBetaVersion_->setChecked(true);
  connect(chkBetaVersion_, &QCheckBox::clicked, this, &frmUpdate::chkBetaVersion_Click);

  cmdCancel_ = new QPushButton(QStringLiteral("&Close"), this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel_->setToolTip(QStringLiteral("Cancel"));
  cmdCancel_->setGeometry(px(120), px(1800), px(1335), px(375));
  // Not auto-default, so Enter goes to the action button, which is the default.
  cmdCancel_->setAutoDefault(false);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmUpdate::cmdCancel_Click);
  cmdAction_ = new QPushButton(QStringLiteral("Ch&eck Now"), this);
  cmdAction_->setObjectName(QStringLiteral("cmdAction"));
  cmdAction_->setToolTip(QStringLiteral("Check for updates"));
  cmdAction_->setGeometry(px(3240), px(1800), px(1335), px(375));
  cmdAction_->setDefault(true);
  connect(cmdAction_, &QPushButton::clicked, this, &frmUpdate::cmdAction_Click);

  stbUpdate_ = new QStatusBar(this);
  stbUpdate_->setObjectName(QStringLiteral("stbUpdate"));
  stbUpdate_->setSizeGripEnabled(false);
  // Placed after setFixedSize, so height() is already final and the bar sits in the bottom 22
  // pixels.
  stbUpdate_->setGeometry(0, height() - 22, width(), 22);

  Form_Load();
}

frmUpdate::~frmUpdate() { unloadOnce(); }

QString frmUpdate::statusText() const { return stbUpdate_->currentMessage(); }

void frmUpdate::setStatus(const QString& text) { stbUpdate_->showMessage(text); }

void frmUpdate::Form_Load() {
  ErrorScope scope;
  // The status set here with the window title is cleared again in Form_Unload.
  scope.run([this] { subSetAppStatus(true, windowTitle()); });
  scope.run([this] {
    if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());
  });
  scope.run([this] {
    // The query is built once here, and every check reuses it.
    CurrentVersion_ = fctCurrentVersion(programFolder());
    const QSize size = platform().screen->screenSize();
    strUpdateQuery_ = fctBuildUpdateQuery(CurrentVersion_, fctGetOSName(), size.width(), size.height());
    lblCurrentV_->setText(versionCaption(CurrentVersion_));
    lblNewV_->setText(QString());
  });
  scope.run([this] {
    subApplyOfficeBorder(cmdAction_);
    subApplyOfficeBorder(cmdCancel_);
  });
  subSetDefaultCursor();
}

void frmUpdate::Form_Unload() {
  ErrorScope scope;
  scope.run([] { subSetAppStatus(false, QString()); });
}

void frmUpdate::closeEvent(QCloseEvent* event) {
  // While the tag is "run" or "stop" a fetch is going, so the window refuses to close.
  if (!cmdCancel_->property("tag").toString().isEmpty()) {
    event->ignore();
    return;
  }
  UnloadingDialog::closeEvent(event);
}

// Esc does not close directly: while the button is disabled after a stop request, it does nothing.
void frmUpdate::reject() {
  // Esc acts as the Close/Cancel button.
  if (cmdCancel_->isEnabled()) cmdCancel_Click();
}

// Disabling marks a fetch as running with tag "run"; enabling clears the tag and restores Close.
void frmUpdate::subEnableControls(bool pbitEnabled) {
  cmdAction_->setEnabled(pbitEnabled);
  chkBetaVersion_->setEnabled(pbitEnabled);
  if (pbitEnabled) {
    subEnableCloseButton(this);
    cmdCancel_->setText(QStringLiteral("&Close"));
    cmdCancel_->setProperty("tag", QString());
    cmdCancel_->setEnabled(true);
  } else {
    subDisableCloseButton(this);
    cmdCancel_->setText(QStringLiteral("&Cancel"));
    cmdCancel_->setProperty("tag", QStringLiteral("run"));
  }
}

// The mode follows the button text: subShowUpdateResult sets "&Download", and the beta checkbox
// puts "Ch&eck Now" back.
void frmUpdate::cmdAction_Click() {
  if (cmdAction_->text() == QLatin1String("&Download"))
    download();
  else
    check();
}

// Only a path fctIsAcceptedDownloadPath accepts is opened. The tag is empty after a finished
// check, so the closing cmdCancel_Click call closes the dialog.
void frmUpdate::download() {
  subSetBusyCursor();
  if (fctIsAcceptedDownloadPath(strDownloadPath_)) {
    info(
        QStringLiteral("After download has finished, extract the files and follow the update instructions given within "
                       "the README or installation manual..."));
    // The browser fetches the release; the program downloads and runs nothing itself.
    subShellOpenValue(strDownloadPath_, QString(), 9);
    subSetDefaultCursor();
    cmdCancel_Click();
    return;
  }
  info(QStringLiteral("Error, invalid file! Please try again or goto '") + Settings.WebSite +
       QStringLiteral("' to download the newest version."));
  subSetDefaultCursor();
}

// The previous offer is dropped before fetching, so a failed check leaves nothing to download.
void frmUpdate::check() {
  subSetBusyCursor();
  subEnableControls(false);
  strDownloadPath_.clear();
  last_ = UpdateEvaluation{};
  setStatus(QStringLiteral("Connecting to server..."));
  QString server = Settings.UpdateServer;
  while (server.endsWith(QLatin1Char('/'))) server.chop(1);
  // The transfer polls this check and stops once cmdCancel_Click has set the tag to "stop"; the
  // answer size is capped.
  const InetTransfer::Result answer = msInet_.get(
      server + QStringLiteral("/update.php") + strUpdateQuery_,
      [this] { return cmdCancel_->property("tag").toString() == QLatin1String("stop"); },
      InetTransfer::kMaxAnswerBytes);
  // The program's ending stopped the transfer: nothing more is said or shown.
  if (programEnding) return;
  // A stop asked for while the answer was already arriving also discards it.
  if (answer.outcome == InetTransfer::Outcome::Cancelled ||
      cmdCancel_->property("tag").toString() == QLatin1String("stop")) {
    info(QStringLiteral("Prozess canceled..."));
    setStatus(QStringLiteral("Canceled."));
  } else if (answer.ok()) {
    const QString text = QString::fromUtf8(answer.body);
    // "<version>" must stand at index 2 or later: missing (-1) or at index 0 or 1 counts as an
    // error.
    if (text.indexOf(QLatin1String("<version>")) < 2) {
      setStatus(QStringLiteral("Error downloading information."));
    } else {
      setStatus(QStringLiteral("Evaluating version..."));
      subEvaluateVersions(text);
    }
  }
  // Controls and cursor are restored before a failed or timed-out transfer is reported, so the
  // error box does not find the dialog locked.
  subEnableControls(true);
  subSetDefaultCursor();
  if (answer.outcome == InetTransfer::Outcome::Failed || answer.outcome == InetTransfer::Outcome::TimedOut)
    subShowError(QString::number(answer.status), answer.error);
}

// Download errors and invalid sources only set a status; the other outcomes show the result.
void frmUpdate::subEvaluateVersions(const QString& answer) {
  last_ = fctEvaluateUpdateAnswer(answer, chkBetaVersion_->isChecked(), CurrentVersion_);
  switch (last_.outcome) {
    case UpdateOutcome::ErrorDownloading:
    case UpdateOutcome::InvalidSource: setStatus(fctUpdateStatusText(last_.outcome)); return;
    case UpdateOutcome::NoNewVersion: subShowUpdateResult(false, false); return;
    case UpdateOutcome::NewFull: subShowUpdateResult(true, false); return;
    case UpdateOutcome::NewBeta: subShowUpdateResult(true, true); return;
  }
}

// The new-version label is black when nothing is new, blue for a beta and red for a full version.
void frmUpdate::subShowUpdateResult(bool pbitNewVersion, bool pbitBeta) {
  if (!pbitNewVersion) {
    setStatus(QStringLiteral("No new version available!"));
    lblNewV_->setText(versionCaption(CurrentVersion_));
    lblNewV_->setStyleSheet(QStringLiteral("color: #000000;"));
    return;
  }
  const VersionInfo& offered = last_.offered;
  setStatus(pbitBeta ? QStringLiteral("New beta version available...")
                     : QStringLiteral("New full version available..."));
  strDownloadPath_ = offered.Path;
  lblNewV_->setText(versionCaption(offered));
  lblNewV_->setStyleSheet(pbitBeta ? QStringLiteral("color: #0000ff;") : QStringLiteral("color: #ff0000;"));
  cmdAction_->setText(QStringLiteral("&Download"));
  // A path under 10 characters, an empty one for instance, is treated as unusable, and the web
  // site is opened instead.
  if (strDownloadPath_.size() < 10) {
    info(QStringLiteral("New version available, please download file from webpage..."));
    strDownloadPath_ = Settings.WebSite;
  }
}

// With an empty tag this closes the dialog and brings the main window forward. During a fetch it
// records "stop" and disables the button, so the request is made only once.
void frmUpdate::cmdCancel_Click() {
  if (cmdCancel_->property("tag").toString().isEmpty()) {
    done(QDialog::Rejected);
    if (QWidget* main = fctMainWindow()) main->activateWindow();
    return;
  }
  cmdCancel_->setProperty("tag", QStringLiteral("stop"));
  cmdCancel_->setEnabled(false);
  setStatus(QStringLiteral("Canceling..."));
}

// Changing the beta choice invalidates any offer: the path is cleared and the button goes back to
// checking.
void frmUpdate::chkBetaVersion_Click() {
  cmdAction_->setText(QStringLiteral("Ch&eck Now"));
  strDownloadPath_.clear();
  cmdAction_->setFocus();
}
