#include "output/clsEXIF.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

#include "core/AppError.h"
#include "core/ProgramFolder.h"
#include "core/VbMath.h"
#include "output/ExifSegment.h"
#include "output/ExifText.h"

namespace {

// Bytes per value of the field types 0 to 12 (0 has none; 1 to 12 are BYTE, ASCII, SHORT,
// LONG, RATIONAL, SBYTE, UNDEFINED, SSHORT, SLONG, SRATIONAL, FLOAT, DOUBLE).
constexpr std::array<int, 13> FormatSizes{0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};

struct TagRow {
  qint32 id;
  const char* name;
};

// Not sorted: the first row with a number wins.
constexpr TagRow kTags[] = {
    {270, "ImageDescription"},
    {271, "Make"},
    {272, "Model"},
    {274, "Orientation"},
    {282, "XResolution"},
    {283, "YResolution"},
    {296, "ResolutionUnit"},
    {305, "Software"},
    {306, "DateTime"},
    {318, "WhitePoint"},
    {319, "PrimaryChromaticities"},
    {529, "YCbCrCoefficients"},
    {531, "YCbCrPositioning"},
    {532, "ReferenceBlackWhite"},
    {33432, "Copyright"},
    {34665, "ExifOffset"},
    {33434, "ExposureTime"},
    {33437, "FNumber"},
    {34850, "ExposureProgram"},
    {34855, "ISOSpeedRatings"},
    {36864, "ExifVersion"},
    {36867, "DateTimeOriginal"},
    {36868, "DateTimeDigitized"},
    {37121, "ComponentsConfiguration"},
    {37122, "CompressedBitsPerPixel"},
    {37377, "ShutterSpeedValue"},
    {37378, "ApertureValue"},
    {37379, "BrightnessValue"},
    {37380, "ExposureBiasValue"},
    {37381, "MaxApertureValue"},
    {37382, "SubjectDistance"},
    {37383, "MeteringMode"},
    {37384, "LightSource"},
    {37385, "Flash"},
    {37386, "FocalLength"},
    {37500, "MakerNote"},
    {37510, "UserComment"},
    {37520, "SubsecTime"},
    {37521, "SubsecTimeOriginal"},
    {37522, "SubsecTimeDigitized"},
    {40960, "FlashPixVersion"},
    {40961, "ColorSpace"},
    {40962, "ExifImageWidth"},
    {40963, "ExifImageHeight"},
    {40964, "RelatedSoundFile"},
    {40965, "ExifInteroperabilityOffset"},
    {41486, "FocalPlaneXResolution"},
    {41487, "FocalPlaneYResolution"},
    {41488, "FocalPlaneResolutionUnit"},
    {41493, "ExposureIndex"},
    {41495, "SensingMethod"},
    {41728, "FileSource"},
    {41729, "SceneType"},
    {41730, "CFAPattern"},
};

constexpr qint32 kExifOffsetTag = 34665;
constexpr double kInt32Max = std::numeric_limits<qint32>::max();

// Ends a reading with the "could not read" status.
struct ReadFailure {};

// Leaves one entry out of the listing: it holds no value to show, and the rest stays readable.
struct NoValue {};

[[noreturn]] void fail() { throw ReadFailure{}; }

// A finite result or a failed reading (division by zero, an overflowing power).
double checked(double value) {
  if (!std::isfinite(value)) fail();
  return value;
}

// An exposure time as photographers write it: a fraction "1/n" up to a quarter second (the
// quarter itself, as exiftool, still "1/4"), longer times in seconds with one decimal at most.
QString exposureText(double seconds) {
  if (seconds > 0.0 && seconds < 0.25001) return QStringLiteral("1/") + exifFixedText(checked(1.0 / seconds), 0);
  QString text = exifFixedText(checked(seconds), 1);
  // "30.0" reads "30" (the decimal point is the user's own, so any non-digit before the 0).
  if (text.size() >= 2 && text.back() == QLatin1Char('0') && !text[text.size() - 2].isDigit()) text.chop(2);
  return text;
}

QString latin1Text(QByteArrayView bytes) { return QString::fromLatin1(bytes.data(), bytes.size()); }

bool isIntegerType(qint32 type) { return type == 1 || type == 3 || type == 4 || type == 6 || type == 8 || type == 9; }

// The marker of EXIF data and the TIFF header six bytes behind its start.
const QByteArray& exifMarker() {
  static const QByteArray marker("Exif\0", 5);
  return marker;
}

}  // namespace

// One reading over the loaded bytes. Positions and lengths are 64-bit, and every number is
// read only from bytes that exist: anything else ends the reading.
struct clsEXIF::Reader {
  const clsEXIF& owner;
  QByteArrayView bytes;
  bool little = false;
  QList<ExifEntry>& entries;

