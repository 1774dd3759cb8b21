#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>

// Zero-filled memory for the pixels of large pictures.
//
// Fresh memory costs a page fault on its first touch of every 4 KiB page; for a picture of
// tens of megabytes those faults can cost more than the pixel work itself (many times more
// on a virtual machine). Large blocks are therefore taken straight from the kernel, aligned
// and marked for huge pages, so one fault brings in 2 MiB where the kernel allows it;
// small blocks come from the ordinary heap.
namespace PixelMemory {

// Blocks from this size on are mapped from the kernel.
constexpr std::size_t kMappedFrom = std::size_t(4) << 20;

// A zero-filled block of the given size, or nullptr when it cannot be had (or for 0).
std::uint8_t* allocateZeroed(std::size_t bytes);
// Gives back a block from allocateZeroed; `bytes` must be the size it was asked for.
void release(std::uint8_t* block, std::size_t bytes) noexcept;

// The deleter for a std::unique_ptr holding such a block.
struct Release {
  std::size_t bytes = 0;
  void operator()(std::uint8_t* block) const noexcept { release(block, bytes); }
};

// A picture of the given size and format (rows padded to 4 bytes, as Qt pads them) whose
// pixels live in such a block, zero-filled; a null image when the memory cannot be had.
QImage zeroedImage(QSize size, QImage::Format format);

}  // namespace PixelMemory
