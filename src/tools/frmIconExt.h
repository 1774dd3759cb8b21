/*
 * Declares the icon extractor dialog as a subclass of UnloadingDialog. It keeps its controls as
 * raw pointers: drive and folder lists, a file tree, an icon list, two picture boxes, a progress
 * bar and an action menu. Public handlers and list routines sit beside read-only accessors to
 * those controls. Private helpers and fields hold the chosen icon file path, two loading flags, an
 * int sort key with a descending flag, and two vectors of QImage.
 */
#pragma once

#include "core/UnloadingDialog.h"

// Forward declarations are enough here because the class stores each of these types only through a
// pointer.
class DirListBox;
class DriveListBox;
class PictureBoxControl;
class ProgressBar;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The icon extractor: the files of a folder that hold icons, the icons of one file, a
// preview at 32 x 32 and 16 x 16, and Save As, Copy and Apply for the chosen size.
class frmIconExt : public UnloadingDialog {
  Q_OBJECT

 public:
  // The owner defaults to null, so the dialog can be created without a parent widget.
  explicit frmIconExt(QWidget* owner = nullptr);
  ~frmIconExt() override;

  // Handlers.
  void drvDrives_Change();
  void dirDirectory_Change();
  void cboFilePattern_Click();
  void lvFiles_ColumnClick(int column);
  void lvFiles_ItemClick(QTreeWidgetItem* row);
  void lvIcons_ItemClick();
  void picLarge_Click();
  void picSmall_Click();
  void mnuActionSaveAs_Click();
  void mnuActionCopy_Click();
  void cmdAction_Click();
  void cmdClose_Click();

  // The work on the window's lists.
  void subClearIconLists();
  void subScanFolderIcons(QString pstrFolder);
  void subLoadFileIcons(const QString& pstrFilePathName);
  void subDrawIconPreview(const QString& pstrFilePathName, int pintIconIndex);

  // Each accessor returns the pointer held in the matching field below, which is null until it is
  // assigned.
  DriveListBox* drvDrives() const { return drvDrives_; }
  DirListBox* dirDirectory() const { return dirDirectory_; }
  QTreeWidget* lvFiles() const { return lvFiles_; }
  QListWidget* lvIcons() const { return lvIcons_; }
  QComboBox* cboFilePattern() const { return cboFilePattern_; }
  QLineEdit* txtMaxIcons() const { return txtMaxIcons_; }
  QLabel* lblAmount() const { return lblAmount_; }
  QGroupBox* fraIcon() const { return fraIcon_; }
  PictureBoxControl* picLarge() const { return picLarge_; }
  PictureBoxControl* picSmall() const { return picSmall_; }
  QPushButton* cmdClose() const { return cmdClose_; }
  QPushButton* cmdAction() const { return cmdAction_; }
  ProgressBar* prgLoad() const { return prgLoad_; }
  bool largeChosen() const;

 protected:
  // These three overrides replace QDialog's close, reject and event-filter hooks for this window.
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void Form_Load();
  // Overrides the unload hook of UnloadingDialog and stays private, so only the base class and
  // this class can call it.
  void Form_Unload() override;
  void subEnableControls(bool pbitEnabled);
  void subShowBusyLabel(bool pbitShow, const QString& pstrList);
  bool stopRequested() const;
  void reportCancel();
  PictureBoxControl* chosenBox() const;

  // Every control pointer starts as nullptr, so none may be used before the controls are built.
  DriveListBox* drvDrives_ = nullptr;
  DirListBox* dirDirectory_ = nullptr;
  QTreeWidget* lvFiles_ = nullptr;
  QComboBox* cboFilePattern_ = nullptr;
  QLineEdit* txtMaxIcons_ = nullptr;
  QLabel* lblAmount_ = nullptr;
  QGroupBox* fraIcon_ = nullptr;
  PictureBoxControl* picLarge_ = nullptr;
  PictureBoxControl* picSmall_ = nullptr;
  QListWidget* lvIcons_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
  QLabel* lblBusy_ = nullptr;
  QPushButton* cmdAction_ = nullptr;
  ProgressBar* prgLoad_ = nullptr;
  QMenu* mnuAction_ = nullptr;
  std::vector<QImage> imgLarge_, imgSmall_;

  QString strIconFilePath;
  bool bitLoading = false;
  bool bitLoaded = false;
  int sortKey_ = 0;
  bool sortDescending_ = false;
};

// Tools > Icon Extractor.
void mnuToolsIconExt_Click();