  double unsignedValue(QByteArrayView from, qint64 position, int count) const {
    if (position < 0 || count < 0 || position + count > from.size()) fail();
    double value = 0.0;
    for (int i = 0; i < count; ++i) {
      const auto byte = static_cast<unsigned char>(from[position + (little ? count - 1 - i : i)]);
      value = value * 256.0 + byte;
    }
    return value;
  }

  double signedValue(QByteArrayView from, qint64 position, int count) const {
    const double value = unsignedValue(from, position, count);
    const double half = std::ldexp(1.0, 8 * count - 1);
    return value >= half ? value - 2.0 * half : value;
  }

  struct Fraction {
    double numerator = 0.0;
    double denominator = 0.0;
    QString text() const { return exifDecimalText(numerator) + QLatin1Char('/') + exifDecimalText(denominator); }
  };

  Fraction fraction(QByteArrayView from, qint64 position, bool isSigned) const {
    if (isSigned) return {signedValue(from, position, 4), signedValue(from, position + 4, 4)};
    return {unsignedValue(from, position, 4), unsignedValue(from, position + 4, 4)};
  }

  // The first fraction of the value; its quotient becomes the entry's number unless the
  // denominator is 0 (the number then stays the raw field).
  Fraction firstFraction(ExifEntry& entry, QByteArrayView value, bool isSigned) const {
    const Fraction f = fraction(value, 0, isSigned);
    if (f.denominator != 0.0) entry.ValueNumber = f.numerator / f.denominator;
    return f;
  }

  // Every value of a rational list with three decimals, joined by "/".
  QString rationalList(QByteArrayView from, qint64 count, bool isSigned) const {
    QString text;
    for (qint64 i = 0; i < count; ++i) {
      const Fraction f = fraction(from, 8 * i, isSigned);
      if (i > 0) text += QLatin1Char('/');
      // A zero denominator has no quotient: the list shows the fraction as it stands.
      text += f.denominator == 0.0 ? f.text() : exifFixedText(f.numerator / f.denominator, 3);
    }
    return text;
  }

  QString decodeText(ExifEntry& entry, QByteArrayView value) const {
    const qint32 tag = entry.TagID;
    const int size = FormatSizes[static_cast<size_t>(entry.DataType)];
    const auto number = [&] { return entry.ValueNumber.value_or(0.0); };
    switch (entry.DataType) {
      case 2: return latin1Text(value);
      case 5:
      case 10: {
        const bool isSigned = entry.DataType == 10;
        switch (isSigned ? -tag : tag) {
          case 282:
          case 283:
          case 33437:
          case 37382:
          case 37386:
          case 41486:
          case 41487:
          case -37380: firstFraction(entry, value, isSigned); return exifFixedText(number(), 1);
          case 33434: {
            // A camera that did not record the time writes 0 (or 0/0): there is nothing to show.
            if (firstFraction(entry, value, isSigned).denominator == 0.0 || number() <= 0.0) throw NoValue{};
            return exposureText(number());
          }
          case 37378:
          case 37381:
            firstFraction(entry, value, isSigned);
            return exifFixedText(checked(std::pow(std::sqrt(2.0), number())), 1);
          case 37377:
          case -37377:
            // The APEX value Tv: the time is 2^-Tv seconds, whichever sign the writer's type allows.
            firstFraction(entry, value, isSigned);
            return exposureText(checked(std::pow(2.0, -number())));
          default:
            if (entry.ValueCount >= 2) return rationalList(value, entry.ValueCount, isSigned);
            return firstFraction(entry, value, isSigned).text();
        }
      }
      case 6:
      case 8:
      case 9:
        // A count of 0 holds no value to show.
        if (value.size() < size) return QString();
        return exifDecimalText(signedValue(value, 0, size));
      case 7:
        switch (tag) {
          case 36864:
          case 40960: {
            // A version of fewer than four characters has no major and minor part to show.
            if (value.size() < 4) return latin1Text(value);
            const double major = exifLeadingNumber(latin1Text(value.first(2)));
            return exifDecimalText(major) + QLatin1Char('.') + latin1Text(value.last(2));
          }
          case 37121: {
            static const char* const kComponents[] = {"", "Y", "Cb", "Cr", "R", "G", "B"};
            QString text;
            for (qsizetype i = 0; i < std::min<qsizetype>(value.size(), 4); ++i) {
              const auto component = static_cast<unsigned char>(value[i]);
              if (component > 6) fail();
              text += QLatin1String(kComponents[component]);
            }
            return text;
          }
          case 37500: return fctGetPrintableText(latin1Text(value));
          case 41728:
          case 41729: return value.isEmpty() ? QString() : exifDecimalText(unsignedValue(value, 0, 1));
          default: return latin1Text(value);
        }
      default:
        if (size == 0 || value.size() < size) return QString();
        return exifDecimalText(unsignedValue(value, 0, size));
    }
  }

