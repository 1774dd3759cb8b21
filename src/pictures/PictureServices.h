#pragma once

#include <functional>

// What the picture windows need of windows that do not exist yet, as replaceable hooks.
// Each default does the least that keeps the picture windows whole on their own; the
// owning window installs its real procedure when it comes into being, and the hook goes
// once the picture windows can call that window directly.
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
