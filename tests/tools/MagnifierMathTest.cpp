/*
 * Checks the pure functions of MagnifierMath: the share of the screen picture set by the slider,
 * the screen rectangle copied into the magnified picture and its crosshair, both kept on screen,
 * and the window's two places in twips.
 */
#include <gtest/gtest.h>

#include "tools/MagnifierMath.h"

using namespace MagnifierMath;

// Each of the three fits (100 − slider) / 100.
TEST(MagnifierMath, TheSliderSetsTheShareOfThePictureTheSourceCovers) {
  EXPECT_FLOAT_EQ(zoomFactor(68), 0.32f);
  EXPECT_FLOAT_EQ(zoomFactor(90), 0.10f);
  EXPECT_FLOAT_EQ(zoomFactor(1), 0.99f);
}

TEST(MagnifierMath, SourceRectangleAndCrosshairStayOnTheScreen) {
  const QSize picture(187, 187), screen(1280, 1024);
  struct Case {
    const char* where;
    QPoint cursor;
    int zoom;
    QRect source;
    QPoint crosshair;
  };
  // sw = R(0.32 * 187) = R(59.84) = 60; half = 30; centre R(93.5) = 94. At the right edge
  // d = 1249 + 60 - 1280 = 29 and the crosshair moves to R(29 / 0.32 + 94) = 185.
  const Case cases[] = {
      {"middle", {640, 512}, 68, {610, 482, 60, 60}, {94, 94}},
      {"top-left corner", {0, 0}, 68, {0, 0, 60, 60}, {0, 0}},
      {"right edge", {1279, 512}, 68, {1220, 482, 60, 60}, {185, 94}},
      {"bottom-right corner", {1279, 1023}, 68, {1220, 964, 60, 60}, {185, 185}},
      {"ten times, halves rounded to even", {640, 512}, 90, {630, 502, 19, 19}, {94, 94}},
      {"almost its own size, near the left", {10, 300}, 1, {0, 208, 185, 185}, {11, 94}},
  };
  // The last four checks hold for every case: the source rectangle never leaves the 1280 × 1024
  // screen.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const Frame frame = frameAt(c.cursor, c.zoom, picture, screen);
    EXPECT_EQ(frame.source, c.source);
    EXPECT_EQ(frame.crosshair, c.crosshair);
    EXPECT_EQ(frame.destination, picture);
    EXPECT_GE(frame.source.left(), 0);
    EXPECT_GE(frame.source.top(), 0);
    EXPECT_LE(frame.source.right(), screen.width() - 1);
    EXPECT_LE(frame.source.bottom(), screen.height() - 1);
  }
}

TEST(MagnifierMath, TheWindowJumpsBetweenItsTwoPlacesOnlyFromThePicture) {
  const int windowWidth = 2890;  // twips
  // 15 twips per pixel: 15 × 1280 − 2890 − 10 = 16300.
  EXPECT_EQ(rightPlaceTwips(1280, windowWidth), 15 * 1280 - 2890 - 10);
  EXPECT_EQ(jumpTarget(true, 1280, windowWidth), 16300);
  EXPECT_EQ(jumpTarget(false, 1280, windowWidth), kLeftPlaceTwips) << "from anywhere else it goes left";

  // Slider top at 2800 twips in a window at the top 10: the boundary is (2800 + 10 - 150) / 15.
  EXPECT_TRUE(cursorOnPicture(177, 2800, 10));
  // (2800 + 10 − 150) / 15 = 177.33, so row 177 is on the picture and 178 already counts as the
  // slider row.
  EXPECT_FALSE(cursorOnPicture(178, 2800, 10)) << "less than 150 twips above the row counts as the row";
  EXPECT_FALSE(cursorOnPicture(190, 2800, 10));
}
