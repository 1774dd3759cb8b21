/*
 * Provides the widget-based session and installs it for the rest of the process through a
 * function-local PlatformOverride.
 */
#include "platform/WidgetSession.h"

#include <QSystemTrayIcon>

#include "platform/PlatformServices.h"

bool WidgetSession::trayAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void useWidgetSession() {
  static WidgetSession session;
  static PlatformOverride widgets;
  widgets.use(session);
}
