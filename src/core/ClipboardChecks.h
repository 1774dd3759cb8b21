#pragma once

#include <QImage>

class QWidget;

// The clipboard and the clipboard viewer frmClipboard. The viewer's controls are found by
// name: ChkPictIm (ticked: fitted mode), ImMain (the fitted picture), PicBorder (the frame of
// the plain picture) and PicMain (the plain picture). A picture control is a QLabel showing
// a pixmap, or any widget with a QImage or QPixmap property "picture".

// Does the clipboard hold a picture? Only looks: the clipboard is never changed.
bool fctClipboardHasPicture();
// The clipboard's picture; a null image when it holds none.
QImage fctClipboardPicture();
// Puts the picture on the clipboard in place of what it held.
void subPutPictureOnClipboard(const QImage& picture);
// Does the control show a picture? When not and showMessage is set, says "No picture
// loaded..." under the title "No Content".
bool fctImageHasPicture(const QWidget* image, bool showMessage);
bool fctPictureBoxHasPicture(const QWidget* pictureBox, bool showMessage);
// Does "tmpclpb08.tmp" exist in the program folder?
bool fctClipboardTempFileExists();
// Shows the clipboard's picture in the viewer (fitted or plain, as the viewer is set).
void subRefreshClipboardViewer();
// The same; with ask set and no picture on the clipboard, asks first.
void subRefreshClipboardViewerAsk(bool ask);
// Empties the clipboard and the viewer.
void subClearClipboard();
// Puts a text on the emptied clipboard and says so ("Set to clipboard:") in a box that
// does not take the foreground.
void subCopyTextToClipboard(const QString& text);
// Copies the whole screen into the picture box at the vertical offset (a negative offset
// moves the image up); with toClipboard, puts it on the clipboard instead and leaves the
// box empty.
void subCaptureScreen(QWidget* pictureBox, bool toClipboard, int offsetY);
