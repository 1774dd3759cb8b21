/*
 * Does the twips arithmetic of fitting a picture into a 16-bit box. Natural sides are rounded half
 * to even and raised to at least 1. The box ratio is compared with the picture ratio to choose
 * which side fills the box. limitToBox then replaces an oversized or too-thin result with the box
 * itself.
 */
#include "pictures/PictureFit.h"

#include <limits>

#include "core/AppError.h"
#include "core/VbMath.h"

namespace {
qint16 toBoxSide(double twips) {
  if (twips > std::numeric_limits<qint16>::max() || twips < std::numeric_limits<qint16>::min())
    throw AppError(6, QStringLiteral("Overflow"));
  return static_cast<qint16>(twips);
}
}  // namespace

double naturalSideTwips(double twips) {
  const double rounded = roundHalfEven(twips);
  // Raising to at least 1 keeps the ratio below from dividing by zero.
  return rounded < 1 ? 1 : rounded;
}

FittedSize fitIntoBox(double naturalWidth, double naturalHeight, qint16& boxWidth, qint16& boxHeight) {
  const double w = naturalSideTwips(naturalWidth);
  const double h = naturalSideTwips(naturalHeight);
  const double pictureRatio = h / w;
  double boxRatio = pictureRatio;
  if (boxWidth > 0) {
    boxRatio = static_cast<double>(boxHeight) / boxWidth;
  } else {
    const qint16 newWidth = toBoxSide(w);
    const qint16 newHeight = toBoxSide(h);
    boxWidth = newWidth;
    boxHeight = newHeight;
  }
  // For example, natural 3000 x 1500 twips in a 1500 x 1500 box: the picture ratio is 0.5 and the
  // box ratio 1, so the result is 1500 x round(1500 / 3000 x 1500) = 750.
  if (boxRatio > pictureRatio) return {double(boxWidth), roundHalfEven(boxWidth / w * h)};
  if (boxRatio < pictureRatio) return {roundHalfEven(boxHeight / h * w), double(boxHeight)};
  return {double(boxWidth), double(boxHeight)};
}

FittedSize limitToBox(FittedSize size, qint16 boxWidth, qint16 boxHeight) {
  // Compared in single precision, as the control's size always was.
  const float width = static_cast<float>(size.width);
  const float height = static_cast<float>(size.height);
  // For example, a fitted 1500 x 100 falls below 150 twips and takes the whole box.
  if (height > boxHeight || height < kMinFittedSideTwips || width > boxWidth || width < kMinFittedSideTwips)
    return {double(boxWidth), double(boxHeight)};
  return size;
}
