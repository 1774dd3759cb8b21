#include "effects/cImageProcessDIB.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/RuntimeErrors.h"
#include "core/VbMath.h"
#include "effects/ColourHelpers.h"
#include "effects/EffectProgress.h"
#include "effects/PixelMath.h"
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

// A strip walks down the rows a whole row's stride apart, which the processor's own
// prefetcher does not follow: each row's part is asked for this many rows ahead.
constexpr std::int32_t kRowsAhead = 16;

// Asks for row y's bytes of the strip (first byte offset, count) when the row exists.
inline void prefetchStripRow(const cDIBSection& dib, std::int32_t y, std::int32_t offset, std::int32_t bytes) {
  if (y < 0 || y >= dib.Height()) return;
  const std::uint8_t* p = dib.scanLine(y) + offset;
  for (std::int32_t i = 0; i < bytes; i += 64) __builtin_prefetch(p + i);
  __builtin_prefetch(p + bytes - 1);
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
      prefetchStripRow(dib, y + kRowsAhead, 3 * x0, 3 * (x1 - x0));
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
  // The working bitmap starts as a copy of the picture. Where the filter is sure to write
  // every inner byte (no failure can stop it half-way) only the border it leaves needs
  // copying: the rows and columns within `border` of the edge.
  const auto copyAround = [&](cDIBSection& target, const cDIBSection& source, std::int32_t border, bool certain) {
    const std::int32_t w = source.Width(), h = source.Height();
    if (!certain || w <= 2 * border || h <= 2 * border || &target == &source) {
      target.LoadPictureBlt(source.hDC());
      return;
    }
    source.PaintPicture(&target, 0, 0, w, border, 0, 0);
    source.PaintPicture(&target, 0, h - border, w, border, 0, h - border);
    source.PaintPicture(&target, 0, border, border, h - 2 * border, 0, border);
    source.PaintPicture(&target, w - border, border, border, h - 2 * border, w - border, border);
  };
  std::int64_t reach = 0;  // the largest magnitude a convolution sum can take
  for (std::int32_t k : kernel_) reach += 255 * std::abs(std::int64_t(k));
  const bool convolutionCertain = !kernel_.empty() && weight_ > 0 && reach <= std::numeric_limits<std::int32_t>::max();
  switch (type_) {
    case eFilterBlur3:
    case eFilterBlur5:
    case eFilterSoften3:
    case eFilterSoften5:
    case eFilterSharpen:
    case eFilterSharpenMore:
    case eFilterCustom:
      requireSameSize(cImage, cBuffer);
      copyAround(cBuffer, cImage, half_, convolutionCertain);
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
      copyAround(cBuffer, cImage, half_, convolutionCertain);
      fctConvolveFilter(cImage, cBuffer);
      AddImages(cBuffer, cImage, 1, 127, 127, 127, 0, 0, 0, 0);
      return true;
    case eFilterRankMean:
    case eFilterRankMinimum:
    case eFilterRankMaximum:
      requireSameSize(cImage, cBuffer);
      copyAround(cBuffer, cImage, 1, true);
      fctRankFilter(cImage, cBuffer);
      copyInto(cImage, cBuffer);
      return true;
    default: return false;
  }
}

namespace {

// Division of 0 <= v <= limit by a positive weight as a 16-bit multiply-high and a shift,
// found and then checked against the plain quotient for every v the filter can meet, so
// that the rows divide in vector lanes and give exactly the truncated quotient.
struct ShortDivision {
  std::uint16_t factor = 0;
  int shift = 0;
  bool found = false;
  bool whole = false;

  std::uint16_t operator()(std::uint16_t v) const {
    return std::uint16_t(std::uint16_t((std::uint32_t(v) * factor) >> 16) >> shift);
  }

