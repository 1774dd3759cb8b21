/*
 * Captures the primary screen, or a rectangle of it, through Qt. When a test grabber is set, that
 * grabber's picture stands in for the whole screen.
 */
#include "platform/ScreenGrab.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace {
std::function<QImage()>& grabber() {
  static std::function<QImage()> g;
  return g;
}
}  // namespace

QImage grabScreen() {
  if (grabber()) return grabber()();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  return screen->grabWindow(0).toImage();
}

QImage grabScreenArea(const QRect& area) {
  // An empty area returns a null image before any grab.
  if (area.isEmpty()) return {};
  if (grabber()) return grabber()().copy(area);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

void setScreenGrabber(std::function<QImage()> g) { grabber() = std::move(g); }
