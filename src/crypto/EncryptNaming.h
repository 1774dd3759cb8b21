#pragma once

#include <QString>

// How the encrypt dialog names its files. An encrypted picture keeps its own extension
// (".JPEG" in any case becomes ".jpg") and gets one digit: "0" Blowfish, "1" DES.

enum class CryptAlgorithm { Blowfish = 0, DES = 1 };

// True for a name with one of the sixteen encrypted-picture extensions (any case).
bool fctIsEncryptedPictureFile(const QString& fileName);

// The extension the encrypted file is built from, with its dot, case kept: ".JPEG" -> ".jpg".
QString fctCryptSourceExtension(const QString& fileName);

// The file an encryption writes: folder, the name less its extension, the extension as
// above and the algorithm's digit. Empty when the folder or name cannot be joined.
QString fctEncryptTargetFile(const QString& folder, const QString& fileName, CryptAlgorithm algorithm);

// The same target with another algorithm's digit in place of the last character.
QString fctReplaceAlgorithmDigit(const QString& targetFile, CryptAlgorithm algorithm);

// The file a decryption writes: the encrypted file's path less its last character.
QString fctDecryptTargetFile(const QString& encryptedPath);

// The algorithm an encrypted file's name tells (its last character); DES when it is not "0".
CryptAlgorithm fctAlgorithmOfEncryptedFile(const QString& fileName);

// "0'512 Bytes", "52'341 Bytes", "1234'567 Bytes": at least four digits, an apostrophe
// before the last three.
QString fctFormatByteCount(qint64 bytes);

// The header type a picture file of this name must have ("bmp", "gif", "jpg"), or empty
// when its type is not told by its first bytes.
QString fctExpectedHeaderType(const QString& fileName);
