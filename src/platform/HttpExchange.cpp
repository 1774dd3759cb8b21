/*
 * Runs one GET per connection and reads the answer by hand from a byte buffer. connectTo resets
 * the per-hop state, opens a plain or TLS socket and writes the request once the connection is up.
 * Each readyRead appends to buffer_, and process then alternates parseHead, which turns a head
 * into a status and a framing, with parseBody, which cuts the body by that framing and passes each
 * piece to deliver. A redirect drops the socket and calls connectTo again. done_ gates every path,
 * so finished runs at most once, and stop never calls it.
 */
#include "platform/HttpExchange.h"

#include <QList>
#include <QSslSocket>
#include <QTcpSocket>

namespace {

// Bound on a head that still lacks its blank line; past it the answer fails rather than buffer_
// growing without end.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
// Bound on a chunk-size line that still lacks its newline, checked the same way in parseBody.
constexpr qsizetype kMaxLineBytes = 4096;

// Only these statuses, and only with a Location header, are followed; any other 3xx is read as an
// ordinary answer.
bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool isSuccess(int status) { return status >= 200 && status <= 299; }

// Used both for the connection and to leave the port out of the Host header when it is the
// scheme's default.
int defaultPort(const QString& scheme) { return scheme == QLatin1String("https") ? 443 : 80; }

bool isHexNumber(const QByteArray& text) {
  // At most 15 hex digits keeps the value below 2^60, so toLongLong cannot overflow a qint64.
  if (text.isEmpty() || text.size() > 15) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

bool isDecimalNumber(const QByteArray& text) {
  // At most 18 decimal digits keeps the value below 10^18, so toLongLong fits a qint64.
  if (text.isEmpty() || text.size() > 18) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

HttpExchange::HttpExchange(const QUrl& url, int maxRedirects, qint64 maxBodyBytes, Handlers handlers)
    : url_(url), redirectsLeft_(maxRedirects), maxBodyBytes_(maxBodyBytes), handlers_(std::move(handlers)) {}

HttpExchange::~HttpExchange() { stop(); }

void HttpExchange::start() { connectTo(url_); }

// Called by the destructor and by deliver when the body handler refuses; unlike finish, it never
// calls finished.
void HttpExchange::stop() {
  done_ = true;
  dropSocket();
}

void HttpExchange::dropSocket() {
  if (!socket_) return;
  // Called from the socket's own signals too: it goes once they have returned.
  QTcpSocket* socket = socket_.release();
  // Cutting every connection before abort keeps the signals abort may emit from reaching onClosed
  // or finish again.
  QObject::disconnect(socket, nullptr, nullptr, nullptr);
  socket->abort();
  socket->deleteLater();
}

// Everything a previous hop parsed is reset here, so a redirect starts clean; only redirectsLeft_
// and bytesRead_ carry over.
void HttpExchange::connectTo(const QUrl& url) {
  url_ = url;
  buffer_.clear();
  inBody_ = false;
  status_ = 0;
  framing_ = Framing::None;
  remaining_ = 0;
  bodyBytes_ = 0;
  chunkState_ = ChunkState::Size;

  const QString scheme = url.scheme();
  const bool secure = scheme == QLatin1String("https");
  const QString host = url.host(QUrl::FullyEncoded);
  const int port = url.port(defaultPort(scheme));
  QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
  if (target.isEmpty()) target = "/";
  if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
  // An IPv6 literal goes in brackets and a non-default port is appended: host ::1 on port 8080
  // gives [::1]:8080, while example.org on 443 over https gives example.org alone.
  QByteArray hostHeader = host.contains(QLatin1Char(':')) ? '[' + host.toLatin1() + ']' : host.toLatin1();
  if (port != defaultPort(scheme)) hostHeader += ':' + QByteArray::number(port);
  // One connection per request, and a body as it is stored: its length then counts the
  // bytes that are kept.
  const QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: " + hostHeader +
                             "\r\nUser-Agent: Glimmerpane\r\nAccept: */*\r\nAccept-Encoding: identity\r\n"
                             "Connection: close\r\n\r\n";

  // Each connection below uses the socket as its context, so all of them end when dropSocket
  // deletes the socket.
  QTcpSocket* socket = secure ? new QSslSocket : new QTcpSocket;
  socket_.reset(socket);
  // The request goes out only once the connection or the TLS handshake is up; the socket_ check
  // skips the write if the socket was dropped meanwhile.
  const auto send = [this, request] {
    if (socket_) socket_->write(request);
  };
  QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] { onReadyRead(); });
  QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { onClosed(); });
  QObject::connect(socket, &QAbstractSocket::errorOccurred, socket, [this](QAbstractSocket::SocketError error) {
    // A close reported as an error is handled like a plain disconnect, so a body framed by the
    // close can still end without error.
    if (error == QAbstractSocket::RemoteHostClosedError) return onClosed();
    finish(socket_ ? socket_->errorString() : QStringLiteral("Network error"));
  });
  if (secure) {
    auto* tls = static_cast<QSslSocket*>(socket);
    QObject::connect(tls, &QSslSocket::encrypted, tls, send);
    tls->connectToHostEncrypted(host, static_cast<quint16>(port));
  } else {
    QObject::connect(socket, &QTcpSocket::connected, socket, send);
    socket->connectToHost(host, static_cast<quint16>(port));
  }
}

