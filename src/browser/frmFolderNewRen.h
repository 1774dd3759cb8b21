#pragma once

#include "core/UnloadingDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The folder dialog: "Create New Folder" makes a subfolder of the browser's folder,
// "Rename Folder" renames it (bitRenameFolder chooses when it opens). Afterwards the browser
// goes to the folder that holds the result.
class frmFolderNewRen : public UnloadingDialog {
  Q_OBJECT
 public:
  explicit frmFolderNewRen(QWidget* owner = nullptr);
  ~frmFolderNewRen() override;

  QLabel* lblFix1 = nullptr;
  QLabel* lblFolderName = nullptr;
  QLineEdit* txtNewname = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  bool renameMode() const { return bitRename; }
  const QString& folderPath() const { return strFolderPath; }
  bool isUnloaded() const { return unloaded(); }

  void cmdOK_Click();
  void cmdCancel_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void Form_Load();
  void Form_Unload() override;
  // The result path once the name is accepted; empty when a message keeps the dialog open.
  QString createFolder(const QString& name);
  QString renameFolder(const QString& name);

  QString strFolderPath;
  QString strFolderName;
  bool bitRename = false;
};

// Shows a fresh folder dialog modal over the main window, in rename mode or create mode.
void subShowFolderDialog(bool pbitRename);
