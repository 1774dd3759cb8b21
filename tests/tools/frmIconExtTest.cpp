/*
 * Widget tests for the icon extractor window. Each test starts from a temporary folder holding
 * programs and libraries with 12, 1 and 2 icons, an icon file, a program without icons, a text
 * file and a hidden icon. The fixture points the shared strSelFolder at that folder before
 * building the window, and the window has already listed it when the first test looks. Tests call
 * the window's handlers such as cboFilePattern_Click or lvFiles_ItemClick directly, then read its
 * widgets. ScriptedPrompts records messages and supplies the file names that save dialogs return.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "IconFixtures.h"
#include "core/DriveFolderLists.h"
#include "core/ProgressBar.h"
#include "core/SharedState.h"
#include "core/FormRegistry.h"
#include "pictures/PictureBoxControl.h"
#include "pictures/PictureLoader.h"
#include "support/FakePlatform.h"
#include "support/ScriptedPrompts.h"
#include "tools/frmIconExt.h"

namespace {

// ASSERT here returns only from this helper, so a failed open does not stop the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

std::vector<QString> column(const QTreeWidget* list, int c) {
  std::vector<QString> texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i) texts.push_back(list->topLevelItem(i)->text(c));
  return texts;
}

class IconExtractor : public ::testing::Test {
 protected:
  void SetUp() override {
    // Icon i has a large picture with red i*20 and a small one with green i, so a saved pixel
    // shows which icon and size was written. Index 2 gives red 40.
    std::vector<TestIcon> twelve;
    for (int i = 0; i < 12; ++i)
      twelve.push_back({{testPicture(32, qRgb(i * 20, 7, 9)), testPicture(16, qRgb(1, i, 2))}});
    writeFile(folder.filePath(QStringLiteral("Twelve.DLL")), peProgram(twelve, true));
    writeFile(folder.filePath(QStringLiteral("one.exe")), peProgram({twelve[3]}, false));
    writeFile(folder.filePath(QStringLiteral("old.icl")), neProgram({twelve[0], twelve[1]}));
    writeFile(folder.filePath(QStringLiteral("pic.ico")), IconWriter::icoFile(testPicture(32, qRgb(5, 6, 7))));
    writeFile(folder.filePath(QStringLiteral("plain.exe")), QByteArrayLiteral("MZ no icons here"));
    writeFile(folder.filePath(QStringLiteral("notes.txt")), QByteArrayLiteral("text"));
    writeFile(folder.filePath(QStringLiteral(".hidden.ico")), IconWriter::icoFile(testPicture(16, qRgb(1, 1, 1))));
    strSelFolder = folder.path();
    // Cleared here so the tests can see that opening the window sets it and closing clears it.
    bitAppBusy = false;
    window = new frmIconExt();
    // Closing must not delete the window, because TearDown deletes it.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  void TearDown() override {
    delete window;
    // Cleared so that no later test starts on a folder that has since been deleted.
    strSelFolder.clear();
  }

  // Returns the first row whose file name matches, or nullptr.
  QTreeWidgetItem* row(const QString& name) {
    for (int i = 0; i < window->lvFiles()->topLevelItemCount(); ++i)
      if (window->lvFiles()->topLevelItem(i)->text(0) == name) return window->lvFiles()->topLevelItem(i);
    return nullptr;
  }

  QTemporaryDir folder;
  FakePlatform platform;
  ScriptedPrompts prompts;
  frmIconExt* window = nullptr;
};

}  // namespace

TEST_F(IconExtractor, OpensOnTheBrowsersFolderAlreadyScannedForEveryType) {
  EXPECT_TRUE(bitAppBusy);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Icon Extractor"));
  EXPECT_EQ(window->cboFilePattern()->currentIndex(), 4);
  std::vector<QString> names = column(window->lvFiles(), 0);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<QString>{"Twelve.DLL", "old.icl", "one.exe", "pic.ico"}))
      << "no text file, no program without icons, no hidden file";
  EXPECT_EQ(row("Twelve.DLL")->text(1), QStringLiteral("12"));
  EXPECT_EQ(row("Twelve.DLL")->text(2), QStringLiteral("012"));
  EXPECT_EQ(window->lvFiles()->headerItem()->text(0), QStringLiteral("Filename (4)"));
  // 12 + 1 + 2 + 1 = 16 icons over the four listed files. The hidden sort column writes 12 with
  // three digits, as "012".
  EXPECT_EQ(window->lvFiles()->headerItem()->text(1), QStringLiteral("Icons (16)"));
  EXPECT_EQ(window->lblAmount()->text(), QStringLiteral("[# Icons]"));
  EXPECT_EQ(window->cmdClose()->text(), QStringLiteral("&Close"));
}

TEST_F(IconExtractor, APatternListsOnlyItsTypeAndAnEmptyFolderSaysSo) {
  window->cboFilePattern()->setCurrentIndex(0);
  window->cboFilePattern_Click();
  EXPECT_EQ(column(window->lvFiles(), 0), std::vector<QString>{"one.exe"});
  // When nothing matches, a single placeholder row is shown with "-" for its count, and the header
  // counts are 0.
  window->cboFilePattern()->setCurrentIndex(3);  // cursors: none here
  window->cboFilePattern_Click();
  EXPECT_EQ(column(window->lvFiles(), 0), std::vector<QString>{"No file found"});
  EXPECT_EQ(column(window->lvFiles(), 1), std::vector<QString>{"-"});
  EXPECT_EQ(window->lvFiles()->headerItem()->text(0), QStringLiteral("Filename (0)"));
  EXPECT_EQ(window->lvFiles()->headerItem()->text(1), QStringLiteral("Icons (0)"));
  window->lvFiles_ItemClick(window->lvFiles()->topLevelItem(0));
  EXPECT_EQ(window->lvIcons()->count(), 0) << "the no-file row loads nothing";
}

TEST_F(IconExtractor, LoadingAFileStopsAtTheMaximumButCountsEveryIcon) {
  // The label counts all 12 icons, but only five are loaded, numbered from 1, and the progress bar
  // is sized to five.
  window->txtMaxIcons()->setText(QStringLiteral("5"));
  window->lvFiles_ItemClick(row("Twelve.DLL"));
  EXPECT_EQ(window->lblAmount()->text(), QStringLiteral("[12 Icons]"));
  ASSERT_EQ(window->lvIcons()->count(), 5);
  EXPECT_EQ(window->lvIcons()->item(4)->text(), QStringLiteral("Icon 5"));
  EXPECT_EQ(window->prgLoad()->Max(), 5);
  EXPECT_FALSE(window->picLarge()->hasPicture()) << "previews stay empty until an icon is clicked";

  window->txtMaxIcons()->setText(QString());
  window->lvFiles_ItemClick(row("one.exe"));
  // One icon is written in the singular, "Icon".
  EXPECT_EQ(window->lblAmount()->text(), QStringLiteral("[1 Icon]"));
  EXPECT_EQ(window->lvIcons()->count(), 0) << "an empty maximum loads nothing";
}

TEST_F(IconExtractor, AClickedIconIsPreviewedAtBothSizesAndCanBeSavedAsIconOrBitmap) {
  window->lvFiles_ItemClick(row("Twelve.DLL"));
  // Nothing chosen yet: Save As says so and writes nothing.
  window->mnuActionSaveAs_Click();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("No picture loaded..."));

  // Row 2 is shown as "Icon 3", and its large picture has red 40.
  window->lvIcons()->setCurrentRow(2);
  window->lvIcons_ItemClick();
  ASSERT_TRUE(window->picLarge()->hasPicture());
  EXPECT_EQ(window->picLarge()->picture().image().size(), QSize(32, 32));
  EXPECT_EQ(window->picSmall()->picture().image().size(), QSize(16, 16));
  EXPECT_TRUE(window->fraIcon()->title().startsWith(QStringLiteral("Preview - ")));
  EXPECT_TRUE(window->fraIcon()->title().endsWith(QStringLiteral(", Icon 3")));

  const QString ico = folder.filePath(QStringLiteral("saved.ICO"));
  prompts.answerFiles({ico});
  // The uppercase ".ICO" name still writes an icon, and the large size is saved by default.
  window->mnuActionSaveAs_Click();
  const QImage back = PictureLoader::loadImage(ico);
  EXPECT_EQ(back.size(), QSize(32, 32));
  EXPECT_EQ(back.pixel(1, 0), testPicture(32, qRgb(40, 7, 9)).pixel(1, 0));

  window->picSmall_Click();
  const QString bmp = folder.filePath(QStringLiteral("saved.bmp"));
  prompts.answerFiles({bmp});
  window->mnuActionSaveAs_Click();
  EXPECT_EQ(PictureLoader::loadImage(bmp).size(), QSize(16, 16)) << "the small size was chosen";

  const size_t shown = prompts.count();
  // No file names means the dialog was cancelled.
  prompts.answerFiles({});
  window->mnuActionSaveAs_Click();
  EXPECT_EQ(prompts.count(), shown + 1) << "only the dialog itself: a cancel shows no message";
}

TEST_F(IconExtractor, TheIconsColumnSortsByValueAndFlipsOnASecondClick) {
  // The argument counts columns from 1, so 2 sorts the Icons column. It sorts by number, 2 before
  // 12, and a second click reverses the order.
  window->lvFiles_ColumnClick(2);
  EXPECT_EQ(column(window->lvFiles(), 1), (std::vector<QString>{"1", "1", "2", "12"}));
  window->lvFiles_ColumnClick(2);
  EXPECT_EQ(column(window->lvFiles(), 1), (std::vector<QString>{"12", "2", "1", "1"}));
  // Sorting by file name puts "old.icl" ahead of "Twelve.DLL", so letter case is ignored.
  window->lvFiles_ColumnClick(1);
  EXPECT_EQ(column(window->lvFiles(), 0).front(), QStringLiteral("old.icl"));
}

TEST_F(IconExtractor, CloseIsACancelDuringARunAndClosesWhenIdle) {
  // A Tag of "run" marks a load in progress, so the click only asks it to stop and disables the
  // button.
  window->cmdClose()->setProperty("Tag", QStringLiteral("run"));
  window->cmdClose_Click();
  EXPECT_EQ(window->cmdClose()->property("Tag").toString(), QStringLiteral("stop"));
  EXPECT_FALSE(window->cmdClose()->isEnabled());
  window->cmdClose()->setProperty("Tag", QString());
  window->cmdClose()->setEnabled(true);
  window->show();
  window->cmdClose_Click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(bitAppBusy);
}
