#include "effects/Edges.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "effects/EffectProgress.h"
#include "effects/PixelParts.h"
#include "effects/cDIBSection.h"

namespace {
using Byte = std::uint8_t;

// Rows from the top, left to right, one progress step per row. Every neighbour the edge
// kernels read lies to the right or below, so it is still unchanged when it is read.
template <typename PerPixel>
void scanPixels(cDIBSection& picture, PerPixel perPixel) {
  const std::int32_t w = picture.Width(), h = picture.Height();
  subProgressStart(h - 1, kProgressingImageText);
  for (std::int32_t y = 0; y < h; ++y) {
    Byte* p = picture.pictureRow(y);
    for (std::int32_t x = 0; x < w; ++x, p += 3) perPixel(p, x, y);
    subProgressStep(y);
  }
  subProgressEnd(0);
}

struct Neighbours {
  std::int64_t dx1, dy1, dx2, dy2;
};

Neighbours neighboursFor(const QString& direction) {
  if (direction == QLatin1String("H")) return {1, 0, 2, 0};
  return {0, 1, 0, 2};
}

// The grey of a pixel whose parts add up to `sum` (-1 for a pixel off the picture up to
// 765), kept with 15 significant digits as the grey's decimal text holds it.
class RoundedGreys {
 public:
  RoundedGreys() {
    for (int sum = -1; sum <= 765; ++sum) {
      char text[40];
      std::snprintf(text, sizeof text, "%.15g", sum / 3.0);
      greys_[std::size_t(sum + 1)] = std::strtod(text, nullptr);
    }
  }
  double operator()(int sum) const { return greys_[std::size_t(sum + 1)]; }

 private:
  std::array<double, 767> greys_{};
};

int partSum(const PixelParts& p) { return int(p.red + p.green + p.blue); }
}  // namespace

void subEffectEdges(cDIBSection& picture, double pdblFactor, const QString& pstrDirection) {
  if (!picture.DIBSectionBitsPtr()) return;
  const Neighbours n = neighboursFor(pstrDirection);
  scanPixels(picture, [&](Byte* p, std::int32_t x, std::int32_t y) {
    const PixelParts second = readParts(picture, x + n.dx2, y + n.dy2);
    const PixelParts first = readParts(picture, x + n.dx1, y + n.dy1);
    writeParts(p, {std::fabs(first.red - second.red) * pdblFactor, std::fabs(first.green - second.green) * pdblFactor,
                   std::fabs(first.blue - second.blue) * pdblFactor});
  });
}

void subEffectEdgesBW(cDIBSection& picture, double pdblThreshold, const QString& pstrDirection) {
  if (!picture.DIBSectionBitsPtr()) return;
  const Neighbours n = neighboursFor(pstrDirection);
  static const RoundedGreys roundedGrey;
  scanPixels(picture, [&](Byte* p, std::int32_t x, std::int32_t y) {
    const int sum1 = partSum(readParts(picture, x + n.dx1, y + n.dy1));
    const int sum2 = partSum(readParts(picture, x + n.dx2, y + n.dy2));
    // Equal sums are equal greys: white at once.
    const bool black = sum1 != sum2 && std::fabs(roundedGrey(sum1) - roundedGrey(sum2)) >= pdblThreshold;
    const Byte value = black ? 0 : 255;
    p[0] = p[1] = p[2] = value;
  });
}

void subEffectEngrave(cDIBSection& picture) {
  if (!picture.DIBSectionBitsPtr()) return;
  scanPixels(picture, [&](Byte* p, std::int32_t x, std::int32_t y) {
    const PixelParts self = partsAt(p);
    const PixelParts next = readParts(picture, x + 1, std::int64_t(y) + 1);
    writeParts(p, {std::fabs(self.red - next.red + 128), std::fabs(self.green - next.green + 128),
                   std::fabs(self.blue - next.blue + 128)});
  });
}
