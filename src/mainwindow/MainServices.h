#pragma once

#include <functional>

class QDialog;

// What the main window needs of windows that are not built yet, and the seams a test needs
// to start the main window without a notification area, an event loop or a person in
// front of it. Each default does the least that keeps the main window whole on its own;
// the owning window installs its real procedure when it comes into being.
namespace MainServices {

struct Hooks {
  // Whether the desktop has a notification area (tests choose).
  std::function<bool()> trayAvailable;
  // Runs a modal dialog (tests answer it instead).
  std::function<void(QDialog*)> runModal;
  // Ends the event loop after the shut-down.
  std::function<void()> quitApplication;

  // The clipboard viewer's Delete (cmdDelete_Click of frmClipboard).
  std::function<void()> clipboardViewerDelete;
};

Hooks& hooks();
// Puts every hook back to its default (start of each test).
void resetHooks();

}  // namespace MainServices
