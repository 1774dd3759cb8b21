#include "effects/SharedRandom.h"

#include <chrono>
#include <random>

namespace {
std::mt19937& generator() {
  static std::mt19937 random(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return random;
}
}  // namespace

float fctRandomUnit() {
  // 24 random bits give every float of [0, 1) with a step of 2^-24, and never 1.
  return float(generator()() >> 8) * (1.0f / 16777216.0f);
}

void subSeedRandom(unsigned seed) { generator().seed(seed); }
