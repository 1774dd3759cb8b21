#include "core/ScreenUnits.h"

#include "core/VbMath.h"

namespace {
double pixelsToCm(double pixels) {
  // Rounded once to hundredths of a centimetre; that value already has two decimals.
  return roundHalfEven(pixels * 2.63841807909605) / 100.0;
}
}  // namespace

double fctPixelsToCmX(long length, bool inTwips) {
  return pixelsToCm(inTwips ? static_cast<double>(length) / kTwipsPerPixel : static_cast<double>(length));
}

double fctPixelsToCmY(long length, bool inTwips) {
  return pixelsToCm(inTwips ? static_cast<double>(length) / kTwipsPerPixel : static_cast<double>(length));
}
