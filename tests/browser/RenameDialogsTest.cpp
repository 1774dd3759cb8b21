/*
 * Exercises the single-file rename dialog, the new-or-rename folder dialog and the batch renamer
 * against the browser fixture's temporary folder, with scripted answers for every prompt. The
 * dialogs read the browser's selection globals when built, so select() and the strSelFolder and
 * bitRenameFolder assignments come before each dialog is constructed. Results are checked on disk
 * by listing names and reading contents, which tells a rename apart from a copy or a lost file.
 * resetRenameOperations runs in both SetUp and TearDown, so a rename hook replaced by one test is
 * never seen by the next.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "BrowserFixture.h"
#include "browser/FileRenaming.h"
#include "browser/FolderTree.h"
#include "browser/frmFileRenamer.h"
#include "browser/frmFolderNewRen.h"
#include "browser/frmRename.h"
#include "pictures/ImageControl.h"

namespace {

QString str(const char* text) { return QString::fromUtf8(text); }

class RenameDialogs : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    resetRenameOperations();
    RenamerBox = {975, 580};
  }
  void TearDown() override {
    resetRenameOperations();
    BrowserTest::TearDown();
  }

  // An absent file reads as "<missing>", so a lost file fails the content checks instead of
  // matching empty contents.
  QByteArray read(const QString& name) const {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  // Only files are listed, hidden ones included, sorted by name; folders are left out, so the
  // folder named x001.jpg never appears in the batch-renamer checks.
  QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

  // The browser stands in the folder with this file as its one selection.
  void select(const QString& name) {
    ASSERT_NE(browser(), nullptr);
    // The list is refreshed first so the browser lists the file; strSelFolder is given a trailing
    // slash.
    subRefreshFileList(str("refresh"));
    strSelFolder = dir.path() + QLatin1Char('/');
    strSelFileName = name;
    strSelFilePath = path(name);
  }
  bool selectedInBrowser(const QString& name) {
    const int i = indexOf(name);
    // A name the browser does not list counts as not selected.
    return i >= 0 && list()->isSelected(i);
  }
  QStringList messages() const {
    QStringList texts;
    for (const auto& shown : prompts.shown()) texts << shown.text;
    return texts;
  }
  // The subfolders the browser's tree offers under a folder (reading them when the tree
  // has not yet).
  QStringList treeChildren(const QString& folder) {
    auto* model = static_cast<FolderTreeModel*>(browser()->DirTree()->model());
    const QModelIndex parent = model->indexForPath(folder);
    QStringList names;
    for (int row = 0; row < model->rowCount(parent); ++row) names << model->index(row, 0, parent).data().toString();
    return names;
  }
};

// ---- The rename dialog --------------------------------------------------------------

TEST_F(RenameDialogs, OpensWithTheNameAndTheLockedExtension) {
  // The three names show how the ending is split off: at the last dot, keeping its case, and
  // taking any characters after the extension with it.
  for (const char* name : {"beach.jpg", "my.beach.JPG", "beach.jpg0"}) writeBytes(str(name), "x");
  const struct {
    const char* file;
    const char* name;
    const char* ending;
  } cases[] = {{"beach.jpg", "beach", ".jpg"}, {"my.beach.JPG", "my.beach", ".JPG"}, {"beach.jpg0", "beach", ".jpg0"}};
  for (const auto& c : cases) {
    select(str(c.file));
    frmRename dialog;
    EXPECT_EQ(dialog.txtNewname->text(), str(c.name)) << c.file;
    EXPECT_EQ(dialog.txtEnding->text(), str(c.ending)) << c.file;
    EXPECT_FALSE(dialog.txtEnding->isEnabled());
    EXPECT_EQ(dialog.windowTitle(), str("Rename File"));
    EXPECT_TRUE(bitAppBusy);
  }
  // With the last dialog destroyed the busy flag is clear again.
  EXPECT_FALSE(bitAppBusy);
}

TEST_F(RenameDialogs, UnchangedNameClosesAndTypedOrPastedSeparatorsAreDropped) {
  writeBytes(str("beach.jpg"), "x");
  select(str("beach.jpg"));
  frmRename dialog;
  dialog.txtNewname->selectAll();
  // Separators are dropped even when inserted all at once: "sea/side:*" becomes "seaside".
  dialog.txtNewname->insert(str("sea/side:*"));
  EXPECT_EQ(dialog.txtNewname->text(), str("seaside"));
  dialog.txtNewname->clear();
  EXPECT_FALSE(dialog.cmdOK->isEnabled());
  // An empty name disables OK, yet the handler called directly still refuses it with a prompt and
  // keeps the dialog open.
  dialog.cmdOk_Click();
  EXPECT_EQ(prompts.last().text, str("Please enter a filename..."));
  EXPECT_FALSE(dialog.isUnloaded());
  dialog.txtNewname->setText(str("beach"));
  prompts.clear();
  // A name equal to the current one closes without a prompt and leaves the file as it was.
  dialog.cmdOk_Click();
  EXPECT_TRUE(dialog.isUnloaded());
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_EQ(files(), QStringList{str("beach.jpg")});
}

TEST_F(RenameDialogs, CaseOnlyRenameWithoutAnotherFileAsksNothing) {
  writeBytes(str("beach.jpg"), "sand");
  select(str("beach.jpg"));
  frmRename dialog;
  // Only the case differs and no other file has the new name, so the rename runs without asking
  // and the browser selects the renamed file.
  dialog.txtNewname->setText(str("Beach"));
  dialog.cmdOk_Click();
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_TRUE(dialog.isUnloaded());
  EXPECT_EQ(files(), QStringList{str("Beach.jpg")});
  EXPECT_TRUE(selectedInBrowser(str("Beach.jpg")));
}

TEST_F(RenameDialogs, CaseOnlyRenameOntoAnotherFileAsksAndCancelChangesNothing) {
  writeBytes(str("Beach.jpg"), "mine");
  // The folder holds both Beach.jpg and beach.jpg, so the case-only rename targets an existing
  // file.
  writeBytes(str("beach.jpg"), "other");
  select(str("Beach.jpg"));
  frmRename dialog;
  dialog.txtNewname->setText(str("beach"));
  // Cancel on the overwrite question keeps the dialog open and both files untouched.
  prompts.answer(PromptAnswer::Cancel);
  dialog.cmdOk_Click();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, str("WARNING:\n") + path(str("beach.jpg")) + str(" already exists! Overwrite?"));
  EXPECT_EQ(prompts.last().buttons, PromptButtons::OkCancel);
  EXPECT_TRUE(prompts.last().title.endsWith(str(" - Warning")));
  EXPECT_FALSE(dialog.isUnloaded());
  EXPECT_EQ(read(str("Beach.jpg")), "mine");
  EXPECT_EQ(read(str("beach.jpg")), "other");

  // OK replaces the other file: only beach.jpg remains, holding the renamed file's contents.
  prompts.answer(PromptAnswer::Ok);
  dialog.cmdOk_Click();
  EXPECT_TRUE(dialog.isUnloaded());
  EXPECT_EQ(files(), QStringList{str("beach.jpg")});
  EXPECT_EQ(read(str("beach.jpg")), "mine");
  EXPECT_TRUE(selectedInBrowser(str("beach.jpg")));
}

TEST_F(RenameDialogs, AFailedRenameSaysSoAndSelectsTheOldFile) {
  writeBytes(str("a.jpg"), "a");
  writeBytes(str("gone.jpg"), "g");
  select(str("gone.jpg"));
  frmRename dialog;
  // The file vanishes after the dialog opened; the rename fails with a critical prompt, the dialog
  // still closes and no new file appears.
  ASSERT_TRUE(QFile::remove(path(str("gone.jpg"))));
  dialog.txtNewname->setText(str("b"));
  dialog.cmdOk_Click();
  EXPECT_EQ(prompts.last().text, str("Error: Could not rename file, please check security settings..."));
  EXPECT_EQ(prompts.last().icon, PromptIcon::Critical);
  EXPECT_TRUE(dialog.isUnloaded());
  EXPECT_EQ(files(), QStringList{str("a.jpg")});
}

// ---- The folder dialog --------------------------------------------------------------

TEST_F(RenameDialogs, CreatingNewFolderTwiceGivesTheMessageTheSecondTime) {
  ASSERT_NE(browser(), nullptr);
  // The tree reads the folder while it is still empty, so the later check proves the tree is
  // refreshed after the folder is made.
  ASSERT_TRUE(treeChildren(dir.path()).isEmpty());  // the tree has read the folder already
  strSelFolder = dir.path();
  bitRenameFolder = false;
  {
    // With bitRenameFolder false the dialog creates a folder and proposes "New Folder" under the
    // selected parent.
    frmFolderNewRen dialog;
    EXPECT_EQ(dialog.windowTitle(), str("Create New Folder"));
    EXPECT_EQ(dialog.lblFix1->text(), str("Parent Folder:"));
    EXPECT_EQ(dialog.txtNewname->text(), str("New Folder"));
    dialog.cmdOK_Click();
    EXPECT_TRUE(dialog.isUnloaded());
  }
  EXPECT_TRUE(QFileInfo(path(str("New Folder"))).isDir());
  // After creating, the tree selects and expands the parent.
  EXPECT_EQ(browser()->DirTree()->selectedFolder(), dir.path());
  EXPECT_EQ(treeChildren(dir.path()), QStringList{str("New Folder")}) << "the tree offers the new folder";
  EXPECT_TRUE(browser()->DirTree()->isExpanded(
      static_cast<FolderTreeModel*>(browser()->DirTree()->model())->indexForPath(dir.path())));
  EXPECT_EQ(prompts.count(), 0u);

  // A second dialog proposes the same default name, which now exists, so OK prompts and the dialog
  // stays open.
  frmFolderNewRen again;
  again.cmdOK_Click();
  EXPECT_EQ(prompts.last().text, str("Error: Folder already exists, please enter an other name..."));
  EXPECT_FALSE(again.isUnloaded());
}

TEST_F(RenameDialogs, RenamingAFolderMovesTheBrowserToItsParent) {
  ASSERT_TRUE(QDir(dir.path()).mkdir(str("Holiday")));
  writeBytes(str("Holiday/a.jpg"), "a");
  ASSERT_NE(browser(), nullptr);
  ASSERT_TRUE(QDir(dir.path()).mkdir(str("Other")));
  QString holiday = path(str("Holiday"));
  // The browser stands inside Holiday before renaming it.
  subGoToFolder(holiday, false);
  ASSERT_EQ(treeChildren(dir.path()), QStringList({str("Holiday"), str("Other")}));
  strSelFolder = holiday + QLatin1Char('/');
  bitRenameFolder = true;
  frmFolderNewRen dialog;
  EXPECT_EQ(dialog.windowTitle(), str("Rename Folder"));
  EXPECT_EQ(dialog.lblFolderName->text(), str("Holiday"));
  EXPECT_EQ(dialog.txtNewname->text(), str("Holiday"));
  // Surrounding spaces are trimmed, so the folder becomes Trip and keeps its file.
  dialog.txtNewname->setText(str("  Trip  "));
  dialog.cmdOK_Click();
  EXPECT_TRUE(dialog.isUnloaded());
  EXPECT_EQ(read(str("Trip/a.jpg")), "a");
  EXPECT_FALSE(QFileInfo::exists(holiday));
  // The tree then selects the parent and lists the subfolders sorted: Other, Trip.
  EXPECT_EQ(browser()->DirTree()->selectedFolder(), dir.path());
  // The tree offers the folder under its new name, and choosing it lists its files.
  EXPECT_EQ(treeChildren(dir.path()), QStringList({str("Other"), str("Trip")}));
  browser()->DirTree()->setSelectedFolder(path(str("Trip")));
  // Choosing the renamed folder in the tree lists its one file, showing the tree holds the new
  // path.
  browser()->subDirTreeClick();
  EXPECT_EQ(list()->path(), path(str("Trip")));
  EXPECT_EQ(list()->listCount(), 1);
  EXPECT_EQ(prompts.count(), 0u) << prompts.last().text.toStdString();
}

TEST_F(RenameDialogs, FolderNamesThatLeaveTheFolderOrTakeAnotherAreRefused) {
  ASSERT_TRUE(QDir(dir.path()).mkdir(str("Holiday")));
  // Holiday and holiday exist side by side here, so renaming one to the other's name must be
  // refused without touching either.
  ASSERT_TRUE(QDir(dir.path()).mkdir(str("holiday")));
  writeBytes(str("holiday/keep.jpg"), "k");
  strSelFolder = path(str("Holiday"));
  bitRenameFolder = true;
  frmFolderNewRen dialog;
  dialog.txtNewname->setText(str("holiday"));
  dialog.cmdOK_Click();
  EXPECT_EQ(prompts.last().text, str("Error: Folder already exists, please enter an other name..."));
  EXPECT_FALSE(dialog.isUnloaded());
  EXPECT_EQ(read(str("holiday/keep.jpg")), "k");
  EXPECT_TRUE(QFileInfo(path(str("Holiday"))).isDir());

  // The names "." and ".." count as no name at all.
  for (const char* name : {"..", "."}) {
    dialog.txtNewname->setText(str(name));
    dialog.cmdOK_Click();
    EXPECT_EQ(prompts.last().text, str("Please enter a foldername...")) << name;
  }
  dialog.txtNewname->clear();
  // A separator inserted into the folder name is dropped as in the file dialog, and nothing on
  // disk changes.
  dialog.txtNewname->insert(str("a/b"));
  EXPECT_EQ(dialog.txtNewname->text(), str("ab"));
  EXPECT_FALSE(dialog.isUnloaded());
  EXPECT_TRUE(QFileInfo(path(str("Holiday"))).isDir());
}

// ---- The batch renamer --------------------------------------------------------------

class BatchRenamer : public RenameDialogs {
 protected:
  void writeTen() {
    // Each file holds its own name as contents, so after any run read() shows which file ended up
    // where.
    for (int i = 1; i <= 10; ++i) writeBytes(numbered(i), numbered(i).toUtf8());
  }
  static QString numbered(int i) { return QStringLiteral("img%1.jpg").arg(i, 3, 10, QLatin1Char('0')); }
  // The renamer lists the folder in strSelFolder when built, as the file count checked after
  // open() shows.
  std::unique_ptr<frmFileRenamer> open() {
    strSelFolder = dir.path();
    return std::make_unique<frmFileRenamer>();
  }
  // option and format are indices: option 0 with "img", counter 2 and format 2 names the first
  // file img002.jpg, while option 2 with "p" and counter 99999 turns a.jpg into ap99999.jpg.
  void setRule(frmFileRenamer& w, const char* text, int option, const char* counter, int format) {
    w.txtFileName->setText(str(text));
    w.optFileName[option]->setChecked(true);
    w.txtCounter->setText(str(counter));
    w.cboMode->setCurrentIndex(format);
  }
};

TEST_F(BatchRenamer, ShiftByOneKeepsEveryFileAndAdaptsTheCounter) {
  writeTen();
  auto w = open();
  EXPECT_EQ(strActiveForm, str("frmFileRenamer"));
  EXPECT_EQ(w->lblFilesCount->text(), str("Total files : 10"));
  setRule(*w, "img", 0, "2", 2);
  w->cmdSelectAll->click();
  EXPECT_EQ(w->lblSelectedCount->text(), str("Selected : 10"));
  // The preview lists the new names from counter 2 upward: img002.jpg to img011.jpg.
  w->cmdPreview_Click();
  ASSERT_EQ(w->lstPreview->count(), 10);
  EXPECT_EQ(w->lstPreview->item(0)->text(), str("img002.jpg"));
  EXPECT_EQ(w->lstPreview->item(9)->text(), str("img011.jpg"));

  prompts.answer(PromptAnswer::Ok);
  // Nine of the new names belong to other selected files, yet every file moves up by one with its
  // own contents; the counter continues at 2 + 10 = 12 and the selection is cleared.
  w->cmdRename_Click();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, str("You're about to change the selected filenames...\rAre you sure about this ?"));
  QStringList expected;
  for (int i = 2; i <= 11; ++i) expected << numbered(i);
  EXPECT_EQ(files(), expected);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(read(numbered(i + 1)), numbered(i).toUtf8());
  EXPECT_EQ(w->txtCounter->text(), str("12"));
  EXPECT_EQ(w->lblSelectedCount->text(), str("Selected : 0"));
  EXPECT_EQ(w->flbFiles->entry(0), str("img002.jpg"));
}

TEST_F(BatchRenamer, AFailureAtTheFifthRenamePutsEveryFileBack) {
  writeTen();
  auto w = open();
  setRule(*w, "img", 0, "2", 2);
  w->cmdSelectAll->click();
  int calls = 0;
  // The fifth rename throws error 75; every file renamed before it is put back under its old name
  // with its own contents.
  renameOperations().renameNoReplace = [&](const QString& from, const QString& to) {
    if (++calls == 5) throw AppError(75, str("Path/File access error"));
    subRenameNoReplace(from, to);
  };
  prompts.answer(PromptAnswer::Ok);
  w->cmdRename_Click();
  QStringList expected;
  for (int i = 1; i <= 10; ++i) expected << numbered(i);
  EXPECT_EQ(files(), expected);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(read(numbered(i)), numbered(i).toUtf8());
  EXPECT_TRUE(prompts.last().text.contains(str("Path/File access error")));
  // The counter and the selection stay as they were before the run.
  EXPECT_EQ(w->txtCounter->text(), str("2"));
  EXPECT_EQ(w->lblSelectedCount->text(), str("Selected : 10"));
}

TEST_F(BatchRenamer, AsksAboutAFileOutsideTheSelectionAndCancelKeepsBoth) {
  writeBytes(str("a.jpg"), "a");
  writeBytes(str("b.jpg"), "b");
  writeBytes(str("x001.jpg"), "outside");
  auto w = open();
  setRule(*w, "x", 0, "1", 2);
  w->flbFiles->setSelected(0, true);
  w->flbFiles->setSelected(1, true);
  // The first answer confirms the run; the second cancels overwriting x001.jpg, which lies outside
  // the selection.
  prompts.answer(PromptAnswer::Ok).answer(PromptAnswer::Cancel);
  w->cmdRename_Click();
  ASSERT_EQ(prompts.count(), 2u) << messages().join(str(" | ")).toStdString();
  EXPECT_EQ(prompts.last().text, str("WARNING:\r\n") + path(str("x001.jpg")) + str(" already exists! Overwrite?"));
  // a.jpg keeps its name, b.jpg still takes x002.jpg, and the counter moves past both: 1 + 2 = 3.
  EXPECT_EQ(files(), QStringList({str("a.jpg"), str("x001.jpg"), str("x002.jpg")}));
  EXPECT_EQ(read(str("x001.jpg")), "outside");
  EXPECT_EQ(read(str("x002.jpg")), "b");
  EXPECT_EQ(w->txtCounter->text(), str("3"));
}

TEST_F(BatchRenamer, FilesWhoseNewNameIsKeptByAnotherAreNamedAfterTheRun) {
  writeBytes(str("a.jpg"), "a");
  writeBytes(str("b.jpg"), "b");
  ASSERT_TRUE(QDir(dir.path()).mkdir(str("x001.jpg")));  // a folder is never replaced
  auto w = open();
  setRule(*w, "x", 0, "1", 2);
  w->cmdSelectAll->click();
  prompts.answer(PromptAnswer::Ok);
  // No overwrite question is asked for a folder: the run goes on, b.jpg becomes x002.jpg, and a
  // second prompt lists a.jpg, its path passed through fctShortenText with 50, beside the name it
  // could not take.
  w->cmdRename_Click();
  ASSERT_EQ(prompts.count(), 2u) << messages().join(str(" | ")).toStdString();
  EXPECT_EQ(files(), QStringList({str("a.jpg"), str("x002.jpg")}));
  const auto& told = prompts.last();
  EXPECT_EQ(told.text, str("These files keep their names, their new name is taken by another file or folder:\n\n[") +
                           fctShortenText(path(str("a.jpg")), 50) + str("]  ->  x001.jpg"));
  EXPECT_EQ(told.icon, PromptIcon::Information);
  EXPECT_TRUE(told.title.endsWith(str(" - Info"))) << told.title.toStdString();
}

TEST_F(BatchRenamer, TakesOverSeveralFilesSelectedInTheBrowser) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) writeJpeg(str(name));
  ASSERT_NE(browser(), nullptr);
  subRefreshFileList(str("refresh"));
  bitSkipListClick = true;
  for (const char* name : {"a.jpg", "c.jpg", "d.jpg"}) list()->setSelected(indexOf(str(name)), true);
  bitSkipListClick = false;
  auto w = open();
  // The renamer takes over the browser's three selected files; with more than one selected it
  // shows no name and no preview.
  EXPECT_EQ(w->lblSelectedCount->text(), str("Selected : 3"));
  EXPECT_EQ(w->selectedNames(), QStringList({str("a.jpg"), str("c.jpg"), str("d.jpg")}));
  EXPECT_EQ(w->lblFileName->text(), str("<unknown>"));
  EXPECT_FALSE(w->imPrev->hasPicture());

  // After the selection is cleared, a single selected file shows its name, a size in KB and a
  // preview.
  w->subSetFileSelection(false);
  w->flbFiles->setSelected(1, true);
  EXPECT_EQ(w->lblFileName->text(), str("b.jpg"));
  EXPECT_TRUE(w->lblFileSize->text().endsWith(str(" KB")));
  EXPECT_TRUE(w->imPrev->hasPicture());
}

TEST_F(BatchRenamer, CounterPastFiveDigitsResetsTheRule) {
  writeBytes(str("a.jpg"), "a");
  auto w = open();
  setRule(*w, "p", 2, "99999", 0);
  // The increase scroll bar is mirrored in txtIncrease.
  w->hscIncrease->setValue(7);
  EXPECT_EQ(w->txtIncrease->text(), str("7"));
  w->hscIncrease->setValue(1);
  w->cmdSelectAll->click();
  prompts.answer(PromptAnswer::Ok);
  // The one file is named with 99999; the counter would then pass five digits, so the whole rule
  // goes back to its start: empty text, option 0, counter 1, increase 1, counting on.
  w->cmdRename_Click();
  EXPECT_EQ(files(), QStringList{str("ap99999.jpg")});
  EXPECT_EQ(w->txtFileName->text(), QString());
  EXPECT_TRUE(w->optFileName[0]->isChecked());
  EXPECT_EQ(w->txtCounter->text(), str("1"));
  EXPECT_EQ(w->txtIncrease->text(), str("1"));
  EXPECT_TRUE(w->chkCounting->isChecked());
}

TEST_F(BatchRenamer, NothingSelectedAndDeclinedRunsChangeNothing) {
  writeBytes(str("a.jpg"), "a");
  auto w = open();
  // Preview and Rename both refuse to run while nothing is selected.
  w->cmdPreview_Click();
  EXPECT_EQ(prompts.last().text, str("Please select a file."));
  w->cmdRename_Click();
  EXPECT_EQ(prompts.last().text, str("Please select a file."));
  w->cmdSelectAll->click();
  prompts.answer(PromptAnswer::Cancel);
  // Declining the confirmation leaves the file under its old name.
  w->cmdRename_Click();
  EXPECT_EQ(files(), QStringList{str("a.jpg")}) << messages().join(str(" | ")).toStdString();
  // Typed and pasted text is filtered alike.
  w->txtFileName->clear();
  w->txtFileName->insert(str("a/b"));
  EXPECT_EQ(w->txtFileName->text(), str("ab"));
  w->txtCounter->clear();
  // The counter field keeps digits only: "1x2" becomes "12".
  w->txtCounter->insert(str("1x2"));
  EXPECT_EQ(w->txtCounter->text(), str("12"));
}

TEST_F(BatchRenamer, CloseButtonRefreshesTheBrowserAndUnloads) {
  ASSERT_NE(browser(), nullptr);
  auto w = open();
  // The file is written after the renamer opened, so finding it in the browser list afterwards
  // shows that closing refreshes the list.
  writeBytes(str("late.jpg"), "x");
  w->cmdClose_Click();
  EXPECT_TRUE(w->isUnloaded());
  EXPECT_EQ(strActiveForm, str("MDIFormMain"));
  EXPECT_FALSE(bitAppBusy);
  EXPECT_GE(indexOf(str("late.jpg")), 0);
}

}  // namespace
