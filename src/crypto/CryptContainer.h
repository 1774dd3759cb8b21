#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

// The encrypted picture file: one container per file, no magic number and no cipher mark
// (the file name's last digit tells the cipher, see EncryptNaming.h).
//
//   offset 0   4 bytes  random value, 0 .. 2147483647, little-endian
//   offset 4   4 bytes  random value, same form
//   offset 8   4 bytes  L, the number of data bytes, unsigned little-endian
//   offset 12  L bytes  the picture file, unchanged
//   then       0..7     zero bytes up to N, the smallest multiple of 8 >= L + 12
//
// The N bytes are encrypted with a 64-bit block cipher in CBC with an all-zero initial
// vector. A container is accepted only when 12 <= N - L <= 19 and every fill byte is zero.
//
// The key is made from the password typed in the encrypt dialog, as Windows-1252 bytes:
//   - "Advanced" appends the settings' CryptSalt (section EXTENDED), by default the 14 bytes
//     7B 71 6C 76 74 72 70 7D 5E A4 B5 B1 F7 5C ("{qlvtrp}^" U+00A4 U+00B5 U+00B1 U+00F7 "\");
//   - "Encrypt Password" then runs the bytes through RC4 keyed with the first five bytes of
//     MD5(CryptHashText) and eleven zero bytes; CryptHashText defaults to
//     "glimPa_crypt_f-050315" (PasswordTransform.h).
// Blowfish (".xxx0") takes the key bytes as clsBlowfish.h describes; DES (".xxx1") takes
// the first eight, filled up with zero bytes. Files made with other settings values
// decrypt only where the same values are set.

// The error number the ciphers and the password transform raise (vbObjectError).
inline constexpr long kCryptErrorNumber = -2147221504;

// True when the length of the file can be read.
bool fctCryptFileExists(const QString& path);

// N for L data bytes.
constexpr uint64_t fctContainerSize(uint64_t dataLength) { return (dataLength + 12 + 7) / 8 * 8; }

class CheckedFileWriter;
class CryptContainerLayout;

// Thrown by an operation whose StopRequested said stop.
struct CryptRunStopped {};

// The six operations shared by both ciphers. A subclass supplies the block cipher in CBC
// over whole blocks and its key schedule.
class clsCryptContainer {
 public:
  virtual ~clsCryptContainer() = default;

  // Raised between blocks with 0 .. 100, rising; the last event is always 100.
  std::function<void(int Percent)> Progress;
  // Asked between pieces of the work (a few thousand blocks, a part of the file read or
  // written), so the caller can let events run and stop the work. True stops it with
  // CryptRunStopped: a file operation leaves the destination and the source as they were (a
  // writer the caller gave holds a part, which its close throws away); the buffer of
  // EncryptByte and DecryptByte is left half done.
  std::function<bool()> StopRequested;

  // Sets the key bytes; the same bytes as last time change nothing.
  virtual void setKey(const QByteArray& New_Value) = 0;

  // Each operation applies a non-empty Key first; an empty one keeps the schedule in place.
  void EncryptByte(QByteArray& ByteArray, const QByteArray& Key = {});
  void DecryptByte(QByteArray& ByteArray, const QByteArray& Key = {});
  QString EncryptString(const QString& Text, const QByteArray& Key = {});
  QString DecryptString(const QString& Text, const QByteArray& Key = {});
  // Reads the source whole, then writes the destination through a temporary file beside
  // it that replaces it only once complete; source and destination may be the same file.
  void EncryptFile(const QString& SourceFile, const QString& DestFile, const QByteArray& Key = {});
  void DecryptFile(const QString& SourceFile, const QString& DestFile, const QByteArray& Key = {});
  // The same into a file the caller gives its name (opened here when it is not yet): the
  // result is written whole, with the source's permission bits. A failed write throws the
  // file system's error and leaves Dest's error() set, which no cipher failure does.
  void EncryptFile(const QString& SourceFile, CheckedFileWriter& Dest, const QByteArray& Key = {});
  void DecryptFile(const QString& SourceFile, CheckedFileWriter& Dest, const QByteArray& Key = {});

 protected:
  // CBC over whole blocks in place; chain holds the previous cipher block and is updated.
  virtual void encryptBlocks(uint8_t* data, size_t blocks, uint8_t chain[8]) = 0;
  virtual void decryptBlocks(uint8_t* data, size_t blocks, uint8_t chain[8]) = 0;
  // "Incorrect size descriptor in ... decryption".
  virtual QString sizeErrorText() const = 0;
  // Refuses cipher bytes that cannot be a container before anything is decrypted.
  virtual void checkCipherLength(qsizetype length) const = 0;

  [[noreturn]] void throwSizeError() const;

 private:
  enum class Direction { Encrypt, Decrypt };
  // Chains the whole blocks of the buffer and raises the progress events; when encrypting,
  // the layout puts each chunk of the container in place first.
  void chainWithProgress(uint8_t* data, size_t length, Direction direction, CryptContainerLayout* layout);
  void cryptFile(const QString& SourceFile, CheckedFileWriter& Dest, const QByteArray& Key, Direction direction);
};
