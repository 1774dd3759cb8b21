#pragma once

#include <QString>
#include <cstdint>

// Colour values are laid out 0x00BBGGRR (red in the lowest byte). A pixel read off the
// picture is the invalid colour -1, which the helpers take like any other value.

// The parts of the last split colour; the per-pixel helpers also leave their shifted
// values here. They carry no meaning between two splits.
extern double dblPixelRed;
extern double dblPixelGreen;
extern double dblPixelBlue;

void subSplitRGB(std::int32_t plngColor);
// The colour 5 x level lighter (darker) per part; a part that would leave 0..255 keeps
// its value. Darker turns a negative part (only from the invalid colour) into 0.
std::int32_t fctLighterColor(std::int32_t plngColor, std::int16_t pintLevel);
std::int32_t fctDarkerColor(std::int32_t plngColor, std::int16_t pintLevel);
// Six hexadecimal digits "rrggbb" (no prefix). A pair that is missing or not hexadecimal
// leaves its output as it was; the colour is composed from the three outputs.
std::int32_t fctHexToRGB(const QString& pstrHex, std::int32_t& plngRed, std::int32_t& plngGreen,
                         std::int32_t& plngBlue);
// Hue in sectors of 60 degrees (-1 to 5), saturation and luminance 0 to 1, in single
// precision as the colour dialogs and the filter class have always computed them.
void subRGBToHSL(std::int32_t plngRed, std::int32_t plngGreen, std::int32_t plngBlue, float& psngHue,
                 float& psngSaturation, float& psngLuminance);
// Parts are not clamped: hues above 5 give parts above 255.
void subHSLToRGB(float psngHue, float psngSaturation, float psngLuminance, std::int32_t& plngRed,
                 std::int32_t& plngGreen, std::int32_t& plngBlue);
float fctMaxOfThree(float a, float b, float c);
float fctMinOfThree(float a, float b, float c);

// The two halves of the HSL round trip on parts of 0 to 1, inline so that the pixel loops
// of the filter class compute exactly what the helpers above compute, at loop speed.
struct HslParts {
  float hue, saturation, lightness;
};

inline HslParts hslOfUnitParts(float r, float g, float b) {
  float max = r, min = r;
  if (g > max) max = g;
  if (b > max) max = b;
  if (g < min) min = g;
  if (b < min) min = b;
  const float lightness = float((double(max) + min) / 2);
  if (max == min) return {0, 0, lightness};
  const float saturation = lightness <= 0.5f ? float((double(max) - min) / (double(max) + min))
                                             : float((double(max) - min) / (2.0 - max - min));
  const float d = max - min;
  float hue;
  if (r == max)
    hue = float((double(g) - b) / d);
  else if (g == max)
    hue = float(2.0 + (double(b) - r) / d);
  else
    hue = float(4.0 + (double(r) - g) / d);
  return {hue, saturation, lightness};
}

inline void unitPartsOfHsl(float hue, float saturation, float lightness, float& r, float& g, float& b) {
  if (saturation == 0) {
    r = g = b = lightness;
    return;
  }
  const float low = lightness <= 0.5f ? float(double(lightness) * (1.0 - saturation))
                                      : float(lightness - (1.0 - lightness) * saturation);
  const float high = float(2.0 * lightness - low);
  const float span = high - low;
  const float h = hue;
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
