/*
 * Tests clsEXIF, which reads the EXIF block of a JPEG from bytes or from a file and turns its
 * fields into a listing of "Name: value" lines ended by CRLF, into raw values through MetaInfo,
 * and into a parse status. Most inputs come from ExifBuilder, which writes IFD0 and the EXIF
 * sub-directory in Intel or Motorola byte order, so each conversion can be checked in both orders.
 * Other tests cover the NotExif and Unreadable statuses with their messages and error numbers,
 * value names and formats from an INI definitions file, malformed offsets and counts, data far
 * into the file, and the static firstDirectoryInteger. The helpers that turn numbers into text are
 * tested last.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "ExifFixtures.h"
#include "core/AppError.h"
#include "output/ExifText.h"
#include "output/clsEXIF.h"

namespace {

using Order = ExifBuilder::Order;

class ClsExifTest : public ::testing::Test {
 protected:
  // The C locale makes numbers print with a decimal point, so "72.0" and "2.8" match; the system
  // locale is restored after each test.
  void SetUp() override { QLocale::setDefault(QLocale::c()); }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }

  // The file is closed when the QFile goes out of scope; the path is returned even when writing
  // failed, and the EXPECT records the failure.
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // Empty definitions give an IniDocument with no sections, so fields are listed with their
  // built-in conversions; the bytes are parsed directly, with no file involved.
  static clsEXIF readBytes(const QByteArray& bytes, const QByteArray& definitions = {}) {
    clsEXIF exif{IniDocument::parse(definitions)};
    exif.setImageData(bytes);
    return exif;
  }

  QTemporaryDir dir_;
};

// One conversion case: a description for failure messages, a builder call that makes the field,
// and the expected listing line without its CRLF.
struct Conversion {
  const char* what;
  std::function<ExifBuilder::Field(const ExifBuilder&)> field;
  const char* line;
};

// Every conversion in both byte orders; each field alone in IFD0.
TEST_F(ClsExifTest, ConversionsListAlikeInBothByteOrders) {
  // APEX values are worked out as powers of two: aperture 3 gives 2^(3/2) ≈ 2.83, shown as 2.8; a
  // shutter speed of 7 gives 1/2^7 = 1/128; 51/8 = 6.375 gives 2^6.375 ≈ 83, so 1/83; and -5 gives
  // 2^5 = 32 seconds. An exposure bias of -1/3 rounds to -0.3, and a zero denominator is shown as
  // the plain fraction.
  const std::vector<Conversion> rows = {
      {"resolution", [](auto& b) { return b.rationalValue(282, 72, 1); }, "XResolution: 72.0"},
      {"short exposure time as a fraction", [](auto& b) { return b.rationalValue(33434, 1, 125); },
       "ExposureTime: 1/125"},
      {"long exposure time in seconds", [](auto& b) { return b.rationalValue(33434, 4, 10); }, "ExposureTime: 0.4"},
      {"f-number", [](auto& b) { return b.rationalValue(33437, 28, 10); }, "FNumber: 2.8"},
      {"aperture from APEX", [](auto& b) { return b.rationalValue(37378, 3, 1); }, "ApertureValue: 2.8"},
      {"shutter speed from APEX", [](auto& b) { return b.srationalValue(37377, 7, 1); }, "ShutterSpeedValue: 1/128"},
      {"shutter speed stored unsigned", [](auto& b) { return b.rationalValue(37377, 51, 8); },
       "ShutterSpeedValue: 1/83"},
      {"long shutter speed", [](auto& b) { return b.srationalValue(37377, -5, 1); }, "ShutterSpeedValue: 32"},
      {"exposure bias", [](auto& b) { return b.srationalValue(37380, -1, 3); }, "ExposureBiasValue: -0.3"},
      {"white point", [](auto& b) { return b.raw(318, 5, 2, b.rational(313, 1000) + b.rational(329, 1000)); },
       "WhitePoint: 0.313/0.329"},
      {"rational without conversion", [](auto& b) { return b.rationalValue(37122, 5, 2); },
       "CompressedBitsPerPixel: 5/2"},
      {"zero denominator", [](auto& b) { return b.rationalValue(37122, 5, 0); }, "CompressedBitsPerPixel: 5/0"},
      {"exif version", [](auto& b) { return b.undefined(36864, "0220"); }, "ExifVersion: 2.20"},
      {"flashpix version", [](auto& b) { return b.undefined(40960, "0100"); }, "FlashPixVersion: 1.00"},
      {"components", [](auto& b) { return b.undefined(37121, QByteArray("\1\2\3\0", 4)); },
       "ComponentsConfiguration: YCbCr"},
      {"file source", [](auto& b) { return b.undefined(41728, QByteArray("\3", 1)); }, "FileSource: 3"},
      {"text loses its zero bytes", [](auto& b) { return b.ascii(271, QByteArray("Can\0on", 6)); }, "Make: Canon"},
      {"maker note keeps printable characters",
       [](auto& b) { return b.undefined(37500, QByteArray("Ni\x01ko\x80n\x7F!", 9)); }, "MakerNote: Nikon\x7F!"},
      {"user comment keeps its code head",
       [](auto& b) { return b.undefined(37510, QByteArray("ASCII\0\0\0Hello", 13)); }, "UserComment: ASCIIHello"},
      {"short", [](auto& b) { return b.shortValue(274, 6); }, "Orientation: 6"},
      {"only the first of several shorts", [](auto& b) { return b.raw(34855, 3, 2, b.u16(200) + b.u16(400)); },
       "ISOSpeedRatings: 200"},
      {"signed short", [](auto& b) { return b.raw(37379, 8, 1, b.u16(0xFFFE) + QByteArray(2, '\0')); },
       "BrightnessValue: -2"},
      {"tag outside the table", [](auto& b) { return b.longValue(254, 0); }, "Tag #254: 0"},
      {"type 0 has no text", [](auto& b) { return b.raw(40961, 0, 1, QByteArray(4, '\0')); }, "ColorSpace: "},
      // A value of up to 4 bytes is only its own bytes, not the padding behind it.
      {"a text without its zero byte", [](auto& b) { return b.raw(271, 2, 3, "HTC}"); }, "Make: HTC"},
      {"two undefined bytes", [](auto& b) { return b.raw(41730, 7, 2, "AB}}"); }, "CFAPattern: AB"},
      {"a short version", [](auto& b) { return b.raw(36864, 7, 2, "02}}"); }, "ExifVersion: 02"},
      {"no value at all", [](auto& b) { return b.raw(274, 3, 0, b.u16(6) + QByteArray(2, '\0')); }, "Orientation: "},
  };
  for (const Conversion& row : rows) {
    // Each row is built afresh in both byte orders, and the listing must be the same in both.
    for (const Order order : {Order::Intel, Order::Motorola}) {
      ExifBuilder builder(order);
      builder.first(row.field(builder));
      const clsEXIF exif = readBytes(builder.jpeg());
      EXPECT_EQ(exif.parseStatus(), clsEXIF::Read) << row.what;
      EXPECT_EQ(exif.ListInfo(), QString::fromLatin1(row.line) + QStringLiteral("\r\n"))
          << row.what << (order == Order::Intel ? " (intel)" : " (motorola)");
      // The byte order read from the TIFF header is reported as well.
      EXPECT_EQ(exif.IntelByteAlignment(), order == Order::Intel);
    }
  }
}

TEST_F(ClsExifTest, ListsIfd0ThenTheSubDirectoryWithThePointerAsAnEntry) {
  for (const Order order : {Order::Intel, Order::Motorola}) {
    ExifBuilder b(order);
    // Fields added with first go into IFD0, those added with exif go into the sub-directory; the
    // sub-directory's fields are listed after IFD0's, and the pointer itself appears as the
    // ExifOffset line.
    b.first(b.ascii(271, "Canon")).first(b.shortValue(274, 1));
    b.exif(b.rationalValue(33434, 1, 60)).exif(b.undefined(36864, "0230"));
    const clsEXIF exif = readBytes(b.jpeg());
    // IFD0 holds 3 entries (Make, Orientation, the pointer): the sub-directory follows it at 8 + 2 + 36 + 4.
    EXPECT_EQ(exif.ListInfo(), QStringLiteral("Make: Canon\r\nOrientation: 1\r\nExifOffset: 50\r\n"
                                              "ExposureTime: 1/60\r\nExifVersion: 2.30\r\n"));
  }
}

TEST_F(ClsExifTest, MetaInfoGivesTheRawFieldAndTheText) {
  ExifBuilder big(Order::Motorola);
  big.first(big.shortValue(274, 1)).first(big.rationalValue(33437, 28, 10));
  const clsEXIF exif = readBytes(big.jpeg());
  QString text;
  // The value field of a big-endian SHORT 1 reads 00 01 00 00 as a 32-bit number.
  EXPECT_EQ(exif.MetaInfo(274, text), 65536);
  EXPECT_EQ(text, QStringLiteral("1"));
  EXPECT_EQ(exif.MetaInfo(33437, text), 3);  // 2.8, rounded
  EXPECT_EQ(text, QStringLiteral("2.8"));
  // A missing tag gives 0 and a message in the text rather than throwing.
  EXPECT_EQ(exif.MetaInfo(37510, text), 0);
  EXPECT_EQ(text, QStringLiteral("Tag 37510 not found."));

  ExifBuilder little(Order::Intel);
  little.first(little.shortValue(274, 1));
  // In little-endian order the same field reads 01 00 00 00, which is 1.
  EXPECT_EQ(readBytes(little.jpeg()).MetaInfo(274, text), 1);
}

TEST_F(ClsExifTest, StatusesAndTheirMessages) {
  // errorOf returns the number of the AppError that MetaInfo throws, or 0 when nothing is thrown;
  // 0L has the same type as e.number, so both returns deduce the same type.
  const auto errorOf = [](const clsEXIF& exif) {
    QString text;
    try {
      exif.MetaInfo(271, text);
    } catch (const AppError& e) {
      return e.number;
    }
    return 0L;
  };

  clsEXIF plain{IniDocument()};
  // A JPEG start followed by a JFIF APP0 header, with no Exif segment, is NotExif, and MetaInfo
  // throws error 10.
  plain.setImageFile(write(QStringLiteral("plain.jpg"), QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11)));
  EXPECT_EQ(plain.parseStatus(), clsEXIF::NotExif);
  EXPECT_EQ(plain.ListInfo(), QStringLiteral("File is not in EXIF format."));
  EXPECT_EQ(errorOf(plain), 10);

  // An empty file, a file that does not exist and a directory are all Unreadable with error 11,
  // and ImageFile still returns the path that was given.
  const QString unreadable[] = {write(QStringLiteral("empty.jpg"), {}), dir_.filePath(QStringLiteral("missing.jpg")),
                                dir_.path()};
  for (const QString& path : unreadable) {
    clsEXIF exif{IniDocument()};
    exif.setImageFile(path);
    EXPECT_EQ(exif.ImageFile(), path);
    EXPECT_EQ(exif.parseStatus(), clsEXIF::Unreadable) << qPrintable(path);
    EXPECT_EQ(exif.ListInfo(), QStringLiteral("Could not open the file."));
    EXPECT_EQ(errorOf(exif), 11);
  }
}

// A picture without a pointer to the sub-directory, or with a zero pointer, still lists IFD0.
TEST_F(ClsExifTest, NoSubDirectoryStillListsIfd0) {
  for (const Order order : {Order::Intel, Order::Motorola}) {
    ExifBuilder none(order);
    none.first(none.ascii(272, "D80"));
    EXPECT_EQ(readBytes(none.jpeg()).ListInfo(), QStringLiteral("Model: D80\r\n"));

    ExifBuilder zero(order);
    // A pointer of 0 is listed as an ExifOffset line, but no sub-directory is read behind it.
    zero.first(zero.ascii(272, "D80")).first(zero.longValue(34665, 0));
    const clsEXIF exif = readBytes(zero.jpeg());
    EXPECT_EQ(exif.parseStatus(), clsEXIF::Read);
    EXPECT_EQ(exif.ListInfo(), QStringLiteral("Model: D80\r\nExifOffset: 0\r\n"));
  }
}

TEST_F(ClsExifTest, DefinitionsMapValuesAndWrapThemInTheirFormat) {
  ExifBuilder b;
  // ExifOffset 62 is 8 header bytes, 2 for the count, 4 entries of 12 bytes and a 4-byte
  // next-directory offset. In the Orientation format, @X becomes the mapped name "Rotated" while
  // the lower-case @x stays as written; FocalLength 50/1 is first converted to "50.0".
  b.first(b.shortValue(274, 6)).first(b.rationalValue(37386, 50, 1)).first(b.ascii(271, "Nikon"));
  b.exif(b.shortValue(37383, 5));
  const QByteArray definitions =
      "[Orientation]\r\n6=Rotated\r\nFormat=<@X> (@X, @x)\r\n"
      "[FocalLength]\r\nFormat=@X mm\r\n"
      "[ExifOffset]\r\nFormat=at @X\r\n"  // the listing's text only: the reading follows the field
      "[MeteringMode]\r\n5=Pattern\r\n";
  EXPECT_EQ(readBytes(b.jpeg(), definitions).ListInfo(),
            QStringLiteral("Orientation: <Rotated> (Rotated, @x)\r\nFocalLength: 50.0 mm\r\nMake: Nikon\r\n"
                           "ExifOffset: at 62\r\nMeteringMode: Pattern\r\n"));
}

TEST_F(ClsExifTest, DefinitionsAreReadFromTheShippedFile) {
  // GLIMMERPANE_HOME is pointed at the temporary directory so that the default-constructed clsEXIF
  // finds the definitions file there; the old value is restored right after reading.
  const QByteArray previous = qgetenv("GLIMMERPANE_HOME");
  qputenv("GLIMMERPANE_HOME", dir_.path().toUtf8());
  // The definitions here use bare \n line ends, unlike the CRLF of the other tests.
  write(QLatin1String(clsEXIF::kDefinitionsFileName), "[Make]\nFormat=Maker @X\n");
  ExifBuilder b;
  b.first(b.ascii(271, "Pentax"));
  clsEXIF exif;
  exif.setImageFile(write(QStringLiteral("p.jpg"), b.jpeg()));
  qputenv("GLIMMERPANE_HOME", previous);
  // The path is still the temporary directory after the variable is restored, so the object keeps
  // the path it found.
  EXPECT_EQ(exif.exifIniFile(), QDir(dir_.path()).filePath(QStringLiteral("glimPA_exif.ini")));
  EXPECT_EQ(exif.ListInfo(), QStringLiteral("Make: Maker Pentax\r\n"));
}

// Bad EXIF data ends the reading with "could not open", never out of bounds.
TEST_F(ClsExifTest, MalformedDataFailsTheReading) {
  struct Bad {
    const char* what;
    std::function<QByteArray()> bytes;
  };
  const std::vector<Bad> rows = {
      {"huge count",
       [] {
         ExifBuilder b;
         // A count of 0xFFFFFFFF ASCII characters would reach far past the bytes.
         return b.first(b.pointing(271, 2, 0xFFFFFFFFu, 8)).jpeg();
       }},
      {"rational list running off the bytes",
       [] {
         ExifBuilder b;
         // 100000 rationals at 8 bytes each need 800000 bytes.
         return b.first(b.pointing(318, 5, 100000, 8)).jpeg();
       }},
      {"rational lying past the bytes",
       [] {
         ExifBuilder b;
         return b.first(b.pointing(282, 5, 1, 5000)).jpeg();
       }},
      {"offset beyond 32 signed bits",
       [] {
         ExifBuilder b;
         // 0x80000000 is negative when read as a signed 32-bit number.
         return b.first(b.pointing(282, 5, 1, 0x80000000u)).jpeg();
       }},
      {"unknown type",
       [] {
         ExifBuilder b;
         // Type 13 is not one of the TIFF field types 1 to 12.
         return b.first(b.raw(271, 13, 1, QByteArray(4, '\0'))).jpeg();
       }},
      {"rational without values",
       [] {
         ExifBuilder b;
         return b.first(b.raw(37122, 5, 0, QByteArray(4, '\0'))).jpeg();
       }},
      {"overflowing power",
       [] {
         ExifBuilder b;
         // An APEX power of 2147483647 overflows when converted to a shutter speed.
         return b.first(b.srationalValue(37377, -0x7FFFFFFF, 1)).jpeg();
       }},
      {"component above 6",
       [] {
         ExifBuilder b;
         return b.first(b.undefined(37121, QByteArray("\1\2\7\0", 4))).jpeg();
       }},
      {"entry count running off the bytes",
       [] {
         ExifBuilder b;
         QByteArray bytes = b.first(b.shortValue(274, 1)).jpeg();
         // The 12-byte JPEG head puts IFD0 at 12 + 8 = 20; in the builder's default Intel order,
         // byte 20 is the low byte of the two-byte entry count.
         bytes[20] = char(0xFF);  // IFD0's count: 255 entries
         return bytes;
       }},
      {"first directory past the bytes",
       [] {
         ExifBuilder b;
         QByteArray bytes = b.first(b.shortValue(274, 1)).jpeg();
         // The TIFF header starts at 12, and its little-endian IFD0 offset fills bytes 16 to 19,
         // so byte 17 is the second-lowest byte of 08 00 00 00.
         bytes[17] = char(0x40);  // IFD0 at 0x4008
         return bytes;
       }},
      {"sub-directory past the bytes",
       [] {
         ExifBuilder b;
         // A sub-directory offset of 9000 lies beyond the end of the data.
         return b.first(b.longValue(34665, 9000)).jpeg();
       }},
      {"marker at the very end", [] { return QByteArray("\xFF\xD8xxExif\0", 9); }},
  };
  // Every row must end as Unreadable with the open message, never as a partial listing.
  for (const Bad& row : rows) {
    const clsEXIF exif = readBytes(row.bytes());
    EXPECT_EQ(exif.parseStatus(), clsEXIF::Unreadable) << row.what;
    EXPECT_EQ(exif.ListInfo(), QStringLiteral("Could not open the file.")) << row.what;
  }
}

// A time the camera did not record (0, or 0/0) is left out; the rest still lists.
TEST_F(ClsExifTest, ExposureTimeWithoutValueIsLeftOutOfTheListing) {
  for (const quint32 denominator : {1u, 0u}) {
    ExifBuilder b;
    b.first(b.ascii(271, "Canon"));
    // Exposure times of 0/1 and 0/0 are both dropped. ExifOffset 38 is 8 + 2 + 2 × 12 + 4 for an
    // IFD0 holding Make and the pointer.
    b.exif(b.rationalValue(33434, 0, denominator)).exif(b.rationalValue(33437, 28, 10));
    const clsEXIF exif = readBytes(b.jpeg());
    EXPECT_EQ(exif.parseStatus(), clsEXIF::Read);
    EXPECT_EQ(exif.ListInfo(), QStringLiteral("Make: Canon\r\nExifOffset: 38\r\nFNumber: 2.8\r\n")) << denominator;
  }
}

// The whole EXIF segment is read: a long maker note lists whole, and the entries behind it too.
TEST_F(ClsExifTest, LongValuesReadWholeFromTheSegment) {
  ExifBuilder b;
  // A 6000-byte maker note is much longer than a short read from the start of the file would
  // reach.
  const QByteArray note(6000, 'N');
  b.first(b.ascii(271, "Nikon"));
  b.exif(b.undefined(37500, note)).exif(b.shortValue(37383, 2));
  clsEXIF exif{IniDocument()};
  exif.setImageFile(write(QStringLiteral("long.jpg"), b.jpeg()));
  ASSERT_EQ(exif.parseStatus(), clsEXIF::Read);
  QString text;
  exif.MetaInfo(37500, text);
  EXPECT_EQ(text, QString::fromLatin1(note));
  exif.MetaInfo(37383, text);
  EXPECT_EQ(text, QStringLiteral("2"));

  // A value running past the segment's end is cut there, though the file goes on. The note
  // starts behind 12 bytes of JPEG head, the TIFF part's 8-byte header, IFD0 (2 entries, 30
  // bytes), the sub-directory (2 entries, 30 bytes) and the make "Nikon" (6 bytes); a segment
  // length of 512 ends the segment 4 + 512 bytes into the file.
  QByteArray cut = b.jpeg();
  // Bytes 4 and 5 are the APP1 segment length, big-endian as in every JPEG segment; 0x0200 is 512,
  // so 4 + 512 − 86 = 430 characters of the note remain.
  cut[4] = char(0x02);
  cut[5] = char(0x00);
  exif.setImageFile(write(QStringLiteral("cut.jpg"), cut));
  ASSERT_EQ(exif.parseStatus(), clsEXIF::Read);
  exif.MetaInfo(37500, text);
  EXPECT_EQ(text, QString(4 + 512 - (12 + 8 + 30 + 30 + 6), QLatin1Char('N')));
}

// Photographs whose EXIF data lies far into the file: behind a large segment of other data,
// or with the directories far into the EXIF segment itself.
TEST_F(ClsExifTest, DataBeyondTheFirstKilobytesIsRead) {
  ExifBuilder b(Order::Motorola);
  // A four-byte ASCII value fits inside the entry itself, and withoutPointer leaves out the
  // sub-directory pointer, so the listing holds IFD0's two fields only.
  b.first(b.raw(271, 2, 4, "HTC")).first(b.shortValue(274, 6)).withoutPointer();
  const QByteArray jpeg = b.jpeg();

  QByteArray profile("\xFF\xE2\x13\x88", 4);  // an APP2 segment of 5000 bytes
  profile += QByteArray(5000 - 2, 'p');
  // The 5000-byte APP2 segment is inserted right after the two-byte start marker, ahead of the
  // Exif segment.
  const QByteArray behindProfile = jpeg.left(2) + profile + jpeg.mid(2);

  // IFD0 moved 6000 bytes further in: its values all stand in their fields.
  const QByteArray tiff = b.tiff();
  // tiff.left(4) keeps the byte-order mark and the magic number; the IFD0 offset is then rewritten
  // big-endian to 8 + 6000, 6000 zero bytes are inserted, and the rest of the TIFF data follows
  // unchanged.
  QByteArray far = QByteArray("Exif\0\0", 6) + tiff.left(4) + b.u32(8 + 6000) + QByteArray(6000, '\0') + tiff.mid(8);
  // The JPEG segment length counts its own two length bytes and is written big-endian.
  const int length = int(far.size()) + 2;
  far = QByteArray("\xFF\xD8\xFF\xE1", 4) + char(length >> 8) + char(length & 0xFF) + far;

  for (const QByteArray& bytes : {behindProfile, far}) {
    clsEXIF exif{IniDocument()};
    // The end-of-image marker is appended so that each file ends like a complete JPEG.
    exif.setImageFile(write(QStringLiteral("far.jpg"), bytes + QByteArray("\xFF\xD9", 2)));
    EXPECT_EQ(exif.parseStatus(), clsEXIF::Read);
    EXPECT_EQ(exif.ListInfo(), QStringLiteral("Make: HTC\r\nOrientation: 6\r\n"));
  }
}

// Cameras write the orientation as SHORT, LONG or SLONG, and some as a BYTE: each is the number.
TEST_F(ClsExifTest, AnIntegerOfIfd0IsReadWhateverItsType) {
  const struct {
    const char* what;
    std::function<ExifBuilder::Field(const ExifBuilder&)> field;
    // An empty value means that no integer is found for tag 274.
    std::optional<qint64> value;
  } rows[] = {
      {"short", [](auto& b) { return b.shortValue(274, 6); }, 6},
      {"long", [](auto& b) { return b.longValue(274, 6); }, 6},
      {"signed long", [](auto& b) { return b.raw(274, 9, 1, b.u32(8)); }, 8},
      {"byte", [](auto& b) { return b.raw(274, 1, 1, QByteArray("\3\0\0\0", 4)); }, 3},
      {"signed short", [](auto& b) { return b.raw(274, 8, 1, b.u16(0xFFFF) + QByteArray(2, '\0')); }, -1},
      {"several shorts: the first", [](auto& b) { return b.raw(274, 3, 3, b.u16(5) + b.u16(7) + b.u16(9)); }, 5},
      {"no value", [](auto& b) { return b.raw(274, 3, 0, b.u16(6) + QByteArray(2, '\0')); }, std::nullopt},
      {"not a whole number", [](auto& b) { return b.rationalValue(274, 6, 1); }, std::nullopt},
      {"another tag only", [](auto& b) { return b.shortValue(296, 2); }, std::nullopt},
  };
  for (const auto& row : rows) {
    for (const Order order : {Order::Intel, Order::Motorola}) {
      ExifBuilder b(order);
      // Data the listing cannot read stands before it, and does not hide it.
      b.first(b.rationalValue(33434, 0, 1)).first(row.field(b)).first(b.raw(271, 13, 1, QByteArray(4, '\0')));
      // firstDirectoryInteger is static and works on the raw JPEG bytes, without a clsEXIF object.
      EXPECT_EQ(clsEXIF::firstDirectoryInteger(b.jpeg(), 274), row.value)
          << row.what << (order == Order::Intel ? " (intel)" : " (motorola)");
    }
  }
  ExifBuilder b;
  QByteArray cut = b.first(b.shortValue(274, 6)).jpeg();
  // Dropping the last eight bytes leaves the orientation entry incomplete, so no number is
  // returned.
  EXPECT_EQ(clsEXIF::firstDirectoryInteger(cut.left(cut.size() - 8), 274), std::nullopt) << "entry cut short";
  EXPECT_EQ(clsEXIF::firstDirectoryInteger(QByteArray("no marker"), 274), std::nullopt);
}

TEST_F(ClsExifTest, ANotExifReadingKeepsThePreviousByteOrder) {
  ExifBuilder b;
  b.first(b.shortValue(274, 3));
  clsEXIF exif{IniDocument()};
  exif.setImageData(b.jpeg());
  // Bytes without an Exif marker give NotExif and leave the Intel order from the previous reading
  // in place.
  exif.setImageData(QByteArray("no marker here"));
  EXPECT_EQ(exif.parseStatus(), clsEXIF::NotExif);
  EXPECT_TRUE(exif.IntelByteAlignment());
}

TEST(ExifTextTest, NumberTexts) {
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(exifFixedText(0.25, 1), QStringLiteral("0.3"));  // halves away from zero
  EXPECT_EQ(exifFixedText(-0.25, 1), QStringLiteral("-0.3"));
  // -0.04 rounds to zero and prints with no minus sign.
  EXPECT_EQ(exifFixedText(-0.04, 1), QStringLiteral("0.0"));
  EXPECT_EQ(exifFixedText(124.5, 0), QStringLiteral("125"));
  EXPECT_EQ(exifDecimalText(4294967295.0), QStringLiteral("4294967295"));
  // 2^64 − 1 is too large for whole digits and prints with 15 significant digits in E notation.
  EXPECT_EQ(exifDecimalText(18446744073709551615.0), QStringLiteral("1.84467440737096E+19"));
  // The result is 2, not 0, so the spaces do not end the number.
  EXPECT_EQ(exifLeadingNumber(QStringLiteral(" 0 2x")), 2.0);
  EXPECT_EQ(exifLeadingNumber(QStringLiteral("ab")), 0.0);
  // A sign and an exponent are read, and the trailing unit is ignored.
  EXPECT_EQ(exifLeadingNumber(QStringLiteral("-1.5e2mm")), -150.0);

  QLocale::setDefault(QLocale(QLocale::German));
  // Under a German locale the decimal separator is a comma; the system locale is restored
  // afterwards.
  EXPECT_EQ(exifFixedText(2.8, 1), QStringLiteral("2,8"));
  QLocale::setDefault(QLocale::system());
}

}  // namespace
