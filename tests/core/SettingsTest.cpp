#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/FileChecks.h"
#include "core/IniFile.h"
#include "core/Settings.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

namespace {

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = TestEnvironment::freshProgramFolder();
    Settings = AppSettings{};
    DefaultSettings = AppSettings{};
  }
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
  EXPECT_EQ(settingDescriptorsInValidationOrder().size(), table.size());
}

TEST_F(SettingsTest, NoFileReadsDefaultsAndCreatesNothing) {
  subReadSettingsFile();
  EXPECT_EQ(Settings, DefaultSettings);
  EXPECT_FALSE(QFileInfo::exists(settingsFile()));
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(SettingsTest, FirstWriteCreatesSectionsInOrderWithUpperCaseKeysAndCrLf) {
  subReadSettingsFile();
  subWriteSettingsFile();
  const QByteArray bytes = readAll(settingsFile());
  ASSERT_FALSE(bytes.isEmpty());
  QList<QByteArray> lines = bytes.split('\n');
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
  EXPECT_EQ(Settings.PicWins, "10");
  EXPECT_EQ(Settings.WarnSize, "15000");
  EXPECT_EQ(Settings.MinToTray, "-1");
  EXPECT_EQ(Settings.ConfirmClose, "0");
  EXPECT_EQ(Settings.DefPath, pictures);  // blanks gone
  EXPECT_EQ(Settings.LastPath, "");
  EXPECT_EQ(Settings.CAppCaption, "");  // program missing: both reset
  EXPECT_EQ(Settings.CAppPath, "");
  EXPECT_EQ(Settings.C2AppCaption, "");  // caption missing: both reset
  EXPECT_EQ(Settings.C2AppPath, "");
  EXPECT_EQ(Settings.SmallAuto, "1");
  EXPECT_EQ(Settings.DiaRunTime, "2.5");
  EXPECT_EQ(Settings.SaveJpgQuality, "90");
  EXPECT_EQ(Settings.FindFile, "");  // 749 characters is over the limit
  EXPECT_EQ(Settings.CbView, "2");
  EXPECT_EQ(Settings.StatusBar, "1");  // missing key
  EXPECT_EQ(prompts.count(), 0u);      // invalid values are replaced silently
  EXPECT_EQ(fctIniRead("SAVED", "InetURL", settingsFile()).size(), 749);
}

TEST_F(SettingsTest, AFileReadIntoARecordOfItsOwnIsValidatedAndLeavesTheProgramsSettingsAlone) {
  writeFile(settingsFile(), "[GLOBAL]\r\nWARNSIZE=99999\r\n[SAVED]\r\nLARGEAUTO=1\r\nSMALLAUTO=maybe\r\n");
  subSetDefaultSettings();
  Settings = DefaultSettings;
  AppSettings record = DefaultSettings;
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
  Settings.FindFile = QStringLiteral("  ") + QString(255, u'a') + QStringLiteral("  ");
  subValidateSettings();
  EXPECT_EQ(Settings.FindFile.size(), 259);
  Settings.FindFile = QString(256, u'a');
  subValidateSettings();
  EXPECT_EQ(Settings.FindFile, "");
}

TEST_F(SettingsTest, ExistingKeysAreUpdatedInPlaceAndUnknownLinesKept) {
  writeFile(settingsFile(), "[saved]\npicwins=3\ncbview=1\n; note\n\n[Other]\nmine=keep\n");
  subReadSettingsFile();
  EXPECT_EQ(Settings.CbView, "1");
  Settings.CbView = QStringLiteral("2");
  subWriteSettingsFile();
  const QString text = QString::fromUtf8(readAll(settingsFile()));
  EXPECT_TRUE(text.startsWith("[saved]\r\npicwins=3\r\ncbview=2\r\n")) << qPrintable(text);
  EXPECT_TRUE(text.contains("; note\r\n"));
  EXPECT_TRUE(text.contains("[Other]\r\nmine=keep\r\n"));
  EXPECT_EQ(fctIniRead("GLOBAL", "PicWins", settingsFile()), "10");  // [saved] picwins is not GLOBAL's
}

TEST_F(SettingsTest, ValuesCannotAddLines) {
  subSetDefaultSettings();
  Settings = DefaultSettings;
  Settings.FindFile = QString::fromUtf8("cat\r\n[GLOBAL]\nPICWINS=1\0x", 25);
  subWriteSettingsFile();
  const QByteArray bytes = readAll(settingsFile());
  EXPECT_FALSE(bytes.contains('\0'));
  EXPECT_TRUE(bytes.startsWith("[GLOBAL]\r\n"));
  EXPECT_EQ(bytes.count("\n[GLOBAL]"), 0);  // no second section line
  subReadSettingsFile();
  EXPECT_EQ(Settings.FindFile, "cat[GLOBAL]PICWINS=1x");
  EXPECT_EQ(Settings.PicWins, "10");
}

TEST_F(SettingsTest, ReadOnlyFileIsMadeWritableThenWritten) {
  writeFile(settingsFile(), "[GLOBAL]\nPICWINS=3\n");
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
  qputenv("GLIMMERPANE_HOME", blocker.toLocal8Bit());
  subReadSettingsFile();
  Settings.PicWins = QStringLiteral("99");
  subWriteSettingsFile();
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
  const IniWriteResult result = writeIniFile(target, document);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(QFileInfo(target).isDir());
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"glimPa_settings.ini"});  // no leftovers
}

TEST_F(SettingsTest, ResetForPortableUse) {
  Settings.PicWins = QStringLiteral("3");
  subResetSettings();
  AppSettings expected = DefaultSettings;
  expected.ConfirmDelCb = QStringLiteral("0");
  expected.AddShortcut = QStringLiteral("0");
  EXPECT_EQ(Settings, expected);
}

}  // namespace
