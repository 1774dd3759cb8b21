#include "output/SavePictureFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cmath>

#include "core/AppError.h"
#include "core/CheckedFileWrite.h"
#include "core/PathText.h"
#include "core/ProgramFolder.h"
#include "core/RuntimeErrors.h"
#include "core/VbMath.h"
#include "effects/JpegWriter.h"
#include "effects/cDIBSection.h"

void subCheckReplaceable(const QString& path) {
  const QFileInfo target(path);
  if (!target.exists() && !target.isSymLink()) return;
  if (!target.isFile()) throw runtimeError(75);
  // Owner's write bit, as the JPEG writer decides: a file marked read-only stays.
  if (!(target.permissions() & QFileDevice::WriteOwner)) throw runtimeError(75);
}

void subWriteBmpFile(const QImage& picture, const QString& path) {
  if (picture.isNull()) throw runtimeError(481);
  if (path.isEmpty()) throw runtimeError(52);
  subCheckReplaceable(path);
  // A link keeps pointing at the new file: the file it names is the one replaced.
  const QFileInfo info(path);
  const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();

  QImage bitmap = picture;
  if (bitmap.format() != QImage::Format_Indexed8 && bitmap.format() != QImage::Format_Mono &&
      bitmap.format() != QImage::Format_RGB32)
    bitmap = bitmap.convertToFormat(QImage::Format_RGB32);

  CheckedFileWriter file(target);  // replaced only when whole; keeps the old file's permissions
  if (!file.open()) throw file.failure();
  QImageWriter writer(&file, "bmp");
  if (!writer.write(bitmap)) {
    const int error = file.error();
    file.cancelWriting();
    if (error != 0) throw runtimeErrorFromErrno(error);
    throw runtimeError(61);  // the device took fewer bytes than written: a full disk
  }
  if (!file.commit()) throw file.failure();
}

void subWriteJpegPicture(const QImage& picture, const QString& path, int quality) {
  cDIBSection dib;
  dib.CreateFromPicture(picture);
  fctWriteJpegFile(dib, path, quality);
}

qint16 fctCorrectQuality(QString& text) {
  bool isNumber = false;
  const double value = text.trimmed().toDouble(&isNumber);
  if (!isNumber || !std::isfinite(value)) {
    text = QStringLiteral("100");
    return 100;
  }
  const double rounded = roundHalfEven(value);
  if (rounded > 100) text = QStringLiteral("100");
  if (roundHalfEven(text.trimmed().toDouble()) < 1) text = QStringLiteral("1");
  return static_cast<qint16>(std::abs(roundHalfEven(text.trimmed().toDouble())));
}

QString fctPreviewFolder() {
  const QString program = programFolder();
  // Tried, not judged from the permission bits: those do not tell for every file system.
  QTemporaryFile probe(QDir(program).filePath(QStringLiteral(".glimmerpane-probe-XXXXXX")));
  if (QFileInfo(program).isDir() && probe.open()) return program;
  QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (cache.isEmpty()) cache = QDir::tempPath();
  cache = QDir(cache).filePath(QStringLiteral("glimmerpane"));
  QDir().mkpath(cache);
  return cache;
}
