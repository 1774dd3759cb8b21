/*
 * Finds the folder the program keeps its files in: GLIMMERPANE_HOME first, then the executable's
 * folder when it is writable, else a glimmerpane folder under the user's configuration location,
 * created when needed. shippedFilePath looks in that folder, then in the executable's folder, then
 * in an optional build-time data folder.
 */
#include "core/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// A function-local static exists on first use, whatever the order of static initialisation; empty
// means no override.
QString& executableFolderOverride() {
  static QString folder;
  return folder;
}
}  // namespace

QString executableFolder() {
  if (!executableFolderOverride().isEmpty()) return executableFolderOverride();
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  // Without a QCoreApplication, the executable is found through the /proc/self/exe link.
  return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

void setExecutableFolder(const QString& folder) { executableFolderOverride() = folder; }

QString programFolder() {
  const QString home = qEnvironmentVariable("GLIMMERPANE_HOME");
  // A relative home is taken from the current folder (the program fixes it at start-up);
  // left relative, the settings file's folder would not count as a folder at all.
  if (!home.isEmpty()) return QDir::cleanPath(QDir(home).absolutePath());

  const QString exeFolder = executableFolder();
  if (QFileInfo(exeFolder).isWritable()) return QDir::cleanPath(exeFolder);

  const QString config =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/glimmerpane");
  // mkpath also succeeds when the folder already exists.
  QDir().mkpath(config);
  return QDir::cleanPath(config);
}

QStringList shippedFileFolders() {
  QStringList folders{programFolder(), QDir::cleanPath(executableFolder())};
#ifdef GLIM_DATA_DIR
  folders << QStringLiteral(GLIM_DATA_DIR);
#endif
  // removeDuplicates keeps the first occurrence, so the search order holds when programFolder is
  // the executable's folder.
  folders.removeDuplicates();
  return folders;
}

QString shippedFilePath(const QString& fileName) {
  const QStringList folders = shippedFileFolders();
  for (const QString& folder : folders) {
    const QString candidate = QDir(folder).filePath(fileName);
    if (QFileInfo(candidate).isFile()) return candidate;
  }
  // With no match, the path in the first folder, programFolder, is returned even though no file is
  // there.
  return QDir(folders.front()).filePath(fileName);
}
