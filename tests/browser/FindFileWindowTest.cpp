/*
 * Exercises the search window frmFindFile on top of the browser fixture. The FindFileWindow
 * fixture makes a fresh program folder, sets an English locale so sizes are grouped with commas,
 * and points strSelFolder at the temporary folder before opening the browser. Each test then opens
 * the window and uses search(), which sets the name and extension index and runs the combo and
 * Search handlers in that order. results() gives the found entries relative to the temporary
 * folder. type() feeds single characters so the name box's own filtering applies.
 */
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>

#include "BrowserFixture.h"
#include "browser/FindFiles.h"
#include "browser/FolderTree.h"
#include "browser/frmFindFile.h"
#include "core/DriveFolderLists.h"
#include "core/IniFile.h"
#include "pictures/ImageControl.h"
#include "support/TestEnvironment.h"

namespace {

// Opening the browser in SetUp means the search always has a browser to hand its result to.
class FindFileWindow : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    TestEnvironment::freshProgramFolder();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    FindBox = {975, 500};
    strSelFolder = dir.path();
    browser();  // the browser stands, as it always does behind the search
  }
  void TearDown() override {
    delete window;
    // The default locale is put back to C so later tests do not get grouped digits.
    QLocale::setDefault(QLocale::c());
    BrowserTest::TearDown();
  }

  frmFindFile* open() {
    window = new frmFindFile();
    // The window is not deleted on close, so the pointer stays valid after Cancel or Apply until
    // TearDown deletes it.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return window;
  }

  void folder(const QString& name) { ASSERT_TRUE(QDir(dir.path()).mkpath(name)); }

  QStringList results() const {
    QStringList texts;
    for (int i = 0; i < window->lstFoundFiles()->count(); ++i)
      texts << window->lstFoundFiles()->item(i)->text().mid(dir.path().size() + 1);
    return texts;
  }

  void search(const QString& name, int extensionIndex = 0) {
    window->txtFileName()->setText(name);
    window->ComboExtension()->setCurrentIndex(extensionIndex);
    // The combo handler runs after the index changes, as a pick in the box would, so lblFile and
    // the extension filter follow it.
    window->ComboExtension_Click();
    window->cmdSearch_Click();
  }

  void selectResult(const QString& relative) {
    const int row = results().indexOf(relative);
    ASSERT_GE(row, 0) << relative.toStdString();
    window->lstFoundFiles()->setCurrentRow(row);
  }

  void type(QWidget* box, const QString& text) {
    for (const QChar c : text) {
      // The key code is 0 and only the text is carried, so the box judges each character by its
      // text.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box, &press);
    }
  }

  frmFindFile* window = nullptr;
};

}  // namespace

// The name and subfolder choice come from Settings. Opening sets the busy flag and the active
// form, and lblFile shows the name with ".*" for the first extension entry.
TEST_F(FindFileWindow, OpensOnTheBrowsersFolderWithWhatItHeldWhenItLastClosed) {
  Settings.FindFile = QStringLiteral("beach");
  Settings.FindFileSubdir = QStringLiteral("0");
  open();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Search..."));
  EXPECT_TRUE(bitAppBusy);
  EXPECT_EQ(strActiveForm, QStringLiteral("frmFindFile"));
  EXPECT_EQ(window->dir()->path(), dir.path());
  EXPECT_EQ(window->txtFileName()->text(), QStringLiteral("beach"));
  EXPECT_FALSE(window->chkSubfolder()->isChecked());
  EXPECT_EQ(window->lblFile()->text(), QStringLiteral("beach.*"));
  EXPECT_EQ(window->lblFolder()->text(), fctShortenText(dir.path(), 45));
  ASSERT_EQ(window->ComboExtension()->count(), 10);
  EXPECT_EQ(window->ComboExtension()->itemText(5), QStringLiteral(".jpeg"));
  EXPECT_EQ(window->cmdSearch()->text(), QStringLiteral("&Search..."));

  window->txtFileName()->setText(QStringLiteral("pic?"));
  window->chkSubfolder()->setChecked(true);
  // Cancel writes the typed name and the ticked box, as "1", to the SAVED section of the settings
  // file.
  window->cmdCancel_Click();
  EXPECT_FALSE(bitAppBusy);
  EXPECT_EQ(strActiveForm, QStringLiteral("MDIFormMain"));
  const IniDocument written = readIniFile(fctGetSettingsFile());
  EXPECT_EQ(fctSettingsValue(written, QStringLiteral("SAVED"), QStringLiteral("FindFile")), QStringLiteral("pic?"));
  EXPECT_EQ(fctSettingsValue(written, QStringLiteral("SAVED"), QStringLiteral("FindFileSubdir")), QStringLiteral("1"));
}

