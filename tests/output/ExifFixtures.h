#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

// Writes small JPEG heads with an EXIF segment in either byte order: a TIFF header, IFD0,
// optionally the Exif sub-directory (pointed to by an ExifOffset entry in IFD0) and the
// value area. Values longer than 4 bytes go to the value area in the order they come.
class ExifBuilder {
 public:
  enum class Order { Intel, Motorola };

  struct Field {
    quint16 tag = 0;
    quint16 type = 0;
    quint32 count = 0;
    QByteArray value;                  // already in the builder's byte order
    std::optional<quint32> rawOffset;  // written into the value field as it stands
  };

  explicit ExifBuilder(Order order = Order::Intel) : order_(order) {}

  bool intel() const { return order_ == Order::Intel; }

  QByteArray u16(quint32 v) const {
    QByteArray b(2, '\0');
    for (int i = 0; i < 2; ++i) b[intel() ? i : 1 - i] = char((v >> (8 * i)) & 0xFF);
    return b;
  }
  QByteArray u32(quint32 v) const {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[intel() ? i : 3 - i] = char((v >> (8 * i)) & 0xFF);
    return b;
  }
  QByteArray rational(quint32 num, quint32 den) const { return u32(num) + u32(den); }

  // Typed fields.
  Field ascii(quint16 tag, const QByteArray& text) const {
    QByteArray v = text + '\0';
    return {tag, 2, quint32(v.size()), v, {}};
  }
  Field shortValue(quint16 tag, quint16 value) const { return {tag, 3, 1, u16(value) + QByteArray(2, '\0'), {}}; }
  Field longValue(quint16 tag, quint32 value) const { return {tag, 4, 1, u32(value), {}}; }
  Field rationalValue(quint16 tag, quint32 num, quint32 den) const { return {tag, 5, 1, rational(num, den), {}}; }
  Field srationalValue(quint16 tag, qint32 num, qint32 den) const {
    return {tag, 10, 1, rational(quint32(num), quint32(den)), {}};
  }
  Field undefined(quint16 tag, const QByteArray& bytes) const { return {tag, 7, quint32(bytes.size()), bytes, {}}; }
  Field raw(quint16 tag, quint16 type, quint32 count, const QByteArray& value) const {
    return {tag, type, count, value, {}};
  }
  // A field whose value field holds the given offset whatever its size.
  Field pointing(quint16 tag, quint16 type, quint32 count, quint32 offset) const {
    return {tag, type, count, {}, offset};
  }

  ExifBuilder& first(Field f) {
    ifd0_.append(std::move(f));
    return *this;
  }
  ExifBuilder& exif(Field f) {
    exif_.append(std::move(f));
    return *this;
  }
  // Without this, IFD0 gets an ExifOffset entry whenever the sub-directory has entries.
  ExifBuilder& withoutPointer() {
    pointer_ = false;
    return *this;
  }

  // The TIFF part: header, IFD0, the sub-directory, then the value area.
  QByteArray tiff() const {
    const bool pointer = pointer_ && !exif_.isEmpty();
    const int ifd0Count = int(ifd0_.size()) + (pointer ? 1 : 0);
    const quint32 ifd0At = 8;
    const quint32 exifAt = ifd0At + 2 + 12 * ifd0Count + 4;
    const quint32 areaAt = exifAt + (exif_.isEmpty() ? 0 : 2 + 12 * quint32(exif_.size()) + 4);
    QByteArray area;
    const auto directory = [&](QList<Field> fields) {
      QByteArray out = u16(quint32(fields.size()));
      for (const Field& f : fields) {
        out += u16(f.tag) + u16(f.type) + u32(f.count);
        if (f.rawOffset) {
          out += u32(*f.rawOffset);
        } else if (f.value.size() > 4) {
          out += u32(areaAt + quint32(area.size()));
          area += f.value;
          if (area.size() % 2) area += '\0';
        } else {
          out += f.value + QByteArray(4 - f.value.size(), '\0');
        }
      }
      return out + u32(0);
    };
    QList<Field> primary = ifd0_;
    if (pointer) primary.append(longValue(34665, exifAt));
    QByteArray out = QByteArray(intel() ? "II" : "MM") + u16(42) + u32(ifd0At);
    out += directory(primary);
    if (!exif_.isEmpty()) out += directory(exif_);
    return out + area;
  }

  // SOI, an APP1 segment "Exif\0\0" with the TIFF part, then padding to the given size.
  QByteArray jpeg(int padTo = 0) const {
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff();
    QByteArray out("\xFF\xD8\xFF\xE1", 4);
    const int length = int(body.size()) + 2;
    out += char((length >> 8) & 0xFF);
    out += char(length & 0xFF);
    out += body;
    if (out.size() < padTo) out += QByteArray(padTo - out.size(), '\0');
    return out;
  }

 private:
  Order order_;
  QList<Field> ifd0_;
  QList<Field> exif_;
  bool pointer_ = true;
};
