/*
 * Exercises the single-instance channel from both ends. An InstanceServer listens on a socket path
 * inside a per-test temporary folder and passes each received argument to a callback, whose Answer
 * becomes the Reply that the second start receives. Clients go through handOverFromAnotherThread,
 * so the test thread keeps its event loop running while the server answers. The cases cover
 * accepted and refused hand-overs, refusal text cut at the payload limit, leftover socket files, a
 * second server on a live path, the socket's permissions, malformed requests, the socket name, and
 * eight servers racing for one path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <thread>
#include <vector>

#include "HandOver.h"
#include "mainwindow/InstanceChannel.h"

namespace {

// Each test gets a fresh QTemporaryDir, so socket paths never collide between tests and vanish
// with the fixture.
class InstanceChannelTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString socket() const { return dir.path() + QStringLiteral("/instance.sock"); }
};

}  // namespace

TEST_F(InstanceChannelTest, HandsTheArgumentOverAndWaitsForTheAnswer) {
  QStringList received;
  // The callback records every argument in arrival order. A default Answer counts as acceptance,
  // as the Accepted outcome checked below shows.
  InstanceServer server(socket(), [&](const QString& argument) {
    received << argument;
    return InstanceChannel::Answer{};
  });
  ASSERT_EQ(server.listen(), InstanceServer::ListenResult::Listening);
  // Spaces, a slash and a non-ASCII letter check that the argument crosses the channel unchanged
  // in both encoding and length.
  const QString path = QStringLiteral("some/picture with spaces ü.jpg");
  const InstanceChannel::Reply reply = handOverFromAnotherThread(socket(), path);
  EXPECT_EQ(reply.outcome, InstanceChannel::Outcome::Accepted);
  EXPECT_EQ(received, QStringList{path});

  // A start without argument only brings the running instance forward.
  EXPECT_EQ(handOverFromAnotherThread(socket(), QString()).outcome, InstanceChannel::Outcome::Accepted);
  // The empty argument still reaches the callback; it appears as an empty string after the first
  // path.
  EXPECT_EQ(received, (QStringList{path, QString()}));
}

TEST_F(InstanceChannelTest, ARefusalComesBackWithItsText) {
  InstanceServer server(socket(), [](const QString& argument) {
    // Answer with false as its first field is a refusal. The text is built from the argument to
    // prove the server read it before answering.
    return InstanceChannel::Answer{false, QStringLiteral("busy: ") + argument};
  });
  ASSERT_EQ(server.listen(), InstanceServer::ListenResult::Listening);
  const InstanceChannel::Reply reply = handOverFromAnotherThread(socket(), QStringLiteral("a.jpg"));
  EXPECT_EQ(reply.outcome, InstanceChannel::Outcome::Refused);
  EXPECT_EQ(reply.message, QStringLiteral("busy: a.jpg"));
}

// A refusal longer than the channel carries is cut between characters, never inside one.
TEST_F(InstanceChannelTest, AnOverlongRefusalArrivesCutAtACharacter) {
  const QString text(40000, QChar(0xE9));  // two bytes each in UTF-8: 80000 bytes
  InstanceServer server(socket(), [&](const QString&) {
    return InstanceChannel::Answer{false, QStringLiteral("x") + text};
  });
  ASSERT_EQ(server.listen(), InstanceServer::ListenResult::Listening);
  const InstanceChannel::Reply reply = handOverFromAnotherThread(socket(), QStringLiteral("a.jpg"));
  EXPECT_EQ(reply.outcome, InstanceChannel::Outcome::Refused);
  // The leading x takes one byte, which leaves kMaxPayloadBytes - 1 bytes for two-byte characters.
  // Integer halving drops an odd last byte instead of sending half a character.
  EXPECT_EQ(reply.message, QStringLiteral("x") + text.left((InstanceChannel::kMaxPayloadBytes - 1) / 2));
}

TEST_F(InstanceChannelTest, NoRunningInstanceAndAStaleSocketFromACrashedRun) {
  // With nothing at the path, the client gives up within its 200 ms and reports NoInstance instead
  // of failing.
  EXPECT_EQ(InstanceChannel::handOver(socket(), QStringLiteral("x"), 200).outcome,
            InstanceChannel::Outcome::NoInstance);
  {
    // A socket file that nobody listens on any more.
    QLocalServer crashed;
    crashed.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(crashed.listen(socket()));
    // Closing may remove the socket file. If it is gone, a plain file is put in its place, so a
    // leftover entry exists at the path either way.
    crashed.close();
    QFile placeholder(socket());
    if (!placeholder.exists()) {
      ASSERT_TRUE(placeholder.open(QIODevice::WriteOnly));
    }
  }
  InstanceServer server(socket(), [](const QString&) { return InstanceChannel::Answer{}; });
  // The new server must get past the leftover entry and listen, and a client must then reach it.
  EXPECT_EQ(server.listen(), InstanceServer::ListenResult::Listening);
  EXPECT_EQ(handOverFromAnotherThread(socket(), QStringLiteral("x")).outcome, InstanceChannel::Outcome::Accepted);
}

TEST_F(InstanceChannelTest, ASecondServerDoesNotTakeOverALiveOne) {
  InstanceServer first(socket(), [](const QString&) { return InstanceChannel::Answer{}; });
  ASSERT_EQ(first.listen(), InstanceServer::ListenResult::Listening);
  InstanceServer second(socket(), [](const QString&) { return InstanceChannel::Answer{}; });
  // A live listener is detected, not replaced: the second server reports InstanceRunning and the
  // first keeps its socket.
  EXPECT_EQ(second.listen(), InstanceServer::ListenResult::InstanceRunning);
  EXPECT_TRUE(first.isListening());
}

TEST_F(InstanceChannelTest, TheSocketIsOpenOnlyToItsUser) {
  InstanceServer server(socket(), [](const QString&) { return InstanceChannel::Answer{}; });
  ASSERT_EQ(server.listen(), InstanceServer::ListenResult::Listening);
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(socket()).constData(), &info), 0);
  // No read, write or execute bit may be set for group or others, and the file must belong to the
  // running user.
  EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u);
  EXPECT_EQ(info.st_uid, ::getuid());
}

TEST_F(InstanceChannelTest, MalformedOrOversizedRequestsAreDroppedUnanswered) {
  int calls = 0;
  InstanceServer server(socket(), [&](const QString&) {
    ++calls;
    return InstanceChannel::Answer{};
  });
  ASSERT_EQ(server.listen(), InstanceServer::ListenResult::Listening);
  // One request is not in the channel's form and one the test treats as oversized. Neither may
  // reach the callback or get an answer.
  for (const QByteArray& request : {QByteArray("HELLO WORLD"), QByteArray("GPH1\xff\xff\xff\xff", 8)}) {
    QByteArray answer;
    bool dropped = false;
    runClientInAnotherThread([&] {
      QLocalSocket s;
      s.connectToServer(socket());
      if (s.waitForConnected(2000)) {
        s.write(request);
        s.waitForBytesWritten(2000);
        s.waitForReadyRead(1000);
        answer = s.readAll();
        // Well before the idle limit: the server hangs up at once rather than waiting.
        dropped = s.state() == QLocalSocket::UnconnectedState || s.waitForDisconnected(2000);
      }
    });
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_TRUE(dropped) << request.toStdString();
  }
  // The callback never ran and the server still listens, so a bad client does not stop later
  // hand-overs.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(server.isListening());
}

TEST(InstanceChannelName, FollowsTheRuntimeFolderUserAndProgramFolder) {
  const QString name = InstanceChannel::socketName(QStringLiteral("/opt/glimmerpane"));
  EXPECT_TRUE(name.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/')));
  EXPECT_TRUE(name.contains(QStringLiteral("-%1-").arg(::getuid())));
  // A trailing slash names the same folder and so must give the same socket. A different program
  // folder gets its own channel.
  EXPECT_EQ(name, InstanceChannel::socketName(QStringLiteral("/opt/glimmerpane/")));
  EXPECT_NE(name, InstanceChannel::socketName(QStringLiteral("/media/stick/glimmerpane")));
}

TEST_F(InstanceChannelTest, OfServersListeningAtTheSameMomentExactlyOneKeepsTheSocket) {
  constexpr int kRounds = 10;
  constexpr int kServers = 8;
  for (int round = 0; round < kRounds; ++round) {
    // Each round uses a new socket name, so no entry left by an earlier round affects the next.
    const QString name = dir.path() + QStringLiteral("/race-%1.sock").arg(round);
    std::atomic<int> ready{0};
    std::atomic<int> listening{0};
    std::atomic<int> foundRunning{0};
    std::atomic<bool> go{false};
    std::atomic<int> finished{0};
    std::atomic<bool> release{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kServers; ++i) {
      threads.emplace_back([&] {
        InstanceServer server(name, [](const QString&) { return InstanceChannel::Answer{}; });
        // The main thread waits on ready until all eight servers exist, so setting go releases
        // their listen calls as close together as possible.
        ++ready;
        while (!go) std::this_thread::yield();
        const InstanceServer::ListenResult result = server.listen();
        if (result == InstanceServer::ListenResult::Listening) ++listening;
        if (result == InstanceServer::ListenResult::InstanceRunning) ++foundRunning;
        ++finished;
        // The winner keeps listening until every other server has looked.
        while (!release) std::this_thread::yield();
      });
    }
    while (ready < kServers) std::this_thread::yield();
    go = true;
    while (finished < kServers) std::this_thread::yield();
    // Exactly one server listens and the other seven found it running, whatever order the threads
    // ran in.
    EXPECT_EQ(listening.load(), 1) << "round " << round;
    EXPECT_EQ(foundRunning.load(), kServers - 1) << "round " << round;
    // The threads may return and destroy their servers only after the counts are read, so the
    // winner is still listening while the others look.
    release = true;
    for (auto& thread : threads) thread.join();
  }
}
