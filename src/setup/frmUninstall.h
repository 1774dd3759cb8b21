#pragma once

#include "setup/SetupDialog.h"

class QLabel;

// Removes every launcher and the "Open With" entry, switches the integration off for later
// starts, and ends the program through the normal shut-down. No file of the program folder
// is deleted: the closing message asks the user to remove the folder and offers to open it.
class frmUninstall : public SetupDialog {
  Q_OBJECT
 public:
  explicit frmUninstall(QWidget* owner = nullptr);

  void cmdOk_Click();
  void cmdCancel_Click();
  QLabel* lblInfo() const { return lblInfo_; }

 private:
  void removeEverything();
  void endProgram();

  QLabel* lblInfo_ = nullptr;
};
