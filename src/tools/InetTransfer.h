#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>
#include <functional>

// The program's HTTP client for pages, pictures and the update check. A request runs
// while the caller's thread keeps serving its event loop, so a Cancel button stays
// usable; the cancel question is asked between turns and aborts the request.
class InetTransfer {
 public:
  enum class Outcome { Ok, Failed, TimedOut, Cancelled };
  struct Result {
    Outcome outcome = Outcome::Failed;
    int status = 0;  // the HTTP status, 0 when none arrived
    QByteArray body;
    QString error;
    bool ok() const { return outcome == Outcome::Ok; }
  };

  InetTransfer();

  // The whole request, from sending to the last byte, must end within this time.
  void setRequestTimeout(int seconds) { timeoutMs_ = seconds * 1000; }
  void setRequestTimeoutMs(int milliseconds) { timeoutMs_ = milliseconds; }
  int requestTimeoutMs() const { return timeoutMs_; }
  // An answer longer than this many bytes is refused (0: no limit).
  void setMaxBytes(qint64 bytes) { maxBytes_ = bytes; }

  // GET of an http or https address. Only an answer with a 2xx status counts as Ok: an
  // error page is never taken for the document.
  Result get(const QString& url, const std::function<bool()>& cancelRequested = {});

  // True while a request runs.
  bool StillExecuting() const { return running_; }

 private:
  QNetworkAccessManager manager_;
  int timeoutMs_ = 50000;
  qint64 maxBytes_ = 0;
  bool running_ = false;
};
