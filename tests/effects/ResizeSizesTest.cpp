/*
 * Checks the four size boxes (width, height, width percent, height percent), which fctResetSizes
 * fills from an original size. fctRecalcSizes rewrites the other boxes after one is changed and
 * returns true only when the 500 percent limit forced a reset. fctIsValidSize and fctSizeValue
 * decide which typed texts count as sizes.
 */
#include <gtest/gtest.h>

#include "effects/ResizeSizes.h"

namespace {

// Starts from freshly reset boxes, puts text into one box as if typed, and recalculates. When
// asked, it copies out whether the limit was hit.
ResizeBoxes typed(int index, const QString& text, int w0 = 640, int h0 = 480, bool lock = true,
                  bool* limited = nullptr) {
  ResizeBoxes boxes = fctResetSizes(w0, h0);
  boxes[std::size_t(index)] = text;
  const bool hit = fctRecalcSizes(boxes, index, w0, h0, lock);
  if (limited) *limited = hit;
  return boxes;
}

}  // namespace

TEST(ResizeSizes, BoxesFollowTheChangedOne) {
  // With lock on, the other axis follows the rounded percent. 100 of 640 is 15.6 percent, shown as
  // 16, and 480 * 0.16 = 76.8 gives 77. Typing 77 as the height gives 16 percent, and 640 * 0.16 =
  // 102.4 gives 102.
  struct Case {
    int index;
    const char* text;
    int w0, h0;
    bool lock;
    ResizeBoxes expected;
  } cases[] = {
      {0, "320", 640, 480, true, {"320", "240", "50", "50"}},
      {0, "100", 640, 480, true, {"100", "77", "16", "16"}},
      {1, "77", 640, 480, true, {"102", "77", "16", "16"}},
      {2, "200", 640, 480, true, {"1280", "960", "200", "200"}},
      {0, "320", 640, 480, false, {"320", "480", "50", "100"}},
      {0, "5", 200, 100, false, {"5", "100", "2", "100"}},
      {2, "25", 10, 100, false, {"2", "100", "25", "100"}},
      {2, "500", 640, 480, true, {"3200", "2400", "500", "500"}},
      {0, "", 640, 480, true, {"", "480", "100", "100"}},
      {0, "0", 640, 480, true, {"0", "480", "100", "100"}},
  };
  for (const Case& c : cases) {
    // Starts true, so a passing EXPECT_FALSE shows the call really wrote false.
    bool limited = true;
    EXPECT_EQ(typed(c.index, QLatin1String(c.text), c.w0, c.h0, c.lock, &limited), c.expected) << c.index << c.text;
    EXPECT_FALSE(limited);
  }
}

TEST(ResizeSizes, MoreThanFiveHundredPercentResets) {
  bool limited = false;
  // 501 percent is over the limit, so every box goes back to its reset value. 3207 of 640 is about
  // 501.1 percent, so a width in pixels is limited the same way.
  EXPECT_EQ(typed(2, QStringLiteral("501"), 640, 480, true, &limited), fctResetSizes(640, 480));
  EXPECT_TRUE(limited);
  EXPECT_EQ(typed(0, QStringLiteral("3207"), 640, 480, false, &limited), fctResetSizes(640, 480));
  EXPECT_TRUE(limited);

  // Lock off, height percentage emptied: typing a width percentage shows no message.
  ResizeBoxes boxes = fctResetSizes(640, 480);
  // With lock off and the height percent empty, a width percent still sets the width without a
  // limit message.
  boxes[3].clear();
  boxes[2] = QStringLiteral("50");
  EXPECT_FALSE(fctRecalcSizes(boxes, 2, 640, 480, false));
  EXPECT_EQ(boxes[0], QStringLiteral("320"));
}

TEST(ResizeSizes, ValidSizes) {
  // Fractions of at least 1 are accepted. 2147483647 is the largest int, and one more is refused,
  // as are 0.4, signs, words and non-finite values.
  for (const char* good : {"1", "640", "2147483647", "1.5"}) EXPECT_TRUE(fctIsValidSize(QLatin1String(good))) << good;
  for (const char* bad : {"", "0", "0.4", "-3", "abc", "2147483648", "nan", "inf"})
    EXPECT_FALSE(fctIsValidSize(QLatin1String(bad))) << bad;
}

TEST(ResizeSizes, APastedNonNumberHasNoValue) {
  for (const char* pasted : {"nan", "-nan", "inf", "-inf", "1e999"}) {
    // NaN, infinities and overflowing exponents have no value; recalculating then leaves the other
    // boxes as they were and reports no limit.
    EXPECT_EQ(fctSizeValue(QLatin1String(pasted)), std::nullopt) << pasted;
    // The other boxes stay as they were.
    ResizeBoxes boxes = fctResetSizes(640, 480);
    boxes[2] = QLatin1String(pasted);
    EXPECT_FALSE(fctRecalcSizes(boxes, 2, 640, 480, true));
    EXPECT_EQ(boxes[0], QStringLiteral("640")) << pasted;
    EXPECT_EQ(boxes[1], QStringLiteral("480")) << pasted;
  }
}
