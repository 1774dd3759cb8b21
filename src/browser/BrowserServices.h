#pragma once

#include <QString>
#include <functional>

// What the file browser needs of windows and procedures that are not built yet, as
// replaceable hooks. Each default does the least that keeps the browser whole on its own.
// Windows that exist are called directly: the busy status, the large view, the fullscreen
// window, the main window's pop-up menus.
namespace BrowserServices {

struct Hooks {
  // The clipboard viewer's "Autocopy File to Clipboard" box. Default: the setting CbAutoCopy.
  std::function<bool()> autoCopyTicked;
  // frmToolbox.cmdShowLarge_Click: makes the large view current. Default: strShowForm.
  std::function<void()> showLargeView;
  // frmToolboxFile.cmdMoveCopyFiles_Click (index) while a move or copy is armed; default
  // disarms the flag of that index.
  std::function<void(int index)> moveCopyButtonClick;
  // The thumbnail page: loads the page starting at the index of the second list. Default: nothing.
  std::function<void(int start, bool prevEnabled, bool nextEnabled)> loadThumbnailPage;
  // The slideshow view, not fullscreen: shows the file (path and labels). Default: nothing.
  std::function<void(const QString& path, const QString& fileLabel, const QString& sizeLabel, const QString& indexText)>
      fillSlideshowView;
  // subSetSlideshowState (running). Default: clears Slideshow.Running.
  std::function<void(bool running)> setSlideshowState;
  // The slideshow view's "Fullscreen Slideshow" box. Default: Slideshow.Fullscreen.
  std::function<bool()> slideshowFullscreenTicked;
  // The pattern menu of the main window with its click handling. Default: false (the
  // pattern button then offers its own small menu).
  std::function<bool()> openPatternMenu;
};

Hooks& hooks();
// Puts every hook back to its default (start of each test).
void resetHooks();

}  // namespace BrowserServices
