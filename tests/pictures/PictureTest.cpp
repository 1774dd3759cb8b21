/*
 * Tests a reduced Picture, decoded smaller than its 1600 x 1200 file. Its fullImage reads the
 * whole picture from the file, but only while the file is still the one the picture was shown
 * from. If the file was replaced or rewritten, fullImage throws AppError 75, and if it was
 * deleted, 53. Once read, the whole picture is expected to reach copies of the Picture made before
 * the read, even after the file is gone.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "PictureFixtures.h"
#include "core/AppError.h"
#include "pictures/Picture.h"
#include "pictures/PictureLoader.h"

namespace {

class ReducedPicture : public ::testing::Test {
 protected:
  // A 1600 x 1200 photograph decoded for a box of 100 x 75.
  Picture shownSmall(const QString& path) {
    return PictureLoader::loadPictureForSize(
        path, [](QSize natural) { return natural.scaled(100, 100, Qt::KeepAspectRatio); });
  }
  QString writePhoto(const QString& name, Qt::GlobalColor colour) {
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(colour);
    return fixtures::write(dir.filePath(name), image, "jpeg");
  }
  static long errorOfWhole(const Picture& picture) {
    try {
      picture.fullImage();
    } catch (const AppError& error) {
      return error.number;
    }
    return 0;
  }
  QTemporaryDir dir;
};

TEST_F(ReducedPicture, TheWholePictureComesOnlyFromTheFileItWasShownFrom) {
  const QString path = writePhoto(QStringLiteral("photo.jpg"), Qt::red);
  const struct {
    const char* what;
    long number;
    std::function<void()> change;
  } changes[] = {
      {"replaced under the same name", 75,
       [&] {
         const QString other = writePhoto(QStringLiteral("other.jpg"), Qt::blue);
         ASSERT_TRUE(QFile::remove(path));
         ASSERT_TRUE(QFile::rename(other, path));
       }},
      // Another content, so that the size tells it even where times are coarse.
      {"rewritten in place", 75,
       [&] { ASSERT_FALSE(fixtures::write(path, fixtures::quarters(1600, 1200), "jpeg").isEmpty()); }},
      {"deleted", 53, [&] { ASSERT_TRUE(QFile::remove(path)); }},
  };
  for (const auto& c : changes) {
    // Each case starts from a fresh red photograph, because the previous case replaced, rewrote or
    // deleted it.
    writePhoto(QStringLiteral("photo.jpg"), Qt::red);
    const Picture picture = shownSmall(path);
    ASSERT_TRUE(picture.isReduced()) << c.what;
    c.change();
    EXPECT_EQ(errorOfWhole(picture), c.number) << c.what;
    // A second call must fail the same way; the failure must not turn into a success on a repeat.
    EXPECT_EQ(errorOfWhole(picture), c.number) << c.what << ", asked again";
    // The reduced copy itself stays as it was shown.
    EXPECT_GT(QColor(picture.image().pixel(50, 40)).red(), 200) << c.what;
  }
}

TEST_F(ReducedPicture, OnceReadTheWholePictureStaysWithEveryCopy) {
  const QString path = writePhoto(QStringLiteral("photo.jpg"), Qt::red);
  const Picture picture = shownSmall(path);
  const Picture copy = picture;
  // Reading through the original fills in the whole picture before the file is removed below.
  EXPECT_EQ(picture.fullImage().size(), QSize(1600, 1200));
  ASSERT_TRUE(QFile::remove(path));
  // The copy was made before the read, yet whole() must still give the full red picture without
  // the file.
  const Picture whole = copy.whole();
  EXPECT_FALSE(whole.isReduced());
  EXPECT_EQ(whole.image().size(), QSize(1600, 1200));
  EXPECT_GT(QColor(whole.image().pixel(1500, 1100)).red(), 200);
}

}  // namespace
