/*
 * Feeds hand-built bitmaps through DibReader and compares every decoded pixel with the expected
 * colours. decode() wraps the bytes in a read-only QBuffer and calls read() only after
 * readHeader() succeeds. It passes an optional target size for reduced decoding, and a Kind that
 * tells file bitmaps from icon bitmaps. headerAccepted() stops after the header. The Dib builder
 * from BitmapBytes supplies defaults that each case overrides; file() gives bytes that start with
 * the BM signature, and bare() is used for icon bitmaps.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "BitmapBytes.h"
#include "pictures/DibReader.h"

using bitmapbytes::bytes;
using bitmapbytes::Dib;

namespace {

// Fully transparent black, the colour of pixels that a run-length stream or a short file never
// wrote.
constexpr QRgb kClear = 0x00000000;
constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

QImage decode(const QByteArray& data, QSize target = QSize(), DibReader::Kind kind = DibReader::Kind::File) {
  // QBuffer needs a non-const QByteArray, so the reader works on a copy of the caller's bytes.
  QByteArray copy = data;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  DibReader reader(&buffer, kind);
  // A refused header yields a null image, which some tests check for.
  if (!reader.readHeader()) return QImage();
  return reader.read(target);
}

bool headerAccepted(const QByteArray& data) {
  QByteArray copy = data;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  return DibReader(&buffer, DibReader::Kind::File).readHeader();
}

// Pixels as "#aarrggbb" row by row, so a failure shows the whole picture.
std::string pixelsOf(const QImage& image) {
  std::string text;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) text += QString::asprintf(" %08x", image.pixel(x, y)).toStdString();
    text += " /";
  }
  return text;
}
// Formats the expected colours exactly like the decoded image, ending a row after each width
// entries, so the two strings match only when every pixel matches.
std::string pixelsOf(int width, const std::vector<QRgb>& pixels) {
  std::string text;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    text += QString::asprintf(" %08x", pixels[i]).toStdString();
    if ((i + 1) % std::size_t(width) == 0) text += " /";
  }
  return text;
}

// 24-bit rows of a 2 x 2 picture, bottom row first: blue, white / red, green.
const QByteArray kTwoByTwo24 = bytes({255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0});

TEST(DibReader, EveryHeaderVersionReadsTheSamePicture) {
  // Sizes run from the 12-byte OS/2 1.x core header to the 124-byte V5 header, and each must
  // decode the same 24-bit pixels.
  for (int headerSize : {12, 16, 40, 52, 56, 64, 108, 124}) {
    Dib dib;
    dib.headerSize = headerSize;
    dib.pixels = kTwoByTwo24;
    const QImage image = decode(dib.file());
    // Rows are stored bottom first, so the second stored row, red and green, comes out on top.
    EXPECT_EQ(pixelsOf(image), pixelsOf(2, {kRed, kGreen, kBlue, kWhite})) << "header of " << headerSize << " bytes";
    // 24-bit data carries no alpha.
    EXPECT_FALSE(image.hasAlphaChannel()) << headerSize;
  }
  // The OS/2 1.x header's palette has three bytes a colour.
  Dib core;
  core.headerSize = 12;
  core.bitCount = 8;
  core.palette = {0x000000, 0x123456, 0xFF0000};
  // Padded to 256 entries for 8 bits a pixel; only indices 1 and 2 are used.
  core.palette.resize(256, 0);
  core.pixels = bytes({1, 2, 0, 0, 2, 1, 0, 0});
  // The bottom stored row holds indices 1, 2 and the top row 2, 1, so the top row reads red then
  // 0x123456, and the bottom row the reverse.
  EXPECT_EQ(pixelsOf(decode(core.file())), pixelsOf(2, {kRed, 0xFF123456, 0xFF123456, kRed}));
}

TEST(DibReader, TopDownRowsStartAtTheTop) {
  Dib dib;
  // A negative height marks rows stored top first, so the same bytes come out with blue and white
  // on top.
  dib.height = -2;
  dib.pixels = kTwoByTwo24;
  EXPECT_EQ(pixelsOf(decode(dib.file())), pixelsOf(2, {kBlue, kWhite, kRed, kGreen}));
}

TEST(DibReader, MaskedPixelsScaleExactlyToEightBits) {
  // Each case is one pixel; a field of n bits scales as value × 255 / (2^n − 1), rounded. For
  // 5-6-5 middle, 0x8410 gives red 16 of 31 (131.6, so 0x84), green 32 of 63 (129.5, so 0x82) and
  // blue 16 (0x84). For 4-4-4-4, 0x8F00 gives alpha 8 of 15, which is 136, and red 15 of 15, which
  // is 255. For 10-10-10, green 512 of 1023 gives 127.6, which is 0x80.
  const struct {
    const char* what;
    int headerSize;
    int bitCount;
    quint32 compression;
    std::vector<quint32> masks;
    QByteArray pixel;  // one pixel, padded to a whole row
    QRgb expected;
  } cases[] = {
      {"5-5-5 white", 40, 16, 0, {}, bytes({0xFF, 0x7F, 0, 0}), kWhite},
      {"5-5-5 middle", 40, 16, 0, {}, bytes({0x10, 0x42, 0, 0}), 0xFF848484},  // 16 of 31 is 131.6
      {"5-6-5 white, masks after the header", 40, 16, 3, {0xF800, 0x07E0, 0x001F}, bytes({0xFF, 0xFF, 0, 0}), kWhite},
      {"5-6-5 middle, V3 header", 56, 16, 3, {0xF800, 0x07E0, 0x001F, 0}, bytes({0x10, 0x84, 0, 0}), 0xFF848284},
      {"5-6-5 white, V2 header", 52, 16, 3, {0xF800, 0x07E0, 0x001F}, bytes({0xFF, 0xFF, 0, 0}), kWhite},
      {"4-4-4-4 with alpha, V3 header",
       56,
       16,
       3,
       {0x0F00, 0x00F0, 0x000F, 0xF000},
       bytes({0x00, 0x8F, 0, 0}),
       qRgba(255, 0, 0, 136)},
      {"1-5-5-5, alpha mask after the header",
       40,
       16,
       6,
       {0x7C00, 0x03E0, 0x001F, 0x8000},
       bytes({0x00, 0xFC, 0, 0}),
       kRed},
      {"10-10-10 in 32 bits, V4 header",
       108,
       32,
       3,
       {0x3FF00000, 0x000FFC00, 0x000003FF},
       bytes({0x00, 0x00, 0xF8, 0x3F}),  // red 1023, green 512, blue 0
       0xFFFF8000},
      {"8-8-8 in 32 bits: the fourth byte is no alpha", 40, 32, 0, {}, bytes({0x10, 0x20, 0x30, 0x00}), 0xFF302010},
  };
  // Compression 3 means bit fields and 6 means bit fields with alpha. With a 40-byte header the
  // masks follow the header; the 52- and 56-byte headers carry three and four masks inside.
  for (const auto& c : cases) {
    Dib dib;
    dib.headerSize = c.headerSize;
    dib.width = 1;
    dib.height = 1;
    dib.bitCount = c.bitCount;
    dib.compression = c.compression;
    dib.masks = c.masks;
    dib.pixels = c.pixel;
    const QImage image = decode(dib.file());
    // A null image ends the test here and names the case.
    ASSERT_FALSE(image.isNull()) << c.what;
    EXPECT_EQ(pixelsOf(image), pixelsOf(1, {c.expected})) << c.what;
  }
}

TEST(DibReader, AlphaIsKeptUnlessEveryPixelHasNone) {
  Dib dib;
  dib.headerSize = 124;
  dib.bitCount = 32;
  // Masks in a 124-byte header, with the top byte as alpha.
  dib.compression = 3;
  dib.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
  // Stored as blue, green, red, alpha: the bottom row holds red at alpha 128 and opaque green, the
  // top row blue at alpha 0 and opaque white.
  dib.pixels = bytes({0, 0, 255, 128, 0, 255, 0, 255, 255, 0, 0, 0, 255, 255, 255, 255});
  const QImage translucent = decode(dib.file());
  EXPECT_TRUE(translucent.hasAlphaChannel());
  // The zero-alpha blue keeps its colour values, 0x000000FF, because other pixels do have alpha.
  EXPECT_EQ(pixelsOf(translucent), pixelsOf(2, {0x000000FF, kWhite, qRgba(255, 0, 0, 128), kGreen}));

  // Writers that know nothing of alpha leave the byte at 0 everywhere.
  dib.pixels = bytes({0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0});
  const QImage opaque = decode(dib.file());
  // Every alpha byte is 0, so the whole picture is read as opaque.
  EXPECT_FALSE(opaque.hasAlphaChannel());
  EXPECT_EQ(pixelsOf(opaque), pixelsOf(2, {kBlue, kWhite, kRed, kGreen}));
}

TEST(DibReader, PalettesOfEveryDepthWithPaddedRows) {
  // Each row is padded to four bytes. For 1 bit, 0xB0 0x80 reads 1011 0000 1, giving orange,
  // black, orange, orange, four blacks, orange. For 2 bits, 0x1B splits into 0, 1, 2, 3 and 0xC0
  // starts with 3. The 8-bit index 2 lies past a two-entry palette and reads as black.
  const struct {
    const char* what;
    int bitCount;
    int width;
    std::vector<quint32> palette;
    QByteArray row;
    std::vector<QRgb> expected;
  } cases[] = {
      {"1 bit, 9 wide",
       1,
       9,
       {0x000000, 0xFF8000},
       bytes({0xB0, 0x80, 0, 0}),
       {0xFFFF8000, kBlack, 0xFFFF8000, 0xFFFF8000, kBlack, kBlack, kBlack, kBlack, 0xFFFF8000}},
      {"2 bits, 5 wide",
       2,
       5,
       {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF},
       bytes({0x1B, 0xC0, 0, 0}),
       {kRed, kGreen, kBlue, kWhite, kWhite}},
      {"4 bits, 3 wide", 4, 3, {0, 0xFF0000, 0x00FF00, 0x0000FF}, bytes({0x12, 0x30, 0, 0}), {kRed, kGreen, kBlue}},
      {"8 bits, an index past the palette is black",
       8,
       3,
       {0xFF0000, 0x00FF00},
       bytes({1, 0, 2, 0}),
       {kGreen, kRed, kBlack}},
  };
  for (const auto& c : cases) {
    Dib dib;
    dib.width = c.width;
    dib.height = 1;
    dib.bitCount = c.bitCount;
    dib.palette = c.palette;
    // The header declares exactly as many palette entries as the case supplies.
    dib.coloursUsed = quint32(c.palette.size());
    dib.pixels = c.row;
    EXPECT_EQ(pixelsOf(decode(dib.file())), pixelsOf(c.width, c.expected)) << c.what;
  }
}

TEST(DibReader, RunLengthBitmapsWithEveryEscape) {
  const std::vector<quint32> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  // The first case traced: 4,1 paints the bottom row red and 0,0 ends the line. Next, 0,3 opens a
  // literal of indices 2,3,2, followed by one pad byte to reach an even length, and 0,0 ends the
  // line with the fourth pixel unwritten. Then 0,2,2,0 moves two to the right, 2,3 paints two blue
  // and 0,1 ends the bitmap. In the second case, 0,2,1,1 moves one right and one row up the
  // picture, because rows run bottom first.
  const struct {
    const char* what;
    int bitCount;
    int width, height;
    QByteArray stream;
    std::vector<QRgb> expected;  // top row first
  } cases[] = {
      {"RLE8: run, literal with padding, end of line short of the edge, move, end of bitmap",
       8,
       4,
       3,
       bytes({4, 1, 0, 0, /**/ 0, 3, 2, 3, 2, 0, 0, 0, /**/ 0, 2, 2, 0, 2, 3, 0, 1}),
       {kClear, kClear, kBlue, kBlue, /**/ kGreen, kBlue, kGreen, kClear, /**/ kRed, kRed, kRed, kRed}},
      {"RLE8: a move down skips rows",
       8,
       3,
       3,
       bytes({1, 1, 0, 2, 1, 1, 1, 2, 0, 1}),
       {kClear, kClear, kClear, /**/ kClear, kClear, kGreen, /**/ kRed, kClear, kClear}},
      {"RLE8: runs past the right edge are cut",
       8,
       2,
       2,
       bytes({5, 1, 0, 0, 0, 3, 2, 3, 2, 0, 0, 1}),
       {kGreen, kBlue, /**/ kRed, kRed}},
      {"RLE4: runs alternate their two colours; literal nibbles",
       4,
       5,
       2,
       bytes({5, 0x12, 0, 0, /**/ 0, 3, 0x31, 0x20, 0, 1}),
       {kBlue, kRed, kGreen, kClear, kClear, /**/ kRed, kGreen, kRed, kGreen, kRed}},
      {"RLE8: data ending early keeps what came", 8, 2, 2, bytes({2, 3, 0, 0, 1}), {kClear, kClear, /**/ kBlue, kBlue}},
  };
  // In RLE4 the run 5,0x12 alternates indices 1 and 2 over five pixels, and the literal
  // 0,3,0x31,0x20 reads the nibbles 3, 1, 2. A run of 5 on a row of 2 is cut at the edge. A stream
  // that stops after a lone byte keeps the rows already painted.
  for (const auto& c : cases) {
    Dib dib;
    dib.width = c.width;
    dib.height = c.height;
    dib.bitCount = c.bitCount;
    // Compression 1 is RLE8 and 2 is RLE4.
    dib.compression = c.bitCount == 8 ? 1 : 2;
    dib.palette = palette;
    dib.coloursUsed = 4;
    dib.pixels = c.stream;
    const QImage image = decode(dib.file());
    EXPECT_EQ(pixelsOf(image), pixelsOf(c.width, c.expected)) << c.what;
    // Unwritten pixels are the only source of transparency here, so the image has an alpha channel
    // exactly when the expected pixels include kClear.
    const bool anyClear = std::find(c.expected.begin(), c.expected.end(), kClear) != c.expected.end();
    EXPECT_EQ(image.hasAlphaChannel(), anyClear) << c.what;
  }
}

