#pragma once

#include <QString>
#include <functional>

#include "core/AppError.h"
#include "core/RenameNoReplace.h"

// Renaming files and folders within the file system, each in one step of the kernel.

// Gives the file or folder a new path and never replaces anything: fails with error 58
// (File already exists) when the new path is taken, even by a file that appeared a moment
// ago. Throws AppError.
void subRenameNoReplace(const QString& from, const QString& to);

// Gives the file a new path, replacing a file that stands there in the same step: the new
// path names either the old file or the renamed one at every moment. Throws AppError.
void subRenameReplacing(const QString& from, const QString& to);

// Something stands at the path (a file, a folder or a link, also a dangling one).
bool fctPathTaken(const QString& path);

// The renames a run makes, replaceable so a test can fail one of them.
struct RenameOperations {
  std::function<void(const QString& from, const QString& to)> renameNoReplace = subRenameNoReplace;
  std::function<void(const QString& path)> removeFile;  // default: unlink, throws AppError
  RenameOperations();
};

// The operations the windows use (tests replace them and put them back with reset).
RenameOperations& renameOperations();
void resetRenameOperations();
