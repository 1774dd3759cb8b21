/*
 * Computes the magnifier's source rectangle and crosshair for each tick, and the window's two
 * places, with every rounding done half-to-even by R. frameAt centres a rectangle of the zoomed
 * size on the cursor. clampAxis then shifts it back onto the screen and moves the crosshair by the
 * same shift, scaled into picture pixels.
 */
#include "tools/MagnifierMath.h"

#include "core/VbMath.h"

namespace MagnifierMath {
namespace {
// Rounds half to even: 2.5 gives 2 and 3.5 gives 4.
int R(double v) { return static_cast<int>(roundHalfEven(v)); }

// One axis: keeps [start, start + span) on [0, limit) and moves the crosshair with it.
void clampAxis(int& start, int span, int limit, int& centre, float f) {
  if (start < 0) {
    // With f = 0.32 and start = -16, the crosshair moves 16 / 0.32 = 50 picture pixels towards the
    // left or top.
    centre = R(start / f + centre);
    start = 0;
  } else if (start + span > limit) {
    const int d = start + span - limit;
    centre = R((1.0f / f) * d + centre);
    start -= d;
  }
}
}  // namespace

// A value of 68 gives 0.32, and 90 gives 0.1.
float zoomFactor(int sliderValue) { return 1.0f - static_cast<float>(sliderValue) / 100.0f; }

Frame frameAt(QPoint cursor, int sliderValue, QSize picture, QSize screen) {
  const float f = zoomFactor(sliderValue);
  int cx = R(picture.width() / 2.0), cy = R(picture.height() / 2.0);
  const int dw = picture.width(), dh = picture.height();
  // A 200x150 picture at the default zoom copies a 64x48 source.
  const int sw = R(f * dw), sh = R(f * dh);
  int sx = R(cursor.x() - sw / 2.0), sy = R(cursor.y() - sh / 2.0);
  clampAxis(sx, sw, screen.width(), cx, f);
  clampAxis(sy, sh, screen.height(), cy, f);
  return {QRect(sx, sy, sw, sh), QSize(dw, dh), QPoint(cx, cy)};
}

int rightPlaceTwips(int screenWidthPixels, int windowWidthTwips, int twipsPerPixel) {
  // On a 1920-pixel screen: 28800 twips, minus the window's width, minus 10.
  return twipsPerPixel * screenWidthPixels - windowWidthTwips - 10;
}

bool cursorOnPicture(int cursorY, int sliderTopInWindowTwips, int windowTopTwips, int twipsPerPixel) {
  // The boundary is 150 twips above the slider's screen top, in pixels. For 3000 + 1500 - 150
  // twips that is 290.
  const double boundary = double(sliderTopInWindowTwips + windowTopTwips - 150) / twipsPerPixel;
  return cursorY < boundary;
}

int jumpTarget(bool atLeftPlace, int screenWidthPixels, int windowWidthTwips, int twipsPerPixel) {
  if (atLeftPlace) return rightPlaceTwips(screenWidthPixels, windowWidthTwips, twipsPerPixel);
  return kLeftPlaceTwips;
}

}  // namespace MagnifierMath
