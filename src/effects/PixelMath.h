#pragma once

#include <cstdint>

// Small arithmetic shared by the pixel kernels.
namespace pixelmath {

// Rounds to the nearest whole number, halves to the even neighbour, under the default
// rounding mode; exact for |value| < 2^51. Plain SSE2 arithmetic, so loops vectorise.
inline double roundEven(double value) {
  constexpr double kMagic = 6755399441055744.0;  // 1.5 * 2^52
  return (value + kMagic) - kMagic;
}

inline std::uint8_t clampToByte(double value) {
  if (!(value > 0.0)) return 0;  // also NaN
  if (value >= 255.0) return 255;
  return std::uint8_t(roundEven(value));
}

}  // namespace pixelmath
