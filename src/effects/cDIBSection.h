#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/PixelMemory.h"

// The program's one bitmap type for pixel work: 24 bits per pixel, each row Width pixels
// of blue, green, red, padded to a multiple of 4 bytes, rows stored bottom-up (the first
// row in memory is the bottom line of the picture). The filter class, the effects and the
// JPEG writer address the pixel memory directly and rely on exactly this layout.
//
// A new object is empty until Create or CreateFromPicture. The header size (Width,
// Height) survives ClearUp, as callers of the old class relied on.
class cDIBSection {
 public:
  cDIBSection() = default;
  ~cDIBSection() { ClearUp(); }
  cDIBSection(const cDIBSection&) = delete;
  cDIBSection& operator=(const cDIBSection&) = delete;
  cDIBSection(cDIBSection&& other) noexcept;
  cDIBSection& operator=(cDIBSection&& other) noexcept;

  // Makes a zero-filled bitmap of the given size, freeing what the object held. False for
  // a size below 1 or when the memory cannot be had; the header keeps the requested size
  // either way. Throws AppError 6 when the row stride or the total size overflows 32 bits.
  bool Create(std::int32_t lWidth, std::int32_t lHeight);
  // Makes the object a 24-bit copy of a picture of any format (alpha is dropped, as a plain
  // block transfer drops it). A null picture leaves the object empty.
  void CreateFromPicture(const QImage& picThis);
  // The picture as a QImage (Format_BGR888, top row first), or a null image when empty.
  QImage toQImage() const;
  // Puts a copy of the picture on the clipboard. With bAsDIB it only says that it cannot
  // and returns false; false too without a running application or without a bitmap.
  bool CopyToClipboard(bool bAsDIB) const;

  std::int32_t BytesPerScanLine() const;
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  // Bytes of pixel memory (BytesPerScanLine x Height) while a bitmap is held, else 0.
  std::size_t sizeImage() const { return bits_ ? std::size_t(stride_) * std::size_t(height_) : 0; }

  // The object itself while it holds a bitmap, else nullptr: the stand-in for the memory
  // device context that block transfers take as source or target.
  cDIBSection* hDC() { return bits_ ? this : nullptr; }
  const cDIBSection* hDC() const { return bits_ ? this : nullptr; }
  const void* hDib() const { return bits_.get(); }
  std::uint8_t* DIBSectionBitsPtr() { return bits_.get(); }
  const std::uint8_t* DIBSectionBitsPtr() const { return bits_.get(); }

  // Row r in memory order (0 = bottom line of the picture). Only while a bitmap is held.
  std::uint8_t* scanLine(std::int32_t memoryRow) { return bits_.get() + std::ptrdiff_t(memoryRow) * stride_; }
  const std::uint8_t* scanLine(std::int32_t memoryRow) const {
    return bits_.get() + std::ptrdiff_t(memoryRow) * stride_;
  }
  // Line y of the picture counted from the top.
  std::uint8_t* pictureRow(std::int32_t y) { return scanLine(height_ - 1 - y); }
  const std::uint8_t* pictureRow(std::int32_t y) const { return scanLine(height_ - 1 - y); }

  // Block copy from another bitmap at (lSrcLeft, lSrcTop), picture coordinates, into this
  // one at (0, 0); a negative width or height stands for this bitmap's own. Clipped to
  // both bitmaps; does nothing when either is empty.
  void LoadPictureBlt(const cDIBSection* source, std::int32_t lSrcLeft = 0, std::int32_t lSrcTop = 0,
                      std::int32_t lSrcWidth = -1, std::int32_t lSrcHeight = -1);
  // Block copy from this bitmap at (lSrcLeft, lSrcTop) to a target at (lDestLeft,
  // lDestTop); a negative width or height stands for this bitmap's own. Clipped.
  void PaintPicture(cDIBSection* target, std::int32_t lDestLeft = 0, std::int32_t lDestTop = 0,
                    std::int32_t lDestWidth = -1, std::int32_t lDestHeight = -1, std::int32_t lSrcLeft = 0,
                    std::int32_t lSrcTop = 0) const;

  // Fills every pixel with random values (grey: three equal bytes; else blue 0 and random
  // green and red). Padding stays as it is.
  void RandomiseBits(bool bGray);
  // Frees the pixel memory; Width and Height keep their values.
  void ClearUp();
  // A new bitmap of lNewWidth x lNewHeight (height first, as the class always took it)
  // holding this picture scaled bilinearly; nullptr when it cannot be created.
  std::unique_ptr<cDIBSection> Resample(std::int32_t lNewHeight, std::int32_t lNewWidth) const;

 private:
  bool fctResampleBilinear(cDIBSection& pcDIBTo) const;

  std::unique_ptr<std::uint8_t, PixelMemory::Release> bits_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t stride_ = 0;
};

// The row stride of a 24-bit bitmap of the given width: width x 3 rounded up to a multiple
// of 4. Throws AppError 6 (Overflow) beyond 32 bits.
std::int32_t dibStrideForWidth(std::int32_t width);
