#pragma once

#include <QFrame>

#include "core/ProgressBarModel.h"

class QProgressBar;

// The program's progress-bar control (prgMain, prgFiles, prgCrypt, prgLoad). It starts as
// a control read with default settings: range 0 to 100, fixed-single border. A position
// outside the range shows an empty or a full bar while the property keeps the value.
class ProgressBar : public QFrame {
  Q_OBJECT
  Q_PROPERTY(int Position READ Position WRITE setPosition NOTIFY propertyChanged)
  Q_PROPERTY(int Min READ Min WRITE setMin NOTIFY propertyChanged)
  Q_PROPERTY(int Max READ Max WRITE setMax NOTIFY propertyChanged)
 public:
  explicit ProgressBar(QWidget* parent = nullptr);

  int Orientation() const { return model_.Orientation(); }
  void setOrientation(int value) { model_.setOrientation(value); }
  int Min() const { return model_.Min(); }
  void setMin(int value) { model_.setMin(value); }
  int Max() const { return model_.Max(); }
  void setMax(int value) { model_.setMax(value); }
  bool Smooth() const { return model_.Smooth(); }
  void setSmooth(bool value) { model_.setSmooth(value); }
  int hwnd() const { return model_.hwnd(); }
  int BorderStyle() const { return model_.BorderStyle(); }
  void setBorderStyle(int value) { model_.setBorderStyle(value); }
  qint64 BackColor() const { return model_.BackColor(); }
  void setBackColor(qint64 value) { model_.setBackColor(value); }
  qint64 ForeColor() const { return model_.ForeColor(); }
  void setForeColor(qint64 value) { model_.setForeColor(value); }
  int Position() const { return model_.Position(); }
  void setPosition(int value) { model_.setPosition(value); }
  int step() const { return model_.step(); }
  void setStep(int value) { model_.setStep(value); }
  void StepIt() { model_.StepIt(); }

  ProgressBarModel& model() { return model_; }
  // The bar that shows the window state (tests look at it).
  QProgressBar* bar() const { return bar_; }

 signals:
  void propertyChanged(const QString& name);

 private:
  void syncWindow(bool recreated);

  ProgressBarModel model_;
  QFrame* window_ = nullptr;
  QProgressBar* bar_ = nullptr;
};
