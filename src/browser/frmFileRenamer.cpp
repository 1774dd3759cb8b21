/*
 * Builds the rename dialog: a file column on the left and, on the right, file information, a
 * rename rule, a preview list and the commands. currentRule reads the rule from the boxes. Preview
 * and Rename both turn it into new names over the selected names in list order; Rename then plans
 * the run, asking before any replace, carries it out and reports the names it kept. loading_ and
 * updating_ keep list changes made by the dialog itself from setting off selection updates.
 * unloaded_ lets Form_Unload run once, whether through done or the destructor.
 */
#include "browser/frmFileRenamer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

#include "browser/BrowserProcedures.h"
#include "browser/FileListView.h"
#include "browser/FileNameFilter.h"
#include "browser/FilePicker.h"
#include "browser/FileRenaming.h"
#include "browser/PicturePatterns.h"
#include "browser/RenameRun.h"
#include "browser/frmFiletree.h"
#include "core/AppStatus.h"
#include "core/BrowserTexts.h"
#include "core/ClipboardChecks.h"
#include "core/Cursor.h"
#include "core/DriveFolderLists.h"
#include "core/ErrorReporter.h"
#include "core/FileChecks.h"
#include "core/FormCalls.h"
#include "core/FormRegistry.h"
#include "core/OfficeBorder.h"
#include "core/PathText.h"
#include "core/ProgramFolder.h"
#include "core/Prompts.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "pictures/ImageControl.h"

