#pragma once

#include <QString>

#include "core/UnloadingDialog.h"

class LinkLabel;
class QDialog;
class QLabel;
class QWidget;

// What the about box and the donation dialog share: their white, fixed frame, and opening a
// web address with the program the desktop associates with it, maximised.
void subPrepareInfoDialog(QDialog* dialog, int widthTwips, int heightTwips);
void subOpenWebAddress(const QString& address);
// A label placed in twips, bold black on white.
QLabel* makeInfoCaption(const QString& text, QWidget* parent, int leftTwips, int topTwips);
// A wrapped text whose font is wider than the one the dialog was drawn for: the font steps
// down half a point at a time (to 6 points) until the text fits the label's box.
void subFitWrappedText(QLabel* label);
// Places a link right after its caption and keeps it left of rightLimit (parent pixels).
void subPlaceLink(QLabel* link, const QLabel* caption, int rightLimit);

// What the about box and the donation dialog do alike: the program is busy while one is open
// and ready again however it closes, and OK closes it and hands the focus to the main window.
class InfoDialog : public UnloadingDialog {
  Q_OBJECT
 public:
  ~InfoDialog() override;
  void cmdOk_Click();

  // What the support address and web site links do when clicked.
  static void subMailSupport();
  static void subVisitWebSite();

 protected:
  InfoDialog(QWidget* owner, int widthTwips, int heightTwips);

  // The "Email:" and "Web:" links on one line; the address is filled in at load, where
  // showSupportAddress fits it between its caption and the web caption.
  struct ContactLinks {
    QLabel* mailCaption = nullptr;
    LinkLabel* mail = nullptr;
    LinkLabel* web = nullptr;
    int webLeftTwips = 0;
  };
  ContactLinks addContactLinks(int topTwips, int webLeftTwips, const QString& mailName, const QString& webName);
  void showSupportAddress(const ContactLinks& links);

 private:
  void Form_Unload() override;
};
