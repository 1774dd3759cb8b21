#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Numbers read from outside text: a box the user typed or pasted into, a file, a setting.
// Qt reads "nan" and "inf" as numbers; no size, colour, count or time can take them, and
// turned into a whole number they would give an arbitrary value, so they count as text that
// is not a number.

// The value of a decimal text (as QString::toDouble reads it); nothing for an empty text, a
// text that is not a number, and a value that is not finite.
std::optional<double> fctFiniteNumber(const QString& text);

// The text's value rounded half to even, when it fits in 32 bits.
std::optional<std::int32_t> fctRoundedInt32(const QString& text);