namespace {
// Serves as the object name, the key for showFreshDialog and the value put in strActiveForm.
const QString kFormName = QStringLiteral("frmFileRenamer");
// The most digits the counter box takes; when Rename would carry the counter past this, the whole
// rule is reset instead.
constexpr int kCounterLength = 5;

// Auto-default is off so Enter presses only Rename, the default button.
QPushButton* button(const char* name, const char* text, const char* tip, QWidget* parent) {
  auto* b = new QPushButton(QString::fromLatin1(text), parent);
  b->setObjectName(QString::fromLatin1(name));
  if (tip) b->setToolTip(QString::fromLatin1(tip));
  b->setAutoDefault(false);
  subSetCommandButtonSize(b);
  return b;
}

QLabel* label(const char* name, const char* text, QWidget* parent) {
  auto* l = new QLabel(QString::fromLatin1(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}
}  // namespace

// Maps a pattern combo index to its file pattern through the shared picture patterns.
QString fctRenamerPattern(int index) { return fctPicturePattern(index); }

frmFileRenamer::frmFileRenamer(QWidget* owner) : QDialog(owner) {
  setObjectName(kFormName);
  subSetFixedDialogFrame(this);
  setWindowTitle(QStringLiteral("Rename Files"));
  buildControls();
  Form_Load();
}

// done runs Form_Unload as well; unloaded_ makes this second call do nothing.
frmFileRenamer::~frmFileRenamer() { Form_Unload(); }

void frmFileRenamer::buildControls() {
  auto* layout = new QHBoxLayout(this);

  // Left: where the files are and which of them.
  QVBoxLayout* left = makeFileColumn(this, *this);
  layout->addLayout(left, 2);

  // Right: the file's information, the rule, the preview and the commands.
  auto* right = new QVBoxLayout;
  right->addWidget(makeFileInformation(this, *this, 580));
  // Watched for the double click that shows the picture full screen.
  imPrev->installEventFilter(this);

  auto* fraFileOperation = new QGroupBox(QStringLiteral("File Operations"), this);
  fraFileOperation->setObjectName(QStringLiteral("fraFileOperation"));
  auto* ruleGrid = new QGridLayout(fraFileOperation);
  txtFileName = new QLineEdit(fraFileOperation);
  txtFileName->setObjectName(QStringLiteral("txtFileName"));
  txtFileName->setToolTip(QStringLiteral("Enter filename"));
  txtFileName->setMaxLength(30);
  txtFileName->setValidator(new FileNameValidator(txtFileName));
  ruleGrid->addWidget(label("lblFile", "Change name:", fraFileOperation), 0, 0);
  ruleGrid->addWidget(txtFileName, 0, 1, 1, 2);
  const char* options[] = {"Replace Filename", "Add Before", "Add After"};
  auto* optionRow = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    optFileName[i] = new QRadioButton(QString::fromLatin1(options[i]), fraFileOperation);
    // All three options share one object name; the "index" property tells them apart.
    optFileName[i]->setObjectName(QStringLiteral("optFileName"));
    optFileName[i]->setProperty("index", i);
    optionRow->addWidget(optFileName[i]);
  }
  optFileName[0]->setChecked(true);
  ruleGrid->addLayout(optionRow, 1, 0, 1, 3);
  txtCounter = new QLineEdit(QStringLiteral("1"), fraFileOperation);
  txtCounter->setObjectName(QStringLiteral("txtCounter"));
  txtCounter->setToolTip(QStringLiteral("Enter counter start value"));
  txtCounter->setMaxLength(kCounterLength);
  txtCounter->setAlignment(Qt::AlignRight);
  // Digits only, at most kCounterLength of them.
  txtCounter->setValidator(new DigitsValidator(txtCounter));
  ruleGrid->addWidget(label("lblCounter", "Begin counter:", fraFileOperation), 2, 0);
  ruleGrid->addWidget(txtCounter, 2, 1);
  cboMode = new QComboBox(fraFileOperation);
  cboMode->setObjectName(QStringLiteral("cboMode"));
  ruleGrid->addWidget(label("lblMode", "Mode:", fraFileOperation), 3, 0);
  ruleGrid->addWidget(cboMode, 3, 1);
  txtIncrease = new QLineEdit(QStringLiteral("1"), fraFileOperation);
  txtIncrease->setObjectName(QStringLiteral("txtIncrease"));
  txtIncrease->setToolTip(QStringLiteral("Increase value"));
  txtIncrease->setMaxLength(3);
  txtIncrease->setAlignment(Qt::AlignRight);
  // Read-only: only the scroll bar sets it, so it stays within 1..100.
  txtIncrease->setReadOnly(true);
  hscIncrease = new QScrollBar(Qt::Horizontal, fraFileOperation);
  hscIncrease->setObjectName(QStringLiteral("hscIncrease"));
  hscIncrease->setRange(1, 100);
  hscIncrease->setSingleStep(1);
  hscIncrease->setPageStep(5);
  hscIncrease->setValue(1);
  ruleGrid->addWidget(label("lblIncrease", "Increase counter by:", fraFileOperation), 4, 0);
  ruleGrid->addWidget(txtIncrease, 4, 1);
  ruleGrid->addWidget(hscIncrease, 4, 2);
  chkCounting = new QCheckBox(QStringLiteral("Adapt counter after renaming"), fraFileOperation);
  chkCounting->setObjectName(QStringLiteral("chkCounting"));
  chkCounting->setChecked(true);
  cmdResetOperation = button("cmdResetOperation", "Rese&t", "Reset operation settings", fraFileOperation);
  ruleGrid->addWidget(chkCounting, 5, 0, 1, 2);
  ruleGrid->addWidget(cmdResetOperation, 5, 2);
  right->addWidget(fraFileOperation);

  auto* fraListPrev = new QGroupBox(QStringLiteral("Operation Preview"), this);
  fraListPrev->setObjectName(QStringLiteral("fraListPrev"));
  auto* listGrid = new QGridLayout(fraListPrev);
  lstPreview = new QListWidget(fraListPrev);
  lstPreview->setObjectName(QStringLiteral("lstPreview"));
  cmdPreview = button("cmdPreview", "&Preview", "Preview renamed files", fraListPrev);
  cmdClear = button("cmdClear", "&Clear List", "Refresh Previewlist", fraListPrev);
  listGrid->addWidget(lstPreview, 0, 0, 1, 2);
  listGrid->addWidget(cmdPreview, 1, 0);
  listGrid->addWidget(cmdClear, 1, 1);
  right->addWidget(fraListPrev, 1);

  auto* commands = new QHBoxLayout;
  cmdRename = button("cmdRename", "&Rename Files...", "Rename Files", this);
  cmdRename->setDefault(true);
  cmdClose = button("cmdClose", "&Close", "Cancel ", this);
  commands->addStretch();
  commands->addWidget(cmdRename);
  commands->addWidget(cmdClose);
  right->addLayout(commands);
  layout->addLayout(right, 3);
  // The designed size, or more where the desktop's font needs the room.
  const QSize hint = sizeHint();
  // The designed 8805 by 7695 twips is the floor; a larger size hint wins.
  setFixedSize(qMax(designPixels(8805), hint.width()), qMax(designPixels(7695), hint.height()));

  connect(drvDrives, &DriveListBox::Change, this, [this] { drvDrives_Change(); });
  connect(dirDirectory, &DirListBox::Change, this, [this] { dirDirectory_Change(); });
  connect(flbFiles, &FileListView::listClick, this, [this] {
    // While updating_ is set, the dialog is changing the selection itself, and the caller updates
    // the information once when done.
    if (updating_) return;
    subUpdateSelectionInfo();
  });
  connect(cboFilePattern, &QComboBox::currentIndexChanged, this, [this] { cboFilePattern_Click(); });
  connect(cmdSelectAll, &QPushButton::clicked, this, [this] { subSetFileSelection(true); });
  connect(cmdSelectNone, &QPushButton::clicked, this, [this] { subSetFileSelection(false); });
  // Mirrors the scroll bar into the box and sends focus back to the name box, except while
  // loading.
  connect(hscIncrease, &QScrollBar::valueChanged, this, [this](int value) {
    txtIncrease->setText(QString::number(value));
    if (!loading_) txtFileName->setFocus();
  });
  connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
  // Clear empties only the preview; nothing on disk changes.
  connect(cmdClear, &QPushButton::clicked, lstPreview, &QListWidget::clear);
  connect(cmdResetOperation, &QPushButton::clicked, this, [this] { cmdResetOperation_Click(); });
  connect(cmdRename, &QPushButton::clicked, this, [this] { cmdRename_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  // Each of these boxes selects its text when it gets focus.
  for (QLineEdit* box : {txtFileName, txtCounter, txtIncrease}) box->installEventFilter(this);
}

void frmFileRenamer::Form_Load() {
  ErrorScope scope;
  scope.run([&] {
    subSetAppStatus(true, windowTitle());
    if (QWidget* main = fctMainWindow()) setWindowIcon(main->windowIcon());
    // Form_Unload puts "MDIFormMain" back.
    strActiveForm = kFormName;
  });
  scope.run([&] {
    cboFilePattern->addItems(fctPicturePatternCaptions());
    cboFilePattern->setCurrentIndex(kAllPicturesEntry);
    // Five digit formats; the index plus one is the digit count, so index 2 ("000") means three
    // digits.
    for (const char* format : {"0", "00", "000", "0000", "00000"}) cboMode->addItem(QString::fromLatin1(format));
    cboMode->setCurrentIndex(2);
  });
  scope.run([&] {
    for (QWidget* control :
         std::initializer_list<QWidget*>{cmdSelectAll, cmdSelectNone, cmdPreview, cmdRename, cmdClose, cmdClear,
                                         cmdResetOperation, txtFileName, txtCounter, txtIncrease})
      subApplyOfficeBorder(control);
  });
  // Drive and folder changes from here on reach their handlers, so placing the start folder fills
  // the file list.
  loading_ = false;
  // A separate scope, so a failure to open the start folder can be caught and answered with the
  // program folder.
  ErrorScope place;
  place.run([&] {
    // Starts in the folder selected in the shared state, or in the program folder when none is
    // set.
    const QString start = strSelFolder.isEmpty() ? programFolder() : strSelFolder;
    drvDrives->setDriveOf(start);
    dirDirectory->setPath(start);
  });
  // On failure the dialog still opens on the program folder with its information shown, and the
  // first failure is reported.
  if (auto failure = place.take()) {
    scope.run([&] {
      drvDrives->setDriveOf(programFolder());
      dirDirectory->setPath(programFolder());
    });
    scope.run([&] { subUpdateSelectionInfo(); });
    scope.fail(*failure);
    return;
  }
  scope.run([&] {
    // Runs only when the start folder opened, since the takeover compares folders.
    subTakeOverBrowserSelection();
    subUpdateSelectionInfo();
  });
}

void frmFileRenamer::drvDrives_Change() {
  // Changes made while loading are ignored; loading ends before the start folder is set.
  if (loading_) return;
  subDirFollowsDrive(drvDrives, dirDirectory);
}

void frmFileRenamer::dirDirectory_Change() {
  if (loading_) return;
  subChangeFileList(
      updating_, [this] { flbFiles->setPath(dirDirectory->path()); }, [this] { subUpdateSelectionInfo(); });
}

void frmFileRenamer::cboFilePattern_Click() {
  subChangeFileList(
      updating_, [this] { flbFiles->setPattern(fctRenamerPattern(cboFilePattern->currentIndex())); },
      [this] {
        // The pattern set during Form_Load still filters the list, but the information waits for
        // the end of loading.
        if (!loading_) subUpdateSelectionInfo();
      });
}

// Carries over the browser's selection by file name. This happens only when the browser form is
// loaded, more than one file is selected there, and both lists show the same folder.
void frmFileRenamer::subTakeOverBrowserSelection() {
  frmFiletree* browser = loadedFiletree();
  if (!browser || fctCountSelectedFiles() <= 1) return;
  FileListView* list = browser->FileList();
  if (list->path() != flbFiles->path()) return;
  QSet<QString> chosen;
  for (int i = 0; i < list->listCount(); ++i)
    if (list->isSelected(i)) chosen.insert(list->entry(i));
  // Set so each setSelected does not fire its own information update; Form_Load updates once
  // afterwards.
  updating_ = true;
  for (int i = flbFiles->listCount() - 1; i >= 0; --i)
    if (chosen.contains(flbFiles->entry(i))) flbFiles->setSelected(i, true);
  updating_ = false;
}

// Shows the selection in the information area and keeps the count Preview and Rename check first.
void frmFileRenamer::subUpdateSelectionInfo() { intSelectedCount = fctShowFileSelection(*this, RenamerBox); }

void frmFileRenamer::subSetFileSelection(bool pbitSelect) {
  updating_ = true;
  // One information update follows instead of one per file.
  flbFiles->setAllSelected(pbitSelect);
  updating_ = false;
  subUpdateSelectionInfo();
  txtFileName->setFocus();
}

// Builds the rule from the boxes. digits is the mode index plus one; step is clamped to 1..100, so
// a text of "250" gives 100. With no option checked the mode is None.
RenameRule frmFileRenamer::currentRule() const {
  RenameRule rule;
  rule.text = txtFileName->text();
  rule.mode = optFileName[0]->isChecked()   ? RenameMode::ReplaceName
              : optFileName[1]->isChecked() ? RenameMode::AddBefore
              : optFileName[2]->isChecked() ? RenameMode::AddAfter
                                            : RenameMode::None;
  rule.digits = cboMode->currentIndex() + 1;
  rule.start = fctCounterStartValue(txtCounter->text());
  rule.step = qBound(1, txtIncrease->text().toInt(), 100);
  return rule;
}

// Selected names in list order; Rename pairs them by position with the new names.
QStringList frmFileRenamer::selectedNames() const {
  QStringList names;
  for (int i = 0; i < flbFiles->listCount(); ++i)
    if (flbFiles->isSelected(i)) names << flbFiles->entry(i);
  return names;
}

void frmFileRenamer::cmdPreview_Click() {
  ErrorScope scope;
  scope.run([this] {
    // The count is refreshed first, so a selection that has just become empty is caught.
    subUpdateSelectionInfo();
    if (intSelectedCount == 0) {
      msgBox(QStringLiteral("Please select a file."), PromptButtons::Ok, PromptIcon::Information);
      return;
    }
    subSetBusyCursor();
    lstPreview->clear();
    lstPreview->addItems(fctPreviewNewFileNames(currentRule(), selectedNames()));
    txtFileName->setFocus();
  });
  // Reached on every path, so the busy cursor never stays after an early return.
  subSetDefaultCursor();
}

// Asks before replacing targetPath, with Cancel as the default answer. The busy cursor is dropped
// while the question is shown and restored after it. A read-only target is refused even after Ok.
bool frmFileRenamer::confirmReplace(const QString& targetPath) {
  subSetDefaultCursor();
  const QString question = QStringLiteral("WARNING:\r\n") + targetPath + QStringLiteral(" already exists! Overwrite?");
  const bool ok = msgBox(question, PromptButtons::OkCancel, PromptIcon::Warning, TitleSuffix::Warning,
                         PromptAnswer::Cancel) == PromptAnswer::Ok;
  subSetBusyCursor();
  if (ok && fctHasFileAttribute(targetPath, kAttrReadOnly)) {
    // A write-protected file is never replaced: the file meant for its name keeps its own.
    msgBox(QStringLiteral("File is write protected, cannot delete file!\n[") + fctShortenText(targetPath, 50) +
               QLatin1Char(']'),
           PromptButtons::Ok, PromptIcon::Information);
    return false;
  }
  return ok;
}

void frmFileRenamer::cmdRename_Click() {
  subUpdateSelectionInfo();
  if (intSelectedCount == 0) {
    msgBox(QStringLiteral("Please select a file."), PromptButtons::Ok, PromptIcon::Information);
    flbFiles->setFocus();
    return;
  }
  // A last confirmation; any answer but Ok returns to the name box with nothing renamed.
  if (msgBox(QStringLiteral("You're about to change the selected filenames...\rAre you sure about this ?"),
             PromptButtons::OkCancel, PromptIcon::Question) != PromptAnswer::Ok) {
    txtFileName->setFocus();
    return;
  }
  subSetBusyCursor();
  lstPreview->clear();
  const RenameRule rule = currentRule();
  const QString folder = flbFiles->path();
  const QStringList oldNames = selectedNames();
  const QStringList newNames = fctPreviewNewFileNames(rule, oldNames);
  QList<RenameEntry> entries;
  entries.reserve(oldNames.size());
  // Each entry pairs the old and new name at the same position.
  for (qsizetype i = 0; i < oldNames.size(); ++i) entries << RenameEntry{oldNames[i], newNames[i]};

  // Planning calls back into confirmReplace for the targets it asks about, so all questions come
  // before any file is renamed.
  const QList<RenameDecision> plan =
      fctPlanRenameRun(folder, entries, [this](const QString& target) { return confirmReplace(target); });
  const RenameRunResult result = fctRunRename(folder, plan, renameOperations());
  // On failure the list is not refreshed and the counter does not move. Files that could not get
  // their old names back are listed before the error itself.
  if (result.failure) {
    subSetDefaultCursor();
    if (!result.notPutBack.isEmpty())
      msgBox(QStringLiteral("These files could not be given their old names back:\n") +
                 result.notPutBack.join(QLatin1Char('\n')),
             PromptButtons::Ok, PromptIcon::Critical);
    subShowError(*result.failure);
    return;
  }

  // The list is refreshed under updating_, and the selection is then cleared with one information
  // update.
  updating_ = true;
  flbFiles->refresh();
  updating_ = false;
  subSetFileSelection(false);
  if (chkCounting->isChecked()) {
    // Counter 99999 plus a step of 1 gives "100000", six characters, so the whole rule is reset
    // and the counter restarts at 1.
    const QString next = QString::number(fctCounterAfter(rule, oldNames.size()));
    if (next.size() > kCounterLength)
      cmdResetOperation_Click();
    else
      txtCounter->setText(next);
  }
  txtFileName->setFocus();
  subSetDefaultCursor();
  // Kept names are reported only after a run without failure; a failed cleanup is shown last.
  subReportKeptNames(folder, plan);
  if (result.cleanupFailure) subShowError(*result.cleanupFailure);
}

void frmFileRenamer::subReportKeptNames(const QString& folder, const QList<RenameDecision>& plan) {
  // A file whose new name another file or folder keeps is left as it is; the user is told
  // which, or the run would look complete.
  constexpr int kListed = 10;
  QStringList lines;
  int kept = 0;
  for (const RenameDecision& d : plan) {
    if (d.outcome != RenameOutcome::Conflict) continue;
    if (++kept <= kListed)
      lines << QStringLiteral("[") + fctShortenText(fctJoinPath(folder, d.oldName), 50) + QStringLiteral("]  ->  ") +
                   fctShortenText(d.newName, 50);
  }
  if (kept == 0) return;
  if (kept > kListed) lines << QStringLiteral("... and %1 more").arg(kept - kListed);
  msgBox(QStringLiteral("These files keep their names, their new name is taken by another file or folder:\n\n") +
             lines.join(QLatin1Char('\n')),
         PromptButtons::Ok, PromptIcon::Information, TitleSuffix::Info);
}

void frmFileRenamer::cmdResetOperation_Click() {
  txtFileName->clear();
  optFileName[0]->setChecked(true);
  txtCounter->setText(QStringLiteral("1"));
  txtIncrease->setText(QStringLiteral("1"));
  // setValue sends no signal when the value is already 1, so the text is also set directly above.
  hscIncrease->setValue(1);
  chkCounting->setChecked(true);
  txtFileName->setFocus();
}

void frmFileRenamer::imPrev_DblClick() { subShowPreviewFullscreen(this, imPrev); }

bool frmFileRenamer::eventFilter(QObject* watched, QEvent* event) {
  // Focus in any of the three boxes selects its text at once.
  if (event->type() == QEvent::FocusIn && (watched == txtFileName || watched == txtCounter || watched == txtIncrease))
    subSelectAllText(static_cast<QWidget*>(watched));
  if (watched == imPrev && event->type() == QEvent::MouseButtonDblClick) imPrev_DblClick();
  return QDialog::eventFilter(watched, event);
}

void frmFileRenamer::cmdClose_Click() {
  done(QDialog::Rejected);
  // Close and Esc refresh the browser's file list, since names may have changed.
  subRefreshFileList(QStringLiteral("filerenamer_cmdclose_click"));
  if (QWidget* main = fctMainWindow()) main->setFocus();
}

void frmFileRenamer::reject() {
  // Set only during a close-box close, which closes without refreshing the browser.
  if (closingByBox_)
    done(QDialog::Rejected);
  else
    cmdClose_Click();
}

void frmFileRenamer::closeEvent(QCloseEvent* event) {
  // The close box leaves the browser as it is; Close and Esc refresh it.
  closingByBox_ = true;
  // QDialog::closeEvent calls reject, which reads the flag set just above.
  QDialog::closeEvent(event);
  closingByBox_ = false;
}

void frmFileRenamer::Form_Unload() {
  // Runs once: done calls it first and the destructor calls it again.
  if (unloaded_) return;
  unloaded_ = true;
  strActiveForm = QStringLiteral("MDIFormMain");
  subSetAppStatus(false, QString());
}

// Every way of closing passes here, so strActiveForm and the status are always restored before the
// dialog closes.
void frmFileRenamer::done(int result) {
  Form_Unload();
  QDialog::done(result);
}

void subShowFileRenamer() {
  // Shows the renamer through showFreshDialog under kFormName, with a factory that builds a new
  // frmFileRenamer.
  showFreshDialog(kFormName, [](QWidget* owner) { return new frmFileRenamer(owner); });
}
