#include "platform/InetTransfer.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrl>

#include "platform/HttpExchange.h"

InetTransfer::Result InetTransfer::get(const QString& url, const std::function<bool()>& cancelRequested,
                                       qint64 maxBytes) {
  QByteArray body;
  Result result = run(
      url,
      [&body](const QByteArray& piece) {
        body += piece;
        return true;
      },
      cancelRequested, qMin(maxBytes, maxBytes_));
  if (result.ok()) result.body = std::move(body);
  return result;
}

InetTransfer::Result InetTransfer::getInto(const QString& url, const Consumer& consume,
                                           const std::function<bool()>& cancelRequested) {
  return run(url, consume, cancelRequested, maxBytes_);
}

InetTransfer::Result InetTransfer::run(const QString& url, const Consumer& consume,
                                       const std::function<bool()>& cancelRequested, qint64 limit) {
  Result result;
  const QUrl address(url, QUrl::StrictMode);
  const QString scheme = address.scheme().toLower();
  if (!address.isValid() || address.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    result.error = QStringLiteral("Unsupported address");
    return result;
  }

  enum class Stop { None, Finished, TimedOut, Cancelled, NotTaken };
  Stop stop = Stop::None;
  QString failure;
  QEventLoop loop;
  const auto halt = [&](Stop why) {
    if (stop == Stop::None) stop = why;
    loop.quit();
  };
  HttpExchange::Handlers handlers;
  handlers.body = [&](const QByteArray& piece) {
    if (!consume || consume(piece)) return true;
    halt(Stop::NotTaken);
    return false;
  };
  handlers.finished = [&](int status, const QString& error) {
    result.status = status;
    failure = error;
    halt(Stop::Finished);
  };
  HttpExchange exchange(address, kMaxRedirects, limit, std::move(handlers));

  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { halt(Stop::TimedOut); });
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (cancelRequested && cancelRequested()) halt(Stop::Cancelled);
  });
  running_ = true;
  exchange.start();
  deadline.start(timeoutMs_);
  poll.start(20);
  if (stop == Stop::None) loop.exec();
  poll.stop();
  deadline.stop();
  exchange.stop();
  running_ = false;
  result.contentType = exchange.contentType();

  switch (stop) {
    case Stop::Cancelled: result.outcome = Outcome::Cancelled; break;
    case Stop::TimedOut:
      result.outcome = Outcome::TimedOut;
      result.error = QStringLiteral("The request timed out");
      break;
    case Stop::NotTaken: result.error = QStringLiteral("The answer could not be stored"); break;
    default:
      if (!failure.isEmpty()) {
        // A connection lost in the middle of the body, a broken chunk, a redirect loop:
        // the status may well have been 2xx, but the document is not whole.
        result.error = failure;
      } else if (result.status < 200 || result.status > 299) {
        result.error = QStringLiteral("HTTP status %1").arg(result.status);
      } else {
        result.outcome = Outcome::Ok;
      }
  }
  return result;
}
