#include "effects/JpegWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "core/AppError.h"
#include "core/RuntimeErrors.h"
#include "effects/cDIBSection.h"

namespace {
constexpr long kJpegError = 26001;
constexpr std::size_t kOutputBuffer = 256 * 1024;

std::optional<std::size_t> g_failAfterBytes;
std::optional<int> g_failSyncWith;

// ---- libjpeg glue. Everything between setjmp and a possible longjmp is plain data, so
// the jump skips no destructor.

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

struct Destination {
  jpeg_destination_mgr pub;
  int fd;
  std::size_t written;
  int writeErrno;
  JOCTET* buffer;
  std::size_t capacity;
};

extern "C" void raiseJpegError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

extern "C" void keepQuiet(j_common_ptr) {}

bool writeAll(Destination* d, const JOCTET* data, std::size_t size) {
  while (size > 0) {
    std::size_t chunk = size;
    if (g_failAfterBytes) {
      if (d->written >= *g_failAfterBytes) {
        d->writeErrno = ENOSPC;
        return false;
      }
      chunk = std::min(chunk, *g_failAfterBytes - d->written);
    }
    const ssize_t n = ::write(d->fd, data, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      d->writeErrno = errno;
      return false;
    }
    data += n;
    size -= std::size_t(n);
    d->written += std::size_t(n);
  }
  return true;
}

extern "C" void startOutput(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<Destination*>(cinfo->dest);
  d->pub.next_output_byte = d->buffer;
  d->pub.free_in_buffer = d->capacity;
}

extern "C" boolean flushFullBuffer(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<Destination*>(cinfo->dest);
  if (!writeAll(d, d->buffer, d->capacity)) ERREXIT(cinfo, JERR_FILE_WRITE);
  d->pub.next_output_byte = d->buffer;
  d->pub.free_in_buffer = d->capacity;
  return TRUE;
}

extern "C" void finishOutput(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<Destination*>(cinfo->dest);
  if (!writeAll(d, d->buffer, d->capacity - d->pub.free_in_buffer)) ERREXIT(cinfo, JERR_FILE_WRITE);
}

enum class Stage { Init, Write };
struct Outcome {
  bool ok;
  Stage stage;
  int code;
};

// Encodes the bitmap into the open file. Rows go to the library top line first; the
// bitmap's blue-green-red bytes are taken as they are.
Outcome encode(const cDIBSection& dib, int quality, Destination* dest) {
  jpeg_compress_struct cinfo;
  ErrorManager errors;
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = raiseJpegError;
  errors.pub.output_message = keepQuiet;
  volatile Stage stage = Stage::Init;
  if (setjmp(errors.jump)) {
    const int code = errors.pub.msg_code;
    jpeg_destroy_compress(&cinfo);
    return {false, stage, code};
  }
  jpeg_create_compress(&cinfo);
  stage = Stage::Write;
  dest->pub.init_destination = startOutput;
  dest->pub.empty_output_buffer = flushFullBuffer;
  dest->pub.term_destination = finishOutput;
  cinfo.dest = &dest->pub;
  cinfo.image_width = JDIMENSION(dib.Width());
  cinfo.image_height = JDIMENSION(dib.Height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  constexpr int kBatch = 32;
  JSAMPROW rows[kBatch];
  while (cinfo.next_scanline < cinfo.image_height) {
    const JDIMENSION first = cinfo.next_scanline;
    const JDIMENSION count = std::min<JDIMENSION>(kBatch, cinfo.image_height - first);
    for (JDIMENSION i = 0; i < count; ++i) rows[i] = const_cast<JSAMPROW>(dib.pictureRow(std::int32_t(first + i)));
    jpeg_write_scanlines(&cinfo, rows, count);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return {true, Stage::Write, 0};
}

// ---- files

AppError jpegError(Stage stage, int code) {
  return AppError(kJpegError, (stage == Stage::Init ? QStringLiteral("Failed to initialise the IJL library: ")
                                                    : QStringLiteral("Failed to save to JPG ")) +
                                  QString::number(code));
}

mode_t currentUmask() {
  // /proc tells without changing it; the set-and-restore dance is the fallback.
  if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (std::fgets(line, sizeof line, status))
      if (std::sscanf(line, "Umask: %o", &mask) == 1) {
        found = true;
        break;
      }
    std::fclose(status);
    if (found) return mode_t(mask);
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// A temporary file next to the target, removed again unless it is handed on.
class TemporaryFile {
 public:
  explicit TemporaryFile(const QByteArray& target) {
    folder_ = QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
    const QByteArray name = QFile::encodeName(QFileInfo(QFile::decodeName(target)).fileName());
    path_ = folder_ + "/." + name + ".XXXXXX";
    fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
    if (fd_ < 0) throw runtimeErrorFromErrno(errno, PathKind::Folder);
  }
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(path_.constData());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_; }
  // The content must be on the disk before the new name points at it: otherwise a crash
  // soon after the rename can leave the target empty where the old picture was.
  void syncOrThrow() {
    if (g_failSyncWith) throw runtimeErrorFromErrno(*g_failSyncWith);
    while (::fsync(fd_) != 0) {
      if (errno != EINTR) throw runtimeErrorFromErrno(errno);
    }
  }
  void closeOrThrow() {
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) throw runtimeErrorFromErrno(errno);
  }
  void renameOver(const QByteArray& target) {
    if (::rename(path_.constData(), target.constData()) != 0) throw runtimeErrorFromErrno(errno);
    kept_ = true;
  }
  // Makes the new name itself durable. The picture is already in place, so a folder that
  // cannot be synced (some file systems refuse) is no failure of the save.
  void syncFolder() const {
    const int folder = ::open(folder_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    ::fsync(folder);
    ::close(folder);
  }

 private:
  QByteArray folder_;
  QByteArray path_;
  int fd_ = -1;
  bool kept_ = false;
};

// The file a path names, following a symbolic link so that the link itself survives.
QByteArray resolvedTarget(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink() && info.exists()) return QFile::encodeName(info.canonicalFilePath());
  return QFile::encodeName(info.absoluteFilePath());
}
}  // namespace

bool fctWriteJpegFile(const cDIBSection& pcDIB, const QString& pstrFile, std::int32_t plngQuality) {
  if (!pcDIB.DIBSectionBitsPtr()) throw jpegError(Stage::Write, JERR_EMPTY_IMAGE);
  if (pstrFile.isEmpty()) throw runtimeError(52);
  const QByteArray target = resolvedTarget(pstrFile);

  struct stat old {};
  const bool replacing = ::stat(target.constData(), &old) == 0;
  if (!replacing && errno != ENOENT) throw runtimeErrorFromErrno(errno);
  if (replacing && (S_ISDIR(old.st_mode) || !(old.st_mode & S_IWUSR))) throw runtimeError(75);

  TemporaryFile temporary(target);
  std::vector<JOCTET> buffer(kOutputBuffer);
  Destination dest{};
  dest.fd = temporary.fd();
  dest.buffer = buffer.data();
  dest.capacity = buffer.size();
  const Outcome outcome = encode(pcDIB, plngQuality, &dest);
  if (!outcome.ok) throw jpegError(outcome.stage, outcome.code);

  if (replacing) {
    ::fchmod(temporary.fd(), old.st_mode & 07777);
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      if (::fchown(temporary.fd(), old.st_uid, old.st_gid) != 0) {
        // Not allowed to give it the old owner: keep ours, with the old permissions.
      }
    }
    const timespec times[2] = {old.st_atim, old.st_mtim};
    ::futimens(temporary.fd(), times);
  } else {
    ::fchmod(temporary.fd(), 0666 & ~currentUmask());
  }
  temporary.syncOrThrow();
  temporary.closeOrThrow();
  temporary.renameOver(target);
  temporary.syncFolder();
  return true;
}

namespace JpegWriterTesting {
void failOutputAfterBytes(std::optional<std::size_t> limit) { g_failAfterBytes = limit; }
void failSyncWith(std::optional<int> error) { g_failSyncWith = error; }
}  // namespace JpegWriterTesting
