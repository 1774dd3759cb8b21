/*
 * Exercises cImageProcessDIB, the picture filter class: its kernel and weight properties and the
 * errors that invalid writes raise, each convolution, rank, emboss and unsharp filter type traced
 * on small pictures, and the blending, colour, noise, dithering and palette operations with their
 * progress reports. Most tests build bitmaps through the fixtures, run one operation on a copy and
 * compare bytes or single pixels with values worked out by hand. Two plain references written
 * here, a column-first convolution and a byte-by-byte filter, are checked against the class over
 * pictures whose bytes often sit at 0 and 255 and whose sizes straddle the filters' borders. Error
 * results are compared as AppError numbers read through errorOf.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include "PictureFixtures.h"
#include "core/AppError.h"
#include "effects/ColourHelpers.h"
#include "effects/SharedRandom.h"
#include "effects/cImageProcessDIB.h"
#include "effects/cPalette.h"

using namespace fixtures;

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

Rgb grey(int v) { return {v, v, v}; }

// Runs the call and returns the number of the AppError it throws, or 0 when it returns normally,
// so a test can compare an error code in one expression; exceptions of any other type pass
// straight through and fail the test.
long errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const AppError& e) {
    return e.number;
  }
  return 0;
}

// A working bitmap of the picture's size holding other pixels, so that whatever the
// filter leaves unwritten in it shows.
cDIBSection unrelatedBuffer(const cDIBSection& picture) {
  // A fixed seed keeps runs repeatable; the buffer shares only the picture's size, not its bytes.
  return randomPicture(picture.Width(), picture.Height(), 999);
}

// Runs one filter type on a picture with a second bitmap as buffer, as the effects do.
cDIBSection filtered(const cDIBSection& picture, int type) {
  // The picture is copied so the caller keeps the input to compare with, while the filter works in
  // place on the copy.
  cDIBSection image = copyOf(picture);
  cDIBSection buffer = unrelatedBuffer(picture);
  cImageProcessDIB filter;
  filter.setFilterType(type);
  // EXPECT_TRUE records a failed run but still lets the bitmap be returned and compared.
  EXPECT_TRUE(filter.ProcessImage(image, buffer));
  return image;
}

}  // namespace

TEST(FilterClassProperties, FreshObjectDoesNothingAndReadsZero) {
  // A filter with no type set: ProcessImage returns false and leaves the image as it was, size and
  // weight read 0, and reading even the centre cell (0, 0) raises error 9.
  cImageProcessDIB filter;
  cDIBSection image = filled(4, 4, grey(9)), buffer = filled(4, 4, grey(1));
  EXPECT_FALSE(filter.ProcessImage(image, buffer));
  EXPECT_EQ(rgbBytes(image), rgbBytes(filled(4, 4, grey(9))));
  EXPECT_EQ(filter.FilterArraySize(), 0);
  EXPECT_EQ(filter.FilterWeight(), 0);
  EXPECT_EQ(errorOf([&] { (void)filter.FilterValue(0, 0); }), 9);
}

TEST(FilterClassProperties, InvalidWritesRaiseTheirErrorsAndChangeNothing) {
  cImageProcessDIB filter;
  // Type 5 gives a known state (size 3, centre 15, weight 7) to check after every failing write.
  // Sizes are checked for evenness before range: 4, 0 and -2 give 0x80040519, while the odd 1, 11
  // and -3 give 0x8004051A; a cell outside the half-width of 1 gives 9.
  filter.setFilterType(5);
  struct Case {
    std::function<void()> write;
    long number;
    const char* description;
  } cases[] = {
      {[&] { filter.setFilterType(0); }, 0x8004051AL, "Invalid filter types."},
      {[&] { filter.setFilterType(14); }, 0x8004051AL, "Invalid filter types."},
      {[&] { filter.setFilterArraySize(4); }, 0x80040519L, "Size must be an odd number"},
      {[&] { filter.setFilterArraySize(0); }, 0x80040519L, "Size must be an odd number"},
      {[&] { filter.setFilterArraySize(-2); }, 0x80040519L, "Size must be an odd number"},
      {[&] { filter.setFilterArraySize(1); }, 0x8004051AL, "Invalid size.  Size should be an odd number from 3 to 9"},
      {[&] { filter.setFilterArraySize(11); }, 0x8004051AL, "Invalid size.  Size should be an odd number from 3 to 9"},
      {[&] { filter.setFilterArraySize(-3); }, 0x8004051AL, "Invalid size.  Size should be an odd number from 3 to 9"},
      {[&] { filter.setFilterValue(2, 0, 1); }, 9, ""},
  };
  for (const Case& c : cases) {
    try {
      c.write();
      ADD_FAILURE() << "no error for " << c.description;
    } catch (const AppError& e) {
      EXPECT_EQ(e.number, c.number);
      // An empty description means only the number is checked.
      if (*c.description) {
        EXPECT_EQ(e.description, QString::fromLatin1(c.description));
      }
    }
    // Each failed write must leave type, size, centre and weight exactly as type 5 set them.
    EXPECT_EQ(filter.filterType(), 5);
    EXPECT_EQ(filter.FilterArraySize(), 3);
    EXPECT_EQ(filter.FilterValue(0, 0), 15);
    EXPECT_EQ(filter.FilterWeight(), 7);
  }
  // Valid sizes are then taken in turn; after each resize the new corner reads 0, even for size 3,
  // where the sharpen kernel had -1, and the weight is left at 7.
  for (int size : {3, 5, 7, 9}) {
    filter.setFilterArraySize(size);
    EXPECT_EQ(filter.FilterArraySize(), size);
    EXPECT_EQ(filter.FilterValue(size / 2, -(size / 2)), 0);
    EXPECT_EQ(filter.FilterWeight(), 7);
  }
}

// centre is FilterValue(0, 0), edge is (1, 0) and corner is (h, -h) with h the half-width. Where
// every kind of cell is shown, the weight is the kernel's sum: 3 × 3 blur gives 9, soften 4 + 4 +
// 4 = 12, sharpen 15 − 8 = 7, type 6 gives 5 − 4 = 1.
TEST(FilterClassProperties, KernelsAndWeightsOfTheTypes) {
  struct Case {
    int type, size, centre, edge, corner, weight;
  } cases[] = {
      {1, 3, 1, 1, 1, 9},   {2, 5, 1, 1, 1, 25},   {3, 3, 4, 1, 1, 12},
      {4, 5, 12, 2, 1, 44}, {5, 3, 15, -1, -1, 7}, {6, 3, 5, -1, 0, 1},
  };
  for (const Case& c : cases) {
    cImageProcessDIB filter;
    filter.setFilterType(c.type);
    const int h = c.size / 2;
    EXPECT_EQ(filter.FilterArraySize(), c.size) << c.type;
    EXPECT_EQ(filter.FilterValue(0, 0), c.centre) << c.type;
    EXPECT_EQ(filter.FilterValue(1, 0), c.edge) << c.type;
    EXPECT_EQ(filter.FilterValue(h, -h), c.corner) << c.type;
    EXPECT_EQ(filter.FilterWeight(), c.weight) << c.type;
  }
  // Emboss (type 8) has -1 at (-1, -1), +1 at (1, 1) and 0 on the other diagonal, with weight 1,
  // so a flat area sums to 0.
  cImageProcessDIB emboss;
  emboss.setFilterType(8);
  EXPECT_EQ(emboss.FilterValue(-1, -1), -1);
  EXPECT_EQ(emboss.FilterValue(1, 1), 1);
  EXPECT_EQ(emboss.FilterValue(1, -1), 0);
  EXPECT_EQ(emboss.FilterWeight(), 1);
}

TEST(FilterClassKernels, BlurOfThreeByThreeChangesOnlyTheCentre) {
  const cDIBSection picture = fromRows(
      {{grey(10), grey(20), grey(30)}, {grey(40), grey(50), {60, 61, 62}}, {grey(70), grey(80), {91, 92, 93}}});
  const cDIBSection out = filtered(picture, 1);
  // (10+20+30+40+50+60+70+80+91) / 9 = 50.1 -> 50, green 451/9 -> 50, blue 453/9 -> 50
  EXPECT_EQ(pixelAt(out, 1, 1), (Rgb{50, 50, 50}));
  // Only (1, 1) has a full 3 × 3 neighbourhood; the ring around it must come back as the picture
  // had it, not as the unrelated buffer held it.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      if (x != 1 || y != 1) {
        EXPECT_EQ(pixelAt(out, x, y), pixelAt(picture, x, y));
      }
}

TEST(FilterClassKernels, SoftenSpreadsOneWhitePixel) {
  cDIBSection picture = filled(5, 5, kBlack);
  setPixel(picture, 2, 2, kWhite);
  const cDIBSection out = filtered(picture, 3);
  // Type 3 on a lone white pixel: the centre gets 4 × 255 / 12 = 85 and each of its eight
  // neighbours 255 / 12 = 21.25, truncated to 21.
  EXPECT_EQ(pixelAt(out, 2, 2), grey(85));
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 3; ++x)
      if (x != 2 || y != 2) {
        EXPECT_EQ(pixelAt(out, x, y), grey(21)) << x << "," << y;
      }
  // (0, 0) lies on the border, so it is never written and stays black.
  EXPECT_EQ(pixelAt(out, 0, 0), kBlack);
}

TEST(FilterClassKernels, EmbossOnAFlatPicture) {
  const cDIBSection out = filtered(filled(4, 4, {100, 200, 10}), 8);
  // Inner pixels of a flat picture sum to 0 in every channel and become 127; border pixels keep
  // their bytes plus 127, capped: 100 → 227, 200 → 255, 10 → 137.
  EXPECT_EQ(pixelAt(out, 1, 1), grey(127));
  EXPECT_EQ(pixelAt(out, 2, 2), grey(127));
  EXPECT_EQ(pixelAt(out, 0, 0), (Rgb{227, 255, 137}));
  EXPECT_EQ(pixelAt(out, 3, 2), (Rgb{227, 255, 137}));
}

TEST(FilterClassKernels, EmbossComparesUpperRightWithLowerLeft) {
  // Centre (1,1): upper-right neighbour (2,0), lower-left (0,2) on the screen.
  cDIBSection brighterUp = filled(3, 3, grey(50));
  // setPixel counts y from the top while memory rows count from the bottom, so screen (2, 0) is
  // memory row 2 and meets the +1 cell at (1, 1): 90 − 50 = 40, plus 127.
  setPixel(brighterUp, 2, 0, grey(90));
  EXPECT_EQ(pixelAt(filtered(brighterUp, 8), 1, 1), grey(40 + 127));
  cDIBSection brighterDown = filled(3, 3, grey(50));
  setPixel(brighterDown, 0, 2, grey(90));
  // The lower-left pixel meets the -1 cell: 50 − 90 = -40 is limited to 0 before 127 is added,
  // leaving plain 127.
  EXPECT_EQ(pixelAt(filtered(brighterDown, 8), 1, 1), grey(127));
}

TEST(FilterClassKernels, SharpenOfAStep) {
  // Centre 15, the others -1, weight 7.
  cDIBSection picture = filled(3, 3, grey(100));
  setPixel(picture, 1, 1, grey(107));
  // (15 × 107 − 8 × 100) / 7 = 805 / 7 = 115.
  EXPECT_EQ(pixelAt(filtered(picture, 5), 1, 1), grey((15 * 107 - 800) / 7));
  setPixel(picture, 1, 1, grey(20));
  // 15 × 20 − 800 = -500, limited to 0, so the centre turns black.
  EXPECT_EQ(pixelAt(filtered(picture, 5), 1, 1), kBlack);
}

TEST(FilterClassKernels, UnsharpKeepsFlatPicturesAndTheBorder) {
  const cDIBSection flat = filled(5, 4, {12, 130, 250});
  // Unsharp computes 2 × pixel − the 3 × 3 mean, so a flat picture gives 2v − v = v.
  EXPECT_EQ(rgbBytes(filtered(flat, 7)), rgbBytes(flat));

  const cDIBSection picture = randomPicture(6, 5, 3);
  // Here the buffer starts as a copy of the picture; the top and bottom rows must still come back
  // unchanged.
  cDIBSection image = copyOf(picture), buffer = copyOf(picture);
  cImageProcessDIB filter;
  filter.setFilterType(7);
  EXPECT_TRUE(filter.ProcessImage(image, buffer));
  for (int x = 0; x < 6; ++x) {
    EXPECT_EQ(pixelAt(image, x, 0), pixelAt(picture, x, 0));
    EXPECT_EQ(pixelAt(image, x, 4), pixelAt(picture, x, 4));
  }
  // After the run the filter reads back type 7 with a 3 × 3 kernel holding 1 at (1, 1) and a
  // weight of 0.
  EXPECT_EQ(filter.filterType(), 7);
  EXPECT_EQ(filter.FilterArraySize(), 3);
  EXPECT_EQ(filter.FilterValue(1, 1), 1);
  EXPECT_EQ(filter.FilterWeight(), 0);

  // A bright centre on grey 100: 2 x 190 - (800 + 190) / 9 = 380 - 110 -> 255.
  cDIBSection spot = filled(3, 3, grey(100));
  setPixel(spot, 1, 1, grey(190));
  EXPECT_EQ(pixelAt(filtered(spot, 7), 1, 1), grey(255));
  setPixel(spot, 1, 1, grey(120));
  // 2 × 120 = 240, minus (800 + 120) / 9 = 102.2, truncated to 102, gives 138.
  EXPECT_EQ(pixelAt(filtered(spot, 7), 1, 1), grey(240 - 102));
}

TEST(FilterClassKernels, RankFiltersRemoveOutliers) {
  cDIBSection bright = filled(5, 5, grey(60));
  setPixel(bright, 2, 2, kWhite);
  // Type 10 keeps each neighbourhood's lowest byte, so a lone white pixel among 60s vanishes; type
  // 11 keeps the highest, which removes a lone black one; the mean (type 9) of a flat picture is
  // the picture.
  EXPECT_EQ(rgbBytes(filtered(bright, 10)), rgbBytes(filled(5, 5, grey(60))));
  cDIBSection dark = filled(5, 5, grey(60));
  setPixel(dark, 2, 2, kBlack);
  EXPECT_EQ(rgbBytes(filtered(dark, 11)), rgbBytes(filled(5, 5, grey(60))));
  EXPECT_EQ(rgbBytes(filtered(filled(4, 4, grey(33)), 9)), rgbBytes(filled(4, 4, grey(33))));
  // Mean truncates: (8 x 60 + 255) / 9 = 81.6 -> 81 at the centre and its neighbours.
  EXPECT_EQ(pixelAt(filtered(bright, 9), 1, 1), grey(81));
  // (0, 0) lies on the border, so it keeps 60 even though the mean at (1, 1) moved.
  EXPECT_EQ(pixelAt(filtered(bright, 9), 0, 0), grey(60));
}

TEST(FilterClassKernels, PicturesWithoutInnerPixelsStayAsTheyAre) {
  ProgressRecorder progress;
  // At two pixels wide no pixel has a full neighbourhood for any kernel size, so every type must
  // return true and change nothing.
  const cDIBSection narrow = randomPicture(2, 6, 5);
  for (int type : {1, 4, 9, 13}) {
    cDIBSection image = copyOf(narrow), buffer = copyOf(narrow);
    cImageProcessDIB filter;
    filter.setFilterType(type);
    if (type == 13) {
      filter.setFilterArraySize(3);  // weight 0, but no pixel reaches the division
    }
    EXPECT_TRUE(filter.ProcessImage(image, buffer));
    EXPECT_EQ(rgbBytes(image), rgbBytes(narrow)) << type;
  }
  // Even with no inner pixel, each of the four runs reports one start and one end.
  EXPECT_EQ(progress.starts.size(), 4u);
  EXPECT_EQ(progress.ends, 4);
}

TEST(FilterClassKernels, CustomFilterWithWeightZeroRaisesDivisionByZero) {
  const cDIBSection picture = randomPicture(5, 5, 8);
  cDIBSection image = copyOf(picture), buffer = copyOf(picture);
  cImageProcessDIB filter;
  filter.setFilterType(13);
  filter.setFilterArraySize(3);
  filter.setFilterValue(0, 0, 1);
  // The weight stays 0, so the division raises error 11, and the image must still equal the
  // picture afterwards.
  EXPECT_EQ(errorOf([&] { filter.ProcessImage(image, buffer); }), 11);
  EXPECT_EQ(rgbBytes(image), rgbBytes(picture));
}

TEST(FilterClassKernels, CustomFilterAndSumOverflow) {
  const cDIBSection picture =
      fromRows({{grey(1), grey(2), grey(3)}, {grey(4), grey(5), grey(6)}, {grey(7), grey(8), grey(9)}});
  cDIBSection image = copyOf(picture), buffer = copyOf(picture);
  cImageProcessDIB filter;
  filter.setFilterType(13);
  filter.setFilterArraySize(3);
  filter.setFilterValue(1, 0, 4);  // right neighbour x 4
  filter.setFilterWeight(2);
  EXPECT_TRUE(filter.ProcessImage(image, buffer));
  // The centre (1, 1) has 6 as its right neighbour and every other cell is 0: 6 × 4 / 2 = 12.
  EXPECT_EQ(pixelAt(image, 1, 1), grey(12));

  // 2147483647 × 200 does not fit in 32 bits, so the sum overflows and the run raises error 6.
  filter.setFilterValue(1, 0, 2147483647);
  filter.setFilterWeight(1);
  cDIBSection big = filled(3, 3, grey(200)), bigBuffer = filled(3, 3, grey(200));
  EXPECT_EQ(errorOf([&] { filter.ProcessImage(big, bigBuffer); }), 6);
}

TEST(FilterClassKernels, BitmapsOfDifferentSizesRaiseAnIndexError) {
  cDIBSection image = filled(5, 5, grey(1)), buffer = filled(4, 5, grey(1));
  cImageProcessDIB filter;
  filter.setFilterType(1);
  // A 4-wide buffer with a 5-wide image raises error 9.
  EXPECT_EQ(errorOf([&] { filter.ProcessImage(image, buffer); }), 9);
}

// A direct reading of the convolution with the columns as the outer loop, to show that
// the class's own loop order does not change the result.
cDIBSection convolvedByColumns(const cDIBSection& picture, const cImageProcessDIB& filter) {
  // out starts as the picture, so the border stays; each sum reads only the unfiltered picture,
  // never out, so finished pixels never feed later ones.
  cDIBSection out = copyOf(picture);
  const int h = filter.FilterArraySize() / 2;
  for (int x = h; x < picture.Width() - h; ++x)
    for (int y = h; y < picture.Height() - h; ++y)
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int iX = -h; iX <= h; ++iX)
          for (int iY = -h; iY <= h; ++iY)
            sum += picture.scanLine(y + iY)[3 * (x + iX) + c] * filter.FilterValue(iX, iY);
        // The int division truncates toward zero before the result is limited to 0..255, e.g. -17
        // / 4 = -4 → 0.
        out.scanLine(y)[3 * x + c] = std::uint8_t(std::clamp(sum / filter.FilterWeight(), 0, 255));
      }
  return out;
}

TEST(FilterClassKernels, NeighbourhoodFiltersDoNotDependOnTheLoopOrder) {
  // Wider than one strip of columns and not square, so rows and columns differ.
  const cDIBSection picture = randomPicture(150, 7, 11);
  // Types 1 to 6 use their built-in kernels; the asymmetric custom kernel below would expose
  // swapped x and y or a mirrored offset that symmetric kernels hide.
  for (int type : {1, 2, 3, 4, 5, 6}) {
    cImageProcessDIB filter;
    filter.setFilterType(type);
    EXPECT_EQ(rgbBytes(filtered(picture, type)), rgbBytes(convolvedByColumns(picture, filter))) << type;
  }
  cImageProcessDIB asymmetric;
  asymmetric.setFilterType(13);
  asymmetric.setFilterArraySize(5);
  asymmetric.setFilterValue(-2, 1, 3);
  asymmetric.setFilterValue(1, -1, -2);
  asymmetric.setFilterValue(0, 2, 5);
  asymmetric.setFilterWeight(4);
  cDIBSection image = copyOf(picture), buffer = copyOf(picture);
  asymmetric.ProcessImage(image, buffer);
  EXPECT_EQ(rgbBytes(image), rgbBytes(convolvedByColumns(picture, asymmetric)));
}

TEST(FilterClassKernels, ProgressRunsOverTheColumns) {
  ProgressRecorder progress;
  const cDIBSection picture = randomPicture(7, 4, 2);
  filtered(picture, 1);
  // The 7-wide picture has inner columns 1 to 5; the run starts with a total of 3 × 6 − 3 = 15 and
  // steps by 3, one step per inner column.
  ASSERT_EQ(progress.starts, std::vector<std::int32_t>({3 * 6 - 3}));
  EXPECT_EQ(progress.steps, std::vector<std::int32_t>({3, 6, 9, 12, 15}));
  EXPECT_EQ(progress.lastText, QStringLiteral("Progressing image, please wait..."));
  EXPECT_EQ(progress.ends, 1);
}

TEST(FilterClassKernels, AddImagesBlendsWithLimits) {
  cDIBSection from = filled(2, 2, {10, 20, 30}), to = filled(2, 2, {100, 100, 100});
  cImageProcessDIB filter;
  // With all factors 0, AddImages returns false yet still writes: each byte becomes 0 × from + 0 ×
  // to = 0.
  EXPECT_FALSE(filter.AddImages(from, to, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(pixelAt(to, 1, 1), kBlack);
  to = filled(2, 2, {100, 100, 100});
  // The arguments are the from factor and the from red, green and blue offsets, then the to factor
  // and the to offsets: red (10 − 50) + 100 = 60, green 25 + 100 = 125, blue 30 + 300 = 330,
  // limited to 255.
  filter.AddImages(from, to, 1, -50, 5, 0, 1, 0, 0, 200);
  EXPECT_EQ(pixelAt(to, 0, 1), (Rgb{60, 125, 255}));
  // to now holds {60, 125, 255}, but its factor is 0: red 10 − 100 = -90 → 0, green 20, blue 30.
  filter.AddImages(from, to, 1, -100, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(pixelAt(to, 0, 0), (Rgb{0, 20, 30}));
}

TEST(FilterClassColours, GrayScaleTable) {
  const cDIBSection picture = fromRows({{kWhite, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, kBlack}});
  cDIBSection out = copyOf(picture);
  cImageProcessDIB().GrayScale(out);
  // White and black map to themselves; the three primaries give 57 + 180 + 18 = 255.
  const int expected[] = {255, 57, 180, 18, 0};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(pixelAt(out, x, 0), grey(expected[x])) << x;
}

TEST(FilterClassColours, FadeTable) {
  struct Case {
    int amount, value, expected;
  } cases[] = {{240, 255, 240}, {240, 0, 0}, {240, 100, 94}, {255, 77, 77}, {0, 200, 0}};
  // Each byte becomes value × amount / 255, truncated: 100 × 240 / 255 = 94.1 → 94; an amount of
  // 255 keeps the byte and 0 gives black.
  for (const Case& c : cases) {
    cDIBSection out = filled(2, 2, grey(c.value));
    cImageProcessDIB().Fade(out, c.amount);
    EXPECT_EQ(pixelAt(out, 1, 0), grey(c.expected)) << c.amount << " " << c.value;
  }
  cDIBSection tooMuch = filled(2, 2, grey(255));
  // Amounts outside 0..255, here 300 and -1, raise error 6.
  EXPECT_EQ(errorOf([&] { cImageProcessDIB().Fade(tooMuch, 300); }), 6);
  cDIBSection negative = filled(2, 2, grey(255));
  EXPECT_EQ(errorOf([&] { cImageProcessDIB().Fade(negative, -1); }), 6);
}

TEST(FilterClassColours, LightenTable) {
  struct Case {
    Rgb in;
    int amount;
    Rgb expected;
  } cases[] = {
      {grey(100), 20, grey(120)}, {kWhite, 20, kWhite},       {kBlack, 20, kBlack},
      {grey(200), 50, kWhite},    {grey(100), -50, grey(50)},
  };
  // Lighten scales HSL lightness by 1 + amount / 100 and caps it at 1: grey 100 at +20 gives 120,
  // grey 200 at +50 passes 1 and becomes white, and black has lightness 0 and stays black.
  for (const Case& c : cases) {
    cDIBSection out = filled(3, 2, c.in);
    cImageProcessDIB().Lighten(out, c.amount);
    EXPECT_EQ(pixelAt(out, 2, 1), c.expected) << c.in.red << " " << c.amount;
  }
  cDIBSection out = filled(3, 2, {200, 40, 40});
  // -300 would scale lightness by 1 − 3 = -2; the call raises error 6.
  EXPECT_EQ(errorOf([&] { cImageProcessDIB().Lighten(out, -300); }), 6);
}

TEST(FilterClassColours, ColouriseTakesTheHue) {
  const cDIBSection picture = fromRows({{kBlack, kWhite, grey(100), {0, 0, 255}}});
  cDIBSection out = copyOf(picture);
  cImageProcessDIB().Colourise(out, 2.0f, 0.9f);  // green
  // Black and white keep their colour whatever the hue.
  EXPECT_EQ(pixelAt(out, 0, 0), kBlack);
  EXPECT_EQ(pixelAt(out, 1, 0), kWhite);
  // Grey 100: lightness 0.392, saturation 0.5 -> green 150, the others 50.
  EXPECT_EQ(pixelAt(out, 2, 0), (Rgb{50, 150, 50}));
  // Pure blue keeps saturation 1 and lightness 0.5 and only turns its hue, so it becomes pure
  // green; the 0.9 passed in is not what sets the saturation, as the round-trip test below shows.
  EXPECT_EQ(pixelAt(out, 3, 0), (Rgb{0, 255, 0}));
  cDIBSection outOfRange = filled(2, 1, {0, 0, 255});
  // A hue of 7 raises error 6, while -0.7 and 4.99 are accepted in the round-trip test.
  EXPECT_EQ(errorOf([&] { cImageProcessDIB().Colourise(outOfRange, 7.0f, 0.5f); }), 6);
}

TEST(FilterClassColours, NoiseStaysWithinItsRange) {
  const cDIBSection picture = randomPicture(9, 6, 4);
  cDIBSection none = copyOf(picture);
  // An amount of 0 leaves every byte as it was.
  cImageProcessDIB().AddNoise(none, 0, false);
  EXPECT_EQ(rgbBytes(none), rgbBytes(picture));
  cDIBSection allLeftAlone = copyOf(picture);
  // With the flag true, an amount of 100 leaves this picture unchanged too.
  cImageProcessDIB().AddNoise(allLeftAlone, 100, true);
  EXPECT_EQ(rgbBytes(allLeftAlone), rgbBytes(picture));

  const cDIBSection mid = filled(20, 20, grey(128));
  cDIBSection noisy = copyOf(mid);
  // Seeding the shared generator makes the noise repeatable: the same seed must give the same
  // bytes below.
  subSeedRandom(77);
  cImageProcessDIB().AddNoise(noisy, 40, false);
  int changed = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const Rgb c = pixelAt(noisy, x, y);
      for (int v : {c.red, c.green, c.blue}) {
        // With amount 40 every byte stays within 103..154 around 128, and more than a quarter of
        // the 1200 bytes must change.
        EXPECT_GE(v, 128 - 25);
        EXPECT_LE(v, 128 + 26);
        changed += v != 128;
      }
    }
  EXPECT_GT(changed, 300);
  cDIBSection again = copyOf(mid);
  subSeedRandom(77);
  cImageProcessDIB().AddNoise(again, 40, false);
  EXPECT_EQ(rgbBytes(again), rgbBytes(noisy));
}

TEST(FilterClassColours, LightestAndDarkestOfTwo) {
  const cDIBSection picture = randomPicture(4, 3, 9);
  cDIBSection same = copyOf(picture), copy = copyOf(picture);
  // Combining a picture with itself, lightest or darkest, changes nothing.
  cImageProcessDIB().AddLightest(copy, same);
  cImageProcessDIB().AddDarkest(copy, same);
  EXPECT_EQ(rgbBytes(same), rgbBytes(picture));

  cDIBSection black = filled(2, 1, kBlack), to = fromRows({{{255, 0, 0}, kBlack}});
  // With an all-black source AddLightest leaves the target all black, its red pixel included; with
  // an all-white source AddDarkest leaves it all white.
  cImageProcessDIB().AddLightest(black, to);
  EXPECT_EQ(rgbBytes(to), rgbBytes(filled(2, 1, kBlack)));
  cDIBSection white = filled(2, 1, kWhite), to2 = fromRows({{{255, 0, 0}, kBlack}});
  cImageProcessDIB().AddDarkest(white, to2);
  EXPECT_EQ(rgbBytes(to2), rgbBytes(filled(2, 1, kWhite)));
}

TEST(FilterClassColours, BlackAndWhiteThresholds) {
  struct Case {
    cDIBSection picture;
    cDIBSection expected;
  };
  Case cases[] = {
      {filled(5, 4, kWhite), filled(5, 4, kWhite)},
      {filled(5, 4, kBlack), filled(5, 4, kBlack)},
      // One pixel wide: a plain threshold at 128.
      {fromRows({{grey(128)}, {grey(129)}, {grey(0)}, {grey(200)}}),
       fromRows({{kBlack}, {kWhite}, {kBlack}, {kWhite}})},
  };
  // Flat black and flat white pictures come back as they were.
  for (Case& c : cases) {
    cDIBSection to = copyOf(c.picture);
    cImageProcessDIB().BlackAndWhite(c.picture, to);
    EXPECT_EQ(rgbBytes(to), rgbBytes(c.expected));
    // BlackAndWhite writes its result to both bitmaps: the source must end equal to it as well.
    EXPECT_EQ(rgbBytes(c.picture), rgbBytes(c.expected));
  }
}

TEST(FilterClassColours, BlackAndWhiteDiffusesAlongTheColumns) {
  // One row (the bottom one in memory). Column 0 grey 100 -> black, error 100; column 1
  // receives 7 x 100 / 16 = 43: 100 + 43 = 143 -> white, error 127 - 143 = -16; column 2
  // receives -7: 121 -> black (its error is not passed on: last two columns).
  cDIBSection from = fromRows({{grey(100), grey(100), grey(128), grey(20)}});
  cDIBSection to = copyOf(from);
  cImageProcessDIB().BlackAndWhite(from, to);
  EXPECT_EQ(rgbBytes(to), rgbBytes(fromRows({{kBlack, kWhite, kBlack, kBlack}})));

  // Two rows: the share sent to the row above (memory row 1) in the same column is 5/16.
  // Column 1 bottom 120 -> black, error 120; up: 5 x 120 / 16 = 37 added to 100 -> 137.
  cDIBSection two = fromRows({{grey(0), grey(100), grey(0)}, {grey(0), grey(120), grey(0)}});
  cDIBSection twoTo = copyOf(two);
  cImageProcessDIB().BlackAndWhite(two, twoTo);
  // Column 1 is the last column of a 3-wide picture; it still takes the share from below.
  EXPECT_EQ(pixelAt(twoTo, 1, 0), kWhite);
  EXPECT_EQ(pixelAt(twoTo, 1, 1), kBlack);
}

TEST(FilterClassColours, ColourOperationsReportOneStepPerColumn) {
  ProgressRecorder progress;
  cDIBSection picture = randomPicture(4, 3, 1);
  cImageProcessDIB().Fade(picture, 100);
  // Fade on a 4-wide picture starts with 9 = 3 × (4 − 1) and steps 0, 3, 6, 9, one step per column
  // counted from column 0, in bytes.
  EXPECT_EQ(progress.starts, std::vector<std::int32_t>({9}));
  EXPECT_EQ(progress.steps, std::vector<std::int32_t>({0, 3, 6, 9}));
  EXPECT_EQ(progress.ends, 1);
}

TEST(FilterClassColours, ApplyPaletteWithEveryColourChangesNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("colours.pal"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file holds a PAL header line and then three colours, one per line.
    file.write("PAL\r\n10 20 30\r\n200 100 0\r\n0 0 0\r\n");
  }
  cPalette palette;
  ASSERT_TRUE(palette.LoadFromFile(path));
  const cDIBSection picture = fromRows({{{10, 20, 30}, {0, 0, 0}}, {{200, 100, 0}, {10, 20, 30}}});
  cDIBSection from = copyOf(picture), to = filled(2, 2, kWhite);
  // Every pixel's colour is a palette entry, so to must become the picture exactly and from must
  // stay as it was.
  cImageProcessDIB().ApplyPalette(from, to, palette);
  EXPECT_EQ(rgbBytes(to), rgbBytes(picture));
  EXPECT_EQ(rgbBytes(from), rgbBytes(picture));

  // Near colours snap to their entry.
  cDIBSection nearFrom = fromRows({{{12, 19, 30}, {1, 1, 0}}}), nearTo = filled(2, 1, kWhite);
  cImageProcessDIB().ApplyPalette(nearFrom, nearTo, palette);
  EXPECT_EQ(rgbBytes(nearTo), rgbBytes(fromRows({{{10, 20, 30}, kBlack}})));

  cPalette empty;
  cDIBSection a = filled(2, 2, kWhite), b = filled(2, 2, kWhite);
  // An empty palette raises error 9.
  EXPECT_EQ(errorOf([&] { cImageProcessDIB().ApplyPalette(a, b, empty); }), 9);
}

namespace {

// Pictures whose bytes often sit at 0 and 255, so that every filter's limits are reached,
// in sizes around the filters' borders and the column strips: one pixel wide or high, just
// wide enough for an inner pixel, odd widths (padded rows) and widths past a strip.
std::vector<cDIBSection> picturesAtTheLimits() {
  const int sizes[][2] = {{1, 1}, {1, 6}, {7, 1}, {2, 2}, {3, 3}, {5, 5}, {6, 4}, {63, 5}, {65, 3}, {131, 6}};
  std::vector<cDIBSection> pictures;
  unsigned seed = 100;
  for (const auto& size : sizes) {
    cDIBSection dib;
    // Only the 3 × Width pixel bytes of each row are written.
    dib.Create(size[0], size[1]);
    std::mt19937 random(seed++);
    for (int r = 0; r < dib.Height(); ++r)
      for (int i = 0; i < 3 * dib.Width(); ++i) {
        // On average one byte in four is forced to a limit: 0 when pick is 0, 255 when it is 1,
        // otherwise a random byte.
        const unsigned pick = random() % 8;
        dib.scanLine(r)[i] = std::uint8_t(pick == 0 ? 0 : pick == 1 ? 255 : random() & 255);
      }
    pictures.push_back(std::move(dib));
  }
  return pictures;
}

// Used as a blend source so that every from byte is 255 minus its to byte, which lets each
// expected byte follow from one input value.
cDIBSection inverted(const cDIBSection& picture) {
  cDIBSection out = copyOf(picture);
  for (int r = 0; r < out.Height(); ++r)
    for (int i = 0; i < 3 * out.Width(); ++i) out.scanLine(r)[i] = std::uint8_t(255 - out.scanLine(r)[i]);
  return out;
}

// The filters' arithmetic read plainly, byte by byte over memory rows: the convolution sum
// divided by the weight, truncated, limited to 0..255; the rank filters over 3 x 3; emboss
// and unsharp through their blend; the outer rows and columns left as they were.
cDIBSection referenceFilter(const cDIBSection& picture, int type, const cImageProcessDIB& kernelOf) {
  // out starts as a copy, so pixels the loops never reach keep their bytes, and a picture narrower
  // or lower than 2h + 1 comes back unchanged.
  cDIBSection out = copyOf(picture);
  const int w = picture.Width(), height = picture.Height();
  const auto in = [&](int c, int r) { return int(picture.scanLine(r)[c]); };
  const bool rank = type >= 9 && type <= 11;
  // Rank filters and unsharp always use 3 × 3; every other type takes the half-width of kernelOf.
  const int h = rank || type == 7 ? 1 : kernelOf.FilterArraySize() / 2;
  for (int r = h; r < height - h; ++r)
    for (int c = 3 * h; c < 3 * (w - h); ++c) {
      long long sum = 0;
      int low = 255, high = 0;
      for (int iY = -h; iY <= h; ++iY)
        for (int iX = -h; iX <= h; ++iX) {
          const int v = in(c + 3 * iX, r + iY);
          // Sums are kept in long long so that the reference itself stays exact on the heavy
          // kernel, whose products reach 300000 × 255 = 76,500,000.
          sum += rank || type == 7 ? v : 1LL * v * kernelOf.FilterValue(iX, iY);
          low = std::min(low, v);
          high = std::max(high, v);
        }
      int value;
      // Type 9 is the truncated mean of nine bytes; 10 and 11 take the lowest and highest; 7 is 2
      // × centre minus the truncated mean; the rest divide by the weight, truncating toward zero,
      // so a negative weight flips the sign before the limit to 0..255.
      if (type == 9)
        value = int(sum / 9);
      else if (type == 10)
        value = low;
      else if (type == 11)
        value = high;
      else if (type == 7)
        value = std::clamp(2 * in(c, r) - int(sum / 9), 0, 255);
      else
        value = int(std::clamp<long long>(sum / kernelOf.FilterWeight(), 0, 255));
      out.scanLine(r)[c] = std::uint8_t(value);
    }
  if (type == 8)  // 127 added to every byte, the untouched border too
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < 3 * w; ++c) out.scanLine(r)[c] = std::uint8_t(std::min(out.scanLine(r)[c] + 127, 255));
  return out;
}

}  // namespace

TEST(FilterClassKernels, EveryFilterMatchesItsArithmeticAtTheLimits) {
  cImageProcessDIB custom;
  custom.setFilterType(13);
  custom.setFilterArraySize(5);
  custom.setFilterValue(-2, 1, 3);
  custom.setFilterValue(1, -1, -2);
  custom.setFilterValue(0, 2, 5);
  custom.setFilterValue(0, 0, 1);
  custom.setFilterWeight(4);
  cImageProcessDIB negativeWeight;
  negativeWeight.setFilterType(13);
  negativeWeight.setFilterArraySize(3);
  negativeWeight.setFilterValue(0, 0, 2);
  negativeWeight.setFilterValue(1, 1, -3);
  // The weight -2 flips each sum's sign before truncation: a sum of 7 gives -3 → 0, while a sum of
  // -7 gives 3.
  negativeWeight.setFilterWeight(-2);
  cImageProcessDIB heavy;  // sums far beyond 16 bits
  heavy.setFilterType(13);
  heavy.setFilterArraySize(3);
  heavy.setFilterValue(0, 0, 300000);
  heavy.setFilterValue(-1, 0, -299990);
  // Centre 300000 against a left neighbour of -299990: a flat area sums to 10 × v, which is then
  // divided by 1000.
  heavy.setFilterWeight(1000);
  for (const cDIBSection& picture : picturesAtTheLimits()) {
    for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
      cImageProcessDIB filter;
      filter.setFilterType(type);
      cImageProcessDIB kernelOf;
      // Type 7's reference fixes h = 1 and never reads a kernel, so kernelOf is given type 1 for
      // it.
      kernelOf.setFilterType(type == 7 ? 1 : type);
      EXPECT_EQ(rgbBytes(filtered(picture, type)), rgbBytes(referenceFilter(picture, type, kernelOf)))
          << "type " << type << ", " << picture.Width() << " x " << picture.Height();
    }
    for (cImageProcessDIB* filter : {&custom, &negativeWeight, &heavy}) {
      cDIBSection image = copyOf(picture), buffer = unrelatedBuffer(picture);
      EXPECT_TRUE(filter->ProcessImage(image, buffer));
      EXPECT_EQ(rgbBytes(image), rgbBytes(referenceFilter(picture, 13, *filter)))
          << "weight " << filter->FilterWeight() << ", " << picture.Width() << " x " << picture.Height();
      // For these custom kernels the working bitmap must end holding the same bytes as the result.
      EXPECT_EQ(rgbBytes(buffer), rgbBytes(image));
    }
  }
}

TEST(FilterClassKernels, WorkingBitmapEndsWithTheFilteredOrBlurredPicture) {
  // What the working bitmap holds afterwards: the result, the blur of unsharp masking, or
  // the convolution before emboss adds its 127.
  const cDIBSection picture = randomPicture(9, 5, 21);
  struct Case {
    int type, kernelType;
  } cases[] = {{1, 1}, {5, 5}, {10, 10}, {9, 9}, {7, 1}, {8, 8}};
  for (const Case& c : cases) {
    cDIBSection image = copyOf(picture), buffer = unrelatedBuffer(picture);
    cImageProcessDIB filter;
    filter.setFilterType(c.type);
    filter.ProcessImage(image, buffer);
    cImageProcessDIB kernelOf;
    kernelOf.setFilterType(c.kernelType);
    // Types 7 and 8 are checked as a plain type-13 convolution with kernelOf's kernel: the blur
    // for unsharp, and for emboss its own kernel without the added 127.
    const int asType = c.type == 7 || c.type == 8 ? 13 : c.type;
    EXPECT_EQ(rgbBytes(buffer), rgbBytes(referenceFilter(picture, asType, kernelOf))) << c.type;
  }
}

TEST(FilterClassColours, PerByteOperationsMatchTheirArithmetic) {
  for (const cDIBSection& picture : picturesAtTheLimits()) {
    const int w = picture.Width(), h = picture.Height();
    struct Case {
      const char* name;
      std::function<void(cDIBSection&)> run;
      std::function<int(int from, int to, int channel)> byte;  // channel 0 blue, 1 green, 2 red
    } cases[] = {
        {"fade 240", [](cDIBSection& d) { cImageProcessDIB().Fade(d, 240); },
         [](int, int v, int) { return v * 240 / 255; }},
        {"fade 0", [](cDIBSection& d) { cImageProcessDIB().Fade(d, 0); }, [](int, int, int) { return 0; }},
        {"unsharp blend",
         [&](cDIBSection& d) {
           cDIBSection from = inverted(picture);
           // Factors -1 and 2 give 2 × to − from, the blend that unsharp masking applies with the
           // blur as from.
           cImageProcessDIB().AddImages(from, d, -1, 0, 0, 0, 2, 0, 0, 0);
         },
         [](int from, int to, int) { return std::clamp(2 * to - from, 0, 255); }},
        {"emboss blend",
         [&](cDIBSection& d) {
           cDIBSection from = inverted(picture);
           // Factor 1 with offsets of 127 and a to factor of 0 gives from + 127, capped: the
           // emboss blend.
           cImageProcessDIB().AddImages(from, d, 1, 127, 127, 127, 0, 0, 0, 0);
         },
         [](int from, int, int) { return std::min(from + 127, 255); }},
        {"offsets per channel",
         [&](cDIBSection& d) {
           cDIBSection from = inverted(picture);
           // With the to factor at 0, the to offsets -7, 9 and 1000 have no effect; from gets red
           // +200, green 0 and blue +31.
           cImageProcessDIB().AddImages(from, d, 1, 200, 0, 31, 0, -7, 9, 1000);
         },
         [](int from, int, int channel) {
           return std::min(from + (channel == 2 ? 200 : channel == 1 ? 0 : 31), 255);
         }},
        {"weighted blend",
         [&](cDIBSection& d) {
           cDIBSection from = inverted(picture);
           cImageProcessDIB().AddImages(from, d, 3, -40, 2, 0, -2, 5, 0, -90);
         },
         [](int from, int to, int channel) {
           // Offsets are listed as blue, green, red to match channel = byte index mod 3.
           const int fromOffset[] = {0, 2, -40}, toOffset[] = {-90, 0, 5};
           return std::clamp(3 * (from + fromOffset[channel]) - 2 * (to + toOffset[channel]), 0, 255);
         }},
    };
    for (const Case& c : cases) {
      cDIBSection out = copyOf(picture);
      c.run(out);
      cDIBSection expected = copyOf(picture);
      for (int r = 0; r < h; ++r)
        for (int i = 0; i < 3 * w; ++i) {
          const int v = picture.scanLine(r)[i];
          // from is the inverted picture, so its byte is 255 − v; i % 3 gives the channel in blue,
          // green, red order.
          expected.scanLine(r)[i] = std::uint8_t(c.byte(255 - v, v, i % 3));
        }
      EXPECT_EQ(rgbBytes(out), rgbBytes(expected)) << c.name << ", " << w << " x " << h;
    }
  }
}

TEST(FilterClassColours, LightenAndColouriseMatchTheHslRoundTrip) {
  // Every fifth value of each part (every hue sector, greys, the saturation's two
  // formulas), then pictures at the limits; each pixel against the colour helpers' round
  // trip as the operations are defined.
  std::vector<cDIBSection> pictures = picturesAtTheLimits();
  cDIBSection lattice;
  // 52 × 52 columns by 52 rows hold every red, green and blue value in steps of 5, from 0 to 255
  // (5 × 51 = 255).
  lattice.Create(52 * 52, 52);
  for (int r = 0; r < 52; ++r)
    for (int g = 0; g < 52; ++g)
      for (int b = 0; b < 52; ++b) setPixel(lattice, g * 52 + b, r, {5 * r, 5 * g, 5 * b});
  pictures.push_back(std::move(lattice));
  struct Case {
    const char* name;
    std::function<void(cDIBSection&)> run;
    std::function<void(float& hue, float& saturation, float& lightness)> change;
  } cases[] = {
      {"lighten 20", [](cDIBSection& d) { cImageProcessDIB().Lighten(d, 20); },
       [](float&, float&, float& l) { l = std::min(float(l * (1.0 + 20 / 100.0)), 1.0f); }},
      {"lighten -40", [](cDIBSection& d) { cImageProcessDIB().Lighten(d, -40); },
       [](float&, float&, float& l) { l = std::min(float(l * (1.0 + -40 / 100.0)), 1.0f); }},
      {"colourise 2", [](cDIBSection& d) { cImageProcessDIB().Colourise(d, 2.0f, 0.9f); },
       [](float& h, float& s, float&) {
         // Only where the helper returns a hue of exactly 0, greys included, is saturation set to
         // 0.5; otherwise it is kept, and the saturation passed to Colourise never enters the
         // expected value.
         if (h == 0.0f) s = 0.5f;
         h = 2.0f;
       }},
      {"colourise -0.7", [](cDIBSection& d) { cImageProcessDIB().Colourise(d, -0.7f, 0.1f); },
       [](float& h, float& s, float&) {
         if (h == 0.0f) s = 0.5f;
         h = -0.7f;
       }},
      {"colourise 4.99", [](cDIBSection& d) { cImageProcessDIB().Colourise(d, 4.99f, 0.5f); },
       [](float& h, float& s, float&) {
         if (h == 0.0f) s = 0.5f;
         h = 4.99f;
       }},
  };
  for (const cDIBSection& picture : pictures)
    for (const Case& c : cases) {
      cDIBSection out = copyOf(picture), expected = copyOf(picture);
      c.run(out);
      for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
          const Rgb in = pixelAt(picture, x, y);
          float hue = 0, saturation = 0, lightness = 0;
          // Each expected pixel goes from RGB to HSL through the helpers, is changed, and goes
          // back, so the operations must match the helpers exactly, rounding included.
          subRGBToHSL(in.red, in.green, in.blue, hue, saturation, lightness);
          c.change(hue, saturation, lightness);
          std::int32_t r = 0, g = 0, b = 0;
          subHSLToRGB(hue, saturation, lightness, r, g, b);
          setPixel(expected, x, y, {r, g, b});
        }
      EXPECT_EQ(rgbBytes(out), rgbBytes(expected)) << c.name << ", " << picture.Width() << " x " << picture.Height();
    }
}
