/*
 * Checks CheckedFileWriter and writeWholeFileChecked. These write to a temporary file and publish
 * it over the target only on commit, so the target keeps its old content on any failure.
 * CheckedFileWriterTesting hooks inject short writes, failed syncs and a file that appears before
 * publishing. The hooks are shared, so they are reset around each test. Every case runs with both
 * kinds of temporary file. A last test fills a small mounted file system and checks that
 * writeIniFile reports ENOSPC.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "core/CheckedFileWrite.h"
#include "core/IniFile.h"
#include "support/SmallFileSystem.h"

namespace {

QByteArray readAll(const QString& path) {
  QFile file(path);
  // A missing file reads as a marker, so a comparison shows its absence instead of matching empty
  // content.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList namesIn(const QString& folder) {
  // Hidden and system files are listed too, so a leftover temporary file is counted.
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Each case runs with a file that has no name until it is published, and with the hidden
// temporary name a file system without such files gets.
class CheckedFileWrite : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Reset first so no hook left by an earlier test applies; the parameter then picks the kind of
    // temporary file.
    CheckedFileWriterTesting::reset();
    CheckedFileWriterTesting::forceNamedTemporary(GetParam());
  }
  void TearDown() override { CheckedFileWriterTesting::reset(); }
  QString path(const QString& name) const { return dir.filePath(name); }

  QTemporaryDir dir;
};

TEST_P(CheckedFileWrite, ReplacesTheFileAndKeepsItsPermissions) {
  writeFile(path("a.ini"), "old");
  QFile::setPermissions(path("a.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
  // A result of 0 is success.
  EXPECT_EQ(writeWholeFileChecked(path("a.ini"), "new content"), 0);
  EXPECT_EQ(readAll(path("a.ini")), "new content");
  // The mask keeps the owner, group and other bits and leaves out Qt's current-user bits, which
  // depend on who runs the test.
  EXPECT_EQ(QFile::permissions(path("a.ini")) & 0x7077,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
  EXPECT_EQ(writeWholeFileChecked(path("fresh.ini"), "first"), 0);
  EXPECT_EQ(readAll(path("fresh.ini")), "first");
  // No temporary file is left beside the targets.
  EXPECT_EQ(namesIn(dir.path()), (QStringList{"a.ini", "fresh.ini"}));
}

// Every mode of the file replaced stays, 0000 as much as any: root may write files that
// nobody may read or write, and its rewrite must not open them to everyone.
TEST_P(CheckedFileWrite, EveryModeOfTheReplacedFileStays) {
  const bool asRoot = ::geteuid() == 0;
  for (const mode_t mode : {0000, 0200, 0400, 0440, 0600, 0604, 0640, 0644, 0664, 0755}) {
    SCOPED_TRACE(QString::number(mode, 8).toStdString());
    // Only root writes over a file its owner may not write.
    if (!asRoot && !(mode & 0200)) continue;
    const QString file = path(QStringLiteral("mode%1.list").arg(mode, 4, 8, QLatin1Char('0')));
    writeFile(file, "old");
    // The mode is set after writing so it is exact rather than reduced by the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
    EXPECT_EQ(writeWholeFileChecked(file, "new"), 0);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
    // The mask 07777 compares the permission and special bits, not the file type.
    EXPECT_EQ(info.st_mode & 07777, mode);
    // Only root can read back a file without a read bit.
    if (asRoot) {
      EXPECT_EQ(readAll(file), "new");
    }
  }
}

TEST_P(CheckedFileWrite, AFailedWriteOrSyncKeepsTheOldFileAndReportsTheError) {
  struct Case {
    const char* name;
    std::optional<qint64> failAfter;
    std::optional<int> failSync;
    long number;
  };
  // failAfter is the number of bytes accepted before writes fail; failSync is the errno that sync
  // returns.
  const Case cases[] = {
      {"disk full at the first byte", 0, std::nullopt, 61},
      {"disk full midway", 5000, std::nullopt, 61},
      {"sync fails", std::nullopt, EIO, 57},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(path("a.ini"), "the old settings");
    CheckedFileWriterTesting::failWritesAfter(c.failAfter);
    CheckedFileWriterTesting::failSyncWith(c.failSync);
    CheckedFileWriter file(path("a.ini"));
    ASSERT_TRUE(file.open());
    const QByteArray bytes(20000, 'x');
    const bool written = file.write(bytes) == bytes.size();
    // A write stops short only when failAfter is set. A failed sync shows up only at commit.
    EXPECT_EQ(written, !c.failAfter.has_value());
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.failure().number, c.number);
    EXPECT_EQ(readAll(path("a.ini")), "the old settings");
    EXPECT_EQ(namesIn(dir.path()), QStringList{"a.ini"});
    // The hooks are cleared for the next case and the parameter is restored, as SetUp does.
    CheckedFileWriterTesting::reset();
    CheckedFileWriterTesting::forceNamedTemporary(GetParam());
  }
}

TEST_P(CheckedFileWrite, NoReplaceLeavesAFileThatAppearedMeanwhileAndCanStillReplaceIt) {
  // Runs just before publishing and creates the target, so NoReplace finds the name taken.
  CheckedFileWriterTesting::setBeforePublish([&](const QString& target) {
    if (!QFile::exists(target)) writeFile(target, "appeared meanwhile");
  });
  CheckedFileWriter file(path("t.jpg1"));
  ASSERT_TRUE(file.open());
  ASSERT_EQ(file.write("result"), 6);
  EXPECT_FALSE(file.commit(CheckedFileWriter::Publish::NoReplace));
  EXPECT_EQ(file.error(), EEXIST);
  EXPECT_EQ(file.failure().number, 58);
  EXPECT_EQ(readAll(path("t.jpg1")), "appeared meanwhile");
  // After a refused NoReplace, the writer still holds its content and can publish again with
  // Replace.
  EXPECT_TRUE(file.commit(CheckedFileWriter::Publish::Replace));
  EXPECT_EQ(readAll(path("t.jpg1")), "result");
  EXPECT_EQ(namesIn(dir.path()), QStringList{"t.jpg1"});
}

TEST_P(CheckedFileWrite, AnUncommittedFileLeavesNothingBehind) {
  writeFile(path("a.ini"), "old");
  {
    // Left without a commit when this scope ends.
    CheckedFileWriter file(path("a.ini"));
    ASSERT_TRUE(file.open());
    ASSERT_EQ(file.write("half"), 4);
  }
  // The old content stays and no temporary file is left.
  EXPECT_EQ(readAll(path("a.ini")), "old");
  EXPECT_EQ(namesIn(dir.path()), QStringList{"a.ini"});
}

TEST_P(CheckedFileWrite, ALinkAtTheTargetStaysAndTheFileItNamesIsReplaced) {
  QDir().mkpath(path("real"));
  writeFile(path("real/settings.ini"), "old");
  ASSERT_TRUE(QFile::link(path("real/settings.ini"), path("settings.ini")));
  EXPECT_EQ(writeWholeFileChecked(path("settings.ini"), "new"), 0);
  // The link itself is kept, and the new content goes to the file it names.
  EXPECT_TRUE(QFileInfo(path("settings.ini")).isSymLink());
  EXPECT_EQ(readAll(path("real/settings.ini")), "new");
}

INSTANTIATE_TEST_SUITE_P(Files, CheckedFileWrite, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "NamedTemporary" : "Unnamed"; });

TEST(CheckedFileWriteOnAFullDisk, TheSettingsFileKeepsItsContentAndTheFailureIsDiskFull) {
  SmallFileSystem disk;
  // Mounting needs rights that not every test machine has, so the test is skipped rather than
  // failed.
  if (!disk.mounted()) GTEST_SKIP() << "no right to mount a small file system here";
  const QString settings = disk.filePath(QStringLiteral("glimPa_settings.ini"));
  writeFile(settings, "[GLOBAL]\r\nPICWINS=3\r\n");
  // Fills the remaining space, so the next write of any size runs out of room.
  disk.fill();

  IniDocument document = readIniFile(settings);
  // Small enough to sit in a write buffer until the end, where a failure is easiest missed.
  for (int i = 0; i < 20; ++i) document.setValue("GLOBAL", QStringLiteral("KEY%1").arg(i), QString(40, u'v'));
  const IniWriteResult result = writeIniFile(settings, document);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.errnoValue, ENOSPC);
  EXPECT_EQ(readAll(settings), "[GLOBAL]\r\nPICWINS=3\r\n");
  // Only the filler and the settings file remain; no temporary file is left on the full disk.
  EXPECT_EQ(namesIn(disk.path()), (QStringList{"filler", "glimPa_settings.ini"}));

  // A file small enough for the room left is written whole.
  QFile::remove(disk.filePath(QStringLiteral("filler")));
  EXPECT_EQ(writeWholeFileChecked(settings, "[GLOBAL]\r\nPICWINS=4\r\n"), 0);
  EXPECT_EQ(readAll(settings), "[GLOBAL]\r\nPICWINS=4\r\n");
}

}  // namespace
