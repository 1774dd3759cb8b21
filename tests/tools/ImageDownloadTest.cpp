/*
 * Runs fctDownloadImage against a local HTTP server and checks what lands in a temporary folder,
 * what the user is told and what the server was asked. The fixture gives each test its own server,
 * transfer object, folder and ScriptedPrompts. It builds the DownloadContext from a cancel flag
 * and a list that collects status lines. Failures must leave neither target nor temporary file,
 * and refused addresses or folders must stop before any request.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "CurlLibraryNamed.h"
#include "LocalHttpServer.h"
#include "MisbehavingRoutes.h"
#include "core/ProgramEnding.h"
#include "platform/InetTransfer.h"
#include "support/ScriptedPrompts.h"
#include "tools/ImageDownload.h"

namespace {

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct DownloadFixture : ::testing::Test {
  LocalHttpServer server;
  InetTransfer inet;
  QTemporaryDir folder;
  ScriptedPrompts prompts;
  QStringList statuses;
  bool cancel = false;
  // Both lambdas capture this, so the cancel flag is read at each poll and a timer that sets it
  // mid-transfer is seen.
  DownloadContext context() {
    return {&inet, [this] { return cancel; }, [this](const QString& text) { statuses << text; }};
  }
  QString target(const char* name) { return folder.filePath(QString::fromUtf8(name)); }
};

}  // namespace

TEST_F(DownloadFixture, WritesExactlyTheBytesReceived) {
  // The length is given because the bytes hold a NUL; CR LF and 0xff check that nothing is
  // converted.
  QByteArray bytes("GIF89a\0\1\2\r\n\xff", 13);
  server.route(QStringLiteral("/p.gif"), bytes);
  // An older, longer file of the same name must be fully replaced: leftover bytes would make the
  // comparison fail.
  QFile old(target("p.gif"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("older and longer content");
  old.close();
  EXPECT_TRUE(fctDownloadImage(server.url(QStringLiteral("/p.gif")), target("p.gif"), context()));
  EXPECT_EQ(readAll(target("p.gif")), bytes);
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(DownloadFixture, ErrorAnswerAndTimeOutWriteNothing) {
  server.route(QStringLiteral("/missing.gif"), QByteArray("<html>not here</html>"), 404);
  EXPECT_FALSE(fctDownloadImage(server.url(QStringLiteral("/missing.gif")), target("missing.gif"), context()));
  EXPECT_FALSE(QFile::exists(target("missing.gif")));

  // The answer waits 1500 ms, far past the 200 ms no-progress limit set next.
  server.route(QStringLiteral("/slow.gif"), QByteArray("late"), 200, 1500);
  inet.setNoProgressTimeoutMs(200);
  EXPECT_FALSE(fctDownloadImage(server.url(QStringLiteral("/slow.gif")), target("slow.gif"), context()));
  EXPECT_FALSE(QFile::exists(target("slow.gif")));
  ASSERT_EQ(prompts.count(), 2u) << "each failed fetch is reported";
  EXPECT_TRUE(prompts.shown()[0].text.startsWith(QStringLiteral("An error has occurred, please try again.")));
  EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("404")));
}

TEST_F(DownloadFixture, AnIncompleteOrEndlessAnswerIsAFailureAndLeavesNothing) {
  const std::vector<MisbehavingRoute> routes = misbehavingRoutes(server);
  // Limits of 4 s without progress and 1 MiB in all stop the routes that stall or never end.
  inet.setNoProgressTimeoutMs(4000);
  inet.setMaxBytes(1024 * 1024);
  for (const MisbehavingRoute& route : routes) {
    SCOPED_TRACE(route.name);
    // The prompts are cleared each round, so the count below is per route.
    prompts.clear();
    // An earlier file of the name is gone too: the target is cleared before the fetch.
    QFile old(target("p.gif"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older");
    old.close();
    // The folder listing below includes hidden entries, so a leftover temporary file is caught
    // too.
    EXPECT_FALSE(fctDownloadImage(server.url(route.path), target("p.gif"), context()));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
        << "neither the target nor a temporary file is left";
    ASSERT_EQ(prompts.count(), 1u) << "the failed fetch is reported";
    EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("An error has occurred, please try again.")));
  }
}

TEST_F(DownloadFixture, CancelDuringASlowAnswerLeavesNoFile) {
  server.route(QStringLiteral("/slow.gif"), QByteArray("late"), 200, 3000);
  // Cancel is set 150 ms in, while the server is still holding its 3000 ms answer.
  QTimer::singleShot(150, [this] { cancel = true; });
  EXPECT_FALSE(fctDownloadImage(server.url(QStringLiteral("/slow.gif")), target("slow.gif"), context()));
  EXPECT_FALSE(QFile::exists(target("slow.gif")));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Prozess canceled..."));
  EXPECT_EQ(statuses, QStringList{QStringLiteral("Canceled downloading image.")});
}

TEST_F(DownloadFixture, TheProgramsEndDuringATricklingAnswerLeavesNoFileAndSaysNothing) {
  LocalHttpServer::Route trickle;
  // The headers take 40 bytes, and the body (GIF89a plus 394 bytes) matches Content-Length 400,
  // making 440 bytes in all.
  trickle.raw = "HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\nGIF89a" + QByteArray(394, 't');
  trickle.dripMs = 10;
  server.route(QStringLiteral("/trickle.gif"), trickle);
  bool fetched = true;
  // The download is started from the event loop, so it runs inside exec() below. fetched starts
  // true, so a download that never returns fails the check.
  QTimer::singleShot(0, [&] {
    fetched = fctDownloadImage(server.url(QStringLiteral("/trickle.gif")), target("trickle.gif"), context());
  });
  // Once part of the body is sent, the exit steps run and the program quits.
  QTimer ending;
  QObject::connect(&ending, &QTimer::timeout, [&] {
    // The threshold 440 - 380 = 60 is the headers plus 20 body bytes. Once the timer is stopped,
    // isActive is false, so the exit steps run only once.
    if (server.drippedBytes() < trickle.raw.size() - 380 || !ending.isActive()) return;
    ending.stop();
    programEnding = true;
    QCoreApplication::quit();
  });
  ending.start(10);
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, QCoreApplication::instance(), &QCoreApplication::quit);
  // Quits after 20 s regardless, so a server that never sends part of the body fails the assertion
  // instead of hanging.
  giveUp.start(20000);
  QCoreApplication::exec();
  const bool ended = programEnding;
  // programEnding is global; it is reset so later tests start with the program running.
  programEnding = false;
  ASSERT_TRUE(ended) << "the answer never came in part";
  EXPECT_FALSE(fetched);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  EXPECT_EQ(prompts.count(), 0u) << "nothing is said to a user who is leaving";
}

TEST_F(DownloadFixture, WithoutLibcurlTheFailureIsReportedAndNothingIsWritten) {
  // The soname exists on no system, so loading fails; the guard restores the default name when the
  // test ends.
  const CurlLibraryNamed named("libglimmerpane-no-such-curl.so.4");
  server.route(QStringLiteral("/p.gif"), QByteArray("GIF89a"));
  EXPECT_FALSE(fctDownloadImage(server.url(QStringLiteral("/p.gif")), target("p.gif"), context()));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("An error has occurred, please try again.")));
  EXPECT_TRUE(prompts.last().text.contains(
      QStringLiteral("The web cannot be reached: libcurl (libglimmerpane-no-such-curl.so.4) could not be loaded: ")))
      << prompts.last().text.toStdString();
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(DownloadFixture, RefusedAddressesAreNeverFetched) {
  // Each address is refused before any request, so the server's request list stays empty after all
  // three.
  for (const char* url : {"ftp://a.bc/x.gif", "file:///etc/passwd.txt", "http://a.b"}) {
    prompts.clear();
    EXPECT_FALSE(fctDownloadImage(QString::fromUtf8(url), target("x.gif"), context())) << url;
    ASSERT_EQ(prompts.count(), 1u);
    EXPECT_EQ(prompts.last().text, QStringLiteral("Invalid image source, please check path."));
  }
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(DownloadFixture, WriteProtectedTargetFailsSilentlyWithoutFetching) {
  // Directory permissions do not stop the superuser, so the check would mean nothing under root.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  QDir(folder.path()).mkdir(QStringLiteral("locked"));
  const QString locked = folder.filePath(QStringLiteral("locked"));
  QFile old(locked + QStringLiteral("/p.gif"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.close();
  // With read and execute only, the existing p.gif can be seen but not removed or replaced.
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
  server.route(QStringLiteral("/p.gif"), QByteArray("GIF"));
  EXPECT_FALSE(fctDownloadImage(server.url(QStringLiteral("/p.gif")), locked + QStringLiteral("/p.gif"), context()));
  // Write permission comes back before the fixture deletes the folder.
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(server.requests().isEmpty());
  EXPECT_EQ(prompts.count(), 0u);
}

TEST(SafeNames, OnlyPlainNamesInsideTheFolder) {
  QTemporaryDir folder;
  struct Case {
    const char* name;
    bool usable;
  };
  // A name with percent escapes is taken as written and accepted. Separators, dot names, empty or
  // blank names, a tab, colon, star and bar are refused.
  const Case cases[] = {
      {"pic.gif", true},  {"..%2F..%2Fevil.gif", true}, {"..", false},           {".", false},
      {"", false},        {"a/b.gif", false},           {"..\\evil.gif", false}, {"a:b.gif", false},
      {"a*b.gif", false}, {"tab\there.gif", false},     {"   ", false},          {"a|b", false},
  };
  for (const Case& c : cases) {
    const QString path = fctSafeChildPath(folder.path(), QString::fromUtf8(c.name));
    EXPECT_EQ(!path.isEmpty(), c.usable) << c.name;
    if (!path.isEmpty()) {
      // The result is compared against the folder's canonical path, which every usable result must
      // begin with.
      EXPECT_TRUE(path.startsWith(QDir(folder.path()).canonicalPath() + QLatin1Char('/')));
    }
  }
  EXPECT_FALSE(fctIsSafeFileName(QStringLiteral("../x")));
  EXPECT_TRUE(fctIsSafeFileName(QStringLiteral("holiday 2024")));
}
