#pragma once

#include <QMainWindow>

class QMdiArea;

// The program's frame: the standing windows live in its MDI area; picture windows and
// dialogs are separate windows it owns.
class MDIFormMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit MDIFormMain(QWidget* parent = nullptr);

  QMdiArea* mdiArea() const { return mdiArea_; }

 private:
  QMdiArea* mdiArea_;
};
