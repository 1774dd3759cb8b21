#pragma once

#include <QDialog>

// A tool window whose unload work runs exactly once, however it goes: closed by its title
// bar, ended by done() (OK, Cancel, Escape), or destroyed with its owner. The work goes in
// Form_Unload; a subclass's destructor calls unloadOnce() itself, because by the time this
// class's destructor runs the subclass's Form_Unload can no longer be reached.
// A close event that a subclass lets through here always ends the dialog: it does not go on
// to reject(), so a Cancel button wired to reject() cannot veto a close whose unload ran.
class UnloadingDialog : public QDialog {
  Q_OBJECT
 protected:
  using QDialog::QDialog;

  virtual void Form_Unload() = 0;
  void unloadOnce();
  bool unloaded() const { return unloaded_; }

  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  bool unloaded_ = false;
};
