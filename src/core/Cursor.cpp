#include "core/Cursor.h"

#include <QCursor>
#include <QGuiApplication>

void subSetBusyCursor() {
  if (!qGuiApp) return;
  // One level only: the program sets the pointer, it does not stack it.
  if (QGuiApplication::overrideCursor())
    QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void subSetDefaultCursor() {
  if (!qGuiApp) return;
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}
