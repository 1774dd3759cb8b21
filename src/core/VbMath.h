#pragma once

#include <cmath>

// Rounding to the nearest whole number with halves to the even neighbour, the way the
// program has always rounded sizes and positions (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
inline double roundHalfEven(double value) {
  const double down = std::floor(value);
  const double diff = value - down;
  if (diff > 0.5) return down + 1.0;
  if (diff < 0.5) return down;
  return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

inline long roundHalfEvenToLong(double value) { return static_cast<long>(roundHalfEven(value)); }
