#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QThread>
#include <QWidget>
#include <functional>

// The ways a person closes a window: its own Close/Cancel button, Esc, and the title bar's
// close box (which the window system delivers as a close request to the window).
enum class CloseWay { Button, Escape, CloseBox };

inline const char* closeWayName(CloseWay way) {
  switch (way) {
    case CloseWay::Button: return "button";
    case CloseWay::Escape: return "Esc";
    case CloseWay::CloseBox: return "close box";
  }
  return "?";
}

// Esc goes where the keyboard would send it: the window's focus widget, from which an
// unhandled key travels up to the window.
inline void pressEscape(QWidget* window) {
  QWidget* target = window->focusWidget() ? window->focusWidget() : window;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

inline void closeBy(CloseWay way, QWidget* window, QAbstractButton* button) {
  switch (way) {
    case CloseWay::Button:
      if (button) button->click();
      break;
    case CloseWay::Escape: pressEscape(window); break;
    case CloseWay::CloseBox: window->close(); break;
  }
}

// Opens a fresh dialog for each way, closes it that way, and checks that it is gone and
// ended once; `afterwards` checks what else must hold once it closed.
template <typename Dialog, typename Button>
void expectEachWayEndsTheDialog(Button* (Dialog::*closeButton)() const, const std::function<void()>& afterwards) {
  for (const CloseWay way : {CloseWay::Button, CloseWay::Escape, CloseWay::CloseBox}) {
    SCOPED_TRACE(closeWayName(way));
    Dialog dialog;
    int finished = 0;
    QObject::connect(&dialog, &QDialog::finished, [&finished] { ++finished; });
    dialog.open();
    dialog.activateWindow();
    ASSERT_TRUE(dialog.isVisible());
    closeBy(way, &dialog, (dialog.*closeButton)());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(finished, 1);
    afterwards();
  }
}

// Runs the event loop until the condition holds or the time is up; says whether it held.
template <typename Condition>
bool waitUntil(Condition condition, int milliseconds = 2000) {
  const QDeadlineTimer deadline(milliseconds);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}
