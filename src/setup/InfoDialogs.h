#pragma once

#include <QString>

class QDialog;
class QLabel;
class QWidget;

// What the about box and the donation dialog share: their white, fixed frame, and opening a
// web address with the program the desktop associates with it, maximised.
void subPrepareInfoDialog(QDialog* dialog, int widthTwips, int heightTwips);
void subOpenWebAddress(const QString& address);
// A label placed in twips, bold black on white.
QLabel* makeInfoCaption(const QString& text, QWidget* parent, int leftTwips, int topTwips);
