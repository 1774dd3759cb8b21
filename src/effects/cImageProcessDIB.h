#pragma once

#include <cstdint>
#include <vector>

class cDIBSection;
class cPalette;

// The filter class: neighbourhood filters (convolution with a square kernel, a 3 x 3 rank
// filter) and per-pixel colour operations on 24-bit bitmaps, working on their memory
// directly. Every operation that takes a while reports progress through the main progress
// bar (one step per pixel column, the step being the column's first byte offset).
//
// Failures are thrown as AppError: the property errors below, 9 for an index outside the
// kernel or for bitmaps of different sizes, 11 for a convolution with a weight of 0 and 6
// for a value that does not fit a byte or a 32-bit sum. A failing operation leaves the
// bytes it already wrote.
class cImageProcessDIB {
 public:
  enum EFilterTypes : std::int32_t {
    eFilterBlur3 = 1,
    eFilterBlur5 = 2,
    eFilterSoften3 = 3,
    eFilterSoften5 = 4,
    eFilterSharpen = 5,
    eFilterSharpenMore = 6,
    eFilterUnsharp = 7,
    eFilterEmboss = 8,
    eFilterRankMean = 9,
    eFilterRankMinimum = 10,
    eFilterRankMaximum = 11,
    eFilterNone = 12,
    eFilterCustom = 13,
  };

  static constexpr long kErrSizeNotOdd = 0x80040519L;
  static constexpr long kErrInvalid = 0x8004051AL;

  // 1 to 13; every type but 13 builds its kernel and weight. Else kErrInvalid.
  void setFilterType(std::int32_t eType);
  std::int32_t filterType() const { return type_; }

  std::int32_t FilterArraySize() const { return size_; }
  // An odd size from 3 to 9; clears the kernel to zeros. Even: kErrSizeNotOdd; odd but
  // out of range: kErrInvalid.
  void setFilterArraySize(std::int32_t lSize);
  std::int32_t FilterValue(std::int32_t iX, std::int32_t iY) const;
  void setFilterValue(std::int32_t iX, std::int32_t iY, std::int32_t lValue);
  std::int32_t FilterWeight() const { return weight_; }
  void setFilterWeight(std::int32_t lWeight) { weight_ = lWeight; }

  // Runs the selected filter; the result ends in cImage, cBuffer is working storage. False
  // for type 12 and for an object whose type was never set.
  bool ProcessImage(cDIBSection& cImage, cDIBSection& cBuffer);

  // Each byte of cTo becomes from x (cFrom + offset) + to x (cTo + offset), limited to
  // 0 .. 255. Always returns false.
  bool AddImages(cDIBSection& cFrom, cDIBSection& cTo, std::int32_t lFromMultiplier, std::int32_t lFromOffsetR,
                 std::int32_t lFromOffsetG, std::int32_t lFromOffsetB, std::int32_t lToMultiplier,
                 std::int32_t lToOffsetR, std::int32_t lToOffsetG, std::int32_t lToOffsetB);

  // cTo takes the cFrom pixel where that one has the lower luminance (so cTo ends with the
  // darker pixel of each pair); AddDarkest where it has the higher one.
  void AddLightest(cDIBSection& cFrom, cDIBSection& cTo);
  void AddDarkest(cDIBSection& cFrom, cDIBSection& cTo);
  // Error diffusion to black and white; both bitmaps end with the result.
  void BlackAndWhite(cDIBSection& cFrom, cDIBSection& cTo);
  // Error diffusion to the palette's colours; both bitmaps end with the result. An empty
  // palette fails with AppError 9.
  void ApplyPalette(cDIBSection& cFrom, cDIBSection& cTo, const cPalette& cPal);
  void GrayScale(cDIBSection& cTo);
  // Noise of lPercent x 128 / 100 around each value, from the shared random source.
  void AddNoise(cDIBSection& cTo, std::int32_t lPercent, bool bRandom);
  // Each byte times lAmount / 255.
  void Fade(cDIBSection& cTo, std::int32_t lAmount);
  // Lightness times (1 + lAmount / 100), at most 1.
  void Lighten(cDIBSection& cTo, std::int32_t lAmount);
  // Every pixel takes the hue fHue; grey pixels (hue 0) also the saturation 0.5.
  void Colourise(cDIBSection& cTo, float fHue, float fSaturation);

  static void subClamp(std::int32_t& plngNumber, std::int32_t plngLowest, std::int32_t plngHighest);

 private:
  void subInitFilter();
  bool fctConvolveFilter(cDIBSection& cImage, cDIBSection& cBuffer);
  bool fctRankFilter(cDIBSection& cImage, cDIBSection& cBuffer);
  std::int32_t& kernel(std::int32_t iX, std::int32_t iY);

  std::int32_t type_ = 0;
  std::int32_t size_ = 0;
  std::int32_t half_ = 0;
  std::vector<std::int32_t> kernel_;  // (iX + half) * size + (iY + half)
  std::int32_t weight_ = 0;
};
