/*
 * Pure arithmetic for the fullscreen window. Only fctCursorTick changes state, in the CursorWatch
 * that the caller keeps from one tick to the next.
 */
#include "pictures/FullscreenMath.h"

#include "core/VbMath.h"

namespace {
int whole(double value) { return static_cast<int>(roundHalfEvenToLong(value)); }
}  // namespace

int fctStepListIndex(int index, int count, bool forward) {
  if (count < 2) return index;
  if (forward) return index >= count - 1 ? 0 : index + 1;
  return index <= 0 ? count - 1 : index - 1;
}

double fctCenteredTop(double windowHeight, double pictureHeight, double barHeight, bool barPinned) {
  // The picture is centred in the space under the bar: window 1000, picture 400 and bar 100 give
  // 350 instead of 300.
  if (barPinned) return (windowHeight - pictureHeight - barHeight) / 2 + barHeight;
  return (windowHeight - pictureHeight) / 2;
}

double fctBarSlideStep(double barHeight, int intervalMs) {
  if (intervalMs <= 0) return barHeight;
  // There are 400 / interval ticks per slide, so a bar of 600 at 20 ms moves 30 per tick. A
  // non-positive interval moves the bar in one step.
  return barHeight / (400.0 / intervalMs);
}

CursorTick fctCursorTick(CursorWatch& watch, QPoint cursor, double barHeightTwips) {
  CursorTick result = CursorTick::Counted;
  const bool rests = cursor.x() == watch.intLastCursorX && cursor.y() == watch.intLastCursorY &&
                     watch.intLastCursorY > barHeightTwips / 15.0;
  if (rests) {
    if (watch.bytIdleTicks == 40)
      result = CursorTick::HidePointer;
    else if (watch.bytIdleTicks > 40)
      watch.bytIdleTicks = 41;
  } else {
    watch.bytIdleTicks = 0;
    result = CursorTick::Moved;
  }
  watch.intLastCursorX = cursor.x();
  watch.intLastCursorY = cursor.y();
  ++watch.bytIdleTicks;
  return result;
}

float fctZoomFactor(int sliderValue) { return 1.0f - static_cast<float>(sliderValue) / 100.0f; }

ZoomSource fctZoomSource(int x, int y, int sliderValue, int boxWidth, int boxHeight, int screenWidth,
                         int screenHeight) {
  const float factor = fctZoomFactor(sliderValue);
  ZoomSource z;
  z.cx = whole(boxWidth / 2.0);
  z.cy = whole(boxHeight / 2.0);
  z.sw = whole(static_cast<double>(factor) * boxWidth);
  z.sh = whole(static_cast<double>(factor) * boxHeight);
  z.sx = whole(x - z.sw / 2.0);
  z.sy = whole(y - z.sh / 2.0);
  // The edge corrections divide by the factor, so without a positive factor the rectangle is
  // returned unclamped.
  if (factor <= 0) return z;
  if (z.sx < 0) {
    // One screen pixel spans 1/factor box pixels. With box 200, factor 0.5 and pointer x 20, sx is
    // -30, so the cross moves to 100 - 60 = 40.
    z.cx = whole(z.cx + z.sx / static_cast<double>(factor));
    z.sx = 0;
  } else if (z.sx + z.sw > screenWidth) {
    const int d = z.sx + z.sw - screenWidth;
    z.cx = whole(z.cx + d / static_cast<double>(factor));
    z.sx -= d;
  }
  if (z.sy < 0) {
    z.cy = whole(z.cy + z.sy / static_cast<double>(factor));
    z.sy = 0;
  } else if (z.sy + z.sh > screenHeight) {
    const int d = z.sy + z.sh - screenHeight;
    z.cy = whole(z.cy + d / static_cast<double>(factor));
    z.sy -= d;
  }
  return z;
}
