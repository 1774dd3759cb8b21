#pragma once

// For targets whose reader takes a file name: each input is written to a file in a folder
// of the run's own (in memory where /dev/shm is there), removed when the run ends.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace fuzzfiles {

inline const QTemporaryDir& folder() {
  static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                     ? QStringLiteral("/dev/shm/glimmerpane-fuzz-XXXXXX")
                                     : QDir::tempPath() + QStringLiteral("/glimmerpane-fuzz-XXXXXX"));
  return dir;
}

// The path of `name` in the folder, holding exactly the bytes.
inline QString withBytes(const QString& name, const QByteArray& bytes) {
  const QString path = folder().filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) std::abort();
  return path;
}

}  // namespace fuzzfiles
