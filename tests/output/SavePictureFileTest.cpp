/*
 * Tests the picture writer subWriteBmpFile and fctCorrectQuality without the dialog. Failures
 * surface as AppError with a number: 75 for a read-only target and 61 for a full disk. After every
 * failure, the old file's bytes are compared, and the folder is checked for stray hidden or
 * temporary files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "core/AppError.h"
#include "core/CheckedFileWrite.h"
#include "output/SavePictureFile.h"
#include "support/SmallFileSystem.h"

namespace {

QImage gradient(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x ^ y) & 0xFF));
  return image;
}

QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SavePictureFile, BmpIs24BitAndDecodesToThePicture) {
  QTemporaryDir dir;
  const QString path = dir.filePath("out.bmp");
  // 37 pixels at 3 bytes each make 111 bytes, so every row needs one padding byte.
  QImage picture = gradient(37, 21);  // odd width: padded rows
  picture = picture.convertToFormat(QImage::Format_ARGB32);
  picture.setPixel(0, 0, qRgba(10, 20, 30, 0));  // alpha is dropped, the colour stays
  subWriteBmpFile(picture, path);

  const QByteArray bytes = contentOf(path);
  ASSERT_GE(bytes.size(), 54);
  EXPECT_EQ(bytes.left(2), QByteArray("BM"));
  // Byte 28 is the bit count: 14 bytes of file header plus 14 into the info header.
  EXPECT_EQ(quint8(bytes[28]), 24);  // bits per pixel
  const QImage back(path);
  ASSERT_EQ(back.size(), QSize(37, 21));
  // Column 0 is skipped because pixel (0,0) was changed and is checked by itself below.
  for (int y = 0; y < 21; ++y)
    for (int x = 1; x < 37; ++x) ASSERT_EQ(back.pixel(x, y), gradient(37, 21).pixel(x, y)) << x << "," << y;
  EXPECT_EQ(qRed(back.pixel(0, 0)), 10);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.bmp"});
}

TEST(SavePictureFile, ReplacingKeepsPermissionsAndAReadOnlyFileStays) {
  QTemporaryDir dir;
  const QString path = dir.filePath("old.bmp");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content");
  }
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  subWriteBmpFile(gradient(4, 4), path);
  EXPECT_EQ(QImage(path).size(), QSize(4, 4));
  // The mask 0x7077 keeps the owner, group and other bits and leaves out the bits for the current
  // user, so only the owner read and write bits may remain.
  EXPECT_EQ(QFile::permissions(path) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

  QFile::setPermissions(path, QFileDevice::ReadOwner);
  const QByteArray before = contentOf(path);
  try {
    subWriteBmpFile(gradient(8, 8), path);
    FAIL() << "a read-only file was replaced";
  } catch (const AppError& error) {
    EXPECT_EQ(error.number, 75);
  }
  EXPECT_EQ(contentOf(path), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.bmp"});
}

TEST(SavePictureFile, AFolderThatTakesNoFilesIsReported) {
  EXPECT_THROW(subWriteBmpFile(gradient(4, 4), QStringLiteral("/proc/glimmerpane-test.bmp")), AppError);
  EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/glimmerpane-test.bmp")));
}

TEST(SavePictureFile, QualityTextIsCorrectedInPlace) {
  struct Case {
    const char* typed;
    qint16 quality;
    const char* shown;
  };
  // Values inside 1..100 leave the text as it was, so "2.5" gives 2 but still shows "2.5".
  // Anything below the range becomes 1, and anything above it or not a number becomes 100.
  const Case cases[] = {
      {"75", 75, "75"},    {"0", 1, "1"}, {"250", 100, "100"}, {"abc", 100, "100"}, {"", 100, "100"},
      {"100", 100, "100"}, {"1", 1, "1"}, {"-3", 1, "1"},      {"2.5", 2, "2.5"},   {"1e9", 100, "100"},
  };
  for (const Case& c : cases) {
    QString text = QString::fromLatin1(c.typed);
    EXPECT_EQ(fctCorrectQuality(text), c.quality) << c.typed;
    EXPECT_EQ(text, QString::fromLatin1(c.shown)) << c.typed;
  }
}

// A full disk, met by a real small file system where the test may mount one and through the
// writer's seam everywhere: the picture saved over keeps its old content and the save fails
// with "Disk full".
TEST(SavePictureFile, AFullDiskKeepsTheOldFileAndFailsWithDiskFull) {
  const auto expectKept = [](const QString& path) {
    const QByteArray before = contentOf(path);
    try {
      subWriteBmpFile(gradient(64, 64), path);
      FAIL() << "the save reported success";
    } catch (const AppError& error) {
      EXPECT_EQ(error.number, 61);
    }
    EXPECT_EQ(contentOf(path), before);
  };
  {
    QTemporaryDir dir;
    const QString path = dir.filePath("old.bmp");
    subWriteBmpFile(gradient(4, 4), path);
    // The writer's seam lets the small 4x4 save above succeed and makes the 64x64 save fail
    // partway. It is reset afterwards so that later writes are unaffected.
    CheckedFileWriterTesting::failWritesAfter(100);
    expectKept(path);
    CheckedFileWriterTesting::reset();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.bmp"});
  }
  SmallFileSystem disk;
  // The real file system case runs only where mounting is allowed, and the filler file is expected
  // to remain beside the kept picture.
  if (!disk.mounted()) GTEST_SKIP() << "no right to mount a small file system here";
  const QString path = disk.filePath("old.bmp");
  subWriteBmpFile(gradient(4, 4), path);
  disk.fill();
  expectKept(path);
  EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "old.bmp"}));
}

}  // namespace
