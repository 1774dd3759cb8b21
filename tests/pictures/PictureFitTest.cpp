/*
 * Tests the arithmetic behind picture fitting: fitIntoBox scales a natural size in twips into a
 * box with proportions kept, and limitToBox then applies the box limit to that result. fitIntoBox
 * fills a zero box with the natural size and leaves a non-zero box as it was. The zoom helpers
 * step, clamp and fit zoom percentages within 10 to 500.
 */
#include <gtest/gtest.h>

#include "core/AppError.h"
#include "pictures/PictureFit.h"
#include "pictures/ZoomMath.h"

namespace {

// One fit: natural size and box in, expected control size out.
struct FitCase {
  const char* what;
  double naturalWidth, naturalHeight;  // twips
  qint16 boxWidth, boxHeight;
  double width, height;  // the control after the fit and the box limit
};

TEST(PictureFit, FillsTheBoxWithProportionsKept) {
  // 60000x45000 into 6615 scales by 6615/60000, giving a height of 4961.25, kept as 4961; the tall
  // case is limited by the 2000 height, which halves 1000x4000 to 500x2000.
  const FitCase cases[] = {
      {"photograph 4000x3000 px into 6615 square", 60000, 45000, 6615, 6615, 6615, 4961},
      {"16x16 icon is enlarged into 1815x1380", 240, 240, 1815, 1380, 1380, 1380},
      {"banner 2000x10 px would be 33 high: takes the box", 30000, 150, 6615, 6615, 6615, 6615},
      {"the box's own proportions take the box", 3000, 2000, 1500, 1000, 1500, 1000},
      {"tall picture into a wide box", 1000, 4000, 6000, 2000, 500, 2000},
  };
  for (const FitCase& c : cases) {
    qint16 w = c.boxWidth, h = c.boxHeight;
    const FittedSize fitted = fitIntoBox(c.naturalWidth, c.naturalHeight, w, h);
    const FittedSize size = limitToBox(fitted, w, h);
    EXPECT_DOUBLE_EQ(size.width, c.width) << c.what;
    EXPECT_DOUBLE_EQ(size.height, c.height) << c.what;
    EXPECT_EQ(w, c.boxWidth) << c.what;
  }
}

TEST(PictureFit, BoxZeroReceivesTheNaturalSize) {
  qint16 w = 0, h = 0;
  const FittedSize fitted = fitIntoBox(3000, 1500, w, h);
  const FittedSize size = limitToBox(fitted, w, h);
  EXPECT_EQ(w, 3000);
  EXPECT_EQ(h, 1500);
  EXPECT_DOUBLE_EQ(size.width, 3000);
  EXPECT_DOUBLE_EQ(size.height, 1500);
}

TEST(PictureFit, NaturalSizeBeyondTheSixteenBitBoxOverflows) {
  qint16 w = 0, h = 0;
  try {
    // 40000 is beyond qint16's maximum of 32767, so the natural size cannot be written into the
    // box, and w is left at 0.
    fitIntoBox(40000, 1500, w, h);
    FAIL() << "no overflow";
  } catch (const AppError& error) {
    EXPECT_EQ(error.number, 6);
  }
  EXPECT_EQ(w, 0);
}

TEST(PictureFit, ALimitedSideUnder150TwipsTakesEvenASmallBox) {
  // "reset" keeps the box's size even under 150 twips: the limit gives the box itself.
  const FittedSize size = limitToBox({10, 10}, 10, 10);
  EXPECT_DOUBLE_EQ(size.width, 10);
  EXPECT_DOUBLE_EQ(size.height, 10);
}

TEST(ZoomMath, EnlargeAndReduceStepsEndAtTheLimits) {
  const struct {
    int from, enlarged, reduced;
  } steps[] = {{100, 150, 50}, {449, 499, 399}, {450, 500, 400}, {500, 500, 450},
               {61, 111, 11},  {60, 110, 10},   {10, 60, 10}};
  for (const auto& s : steps) {
    // Steps are 50 within 10 to 500: 100 gives 150 and 50, 449 gives 499 and 399, enlarging 500
    // stays at 500, and reducing 60 or 10 stops at 10.
    EXPECT_EQ(enlargedZoom(s.from), s.enlarged) << s.from;
    EXPECT_EQ(reducedZoom(s.from), s.reduced) << s.from;
  }
}

TEST(ZoomMath, FitZoomJustFitsTheBoxWithinTenToFiveHundred) {
  EXPECT_EQ(fitZoom(6000, 3000, 3000, 1000, 100), 199);
  EXPECT_EQ(fitZoom(6000, 3000, 30000, 22500, 100), 11);
  // A tiny target asks for a huge zoom and is clamped to 500; a huge one is clamped to 10.
  EXPECT_EQ(fitZoom(6000, 3000, 15, 15, 100), 500);
  EXPECT_EQ(fitZoom(6000, 3000, 3000000, 3000000, 100), 10);
  // The same picture shown at 200 percent gives the same fit.
  EXPECT_EQ(fitZoom(6000, 3000, 6000, 2000, 200), 199);
}

TEST(ZoomMath, ZoomedSizeFallsBackToTheNaturalSizeWithoutReference) {
  // 150 percent of 2220x1080 gives 3330x1620; with no natural size the shown size is zero whatever
  // the zoom.
  const ShownSize shown = zoomedSize(150, 2220, 1080);
  EXPECT_DOUBLE_EQ(shown.width, 3330);
  EXPECT_DOUBLE_EQ(shown.height, 1620);
  const ShownSize none = zoomedSize(10, 0, 0);
  EXPECT_DOUBLE_EQ(none.width, 0);
  EXPECT_EQ(clampZoom(5), 10);
  EXPECT_EQ(clampZoom(900), 500);
}

}  // namespace
