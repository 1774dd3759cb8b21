/*
 * Renames paths in one kernel step and turns errno values into AppError. The no-replace path
 * refuses a taken target, the replacing path overwrites it. fctPathTaken uses lstat, so even a
 * dangling link counts. RenameOperations holds replaceable rename and remove functions in one
 * shared instance, which reset restores to the defaults.
 */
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
  // lstat does not follow links, so a link whose target is gone still reports the path taken.
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

void subRenameNoReplace(const QString& from, const QString& to) {
  // A nonzero result is the errno of the failed attempt.
  const int error = renameWithoutReplacing(QFile::encodeName(from), QFile::encodeName(to));
  if (error != 0) throw renameFailure(error);
}

void subRenameReplacing(const QString& from, const QString& to) {
  // POSIX rename replaces an existing target in one step; its errno is turned into an AppError.
  if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
    throw renameFailure(errno);
}

RenameOperations::RenameOperations() {
  removeFile = [](const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) != 0) throw runtimeErrorFromErrno(errno);
  };
}

RenameOperations& renameOperations() {
  // Created on first use and shared by every caller until reset replaces its contents.
  static RenameOperations operations;
  return operations;
}

void resetRenameOperations() { renameOperations() = RenameOperations(); }
