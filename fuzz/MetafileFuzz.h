#pragma once

// The body of the metafile fuzz targets, shared with the unit test that replays their seed
// corpora: any bytes in, the player must return without crashing, hanging or running away
// with memory, whether the header is accepted or not.
#include <QByteArray>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pictures/metafile/Metafile.h"

namespace fuzzing {

// Enough for every record type many times over; larger inputs only slow the search down.
inline constexpr size_t kMaxInput = 256 * 1024;

inline int playMetafile(const uint8_t* data, size_t size, bool wantEnhanced) {
  if (size > kMaxInput) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  // Each target keeps to its own format, so its corpus and findings stay apart.
  const bool enhanced = bytes.size() >= 44 && bytes.at(0) == 1 && bytes.mid(40, 4) == " EMF";
  if (enhanced != wantEnhanced) return 0;
  const auto natural = metafile::naturalSize(bytes);
  if (!natural) return 0;
  // The records are what is under test: a small canvas keeps each run quick.
  const QSize canvas = natural->scaled(48, 48, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  const QImage image = metafile::render(bytes, canvas);
  // A header the player accepted always gives a drawing of the asked size.
  if (image.size() != canvas) std::abort();
  return 0;
}

}  // namespace fuzzing
