#include <gtest/gtest.h>

#include "PictureFixtures.h"
#include "effects/Mosaic.h"

using namespace fixtures;

TEST(Mosaic, PixelateCarriesEachBlockIntoTheNext) {
  cDIBSection picture = filled(9, 5, {255, 255, 255});
  subEffectPixelate(picture, 4);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 9; ++x) EXPECT_EQ(pixelAt(picture, x, y).red, x < 4 ? 240 : 247) << x << "," << y;
}

TEST(Mosaic, PixelateSmallPictures) {
  // 2 x 2: one block, samples beyond the picture read as red -1, green 0, blue 0.
  cDIBSection two = filled(2, 2, {100, 100, 100});
  subEffectPixelate(two, 4);
  // Inside: (0,0) x4, (1,0), (1,1), (0,1) -> 7 samples of 100; 9 outside; plus the zero slot.
  const Rgb expected{int(std::nearbyint((700.0 - 9) / 17)), int(std::nearbyint(700.0 / 17)),
                     int(std::nearbyint(700.0 / 17))};
  EXPECT_EQ(pixelAt(two, 1, 1), expected);

  for (auto [w, h] : {std::pair{1, 5}, std::pair{5, 1}}) {
    cDIBSection thin = filled(w, h, {9, 9, 9});
    subEffectPixelate(thin, 4);
    EXPECT_EQ(pixelAt(thin, w - 1, h - 1), (Rgb{9, 9, 9}));
  }
}

TEST(Mosaic, PixelateWithLargeOrInvalidBlocksStaysInsideThePicture) {
  cDIBSection picture = randomPicture(30, 20, 3);
  subEffectPixelate(picture, 40);  // far more samples than the old store held, most off the picture
  const Rgb corner = pixelAt(picture, 0, 0);
  EXPECT_EQ(pixelAt(picture, 29, 19), corner);
  const cDIBSection before = copyOf(picture);
  subEffectPixelate(picture, 0);
  subEffectPixelate(picture, -3);
  EXPECT_EQ(rgbBytes(picture), rgbBytes(before));
}

TEST(Mosaic, PixelateBlackEdgeGivesNoNegativeColour) {
  cDIBSection picture = filled(3, 3, {0, 0, 0});
  subEffectPixelate(picture, 4);
  EXPECT_EQ(pixelAt(picture, 0, 0), (Rgb{0, 0, 0}));
}

TEST(Mosaic, CircelizeRingCentresFollowTheSteps) {
  // Give every pixel a distinct colour so that each ring's colour names its centre.
  cDIBSection picture;
  picture.Create(12, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) setPixel(picture, x, y, {x * 10, y * 10, 1});
  cDIBSection sample = copyOf(picture);
  cDIBSection target = copyOf(picture);
  ProgressRecorder progress;
  subEffectCircelize(target, sample, 5, 4, 1);
  // The ring of radius 4 around (1, 7) is drawn last; its top point is (1, 3).
  EXPECT_EQ(pixelAt(target, 1, 3), (Rgb{10, 70, 1}));
  // Rightmost point of the ring around (6, 5) (overdrawn by nothing later): (10, 5).
  EXPECT_EQ(pixelAt(target, 10, 5), (Rgb{60, 50, 1}));
  // Ring around (10, 0): its left point (6, 0).
  EXPECT_EQ(pixelAt(target, 6, 0), (Rgb{100, 0, 1}));
  EXPECT_EQ(progress.starts, (std::vector<std::int32_t>{8}));
  EXPECT_EQ(progress.steps, (std::vector<std::int32_t>{5, 10}));
  EXPECT_EQ(progress.ends, 1);
}

TEST(Mosaic, CircelizeSamplesWhatItHasDrawn) {
  // Step 4, radius 4: the ring around (1, 4) passes through the next centre (5, 4), so on
  // itself that ring takes the colour just drawn there, while a separate sample does not.
  cDIBSection picture;
  picture.Create(12, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) setPixel(picture, x, y, {x * 10, y * 10, 1});
  cDIBSection live = copyOf(picture), apart = copyOf(picture);
  subEffectCircelize(live, live, 4, 4, 1);
  subEffectCircelize(apart, picture, 4, 4, 1);
  EXPECT_EQ(pixelAt(live, 5, 0), (Rgb{10, 40, 1}));  // top point of the ring around (5, 4)
  EXPECT_EQ(pixelAt(apart, 5, 0), (Rgb{50, 40, 1}));

  // One pixel high: one ring, then the loop ends.
  cDIBSection line = filled(12, 1, {50, 60, 70});
  setPixel(line, 5, 0, {1, 2, 3});
  subEffectCircelize(line, line, 5, 4, 1);
  EXPECT_EQ(pixelAt(line, 1, 0), (Rgb{1, 2, 3}));
  EXPECT_EQ(pixelAt(line, 9, 0), (Rgb{1, 2, 3}));
  EXPECT_EQ(pixelAt(line, 10, 0), (Rgb{50, 60, 70}));
}

TEST(Mosaic, CircelizeNeverHangsOrLeavesThePicture) {
  cDIBSection picture = randomPicture(3, 3, 5);
  const cDIBSection before = copyOf(picture);
  subEffectCircelize(picture, picture, 0, 4, 1);
  EXPECT_EQ(rgbBytes(picture), rgbBytes(before));
  cDIBSection narrow = randomPicture(1, 20, 6);
  const cDIBSection narrowBefore = copyOf(narrow);
  // Centres off a one-pixel-wide picture with rings wider than it is high: none touches it.
  subEffectCircelize(narrow, narrow, 5, 30, 3);
  EXPECT_EQ(rgbBytes(narrow), rgbBytes(narrowBefore));
  // A sample smaller than the target: the centres (1, 5), (1, 10) ... are off it, so the
  // rings keep the colour they started with, black; a ring of radius 2 meets column 0
  // two rows above and below its centre.
  cDIBSection other = randomPicture(2, 2, 7);
  subEffectCircelize(narrow, other, 5, 2, 1);
  EXPECT_EQ(pixelAt(narrow, 0, 3), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(narrow, 0, 17), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(narrow, 0, 5), pixelAt(narrowBefore, 0, 5));
  EXPECT_EQ(narrow.Width(), 1);
  EXPECT_EQ(narrow.Height(), 20);
}
