#pragma once

#include "pictures/frmShowLarge.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QScrollBar;
class QTimer;
class QToolButton;

// The slideshow view "Show Files in Slideshow": the large view's panel with a shorter
// picture area and, above it, Start and Break, Loop and Fullscreen Slideshow and the time
// each picture stays. A running slideshow steps the browser's file list one entry per
// interval; the list's click shows each entry here or in the fullscreen window.
class frmShowDia : public frmShowLarge {
  Q_OBJECT
 public:
  explicit frmShowDia(QWidget* parent = nullptr);
  ~frmShowDia() override;

  // The file-list click's filling of the view, with the entry's place in the list.
  void showFile(const QString& path, const QString& fileLabel, const QString& sizeLabel, const QString& indexText);

  Q_INVOKABLE void cmdStart_Click();
  Q_INVOKABLE void cmdBreak_Click();
  // One step of a running slideshow.
  void TimerDiaShow_Timer();
  void ScrollDiaShowTime_Change();
  // The controls a running slideshow locks: enabled exactly when none runs (Break the other
  // way round). Loop, Fit View and the slide time stay usable.
  void setSlideshowControlsEnabled(bool enabled);

  QCheckBox* chkLoop() const { return chkLoop_; }
  QCheckBox* chkFS() const { return chkFS_; }
  QScrollBar* ScrollDiaShowTime() const { return scrollDiaShowTime_; }
  QLabel* lblDiaShowTime() const { return lblDiaShowTime_; }
  QLabel* lblDiaShowIndex() const { return lblDiaShowIndex_; }
  QToolButton* cmdStart() const { return cmdStart_; }
  QToolButton* cmdBreak() const { return cmdBreak_; }
  QTimer* TimerDiaShow() const { return timerDiaShow_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void saveSlideshowOptions();
  void endOfRun();

  QGroupBox* frameDiaShow_;
  QLabel* lblDiaShowIndex_;
  QLabel* lblDiaShowTime_;
  QCheckBox* chkLoop_;
  QCheckBox* chkFS_;
  QScrollBar* scrollDiaShowTime_;
  QToolButton* cmdStart_;
  QToolButton* cmdBreak_;
  QTimer* timerDiaShow_;
  bool slideshowOptionsSaved_ = false;
};
