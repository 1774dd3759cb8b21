#include "core/UnloadingDialog.h"

#include <QCloseEvent>

void UnloadingDialog::unloadOnce() {
  if (unloaded_) return;
  unloaded_ = true;
  Form_Unload();
}

void UnloadingDialog::closeEvent(QCloseEvent* event) {
  unloadOnce();
  // Once the unload ran the window is gone. QDialog would now ask reject(), which a tool
  // window routes to its Close/Cancel button; that button may already have been told by the
  // unload that the window is stopping, and would refuse, leaving the window open for good.
  if (isVisible()) done(QDialog::Rejected);
  event->accept();
}

void UnloadingDialog::done(int result) {
  unloadOnce();
  QDialog::done(result);
}
