#include "core/UnloadingDialog.h"

#include <QCloseEvent>

void UnloadingDialog::unloadOnce() {
  if (unloaded_) return;
  unloaded_ = true;
  Form_Unload();
}

void UnloadingDialog::closeEvent(QCloseEvent* event) {
  unloadOnce();
  QDialog::closeEvent(event);
}

void UnloadingDialog::done(int result) {
  unloadOnce();
  QDialog::done(result);
}
