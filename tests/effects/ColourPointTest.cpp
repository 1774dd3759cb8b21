/*
 * Runs the per-pixel colour effects on tiny fixture pictures and compares each output against
 * hand-worked values. Further tests check the progress calls of the row scans, and that inversion
 * leaves row padding alone and undoes itself. A sweep over the RGB range checks the luminance grey
 * weights and their half-to-even rounding.
 */
#include <gtest/gtest.h>

#include "PictureFixtures.h"
#include "effects/ColourPoint.h"

using namespace fixtures;

namespace {
// A 1x1 picture isolates each effect's per-pixel formula from any neighbourhood work.
Rgb afterOnePixel(Rgb in, const std::function<void(cDIBSection&)>& effect) {
  cDIBSection picture = filled(1, 1, in);
  effect(picture);
  return pixelAt(picture, 0, 0);
}

// The captured pointer refers to a string literal, so it stays valid for the lambda's whole life.
std::function<void(cDIBSection&)> colourFilter(const char* name) {
  return [name](cDIBSection& p) { subEffectColorFilter(p, QString::fromLatin1(name)); };
}
}  // namespace

// Darken 5 shifts by 25 and keeps parts that would drop below zero: 24 stays, 25 becomes 0 and 200
// becomes 175. The last case shows filter names are case-sensitive: "Ice" changes nothing.
TEST(ColourPoint, PerPixelExamples) {
  const struct {
    const char* name;
    std::function<void(cDIBSection&)> effect;
    Rgb in, out;
  } cases[] = {
      {"invert", subEffectInvert, {0, 100, 255}, {255, 155, 0}},
      {"darken 5", [](cDIBSection& p) { subEffectDarken(p, 5); }, {24, 25, 200}, {24, 0, 175}},
      {"modern art dark", subEffectModernArt, {0, 1, 2}, {0, 254, 255}},
      {"modern art bright", subEffectModernArt, {128, 200, 255}, {1, 4, 255}},
      {"modern art 250 254", subEffectModernArt, {250, 254, 127}, {50, 254, 255}},
      {"strange 1.7", [](cDIBSection& p) { subEffectStrange(p, 1.7); }, {127, 128, 255}, {75, 180, 105}},
      {"ice on red", colourFilter("ice"), {255, 0, 0}, {255, 255, 255}},
      {"contrast on white", colourFilter("contrast"), {255, 255, 255}, {255, 255, 255}},
      {"heat on black", colourFilter("heat"), {0, 0, 0}, {0, 0, 0}},
      // 100*50/256 = 19.53 -> 20; 50*19.53/256 = 3.81 -> 4; 19.53*3.81/256 = 0.29 -> 0
      {"africa", colourFilter("africa"), {10, 100, 50}, {20, 4, 0}},
      // (100-50)^2/125 = 20; (20-50)^2/125 = 7.2 -> 7; (20-7.2)^2/125 = 1.31 -> 1
      {"aqua", colourFilter("aqua"), {10, 100, 50}, {20, 7, 1}},
      // red 10^2/160*128 = 80; blue 50^2/(100+80+10)*128 = 1684.2; green 100^2/(80+1684.2+10)*128 = 721.4
      {"heat", colourFilter("heat"), {10, 100, 50}, {80, 255, 255}},
      // R = 10*(100-50+100+10)/256 = 6.25; G = 6.25*(50-100+50+6.25)/256 = 0.15;
      // B = 0.15*(50-100+50+6.25)/256 = 0.004; grey 2.13 -> 2
      {"contrast", colourFilter("contrast"), {10, 100, 50}, {2, 2, 2}},
      {"Ice is no filter", colourFilter("Ice"), {10, 100, 50}, {10, 100, 50}},
  };
  for (const auto& c : cases) EXPECT_EQ(afterOnePixel(c.in, c.effect), c.out) << c.name;
}

