#pragma once

#include <QImage>
#include <QRect>
#include <optional>

class QIODevice;

// Where a GIF's first image lies on its logical screen, read from the stream's start;
// nothing when the stream holds no image descriptor.
std::optional<QRect> gifFirstImageRect(QIODevice* device);

// The first picture of a GIF as the screen shows it before any later frame: the parts of
// the logical screen its first image does not cover are transparent (GIF decoders paint
// them in the background colour, which most encoders never meant to be seen).
void clearOutsideFirstImage(QImage& screen, QRect firstImage);
