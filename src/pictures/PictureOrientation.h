#pragma once

#include <QImage>
#include <QImageIOHandler>
#include <QSize>

class QIODevice;

// A photograph stands as its EXIF orientation (tag 274 of the first directory) says. The
// number is read by our own EXIF reader in whatever integer type the camera wrote it (many
// write a LONG or SLONG, which Qt's JPEG reader does not see), and our decoders turn the
// picture themselves, with Qt's own turning switched off so that nothing turns twice.

// The turn that stands the stored picture upright for an EXIF orientation 1 to 8; any other
// number leaves it as stored.
QImageIOHandler::Transformations transformationOfOrientation(qint64 orientation);

// The turn a JPEG file asks for, read from the start of the device; the device is left at
// its start. None when the file holds no orientation.
QImageIOHandler::Transformations storedTransformation(QIODevice& device);

// The size of the picture once turned.
QSize uprightSize(QSize stored, QImageIOHandler::Transformations transformation);

// The picture turned upright: mirrored, flipped, then turned a quarter clockwise, as the
// transformation's parts say.
QImage turnedUpright(QImage image, QImageIOHandler::Transformations transformation);
