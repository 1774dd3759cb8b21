#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <optional>

#include "pictures/metafile/ByteView.h"

// Windows metafiles (16-bit records), with or without the placeable header in front.
namespace wmf {

struct Header {
  bool placeable = false;
  QRectF frame;         // logical units: the placeable bounds, or the first window set
  double unitsPerInch;  // logical units per inch when placeable
  qsizetype recordsAt = 0;
  // Pixels at 96 dots per inch of the frame, and the part of them the picture shows: the
  // whole frame, unless the drawing strays outside it, as careless writers' drawings do.
  QSizeF frameSize;
  QRectF view;
};

bool looksLikeWmf(ByteView head);
std::optional<Header> readHeader(ByteView file);
// The size in pixels at 96 dots per inch (placeable files) or of the window in logical
// units, brought to a screenful when those are clearly not pixels.
QSize naturalSize(const Header& header);
// Draws the records onto target (already filled with the background).
void play(ByteView file, const Header& header, QImage& target, double hairline);

}  // namespace wmf
