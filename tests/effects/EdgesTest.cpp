/*
 * Tests the colour and black-and-white edge effects and engrave on small hand-built pictures. Each
 * pixel is compared using neighbours read before they were overwritten. The tests also show how a
 * neighbour beyond the border reads (red -1, green 0, blue 0), and check the standard per-row
 * progress.
 */
#include <gtest/gtest.h>

#include "PictureFixtures.h"
#include "effects/Edges.h"

using namespace fixtures;

namespace {
// "H" chooses the horizontal direction; the tests show that any other text, even "h", runs the
// vertical one.
const QString H = QStringLiteral("H"), V = QStringLiteral("V");
}

// A flat picture has no differences, so colour edges go black, black-and-white edges white, and
// engrave a flat 128. Only the inner 4x4 is checked, since border pixels read neighbours off the
// picture.
TEST(Edges, FlatPictureGivesBlackWhiteAndGreyInside) {
  cDIBSection colour = filled(6, 5, {90, 90, 90}), bw = filled(6, 5, {90, 90, 90}),
              engraved = filled(6, 5, {90, 90, 90});
  subEffectEdges(colour, 4.0, H);
  subEffectEdgesBW(bw, 7.0, H);
  subEffectEngrave(engraved);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(pixelAt(colour, x, y), (Rgb{0, 0, 0}));
      EXPECT_EQ(pixelAt(bw, x, y), (Rgb{255, 255, 255}));
      EXPECT_EQ(pixelAt(engraved, x, y), (Rgb{128, 128, 128}));
    }
}

// Each pixel becomes four times the difference of its next two neighbours along the row. Pixel 2
// traces |50-150|*4 = 400, capped to 255, then |50-0|*4 = 200 and |50-9|*4 = 164.
TEST(Edges, ColourEdgesAlongARow) {
  cDIBSection row = fromRows({{{0, 0, 0}, {10, 10, 10}, {20, 20, 20}, {50, 50, 50}, {150, 0, 9}}});
  subEffectEdges(row, 4.0, H);
  EXPECT_EQ(pixelAt(row, 1, 0), (Rgb{120, 120, 120}));  // |20 - 50| x 4, read before it changed
  EXPECT_EQ(pixelAt(row, 2, 0), (Rgb{255, 200, 164}));  // a difference of 64 or more gives 255
  // Second neighbour off the picture reads as red -1, green 0, blue 0.
  EXPECT_EQ(pixelAt(row, 3, 0), (Rgb{255, 0, 36}));  // (150 + 1) x 4, 0, 9 x 4
  EXPECT_EQ(pixelAt(row, 4, 0), (Rgb{0, 0, 0}));     // both neighbours off the picture
}

// The same rule runs down the column. The last row has both neighbours off the picture and comes
// out black.
TEST(Edges, VerticalEdgesTouchTheLastTwoRowsAndOtherTextsMeanVertical) {
  cDIBSection column = fromRows({{{10, 10, 10}}, {{20, 20, 20}}, {{50, 50, 50}}, {{5, 6, 7}}});
  cDIBSection lowerH = copyOf(column);
  subEffectEdges(column, 4.0, V);
  subEffectEdges(lowerH, 4.0, QStringLiteral("h"));
  EXPECT_EQ(pixelAt(column, 0, 0), (Rgb{120, 120, 120}));
  EXPECT_EQ(pixelAt(column, 0, 2), (Rgb{24, 24, 28}));  // (5 + 1) x 4, 6 x 4, 7 x 4
  EXPECT_EQ(pixelAt(column, 0, 3), (Rgb{0, 0, 0}));
  EXPECT_EQ(rgbBytes(lowerH), rgbBytes(column));
}

// Pixel 0 is decided by the greys of pixels 1 and 2. The cases show a gap of a full 7 gives black,
// and anything smaller gives white.
TEST(Edges, BlackAndWhiteEdgesCompareRoundedGreys) {
  const struct {
    Rgb first, second;
    Rgb expected;
  } cases[] = {
      {{0, 0, 0}, {7, 7, 7}, {0, 0, 0}},              // greys 0 and 7
      {{1, 0, 0}, {8, 7, 7}, {255, 255, 255}},        // 1/3 and 22/3 differ by a hair less than 7
      {{30, 30, 30}, {30, 30, 30}, {255, 255, 255}},  // equal greys
      {{200, 0, 0}, {0, 0, 100}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    cDIBSection row = fromRows({{{1, 2, 3}, c.first, c.second}});
    subEffectEdgesBW(row, 7.0, H);
    EXPECT_EQ(pixelAt(row, 0, 0), c.expected) << c.first.red << " " << c.second.red;
    EXPECT_EQ(pixelAt(row, 2, 0), (Rgb{255, 255, 255}));  // last column: both neighbours off the picture
  }
}

// Each pixel is compared with its lower-right diagonal plus 128: 10-100+128 = 38. An off-picture
// neighbour adds 129 for red, and results are capped at 255.
TEST(Edges, EngraveAtTheBorders) {
  cDIBSection picture = fromRows({{{10, 20, 30}, {200, 250, 100}}, {{0, 0, 0}, {100, 10, 30}}});
  subEffectEngrave(picture);
  EXPECT_EQ(pixelAt(picture, 0, 0), (Rgb{38, 138, 128}));   // |10 - 100 + 128|, |20 - 10 + 128|, |30 - 30 + 128|
  EXPECT_EQ(pixelAt(picture, 1, 0), (Rgb{255, 255, 228}));  // neighbour off the picture: +129, +128, +128
  EXPECT_EQ(pixelAt(picture, 1, 1), (Rgb{229, 138, 158}));
  EXPECT_EQ(pixelAt(picture, 0, 1), (Rgb{129, 128, 128}));
}

// Four rows give a start of 3, steps 0 to 3 and a single end.
TEST(Edges, StandardScanProgress) {
  ProgressRecorder progress;
  cDIBSection picture = filled(3, 4, {1, 1, 1});
  subEffectEngrave(picture);
  EXPECT_EQ(progress.starts, (std::vector<std::int32_t>{3}));
  EXPECT_EQ(progress.steps, (std::vector<std::int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(progress.ends, 1);
}
