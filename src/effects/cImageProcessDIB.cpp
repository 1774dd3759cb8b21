#include "effects/cImageProcessDIB.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/RuntimeErrors.h"
#include "core/VbMath.h"
#include "effects/ColourHelpers.h"
#include "effects/EffectProgress.h"
#include "effects/SharedRandom.h"
#include "effects/cDIBSection.h"
#include "effects/cPalette.h"

namespace {

// Pixel columns per strip. Within a strip the rows are the outer loop, which keeps the
// reads in cache; the progress still gets one step per column, after its strip.
constexpr std::int32_t kStripColumns = 64;

// Runs body(firstColumn, endColumn) over the pixel columns first..last (inclusive) and
// reports each column's first byte offset as a progress step. Only for work whose result
// does not depend on the order in which the pixels are visited.
template <class Body>
void byColumnStrips(std::int32_t first, std::int32_t last, Body&& body) {
  for (std::int32_t x0 = first; x0 <= last; x0 += kStripColumns) {
    const std::int32_t x1 = std::min(last + 1, x0 + kStripColumns);
    body(x0, x1);
    for (std::int32_t x = x0; x < x1; ++x) subProgressStep(3 * x);
  }
}

bool holdsPixels(const cDIBSection& dib) { return dib.Width() > 0 && dib.Height() > 0 && dib.DIBSectionBitsPtr(); }

// Two bitmaps of one operation must match; the old class failed with an index error as
// soon as its loops left the smaller one, here nothing is written then.
void requireSameSize(const cDIBSection& a, const cDIBSection& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) throw runtimeError(9);
  if ((a.Width() > 0 && a.Height() > 0) && (!holdsPixels(a) || !holdsPixels(b))) throw runtimeError(9);
}

void requirePixels(const cDIBSection& dib) {
  if (dib.Width() > 0 && dib.Height() > 0 && !dib.DIBSectionBitsPtr()) throw runtimeError(9);
}

std::uint8_t toByteOrOverflow(std::int64_t value) {
  if (value < 0 || value > 255) throw runtimeError(6);
  return std::uint8_t(value);
}

std::uint8_t clampByte(std::int64_t value) { return std::uint8_t(std::clamp<std::int64_t>(value, 0, 255)); }

std::int32_t luminance(const std::uint8_t* p) { return 707 * p[1] + 222 * p[2] + 71 * p[0]; }

// Starts a run over every pixel column of a bitmap of width w, as the colour operations do.
void startPerColumnRun(std::int32_t w) { subProgressStart(3 * (w - 1), kProgressingImageText); }

// Runs per(pixel) over every pixel of the bitmap, with the progress run around it.
template <class PerPixel>
void everyPixel(cDIBSection& dib, PerPixel&& per) {
  const std::int32_t w = dib.Width(), h = holdsPixels(dib) ? dib.Height() : 0;
  startPerColumnRun(w);
  byColumnStrips(0, w - 1, [&](std::int32_t x0, std::int32_t x1) {
    for (std::int32_t y = 0; y < h; ++y) {
      std::uint8_t* row = dib.scanLine(y);
      for (std::int32_t x = x0; x < x1; ++x) per(row + 3 * x);
    }
  });
  subProgressEnd(0);
}

}  // namespace

void cImageProcessDIB::subClamp(std::int32_t& plngNumber, std::int32_t plngLowest, std::int32_t plngHighest) {
  if (plngNumber < plngLowest)
    plngNumber = plngLowest;
  else if (plngNumber > plngHighest)
    plngNumber = plngHighest;
}

void cImageProcessDIB::setFilterType(std::int32_t eType) {
  if (eType < eFilterBlur3 || eType > eFilterCustom)
    throw AppError(kErrInvalid, QStringLiteral("Invalid filter types."));
  type_ = eType;
  if (eType != eFilterCustom) subInitFilter();
}

void cImageProcessDIB::setFilterArraySize(std::int32_t lSize) {
  if (lSize % 2 == 0) throw AppError(kErrSizeNotOdd, QStringLiteral("Size must be an odd number"));
  if (lSize < 3 || lSize > 9)
    throw AppError(kErrInvalid, QStringLiteral("Invalid size.  Size should be an odd number from 3 to 9"));
  size_ = lSize;
  half_ = lSize / 2;
  kernel_.assign(std::size_t(lSize) * std::size_t(lSize), 0);
}

