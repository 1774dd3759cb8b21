/*
 * Turns operating-system and QFile failures into the classic runtime error numbers with their
 * descriptions. Both mappers go through runtimeError, which looks the number up in kKnown. A
 * number missing from the table gets an empty description. An errno or file error with no mapping
 * becomes number 5, carrying the system's own message instead.
 */
#include "core/RuntimeErrors.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace {
struct Known {
  long number;
  const char* description;
};
// Looked up by a linear scan in runtimeErrorDescription, so the order of entries does not matter.
constexpr Known kKnown[] = {
    {5, "Invalid procedure call or argument"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {13, "Type mismatch"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {61, "Disk full"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {380, "Invalid property value"},
};
}  // namespace

QString runtimeErrorDescription(long number) {
  for (const Known& k : kKnown)
    if (k.number == number) return QString::fromLatin1(k.description);
  return {};
}

AppError runtimeError(long number) { return AppError(number, runtimeErrorDescription(number)); }

AppError runtimeErrorFromErrno(int errnoValue, PathKind kind) {
  switch (errnoValue) {
    // The same errno means different things by path kind: ENOENT becomes 76 "Path not found" for a
    // folder and 53 "File not found" for a file.
    case ENOENT: return runtimeError(kind == PathKind::Folder ? 76 : 53);
    case ENOTDIR: return runtimeError(76);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return runtimeError(75);
    case EEXIST: return runtimeError(58);
    case ENOSPC:
    case EDQUOT: return runtimeError(61);
    case ENAMETOOLONG:
    case EINVAL: return runtimeError(52);
    case EIO: return runtimeError(57);
    case ENOMEM: return runtimeError(7);
    // strerror gives the text for the current locale, so an unmapped errno still shows a readable
    // message under number 5.
    default: return AppError(5, QString::fromLocal8Bit(std::strerror(errnoValue)));
  }
}

AppError runtimeErrorFromFile(const QFileDevice& file) {
  switch (file.error()) {
    // Reached only when called without a failure; it still yields a runtime error, number 5.
    case QFileDevice::NoError: return runtimeError(5);
    case QFileDevice::OpenError:
      // An open failure is split by asking the disk: a missing file gives 53, and an existing one
      // that would not open gives 75.
      if (!QFileInfo::exists(file.fileName())) return runtimeError(53);
      return runtimeError(75);
    case QFileDevice::PermissionsError: return runtimeError(75);
    case QFileDevice::ResourceError: return runtimeError(61);
    case QFileDevice::ReadError:
    case QFileDevice::WriteError: return runtimeError(57);
    default: return AppError(5, file.errorString());
  }
}
