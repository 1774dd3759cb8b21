#include "effects/ColourHelpers.h"

#include <cmath>

#include "core/VbMath.h"

double dblPixelRed = 0;
double dblPixelGreen = 0;
double dblPixelBlue = 0;

void subSplitRGB(std::int32_t plngColor) {
  const double c = plngColor;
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
  const float r = float(plngRed / 255.0);
  const float g = float(plngGreen / 255.0);
  const float b = float(plngBlue / 255.0);
  const float max = fctMaxOfThree(r, g, b);
  const float min = fctMinOfThree(r, g, b);
  psngLuminance = float((double(max) + min) / 2);
  if (max == min) {
    psngSaturation = 0;
    psngHue = 0;
    return;
  }
  if (psngLuminance <= 0.5f)
    psngSaturation = float((double(max) - min) / (double(max) + min));
  else
    psngSaturation = float((double(max) - min) / (2.0 - max - min));
  const float d = max - min;
  if (r == max)
    psngHue = float((double(g) - b) / d);
  else if (g == max)
    psngHue = float(2.0 + (double(b) - r) / d);
  else
    psngHue = float(4.0 + (double(r) - g) / d);
}

void subHSLToRGB(float psngHue, float psngSaturation, float psngLuminance, std::int32_t& plngRed,
                 std::int32_t& plngGreen, std::int32_t& plngBlue) {
  float r, g, b;
  if (psngSaturation == 0) {
    r = g = b = psngLuminance;
  } else {
    float low;
    if (psngLuminance <= 0.5f)
      low = float(double(psngLuminance) * (1.0 - psngSaturation));
    else
      low = float(psngLuminance - (1.0 - psngLuminance) * psngSaturation);
    const float high = float(2.0 * psngLuminance - low);
    const float span = high - low;
    const float h = psngHue;
    if (h < 1) {
      r = high;
      if (h < 0) {
        g = low;
        b = float(g - double(h) * span);
      } else {
        b = low;
        g = float(double(h) * span + b);
      }
    } else if (h < 3) {
      g = high;
      if (h < 2) {
        b = low;
        r = float(b - (double(h) - 2) * span);
      } else {
        r = low;
        b = float((double(h) - 2) * span + r);
      }
    } else {
      b = high;
      if (h < 4) {
        r = low;
        g = float(r - (double(h) - 4) * span);
      } else {
        g = low;
        r = float((double(h) - 4) * span + g);
      }
    }
  }
  plngRed = std::int32_t(roundHalfEven(float(double(r) * 255)));
  plngGreen = std::int32_t(roundHalfEven(float(double(g) * 255)));
  plngBlue = std::int32_t(roundHalfEven(float(double(b) * 255)));
}
