/*
 * Repaints a picture in place with square blocks or rings whose colours are sampled from pictures
 * as the painting goes on. Pixelate reads samples, averages them with the previous block's result
 * in running sums, and fills a clipped square. Circelize walks ring centres row by row, takes the
 * colour at each centre and draws the ring with the midpoint rule or a distance band. Both wrap
 * their work in subProgressStart, subProgressStep and subProgressEnd.
 */
#include "effects/Mosaic.h"

#include <algorithm>
#include <cmath>

#include "core/VbMath.h"
#include "effects/EffectProgress.h"
#include "effects/PixelParts.h"
#include "effects/cDIBSection.h"

namespace {
using Byte = std::uint8_t;

// Bounds are inclusive and clipped to the picture; a rectangle lying wholly off one side leaves
// the loops empty.
void fillRect(cDIBSection& picture, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
              const Byte bgr[3]) {
  left = std::max<std::int64_t>(left, 0);
  top = std::max<std::int64_t>(top, 0);
  right = std::min<std::int64_t>(right, picture.Width() - 1);
  bottom = std::min<std::int64_t>(bottom, picture.Height() - 1);
  for (std::int64_t y = top; y <= bottom; ++y) {
    Byte* p = picture.pictureRow(std::int32_t(y)) + left * 3;
    for (std::int64_t x = left; x <= right; ++x, p += 3) {
      p[0] = bgr[0];
      p[1] = bgr[1];
      p[2] = bgr[2];
    }
  }
}

// A point off the picture is dropped, so rings may run past any edge.
void plot(cDIBSection& picture, std::int64_t x, std::int64_t y, const Byte bgr[3]) {
  if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height()) return;
  Byte* p = picture.pictureRow(std::int32_t(y)) + x * 3;
  p[0] = bgr[0];
  p[1] = bgr[1];
  p[2] = bgr[2];
}

// The outline of a circle, clipped to the picture: one pixel wide by the midpoint rule,
// wider as the band of pixels whose distance from the centre lies within the pen.
void drawRing(cDIBSection& picture, std::int64_t cx, std::int64_t cy, std::int64_t radius, std::int64_t width,
              const Byte bgr[3]) {
  // A negative radius draws the same ring as its magnitude.
  if (radius < 0) radius = -radius;
  // Any width of 1 or less, including 0 and negatives, takes the one-pixel path; a radius of 0
  // plots the centre eight times and stops.
  if (width <= 1) {
    std::int64_t x = radius, y = 0, err = 1 - radius;
    while (x >= y) {
      const std::int64_t pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
      for (const auto& pt : pts) plot(picture, cx + pt[0], cy + pt[1], bgr);
      ++y;
      if (err < 0) {
        err += 2 * y + 1;
      } else {
        --x;
        err += 2 * (y - x) + 1;
      }
    }
    return;
  }
  // For radius 10 and width 4 the band runs from distance 8 to 12 and the scan covers dx and dy
  // from -12 to 12.
  const double inner = std::max(0.0, radius - width / 2.0), outer = radius + width / 2.0;
  const std::int64_t reach = std::int64_t(std::ceil(outer));
  for (std::int64_t dy = -reach; dy <= reach; ++dy)
    for (std::int64_t dx = -reach; dx <= reach; ++dx) {
      const double d = std::sqrt(double(dx * dx + dy * dy));
      if (d >= inner && d <= outer) plot(picture, cx + dx, cy + dy, bgr);
    }
}
}  // namespace

void subEffectPixelate(cDIBSection& picture, std::int16_t pintBlockSize) {
  if (!picture.DIBSectionBitsPtr() || pintBlockSize < 1) return;
  const std::int64_t s = pintBlockSize;
  const std::int32_t w = picture.Width(), h = picture.Height();
  // The extra 1 counts the carried sum as one more sample; with s = 2 there are 8 samples, so the
  // divisor is 9.
  const double divisor = double(4 * s + 1);
  // The running sums carry each block's averaged parts into the next block.
  std::int64_t sumRed = 0, sumGreen = 0, sumBlue = 0;
  subProgressStart(h, kProgressingImageText);
  // Blocks start every s pixels, and each block is s + 1 wide, so it shares its last column and
  // row with the next block; a block reads that shared pixel before painting over it.
  for (std::int64_t y = 0; y <= std::int64_t(h) - 2; y += s) {
    for (std::int64_t x = 0; x <= std::int64_t(w) - 2; x += s) {
      const auto add = [&](std::int64_t sx, std::int64_t sy) {
        const PixelParts p = readParts(picture, sx, sy);
        sumRed += std::int64_t(p.red);
        sumGreen += std::int64_t(p.green);
        sumBlue += std::int64_t(p.blue);
      };
      // Samples past the edge read as red -1, green 0, blue 0, which pulls the red average down
      // near the right and bottom edges.
      for (std::int64_t k = 1; k <= s; ++k) {
        add(x, y);
        add(x + k, y);
        add(x + k, y + k);
        add(x, y + k);
      }
      // The sums are not reset at a new row, so the last block of one row feeds the first block of
      // the next.
      sumRed = std::int64_t(roundHalfEven(double(sumRed) / divisor));
      sumGreen = std::int64_t(roundHalfEven(double(sumGreen) / divisor));
      sumBlue = std::int64_t(roundHalfEven(double(sumBlue) / divisor));
      // A part can only come out negative from samples off a black picture's edge; it is
      // painted as 0.
      const Byte bgr[3] = {pixelmath::clampToByte(double(sumBlue)), pixelmath::clampToByte(double(sumGreen)),
                           pixelmath::clampToByte(double(sumRed))};
      fillRect(picture, x, y, x + s, y + s, bgr);
    }
    subProgressStep(std::int32_t(y));
  }
  subProgressEnd(0);
}

void subEffectCircelize(cDIBSection& target, const cDIBSection& sample, std::int16_t pintStep, std::int16_t pintRadius,
                        std::int16_t pintDrawWidth) {
  if (!target.DIBSectionBitsPtr() || pintStep < 1 || target.Height() < 1) return;
  const std::int64_t s = pintStep;
  const std::int64_t w = target.Width(), h = target.Height();
  std::int64_t x = 0, y = 0;
  Byte colour[3] = {0, 0, 0};
  subProgressStart(std::int32_t(h), kProgressingImageText);
  // The first centre is at x = s, and after a row wraps the next row starts at x = 1.
  do {
    x += s;
    if (x >= w) {
      x = 1;
      y += s;
      subProgressStep(std::int32_t(std::min<std::int64_t>(y, INT32_MAX)));
    }
    // A row beyond the picture is pulled onto the bottom row; with h = 10 and s = 4 the rows are
    // 0, 4 and 8, then a single ring at (1, 9) before the loop ends.
    if (y >= h) y = h - 1;
    // The bytes are copied in stored order and handed to drawRing as they are.
    if (x < sample.Width() && y < sample.Height() && sample.DIBSectionBitsPtr()) {
      const Byte* p = sample.pictureRow(std::int32_t(y)) + x * 3;
      colour[0] = p[0];
      colour[1] = p[1];
      colour[2] = p[2];
    }
    drawRing(target, x, y, pintRadius, pintDrawWidth, colour);
  } while (h - 1 > y);
  subProgressEnd(0);
}
