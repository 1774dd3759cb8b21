/*
 * Hands out zero-filled pixel memory. Blocks under kMappedFrom come from calloc; larger ones come
 * from an anonymous mmap that is trimmed to a 2 MiB boundary and advised for huge pages. release
 * must get the same byte count, since that count chooses between free and munmap and gives the
 * rounded length. zeroedImage computes Qt's 32-bit-padded stride and wraps a mapped block in a
 * QImage whose cleanup callback releases it.
 */
#include "core/PixelMemory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace PixelMemory {
namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

// Rounds up to a multiple of 2 MiB, so 5 MiB becomes 6 MiB; the mask works because kHugePage is a
// power of two.
std::size_t mappedLength(std::size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

}  // namespace

std::uint8_t* allocateZeroed(std::size_t bytes) {
  if (bytes == 0) return nullptr;
  if (bytes < kMappedFrom) return static_cast<std::uint8_t*>(std::calloc(bytes, 1));
  const std::size_t length = mappedLength(bytes);
  // A size near the top of size_t wraps to a smaller length when rounded up, and that is caught
  // here.
  if (length < bytes) return nullptr;
  // One huge page more than needed, so that a huge-page boundary can be cut out of it.
  void* mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
  // The trimmed head and tail together make one huge page. A mapping that starts 4 KiB past a
  // boundary loses 2 MiB - 4 KiB in front and 4 KiB behind, leaving exactly length bytes at
  // aligned.
  if (aligned > start) ::munmap(mapped, aligned - start);
  if (const std::uintptr_t tail = start + length + kHugePage - (aligned + length); tail > 0)
    ::munmap(reinterpret_cast<void*>(aligned + length), tail);
#ifdef MADV_HUGEPAGE
  // Only advice: without huge pages the block works the same, a little slower to touch.
  ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<std::uint8_t*>(aligned);
}

void release(std::uint8_t* block, std::size_t bytes) noexcept {
  if (!block) return;
  // The size chooses the path, so a wrong count would call free on a mapped block or munmap on a
  // heap one.
  if (bytes < kMappedFrom)
    std::free(block);
  else
    ::munmap(block, mappedLength(bytes));
}

QImage zeroedImage(QSize size, QImage::Format format) {
  if (size.isEmpty()) return {};
  const int depth = QImage::toPixelFormat(format).bitsPerPixel();
  // Example: width 3 at 24 bits is 72 bits, rounded up to 96 bits, which is 12 bytes per row.
  const qint64 stride = ((qint64(size.width()) * depth + 31) / 32) * 4;
  const qint64 bytes = stride * size.height();
  // Dividing bytes by stride back to the height catches a product that overflowed. depth is tested
  // first, so a zero stride is never divided by.
  if (depth == 0 || stride > std::numeric_limits<int>::max() || bytes / stride != size.height()) return {};
  if (std::size_t(bytes) < kMappedFrom) {
    QImage image(size, format);
    // Every byte, the rows' padding included, as a mapped block has it.
    if (!image.isNull()) std::memset(image.bits(), 0, std::size_t(image.sizeInBytes()));
    return image;
  }
  // Carries both the pointer and the size to the cleanup callback, which gets the block as its
  // info pointer.
  struct Block {
    std::uint8_t* pixels;
    std::size_t bytes;
  };
  auto* block = new (std::nothrow) Block{allocateZeroed(std::size_t(bytes)), std::size_t(bytes)};
  if (!block) return {};
  if (!block->pixels) {
    delete block;
    return {};
  }
  const auto cleanUp = [](void* info) {
    auto* b = static_cast<Block*>(info);
    release(b->pixels, b->bytes);
    delete b;
  };
  QImage image(block->pixels, size.width(), size.height(), qsizetype(stride), format, cleanUp, block);
  // When the image comes out null, the block is given back here.
  if (image.isNull()) cleanUp(block);
  return image;
}

}  // namespace PixelMemory
