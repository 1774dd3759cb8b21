#pragma once

#include <cmath>
#include <cstdint>

#include "effects/PixelMath.h"
#include "effects/cDIBSection.h"

// A pixel split into red, green and blue as the per-pixel effects compute with them.
struct PixelParts {
  double red;
  double green;
  double blue;
};

// A pixel off the picture reads as the invalid colour -1, which splits into red -1,
// green 0, blue 0; nothing outside the pixel memory is ever touched.
inline PixelParts readParts(const cDIBSection& picture, std::int64_t x, std::int64_t y) {
  if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height() || !picture.DIBSectionBitsPtr())
    return {-1.0, 0.0, 0.0};
  const std::uint8_t* p = picture.pictureRow(std::int32_t(y)) + x * 3;
  return {double(p[2]), double(p[1]), double(p[0])};
}

// The invalid colour's parts, for kernels that test bounds themselves.
inline constexpr PixelParts kOffPictureParts{-1.0, 0.0, 0.0};

inline PixelParts partsAt(const std::uint8_t* p) { return {double(p[2]), double(p[1]), double(p[0])}; }

// Each part to the nearest whole number (halves to even); a part above 255 counts as 255
// and, where a formula could go below, one under 0 as 0.
inline void writeParts(std::uint8_t* p, const PixelParts& parts) {
  p[0] = pixelmath::clampToByte(parts.blue);
  p[1] = pixelmath::clampToByte(parts.green);
  p[2] = pixelmath::clampToByte(parts.red);
}
