#include "browser/PictureDownload.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <optional>

#include "tools/InetTransfer.h"

namespace {

bool startsWith(const QByteArray& bytes, std::initializer_list<unsigned char> magic, int at = 0) {
  if (bytes.size() < at + static_cast<int>(magic.size())) return false;
  int i = at;
  for (unsigned char c : magic)
    if (static_cast<unsigned char>(bytes[i++]) != c) return false;
  return true;
}

// The bytes of a local file, or nothing when it is no plain file or larger than the limit.
std::optional<QByteArray> readLocal(const QString& path, qint64 maxBytes) {
  QFile file(path);
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > maxBytes || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.read(maxBytes + 1);
  if (bytes.size() > maxBytes) return std::nullopt;
  return bytes;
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
  QByteArray bytes;
  if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0) {
    const std::optional<QByteArray> local = readLocal(url.toLocalFile(), limits.maxBytes);
    if (!local) return false;
    bytes = *local;
  } else {
    InetTransfer transfer;
    transfer.setRequestTimeoutMs(limits.timeoutMs);
    transfer.setMaxBytes(limits.maxBytes);
    InetTransfer::Result answer = transfer.get(address, cancelRequested);
    if (!answer.ok()) return false;
    bytes = std::move(answer.body);
  }
  if (!fctPictureBytesMatchExtension(bytes.left(64), QLatin1Char('.') + QFileInfo(file).suffix().toUpper()))
    return false;
  // The download file is the program's own: a link of that name is replaced, never followed.
  if (QFileInfo(file).isSymLink() && !QFile::remove(file)) return false;
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) return false;
  if (out.write(bytes) != bytes.size()) {
    out.cancelWriting();
    return false;
  }
  return out.commit();
}
