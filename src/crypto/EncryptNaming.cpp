/*
 * Builds and reads the names of encrypted picture files: an encrypted name is the picture's path,
 * with a ".JPEG" extension turned into ".jpg", followed by one algorithm digit, and decrypting
 * simply drops that last character. The digit written by fctEncryptTargetFile is what
 * fctAlgorithmOfEncryptedFile later reads back.
 */
#include "crypto/EncryptNaming.h"

#include "core/PathText.h"
#include "core/PictureExtensions.h"

bool fctIsEncryptedPictureFile(const QString& fileName) {
  QString extension = fctGetExtension(fileName, true, true);
  return !extension.isEmpty() && fctIsPictureExtension(extension, false, true, true);
}

QString fctCryptSourceExtension(const QString& fileName) {
  const QString extension = fctGetExtension(fileName, false, true);
  if (extension.compare(QLatin1String(".JPEG"), Qt::CaseInsensitive) == 0) return QStringLiteral(".jpg");
  return extension;
}

QString fctEncryptTargetFile(const QString& folder, const QString& fileName, CryptAlgorithm algorithm) {
  // For "B.JPEG" and DES, the name part becomes "B" + ".jpg", and the digit then gives "B.jpg1".
  const QString joined = fctJoinPath(folder, fctGetPathWithoutExtension(fileName) + fctCryptSourceExtension(fileName));
  if (joined.isEmpty()) return {};
  return joined + QString::number(static_cast<int>(algorithm));
}

QString fctReplaceAlgorithmDigit(const QString& targetFile, CryptAlgorithm algorithm) {
  if (targetFile.isEmpty()) return targetFile;
  return targetFile.chopped(1) + QString::number(static_cast<int>(algorithm));
}

QString fctDecryptTargetFile(const QString& encryptedPath) { return encryptedPath.chopped(1); }

CryptAlgorithm fctAlgorithmOfEncryptedFile(const QString& fileName) {
  // Any last character other than '0' gives DES, and so does an empty name.
  return fileName.endsWith(u'0') ? CryptAlgorithm::Blowfish : CryptAlgorithm::DES;
}

QString fctFormatByteCount(qint64 bytes) {
  // For 512 the padded digits are "0512", giving "0'512"; 1234567 gives "1234'567". A negative
  // count is shown as "0'000".
  QString digits = QString::number(bytes < 0 ? 0 : bytes).rightJustified(4, u'0');
  digits.insert(digits.size() - 3, u'\'');
  return digits + QStringLiteral(" Bytes");
}

QString fctExpectedHeaderType(const QString& fileName) {
  const QString extension = fctGetExtension(fileName, true, false);
  if (extension == u"BMP") return QStringLiteral("bmp");
  if (extension == u"GIF") return QStringLiteral("gif");
  if (extension == u"JPG" || extension == u"JPEG") return QStringLiteral("jpg");
  return {};
}
