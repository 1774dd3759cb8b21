#pragma once

#include <QImage>
#include <QWidget>

class QSlider;
class QTimer;
class QToolButton;

// The magnifying glass: a small topmost window without a title bar that shows the screen
// around the mouse pointer enlarged, with a crosshair on the pointer's spot. When the pointer
// comes onto the picture, the window jumps to the other side of the screen.
class frmMagnify : public QWidget {
  Q_OBJECT

 public:
  explicit frmMagnify(QWidget* owner = nullptr);
  ~frmMagnify() override;

  void tmrUpdate_Timer();
  void cmdQueryClose_Click();
  void subArrangeControls(bool pbitLeftSide);

  QSlider* slrZoom() const { return slrZoom_; }
  QToolButton* cmdQueryClose() const { return cmdQueryClose_; }
  QWidget* picZoom() const { return picZoom_; }
  QTimer* tmrUpdate() const { return tmrUpdate_; }
  // What the picture shows now, and where its crosshair stands.
  const QImage& shown() const { return shown_; }
  QPoint crosshair() const { return crosshair_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Form_Load();
  void Form_Unload();
  void jumpTest(QPoint cursor);
  void paintZoom();

  QWidget* picZoom_ = nullptr;
  QSlider* slrZoom_ = nullptr;
  QToolButton* cmdQueryClose_ = nullptr;
  QTimer* tmrUpdate_ = nullptr;
  QImage shown_;
  QPoint crosshair_;
  bool captureRefused_ = false;
  bool unloaded_ = false;
};

// Tools > Magnifying Glass: opens the magnifier, or closes it when it is open, and keeps the
// menu item's check mark in step.
void mnuToolsMagnify_Click();
void registerToolForms();
