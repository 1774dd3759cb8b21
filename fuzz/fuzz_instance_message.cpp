// Any bytes in as what a second start sends the running instance, and as what the running
// instance answers: the readers must not crash or read past the bytes, a complete request
// never reads more than it was given, and what is written reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "mainwindow/InstanceMessages.h"

using namespace InstanceMessages;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 2 * kMaxPayloadBytes) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

  const ReadRequest read = readRequest(bytes);
  if (read.state == ReadRequest::State::Complete) {
    if (read.length < kRequestHeaderBytes || read.length > bytes.size()) std::abort();
    // One byte fewer is a request still arriving.
    if (readRequest(bytes.left(read.length - 1)).state != ReadRequest::State::Incomplete) std::abort();
  }

  // The bytes as the argument of a request and as the message of a reply.
  const QString text = QString::fromUtf8(bytes);
  const QByteArray sent = request(text);
  if (!sent.isEmpty()) {
    const ReadRequest back = readRequest(sent);
    if (back.state != ReadRequest::State::Complete || back.argument != text || back.length != sent.size()) std::abort();
  } else if (text.toUtf8().size() <= kMaxPayloadBytes) {
    std::abort();
  }
  const QByteArray answer = reply(size % 2 == 0, text);
  const ReplyHead head = readReplyHead(answer.left(kReplyHeaderBytes));
  if (!head.valid || head.status != (size % 2 == 0 ? kAccepted : kRefused) ||
      qsizetype(head.length) != answer.size() - kReplyHeaderBytes || head.length > quint32(kMaxPayloadBytes))
    std::abort();
  // The message cut to the bound is still whole characters: it reads back as a start of the text.
  if (!text.startsWith(QString::fromUtf8(answer.mid(kReplyHeaderBytes)))) std::abort();

  readReplyHead(bytes);
  return 0;
}
