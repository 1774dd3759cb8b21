#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

// Writing a picture to disk for the save dialog: BMP and JPEG, both under a temporary name
// in the target folder and renamed over the target only when complete, so a failed write
// leaves an existing file as it was.

// The file name of the save preview, whatever the format.
inline constexpr const char* kPreviewFileName = "tmpGpYP8.tmp";

// Writes the picture as a Windows bitmap: 24 bits per pixel (alpha dropped), or the palette
// depth of an indexed picture. Throws AppError: 75 for a read-only target or a folder, the
// file system's error otherwise.
void subWriteBmpFile(const QImage& picture, const QString& path);

// Writes the picture as a JPEG file of the quality (1 to 100) through the JPEG writer.
void subWriteJpegPicture(const QImage& picture, const QString& path, int quality);

// Throws AppError 75 when a file exists at the path that may not be replaced (read-only, or
// not a plain file).
void subCheckReplaceable(const QString& path);

// The quality text corrected in place: not a number gives "100", above 100 "100", below 1
// "1"; the result is 1 to 100.
qint16 fctCorrectQuality(QString& text);

// The folder of the preview file: the program folder while it is writable, else the user's
// cache folder (created on demand).
QString fctPreviewFolder();
