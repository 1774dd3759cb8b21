#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "LocalHttpServer.h"
#include "MisbehavingRoutes.h"
#include "platform/InetTransfer.h"

namespace {

using Route = LocalHttpServer::Route;

}  // namespace

TEST(InetTransfer, WholeAnswersArriveExactly) {
  LocalHttpServer server;
  const QByteArray bytes("GIF89a\0\1\2\r\n\xff", 13);
  server.route(QStringLiteral("/plain.gif"), bytes);
  Route chunked;
  chunked.raw =
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
      "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n";
  server.route(QStringLiteral("/chunked.txt"), chunked);
  InetTransfer inet;
  InetTransfer::Result answer = inet.get(server.url(QStringLiteral("/plain.gif")));
  ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
  EXPECT_EQ(answer.body, bytes);
  answer = inet.get(server.url(QStringLiteral("/chunked.txt")));
  ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
  EXPECT_EQ(answer.body, QByteArray("hello world"));

  QByteArray streamed;
  answer = inet.getInto(server.url(QStringLiteral("/plain.gif")), [&](const QByteArray& piece) {
    streamed += piece;
    return true;
  });
  EXPECT_TRUE(answer.ok());
  EXPECT_TRUE(answer.body.isEmpty()) << "a streamed body is not kept";
  EXPECT_EQ(streamed, bytes);
}

TEST(InetTransfer, EveryMisbehaviourIsAClearFailure) {
  LocalHttpServer server;
  const std::vector<MisbehavingRoute> routes = misbehavingRoutes(server);
  InetTransfer inet;
  // Long enough for every answer here to fail by itself; the client gives up on the
  // endless one at its bound.
  inet.setRequestTimeoutMs(4000);
  inet.setMaxBytes(1024 * 1024);
  for (const MisbehavingRoute& route : routes) {
    SCOPED_TRACE(route.name);
    QElapsedTimer clock;
    clock.start();
    QByteArray streamed;
    const InetTransfer::Result answer = inet.getInto(server.url(route.path), [&](const QByteArray& piece) {
      streamed += piece;
      return true;
    });
    EXPECT_EQ(answer.outcome, InetTransfer::Outcome::Failed) << answer.error.toStdString();
    EXPECT_FALSE(answer.error.isEmpty());
    EXPECT_LT(clock.elapsed(), 3000) << "each fails by itself, long before the time-out";
    EXPECT_LE(streamed.size(), 1024 * 1024);
  }
  EXPECT_LT(server.endlessBytesSent(), LocalHttpServer::kEndlessCap) << "the client gave up first";
}

TEST(InetTransfer, AnnouncedLengthBeyondTheBoundIsRefusedAtOnce) {
  LocalHttpServer server;
  Route huge;
  huge.raw = "HTTP/1.1 200 OK\r\nContent-Length: 10737418240\r\n\r\nGIF89a";
  huge.holdOpen = true;
  server.route(QStringLiteral("/huge.gif"), huge);
  server.route(QStringLiteral("/page.html"), QByteArray(2000, 'p'));
  InetTransfer inet;
  inet.setRequestTimeoutMs(5000);
  bool consumed = false;
  QElapsedTimer clock;
  clock.start();
  const InetTransfer::Result answer = inet.getInto(server.url(QStringLiteral("/huge.gif")), [&](const QByteArray&) {
    consumed = true;
    return true;
  });
  EXPECT_EQ(answer.outcome, InetTransfer::Outcome::Failed);
  EXPECT_TRUE(answer.error.contains(QStringLiteral("larger"))) << answer.error.toStdString();
  EXPECT_LT(clock.elapsed(), 2000);
  EXPECT_FALSE(consumed);

  // A page has its own, smaller bound; the transfer's bound caps every request.
  EXPECT_FALSE(inet.get(server.url(QStringLiteral("/page.html")), {}, 1000).ok());
  EXPECT_TRUE(inet.get(server.url(QStringLiteral("/page.html")), {}, 2000).ok());
  inet.setMaxBytes(1999);
  EXPECT_FALSE(inet.get(server.url(QStringLiteral("/page.html"))).ok());
  EXPECT_EQ(InetTransfer().maxBytes(), InetTransfer::kMaxDownloadBytes);
}

TEST(InetTransfer, AConsumerThatCannotStoreEndsTheTransfer) {
  LocalHttpServer server;
  server.route(QStringLiteral("/p.gif"), QByteArray(5000, 'g'));
  InetTransfer inet;
  const InetTransfer::Result answer =
      inet.getInto(server.url(QStringLiteral("/p.gif")), [](const QByteArray&) { return false; });
  EXPECT_EQ(answer.outcome, InetTransfer::Outcome::Failed);
  EXPECT_FALSE(inet.StillExecuting());
}
