/*
 * Tests reading an update server's answer: turning version and build strings into numbers, pulling
 * tag values, comparing the offered full or beta release with the running one, accepting download
 * paths, and building the query sent to the server. The release tests run once with the shared
 * regular-expression flags off and once with them on, and RegExpFlagsGuard puts the object back
 * afterwards.
 */
#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "RegExpFlags.h"
#include "support/ScriptedPrompts.h"
#include "platform/InetTransfer.h"
#include "tools/UpdateAnswer.h"

namespace {

// The running release is version 2.0.1, build f-050315, which the number test reads as 201 and
// 50315.
const VersionInfo kRunning = fctMakeVersionInfo(QStringLiteral("2.0.1"), QStringLiteral("f-050315"), QString());

// Puts a line break and a CRLF inside the element, so reading the tags must work across line ends.
QString block(const char* kind, const char* version, const char* build, const char* path) {
  return QStringLiteral("<%1>\n<version>%2</version><build>%3</build>\r\n<path>%4</path></%1>")
      .arg(QString::fromUtf8(kind), QString::fromUtf8(version), QString::fromUtf8(build), QString::fromUtf8(path));
}

}  // namespace

// A version counts only when it has the form digit, dot, digit, dot, digit, read as "2.0.1" → 201.
// A build counts only as letter, hyphen, six digits, read as "f-050315" → 50315. Anything else,
// such as a leading space, a letter, a sign or the two digits of "2.10.1", gives 0.
TEST(UpdateAnswer, NumbersAreDigitsOnly) {
  struct Case {
    const char* text;
    qint64 version;
    qint64 build;
  };
  const Case cases[] = {
      {"2.0.1", 201, 0},      {"2.10.1", 0, 0},        {" 2.0.2", 0, 0},   {"2.0.a", 0, 0},    {"+.0.1", 0, 0},
      {"f-050315", 0, 50315}, {"b-999999", 0, 999999}, {"f-05031x", 0, 0}, {"f--50315", 0, 0}, {"-1.0.1", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fctVersionNumber(QString::fromUtf8(c.text)), c.version) << c.text;
    EXPECT_EQ(fctBuildNumber(QString::fromUtf8(c.text)), c.build) << c.text;
  }
}

TEST(UpdateAnswer, ReleasesComparedWithTheRunningOne) {
  RegExpFlagsGuard guard;
  struct Case {
    QString answer;
    bool beta;
    UpdateOutcome outcome;
    const char* offered;
  };
  // With both blocks present, the beta flag chooses which one is offered.
  const QString both = QStringLiteral("x ") + block("full", "2.0.2", "f-050401", "http://a.bc/full.zip") +
                       block("beta", "2.1.0", "b-050501", "http://a.bc/beta.zip");
  // A release counts as new only when it is newer than 2.0.1/f-050315. A version read as 0 is
  // never newer, and a higher build alone is enough. Text without a full or beta block is treated
  // as a failed download, and offered then keeps the running version.
  const Case cases[] = {
      {both, true, UpdateOutcome::NewBeta, "2.1.0"},
      {both, false, UpdateOutcome::NewFull, "2.0.2"},
      {"xx" + block("full", "2.0.1", "f-050315", "http://a.bc/f.zip"), true, UpdateOutcome::NoNewVersion, "2.0.1"},
      {"xx" + block("full", "2.10.1", "f-050315", "http://a.bc/f.zip"), false, UpdateOutcome::NoNewVersion, "2.0.1"},
      {"xx" + block("full", " 2.0.2", "f-050401", "http://a.bc/f.zip"), false, UpdateOutcome::NoNewVersion, "2.0.1"},
      {"xx" + block("beta", "2.0.2", "b-050401", "http://a.bc/b.zip"), true, UpdateOutcome::NewBeta, "2.0.2"},
      {"xx" + block("full", "2.0.1", "f-050316", ""), false, UpdateOutcome::NewFull, "2.0.1"},
      {"<html>Server error</html>", true, UpdateOutcome::ErrorDownloading, "2.0.1"},
      {"<version>2.0.2</version>", true, UpdateOutcome::ErrorDownloading, "2.0.1"},
  };
  // The results must not depend on the shared Global, IgnoreCase and Multiline settings.
  for (bool flags : {false, true}) {
    setRegExpFlags(flags);
    for (const Case& c : cases) {
      const UpdateEvaluation result = fctEvaluateUpdateAnswer(c.answer, c.beta, kRunning);
      EXPECT_EQ(result.outcome, c.outcome) << c.answer.toStdString();
      EXPECT_EQ(result.offered.Version, QString::fromUtf8(c.offered)) << c.answer.toStdString();
    }
  }
  const UpdateEvaluation offer = fctEvaluateUpdateAnswer(both, true, kRunning);
  EXPECT_EQ(offer.offered.Build, QStringLiteral("b-050501"));
  EXPECT_EQ(offer.offered.Path, QStringLiteral("http://a.bc/beta.zip"));
  EXPECT_EQ(fctUpdateStatusText(offer.outcome), QStringLiteral("New beta version available..."));
}

// A value keeps its leading space. With two pairs of the tag, the value runs from the first
// opening tag to the last closing one, while a single lone pair here gives an empty string.
TEST(UpdateAnswer, TagValuesAreGreedyAndUntrimmed) {
  const QString text = QStringLiteral("<full><version> 2.0.2</version><path>a</path></full>");
  EXPECT_EQ(fctGetTagValue(text, QStringLiteral("version")), QStringLiteral(" 2.0.2"));
  EXPECT_EQ(fctGetTagValue(text, QStringLiteral("build")), QString());
  EXPECT_EQ(fctGetTagValue(QStringLiteral("<b>1</b>"), QStringLiteral("b")), QString());
  EXPECT_EQ(fctGetTagValue(QStringLiteral("<b>1</b>--<b>2</b>"), QStringLiteral("b")), QStringLiteral("1--2"));
}

// Only http and https addresses pass. Other schemes, a scheme hidden inside a javascript address,
// and the empty string are refused.
TEST(UpdateAnswer, OnlyWebDownloadPathsAreAccepted) {
  struct Case {
    const char* path;
    bool accepted;
  };
  const Case cases[] = {{"http://a.bc/x.zip", true},   {"https://a.bc/x.zip", true},      {"ftp://a.bc/x.zip", false},
                        {"file:///a.bc/x.zip", false}, {"javascript:http://a.bc", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(fctIsAcceptedDownloadPath(QString::fromUtf8(c.path)), c.accepted) << c.path;
}

// The keys come in a fixed order and the user name is empty. The system text is percent-encoded
// with %20 for spaces and escapes for "/" and "&", and the screen size is written as width x
// height. The server records the request exactly as sent, so InetTransfer does not re-encode the
// query.
TEST(UpdateAnswer, QueryKeysInOrderWithEncodedValues) {
  const QString query = fctBuildUpdateQuery(kRunning, QStringLiteral("Debian GNU/Linux 12 & more"), 1024, 768);
  EXPECT_EQ(query, QStringLiteral("?strAction=update&strUserName=&strVersion=2.0.1&strBuild=f-050315"
                                  "&strWindows=Debian%20GNU%2FLinux%2012%20%26%20more&strScreenRes=1024x768"));
  LocalHttpServer server;
  server.route(QStringLiteral("/update.php"), QByteArray("ok"));
  InetTransfer inet;
  ASSERT_TRUE(inet.get(server.url(QStringLiteral("/update.php")) + query).ok());
  EXPECT_EQ(server.requests(), QStringList{QStringLiteral("/update.php") + query});
}