  ShortDivision(std::int32_t weight, std::int32_t limit) {
    if (weight == 1) {  // the quotient is the value itself, which 16 bits cannot multiply out
      found = whole = true;
      return;
    }
    for (shift = 0; shift < 16 && !found; ++shift) {
      const std::uint64_t f = ((std::uint64_t(1) << (16 + shift)) + std::uint64_t(weight) - 1) / std::uint64_t(weight);
      if (f > 0xFFFF) break;
      factor = std::uint16_t(f);
      found = true;
      for (std::int32_t v = 0; v <= limit && found; ++v) found = (*this)(std::uint16_t(v)) == v / weight;
      if (found) return;
    }
  }
};

// The byte sums of the named filters stay within 16 bits whatever the picture: each row of
// a strip sums in 16-bit lanes, then limits and divides, in loops the compiler turns into
// vector code. A sum below 0 gives 0 and one above `limit` the same 255 as `limit` itself.
struct ShortTap {
  std::ptrdiff_t offset;
  std::int16_t k;
};

// The sums live apart from the pixels; saying so lets the compiler keep the vector loops
// without checking the two for overlap on every row. Three kernel entries a pass keep the
// sums in registers longer (and leave the compiler no taps of its own to fuse, which it
// did into a loop it could not vectorise).
inline void firstTap(std::int16_t* __restrict sums, const std::uint8_t* __restrict in, std::int16_t k,
                     std::int32_t bytes) {
  for (std::int32_t i = 0; i < bytes; ++i) sums[i] = std::int16_t(k * in[i]);
}

[[gnu::noinline]] void addTap(std::int16_t* __restrict sums, const std::uint8_t* __restrict in, std::int16_t k,
                              std::int32_t bytes) {
  for (std::int32_t i = 0; i < bytes; ++i) sums[i] = std::int16_t(sums[i] + k * in[i]);
}

[[gnu::noinline]] void addThreeTaps(std::int16_t* __restrict sums, const std::uint8_t* __restrict a,
                                    const std::uint8_t* __restrict b, const std::uint8_t* __restrict c, std::int16_t ka,
                                    std::int16_t kb, std::int16_t kc, std::int32_t bytes) {
  for (std::int32_t i = 0; i < bytes; ++i) sums[i] = std::int16_t(sums[i] + ka * a[i] + kb * b[i] + kc * c[i]);
}

void convolveRowShort(const std::uint8_t* centre, std::uint8_t* out, std::int32_t bytes, const ShortTap* taps,
                      std::size_t tapCount, std::int16_t limit, const ShortDivision& divide) {
  std::int16_t sums[3 * kStripColumns];
  firstTap(sums, centre + taps[0].offset, taps[0].k, bytes);
  std::size_t t = 1;
  for (; t + 3 <= tapCount; t += 3)
    addThreeTaps(sums, centre + taps[t].offset, centre + taps[t + 1].offset, centre + taps[t + 2].offset, taps[t].k,
                 taps[t + 1].k, taps[t + 2].k, bytes);
  for (; t < tapCount; ++t) addTap(sums, centre + taps[t].offset, taps[t].k, bytes);
  if (divide.whole) {
    for (std::int32_t i = 0; i < bytes; ++i) out[i] = std::uint8_t(std::min(std::max(sums[i], std::int16_t(0)), limit));
    return;
  }
  for (std::int32_t i = 0; i < bytes; ++i) {
    const std::int16_t v = std::min(std::max(sums[i], std::int16_t(0)), limit);
    out[i] = std::uint8_t(divide(std::uint16_t(v)));
  }
}

}  // namespace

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
  std::int64_t reach = 0;  // the largest magnitude a sum can take
  for (std::int32_t iX = -h; iX <= h; ++iX)
    for (std::int32_t iY = -h; iY <= h; ++iY)
      if (const std::int32_t k = kernel(iX, iY)) {
        taps.push_back({iY, 3 * iX, k});
        reach += 255 * std::abs(std::int64_t(k));
      }
  const std::int32_t stride = cImage.BytesPerScanLine();
  const std::int64_t weight = weight_;

  // With sums that fit 16 bits and a positive weight no sum can overflow and the quotient
  // only needs limiting: the named filters take the short road.
  const std::int32_t limit = std::int32_t(std::min<std::int64_t>(256 * weight - 1, 0x7FFF));
  const bool shortSums = hasInnerPixels && !taps.empty() && reach <= 0x7FFF && weight > 0;
  const ShortDivision divide(shortSums ? weight_ : 1, shortSums ? limit : 0);
  std::vector<ShortTap> shortTaps;
  if (shortSums && divide.found)
    for (const Tap& t : taps) shortTaps.push_back({std::ptrdiff_t(t.dy) * stride + t.dx, std::int16_t(t.k)});

  subProgressStart(3 * (w - 1) - 3 * h, kProgressingImageText);
  byColumnStrips(h, w - 1 - h, [&](std::int32_t x0, std::int32_t x1) {
    if (!hasInnerPixels) return;
    if (!shortTaps.empty()) {
      for (std::int32_t y = h; y <= height - 1 - h; ++y) {
        prefetchStripRow(cImage, y + h + kRowsAhead, 3 * (x0 - h), 3 * (x1 - x0 + 2 * h));
        prefetchStripRow(cBuffer, y + kRowsAhead, 3 * x0, 3 * (x1 - x0));
        convolveRowShort(cImage.scanLine(y) + 3 * x0, cBuffer.scanLine(y) + 3 * x0, 3 * (x1 - x0), shortTaps.data(),
                         shortTaps.size(), std::int16_t(limit), divide);
      }
      return;
    }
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

namespace {

// One 3 x 3 rank over a row of a strip: first down each byte column (the rows below, at
// and above), then across the three pixels, each as a plain loop over bytes that the
// compiler turns into vector code. The columns reach one pixel either side of the row.
template <class Column, class Across>
void rankRow(const std::uint8_t* below, const std::uint8_t* centre, const std::uint8_t* above, std::uint8_t* out,
             std::int32_t bytes, Column column, Across across) {
  using Value = decltype(column(std::uint8_t(), std::uint8_t(), std::uint8_t()));
  Value columns[3 * kStripColumns + 6];
  for (std::int32_t i = 0; i < bytes + 6; ++i) columns[i] = column(below[i - 3], centre[i - 3], above[i - 3]);
  for (std::int32_t i = 0; i < bytes; ++i) out[i] = across(columns[i], columns[i + 3], columns[i + 6]);
}

}  // namespace

bool cImageProcessDIB::fctRankFilter(cDIBSection& cImage, cDIBSection& cBuffer) {
  const std::int32_t w = cImage.Width(), height = holdsPixels(cImage) ? cImage.Height() : 0;
  const ShortDivision ninth(9, 9 * 255);  // always found: 7282 / 65536
  const auto byRows = [&](std::int32_t x0, std::int32_t x1, auto column, auto across) {
    for (std::int32_t y = 1; y <= height - 2; ++y) {
      prefetchStripRow(cImage, y + 1 + kRowsAhead, 3 * (x0 - 1), 3 * (x1 - x0 + 2));
      prefetchStripRow(cBuffer, y + kRowsAhead, 3 * x0, 3 * (x1 - x0));
      rankRow(cImage.scanLine(y - 1) + 3 * x0, cImage.scanLine(y) + 3 * x0, cImage.scanLine(y + 1) + 3 * x0,
              cBuffer.scanLine(y) + 3 * x0, 3 * (x1 - x0), column, across);
    }
  };
  subProgressStart(3 * w - 6, kProgressingImageText);
  byColumnStrips(1, w - 2, [&](std::int32_t x0, std::int32_t x1) {
    using Byte = std::uint8_t;
    if (type_ == eFilterRankMean)
      byRows(
          x0, x1, [](Byte a, Byte b, Byte c) { return std::uint16_t(a + b + c); },
          [&](std::uint16_t a, std::uint16_t b, std::uint16_t c) { return Byte(ninth(std::uint16_t(a + b + c))); });
    else if (type_ == eFilterRankMinimum)
      byRows(
          x0, x1, [](Byte a, Byte b, Byte c) { return std::min(std::min(a, b), c); },
          [](Byte a, Byte b, Byte c) { return std::min(std::min(a, b), c); });
    else
      byRows(
          x0, x1, [](Byte a, Byte b, Byte c) { return std::max(std::max(a, b), c); },
          [](Byte a, Byte b, Byte c) { return std::max(std::max(a, b), c); });
  });
  subProgressEnd(0);
  return true;
}

namespace {

void blendRowShort(std::uint8_t* __restrict to, const std::uint8_t* __restrict from,
                   const std::int16_t* __restrict constants, std::int16_t fromFactor, std::int16_t toFactor,
                   std::int32_t bytes) {
  for (std::int32_t i = 0; i < bytes; ++i) {
    const auto value = std::int16_t(fromFactor * from[i] + toFactor * to[i] + constants[i]);
    to[i] = std::uint8_t(std::min(std::max(value, std::int16_t(0)), std::int16_t(255)));
  }
}

// The emboss blend: the picture's own bytes weigh nothing and each channel's constant lies
// within 0..255, so a byte is its partner plus the constant, at most 255.
void offsetRowShort(std::uint8_t* __restrict to, const std::uint8_t* __restrict from,
                    const std::int16_t* __restrict constants, std::int32_t bytes) {
  for (std::int32_t i = 0; i < bytes; ++i) {
    const auto value = std::uint16_t(from[i] + std::uint16_t(constants[i]));
    to[i] = std::uint8_t(value > 255 ? 255 : value);
  }
}

}  // namespace

bool cImageProcessDIB::AddImages(cDIBSection& cFrom, cDIBSection& cTo, std::int32_t lFromMultiplier,
                                 std::int32_t lFromOffsetR, std::int32_t lFromOffsetG, std::int32_t lFromOffsetB,
                                 std::int32_t lToMultiplier, std::int32_t lToOffsetR, std::int32_t lToOffsetG,
                                 std::int32_t lToOffsetB) {
  requireSameSize(cFrom, cTo);
  const std::int64_t fromOffset[3] = {lFromOffsetB, lFromOffsetG, lFromOffsetR};
  const std::int64_t toOffset[3] = {lToOffsetB, lToOffsetG, lToOffsetR};
  const std::int32_t w = cTo.Width(), h = holdsPixels(cTo) ? cTo.Height() : 0;
  // With multipliers and offsets small enough that no value leaves 16 bits (the blends of
  // unsharp masking and emboss) nothing can overflow: the same sums run in vector lanes,
  // each byte's two offsets folded into one constant of its channel.
  std::int64_t constant[3], largest = 0;
  for (int c = 0; c < 3; ++c) {
    constant[c] = std::int64_t(lFromMultiplier) * fromOffset[c] + std::int64_t(lToMultiplier) * toOffset[c];
    largest = std::max(largest, std::abs(constant[c]));
  }
  // (A bitmap blended with itself takes the plain road: the rows below must not overlap.)
  const bool shortSums =
      &cFrom != &cTo &&
      255 * (std::abs(std::int64_t(lFromMultiplier)) + std::abs(std::int64_t(lToMultiplier))) + largest <= 0x7FFF;
  std::int16_t constants[3 * kStripColumns];
  for (std::int32_t i = 0; i < 3 * kStripColumns; ++i) constants[i] = std::int16_t(shortSums ? constant[i % 3] : 0);
  const auto fromFactor = std::int16_t(shortSums ? lFromMultiplier : 0);
  const auto toFactor = std::int16_t(shortSums ? lToMultiplier : 0);
  const bool offsetOnly = shortSums && fromFactor == 1 && toFactor == 0 && largest <= 255 &&
                          std::min({constant[0], constant[1], constant[2]}) >= 0;
  startPerColumnRun(w);
  byColumnStrips(0, w - 1, [&](std::int32_t x0, std::int32_t x1) {
    if (shortSums) {
      for (std::int32_t y = 0; y < h; ++y) {
        prefetchStripRow(cFrom, y + kRowsAhead, 3 * x0, 3 * (x1 - x0));
        prefetchStripRow(cTo, y + kRowsAhead, 3 * x0, 3 * (x1 - x0));
        if (offsetOnly)
          offsetRowShort(cTo.scanLine(y) + 3 * x0, cFrom.scanLine(y) + 3 * x0, constants, 3 * (x1 - x0));
        else
          blendRowShort(cTo.scanLine(y) + 3 * x0, cFrom.scanLine(y) + 3 * x0, constants, fromFactor, toFactor,
                        3 * (x1 - x0));
      }
      return;
    }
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

namespace {

// The colour helpers' HSL round trip (subRGBToHSL, subHSLToRGB) for byte parts, step for
// step in the same precisions so that every pixel comes out the same, inlined into the
// pixel loops: the parts' quotients by 255 come from a table and the rounding of a part is
// the vector-friendly one wherever it is exact.
struct ByteUnits {
  float unit[256];
  ByteUnits() {
    for (int v = 0; v < 256; ++v) unit[v] = float(v / 255.0);
  }
};
const ByteUnits kByteUnits;

inline HslParts hslOfBytes(const std::uint8_t* p) {
  return hslOfUnitParts(kByteUnits.unit[p[2]], kByteUnits.unit[p[1]], kByteUnits.unit[p[0]]);
}

inline std::int32_t roundedPart(float part) {
  const double value = double(part) * 255;
  const float stored = float(value);
  // Exact below 2^51; beyond, the byte check fails anyway, as it always did.
  if (std::fabs(stored) < 2251799813685248.0) return std::int32_t(pixelmath::roundEven(stored));
  return std::int32_t(roundHalfEven(stored));
}

// Writes the colour of (hue, saturation, lightness); a part outside 0..255 fails with
// overflow before anything of the pixel is written.
inline void writeHsl(std::uint8_t* p, float hue, float saturation, float lightness) {
  float r, g, b;
  unitPartsOfHsl(hue, saturation, lightness, r, g, b);
  const std::uint8_t red = toByteOrOverflow(roundedPart(r)), green = toByteOrOverflow(roundedPart(g)),
                     blue = toByteOrOverflow(roundedPart(b));
  p[0] = blue;
  p[1] = green;
  p[2] = red;
}

}  // namespace

void cImageProcessDIB::Lighten(cDIBSection& cTo, std::int32_t lAmount) {
  requirePixels(cTo);
  const double factor = 1.0 + lAmount / 100.0;
  everyPixel(cTo, [factor](std::uint8_t* p) {
    const HslParts hsl = hslOfBytes(p);
    float lightness = float(hsl.lightness * factor);
    if (lightness > 1.0f) lightness = 1.0f;
    writeHsl(p, hsl.hue, hsl.saturation, lightness);
  });
}

void cImageProcessDIB::Colourise(cDIBSection& cTo, float fHue, float /*fSaturation*/) {
  requirePixels(cTo);
  everyPixel(cTo, [fHue](std::uint8_t* p) {
    const HslParts hsl = hslOfBytes(p);
    writeHsl(p, fHue, hsl.hue == 0.0f ? 0.5f : hsl.saturation, hsl.lightness);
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
