#include "browser/PictureDownload.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include "platform/InetTransfer.h"

namespace {

bool startsWith(const QByteArray& bytes, std::initializer_list<unsigned char> magic, int at = 0) {
  if (bytes.size() < at + static_cast<int>(magic.size())) return false;
  int i = at;
  for (unsigned char c : magic)
    if (static_cast<unsigned char>(bytes[i++]) != c) return false;
  return true;
}

// Hands a local file to `consume` piece by piece; false when it is no plain file, is
// larger than the limit or cannot be read.
bool copyLocal(const QString& path, qint64 maxBytes, const InetTransfer::Consumer& consume) {
  const QFileInfo info(path);
  QFile file(path);
  if (!info.isFile() || info.size() > maxBytes || !file.open(QIODevice::ReadOnly)) return false;
  qint64 total = 0;
  for (;;) {
    const QByteArray piece = file.read(1024 * 1024);
    if (piece.isEmpty()) return file.error() == QFileDevice::NoError;
    total += piece.size();
    if (total > maxBytes || !consume(piece)) return false;
  }
}

}  // namespace

bool fctPictureBytesMatchExtension(const QByteArray& b, const QString& ext) {
  if (ext == QLatin1String(".BMP") || ext == QLatin1String(".DIB")) return startsWith(b, {'B', 'M'});
  if (ext == QLatin1String(".GIF")) return startsWith(b, {'G', 'I', 'F', '8'});
  if (ext == QLatin1String(".JPG") || ext == QLatin1String(".JPEG")) return startsWith(b, {0xFF, 0xD8, 0xFF});
  if (ext == QLatin1String(".ICO")) return startsWith(b, {0, 0, 1, 0});
  if (ext == QLatin1String(".CUR")) return startsWith(b, {0, 0, 2, 0});
  if (ext == QLatin1String(".WMF"))
    return startsWith(b, {0xD7, 0xCD, 0xC6, 0x9A}) || startsWith(b, {1, 0, 9, 0}) || startsWith(b, {2, 0, 9, 0});
  if (ext == QLatin1String(".EMF")) return startsWith(b, {1, 0, 0, 0}) && startsWith(b, {' ', 'E', 'M', 'F'}, 40);
  return false;
}

PictureDownloadLimits& pictureDownloadLimits() {
  static PictureDownloadLimits limits;
  return limits;
}

bool fctFetchPictureAddress(const QString& address, const QString& file, const std::function<bool()>& cancelRequested) {
  const PictureDownloadLimits limits = pictureDownloadLimits();
  const QUrl url(address);
  // The download file is the program's own: a link of that name is replaced, never followed.
  if (QFileInfo(file).isSymLink() && !QFile::remove(file)) return false;
  // The bytes go straight into a temporary file beside the download file; its first bytes
  // are kept aside for the type check before it replaces the download file.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) return false;
  QByteArray head;
  const auto consume = [&](const QByteArray& piece) {
    if (head.size() < 64) head += piece.left(64 - head.size());
    return out.write(piece) == piece.size();
  };
  bool fetched = false;
  if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0) {
    fetched = copyLocal(url.toLocalFile(), limits.maxBytes, consume);
  } else {
    InetTransfer transfer;
    transfer.setNoProgressTimeoutMs(limits.noProgressMs);
    transfer.setMaxBytes(limits.maxBytes);
    fetched = transfer.getInto(address, consume, cancelRequested).ok();
  }
  if (!fetched || !fctPictureBytesMatchExtension(head, QLatin1Char('.') + QFileInfo(file).suffix().toUpper())) {
    out.cancelWriting();
    return false;
  }
  return out.commit();
}
