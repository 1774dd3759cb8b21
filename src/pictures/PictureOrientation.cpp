/*
 * Reads a JPEG's EXIF orientation and turns a decoded picture, and its size, to stand upright.
 * storedTransformation takes the EXIF segment from the device, rewinds it, and maps tag 274
 * through transformationOfOrientation. uprightSize and turnedUpright then apply that one
 * transformation value, to the size and to the pixels alike.
 */
#include "pictures/PictureOrientation.h"

#include <QIODevice>
#include <QTransform>

#include "output/ExifSegment.h"
#include "output/clsEXIF.h"

namespace {
constexpr qint32 kOrientationTag = 274;
}  // namespace

QImageIOHandler::Transformations transformationOfOrientation(qint64 orientation) {
  switch (orientation) {
    case 2: return QImageIOHandler::TransformationMirror;
    case 3: return QImageIOHandler::TransformationRotate180;
    case 4: return QImageIOHandler::TransformationFlip;
    case 5: return QImageIOHandler::TransformationFlipAndRotate90;
    case 6: return QImageIOHandler::TransformationRotate90;
    case 7: return QImageIOHandler::TransformationMirrorAndRotate90;
    case 8: return QImageIOHandler::TransformationRotate270;
    default: return QImageIOHandler::TransformationNone;
  }
}

QImageIOHandler::Transformations storedTransformation(QIODevice& device) {
  const QByteArray segment = exifSegmentOf(device);
  // Rewound before the empty check, so the device is back at its start whether or not a segment
  // was found.
  device.seek(0);
  if (segment.isEmpty()) return QImageIOHandler::TransformationNone;
  const std::optional<qint64> orientation = clsEXIF::firstDirectoryInteger(segment, kOrientationTag);
  // A segment without the tag counts as orientation 1, which falls to the default case: no turn.
  return transformationOfOrientation(orientation.value_or(1));
}

QSize uprightSize(QSize stored, QImageIOHandler::Transformations transformation) {
  // Qt's Rotate270, MirrorAndRotate90 and FlipAndRotate90 all carry the Rotate90 bit, so
  // orientations 5 to 8 swap the sides: a stored 4000 x 3000 picture of orientation 6 becomes 3000
  // x 4000.
  if (stored.isValid() && (transformation & QImageIOHandler::TransformationRotate90)) return stored.transposed();
  return stored;
}

QImage turnedUpright(QImage image, QImageIOHandler::Transformations transformation) {
  if (transformation == QImageIOHandler::TransformationNone || image.isNull()) return image;
  const bool mirror = transformation & QImageIOHandler::TransformationMirror;
  const bool flip = transformation & QImageIOHandler::TransformationFlip;
  // Qt's Rotate180 is Mirror and Flip together, so orientation 3 turns here alone, and orientation
  // 8 (Rotate270) mirrors and flips before its quarter turn.
  if (mirror || flip) image = std::move(image).mirrored(mirror, flip);
  // A quarter turn is an exact move of pixels, without smoothing.
  if (transformation & QImageIOHandler::TransformationRotate90) image = image.transformed(QTransform().rotate(90));
  return image;
}