void HttpExchange::onReadyRead() {
  if (done_ || !socket_) return;
  const QByteArray piece = socket_->readAll();
  bytesRead_ += piece.size();
  buffer_ += piece;
  process();
}

void HttpExchange::onClosed() {
  if (done_) return;
  // Bytes still waiting in the socket are parsed first, so a last chunk or the end of a Length
  // body that came with the close still completes the answer.
  if (socket_ && socket_->bytesAvailable() > 0) onReadyRead();
  if (done_) return;
  // Closed before the head ended: no bytes at all and a partial head get different messages.
  if (!inBody_)
    return finish(status_ == 0 && buffer_.isEmpty()
                      ? QStringLiteral("The server closed the connection without an answer")
                      : QStringLiteral("The server closed the connection in the middle of "
                                       "the answer's head"));
  // Only a body framed by the close is whole when the connection ends; a Length or Chunked body
  // that reaches here was cut short.
  if (framing_ == Framing::UntilClose) return finish(QString());
  finish(QStringLiteral("The server closed the connection before the end of the answer"));
}

void HttpExchange::process() {
  // parseHead returns true when it consumed a head whose body, or the next head after an interim
  // 1xx, may already be buffered; it returns false on an incomplete head, an error or a redirect.
  while (!done_ && socket_) {
    if (inBody_) return parseBody();
    if (!parseHead()) return;
  }
}

bool HttpExchange::parseHead() {
  const qsizetype end = buffer_.indexOf("\r\n\r\n");
  if (end < 0) {
    if (buffer_.size() > kMaxHeadBytes) finish(QStringLiteral("The answer's head is too long"));
    return false;
  }
  // Lines are split on LF alone; the trimming below strips the CR of each CRLF.
  const QList<QByteArray> lines = buffer_.left(end).split('\n');
  // The head and its blank line leave buffer_, so what remains starts the body or the next head.
  buffer_.remove(0, end + 4);
  const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
  bool numeric = false;
  // For "HTTP/1.1 200 OK" the second field gives 200; a status line with no second field gets 0
  // and fails below.
  const int status = statusLine.size() >= 2 ? statusLine[1].toInt(&numeric) : 0;
  if (!statusLine.first().startsWith("HTTP/1.") || !numeric || status < 100 || status > 599) {
    finish(QStringLiteral("The server's answer is no HTTP answer"));
    return false;
  }
  if (status < 200) return true;  // an interim answer; the real one follows

  qint64 length = -1;
  bool encoded = false;
  bool chunked = false;
  QByteArray location;
  // Cleared for each head, so it always belongs to the last head parsed.
  contentType_.clear();
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    const qsizetype colon = line.indexOf(':');
    // A line with no colon, or one that starts with it, is skipped rather than failing the answer.
    if (colon <= 0) continue;
    const QByteArray name = line.left(colon).trimmed().toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name == "content-length") {
      // A repeated Content-Length passes only with the same value: 10 then 10 is accepted, 10 then
      // 12 fails, as does any value that is not all digits.
      if (!isDecimalNumber(value) || (length >= 0 && length != value.toLongLong())) {
        finish(QStringLiteral("The answer's length is invalid"));
        return false;
      }
      length = value.toLongLong();
    } else if (name == "transfer-encoding") {
      encoded = true;
      // Only a coding list ending in chunked is read as chunks: "gzip, chunked" gives Chunked,
      // while any other coding falls to UntilClose below.
      chunked = value.toLower().endsWith("chunked");
    } else if (name == "location") {
      location = value;
    } else if (name == "content-type") {
      contentType_ = QString::fromLatin1(value);
    }
  }
  status_ = status;

  if (isRedirect(status) && !location.isEmpty()) {
    // Post-decrement: with maxRedirects 2, the first two redirects pass (2 to 1, then 1 to 0) and
    // the third fails.
    if (redirectsLeft_-- <= 0) {
      finish(QStringLiteral("Too many redirects"));
      return false;
    }
    // A relative Location such as /next resolves against the current hop's address.
    const QUrl next = url_.resolved(QUrl(QString::fromUtf8(location), QUrl::TolerantMode));
    const QString scheme = next.scheme();
    // Only http and https are followed, and once on https the chain never returns to http.
    if (!next.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        (url_.scheme() == QLatin1String("https") && scheme != QLatin1String("https"))) {
      finish(QStringLiteral("Redirect to an address that is not followed"));
      return false;
    }
    // The old socket goes before the new one takes socket_; returning false ends process, and the
    // new hop's bytes arrive through its own readyRead.
    dropSocket();
    connectTo(next);
    return false;
  }

  // These two statuses carry no body whatever the headers say; a Transfer-Encoding takes
  // precedence over a Content-Length.
  if (status == 204 || status == 304) {
    framing_ = Framing::None;
  } else if (encoded) {
    framing_ = chunked ? Framing::Chunked : Framing::UntilClose;
  } else if (length >= 0) {
    framing_ = Framing::Length;
    remaining_ = length;
  } else {
    framing_ = Framing::UntilClose;
  }
  // An announced length over the bound fails before any body byte is read; the other framings are
  // bounded in deliver as the bytes arrive.
  if (framing_ == Framing::Length && length > maxBodyBytes_) {
    finish(QStringLiteral("The answer is larger than %1 bytes").arg(maxBodyBytes_));
    return false;
  }
  inBody_ = true;
  // A body that can hold no bytes ends the answer at once, without waiting for the close.
  if (framing_ == Framing::None || (framing_ == Framing::Length && remaining_ == 0)) {
    finish(QString());
    return false;
  }
  return true;
}

