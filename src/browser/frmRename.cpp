/*
 * Renames the picture the browser has selected. The constructor builds the controls, then
 * Form_Load copies the selected path and fills the name box. Each edit of the name enables or
 * disables OK. OK checks the name, asks before replacing a different existing file, renames
 * through renameTo, refreshes the browser's list and closes. Form_Load turns the application
 * status on with the window title and Form_Unload turns it off; the load and OK steps run inside
 * an ErrorScope.
 */
#include "browser/frmRename.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "browser/BrowserProcedures.h"
#include "browser/FileNameFilter.h"
#include "browser/FileRenaming.h"
#include "browser/NameDialogParts.h"
#include "browser/SameFile.h"
#include "core/AppStatus.h"
#include "core/ErrorReporter.h"
#include "core/FileChecks.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/PathText.h"
#include "core/Prompts.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"

namespace {
// Given to each instance as its object name and passed to showFreshDialog, so the two uses share
// one value.
const QString kFormName = QStringLiteral("frmRename");

}  // namespace

frmRename::frmRename(QWidget* owner) : UnloadingDialog(owner) {
  setObjectName(kFormName);
  subSetFixedDialogFrame(this);
  setWindowTitle(QStringLiteral("Rename File"));
  buildControls();
  // Runs after buildControls because it fills controls that buildControls creates.
  Form_Load();
}

frmRename::~frmRename() { unloadOnce(); }