// With the 64-byte OS/2 2.x header, compression 4 means 24-bit run-length coding rather than the
// embedded JPEG it means with other headers.
TEST(DibReader, Os2RunLength24) {
  Dib dib;
  dib.headerSize = 64;
  dib.width = 3;
  dib.height = 1;
  dib.compression = 4;
  // 2 followed by B,G,R 0,0,255 paints two red pixels. The literal 0,3 holds three BGR pixels
  // padded to ten bytes, of which only the first, blue, fits in the row of 3. Then 0,1 ends the
  // bitmap.
  dib.pixels = bytes({2, 0, 0, 255, /**/ 0, 3, 255, 0, 0, 0, 255, 0, 0, 0, 0, 0, /**/ 0, 1});
  EXPECT_EQ(pixelsOf(decode(dib.file())), pixelsOf(3, {kRed, kRed, kBlue}));
}

TEST(DibReader, AShortFileShowsTheRowsItHas) {
  Dib dib;
  dib.height = 3;
  dib.pixels = kTwoByTwo24 + bytes({0, 0, 0});  // two whole rows and a part of the third
  const QImage image = decode(dib.file());
  // The incomplete third row is the top row of the picture and stays transparent, while the two
  // whole rows decode.
  EXPECT_EQ(pixelsOf(image), pixelsOf(2, {kClear, kClear, kRed, kGreen, kBlue, kWhite}));

  dib.height = 2;
  dib.pixels = kTwoByTwo24.left(14);  // the last row without its padding
  EXPECT_EQ(pixelsOf(decode(dib.file())), pixelsOf(2, {kRed, kGreen, kBlue, kWhite}));

  dib.pixels = bytes({255, 0});
  EXPECT_TRUE(decode(dib.file()).isNull()) << "not a single row";
}

