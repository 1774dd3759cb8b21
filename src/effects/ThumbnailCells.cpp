/*
 * Holds the single shared Access, and reset restores its do-nothing defaults.
 */
#include "effects/ThumbnailCells.h"

namespace ThumbnailCells {

Access& access() {
  static Access a;
  return a;
}

void reset() { access() = Access(); }

}  // namespace ThumbnailCells
