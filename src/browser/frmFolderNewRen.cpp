/*
 * Runs the dialog that either creates a subfolder or renames a folder, both starting from the
 * shared strSelFolder. subShowFolderDialog checks that this folder exists and sets the shared
 * bitRenameFolder only while the dialog is built; Form_Load copies it into bitRename and fills the
 * labels and the name box. cmdOK_Click trims the name and hands it to createFolder or
 * renameFolder. A non-empty result rereads its parent in the tree, moves the browser there and
 * closes; an empty result means a warning was shown and the dialog stays open.
 */
#include "browser/frmFolderNewRen.h"

#include <sys/stat.h>

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cerrno>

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
// Serves as the dialog's object name and is the name handed to showFreshDialog.
const QString kFormName = QStringLiteral("frmFolderNewRen");

// The folder without a trailing "/" (the root stays "/").
QString withoutTrailingSlash(QString path) {
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return path;
}

// The part of a path before its last part, with its "/" ("/pics/holiday" -> "/pics/").
QString parentPart(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  // A path with no slash gives an empty string, so a new name then stands alone.
  return slash < 0 ? QString() : path.left(slash + 1);
}

void warn(const QString& text) { msgBox(text, PromptButtons::Ok, PromptIcon::Warning); }
}  // namespace

frmFolderNewRen::frmFolderNewRen(QWidget* owner) : UnloadingDialog(owner) {
  setObjectName(kFormName);
  subSetFixedDialogFrame(this);
  buildControls();
  Form_Load();
}

frmFolderNewRen::~frmFolderNewRen() { unloadOnce(); }

