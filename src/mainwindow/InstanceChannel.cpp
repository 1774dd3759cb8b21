#include "mainwindow/InstanceChannel.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>
#include <cerrno>

namespace {

constexpr char kRequestMagic[4] = {'G', 'P', 'H', '1'};
constexpr char kReplyMagic[4] = {'G', 'P', 'R', '1'};
constexpr int kRequestHeader = 8;  // magic, 32-bit length
constexpr int kReplyHeader = 9;    // magic, status byte, 32-bit length
constexpr quint8 kAccepted = 1;
constexpr quint8 kRefused = 2;
// A client that connects and never finishes its request is dropped after this time.
constexpr int kIdleClientMs = 10000;

QByteArray lengthField(qsizetype length) {
  QByteArray field(4, '\0');
  qToBigEndian(static_cast<quint32>(length), field.data());
  return field;
}

quint32 lengthAt(const QByteArray& bytes, int offset) { return qFromBigEndian<quint32>(bytes.constData() + offset); }

// Reads exactly `count` bytes within the deadline; empty on failure.
QByteArray readExactly(QLocalSocket& socket, qint64 count, const QDeadlineTimer& deadline) {
  QByteArray data;
  while (data.size() < count) {
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
      return {};
    data += socket.read(count - data.size());
    if (deadline.hasExpired() && data.size() < count) return {};
  }
  return data;
}

// An exclusive flock on a file that is never removed (removing it would let two starts
// lock two different files). Released when the holder ends, however it ends.
class StartLock {
 public:
  explicit StartLock(const QString& path) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
    }
  }
  ~StartLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  StartLock(const StartLock&) = delete;
  StartLock& operator=(const StartLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace

namespace InstanceChannel {

QString socketName(const QString& programFolder) {
  QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::tempPath();
  const QByteArray folderHash =
      QCryptographicHash::hash(QDir::cleanPath(programFolder).toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
  return folder + QStringLiteral("/glimmerpane-%1-%2.sock").arg(::getuid()).arg(QString::fromLatin1(folderHash));
}

Reply handOver(const QString& socketName, const QString& argument, int connectTimeoutMs, int replyTimeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(socketName);
  if (!socket.waitForConnected(connectTimeoutMs)) return {Outcome::NoInstance, QString()};

  const QByteArray payload = argument.toUtf8();
  if (payload.size() > kMaxPayloadBytes) return {Outcome::Failed, QStringLiteral("Argument too long.")};
  QByteArray request(kRequestMagic, 4);
  request += lengthField(payload.size());
  request += payload;
  socket.write(request);
  if (!socket.waitForBytesWritten(connectTimeoutMs)) return {Outcome::Failed, socket.errorString()};

  const QDeadlineTimer deadline(replyTimeoutMs);
  const QByteArray header = readExactly(socket, kReplyHeader, deadline);
  if (header.size() != kReplyHeader || !header.startsWith(QByteArray(kReplyMagic, 4)))
    return {Outcome::Failed, QStringLiteral("No answer from the running instance.")};
  const quint8 status = static_cast<quint8>(header.at(4));
  const quint32 length = lengthAt(header, 5);
  if (length > quint32(kMaxPayloadBytes)) return {Outcome::Failed, QStringLiteral("Malformed answer.")};
  const QByteArray message = length ? readExactly(socket, length, deadline) : QByteArray();
  if (message.size() != qsizetype(length)) return {Outcome::Failed, QStringLiteral("Incomplete answer.")};
  const Outcome outcome = status == kAccepted  ? Outcome::Accepted
                          : status == kRefused ? Outcome::Refused
                                               : Outcome::Failed;
  return {outcome, QString::fromUtf8(message)};
}

}  // namespace InstanceChannel

InstanceServer::InstanceServer(QString socketName, Handler handler, QObject* parent)
    : QObject(parent),
      socketName_(std::move(socketName)),
      handler_(std::move(handler)),
      server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &InstanceServer::acceptConnections);
}

InstanceServer::~InstanceServer() { close(); }

InstanceServer::ListenResult InstanceServer::listen() {
  if (server_->isListening()) return ListenResult::Listening;
  const StartLock lock(socketName_ + QStringLiteral(".lock"));
  if (!lock.held()) qWarning("Glimmerpane: cannot lock %s.lock", qUtf8Printable(socketName_));
  // Someone answering there is a running instance (listening would replace its socket);
  // otherwise a socket left there is stale.
  QLocalSocket probe;
  probe.connectToServer(socketName_);
  if (probe.waitForConnected(500)) return ListenResult::InstanceRunning;
  QLocalServer::removeServer(socketName_);
  return server_->listen(socketName_) ? ListenResult::Listening : ListenResult::Failed;
}

bool InstanceServer::isListening() const { return server_->isListening(); }

void InstanceServer::close() {
  if (server_->isListening()) server_->close();
}

QString InstanceServer::errorString() const { return server_->errorString(); }

void InstanceServer::acceptConnections() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, socket, &QLocalSocket::abort);
    idle->start(kIdleClientMs);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
    if (socket->bytesAvailable() > 0) readRequest(socket);
  }
}

void InstanceServer::readRequest(QLocalSocket* socket) {
  if (socket->property("glimHandled").toBool()) return;
  if (socket->bytesAvailable() < kRequestHeader) return;
  const QByteArray header = socket->peek(kRequestHeader);
  const quint32 length = lengthAt(header, 4);
  if (!header.startsWith(QByteArray(kRequestMagic, 4)) || length > quint32(InstanceChannel::kMaxPayloadBytes)) {
    socket->abort();
    return;
  }
  if (socket->bytesAvailable() < kRequestHeader + qint64(length)) return;
  socket->read(kRequestHeader);
  const QString argument = QString::fromUtf8(socket->read(length));
  socket->setProperty("glimHandled", true);
  if (auto* idle = socket->findChild<QTimer*>()) idle->stop();

  // The handler may run events (opening a file does); the socket must outlive it.
  const QPointer<QLocalSocket> guard(socket);
  const InstanceChannel::Answer answer = handler_ ? handler_(argument) : InstanceChannel::Answer();
  if (!guard) return;
  const QByteArray message = answer.message.toUtf8().left(InstanceChannel::kMaxPayloadBytes);
  QByteArray reply(kReplyMagic, 4);
  reply += char(answer.accepted ? kAccepted : kRefused);
  reply += lengthField(message.size());
  reply += message;
  socket->write(reply);
  socket->flush();
  socket->disconnectFromServer();
}
