#include "browser/BrowserServices.h"

#include "core/Settings.h"
#include "core/SharedState.h"

namespace BrowserServices {

namespace {

Hooks defaults() {
  Hooks h;
  h.autoCopyTicked = [] { return Settings.CbAutoCopy == QLatin1String("1"); };
  h.showLargeView = [] { strShowForm = QStringLiteral("frmShowLarge"); };
  h.moveCopyButtonClick = [](int index) {
    if (index == 0) bitMoveMode = false;
    if (index == 1) bitCopyMode = false;
  };
  h.loadThumbnailPage = [](int, bool, bool) {};
  h.fillSlideshowView = [](const QString&, const QString&, const QString&, const QString&) {};
  h.setSlideshowState = [](bool running) { Slideshow.Running = running; };
  h.slideshowFullscreenTicked = [] { return Slideshow.Fullscreen; };
  h.openPatternMenu = [] { return false; };
  return h;
}

}  // namespace

Hooks& hooks() {
  static Hooks h = defaults();
  return h;
}

void resetHooks() { hooks() = defaults(); }

}  // namespace BrowserServices
