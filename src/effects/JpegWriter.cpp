/*
 * Saves a bitmap as a JPEG file with libjpeg, using a destination that fills a buffer and writes
 * it through CheckedFileWriter. fctWriteJpegFile resolves a symbolic link, checks any file already
 * there, opens the writer and encodes. When it replaces a file, it then restores that file's
 * owner, permissions and times, and commits. libjpeg errors longjmp back into encode, which
 * reports the stage and message code; these become AppError 26001.
 */
#include "effects/JpegWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <utility>
#include <vector>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "core/AppError.h"
#include "core/CheckedFileWrite.h"
#include "core/RuntimeErrors.h"
#include "effects/cDIBSection.h"

namespace {
// The error number of every encoder failure.
constexpr long kJpegError = 26001;
// Each full buffer of 256 KiB goes out in one write.
constexpr std::size_t kOutputBuffer = 256 * 1024;

// ---- libjpeg glue. Everything between setjmp and a possible longjmp is plain data, so
// the jump skips no destructor.

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

struct Destination {
  jpeg_destination_mgr pub;
  CheckedFileWriter* file;
  JOCTET* buffer;
  std::size_t capacity;
};

// error_exit must not return. The cast works because pub is the first member of ErrorManager,
// whose jump buffer encode has set.
extern "C" void raiseJpegError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Library messages are dropped; only the code is reported.
extern "C" void keepQuiet(j_common_ptr) {}

bool writeAll(Destination* d, const JOCTET* data, std::size_t size) {
  const auto length = static_cast<qint64>(size);
  // A short write counts as a failure.
  return d->file->write(reinterpret_cast<const char*>(data), length) == length;
}

extern "C" void startOutput(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<Destination*>(cinfo->dest);
  d->pub.next_output_byte = d->buffer;
  d->pub.free_in_buffer = d->capacity;
}

// libjpeg calls this when the buffer is full, so the whole capacity is written. A failed write
// goes through ERREXIT, which longjmps back into encode.
extern "C" boolean flushFullBuffer(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<Destination*>(cinfo->dest);
  if (!writeAll(d, d->buffer, d->capacity)) ERREXIT(cinfo, JERR_FILE_WRITE);
  d->pub.next_output_byte = d->buffer;
  d->pub.free_in_buffer = d->capacity;
  return TRUE;
}

extern "C" void finishOutput(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<Destination*>(cinfo->dest);
  // At the end, only the filled part of the buffer is written.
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
  // Zeroed so that jpeg_destroy_compress after an early error finds no memory manager and has
  // nothing to free.
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = raiseJpegError;
  errors.pub.output_message = keepQuiet;
  // volatile so that the value set after setjmp is still reliable after the longjmp.
  volatile Stage stage = Stage::Init;
  // Stage Init means jpeg_create_compress itself failed.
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
  // libjpeg clamps the quality to 1..100; TRUE keeps the tables baseline-compatible.
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // Rows go out in batches of up to 32; a height of 70 is written as 32, 32 and 6.
  constexpr int kBatch = 32;
  JSAMPROW rows[kBatch];
  while (cinfo.next_scanline < cinfo.image_height) {
    const JDIMENSION first = cinfo.next_scanline;
    const JDIMENSION count = std::min<JDIMENSION>(kBatch, cinfo.image_height - first);
    // libjpeg takes non-const row pointers, but it only reads them.
    for (JDIMENSION i = 0; i < count; ++i) rows[i] = const_cast<JSAMPROW>(dib.pictureRow(std::int32_t(first + i)));
    jpeg_write_scanlines(&cinfo, rows, count);
  }
  // Finishing calls finishOutput, which writes the last partial buffer.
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

// The file a path names, following a symbolic link so that the link itself survives.
QByteArray resolvedTarget(const QString& path) {
  const QFileInfo info(path);
  // Only an existing link is followed; a dangling link is written at its own absolute path.
  if (info.isSymLink() && info.exists()) return QFile::encodeName(info.canonicalFilePath());
  return QFile::encodeName(info.absoluteFilePath());
}
}  // namespace

bool fctWriteJpegFile(const cDIBSection& pcDIB, const QString& pstrFile, std::int32_t plngQuality) {
  if (!pcDIB.DIBSectionBitsPtr()) throw jpegError(Stage::Write, JERR_EMPTY_IMAGE);
  // Both checks throw before any file is opened.
  if (pstrFile.isEmpty()) throw runtimeError(52);
  const QByteArray target = resolvedTarget(pstrFile);

  struct stat old {};
  // ENOENT means a new file. Any other stat failure is thrown.
  const bool replacing = ::stat(target.constData(), &old) == 0;
  if (!replacing && errno != ENOENT) throw runtimeErrorFromErrno(errno);
  // A directory, or a file without the owner's write bit, is refused before it is opened.
  if (replacing && (S_ISDIR(old.st_mode) || !(old.st_mode & S_IWUSR))) throw runtimeError(75);

  CheckedFileWriter file(QFile::decodeName(target));
  if (!file.open()) throw runtimeErrorFromErrno(file.error(), PathKind::Folder);
  std::vector<JOCTET> buffer(kOutputBuffer);
  Destination dest{};
  dest.file = &file;
  dest.buffer = buffer.data();
  dest.capacity = buffer.size();
  const Outcome outcome = encode(pcDIB, plngQuality, &dest);
  if (!outcome.ok) throw jpegError(outcome.stage, outcome.code);

  if (replacing) {
    // The owner is restored only when it differs from ours, and a refused fchown is ignored.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      if (::fchown(file.handle(), old.st_uid, old.st_gid) != 0) {
        // Not allowed to give it the old owner: keep ours, with the old permissions.
      }
    }
    // The mask keeps the setuid, setgid and sticky bits along with the access bits.
    file.setPermissions(old.st_mode & 07777);
    // The replaced file keeps its old access and modification times.
    const timespec times[2] = {old.st_atim, old.st_mtim};
    ::futimens(file.handle(), times);
  }
  // A failed commit is thrown as the writer's failure.
  if (!file.commit()) throw file.failure();
  return true;
}

namespace JpegWriterTesting {
// Test hooks that make the writer fail after a number of bytes, or fail its sync with a chosen
// error.
void failOutputAfterBytes(std::optional<std::size_t> limit) {
  CheckedFileWriterTesting::failWritesAfter(limit ? std::optional<qint64>(qint64(*limit)) : std::nullopt);
}
void failSyncWith(std::optional<int> error) { CheckedFileWriterTesting::failSyncWith(error); }
}  // namespace JpegWriterTesting
