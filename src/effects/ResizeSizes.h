#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The four size boxes of the resize dialog: 0 new width and 1 new height in pixels, 2 and 3
// the same in percent of the current size.
using ResizeBoxes = std::array<QString, 4>;

// A box's text as a whole number (halves to even); nothing when it is empty, no number or
// beyond 32 bits.
std::optional<std::int32_t> fctSizeValue(const QString& text);
// A size Apply accepts: a number that rounds to 1 .. 2147483647.
bool fctIsValidSize(const QString& pstrSize);

// Keeps the boxes in step after box pintIndex changed, for the current size w0 x h0; with
// the aspect lock the other dimension follows through the same whole percentage. Returns
// true when a percentage went above 500: the boxes are then back at the current size.
bool fctRecalcSizes(ResizeBoxes& boxes, int pintIndex, std::int32_t w0, std::int32_t h0, bool aspectLocked);

// The boxes at the current size and 100 percent.
ResizeBoxes fctResetSizes(std::int32_t w0, std::int32_t h0);
