#include "pictures/PictureServices.h"

namespace PictureServices {

namespace {

Hooks defaultHooks() {
  Hooks h;
  h.clipboardShowOptions = [] { return ClipboardShowOptions(); };
  return h;
}

}  // namespace

Hooks& hooks() {
  static Hooks installed = defaultHooks();
  return installed;
}

void resetHooks() { hooks() = defaultHooks(); }

}  // namespace PictureServices