TEST(DibReader, DamagedOrUnknownHeadersAreRefused) {
  // Each case starts from a valid 2 x 2 24-bit file and changes one thing, so a refusal can only
  // come from that change.
  const auto variant = [](auto change) {
    Dib dib;
    dib.pixels = kTwoByTwo24;
    change(dib);
    return dib.file();
  };
  // The most negative height has no positive counterpart in 32 bits. Compressions 4 and 5 mean
  // embedded JPEG and PNG under the 40-byte header, and 3 under the 64-byte OS/2 header means
  // Huffman coding.
  const struct {
    const char* what;
    QByteArray file;
  } cases[] = {
      {"header of 11 bytes", variant([](Dib& d) { d.headerSize = 11; })},
      {"zero width", variant([](Dib& d) { d.width = 0; })},
      {"negative width", variant([](Dib& d) { d.width = -2; })},
      {"zero height", variant([](Dib& d) { d.height = 0; })},
      {"the most negative height", variant([](Dib& d) { d.height = qint32(0x80000000); })},
      {"3 bits a pixel", variant([](Dib& d) { d.bitCount = 3; })},
      {"RLE8 of 4 bits", variant([](Dib& d) { d.bitCount = 4, d.compression = 1; })},
      {"RLE4 of 8 bits", variant([](Dib& d) { d.bitCount = 8, d.compression = 2; })},
      {"masks on 24 bits", variant([](Dib& d) {
         // Bit-field masks are refused with the default 24 bits a pixel.
         d.compression = 3, d.masks = {0xFF0000, 0xFF00, 0xFF};
       })},
      {"masks with holes", variant([](Dib& d) {
         // 0xF0F0 is not one contiguous run of bits.
         d.bitCount = 16, d.compression = 3, d.masks = {0xF0F0, 0x0F00, 0xF};
       })},
      {"embedded JPEG", variant([](Dib& d) { d.compression = 4; })},
      {"embedded PNG", variant([](Dib& d) { d.compression = 5; })},
      {"OS/2 Huffman", variant([](Dib& d) { d.headerSize = 64, d.bitCount = 1, d.compression = 3; })},
      {"unknown compression", variant([](Dib& d) { d.compression = 199; })},
      {"not BM", variant([](Dib&) {}).replace(0, 2, "BA")},
      {"cut inside the header", variant([](Dib&) {}).left(30)},
  };
  // headerAccepted stops after the header, so these cases need no valid pixels.
  for (const auto& c : cases) EXPECT_FALSE(headerAccepted(c.file)) << c.what;
}

