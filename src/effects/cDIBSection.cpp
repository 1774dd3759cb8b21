/*
 * Implements the bitmap's storage and its transfers. Create sizes a zeroed 24-bit buffer whose
 * rows are padded to 4 bytes. CreateFromPicture fills that buffer from a QImage, and toQImage and
 * CopyToClipboard turn it back into a top-first QImage. PaintPicture does the block copies, and
 * LoadPictureBlt and the same-size case of Resample call it with this object as the target. Copies
 * address rows in picture order through pictureRow, which maps them onto the bottom-up memory
 * order.
 */
#include "effects/cDIBSection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <random>

#include "core/AppError.h"
#include "core/Prompts.h"
#include "core/VbMath.h"

namespace {
// Thrown by the stride and total-size checks when a value leaves 32 bits.
AppError overflowError() { return AppError(6, QStringLiteral("Overflow")); }

// Copies whole 24-bit rows; the formats Qt hands out most often are taken without an
// intermediate picture.
void copyRowsFrom(const QImage& picture, cDIBSection& dib) {
  const int w = dib.Width();
  const int h = dib.Height();
  switch (picture.format()) {
    case QImage::Format_BGR888:
      // BGR888 already matches the byte order, so each row is one copy of width x 3 bytes.
      for (int y = 0; y < h; ++y) std::memcpy(dib.pictureRow(y), picture.constScanLine(y), std::size_t(w) * 3);
      return;
    case QImage::Format_RGB888:
      for (int y = 0; y < h; ++y) {
        const uchar* in = picture.constScanLine(y);
        std::uint8_t* out = dib.pictureRow(y);
        for (int x = 0; x < w; ++x, in += 3, out += 3) {
          // RGB888 stores red first, so the outer bytes swap: in[2] (blue) goes to out[0].
          out[0] = in[2];
          out[1] = in[1];
          out[2] = in[0];
        }
      }
      return;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
      for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const quint32*>(picture.constScanLine(y));
        std::uint8_t* out = dib.pictureRow(y);
        for (int x = 0; x < w; ++x, out += 3) {
          // Each pixel is read as a native 0xAARRGGBB word, low byte blue. Alpha is dropped, and
          // premultiplied pixels are taken as stored.
          const quint32 p = in[x];
          out[0] = std::uint8_t(p);
          out[1] = std::uint8_t(p >> 8);
          out[2] = std::uint8_t(p >> 16);
        }
      }
      return;
    default:
      // Any other format is converted once into a 32-bit format handled above, so the recursion
      // ends there.
      copyRowsFrom(picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32),
                   dib);
      return;
  }
}
}  // namespace

std::int32_t dibStrideForWidth(std::int32_t width) {
  // The value is computed in 64 bits so that width x 3 cannot overflow before the check. Width 5
  // gives 15 + 3 = 18, rounded down to 16; width 4 gives 12.
  const std::int64_t stride = (std::int64_t(width) * 3 + 3) & ~std::int64_t(3);
  if (stride > std::numeric_limits<std::int32_t>::max() || stride < std::numeric_limits<std::int32_t>::min())
    throw overflowError();
  return std::int32_t(stride);
}

cDIBSection::cDIBSection(cDIBSection&& other) noexcept
    : bits_(std::move(other.bits_)), width_(other.width_), height_(other.height_), stride_(other.stride_) {}

cDIBSection& cDIBSection::operator=(cDIBSection&& other) noexcept {
  if (this != &other) {
    bits_ = std::move(other.bits_);
    width_ = other.width_;
    height_ = other.height_;
    stride_ = other.stride_;
  }
  return *this;
}

std::int32_t cDIBSection::BytesPerScanLine() const { return dibStrideForWidth(width_); }

bool cDIBSection::Create(std::int32_t lWidth, std::int32_t lHeight) {
  // The old memory is freed first, so a failed Create leaves the object empty.
  ClearUp();
  width_ = lWidth;
  height_ = lHeight;
  stride_ = dibStrideForWidth(lWidth);
  const std::int64_t size = std::int64_t(stride_) * lHeight;
  if (size > std::numeric_limits<std::int32_t>::max() || size < std::numeric_limits<std::int32_t>::min())
    throw overflowError();
  // This test comes after the overflow checks, so a size of 0 or below returns false with the
  // header already set to it.
  if (lWidth <= 0 || lHeight <= 0) return false;
  bits_ = decltype(bits_)(PixelMemory::allocateZeroed(std::size_t(size)), PixelMemory::Release{std::size_t(size)});
  return bits_ != nullptr;
}

void cDIBSection::CreateFromPicture(const QImage& picThis) {
  if (!Create(picThis.width(), picThis.height())) return;
  copyRowsFrom(picThis, *this);
}

