#include "effects/TransformGeometric.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/VbMath.h"
#include "effects/EffectProgress.h"
#include "effects/cDIBSection.h"

namespace {
using Byte = std::uint8_t;

inline void swapPixel(Byte* a, Byte* b) {
  const Byte a0 = a[0], a1 = a[1], a2 = a[2];
  a[0] = b[0];
  a[1] = b[1];
  a[2] = b[2];
  b[0] = a0;
  b[1] = a1;
  b[2] = a2;
}

inline void copyPixel(Byte* to, const Byte* from) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

void reverseRow(Byte* row, std::int32_t width) {
  Byte* left = row;
  Byte* right = row + std::ptrdiff_t(width - 1) * 3;
  // Four pixels (12 bytes) at a time from both ends while they do not meet.
  while (right - left >= 3 * 8) {
    Byte a[12], b[12];
    std::memcpy(a, left, 12);
    std::memcpy(b, right - 9, 12);
    Byte ra[12], rb[12];
    for (int i = 0; i < 4; ++i) {
      std::memcpy(ra + 3 * i, a + 3 * (3 - i), 3);
      std::memcpy(rb + 3 * i, b + 3 * (3 - i), 3);
    }
    std::memcpy(left, rb, 12);
    std::memcpy(right - 9, ra, 12);
    left += 12;
    right -= 12;
  }
  for (; left < right; left += 3, right -= 3) swapPixel(left, right);
}

// Row `from` right to left into `to` (another row of the same width). Each pixel is one
// 4-byte store whose fourth byte the next pixel overwrites; the first pixel read (the
// row's last, whose fourth byte may lie past the bitmap) and the last one written go
// byte by byte.
void reverseCopyRow(Byte* to, const Byte* from, std::int32_t width) {
  if (width <= 0) return;
  const Byte* in = from + std::ptrdiff_t(width - 1) * 3;
  copyPixel(to, in);
  to += 3;
  in -= 3;
  for (std::int32_t i = 1; i < width - 1; ++i, to += 3, in -= 3) {
    std::uint32_t pixel;
    std::memcpy(&pixel, in, 4);
    std::memcpy(to, &pixel, 4);
  }
  if (width > 1) copyPixel(to, in);
}

void swapRows(Byte* a, Byte* b, std::size_t bytes, Byte* scratch) {
  std::memcpy(scratch, a, bytes);
  std::memcpy(a, b, bytes);
  std::memcpy(b, scratch, bytes);
}

// Moves every pixel of a W x H source into a H x W target, a quarter turn clockwise or
// counter-clockwise. Source column x becomes one target row; along it the target columns
// run with the source rows, upwards or downwards.
//
// The move is a transpose in tiles, so that the tile's source and target rows both stay in
// the cache while it is moved. Each pixel is moved as one 4-byte load and store: the store's
// fourth byte lands on the next target pixel, which is always written later (the tiles and
// the pixels inside them are visited in rising target order), so only the last pixel of a
// target row and pixels of the source's last column, whose fourth byte may lie outside the
// bitmap, go byte by byte. The progress bar steps with each source column once its band of
// tiles is done.
cDIBSection turnQuarter(const cDIBSection& source, bool clockwise) {
  const std::int32_t w = source.Width(), h = source.Height();
  cDIBSection target;
  if (!target.Create(h, w)) return target;
  const std::ptrdiff_t inStride = source.BytesPerScanLine();
  constexpr std::int32_t kTile = 64;
  const std::int32_t tiles = (h + kTile - 1) / kTile;
  for (std::int32_t x0 = 0; x0 < w; x0 += kTile) {
    const std::int32_t x1 = std::min(w, x0 + kTile);
    for (std::int32_t t = 0; t < tiles; ++t) {
      // Clockwise, source memory row r lands in target column r; counter-clockwise in
      // column h - 1 - r, so there the tiles and rows are taken from the top down.
      const std::int32_t c0 = t * kTile, c1 = std::min(h, c0 + kTile);
      for (std::int32_t x = x0; x < x1; ++x) {
        Byte* out = target.scanLine(clockwise ? w - 1 - x : x) + std::ptrdiff_t(c0) * 3;
        const std::int32_t firstRow = clockwise ? c0 : h - 1 - c0;
        const std::ptrdiff_t step = clockwise ? inStride : -inStride;
        const Byte* in = source.scanLine(firstRow) + std::ptrdiff_t(x) * 3;
        const std::int32_t wide = (x + 1 < w) ? std::min(c1, h - 1) : c0;  // columns moved 4 bytes at a time
        std::int32_t c = c0;
        for (; c < wide; ++c, in += step, out += 3) {
          std::uint32_t pixel;
          std::memcpy(&pixel, in, 4);
          std::memcpy(out, &pixel, 4);
        }
        for (; c < c1; ++c, in += step, out += 3) copyPixel(out, in);
      }
    }
    for (std::int32_t x = x0; x < x1; ++x) subProgressStep(x);
  }
  return target;
}

}  // namespace

void subEffectFlipHorizontal(cDIBSection& picture) {
  if (!picture.DIBSectionBitsPtr()) return;
  const std::int32_t w = picture.Width();
  const std::size_t bytes = std::size_t(w) * 3;
  std::vector<Byte> scratch(bytes);
  // Reversed into a scratch row and copied back: two plain passes run faster than
  // swapping pixel pairs in place.
  for (std::int32_t r = 0; r < picture.Height(); ++r) {
    Byte* row = picture.scanLine(r);
    reverseCopyRow(scratch.data(), row, w);
    std::memcpy(row, scratch.data(), bytes);
  }
}