TEST(DibReader, MasksThatWereLeftOutMeanTheUsualLayout) {
  // The header asks for masks, yet the pixels start right after it.
  Dib dib;
  dib.width = 1;
  dib.height = 1;
  dib.bitCount = 16;
  dib.compression = 3;
  // 0x7FFF, with its fifteen low bits set, is white only under the 5-5-5 layout; under 5-6-5 its
  // top red bit would be clear.
  dib.pixels = bytes({0xFF, 0x7F, 0, 0});
  EXPECT_EQ(pixelsOf(decode(dib.file())), pixelsOf(1, {kWhite}));

  // Masks written as zeros.
  dib.headerSize = 108;
  dib.masks = {0, 0, 0, 0};
  EXPECT_EQ(pixelsOf(decode(dib.file())), pixelsOf(1, {kWhite}));
}

TEST(DibReader, ReducedDecodingAveragesThePixelsEachTargetPixelCovers) {
  // 8 x 4, black and white in a checkerboard: every 2 x 2 block averages to middle grey.
  Dib checker;
  checker.width = 8;
  checker.height = 4;
  checker.bitCount = 8;
  checker.palette = {0x000000, 0xFFFFFF};
  checker.coloursUsed = 2;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) checker.pixels.append(char((x + y) & 1));
  const QImage grey = decode(checker.file(), QSize(4, 2));
  ASSERT_EQ(grey.size(), QSize(4, 2));
  EXPECT_FALSE(grey.hasAlphaChannel());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(grey.pixel(x, y), 0xFF808080) << x << "," << y;

  // A target no smaller than the picture decodes the whole picture.
  EXPECT_EQ(decode(checker.file(), QSize(8, 2)).size(), QSize(8, 4));

  // Skipped run-length pixels count as transparent in the average.
  Dib sparse;
  sparse.bitCount = 8;
  sparse.compression = 1;
  sparse.palette = {0x000000, 0xFF0000};
  sparse.coloursUsed = 2;
  // A run of one red pixel and then the end of the bitmap, leaving three of the four pixels
  // transparent. The average alpha is 255 / 4 = 63.75, read as 64, while red stays near full
  // because transparent pixels add no colour.
  sparse.pixels = bytes({1, 1, 0, 1});
  const QImage quarter = decode(sparse.file(), QSize(1, 1));
  ASSERT_EQ(quarter.size(), QSize(1, 1));
  EXPECT_EQ(qAlpha(quarter.pixel(0, 0)), 64);
  EXPECT_GE(qRed(quarter.pixel(0, 0)), 250);

  // An alpha channel that holds nothing but zeros stays opaque when reduced too.
  Dib zeros;
  zeros.headerSize = 124;
  zeros.width = 4;
  zeros.bitCount = 32;
  zeros.compression = 3;
  zeros.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
  // Eight pixels of red 200 (0xC8) with alpha 0, four wide by two high; reduced to 2 x 1 they
  // still average to 0xC8 and stay opaque.
  for (int i = 0; i < 8; ++i) zeros.pixels += bytes({0, 0, 200, 0});
  const QImage reducedOpaque = decode(zeros.file(), QSize(2, 1));
  ASSERT_EQ(reducedOpaque.size(), QSize(2, 1));
  EXPECT_EQ(pixelsOf(reducedOpaque), pixelsOf(2, {0xFFC80000, 0xFFC80000}));
}