void frmRename::buildControls() {
  auto* layout = new QVBoxLayout(this);
  auto* fraRename = new QGroupBox(this);
  fraRename->setObjectName(QStringLiteral("fraRename"));
  auto* grid = new QGridLayout(fraRename);
  auto* lblFix1 = new QLabel(QStringLiteral("Filename: "), fraRename);
  lblFix1->setObjectName(QStringLiteral("lblFix1"));
  lblFilename = new QLabel(QStringLiteral("<filename>"), fraRename);
  lblFilename->setObjectName(QStringLiteral("lblFilename"));
  auto* lblFix2 = new QLabel(QStringLiteral("Enter new name:"), fraRename);
  lblFix2->setObjectName(QStringLiteral("lblFix2"));
  txtNewname = makeNameBox(QStringLiteral("newname"), QStringLiteral("Enter new filename"), fraRename, this);
  // Form_Load replaces this text with the old file's extension; the box is disabled and
  // unfocusable, so only the name can be edited.
  txtEnding = new QLineEdit(QStringLiteral(".bmp"), fraRename);
  txtEnding->setObjectName(QStringLiteral("txtEnding"));
  txtEnding->setReadOnly(true);
  txtEnding->setEnabled(false);
  txtEnding->setFocusPolicy(Qt::NoFocus);
  txtEnding->setMaximumWidth(designPixels(900));
  grid->addWidget(lblFix1, 0, 0);
  grid->addWidget(lblFilename, 0, 1, 1, 2);
  grid->addWidget(lblFix2, 1, 0);
  grid->addWidget(txtNewname, 1, 1);
  grid->addWidget(txtEnding, 1, 2);
  layout->addWidget(fraRename);

  addCancelOkRow(this, layout, cmdCancel, cmdOK, 5415, 1800);

  // Connected before Form_Load sets the name, so that first setText already sets OK's enabled
  // state.
  connect(txtNewname, &QLineEdit::textChanged, this, [this] { txtNewname_Change(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmRename::Form_Load() {
  ErrorScope scope;
  scope.run([&] {
    subSetAppStatus(true, windowTitle());
    if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());
    // A copy keeps the path this dialog renames fixed for its whole life.
    strOldFilePath = strSelFilePath;
    lblFilename->setText(fctShortenText(strOldFilePath, 40));
    lblFilename->setToolTip(strOldFilePath);
    // The name as the browser lists it, whatever its extension's letter case.
    txtNewname->setText(fctFilterFileNameText(fctGetPathWithoutExtension(strSelFileName)));
    txtEnding->setText(fctGetExtension(strOldFilePath, false, true));
    for (QWidget* control : {static_cast<QWidget*>(txtNewname), static_cast<QWidget*>(txtEnding),
                             static_cast<QWidget*>(cmdCancel), static_cast<QWidget*>(cmdOK)})
      subApplyOfficeBorder(control);
    txtNewname->setFocus();
    txtNewname->selectAll();
  });
}

// Only emptiness is tested here; cmdOk_Click does the full check.
void frmRename::txtNewname_Change() { cmdOK->setEnabled(!txtNewname->text().isEmpty()); }

bool frmRename::eventFilter(QObject* watched, QEvent* event) {
  // Selecting all on every focus-in lets typing replace the whole name.
  if (watched == txtNewname && event->type() == QEvent::FocusIn) subSelectAllText(txtNewname);
  return QDialog::eventFilter(watched, event);
}

void frmRename::cmdOk_Click() {
  ErrorScope scope;
  const bool finished = scope.run([&] {
    const QString name = txtNewname->text();
    // For the name "holiday" and the ending ".jpg", the string checked is "holiday.jpg".
    if (name.isEmpty() || txtEnding->text().isEmpty() || !fctIsUsableName(name + txtEnding->text())) {
      msgBox(QStringLiteral("Please enter a filename..."), PromptButtons::Ok, PromptIcon::Warning);
      txtNewname->setFocus();
      return;
    }
    QString newPath = QFileInfo(strOldFilePath).absolutePath();
    // absolutePath ends in a separator only for a root, so one is added otherwise: "/pics/a.jpg"
    // with the name "b" gives "/pics/" + "b.jpg".
    if (!newPath.endsWith(QLatin1Char('/'))) newPath += QLatin1Char('/');
    newPath += name + txtEnding->text();
    // An unchanged path closes without touching the file; the comparison is exact, so a change of
    // letter case alone goes on.
    if (newPath == strOldFilePath) {
      cmdCancel_Click();
      return;
    }
    // Names differ in letter case alone on this system too: such a name may belong to
    // another file, which is asked about like any other.
    bool replace = false;
    // isSameFile keeps the old file itself, reached under another letter case, from counting as a
    // file to overwrite.
    if (fctFileExists(newPath) && !isSameFile(newPath, strOldFilePath)) {
      const QString question = QStringLiteral("WARNING:\n") + newPath + QStringLiteral(" already exists! Overwrite?");
      // Cancel is the default answer, so the question defaults to keeping the other file.
      if (msgBox(question, PromptButtons::OkCancel, PromptIcon::Warning, TitleSuffix::Warning, PromptAnswer::Cancel) !=
          PromptAnswer::Ok) {
        txtNewname->setFocus();
        return;
      }
      replace = true;
    }
    const QString selected = renameTo(newPath, replace);
    // The browser selects the returned path: the new one, or the old one after a failed rename.
    subRefreshFileList(QStringLiteral("rename"), selected, false);
    cmdCancel_Click();
  });
  // When the scope reports an error, the name box is emptied and the dialog stays open.
  if (!finished) {
    scope.report();
    txtNewname->clear();
  }
}

QString frmRename::renameTo(const QString& newPath, bool replace) {
  // The write-protection test applies only when another file would be replaced.
  if (replace && fctHasFileAttribute(newPath, kAttrReadOnly)) {
    // A write-protected file is never replaced; it stays and is selected.
    msgBox(QStringLiteral("File is write protected, cannot delete file!\n[") + fctShortenText(newPath, 50) +
               QLatin1Char(']'),
           PromptButtons::Ok, PromptIcon::Information);
    return newPath;
  }
  try {
    // A rename to the same file under another letter case also goes through the replacing call,
    // since the target already exists.
    if (replace || isSameFile(newPath, strOldFilePath))
      subRenameReplacing(strOldFilePath, newPath);
    else
      subRenameNoReplace(strOldFilePath, newPath);
  } catch (const AppError&) {
    msgBox(QStringLiteral("Error: Could not rename file, please check security settings..."), PromptButtons::Ok,
           PromptIcon::Critical);
    // Returning the old path keeps the original file selected in the browser.
    return strOldFilePath;
  }
  return newPath;
}

void frmRename::cmdCancel_Click() {
  reject();
  // After the dialog closes, focus goes back to the main window when there is one.
  if (QWidget* main = fctMainWindow()) main->setFocus();
}

void frmRename::Form_Unload() { subSetAppStatus(false, QString()); }

void subShowRenameDialog() {
  // The factory builds a new frmRename for each call.
  showFreshDialog(kFormName, [](QWidget* owner) { return new frmRename(owner); });
}
