#pragma once

#include <QDialog>
#include <QIcon>
#include <array>
#include <functional>

#include "browser/FileListing.h"
#include "browser/FolderGridLayout.h"

class FolderCell;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDownControl;

// "Show Folder": the pictures of one folder over the whole screen as a grid of up to 56
// cells, a page at a time. It keeps a file list of its own, so browsing here leaves the
// file browser alone; only Select hands a picture back to it. While a page loads, the
// paging command's button is its stop button and every other control is disabled.
class frmFolderView : public QDialog {
  Q_OBJECT
 public:
  enum Command { Open = 0, Show = 1, Previous = 2, Next = 3, CopyPicture = 4, CopyView = 5, Select = 6 };
  static constexpr int kCells = kFolderGridMaxCells;

  explicit frmFolderView(QWidget* owner = nullptr);
  ~frmFolderView() override;

  // Event handlers, callable as procedures.
  void cmdFunction_Click(int index);
  void cmdQueryClose_Click();
  void ComboExtension_Click();
  void cboBgColor_Click();
  void udnFiles_UpClick();
  void udnFiles_DownClick();
  void ImFolderN_Click(int index);
  void ImFolderN_DblClick(int index);
  // A key of the window's key table (Qt key codes); true when it was one.
  bool Form_KeyDown(int key);

  void subSetControlsEnabled(bool pbitEnabled, int pintButton);
  void subSetFunctionButtons(bool pbitEnable);
  void subResetFolderView(int pbytLast);
  void subLoadFolderPage(int pintStart, int pintAmount);
  void subSetPrevNextButtons();

  // State and controls, for the fullscreen window and for tests.
  int imIndex = 0;
  bool bitStopLoad = false;
  int intGridCol = 0;
  int intGridRow = 0;
  QPushButton* cmdFunction(int index) const { return cmdFunction_[index]; }
  QPushButton* cmdQueryClose() const { return cmdQueryClose_; }
  FolderCell* ImFolderN(int index) const { return cells_[index]; }
  QComboBox* cboBgColor() const { return cboBgColor_; }
  QComboBox* ComboExtension() const { return ComboExtension_; }
  QLineEdit* txtAmount() const { return txtAmount_; }
  UpDownControl* udnFiles() const { return udnFiles_; }
  QLabel* lblFile() const { return lblFile_; }
  QLabel* lblInfo() const { return lblInfo_; }
  QWidget* picFocus() const { return picFocus_; }
  QWidget* picBgColor() const { return picBgColor_; }
  FileListing& FileList() { return FileList_; }
  // The last picture's list number (the tag of txtAmount).
  int lastShownNumber() const { return lastShown_; }
  const FolderGridLayout& layout() const { return layout_; }
  bool isLoading() const { return runningButton_ >= 0; }

  // The page load yields to the event loop before every picture through this (tests step
  // through a load with it); by default pending events are handled.
  void setEventYield(std::function<void()> yield);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void Form_Unload();
  void focusPicFocus();
  void clearCell(int index);
  void runPaging(int index);
  bool openFolder();
  void copyPicture();
  void copyView();
  void selectInMainWindow();
  int pageSize() const;

  QLabel* lblTitle_ = nullptr;
  QPushButton* cmdQueryClose_ = nullptr;
  QWidget* picFocus_ = nullptr;
  std::array<QPushButton*, 7> cmdFunction_{};
  std::array<QIcon, 7> functionIcons_{};
  QIcon stopIcon_;
  QLineEdit* txtAmount_ = nullptr;
  UpDownControl* udnFiles_ = nullptr;
  QComboBox* cboBgColor_ = nullptr;
  QComboBox* ComboExtension_ = nullptr;
  QLabel* lblFile_ = nullptr;
  QLabel* lblInfo_ = nullptr;
  QFrame* Line1_ = nullptr;
  QFrame* Line2_ = nullptr;
  QWidget* picBgColor_ = nullptr;
  QWidget* picTmp_ = nullptr;
  std::array<FolderCell*, kCells> cells_{};
  FileListing FileList_;

  bool bitSkipFocus_ = false;
  int runningButton_ = -1;
  int lastShown_ = 0;
  QString folderTag_;  // the tag of lblInfo: the folder with its trailing separator
  int areaWidth_ = 0;  // the picture area in twips
  int areaHeight_ = 0;
  FolderGridLayout layout_;
  std::function<void()> yield_;
  bool unloaded_ = false;
};
