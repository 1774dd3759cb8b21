#pragma once

#include <QPixmap>
#include <QString>

// The game's pictures, drawn in code: the five 32 x 32 cell pictures ("water", "leaf",
// "frog", "blink", "drag"), the four lettered action pictures, the close button and the
// window's background of water under a sky.
namespace FrogPictures {
QPixmap cell(const QString& key);
QPixmap action(const QString& text, QSize size);
QPixmap closeButton(QSize size);
QPixmap background(QSize size);
}  // namespace FrogPictures
