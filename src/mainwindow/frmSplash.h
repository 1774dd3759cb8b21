#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;

// The splash window of the start-up: the program's picture, the version and a line that
// tells what is being loaded. A re-initialisation writes its lines to a splash window that
// is never shown.
class frmSplash : public QWidget {
  Q_OBJECT
 public:
  explicit frmSplash(QWidget* owner = nullptr);

  void setStatus(const QString& text);
  QString status() const;
  // Every line shown since the window was created, the design text first.
  const QStringList& statusHistory() const { return history_; }

 private:
  QLabel* ImMain;
  QLabel* lblLoadStatus;
  QLabel* lblVersion;
  QStringList history_;
};

// Writes the splash window's status line (loads the window unshown when needed).
void subSetSplashStatus(const QString& text);
