#pragma once

#include <QWidget>
#include <array>

#include "pictures/Picture.h"
#include "pictures/ViewPanel.h"
#include "pictures/ViewToolRow.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;

// The thumbnail page "Show Thumbnail Pictures": nine cells of consecutive entries of the
// browser's file list from the clicked one, paged by nine. A click frames a cell and lets
// the browser's selection follow it; the tool buttons, the effects and undo work on the
// framed cell.
class frmShowSmall : public QWidget, public ViewPanel {
  Q_OBJECT
 public:
  static constexpr int kCells = 9;

  explicit frmShowSmall(QWidget* parent = nullptr);
  ~frmShowSmall() override;

  // ViewPanel: the commands work on the framed cell (ImMain), which is why the page
  // reports itself as fitted; it has no actual-size picture.
  QString formName() const override { return QStringLiteral("frmShowSmall"); }
  QWidget* window() override { return this; }
  bool thumbs() const override { return true; }
  PictureBoxControl* PicMain() override { return picMain_; }
  QWidget* PicBorder() override { return picMainHolder_; }
  ImageControl* ImMain() override;
  QAbstractButton* ChkPictIm() override;
  QAbstractButton* chkAutoSizeFs() override;
  QAbstractButton* OptDefWin() override;
  QAbstractButton* OptNewWin() override;
  QAbstractButton* optFS() override;
  BoxSize& box() override { return SmallBox; }
  void subMovePicDef() override {}
  void setCellPicture(const PictureHolder* source, const QString& caption) override;
  void clearCells() override;

  // Fills the page from the browser's second list, starting at its current entry. The
  // caller has stored that index in varSmallStart and set Previous and Next.
  void LoadFilesTofrmShowSmall();
  // A page from this entry of the file list on: the second list moves there, Previous and
  // Next follow, and the page loads. Asked for while a page loads (a list click during its
  // yield), it waits and loads when that one is done; the last such request wins.
  void startPageAt(int start);
  // intSelectedIm becomes the framed cell (0 when none is framed and it was out of range).
  void GetSelectedIm();

  // The cell that carries the selection frame, 0 to 8, for the effects.
  int framedCell();
  // A cell's picture as it holds it; a null picture outside 0 to 8.
  Picture cellPicture(int cell);
  // Fits a changed picture into a cell, and writes its file-size label.
  void fitCellPicture(int cell, const Picture& picture);
  void setCellFileSize(int cell, const QString& text);

  Q_INVOKABLE void cmdShow_Click();
  Q_INVOKABLE void cmdSave_Click();
  Q_INVOKABLE void cmdPrint_Click();
  Q_INVOKABLE void cmdCopy_Click();
  Q_INVOKABLE void cmdPaste_Click();
  Q_INVOKABLE void cmdDelete_Click();
  Q_INVOKABLE void cmdPrev_Click();
  Q_INVOKABLE void cmdNext_Click();
  // A press on a cell, with any button: frames it and lets the browser follow.
  void subSetSelectedIm(int index);
  void Images_DblClick(int index);

  QToolButton* cmdPrev() const { return cmdPrev_; }
  QToolButton* cmdNext() const { return cmdNext_; }
  QLabel* lblFolder() const { return lblFolder_; }
  ImageControl* Images(int index) const { return cells_[size_t(index)].image; }
  QGroupBox* Frame(int index) const { return cells_[size_t(index)].frame; }
  // Each cell has a label of its file size; the page as a whole has none, as any view without one.
  using ViewPanel::lblFileSize;
  QLabel* lblFileSize(int index) const { return cells_[size_t(index)].fileSize; }
  QLabel* lblIndex(int index) const { return cells_[size_t(index)].index; }
  bool isFramed(int index) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Cell {
    QGroupBox* frame = nullptr;
    ImageControl* image = nullptr;
    QFrame* border = nullptr;
    QLabel* fileSize = nullptr;
    QLabel* index = nullptr;
  };

  void saveOptions();
  void restoreFocus();
  void frameCell(int index);
  void emptyCell(int index);
  void fillPage();
  void startPage(int start);
  int cellOf(const QObject* watched) const;

  ViewToolRow tools_;
  QToolButton* cmdPrev_;
  QToolButton* cmdNext_;
  QLabel* lblFolder_;
  std::array<Cell, kCells> cells_;
  // The shared commands' actual-size picture, which this page never shows.
  QWidget* picMainHolder_;
  PictureBoxControl* picMain_;
  // While a page loads, presses on the cells wait: the load fills the cells in its own order.
  bool loading_ = false;
  // The start asked for while a page loaded, or -1.
  int pendingStart_ = -1;
  bool optionsSaved_ = false;
};
