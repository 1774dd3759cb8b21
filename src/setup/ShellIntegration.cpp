#include "setup/ShellIntegration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/CheckedFileWrite.h"
#include "core/DesktopEntryFile.h"
#include "core/FileChecks.h"
#include "core/MimeAppsList.h"
#include "core/PathText.h"
#include "core/ProgramFolder.h"
#include "core/RuntimeErrors.h"
#include "core/Settings.h"
#include "core/Shortcuts.h"
#include "core/SpecialFolders.h"
#include "platform/PlatformServices.h"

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

// The whole file; empty when there is none, nothing when it is there but cannot be read.
std::optional<QByteArray> readWholeFile(const QString& path) {
  if (!QFileInfo::exists(path)) return QByteArray();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

// Which default applications the program named in the user's mimeapps.list, one
// "type=desktop id" a line, so that removing the integration takes back exactly those. Its
// presence also says the defaults were looked after once: they are never named again.
QString keptDefaultsRecord() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/glimmerpane/kept-defaults.list");
}

// The application that opens the type now and that the entry would take the type from,
// or empty when the entry takes nothing away. Where no list names a default, the desktop
// opens a type with the first application that offers it, and the entry, in the user's own
// folder, comes before those the system installed.
QString defaultToKeep(const QString& mimeType, const QString& ownId) {
  AssociationLookup& apps = *platform().associations;
  const QString current = apps.defaultAppForType(mimeType);
  QStringList offered = apps.appsForType(mimeType);
  offered.removeAll(ownId);
  // Ours already (an entry written before the defaults were looked after): the one that
  // had it is the first of the others.
  if (current.isEmpty() || current == ownId) return offered.value(0);
  // Not the first that offers the type: a list names it, and a named default stays the
  // default whatever else offers the type.
  if (!offered.isEmpty() && current != offered.front()) return {};
  return current;
}

// Names the applications that open the entry's types now as their defaults in the user's
// mimeapps.list, once, before the entry first appears; a type the list already names is
// left as it is. Later starts leave the list alone, so a default chosen since stays.
void keepDesktopDefaults(const QString& ownId, const QStringList& mimeTypes) {
  const QString record = keptDefaultsRecord();
  const QString listPath = userMimeAppsListPath();
  if (record.isEmpty() || listPath.isEmpty() || QFileInfo::exists(record)) return;
  // A list that cannot be read is never written over; the next start tries again.
  const std::optional<QByteArray> list = readWholeFile(listPath);
  if (!list) return;
  QByteArray text = *list;
  QByteArray kept;
  for (const QString& type : mimeTypes) {
    if (mimeAppsNamesDefault(text, type)) continue;
    const QString app = defaultToKeep(type, ownId);
    if (app.isEmpty()) continue;
    text = mimeAppsWithDefault(text, type, app);
    kept += type.toUtf8() + '=' + app.toUtf8() + '\n';
  }
  if (text != *list) {
    if (!QDir().mkpath(QFileInfo(listPath).absolutePath())) return;
    if (writeWholeFileChecked(listPath, text) != 0) return;
  }
  QDir().mkpath(QFileInfo(record).absolutePath());
  writeWholeFileChecked(record, "# Defaults " + AppInfo::kTitle.toUtf8() +
                                    " named in mimeapps.list; removed with its \"Open With\" entry.\n" + kept);
}

// Takes back the defaults keepDesktopDefaults named, each only while the list still names
// what was written; a default the user chose since stays.
void releaseKeptDefaults() {
  const QString record = keptDefaultsRecord();
  const QString listPath = userMimeAppsListPath();
  if (record.isEmpty() || listPath.isEmpty() || !QFileInfo::exists(record)) return;
  const std::optional<QByteArray> kept = readWholeFile(record);
  const std::optional<QByteArray> list = readWholeFile(listPath);
  if (!kept || !list) return;
  QByteArray text = *list;
  for (const QByteArray& line : kept->split('\n')) {
    const qsizetype equals = line.indexOf('=');
    if (line.startsWith('#') || equals <= 0) continue;
    text = mimeAppsWithoutDefault(text, QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
  }
  if (text != *list) {
    // A list that held only what the program wrote goes with it (a link to one is kept).
    if (text.trimmed().isEmpty() && !QFileInfo(listPath).isSymLink()) {
      if (!QFile::remove(listPath)) return;
    } else if (writeWholeFileChecked(listPath, text) != 0) {
      return;
    }
  }
  if (!QFile::remove(record)) return;
  const QString folder = QFileInfo(record).absolutePath();
  if (QDir::cleanPath(folder) != programFolder()) QDir().rmdir(folder);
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
      releaseKeptDefaults();
      if (!QFileInfo(entryPath).isFile()) return;
      removeQuietly(entryPath);
      refreshDesktopTypeCache(folder);
      return;
    }
    const DesktopEntry entry = fctOpenWithEntry(fctProgramFile());
    // The entry offers the program for folders and pictures; it must not become what opens
    // them where the desktop names no default.
    keepDesktopDefaults(QFileInfo(entryPath).fileName(), entry.mimeTypes);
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
