#pragma once

#include <QtGlobal>

// The arithmetic of fitting a picture into a box, in twips, apart from any control.

// A fitted side shorter than this gives up the proportions: the picture takes the box.
inline constexpr double kMinFittedSideTwips = 150.0;

struct FittedSize {
  double width = 0;
  double height = 0;
};

// Sizes a picture of the natural size (whole twips, each at least 1) to fill the box with
// its proportions kept, enlarging or reducing it. A box width of 0 or less takes the
// natural size, written back into the box. Throws AppError 6 (Overflow) when the natural
// size does not fit the 16-bit box it is written back into. The result is not yet limited
// to the box (see limitToBox).
FittedSize fitIntoBox(double naturalWidth, double naturalHeight, qint16& boxWidth, qint16& boxHeight);

// A control larger than the box, or with a side under 150 twips, takes the whole box.
FittedSize limitToBox(FittedSize size, qint16 boxWidth, qint16 boxHeight);

// The natural size as the fit reads it: rounded half to even, at least 1.
double naturalSideTwips(double twips);
