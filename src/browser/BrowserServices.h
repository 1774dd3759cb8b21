#pragma once

#include <QString>
#include <functional>

// What the file browser needs of windows and procedures that are not built yet, as
// replaceable hooks. Each default does the least that keeps the browser whole on its own.
// Windows that exist are called directly: the busy status, the large view, the fullscreen
// window, the main window's pop-up menus.
namespace BrowserServices {

struct Hooks {
  // subClearUndoRedo of the effects engine's undo and redo. Default: nothing.
  std::function<void()> clearUndoRedo;
  // The clipboard viewer's "Autocopy File to Clipboard" box. Default: the setting CbAutoCopy.
  std::function<bool()> autoCopyTicked;
  // The thumbnail page: loads the page starting at the index of the second list. Default: nothing.
  std::function<void(int start, bool prevEnabled, bool nextEnabled)> loadThumbnailPage;
  // The slideshow view, not fullscreen: shows the file (path and labels). Default: nothing.
  std::function<void(const QString& path, const QString& fileLabel, const QString& sizeLabel, const QString& indexText)>
      fillSlideshowView;
  // subSetSlideshowState (running). Default: clears Slideshow.Running.
  std::function<void(bool running)> setSlideshowState;
  // The slideshow view's "Fullscreen Slideshow" box. Default: Slideshow.Fullscreen.
  std::function<bool()> slideshowFullscreenTicked;
};

Hooks& hooks();
// Puts every hook back to its default (start of each test).
void resetHooks();

}  // namespace BrowserServices
