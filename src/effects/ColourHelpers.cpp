/*
 * Colour arithmetic for the effects. subSplitRGB breaks a 0x00BBGGRR value into the three shared
 * doubles. The lighter and darker helpers split through it and shift those same doubles, so a
 * later read of them sees the shifted parts. The HSL pair wrap the inline unit-part functions and
 * scale by 255 in double, narrowed to float, so their results match the filter class's loops.
 */
#include "effects/ColourHelpers.h"

#include <cmath>

#include "core/VbMath.h"

double dblPixelRed = 0;
double dblPixelGreen = 0;
double dblPixelBlue = 0;

void subSplitRGB(std::int32_t plngColor) {
  const double c = plngColor;
  // Split by division and truncation, not by masks. 0x123456 gives blue 18, green 52 and red 86;
  // the invalid colour -1 gives red -1, green 0 and blue 0.
  const double blue = std::trunc(c / 256.0 / 256.0);
  const double green = std::trunc((c - blue * 256.0 * 256.0) / 256.0);
  const double red = std::trunc(c - blue * 256.0 * 256.0 - green * 256.0);
  dblPixelRed = red;
  dblPixelGreen = green;
  dblPixelBlue = blue;
}

namespace {
std::int32_t shiftedColour(std::int32_t colour, int step, bool darker) {
  subSplitRGB(colour);
  double* const shared[3] = {&dblPixelRed, &dblPixelGreen, &dblPixelBlue};
  std::int32_t parts[3];
  for (int i = 0; i < 3; ++i) {
    parts[i] = std::int32_t(roundHalfEven(*shared[i]));
    *shared[i] += step;
    if (*shared[i] > -1 && *shared[i] < 256) parts[i] = std::int32_t(roundHalfEven(*shared[i]));
    if (darker && parts[i] < 0) parts[i] = 0;
  }
  return parts[0] + 256 * parts[1] + 65536 * parts[2];
}

// One hexadecimal pair; nothing when it is empty or not hexadecimal.
bool readHexPair(const QString& text, int from, std::int32_t& out) {
  const QString pair = text.mid(from, 2);
  if (pair.isEmpty()) return false;
  bool ok = false;
  const int value = pair.toInt(&ok, 16);
  // toInt accepts a sign, so a pair such as "+f" is refused here.
  if (!ok || pair.startsWith(QLatin1Char('+')) || pair.startsWith(QLatin1Char('-'))) return false;
  out = value;
  return true;
}
}  // namespace

std::int32_t fctLighterColor(std::int32_t plngColor, std::int16_t pintLevel) {
  return shiftedColour(plngColor, 5 * pintLevel, false);
}

std::int32_t fctDarkerColor(std::int32_t plngColor, std::int16_t pintLevel) {
  return shiftedColour(plngColor, -5 * pintLevel, true);
}

std::int32_t fctHexToRGB(const QString& pstrHex, std::int32_t& plngRed, std::int32_t& plngGreen,
                         std::int32_t& plngBlue) {
  readHexPair(pstrHex, 0, plngRed);
  readHexPair(pstrHex, 2, plngGreen);
  readHexPair(pstrHex, 4, plngBlue);
  // All three outputs compose the result, including any left from before. Example: "ff8000" gives
  // 255 + 256 x 128 = 33023.
  return plngRed + 256 * plngGreen + 65536 * plngBlue;
}

float fctMaxOfThree(float a, float b, float c) {
  float m = a;
  if (b > m) m = b;
  if (c > m) m = c;
  return m;
}

float fctMinOfThree(float a, float b, float c) {
  float m = a;
  if (b < m) m = b;
  if (c < m) m = c;
  return m;
}

void subRGBToHSL(std::int32_t plngRed, std::int32_t plngGreen, std::int32_t plngBlue, float& psngHue,
                 float& psngSaturation, float& psngLuminance) {
  const HslParts hsl = hslOfUnitParts(float(plngRed / 255.0), float(plngGreen / 255.0), float(plngBlue / 255.0));
  psngHue = hsl.hue;
  psngSaturation = hsl.saturation;
  psngLuminance = hsl.lightness;
}

void subHSLToRGB(float psngHue, float psngSaturation, float psngLuminance, std::int32_t& plngRed,
                 std::int32_t& plngGreen, std::int32_t& plngBlue) {
  float r, g, b;
  unitPartsOfHsl(psngHue, psngSaturation, psngLuminance, r, g, b);
  plngRed = std::int32_t(roundHalfEven(float(double(r) * 255)));
  plngGreen = std::int32_t(roundHalfEven(float(double(g) * 255)));
  plngBlue = std::int32_t(roundHalfEven(float(double(b) * 255)));
}
