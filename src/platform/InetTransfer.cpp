/*
 * Fetches one http or https address with libcurl while a local QEventLoop keeps the thread's
 * events flowing. run checks the address and sets up one easy handle whose callbacks share an
 * Exchange, which counts bytes and records why a callback aborted; the handle then goes to a
 * CurlEventLoop. Redirects are taken by hand: hopDone checks each Location and re-adds the same
 * handle for the next hop. A 20 ms timer asks the cancel question and feeds ProgressWatch. When
 * the loop ends, the stop reason, the callbacks' failure and curl's code are mapped to a Result in
 * a fixed order.
 */
#include "platform/InetTransfer.h"

#include <curl/curl.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <deque>

#include "platform/CurlEventLoop.h"
#include "platform/CurlLibrary.h"
#include "platform/RedirectRule.h"

namespace {

// Only these statuses are followed, and only when curl reports a redirect address.
bool isRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool isSuccess(long status) { return status >= 200 && status <= 299; }

QString tooLarge(qint64 limit) { return QStringLiteral("The answer is larger than %1 bytes").arg(limit); }

// What one request has seen so far, shared with curl's callbacks.
struct Exchange {
  // Set once by run; onBody uses these two to read the current status.
  const CurlLibrary* curl = nullptr;
  CURL* easy = nullptr;
  // Points at run's Consumer, which may be empty; when it is, no body is passed on.
  const InetTransfer::Consumer* consume = nullptr;
  qint64 limit = 0;
  // Bytes as they come off the network (a compressed body, framing) may exceed what they
  // decode to by a little; an endless stream that decodes to nothing may not.
  qint64 rawLimit = 0;
  // Why a callback aborted the transfer; run checks this before curl's code, which would show only
  // a generic write or abort error.
  enum class Failure { None, TooLarge, NotTaken } failure = Failure::None;
  // The hop under way.
  qint64 bodyBytes = 0;  // decoded, error pages and redirects included
  // The raw bytes curl has reported for this hop, so each progress call adds only the new ones to
  // received.
  curl_off_t hopReceived = 0;
  // Set once a connection is up; until then the progress watch does not count time.
  bool connected = false;
  // All hops: heads and raw bodies, what the no-progress rule counts.
  qint64 received = 0;
  char errorText[CURL_ERROR_SIZE] = {};
};

// Runs for every body byte of every hop: the count includes error pages and redirects, so no
// answer exceeds limit, but only a 2xx body with bytes goes to the consumer.
size_t onBody(char* data, size_t size, size_t count, void* state) {
  auto& exchange = *static_cast<Exchange*>(state);
  const size_t bytes = size * count;
  exchange.bodyBytes += static_cast<qint64>(bytes);
  if (exchange.bodyBytes > exchange.limit) {
    exchange.failure = Exchange::Failure::TooLarge;
    return CURL_WRITEFUNC_ERROR;
  }
  long status = 0;
  exchange.curl->easyGetinfo(exchange.easy, CURLINFO_RESPONSE_CODE, &status);
  // The status is read on each call, so a redirect's body is counted but never consumed.
  if (!isSuccess(status) || !*exchange.consume || bytes == 0) return bytes;
  if ((*exchange.consume)(QByteArray(data, static_cast<qsizetype>(bytes)))) return bytes;
  // Returning the error value makes curl stop the transfer when the consumer refuses a piece.
  exchange.failure = Exchange::Failure::NotTaken;
  return CURL_WRITEFUNC_ERROR;
}

size_t onHeader(char*, size_t size, size_t count, void* state) {
  // Header bytes count as progress too, so a server that sends its headers slowly is not taken for
  // stalled.
  static_cast<Exchange*>(state)->received += static_cast<qint64>(size * count);
  return size * count;
}

int onProgress(void* state, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t) {
  auto& exchange = *static_cast<Exchange*>(state);
  // downloaded is the hop's running total of raw bytes; only the increase since the last call is
  // added to received, which spans all hops.
  if (downloaded > exchange.hopReceived) {
    exchange.received += downloaded - exchange.hopReceived;
    exchange.hopReceived = downloaded;
  }
  // Past rawLimit the nonzero return makes curl abort the transfer.
  if (downloaded <= exchange.rawLimit) return 0;
  exchange.failure = Exchange::Failure::TooLarge;
  return 1;
}

int onConnected(void* state, char*, char*, int, int) {
  // libcurl calls this once the connection is made, before the request is sent.
  static_cast<Exchange*>(state)->connected = true;
  return CURL_PREREQFUNC_OK;
}

// The no-progress rule: fewer bytes than one a second over the last `windowMs` of a
// connected request.
class ProgressWatch {
 public:
  // Bytes needed per window, one a second and at least one: 30000 ms needs 30, 500 ms needs 1.
  explicit ProgressWatch(int windowMs) : windowMs_(windowMs), minBytes_(qMax<qint64>(1, windowMs / 1000)) {}
  // Dropping every sample means no window can be full until samples build up again.
  void restart() { samples_.clear(); }
  // The front ends up as the newest sample at least windowMs_ old, if one exists. With a 30000 ms
  // window, samples of 100 bytes at 0 ms and 120 bytes at 30000 ms differ by 20, fewer than 30, so
  // the request is stalled.
  bool stalled(qint64 nowMs, qint64 received) {
    samples_.push_back({nowMs, received});
    while (samples_.size() >= 2 && samples_[1].first <= nowMs - windowMs_) samples_.pop_front();
    return samples_.front().first <= nowMs - windowMs_ && received - samples_.front().second < minBytes_;
  }