std::int32_t& cImageProcessDIB::kernel(std::int32_t iX, std::int32_t iY) {
  if (kernel_.empty() || iX < -half_ || iX > half_ || iY < -half_ || iY > half_) throw runtimeError(9);
  return kernel_[std::size_t(iX + half_) * std::size_t(size_) + std::size_t(iY + half_)];
}

std::int32_t cImageProcessDIB::FilterValue(std::int32_t iX, std::int32_t iY) const {
  return const_cast<cImageProcessDIB*>(this)->kernel(iX, iY);
}

void cImageProcessDIB::setFilterValue(std::int32_t iX, std::int32_t iY, std::int32_t lValue) {
  kernel(iX, iY) = lValue;
}

void cImageProcessDIB::subInitFilter() {
  weight_ = 0;
  const auto sumWeight = [this] {
    std::int32_t sum = 0;
    for (std::int32_t v : kernel_) sum += v;
    weight_ = sum;
  };
  switch (type_) {
    case eFilterBlur3:
    case eFilterBlur5:
      setFilterArraySize(type_ == eFilterBlur3 ? 3 : 5);
      std::fill(kernel_.begin(), kernel_.end(), 1);
      sumWeight();
      break;
    case eFilterSoften3:
    case eFilterSoften5: {
      setFilterArraySize(type_ == eFilterSoften3 ? 3 : 5);
      const auto centre = std::int32_t(roundHalfEven(double(size_) * size_ / 2.0));
      for (std::int32_t iX = -half_; iX <= half_; ++iX)
        for (std::int32_t iY = -half_; iY <= half_; ++iY) {
          const std::int32_t d = std::max(std::abs(iX), std::abs(iY));
          kernel(iX, iY) = d == 0 ? centre : half_ - d + 1;
        }
      sumWeight();
      break;
    }
    case eFilterSharpen:
      setFilterArraySize(3);
      std::fill(kernel_.begin(), kernel_.end(), -1);
      kernel(0, 0) = 15;
      sumWeight();
      break;
    case eFilterSharpenMore:
      setFilterArraySize(3);
      kernel(0, 0) = 5;
      kernel(-1, 0) = kernel(1, 0) = kernel(0, -1) = kernel(0, 1) = -1;
      sumWeight();
      break;
    case eFilterEmboss:
      setFilterArraySize(3);
      kernel(-1, -1) = -1;
      kernel(1, 1) = 1;
      weight_ = 1;
      break;
    default: break;
  }
}

bool cImageProcessDIB::ProcessImage(cDIBSection& cImage, cDIBSection& cBuffer) {
  const auto copyInto = [](cDIBSection& target, cDIBSection& source) { target.LoadPictureBlt(source.hDC()); };
  switch (type_) {
    case eFilterBlur3:
    case eFilterBlur5:
    case eFilterSoften3:
    case eFilterSoften5:
    case eFilterSharpen:
    case eFilterSharpenMore:
    case eFilterCustom:
      requireSameSize(cImage, cBuffer);
      copyInto(cBuffer, cImage);
      fctConvolveFilter(cImage, cBuffer);
      copyInto(cImage, cBuffer);
      return true;
    case eFilterUnsharp:
      setFilterType(eFilterBlur3);
      requireSameSize(cImage, cBuffer);
      copyInto(cBuffer, cImage);
      fctConvolveFilter(cImage, cBuffer);
      AddImages(cBuffer, cImage, -1, 0, 0, 0, 2, 0, 0, 0);
      setFilterType(eFilterUnsharp);
      return true;
    case eFilterEmboss:
      requireSameSize(cImage, cBuffer);
      copyInto(cBuffer, cImage);
      fctConvolveFilter(cImage, cBuffer);
      AddImages(cBuffer, cImage, 1, 127, 127, 127, 0, 0, 0, 0);
      return true;
    case eFilterRankMean:
    case eFilterRankMinimum:
    case eFilterRankMaximum:
      requireSameSize(cImage, cBuffer);
      copyInto(cBuffer, cImage);
      fctRankFilter(cImage, cBuffer);
      copyInto(cImage, cBuffer);
      return true;
    default: return false;
  }
}

