#pragma once

#include <QDateTime>
#include <QPoint>
#include <QSize>

// Small readings of the desktop that windows base decisions on, injectable so that tests
// can set them.

class KeyState {
 public:
  virtual ~KeyState() = default;
  virtual bool shiftDown() const = 0;
  virtual bool altDown() const = 0;
};

class ScreenInfo {
 public:
  virtual ~ScreenInfo() = default;
  // The primary screen in device-independent pixels; empty when there is no screen.
  virtual QSize screenSize() const = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime now() const = 0;
};

class CursorSource {
 public:
  virtual ~CursorSource() = default;
  // The mouse pointer in global device-independent coordinates.
  virtual QPoint cursorPos() const = 0;
};

class DesktopSession {
 public:
  virtual ~DesktopSession() = default;
  // Whether the desktop shows a notification area that can hold the tray icon.
  virtual bool trayAvailable() const = 0;
  // Ends the event loop once the program's own shut-down is through.
  virtual void quit() = 0;
};
