/*
 * Tests PictureLoader's static reading functions against real files written into a temporary
 * folder that each test gets afresh. The picture type is expected to be chosen from the file's
 * bytes rather than its extension. A failure is expected to be thrown as an AppError, and the
 * tests compare its number. The allocation limit is static, so a test that lowers it changes it
 * for every later call until TearDown restores the default. Reads of pipes, links and devices run
 * on their own thread under a timeout, so a read that blocks makes its test fail instead of
 * hanging the run.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <future>

#include "PictureFixtures.h"
#include "core/AppError.h"
#include "pictures/PictureLoader.h"

namespace {

// A 1x1 GIF as the usual encoders write it.
const QByteArray kTinyGif =
    QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

// Gives the number of the AppError that loadImage throws for the path, or 0 when the picture
// loads. Exceptions of any other type pass through to the caller.
long errorNumberOf(const QString& path) {
  try {
    PictureLoader::loadImage(path);
  } catch (const AppError& error) {
    return error.number;
  }
  return 0;
}

class PictureLoaderTest : public ::testing::Test {
 protected:
  // The allocation limit is static and outlives the fixture, so it is put back after every test.
  // Without this, the lowered limits set below would make pictures in later tests fail with error
  // 7.
  void TearDown() override { PictureLoader::setAllocationLimitMiB(PictureLoader::kDefaultAllocationLimitMiB); }
  // Paths point inside the fixture's QTemporaryDir, which deletes the folder and its files when
  // the fixture is destroyed.
  QString file(const QString& name) const { return dir.filePath(name); }
  QTemporaryDir dir;
};

TEST_F(PictureLoaderTest, ReadsEveryTypeByItsContent) {
  const QImage picture = fixtures::quarters(40, 30);
  const QString bmp = fixtures::write(file("a.bmp"), picture, "bmp");
  // The same bytes as the BMP, saved under another extension, must decode to the same size.
  const QString dib = fixtures::writeBytes(file("a.dib"), fixtures::bytesOf(bmp));
  const QString jpg = fixtures::write(file("a.jpg"), picture, "jpeg", 90);
  const QString ico = fixtures::write(file("a.ico"), fixtures::quarters(32, 32), "ico");
  QByteArray cursor = fixtures::bytesOf(ico);
  // Only byte 2 of the icon header changes. The header test below shows 01 at that place read as
  // "ico" and 02 read as "cur".
  cursor[2] = 2;
  const QString cur = fixtures::writeBytes(file("a.cur"), cursor);
  const QString gif = fixtures::writeBytes(file("a.gif"), kTinyGif);
  // JPEG bytes under a .bmp name: this case only passes if the type is taken from the content.
  const QString renamed = fixtures::writeBytes(file("really-a-jpeg.bmp"), fixtures::bytesOf(jpg));
  const struct {
    QString path;
    QSize size;
  } cases[] = {{bmp, {40, 30}}, {dib, {40, 30}}, {jpg, {40, 30}},    {ico, {32, 32}},
               {cur, {32, 32}}, {gif, {1, 1}},   {renamed, {40, 30}}};
  for (const auto& c : cases) {
    QImage image;
    ASSERT_NO_THROW(image = PictureLoader::loadImage(c.path)) << c.path.toStdString();
    EXPECT_EQ(image.size(), c.size) << c.path.toStdString();
    EXPECT_EQ(PictureLoader::pictureSize(c.path), c.size) << c.path.toStdString();
  }
  // Checks the decoded pixels as well as the size: a point in the bottom-right quarter of the 40 x
  // 30 picture must come out yellow.
  EXPECT_EQ(QColor(PictureLoader::loadImage(bmp).pixel(35, 25)), QColor(255, 255, 0));
}

TEST_F(PictureLoaderTest, FailuresCarryTheClassicNumbers) {
  const QImage picture = fixtures::quarters(64, 64);
  // The first 20 bytes of a valid JPEG, followed by filler, make the "corrupt JPEG" case below.
  const QByteArray jpeg = fixtures::bytesOf(fixtures::write(file("good.jpg"), picture, "jpeg"));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // The PNG is encoded in memory only, then written under a .bmp name, and must be refused with
  // 481.
  picture.save(&buffer, "png");
  const struct {
    const char* what;
    QString path;
    long number;
  } cases[] = {
      {"missing file", file("missing.jpg"), 53},
      {"a folder", dir.path(), 75},
      {"zero bytes", fixtures::writeBytes(file("empty.bmp"), QByteArray()), 481},
      {"corrupt JPEG", fixtures::writeBytes(file("corrupt.jpg"), jpeg.left(20) + QByteArray(500, 'x')), 481},
      {"truncated GIF", fixtures::writeBytes(file("truncated.gif"), kTinyGif.left(30)), 481},
      {"truncated BMP",
       fixtures::writeBytes(file("cut.bmp"),
                            fixtures::bytesOf(fixtures::write(file("b.bmp"), picture, "bmp")).left(40)),
       481},
      {"placeable metafile",
       fixtures::writeBytes(file("a.wmf"), QByteArray::fromHex("d7cdc69a0000") + QByteArray(40, '\0')), 481},
      {"a PNG is no type of ours", fixtures::writeBytes(file("png.bmp"), png), 481},
  };
  // `what` names the failing case in the test output.
  for (const auto& c : cases) EXPECT_EQ(errorNumberOf(c.path), c.number) << c.what;
}

TEST_F(PictureLoaderTest, NoReadEverOpensAPipeOrADeviceAndNoneBlocks) {
  const QString pipe = file("pipe.jpg");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString linkToPipe = file("linked.gif");
  ASSERT_TRUE(QFile::link(pipe, linkToPipe));
  const QString dangling = file("dangling.jpg");
  ASSERT_TRUE(QFile::link(file("gone.jpg"), dangling));
  const QString device = file("device.bmp");
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
  // Halves the natural size, e.g. 40 x 30 becomes 20 x 15. It gives loadPictureForSize a shown
  // size to work with.
  const auto fitted = [](QSize natural) { return natural / 2; };
  const struct {
    const char* how;
    std::function<void(const QString&)> read;
  } reads[] = {
      {"whole", [](const QString& path) { PictureLoader::loadImage(path); }},
      {"size", [](const QString& path) { PictureLoader::pictureSize(path); }},
      {"fitted", [&](const QString& path) { PictureLoader::loadPictureForSize(path, fitted); }},
      {"unchanged", [](const QString& path) { PictureLoader::loadUnchangedImage(path, FileIdentity{}); }},
  };
  const struct {
    QString path;
    long number;
  } files[] = {{pipe, 481}, {linkToPipe, 481}, {dangling, 53}, {device, 481}};
  for (const auto& read : reads) {
    for (const auto& f : files) {
      // The read runs aside; should it block in a pipe's open, a writer is opened to let it
      // go, so a regression fails here instead of hanging the run.
      auto result = std::async(std::launch::async, [&]() -> long {
        try {
          read.read(f.path);
        } catch (const AppError& error) {
          return error.number;
        }
        return 0;
      });
      if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Opening the pipe for writing releases a reader stuck in its open. With O_NONBLOCK and no
        // reader waiting, the open fails and returns -1, so only a descriptor that really opened
        // is closed.
        const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        ADD_FAILURE() << read.how << " read of " << f.path.toStdString() << " blocked";
      }
      // get() waits until the read returns, which the writer opened above lets happen even after a
      // block.
      EXPECT_EQ(result.get(), f.number) << read.how << " " << f.path.toStdString();
    }
  }
}

TEST_F(PictureLoaderTest, PicturesAboveTheAllocationLimitFailClearlyBeforeDecoding) {
  // The pixel content does not matter here; only the dimensions count toward the limit.
  const QString jpg = fixtures::write(file("big.jpg"), QImage(1024, 600, QImage::Format_Grayscale8), "jpeg");
  PictureLoader::setAllocationLimitMiB(2);  // 1024 x 600 x 4 bytes is 2.3 MiB
  try {
    PictureLoader::loadImage(jpg);
    FAIL() << "loaded above the limit";
  } catch (const AppError& error) {
    EXPECT_EQ(error.number, 7);
    EXPECT_TRUE(error.description.contains(QLatin1String("1024 x 600"))) << error.description.toStdString();
  }
  // 1024 x 600 x 4 = 2,457,600 bytes, which fits under 3 MiB (3,145,728 bytes), so the same file
  // now loads.
  PictureLoader::setAllocationLimitMiB(3);
  EXPECT_EQ(PictureLoader::loadImage(jpg).size(), QSize(1024, 600));
}

TEST_F(PictureLoaderTest, TheDefaultLimitLetsAGibibytePictureThrough) {
  // 16384 x 16384 x 4 = 1,073,741,824 bytes, exactly 1 GiB. The qint64 casts keep the product from
  // overflowing int.
  EXPECT_GE(qint64(PictureLoader::allocationLimitMiB()) * 1024 * 1024, qint64(16384) * 16384 * 4);
}

TEST_F(PictureLoaderTest, AReducedJpegKeepsItsNaturalSizeAndTheWholePictureReachable) {
  const QString jpg = fixtures::write(file("photo.jpg"), fixtures::quarters(1600, 1200), "jpeg", 90);
  const Picture picture = PictureLoader::loadPictureForSize(
      jpg, [](QSize natural) { return natural.scaled(100, 100, Qt::KeepAspectRatio); });
  EXPECT_TRUE(picture.isReduced());
  EXPECT_EQ(picture.image().size(), QSize(100, 75));
  EXPECT_EQ(picture.naturalSize(), QSize(1600, 1200));
  // (90, 70) lies in the bottom-right quarter of the 100 x 75 copy, whose green must stay at 255.
  EXPECT_EQ(QColor(picture.image().pixel(90, 70)).green(), 255);
  EXPECT_EQ(picture.fullImage().size(), QSize(1600, 1200));

  // A wanted size larger than the picture does not enlarge it: the picture stays unreduced at its
  // natural 1600 x 1200.
  const Picture small = PictureLoader::loadPictureForSize(jpg, [](QSize) { return QSize(3000, 3000); });
  EXPECT_FALSE(small.isReduced());
  EXPECT_EQ(small.image().size(), QSize(1600, 1200));
}

namespace {

// A GIF of one 7 x 5 image on a logical screen of the given size.
QByteArray gifOnScreen(int width, int height) {
  QByteArray bytes("GIF89a");
  // Each side is written low byte first, then high byte. For example, 6144 gives 0x00 then 0x18,
  // and 65535 gives 0xFF then 0xFF.
  for (int side : {width, height}) bytes += char(side & 0xFF), bytes += char(side >> 8);
  bytes += QByteArray::fromHex("f00000ff000000000021f9040000000000");
  bytes += QByteArray::fromHex("2c0000000007000500000205848fa9bb05003b");
  return bytes;
}

}  // namespace

// The size and memory a GIF's header tells are those of the picture it decodes to, also
// where the logical screen is far larger than its image or has no height.
TEST_F(PictureLoaderTest, AGifTellsTheSizeItDecodesTo) {
  const auto shown = [](QSize natural) { return natural.scaled(40, 40, Qt::KeepAspectRatio); };
  // The screens tried have no height, no size at all, a size wider than the image, exactly the
  // image's size, and the largest possible width.
  for (const QSize screen : {QSize(6144, 0), QSize(0, 0), QSize(3000, 40), QSize(7, 5), QSize(65535, 5)}) {
    SCOPED_TRACE(QStringLiteral("%1 x %2").arg(screen.width()).arg(screen.height()).toStdString());
    QFile out(file("screen.gif"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(gifOnScreen(screen.width(), screen.height()));
    out.close();
    const QImage whole = PictureLoader::loadImage(file("screen.gif"));
    // pictureSize, read from the header, must agree with the size loadImage actually decodes.
    EXPECT_EQ(PictureLoader::pictureSize(file("screen.gif")), whole.size());
    // The memory estimate must cover at least 4 bytes for every decoded pixel.
    EXPECT_GE(PictureLoader::decodeMemoryBytes(file("screen.gif"), shown), qint64(whole.width()) * whole.height() * 4);
  }
  // 65535 x 5 pixels take 1.25 MiB: above a limit of 1 MiB before anything is decoded.
  PictureLoader::setAllocationLimitMiB(1);
  // The loop's last file has the 65535 x 5 screen. That is 65535 x 5 x 4 = 1,310,700 bytes, above
  // 1 MiB (1,048,576 bytes), so loading it must fail with 7.
  EXPECT_EQ(errorNumberOf(file("screen.gif")), 7);
}

// formatOfHeader decides from the leading bytes alone and returns an empty string when they match
// no type.
TEST(PictureHeader, TellsTheTypesApart) {
  EXPECT_EQ(PictureLoader::formatOfHeader("BM\x10\x00"), "bmp");
  EXPECT_EQ(PictureLoader::formatOfHeader("GIF89a.."), "gif");
  EXPECT_EQ(PictureLoader::formatOfHeader(QByteArray::fromHex("ffd8ffe0")), "jpeg");
  EXPECT_EQ(PictureLoader::formatOfHeader(QByteArray::fromHex("000001000100")), "ico");
  EXPECT_EQ(PictureLoader::formatOfHeader(QByteArray::fromHex("000002000100")), "cur");
  // An icon header with a zero entry count is not accepted as an icon.
  EXPECT_EQ(PictureLoader::formatOfHeader(QByteArray::fromHex("000001000000")), "");  // no entries
  // Headers too short to tell a type, whether 2 bytes or a partial GIF signature, give an empty
  // string.
  EXPECT_EQ(PictureLoader::formatOfHeader(QByteArray::fromHex("0000")), "");
  EXPECT_EQ(PictureLoader::formatOfHeader("GIF8"), "");
}

}  // namespace
