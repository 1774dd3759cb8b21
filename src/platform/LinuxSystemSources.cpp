/*
 * Reads the keyboard modifiers, the primary screen's size, the clock and the pointer from Qt.
 * Without a QGuiApplication, as in a core-only process, each reading falls back to no modifiers,
 * an empty size or the origin instead of touching GUI state.
 */
#include "platform/LinuxSystemSources.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {
Qt::KeyboardModifiers modifiers() {
  // Asks the window system for the live modifier state, not the state of the last event.
  return qGuiApp ? QGuiApplication::queryKeyboardModifiers() : Qt::KeyboardModifiers();
}
}  // namespace

bool GuiKeyState::shiftDown() const { return modifiers().testFlag(Qt::ShiftModifier); }
bool GuiKeyState::altDown() const { return modifiers().testFlag(Qt::AltModifier); }

QSize PrimaryScreenInfo::screenSize() const {
  const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
  return screen ? screen->size() : QSize();
}

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

QPoint GuiCursorSource::cursorPos() const { return qGuiApp ? QCursor::pos() : QPoint(); }

bool CoreSession::trayAvailable() const { return false; }

void CoreSession::quit() { QCoreApplication::quit(); }
