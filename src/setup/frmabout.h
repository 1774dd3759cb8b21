#pragma once

#include "setup/InfoDialogs.h"

class LinkLabel;
class QLabel;
class QPushButton;

// The about box: banner, version and build, the system's name in the caption, the
// disclaimer, the support and web site links, the uninstall picture and a hidden spot on
// the banner that opens the frog puzzle.
class frmabout : public InfoDialog {
  Q_OBJECT

 public:
  explicit frmabout(QWidget* owner = nullptr);

  void imgEasterEgg_DblClick();
  void email_Click();
  void url_Click();
  void picUninstall_MouseDown();
  void picUninstall_MouseUp();

  QLabel* lblVersion() const { return lblVersion_; }
  QLabel* lblDisclaimer() const { return lblDisclaimer_; }
  LinkLabel* email() const { return email_; }
  LinkLabel* url() const { return url_; }
  QLabel* picUninstall() const { return picUninstall_; }
  QLabel* imgEasterEgg() const { return imgEasterEgg_; }
  QPushButton* cmdOK() const { return cmdOK_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();

  QLabel* ImMain_ = nullptr;
  QLabel* lblVersion_ = nullptr;
  QLabel* imgEasterEgg_ = nullptr;
  QLabel* lblDisclaimer_ = nullptr;
  ContactLinks contact_;
  LinkLabel* email_ = nullptr;
  LinkLabel* url_ = nullptr;
  QLabel* picUninstall_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
};
