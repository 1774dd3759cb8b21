#pragma once

#include <QString>

// The texts of the view panels (large view, slideshow view).

// "Image: 640 x 480 pixels, 16.89 x 12.66 cm": the size in pixels and in centimetres,
// written as the user's locale writes plain numbers.
QString imageInfoLine(long widthPixels, long heightPixels);

// The clipboard viewer's information: five lines (width, empty, height, empty, colour depth)
// joined by CR LF, "Width: <tab>640 Pixel (16.89 cm)" and "Color: <tab>24-Bit".
QString clipboardInfoText(long widthPixels, long heightPixels, int bitsPerPixel);

// What the fullscreen window's caption says for the picture of a view, and whether its
// Previous and Next may step through the folder.
struct FullscreenCaption {
  QString text;
  bool canStep = true;
};
// From the view's path label (empty for the clipboard viewer), the form name, the path of
// the file the view shows (empty for a pasted or a tool's picture), and the path, index and
// count of the browser's current file. Only the shown file being the current one names it.
FullscreenCaption fullscreenCaptionForView(const QString& pathLabel, const QString& formName, const QString& shownFile,
                                           const QString& currentFile, int listIndex, int listCount);

// What a mouse press on the picture area does.
enum class PictureArea { PicMain, PicBorder, ImMain };
enum class PressButton { Left, Right, Middle };
enum class PressAction { Nothing, ShowPixelColor, StartDrag, Paste, MoveToDefault };
// ctrlOnly: Ctrl is the only modifier held. hasPicture: PicMain holds a picture.
// clipboardHasPicture is asked only where the table needs it.
PressAction pictureAreaPress(PictureArea area, PressButton button, bool ctrlOnly, bool hasPicture,
                             bool clipboardHasPicture);
