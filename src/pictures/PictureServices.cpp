#include "pictures/PictureServices.h"

#include "core/NumberText.h"
#include "core/Settings.h"

namespace PictureServices {

namespace {

Hooks defaultHooks() {
  Hooks h;
  // The clipboard viewer's choice as it was stored when the viewer last closed.
  h.clipboardShowOptions = [] {
    ClipboardShowOptions options;
    if (const std::optional<double> view = fctFiniteNumber(Settings.CbView.trimmed())) {
      options.optDefWin = *view == 0;
      options.optNewWin = *view == 1;
      options.optFS = *view != 0 && *view != 1;
    }
    options.chkAutoSizeFs = fctSettingFlagIsOn(Settings.CbFull);
    return options;
  };
  return h;
}

}  // namespace

Hooks& hooks() {
  static Hooks installed = defaultHooks();
  return installed;
}

void resetHooks() { hooks() = defaultHooks(); }

}  // namespace PictureServices
