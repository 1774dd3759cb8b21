/*
 * Checks how a menu array and index map to an effect keyword, and how fctRunEffect dispatches
 * keywords, with exact matching and a false return for unknown ones. It also covers the plain
 * scaler's pixel choice and the fixed amounts subDIBEffect uses for each keyword.
 */
#include <gtest/gtest.h>

#include "effects/EffectKeywords.h"
#include "PictureFixtures.h"

using namespace fixtures;

TEST(EffectKeywords, MenuItemsMapToTheirKeywords) {
  struct Case {
    const char* array;
    int index;
    const char* keyword;
  } cases[] = {
      {"mnuEffectAdjustments", 0, "resize"},  {"mnuEffectAdjustments", 1, ""},
      {"mnuEffectAdjustments", 3, "flipw"},   {"mnuEffectAdjustments", 12, "rot90ccw"},
      {"mnuEffectAdjustments", 13, ""},       {"mnuEffectColors", 1, "colorise"},
      {"mnuEffectColors", 4, ""},             {"mnuEffectColors", 6, "darken"},
      {"mnuEffectSharps", 2, "soften"},       {"mnuEffectEdges", 3, "edgehbw"},
      {"mnuEffectFilters", 0, "noise"},       {"mnuEffectFilters", 13, "tvscanlines"},
      {"mnuEffectFilters", -1, ""},           {"mnuEffectOther", 0, ""},
  };
  // Separators, index -1 and arrays with no entry all give an empty keyword.
  for (const Case& c : cases)
    EXPECT_EQ(fctEffectKeyword(QLatin1String(c.array), c.index), QLatin1String(c.keyword)) << c.array << c.index;
}

TEST(EffectKeywords, KeywordsCompareExactly) {
  const cDIBSection picture = randomPicture(5, 4, 1);
  // Wrong case, empty or unknown keywords return false and leave every byte as it was.
  for (const char* keyword : {"Invert", "INVERT", "", "grey"}) {
    cDIBSection copy = copyOf(picture);
    EXPECT_FALSE(fctRunEffect(copy, QLatin1String(keyword), {})) << keyword;
    EXPECT_EQ(rgbBytes(copy), rgbBytes(picture));
  }
  cDIBSection copy = copyOf(picture);
  EXPECT_TRUE(fctRunEffect(copy, QStringLiteral("invert"), {}));
  EXPECT_EQ(pixelAt(copy, 0, 0).red, 255 - pixelAt(picture, 0, 0).red);
}

TEST(EffectKeywords, PlainScaleGivesTheExactSize) {
  // 640 x 480 to 320 x 240 takes every second pixel, starting with the second.
  cDIBSection picture = randomPicture(640, 480, 2);
  const cDIBSection original = copyOf(picture);
  EffectInputs inputs;
  inputs.newWidth = 320;
  inputs.newHeight = 240;
  ASSERT_TRUE(fctRunEffect(picture, QStringLiteral("resize"), inputs));
  EXPECT_EQ(picture.Width(), 320);
  EXPECT_EQ(picture.Height(), 240);
  // Halving maps output x to source 2x+1, so (10,7) reads from (21,15).
  EXPECT_EQ(pixelAt(picture, 0, 0), pixelAt(original, 1, 1));
  EXPECT_EQ(pixelAt(picture, 10, 7), pixelAt(original, 21, 15));

  cDIBSection up = fromRows({{{1, 2, 3}, {4, 5, 6}}});
  // Two columns to four doubles each one, and one row to three repeats it.
  subScalePicture(up, 4, 3);
  EXPECT_EQ(rgbBytes(up), rgbBytes(fromRows({{{1, 2, 3}, {1, 2, 3}, {4, 5, 6}, {4, 5, 6}},
                                            {{1, 2, 3}, {1, 2, 3}, {4, 5, 6}, {4, 5, 6}},
                                            {{1, 2, 3}, {1, 2, 3}, {4, 5, 6}, {4, 5, 6}}})));
  // The good-quality path is checked only for its final size.
  inputs.goodQuality = true;
  cDIBSection good = randomPicture(64, 48, 3);
  fctRunEffect(good, QStringLiteral("resize"), inputs);
  EXPECT_EQ(good.Width(), 320);
  EXPECT_EQ(good.Height(), 240);
}

TEST(EffectKeywords, FilterDispatchUsesTheMenuAmounts) {
  struct Case {
    const char* keyword;
    Rgb in, out;
  } cases[] = {
      {"grayscale", {255, 0, 0}, {57, 57, 57}},
      {"lighten", {100, 100, 100}, {120, 120, 120}},
      {"darken", {255, 255, 255}, {240, 240, 240}},
      {"blur", {9, 9, 9}, {9, 9, 9}},
      {"emboss", {9, 9, 9}, {127, 127, 127}},
      {"blackwhite", {129, 129, 129}, {255, 255, 255}},
      {"unknown", {1, 2, 3}, {1, 2, 3}},
  };
  // The 0.0 amount is passed every time, yet lighten adds 20 and darken takes 15, so the keywords
  // use their own amounts. The centre of a flat 3x3 picture lets neighbourhood effects see a
  // uniform area: blur changes nothing and emboss gives 127.
  for (const Case& c : cases) {
    cDIBSection picture = filled(3, 3, c.in);
    subDIBEffect(picture, QLatin1String(c.keyword), 0.0f);
    EXPECT_EQ(pixelAt(picture, 1, 1), c.out) << c.keyword;
  }
}
