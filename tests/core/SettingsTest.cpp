/*
 * Tests reading, validating and writing the settings file glimPa_settings.ini and the IniFile
 * layer under it. Each test gets a fresh program folder from TestEnvironment and starts with empty
 * Settings and DefaultSettings records, while ScriptedPrompts records every box shown. Tests write
 * hand-made files and run the read, validate and write steps. They then check the global records,
 * the bytes on disk, or the number of prompts. Two tests show that a settings file which cannot be
 * read is never replaced or changed; one of them builds a loop-mounted volume with a bad block and
 * needs root.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/Favorites.h"
#include "core/FileChecks.h"
#include "core/IniFile.h"
#include "core/Settings.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

namespace {

// A file that cannot be opened reads as empty, the same as an empty file.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // The ASSERT leaves only this helper on failure, and the calling test goes on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = TestEnvironment::freshProgramFolder();
    // Both records start empty, so defaults exist only in tests that call subSetDefaultSettings or
    // a step that fills them.
    Settings = AppSettings{};
    DefaultSettings = AppSettings{};
  }
  // The path where every test expects the settings file.
  QString settingsFile() const { return folder + QStringLiteral("/glimPa_settings.ini"); }
  QString makeFolder(const QString& name) const {
    QDir(folder).mkpath(name);
    return folder + u'/' + name;
  }

  QString folder;
  ScriptedPrompts prompts;
};

TEST_F(SettingsTest, TableCoversEveryFieldOnceWithItsDefault) {
  const auto table = settingDescriptors();
  ASSERT_EQ(table.size(), 55u);
  AppSettings touched;
  for (const auto& d : table) {
    // A default-constructed QString is null, and each descriptor sets its field to "x". A second
    // descriptor reaching the same member therefore finds it no longer null.
    EXPECT_TRUE((touched.*d.field).isNull()) << d.key << " appears twice";
    touched.*d.field = QStringLiteral("x");
  }
  subSetDefaultSettings();
  EXPECT_EQ(DefaultSettings.PicWins, "10");
  EXPECT_EQ(DefaultSettings.WarnSize, "5000");
  EXPECT_EQ(DefaultSettings.FileTreeBorder, "3085");
  EXPECT_EQ(DefaultSettings.ShowFolderViewCount, "56");
  EXPECT_EQ(DefaultSettings.JPGQualityEffect, "80");
  EXPECT_EQ(DefaultSettings.DefPath, "");
  // The validation order must list just as many descriptors as the table.
  EXPECT_EQ(settingDescriptorsInValidationOrder().size(), table.size());
}

TEST_F(SettingsTest, NoFileReadsDefaultsAndCreatesNothing) {
  subReadSettingsFile();
  EXPECT_EQ(Settings, DefaultSettings);
  // Reading alone never creates the file.
  EXPECT_FALSE(QFileInfo::exists(settingsFile()));
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(SettingsTest, FirstWriteCreatesSectionsInOrderWithUpperCaseKeysAndCrLf) {
  subReadSettingsFile();
  subWriteSettingsFile();
  const QByteArray bytes = readAll(settingsFile());
  ASSERT_FALSE(bytes.isEmpty());
  QList<QByteArray> lines = bytes.split('\n');
  // The file ends with a line break, so splitting at LF leaves one empty last element. Every other
  // line must end in CR.
  ASSERT_TRUE(lines.takeLast().isEmpty());
  QStringList sections;
  QStringList keys;
  for (const QByteArray& line : lines) {
    ASSERT_TRUE(line.endsWith('\r')) << line.constData();
    const QString text = QString::fromUtf8(line.chopped(1));
    if (text.startsWith(u'['))
      sections << text;
    else
      keys << text.section(u'=', 0, 0);
  }
  EXPECT_EQ(sections, (QStringList{"[GLOBAL]", "[PATH]", "[CAPP]", "[EXTENDED]", "[SAVED]"}));
  ASSERT_EQ(keys.size(), 55);
  EXPECT_EQ(keys.first(), "PICWINS");
  // Keys are counted across all sections in file order: index 0 is the first key of [GLOBAL], and
  // 8 to 10 are the three [PATH] keys.
  EXPECT_EQ(keys.mid(8, 3), (QStringList{"DEFPATH", "LASTPATH", "SAVELASTPATH"}));
  EXPECT_EQ(keys.mid(21, 9),
            (QStringList{"INETURL", "FOLDERVIEWBG", "STATUSBAR", "FILETREEBORDER", "SHOWFOLDERVIEWCOUNT",
                         "SHOWFSSTAYONTOP", "SHOWFSBG", "SAVEFORMAT", "SAVEJPGQUALITY"}));
  EXPECT_EQ(keys.last(), "JPGQUALITYEFFECT");
  for (const QString& key : keys) EXPECT_EQ(key, key.toUpper());
}

TEST_F(SettingsTest, HandWrittenFileReadsToValidatedValues) {
  const QString pictures = makeFolder(QStringLiteral("pictures"));
  const QString program = folder + QStringLiteral("/editor");
  writeFile(program, "#!/bin/sh\n");
  const QByteArray longValue(800, 'v');
  // Section and key names are in mixed case, line endings mix LF and CRLF, and the file holds a
  // comment, a blank line and an unknown key, all of which the reader must handle.
  writeFile(settingsFile(),
            "; written by hand\n"
            "[global]\n"
            "picwins=21\n"
            "WarnSize=15000\n"
            "MinToTray=-1\n"
            "ConfirmClose=yes\n"
            "NoSuchKey=whatever\n"
            "\n"
            "[Path]\r\n"
            "DefPath=  " +
                pictures.toUtf8() +
                "  \r\n"
                "LastPath=" +
                folder.toUtf8() +
                "/gone\r\n"
                "[CApp]\n"
                "CAppCaption=Editor\n"
                "CAppPath=" +
                folder.toUtf8() +
                "/missing\n"
                "C2AppPath=" +
                program.toUtf8() +
                "\n"
                "[saved]\n"
                "SmallAuto=0\n"
                "DiaRunTime=2.5\n"
                "SaveJpgQuality=9x\n"
                "FindFile=" +
                longValue +
                "\n"
                "InetURL=" +
                longValue +
                "\n"
                "CbView=2\n");
  subReadSettingsFile();
  // 21 is outside 1 to 20, so the default 10 is used.
  EXPECT_EQ(Settings.PicWins, "10");
  EXPECT_EQ(Settings.WarnSize, "15000");
  EXPECT_EQ(Settings.MinToTray, "-1");
  // "yes" is not a flag, so ConfirmClose falls back to its default.
  EXPECT_EQ(Settings.ConfirmClose, "0");
  EXPECT_EQ(Settings.DefPath, pictures);  // blanks gone
  // A folder that does not exist is cleared.
  EXPECT_EQ(Settings.LastPath, "");
  EXPECT_EQ(Settings.CAppCaption, "");  // program missing: both reset
  EXPECT_EQ(Settings.CAppPath, "");
  EXPECT_EQ(Settings.C2AppCaption, "");  // caption missing: both reset
  EXPECT_EQ(Settings.C2AppPath, "");
  EXPECT_EQ(Settings.SmallAuto, "1");
  EXPECT_EQ(Settings.DiaRunTime, "2.5");
  // 9x is not a number, so the default 90 is used.
  EXPECT_EQ(Settings.SaveJpgQuality, "90");
  EXPECT_EQ(Settings.FindFile, "");  // 749 characters is over the limit
  EXPECT_EQ(Settings.CbView, "2");
  EXPECT_EQ(Settings.StatusBar, "1");  // missing key
  EXPECT_EQ(prompts.count(), 0u);      // invalid values are replaced silently
  // Reading the 800-character value raw gives 749 characters, the length FindFile was checked at
  // above.
  EXPECT_EQ(fctIniRead("SAVED", "InetURL", settingsFile()).size(), 749);
}

TEST_F(SettingsTest, AFileReadIntoARecordOfItsOwnIsValidatedAndLeavesTheProgramsSettingsAlone) {
  writeFile(settingsFile(), "[GLOBAL]\r\nWARNSIZE=99999\r\n[SAVED]\r\nLARGEAUTO=1\r\nSMALLAUTO=maybe\r\n");
  subSetDefaultSettings();
  Settings = DefaultSettings;
  AppSettings record = DefaultSettings;
  // Only the given record is filled and validated. The global Settings keeps the defaults copied
  // into it before the read.
  fctReadSettingsInto(record, fctGetSettingsFile());
  EXPECT_EQ(record.LargeAuto, QStringLiteral("1"));
  EXPECT_EQ(record.WarnSize, DefaultSettings.WarnSize) << "out of range";
  EXPECT_EQ(record.SmallAuto, DefaultSettings.SmallAuto) << "not a flag";
  EXPECT_EQ(Settings.LargeAuto, DefaultSettings.LargeAuto);
}

TEST_F(SettingsTest, CustomApplicationIsKeptWithCaptionAndExistingProgram) {
  const QString program = folder + QStringLiteral("/editor");
  writeFile(program, "#!/bin/sh\n");
  Settings.CAppCaption = QStringLiteral("Editor");
  Settings.CAppPath = program;
  subSetDefaultSettings();
  // A caption together with an existing program survives validation unchanged.
  subValidateSettings();
  EXPECT_EQ(Settings.CAppCaption, "Editor");
  EXPECT_EQ(Settings.CAppPath, program);
}

TEST_F(SettingsTest, FlagAndRangeTests) {
  struct Case {
    const char* text;
    bool flag;
    bool picWins;  // 1 to 20
  };
  // Among the listed texts, only "0", "1" and "-1" count as flags. The range test accepts a
  // leading blank, a decimal fraction and a trailing dot, and refuses exponents, hex, a leading
  // dot, a comma, nan and a lone minus.
  const Case cases[] = {
      {"0", true, false},   {"1", true, true},     {"-1", true, false},   {"yes", false, false},
      {"", false, false},   {" 1", false, true},   {"20", false, true},   {"21", false, false},
      {"2.5", false, true}, {"1e1", false, false}, {"nan", false, false}, {"0x5", false, false},
      {".5", false, false}, {"1,5", false, false}, {"-", false, false},   {"5.", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fctIsSettingFlag(QString::fromLatin1(c.text)), c.flag) << c.text;
    EXPECT_EQ(fctIsSettingInRange(QString::fromLatin1(c.text), 1, 20), c.picWins) << c.text;
  }
}

TEST_F(SettingsTest, FindFileLimitCountsTrimmedTextButKeepsBlanks) {
  subSetDefaultSettings();
  // The limit counts the trimmed text: 255 a's pass and the four blanks are kept, so the size
  // stays 259, while 256 a's clear the value.
  Settings.FindFile = QStringLiteral("  ") + QString(255, u'a') + QStringLiteral("  ");
  subValidateSettings();
  EXPECT_EQ(Settings.FindFile.size(), 259);
  Settings.FindFile = QString(256, u'a');
  subValidateSettings();
  EXPECT_EQ(Settings.FindFile, "");
}

TEST_F(SettingsTest, ExistingKeysAreUpdatedInPlaceAndUnknownLinesKept) {
  // The sections and keys here are lower case, and the file ends in a comment, a blank line and an
  // unknown section.
  writeFile(settingsFile(), "[saved]\npicwins=3\ncbview=1\n; note\n\n[Other]\nmine=keep\n");
  subReadSettingsFile();
  EXPECT_EQ(Settings.CbView, "1");
  Settings.CbView = QStringLiteral("2");
  subWriteSettingsFile();
  const QString text = QString::fromUtf8(readAll(settingsFile()));
  // An existing key keeps its original spelling and position and only its value changes. All lines
  // are rewritten with CRLF.
  EXPECT_TRUE(text.startsWith("[saved]\r\npicwins=3\r\ncbview=2\r\n")) << qPrintable(text);
  EXPECT_TRUE(text.contains("; note\r\n"));
  EXPECT_TRUE(text.contains("[Other]\r\nmine=keep\r\n"));
  // [GLOBAL] did not exist, so the write adds it with its own PICWINS, and the picwins under
  // [saved] does not count for it.
  EXPECT_EQ(fctIniRead("GLOBAL", "PicWins", settingsFile()), "10");  // [saved] picwins is not GLOBAL's
}

TEST_F(SettingsTest, ValuesCannotAddLines) {
  subSetDefaultSettings();
  Settings = DefaultSettings;
  // The explicit length of 25 bytes makes the NUL and the x after it part of the value.
  Settings.FindFile = QString::fromUtf8("cat\r\n[GLOBAL]\nPICWINS=1\0x", 25);
  subWriteSettingsFile();
  const QByteArray bytes = readAll(settingsFile());
  // CR, LF and NUL are dropped on writing, so the injected "[GLOBAL]" stays inside the FindFile
  // value. Reading back gives the joined text, and PicWins keeps 10.
  EXPECT_FALSE(bytes.contains('\0'));
  EXPECT_TRUE(bytes.startsWith("[GLOBAL]\r\n"));
  EXPECT_EQ(bytes.count("\n[GLOBAL]"), 0);  // no second section line
  subReadSettingsFile();
  EXPECT_EQ(Settings.FindFile, "cat[GLOBAL]PICWINS=1x");
  EXPECT_EQ(Settings.PicWins, "10");
}

TEST_F(SettingsTest, ReadOnlyFileIsMadeWritableThenWritten) {
  writeFile(settingsFile(), "[GLOBAL]\nPICWINS=3\n");
  // The read-only attribute must not stop the write: it is cleared, the new value lands, and no
  // box is shown.
  subSetFileAttributes(settingsFile(), kAttrReadOnly);
  ASSERT_TRUE(fctHasFileAttribute(settingsFile(), kAttrReadOnly));
  subReadSettingsFile();
  Settings.PicWins = QStringLiteral("7");
  subWriteSettingsFile();
  EXPECT_FALSE(fctHasFileAttribute(settingsFile(), kAttrReadOnly));
  EXPECT_EQ(fctIniRead("GLOBAL", "PICWINS", settingsFile()), "7");
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(SettingsTest, UnwritableFolderShowsProtectionAndChangesNothing) {
  // A folder that is really a file stops root as well as anyone else.
  const QString blocker = folder + QStringLiteral("/blocker");
  writeFile(blocker, "not a folder");
  // With the program home pointing at a file, the settings folder cannot be used.
  qputenv("GLIMMERPANE_HOME", blocker.toLocal8Bit());
  subReadSettingsFile();
  Settings.PicWins = QStringLiteral("99");
  subWriteSettingsFile();
  // One Information box is shown, the blocking file keeps its content, and validation still
  // replaces 99 with 10 in memory.
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "Settings are protected, cannot apply to file.");
  EXPECT_EQ(prompts.last().icon, PromptIcon::Information);
  EXPECT_EQ(readAll(blocker), "not a folder");
  EXPECT_EQ(Settings.PicWins, "10");  // validated in memory all the same
}

TEST_F(SettingsTest, FailedWriteLeavesTheOldFileWhole) {
  writeFile(settingsFile(), "[GLOBAL]\nPICWINS=3\n");
  IniDocument document = readIniFile(settingsFile());
  document.setValue("GLOBAL", "PICWINS", "4");
  // The target is a folder now: the rename over it fails after the temporary file was written.
  const QString target = folder + QStringLiteral("/target");
  QDir().mkpath(target + QStringLiteral("/inside"));
  // writeIniFile first writes a temporary file and then renames it onto the target. Renaming onto
  // a non-empty folder fails, so the result is not ok.
  const IniWriteResult result = writeIniFile(target, document);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(QFileInfo(target).isDir());
  // The only file left in the folder is the settings file written first, so the temporary file was
  // removed after the failed rename.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"glimPa_settings.ini"});  // no leftovers
}

// Every point at which a run reads or writes its settings file, in a run's order: the start
// reads settings and favourites (twice, as the start does), the options, the favourites
// manager and the end write, and one key is written on its own.
void readAndWriteAsARunDoes() {
  subReadSettingsFile();
  subReadFavorites();
  subReadSettingsFile();
  Settings.PicWins = QStringLiteral("7");
  subWriteSettingsFile();
  // Favourite 0 gets a caption and a folder path ending in a slash.
  Favorites[0] = {QStringLiteral("Holiday"), QDir::tempPath() + u'/'};
  subWriteFavorites();
  subWriteSettingsFile();
  // One key is written straight to the file named by fctGetSettingsFile, outside the full write.
  subIniWrite(QStringLiteral("SAVED"), QStringLiteral("StatusBar"), QStringLiteral("0"), fctGetSettingsFile());
}

void expectSaidOnceThatItCannotBeRead(const ScriptedPrompts& prompts, const QString& reason) {
  // Exactly one prompt over the whole run means the later reads and writes stay silent after the
  // first failure. The text must name the reason and the file, with a Warning icon.
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(prompts.last().text.startsWith(
      QStringLiteral("Error: The settings file could not be read (%1). It is left as it is").arg(reason)))
      << prompts.last().text.toStdString();
  EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("glimPa_settings.ini")));
  EXPECT_EQ(prompts.last().icon, PromptIcon::Warning);
}

TEST_F(SettingsTest, AFolderAtTheSettingsPathIsNeitherWrittenOverNorChanged) {
  QDir().mkpath(settingsFile() + QStringLiteral("/inside"));
  readAndWriteAsARunDoes();
  // "Is a directory" is the system message for reading a folder as a file.
  expectSaidOnceThatItCannotBeRead(prompts, QStringLiteral("Is a directory"));
  EXPECT_TRUE(QFileInfo(settingsFile()).isDir());
  EXPECT_EQ(QDir(settingsFile()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"inside"});
  // No file, not even a hidden or temporary one, may appear next to the folder.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{}) << "no file beside it either";
  EXPECT_EQ(Settings.PicWins, "7") << "the run goes on with what it has";
}

// A settings file on a small ext2 volume of its own whose block map points one block past
// the volume, so that its reading stops with EIO after the first 12 KiB, as on a failing
// disk. Making and mounting the volume takes mke2fs, debugfs and the right to mount (root in
// CI); where one is missing, mounted() is false.
class VolumeWithABadBlock {
 public:
  explicit VolumeWithABadBlock(const QByteArray& settings) {
    // Every step returns early on failure and leaves mounted_ false, which makes the test skip. An
    // effective user id other than 0 stops before anything is made.
    if (!dir_.isValid() || ::geteuid() != 0) return;
    const QString image = dir_.filePath(QStringLiteral("volume.img"));
    const QString source = dir_.filePath(QStringLiteral("settings"));
    {
      QFile file(image);
      // 4 << 20 gives a 4 MiB image, only 4096 blocks of 1 KiB.
      if (!file.open(QIODevice::WriteOnly) || !file.resize(4 << 20)) return;
      QFile content(source);
      if (!content.open(QIODevice::WriteOnly) || content.write(settings) != settings.size()) return;
    }
    // 1 KiB blocks: the 13th block of the file is found through the indirect block.
    if (!run(QStringLiteral("mke2fs"), {"-q", "-F", "-b", "1024", "-e", "continue", image})) return;
    // Copies the prepared content into the image under the settings file's name.
    if (!run(QStringLiteral("debugfs"), {"-w", "-R", "write " + source + " glimPa_settings.ini", image})) return;
    QString blocks;
    if (!run(QStringLiteral("debugfs"), {"-R", "stat glimPa_settings.ini", image}, &blocks)) return;
    // The stat output shows the number of the file's indirect block as "(IND):" followed by
    // digits, which are captured.
    const QRegularExpressionMatch indirect = QRegularExpression(QStringLiteral("\\(IND\\):(\\d+)")).match(blocks);
    if (!indirect.hasMatch()) return;
    {
      QFile file(image);
      // These bytes replace the first entry of the indirect block, the entry for the file's 13th
      // block, with a block number past the end of the volume.
      const char pastTheVolume[4] = {'\xff', '\xff', '\xff', '\0'};
      // The block number times 1024 is the byte offset of the indirect block in the image.
      if (!file.open(QIODevice::ReadWrite) || !file.seek(indirect.captured(1).toLongLong() * 1024) ||
          file.write(pastTheVolume, 4) != 4)
        return;
    }
    mountPoint_ = dir_.filePath(QStringLiteral("volume"));
    QDir().mkpath(mountPoint_);
    // The errors=continue mount option keeps the volume usable after the failed read, and mounted_
    // becomes true only if the mount succeeds.
    mounted_ = run(QStringLiteral("mount"), {"-o", "loop,errors=continue", image, mountPoint_});
  }
  ~VolumeWithABadBlock() {
    // If a plain unmount fails, a lazy unmount detaches the volume anyway before the temporary
    // folder is removed.
    if (mounted_ && !run(QStringLiteral("umount"), {mountPoint_})) run(QStringLiteral("umount"), {"-l", mountPoint_});
  }
  VolumeWithABadBlock(const VolumeWithABadBlock&) = delete;
  VolumeWithABadBlock& operator=(const VolumeWithABadBlock&) = delete;

  bool mounted() const { return mounted_; }
  QString path() const { return mountPoint_; }

 private:
  static bool run(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    // The sbin folders are searched before PATH because mke2fs, debugfs and mount often live
    // there.
    QString tool = QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (tool.isEmpty()) tool = QStandardPaths::findExecutable(program);
    if (tool.isEmpty()) return false;
    QProcess process;
    process.start(tool, arguments);
    // Success needs a normal exit with code 0 within 30 seconds. Output is captured even when the
    // run failed.
    const bool ok =
        process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (output) *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return ok;
  }

  QTemporaryDir dir_;
  QString mountPoint_;
  bool mounted_ = false;
};

// What a file holds up to the first failing read, and the errno of that read (0: none).
std::pair<QByteArray, int> readUntilError(const QString& path) {
  // Raw POSIX reads expose the errno of the read that fails.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {QByteArray(), errno};
  QByteArray bytes;
  char buffer[4096];
  int error = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // Only a negative return records errno. Both an error and end of file, where read returns 0,
    // end the loop, so error stays 0 at end of file.
    if (got < 0) error = errno;
    if (got <= 0) break;
    bytes.append(buffer, got);
  }
  ::close(fd);
  return {bytes, error};
}

TEST_F(SettingsTest, AFileWhoseReadingFailsMidwayIsNeitherWrittenOverNorChanged) {
  QByteArray settings = "[GLOBAL]\r\nPICWINS=3\r\n[FAVORITES]\r\n000CAPTION=Holiday\r\n000PATH=/tmp/\r\n[MY OWN]\r\n";
  // Numbered lines are added until the file reaches at least 16 KiB, so it runs past the 12 KiB
  // held by its 12 direct blocks.
  for (int i = 0; settings.size() < 16 * 1024; ++i) settings += "NOTE" + QByteArray::number(i) + "=kept as written\r\n";
  VolumeWithABadBlock volume(settings);
  if (!volume.mounted()) GTEST_SKIP() << "no ext2 volume can be made and mounted here (needs root)";
  // Points the program home at the mounted volume, where the settings file is.
  qputenv("GLIMMERPANE_HOME", QFile::encodeName(volume.path()));
  const QString file = fctGetSettingsFile();
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
  const auto [readable, readError] = readUntilError(file);
  // Before the run, this checks that the volume fails as intended: the first 12 KiB read back
  // exactly, then the read stops with EIO.
  ASSERT_EQ(readable, settings.left(12 * 1024));
  ASSERT_EQ(readError, EIO);

  readAndWriteAsARunDoes();

  expectSaidOnceThatItCannotBeRead(prompts, QStringLiteral("Input/output error"));
  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
  // The same inode, size, mode and modification time show the file was neither replaced nor
  // rewritten during the run.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
  EXPECT_EQ(after.st_size, before.st_size);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  // Afterwards the file still reads the same 12 KiB before failing with EIO.
  EXPECT_EQ(readUntilError(file), std::make_pair(settings.left(12 * 1024), EIO));
}

TEST_F(SettingsTest, ResetForPortableUse) {
  Settings.PicWins = QStringLiteral("3");
  subResetSettings();
  // The expected record is built after the reset, from DefaultSettings as it then stands, with
  // ConfirmDelCb and AddShortcut set to "0"; the earlier PicWins of 3 must be gone.
  AppSettings expected = DefaultSettings;
  expected.ConfirmDelCb = QStringLiteral("0");
  expected.AddShortcut = QStringLiteral("0");
  EXPECT_EQ(Settings, expected);
}

}  // namespace
