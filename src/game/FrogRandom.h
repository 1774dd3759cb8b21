#pragma once

#include <QString>
#include <cstdint>

// The puzzle's own uniform random source. A game id always yields the same sequence of
// draws, whatever was drawn before, so the same id and frog count give the same swamp on
// every machine and every run (the toolkit's generators promise neither).
class FrogRandom {
 public:
  // Back to the fixed start state, then mixed with the seed.
  void reset(std::uint64_t seed);
  // A uniform number u with 0 <= u < 1.
  double next();

  // The numeric value of a game id's digits; an empty text counts as 0. Ids longer than a
  // 64-bit number wrap, which keeps them distinct enough and deterministic.
  static std::uint64_t seedOfGameId(const QString& digits);

 private:
  std::uint64_t state_ = 0;
};
