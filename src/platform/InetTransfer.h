#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The program's HTTP client for pages, pictures and the update check (http and https,
// redirects followed, never from https down to http, TLS checked against the system's
// certificates, proxies taken from the environment as other programs do). A request runs
// while the caller's thread keeps serving its event loop, so a Cancel button stays
// usable; the cancel question is asked between turns and aborts the request. A request
// that the program's quitting ends (which ends every event loop) is Cancelled.
//
// Every answer is bounded: a server that sends without end, or announces more than the
// request may take, is cut off, so a page or picture can never take all memory. A slow
// answer that keeps arriving is never cut; one that stops arriving is.
class InetTransfer {
 public:
  enum class Outcome { Ok, Failed, TimedOut, Cancelled };
  struct Result {
    Outcome outcome = Outcome::Failed;
    int status = 0;   // the HTTP status, 0 when none arrived
    QByteArray body;  // only for get(); a streamed body went to its consumer
    QString error;
    QString contentType;  // the answer's Content-Type header, empty when none
    bool ok() const { return outcome == Outcome::Ok; }
  };
  // Takes each piece of the body as it arrives; false ends the transfer as failed (a full
  // disk, for instance).
  using Consumer = std::function<bool(const QByteArray&)>;

  // A picture (the same bound as a picture address given on the command line).
  static constexpr qint64 kMaxDownloadBytes = 256LL * 1024 * 1024;
  // A web page read whole as text for its picture addresses.
  static constexpr qint64 kMaxPageBytes = 16LL * 1024 * 1024;
  // The update server's answer: a few lines.
  static constexpr qint64 kMaxAnswerBytes = 1024LL * 1024;
  // A server that sends the client round in circles is left after this many hops.
  static constexpr int kMaxRedirects = 10;

  // Reaching the server (name look-up, connection, TLS handshake) must end within this time.
  void setConnectTimeoutMs(int milliseconds) { connectTimeoutMs_ = qMax(1, milliseconds); }
  int connectTimeoutMs() const { return connectTimeoutMs_; }
  // Once connected, an answer that arrives slower than one byte a second over this long a
  // stretch ends the request as TimedOut; there is no limit on the request as a whole.
  void setNoProgressTimeout(int seconds) { setNoProgressTimeoutMs(seconds * 1000); }
  void setNoProgressTimeoutMs(int milliseconds) { noProgressMs_ = qMax(1, milliseconds); }
  int noProgressTimeoutMs() const { return noProgressMs_; }
  // The proxy for every address ("http://host:port"), in place of the environment's
  // http_proxy, https_proxy, all_proxy and no_proxy; empty (the default) uses those.
  void setProxy(const QString& proxy) { proxy_ = proxy; }
  QString proxy() const { return proxy_; }
  // No answer of this transfer may be longer than this many bytes (kMaxDownloadBytes
  // unless set); get() may bound its own request further.
  void setMaxBytes(qint64 bytes) { maxBytes_ = bytes > 0 ? bytes : kMaxDownloadBytes; }
  qint64 maxBytes() const { return maxBytes_; }

  // GET of an http or https address, the body kept in memory: for pages and answers, which
  // are small. Only a complete answer with a 2xx status counts as Ok: an error page, a
  // body cut short or one larger than maxBytes (and the transfer's own bound) never does.
  // A body sent compressed (Content-Encoding, Transfer-Encoding) arrives decoded.
  Result get(const QString& url, const std::function<bool()>& cancelRequested = {}, qint64 maxBytes = kMaxPageBytes);

  // The same, the body handed to `consume` piece by piece as it arrives (only a 2xx answer's
  // body); bounded by maxBytes(). This is how a file is fetched, so an answer that holds no
  // file - 204, 205 or an empty body - fails too. The caller keeps what it was given only
  // when the result is Ok.
  Result getInto(const QString& url, const Consumer& consume, const std::function<bool()>& cancelRequested = {});

  // True while a request runs.
  bool StillExecuting() const { return running_; }

 private:
  Result run(const QString& url, const Consumer& consume, const std::function<bool()>& cancelRequested, qint64 limit,
             bool needsBody);

  int connectTimeoutMs_ = 30000;
  int noProgressMs_ = 30000;
  QString proxy_;
  qint64 maxBytes_ = kMaxDownloadBytes;
  bool running_ = false;
};
