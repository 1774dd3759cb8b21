/*
 * Fills a FileIdentity from a POSIX stat record, taken either from an open descriptor or from a
 * path. Any failure returns the default identity, with known false.
 */
#include "pictures/FileIdentity.h"

#include <sys/stat.h>

#include <QFile>

namespace {

FileIdentity fromStat(const struct stat& info) {
  FileIdentity identity;
  identity.known = true;
  identity.device = static_cast<quint64>(info.st_dev);
  identity.inode = static_cast<quint64>(info.st_ino);
  identity.size = static_cast<qint64>(info.st_size);
  // Seconds and nanoseconds are kept separately, so that two writes within one second still
  // differ.
  identity.modifiedSeconds = static_cast<qint64>(info.st_mtim.tv_sec);
  identity.modifiedNanoseconds = static_cast<qint64>(info.st_mtim.tv_nsec);
  return identity;
}

}  // namespace

FileIdentity FileIdentity::ofOpenFile(int descriptor) {
  struct stat info {};
  if (descriptor < 0 || ::fstat(descriptor, &info) != 0) return {};
  return fromStat(info);
}

FileIdentity FileIdentity::ofPath(const QString& path) {
  struct stat info {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
  return fromStat(info);
}
