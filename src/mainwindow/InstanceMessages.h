#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The two messages of the single-instance channel, as bytes. A request carries a second
// start's argument: "GPH1", its length as 32 bits big-endian, the argument in UTF-8. The
// reply carries the running instance's answer: "GPR1", a status byte (1 accepted,
// 2 refused), the message's length and the message in UTF-8. No payload is longer than
// kMaxPayloadBytes.
namespace InstanceMessages {

inline constexpr int kMaxPayloadBytes = 64 * 1024;
inline constexpr int kRequestHeaderBytes = 8;
inline constexpr int kReplyHeaderBytes = 9;

// The request for an argument; empty when its UTF-8 is longer than kMaxPayloadBytes.
QByteArray request(const QString& argument);

// What the bytes received so far hold. A request whose head is wrong, or that announces
// more than kMaxPayloadBytes, is Malformed at once: the sender is not one of ours.
struct ReadRequest {
  enum class State { Incomplete, Complete, Malformed };
  State state = State::Incomplete;
  QString argument;      // when Complete
  qsizetype length = 0;  // the bytes the whole request takes, when Complete
};
ReadRequest readRequest(const QByteArray& received);

// The reply; a message longer than kMaxPayloadBytes in UTF-8 is cut to it (at a character).
QByteArray reply(bool accepted, const QString& message);

// The head of a reply, from its first kReplyHeaderBytes bytes.
struct ReplyHead {
  bool ours = false;   // the magic is right
  bool valid = false;  // and the length allowed
  quint8 status = 0;
  quint32 length = 0;
};
ReplyHead readReplyHead(const QByteArray& head);
inline constexpr quint8 kAccepted = 1;
inline constexpr quint8 kRefused = 2;

}  // namespace InstanceMessages
