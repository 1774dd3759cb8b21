#include "core/AnsiText.h"

#include <array>
#include <cstring>

namespace {
// Characters of the bytes 0x80 to 0x9F; the undefined ones stand for themselves.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int ansiByte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == c) return static_cast<int>(0x80 + i);
  return -1;
}

char toAnsi(char16_t c) {
  const int byte = ansiByte(c);
  return byte < 0 ? '?' : static_cast<char>(byte);
}
}  // namespace

QString fctFirstNonAnsiCharacter(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (ansiByte(text.at(i).unicode()) >= 0) continue;
    const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
    return text.mid(i, pair ? 2 : 1);
  }
  return {};
}

QByteArray fctTextToAnsi(const QString& text) {
  QByteArray bytes(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) bytes[i] = toAnsi(text.at(i).unicode());
  return bytes;
}

QString fctAnsiToText(const QByteArray& bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes.at(i));
    text[i] = QChar(b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char16_t(b));
  }
  return text;
}

void subWipeBytes(void* data, size_t size) {
  if (!data || size == 0) return;
  volatile auto* p = static_cast<volatile unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) p[i] = 0;
}

void subWipeBytes(QByteArray& bytes) {
  // Only a buffer this array owns alone may be written; a shared one is detached first,
  // which leaves the other owner's copy to its owner.
  if (bytes.isEmpty()) return;
  subWipeBytes(bytes.data(), static_cast<size_t>(bytes.size()));
  bytes.clear();
}
