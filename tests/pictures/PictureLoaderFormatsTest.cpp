/*
 * Tests PictureLoader on files built byte by byte in a temporary directory: bitmaps with unusual
 * headers, icons and cursors with several entries, a partly covered GIF, JPEGs carrying EXIF
 * orientation in each byte order and value type, and sizes beyond the decoding limit. iconBitmap
 * builds one icon entry, iconFile wraps entries in an icon directory, and withOrientation inserts
 * an EXIF segment into a JPEG. Results are checked by colour at sample points, within a tolerance
 * where JPEG loss blurs them, or against reference PNGs and Qt's own reader. Fitted loading is
 * checked along each decoding route: direct, the ParallelDecode pool and PicturePrefetch.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <vector>

#include "BitmapBytes.h"
#include "PictureFixtures.h"
#include "core/AppError.h"
#include "pictures/ParallelDecode.h"
#include "pictures/PictureLoader.h"
#include "pictures/PicturePrefetch.h"

using bitmapbytes::bytes;
using bitmapbytes::Dib;

namespace {

// Real files, each with a "-reference.png" beside it, under the directory the GLIM_TEST_DATA macro
// names.
const QString kRealFiles = QStringLiteral(GLIM_TEST_DATA "/pictures");
const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kYellow(255, 255, 0);

// True when every channel, alpha included, differs by at most tolerance; 40 absorbs JPEG loss at
// the sample points.
bool near(QColor a, QColor b, int tolerance = 40) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// Formats a colour as (r,g,b,a) for failure messages.
std::string text(QColor c) {
  return QString::asprintf("(%d,%d,%d,%d)", c.red(), c.green(), c.blue(), c.alpha()).toStdString();
}

// Encodes the image as PNG in memory, for icon entries and the size-limit test.
QByteArray pngBytes(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "png");
  return png;
}

// An icon entry as a bare bitmap of one colour (32 bits with alpha, or 8 bits with a
// palette), with its AND mask.
QByteArray iconBitmap(int side, int bitCount, QRgb colour) {
  // The height is doubled because an icon bitmap's header counts the colour rows and the AND mask
  // rows together.
  Dib dib;
  dib.width = side;
  dib.height = 2 * side;
  dib.bitCount = bitCount;
  for (int y = 0; y < side; ++y) {
    QByteArray row;
    for (int x = 0; x < side; ++x) {
      // 32-bit pixels are stored blue, green, red, alpha; in the 8-bit case every pixel is palette
      // index 1.
      if (bitCount == 32)
        row += bytes({qBlue(colour), qGreen(colour), qRed(colour), 255});
      else
        row += bytes({1});
    }
    while (row.size() % 4) row += '\0';
    // Each row is padded to a multiple of 4 bytes, as bitmap rows require.
    dib.pixels += row;
  }
  if (bitCount == 8) {
    // Index 0 is black and unused; index 1 holds the colour with its alpha bits dropped.
    dib.palette = {0x000000, colour & 0xFFFFFF};
    dib.coloursUsed = 2;
  }
  // The AND mask uses one bit per pixel with rows padded to 32 bits: side 48 gives 8 bytes a row,
  // 384 in all; zero bits leave every pixel shown.
  dib.pixels += QByteArray(((side + 31) / 32) * 4 * side, '\0');
  return dib.bare();
}

struct IconEntry {
  int directorySide;  // what the directory claims; 0 stands for 256
  int directoryBits;
  QByteArray data;
};

// Writes the 6-byte header (zero, type, count), then a 16-byte directory entry per picture, then
// the pictures in order; type 1 is an icon, 2 a cursor.
QByteArray iconFile(const std::vector<IconEntry>& entries, int type = 1) {
  QByteArray b;
  bitmapbytes::put16(b, 0);
  bitmapbytes::put16(b, quint32(type));
  bitmapbytes::put16(b, quint32(entries.size()));
  // Picture data starts after header and directory, e.g. 6 + 48 = 54 for three entries, and each
  // offset moves on by the previous entry's size.
  quint32 offset = quint32(6 + 16 * entries.size());
  for (const IconEntry& e : entries) {
    // Width and height bytes, with colour count and reserved left zero.
    b += bytes({e.directorySide, e.directorySide, 0, 0});
    bitmapbytes::put16(b, 1);
    bitmapbytes::put16(b, quint32(e.directoryBits));
    bitmapbytes::put32(b, quint32(e.data.size()));
    bitmapbytes::put32(b, offset);
    offset += quint32(e.data.size());
  }
  for (const IconEntry& e : entries) b += e.data;
  return b;
}

// The JPEG with an EXIF block that gives its orientation, written as a SHORT (type 3) or, as
// many cameras write it, a LONG (4) or SLONG (9).
QByteArray withOrientation(const QByteArray& jpeg, int orientation, bool bigEndian = false, int type = 3) {
  // The block starts with the identifier and two zero bytes.
  QByteArray exif("Exif", 4);
  exif += bytes({0, 0});
  // A SHORT stands in the first two bytes of the value field, a LONG fills all four.
  const QByteArray value = !bigEndian  ? bytes({orientation, 0, 0, 0})
                           : type == 3 ? bytes({0, orientation, 0, 0})
                                       : bytes({0, 0, 0, orientation});
  if (bigEndian)
    exif += bytes({'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, type, 0, 0, 0, 1}) + value + bytes({0, 0, 0, 0});
  else
    exif += bytes({'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, type, 0, 1, 0, 0, 0}) + value + bytes({0, 0, 0, 0});
  // The segment length counts its own two bytes as well as the block.
  const int length = int(exif.size()) + 2;
  QByteArray segment = bytes({0xFF, 0xE1, length >> 8, length & 0xFF}) + exif;
  // The segment goes straight after the first two bytes, the JPEG start marker.
  return jpeg.left(2) + segment + jpeg.mid(2);
}

// Each test gets its own temporary directory; file writes content under a name there and returns
// the path.
class PictureLoaderFormats : public ::testing::Test {
 protected:
  QString file(const QString& name, const QByteArray& content) {
    return fixtures::writeBytes(dir.filePath(name), content);
  }
  QTemporaryDir dir;
};

TEST_F(PictureLoaderFormats, BitmapsWithTheV3HeaderAndSixteenBitPixelsReadTrue) {
  // 5-6-5 masks in the 56-byte header of version 3, and plain 5-5-5 pixels: white must
  // come out white, not 248 grey.
  Dib v3;
  v3.headerSize = 56;
  v3.width = 2;
  v3.height = 1;
  v3.bitCount = 16;
  v3.compression = 3;
  v3.masks = {0xF800, 0x07E0, 0x001F, 0};
  v3.pixels = bytes({0xFF, 0xFF, 0x00, 0xF8});
  // 0xFFFF through the 5-6-5 masks is white; 0xF800, stored low byte first, is pure red.
  const QImage fromV3 = PictureLoader::loadImage(file(QStringLiteral("v3.bmp"), v3.file()));
  EXPECT_EQ(fromV3.pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(fromV3.pixel(1, 0), 0xFFFF0000u);

  Dib plain = v3;
  plain.headerSize = 40;
  plain.compression = 0;
  plain.masks.clear();
  // As 5-5-5 pixels, 0x7FFF is white and 0x001F pure blue.
  plain.pixels = bytes({0xFF, 0x7F, 0x1F, 0x00});
  const QImage from555 = PictureLoader::loadImage(file(QStringLiteral("555.bmp"), plain.file()));
  EXPECT_EQ(from555.pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(from555.pixel(1, 0), 0xFF0000FFu);
}

TEST_F(PictureLoaderFormats, RealFilesFromOtherProgramsMatchTheirReaders) {
  const QStringList names =
      QDir(kRealFiles).entryList({QStringLiteral("*.bmp"), QStringLiteral("*.ico"), QStringLiteral("*.cur")});
  // At least eight files must be found, so a wrong data directory fails rather than passing with
  // nothing checked.
  ASSERT_GE(names.size(), 8) << kRealFiles.toStdString();
  for (const QString& name : names) {
    const QString path = kRealFiles + QLatin1Char('/') + name;
    const QImage reference(path + QStringLiteral("-reference.png"));
    ASSERT_FALSE(reference.isNull()) << name.toStdString();
    QImage ours;
    ASSERT_NO_THROW(ours = PictureLoader::loadImage(path)) << name.toStdString();
    ASSERT_EQ(ours.size(), reference.size()) << name.toStdString();
    EXPECT_EQ(PictureLoader::pictureSize(path), reference.size()) << name.toStdString();
    int worst = 0;
    for (int y = 0; y < ours.height(); ++y)
      for (int x = 0; x < ours.width(); ++x) {
        const QColor a = ours.pixelColor(x, y), b = reference.pixelColor(x, y);
        if (a.alpha() == 0 && b.alpha() == 0) continue;  // the colour of a clear pixel does not show
        worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                          std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
      }
    // Each channel may differ from the reference by at most 1, allowing for rounding.
    EXPECT_LE(worst, 1) << name.toStdString();
  }
}

TEST_F(PictureLoaderFormats, IconsShowTheirLargestThenDeepestEntry) {
  const QByteArray small32 = iconBitmap(16, 32, qRgb(255, 0, 0));
  const QByteArray large8 = iconBitmap(48, 8, qRgb(0, 255, 0));
  const QByteArray large32 = iconBitmap(48, 32, qRgb(0, 0, 255));
  QImage yellow(64, 64, QImage::Format_ARGB32);
  yellow.fill(kYellow);
  const QByteArray png64 = pngBytes(yellow);
  // The largest entry must win, and among equal sizes the deepest, in any order: the blue 32-bit
  // 48x48 beats the green 8-bit 48x48 and the red 16x16. Directory sizes may be wrong, the PNG's
  // real 64x64 must come from its own data, and a damaged PNG gives way to the next usable entry.
  const struct {
    const char* what;
    QByteArray icon;
    QSize size;
    QColor colour;
  } cases[] = {
      {"16 x 16 first", iconFile({{16, 32, small32}, {48, 8, large8}, {48, 32, large32}}), {48, 48}, kBlue},
      {"deeper first", iconFile({{48, 32, large32}, {48, 8, large8}, {16, 32, small32}}), {48, 48}, kBlue},
      {"a PNG entry, its size left out of the directory",
       iconFile({{16, 32, small32}, {0, 32, png64}}),
       {64, 64},
       kYellow},
      {"the directory's sizes are only hints", iconFile({{255, 32, small32}, {1, 8, large8}}), {48, 48}, kGreen},
      {"a cursor", iconFile({{16, 32, small32}, {48, 8, large8}}, 2), {48, 48}, kGreen},
      {"a damaged largest entry gives way",
       iconFile({{16, 32, small32}, {0, 32, png64.left(40) + QByteArray(200, 'x')}}),
       {16, 16},
       kRed},
  };
  for (const auto& c : cases) {
    // Every case overwrites the same file; opening it for writing truncates it.
    const QString path = file(QStringLiteral("icon.ico"), c.icon);
    QImage image;
    ASSERT_NO_THROW(image = PictureLoader::loadImage(path)) << c.what;
    EXPECT_EQ(image.size(), c.size) << c.what;
    EXPECT_EQ(image.pixelColor(5, 5), c.colour) << c.what << " " << text(image.pixelColor(5, 5));
    // pictureSize is checked for every case except the damaged one.
    if (std::string(c.what).find("damaged") == std::string::npos) {
      EXPECT_EQ(PictureLoader::pictureSize(path), c.size) << c.what;
    }
  }
}

TEST_F(PictureLoaderFormats, AGifScreenItsFirstImageLeavesUncoveredIsTransparent) {
  // A 4 x 4 screen with a red background colour; the first image is 2 x 2 blue at (1, 1).
  const QString path = file(QStringLiteral("partial.gif"),
                            QByteArray::fromHex("474946383961040004008001000000ffff00002c0100010002000200000204044110"
                                                "05003b"));
  // Only the 2x2 the first image covers may be blue; the other twelve pixels must be fully
  // transparent.
  const QImage image = PictureLoader::loadImage(path);
  ASSERT_EQ(image.size(), QSize(4, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
      if (inside)
        EXPECT_EQ(image.pixelColor(x, y), kBlue) << x << "," << y;
      else
        EXPECT_EQ(image.pixelColor(x, y).alpha(), 0) << x << "," << y;
    }
}

TEST_F(PictureLoaderFormats, PhotographsStandAsTheirExifOrientationSays) {
  // Stored: red top left, blue top right, green bottom left, yellow bottom right.
  const QByteArray stored =
      fixtures::bytesOf(fixtures::write(dir.filePath("s.jpg"), fixtures::quarters(40, 30), "jpeg", 95));
  const struct {
    int orientation;
    QSize size;
    QColor topLeft, topRight, bottomLeft, bottomRight;
  } cases[] = {
      {1, {40, 30}, kRed, kBlue, kGreen, kYellow}, {2, {40, 30}, kBlue, kRed, kYellow, kGreen},
      {3, {40, 30}, kYellow, kGreen, kBlue, kRed}, {4, {40, 30}, kGreen, kYellow, kRed, kBlue},
      {5, {30, 40}, kRed, kGreen, kBlue, kYellow}, {6, {30, 40}, kGreen, kRed, kYellow, kBlue},
      {7, {30, 40}, kYellow, kBlue, kGreen, kRed}, {8, {30, 40}, kBlue, kYellow, kRed, kGreen},
  };
  // Orientations 5 to 8 swap the sides, so 40x30 stands as 30x40; each is tried in both byte
  // orders as SHORT, LONG and SLONG, 48 files in all.
  for (const auto& c : cases) {
    for (bool bigEndian : {false, true}) {
      for (const int type : {3, 4, 9}) {
        const QString path =
            file(QStringLiteral("o%1.jpg").arg(c.orientation), withOrientation(stored, c.orientation, bigEndian, type));
        const QImage image = PictureLoader::loadImage(path);
        ASSERT_EQ(image.size(), c.size) << c.orientation << " type " << type;
        EXPECT_EQ(PictureLoader::pictureSize(path), c.size) << c.orientation << " type " << type;
        const int w = c.size.width(), h = c.size.height();
        // Colours are sampled at the centres of the quarters, away from the edges that JPEG blurs.
        const QColor seen[] = {image.pixelColor(w / 4, h / 4), image.pixelColor(3 * w / 4, h / 4),
                               image.pixelColor(w / 4, 3 * h / 4), image.pixelColor(3 * w / 4, 3 * h / 4)};
        const QColor expected[] = {c.topLeft, c.topRight, c.bottomLeft, c.bottomRight};
        for (int i = 0; i < 4; ++i)
          EXPECT_TRUE(near(seen[i], expected[i])) << "orientation " << c.orientation << (bigEndian ? " MM" : " II")
                                                  << " type " << type << " corner " << i << " " << text(seen[i]);
      }
    }
  }
}

TEST_F(PictureLoaderFormats, AFittedPhotographIsFittedUpright) {
  const QByteArray stored =
      fixtures::bytesOf(fixtures::write(dir.filePath("s.jpg"), fixtures::quarters(1600, 1200), "jpeg", 90));
  for (const int type : {3, 4}) {
    // Orientation 6 in big-endian order turns the stored 1600x1200 into an upright 1200x1600.
    const QString path = file(QStringLiteral("turned.jpg"), withOrientation(stored, 6, true, type));
    // Fitting into a 100 square with proportions kept turns 1200x1600 into 75x100.
    const auto fitted = [](QSize natural) { return natural.scaled(100, 100, Qt::KeepAspectRatio); };
    // Each way a view decodes: on its own, in the pool of the thumbnail page, ahead at start-up.
    ParallelDecode pool;
    pool.start(1, path, fitted);
    PicturePrefetch::start(path, {}, fitted);
    // An empty optional from the prefetch falls back to a default-constructed Picture, which the
    // size checks then reject.
    const Picture pictures[] = {PictureLoader::loadPictureForSize(path, fitted), pool.take(1),
                                PicturePrefetch::take(path, {}).value_or(Picture())};
    for (const Picture& picture : pictures) {
      EXPECT_EQ(picture.naturalSize(), QSize(1200, 1600)) << "type " << type;
      ASSERT_EQ(picture.image().size(), QSize(75, 100)) << "type " << type;
      // Upright, green stands top left and red top right, as the orientation table gives for 6.
      EXPECT_TRUE(near(picture.image().pixelColor(10, 10), kGreen)) << text(picture.image().pixelColor(10, 10));
      EXPECT_TRUE(near(picture.image().pixelColor(65, 10), kRed)) << text(picture.image().pixelColor(65, 10));
      // The full image is the whole picture upright, not the reduced copy.
      const QImage whole = picture.fullImage();
      EXPECT_EQ(whole.size(), QSize(1200, 1600));
      EXPECT_TRUE(near(whole.pixelColor(100, 100), kGreen)) << text(whole.pixelColor(100, 100));
    }
  }
}

TEST_F(PictureLoaderFormats, AFittedBitmapIsDecodedAtTheShownSize) {
  // BMP is lossless, so the colours below are compared exactly.
  const QString path = fixtures::write(dir.filePath("big.bmp"), fixtures::quarters(800, 600), "bmp");
  const Picture picture = PictureLoader::loadPictureForSize(
      path, [](QSize natural) { return natural.scaled(80, 80, Qt::KeepAspectRatio); });
  EXPECT_TRUE(picture.isReduced());
  EXPECT_EQ(picture.naturalSize(), QSize(800, 600));
  // 800x600 fitted into an 80 square gives 80x60.
  EXPECT_EQ(picture.image().size(), QSize(80, 60));
  EXPECT_EQ(picture.image().pixelColor(5, 5), kRed);
  EXPECT_EQ(picture.image().pixelColor(75, 55), kYellow);
  EXPECT_EQ(picture.fullImage().size(), QSize(800, 600));
}

TEST_F(PictureLoaderFormats, BitmapsLargerThanTheLimitFailBeforeDecoding) {
  Dib huge;
  // Only the header's sides are set; the file holds none of their pixels.
  huge.width = 100000;
  huge.height = 100000;
  const QString path = file(QStringLiteral("huge.bmp"), huge.file());
  try {
    PictureLoader::loadImage(path);
    FAIL() << "decoded above the limit";
  } catch (const AppError& error) {
    EXPECT_EQ(error.number, 7);
  }
  // pictureSize still reports the header's size, though loading refuses it.
  EXPECT_EQ(PictureLoader::pictureSize(path), QSize(100000, 100000));

  // Sides so large that their decoded size would not fit in 64 bits.
  Dib widest = huge;
  // 0x7FFFFFFF squared is about 2^62 pixels, and at four bytes a pixel that reaches 2^64.
  widest.width = 0x7FFFFFFF;
  widest.height = 0x7FFFFFFF;
  QByteArray png = pngBytes(QImage(1, 1, QImage::Format_RGB32));
  // A PNG starts with an 8-byte signature and the first chunk's length and type, so bytes 16 to 23
  // are its width and height, here each set to 0x7FFFFFFF.
  png.replace(16, 8, bytes({0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF}));
  // The same sides are tried through a bitmap and through an icon whose only entry is that PNG.
  for (const QString& name : {file(QStringLiteral("widest.bmp"), widest.file()),
                              file(QStringLiteral("widest.ico"), iconFile({{0, 32, png}}))}) {
    try {
      PictureLoader::loadImage(name);
      FAIL() << "decoded above the limit: " << name.toStdString();
    } catch (const AppError& error) {
      EXPECT_EQ(error.number, 7) << name.toStdString();
    }
  }
}

}  // namespace

// A decoded photograph must equal Qt's reader with automatic orientation, both in format and in
// every pixel, for colour, greyscale and turned files.
TEST_F(PictureLoaderFormats, LargePhotographsDecodeWholeExactlyAsQtsReaderDoes) {
  // Converted to 8-bit grey so that the JPEG written is greyscale.
  QImage grey = fixtures::quarters(1800, 1400).convertToFormat(QImage::Format_Grayscale8);
  // The colour bytes are kept so that the turned case can carry orientation 6 as a little-endian
  // SHORT.
  const QByteArray colour =
      fixtures::bytesOf(fixtures::write(dir.filePath("c.jpg"), fixtures::quarters(1600, 1200), "jpeg", 90));
  const struct {
    const char* name;
    QString path;
  } cases[] = {
      {"colour", dir.filePath("c.jpg")},
      {"grey", fixtures::write(dir.filePath("g.jpg"), grey, "jpeg", 90)},
      {"turned", file(QStringLiteral("t.jpg"), withOrientation(colour, 6))},
  };
  for (const auto& c : cases) {
    QImageReader reference(c.path);
    reference.setAutoTransform(true);
    const QImage expected = reference.read();
    ASSERT_FALSE(expected.isNull()) << c.name;
    const QImage image = PictureLoader::loadImage(c.path);
    EXPECT_EQ(image.format(), expected.format()) << c.name;
    EXPECT_EQ(image.size(), expected.size()) << c.name;
    // QImage comparison checks every pixel, not only the size and format.
    EXPECT_TRUE(image == expected) << c.name;
  }
}
