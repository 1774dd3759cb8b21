/*
 * Checks the pure text and decision helpers of the picture views: the image information line, the
 * clipboard information text, the fullscreen caption, and the table that maps a mouse press on a
 * picture area to an action. Each centimetre figure is the pixel count times one factor (100 px
 * gives 2.64, 4000 gives 105.54), formatted by QLocale's default, which the tests set and restore.
 * The caption cases decide from the view's label and the shown and current paths whether the
 * caption names the file and allows stepping.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "pictures/ViewTexts.h"

TEST(ViewTexts, InformationLineInPixelsAndCentimetres) {
  // The C locale gives a dot as the decimal separator.
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(imageInfoLine(640, 480), QStringLiteral("Image: 640 x 480 pixels, 16.89 x 12.66 cm"));
  EXPECT_EQ(imageInfoLine(300, 200), QStringLiteral("Image: 300 x 200 pixels, 7.92 x 5.28 cm"));
  // No thousands separator; trailing zeros dropped.
  EXPECT_EQ(imageInfoLine(4000, 3000), QStringLiteral("Image: 4000 x 3000 pixels, 105.54 x 79.15 cm"));
  EXPECT_EQ(imageInfoLine(100, 10), QStringLiteral("Image: 100 x 10 pixels, 2.64 x 0.26 cm"));
  // Under German defaults only the decimal separator changes, to a comma.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(imageInfoLine(4000, 3000), QStringLiteral("Image: 4000 x 3000 pixels, 105,54 x 79,15 cm"));
  // Restored so that later tests format with the C locale.
  QLocale::setDefault(QLocale::c());
}

// The caption names the file with its place (index 1 of 5 shows as 2 of 5) only when the shown
// path is the current entry; paths match as whole paths even through a dot segment or a label
// shortened in the middle, and pasted, clipboard and tool pictures get placeholders.
TEST(ViewTexts, FullscreenCaptionNamesTheShownFileOnlyWhenItIsTheCurrentEntry) {
  const QString large = QStringLiteral("frmShowLarge");
  const struct {
    const char* what;
    QString label, form, shown, current;
    QString text;
    bool canStep;
  } cases[] = {
      {"the current file", "File: /pics/b.jpg", large, "/pics/b.jpg", "/pics/b.jpg", "b.jpg (2 of 5)", true},
      {"a name inside a longer one is another file", "File: /pics/aa.jpg", large, "/pics/aa.jpg", "/pics/a.jpg",
       "<image>", false},
      {"a label shortened in the middle still belongs to its file", "File: /a/very...ng_name.jpg", large,
       "/a/very/deep/folder/long_name.jpg", "/a/very/deep/folder/long_name.jpg", "long_name.jpg (2 of 5)", true},
      {"the same file written with a dot segment", "File: /pics/b.jpg", large, "/pics/./b.jpg", "/pics/b.jpg",
       "b.jpg (2 of 5)", true},
      {"the same name in another folder", "File: /old/b.jpg", large, "/old/b.jpg", "/pics/b.jpg", "<image>", false},
      {"pasted picture", "File: Clipboard content", large, "", "/pics/b.jpg", "<clipboard content>", false},
      {"the clipboard viewer", "", "frmClipboard", "", "/pics/b.jpg", "<clipboard content>", false},
      {"a tool's picture", "File: Icon", large, "", "/pics/b.jpg", "<image>", false},
      {"no current entry", "File: /pics/b.jpg", large, "/pics/b.jpg", "", "<image>", false},
  };
  for (const auto& c : cases) {
    const FullscreenCaption caption = fullscreenCaptionForView(c.label, c.form, c.shown, c.current, 1, 5);
    EXPECT_EQ(caption.text, c.text) << c.what;
    EXPECT_EQ(caption.canStep, c.canStep) << c.what;
  }
}

// A left press on PicMain drags, or with Ctrl alone shows the pixel colour, and does nothing
// without a picture; right presses paste when the clipboard has content and otherwise move to
// default, while ImMain pastes on right even with the clipboard flag off and ignores left and
// middle.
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
  // The failure message prints the area, the button and the three flags, so the failing row can be
  // found.
  for (const Case& c : cases)
    EXPECT_EQ(pictureAreaPress(c.area, c.button, c.ctrlOnly, c.hasPicture, c.clipboard), c.action)
        << int(c.area) << " " << int(c.button) << " " << c.ctrlOnly << c.hasPicture << c.clipboard;
}

// Width, height and colour depth are separated by blank lines written with CRLF, and each label is
// followed by a tab.
TEST(ViewTexts, ClipboardInformationHasFiveLines) {
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(clipboardInfoText(640, 480, 24),
            QStringLiteral("Width: \t640 Pixel (16.89 cm)\r\n\r\nHeight: \t480 Pixel (12.66 cm)\r\n\r\nColor: \t24-Bit"));
  // Trailing zeros dropped; no thousands separator.
  EXPECT_EQ(clipboardInfoText(1000, 10, 8),
            QStringLiteral("Width: \t1000 Pixel (26.38 cm)\r\n\r\nHeight: \t10 Pixel (0.26 cm)\r\n\r\nColor: \t8-Bit"));
}
