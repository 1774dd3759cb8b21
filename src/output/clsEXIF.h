#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "core/IniFile.h"

// One directory entry as read and decoded.
struct ExifEntry {
  qint32 TagID = 0;
  QString TagName;
  qint32 DataType = 0;
  qint32 ValueCount = 0;
  // The 4-byte value field as an unsigned number in the file's byte order; for a single
  // rational with a non-zero denominator, the quotient instead. Empty for the unused entry 0.
  std::optional<double> ValueNumber;
  QString ValueText;
};

// The EXIF data of a JPEG file: every entry of the first image directory (IFD0) and of the
// Exif sub-directory as a line of display text. The whole EXIF segment is read (at most
// 64 KiB); a file whose JPEG segments lead to none is searched for the marker in its first
// 4096 bytes. Each decoded text passes through the definitions file "glimPA_exif.ini", which can
// replace a value by a display text and wrap it in a "Format" template ("@X" stands for the
// value). The reading never throws: its outcome is a status that ListInfo and MetaInfo turn
// into a message.
class clsEXIF {
 public:
  // The name of the definitions file the program ships.
  static constexpr const char* kDefinitionsFileName = "glimPA_exif.ini";
  // How many leading bytes of a file without an EXIF segment are searched for the marker.
  static constexpr qsizetype kHeadBytesSearched = 4096;

  enum Status : quint8 { Read = 0, NotExif = 1, Unreadable = 2 };

  // Reads the definitions from the shipped file (program folder, else installed data).
  clsEXIF();
  // Uses the given definitions (tests and fuzzing read no file).
  explicit clsEXIF(IniDocument definitions);

  QString ImageFile() const { return strImageFile; }
  // Stores the path and reads the file's EXIF data again.
  void setImageFile(const QString& path);
  // Reads already loaded bytes as if they were a file's content.
  void setImageData(const QByteArray& fileBytes);

  // The first value of the entry of IFD0 with the tag, when it holds whole numbers of any
  // integer type (BYTE, SHORT, LONG or their signed kinds), read from the bytes a reading
  // looks at (exifBytesOf); nothing when there is no such entry or it cannot be read. The
  // rest of the data is not decoded, so a fault elsewhere does not hide the value.
  static std::optional<qint64> firstDirectoryInteger(const QByteArray& exifBytes, qint32 tagId);

  bool IntelByteAlignment() const { return bitIntelByteAlignment; }
  Status parseStatus() const { return bytParseStatus; }
  QString exifIniFile() const { return strExifIniFile; }

  // The first entry with the tag: its text into value, its number rounded to a whole number
  // as the result. An absent tag gives "Tag <n> not found." and 0. Throws AppError 10 when
  // the file holds no EXIF data, 11 when it could not be read, 6 when the number does not
  // fit 32 bits.
  qint32 MetaInfo(qint32 tagId, QString& value) const;
  // The table's name of the tag, or "Tag #<n>".
  static QString GetTagName(qint32 tagId);
  // Every entry as "Name: text" and CRLF, or the message of the status.
  QString ListInfo() const;

  // The entries read, from index 1 (index 0 is an unused empty entry).
  const QList<ExifEntry>& entries() const { return ExifEntries; }

 private:
  struct Reader;

  Status ReadMetaInfo(const QByteArray& bytes);
  QString lookUpDefinitions(const QString& section, const QString& text) const;

  QString strImageFile;
  bool bitIntelByteAlignment = false;
  QString strExifIniFile;
  IniDocument definitions_;
  Status bytParseStatus = Read;
  QList<ExifEntry> ExifEntries{ExifEntry{}};
};

// The characters whose code is 32 to 127, in order.
QString fctGetPrintableText(const QString& text);
