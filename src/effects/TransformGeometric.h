#pragma once

#include <QString>
#include <cstdint>

class cDIBSection;

// Effects that move pixels without changing their colours. Each changes the bitmap in
// place (a rotation exchanges its width and height); an empty bitmap stays as it is.

// Left to right (keyword "fliph").
void subEffectFlipHorizontal(cDIBSection& picture);
// Top to bottom (keyword "flipw").
void subEffectFlipVertical(cDIBSection& picture);
// 90 degrees counter-clockwise: the top-right corner becomes the top-left corner.
void subEffectRotate90CCW(cDIBSection& picture);
// 90 degrees clockwise in one pass; the same result as the two flips followed by the
// counter-clockwise turn that "rot90cw" has always been made of.
void rotate90Clockwise(cDIBSection& picture);
// Half a turn in one pass; the same result as the two flips of "rot180".
void rotate180(cDIBSection& picture);
// Copies one half, mirrored, onto the other: "LeftToRight", "RightToLeft", "TopToDown",
// "DownToTop" (exact case); any other text changes nothing.
void subEffectMirror(cDIBSection& picture, const QString& pstrDirection);
// Even rows (from the top) move right and odd rows left by the shift, wrapping round. A
// shift of the picture's width or more wraps round as often as it takes.
void subEffectEarthquake(cDIBSection& picture, std::int32_t plngShift);
// Bilinear resampling to the new size; the picture stays as it was when the new bitmap
// cannot be made.
void subEffectResample(cDIBSection& picture, std::int32_t plngNewWidth, std::int32_t plngNewHeight);
