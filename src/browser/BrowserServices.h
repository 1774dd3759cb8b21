#pragma once

#include <QString>
#include <functional>

// What the file browser needs of windows and procedures that are not built yet, as
// replaceable hooks. Each default does the least that keeps the browser whole on its own.
// Windows that exist are called directly: the busy status, the three views, the slideshow,
// the fullscreen window, the main window's pop-up menus.
namespace BrowserServices {

struct Hooks {
  // The clipboard viewer's "Autocopy File to Clipboard" box. Default: the setting CbAutoCopy.
  std::function<bool()> autoCopyTicked;
};

Hooks& hooks();
// Puts every hook back to its default (start of each test).
void resetHooks();

}  // namespace BrowserServices
