#pragma once

#include <QtGlobal>
#include <cstring>

// A read-only window on metafile bytes. Every read is checked against the window: a read
// past its end gives zero, and sub-windows never reach outside their parent, so a record
// can only ever see its own bytes.
class ByteView {
 public:
  ByteView() = default;
  ByteView(const uchar* data, qsizetype size) : data_(data), size_(size > 0 && data ? size : 0) {}

  qsizetype size() const { return size_; }
  const uchar* data() const { return data_; }
  bool has(qsizetype offset, qsizetype length) const {
    return offset >= 0 && length >= 0 && offset <= size_ && length <= size_ - offset;
  }

  quint8 u8(qsizetype at) const { return has(at, 1) ? data_[at] : 0; }
  quint16 u16(qsizetype at) const { return has(at, 2) ? quint16(data_[at] | data_[at + 1] << 8) : 0; }
  qint16 s16(qsizetype at) const { return qint16(u16(at)); }
  quint32 u32(qsizetype at) const {
    return has(at, 4) ? quint32(data_[at]) | quint32(data_[at + 1]) << 8 | quint32(data_[at + 2]) << 16 |
                            quint32(data_[at + 3]) << 24
                      : 0;
  }
  qint32 s32(qsizetype at) const { return qint32(u32(at)); }
  float f32(qsizetype at) const {
    const quint32 bits = u32(at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  // The bytes [offset, offset + length), or an empty view when they are not all inside.
  ByteView sub(qsizetype offset, qsizetype length) const {
    return has(offset, length) ? ByteView(data_ + offset, length) : ByteView();
  }
  // The bytes from offset to the end (empty when offset is outside).
  ByteView from(qsizetype offset) const {
    return has(offset, 0) ? ByteView(data_ + offset, size_ - offset) : ByteView();
  }

 private:
  const uchar* data_ = nullptr;
  qsizetype size_ = 0;
};
