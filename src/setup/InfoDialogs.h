#pragma once

#include <QString>

#include "core/UnloadingDialog.h"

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

 protected:
  InfoDialog(QWidget* owner, int widthTwips, int heightTwips);
  // The main window, or nullptr while it does not exist.
  static QWidget* mainWindow();

 private:
  void Form_Unload() override;
};