// The loop checks the label after opening (round 0) and after a search (round 1). Both times it
// must fit its width and keep the end of the path.
TEST_F(FindFileWindow, ALongFolderIsShortenedFurtherToTheWidthOfItsLabel) {
  const QString deep = QStringLiteral("WWWWWWWWWW/WWWWWWWWWWWWWW/WWWWWWWWWWWWWWWW");
  folder(deep);
  const QString path = dir.path() + QLatin1Char('/') + deep;
  strSelFolder = path;
  open();
  window->show();
  QLabel* label = window->lblFolder();
  // Opening, and after a search, which shortens to 40 characters.
  for (int round = 0; round < 2; ++round) {
    EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
    EXPECT_TRUE(label->text().contains(QLatin1String("W/")) || label->text().endsWith(QLatin1Char('W')))
        << label->text().toStdString();
    search(QStringLiteral("nothing"));
  }
}

// ".jpg0" and ".txt" are left out, and the folder holiday.jpg is listed as a find. The bytes are
// 1000 + 234 + 1100 = 2334, and the four directories are the root, holiday.jpg, sub and
// sub/deeper.
TEST_F(FindFileWindow, ListsPicturesOfTheTreeAndSummarisesWithGroupedDigits) {
  writeJpegOfSize(QStringLiteral("a.jpg"), 1000);
  writeJpegOfSize(QStringLiteral("b.JPG"), 234);
  writeBytes(QStringLiteral("x.jpg0"), QByteArray(5000, 'x'));
  writeBytes(QStringLiteral("x.txt"), QByteArray(5000, 'x'));
  folder(QStringLiteral("holiday.jpg"));
  folder(QStringLiteral("sub/deeper"));
  writeBytes(QStringLiteral("sub/c.gif"), QByteArray(1100, 'g'));
  open();
  window->chkSubfolder()->setChecked(true);
  search(QStringLiteral("*"));
  QStringList found = results();
  found.sort();
  EXPECT_EQ(found, (QStringList{"a.jpg", "b.JPG", "holiday.jpg", "sub/c.gif"}));
  EXPECT_EQ(window->lblInfo()->text(), QStringLiteral("4 Files found in 4 Directories (2,334 Bytes)"));
  EXPECT_EQ(window->lblFolder()->text(), fctShortenText(dir.path() + QLatin1Char('/'), 40));
  EXPECT_TRUE(window->cmdSearch()->isEnabled());
  EXPECT_TRUE(window->txtFileName()->isEnabled());

  // Entry 4 is ".jpg" and matches b.JPG too. Without subfolders only the root is searched: 1000 +
  // 234 = 1,234 bytes.
  window->chkSubfolder()->setChecked(false);
  search(QStringLiteral("?"), 4);  // ".jpg"
  found = results();
  found.sort();
  EXPECT_EQ(found, (QStringList{"a.jpg", "b.JPG"}));
  EXPECT_EQ(window->lblInfo()->text(), QStringLiteral("2 Files found in 1 Directories (1,234 Bytes)"));

  search(QStringLiteral("nothing"));
  EXPECT_EQ(window->lblInfo()->text(), QStringLiteral("0 Files found in 1 Directories (0 Bytes)"));
  EXPECT_EQ(prompts.count(), 0u);
}

