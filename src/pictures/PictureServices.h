#pragma once

#include <functional>

// What the picture windows need of other parts of the program, as replaceable hooks.
// Each default does the least that keeps the picture windows whole on their own; the
// owning part installs its real procedure when it comes into being.
namespace PictureServices {

struct ClipboardShowOptions {
  bool optDefWin = true;
  bool optNewWin = false;
  bool optFS = false;
  bool chkAutoSizeFs = false;
};

struct Hooks {
  // The clipboard viewer's show options (default window, new window, fullscreen, and its
  // "Fullscreen" box). Default: the default window.
  std::function<ClipboardShowOptions()> clipboardShowOptions;
};

Hooks& hooks();
// Puts every hook back to its default (start of each test).
void resetHooks();

// Shortcuts that call the installed hooks.
inline ClipboardShowOptions clipboardShowOptions() { return hooks().clipboardShowOptions(); }

}  // namespace PictureServices
