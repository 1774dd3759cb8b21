/*
 * Tests the desktop entry helpers: quoting and splitting of Exec arguments, writing a whole entry
 * as text, escaping of string values, and reading a key back from the main group. Several tests
 * write an entry with desktopEntryText and read it back with desktopEntryValue, so writer and
 * reader are checked against each other.
 */
#include <gtest/gtest.h>

#include "platform/DesktopEntry.h"

namespace {

struct QuoteCase {
  const char* argument;
  const char* quoted;
};

TEST(DesktopEntry, ExecQuotingFollowsTheDesktopEntryRules) {
  // An argument stays bare unless it is empty or has a space, quote or shell character; % is
  // doubled either way, and inside quotes a double quote, backtick, dollar or backslash gets a
  // backslash.
  const QuoteCase cases[] = {
      {"/usr/bin/glimmerpane", "/usr/bin/glimmerpane"},
      {"", "\"\""},
      {"/opt/My Apps/viewer", "\"/opt/My Apps/viewer\""},
      {"/a/say \"hi\"", "\"/a/say \\\"hi\\\"\""},
      {"/a/$HOME", "\"/a/\\$HOME\""},
      {"/a/`id`", "\"/a/\\`id\\`\""},
      {"/a\\b", "\"/a\\\\b\""},
      {"/a/100%", "/a/100%%"},
      {"/a/100% off", "\"/a/100%% off\""},
      {"/a/%f", "/a/%%f"},
      {"/a/semi;colon", "\"/a/semi;colon\""},
      {"/a/it's", "\"/a/it's\""},
      {"~/x", "\"~/x\""},
      {"/a/#1", "\"/a/#1\""},
      {"/a/(x)", "\"/a/(x)\""},
      {"/a/x|y&z", "\"/a/x|y&z\""},
      {"/a/<x>", "\"/a/<x>\""},
      {"/a/*?", "\"/a/*?\""},
      {"/a\tb", "\"/a\tb\""},
  };
  for (const QuoteCase& c : cases)
    EXPECT_EQ(desktopExecQuote(QString::fromUtf8(c.argument)), QString::fromUtf8(c.quoted)) << c.argument;
}

TEST(DesktopEntry, ExecLineSurvivesTheFileAndSplitsBackIntoTheSameArguments) {
  // The null QString, the newline and the leading spaces must survive the round trip as separate
  // arguments, in order.
  const QStringList arguments = {
      QStringLiteral("/opt/My Apps/a\\b"),
      QStringLiteral("x\"y`z$w"),
      QStringLiteral("100% sure"),
      QStringLiteral("line\nbreak"),
      QString(),
      QStringLiteral("plain"),
      QStringLiteral("  leading"),
      QStringLiteral("%f"),
  };
  DesktopEntry entry;
  entry.name = QStringLiteral("Test");
  entry.exec = arguments;
  const QString text = desktopEntryText(entry);
  // The Exec line must not come out empty even though one argument is a null string.
  EXPECT_FALSE(text.section(QStringLiteral("Exec="), 1).section(QLatin1Char('\n'), 0, 0).isEmpty());
  EXPECT_EQ(desktopExecSplit(desktopEntryValue(text, QStringLiteral("Exec"))), arguments);
  // A literal backslash in a quoted argument takes four backslashes in the file.
  EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"/opt/My Apps/a\\\\\\\\b\"")));
}

TEST(DesktopEntry, FieldCodeStaysUnquotedAfterTheArguments) {
  DesktopEntry entry;
  entry.name = QStringLiteral("Glimmerpane");
  entry.exec = {QStringLiteral("/opt/glim pane/glimmerpane")};
  entry.execFieldCode = QStringLiteral("%F");
  entry.mimeTypes = {QStringLiteral("image/jpeg"), QStringLiteral("inode/directory")};
  const QString text = desktopEntryText(entry);
  // Arguments come first and quoted; the field code follows bare after a space, and each MIME type
  // ends in a semicolon.
  EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"/opt/glim pane/glimmerpane\" %F\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\nMimeType=image/jpeg;inode/directory;\n")));
}

TEST(DesktopEntry, StringValuesEscapeAndUnescape) {
  const struct {
    const char* plain;
    const char* escaped;
  } cases[] = {
      {"Glimmerpane", "Glimmerpane"},
      {"a\\b", "a\\\\b"},
      {"two\nlines", "two\\nlines"},
      {"tab\there", "tab\\there"},
      {"cr\r", "cr\\r"},
      {"  lead and trail ", "\\s\\slead and trail "},
      {"", ""},
  };
  // Each pair is checked both ways: backslash, newline, tab and return become two-character
  // escapes, and leading spaces become \s while a trailing one stays.
  for (const auto& c : cases) {
    EXPECT_EQ(desktopStringEscape(QString::fromUtf8(c.plain)), QString::fromUtf8(c.escaped)) << c.plain;
    EXPECT_EQ(desktopStringUnescape(QString::fromUtf8(c.escaped)), QString::fromUtf8(c.plain)) << c.escaped;
  }
}

TEST(DesktopEntry, ValueLookupReadsOnlyTheMainGroup) {
  const QString text = QStringLiteral(
      "# comment\n[Desktop Action x]\nExec=other\n[Desktop Entry]\nName = Viewer\n#Exec=no\nExec=viewer %f\n"
      "[Desktop Action y]\nExec=later\n");
  // Lines before the main group, later groups, comments and spaces around = are all ignored, and
  // an absent key gives a null string.
  EXPECT_EQ(desktopEntryValue(text, QStringLiteral("Exec")), QStringLiteral("viewer %f"));
  EXPECT_EQ(desktopEntryValue(text, QStringLiteral("Name")), QStringLiteral("Viewer"));
  EXPECT_EQ(desktopEntryValue(text, QStringLiteral("Icon")), QString());
}

TEST(DesktopEntry, LinkEntriesCarryTheAddressAndNoExec) {
  DesktopEntry entry;
  entry.type = DesktopEntry::Type::Link;
  entry.name = QStringLiteral("Home page");
  entry.url = QStringLiteral("http://example.com/a b");
  const QString text = desktopEntryText(entry);
  // A link entry's second line is Type=Link, and the address is stored so that reading it back
  // gives the space unchanged.
  EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\nType=Link\n")));
  EXPECT_EQ(desktopEntryValue(text, QStringLiteral("URL")), entry.url);
  EXPECT_FALSE(text.contains(QStringLiteral("Exec=")));
}

}  // namespace
