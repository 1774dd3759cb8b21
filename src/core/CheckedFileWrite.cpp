#include "core/CheckedFileWrite.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>

#include "core/RenameNoReplace.h"
#include "core/RuntimeErrors.h"

namespace {
std::optional<qint64> g_failAfter;
int g_failAfterError = ENOSPC;
std::optional<int> g_failSync;
std::function<void(const QString&)> g_beforePublish;
bool g_forceNamed = false;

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

// The file a path names, links followed as far as they go (a dangling link names the file
// it would point at), so writing never turns a link into a plain file.
QString followedLinks(const QString& path) {
  QFileInfo info(QFileInfo(path).absoluteFilePath());
  for (int depth = 0; depth < 128 && info.isSymLink(); ++depth) info.setFile(info.symLinkTarget());
  return info.absoluteFilePath();
}

// A name beside the target that no file has yet, kept short enough for any file system.
QByteArray hiddenNameBeside(const QByteArray& folder, const QByteArray& target) {
  QByteArray name = target.mid(target.lastIndexOf('/') + 1).left(200);
  return folder + "/." + name + ".";
}

QByteArray randomSuffix() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[8] = {};
  if (::getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes))
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(std::rand());
  QByteArray out;
  for (unsigned char b : bytes) out += kLetters[b % (sizeof kLetters - 1)];
  return out;
}

void syncFolder(const QByteArray& folder) {
  // The new name itself made durable. The file is already in place, so a folder that cannot
  // be synced (some file systems refuse) is no failure of the write.
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool unnamedFilesWork() { return !g_forceNamed && ::access("/proc/self/fd", X_OK) == 0; }
}  // namespace

CheckedFileWriter::CheckedFileWriter(const QString& target, QObject* parent) : QIODevice(parent), target_(target) {}

CheckedFileWriter::~CheckedFileWriter() { discard(); }

bool CheckedFileWriter::fail(int error) {
  if (error_ == 0) error_ = error ? error : EIO;
  return false;
}

AppError CheckedFileWriter::failure() const { return runtimeErrorFromErrno(error_ ? error_ : EIO); }

void CheckedFileWriter::setPermissions(unsigned mode) { permissions_ = mode & 07777; }

bool CheckedFileWriter::open(OpenMode mode) {
  if (isOpen() || fd_ >= 0) return fail(EBUSY);
  error_ = 0;
  written_ = 0;
  synced_ = false;
  if ((mode & QIODevice::ReadOnly) || !(mode & QIODevice::WriteOnly) || target_.isEmpty()) return fail(EINVAL);
  const QString followed = followedLinks(target_);
  targetPath_ = QFile::encodeName(followed);
  folder_ = QFile::encodeName(QFileInfo(followed).absolutePath());

  struct stat existing {};
  if (::stat(targetPath_.constData(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) return fail(EISDIR);
    // A file the user may not write is not replaced behind his back either.
    if (::faccessat(AT_FDCWD, targetPath_.constData(), W_OK, AT_EACCESS) != 0) return fail(errno);
  }

  if (unnamedFilesWork()) {
    fd_ = ::open(folder_.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOSYS)
      return fail(errno == ENOENT || errno == ENOTDIR ? ENOENT : errno);
  }
  if (fd_ < 0) {
    namedPath_ = hiddenNameBeside(folder_, targetPath_) + "XXXXXX";
    fd_ = ::mkostemp(namedPath_.data(), O_CLOEXEC);
    if (fd_ < 0) {
      namedPath_.clear();
      return fail(errno);
    }
  }
  QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  return true;
}

qint64 CheckedFileWriter::writeData(const char* data, qint64 size) {
  if (fd_ < 0 || error_ != 0) return -1;
  qint64 done = 0;
  while (done < size) {
    qint64 chunk = size - done;
    if (g_failAfter) {
      if (written_ >= *g_failAfter) {
        fail(g_failAfterError);
        return -1;
      }
      chunk = std::min(chunk, *g_failAfter - written_);
    }
    const ssize_t n = ::write(fd_, data + done, static_cast<size_t>(chunk));
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
      return -1;
    }
    if (n == 0) {
      fail(ENOSPC);
      return -1;
    }
    done += n;
    written_ += n;
  }
  return done;
}

