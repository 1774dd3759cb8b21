#pragma once

#include <QColor>
#include <QImage>

#include "pictures/metafile/ByteView.h"

// Device-independent bitmaps as metafiles embed them: a BITMAPINFO (core or info header,
// bit fields, colour table) and the pixel rows. Uncompressed 1/4/8/16/24/32-bit rows,
// RLE4/RLE8 and embedded JPEG or PNG data decode; anything else, or rows shorter than the
// header promises, gives a null image.
namespace dib {

struct Options {
  // 32-bit rows keep their fourth byte as alpha (for blending records).
  bool keepAlpha = false;
  // Replaces a two-colour table (monochrome brushes take the text and background colours).
  const QColor* monoColors = nullptr;
};

// info: the BITMAPINFO; bits: the pixel data that follows it elsewhere in the record.
QImage decode(ByteView info, ByteView bits, const Options& options = {});

// A packed DIB: the BITMAPINFO immediately followed by the rows.
QImage decodePacked(ByteView packed, const Options& options = {});

}  // namespace dib
