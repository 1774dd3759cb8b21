#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <optional>

#include "pictures/metafile/ByteView.h"

// Enhanced metafiles (32-bit records). Files that also carry EMF+ records in comments are
// drawn from their plain records, which every writer must include.
namespace emf {

struct Header {
  QRectF bounds;       // device pixels, inclusive
  QRectF frame;        // hundredths of a millimetre, inclusive
  QSizeF device;       // reference device in pixels
  QSizeF millimetres;  // and in millimetres
  qsizetype size = 0;  // bytes the records take
};

bool looksLikeEmf(ByteView head);
std::optional<Header> readHeader(ByteView file);
// The frame's size in pixels at 96 dots per inch.
QSize naturalSize(const Header& header);
void play(ByteView file, const Header& header, QImage& target, double hairline);

}  // namespace emf
