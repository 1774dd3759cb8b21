/*
 * Fits pictures into a box in twips and loads them into an ImageControl. fittedDevicePixels runs
 * the same fit and limit that the control uses, so a file can be decoded at its shown size.
 * subLoadImageFit picks the source, sets the picture with stretching off, then fits and stretches
 * the control. The box is passed by reference so that a natural size written into it reaches the
 * caller.
 */
#include "pictures/LoadImageFit.h"

#include <QtMath>
#include <algorithm>

#include "core/AppError.h"
#include "core/ClipboardChecks.h"
#include "core/PathText.h"
#include "core/PictureExtensions.h"
#include "core/Twips.h"
#include "pictures/ImageControl.h"
#include "pictures/PictureFit.h"
#include "pictures/PictureLoader.h"

QSize fittedDevicePixels(QSize natural, qint16 boxWidth, qint16 boxHeight, qreal devicePixelRatio) {
  // boxWidth and boxHeight are copies here, so any natural size fitIntoBox writes back stays
  // local.
  FittedSize fitted = fitIntoBox(pixelsToTwips(natural.width()), pixelsToTwips(natural.height()), boxWidth, boxHeight);
  fitted = limitToBox(fitted, boxWidth, boxHeight);
  // Rounded up so that the decode is never smaller than the device pixels shown. For example,
  // 100.2 pixels at a ratio of 2 is 200.4, which becomes 201.
  return QSize(qCeil(twipsToPixelsExact(fitted.width) * devicePixelRatio),
               qCeil(twipsToPixelsExact(fitted.height) * devicePixelRatio));
}

void subLoadImageFit(ImageControl* target, qint16& boxWidth, qint16& boxHeight, bool hide, const QString& sourceKeyword,
                     const PictureHolder* sourceObject, const QString& fileName) {
  if (!target) return;
  if (hide) target->hide();
  try {
    // With stretching off, setPicture resizes the control to the picture's natural size. The
    // "self" source keeps its picture at that size too.
    target->setStretch(false);
    QString source = sourceKeyword;
    // These two cases fall through to "reset": an empty control at the box's size.
    if (source == QLatin1String("cb") && !fctClipboardHasPicture()) source = QStringLiteral("reset");
    if (source == QLatin1String("fileload") && isEncryptedPictureName(fileName)) source = QStringLiteral("reset");

    if (source == QLatin1String("fileload")) {
      const qreal ratio = target->devicePixelRatioF();
      // The lambda is called during the load while these locals still live. Because it gets
      // copies, the decode's fit cannot write into the caller's box.
      const qint16 w = boxWidth, h = boxHeight;
      target->setPicture(PictureLoader::loadPictureForSize(
          fileName, [&](QSize natural) { return fittedDevicePixels(natural, w, h, ratio); }));
    } else if (source == QLatin1String("cb")) {
      target->setPicture(Picture(fctClipboardPicture()));
    } else if (source == QLatin1String("pb")) {
      target->setPicture(sourceObject ? sourceObject->picture() : Picture());
    } else if (source == QLatin1String("reset")) {
      target->clearPicture();
      target->resizeTwips(boxWidth, boxHeight);
    }

    // "reset" and any unknown keyword keep the control's current size, which is then only limited
    // to the box.
    const bool fits = source == QLatin1String("fileload") || source == QLatin1String("cb") ||
                      source == QLatin1String("pb") || source == QLatin1String("self");
    FittedSize size{target->widthTwips(), target->heightTwips()};
    if (fits) {
      // With a box width of 0 or less, this writes the natural size into the caller's box. It can
      // throw Overflow.
      size = fitIntoBox(target->naturalWidthTwips(), target->naturalHeightTwips(), boxWidth, boxHeight);
      target->setStretch(true);
    }
    size = limitToBox(size, boxWidth, boxHeight);
    target->resizeTwips(size.width, size.height);
    if (hide) target->show();
  } catch (...) {
    // Converts the exception now being handled, before the control is touched again.
    const AppError error = ErrorScope::currentAsAppError();
    target->clearPicture();
    if (hide) target->show();
    throw error;
  }
}

void subLoadImageFit(ImageControl* target, BoxSize& box, bool hide, const QString& source,
                     const PictureHolder* sourceObject, const QString& fileName) {
  // Out-of-range sides are clamped, for example 40000 becomes 32767. The sides the call may
  // rewrite are copied back afterwards.
  qint16 width = static_cast<qint16>(std::clamp(box.width, -32768L, 32767L));
  qint16 height = static_cast<qint16>(std::clamp(box.height, -32768L, 32767L));
  subLoadImageFit(target, width, height, hide, source, sourceObject, fileName);
  box.width = width;
  box.height = height;
}
