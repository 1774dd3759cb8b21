#pragma once

#include <QDialog>
#include <QFrame>
#include <QImage>

#include "pictures/FullscreenMath.h"

class ImageControl;
class PictureBoxControl;
class QAbstractSlider;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QSlider;
class QTimer;

// The borderless window over the whole primary screen. Four modes: one picture (modal),
// the fullscreen slideshow (modeless), the picture tiled over the screen (modal), and the
// colour picker over a still picture of the screen (modeless). Every opener unloads a loaded
// window and loads it afresh, so each use starts from the state the load gives: the top bar
// shown, Autosize unticked, no picture, the background and the pin as last stored.
class frmShowFS : public QDialog {
  Q_OBJECT
 public:
  explicit frmShowFS(QWidget* parent = nullptr);
  ~frmShowFS() override;

  // Public flags: the picture cannot be dragged or centred; tile mode; colour-picker mode.
  bool bitLockedMove = false;
  bool bitShowTile = false;
  bool bitColorPicker = false;

  ImageControl* imgShow() const { return imgShow_; }
  PictureBoxControl* picContainer() const { return picContainer_; }
  QWidget* fraTop() const { return fraTop_; }
  QWidget* fraMagnify() const { return fraMagnify_; }
  QWidget* picZoom() const { return picZoom_; }
  QWidget* imgBorder() const { return imgBorder_; }
  QWidget* picFocus() const { return picFocus_; }
  QCheckBox* chkAutosize() const { return chkAutosize_; }
  QComboBox* cboBgColor() const { return cboBgColor_; }
  QPushButton* cmdQueryClose() const { return cmdQueryClose_; }
  QPushButton* cmdPlay() const { return cmdPlay_; }
  QPushButton* cmdPrev() const { return cmdPrev_; }
  QPushButton* cmdNext() const { return cmdNext_; }
  QPushButton* cmdCopy() const { return cmdCopy_; }
  QScrollBar* sclDiaShowTime() const { return sclDiaShowTime_; }
  QLabel* lblDiaShowTime() const { return lblDiaShowTime_; }
  QLabel* lblFileName() const { return lblFileName_; }
  // The bar's file name and position; the label takes the width of each new text.
  void setFileCaption(const QString& text);
  // A fullscreen slideshow's next picture: the file's picture, fitted as Autosize says, with
  // its caption.
  void showSlideshowFile(const QString& path, const QString& caption);
  QLabel* picStayOnTop() const { return picStayOnTop_; }
  QSlider* slrZoom() const { return slrZoom_; }
  QTimer* tmrMouseCursor() const { return tmrMouseCursor_; }
  QTimer* tmrShowFrame() const { return tmrShowFrame_; }
  QTimer* tmrHideFrame() const { return tmrHideFrame_; }
  bool bitPinTopBar() const { return bitPinTopBar_; }
  bool pointerHidden() const { return pointerHidden_; }
  // The bar's top edge in twips (0 shown, below 0 sliding or hidden).
  double fraTopTop() const { return fraTopTop_; }
  const CursorWatch& cursorWatch() const { return cursorWatch_; }

  // Closes the window and hands the focus to the window named by strActiveForm.
  Q_INVOKABLE void cmdQueryClose_Click();
  // Copies the shown picture to the clipboard (nothing while a slideshow runs).
  Q_INVOKABLE void cmdCopy_Click();
  // Applies the Autosize box: fitted to the screen or natural size, then centred.
  Q_INVOKABLE void chkAutosize_Click();
  // Centres the picture (below a pinned bar) and lays the drag frame on it.
  Q_INVOKABLE void subCenterImgShow();
  // Loads a picture file into the window, with the messages for a short, encrypted or
  // missing path; a missing file re-reads the folder and shows its first file.
  void subLoadFSImage(const QString& pstrFilePathName, bool bitShowMsg);
  Q_INVOKABLE void cmdPrev_Click();
  Q_INVOKABLE void cmdNext_Click();
  Q_INVOKABLE void cboBgColor_Click();

  // The top bar: play/pause of a fullscreen slideshow, the slide time, the pin.
  Q_INVOKABLE void cmdPlay_Click();
  Q_INVOKABLE void sclDiaShowTime_Change();
  Q_INVOKABLE void picStayOnTop_Click();
  // One step of the slide time, as the popup's Faster and Slower give it.
  Q_INVOKABLE void subSlideTimeFaster();
  Q_INVOKABLE void subSlideTimeSlower();
  // The popup's Loop: inverts the slideshow view's loop box and the item's check mark.
  Q_INVOKABLE void subToggleLoop();
  Q_INVOKABLE void tmrMouseCursor_Timer();
  Q_INVOKABLE void tmrShowFrame_Timer();
  Q_INVOKABLE void tmrHideFrame_Timer();

  // Colour-picker mode over the screen picture held by picContainer.
  Q_INVOKABLE void subInitColorPicker();
  // The zoom box for the pointer at (x, y) of the screen picture, in pixels.
  void subDrawZoom(int x, int y);
  // A press on the screen picture: left picks the colour, any other button ends the mode.
  void colorPickerPress(Qt::MouseButton button, QPoint at);

  // The key handling of the window (it sees keys before its controls).
  void Form_KeyDown(int keyCode);

  // Shows the window over the whole screen, modal to its owner, and returns when it closed.
  void showModalOver(QWidget* owner);
  // Shows the window over the whole screen without blocking (slideshow, colour picker).
  void showModelessOver(QWidget* owner);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Unload();
  void stepPicture(bool forward);
  void loadFile(const QString& path, bool showMessages, int depth);
  void subFitImgShow();
  void subSetSlideshowControls(bool pbitSlideshowMode, bool pbitRunning);
  void selectBackground(int index);
  void focusBox();
  void openPopup();
  void setPointerHidden(bool hidden);
  void placeTopBar();
  bool imagePress(QMouseEvent* event);
  bool containerPress(QMouseEvent* event);
  void busyCursor();
  void defaultCursor();

  ImageControl* imgShow_;
  PictureBoxControl* picContainer_;
  QFrame* imgBorder_;
  QWidget* fraTop_;
  QLabel* lblTitle_;
  QPushButton* cmdQueryClose_;
  QPushButton* cmdPlay_;
  QPushButton* cmdPrev_;
  QPushButton* cmdNext_;
  QPushButton* cmdCopy_;
  QLabel* lblDiaShowTime_;
  QScrollBar* sclDiaShowTime_;
  QComboBox* cboBgColor_;
  QCheckBox* chkAutosize_;
  QLabel* lblFile_;
  QLabel* lblFileName_;
  QLabel* picStayOnTop_;
  QWidget* picFocus_;
  QFrame* fraMagnify_;
  QWidget* picZoom_;
  QSlider* slrZoom_;
  QTimer* tmrMouseCursor_;
  QTimer* tmrShowFrame_;
  QTimer* tmrHideFrame_;

  bool bitFormLoading_ = false;
  bool bitPinTopBar_ = false;
  bool bitDragging_ = false;
  bool bitPlayWasEnabled_ = false;
  long lngDragX_ = 0;
  long lngDragY_ = 0;
  double fraTopTop_ = 0;
  CursorWatch cursorWatch_;
  bool pointerHidden_ = false;
  bool unloaded_ = false;
  QImage zoomPicture_;
};

// Tools > Color Picker: a fresh fullscreen window over a still picture of the screen; where
// the desktop gives no picture, "Error creating desktop object, please try again...".
void subStartColorPicker();
