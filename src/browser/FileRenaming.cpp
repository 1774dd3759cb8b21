#include "browser/FileRenaming.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

void subRenameNoReplace(const QString& from, const QString& to) {
  const QByteArray source = QFile::encodeName(from);
  const QByteArray target = QFile::encodeName(to);
  if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return;
  const int error = errno;
  if (error != EINVAL && error != ENOSYS && error != ENOTSUP) throw renameFailure(error);
  // A file system that cannot refuse a taken name in the same step: look first. The gap is
  // a moment's, and only such file systems have it.
  if (fctPathTaken(to)) throw runtimeError(58);
  if (std::rename(source.constData(), target.constData()) != 0) throw renameFailure(errno);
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