bool cImageProcessDIB::fctConvolveFilter(cDIBSection& cImage, cDIBSection& cBuffer) {
  const std::int32_t h = half_, w = cImage.Width(), height = cImage.Height();
  const bool hasInnerPixels = holdsPixels(cImage) && w > 2 * h && height > 2 * h;
  if (hasInnerPixels && kernel_.empty()) throw runtimeError(9);
  if (hasInnerPixels && weight_ == 0) throw runtimeError(11);

  // The kernel's non-zero entries as (row offset, byte offset, factor).
  struct Tap {
    std::int32_t dy, dx, k;
  };
  std::vector<Tap> taps;
  for (std::int32_t iX = -h; iX <= h; ++iX)
    for (std::int32_t iY = -h; iY <= h; ++iY)
      if (const std::int32_t k = kernel(iX, iY)) taps.push_back({iY, 3 * iX, k});
  const std::int32_t stride = cImage.BytesPerScanLine();
  const std::int64_t weight = weight_;

  subProgressStart(3 * (w - 1) - 3 * h, kProgressingImageText);
  byColumnStrips(h, w - 1 - h, [&](std::int32_t x0, std::int32_t x1) {
    if (!hasInnerPixels) return;
    for (std::int32_t y = h; y <= height - 1 - h; ++y) {
      const std::uint8_t* centre = cImage.scanLine(y);
      std::uint8_t* out = cBuffer.scanLine(y);
      for (std::int32_t x = 3 * x0; x < 3 * x1; ++x) {
        std::int64_t sum = 0;
        for (const Tap& t : taps) sum += std::int64_t(centre[std::ptrdiff_t(t.dy) * stride + x + t.dx]) * t.k;
        if (sum > std::numeric_limits<std::int32_t>::max() || sum < std::numeric_limits<std::int32_t>::min())
          throw runtimeError(6);
        const std::int64_t value = sum / weight;
        if (value > std::numeric_limits<std::int32_t>::max()) throw runtimeError(6);  // INT_MIN / -1
        out[x] = clampByte(value);
      }
    }
  });
  subProgressEnd(0);
  return true;
}

bool cImageProcessDIB::fctRankFilter(cDIBSection& cImage, cDIBSection& cBuffer) {
  const std::int32_t w = cImage.Width(), height = holdsPixels(cImage) ? cImage.Height() : 0;
  const std::int32_t stride = cImage.BytesPerScanLine();
  subProgressStart(3 * w - 6, kProgressingImageText);
  byColumnStrips(1, w - 2, [&](std::int32_t x0, std::int32_t x1) {
    for (std::int32_t y = 1; y <= height - 2; ++y) {
      const std::uint8_t* centre = cImage.scanLine(y);
      std::uint8_t* out = cBuffer.scanLine(y);
      for (std::int32_t x = 3 * x0; x < 3 * x1; ++x) {
        std::int32_t sum = 0, low = 255, high = 0;
        for (std::int32_t dy = -1; dy <= 1; ++dy)
          for (std::int32_t dx = -3; dx <= 3; dx += 3) {
            const std::int32_t v = centre[std::ptrdiff_t(dy) * stride + x + dx];
            sum += v;
            low = std::min(low, v);
            high = std::max(high, v);
          }
        out[x] = std::uint8_t(type_ == eFilterRankMean ? sum / 9 : type_ == eFilterRankMinimum ? low : high);
      }
    }
  });
  subProgressEnd(0);
  return true;
}

bool cImageProcessDIB::AddImages(cDIBSection& cFrom, cDIBSection& cTo, std::int32_t lFromMultiplier,
                                 std::int32_t lFromOffsetR, std::int32_t lFromOffsetG, std::int32_t lFromOffsetB,
                                 std::int32_t lToMultiplier, std::int32_t lToOffsetR, std::int32_t lToOffsetG,
                                 std::int32_t lToOffsetB) {
  requireSameSize(cFrom, cTo);
  const std::int64_t fromOffset[3] = {lFromOffsetB, lFromOffsetG, lFromOffsetR};
  const std::int64_t toOffset[3] = {lToOffsetB, lToOffsetG, lToOffsetR};
  const std::int32_t w = cTo.Width(), h = holdsPixels(cTo) ? cTo.Height() : 0;
  startPerColumnRun(w);
  byColumnStrips(0, w - 1, [&](std::int32_t x0, std::int32_t x1) {
    for (std::int32_t y = 0; y < h; ++y) {
      const std::uint8_t* from = cFrom.scanLine(y);
      std::uint8_t* to = cTo.scanLine(y);
      for (std::int32_t x = 3 * x0; x < 3 * x1; x += 3)
        for (int c = 0; c < 3; ++c) {
          const std::int64_t value =
              lFromMultiplier * (from[x + c] + fromOffset[c]) + lToMultiplier * (to[x + c] + toOffset[c]);
          if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
            throw runtimeError(6);
          to[x + c] = clampByte(value);
        }
    }
  });
  subProgressEnd(0);
  return false;
}

