/*
 * Runs one GET synchronously by spinning a local QEventLoop until the reply finishes, the deadline
 * fires, the cancel callback says yes or the answer exceeds the size bound. Each exit only sets a
 * flag. After the loop these are turned into a Result in a fixed order: cancel, size, time-out,
 * network error, then status. running_ is true from sending until the result is built.
 */
#include "tools/InetTransfer.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

InetTransfer::InetTransfer() {
  // Never follow a redirect from https down to http.
  manager_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

InetTransfer::Result InetTransfer::get(const QString& url, const std::function<bool()>& cancelRequested) {
  Result result;
  // An address that fails strict parsing, or that uses any scheme other than http or https,
  // returns Failed with status 0 and sends nothing.
  const QUrl address(url, QUrl::StrictMode);
  const QString scheme = address.scheme().toLower();
  if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    result.error = QStringLiteral("Unsupported address");
    return result;
  }
  QNetworkRequest request(address);
  // Qt's transfer timeout measures inactivity; the deadline timer below bounds the whole request.
  request.setTransferTimeout(timeoutMs_);
  running_ = true;
  QNetworkReply* reply = manager_.get(request);

  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  bool timedOut = false;
  QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    loop.quit();
  });
  QTimer poll;
  bool cancelled = false;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (cancelRequested && cancelRequested()) {
      cancelled = true;
      loop.quit();
    }
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  bool tooLarge = false;
  if (maxBytes_ > 0) {
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
      if (received > maxBytes_ || total > maxBytes_) {
        tooLarge = true;
        loop.quit();
      }
    });
  }
  deadline.start(timeoutMs_);
  // The cancel question has no signal, so it is polled every 20 ms.
  poll.start(20);
  // A reply that has already finished emitted its signal before the connection, so waiting for it
  // would never end.
  if (!reply->isFinished()) loop.exec();
  poll.stop();
  deadline.stop();

  // Reached after a cancel, an oversize answer or the deadline; the abort stops the transfer
  // before its status is read.
  if (!reply->isFinished()) reply->abort();
  result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (cancelled) {
    result.outcome = Outcome::Cancelled;
  } else if (tooLarge) {
    result.error = QStringLiteral("The answer is larger than %1 bytes").arg(maxBytes_);
  } else if (timedOut || reply->error() == QNetworkReply::OperationCanceledError ||
             reply->error() == QNetworkReply::TimeoutError) {
    // Qt's own transfer timeout ends a reply with OperationCanceledError, so that error counts as
    // a time-out as well.
    result.outcome = Outcome::TimedOut;
    result.error = QStringLiteral("The request timed out");
  } else if (reply->error() != QNetworkReply::NoError && (result.status < 200 || result.status > 299)) {
    // A network error is reported only when the status lies outside 2xx, for example a 404 or no
    // status at all.
    result.error = reply->errorString();
  } else if (result.status < 200 || result.status > 299) {
    result.error = QStringLiteral("HTTP status %1").arg(result.status);
  } else {
    result.outcome = Outcome::Ok;
    result.body = reply->readAll();
  }
  // The reply belongs to the manager, so it is released through the event loop rather than deleted
  // here.
  reply->deleteLater();
  running_ = false;
  return result;
}
