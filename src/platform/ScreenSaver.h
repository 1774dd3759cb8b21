#pragma once

// Keeping the screen saver away while a slideshow runs. Only this program's own request is
// switched; the user's screen-saver settings are never changed.
class ScreenSaverInhibitor {
 public:
  virtual ~ScreenSaverInhibitor() = default;
  // true: ask the desktop not to start the screen saver; false: withdraw that request.
  // Repeating a state changes nothing. Does nothing when the desktop offers no such service.
  virtual void setInhibited(bool inhibited) = 0;
};