void cImageProcessDIB::AddLightest(cDIBSection& cFrom, cDIBSection& cTo) {
  requireSameSize(cFrom, cTo);
  const std::int32_t w = cTo.Width(), h = holdsPixels(cTo) ? cTo.Height() : 0;
  for (std::int32_t y = 0; y < h; ++y) {
    const std::uint8_t* from = cFrom.scanLine(y);
    std::uint8_t* to = cTo.scanLine(y);
    for (std::int32_t x = 0; x < 3 * w; x += 3)
      if (luminance(from + x) < luminance(to + x)) std::copy_n(from + x, 3, to + x);
  }
}

void cImageProcessDIB::AddDarkest(cDIBSection& cFrom, cDIBSection& cTo) {
  requireSameSize(cFrom, cTo);
  const std::int32_t w = cTo.Width(), h = holdsPixels(cTo) ? cTo.Height() : 0;
  for (std::int32_t y = 0; y < h; ++y) {
    const std::uint8_t* from = cFrom.scanLine(y);
    std::uint8_t* to = cTo.scanLine(y);
    for (std::int32_t x = 0; x < 3 * w; x += 3)
      if (luminance(from + x) > luminance(to + x)) std::copy_n(from + x, 3, to + x);
  }
}

void cImageProcessDIB::GrayScale(cDIBSection& cTo) {
  requirePixels(cTo);
  everyPixel(cTo, [](std::uint8_t* p) {
    const auto g = std::uint8_t(roundHalfEven(luminance(p) / 1000.0));
    p[0] = p[1] = p[2] = g;
  });
}

void cImageProcessDIB::Fade(cDIBSection& cTo, std::int32_t lAmount) {
  requirePixels(cTo);
  everyPixel(cTo, [lAmount](std::uint8_t* p) {
    for (int c = 0; c < 3; ++c) p[c] = toByteOrOverflow(std::int64_t(p[c]) * lAmount / 255);
  });
}

void cImageProcessDIB::Lighten(cDIBSection& cTo, std::int32_t lAmount) {
  requirePixels(cTo);
  const double factor = 1.0 + lAmount / 100.0;
  everyPixel(cTo, [factor](std::uint8_t* p) {
    float hue = 0, saturation = 0, lightness = 0;
    subRGBToHSL(p[2], p[1], p[0], hue, saturation, lightness);
    lightness = float(lightness * factor);
    if (lightness > 1.0f) lightness = 1.0f;
    std::int32_t r = 0, g = 0, b = 0;
    subHSLToRGB(hue, saturation, lightness, r, g, b);
    const std::uint8_t red = toByteOrOverflow(r), green = toByteOrOverflow(g), blue = toByteOrOverflow(b);
    p[0] = blue;
    p[1] = green;
    p[2] = red;
  });
}

void cImageProcessDIB::Colourise(cDIBSection& cTo, float fHue, float /*fSaturation*/) {
  requirePixels(cTo);
  everyPixel(cTo, [fHue](std::uint8_t* p) {
    float hue = 0, saturation = 0, lightness = 0;
    subRGBToHSL(p[2], p[1], p[0], hue, saturation, lightness);
    if (hue == 0.0f) saturation = 0.5f;
    std::int32_t r = 0, g = 0, b = 0;
    subHSLToRGB(fHue, saturation, lightness, r, g, b);
    const std::uint8_t red = toByteOrOverflow(r), green = toByteOrOverflow(g), blue = toByteOrOverflow(b);
    p[0] = blue;
    p[1] = green;
    p[2] = red;
  });
}

