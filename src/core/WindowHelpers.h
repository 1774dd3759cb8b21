#pragma once

#include <QString>

class QAbstractSpinBox;
class QDialog;
class QObject;
class QPushButton;
class QWidget;

// Hands the keyboard focus back after a click: to the calling view's focus box
// (frmClipboard, frmShowDia, frmShowLarge, frmShowSmall, frmToolboxFile) and then to the
// file browser's file list. Does nothing while the main window is minimised or while
// neither the caller's window nor the main window is active; windows that are not loaded
// are skipped silently.
void subRestoreFocus(const QString& formName, QWidget* window);

// Selects the whole text of a text box (line edit, spin box, text edit) that holds any.
void subSelectAllText(QWidget* textBox);

// While a cancellable run works, its window offers no close button and the desktop cannot
// close it (closing requests are ignored until the button comes back). Closing it from
// code means enabling first, or unloading it.
void subDisableCloseButton(QWidget* window);
void subEnableCloseButton(QWidget* window);
bool fctCloseButtonDisabled(const QWidget* window);

// The frame of a window of fixed size: a title and a close box only. It keeps the size it
// has when shown (or its layout's fixed size), so it cannot be maximised, and a minimise
// offered by the window manager all the same is undone.
void subSetFixedDialogFrame(QWidget* window);
// A dialog of fixed size with a title and a close box only, modal, deleted when closed.
void subPrepareFixedDialog(QDialog* dialog);
// Places a control where the window's design puts it, in twips grown with the desktop's font
// (designPixels), or in plain twips inside a window that keeps them.
void subPlaceTwips(QWidget* widget, double left, double top, double width, double height);
// The standing windows share the main window's area, which the screen's size divides: they
// keep plain twips and fit their texts instead of growing. Call before placing controls.
void subKeepPlainTwips(QWidget* window);
// The factor subPlaceTwips applies to the widget's design twips.
double fctTwipsScaleOf(const QWidget* widget);

// A command button of a dialog that lays its controls out: at least the button size the
// dialogs were drawn with (1335 x 375 twips), grown with the desktop's font, so a flat face
// without padding is never squeezed to its text.
void subSetCommandButtonSize(QPushButton* button, double widthTwips = 1335);

// An up-down control whose number stands in a text box beside it: the number is drawn in
// no colour, while the arrows keep the style's.
void subShowSpinArrowsOnly(QAbstractSpinBox* box);

// Keeps the window above the others, or lets it go, without moving or resizing it.
void subSetWindowOnTop(QWidget* window, bool onTop);

// Sets the background colour by its index (see fctColorByIndex): through the object's own
// "BackColor" property when it has one, else the widget's background.
void subSetBackColorByIndex(int index, QObject* target);

// The colour picker on a picture box: asks about the colour shown at (x, y) in the box's
// coordinates (rounded half to even). False when the user cancels, or when the point lies
// outside the box (so the picker stays open for another try).
bool fctShowPixelColor(QWidget* pictureBox, double x, double y);
