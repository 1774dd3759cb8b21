// Bilinear scaling of a cDIBSection into another one.
//
// The arithmetic is the bitmap class's own and part of its results: steps (size - 1) /
// new size held in single precision, positions held in single precision, the vertical
// blend rounded to whole numbers (halves to even) before the horizontal blend.
#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/EffectProgress.h"
#include "effects/PixelMath.h"
#include "effects/cDIBSection.h"

namespace {
struct Tap {
  std::int32_t first;   // byte offset of the left (or lower) neighbour
  std::int32_t second;  // of the right (or upper) one, clamped to the picture
  double weight;        // weight of the second neighbour
};

// Positions along one axis. A source one pixel long has a step of 0, so the second
// neighbour always has weight 0; it is read from the last pixel instead of past the end.
Tap tapAt(float step, std::int32_t index, std::int32_t sourceLength) {
  const float position = float(double(step) * double(index));
  std::int32_t first = std::int32_t(std::floor(position));
  const float fraction = position - float(first);
  first = std::clamp(first, 0, sourceLength - 1);
  return {first, std::min(first + 1, sourceLength - 1), double(fraction)};
}

inline std::uint8_t blend(double a, double b, double weight) {
  return pixelmath::clampToByte(pixelmath::roundEven((1.0 - weight) * a + weight * b));
}
}  // namespace

bool cDIBSection::fctResampleBilinear(cDIBSection& pcDIBTo) const {
  const std::int32_t sw = width_, sh = height_;
  const std::int32_t dw = pcDIBTo.width_, dh = pcDIBTo.height_;
  const float sx = float(double(sw - 1) / double(dw));
  const float sy = float(double(sh - 1) / double(dh));
  if (sw != 0 && bits_ && pcDIBTo.bits_) {
    subProgressStart(dh - 1, kProgressingImageText);
    std::vector<Tap> columns(static_cast<std::size_t>(dw));
    for (std::int32_t j = 0; j < dw; ++j) columns[std::size_t(j)] = tapAt(sx, j, sw);
    // Blending whole source rows vertically first pays when most source columns are used;
    // a strong reduction blends only the four neighbours of each destination pixel.
    const bool blendRows = std::int64_t(sw) <= 2 * std::int64_t(dw);
    std::vector<std::uint8_t> vertical(blendRows ? static_cast<std::size_t>(sw) * 3 : 0);
    for (std::int32_t i = 0; i < dh; ++i) {
      const Tap row = tapAt(sy, i, sh);
      const std::uint8_t* lower = scanLine(row.first);
      const std::uint8_t* upper = scanLine(row.second);
      const double wy = row.weight;
      std::uint8_t* out = pcDIBTo.scanLine(i);
      if (blendRows) {
        const std::size_t bytes = std::size_t(sw) * 3;
        std::uint8_t* v = vertical.data();
        for (std::size_t k = 0; k < bytes; ++k)
          v[k] = std::uint8_t(pixelmath::roundEven((1.0 - wy) * double(lower[k]) + wy * double(upper[k])));
        for (std::int32_t j = 0; j < dw; ++j, out += 3) {
          const Tap& c = columns[std::size_t(j)];
          const std::uint8_t* left = v + c.first * 3;
          const std::uint8_t* right = v + c.second * 3;
          for (int ch = 0; ch < 3; ++ch) out[ch] = blend(left[ch], right[ch], c.weight);
        }
      } else {
        for (std::int32_t j = 0; j < dw; ++j, out += 3) {
          const Tap& c = columns[std::size_t(j)];
          const std::int32_t a = c.first * 3, b = c.second * 3;
          for (int ch = 0; ch < 3; ++ch) {
            const double left = pixelmath::roundEven((1.0 - wy) * lower[a + ch] + wy * upper[a + ch]);
            const double right = pixelmath::roundEven((1.0 - wy) * lower[b + ch] + wy * upper[b + ch]);
            out[ch] = blend(left, right, c.weight);
          }
        }
      }
      subProgressStep(i);
    }
  }
  subProgressEnd(0);
  return false;
}
