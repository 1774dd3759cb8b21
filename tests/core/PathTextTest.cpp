/*
 * Checks the path and text helpers from core/PathText.h against fixed inputs: shortening long text
 * around three dots, taking the extension of the last path component, splitting and joining paths,
 * cleaning a command-line argument, and filtering key codes. Each test calls the free functions
 * directly with literal strings. The command-line test is the one exception: it creates a real
 * file in a temporary folder to show that a name which exists is returned unchanged.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/PathText.h"

// Each case pairs a maximum with the count of characters the result keeps on each side of the
// dots. For max 50 that is 24 + 3 + 24 = 51 characters. The counts are fixed expectations, not a
// formula, and 20 and 18 both keep 8.
TEST(PathText, ShortenTextKeepsBothEndsAroundThreeDots) {
  const QString text(60, QLatin1Char('x'));
  struct Case {
    int max;
    int keep;
  };
  for (const Case c : {Case{50, 24}, {45, 21}, {40, 18}, {30, 14}, {25, 11}, {20, 8}, {18, 8}}) {
    const QString shortened = fctShortenText(text, c.max);
    EXPECT_EQ(shortened.size(), 2 * c.keep + 3) << c.max;
    EXPECT_EQ(shortened.mid(c.keep, 3), QStringLiteral("...")) << c.max;
  }
  // Exactly 50 characters comes back unchanged. One more character shortens it to the first 24
  // a's, the dots, and the last 24 characters, which are 23 b's and the c.
  const QString fifty = QString(25, QLatin1Char('a')) + QString(25, QLatin1Char('b'));
  EXPECT_EQ(fctShortenText(fifty, 50), fifty);
  EXPECT_EQ(fctShortenText(fifty + QLatin1Char('c'), 50),
            QString(24, QLatin1Char('a')) + QStringLiteral("...") + QString(23, QLatin1Char('b')) + QLatin1Char('c'));
  // Empty text stays empty.
  EXPECT_EQ(fctShortenText(QString(), 20), QString());
}

TEST(PathText, GetExtensionLooksAtTheLastComponentOnly) {
  struct Case {
    const char* text;
    bool upper, dot;
    const char* expected;
  };
  // The upper flag upper-cases the result and the dot flag puts a dot in front. Trailing blanks
  // and a scheme with host are ignored, and only the text after the last slash is searched.
  const Case cases[] = {
      {"photo.jpeg", true, true, ".JPEG"},        {"archive.tar.gz", false, false, "gz"},
      {"/pics/a.jpg", false, false, "jpg"},       {"a.b", false, true, ""},            // under four characters
      {"noextension", false, true, ""},           {"/my.dir/file", false, false, ""},  // the dot belongs to a folder
      {"/my.dir/file.png", true, false, "PNG"},   {"abc.", false, false, "abc."},  // the only dot is the last character
      {"/pics/photo.jpg  ", false, false, "jpg"}, {"http://host.com/x.gif", false, false, "gif"},
  };
  // The input text is streamed into any failure message so a failing case can be found.
  for (const Case& c : cases)
    EXPECT_EQ(fctGetExtension(QString::fromUtf8(c.text), c.upper, c.dot), QString::fromUtf8(c.expected)) << c.text;
}

// A trailing slash stays part of the last part, and text with no slash at all gives an empty
// string.
TEST(PathText, LastPathPartFileNameJoinAndStrip) {
  EXPECT_EQ(fctGetLastPathPart(QStringLiteral("/pics/holiday")), QStringLiteral("holiday"));
  EXPECT_EQ(fctGetLastPathPart(QStringLiteral("/pics/holiday/")), QStringLiteral("holiday/"));
  EXPECT_EQ(fctGetLastPathPart(QStringLiteral("/ab")), QStringLiteral("ab"));
  EXPECT_EQ(fctGetLastPathPart(QStringLiteral("/")), QString());
  EXPECT_EQ(fctGetLastPathPart(QStringLiteral("holiday")), QString());
  EXPECT_EQ(fctGetLastPathPart(QStringLiteral("pics/")), QStringLiteral("pics/"));

  // The file name is the text after the last slash, or the whole text when there is none. A path
  // ending in a slash gives an empty string.
  EXPECT_EQ(fctGetFileName(QStringLiteral("/pics/a.jpg")), QStringLiteral("a.jpg"));
  EXPECT_EQ(fctGetFileName(QStringLiteral("a.jpg")), QStringLiteral("a.jpg"));
  EXPECT_EQ(fctGetFileName(QStringLiteral("/pics/")), QString());
  EXPECT_EQ(fctGetFileName(QStringLiteral("/")), QString());
  EXPECT_EQ(fctGetFileName(QString()), QString());

  // A slash is added only when the folder lacks one.
  EXPECT_EQ(fctJoinPath(QStringLiteral("/"), QStringLiteral("a.jpg")), QStringLiteral("/a.jpg"));
  EXPECT_EQ(fctJoinPath(QStringLiteral("/ab"), QStringLiteral("a.jpg")), QStringLiteral("/ab/a.jpg"));
  EXPECT_EQ(fctJoinPath(QStringLiteral("/pics/"), QStringLiteral("a.jpg")), QStringLiteral("/pics/a.jpg"));
  // A folder that does not start with a slash, or a three-character file name, makes the join give
  // an empty string.
  EXPECT_EQ(fctJoinPath(QStringLiteral("pics"), QStringLiteral("a.jpg")), QString());
  EXPECT_EQ(fctJoinPath(QStringLiteral("/pics"), QStringLiteral("a.j")), QString());

  // Only an extension of the last component is removed, consistent with fctGetExtension: a dot in
  // a folder or a final dot leaves the path as it is.
  EXPECT_EQ(fctGetPathWithoutExtension(QStringLiteral("/pics/a.jpg")), QStringLiteral("/pics/a"));
  EXPECT_EQ(fctGetPathWithoutExtension(QStringLiteral("/my.dir/file")), QStringLiteral("/my.dir/file"));
  EXPECT_EQ(fctGetPathWithoutExtension(QStringLiteral("/pics/abc.")), QStringLiteral("/pics/abc."));
  EXPECT_EQ(fctGetPathWithoutExtension(QString()), QString());
}

// The argument is taken by reference, cleaned in place and also returned; surrounding quotes are
// removed.
TEST(PathText, CleanCommandLineKeepsExistingNamesAndCleansTheRest) {
  QString quoted = QStringLiteral("\"/pics/a b.jpg\"");
  EXPECT_EQ(fctCleanCommandLine(quoted), QStringLiteral("/pics/a b.jpg"));
  EXPECT_EQ(quoted, QStringLiteral("/pics/a b.jpg"));  // cleaned in place

  QString web = QStringLiteral("http://host.com/pic.jpg?size=2");
  // Only the question mark is dropped; the rest of the address stays.
  EXPECT_EQ(fctCleanCommandLine(web), QStringLiteral("http://host.com/pic.jpgsize=2"));

  // Tabs, CR, LF, the characters !*<>| and the trailing NUL are all removed.
  QString controls = QStringLiteral("a\tb\r\nc!*<>|") + QChar(0);
  EXPECT_EQ(fctCleanCommandLine(controls), QStringLiteral("abc"));

  QTemporaryDir dir;
  const QString odd = dir.filePath(QStringLiteral("wow!what?.jpg"));
  // The temporary QFile creates an empty file and closes it at the end of the statement.
  QFile(odd).open(QIODevice::WriteOnly);
  QString existing = odd;
  // The path contains ! and ?, which are removed from names that do not exist, but an existing
  // file's path comes back untouched.
  EXPECT_EQ(fctCleanCommandLine(existing), odd);
}

TEST(PathText, KeyFilters) {
  // Code 8 is accepted both as a file-name key and as a digit key.
  for (int refused : {47, 92, 58, 42, 63, 34, 60, 62, 124}) EXPECT_FALSE(fctIsValidFileNameKey(refused)) << refused;
  for (int allowed : {65, 46, 32, 8, 95}) EXPECT_TRUE(fctIsValidFileNameKey(allowed)) << allowed;
  for (int digit : {8, 48, 57}) EXPECT_TRUE(fctIsDigitKey(digit)) << digit;
  for (int other : {47, 58, 13}) EXPECT_FALSE(fctIsDigitKey(other)) << other;
}
