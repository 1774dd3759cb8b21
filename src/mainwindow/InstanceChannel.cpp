/*
 * Keeps one running instance per socket path. A second start connects, sends its argument and
 * blocks until a reply header and message arrive. The first instance's InstanceServer clears any
 * stale socket under a file lock before listening. It then accepts connections and waits until a
 * complete request has arrived. For each connection it runs the handler once and writes the answer
 * back before disconnecting. Both ends framed by InstanceMessages drop peers that stay silent too
 * long.
 */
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
#include <cerrno>

#include "mainwindow/InstanceMessages.h"

namespace {

// A client that connects and never finishes its request is dropped after this time.
constexpr int kIdleClientMs = 10000;

// Reads exactly `count` bytes within the deadline; empty on failure.
QByteArray readExactly(QLocalSocket& socket, qint64 count, const QDeadlineTimer& deadline) {
  QByteArray data;
  while (data.size() < count) {
    // The wait is at least 1 ms, because remainingTime() gives 0 once the deadline has passed, and
    // -1 for a deadline that never expires would wait forever.
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
      return {};
    data += socket.read(count - data.size());
    // A read that completes the count just as the deadline passes is still kept; only a short
    // result is dropped.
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
    // The lock call blocks until other starts release the lock. It is retried when a signal
    // interrupts it; any other error closes the file and leaves the lock not held.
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
  // A runtime folder that is unset or missing falls back to the temporary folder.
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::tempPath();
  const QByteArray folderHash =
      QCryptographicHash::hash(QDir::cleanPath(programFolder).toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
  return folder + QStringLiteral("/glimmerpane-%1-%2.sock").arg(::getuid()).arg(QString::fromLatin1(folderHash));
}

Reply handOver(const QString& socketName, const QString& argument, int connectTimeoutMs, int replyTimeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(socketName);
  if (!socket.waitForConnected(connectTimeoutMs)) return {Outcome::NoInstance, QString()};

  const QByteArray request = InstanceMessages::request(argument);
  // An empty request here means the argument's UTF-8 was over the limit.
  if (request.isEmpty()) return {Outcome::Failed, QStringLiteral("Argument too long.")};
  socket.write(request);
  if (!socket.waitForBytesWritten(connectTimeoutMs)) return {Outcome::Failed, socket.errorString()};

  const QDeadlineTimer deadline(replyTimeoutMs);
  const QByteArray header = readExactly(socket, InstanceMessages::kReplyHeaderBytes, deadline);
  if (header.size() != InstanceMessages::kReplyHeaderBytes)
    return {Outcome::Failed, QStringLiteral("No answer from the running instance.")};
  const InstanceMessages::ReplyHead head = InstanceMessages::readReplyHead(header);
  if (!head.valid) {
    // A header without the reply tag means something other than an instance answered, so it is
    // reported like a missing answer.
    return head.ours ? Reply{Outcome::Failed, QStringLiteral("Malformed answer.")}
                     : Reply{Outcome::Failed, QStringLiteral("No answer from the running instance.")};
  }
  // A zero length skips reading, so an empty message is still a complete reply.
  const QByteArray message = head.length ? readExactly(socket, head.length, deadline) : QByteArray();
  if (message.size() != qsizetype(head.length)) return {Outcome::Failed, QStringLiteral("Incomplete answer.")};
  // Any status byte other than the two known ones counts as a failure.
  const Outcome outcome = head.status == InstanceMessages::kAccepted  ? Outcome::Accepted
                          : head.status == InstanceMessages::kRefused ? Outcome::Refused
                                                                      : Outcome::Failed;
  return {outcome, QString::fromUtf8(message)};
}

}  // namespace InstanceChannel

InstanceServer::InstanceServer(QString socketName, Handler handler, QObject* parent)
    : QObject(parent),
      socketName_(std::move(socketName)),
      handler_(std::move(handler)),
      server_(new QLocalServer(this)) {
  // Only the same user may connect to the socket.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &InstanceServer::acceptConnections);
}

InstanceServer::~InstanceServer() { close(); }

InstanceServer::ListenResult InstanceServer::listen() {
  if (server_->isListening()) return ListenResult::Listening;
  // The lock lives until listen() returns, which covers the probe, the removal and the listen.
  const StartLock lock(socketName_ + QStringLiteral(".lock"));
  // Without the lock, listening still goes ahead.
  if (!lock.held()) qWarning("Glimmerpane: cannot lock %s.lock", qUtf8Printable(socketName_));
  // Someone answering there is a running instance (listening would replace its socket);
  // otherwise a socket left there is stale.
  QLocalSocket probe;
  probe.connectToServer(socketName_);
  if (probe.waitForConnected(500)) return ListenResult::InstanceRunning;
  // Removal happens only after the probe found nobody answering, so a live instance's socket is
  // kept.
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
    // The timer is the socket's child, so it is deleted with the socket, and it aborts a client
    // that sends nothing complete within the idle time.
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, socket, &QLocalSocket::abort);
    idle->start(kIdleClientMs);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
    // Data that arrived before readyRead was connected would raise no signal, so it is read at
    // once.
    if (socket->bytesAvailable() > 0) readRequest(socket);
  }
}

void InstanceServer::readRequest(QLocalSocket* socket) {
  // The flag stops bytes that arrive after the request from running the handler a second time.
  if (socket->property("glimHandled").toBool()) return;
  const InstanceMessages::ReadRequest request = InstanceMessages::readRequest(
      socket->peek(InstanceMessages::kRequestHeaderBytes + InstanceChannel::kMaxPayloadBytes));
  if (request.state == InstanceMessages::ReadRequest::State::Malformed) {
    socket->abort();
    return;
  }
  if (request.state != InstanceMessages::ReadRequest::State::Complete) return;
  // Only the request's own bytes are consumed.
  socket->read(request.length);
  const QString& argument = request.argument;
  socket->setProperty("glimHandled", true);
  // The idle timer is stopped because the handler may take long, and the client waits up to its
  // reply timeout.
  if (auto* idle = socket->findChild<QTimer*>()) idle->stop();

  // The handler may run events (opening a file does); the socket must outlive it.
  const QPointer<QLocalSocket> guard(socket);
  // Without a handler the default Answer is sent, which accepts with an empty message.
  const InstanceChannel::Answer answer = handler_ ? handler_(argument) : InstanceChannel::Answer();
  if (!guard) return;
  socket->write(InstanceMessages::reply(answer.accepted, answer.message));
  socket->flush();
  socket->disconnectFromServer();
}
