#include "browser/FileRenaming.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdio>

#include "core/RuntimeErrors.h"

namespace {
AppError renameFailure(int error) {
  // The run reports "File already exists" for a taken name, as the overwrite question names it.
  return runtimeErrorFromErrno(error);
}
}  // namespace

bool fctPathTaken(const QString& path) {
  if (path.isEmpty()) return false;
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

int renameWithoutReplacing(const QByteArray& from, const QByteArray& to) {
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
  const int error = errno;
  if (error != EINVAL && error != ENOSYS && error != ENOTSUP) return error;
  // A file system that cannot refuse a taken name in the same step: look first. The gap is
  // a moment's, and only such file systems have it.
  struct stat info {};
  if (::lstat(to.constData(), &info) == 0) return EEXIST;
  return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

void subRenameNoReplace(const QString& from, const QString& to) {
  const int error = renameWithoutReplacing(QFile::encodeName(from), QFile::encodeName(to));
  if (error != 0) throw renameFailure(error);
}

void subRenameReplacing(const QString& from, const QString& to) {
  if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
    throw renameFailure(errno);
}

RenameOperations::RenameOperations() {
  removeFile = [](const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) != 0) throw runtimeErrorFromErrno(errno);
  };
}

RenameOperations& renameOperations() {
  static RenameOperations operations;
  return operations;
}

void resetRenameOperations() { renameOperations() = RenameOperations(); }
