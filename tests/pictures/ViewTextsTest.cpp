#include <gtest/gtest.h>

#include <QLocale>

#include "pictures/ViewTexts.h"

TEST(ViewTexts, InformationLineInPixelsAndCentimetres) {
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(imageInfoLine(640, 480), QStringLiteral("Image: 640 x 480 pixels, 16.89 x 12.66 cm"));
  EXPECT_EQ(imageInfoLine(300, 200), QStringLiteral("Image: 300 x 200 pixels, 7.92 x 5.28 cm"));
  // No thousands separator; trailing zeros dropped.
  EXPECT_EQ(imageInfoLine(4000, 3000), QStringLiteral("Image: 4000 x 3000 pixels, 105.54 x 79.15 cm"));
  EXPECT_EQ(imageInfoLine(100, 10), QStringLiteral("Image: 100 x 10 pixels, 2.64 x 0.26 cm"));
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(imageInfoLine(4000, 3000), QStringLiteral("Image: 4000 x 3000 pixels, 105,54 x 79,15 cm"));
  QLocale::setDefault(QLocale::c());
}

TEST(ViewTexts, FullscreenCaptionNamesTheFileOnlyWhenTheLabelShowsIt) {
  const auto c1 = fullscreenCaptionForView(QStringLiteral("File: /pics/b.jpg"), QStringLiteral("frmShowLarge"),
                                           QStringLiteral("b.jpg"), 1, 5);
  EXPECT_EQ(c1.text, QStringLiteral("b.jpg (2 of 5)"));
  EXPECT_TRUE(c1.canStep);
  const auto c2 = fullscreenCaptionForView(QStringLiteral("File: Clipboard content"), QStringLiteral("frmShowLarge"),
                                           QStringLiteral("b.jpg"), 1, 5);
  EXPECT_EQ(c2.text, QStringLiteral("<clipboard content>"));
  EXPECT_FALSE(c2.canStep);
  EXPECT_EQ(fullscreenCaptionForView(QString(), QStringLiteral("frmClipboard"), QStringLiteral("b.jpg"), 1, 5).text,
            QStringLiteral("<clipboard content>"));
  const auto c3 = fullscreenCaptionForView(QStringLiteral("File: Icon"), QStringLiteral("frmShowLarge"),
                                           QStringLiteral("b.jpg"), 1, 5);
  EXPECT_EQ(c3.text, QStringLiteral("<image>"));
  EXPECT_FALSE(c3.canStep);
  // A name cut by the shortening of a long path is not found; an empty name never is.
  EXPECT_EQ(fullscreenCaptionForView(QStringLiteral("File: /a/very...ng_name.jpg"), QStringLiteral("frmShowLarge"),
                                     QStringLiteral("very_long_name.jpg"), 0, 2)
                .text,
            QStringLiteral("<image>"));
  EXPECT_EQ(fullscreenCaptionForView(QStringLiteral("File: x"), QStringLiteral("frmShowLarge"), QString(), 0, 2).text,
            QStringLiteral("<image>"));
}

TEST(ViewTexts, MouseTableOfThePictureArea) {
  using A = PictureArea;
  using B = PressButton;
  using P = PressAction;
  struct Case {
    A area;
    B button;
    bool ctrlOnly, hasPicture, clipboard;
    P action;
  };
  const Case cases[] = {
      {A::PicMain, B::Left, false, true, false, P::StartDrag},
      {A::PicMain, B::Left, true, true, false, P::ShowPixelColor},
      {A::PicMain, B::Left, true, false, false, P::Nothing},
      {A::PicMain, B::Left, false, false, false, P::Nothing},
      {A::PicMain, B::Right, false, true, true, P::Paste},
      {A::PicMain, B::Right, false, true, false, P::MoveToDefault},
      {A::PicMain, B::Middle, false, true, true, P::MoveToDefault},
      {A::PicBorder, B::Right, false, false, true, P::Paste},
      {A::PicBorder, B::Right, false, false, false, P::MoveToDefault},
      {A::PicBorder, B::Left, true, true, true, P::MoveToDefault},
      {A::ImMain, B::Right, false, false, false, P::Paste},
      {A::ImMain, B::Left, false, true, true, P::Nothing},
      {A::ImMain, B::Middle, false, true, true, P::Nothing},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pictureAreaPress(c.area, c.button, c.ctrlOnly, c.hasPicture, c.clipboard), c.action)
        << int(c.area) << " " << int(c.button) << " " << c.ctrlOnly << c.hasPicture << c.clipboard;
}
