/*
 * Tests the file helpers: existence checks for files and folders, the folder fallback, the search
 * order for shipped files, read-only and hidden attributes, and picture type detection from the
 * first bytes of a file. The fixture gives each test a temporary folder and records every prompt,
 * so a test can assert that a check showed no message or exactly which one it showed.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/FileChecks.h"
#include "core/ProgramFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class FileChecksTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  ScriptedPrompts prompts;
  QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(FileChecksTest, FileExistsIsALiteralSingleFileTest) {
  writeFile(path("a.jpg"), "x");
  EXPECT_TRUE(fctFileExists(path("a.jpg")));
  EXPECT_FALSE(fctFileExists(path("*.jpg")));  // no wildcards
  EXPECT_FALSE(fctFileExists(dir.path()));     // a folder is not a file
  EXPECT_FALSE(fctFileExists(dir.path() + "/"));
  EXPECT_FALSE(fctFileExists(QString()));
  EXPECT_FALSE(fctFileExists(path("missing.jpg")));
  EXPECT_TRUE(fctFileExists(QStringLiteral("http://host.com/a.jpg")));
  EXPECT_FALSE(fctFileExists(QStringLiteral("HTTP://host.com/a.jpg")));
  EXPECT_FALSE(fctFileExists(QStringLiteral("see http://host.com/a.jpg")));
  // A path holding a control character simply gives false, and none of these checks shows a
  // message.
  EXPECT_FALSE(fctFileExists(QStringLiteral("/proc/self/nonexistent/\x01bad")));
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(FileChecksTest, FolderExistsCleansItsArgumentAndAcceptsFoldersOnly) {
  writeFile(path("a.jpg"), "x");
  // fctFolderExists takes its argument by reference and rewrites it: line ends are dropped, outer
  // spaces are trimmed and an inner tab becomes a dot, so /x\ty turns into /x.y.
  QString folder = dir.path() + QStringLiteral("\r\n");
  EXPECT_TRUE(fctFolderExists(folder));
  EXPECT_EQ(folder, dir.path());

  QString padded = QStringLiteral("  ") + dir.path() + QStringLiteral("/  ");
  EXPECT_TRUE(fctFolderExists(padded));
  EXPECT_EQ(padded, dir.path() + QStringLiteral("/"));

  QString inner = dir.path() + QStringLiteral("/x\ty");
  EXPECT_FALSE(fctFolderExists(inner));
  EXPECT_EQ(inner, dir.path() + QStringLiteral("/x.y"));

  QString file = path("a.jpg");
  EXPECT_FALSE(fctFolderExists(file));
  QString root = QStringLiteral("/");
  EXPECT_TRUE(fctFolderExists(root));
  QString web = QStringLiteral("http://host.com/pics");
  EXPECT_FALSE(fctFolderExists(web));
  QString empty;
  EXPECT_FALSE(fctFolderExists(empty));
}

TEST_F(FileChecksTest, ValidFolderFallsBackToTheSpecialFolderThenTheProgramFolder) {
  // An existing folder comes back as given; an empty one falls back to the documents location
  // while that exists, and to the program folder once it is gone.
  EXPECT_EQ(fctGetValidFolder(dir.path(), 5), dir.path());
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QDir().mkpath(documents);
  EXPECT_EQ(fctGetValidFolder(QString(), 5), documents);
  QDir(documents).removeRecursively();
  EXPECT_EQ(fctGetValidFolder(QString(), 5), programFolder());
}

// A shipped file is found in the program folder, else beside the executable, else in the
// installed data folder; a run with its own program folder still finds what ships with it.
TEST_F(FileChecksTest, ShippedFilesAreLookedForInTheProgramFolderThenBesideTheExecutable) {
  const QString program = TestEnvironment::freshProgramFolder();
  QTemporaryDir beside;
  // Before any override, the second place searched is the executable's own folder.
  EXPECT_EQ(shippedFileFolders().at(1), QDir::cleanPath(QCoreApplication::applicationDirPath()));
  setExecutableFolder(beside.path());
  const QStringList folders = shippedFileFolders();
  ASSERT_GE(folders.size(), 2);
  EXPECT_EQ(folders.at(0), program);
  EXPECT_EQ(folders.at(1), beside.path());

  const QString name = QStringLiteral("shipped.txt");
  // When no copy exists anywhere, the program-folder path is still returned.
  EXPECT_EQ(shippedFilePath(name), program + QStringLiteral("/shipped.txt")) << "found nowhere";
  writeFile(beside.filePath(name), "shipped");
  EXPECT_EQ(shippedFilePath(name), beside.filePath(name));
  QDir().mkpath(program + QStringLiteral("/shipped.txt/"));
  EXPECT_EQ(shippedFilePath(name), beside.filePath(name)) << "a folder of that name is no copy";
  QDir(program + QStringLiteral("/shipped.txt")).removeRecursively();
  writeFile(program + QStringLiteral("/shipped.txt"), "the user's own");
  // A real file in the program folder wins over the copy beside the executable.
  EXPECT_EQ(shippedFilePath(name), program + QStringLiteral("/shipped.txt"));
  // Cleared so that the override does not carry into later tests.
  setExecutableFolder(QString());
}

TEST_F(FileChecksTest, ReadOnlyAttributeFollowsWritePermission) {
  writeFile(path("a.ini"), "x");
  EXPECT_FALSE(fctHasFileAttribute(path("a.ini"), kAttrReadOnly));
  // Read-only is set and read back through the write permission, and hidden means the name starts
  // with a dot.
  subSetFileAttributes(path("a.ini"), kAttrReadOnly);
  EXPECT_TRUE(fctHasFileAttribute(path("a.ini"), kAttrReadOnly));
  subSetFileAttributes(path("a.ini"), kAttrNormal);
  EXPECT_FALSE(fctHasFileAttribute(path("a.ini"), kAttrReadOnly));
  writeFile(path(".hidden.jpg"), "x");
  EXPECT_TRUE(fctHasFileAttribute(path(".hidden.jpg"), kAttrHidden));
  EXPECT_FALSE(fctHasFileAttribute(path("missing"), kAttrReadOnly));
  subSetFileAttributes(path("missing"), kAttrNormal);  // silently nothing
  EXPECT_EQ(prompts.count(), 0u);
}

TEST(FileTypeOfHeader, SignaturesInOrder) {
  struct Case {
    QByteArray head;
    const char* found;
  };
  // BM and GIF match in either case. A header shorter than three bytes gives <unknown>, as does
  // G\0F, while an unmatched three-byte header such as \x89PN comes back between angle brackets.
  const Case cases[] = {
      {QByteArray("BM\0", 3), "bmp"},  // a zero third byte is still a bitmap
      {"bm6", "bmp"},
      {"GIF", "gif"},
      {"gIf", "gif"},
      {"\xFF\xD8\xFF", "jpg"},
      {"\x89PN", "<\x89PN>"},
      {QByteArray("G\0F", 3), "<unknown>"},
      {"ab", "<unknown>"},
      {"", "<unknown>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fctFileTypeOfHeader(c.head), QString::fromLatin1(c.found)) << c.head.toHex().constData();
}

TEST_F(FileChecksTest, CheckFileTypeByHeaderAcceptsPicturesAndNamesWhatItFound) {
  writeFile(path("real.gif"), "GIF89a");
  writeFile(path("gif.jpg"), "GIF89a");
  writeFile(path("text.jpg"), "hello");
  writeFile(path("empty.jpg"), "");

  EXPECT_TRUE(fctCheckFileTypeByHeader(path("real.gif"), "GIF", true));
  EXPECT_EQ(prompts.count(), 0u);

  // A picture of a different type than the one asked for is still accepted, but an information box
  // names the type found.
  EXPECT_TRUE(fctCheckFileTypeByHeader(path("gif.jpg"), "JPG", true));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Wrong filetype, the selected file is a GIF picture."));
  EXPECT_EQ(prompts.last().icon, PromptIcon::Information);
  EXPECT_EQ(prompts.last().title, QStringLiteral("Glimmerpane"));

  EXPECT_FALSE(fctCheckFileTypeByHeader(path("text.jpg"), "JPG", true));
  // A file that is not a picture is rejected with a warning that quotes its first three bytes.
  EXPECT_EQ(prompts.last().text, QStringLiteral("The selected file is not a valid JPG file (type found: <hel>)"));
  EXPECT_EQ(prompts.last().icon, PromptIcon::Warning);

  EXPECT_FALSE(fctCheckFileTypeByHeader(path("empty.jpg"), "JPG", true));
  EXPECT_TRUE(prompts.last().text.endsWith(QStringLiteral("(type found: <unknown>)")));

  const size_t before = prompts.count();
  // With showing turned off, or with an empty path, nothing is shown.
  EXPECT_FALSE(fctCheckFileTypeByHeader(path("text.jpg"), "JPG", false));
  EXPECT_FALSE(fctCheckFileTypeByHeader(QString(), "JPG", true));
  EXPECT_EQ(prompts.count(), before);
}

TEST_F(FileChecksTest, CheckFileTypeByHeaderOfAMissingFileWarnsAndReports) {
  EXPECT_FALSE(fctCheckFileTypeByHeader(path("missing.bmp"), "BMP", true));
  // A missing file gives the wrong-type warning with three spaces as the type, then a second box
  // reporting error 53.
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("The selected file is not a valid BMP file (type found: <   >)"));
  EXPECT_TRUE(prompts.shown()[1].text.contains(QStringLiteral("(Error 53: File not found)")));
}

}  // namespace
