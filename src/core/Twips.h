#pragma once

#include <cmath>

#include "core/VbMath.h"

// Lengths on screen keep the program's old unit, the twip: 15 twips to one
// device-independent pixel (96 dots per inch). Qt scales pixels for high-density screens.
inline constexpr double kTwipsPerPixel = 15.0;

inline double pixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }
inline double twipsToPixelsExact(double twips) { return twips / kTwipsPerPixel; }
// Whole pixels for widget geometry, rounded half to even like every size of the program.
inline int twipsToPixels(double twips) { return static_cast<int>(roundHalfEven(twips / kTwipsPerPixel)); }

// The dialogs were drawn in twips for an 8-point font of about 5.75 pixels a character; the desktop's
// font is usually wider. Like a dialog unit, a dialog's geometry grows by the ratio of the
// application font's average character width to that, so that windows grow with their
// texts; never below 1, so a narrow font keeps the drawn sizes. Picture sizes, screen
// layouts and stored positions keep plain twips.
inline constexpr double kDesignCharWidth = 6.0;
double fctDesignScale();
// The ratio for a given average character width in pixels.
double fctDesignScaleFor(double averageCharWidth);
// Whole pixels of a dialog's design length in twips, grown with the font.
inline int designPixels(double twips) { return twipsToPixels(twips * fctDesignScale()); }

// A length in centimetres, two decimals: the pixel count (the length divided by the twips
// per pixel when it is given in twips) times 2.63841807909605, rounded, divided by 100.
inline double fctPixelsToCm(double length, bool isTwips) {
  const double pixels = isTwips ? length / kTwipsPerPixel : length;
  const double hundredths = roundHalfEven(pixels * 2.63841807909605);
  return std::round(hundredths) / 100.0;
}
inline double fctPixelsToCmX(long length, bool isTwips) { return fctPixelsToCm(static_cast<double>(length), isTwips); }
inline double fctPixelsToCmY(long length, bool isTwips) { return fctPixelsToCm(static_cast<double>(length), isTwips); }