QImage cDIBSection::toQImage() const {
  if (!bits_) return {};
  QImage picture = PixelMemory::zeroedImage(QSize(width_, height_), QImage::Format_BGR888);
  if (picture.isNull()) return {};
  uchar* out = picture.bits();
  const qsizetype outStride = picture.bytesPerLine();
  const std::size_t rowBytes = std::size_t(width_) * 3;
  // Only width x 3 bytes are copied per row, because the two strides can differ. pictureRow flips
  // the bottom-up rows into QImage's top-first order.
  for (std::int32_t y = 0; y < height_; ++y) std::memcpy(out + y * outStride, pictureRow(y), rowBytes);
  return picture;
}

bool cDIBSection::CopyToClipboard(bool bAsDIB) const {
  // Under a plain QCoreApplication the cast yields null, and the call returns false.
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return false;
  if (bAsDIB) {
    msgBox(QStringLiteral("I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!"));
    return false;
  }
  if (!bits_) return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setImage(toQImage());
  return true;
}

void cDIBSection::LoadPictureBlt(const cDIBSection* source, std::int32_t lSrcLeft, std::int32_t lSrcTop,
                                 std::int32_t lSrcWidth, std::int32_t lSrcHeight) {
  if (!source || !source->bits_ || !bits_) return;
  // Roles reverse here: the source paints into this bitmap at (0, 0). A negative size takes this
  // bitmap's size, not the source's.
  source->PaintPicture(this, 0, 0, lSrcWidth < 0 ? width_ : lSrcWidth, lSrcHeight < 0 ? height_ : lSrcHeight, lSrcLeft,
                       lSrcTop);
}

void cDIBSection::PaintPicture(cDIBSection* target, std::int32_t lDestLeft, std::int32_t lDestTop,
                               std::int32_t lDestWidth, std::int32_t lDestHeight, std::int32_t lSrcLeft,
                               std::int32_t lSrcTop) const {
  if (!target || !target->bits_ || !bits_) return;
  std::int64_t w = lDestWidth < 0 ? width_ : lDestWidth;
  std::int64_t h = lDestHeight < 0 ? height_ : lDestHeight;
  std::int64_t sx = lSrcLeft, sy = lSrcTop, dx = lDestLeft, dy = lDestTop;
  // Clip the rectangle against both bitmaps, moving source and destination together.
  const auto clipLow = [&](std::int64_t& a, std::int64_t& b, std::int64_t& extent) {
    // The cut shifts source and destination together. For example, sx = -2, dx = 5, w = 10 gives
    // cut 2, so sx = 0, dx = 7, w = 8.
    const std::int64_t cut = std::max<std::int64_t>({0, -a, -b});
    a += cut;
    b += cut;
    extent -= cut;
  };
  clipLow(sx, dx, w);
  clipLow(sy, dy, h);
  // The far edges are clipped against the source's and the target's own sizes.
  w = std::min({w, std::int64_t(width_) - sx, std::int64_t(target->width_) - dx});
  h = std::min({h, std::int64_t(height_) - sy, std::int64_t(target->height_) - dy});
  if (w <= 0 || h <= 0) return;
  const std::size_t bytes = std::size_t(w) * 3;
  // Inside one bitmap the rectangles may overlap: copying downwards goes bottom row first
  // so that every row is read before it is written.
  const bool bottomUp = target == this && dy > sy;
  for (std::int64_t i = 0; i < h; ++i) {
    const std::int64_t r = bottomUp ? h - 1 - i : i;
    std::memmove(target->pictureRow(std::int32_t(dy + r)) + dx * 3, pictureRow(std::int32_t(sy + r)) + sx * 3, bytes);
  }
}

void cDIBSection::RandomiseBits(bool bGray) {
  if (!bits_) return;
  // The seed comes from the clock, so every call gives a different pattern.
  std::mt19937 generator(std::uint32_t(std::chrono::system_clock::now().time_since_epoch().count() & 0xffffffffu));
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const auto next = [&] { return std::uint8_t(roundHalfEven(unit(generator) * 255.0)); };
  for (std::int32_t r = 0; r < height_; ++r) {
    std::uint8_t* p = scanLine(r);
    for (std::int32_t x = 0; x < width_; ++x, p += 3) {
      if (bGray) {
        p[0] = p[1] = p[2] = next();
      } else {
        // In colour mode blue is always 0.
        p[0] = 0;
        p[1] = next();
        p[2] = next();
      }
    }
  }
}

void cDIBSection::ClearUp() { bits_.reset(); }

std::unique_ptr<cDIBSection> cDIBSection::Resample(std::int32_t lNewHeight, std::int32_t lNewWidth) const {
  auto result = std::make_unique<cDIBSection>();
  // The arguments arrive height first but Create takes width first. A size below 1 returns
  // nullptr, and an overflow still throws.
  if (!result->Create(lNewWidth, lNewHeight)) return nullptr;
  if (lNewWidth == width_ && lNewHeight == height_)
    result->LoadPictureBlt(hDC());
  else
    fctResampleBilinear(*result);
  return result;
}
