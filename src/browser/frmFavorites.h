/*
 * Declares the favourites dialog: public handlers and control accessors, private helpers that
 * build the layout, check the boxes and move the selection, and the control pointers that
 * buildControls fills.
 */
#pragma once

#include "core/UnloadingDialog.h"

class QLineEdit;
class QListWidget;
class QPushButton;

// The favourites manager: edits the ten favourite folders in place; Apply makes the edits
// lasting (settings file and Favorites menu), Cancel reads the file back and so drops them.
class frmFavorites : public UnloadingDialog {
  Q_OBJECT

 public:
  explicit frmFavorites(QWidget* owner = nullptr);
  ~frmFavorites() override;

  // Handlers.
  void cmdPath_Click();
  void cmdReset_Click();
  void cmdGetPath_Click();
  void cmdAdd_Click();
  void cmdUpdate_Click();
  void cmdUp_Click();
  void cmdDown_Click();
  void cmdDel_Click();
  void cmdApply_Click();
  void cmdCancel_Click();
  // Runs on every selection change and again after each silent selection, so the boxes and the
  // Update and Delete buttons match the selection.
  void lstFavorites_Click();

  void subFillFavoritesList();
  // pintIndex is a slot number, not a list row.
  void subSelectFavoriteEntry(int pintIndex);

  QLineEdit* txtCaption() const { return txtCaption_; }
  QLineEdit* txtPath() const { return txtPath_; }
  QListWidget* lstFavorites() const { return lstFavorites_; }
  QPushButton* cmdUpdate() const { return cmdUpdate_; }
  QPushButton* cmdDel() const { return cmdDel_; }
  QPushButton* cmdApply() const { return cmdApply_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void Form_Load();
  // Overrides the base's unload step; here it only clears the application status.
  void Form_Unload() override;
  bool checkEntry();
  int selectedSlot() const;
  void dropSelectedEntry();
  void moveSelected(int step);
  void takeFolder(const QString& folder);
  void closeToMainWindow();

  QLineEdit* txtCaption_ = nullptr;
  QLineEdit* txtPath_ = nullptr;
  QListWidget* lstFavorites_ = nullptr;
  QPushButton* cmdUpdate_ = nullptr;
  QPushButton* cmdDel_ = nullptr;
  QPushButton* cmdApply_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  // Every button buildControls made, kept for the border pass in Form_Load.
  QList<QPushButton*> buttons_;
};

// Favorites > Manage...
void subShowFavoritesManager();
