/*
 * Unit tests for the browser's plain functions, run without any window: picture-extension checks
 * and the box they may raise, the usable-selection rule, the kilobyte, count and tooltip texts,
 * file-pattern matching and folder listing, and comparing two paths by the file they name. Each
 * test builds its own inputs. Tests that need files write them into a fresh QTemporaryDir, and
 * ScriptedPrompts records any box instead of showing it. The size-text test changes the default
 * QLocale and sets it back to C at its end, so later tests in the process format with the C
 * locale.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "browser/FileListing.h"
#include "browser/SameFile.h"
#include "core/AppError.h"
#include "core/BrowserTexts.h"
#include "core/PictureExtensions.h"
#include "support/ScriptedPrompts.h"

namespace {

// Creates or truncates the file and writes the bytes; ASSERT_TRUE in a void helper only returns
// from the helper, so the calling test goes on even if the open failed.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

}  // namespace

TEST(PictureExtensions, AcceptsByTheFlagsTheCallersUse) {
  // Each row gives the three flags passed in, the expected answer, and the exact text of the
  // information box the call must show.
  struct Case {
    const char* extension;
    bool showMsg, encrypted, encryptedOnly;
    bool result;
    const char* message;  // nullptr: no box
  };
  // The rows trace the flags: '.GIF1' is refused with a box when only plain pictures are allowed,
  // and accepted once encrypted ones count; with encryptedOnly set, '.BMP' is refused and '.jpg1'
  // accepted; 'JPG' with no dot, '.JPG ' with a trailing space and '.png' are never accepted.
  const Case cases[] = {
      {".jpg", false, false, false, true, nullptr},
      {".JPEG", false, false, false, true, nullptr},
      {".JPEG0", true, true, false, false,
       "Please select a (encrypted) picture file (*.bmp *.dib *.gif *.jpg *.wmf *.emf *.ico *.cur)."},
      {".GIF1", true, false, false, false,
       "Please select a picture file (*.bmp *.dib *.gif *.jpg *.wmf *.emf *.ico *.cur)."},
      {".GIF1", true, true, false, true, nullptr},
      {".BMP", false, true, true, false, nullptr},
      {".jpg1", false, true, true, true, nullptr},
      {"JPG", true, false, false, false,
       "Please select a picture file (*.bmp *.dib *.gif *.jpg *.wmf *.emf *.ico *.cur)."},
      {".JPG ", false, false, false, false, nullptr},
      {".png", false, true, false, false, nullptr},
  };
  for (const Case& c : cases) {
    // A fresh recorder for each row, so the count checks only the box this row raised.
    ScriptedPrompts prompts;
    QString extension = QString::fromLatin1(c.extension);
    EXPECT_EQ(fctIsPictureExtension(extension, c.showMsg, c.encrypted, c.encryptedOnly), c.result) << c.extension;
    // The extension is passed by reference and comes back upper-cased, whatever the result.
    EXPECT_EQ(extension, QString::fromLatin1(c.extension).toUpper());
    if (c.message) {
      ASSERT_EQ(prompts.count(), 1u) << c.extension;
      EXPECT_EQ(prompts.last().text, QString::fromLatin1(c.message));
      EXPECT_EQ(prompts.last().icon, PromptIcon::Information);
    } else {
      EXPECT_EQ(prompts.count(), 0u) << c.extension;
    }
  }
  // isEncryptedPictureName takes a whole file name rather than an extension: 'x.jpg1' counts,
  // 'x.jpg' does not.
  EXPECT_TRUE(isEncryptedPictureName(QStringLiteral("x.jpg1")));
  EXPECT_FALSE(isEncryptedPictureName(QStringLiteral("x.jpg")));
}

TEST(PictureExtensions, ShortPathsInTheRootAreUsableSelections) {
  // Rules once measured for "C:\\" lengths: any absolute path with a name is a file.
  EXPECT_TRUE(isUsableSelection(QStringLiteral("/a.gif"), QStringLiteral("a.gif")));
  EXPECT_TRUE(isUsableSelection(QStringLiteral("/ab/x.gif"), QStringLiteral("x.gif")));
  // The bare root with no name, an empty path and a relative path are all refused.
  EXPECT_FALSE(isUsableSelection(QStringLiteral("/"), QString()));
  EXPECT_FALSE(isUsableSelection(QString(), QStringLiteral("x.gif")));
  EXPECT_FALSE(isUsableSelection(QStringLiteral("pics/x.gif"), QStringLiteral("x.gif")));
}

TEST(BrowserTexts, SizesInKilobytesAsAPlainNumber) {
  // Sets the C locale first so the decimal separator is '.' whatever the machine uses.
  QLocale::setDefault(QLocale::c());
  // 2048 bytes is exactly 2 KB and trailing zeros are dropped, so the text is '2', not '2.00';
  // 1536 bytes gives 1.5.
  EXPECT_EQ(fileSizeKBText(2048, 2, false), QStringLiteral("2"));
  EXPECT_EQ(fileSizeKBText(1536, 2, false), QStringLiteral("1.5"));
  // 1000/1024 = 0.9766, which is 0.98 at two decimals and 0.977 at three; 1023/1024 = 0.999 rounds
  // up to '1'. Only the third argument true adds ' KB'.
  EXPECT_EQ(fileSizeKBText(1000, 2, true), QStringLiteral("0.98 KB"));
  EXPECT_EQ(fileSizeKBText(1023, 2, false), QStringLiteral("1"));
  EXPECT_EQ(fileSizeKBText(0, 2, true), QStringLiteral("0 KB"));
  EXPECT_EQ(fileSizeKBText(1000, 3, false), QStringLiteral("0.977"));
  // No thousands separator, and far past what 32 bits hold: 3 GiB.
  EXPECT_EQ(fileSizeKBText(3LL * 1024 * 1024 * 1024, 2, false), QStringLiteral("3145728"));
  // The user's decimal separator.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // Under the German locale the same 1.5 is written '1,5', and 2048 KB stays '2048' without a
  // grouping dot.
  EXPECT_EQ(fileSizeKBText(1536, 2, false), QStringLiteral("1,5"));
  EXPECT_EQ(fileSizeKBText(2048 * 1024, 2, false), QStringLiteral("2048"));
  // Restored so later tests format with the C locale again.
  QLocale::setDefault(QLocale::c());
}

TEST(BrowserTexts, FileSizeOfAMissingFileFails) {
  // A missing file throws AppError rather than returning a text.
  EXPECT_THROW(fctFormatFileSizeKB(QStringLiteral("/no/such/file.jpg"), 2, true), AppError);
  QTemporaryDir dir;
  // A folder is no file either, so asking for its size fails the same way.
  EXPECT_THROW(fctFormatFileSizeKB(dir.path(), 2, true), AppError);
}

TEST(BrowserTexts, CountsAndTooltips) {
  EXPECT_EQ(fileCountCaption(0), QStringLiteral("No File"));
  EXPECT_EQ(fileCountCaption(1), QStringLiteral("1 File"));
  EXPECT_EQ(fileCountCaption(12), QStringLiteral("12 Files"));
  // The first argument is the selected count: with 1 selected the tooltip gives the total alone,
  // and with 3 it names both numbers.
  EXPECT_EQ(fileCountTooltip(-1, 0), QStringLiteral("no file"));
  EXPECT_EQ(fileCountTooltip(1, 12), QStringLiteral("12 files"));
  EXPECT_EQ(fileCountTooltip(3, 12), QStringLiteral("3 files selected of 12 files"));
  // Positions are zero-based: index 2 is shown as 'file 3', index 0 as '1 of 5'.
  EXPECT_EQ(filePositionTooltip(QStringLiteral("a.jpg"), 2, 12), QStringLiteral("a.jpg - file 3 of 12 files"));
  EXPECT_EQ(filePositionCaption(0, 5), QStringLiteral("1 of 5"));
}

TEST(BrowserTexts, LargeFileQuestionKeepsItsSpacing) {
  // The double spaces and the long run of spaces before 'Size:' are part of the text and are
  // compared exactly.
  EXPECT_EQ(largeFileQuestion(QStringLiteral("big.jpg"), QStringLiteral("6000.5"), QStringLiteral("5000")),
            QStringLiteral("WARNING:  File:     big.jpg\n                    Size:   6000.5 KB, (5000KB)\n\n"
                           "Loading may take a longer time."));
}

TEST(FileListing, PatternsMatchLikeTheFileListAlwaysHas) {
  // The rows show the browser's pattern ignores case, accepts a digit after the extension
  // ('c.jpg1', 'd.bmp0'), needs the name to end in the extension, and does not itself hide
  // dot-files.
  const QString all = QString::fromLatin1(kAllPicturesPattern);
  struct Case {
    const char* name;
    bool listed;
  };
  const Case cases[] = {{"a.jpg", true},       {"A.JPG", true},  {"b.jpeg", true}, {"c.jpg1", true},
                        {"d.bmp0", true},      {"e.png", false}, {"jpg", false},   {"f.jpgx.txt", false},
                        {".hidden.gif", true}, {"g.cur", true}};
  for (const Case& c : cases) EXPECT_EQ(fileNameMatchesPattern(QString::fromLatin1(c.name), all), c.listed) << c.name;
  // Parts joined by ';' match when any one does, and '?' stands for exactly one character.
  EXPECT_TRUE(fileNameMatchesPattern(QStringLiteral("x.jpeg"), QStringLiteral("*.jpg;*.jpeg")));
  EXPECT_FALSE(fileNameMatchesPattern(QStringLiteral("x.jpeg"), QStringLiteral("*.bmp")));
  EXPECT_TRUE(fileNameMatchesPattern(QStringLiteral("ab.gif"), QStringLiteral("a?.gif")));
}

TEST(FileListing, ListsMatchingFilesSortedWithoutFoldersOrHiddenOnes) {
  QTemporaryDir dir;
  for (const char* name : {"b.jpg", "A.gif", "c.txt", ".h.jpg", "a.bmp"})
    writeFile(dir.filePath(QString::fromLatin1(name)), "x");
  // A folder named like a picture must still not be listed.
  QDir(dir.path()).mkdir(QStringLiteral("folder.jpg"));
  // Sorted without regard to case ('a.bmp', 'A.gif', 'b.jpg'), with the text file, the folder and
  // the dot-file left out.
  EXPECT_EQ(listPictureFiles(dir.path(), QString::fromLatin1(kAllPicturesPattern), false),
            (QStringList{QStringLiteral("a.bmp"), QStringLiteral("A.gif"), QStringLiteral("b.jpg")}));
  // The last argument true lets hidden files in, adding '.h.jpg' for four.
  EXPECT_EQ(listPictureFiles(dir.path(), QString::fromLatin1(kAllPicturesPattern), true).size(), 4);
  // A folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(listPictureFiles(dir.filePath(QStringLiteral("missing")), QStringLiteral("*.*"), true).isEmpty());

  FileListing listing;
  listing.setPath(dir.path());
  // FileListing reads its entries from the path and, counting four, includes the hidden file; it
  // starts with no entry chosen, -1.
  EXPECT_EQ(listing.listCount(), 4);
  EXPECT_EQ(listing.listIndex(), -1);
  // '.h.jpg' sorts first, so index 1 is 'a.bmp'.
  listing.setListIndex(1);
  EXPECT_EQ(listing.fileName(), QStringLiteral("a.bmp"));
  // An index past the end is ignored and the old index stays.
  listing.setListIndex(9);
  EXPECT_EQ(listing.listIndex(), 1);
  // A new pattern rereads the entries and drops the choice back to -1.
  listing.setPattern(QStringLiteral("*.gif"));
  EXPECT_EQ(listing.listCount(), 1);
  EXPECT_EQ(listing.listIndex(), -1);
}

TEST(SameFile, ComparesByIdentityNotSpelling) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("a.jpg"));
  writeFile(file, "x");
  ASSERT_TRUE(QFile::link(dir.path(), dir.filePath(QStringLiteral("link"))));
  // Extra slashes with a '.' segment, a path through a symlinked folder, and a trailing slash on a
  // folder all name the same file.
  EXPECT_TRUE(isSameFile(file, dir.path() + QStringLiteral("//./a.jpg")));
  EXPECT_TRUE(isSameFile(file, dir.filePath(QStringLiteral("link/a.jpg"))));
  EXPECT_TRUE(isSameFile(dir.path(), dir.path() + QLatin1Char('/')));
  // 'A.jpg' does not exist here, so it is not the same file as 'a.jpg'.
  EXPECT_FALSE(isSameFile(file, dir.filePath(QStringLiteral("A.jpg"))));
  EXPECT_FALSE(isSameFile(file, QString()));
  // Even when neither exists, two spellings of one path count as the same.
  EXPECT_TRUE(isSameFile(QStringLiteral("/no/such/x"), QStringLiteral("/no//such/x")));
}
