/*
 * Decides whether two paths name one file by comparing device and inode numbers; when either path
 * cannot be stat'ed, it falls back to comparing the cleaned path texts.
 */
#include "browser/SameFile.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>

bool isSameFile(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  struct stat sa {
  }, sb{};
  if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  // Reached when either stat fails: "/pics/./a.jpg" and "/pics//a.jpg" both clean to "/pics/a.jpg"
  // and so count as the same file.
  return QDir::cleanPath(a) == QDir::cleanPath(b);
}
