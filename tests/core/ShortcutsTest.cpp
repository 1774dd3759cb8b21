/*
 * Checks subCreateShortcut, which writes or deletes a freedesktop .desktop entry for a program, a
 * web address or a document. Each test works in a temporary folder, reads the written file back
 * and parses it with desktopEntryValue and desktopExecSplit. That way quoting and escaping are
 * checked by a round trip rather than by exact text. ScriptedPrompts collects any error box, and
 * all but one test expect none.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/ProgramFolder.h"
#include "core/Shortcuts.h"
#include "platform/DesktopEntry.h"
#include "support/ScriptedPrompts.h"

namespace {

class ShortcutsTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  ScriptedPrompts prompts;

  // Writes a small shell script and, when asked, adds the owner's execute bit; a failed open fails
  // the test through EXPECT_TRUE, but the path is still returned.
  QString makeFile(const QString& name, bool executable) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    if (executable) file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
  }
  // Gives an empty string when the file cannot be opened, which the assertions then see as missing
  // content.
  static QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
};

TEST_F(ShortcutsTest, ProgramShortcutStartsTheProgramFromTheProgramFolder) {
  // The file name holds spaces, a dollar sign and quotes, which an Exec line must escape;
  // splitting that line below must give back the exact path.
  const QString program = makeFile(QStringLiteral("glim $pane \"2\".bin"), true);
  // The Desktop subfolder does not exist yet, so the call has to create it.
  const QString link = dir.filePath(QStringLiteral("Desktop/Glimmerpane.desktop"));
  QString description;
  // An empty description is filled in with the program's own description, which then becomes the
  // Comment key.
  subCreateShortcut(link, program, description, false);
  EXPECT_EQ(description, QStringLiteral("Glimmerpane - Graphic Viewer - v.2.0"));
  const QString text = readAll(link);
  ASSERT_FALSE(text.isEmpty());
  EXPECT_EQ(desktopEntryValue(text, QStringLiteral("Type")), QStringLiteral("Application"));
  // Name is the link's file name without the .desktop suffix.
  EXPECT_EQ(desktopEntryValue(text, QStringLiteral("Name")), QStringLiteral("Glimmerpane"));
  EXPECT_EQ(desktopEntryValue(text, QStringLiteral("Comment")), description);
  EXPECT_EQ(desktopExecSplit(desktopEntryValue(text, QStringLiteral("Exec"))), QStringList{program});
  EXPECT_EQ(desktopEntryValue(text, QStringLiteral("Path")), programFolder());
  // The written entry carries the owner's execute bit.
  EXPECT_TRUE(QFile::permissions(link).testFlag(QFileDevice::ExeOwner));
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(ShortcutsTest, WebAddressesAndDocumentsAreApplicationEntriesThatOpenThem) {
  // Menus built by GLib leave out link entries, so these start the desktop's opener.
  const QString document = makeFile(QStringLiteral("read me 100%.txt"), false);
  // Each target is opened through xdg-open; the percent signs must survive, since % starts a field
  // code in an Exec line and must be escaped there.
  const struct {
    QString target;
    QString opened;
  } cases[] = {
      {QStringLiteral("http://glimmerpane.invalid/"), QStringLiteral("http://glimmerpane.invalid/")},
      {QStringLiteral("https://glimmerpane.invalid/a%20b"), QStringLiteral("https://glimmerpane.invalid/a%20b")},
      {document, document},
  };
  for (const auto& c : cases) {
    // The same link path is used each round, so every case overwrites the entry from the previous
    // one.
    const QString link = dir.filePath(QStringLiteral("Web Site.desktop"));
    QString description = QStringLiteral("Home");
    subCreateShortcut(link, c.target, description, false);
    const QString text = readAll(link);
    EXPECT_EQ(desktopEntryValue(text, QStringLiteral("Type")), QStringLiteral("Application")) << c.target.toStdString();
    EXPECT_EQ(desktopExecSplit(desktopEntryValue(text, QStringLiteral("Exec"))),
              (QStringList{QStringLiteral("xdg-open"), c.opened}));
    EXPECT_EQ(desktopEntryValue(text, QStringLiteral("Comment")), QStringLiteral("Home"));
    EXPECT_EQ(desktopEntryValue(text, QStringLiteral("Name")), QStringLiteral("Web Site"));
    // No URL= key appears, so no Link-type entry is written.
    EXPECT_FALSE(text.contains(QStringLiteral("URL=")));
  }
}

TEST_F(ShortcutsTest, NothingIsWrittenForAMissingTargetOrAnUnusableLinkPath) {
  const QString program = makeFile(QStringLiteral("prog"), true);
  const struct {
    QString link;
    QString target;
  } cases[] = {
      {dir.filePath(QStringLiteral("a.desktop")), dir.filePath(QStringLiteral("missing"))},
      {dir.filePath(QStringLiteral("a.desktop")), QString()},
      {QStringLiteral("a.desktop"), program},
      {dir.path() + QStringLiteral("/"), program},
      {QString(), program},
  };
  // The cases are a missing target, an empty target, a relative link path, a link path naming a
  // folder and an empty link path; none of them may write a file or show a prompt.
  for (const auto& c : cases) {
    QString description;
    subCreateShortcut(c.link, c.target, description, false);
  }
  // Only the script remains, and QDir::Hidden also lists dot files, so no hidden temporary file is
  // left over either.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("prog")});
  // Also checks the working directory, where a relative link path would land.
  EXPECT_FALSE(QFile::exists(QStringLiteral("a.desktop")));
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(ShortcutsTest, ReplacesAnExistingEntryWithoutLeavingTemporaryFiles) {
  const QString program = makeFile(QStringLiteral("prog"), true);
  const QString link = dir.filePath(QStringLiteral("menu/Glimmerpane.desktop"));
  QDir().mkpath(dir.filePath(QStringLiteral("menu")));
  // A stale file that is no desktop entry at all must be replaced as a whole.
  QFile old(link);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("stale");
  old.close();
  QString description = QStringLiteral("Viewer");
  subCreateShortcut(link, program, description, false);
  EXPECT_TRUE(readAll(link).startsWith(QStringLiteral("[Desktop Entry]")));
  // Exactly one file means the new entry took the old one's place, with no leftover temporary file
  // beside it.
  EXPECT_EQ(QDir(dir.filePath(QStringLiteral("menu"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ShortcutsTest, DeleteModeRemovesTheEntryAndLeavesTheDescription) {
  const QString program = makeFile(QStringLiteral("prog"), true);
  const QString link = dir.filePath(QStringLiteral("Glimmerpane.desktop"));
  QString description;
  subCreateShortcut(link, program, description, false);
  ASSERT_TRUE(QFile::exists(link));
  QString untouched;
  // True as the last argument deletes the entry, and the description stays empty because nothing
  // is written.
  subCreateShortcut(link, program, untouched, true);
  EXPECT_FALSE(QFile::exists(link));
  EXPECT_TRUE(untouched.isEmpty());
  subCreateShortcut(link, program, untouched, true);  // nothing left to delete
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(ShortcutsTest, AFolderThatCannotBeMadeIsReported) {
  const QString program = makeFile(QStringLiteral("prog"), true);
  QString description;
  // prog is a file, so a folder of that name cannot be made; exactly one error prompt follows.
  subCreateShortcut(dir.filePath(QStringLiteral("prog/inside.desktop")), program, description, false);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("76"))) << prompts.last().text.toStdString();
}

}  // namespace
