/*
 * Per-pixel colour effects on a cDIBSection with three bytes per pixel. An effect whose new part
 * depends only on the old part builds a 256-entry table once and runs it over whole rows through
 * applyTable. The mixing filters go through filterPixels, which reads the PixelParts of each
 * pixel, applies the filter and writes the parts back. scanRows drives the row loop and the
 * progress calls (start, one step per row, end). Invert and the luminance grey walk the scan lines
 * with no progress.
 */
#include "effects/ColourPoint.h"

#include <array>
#include <cmath>

#include "core/VbMath.h"
#include "effects/EffectProgress.h"
#include "effects/PixelParts.h"
#include "effects/cDIBSection.h"

namespace {
using Byte = std::uint8_t;
using PartTable = std::array<Byte, 256>;

// A part shifted by step, kept when the shifted value would leave 0..255: the lighter and
// darker colours of the colour helpers, one part at a time.
PartTable shiftTable(int step) {
  PartTable table{};
  for (int v = 0; v < 256; ++v) {
    const int shifted = v + step;
    // A shift that leaves the range keeps the part: with step -10, 100 gives 90 but 5 stays 5.
    table[std::size_t(v)] = Byte(shifted > -1 && shifted < 256 ? shifted : v);
  }
  return table;
}

void applyTable(Byte* row, std::size_t bytes, const PartTable& table) {
  for (std::size_t i = 0; i < bytes; ++i) row[i] = table[row[i]];
}

// The standard scan: rows from the top with one progress step each. `perRow` changes one
// row given its picture line y.
template <typename PerRow>
void scanRows(cDIBSection& picture, bool wideScan, PerRow perRow) {
  const std::int32_t h = picture.Height();
  // The wide scan announces h steps and the narrow one h - 1, matching the last step index each
  // one sends.
  subProgressStart(wideScan ? h : h - 1, kProgressingImageText);
  for (std::int32_t y = 0; y < h; ++y) {
    perRow(picture.pictureRow(y), y);
    subProgressStep(y);
  }
  // The wide scan also visits the line below the picture, where nothing changes.
  if (wideScan) subProgressStep(h);
  subProgressEnd(0);
}

PixelParts iceFilter(PixelParts p) {
  // The parts are replaced in order, so green uses the new red, and blue uses the new red and
  // green. Red 100, green 50, blue 20 gives 45, 22.5 and 71.25.
  p.red = std::fabs((p.red - p.green - p.blue) * 1.5);
  p.green = std::fabs((p.green - p.blue - p.red) * 1.5);
  p.blue = std::fabs((p.blue - p.red - p.green) * 1.5);
  return p;
}

PixelParts aquaFilter(PixelParts p) {
  p.red = (p.green - p.blue) * (p.green - p.blue) / 125;
  p.green = (p.red - p.blue) * (p.red - p.blue) / 125;
  p.blue = (p.red - p.green) * (p.red - p.green) / 125;
  return p;
}

PixelParts africaFilter(PixelParts p) {
  p.red = std::fabs(p.green * p.blue / 256);
  p.green = std::fabs(p.blue * p.red / 256);
  p.blue = std::fabs(p.red * p.green / 256);
  return p;
}

// Rounds halves to even, then takes the remainder by 32767, which keeps the value's sign.
double wrapHeat(double value) { return double(std::int64_t(roundHalfEven(value)) % 32767); }

PixelParts heatFilter(PixelParts p) {
  // Red, then blue, then green.
  p.red = std::fabs(p.red * p.red / (p.blue + p.green + 10) * 128);
  p.blue = std::fabs(p.blue * p.blue / (p.green + p.red + 10) * 128);
  p.green = std::fabs(p.green * p.green / (p.red + p.blue + 10) * 128);
  return {wrapHeat(p.red), wrapHeat(p.green), wrapHeat(p.blue)};
}

PixelParts contrastFilter(PixelParts p) {
  p.red = std::fabs(p.red * (p.green - p.blue + p.green + p.red)) / 256;
  p.green = std::fabs(p.red * (p.blue - p.green + p.blue + p.red)) / 256;
  p.blue = std::fabs(p.green * (p.blue - p.green + p.blue + p.red)) / 256;
  // The three parts, computed in order like the other filters, collapse to their average, so the
  // pixel turns grey.
  const double grey = (p.red + p.green + p.blue) / 3;
  return {grey, grey, grey};
}

template <typename Filter>
void filterPixels(cDIBSection& picture, Filter filter) {
  const std::int32_t w = picture.Width();
  scanRows(picture, false, [&](Byte* row, std::int32_t) {
    for (std::int32_t x = 0; x < w; ++x, row += 3) writeParts(row, filter(partsAt(row)));
  });
}
}  // namespace

