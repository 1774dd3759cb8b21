#pragma once

#include <QSize>
#include <QString>
#include <QtGlobal>

#include "core/SharedState.h"

class ImageControl;
class PictureHolder;

// subLoadImageFit: puts a picture into an image control and sizes the control to fill the
// box (twips) with the picture's proportions kept. Sources, compared exactly: "fileload"
// (pstrFileName), "cb" (the clipboard), "pb" (pobjSource's picture), "self" (the control
// keeps its picture), "reset" (empty, exactly the box's size). A box width of 0 or less
// receives the picture's natural size. An encrypted picture name or an empty clipboard
// gives an empty control of the box's size. Reports nothing: a failure empties the control
// and is thrown to the caller as AppError.
void subLoadImageFit(ImageControl* pimgTarget, qint16& pintMaxWidth, qint16& pintMaxHeight, bool pbitHide,
                     const QString& pstrSource, const PictureHolder* pobjSource, const QString& pstrFileName);

// The same with one of the shared fit boxes.
void subLoadImageFit(ImageControl* pimgTarget, BoxSize& box, bool pbitHide, const QString& pstrSource,
                     const PictureHolder* pobjSource, const QString& pstrFileName);

// The size in device pixels at which the fit shows a picture of the natural size (pixels)
// in the box (twips): a file decoded at this size is never decoded larger than it is shown.
QSize fittedDevicePixels(QSize natural, qint16 boxWidth, qint16 boxHeight, qreal devicePixelRatio);
