/*
 * Keeps the resize dialog's pixel and percentage boxes consistent with each other. A changed box
 * is parsed and the matching box is recomputed. With the aspect lock on, the percentage is copied
 * to the other dimension and that dimension's pixel size is recomputed. Any box whose result
 * cannot be computed or falls outside 32 bits keeps its text.
 */
#include "effects/ResizeSizes.h"

#include <limits>

#include "core/NumberText.h"
#include "core/VbMath.h"

namespace {

constexpr double kMax32 = double(std::numeric_limits<std::int32_t>::max());
constexpr double kMin32 = double(std::numeric_limits<std::int32_t>::min());

// A rounded result as box text; a result beyond 32 bits leaves the box as it was.
void writeRounded(QString& box, double value) {
  const double rounded = roundHalfEven(value);
  // The self-inequality catches NaN; the range test keeps the cast to a whole number within 32
  // bits.
  if (rounded > kMax32 || rounded < kMin32 || rounded != rounded) return;
  box = QString::number(std::int64_t(rounded));
}

// size x percent / 100, the product kept in 32 bits as the dialog always computed it.
void writeFromPercent(QString& box, const QString& percentBox, std::int32_t size) {
  const std::optional<std::int32_t> percent = fctSizeValue(percentBox);
  if (!percent) return;
  // For example, 150 percent of 640 gives a product of 96000, so the box shows 960.
  const std::int64_t product = std::int64_t(*percent) * size;
  if (product > std::numeric_limits<std::int32_t>::max() || product < std::numeric_limits<std::int32_t>::min()) return;
  writeRounded(box, double(product) / 100.0);
}

void writePercent(QString& box, std::int32_t value, std::int32_t size) {
  if (size == 0) return;
  // 320 of a width of 640 gives 50; a current size of 0 leaves the percentage box unchanged.
  writeRounded(box, (100.0 / size) * value);
}

}  // namespace

std::optional<std::int32_t> fctSizeValue(const QString& text) { return fctRoundedInt32(text.trimmed()); }

bool fctIsValidSize(const QString& pstrSize) {
  const std::optional<std::int32_t> value = fctSizeValue(pstrSize);
  return value && *value >= 1;
}

ResizeBoxes fctResetSizes(std::int32_t w0, std::int32_t h0) {
  return {QString::number(w0), QString::number(h0), QStringLiteral("100"), QStringLiteral("100")};
}

bool fctRecalcSizes(ResizeBoxes& boxes, int pintIndex, std::int32_t w0, std::int32_t h0, bool aspectLocked) {
  if (pintIndex < 0 || pintIndex > 3) return false;
  const std::optional<std::int32_t> value = fctSizeValue(boxes[std::size_t(pintIndex)]);
  // An empty, non-numeric or non-positive box changes nothing and returns false.
  if (!value || *value < 1) return false;
  switch (pintIndex) {
    case 0: writePercent(boxes[2], *value, w0); break;
    case 1: writePercent(boxes[3], *value, h0); break;
    case 2: writeFromPercent(boxes[0], boxes[2], w0); break;
    default: writeFromPercent(boxes[1], boxes[3], h0); break;
  }
  if (aspectLocked) {
    // The percentage text is copied as it stands; for example, with a width of 800 out of 640 it
    // is 125, which gives a height of 600 out of 480.
    if (pintIndex == 0 || pintIndex == 2) {
      boxes[3] = boxes[2];
      writeFromPercent(boxes[1], boxes[3], h0);
    } else {
      boxes[2] = boxes[3];
      writeFromPercent(boxes[0], boxes[2], w0);
    }
  }
  const std::optional<std::int32_t> pw = fctSizeValue(boxes[2]), ph = fctSizeValue(boxes[3]);
  // A percentage box that cannot be parsed does not trigger the reset.
  if ((pw && *pw > 500) || (ph && *ph > 500)) {
    boxes = fctResetSizes(w0, h0);
    return true;
  }
  return false;
}
