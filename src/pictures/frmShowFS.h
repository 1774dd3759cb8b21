#pragma once

#include <QDialog>

class ImageControl;
class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

// The fullscreen window as far as the show dispatcher needs it: one picture over the
// whole screen, fitted or at its natural size and centred, or the picture tiled over the
// screen. Escape, any other key or a click closes it. Opened modal by its opener.
class frmShowFS : public QDialog {
  Q_OBJECT
 public:
  explicit frmShowFS(QWidget* parent = nullptr);

  // Public flags of the window: the picture cannot be dragged or centred; tile mode;
  // colour-picker mode. The load clears them.
  bool bitLockedMove = false;
  bool bitShowTile = false;
  bool bitColorPicker = false;

  ImageControl* imgShow() const { return imgShow_; }
  QWidget* picContainer() const { return picContainer_; }
  QWidget* fraTop() const { return fraTop_; }
  QCheckBox* chkAutosize() const { return chkAutosize_; }
  QPushButton* cmdPrev() const { return cmdPrev_; }
  QPushButton* cmdNext() const { return cmdNext_; }
  QLabel* lblFileName() const { return lblFileName_; }
  QTimer* tmrMouseCursor() const { return tmrMouseCursor_; }

  // Fits the picture to the screen (autosize ticked) or shows it at its natural size, centred.
  void chkAutosize_Click();
  // Shows the window over the whole screen, modal to its owner, and returns when it closed.
  void showModalOver(QWidget* owner);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ImageControl* imgShow_;
  QWidget* picContainer_;
  QWidget* fraTop_;
  QCheckBox* chkAutosize_;
  QPushButton* cmdPrev_;
  QPushButton* cmdNext_;
  QLabel* lblFileName_;
  QTimer* tmrMouseCursor_;
};
