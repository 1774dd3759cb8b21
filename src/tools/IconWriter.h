#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Writes extracted icons: an ICO file holding one 32-bit picture with its AND mask (pixels
// with alpha below one half are masked, so viewers without alpha show the same outline), and
// a 24-bit BMP of a drawn picture. Both are written to a temporary file beside the target and
// renamed over it, so a failure leaves the old file as it was.
namespace IconWriter {
// The bare bitmap of an icon entry: info header, BGRA rows bottom-up, then the mask rows.
QByteArray iconBitmap(const QImage& picture);
QByteArray icoFile(const QImage& picture);
QByteArray bmpFile(const QImage& picture);
// False when the file cannot be written (the old file, if any, is kept).
bool writeIco(const QImage& picture, const QString& path);
bool writeBmp(const QImage& picture, const QString& path);
}  // namespace IconWriter