 private:
  int windowMs_;
  qint64 minBytes_;
  std::deque<std::pair<qint64, qint64>> samples_;
};

}  // namespace

InetTransfer::Result InetTransfer::get(const QString& url, const std::function<bool()>& cancelRequested,
                                       qint64 maxBytes) {
  QByteArray body;
  Result result = run(
      url,
      [&body](const QByteArray& piece) {
        body += piece;
        return true;
      },
      cancelRequested, qMin(maxBytes, maxBytes_), false);
  // The collected body is dropped unless the whole answer was Ok.
  if (result.ok()) result.body = std::move(body);
  return result;
}

InetTransfer::Result InetTransfer::getInto(const QString& url, const Consumer& consume,
                                           const std::function<bool()>& cancelRequested) {
  // Streams under the transfer's own bound and requires a body, since this fetches files.
  return run(url, consume, cancelRequested, maxBytes_, true);
}

InetTransfer::Result InetTransfer::run(const QString& url, const Consumer& consume,
                                       const std::function<bool()>& cancelRequested, qint64 limit, bool needsBody) {
  Result result;
  // A strict parse that needs a host: relative or malformed addresses never reach curl.
  const QUrl address(url, QUrl::StrictMode);
  const QString scheme = address.scheme().toLower();
  if (!address.isValid() || address.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    result.error = QStringLiteral("Unsupported address");
    return result;
  }
  QString unavailable;
  const CurlLibrary* const curl = CurlLibrary::open(&unavailable);
  if (!curl) {
    result.error = QStringLiteral("The web cannot be reached: %1").arg(unavailable);
    return result;
  }
  CURL* easy = curl->easyInit();
  if (!easy) {
    result.error = QStringLiteral("The transfer could not be set up");
    return result;
  }

  Exchange exchange;
  exchange.curl = curl;
  exchange.easy = easy;
  exchange.consume = &consume;
  exchange.limit = limit;
  // Leaves room for compression and framing overhead: a limit of 1 MiB gives 1 MiB + 64 KiB + 64
  // KiB.
  exchange.rawLimit = limit + limit / 16 + 64 * 1024;
  const QByteArray proxy = proxy_.toUtf8();
  curl->easySetopt(easy, CURLOPT_URL, address.toString(QUrl::FullyEncoded).toUtf8().constData());
  curl->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Each hop is checked here before it is taken (see below).
  curl->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl->easySetopt(easy, CURLOPT_USERAGENT, "Glimmerpane");
  // An empty string asks curl to offer, and decode, every content encoding it supports.
  curl->easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  // Without asking, a newer libcurl passes a transfer coding other than chunked through
  // undecoded.
  curl->easySetopt(easy, CURLOPT_TRANSFER_ENCODING, 1L);
  // A server that announces a larger size is refused up front, which curl reports as
  // CURLE_FILESIZE_EXCEEDED.
  curl->easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
  curl->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeoutMs_));
  curl->easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl->easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
  // curl writes its own message for a failure here; it is preferred below over curl's generic text
  // for the code.
  curl->easySetopt(easy, CURLOPT_ERRORBUFFER, exchange.errorText);
  curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, &onBody);
  curl->easySetopt(easy, CURLOPT_WRITEDATA, &exchange);
  curl->easySetopt(easy, CURLOPT_HEADERFUNCTION, &onHeader);
  curl->easySetopt(easy, CURLOPT_HEADERDATA, &exchange);
  curl->easySetopt(easy, CURLOPT_XFERINFOFUNCTION, &onProgress);
  curl->easySetopt(easy, CURLOPT_XFERINFODATA, &exchange);
  curl->easySetopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl->easySetopt(easy, CURLOPT_PREREQFUNCTION, &onConnected);
  curl->easySetopt(easy, CURLOPT_PREREQDATA, &exchange);
  if (!proxy.isEmpty()) {
    curl->easySetopt(easy, CURLOPT_PROXY, proxy.constData());
    // An empty no-proxy list sends every host through the set proxy, even those the environment's
    // no_proxy would exempt.
    curl->easySetopt(easy, CURLOPT_NOPROXY, "");
  }

  enum class Stop { None, Finished, Stalled, Cancelled };
  Stop stop = Stop::None;
  CURLcode code = CURLE_OK;
  QString redirectFailure;
  int redirectsLeft = kMaxRedirects;
  QEventLoop loop;
  // The first reason sticks: a cancel that comes after the last hop finished does not replace
  // Finished.
  const auto halt = [&](Stop why) {
    if (stop == Stop::None) stop = why;
    loop.quit();
  };
  std::unique_ptr<CurlEventLoop> driver;
  // Runs when a hop ends. Anything but a redirect with an address ends the request; a redirect
  // that passes the checks is taken on the same handle after the per-hop counters are reset, while
  // received keeps counting across hops.
  const auto hopDone = [&](CURL*, CURLcode outcome) {
    code = outcome;
    long status = 0;
    char* location = nullptr;
    curl->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl->easyGetinfo(easy, CURLINFO_REDIRECT_URL, &location);
    if (outcome != CURLE_OK || !isRedirect(status) || !location) return halt(Stop::Finished);
    // curl gives the hop's address resolved against the current one.
    const QByteArray next(location);
    char* current = nullptr;
    curl->easyGetinfo(easy, CURLINFO_EFFECTIVE_URL, &current);
    // With kMaxRedirects at 10, ten redirects are taken and the eleventh fails.
    if (redirectsLeft-- <= 0) {
      redirectFailure = QStringLiteral("Too many redirects");
    } else if (!current || !mayFollowRedirect(QUrl(QString::fromUtf8(current)), QUrl(QString::fromUtf8(next)))) {
      redirectFailure = QStringLiteral("Redirect to an address that is not followed");
    }
    if (!redirectFailure.isEmpty()) return halt(Stop::Finished);
    // Removing and re-adding the handle starts a fresh transfer to the new address.
    driver->remove(easy);
    exchange.bodyBytes = 0;
    exchange.hopReceived = 0;
    exchange.connected = false;
    curl->easySetopt(easy, CURLOPT_URL, next.constData());
    if (!driver->add(easy)) halt(Stop::Finished);
  };
  // Built after hopDone because it takes that callback; hopDone reaches it through the reference
  // it captured.
  driver = std::make_unique<CurlEventLoop>(*curl, hopDone);

  QElapsedTimer clock;
  ProgressWatch progress(noProgressMs_);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (cancelRequested && cancelRequested()) return halt(Stop::Cancelled);
    // Reaching the server has a time-out of its own.
    if (!exchange.connected) return progress.restart();
    // received holds headers and raw body bytes of every hop, so a slow but steady answer never
    // counts as stalled.
    if (progress.stalled(clock.elapsed(), exchange.received)) halt(Stop::Stalled);
  });
  running_ = true;
  clock.start();
  poll.start(20);
  // If the handle cannot be added, the loop is skipped and the result reads as a setup failure.
  if (!driver->add(easy)) {
    code = CURLE_FAILED_INIT;
    stop = Stop::Finished;
  }
  if (stop == Stop::None) loop.exec();
  // The loop also ends when the program quits, and then the request stopped wherever it
  // was: a status of 200 and no error from curl say nothing about the rest of the answer.
  if (stop == Stop::None) stop = Stop::Cancelled;
  poll.stop();

  long status = 0;
  // Read before cleanup, since the content-type string belongs to the handle; after a refused
  // redirect these describe the redirect's answer.
  curl->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  result.status = static_cast<int>(status);
  char* contentType = nullptr;
  if (curl->easyGetinfo(easy, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
    result.contentType = QString::fromLatin1(contentType);
  driver->remove(easy);
  driver.reset();
  curl->easyCleanup(easy);
  running_ = false;

  // A cancel or a stall wins over anything curl reported, since the transfer was cut off here.
  switch (stop) {
    case Stop::Cancelled: result.outcome = Outcome::Cancelled; return result;
    case Stop::Stalled:
      result.outcome = Outcome::TimedOut;
      result.error = QStringLiteral("The answer stopped arriving");
      return result;
    default: break;
  }
  // The callbacks' own reasons come first, because their aborts reach curl's code only as generic
  // write or callback errors.
  if (exchange.failure == Exchange::Failure::TooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = tooLarge(limit);
  } else if (exchange.failure == Exchange::Failure::NotTaken) {
    result.error = QStringLiteral("The answer could not be stored");
  } else if (!redirectFailure.isEmpty()) {
    result.error = redirectFailure;
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    result.outcome = Outcome::TimedOut;
    result.error = QStringLiteral("The server could not be reached in time");
  } else if (code != CURLE_OK) {
    // A connection lost in the middle of the body, a broken chunk, a bad certificate: the
    // status may well have been 2xx, but the document is not whole or not trusted.
    result.error =
        exchange.errorText[0] ? QString::fromUtf8(exchange.errorText) : QString::fromUtf8(curl->easyStrerror(code));
  } else if (!isSuccess(status)) {
    result.error = QStringLiteral("HTTP status %1").arg(status);
  } else if (needsBody && (status == 204 || status == 205 || exchange.bodyBytes == 0)) {
    result.error = QStringLiteral("The answer holds no file");
  } else {
    result.outcome = Outcome::Ok;
  }
  return result;
}
