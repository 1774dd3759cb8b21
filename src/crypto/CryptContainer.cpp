#include "crypto/CryptContainer.h"

#include <sys/random.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "core/AnsiText.h"
#include "core/CheckedFileWrite.h"
#include "core/RuntimeErrors.h"

namespace {
constexpr size_t kHeadSize = 12;
constexpr int64_t kMaxFill = 7;

AppError subscriptOutOfRange() { return AppError(9, QStringLiteral("Subscript out of range")); }

void putLe32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

uint32_t getLe32(const uint8_t* p) { return p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Two values from the operating system's random source, each 0 .. 2147483647.
void fillRandomHead(uint8_t* head) {
  uint8_t bytes[8];
  size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw runtimeErrorFromErrno(errno);
    }
    got += static_cast<size_t>(n);
  }
  putLe32(head, getLe32(bytes) & 0x7FFFFFFFu);
  putLe32(head + 4, getLe32(bytes + 4) & 0x7FFFFFFFu);
}

uint8_t* bytesOf(QByteArray& array) { return reinterpret_cast<uint8_t*>(array.data()); }

// The pieces a file is read and written in, between which a stop is heard.
constexpr qint64 kFilePiece = 4 << 20;

void stopIfRequested(const std::function<bool()>& stopRequested) {
  if (stopRequested && stopRequested()) throw CryptRunStopped{};
}

// The whole file, in a buffer with room for the container around it.
QByteArray readWholeFile(const QString& path, const std::function<bool()>& stopRequested) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw runtimeErrorFromFile(file);
  const qint64 size = file.size();
  // An empty file cannot be held: the byte sequence would have no element.
  if (size <= 0) throw subscriptOutOfRange();
  QByteArray bytes;
  try {
    bytes.reserve(static_cast<qsizetype>(fctContainerSize(static_cast<uint64_t>(size))));
    bytes.resize(size);
  } catch (const std::bad_alloc&) {
    throw runtimeError(7);
  }
  qint64 done = 0;
  while (done < size) {
    stopIfRequested(stopRequested);
    const qint64 n = file.read(bytes.data() + done, std::min(size - done, kFilePiece));
    if (n <= 0) throw n < 0 ? runtimeErrorFromFile(file) : AppError(62, QStringLiteral("Input past end of file"));
    done += n;
  }
  return bytes;
}

// The permission bits of a file, read before anything is written (source and destination
// may be one file).
mode_t permissionsOf(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) throw runtimeErrorFromErrno(errno);
  return info.st_mode & 0777;
}
}  // namespace

bool fctCryptFileExists(const QString& path) {
  if (path.isEmpty()) return false;
  const QFileInfo info(path);
  return info.exists() && !info.isDir();
}

void clsCryptContainer::throwSizeError() const { throw AppError(kCryptErrorNumber, sizeErrorText()); }

// Lays out the plain container one chunk at a time, just before the chunk is encrypted, so
// that moving the data behind the head costs no pass of its own over a large buffer. The
// buffer holds the data at offset 0 and is already as long as the container.
class CryptContainerLayout {
 public:
  CryptContainerLayout(uint8_t* buffer, uint64_t dataLength, const uint8_t head[kHeadSize])
      : buffer_(buffer), dataLength_(dataLength) {
    std::memcpy(carry_, head, kHeadSize);
  }

  // Makes [begin, end) hold the container; chunks come in order, each a whole number of blocks.
  void prepare(size_t begin, size_t end) {
    uint8_t next[kHeadSize];
    for (size_t j = 0; j < kHeadSize; ++j) next[j] = byteAt(begin, end + j);
    const size_t dataEnd = static_cast<size_t>(kHeadSize + dataLength_);
    if (end > begin + kHeadSize && dataEnd > begin + kHeadSize) {
      const size_t moved = std::min(end, dataEnd) - (begin + kHeadSize);
      std::memmove(buffer_ + begin + kHeadSize, buffer_ + begin, moved);
    }
    const size_t zeroFrom = std::max(begin + kHeadSize, dataEnd);
    if (end > zeroFrom) std::memset(buffer_ + zeroFrom, 0, end - zeroFrom);
    std::memcpy(buffer_ + begin, carry_, std::min(kHeadSize, end - begin));
    std::memcpy(carry_, next, kHeadSize);
  }

 private:
  // Container byte k while [begin, ...) of the buffer is still untouched.
  uint8_t byteAt(size_t begin, size_t k) const {
    if (k < begin + kHeadSize) return carry_[k - begin];
    return k - kHeadSize < dataLength_ ? buffer_[k - kHeadSize] : 0;
  }

  uint8_t* buffer_;
  uint64_t dataLength_;
  uint8_t carry_[kHeadSize];
};

namespace {
// Chunks small enough to stay in the first-level cache between laying out and encrypting;
// a stop is asked for after each.
constexpr size_t kLayoutChunk = 16 * 1024;
}  // namespace

