#pragma once

#include "platform/SystemSources.h"

class GuiKeyState final : public KeyState {
 public:
  bool shiftDown() const override;
  bool altDown() const override;
};

class PrimaryScreenInfo final : public ScreenInfo {
 public:
  QSize screenSize() const override;
};

class SystemClock final : public Clock {
 public:
  QDateTime now() const override;
};

class GuiCursorSource final : public CursorSource {
 public:
  QPoint cursorPos() const override;
};

// Without the widgets library there is no tray icon to offer; the program's windows put
// their own session in place (WidgetSession) before the main window starts.
class CoreSession : public DesktopSession {
 public:
  bool trayAvailable() const override;
  void quit() override;
};
