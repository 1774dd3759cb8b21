#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "pictures/Picture.h"

// The picture a start names on its command line, decoded at its shown size on a thread of
// its own while the start-up builds its windows. The view that shows the picture takes it
// when the file, the box and the pixel ratio are those it would decode for; anything else
// (another file, a changed file, a failed decode) leaves the view to decode as always.
namespace PicturePrefetch {

struct Box {
  qint16 width = 0;
  qint16 height = 0;
  qreal devicePixelRatio = 1.0;
  friend bool operator==(const Box&, const Box&) = default;
};

// Starts decoding `path` for `box`; `shownSize` is the size the view would ask for. The same
// file and box asked for again keep the decode that runs; a prefetch of anything else is
// given up (its thread is waited for by discard()).
void start(const QString& path, const Box& box, std::function<QSize(QSize natural)> shownSize);

// The prefetched picture of `path` for `box`, waiting for the decode when it still runs;
// nothing when it does not match or the file changed since. Taking ends the prefetch: a
// second view asking for the same file decodes it itself.
std::optional<Picture> take(const QString& path, const Box& box);

// Gives up every prefetch, waiting for their decodes to end.
void discard();

}  // namespace PicturePrefetch