void clsCryptContainer::chainWithProgress(uint8_t* data, size_t length, Direction direction,
                                          CryptContainerLayout* layout) {
  uint8_t chain[8] = {};
  const size_t blocks = length / 8;
  const double total = static_cast<double>(length);
  const auto crypt = [&](size_t first, size_t count) {
    for (size_t done = 0; done < count;) {
      const size_t chunk = std::min(count - done, kLayoutChunk / 8);
      const size_t begin = (first + done) * 8;
      if (direction == Direction::Decrypt) {
        decryptBlocks(data + begin, chunk, chain);
      } else {
        if (layout) layout->prepare(begin, begin + chunk * 8);
        encryptBlocks(data + begin, chunk, chain);
      }
      done += chunk;
      if (StopRequested && StopRequested()) {
        subWipeBytes(chain, sizeof chain);
        throw CryptRunStopped{};
      }
    }
  };
  // An event falls due after the first block whose offset reaches the mark; the blocks
  // up to that one go to the cipher in one run.
  double mark = 0;
  size_t next = 0;
  while (next < blocks) {
    const size_t due = std::max<size_t>(next, static_cast<size_t>(std::ceil(mark / 8)));
    const size_t last = std::min(due, blocks - 1);
    crypt(next, last - next + 1);
    next = last + 1;
    if (last == due) {
      const double percent = std::floor(static_cast<double>(last * 8) / total * 100);
      mark = std::nearbyint((percent + 1) / 100 * total + 1);
      if (Progress) Progress(static_cast<int>(percent));
    }
  }
  subWipeBytes(chain, sizeof chain);
}

void clsCryptContainer::EncryptByte(QByteArray& ByteArray, const QByteArray& Key) {
  if (!Key.isEmpty()) setKey(Key);
  const uint64_t dataLength = static_cast<uint64_t>(ByteArray.size());
  if (dataLength > 0xFFFFFFFFull) throw runtimeError(6);
  const uint64_t size = fctContainerSize(dataLength);
  try {
    ByteArray.resize(static_cast<qsizetype>(size));
  } catch (const std::bad_alloc&) {
    throw runtimeError(7);
  }
  uint8_t head[kHeadSize];
  fillRandomHead(head);
  putLe32(head + 8, static_cast<uint32_t>(dataLength));
  CryptContainerLayout layout(bytesOf(ByteArray), dataLength, head);
  chainWithProgress(bytesOf(ByteArray), size, Direction::Encrypt, &layout);
  if (Progress) Progress(100);
}

void clsCryptContainer::DecryptByte(QByteArray& ByteArray, const QByteArray& Key) {
  if (!Key.isEmpty()) setKey(Key);
  const qsizetype size = ByteArray.size();
  checkCipherLength(size);
  uint8_t* data = bytesOf(ByteArray);
  chainWithProgress(data, static_cast<size_t>(size), Direction::Decrypt, nullptr);
  if (size % 8 != 0 || size < static_cast<qsizetype>(kHeadSize)) throw subscriptOutOfRange();
  const uint32_t dataLength = getLe32(data + 8);
  const int64_t fill = static_cast<int64_t>(size) - static_cast<int64_t>(kHeadSize) - dataLength;
  if (fill < 0 || fill > kMaxFill) throwSizeError();
  // A wrong key that happens to give a plausible length still leaves random fill bytes.
  const uint8_t* tail = data + kHeadSize + dataLength;
  if (std::any_of(tail, tail + fill, [](uint8_t b) { return b != 0; })) throwSizeError();
  std::memmove(data, data + kHeadSize, dataLength);
  ByteArray.truncate(dataLength);
  if (Progress) Progress(100);
}

QString clsCryptContainer::EncryptString(const QString& Text, const QByteArray& Key) {
  QByteArray bytes = fctTextToAnsi(Text);
  EncryptByte(bytes, Key);
  return fctAnsiToText(bytes);
}

QString clsCryptContainer::DecryptString(const QString& Text, const QByteArray& Key) {
  QByteArray bytes = fctTextToAnsi(Text);
  DecryptByte(bytes, Key);
  return fctAnsiToText(bytes);
}

void clsCryptContainer::cryptFile(const QString& SourceFile, CheckedFileWriter& Dest, const QByteArray& Key,
                                  Direction direction) {
  if (!fctCryptFileExists(SourceFile))
    throw AppError(kCryptErrorNumber,
                   QStringLiteral("Error in Skipjack EncryptFile procedure (Source file does not exist)."));
  const mode_t permissions = permissionsOf(SourceFile);
  QByteArray bytes = readWholeFile(SourceFile, StopRequested);
  if (direction == Direction::Encrypt)
    EncryptByte(bytes, Key);
  else
    DecryptByte(bytes, Key);
  // The destination is the source in another form: it gets the source's permissions, not
  // those of a file it replaces.
  Dest.setPermissions(permissions);
  if (!Dest.isOpen() && !Dest.open()) throw Dest.failure();
  for (qint64 done = 0; done < bytes.size();) {
    stopIfRequested(StopRequested);
    const qint64 piece = std::min(bytes.size() - done, kFilePiece);
    if (Dest.write(bytes.constData() + done, piece) != piece) throw Dest.failure();
    done += piece;
  }
}

void clsCryptContainer::EncryptFile(const QString& SourceFile, const QString& DestFile, const QByteArray& Key) {
  CheckedFileWriter file(DestFile);
  cryptFile(SourceFile, file, Key, Direction::Encrypt);
  if (!file.commit()) throw file.failure();
}

void clsCryptContainer::DecryptFile(const QString& SourceFile, const QString& DestFile, const QByteArray& Key) {
  CheckedFileWriter file(DestFile);
  cryptFile(SourceFile, file, Key, Direction::Decrypt);
  if (!file.commit()) throw file.failure();
}

void clsCryptContainer::EncryptFile(const QString& SourceFile, CheckedFileWriter& Dest, const QByteArray& Key) {
  cryptFile(SourceFile, Dest, Key, Direction::Encrypt);
}

void clsCryptContainer::DecryptFile(const QString& SourceFile, CheckedFileWriter& Dest, const QByteArray& Key) {
  cryptFile(SourceFile, Dest, Key, Direction::Decrypt);
}
