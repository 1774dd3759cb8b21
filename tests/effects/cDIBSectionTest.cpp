/*
 * Pins down cDIBSection's memory layout: three bytes per pixel in blue, green, red order, rows
 * padded to a multiple of four, and the bottom row stored first. scanLine addresses memory order,
 * pictureRow picture order. Also covered: creation and ClearUp, overflow errors, QImage conversion
 * both ways, bilinear Resample (height first) and its progress calls, random filling, clipped
 * block transfers, and the clipboard. Resample results are checked against a direct formula
 * evaluated in the same float steps.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>

#include "PictureFixtures.h"
#include "core/AppError.h"
#include "effects/cDIBSection.h"
#include "support/ScriptedPrompts.h"

using namespace fixtures;

TEST(cDIBSection, StrideAndSizeFollowTheWidth) {
  // The stride is width*3 rounded up to a multiple of 4: width 4 gives 12, width 5 gives 15,
  // rounded to 16.
  const struct { int width, stride; } cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}};
  for (const auto& c : cases) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(c.width, 2));
    EXPECT_EQ(dib.BytesPerScanLine(), c.stride) << "width " << c.width;
    EXPECT_EQ(dib.sizeImage(), std::size_t(c.stride) * 2);
  }
  cDIBSection five;
  five.Create(5, 2);
  // Two rows of 16 bytes, the padding included.
  EXPECT_EQ(five.sizeImage(), 32u);
}

TEST(cDIBSection, FirstBytesAreTheBottomLeftPixelInBlueGreenRed) {
  // The top row holds (1,2,3) and (4,5,6), the bottom (7,8,9) and (10,11,12). Memory starts at the
  // bottom-left pixel in B G R order, so 9, 8, 7, then 12, the blue of the next pixel.
  cDIBSection dib = fromRows({{{1, 2, 3}, {4, 5, 6}}, {{7, 8, 9}, {10, 11, 12}}});
  const std::uint8_t* bits = dib.DIBSectionBitsPtr();
  EXPECT_EQ(bits[0], 9);
  EXPECT_EQ(bits[1], 8);
  EXPECT_EQ(bits[2], 7);
  EXPECT_EQ(bits[3], 12);
  // Memory row 1 is the picture's top row, and its first byte is the blue of (1,2,3).
  EXPECT_EQ(dib.scanLine(1)[0], 3);  // top row stored last
}

TEST(cDIBSection, CreateOfNothingFailsAndClearUpKeepsTheHeader) {
  cDIBSection empty;
  // Create refuses a zero size and leaves no device context.
  EXPECT_FALSE(empty.Create(0, 0));
  EXPECT_EQ(empty.hDC(), nullptr);
  EXPECT_EQ(empty.Width(), 0);
  EXPECT_EQ(empty.Height(), 0);

  cDIBSection fresh;
  fresh.ClearUp();
  EXPECT_EQ(fresh.hDC(), nullptr);
  EXPECT_EQ(fresh.DIBSectionBitsPtr(), nullptr);

  cDIBSection dib;
  ASSERT_TRUE(dib.Create(40, 30));
  EXPECT_NE(dib.hDC(), nullptr);
  // ClearUp frees the bits and handles but keeps width and height.
  dib.ClearUp();
  EXPECT_EQ(dib.Width(), 40);
  EXPECT_EQ(dib.Height(), 30);
  EXPECT_EQ(dib.hDC(), nullptr);
  EXPECT_EQ(dib.hDib(), nullptr);
  EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
}

TEST(cDIBSection, OverflowingSizeIsAnOverflowError) {
  cDIBSection dib;
  try {
    // 40000 * 40000 * 3 bytes is 4.8e9, beyond a 32-bit size. Create throws AppError 6 instead of
    // returning false, and leaves no bits.
    dib.Create(40000, 40000);
    FAIL() << "no overflow";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number, 6);
  }
  EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
}

TEST(cDIBSection, RoundTripsThroughQImageOfAnyFormat) {
  cDIBSection source = randomPicture(7, 5, 11);
  // BGR888 has the same byte order as the bitmap rows.
  const QImage picture = source.toQImage();
  ASSERT_EQ(picture.format(), QImage::Format_BGR888);
  EXPECT_EQ(picture.pixel(0, 0),
            qRgb(pixelAt(source, 0, 0).red, pixelAt(source, 0, 0).green, pixelAt(source, 0, 0).blue));
  for (QImage::Format format : {QImage::Format_BGR888, QImage::Format_RGB888, QImage::Format_RGB32,
                                QImage::Format_ARGB32, QImage::Format_RGB16, QImage::Format_RGBX64}) {
    const QImage converted = picture.convertToFormat(format);
    cDIBSection back;
    back.CreateFromPicture(converted);
    ASSERT_EQ(back.Width(), 7);
    ASSERT_EQ(back.Height(), 5);
    // RGB16 drops low colour bits, so the result is compared with the converted image; every other
    // format must return the original bytes.
    if (format == QImage::Format_RGB16) {
      EXPECT_EQ(back.toQImage(), converted.convertToFormat(QImage::Format_BGR888)) << format;
    } else {
      EXPECT_EQ(rgbBytes(back), rgbBytes(source)) << format;
    }
  }
}

TEST(cDIBSection, IndexedAndTransparentPicturesBecomeTheirColours) {
  QImage indexed(3, 2, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50)});
  // Every pixel gets palette entry 1, except (0, 0), which gets entry 0.
  indexed.fill(1);
  indexed.setPixel(0, 0, 0);
  cDIBSection dib;
  dib.CreateFromPicture(indexed);
  EXPECT_EQ(pixelAt(dib, 0, 0), (Rgb{10, 20, 30}));
  EXPECT_EQ(pixelAt(dib, 2, 1), (Rgb{200, 100, 50}));

  QImage clear(2, 1, QImage::Format_ARGB32);
  // Fully transparent pixels keep their colour instead of turning black.
  clear.fill(qRgba(40, 50, 60, 0));
  dib.CreateFromPicture(clear);
  EXPECT_EQ(pixelAt(dib, 1, 0), (Rgb{40, 50, 60}));

  // A null QImage leaves the bitmap without a device context, and toQImage returns a null image.
  dib.CreateFromPicture(QImage());
  EXPECT_EQ(dib.hDC(), nullptr);
  EXPECT_TRUE(dib.toQImage().isNull());
}

TEST(cDIBSection, ResampleExamples) {
  // Left column 0, right column 200: the destination's right edge stops short.
  cDIBSection columns = fromRows({{{0, 0, 0}, {200, 200, 200}}, {{0, 0, 0}, {200, 200, 200}}});
  // Height 2, width 4. The horizontal step is (2 - 1) / 4 = 0.25, so the reds are 0, 50, 100, 150,
  // and the last column never reaches 200.
  auto wide = columns.Resample(2, 4);
  ASSERT_TRUE(wide);
  ASSERT_EQ(wide->Width(), 4);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixelAt(*wide, x, y).red, 50 * x) << x << "," << y;

  // Memory row 0 is the bottom line; halves round to even after the vertical blend.
  const struct { int row0, row1, expected; } halves[] = {{2, 3, 2}, {1, 2, 2}};
  for (const auto& c : halves) {
    cDIBSection two;
    two.Create(2, 2);
    for (int ch = 0; ch < 3; ++ch) {
      two.scanLine(0)[ch] = std::uint8_t(c.row0);
      two.scanLine(1)[ch] = std::uint8_t(c.row1);
    }
    auto tall = two.Resample(4, 2);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->scanLine(2)[0], c.expected);
    EXPECT_EQ(tall->scanLine(2)[2], c.expected);
  }
}

TEST(cDIBSection, ResampleToTheSameSizeCopiesWithoutProgress) {
  ProgressRecorder progress;
  cDIBSection source = randomPicture(9, 4, 3);
  // Height 4 and width 9 equal the source's size, so the result is a plain copy with no progress
  // calls.
  auto same = source.Resample(4, 9);
  ASSERT_TRUE(same);
  EXPECT_EQ(rgbBytes(*same), rgbBytes(source));
  EXPECT_TRUE(progress.starts.empty());
  EXPECT_EQ(progress.ends, 0);
  // A zero size gives no result.
  EXPECT_EQ(source.Resample(0, 0), nullptr);
}

TEST(cDIBSection, ResampleShowsProgressPerRowAndEndsEvenWithoutWork) {
  {
    ProgressRecorder progress;
    cDIBSection source = randomPicture(5, 5, 4);
    auto result = source.Resample(3, 7);
    ASSERT_TRUE(result);
    // Three destination rows give start maximum 2 and steps 0, 1, 2, one per row.
    EXPECT_EQ(progress.starts, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(progress.steps, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(progress.ends, 1);
    EXPECT_EQ(progress.lastText, QStringLiteral("Progressing image, please wait..."));
  }
  ProgressRecorder progress;
  cDIBSection never;
  // An empty source still gives a 4-wide result, and end is called once although start never was.
  auto result = never.Resample(3, 4);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->Width(), 4);
  EXPECT_TRUE(progress.starts.empty());
  EXPECT_EQ(progress.ends, 1);
}

TEST(cDIBSection, ResamplingOnePixelLinesStaysInsideAndRepeatsThem) {
  cDIBSection column = fromRows({{{10, 20, 30}}, {{40, 50, 60}}, {{70, 80, 90}}});
  // Five columns from one: each destination column equals column 0, and the bottom picture row
  // repeats the source's bottom pixel.
  auto wide = column.Resample(3, 5);
  ASSERT_TRUE(wide);
  // Every column repeats the single one; memory row 0 is the source's bottom pixel.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(pixelAt(*wide, x, y), pixelAt(*wide, 0, y));
  EXPECT_EQ(pixelAt(*wide, 4, 2), (Rgb{70, 80, 90}));

  cDIBSection dot = filled(1, 1, {7, 8, 9});
  auto big = dot.Resample(6, 4);
  ASSERT_TRUE(big);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixelAt(*big, x, y), (Rgb{7, 8, 9}));

  cDIBSection row = fromRows({{{0, 0, 0}, {100, 100, 100}, {200, 200, 200}}});
  auto tall = row.Resample(4, 3);
  ASSERT_TRUE(tall);
  // Three columns to four: the step is 2/3, so column 1 samples 0.667 of the way from 0 to 100,
  // which gives 66.67 and rounds to 67.
  for (int y = 0; y < 4; ++y) EXPECT_EQ(pixelAt(*tall, 1, y).red, 67);  // x = 2/3 of the way: 66.67
}

TEST(cDIBSection, ResampleMatchesTheDirectFormulaBothWays) {
  // Reduction (four neighbours per pixel) and enlargement (rows blended first) agree with
  // the plain formula on a random picture.
  cDIBSection source = randomPicture(23, 17, 5);
  for (auto [dw, dh] : {std::pair{7, 5}, std::pair{41, 29}}) {
    auto result = source.Resample(dh, dw);
    ASSERT_TRUE(result);
    // The steps are (source size - 1) / destination size, rounded to float as Resample keeps them.
    const float sx = float(22.0 / dw), sy = float(16.0 / dh);
    for (int i = 0; i < dh; ++i)
      for (int j = 0; j < dw; ++j) {
        const float yf = float(double(sy) * i), xf = float(double(sx) * j);
        const int y0 = int(yf), x0 = int(xf);
        const double fy = yf - float(y0), fx = xf - float(x0);
        for (int ch = 0; ch < 3; ++ch) {
          const auto at = [&](int x, int y) { return double(source.scanLine(y)[x * 3 + ch]); };
          // Each vertical blend is rounded before the horizontal blend, which is rounded again.
          const double left = std::nearbyint((1 - fy) * at(x0, y0) + fy * at(x0, y0 + 1));
          const double right = std::nearbyint((1 - fy) * at(x0 + 1, y0) + fy * at(x0 + 1, y0 + 1));
          const double out = std::nearbyint((1 - fx) * left + fx * right);
          ASSERT_EQ(result->scanLine(i)[j * 3 + ch], int(out)) << dw << " " << i << "," << j;
        }
      }
  }
}

TEST(cDIBSection, RandomiseBitsFillsTheWayAsked) {
  cDIBSection dib;
  dib.Create(13, 7);
  // false leaves blue at 0 and puts random values in red; true makes every pixel grey.
  dib.RandomiseBits(false);
  bool anyNonZero = false;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x) {
      EXPECT_EQ(pixelAt(dib, x, y).blue, 0);
      anyNonZero |= pixelAt(dib, x, y).red != 0;
    }
  EXPECT_TRUE(anyNonZero);
  dib.RandomiseBits(true);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x) {
      const Rgb c = pixelAt(dib, x, y);
      EXPECT_TRUE(c.red == c.green && c.green == c.blue);
    }
  // 13 pixels take 39 bytes of a 40-byte row, so byte 39 is padding and stays 0.
  EXPECT_EQ(dib.scanLine(0)[39], 0);  // padding left alone
}

TEST(cDIBSection, BlockTransfersClipToBothBitmaps) {
  cDIBSection source = randomPicture(6, 4, 8);
  cDIBSection target = filled(3, 3, {1, 1, 1});
  // Reading from (4, 2) of a 6 x 4 source leaves only 2 x 2, so the target's third row and column
  // keep their colour.
  target.LoadPictureBlt(source.hDC(), 4, 2);  // only 2 x 2 of the source is left there
  EXPECT_EQ(pixelAt(target, 0, 0), pixelAt(source, 4, 2));
  EXPECT_EQ(pixelAt(target, 1, 1), pixelAt(source, 5, 3));
  EXPECT_EQ(pixelAt(target, 2, 2), (Rgb{1, 1, 1}));
  // The source is placed with its origin at target (-1, 1) and clipped on both sides, so source
  // (1, 0) lands at (0, 1) and (3, 1) at (2, 2).
  source.PaintPicture(target.hDC(), -1, 1, -1, -1, 0, 0);
  EXPECT_EQ(pixelAt(target, 0, 1), pixelAt(source, 1, 0));
  EXPECT_EQ(pixelAt(target, 2, 2), pixelAt(source, 3, 1));
  cDIBSection empty;
  // An empty source has a null device context, so nothing is copied.
  target.LoadPictureBlt(empty.hDC());  // nothing to read: nothing happens
  EXPECT_EQ(pixelAt(target, 2, 2), pixelAt(source, 3, 1));
}

TEST(cDIBSection, BlockTransferInsideOneBitmapReadsBeforeItWrites) {
  const Rgb a{1, 0, 0}, b{2, 0, 0}, c{3, 0, 0}, d{4, 0, 0};
  // Down by one row, up by one row, and right by one pixel within each row.
  cDIBSection down = fromRows({{a, a}, {b, b}, {c, c}, {d, d}});
  // Copying down by one row inside the same bitmap must read each row before it is overwritten.
  // Copying top-down in place would smear a over every row instead of giving a, a, b, c.
  down.PaintPicture(down.hDC(), 0, 1, -1, 3, 0, 0);
  EXPECT_EQ(rgbBytes(down), rgbBytes(fromRows({{a, a}, {a, a}, {b, b}, {c, c}})));
  cDIBSection up = fromRows({{a, a}, {b, b}, {c, c}, {d, d}});
  up.PaintPicture(up.hDC(), 0, 0, -1, 3, 0, 1);
  EXPECT_EQ(rgbBytes(up), rgbBytes(fromRows({{b, b}, {c, c}, {d, d}, {d, d}})));
  cDIBSection right = fromRows({{a, b, c, d}});
  // Moving right by one within the row gives a, a, b, c; copying left to right in place would give
  // a, a, a, a.
  right.PaintPicture(right.hDC(), 1, 0, 3, -1, 0, 0);
  EXPECT_EQ(rgbBytes(right), rgbBytes(fromRows({{a, a, b, c}})));
}

TEST(cDIBSection, CopyToClipboard) {
  // Captures message prompts, so the refusal text can be checked without showing anything.
  ScriptedPrompts prompts;
  cDIBSection dib = randomPicture(4, 3, 9);
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  // Copying as a DIB is refused with one prompt, and the clipboard keeps its text.
  EXPECT_FALSE(dib.CopyToClipboard(true));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text,
            QStringLiteral("I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

  // Copying as a bitmap puts the picture on the clipboard as an image.
  EXPECT_TRUE(dib.CopyToClipboard(false));
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_EQ(copied.size(), QSize(4, 3));
  EXPECT_EQ(QColor(copied.pixel(3, 2)),
            QColor(pixelAt(dib, 3, 2).red, pixelAt(dib, 3, 2).green, pixelAt(dib, 3, 2).blue));
  cDIBSection empty;
  // An empty bitmap has nothing to copy and returns false.
  EXPECT_FALSE(empty.CopyToClipboard(false));
}

TEST(cDIBSection, LargeBitmapsStartZeroedSurviveMovesAndGoBackToQImage) {
  cDIBSection large;
  // 2001 pixels take 6003 bytes, padded to 6004 per row; 1000 rows give about 6 MB.
  ASSERT_TRUE(large.Create(2001, 1000));  // 6 MB, padded rows
  const std::uint8_t* bits = large.DIBSectionBitsPtr();
  // New bits start zeroed, padding included.
  EXPECT_TRUE(std::all_of(bits, bits + large.sizeImage(), [](std::uint8_t b) { return b == 0; }));
  large.pictureRow(0)[0] = 9;
  large.pictureRow(999)[2000 * 3 + 2] = 7;
  cDIBSection moved = std::move(large);
  // A move hands over the same buffer rather than copying it.
  ASSERT_EQ(moved.DIBSectionBitsPtr(), bits);
  const QImage image = moved.toQImage();
  EXPECT_EQ(image.format(), QImage::Format_BGR888);
  // pictureRow(0)[0] is the blue of the top-left pixel, and byte 2000*3 + 2 of row 999 is the red
  // of the bottom-right pixel.
  EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 9));
  EXPECT_EQ(image.pixelColor(2000, 999), QColor(7, 0, 0));
  EXPECT_EQ(image.pixelColor(1000, 500), QColor(0, 0, 0));
  moved.ClearUp();
  EXPECT_EQ(moved.DIBSectionBitsPtr(), nullptr);
  // The bitmap can be created again after ClearUp, at a much smaller size.
  ASSERT_TRUE(moved.Create(1, 1));  // small again after a large one
}