// An empty name is refused with a warning and the earlier results stay.
TEST_F(FindFileWindow, AnEmptyNameIsRefusedAndLeavesTheResultsAsTheyWere) {
  writeJpeg(QStringLiteral("a.jpg"));
  open();
  search(QStringLiteral("a"));
  const QString summary = window->lblInfo()->text();
  window->txtFileName()->clear();
  window->cmdSearch_Click();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Please enter a filename to search for!"));
  EXPECT_EQ(prompts.last().icon, PromptIcon::Warning);
  EXPECT_EQ(results(), QStringList{"a.jpg"});

  // Also in apply mode: a double click opens nothing.
  selectResult(QStringLiteral("a.jpg"));
  window->txtFileName()->clear();
  window->lstFoundFiles_DblClick();
  EXPECT_EQ(prompts.count(), 2u);
  EXPECT_TRUE(bitAppBusy) << "the window stays open";
  EXPECT_TRUE(list()->fileName().isEmpty()) << "nothing was handed to the browser";
}

// Selecting a result turns Search into Apply and previews it. The tooltip gives 3072 / 1024 = 3
// KB.
TEST_F(FindFileWindow, AClickedResultIsPreviewedAndEnterHandsItToTheBrowser) {
  writeJpegOfSize(QStringLiteral("a.jpg"), 2048);
  folder(QStringLiteral("sub"));
  writeJpegOfSize(QStringLiteral("sub/beach.jpg"), 3072);
  open();
  window->chkSubfolder()->setChecked(true);
  search(QStringLiteral("*"));
  selectResult(QStringLiteral("sub/beach.jpg"));
  EXPECT_EQ(window->cmdSearch()->text(), QStringLiteral("&Apply..."));
  EXPECT_TRUE(window->imPrev()->hasPicture());
  EXPECT_EQ(window->imPrev()->toolTip(), QStringLiteral("[beach.jpg], 3 KB"));
  EXPECT_EQ(window->lstFoundFiles()->toolTip(), path(QStringLiteral("sub/beach.jpg")));

  // Another extension leaves apply mode standing; the button then opens the selection.
  window->ComboExtension()->setCurrentIndex(3);
  window->ComboExtension_Click();
  EXPECT_EQ(window->cmdSearch()->text(), QStringLiteral("&Apply..."));
  forgetShown();
  window->cmdSearch_Click();
  EXPECT_FALSE(bitAppBusy) << "the window closed";
  EXPECT_EQ(list()->path(), path(QStringLiteral("sub")));
  EXPECT_EQ(list()->fileName(), QStringLiteral("beach.jpg")) << "the browser selects the find";
  EXPECT_TRUE(shown().isEmpty()) << "the current view does not show the file";
  EXPECT_EQ(strActiveForm, QStringLiteral("MDIFormMain"));
}

// The link one/up points back to the root and makes a loop. Cancel is queued on the first inserted
// row and takes effect when the walk enters a subfolder, so only the root's two files stay.
TEST_F(FindFileWindow, CancelStopsAtTheNextFolderKeepsTheFindsAndASecondCancelCloses) {
  writeJpeg(QStringLiteral("a.jpg"));
  writeJpeg(QStringLiteral("b.jpg"));
  folder(QStringLiteral("one"));
  folder(QStringLiteral("two"));
  writeJpeg(QStringLiteral("one/c.jpg"));
  writeJpeg(QStringLiteral("two/d.jpg"));
  ASSERT_TRUE(QFile::link(QStringLiteral(".."), path(QStringLiteral("one/up"))));
  open();
  window->chkSubfolder()->setChecked(true);
  // Cancel is pressed as soon as the first find shows; it is seen on entering a subfolder.
  bool pressed = false;
  QObject::connect(window->lstFoundFiles()->model(), &QAbstractItemModel::rowsInserted, window, [&] {
    if (pressed) return;
    pressed = true;
    EXPECT_FALSE(window->cmdSearch()->isEnabled());
    EXPECT_FALSE(window->txtFileName()->isEnabled());
    EXPECT_TRUE(window->cmdCancel()->isEnabled());
    QMetaObject::invokeMethod(
        window, [this] { window->cmdCancel_Click(); }, Qt::QueuedConnection);
  });
  search(QStringLiteral("*"));
  QStringList found = results();
  found.sort();
  EXPECT_EQ(found, (QStringList{"a.jpg", "b.jpg"}));
  EXPECT_EQ(window->lblInfo()->text().left(26), QStringLiteral("2 Files found in 3 Directo"));
  EXPECT_TRUE(bitAppBusy) << "the window stays open";
  EXPECT_TRUE(window->cmdSearch()->isEnabled());
  EXPECT_EQ(prompts.count(), 0u);

  // Without the cancel the link back to the parent is passed over and the walk ends.
  search(QStringLiteral("*"));
  found = results();
  found.sort();
  EXPECT_EQ(found, (QStringList{"a.jpg", "b.jpg", "one/c.jpg", "two/d.jpg"}));
  EXPECT_EQ(window->lblInfo()->text().left(32), QStringLiteral("4 Files found in 3 Directories ("));

  window->cmdCancel_Click();
  EXPECT_FALSE(bitAppBusy) << "a Cancel with no search running closes the window";
}

