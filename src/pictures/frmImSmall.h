#pragma once

#include <QFrame>
#include <QString>
#include <QWidget>

class ImageControl;
class QAction;
class QActionGroup;

class QLabel;
class QMenu;
class QMenuBar;
class QScrollBar;
class QToolButton;

// A picture window: one picture in a separate window owned by the main window, with a zoom
// from 10 to 500 percent, fit, corner and centre, dragging, nine background colours, copy
// and paste, a further window with the same picture and fullscreen. It carries its slot
// number in its tag and frees the slot however it is closed.
class frmImSmall : public QWidget {
  Q_OBJECT
 public:
  explicit frmImSmall(QWidget* owner = nullptr);
  ~frmImSmall() override;

  // The picture's size at 100 percent, in twips (set by the opener and by Paste).
  double imXfix = 0;
  double imYfix = 0;

  ImageControl* ImageBox() const { return ImageBox_; }
  QFrame* PictureBox() const { return PictureBox_; }
  QWidget* PictureBoxClient() const { return pictureClient_; }
  QWidget* ImageBorder() const { return ImageBorder_; }
  QScrollBar* ScrollSize() const { return ScrollSize_; }
  QLabel* lblSize() const { return lblSize_; }
  QAction* mnuXY() const { return mnuXY_; }
  QMenuBar* menuBar() const { return menuBar_; }
  QAction* action(const QString& objectName) const;

  QString tag() const { return tag_; }
  void setTag(const QString& tag) { tag_ = tag; }
  int zoom() const;

  // The size items 0 to 10: 10%, 50%, 100%, 200%, 300%, 400%, 500%, -, Fit, Default,
  // Default Center.
  void mnuShowSizeSub_Click(int index);
  void subEnableObjects();
  void subImgDefPos();
  void mnuShowPositionCENTER_Click();
  void subSetImgZoom(int percent);
  void picBigger_Click();
  void picSmaller_Click();
  void mnuEditCOPY_Click();
  void mnuEditPASTE_Click();
  void mnuMenuNEW_Click();
  void mnuShowFULLSCREEN_Click();
  void mnuShowColorSet_Click(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void buildMenus();
  void Form_Resize();
  void subCheckImgPos();
  void subCenterSmallImg();
  void subMoveImgBorder();
  void showPositionMenu();
  void showSizeMenu();
  void freeSlot();
  bool onImageBoxMouse(QEvent* event);
  bool onBackgroundMouse(QEvent* event);

  QString tag_ = QStringLiteral("0");
  long lngDragX = 0;
  long lngDragY = 0;
  bool bitDragging = false;
  bool bitFormLoading = false;

  QMenuBar* menuBar_ = nullptr;
  QToolButton* picSmaller_ = nullptr;
  QScrollBar* ScrollSize_ = nullptr;
  QToolButton* picBigger_ = nullptr;
  QLabel* lblSize_ = nullptr;
  QLabel* picPopup_ = nullptr;
  QFrame* PictureBox_ = nullptr;
  QWidget* pictureClient_ = nullptr;
  QFrame* ImageBorder_ = nullptr;
  ImageControl* ImageBox_ = nullptr;

  QMenu* mnuShow_ = nullptr;
  QMenu* mnuShowSize_ = nullptr;
  QMenu* mnuShowPosition_ = nullptr;
  QAction* mnuEditCOPY_ = nullptr;
  QAction* mnuXY_ = nullptr;
  QActionGroup* colorGroup_ = nullptr;
};
