#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QTcpSocket;

// One HTTP/1.1 GET over its own connection, read with every framing checked: the body must
// end where its length, its last chunk or (without either) the server's close says, and
// anything else - a connection lost early, a chunk size that is no number - is an error.
// Redirects are followed up to a bound and never from https down to http. The exchange is
// driven by the caller's event loop; `finished` is called once.
class HttpExchange {
 public:
  struct Handlers {
    // Each piece of the final answer's body (a 2xx status only); false stops the exchange.
    std::function<bool(const QByteArray&)> body;
    // The end: an empty error means the whole answer arrived.
    std::function<void(int status, const QString& error)> finished;
  };

  // No answer's body, error pages and redirects included, may be longer than maxBodyBytes:
  // a longer one, or one announced longer, ends the exchange with an error at once.
  HttpExchange(const QUrl& url, int maxRedirects, qint64 maxBodyBytes, Handlers handlers);
  ~HttpExchange();
  HttpExchange(const HttpExchange&) = delete;
  HttpExchange& operator=(const HttpExchange&) = delete;

  void start();
  // Closes the connection at once; `finished` is not called afterwards.
  void stop();

  // The raw bytes read on all connections so far (heads, bodies of every hop).
  qint64 bytesRead() const { return bytesRead_; }
  // The final answer's Content-Type header, empty when it had none.
  QString contentType() const { return contentType_; }

 private:
  enum class Framing { Length, Chunked, UntilClose, None };
  enum class ChunkState { Size, Data, DataEnd };

  void connectTo(const QUrl& url);
  void onReadyRead();
  void onClosed();
  void process();
  bool parseHead();
  void parseBody();
  bool deliver(const QByteArray& piece);
  void finish(const QString& error);
  void dropSocket();

  QUrl url_;
  int redirectsLeft_;
  qint64 maxBodyBytes_;
  qint64 bodyBytes_ = 0;
  Handlers handlers_;
  std::unique_ptr<QTcpSocket> socket_;
  QByteArray buffer_;
  bool inBody_ = false;
  bool done_ = false;
  int status_ = 0;
  Framing framing_ = Framing::None;
  qint64 remaining_ = 0;  // of the body (Length) or of the current chunk (Chunked)
  ChunkState chunkState_ = ChunkState::Size;
  QUrl redirect_;
  qint64 bytesRead_ = 0;
  QString contentType_;
};