void HttpExchange::parseBody() {
  while (!done_ && !buffer_.isEmpty()) {
    if (framing_ == Framing::UntilClose) {
      QByteArray piece;
      // Here the whole buffer is body; the swap leaves buffer_ empty, which ends the loop.
      piece.swap(buffer_);
      if (!deliver(piece)) return;
    } else if (framing_ == Framing::Length || chunkState_ == ChunkState::Data) {
      // Takes no more than the body or chunk still owes: with 10 owed and 25 buffered, 10 are
      // delivered and 15 stay, for the chunk's line end or ignored once a Length body finishes.
      const qsizetype take = static_cast<qsizetype>(qMin<qint64>(remaining_, buffer_.size()));
      const QByteArray piece = buffer_.left(take);
      buffer_.remove(0, take);
      remaining_ -= take;
      if (!deliver(piece)) return;
      if (remaining_ > 0) continue;
      if (framing_ == Framing::Length) return finish(QString());
      chunkState_ = ChunkState::DataEnd;
    } else if (chunkState_ == ChunkState::DataEnd) {
      // A lone CR may be the first half of a CRLF split across reads, so this waits for more.
      if (buffer_ == "\r") return;
      // Either CRLF or a bare LF ends a chunk's data; anything else means the chunk ran longer
      // than its size said.
      const qsizetype skip = buffer_.startsWith("\r\n") ? 2 : buffer_.startsWith('\n') ? 1 : 0;
      if (skip == 0) return finish(QStringLiteral("The answer holds a broken chunk"));
      buffer_.remove(0, skip);
      chunkState_ = ChunkState::Size;
    } else if (framing_ == Framing::Chunked) {
      const qsizetype newline = buffer_.indexOf('\n');
      if (newline < 0) {
        // Without a newline the size line is incomplete; only an overlong one fails.
        if (buffer_.size() > kMaxLineBytes) finish(QStringLiteral("The answer holds a broken chunk"));
        return;
      }
      QByteArray line = buffer_.left(newline);
      buffer_.remove(0, newline + 1);
      const qsizetype extension = line.indexOf(';');
      // Chunk extensions after a semicolon are ignored: "1a;name=x" gives 0x1a, which is 26 bytes.
      if (extension >= 0) line.truncate(extension);
      line = line.trimmed();
      if (!isHexNumber(line)) return finish(QStringLiteral("The answer holds a broken chunk"));
      remaining_ = line.toLongLong(nullptr, 16);
      // The last chunk: the body is whole, whatever trailer may follow.
      if (remaining_ == 0) return finish(QString());
      chunkState_ = ChunkState::Data;
    } else {
      buffer_.clear();
    }
  }
}

// Counts every body byte against maxBodyBytes_, including those of error pages and redirects, but
// passes only 2xx bodies to the handler; a refusal calls stop, so finished is not called.
bool HttpExchange::deliver(const QByteArray& piece) {
  bodyBytes_ += piece.size();
  if (bodyBytes_ > maxBodyBytes_) {
    finish(QStringLiteral("The answer is larger than %1 bytes").arg(maxBodyBytes_));
    return false;
  }
  if (!isSuccess(status_) || !handlers_.body) return true;
  if (handlers_.body(piece)) return true;
  stop();
  return false;
}

void HttpExchange::finish(const QString& error) {
  // The first call wins; later ones, such as a close that follows an abort, are ignored.
  if (done_) return;
  done_ = true;
  dropSocket();
  // finished runs only after done_ is set and the socket is gone.
  if (handlers_.finished) handlers_.finished(status_, error);
}