void frmFolderNewRen::buildControls() {
  auto* layout = new QVBoxLayout(this);
  auto* fraRename = new QGroupBox(this);
  fraRename->setObjectName(QStringLiteral("fraRename"));
  auto* grid = new QGridLayout(fraRename);
  lblFix1 = new QLabel(QStringLiteral("Foldername: "), fraRename);
  lblFix1->setObjectName(QStringLiteral("lblFix1"));
  lblFolderName = new QLabel(QStringLiteral("<filename>"), fraRename);
  lblFolderName->setObjectName(QStringLiteral("lblFolderName"));
  auto* lblFix2 = new QLabel(QStringLiteral("Enter new name:"), fraRename);
  lblFix2->setObjectName(QStringLiteral("lblFix2"));
  txtNewname = makeNameBox(QStringLiteral("New Folder"), QStringLiteral("Enter new folder name"), fraRename, this);
  grid->addWidget(lblFix1, 0, 0);
  grid->addWidget(lblFolderName, 0, 1);
  grid->addWidget(lblFix2, 1, 0);
  grid->addWidget(txtNewname, 1, 1);
  layout->addWidget(fraRename);

  addCancelOkRow(this, layout, cmdCancel, cmdOK, 5415, 1800);

  // OK is enabled only while the box holds text; blanks alone still enable it, which is why
  // cmdOK_Click checks the trimmed name.
  connect(txtNewname, &QLineEdit::textChanged, this, [this] { cmdOK->setEnabled(!txtNewname->text().isEmpty()); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmFolderNewRen::Form_Load() {
  ErrorScope scope;
  scope.run([&] {
    // The path is normalised first, so create mode can append "/name" and rename mode can split
    // off the last part without meeting an empty part.
    strFolderPath = withoutTrailingSlash(strSelFolder);
    // The shared flag is copied now, while subShowFolderDialog still has it set.
    bitRename = bitRenameFolder;
    if (bitRename) {
      setWindowTitle(QStringLiteral("Rename Folder"));
      strFolderName = fctGetLastPathPart(strFolderPath);
      lblFolderName->setText(fctShortenText(strFolderName, 40));
      txtNewname->setText(fctFilterFileNameText(strFolderName));
    } else {
      setWindowTitle(QStringLiteral("Create New Folder"));
      lblFix1->setText(QStringLiteral("Parent Folder:"));
      lblFolderName->setText(fctShortenText(strFolderPath, 40));
      txtNewname->setText(QStringLiteral("New Folder"));
    }
    // Set here as well because textChanged is not emitted when setText leaves the text unchanged.
    cmdOK->setEnabled(!txtNewname->text().isEmpty());
    subSetAppStatus(true, windowTitle());
    if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());
    subApplyOfficeBorder(txtNewname);
    subApplyOfficeBorder(cmdCancel);
    subApplyOfficeBorder(cmdOK);
    txtNewname->setFocus();
    txtNewname->selectAll();
  });
}

bool frmFolderNewRen::eventFilter(QObject* watched, QEvent* event) {
  // Whenever the name box gains focus its whole text is selected, so typing replaces it; the event
  // is then passed on unchanged.
  if (watched == txtNewname && event->type() == QEvent::FocusIn) subSelectAllText(txtNewname);
  return QDialog::eventFilter(watched, event);
}

void frmFolderNewRen::cmdOK_Click() {
  ErrorScope scope;
  const bool finished = scope.run([&] {
    // Blanks around the name never become part of a folder's name.
    const QString name = txtNewname->text().trimmed();
    if (!fctIsUsableName(name)) {
      warn(QStringLiteral("Please enter a foldername..."));
      txtNewname->setFocus();
      return;
    }
    // Both helpers return the path to go on from: empty after a warning, the new path on success,
    // or the old folder path after a failure message, which still closes the dialog.
    const QString result = bitRename ? renameFolder(name) : createFolder(name);
    if (result.isEmpty()) return;
    // Example: "/pics/New Folder" gives target "/pics"; "/New Folder" gives "/" because the root
    // slash is kept.
    QString target = withoutTrailingSlash(parentPart(result));
    // The tree read its folders when they were first opened: the folder that gained or
    // renamed a subfolder is read again, or the tree keeps offering the old name.
    subReloadTreeFolder(target);
    subGoToFolder(target, true);
    // Closing goes through cmdCancel_Click so that success also returns the focus to the main
    // window.
    cmdCancel_Click();
  });
  // Only an error that escaped the run lands here: it is reported and the box emptied so a new
  // name can be typed.
  if (!finished) {
    scope.report();
    txtNewname->clear();
    txtNewname->setFocus();
  }
}

QString frmFolderNewRen::createFolder(const QString& name) {
  // The root is special-cased so its children are "/name" rather than "//name"; elsewhere "/pics"
  // plus "Holiday" gives "/pics/Holiday".
  const QString result = (strFolderPath == QLatin1String("/") ? QString() : strFolderPath) + QLatin1Char('/') + name;
  if (fctPathTaken(result)) {
    warn(QStringLiteral("Error: Folder already exists, please enter an other name..."));
    txtNewname->setFocus();
    return QString();
  }
  // QFile::encodeName gives the path in the file system's 8-bit encoding; success needs both a
  // zero from mkdir and a folder at the path afterwards, and the 0777 mode is reduced by the
  // process umask.
  if (::mkdir(QFile::encodeName(result).constData(), 0777) != 0 || !QFileInfo(result).isDir()) {
    msgBox(QStringLiteral("Error: Could not create folder, please check security settings..."), PromptButtons::Ok,
           PromptIcon::Critical);
    return strFolderPath;
  }
  return result;
}

QString frmFolderNewRen::renameFolder(const QString& name) {
  // The new path keeps the parent: "/pics/holiday" with the name "trip" gives "/pics/trip".
  const QString result = parentPart(strFolderPath) + name;
  QString current = strFolderPath;
  if (!fctFolderExists(current)) {
    warn(QStringLiteral("Error: Current folder not found, cannot proceed with renameing..."));
    txtNewname->setFocus();
    return QString();
  }
  // An unchanged name renames nothing but still returns the path, so the dialog closes and the
  // tree is reread.
  if (result == strFolderPath) return result;
  // Another spelling in letter case is another folder here, unless the file system says
  // it is this one.
  if (fctPathTaken(result) && !isSameFile(result, strFolderPath)) {
    warn(QStringLiteral("Error: Folder already exists, please enter an other name..."));
    txtNewname->setFocus();
    return QString();
  }
  try {
    // A case-only change names the same folder, so it goes through the replacing call; any other
    // name goes through the call that does not replace an existing entry.
    if (isSameFile(result, strFolderPath))
      subRenameReplacing(strFolderPath, result);
    else
      subRenameNoReplace(strFolderPath, result);
  } catch (const AppError&) {
    msgBox(QStringLiteral("Error: Could not rename folder, please check security settings..."), PromptButtons::Ok,
           PromptIcon::Critical);
    return strFolderPath;
  }
  return result;
}

void frmFolderNewRen::cmdCancel_Click() {
  reject();
  if (QWidget* main = fctMainWindow()) main->setFocus();
}

// Clears the application status that Form_Load set from the window title.
void frmFolderNewRen::Form_Unload() { subSetAppStatus(false, QString()); }

void subShowFolderDialog(bool pbitRename) {
  QString folder = strSelFolder;
  // A folder that vanished since it was selected stops the dialog from opening; the file list is
  // refreshed instead.
  if (!fctFolderExists(folder)) {
    warn(pbitRename ? QStringLiteral("Error: Path not found.") : QStringLiteral("Error: Parent path not found."));
    subRefreshFileList(QStringLiteral("filetree_dirtree_click"));
    return;
  }
  // The flag is raised only around showFreshDialog and lowered afterwards, so later openings
  // default to create mode; Form_Load reads it while the dialog is being built.
  bitRenameFolder = pbitRename;
  showFreshDialog(kFormName, [](QWidget* owner) { return new frmFolderNewRen(owner); });
  bitRenameFolder = false;
}