// Each of the 60 subfolders holds 8 files, of which 2 are .txt (f % 4 == 3). That gives 6 × 10 × 6
// = 360 plus 3 in the root, and 1 + 6 + 60 = 67 directories.
TEST_F(FindFileWindow, ATreeOfManyFoldersIsListedWholeInTheWalksOrderOrUpToACancel) {
  for (int t = 0; t < 6; ++t)
    for (int s = 0; s < 10; ++s) {
      folder(QStringLiteral("t%1/s%2").arg(t).arg(s));
      for (int f = 0; f < 8; ++f)
        writeBytes(QStringLiteral("t%1/s%2/p%3.%4").arg(t).arg(s).arg(f).arg(f % 4 == 3 ? "txt" : "jpg"), "x");
    }
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) writeBytes(QLatin1String(name), "x");
  // The walk's own order, as the search gives it with no window.
  QStringList walked;
  {
    FindFileTarget target;
    target.add = [&](const QString& found) { walked << found.mid(dir.path().size() + 1); };
    FindFileCounters counters;
    QString root = dir.path();
    // The stop flag is cleared before the direct call, so a stale flag cannot end the reference
    // walk early.
    bitStopFindFiles = false;
    ASSERT_TRUE(fctFindFiles(root, QStringLiteral("*.jpg"), counters, target, true).has_value());
    ASSERT_EQ(walked.size(), 3 + 6 * 10 * 6);
  }
  open();
  window->chkSubfolder()->setChecked(true);
  search(QStringLiteral("*"), 4);
  EXPECT_EQ(results(), walked);
  EXPECT_EQ(window->lblInfo()->text(), QStringLiteral("363 Files found in 67 Directories (363 Bytes)"));

  // Cancel pressed while finds are being shown: the walk stops at the next folder, and the
  // list holds the finds up to there, in order, as many as the summary says.
  bool pressed = false;
  QObject::connect(window->lstFoundFiles()->model(), &QAbstractItemModel::rowsInserted, window, [&] {
    if (pressed) return;
    pressed = true;
    QMetaObject::invokeMethod(
        window, [this] { window->cmdCancel_Click(); }, Qt::QueuedConnection);
  });
  search(QStringLiteral("*"), 4);
  const QStringList kept = results();
  ASSERT_GT(kept.size(), 0);
  ASSERT_LT(kept.size(), walked.size());
  EXPECT_EQ(kept, walked.mid(0, kept.size()));
  EXPECT_TRUE(window->lblInfo()->text().startsWith(QString::number(kept.size()) + QStringLiteral(" Files found in ")))
      << window->lblInfo()->text().toStdString();
  EXPECT_TRUE(window->cmdSearch()->isEnabled());
  EXPECT_TRUE(bitAppBusy) << "the window stays open";
}

