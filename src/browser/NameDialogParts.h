#pragma once

#include <QString>

class QDialog;
class QLineEdit;
class QObject;
class QPushButton;
class QVBoxLayout;
class QWidget;

// What the rename and new-folder dialogs are built from alike.

// The box a new name is typed in: at most 255 characters, none that a file name may not
// hold; its keys go through `keys` first.
QLineEdit* makeNameBox(const QString& text, const QString& tip, QWidget* parent, QObject* keys);

// Cancel and OK at the bottom right, OK the default; then the dialog takes its designed size,
// or more where the desktop's font needs the room.
void addCancelOkRow(QDialog* dialog, QVBoxLayout* layout, QPushButton*& cancel, QPushButton*& ok, int widthTwips,
                    int heightTwips);
