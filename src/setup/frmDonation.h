#pragma once

#include <QDialog>

class LinkLabel;
class QLabel;
class QPushButton;

// Asks for a voluntary donation, with links to the donation page, the support address and
// the web site. Closing it changes nothing.
class frmDonation : public QDialog {
  Q_OBJECT

 public:
  explicit frmDonation(QWidget* owner = nullptr);
  ~frmDonation() override;

  void cmdOk_Click();
  void lblEmail_Click();
  void lblUrl_Click();
  void lblDonationLink_Click();

  QLabel* lblText() const { return lblText_; }
  LinkLabel* lblEmail() const { return lblEmail_; }
  LinkLabel* lblUrl() const { return lblUrl_; }
  LinkLabel* lblDonationLink() const { return lblDonationLink_; }

  // The donation text, paragraphs apart by an empty line.
  static QString donationText();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  void Form_Load();
  void Form_Unload();

  QLabel* lblText_ = nullptr;
  QLabel* mailCaption_ = nullptr;
  LinkLabel* lblEmail_ = nullptr;
  LinkLabel* lblUrl_ = nullptr;
  LinkLabel* lblDonationLink_ = nullptr;
  QPushButton* cmdOk_ = nullptr;
  bool unloaded_ = false;
};