// White keeps its odd rows and has even rows darkened by 35 to 220. Black keeps its even rows at 0
// and has odd rows lifted to 20.
TEST(ColourPoint, TvScanlinesDarkenEvenRowsAndLightenOddRows) {
  cDIBSection white = filled(3, 3, {255, 255, 255});
  subEffectTVScanlines(white);
  EXPECT_EQ(pixelAt(white, 2, 0), (Rgb{220, 220, 220}));
  EXPECT_EQ(pixelAt(white, 2, 1), (Rgb{255, 255, 255}));
  EXPECT_EQ(pixelAt(white, 2, 2), (Rgb{220, 220, 220}));
  cDIBSection black = filled(3, 2, {0, 0, 0});
  subEffectTVScanlines(black);
  EXPECT_EQ(pixelAt(black, 0, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(black, 0, 1), (Rgb{20, 20, 20}));
}

// Each block builds its own recorder, so counts never carry over between effects. On three rows,
// modern art starts with 2, the last row index, and steps 0 to 2 before one end.
TEST(ColourPoint, ScansReportOneStepPerRow) {
  {
    ProgressRecorder progress;
    cDIBSection picture = filled(4, 3, {1, 2, 3});
    subEffectModernArt(picture);
    EXPECT_EQ(progress.starts, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(progress.steps, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(progress.ends, 1);
  }
  {
    // Darken and the scanlines visit one row past the picture.
    ProgressRecorder progress;
    cDIBSection picture = filled(4, 3, {1, 2, 3});
    subEffectDarken(picture, 5);
    EXPECT_EQ(progress.starts, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(progress.steps, (std::vector<std::int32_t>{0, 1, 2, 3}));
  }
  {
    // An unknown filter still runs the scan.
    ProgressRecorder progress;
    cDIBSection picture = filled(4, 3, {1, 2, 3});
    subEffectColorFilter(picture, QStringLiteral("sepia"));
    EXPECT_EQ(progress.steps.size(), 3u);
    EXPECT_EQ(pixelAt(picture, 3, 2), (Rgb{1, 2, 3}));
  }
  {
    ProgressRecorder progress;
    cDIBSection picture = filled(4, 3, {1, 2, 3});
    subEffectInvert(picture);
    // Invert reports no progress at all.
    EXPECT_TRUE(progress.starts.empty());
  }
}

// Five pixels of three bytes fill bytes 0 to 14, so byte 15 lies past the colour data. It is still
// 0 after the inversion.
TEST(ColourPoint, InvertLeavesPaddingAndTwiceRestores) {
  const cDIBSection original = randomPicture(5, 4, 12);
  cDIBSection picture = copyOf(original);
  subEffectInvert(picture);
  EXPECT_EQ(picture.scanLine(0)[15], 0);
  subEffectInvert(picture);
  EXPECT_EQ(rgbBytes(picture), rgbBytes(original));
}

// Weights are 222, 707 and 71 per thousand. Red 255 gives 56610, i.e. 56.61, which rounds to 57.
// The last case gives 9*222 + 2*707 = 3412, i.e. 3.412, which rounds to 3.
TEST(ColourPoint, GreyByLuminanceRoundsHalvesToEven) {
  const struct {
    Rgb in;
    int grey;
  } cases[] = {
      {{255, 255, 255}, 255}, {{255, 0, 0}, 57}, {{0, 255, 0}, 180},
      {{0, 0, 255}, 18},      {{0, 0, 0}, 0},    {{9, 2, 0}, 3},  // 1998 + 1414 = 3412
  };
  for (const auto& c : cases) EXPECT_EQ(afterOnePixel(c.in, greyScaleByLuminance), (Rgb{c.grey, c.grey, c.grey}));
  // Across the range, exact halves included (nearbyint rounds them to even).
  for (int r = 0; r < 256; r += 5)
    for (int g = 0; g < 256; g += 7)
      for (int b = 0; b < 256; b += 11) {
        const int luminance = 222 * r + 707 * g + 71 * b;
        // Under the default rounding mode nearbyint sends exact halves to the even neighbour,
        // which is the rule under test.
        const int expected = int(std::nearbyint(luminance / 1000.0));
        ASSERT_EQ(afterOnePixel({r, g, b}, greyScaleByLuminance).red, expected) << r << "," << g << "," << b;
      }
}
