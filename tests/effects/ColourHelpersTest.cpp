/*
 * Tests the colour helpers that work on colours packed as red + 256*green + 65536*blue. It also
 * checks the shared dblPixelRed, dblPixelGreen and dblPixelBlue values that subSplitRGB and the
 * lighter and darker functions leave behind. Hex text is parsed into three parts and packed. RGB
 * converts to and from a hue counted in sixths of the circle, where red is 0, green 2, blue 4 and
 * magenta -1.
 */
#include <gtest/gtest.h>

#include "effects/ColourHelpers.h"

TEST(ColourHelpers, SplitGivesTheThreeParts) {
  const struct {
    std::int32_t colour;
    double red, green, blue;
  } cases[] = {{16777215, 255, 255, 255}, {1 * 65536 + 2 * 256 + 3, 3, 2, 1}, {-1, -1, 0, 0}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    subSplitRGB(c.colour);
    EXPECT_EQ(dblPixelRed, c.red) << c.colour;
    EXPECT_EQ(dblPixelGreen, c.green) << c.colour;
    EXPECT_EQ(dblPixelBlue, c.blue) << c.colour;
  }
}

// The shift is five times the amount: 4 gives 20 and 7 gives 35. A part is left as it was when the
// shift would take it past 255 or below 0. So 240 stays at 240 while 235 reaches 255. In the mixed
// case, red 10 stays, green 100 becomes 65 and blue 36 becomes 1.
TEST(ColourHelpers, LighterAndDarkerKeepPartsThatWouldLeaveTheRange) {
  const auto grey = [](int v) { return v + 256 * v + 65536 * v; };
  EXPECT_EQ(fctLighterColor(grey(240), 4), grey(240));
  EXPECT_EQ(fctLighterColor(grey(235), 4), grey(255));
  EXPECT_EQ(fctDarkerColor(grey(34), 7), grey(34));
  EXPECT_EQ(fctDarkerColor(grey(35), 7), grey(0));
  EXPECT_EQ(fctDarkerColor(-1, 7), 0);
  // Mixed parts: each part on its own.
  EXPECT_EQ(fctDarkerColor(10 + 256 * 100 + 65536 * 36, 7), 10 + 256 * 65 + 65536 * 1);
  // The shifted values stay in the shared parts.
  fctLighterColor(grey(240), 4);
  // The shared red holds 260 = 240 + 20 even though the returned colour kept 240.
  EXPECT_EQ(dblPixelRed, 260);
}

TEST(ColourHelpers, HexTextReadsThreePairs) {
  std::int32_t r = -5, g = -5, b = -5;
  // Pairs are read in order red, green, blue: 0x80 = 128 and 0xff = 255 pack to 128 + 256*255 =
  // 65408. Characters past the sixth, like "99" below, are ignored.
  EXPECT_EQ(fctHexToRGB(QStringLiteral("80ff00"), r, g, b), 65408);
  EXPECT_EQ(r, 128);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(fctHexToRGB(QStringLiteral("0A0b0C99"), r, g, b), 10 + 256 * 11 + 65536 * 12);
  // A pair that is not hexadecimal, or missing, leaves its output as it was.
  r = 1, g = 2, b = 3;
  // Green 0x40 = 64 is packed with the untouched red 1 and blue 3.
  EXPECT_EQ(fctHexToRGB(QStringLiteral("zz40"), r, g, b), 1 + 256 * 64 + 65536 * 3);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(b, 3);
}

TEST(ColourHelpers, RgbToHsl) {
  const struct {
    int r, g, b;
    float hue, saturation, luminance;
  } cases[] = {
      {100, 100, 100, 0, 0, 100 / 255.0f}, {255, 0, 0, 0, 1, 0.5f}, {255, 0, 255, -1, 1, 0.5f}, {0, 0, 255, 4, 1, 0.5f},
      {0, 255, 255, 3, 1, 0.5f},           {0, 255, 0, 2, 1, 0.5f},
  };
  for (const auto& c : cases) {
    float h, s, l;
    subRGBToHSL(c.r, c.g, c.b, h, s, l);
    EXPECT_FLOAT_EQ(h, c.hue) << c.r << "," << c.g << "," << c.b;
    EXPECT_FLOAT_EQ(s, c.saturation);
    EXPECT_FLOAT_EQ(l, c.luminance);
  }
}

// Values are not clamped, so hue 5.5 gives red 382. Grey 0.5 gives 127.5, which rounds to the even
// 128.
TEST(ColourHelpers, HslToRgbRoundsHalvesToEvenAndDoesNotClamp) {
  const struct {
    float h, s, l;
    int r, g, b;
  } cases[] = {
      {0, 0, 0.5f, 128, 128, 128}, {5.5f, 1, 0.5f, 382, 0, 255}, {-1, 1, 0.5f, 255, 0, 255},
      {0, 1, 0.5f, 255, 0, 0},     {2, 1, 0.25f, 0, 128, 0},     {4, 1, 0.75f, 128, 128, 255},
  };
  for (const auto& c : cases) {
    std::int32_t r, g, b;
    subHSLToRGB(c.h, c.s, c.l, r, g, b);
    EXPECT_EQ(r, c.r) << c.h << "," << c.s << "," << c.l;
    EXPECT_EQ(g, c.g);
    EXPECT_EQ(b, c.b);
  }
}

TEST(ColourHelpers, MaxAndMinOfThree) {
  EXPECT_EQ(fctMaxOfThree(1, 3, 2), 3);
  EXPECT_EQ(fctMinOfThree(1, 3, -2), -2);
  EXPECT_EQ(fctMaxOfThree(4, 4, 4), 4);
}
