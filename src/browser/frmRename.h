#pragma once

#include "core/UnloadingDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Rename File": renames the one selected picture within its folder. Only the name before
// the extension can be edited; the extension is shown locked. A file standing at the new
// name is replaced only after the question, in one step of the file system.
class frmRename : public UnloadingDialog {
  Q_OBJECT
 public:
  explicit frmRename(QWidget* owner = nullptr);
  ~frmRename() override;

  QLabel* lblFilename = nullptr;
  QLineEdit* txtNewname = nullptr;
  QLineEdit* txtEnding = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  const QString& oldFilePath() const { return strOldFilePath; }
  // True once the dialog has closed (after a rename, a failure, Cancel or no change).
  bool isUnloaded() const { return unloaded(); }

  void cmdOk_Click();
  void cmdCancel_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void Form_Load();
  void Form_Unload() override;
  void txtNewname_Change();
  // The rename itself once the name is settled; the path the browser then selects.
  QString renameTo(const QString& newPath, bool replace);

  QString strOldFilePath;
};

// Shows a fresh rename dialog for the selected file, modal over the main window.
void subShowRenameDialog();
