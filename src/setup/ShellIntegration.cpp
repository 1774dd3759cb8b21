#include "setup/ShellIntegration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/DesktopEntryFile.h"
#include "core/FileChecks.h"
#include "core/PathText.h"
#include "core/ProgramFolder.h"
#include "core/RuntimeErrors.h"
#include "core/Settings.h"
#include "core/Shortcuts.h"
#include "core/SpecialFolders.h"

namespace {

const QString kOldEntryName = QStringLiteral("Glimmerpane01.desktop");
const QString kOldBrowserScript = QStringLiteral("glimpa01IE.vbs");

}  // namespace

DesktopEntry fctOpenWithEntry(const QString& programFile) {
  DesktopEntry entry;
  entry.type = DesktopEntry::Type::Application;
  entry.name = AppInfo::kTitle;
  entry.comment = fctDefaultShortcutDescription();
  entry.icon = fctInstalledProgramIcon();
  entry.exec = desktopProgramExec(programFile);
  // A handler offered under "Open With"; the menu has the program's own launcher.
  entry.noDisplay = true;
  // The program opens one picture or folder per start.
  entry.execFieldCode = QStringLiteral("%f");
  entry.workingDir = programFolder();
  entry.mimeTypes = pictureMimeTypes();
  return entry;
}

namespace {

// Deleted for good, without the trash and without a message; a file that will not go
// stays where it is.
void removeQuietly(const QString& path) {
  if (!path.isEmpty() && QFileInfo(path).isFile()) QFile::remove(path);
}

bool entryIsCurrent(const QString& path, const DesktopEntry& entry) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.readAll() == desktopEntryText(entry).toUtf8();
}

// The folder's cache was made after the entry was last written.
bool typeCacheIsCurrent(const QString& entryPath) {
  const QFileInfo cache(QFileInfo(entryPath).absolutePath() + QStringLiteral("/mimeinfo.cache"));
  return cache.isFile() && cache.lastModified() >= QFileInfo(entryPath).lastModified();
}

}  // namespace

QString fctProgramFile() {
  const QString file = QCoreApplication::applicationFilePath();
  return file.isEmpty() ? fctJoinPath(programFolder(), QStringLiteral("glimmerpane")) : file;
}

QString fctOpenWithEntryPath() {
  const QString folder = fctGetSpecialFolderPath(kFolderSendTo);
  if (folder.isEmpty()) return {};
  return fctJoinPath(folder, AppInfo::kTitle + QStringLiteral(".desktop"));
}

const QStringList& pictureMimeTypes() {
  static const QStringList types = {
      QStringLiteral("image/bmp"),       QStringLiteral("image/x-bmp"),
      QStringLiteral("image/x-ms-bmp"),  QStringLiteral("image/gif"),
      QStringLiteral("image/jpeg"),      QStringLiteral("image/x-wmf"),
      QStringLiteral("image/x-emf"),     QStringLiteral("image/vnd.microsoft.icon"),
      QStringLiteral("image/x-icon"),    QStringLiteral("image/x-win-bitmap"),
      QStringLiteral("inode/directory"),
  };
  return types;
}

void subRegisterShellIntegration(bool install) {
  ErrorScope scope;
  scope.run([&] {
    const QString entryPath = fctOpenWithEntryPath();
    if (entryPath.isEmpty()) return;
    const QString folder = QFileInfo(entryPath).absolutePath();
    // This runs at every start: the entry and the desktop's cache are touched only when
    // they are not as they should be.
    if (!install) {
      if (!QFileInfo(entryPath).isFile()) return;
      removeQuietly(entryPath);
      refreshDesktopTypeCache(folder);
      return;
    }
    const DesktopEntry entry = fctOpenWithEntry(fctProgramFile());
    if (!entryIsCurrent(entryPath, entry)) writeDesktopEntryFile(entryPath, entry);
    if (!typeCacheIsCurrent(entryPath)) refreshDesktopTypeCache(folder);
  });
}

void subRemoveProgramCaches() {
  const QString generic = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (generic.isEmpty()) return;
  QStringList folders{generic + QStringLiteral("/glimmerpane")};
  // The application's own cache folder only when it is one of its own, never the shared one.
  const QString own = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (own.startsWith(generic + QLatin1Char('/'))) folders << own;
  for (const QString& folder : folders) QDir(folder).removeRecursively();
}

void subRemoveOldVersionFiles() {
  ErrorScope scope;
  scope.run([] { removeQuietly(fctJoinPath(programFolder(), kOldBrowserScript)); });
  scope.run([] {
    const QString folder = fctGetSpecialFolderPath(kFolderSendTo);
    if (!folder.isEmpty()) removeQuietly(fctJoinPath(folder, kOldEntryName));
  });
  scope.run([] {
    const QString current = fctGetSettingsFile();
    for (const char* old : {"glimpa01_settings.ini", "glim_settings.ini"}) {
      const QString path = fctJoinPath(programFolder(), QLatin1String(old));
      if (!QFileInfo::exists(path)) continue;
      if (QFileInfo::exists(current)) return;
      if (!QFile::rename(path, current)) throw runtimeError(75);
      return;
    }
  });
}
