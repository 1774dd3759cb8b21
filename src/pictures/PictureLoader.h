#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

#include "core/AppError.h"
#include "pictures/FileIdentity.h"
#include "pictures/Picture.h"

// The one way the program reads picture files: BMP, DIB, GIF, JPEG, WMF, EMF, ICO and CUR, told
// apart by their first bytes (never by the name, so a renamed file still loads and other
// decoders never see outside data). Pictures come as a viewer shows them: a photograph
// upright as its EXIF orientation says (sizes too), an icon or cursor as its largest and
// then deepest entry, a GIF as its first image with the rest of its screen transparent.
// Every failure is an AppError the caller reports:
//   53 File not found, 75 Path/File access error, 7 Out of memory (the picture is larger
//   than the allocation limit), 481 Invalid picture (empty, unknown or damaged data).
namespace PictureLoader {

// Decoded pictures up to this many MiB load (a 16384 x 16384 picture at 4 bytes a pixel
// is exactly 1 GiB); larger ones fail with error 7 before any memory is taken.
inline constexpr int kDefaultAllocationLimitMiB = 1024;
void setAllocationLimitMiB(int mebibytes);
int allocationLimitMiB();

// The Qt format name of the file's content ("bmp", "gif", "jpeg", "ico", "cur"), or empty.
QByteArray formatOfHeader(const QByteArray& firstBytes);

// The size in pixels from the file's header alone. Throws AppError.
QSize pictureSize(const QString& path);

// The whole picture. Throws AppError.
QImage loadImage(const QString& path);
Picture loadPicture(const QString& path);

// The picture for a view that shows it no larger than the size shownSize returns for the
// natural size: decoded at that size (JPEG uses the decoder's own DCT scaling, BMP sums
// its rows straight into the smaller picture, so a large photograph or bitmap costs a
// fraction of a whole decode). The whole picture stays reachable
// through Picture::fullImage(), from this very file only. Throws AppError.
Picture loadPictureForSize(const QString& path, const std::function<QSize(QSize natural)>& shownSize);

// The bytes loadPictureForSize holds at its largest moment for this file and view, told by
// the file's header alone: a GIF or an icon is decoded whole, a JPEG at the decoder's own
// reduced scale, a bitmap or metafile straight at the shown size. Decoders that share a
// memory budget ask for this much before they begin. Throws AppError.
qint64 decodeMemoryBytes(const QString& path, const std::function<QSize(QSize natural)>& shownSize);

// The whole picture of the file, when the file opened is still the one of that identity;
// otherwise changedFileError. Throws AppError (53 when the file is gone).
QImage loadUnchangedImage(const QString& path, const FileIdentity& identity);

// The error of a file that is no longer the one a picture was read from.
AppError changedFileError(const QString& path);

}  // namespace PictureLoader

// The error of a picture that cannot be decoded.
AppError invalidPictureError();
