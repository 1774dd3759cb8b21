#pragma once

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// A small HTTP/1.0 server on 127.0.0.1 for the tests, answering in the test's own thread
// (the client under test keeps the event loop turning while it waits).
class LocalHttpServer : public QObject {
 public:
  struct Route {
    int status = 200;
    QByteArray body;
    int delayMs = 0;
  };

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
    routes_.insert(path, Route{status, body, delayMs});
  }
  QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  QString url(const QString& path) const { return base() + path; }
  // Request targets as received, path and query.
  const QStringList& requests() const { return requests_; }

 private:
  void onRead(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    if (!buffer.contains("\r\n\r\n")) return;
    const QList<QByteArray> first = buffer.left(buffer.indexOf("\r\n")).split(' ');
    const QString target = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
    buffers_.remove(socket);
    requests_ << target;
    const QString path = target.section(QLatin1Char('?'), 0, 0);
    const Route answer = routes_.value(path, Route{404, "not found"});
    QPointer<QTcpSocket> guard(socket);
    auto reply = [guard, answer] {
      if (!guard) return;
      QByteArray head = "HTTP/1.0 " + QByteArray::number(answer.status) +
                        " X\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                        "\r\nConnection: close\r\n\r\n";
      guard->write(head + answer.body);
      guard->disconnectFromHost();
    };
    if (answer.delayMs > 0)
      QTimer::singleShot(answer.delayMs, this, reply);
    else
      reply();
  }

  QTcpServer server_;
  QHash<QString, Route> routes_;
  QHash<QTcpSocket*, QByteArray> buffers_;
  QStringList requests_;
};
