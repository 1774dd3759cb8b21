#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// What the shortcuts and uninstall dialogs share: a white tool window with the program's
// logo, two welcome lines over it, and Cancel and OK at the bottom.
class SetupDialog : public QDialog {
  Q_OBJECT
 public:
  QLabel* lblWelcome1() const { return lblWelcome1_; }
  QLabel* lblWelcome2() const { return lblWelcome2_; }
  QPushButton* cmdOk() const { return cmdOk_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }

 protected:
  SetupDialog(QWidget* owner, const QString& objectName, int heightTwips, int buttonTopTwips);

 private:
  QLabel* imgLogo_ = nullptr;
  QLabel* lblWelcome1_ = nullptr;
  QLabel* lblWelcome2_ = nullptr;
  QPushButton* cmdOk_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};
