/*
 * Tests PixelMemory's zeroed block allocator and the QImage objects built on it. Blocks of
 * kMappedFrom bytes or more are expected to start on a 2 MiB boundary. Zero-sized requests give
 * null. Images must match Qt's own row padding and keep copy-on-write.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/PixelMemory.h"

namespace {
// True when all n bytes are zero; n of 0 is true.
bool allZero(const std::uint8_t* p, std::size_t n) {
  return std::all_of(p, p + n, [](std::uint8_t b) { return b == 0; });
}
}  // namespace

TEST(PixelMemory, BlocksBelowAndAboveTheMappedSizeAreZeroedAndWritable) {
  // The sizes sit on both sides of kMappedFrom and reach 72 MB, so both allocation paths are
  // covered.
  for (const std::size_t bytes :
       {std::size_t(1), std::size_t(4095), PixelMemory::kMappedFrom - 1, PixelMemory::kMappedFrom,
        PixelMemory::kMappedFrom + 12345, std::size_t(72) * 1000 * 1000}) {
    std::uint8_t* block = PixelMemory::allocateZeroed(bytes);
    ASSERT_NE(block, nullptr) << bytes;
    EXPECT_TRUE(allZero(block, bytes)) << bytes;
    // Writing the first and last byte checks that the whole requested range is writable.
    block[0] = 1;
    block[bytes - 1] = 2;
    EXPECT_EQ(block[bytes - 1], 2);
    PixelMemory::release(block, bytes);
  }
  // A request for zero bytes gives null, and releasing null with size zero must be accepted.
  EXPECT_EQ(PixelMemory::allocateZeroed(0), nullptr);
  PixelMemory::release(nullptr, 0);
}

TEST(PixelMemory, LargeBlocksStartOnAHugePageBoundary) {
  const std::size_t bytes = PixelMemory::kMappedFrom * 3 + 7;
  std::uint8_t* block = PixelMemory::allocateZeroed(bytes);
  ASSERT_NE(block, nullptr);
  // (2 << 20) is 2 MiB, so the block's address must be a multiple of 2 MiB.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (std::uintptr_t(2) << 20), 0u);
  PixelMemory::release(block, bytes);
}

TEST(PixelMemory, ImagesHaveQtsLayoutAndCopyOnWrite) {
  const struct {
    QSize size;
    QImage::Format format;
    qsizetype stride;
  } cases[] = {
      {{5, 3}, QImage::Format_BGR888, 16},          // small: the heap
      {{3001, 2001}, QImage::Format_BGR888, 9004},  // large: mapped, rows padded to 4 bytes
      {{3000, 2000}, QImage::Format_ARGB32, 12000},
  };
  for (const auto& c : cases) {
    QImage image = PixelMemory::zeroedImage(c.size, c.format);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), c.size);
    EXPECT_EQ(image.format(), c.format);
    EXPECT_EQ(image.bytesPerLine(), c.stride);
    EXPECT_TRUE(allZero(image.constBits(), std::size_t(image.sizeInBytes())));
    // The copy shares the pixels until setPixel detaches the original. Masking off the alpha byte
    // leaves only the colour, which must still be zero in the copy.
    const QImage copy = image;
    image.setPixel(c.size.width() - 1, c.size.height() - 1, 0xFF102030u);
    EXPECT_EQ(image.pixel(c.size.width() - 1, c.size.height() - 1), 0xFF102030u);
    EXPECT_EQ(copy.pixel(c.size.width() - 1, c.size.height() - 1) & 0xFFFFFFu, 0u);
  }
  // A zero width or an invalid format gives a null image rather than a block.
  EXPECT_TRUE(PixelMemory::zeroedImage(QSize(0, 10), QImage::Format_RGB32).isNull());
  EXPECT_TRUE(PixelMemory::zeroedImage(QSize(10, 10), QImage::Format_Invalid).isNull());
}
