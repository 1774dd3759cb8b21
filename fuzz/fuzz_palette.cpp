// Any bytes in as a palette file: the reader must not crash, and every colour it took is
// found again as itself. Seeds: corpus/palette.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzFiles.h"
#include "core/AppError.h"
#include "effects/cPalette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A palette of 256 colours is about 3 KB.
  if (size > 64 * 1024) return 0;
  const QString path = fuzzfiles::withBytes(QStringLiteral("palette.txt"),
                                            QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  cPalette palette;
  try {
    palette.LoadFromFile(path);
  } catch (const AppError&) {
    // A colour that is no number from 0 to 255 ends the reading; the colours before it stay.
  }
  if (palette.Count() == 0) {
    if (palette.ClosestIndex(1, 2, 3) != 0) std::abort();
    return 0;
  }
  for (std::int32_t i = 1; i <= palette.Count(); ++i) {
    const std::int32_t found = palette.ClosestIndex(palette.Red(i), palette.Green(i), palette.Blue(i));
    if (found < 1 || found > i || palette.Red(found) != palette.Red(i) || palette.Green(found) != palette.Green(i) ||
        palette.Blue(found) != palette.Blue(i))
      std::abort();
  }
  const std::int32_t near = palette.ClosestIndex(300, -5, 128);
  if (near < 1 || near > palette.Count()) std::abort();
  return 0;
}