void subEffectInvert(cDIBSection& picture) {
  if (!picture.DIBSectionBitsPtr()) return;
  const std::size_t bytes = std::size_t(picture.Width()) * 3;
  for (std::int32_t r = 0; r < picture.Height(); ++r) {
    Byte* row = picture.scanLine(r);
    // The bitwise not of a byte is 255 minus it.
    for (std::size_t i = 0; i < bytes; ++i) row[i] = Byte(~row[i]);
  }
}

void subEffectDarken(cDIBSection& picture, std::int16_t pintLevel) {
  if (!picture.DIBSectionBitsPtr()) return;
  // A negative level makes the step positive, so the picture lightens instead; level 2 turns 100
  // into 90.
  const PartTable darker = shiftTable(-5 * pintLevel);
  const std::size_t bytes = std::size_t(picture.Width()) * 3;
  scanRows(picture, true, [&](Byte* row, std::int32_t) { applyTable(row, bytes, darker); });
}

void subEffectTVScanlines(cDIBSection& picture) {
  if (!picture.DIBSectionBitsPtr()) return;
  const PartTable darker = shiftTable(-35);
  const PartTable lighter = shiftTable(20);
  const std::size_t bytes = std::size_t(picture.Width()) * 3;
  // Row 0 takes the darker table. Example: 100 becomes 65 on even rows and 120 on odd rows, while
  // 30 stays 30 on even rows because 30 - 35 leaves the range.
  scanRows(picture, true, [&](Byte* row, std::int32_t y) { applyTable(row, bytes, y % 2 == 0 ? darker : lighter); });
}

void subEffectModernArt(cDIBSection& picture) {
  if (!picture.DIBSectionBitsPtr()) return;
  PartTable table{};
  for (int v = 0; v < 256; ++v) {
    double result;
    if (v > 127) {
      // 255 - v is 0 only at v = 255, which then divides by 1 and stays 255. Example: 200 gives
      // 200 / 55, about 3.6, while a dark part multiplies, 10 giving 2450, before clampToByte.
      const int k = (255 - v) == 0 ? 1 : 255 - v;
      result = double(v) / k;
    } else {
      result = double(v) * (255 - v);
    }
    table[std::size_t(v)] = pixelmath::clampToByte(result);
  }
  const std::size_t bytes = std::size_t(picture.Width()) * 3;
  scanRows(picture, false, [&](Byte* row, std::int32_t) { applyTable(row, bytes, table); });
}

void subEffectStrange(cDIBSection& picture, double pdblFactor) {
  if (!picture.DIBSectionBitsPtr()) return;
  PartTable table{};
  for (int v = 0; v < 256; ++v)
    table[std::size_t(v)] = pixelmath::clampToByte(v > 127 ? 255 - v / pdblFactor : v / pdblFactor);
  const std::size_t bytes = std::size_t(picture.Width()) * 3;
  scanRows(picture, false, [&](Byte* row, std::int32_t) { applyTable(row, bytes, table); });
}

void subEffectColorFilter(cDIBSection& picture, const QString& pstrFilter) {
  if (!picture.DIBSectionBitsPtr()) return;
  if (pstrFilter == QLatin1String("ice")) return filterPixels(picture, iceFilter);
  if (pstrFilter == QLatin1String("aqua")) return filterPixels(picture, aquaFilter);
  if (pstrFilter == QLatin1String("africa")) return filterPixels(picture, africaFilter);
  if (pstrFilter == QLatin1String("heat")) return filterPixels(picture, heatFilter);
  if (pstrFilter == QLatin1String("contrast")) return filterPixels(picture, contrastFilter);
  // Any other text still runs the scan and its progress, writing every pixel back as it was.
  scanRows(picture, false, [](Byte*, std::int32_t) {});
}

void greyScaleByLuminance(cDIBSection& picture) {
  if (!picture.DIBSectionBitsPtr()) return;
  const std::int32_t w = picture.Width();
  for (std::int32_t r = 0; r < picture.Height(); ++r) {
    Byte* p = picture.scanLine(r);
    for (std::int32_t x = 0; x < w; ++x, p += 3) {
      // By the weights, p[0] is blue, p[1] green and p[2] red. The weights add up to 1000, so
      // white gives 255000 and grey 255, with no overflow.
      const std::uint32_t luminance = 71u * p[0] + 707u * p[1] + 222u * p[2];
      std::uint32_t grey = luminance / 1000u;
      const std::uint32_t rest = luminance - grey * 1000u;
      // Rounds halves to even: a remainder over 500 rounds up, and exactly 500 rounds up only an
      // odd grey. So 12.5 stays 12 and 13.5 becomes 14.
      grey += std::uint32_t(rest > 500u) | (std::uint32_t(rest == 500u) & grey & 1u);
      p[0] = p[1] = p[2] = Byte(grey);
    }
  }
}
