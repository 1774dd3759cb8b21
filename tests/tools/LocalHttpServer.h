#pragma once

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

// A small HTTP/1.0 server on 127.0.0.1 for the tests, answering in the test's own thread
// (the client under test keeps the event loop turning while it waits). Besides plain
// answers it misbehaves on request: raw bytes as they stand (a body shorter than its
// length, a broken chunk), a hang-up, an answer that never ends, a connection held open,
// an answer sent a few bytes at a time. Asked as a proxy, it answers absolute addresses
// routed by their whole text and refuses every tunnel (CONNECT).
class LocalHttpServer : public QObject {
 public:
  struct Route {
    int status = 200;
    QByteArray body;
    int delayMs = 0;
    QByteArray headers;     // extra header lines, each ending in "\r\n" ("Location: /x\r\n")
    QByteArray raw;         // when set: written as it stands in place of the built answer
    bool hangUp = false;    // closes the connection without a byte of answer
    bool holdOpen = false;  // leaves the connection open after writing: the client must give up
    bool endless = false;   // after a head without length and the body, sends until the client leaves
    int dripMs = 0;         // when set: the answer goes out dripBytes at a time, one piece every dripMs
    int dripBytes = 1;
  };
  static Route plain(int status, QByteArray body, int delayMs = 0) {
    Route route;
    route.status = status;
    route.body = std::move(body);
    route.delayMs = delayMs;
    return route;
  }
  // An endless answer stops by itself after this many bytes, whatever the client does.
  static constexpr qint64 kEndlessCap = 64LL * 1024 * 1024;

  LocalHttpServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onRead(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }

  void route(const QString& path, Route answer) { routes_.insert(path, std::move(answer)); }
  void route(const QString& path, const QByteArray& body, int status = 200, int delayMs = 0) {
    routes_.insert(path, plain(status, body, delayMs));
  }
  QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  QString url(const QString& path) const { return base() + path; }
  // Request targets as received, path and query.
  const QStringList& requests() const { return requests_; }
  // Bytes of body sent by endless answers so far.
  qint64 endlessBytesSent() const { return endlessSent_; }
  // Bytes of dripping answers (head and body) sent so far.
  qint64 drippedBytes() const { return *dripped_; }

 private:
  void onRead(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    // A client that does not speak plain HTTP (a TLS handshake) is told so at once.
    if (!buffer.isEmpty() && (buffer[0] < 'A' || buffer[0] > 'Z')) {
      buffers_.remove(socket);
      socket->abort();
      return;
    }
    if (!buffer.contains("\r\n\r\n")) return;
    const QList<QByteArray> first = buffer.left(buffer.indexOf("\r\n")).split(' ');
    const QString target = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
    buffers_.remove(socket);
    requests_ << target;
    const QString path = target.section(QLatin1Char('?'), 0, 0);
    const Route answer =
        first.value(0) == "CONNECT" ? plain(403, "no tunnels") : routes_.value(path, plain(404, "not found"));
    QPointer<QTcpSocket> guard(socket);
    auto reply = [this, guard, answer] {
      if (!guard) return;
      if (answer.hangUp) {
        guard->abort();
        return;
      }
      if (answer.endless) return sendEndless(guard, answer);
      QByteArray bytes = answer.raw;
      if (bytes.isEmpty())
        bytes = "HTTP/1.0 " + QByteArray::number(answer.status) +
                " X\r\nContent-Length: " + QByteArray::number(answer.body.size()) + "\r\n" + answer.headers +
                "Connection: close\r\n\r\n" + answer.body;
      if (answer.dripMs > 0) return sendDripping(guard, bytes, answer);
      guard->write(bytes);
      if (!answer.holdOpen) guard->disconnectFromHost();
    };
    if (answer.delayMs > 0)
      QTimer::singleShot(answer.delayMs, this, reply);
    else
      reply();
  }

  void sendDripping(const QPointer<QTcpSocket>& socket, const QByteArray& bytes, const Route& answer) {
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, bytes, sent, answer, dripped = dripped_] {
      if (!socket || socket->state() != QAbstractSocket::ConnectedState) return timer->stop();
      *dripped += socket->write(bytes.mid(*sent, answer.dripBytes));
      *sent += answer.dripBytes;
      if (*sent < bytes.size()) return;
      timer->stop();
      if (!answer.holdOpen) socket->disconnectFromHost();
    });
    timer->start(answer.dripMs);
  }

  void sendEndless(const QPointer<QTcpSocket>& socket, const Route& answer) {
    socket->write("HTTP/1.0 " + QByteArray::number(answer.status) + " X\r\n" + answer.headers +
                  "Connection: close\r\n\r\n" + answer.body);
    auto sent = std::make_shared<qint64>(0);
    auto more = [this, socket, sent] {
      if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
      const QByteArray piece(64 * 1024, 'x');
      while (socket->bytesToWrite() < 4 * piece.size()) {
        if (*sent >= kEndlessCap) {
          socket->disconnectFromHost();
          return;
        }
        socket->write(piece);
        *sent += piece.size();
        endlessSent_ += piece.size();
      }
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
  }

  QTcpServer server_;
  QHash<QString, Route> routes_;
  QHash<QTcpSocket*, QByteArray> buffers_;
  QStringList requests_;
  qint64 endlessSent_ = 0;
  std::shared_ptr<qint64> dripped_ = std::make_shared<qint64>(0);
};
