#include "core/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString executableFolder() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}
}  // namespace

QString programFolder() {
  const QString home = qEnvironmentVariable("GLIMMERPANE_HOME");
  // A relative home is taken from the current folder (the program fixes it at start-up);
  // left relative, the settings file's folder would not count as a folder at all.
  if (!home.isEmpty()) return QDir::cleanPath(QDir(home).absolutePath());

  const QString exeFolder = executableFolder();
  if (QFileInfo(exeFolder).isWritable()) return QDir::cleanPath(exeFolder);

  const QString config =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/glimmerpane");
  QDir().mkpath(config);
  return QDir::cleanPath(config);
}

QString shippedFilePath(const QString& fileName) {
  const QString local = QDir(programFolder()).filePath(fileName);
  if (QFileInfo::exists(local)) return local;
#ifdef GLIM_DATA_DIR
  const QString installed = QDir(QStringLiteral(GLIM_DATA_DIR)).filePath(fileName);
  if (QFileInfo::exists(installed)) return installed;
#endif
  return local;
}
