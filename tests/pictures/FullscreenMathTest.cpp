#include <gtest/gtest.h>

#include "pictures/FullscreenMath.h"

TEST(FullscreenMath, StepsWrapAtBothEndsAndStayWithFewerThanTwoEntries) {
  const struct {
    int index, count;
    bool forward;
    int expected;
  } cases[] = {
      {4, 5, true, 0},   {0, 5, false, 4}, {2, 5, true, 3}, {2, 5, false, 1},
      {-1, 5, false, 4}, {7, 5, true, 0},  {0, 1, true, 0}, {-1, 0, true, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fctStepListIndex(c.index, c.count, c.forward), c.expected) << c.index << " of " << c.count;
}

TEST(FullscreenMath, CentringLeavesThePinnedBarFree) {
  // A 1024 x 768 screen, a picture fitted to 15360 x 7680 twips.
  EXPECT_DOUBLE_EQ(fctCenteredTop(11520, 7680, 650, false), 1920);
  EXPECT_DOUBLE_EQ(fctCenteredTop(11520, 7680, 650, true), 2245);
}

TEST(FullscreenMath, BothSlidesTakeFourHundredMilliseconds) {
  EXPECT_DOUBLE_EQ(fctBarSlideStep(650, 20), 32.5);
  EXPECT_DOUBLE_EQ(fctBarSlideStep(650, 25), 40.625);
}

TEST(FullscreenMath, ThePointerHidesOnTheFortiethRestingTick) {
  CursorWatch watch;
  const QPoint rest(500, 400);
  EXPECT_EQ(fctCursorTick(watch, rest, 650), CursorTick::Moved);
  for (int tick = 1; tick < 40; ++tick) ASSERT_EQ(fctCursorTick(watch, rest, 650), CursorTick::Counted) << tick;
  EXPECT_EQ(fctCursorTick(watch, rest, 650), CursorTick::HidePointer);
  // Resting on: the count stays at its ceiling and nothing happens again.
  for (int tick = 0; tick < 100; ++tick) ASSERT_EQ(fctCursorTick(watch, rest, 650), CursorTick::Counted);
  EXPECT_EQ(watch.bytIdleTicks, 42);
  // A movement brings the pointer back and starts the count anew.
  EXPECT_EQ(fctCursorTick(watch, QPoint(501, 400), 650), CursorTick::Moved);
  EXPECT_EQ(watch.bytIdleTicks, 1);
}

TEST(FullscreenMath, RestingInTheBarsZoneNeverHides) {
  CursorWatch watch;
  // Rows 0 to 43 belong to the 650-twip bar; row 44 lies below it.
  for (int tick = 0; tick < 100; ++tick) ASSERT_NE(fctCursorTick(watch, QPoint(10, 43), 650), CursorTick::HidePointer);
  CursorWatch below;
  int hidden = 0;
  for (int tick = 0; tick < 100; ++tick) hidden += fctCursorTick(below, QPoint(10, 44), 650) == CursorTick::HidePointer;
  EXPECT_EQ(hidden, 1);
}

TEST(FullscreenMath, ZoomIsOneThreeAndAnEighthAndFiveTimes) {
  EXPECT_FLOAT_EQ(1.0f / fctZoomFactor(0), 1.0f);
  EXPECT_FLOAT_EQ(1.0f / fctZoomFactor(68), 3.125f);
  EXPECT_FLOAT_EQ(1.0f / fctZoomFactor(80), 5.0f);
}

TEST(FullscreenMath, ZoomSourceStaysOnTheScreenAndTheCrossFollowsThePointer) {
  // A 200 x 200 zoom box at 68: the source is 64 x 64 pixels of a 1024 x 768 screen.
  const ZoomSource middle = fctZoomSource(500, 400, 68, 200, 200, 1024, 768);
  EXPECT_EQ(middle.sw, 64);
  EXPECT_EQ(middle.sh, 64);
  EXPECT_EQ(middle.sx, 468);
  EXPECT_EQ(middle.sy, 368);
  EXPECT_EQ(middle.cx, 100);
  EXPECT_EQ(middle.cy, 100);

  // The top left pixel: the source starts at 0,0 and the cross moves up and left onto it.
  const ZoomSource corner = fctZoomSource(0, 0, 68, 200, 200, 1024, 768);
  EXPECT_EQ(corner.sx, 0);
  EXPECT_EQ(corner.sy, 0);
  EXPECT_EQ(corner.cx, 0);
  EXPECT_EQ(corner.cy, 0);

  // The bottom right pixel: the source ends at the screen's edge, the cross lies on the pixel.
  const ZoomSource far = fctZoomSource(1023, 767, 68, 200, 200, 1024, 768);
  EXPECT_EQ(far.sx + far.sw, 1024);
  EXPECT_EQ(far.sy + far.sh, 768);
  EXPECT_EQ(far.cx, 197);
  EXPECT_EQ(far.cy, 197);

  // 1:1 at slider 0.
  const ZoomSource plain = fctZoomSource(500, 400, 0, 200, 200, 1024, 768);
  EXPECT_EQ(plain.sw, 200);
  EXPECT_EQ(plain.sx, 400);
}
