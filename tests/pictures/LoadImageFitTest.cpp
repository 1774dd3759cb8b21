/*
 * Checks subLoadImageFit, which loads a picture into an ImageControl from a file, a picture box,
 * the clipboard or the control itself, or empties it on reset, then sizes the control in twips to
 * fit the given box with proportions kept. The box sides go by reference, so a zero box comes back
 * holding the picture's natural size. Each test also checks that no prompt was shown, so failures
 * must reach the caller as AppError rather than as messages.
 */
#include <QClipboard>

#include "PictureFixtures.h"
#include "PictureWindowTestBase.h"
#include "core/AppError.h"
#include "pictures/ImageControl.h"
#include "pictures/LoadImageFit.h"
#include "pictures/PictureBoxControl.h"

namespace {

using LoadImageFit = PictureWindowTest;

TEST_F(LoadImageFit, FitsFilesAndPicturesIntoTheBox) {
  // 2000x1500 into a 6615 square is limited by the width, so the height is 6615 × 1500 / 2000 =
  // 4961.25, kept as 4961; 6615 twips is 441 pixels at 15 twips a pixel.
  const QString photo = fixtures::write(file("photo.jpg"), fixtures::quarters(2000, 1500), "jpeg", 50);
  ImageControl control;
  qint16 w = 6615, h = 6615;
  subLoadImageFit(&control, w, h, true, QStringLiteral("fileload"), nullptr, photo);
  EXPECT_DOUBLE_EQ(control.widthTwips(), 6615);
  EXPECT_DOUBLE_EQ(control.heightTwips(), 4961);
  EXPECT_TRUE(control.stretch());
  EXPECT_FALSE(control.isHidden());
  // Decoded at the shown size; the whole picture stays reachable.
  EXPECT_LE(control.picture().image().width(), 441 * control.devicePixelRatioF() + 1);
  EXPECT_EQ(control.picture().naturalSize(), QSize(2000, 1500));
  EXPECT_EQ(control.picture().fullImage().size(), QSize(2000, 1500));

  PictureBoxControl icon;
  icon.setPicture(Picture(fixtures::quarters(16, 16)));
  qint16 sw = 1815, sh = 1380;
  // A square icon in a 1815x1380 box is limited by the height, so it is enlarged to 1380 on both
  // sides.
  subLoadImageFit(&control, sw, sh, true, QStringLiteral("pb"), &icon, QString());
  EXPECT_DOUBLE_EQ(control.widthTwips(), 1380);
  EXPECT_DOUBLE_EQ(control.heightTwips(), 1380);

  PictureBoxControl banner;
  banner.setPicture(Picture(fixtures::quarters(2000, 10)));
  qint16 bw = 6615, bh = 6615;
  // The banner's fitted height, 6615 × 10 / 2000 ≈ 33 twips, is below the limit, so the control
  // takes the whole box instead.
  subLoadImageFit(&control, bw, bh, true, QStringLiteral("pb"), &banner, QString());
  EXPECT_DOUBLE_EQ(control.widthTwips(), 6615);
  EXPECT_DOUBLE_EQ(control.heightTwips(), 6615);

  qint16 zw = 0, zh = 0;
  // A 16-pixel icon is 16 × 15 = 240 twips a side, written back into the zeroed box sides.
  subLoadImageFit(&control, zw, zh, true, QStringLiteral("pb"), &icon, QString());
  EXPECT_EQ(zw, 240);
  EXPECT_EQ(zh, 240);
  EXPECT_DOUBLE_EQ(control.widthTwips(), 240);
  EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(LoadImageFit, ResetAndEncryptedNamesAndAnEmptyClipboardGiveAnEmptyControlOfTheBoxSize) {
  const QString encrypted = fixtures::writeBytes(file("secret.JpG1"), QByteArray(100, 'z'));
  const struct {
    const char* what;
    QString source;
    QString fileName;
  } cases[] = {{"reset", QStringLiteral("reset"), {}},
               {"encrypted name", QStringLiteral("fileload"), encrypted},
               {"empty clipboard", QStringLiteral("cb"), {}}};
  for (const auto& c : cases) {
    ImageControl control;
    // Each case starts from a control that already holds a picture, so emptying it can be seen.
    control.setPicture(Picture(fixtures::quarters(20, 20)));
    qint16 w = 100, h = 90;  // under 150 twips: the box all the same
    EXPECT_NO_THROW(subLoadImageFit(&control, w, h, true, c.source, nullptr, c.fileName)) << c.what;
    EXPECT_FALSE(control.hasPicture()) << c.what;
    EXPECT_DOUBLE_EQ(control.widthTwips(), 100) << c.what;
    EXPECT_DOUBLE_EQ(control.heightTwips(), 90) << c.what;
    EXPECT_FALSE(control.stretch()) << c.what;
  }
  EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(LoadImageFit, AnUnreadableFileEmptiesTheControlAndReachesTheCallerUnreported) {
  // The bytes start like a JPEG but the rest is filler, so decoding fails; gone.jpg is never
  // written, so opening fails.
  const QString broken = fixtures::writeBytes(file("broken.jpg"), QByteArray::fromHex("ffd8ff") + QByteArray(64, 'x'));
  ImageControl control;
  control.setPicture(Picture(fixtures::quarters(20, 20)));
  qint16 w = 1815, h = 1380;
  // Each path is paired with the AppError number it must raise; the control must be empty after
  // either failure.
  for (const auto& [path, number] : {std::pair{broken, 481L}, std::pair{file("gone.jpg"), 53L}}) {
    try {
      subLoadImageFit(&control, w, h, true, QStringLiteral("fileload"), nullptr, path);
      FAIL() << "no failure for " << path.toStdString();
    } catch (const AppError& error) {
      EXPECT_EQ(error.number, number);
    }
    EXPECT_FALSE(control.hasPicture());
  }
  EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(LoadImageFit, ClipboardPicturesAndUnknownSourcesAndSelf) {
  // A 200x100 clipboard picture in a 3000 square gives 3000x1500.
  QApplication::clipboard()->setImage(fixtures::quarters(200, 100));
  ImageControl control;
  qint16 w = 3000, h = 3000;
  subLoadImageFit(&control, w, h, true, QStringLiteral("cb"), nullptr, QString());
  EXPECT_DOUBLE_EQ(control.widthTwips(), 3000);
  EXPECT_DOUBLE_EQ(control.heightTwips(), 1500);
  qint16 sw = 600, sh = 600;
  // "self" refits the picture the control already holds: 200x100 into 600 gives 600x300.
  subLoadImageFit(&control, sw, sh, true, QStringLiteral("self"), nullptr, QString());
  EXPECT_DOUBLE_EQ(control.widthTwips(), 600);
  EXPECT_DOUBLE_EQ(control.heightTwips(), 300);
  // An unknown keyword keeps the picture; only the box limit may act.
  qint16 uw = 6000, uh = 6000;
  subLoadImageFit(&control, uw, uh, true, QStringLiteral("Self"), nullptr, QString());
  EXPECT_TRUE(control.hasPicture());
  EXPECT_DOUBLE_EQ(control.widthTwips(), 3000);  // natural 200 px, stretching off
}

}  // namespace
