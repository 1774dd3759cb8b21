#pragma once

#include <QWidget>

class QToolButton;

// An up-down control: two arrow buttons that step a value between a minimum and a
// maximum, then report which arrow was pressed (its handler may move the value on).
class UpDownControl : public QWidget {
  Q_OBJECT
 public:
  explicit UpDownControl(QWidget* parent = nullptr);

  int value() const { return value_; }
  // Kept within the range.
  void setValue(int value);
  int minimum() const { return min_; }
  int maximum() const { return max_; }
  void setRange(int minimum, int maximum);

  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

 signals:
  void upClick();
  void downClick();

 private:
  QToolButton* up_;
  QToolButton* down_;
  int min_ = 0;
  int max_ = 100;
  int value_ = 0;
};