// Reset empties the results, name and extension and ticks the subfolder box again, even though it
// was unticked. The folder stays.
TEST_F(FindFileWindow, ResetClearsInputsAndResultsButKeepsTheFolder) {
  writeJpeg(QStringLiteral("a.jpg"));
  folder(QStringLiteral("sub"));
  open();
  window->chkSubfolder()->setChecked(false);
  search(QStringLiteral("a"), 4);
  selectResult(QStringLiteral("a.jpg"));
  window->cmdReset_Click();
  EXPECT_EQ(window->lstFoundFiles()->count(), 0);
  EXPECT_TRUE(window->txtFileName()->text().isEmpty());
  EXPECT_EQ(window->ComboExtension()->currentIndex(), 0);
  EXPECT_EQ(window->lblFile()->text(), QStringLiteral(".*"));
  EXPECT_TRUE(window->lblInfo()->text().isEmpty());
  EXPECT_TRUE(window->chkSubfolder()->isChecked());
  EXPECT_FALSE(window->imPrev()->hasPicture());
  EXPECT_EQ(window->cmdSearch()->text(), QStringLiteral("&Search..."));
  EXPECT_EQ(window->dir()->path(), dir.path());
}

TEST_F(FindFileWindow, TheNameBoxTakesWildcardsButNoPathCharacters) {
  open();
  window->txtFileName()->clear();
  type(window->txtFileName(), QStringLiteral("a/b\\c:*?<|>\"d"));
  EXPECT_EQ(window->txtFileName()->text(), QStringLiteral("abc*?d"));
  EXPECT_EQ(window->txtFileName()->maxLength(), 250);
}

// The folder summer.jpg is found like a file. Selecting it clears the preview picture and tooltip
// that a.jpg left, without a prompt.
TEST_F(FindFileWindow, AFolderNamedLikeAPictureIsFoundButPreviewsAsNothingWithoutAnError) {
  writeJpegOfSize(QStringLiteral("a.jpg"), 2048);
  folder(QStringLiteral("summer.jpg"));
  open();
  window->chkSubfolder()->setChecked(false);
  search(QStringLiteral("*"));
  ASSERT_TRUE(results().contains(QStringLiteral("summer.jpg"))) << results().join(QLatin1Char(',')).toStdString();
  selectResult(QStringLiteral("a.jpg"));
  ASSERT_TRUE(window->imPrev()->hasPicture());
  selectResult(QStringLiteral("summer.jpg"));
  ASSERT_EQ(prompts.count(), 0u) << prompts.last().text.toStdString();
  EXPECT_FALSE(window->imPrev()->hasPicture());
  EXPECT_TRUE(window->imPrev()->toolTip().isEmpty()) << window->imPrev()->toolTip().toStdString();
}

// Entries that the folder filter of the listing lets through although they lead to no
// folder: a pipe, a link to it, a link to a device, a link to nothing.
TEST_F(FindFileWindow, BothFolderListsShowOnlyFoldersAndLinksToFolders) {
  // A pipe and links to the folder, the pipe, a device and nothing. Only "real" and "to real"
  // should appear in either folder list.
  folder(QStringLiteral("real"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe"))).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("real"), path(QStringLiteral("to real"))));
  ASSERT_TRUE(QFile::link(QStringLiteral("pipe"), path(QStringLiteral("to pipe"))));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path(QStringLiteral("to device"))));
  ASSERT_TRUE(QFile::link(QStringLiteral("missing"), path(QStringLiteral("to nothing"))));
  const QStringList folders{QStringLiteral("real"), QStringLiteral("to real")};

  open();
  window->dir()->setPath(dir.path());
  // The window's folder list carries more than the children, so only entries whose parent is the
  // temporary folder are compared.
  QStringList listed;
  for (int row = 0; row < window->dir()->count(); ++row) {
    const QString folderPath = window->dir()->item(row)->data(Qt::UserRole).toString();
    if (QFileInfo(folderPath).dir().path() == dir.path() && folderPath != dir.path())
      listed << QFileInfo(folderPath).fileName();
  }
  EXPECT_EQ(listed, folders);

  // The browser's tree must show the same two children under the temporary folder.
  auto* model = static_cast<FolderTreeModel*>(browser()->DirTree()->model());
  const QModelIndex here = model->indexForPath(dir.path());
  ASSERT_EQ(model->pathOf(here), dir.path());
  listed.clear();
  for (int row = 0; row < model->rowCount(here); ++row) listed << model->index(row, 0, here).data().toString();
  EXPECT_EQ(listed, folders);
  EXPECT_EQ(prompts.count(), 0u);
}
