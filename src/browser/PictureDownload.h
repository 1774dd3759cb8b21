#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/InetTransfer.h"

// Fetching the picture of a web or file address into the program's download file.

// Do the picture's first bytes say it is of the type its extension names (".JPG", upper-
// cased with the dot)? Nothing else reaches the viewer from an address.
bool fctPictureBytesMatchExtension(const QByteArray& firstBytes, const QString& upperExtension);

struct PictureDownloadLimits {
  int noProgressMs = 30000;                           // an answer that stops arriving this long fails
  qint64 maxBytes = InetTransfer::kMaxDownloadBytes;  // a larger answer is refused
};
// The limits every download of an address uses (tests shorten them).
PictureDownloadLimits& pictureDownloadLimits();

// Fetches an "http://", "https://" or "file://" address into the file: the bytes are
// streamed into a temporary file beside it, which replaces the file only when the whole
// answer (a 2xx status for the web, every byte it announced) has arrived and its first
// bytes match the extension. True when the file now holds the picture; on failure an
// earlier file of that name is left as it was. cancelRequested is asked while the
// transfer runs.
bool fctFetchPictureAddress(const QString& address, const QString& file, const std::function<bool()>& cancelRequested);
