/*
 * Frames the instance hand-over. A request is a four-byte tag, a big-endian 32-bit length and the
 * argument's UTF-8. A reply is a second tag, one status byte, the length and the message. An
 * oversized argument yields no request at all, while a reply message is cut down to the limit.
 */
#include "mainwindow/InstanceMessages.h"

#include <QtEndian>

namespace InstanceMessages {

namespace {

const QByteArray kRequestMagic = QByteArrayLiteral("GPH1");
const QByteArray kReplyMagic = QByteArrayLiteral("GPR1");

QByteArray lengthField(qsizetype length) {
  QByteArray field(4, '\0');
  qToBigEndian(static_cast<quint32>(length), field.data());
  return field;
}

quint32 lengthAt(const QByteArray& bytes, int offset) { return qFromBigEndian<quint32>(bytes.constData() + offset); }

// UTF-8 of at most kMaxPayloadBytes bytes, never ending inside a character.
QByteArray boundedUtf8(const QString& text) {
  QByteArray bytes = text.toUtf8();
  if (bytes.size() <= kMaxPayloadBytes) return bytes;
  qsizetype end = kMaxPayloadBytes;
  while (end > 0 && (static_cast<unsigned char>(bytes.at(end)) & 0xC0) == 0x80) --end;
  bytes.truncate(end);
  return bytes;
}

}  // namespace

QByteArray request(const QString& argument) {
  const QByteArray payload = argument.toUtf8();
  // The argument is not shortened; an empty result tells the caller it was too long.
  if (payload.size() > kMaxPayloadBytes) return {};
  return kRequestMagic + lengthField(payload.size()) + payload;
}

ReadRequest readRequest(const QByteArray& received) {
  ReadRequest result;
  // The check accepts any prefix of the tag, so "GP" alone still waits for more bytes instead of
  // counting as malformed.
  if (!kRequestMagic.startsWith(received.left(kRequestMagic.size()))) {
    result.state = ReadRequest::State::Malformed;
    return result;
  }
  // Too few bytes for the header leave the result incomplete.
  if (received.size() < kRequestHeaderBytes) return result;
  const quint32 length = lengthAt(received, 4);
  // A length over the limit is rejected before waiting for that many bytes.
  if (length > quint32(kMaxPayloadBytes)) {
    result.state = ReadRequest::State::Malformed;
    return result;
  }
  if (received.size() < kRequestHeaderBytes + qsizetype(length)) return result;
  result.state = ReadRequest::State::Complete;
  result.argument = QString::fromUtf8(received.mid(kRequestHeaderBytes, length));
  // The bytes consumed are the header plus the payload.
  result.length = kRequestHeaderBytes + qsizetype(length);
  return result;
}

QByteArray reply(bool accepted, const QString& message) {
  const QByteArray payload = boundedUtf8(message);
  QByteArray bytes = kReplyMagic;
  bytes += char(accepted ? kAccepted : kRefused);
  bytes += lengthField(payload.size());
  return bytes + payload;
}

ReplyHead readReplyHead(const QByteArray& head) {
  ReplyHead result;
  if (head.size() < kReplyHeaderBytes || !head.startsWith(kReplyMagic)) return result;
  result.ours = true;
  result.status = static_cast<quint8>(head.at(4));
  result.length = lengthAt(head, 5);
  // The tag is recognised even when the length is too large, so the caller can report a malformed
  // answer rather than a missing one.
  result.valid = result.length <= quint32(kMaxPayloadBytes);
  return result;
}

}  // namespace InstanceMessages