bool CheckedFileWriter::commit(Publish how) {
  if (fd_ < 0 && namedPath_.isEmpty()) return fail(EBADF);
  if (error_ != 0 && !(error_ == EEXIST && synced_)) {
    discard();
    return false;
  }
  error_ = 0;
  if (!synced_) {
    // A mode of 0000 is a mode like any other: only "none known" leaves the file as made.
    std::optional<mode_t> mode;
    struct stat existing {};
    if (permissions_)
      mode = *permissions_;
    else if (::stat(targetPath_.constData(), &existing) == 0)
      mode = existing.st_mode & 07777;
    else if (!namedPath_.isEmpty())
      mode = 0666 & ~currentUmask();
    // A file system without Unix permissions keeps its own; the content is what matters.
    if (mode) (void)::fchmod(fd_, *mode);
    // The content must be on the disk before the name points at it: otherwise a crash soon
    // after can leave the target empty where the old file was.
    if (g_failSync) {
      fail(*g_failSync);
      discard();
      return false;
    }
    while (::fsync(fd_) != 0) {
      if (errno == EINTR) continue;
      fail(errno);
      discard();
      return false;
    }
    synced_ = true;
  }
  if (g_beforePublish) g_beforePublish(target_);
  const bool published = namedPath_.isEmpty() ? publishUnnamed(how) : publishNamed(how);
  if (!published) {
    if (error_ != EEXIST || how != Publish::NoReplace) discard();
    return false;
  }
  syncFolder(folder_);
  QIODevice::close();
  return true;
}

bool CheckedFileWriter::publishUnnamed(Publish how) {
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
  const auto linkTo = [&](const QByteArray& name) {
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
  };
  int error = linkTo(targetPath_);
  if (error == EEXIST && how == Publish::Replace) {
    // Replacing takes a name of its own for a moment, then the rename over the target.
    QByteArray staged;
    for (int attempt = 0; attempt < 100; ++attempt) {
      staged = hiddenNameBeside(folder_, targetPath_) + randomSuffix();
      error = linkTo(staged);
      if (error != EEXIST) break;
    }
    if (error == 0) {
      if (::rename(staged.constData(), targetPath_.constData()) != 0) {
        error = errno;
        ::unlink(staged.constData());
      }
    }
  }
  if (error != 0) return fail(error);
  ::close(std::exchange(fd_, -1));  // synced already: nothing of the content can fail here
  return true;
}

bool CheckedFileWriter::publishNamed(Publish how) {
  if (fd_ >= 0 && ::close(std::exchange(fd_, -1)) != 0) {
    fail(errno);
    return false;
  }
  const int error = how == Publish::Replace
                        ? (::rename(namedPath_.constData(), targetPath_.constData()) == 0 ? 0 : errno)
                        : renameWithoutReplacing(namedPath_, targetPath_);
  if (error != 0) return fail(error);
  namedPath_.clear();
  return true;
}

void CheckedFileWriter::close() { discard(); }

void CheckedFileWriter::discard() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!namedPath_.isEmpty()) ::unlink(std::exchange(namedPath_, QByteArray()).constData());
  if (isOpen()) QIODevice::close();
}

int writeWholeFileChecked(const QString& path, const QByteArray& bytes) {
  CheckedFileWriter file(path);
  if (!file.open()) return file.error();
  if (file.write(bytes) != bytes.size() || !file.commit()) return file.error() ? file.error() : EIO;
  return 0;
}

void subWriteWholeFile(const QString& path, const QByteArray& bytes) {
  const int error = writeWholeFileChecked(path, bytes);
  if (error != 0) throw runtimeErrorFromErrno(error);
}

namespace CheckedFileWriterTesting {
void failWritesAfter(std::optional<qint64> bytes, int error) {
  g_failAfter = bytes;
  g_failAfterError = error;
}
void failSyncWith(std::optional<int> error) { g_failSync = error; }
void setBeforePublish(std::function<void(const QString& target)> hook) { g_beforePublish = std::move(hook); }
void forceNamedTemporary(bool on) { g_forceNamed = on; }
void reset() {
  g_failAfter.reset();
  g_failAfterError = ENOSPC;
  g_failSync.reset();
  g_beforePublish = nullptr;
  g_forceNamed = false;
}
}  // namespace CheckedFileWriterTesting