  // Reads one directory into the entries; the searched tag's value (its first value as
  // stored, before any display mapping), 0 when the directory has no such entry.
  qint64 readDirectory(qint64 header, qint64 offset, qint32 searchedTag) const {
    qint64 position = header + offset;
    const auto count = static_cast<qint64>(unsignedValue(bytes, position, 2));
    entries.reserve(entries.size() + count);
    position += 2;
    qint64 result = 0;
    for (qint64 i = 0; i < count; ++i, position += 12) {
      ExifEntry entry;
      entry.TagID = static_cast<qint32>(unsignedValue(bytes, position, 2));
      entry.DataType = static_cast<qint32>(unsignedValue(bytes, position + 2, 2));
      const double valueCount = unsignedValue(bytes, position + 4, 4);
      if (valueCount > kInt32Max) fail();
      entry.ValueCount = static_cast<qint32>(valueCount);
      const double field = unsignedValue(bytes, position + 8, 4);
      entry.ValueNumber = field;
      entry.TagName = GetTagName(entry.TagID);
      if (entry.DataType > 12) fail();

      const qint64 length = qint64(FormatSizes[static_cast<size_t>(entry.DataType)]) * entry.ValueCount;
      QByteArrayView value;
      if (length > 4) {
        if (field > kInt32Max) fail();
        const qint64 start = header + static_cast<qint64>(field);
        // A value that runs past the loaded bytes is cut at their end.
        if (start < bytes.size()) value = bytes.sliced(start, std::min(length, bytes.size() - start));
      } else {
        // A value of up to 4 bytes stands in the field itself, padded with whatever the
        // writer left there: only its own bytes are the value.
        value = bytes.sliced(position + 8, length);
      }
      QString text;
      try {
        text = decodeText(entry, value);
      } catch (const NoValue&) {
        continue;
      }
      text.remove(QChar(0));
      entry.ValueText = owner.lookUpDefinitions(entry.TagName, text);
      entries.append(entry);

      if (entry.TagID == searchedTag) {
        const int size = FormatSizes[static_cast<size_t>(entry.DataType)];
        const bool integerType = entry.DataType == 1 || entry.DataType == 3 || entry.DataType == 4;
        result = integerType && value.size() >= size ? static_cast<qint64>(unsignedValue(value, 0, size)) : 0;
      }
    }
    return result;
  }
};

clsEXIF::clsEXIF() : strExifIniFile(shippedFilePath(QLatin1String(kDefinitionsFileName))) {
  definitions_ = readIniFile(strExifIniFile);
}

clsEXIF::clsEXIF(IniDocument definitions) : definitions_(std::move(definitions)) {}

void clsEXIF::setImageFile(const QString& path) {
  strImageFile = path;
  QFile file(path);
  if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    bytParseStatus = Unreadable;
    return;
  }
  bytParseStatus = ReadMetaInfo(exifBytesOf(file, kHeadBytesSearched));
}

void clsEXIF::setImageData(const QByteArray& fileBytes) {
  QBuffer buffer;
  buffer.setData(fileBytes);
  buffer.open(QIODevice::ReadOnly);
  bytParseStatus = ReadMetaInfo(exifBytesOf(buffer, kHeadBytesSearched));
}

std::optional<qint64> clsEXIF::firstDirectoryInteger(const QByteArray& exifBytes, qint32 tagId) {
  const qsizetype marker = exifBytes.indexOf(exifMarker());
  if (marker < 0) return std::nullopt;
  try {
    const qint64 header = qint64(marker) + 6;
    const bool little = header + 2 <= exifBytes.size() && exifBytes[header] == 'I' && exifBytes[header + 1] == 'I';
    clsEXIF scratch{IniDocument()};
    const Reader reader{scratch, QByteArrayView(exifBytes), little, scratch.ExifEntries};
    const QByteArrayView bytes(exifBytes);
    const qint64 directory = header + static_cast<qint64>(reader.unsignedValue(bytes, header + 4, 4));
    const auto count = static_cast<qint64>(reader.unsignedValue(bytes, directory, 2));
    for (qint64 i = 0; i < count; ++i) {
      const qint64 entry = directory + 2 + 12 * i;
      if (reader.unsignedValue(bytes, entry, 2) != tagId) continue;
      const auto type = static_cast<qint32>(reader.unsignedValue(bytes, entry + 2, 2));
      if (!isIntegerType(type) || reader.unsignedValue(bytes, entry + 4, 4) < 1) return std::nullopt;
      const int size = FormatSizes[static_cast<size_t>(type)];
      const double valueCount = reader.unsignedValue(bytes, entry + 4, 4);
      const qint64 at =
          size * valueCount <= 4 ? entry + 8 : header + static_cast<qint64>(reader.unsignedValue(bytes, entry + 8, 4));
      const bool isSigned = type == 6 || type == 8 || type == 9;
      return static_cast<qint64>(isSigned ? reader.signedValue(bytes, at, size)
                                          : reader.unsignedValue(bytes, at, size));
    }
  } catch (const ReadFailure&) {
  }
  return std::nullopt;
}

