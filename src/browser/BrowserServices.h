#pragma once

#include <QString>
#include <functional>

// What the file browser needs of other parts of the program, as replaceable hooks. Each
// default does the least that keeps the browser whole on its own; the owning part installs
// its real procedure when it comes into being.
namespace BrowserServices {

struct Hooks {
  // subSetAppStatus (busy flag, text). Default: sets bitAppBusy only.
  std::function<void(bool busy, const QString& text)> setAppStatus;
  // subClearUndoRedo. Default: nothing.
  std::function<void()> clearUndoRedo;
  // The clipboard viewer's "Autocopy File to Clipboard" box. Default: the setting CbAutoCopy.
  std::function<bool()> autoCopyTicked;
  // frmToolbox.cmdShowLarge_Click: makes the large view current. Default: strShowForm.
  std::function<void()> showLargeView;
  // frmToolboxFile.cmdMoveCopyFiles_Click (index) while a move or copy is armed; default
  // disarms the flag of that index.
  std::function<void(int index)> moveCopyButtonClick;
  // The large view: shows the file with its path and size labels (subsystem 3 installs
  // it); throws AppError when the picture cannot be loaded. Default: nothing.
  std::function<void(const QString& path, const QString& fileLabel, const QString& sizeLabel)> fillLargeView;
  // The thumbnail page: loads the page starting at the index of the second list. Default: nothing.
  std::function<void(int start, bool prevEnabled, bool nextEnabled)> loadThumbnailPage;
  // The slideshow view, not fullscreen: shows the file (path and labels). Default: nothing.
  std::function<void(const QString& path, const QString& fileLabel, const QString& sizeLabel, const QString& indexText)>
      fillSlideshowView;
  // The fullscreen window during a fullscreen slideshow. Default: nothing.
  std::function<void(const QString& path, const QString& caption)> fillFullscreenView;
  // subSetSlideshowState (running). Default: clears Slideshow.Running.
  std::function<void(bool running)> setSlideshowState;
  // frmShowFS.cmdQueryClose_Click. Default: clears the slideshow flags.
  std::function<void()> closeFullscreen;
  // The slideshow view's "Fullscreen Slideshow" box. Default: Slideshow.Fullscreen.
  std::function<bool()> slideshowFullscreenTicked;
  // The file pop-up menu, the folder pop-up menu and the pattern menu of the main window.
  // Defaults: nothing (the pattern button then offers its own small menu).
  std::function<void()> openFilePopupMenu;
  std::function<void()> openFolderPopupMenu;
  std::function<bool()> openPatternMenu;
};

Hooks& hooks();
// Puts every hook back to its default (start of each test).
void resetHooks();

}  // namespace BrowserServices
