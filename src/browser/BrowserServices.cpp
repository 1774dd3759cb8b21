#include "browser/BrowserServices.h"

#include "core/Settings.h"
#include "core/SharedState.h"

namespace BrowserServices {

namespace {

Hooks defaults() {
  Hooks h;
  h.setAppStatus = [](bool busy, const QString&) { bitAppBusy = busy; };
  h.clearUndoRedo = [] {};
  h.autoCopyTicked = [] { return Settings.CbAutoCopy == QLatin1String("1"); };
  h.showLargeView = [] { strShowForm = QStringLiteral("frmShowLarge"); };
  h.moveCopyButtonClick = [](int index) {
    if (index == 0) bitMoveMode = false;
    if (index == 1) bitCopyMode = false;
  };
  h.fillLargeView = [](const QString&, const QString&, const QString&) {};
  h.loadThumbnailPage = [](int, bool, bool) {};
  h.fillSlideshowView = [](const QString&, const QString&, const QString&, const QString&) {};
  h.fillFullscreenView = [](const QString&, const QString&) {};
  h.setSlideshowState = [](bool running) { Slideshow.Running = running; };
  h.closeFullscreen = [] {
    Slideshow.Running = false;
    Slideshow.Fullscreen = false;
    Slideshow.FullscreenShown = false;
  };
  h.slideshowFullscreenTicked = [] { return Slideshow.Fullscreen; };
  h.openFilePopupMenu = [] {};
  h.openFolderPopupMenu = [] {};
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
