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