clsEXIF::Status clsEXIF::ReadMetaInfo(const QByteArray& bytes) {
  if (bytes.isEmpty()) return Unreadable;
  const qsizetype marker = bytes.indexOf(exifMarker());
  if (marker < 0) return NotExif;
  try {
    const qint64 header = qint64(marker) + 6;
    bitIntelByteAlignment = header + 2 <= bytes.size() && bytes[header] == 'I' && bytes[header + 1] == 'I';
    Reader reader{*this, QByteArrayView(bytes), bitIntelByteAlignment, ExifEntries};
    const auto firstDirectory = static_cast<qint64>(reader.unsignedValue(bytes, header + 4, 4));
    ExifEntries = QList<ExifEntry>{ExifEntry{}};
    const qint64 subDirectory = reader.readDirectory(header, firstDirectory, kExifOffsetTag);
    // Without a pointer to it there is no sub-directory to read.
    if (subDirectory != 0) reader.readDirectory(header, subDirectory, -1);
    return Read;
  } catch (...) {
    return Unreadable;
  }
}

QString clsEXIF::lookUpDefinitions(const QString& section, const QString& text) const {
  // Profile values are read into a buffer of 1024 characters, and may stand in quotes.
  const auto lookUp = [&](const QString& key) -> QString {
    const QString trimmedKey = key.trimmed();
    if (trimmedKey.isEmpty()) return QString();
    QString answer = definitions_.value(section, trimmedKey).value_or(QString()).left(1023);
    if (answer.size() >= 2 && answer.front() == QLatin1Char('"') && answer.back() == QLatin1Char('"'))
      answer = answer.mid(1, answer.size() - 2);
    return answer;
  };
  QString result = text;
  const QString mapped = lookUp(text);
  if (!mapped.isEmpty()) result = mapped;
  QString format = lookUp(QStringLiteral("Format"));
  if (!format.isEmpty()) result = format.replace(QLatin1String("@X"), result, Qt::CaseSensitive);
  return result;
}

qint32 clsEXIF::MetaInfo(qint32 tagId, QString& value) const {
  if (bytParseStatus == NotExif) throw AppError(10, QStringLiteral("File is not in EXIF format."));
  if (bytParseStatus == Unreadable) throw AppError(11, QStringLiteral("Error parsing the file."));
  for (qsizetype i = 1; i < ExifEntries.size(); ++i) {
    const ExifEntry& entry = ExifEntries[i];
    if (entry.TagID != tagId) continue;
    value = entry.ValueText;
    const double rounded = roundHalfEven(entry.ValueNumber.value_or(0.0));
    if (rounded > kInt32Max || rounded < double(std::numeric_limits<qint32>::min()))
      throw AppError(6, QStringLiteral("Overflow"));
    return static_cast<qint32>(rounded);
  }
  value = QStringLiteral("Tag %1 not found.").arg(tagId);
  return 0;
}

QString clsEXIF::GetTagName(qint32 tagId) {
  for (const TagRow& row : kTags)
    if (row.id == tagId) return QLatin1String(row.name);
  return QStringLiteral("Tag #%1").arg(tagId);
}

QString clsEXIF::ListInfo() const {
  if (bytParseStatus == NotExif) return QStringLiteral("File is not in EXIF format.");
  if (bytParseStatus == Unreadable) return QStringLiteral("Could not open the file.");
  QString listing;
  for (qsizetype i = 1; i < ExifEntries.size(); ++i)
    listing += ExifEntries[i].TagName + QLatin1String(": ") + ExifEntries[i].ValueText + QLatin1String("\r\n");
  return listing;
}

QString fctGetPrintableText(const QString& text) {
  QString printable;
  printable.reserve(text.size());
  for (const QChar c : text)
    if (c.unicode() >= 32 && c.unicode() <= 127) printable += c;
  return printable;
}