void cImageProcessDIB::AddNoise(cDIBSection& cTo, std::int32_t lPercent, bool bRandom) {
  requirePixels(cTo);
  const std::int64_t range = std::int64_t(lPercent) * 128 / 100;
  const std::int64_t half = range / 2;
  const std::int32_t w = cTo.Width(), h = holdsPixels(cTo) ? cTo.Height() : 0;
  // The draws come in a fixed order (columns outer), so a seeded run repeats exactly.
  startPerColumnRun(w);
  for (std::int32_t x = 0; x <= 3 * (w - 1); x += 3) {
    for (std::int32_t y = 0; y < h; ++y) {
      if (bRandom && !(double(fctRandomUnit()) * 100.0 > lPercent)) continue;
      std::uint8_t* p = cTo.scanLine(y) + x;
      for (int c = 0; c < 3; ++c) {
        const double r = fctRandomUnit();
        const double value = roundHalfEven(r * double(range) + double(p[c] - half));
        p[c] = std::uint8_t(std::clamp(value, 0.0, 255.0));
      }
    }
    subProgressStep(x);
  }
  subProgressEnd(0);
}

void cImageProcessDIB::BlackAndWhite(cDIBSection& cFrom, cDIBSection& cTo) {
  requireSameSize(cFrom, cTo);
  GrayScale(cFrom);
  const std::int32_t w = cTo.Width(), h = holdsPixels(cTo) ? cTo.Height() : 0;
  const std::int32_t lastByte = 3 * (w - 1);
  const auto addTo = [&](std::int32_t x, std::int32_t y, std::int32_t share) {
    std::uint8_t* p = cFrom.scanLine(y) + x;
    const std::uint8_t v = clampByte(std::int32_t(p[0]) + share);
    p[0] = p[1] = p[2] = v;
  };
  // Columns are the outer loop: the error sent down-left reaches a finished column, which
  // is part of how this dither has always looked.
  startPerColumnRun(w);
  for (std::int32_t x = 0; x <= lastByte; x += 3) {
    for (std::int32_t y = 0; y < h; ++y) {
      const std::int16_t g = cFrom.scanLine(y)[x];
      std::uint8_t* out = cTo.scanLine(y) + x;
      std::int16_t e = 0;
      if (g <= 128) {
        out[0] = out[1] = out[2] = 0;
        e = g <= 16 ? 0 : g;
      } else {
        out[0] = out[1] = out[2] = 255;
        e = std::int16_t(127 - g);
      }
      if (x < lastByte - 3) addTo(x + 3, y, 7 * e / 16);
      if (y < h - 1) {
        const std::int32_t shares[3] = {3 * e / 16, 5 * e / 16, 1 * e / 16};
        for (int i = 0; i < 3; ++i) {
          const std::int32_t tx = x + 3 * (i - 1);
          if (tx <= 0 || tx >= lastByte) continue;
          addTo(tx, y + 1, shares[i]);
        }
      }
    }
    subProgressStep(x);
  }
  cFrom.LoadPictureBlt(cTo.hDC());
  subProgressEnd(0);
}

void cImageProcessDIB::ApplyPalette(cDIBSection& cFrom, cDIBSection& cTo, const cPalette& cPal) {
  requireSameSize(cFrom, cTo);
  const std::int32_t w = cTo.Width(), h = holdsPixels(cTo) ? cTo.Height() : 0;
  const std::int32_t lastByte = 3 * (w - 1);
  const auto addTo = [&](std::int32_t x, std::int32_t y, const std::int32_t(&err)[3], std::int32_t weight) {
    std::uint8_t* p = cFrom.scanLine(y) + x;
    for (int c = 0; c < 3; ++c) {
      std::int32_t v = p[c] + weight * err[c] / 16;
      subClamp(v, 0, 255);
      p[c] = std::uint8_t(v);
    }
  };
  startPerColumnRun(w);
  for (std::int32_t x = 0; x <= lastByte; x += 3) {
    for (std::int32_t y = 0; y < h; ++y) {
      const std::uint8_t* from = cFrom.scanLine(y) + x;
      const std::int32_t i = cPal.ClosestIndex(from[2], from[1], from[0]);
      std::uint8_t* out = cTo.scanLine(y) + x;
      out[2] = cPal.Red(i);
      out[1] = cPal.Green(i);
      out[0] = cPal.Blue(i);
      const std::int32_t err[3] = {from[0] - out[0], from[1] - out[1], from[2] - out[2]};
      if (std::abs(err[0]) + std::abs(err[1]) + std::abs(err[2]) <= 3) continue;
      if (x < lastByte - 3) addTo(x + 3, y, err, 7);
      if (y < h - 1 && x > 0 && x < lastByte) addTo(x, y + 1, err, 4);
    }
    subProgressStep(x);
  }
  cFrom.LoadPictureBlt(cTo.hDC());
  subProgressEnd(0);
}