TEST(DibReader, IconBitmapsTakeTransparencyFromAlphaOrTheirMask) {
  // 2 x 2 icon bitmaps: the header's height counts the AND mask's rows too.
  Dib icon;
  icon.height = 4;
  icon.bitCount = 8;
  icon.palette = {0xFF0000, 0x0000FF};
  icon.coloursUsed = 2;
  // The colour rows index red and blue, and the mask rows follow, each padded to four bytes. A set
  // mask bit makes its pixel transparent: 0x40 hits the bottom row's second pixel, 0x80 the top
  // row's first.
  icon.pixels = bytes({0, 1, 0, 0, 1, 0, 0, 0}) + bytes({0x40, 0, 0, 0, 0x80, 0, 0, 0});
  EXPECT_EQ(pixelsOf(decode(icon.bare(), QSize(), DibReader::Kind::Icon)), pixelsOf(2, {kClear, kRed, kRed, kClear}));

  Dib withAlpha;
  withAlpha.height = 4;
  withAlpha.bitCount = 32;
  withAlpha.pixels = bytes({0, 0, 255, 255, 0, 0, 255, 64, 0, 0, 255, 255, 0, 0, 255, 255}) +
                     bytes({0xC0, 0, 0, 0, 0xC0, 0, 0, 0});  // the mask is ignored when alpha is there
  EXPECT_EQ(pixelsOf(decode(withAlpha.bare(), QSize(), DibReader::Kind::Icon)),
            pixelsOf(2, {kRed, kRed, kRed, qRgba(255, 0, 0, 64)}));

  // With every alpha byte 0 the mask decides instead, and 0x80 makes the bottom row's first pixel
  // transparent.
  withAlpha.pixels =
      bytes({0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0}) + bytes({0x80, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(pixelsOf(decode(withAlpha.bare(), QSize(), DibReader::Kind::Icon)),
            pixelsOf(2, {kRed, kRed, kClear, kRed}));
}

}  // namespace
