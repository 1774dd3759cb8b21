/*
 * Implements the puzzle's generator as one 64-bit state stepped by splitMix, so each reset seed
 * fixes the whole sequence of draws that follows.
 */
#include "game/FrogRandom.h"

namespace {
constexpr std::uint64_t kStartState = 0x6A09E667F3BCC909ULL;

// SplitMix64: tiny, fast and well spread, which is all a puzzle generator needs.
std::uint64_t splitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}
}  // namespace

void FrogRandom::reset(std::uint64_t seed) {
  state_ = kStartState;
  state_ ^= splitMix(seed);
}

// The top 53 bits scaled by 2^-53 fill a double's mantissa exactly, giving 0 <= u < 1.
double FrogRandom::next() { return static_cast<double>(splitMix(state_) >> 11) * 0x1.0p-53; }

std::uint64_t FrogRandom::seedOfGameId(const QString& digits) {
  std::uint64_t value = 0;
  for (QChar c : digits) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
    // Non-digits are skipped and unsigned overflow wraps: "1a2" gives 12.
    value = value * 10 + static_cast<std::uint64_t>(c.unicode() - '0');
  }
  return value;
}
