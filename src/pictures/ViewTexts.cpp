/*
 * Builds the view panels' texts: the image size line, the clipboard information, and the
 * fullscreen caption. It also maps a mouse press on a picture area to an action that the caller
 * carries out. plainNumber formats the centimetre values, and in imageInfoLine the pixel counts
 * too, in the user's locale.
 */
#include "pictures/ViewTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "core/Twips.h"

namespace {

QString plainNumber(double value) {
  // Group separators are left out, so 1024 pixels read "1024" and not "1,024".
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // Two decimals at most, without trailing zeros.
  QString text = locale.toString(value, 'f', 2);
  const QString point = locale.decimalPoint();
  if (text.contains(point)) {
    while (text.endsWith(locale.zeroDigit())) text.chop(locale.zeroDigit().size());
    if (text.endsWith(point)) text.chop(point.size());
  }
  return text;
}

}  // namespace

QString clipboardInfoText(long widthPixels, long heightPixels, int bitsPerPixel) {
  const QString lineBreak = QStringLiteral("\r\n");
  // Pixel counts here use QString::number, which ignores the locale, while centimetres use
  // plainNumber. The doubled CR LF leaves an empty line between entries.
  return QStringLiteral("Width: \t") + QString::number(widthPixels) + QStringLiteral(" Pixel (") +
         plainNumber(fctPixelsToCmX(widthPixels, false)) + QStringLiteral(" cm)") + lineBreak + lineBreak +
         QStringLiteral("Height: \t") + QString::number(heightPixels) + QStringLiteral(" Pixel (") +
         plainNumber(fctPixelsToCmY(heightPixels, false)) + QStringLiteral(" cm)") + lineBreak + lineBreak +
         QStringLiteral("Color: \t") + QString::number(bitsPerPixel) + QStringLiteral("-Bit");
}

QString imageInfoLine(long widthPixels, long heightPixels) {
  return QStringLiteral("Image: ") + plainNumber(static_cast<double>(widthPixels)) + QStringLiteral(" x ") +
         plainNumber(static_cast<double>(heightPixels)) + QStringLiteral(" pixels, ") +
         plainNumber(fctPixelsToCmX(widthPixels, false)) + QStringLiteral(" x ") +
         plainNumber(fctPixelsToCmY(heightPixels, false)) + QStringLiteral(" cm");
}

FullscreenCaption fullscreenCaptionForView(const QString& pathLabel, const QString& formName, const QString& shownFile,
                                           const QString& currentFile, int listIndex, int listCount) {
  // The clipboard viewer is recognised by either its path label or its form name, and it can never
  // step through a folder.
  if (pathLabel == QLatin1String("File: Clipboard content") || formName == QLatin1String("frmClipboard"))
    return {QStringLiteral("<clipboard content>"), false};
  // Whole paths, not names found in the label: "a.jpg" is not "aa.jpg", and a label shortened
  // in the middle still belongs to its file.
  if (!shownFile.isEmpty() && !currentFile.isEmpty() && QDir::cleanPath(shownFile) == QDir::cleanPath(currentFile))
    return {QFileInfo(currentFile).fileName() + QStringLiteral(" (") + QString::number(listIndex + 1) +
                QStringLiteral(" of ") + QString::number(listCount) + QLatin1Char(')'),
            true};
  // A picture that is not the browser's current file gets no name and no stepping.
  return {QStringLiteral("<image>"), false};
}

PressAction pictureAreaPress(PictureArea area, PressButton button, bool ctrlOnly, bool hasPicture,
                             bool clipboardHasPicture) {
  switch (area) {
    case PictureArea::PicMain:
      if (button == PressButton::Left) {
        if (!hasPicture) return PressAction::Nothing;
        // A left press on an empty PicMain does nothing. Ctrl alone picks the colour under the
        // cursor, and any other modifier combination starts a drag.
        return ctrlOnly ? PressAction::ShowPixelColor : PressAction::StartDrag;
      }
      // A right press pastes only when the clipboard holds a picture. A right press without one,
      // or a middle press, sends PicMain home.
      if (button == PressButton::Right) return clipboardHasPicture ? PressAction::Paste : PressAction::MoveToDefault;
      return PressAction::MoveToDefault;
    case PictureArea::PicBorder:
      if (button == PressButton::Right) return clipboardHasPicture ? PressAction::Paste : PressAction::MoveToDefault;
      return PressAction::MoveToDefault;
    // On ImMain a right press answers Paste without consulting clipboardHasPicture, and every
    // other button does nothing.
    case PictureArea::ImMain: return button == PressButton::Right ? PressAction::Paste : PressAction::Nothing;
  }
  // This is reached only for a value outside the three enumerators.
  return PressAction::Nothing;
}
