#pragma once

#include "setup/InfoDialogs.h"

class LinkLabel;
class QLabel;
class QPushButton;

// Asks for a voluntary donation, with links to the donation page, the support address and
// the web site. Closing it changes nothing.
class frmDonation : public InfoDialog {
  Q_OBJECT

 public:
  explicit frmDonation(QWidget* owner = nullptr);

  void lblEmail_Click();
  void lblUrl_Click();
  void lblDonationLink_Click();

  QLabel* lblText() const { return lblText_; }
  LinkLabel* lblEmail() const { return lblEmail_; }
  LinkLabel* lblUrl() const { return lblUrl_; }
  LinkLabel* lblDonationLink() const { return lblDonationLink_; }

  // The donation text, paragraphs apart by an empty line.
  static QString donationText();

 private:
  void Form_Load();

  QLabel* lblText_ = nullptr;
  ContactLinks contact_;
  LinkLabel* lblEmail_ = nullptr;
  LinkLabel* lblUrl_ = nullptr;
  LinkLabel* lblDonationLink_ = nullptr;
  QPushButton* cmdOk_ = nullptr;
};
