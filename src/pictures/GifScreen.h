#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <optional>

class QIODevice;

// Where a GIF's first image lies on its logical screen, read from the stream's start;
// nothing when the stream holds no image descriptor.
std::optional<QRect> gifFirstImageRect(QIODevice* device);

// The size of the picture a GIF decodes to: its logical screen, except that a side of 0, or
// one more than ten times the first image's side and 16384 pixels, is taken from the first
// image instead (its offset plus its extent). That is the decoder's rule; Qt's size()
// disbelieves a screen from 200 pixels on and so can tell less than the decoder makes.
// Nothing without an image descriptor. The device is left at its start.
std::optional<QSize> gifDecodedSize(QIODevice* device);

// The first picture of a GIF as the screen shows it before any later frame: the parts of
// the logical screen its first image does not cover are transparent (GIF decoders paint
// them in the background colour, which most encoders never meant to be seen).
void clearOutsideFirstImage(QImage& screen, QRect firstImage);
