/*
 * Exercises the InetTransfer HTTP client against LocalHttpServer on the loopback address. The
 * cases cover whole, chunked, coded and streamed answers, misbehaving servers, size bounds,
 * time-outs, cancelling, quitting, redirects, proxies and a missing libcurl. Each test builds its
 * own server and client. get returns the body inside its Result, while getInto hands each piece to
 * a consumer that returns false to stop, and can take a third callback that asks to cancel. The
 * helpers above the tests build gzip, deflate and chunked bodies by hand so the server can send
 * them raw. ProxyEnvironment limits proxy variables to one test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include "CurlLibraryNamed.h"
#include "LocalHttpServer.h"
#include "MisbehavingRoutes.h"
#include "core/CheckedFileWrite.h"
#include "platform/InetTransfer.h"
#include "platform/RedirectRule.h"

namespace {

using Route = LocalHttpServer::Route;

// Bitwise CRC-32 in the reflected form, which gzip's trailer carries. It starts from all ones,
// processes eight bits per byte and inverts at the end. qCompress provides only zlib's Adler-32,
// so gzipStream needs this instead.
quint32 crc32(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (char c : bytes) {
    crc ^= static_cast<quint8>(c);
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // XORed in only on a one bit, without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Least significant byte first, as gzip's trailer fields are laid out: 0x01020304 gives the bytes
// 04 03 02 01.
QByteArray littleEndian32(quint32 value) {
  QByteArray bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

// Qt's compressor gives a zlib stream behind a four-byte length: the "deflate" coding as
// it stands, and gzip's once its own head and tail replace zlib's.
QByteArray zlibStream(const QByteArray& data) { return qCompress(data).mid(4); }
// Keeps zlib's raw deflate data. mid(2, size - 6) drops its two-byte head and its four-byte
// Adler-32 tail. Then gzip's fixed ten-byte head goes before it, and the CRC-32 and length (mod
// 2^32) of the uncompressed data go after.
QByteArray gzipStream(const QByteArray& data) {
  const QByteArray zlib = zlibStream(data);
  return QByteArray("\x1f\x8b\x08\0\0\0\0\0\0\x03", 10) + zlib.mid(2, zlib.size() - 6) + littleEndian32(crc32(data)) +
         littleEndian32(static_cast<quint32>(data.size()));
}

// Frames data as HTTP chunks with hex sizes. For 11 bytes "hello world" and pieceBytes 5, the
// result is "5\r\nhello\r\n5\r\n worl\r\n1\r\nd\r\n0\r\n\r\n". Empty data gives only the closing
// zero chunk. pieceBytes must be positive for the loop to advance.
QByteArray chunked(const QByteArray& data, int pieceBytes) {
  QByteArray out;
  for (qsizetype at = 0; at < data.size(); at += pieceBytes) {
    const QByteArray piece = data.mid(at, pieceBytes);
    out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
  }
  return out + "0\r\n\r\n";
}

// Sets the proxy variables for one test and puts back what was there.
class ProxyEnvironment {
 public:
  // Records and then clears all eight names, so each test starts with no proxy inherited from the
  // outer environment.
  ProxyEnvironment() {
    for (const char* name : kNames) {
      saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
      qunsetenv(name);
    }
  }
  // Names that were unset at construction are unset again, so a value put in with set() during the
  // test does not outlive it.
  ~ProxyEnvironment() {
    for (const Saved& saved : saved_) {
      if (saved.set)
        qputenv(saved.name, saved.value);
      else
        qunsetenv(saved.name);
    }
  }
  // Records nothing: only names in kNames are put back by the destructor.
  void set(const char* name, const QString& value) { qputenv(name, value.toUtf8()); }

 private:
  // Both the lower-case and the upper-case spelling of each variable are saved and cleared.
  static constexpr const char* kNames[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                           "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};
  struct Saved {
    const char* name;
    // False means the variable was absent, as distinct from set to an empty value.
    bool set;
    QByteArray value;
  };
  std::vector<Saved> saved_;
};

}  // namespace

TEST(InetTransfer, WholeAnswersArriveExactly) {
  LocalHttpServer server;
  // The explicit 13 takes the literal's twelve bytes plus its closing NUL, so the embedded and
  // trailing zero bytes, CR LF and 0xff are all part of the body.
  const QByteArray bytes("GIF89a\0\1\2\r\n\xff", 13);
  server.route(QStringLiteral("/plain.gif"), bytes);
  // Written by the server as it stands; the client must strip the chunk framing and deliver "hello
  // world".
  Route chunked;
  chunked.raw =
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
      "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n";
  server.route(QStringLiteral("/chunked.txt"), chunked);
  // 0xe9 is a Latin-1 byte: the body must come back byte for byte, with no charset conversion, and
  // the Content-Type header verbatim.
  Route page = LocalHttpServer::plain(200, "<p>caf\xe9</p>");
  page.headers = "Content-Type: text/html; charset=ISO-8859-1\r\n";
  server.route(QStringLiteral("/page.html"), page);
  InetTransfer inet;
  InetTransfer::Result answer = inet.get(server.url(QStringLiteral("/plain.gif")));
  ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
  EXPECT_EQ(answer.body, bytes);
  // The server's built answers carry no Content-Type line, so the field stays empty.
  EXPECT_EQ(answer.contentType, QString());
  answer = inet.get(server.url(QStringLiteral("/page.html")));
  ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
  EXPECT_EQ(answer.body, QByteArray("<p>caf\xe9</p>"));
  EXPECT_EQ(answer.contentType, QStringLiteral("text/html; charset=ISO-8859-1"));
  answer = inet.get(server.url(QStringLiteral("/chunked.txt")));
  ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
  EXPECT_EQ(answer.body, QByteArray("hello world"));

  // getInto hands the body over piece by piece and leaves Result::body empty.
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
  inet.setNoProgressTimeoutMs(4000);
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
    // 3000 ms is below the 4000 ms no-progress time-out, so a failure cannot have come from that
    // timer.
    EXPECT_LT(clock.elapsed(), 3000) << "each fails by itself, long before the time-out";
    EXPECT_LE(streamed.size(), 1024 * 1024);
  }
  EXPECT_LT(server.endlessBytesSent(), LocalHttpServer::kEndlessCap) << "the client gave up first";
}

TEST(InetTransfer, AnnouncedLengthBeyondTheBoundIsRefusedAtOnce) {
  LocalHttpServer server;
  Route huge;
  // The announced length exceeds 2^32. holdOpen keeps the connection open, so only a refusal read
  // from the head can finish within 2000 ms, long before the 5000 ms no-progress time-out.
  huge.raw = "HTTP/1.1 200 OK\r\nContent-Length: 10737418240\r\n\r\nGIF89a";
  huge.holdOpen = true;
  server.route(QStringLiteral("/huge.gif"), huge);
  server.route(QStringLiteral("/page.html"), QByteArray(2000, 'p'));
  InetTransfer inet;
  inet.setNoProgressTimeoutMs(5000);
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
  // The consumer never ran: the refusal comes before any body byte is handed over.
  EXPECT_FALSE(consumed);

  // A page has its own, smaller bound; the transfer's bound caps every request.
  EXPECT_FALSE(inet.get(server.url(QStringLiteral("/page.html")), {}, 1000).ok());
  EXPECT_TRUE(inet.get(server.url(QStringLiteral("/page.html")), {}, 2000).ok());
  // 1999 is one byte under the page, so the transfer's own bound now refuses it with no per-call
  // bound given.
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

TEST(InetTransfer, CodedAndOddlyFramedAnswersArriveAsTheirDocument) {
  LocalHttpServer server;
  QByteArray picture("GIF89a");
  // Every seventh index puts the low byte of i (e.g. 7, or 259 wrapped to 3) among 'g' bytes, so
  // the compressed stream is not a trivial run; the document is 6 + 3000 = 3006 bytes.
  for (int i = 0; i < 3000; ++i) picture += static_cast<char>(i % 7 == 0 ? i : 'g');
  const QByteArray gzip = gzipStream(picture);
  struct Case {
    const char* name;
    QByteArray raw;
    QByteArray document;
  };
  // The first case announces the coded length. Deflate has no length and ends at close. The third
  // case nests gzip inside 500-byte chunks, whose size lines read "1f4".
  const std::vector<Case> cases = {
      {"gzip content coding",
       "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " + QByteArray::number(gzip.size()) +
           "\r\nConnection: close\r\n\r\n" + gzip,
       picture},
      {"deflate content coding",
       "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nConnection: close\r\n\r\n" + zlibStream(picture), picture},
      {"gzip transfer coding in chunks",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\nConnection: close\r\n\r\n" + chunked(gzip, 500),
       picture},
      {"a head with bare line feeds", "HTTP/1.1 200 OK\nContent-Length: 11\nConnection: close\n\nhello world",
       "hello world"},
      // The indented line belongs to the one before it: it is no length of its own.
      {"a folded header line",
       "HTTP/1.1 200 OK\r\nX-Note: first part\r\n Content-Length: 3\r\nContent-Length: 11\r\n"
       "Connection: close\r\n\r\nhello world",
       "hello world"},
  };
  InetTransfer inet;
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    Route route;
    route.raw = entry.raw;
    // route() overwrites the previous entry for "/doc", so each case is served on the same path.
    server.route(QStringLiteral("/doc"), route);
    QByteArray streamed;
    const InetTransfer::Result answer = inet.getInto(server.url(QStringLiteral("/doc")), [&](const QByteArray& piece) {
      streamed += piece;
      return true;
    });
    ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
    EXPECT_EQ(streamed, entry.document);
  }

  // A coded answer is bounded by what it decodes to.
  inet.setMaxBytes(picture.size() - 1);
  Route coded;
  coded.raw = cases[0].raw;
  server.route(QStringLiteral("/doc"), coded);
  const InetTransfer::Result answer =
      inet.getInto(server.url(QStringLiteral("/doc")), [](const QByteArray&) { return true; });
  EXPECT_EQ(answer.outcome, InetTransfer::Outcome::Failed);
  EXPECT_TRUE(answer.error.contains(QStringLiteral("larger"))) << answer.error.toStdString();
}

// A 200 with an empty body and a 204 are both refused by getInto, which needs bytes for a file,
// yet get accepts them as an empty page.
TEST(InetTransfer, AnAnswerWithoutABodyIsNoFileButMayBeAnEmptyPage) {
  LocalHttpServer server;
  server.route(QStringLiteral("/empty"), QByteArray());
  server.route(QStringLiteral("/none"), QByteArray(), 204);
  InetTransfer inet;
  for (const char* path : {"/empty", "/none"}) {
    SCOPED_TRACE(path);
    const InetTransfer::Result file =
        inet.getInto(server.url(QString::fromLatin1(path)), [](const QByteArray&) { return true; });
    EXPECT_EQ(file.outcome, InetTransfer::Outcome::Failed);
    EXPECT_FALSE(file.error.isEmpty());
    const InetTransfer::Result page = inet.get(server.url(QString::fromLatin1(path)));
    EXPECT_TRUE(page.ok()) << page.error.toStdString();
    EXPECT_TRUE(page.body.isEmpty());
  }
}

TEST(InetTransfer, AnAnswerThatKeepsArrivingIsNeverCut) {
  LocalHttpServer server;
  const QByteArray body = "GIF89a" + QByteArray(34, 's');
  Route slow;
  // The head is 58 bytes, so with the 40-byte body that is 98 bytes in 4-byte pieces, one every 40
  // ms. That makes 25 pieces arriving over about 1000 ms: more than 2 × 400, while no gap comes
  // near 400.
  slow.raw = "HTTP/1.1 200 OK\r\nContent-Length: 40\r\nConnection: close\r\n\r\n" + body;
  slow.dripMs = 40;
  slow.dripBytes = 4;
  server.route(QStringLiteral("/slow.gif"), slow);
  InetTransfer inet;
  inet.setNoProgressTimeoutMs(400);
  QElapsedTimer clock;
  clock.start();
  QByteArray streamed;
  const InetTransfer::Result answer =
      inet.getInto(server.url(QStringLiteral("/slow.gif")), [&](const QByteArray& piece) {
        streamed += piece;
        return true;
      });
  ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
  EXPECT_EQ(streamed, body);
  EXPECT_GT(clock.elapsed(), 2 * inet.noProgressTimeoutMs()) << "far longer than any stretch without a byte";
}

TEST(InetTransfer, AnAnswerThatStopsArrivingTimesOut) {
  LocalHttpServer server;
  Route stalled;
  // Sends the head and 6 of the 1000 announced bytes, then holds the connection open.
  stalled.raw = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nGIF89a";
  stalled.holdOpen = true;
  server.route(QStringLiteral("/stalled.gif"), stalled);
  // The same bytes, 8 at a time every 30 ms, before the same stall, so the time-out must count
  // from the last byte, not from the start.
  Route dripThenStall = stalled;
  dripThenStall.dripMs = 30;
  dripThenStall.dripBytes = 8;
  server.route(QStringLiteral("/dripthenstall.gif"), dripThenStall);
  // Nothing at all for 5000 ms: the time-out must also cover waiting for the head.
  server.route(QStringLiteral("/silent.gif"), QByteArray("GIF89a"), 200, 5000);
  InetTransfer inet;
  inet.setNoProgressTimeoutMs(300);
  for (const char* path : {"/stalled.gif", "/dripthenstall.gif", "/silent.gif"}) {
    SCOPED_TRACE(path);
    QElapsedTimer clock;
    clock.start();
    const InetTransfer::Result answer =
        inet.getInto(server.url(QString::fromLatin1(path)), [](const QByteArray&) { return true; });
    EXPECT_EQ(answer.outcome, InetTransfer::Outcome::TimedOut) << answer.error.toStdString();
    EXPECT_FALSE(answer.error.isEmpty());
    // At least the 300 ms time-out, and well under the 5000 ms delay of the silent route.
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_LT(clock.elapsed(), 3000);
  }
}

TEST(InetTransfer, CancelEndsARequestAtOnce) {
  LocalHttpServer server;
  server.route(QStringLiteral("/silent.gif"), QByteArray("GIF89a"), 200, 5000);
  InetTransfer inet;
  QElapsedTimer clock;
  clock.start();
  bool cancel = false;
  // The timer fires only because getInto keeps the event loop turning while it waits; the server's
  // 5000 ms delay means only the cancel callback can end the request within 1000 ms.
  QTimer::singleShot(100, [&] { cancel = true; });
  const InetTransfer::Result answer = inet.getInto(
      server.url(QStringLiteral("/silent.gif")), [](const QByteArray&) { return true; }, [&] { return cancel; });
  EXPECT_EQ(answer.outcome, InetTransfer::Outcome::Cancelled);
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_FALSE(inet.StillExecuting());
}

TEST(InetTransfer, TheProgramQuittingDuringARequestCancelsIt) {
  // Quitting ends every event loop, the request's own included, at whatever point the
  // answer has reached: here 200 and a head, a few of the 400 bytes of the body.
  LocalHttpServer server;
  Route trickle;
  // The head is 40 bytes, so 440 bytes go out 2 at a time every 20 ms, about 4.4 s in all. Quit is
  // asked for once 12 body bytes have arrived, so the request is cut mid-body.
  trickle.raw = "HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\nGIF89a" + QByteArray(394, 't');
  trickle.dripMs = 20;
  trickle.dripBytes = 2;
  server.route(QStringLiteral("/trickle.gif"), trickle);
  QTemporaryDir folder;
  const QString target = folder.filePath(QStringLiteral("trickle.gif"));
  InetTransfer inet;
  InetTransfer::Result answer;
  qint64 received = 0;
  // Queued so that the request runs inside QCoreApplication::exec, which gives quit() a running
  // loop to end.
  QTimer::singleShot(0, [&] {
    // As the callers take a file: into a temporary file that becomes the target only on Ok.
    CheckedFileWriter file(target);
    ASSERT_TRUE(file.open());
    answer = inet.getInto(server.url(QStringLiteral("/trickle.gif")), [&](const QByteArray& piece) {
      // True only for the piece that crosses 12 received bytes, so quit is queued exactly once.
      if (received < 12 && received + piece.size() >= 12)
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
      received += piece.size();
      // A short write returns false, which ends the transfer as a failed store.
      return file.write(piece) == piece.size();
    });
    if (answer.ok())
      file.commit();
    else
      file.cancelWriting();
  });
  // Ends the program's loop after 20 s if quit is never reached, so the test cannot hang.
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, QCoreApplication::instance(), &QCoreApplication::quit);
  giveUp.start(20000);
  QCoreApplication::exec();
  EXPECT_EQ(answer.outcome, InetTransfer::Outcome::Cancelled) << answer.error.toStdString();
  EXPECT_EQ(answer.status, 200);
  EXPECT_GE(received, 12);
  EXPECT_LT(received, 400);
  EXPECT_FALSE(inet.StillExecuting());
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

TEST(InetTransfer, RedirectsAreFollowedOnlyToWebAddresses) {
  LocalHttpServer server;
  server.route(QStringLiteral("/p.gif"), QByteArray("GIF89a"));
  Route moved;
  moved.status = 301;
  // A relative Location, resolved against the request's address.
  moved.headers = "Location: /p.gif\r\n";
  server.route(QStringLiteral("/moved.gif"), moved);
  Route away = moved;
  away.headers = "Location: file:///etc/hostname\r\n";
  server.route(QStringLiteral("/tofile.gif"), away);
  InetTransfer inet;
  const InetTransfer::Result answer = inet.get(server.url(QStringLiteral("/moved.gif")));
  ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
  EXPECT_EQ(answer.body, QByteArray("GIF89a"));
  // A file: target is not followed: the answer fails and nothing from that location is returned.
  const InetTransfer::Result refused = inet.get(server.url(QStringLiteral("/tofile.gif")));
  EXPECT_EQ(refused.outcome, InetTransfer::Outcome::Failed);
  EXPECT_TRUE(refused.body.isEmpty());
}

TEST(InetTransfer, ARedirectNeverLeadsFromHttpsToPlainHttp) {
  struct Case {
    const char* from;
    const char* to;
    bool followed;
  };
  // mayFollowRedirect is judged on the addresses alone, so nothing under .test is contacted. The
  // scheme comparison ignores case; https may go to https, http may go to either, and a move down
  // to http or to a scheme other than the two web schemes is refused.
  for (const Case& entry : std::vector<Case>{{"https://a.test/p.gif", "https://b.test/p.gif", true},
                                             {"http://a.test/p.gif", "https://b.test/p.gif", true},
                                             {"http://a.test/p.gif", "HTTP://b.test/p.gif", true},
                                             {"https://a.test/p.gif", "http://a.test/p.gif", false},
                                             {"HTTPS://a.test/p.gif", "http://a.test/p.gif", false},
                                             {"http://a.test/p.gif", "ftp://a.test/p.gif", false},
                                             {"http://a.test/p.gif", "file:///etc/hostname", false}}) {
    SCOPED_TRACE(std::string(entry.from) + " -> " + entry.to);
    EXPECT_EQ(mayFollowRedirect(QUrl(QString::fromLatin1(entry.from)), QUrl(QString::fromLatin1(entry.to))),
              entry.followed);
  }
}

TEST(InetTransfer, ReachingTheServerHasATimeOutOfItsOwn) {
  // Takes the connection and never answers the TLS handshake.
  QTcpServer mute;
  ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
  InetTransfer inet;
  inet.setConnectTimeoutMs(300);
  QElapsedTimer clock;
  clock.start();
  const InetTransfer::Result answer = inet.get(QStringLiteral("https://127.0.0.1:%1/p.gif").arg(mute.serverPort()));
  EXPECT_EQ(answer.outcome, InetTransfer::Outcome::TimedOut) << answer.error.toStdString();
  // 250 rather than 300 leaves room for timer granularity.
  EXPECT_GE(clock.elapsed(), 250);
  EXPECT_LT(clock.elapsed(), 3000);
}

// The proxy server refuses tunnels as a stock proxy does for port 80: plain http must
// reach it as a proxy request for the whole address.
TEST(InetTransfer, PlainHttpGoesThroughAProxyAsAProxyRequest) {
  // Clears any outer proxy variables, so only the proxy given to setProxy applies.
  ProxyEnvironment environment;
  LocalHttpServer origin;
  LocalHttpServer proxy;
  origin.route(QStringLiteral("/p.gif"), QByteArray("GIF89a from the origin"));
  // The proxy's route is keyed on the whole absolute address, which is the request target a proxy
  // request carries.
  proxy.route(origin.url(QStringLiteral("/p.gif")), QByteArray("GIF89a from the proxy"));
  InetTransfer inet;
  inet.setProxy(proxy.base());
  const InetTransfer::Result answer = inet.get(origin.url(QStringLiteral("/p.gif")));
  ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
  EXPECT_EQ(answer.body, QByteArray("GIF89a from the proxy"));
  EXPECT_EQ(proxy.requests(), QStringList{origin.url(QStringLiteral("/p.gif"))});
  // The origin saw nothing: the request went only to the proxy.
  EXPECT_TRUE(origin.requests().isEmpty());
}

TEST(InetTransfer, TheEnvironmentsProxiesServeTheirOwnSchemes) {
  LocalHttpServer origin;
  LocalHttpServer proxy;
  const QString plain = origin.url(QStringLiteral("/p.gif"));
  QString secure = plain;
  // Replaces the leading "http" with "https", giving the same host and port over TLS.
  secure.replace(0, 4, QStringLiteral("https"));
  origin.route(QStringLiteral("/p.gif"), QByteArray("GIF89a from the origin"));
  proxy.route(plain, QByteArray("GIF89a from the proxy"));
  struct Case {
    const char* variable;
    const char* noProxy;
    QByteArray plainBody;  // what an http request gets
    bool secureTunnelled;  // an https request asks the proxy for a tunnel
  };
  const std::vector<Case> cases = {
      {"http_proxy", nullptr, "GIF89a from the proxy", false},
      {"all_proxy", nullptr, "GIF89a from the proxy", true},
      {"https_proxy", nullptr, "GIF89a from the origin", true},
      {"http_proxy", "127.0.0.1", "GIF89a from the origin", false},
  };
  InetTransfer inet;
  for (const Case& entry : cases) {
    SCOPED_TRACE(std::string(entry.variable) + (entry.noProxy ? " with no_proxy" : ""));
    // A fresh ProxyEnvironment per case: the variables set here are removed when the iteration
    // ends.
    ProxyEnvironment environment;
    environment.set(entry.variable, proxy.base());
    if (entry.noProxy) environment.set("no_proxy", QString::fromLatin1(entry.noProxy));
    const qsizetype before = proxy.requests().size();
    const InetTransfer::Result answer = inet.get(plain);
    ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
    EXPECT_EQ(answer.body, entry.plainBody);
    // No TLS server listens: only whether the proxy was asked for a tunnel tells.
    EXPECT_FALSE(inet.get(secure).ok());
    const QStringList asked = proxy.requests().mid(before);
    EXPECT_EQ(asked.contains(plain), entry.plainBody.endsWith("proxy"));
    EXPECT_EQ(asked.contains(origin.base().mid(7)), entry.secureTunnelled) << asked.join(' ').toStdString();
  }
}

TEST(InetTransfer, WithoutLibcurlEveryRequestFailsWithTheReasonAndNeverCrashes) {
  LocalHttpServer server;
  server.route(QStringLiteral("/p.gif"), QByteArray("GIF89a"));
  struct Case {
    const char* soname;
    const char* reason;  // dlerror()'s words, after the name
  };
  // libz is there wherever the toolkit is, and holds none of libcurl's calls.
  const std::vector<Case> cases = {
      {"libglimmerpane-no-such-curl.so.4", "cannot open shared object file"},
      {"libz.so.1", "undefined symbol: curl_global_init"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.soname);
    // While named lives, transfers look for libcurl under entry.soname, as the expected error text
    // shows.
    const CurlLibraryNamed named(entry.soname);
    const QString expected = QStringLiteral("The web cannot be reached: libcurl (%1) could not be loaded: ")
                                 .arg(QString::fromLatin1(entry.soname));
    InetTransfer inet;
    bool consumed = false;
    const InetTransfer::Result page = inet.get(server.url(QStringLiteral("/p.gif")));
    const InetTransfer::Result file = inet.getInto(server.url(QStringLiteral("/p.gif")), [&](const QByteArray&) {
      consumed = true;
      return true;
    });
    for (const InetTransfer::Result& answer : {page, file}) {
      EXPECT_EQ(answer.outcome, InetTransfer::Outcome::Failed);
      // Status 0 and the server's empty request list show that no request left the client.
      EXPECT_EQ(answer.status, 0);
      EXPECT_TRUE(answer.body.isEmpty());
      EXPECT_TRUE(answer.error.startsWith(expected)) << answer.error.toStdString();
      EXPECT_TRUE(answer.error.contains(QLatin1String(entry.reason))) << answer.error.toStdString();
    }
    EXPECT_FALSE(consumed);
    EXPECT_FALSE(inet.StillExecuting());
  }
  EXPECT_TRUE(server.requests().isEmpty());
  // Nothing of a failed look is kept: the system's library serves the next transfer.
  const InetTransfer::Result answer = InetTransfer().get(server.url(QStringLiteral("/p.gif")));
  ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
  EXPECT_EQ(answer.body, QByteArray("GIF89a"));
}
