#pragma once

#include "platform/LinuxSystemSources.h"

// The desktop session as the program's windows see it: the tray is the one Qt's tray icon
// finds (a StatusNotifier host or an X11 system tray).
class WidgetSession final : public CoreSession {
 public:
  bool trayAvailable() const override;
};

// Puts the widget session in place of the core one for the rest of the process.
void useWidgetSession();
