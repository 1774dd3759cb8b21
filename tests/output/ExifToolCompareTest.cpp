// The listing of real camera pictures against exiftool's numeric reading of the same bytes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

#include "ExifFixtures.h"
#include "output/clsEXIF.h"

namespace {

// Rounds half away from zero at the given decimals before formatting, and turns a negative zero
// into plain zero, so -0.04 at one decimal gives "0.0" rather than "-0.0".
QString fixed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  double rounded = std::round(value * scale) / scale;
  if (rounded == 0.0) rounded = 0.0;
  return QString::number(rounded, 'f', decimals);
}

// With -n, exiftool gives one number as a JSON double and several as a space-separated string;
// both become a list of number texts. Seventeen significant digits keep a double's full value, and
// an empty string gives an empty list.
QStringList tokens(const QJsonValue& value) {
  if (value.isDouble()) return {QString::number(value.toDouble(), 'g', 17)};
  return value.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// What the listing should show for exiftool's numeric value, or nothing when the two are
// not comparable (raw bytes, maker notes, comments exiftool decodes further).
std::optional<QString> expectedText(const ExifEntry& entry, const QJsonValue& value) {
  // A value with no tokens is never comparable.
  const QStringList parts = tokens(value);
  if (parts.isEmpty()) return std::nullopt;
  const double first = parts.front().toDouble();
  // Tags with their own display rule are handled first; all others fall through to the rule chosen
  // by data type below.
  switch (entry.TagID) {
    case 282:
    case 283:
    case 33437:
    case 37382:
    case 37386:
    case 41486:
    case 41487:
    case 37380:
    case 37378:
    case 37381:  // exiftool gives the aperture as its f-number already
      // Resolutions, f-numbers, focal length, APEX values and the focal-plane resolutions all show
      // with one decimal.
      return fixed(first, 1);
    case 33434:
    case 37377:  // exiftool gives seconds; the listing shows short times as a fraction
      // A time up to 0.25 s becomes "1/" plus its rounded inverse, e.g. 0.008 gives "1/125" and
      // 0.25 gives "1/4". A longer time keeps one decimal with ".0" removed, so 30 gives "30" and
      // 1.5 stays "1.5".
      return first < 0.25001 ? QStringLiteral("1/") + fixed(1.0 / first, 0)
                             : fixed(first, 1).remove(QStringLiteral(".0"));
    case 36864:
    case 40960: {
      // The version comes as four digits: "0230" gives the number 2 from "02", a point, then "30",
      // which makes "2.30".
      const QString version = value.toString();
      return QString::number(version.left(2).toInt()) + QLatin1Char('.') + version.right(2);
    }
    case 37121: {
      // Each token is an index into the channel names, and index 0 adds nothing, so "1 2 3 0"
      // gives "YCbCr".
      static const char* const names[] = {"", "Y", "Cb", "Cr", "R", "G", "B"};
      QString text;
      for (const QString& part : parts) text += QLatin1String(names[part.toInt()]);
      return text;
    }
    case 37500:
    case 37510:
    case 40091:  // the Windows XP texts: bytes of UCS-2 that exiftool reads as text
    case 40092:
    case 40093:
    case 40094:
    // These tags are skipped entirely: neither the text nor the quotient is compared.
    case 40095: return std::nullopt;
  }
  switch (entry.DataType) {
    // ASCII: a JSON string is taken as it is, but text exiftool turned into a number is rebuilt
    // from its tokens.
    case 2: return value.isString() ? value.toString() : parts.join(QLatin1Char(' '));
    // Of the undefined-type tags, only 41728 and 41729 are compared, and only by their first
    // token.
    case 7: return entry.TagID == 41728 || entry.TagID == 41729 ? std::optional(parts.front()) : std::nullopt;
    case 5:
    case 10:
      // A rational with several values is compared as three-decimal numbers joined by '/', e.g. "1
      // 2.5" gives "1.000/2.500".
      if (entry.ValueCount >= 2) {
        QStringList texts;
        for (const QString& part : parts) texts << fixed(part.toDouble(), 3);
        return texts.join(QLatin1Char('/'));
      }
      return std::nullopt;  // compared as a quotient below
    // Any other type is compared by its first token alone.
    default: return parts.front();
  }
}

// Waits up to 60 seconds. On a timeout it returns an empty string, which then fails the caller's
// comparison. Trimming drops exiftool's final newline.
QString exifToolOutput(const QString& exiftool, const QStringList& arguments) {
  QProcess process;
  process.start(exiftool, arguments);
  if (!process.waitForFinished(60000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// A small real photo whose EXIF part exiftool writes itself from the given assignments.
QString photoWrittenByExifTool(const QString& exiftool, const QString& path, const QStringList& assignments) {
  // The 16x16 picture only gives exiftool a valid JPEG to write into. exiftool's own output is
  // ignored here; the caller's parseStatus assertion shows whether the EXIF part was written.
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  if (!picture.save(path, "JPEG")) return {};
  exifToolOutput(exiftool, QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")} + assignments +
                               QStringList{path});
  return path;
}

class ExifToolPhotoTest : public ::testing::Test {
 protected:
  // Without exiftool on the PATH the test is skipped. The default locale is the C locale for the
  // test's run and goes back to the system locale in TearDown.
  void SetUp() override {
    exiftool_ = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    if (exiftool_.isEmpty()) GTEST_SKIP() << "exiftool is not installed";
    QLocale::setDefault(QLocale::c());
  }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }

  QString exiftool_;
  QTemporaryDir dir_;
};

// Long times in seconds, short ones as fractions, exactly as exiftool prints them; both for
// the time itself and for the APEX shutter speed exiftool writes from it.
TEST_F(ExifToolPhotoTest, ExposureTimesShowAsExifToolPrintsThem) {
  // The times lie on both sides of the 0.25 s limit between fractions and seconds.
  for (const char* seconds : {"30", "2", "1.5", "0.4", "0.3", "0.25", "0.008", "0.0005"}) {
    SCOPED_TRACE(seconds);
    const QString value = QString::fromLatin1(seconds);
    const QString path = photoWrittenByExifTool(
        exiftool_, dir_.filePath(value + QStringLiteral(".jpg")),
        {QStringLiteral("-ExposureTime#=") + value, QStringLiteral("-ShutterSpeedValue#=") + value});
    clsEXIF exif{IniDocument()};
    exif.setImageFile(path);
    ASSERT_EQ(exif.parseStatus(), clsEXIF::Read);
    // For both tags, the listing's text must equal what exiftool prints with -s3, which is the
    // value alone.
    for (const auto& [tag, name] : {std::pair{33434, "ExposureTime"}, std::pair{37377, "ShutterSpeedValue"}}) {
      QString text;
      exif.MetaInfo(tag, text);
      EXPECT_EQ(text, exifToolOutput(exiftool_, {QStringLiteral("-s3"), QLatin1Char('-') + QLatin1String(name), path}))
          << name;
    }
  }
}

// Some writers store the shutter speed as an unsigned fraction: it is the same APEX value.
TEST_F(ExifToolPhotoTest, UnsignedShutterSpeedShowsAsExifToolPrintsIt) {
  // ShutterSpeedValue is stored as an unsigned rational 51/8, which is APEX 6.375. 2^6.375 is
  // about 83, hence "1/83".
  ExifBuilder b(ExifBuilder::Order::Motorola);
  b.first(b.ascii(271, "Camera")).exif(b.rationalValue(37377, 51, 8));
  // exiftool reads the bare TIFF part from a file, while the listing reads the same fields wrapped
  // as a JPEG.
  const QString tiffPath = dir_.filePath(QStringLiteral("shutter.exif"));
  QFile tiff(tiffPath);
  ASSERT_TRUE(tiff.open(QIODevice::WriteOnly));
  tiff.write(b.tiff());
  tiff.close();

  clsEXIF exif{IniDocument()};
  exif.setImageData(b.jpeg());
  ASSERT_EQ(exif.parseStatus(), clsEXIF::Read);
  QString text;
  exif.MetaInfo(37377, text);
  EXPECT_EQ(text, QStringLiteral("1/83"));
  EXPECT_EQ(text, exifToolOutput(exiftool_, {QStringLiteral("-s3"), QStringLiteral("-ShutterSpeedValue"), tiffPath}));
}

// A photo with an exposure time of 0 lists everything exiftool lists but that time.
TEST_F(ExifToolPhotoTest, ZeroExposureTimeLeavesTheRestListed) {
  const QString path = photoWrittenByExifTool(
      exiftool_, dir_.filePath(QStringLiteral("zero.jpg")),
      {QStringLiteral("-ExposureTime#=0"), QStringLiteral("-FNumber=2.8"), QStringLiteral("-ISO=200"),
       QStringLiteral("-Make=Camera"), QStringLiteral("-Model=One"), QStringLiteral("-FocalLength=35")});
  clsEXIF exif{IniDocument()};
  exif.setImageFile(path);
  ASSERT_EQ(exif.parseStatus(), clsEXIF::Read);
  EXPECT_NE(exif.ListInfo(), QStringLiteral("Could not open the file."));

  // -D adds each tag's "id" and -G1 prefixes each key with its group, e.g. "IFD0:Make". Without -n
  // the values are printed text, but only the ids are used here.
  const QJsonObject tags =
      QJsonDocument::fromJson(
          exifToolOutput(exiftool_, {QStringLiteral("-j"), QStringLiteral("-D"), QStringLiteral("-G1"),
                                     QStringLiteral("-IFD0:all"), QStringLiteral("-ExifIFD:all"), path})
              .toUtf8())
          .array()
          .at(0)
          .toObject();
  QSet<int> listed;
  // The ids the listing holds, from its second entry on, as in the camera-picture test.
  for (qsizetype i = 1; i < exif.entries().size(); ++i) listed.insert(exif.entries()[i].TagID);
  int compared = 0;
  for (auto it = tags.begin(); it != tags.end(); ++it) {
    if (!it.key().startsWith(QLatin1String("IFD0:")) && !it.key().startsWith(QLatin1String("ExifIFD:"))) continue;
    const int id = it.value().toObject().value(QLatin1String("id")).toInt();
    SCOPED_TRACE(it.key().toStdString());
    // Every tag exiftool lists must be in the listing, except ExposureTime (33434), which must be
    // missing.
    EXPECT_EQ(listed.contains(id), id != 33434);
    ++compared;
  }
  // The six assignments must all have reached the comparison.
  EXPECT_GE(compared, 6);
}

TEST(ExifToolCompareTest, CameraPicturesListExifToolsValues) {
  const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
  if (exiftool.isEmpty()) GTEST_SKIP() << "exiftool is not installed";
  QLocale::setDefault(QLocale::c());

  // Every *.jpg in the test data folder is checked, in name order.
  const QDir data(QStringLiteral(GLIM_TEST_DATA "/exif"));
  const QStringList pictures = data.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(pictures.isEmpty());
  QTemporaryDir temp;
  for (const QString& name : pictures) {
    SCOPED_TRACE(name.toStdString());
    clsEXIF exif{IniDocument()};
    exif.setImageFile(data.filePath(name));
    ASSERT_EQ(exif.parseStatus(), clsEXIF::Read);

    // exiftool reads the EXIF part on its own: these pictures are cut short behind it.
    QFile file(data.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString tiffPath = temp.filePath(name + QStringLiteral(".exif"));
    QFile tiff(tiffPath);
    ASSERT_TRUE(tiff.open(QIODevice::WriteOnly));
    // The file is cut right behind "Exif\0\0", so exiftool sees a bare TIFF header followed by its
    // directories.
    tiff.write(bytes.mid(bytes.indexOf(QByteArray("Exif\0\0", 6)) + 6));
    tiff.close();

    QProcess process;
    process.start(exiftool, {QStringLiteral("-j"), QStringLiteral("-n"), QStringLiteral("-D"), QStringLiteral("-G1"),
                             QStringLiteral("-IFD0:all"), QStringLiteral("-ExifIFD:all"), tiffPath});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QJsonObject tags = QJsonDocument::fromJson(process.readAllStandardOutput()).array().at(0).toObject();

    // Maps each tag id in IFD0 or the Exif sub-directory to its numeric value. A later key with
    // the same id replaces the earlier one.
    QHash<int, QJsonValue> byId;
    for (auto it = tags.begin(); it != tags.end(); ++it) {
      const QJsonObject tag = it.value().toObject();
      if (!it.key().startsWith(QLatin1String("IFD0:")) && !it.key().startsWith(QLatin1String("ExifIFD:"))) continue;
      byId.insert(tag.value(QLatin1String("id")).toInt(), tag.value(QLatin1String("val")));
    }
    int compared = 0;
    for (qsizetype i = 1; i < exif.entries().size(); ++i) {
      const ExifEntry& entry = exif.entries()[i];
      if (!byId.contains(entry.TagID)) continue;
      const QJsonValue value = byId.value(entry.TagID);
      SCOPED_TRACE(entry.TagName.toStdString());
      // A value is compared as text when expectedText gives one; only rationals without a text
      // fall back to comparing their quotient.
      if (const auto expected = expectedText(entry, value)) {
        // exiftool trims blanks at the end of texts.
        EXPECT_EQ(entry.ValueText.trimmed(), expected->trimmed());
        ++compared;
      } else if (entry.DataType == 5 || entry.DataType == 10) {
        const QStringList fraction = entry.ValueText.split(QLatin1Char('/'));
        ASSERT_EQ(fraction.size(), 2);
        // A zero denominator has no quotient, so that entry is skipped uncounted.
        if (fraction[1].toDouble() == 0.0) continue;
        // The tolerance is relative, 1e-6 times the value's magnitude, but never below an absolute
        // 1e-6.
        EXPECT_NEAR(fraction[0].toDouble() / fraction[1].toDouble(), value.toDouble(),
                    1e-6 * std::max(1.0, std::fabs(value.toDouble())));
        ++compared;
      }
    }
    // Each picture must share at least eight compared tags with exiftool.
    EXPECT_GE(compared, 8) << "too few tags in common with exiftool";
  }
  QLocale::setDefault(QLocale::system());
}

}  // namespace