void subEffectFlipVertical(cDIBSection& picture) {
  if (!picture.DIBSectionBitsPtr()) return;
  const std::size_t bytes = std::size_t(picture.Width()) * 3;
  std::vector<Byte> scratch(bytes);
  for (std::int32_t top = 0, bottom = picture.Height() - 1; top < bottom; ++top, --bottom)
    swapRows(picture.scanLine(top), picture.scanLine(bottom), bytes, scratch.data());
}

void rotate180(cDIBSection& picture) {
  if (!picture.DIBSectionBitsPtr()) return;
  const std::int32_t w = picture.Width();
  const std::size_t bytes = std::size_t(w) * 3;
  std::vector<Byte> scratch(bytes);
  std::int32_t top = 0, bottom = picture.Height() - 1;
  for (; top < bottom; ++top, --bottom) {
    Byte* upper = picture.scanLine(top);
    Byte* lower = picture.scanLine(bottom);
    reverseCopyRow(scratch.data(), upper, w);
    reverseCopyRow(upper, lower, w);
    std::memcpy(lower, scratch.data(), bytes);
  }
  if (top == bottom) reverseRow(picture.scanLine(top), w);
}

void subEffectRotate90CCW(cDIBSection& picture) {
  if (!picture.DIBSectionBitsPtr()) return;
  const std::int32_t w = picture.Width();
  subProgressStart(w - 1, kProgressingImageText);
  cDIBSection turned = turnQuarter(picture, false);
  if (turned.DIBSectionBitsPtr()) picture = std::move(turned);
  subProgressEnd(0);
}

void rotate90Clockwise(cDIBSection& picture) {
  if (!picture.DIBSectionBitsPtr()) return;
  const std::int32_t w = picture.Width();
  subProgressStart(w - 1, kProgressingImageText);
  cDIBSection turned = turnQuarter(picture, true);
  if (turned.DIBSectionBitsPtr()) picture = std::move(turned);
  subProgressEnd(0);
}

void subEffectMirror(cDIBSection& picture, const QString& pstrDirection) {
  if (!picture.DIBSectionBitsPtr()) return;
  const std::int32_t w = picture.Width(), h = picture.Height();
  const bool leftToRight = pstrDirection == QLatin1String("LeftToRight");
  const bool rightToLeft = pstrDirection == QLatin1String("RightToLeft");
  const bool topToDown = pstrDirection == QLatin1String("TopToDown");
  const bool downToTop = pstrDirection == QLatin1String("DownToTop");
  std::int32_t xmax = 0, ymax = 0;
  if (leftToRight || rightToLeft) {
    xmax = std::int32_t(roundHalfEven(w / 2.0 - 1));
    ymax = h - 1;
  } else if (topToDown || downToTop) {
    xmax = w - 1;
    ymax = std::int32_t(roundHalfEven(h / 2.0 - 1));
  }
  subProgressStart(ymax, kProgressingImageText);
  const std::size_t rowBytes = std::size_t(w) * 3;
  for (std::int32_t y = 0; y <= ymax; ++y) {
    if (leftToRight || rightToLeft) {
      Byte* row = picture.pictureRow(y);
      for (std::int32_t x = 0; x <= xmax; ++x) {
        Byte* near = row + std::ptrdiff_t(x) * 3;
        Byte* far = row + std::ptrdiff_t(w - 1 - x) * 3;
        if (leftToRight)
          copyPixel(far, near);
        else
          copyPixel(near, far);
      }
    } else if (topToDown) {
      std::memmove(picture.pictureRow(h - 1 - y), picture.pictureRow(y), rowBytes);
    } else if (downToTop) {
      std::memmove(picture.pictureRow(y), picture.pictureRow(h - 1 - y), rowBytes);
    }
    subProgressStep(y);
  }
  subProgressEnd(0);
}

void subEffectEarthquake(cDIBSection& picture, std::int32_t plngShift) {
  if (!picture.DIBSectionBitsPtr()) return;
  const std::int32_t w = picture.Width(), h = picture.Height();
  // Reduced into 0 .. w - 1: a shift of the width or more wraps round fully, so every copy
  // below stays inside the row.
  const std::int32_t s = std::int32_t(((std::int64_t(plngShift) % w) + w) % w);
  if (s == 0) return;
  const std::size_t rowBytes = std::size_t(w) * 3;
  const std::size_t shiftBytes = std::size_t(s) * 3;
  std::vector<Byte> scratch(rowBytes);
  for (std::int32_t y = 0; y < h; ++y) {
    Byte* row = picture.pictureRow(y);
    std::memcpy(scratch.data(), row, rowBytes);
    if (y % 2 == 0) {
      // Right by s: the last s pixels come round to the front.
      std::memcpy(row + shiftBytes, scratch.data(), rowBytes - shiftBytes);
      std::memcpy(row, scratch.data() + rowBytes - shiftBytes, shiftBytes);
    } else {
      std::memcpy(row, scratch.data() + shiftBytes, rowBytes - shiftBytes);
      std::memcpy(row + rowBytes - shiftBytes, scratch.data(), shiftBytes);
    }
  }
}

void subEffectResample(cDIBSection& picture, std::int32_t plngNewWidth, std::int32_t plngNewHeight) {
  std::unique_ptr<cDIBSection> resampled = picture.Resample(plngNewHeight, plngNewWidth);
  if (resampled) picture = std::move(*resampled);
}
