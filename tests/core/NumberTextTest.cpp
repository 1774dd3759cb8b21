/*
 * Checks reading text as numbers: only finite values count, and whole numbers are rounded and must
 * fit a signed 32-bit int.
 */
#include <gtest/gtest.h>

#include "core/NumberText.h"

namespace {

TEST(NumberText, OnlyFiniteNumbersAreNumbers) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"2.5", 2.5},
      {"-3", -3.0},
      {"1e3", 1000.0},
      {"0", 0.0},
      {"nan", std::nullopt},
      {"NaN", std::nullopt},
      {"-nan", std::nullopt},
      {"inf", std::nullopt},
      {"-inf", std::nullopt},
      {"Infinity", std::nullopt},
      {"1e999", std::nullopt},
      {"", std::nullopt},
      {"abc", std::nullopt},
  };
  // 1e999 overflows to infinity, so it is no number.
  for (const Case& c : cases) EXPECT_EQ(fctFiniteNumber(QLatin1String(c.text)), c.value) << c.text;
}

TEST(NumberText, RoundedWholeNumbersFitIn32Bits) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"2.5", 2},
      {"3.5", 4},
      {"-2.5", -2},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
  };
  // Halves round to even: 2.5 to 2, 3.5 to 4, -2.5 to -2. Both int32 ends fit; one past either end
  // gives nothing.
  for (const Case& c : cases) EXPECT_EQ(fctRoundedInt32(QLatin1String(c.text)), c.value) << c.text;
}

}  // namespace
