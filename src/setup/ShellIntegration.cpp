#include "setup/ShellIntegration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <optional>

#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/CheckedFileWrite.h"
#include "core/DesktopEntryFile.h"
#include "core/FileChecks.h"
#include "core/KeptDefaults.h"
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

// What the program wrote into the user's lists of default applications, so that removing
// the integration takes back exactly that, and the types it left out of the entry. Its
// presence also says the defaults were looked after once: they are never named again.
QString keptDefaultsRecord() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/glimmerpane/kept-defaults.list");
}

bool writeRecord(const QString& record, const QList<KeptDefault>& lines, const QStringList& unkept,
                 const QList<KeptList>& lists) {
  QDir().mkpath(QFileInfo(record).absolutePath());
  return writeWholeFileChecked(record, keptDefaultsRecordText(AppInfo::kTitle, lines, unkept, lists)) == 0;
}

bool namesList(const QList<KeptDefault>& lines, const QString& list) {
  return std::any_of(lines.begin(), lines.end(), [&](const KeptDefault& line) { return line.list == list; });
}

// Where no list names a default (window-manager desktops, minimal installs) a desktop opens
// a type with the first application that offers it, and the entry, in the user's own
// folder, comes before those the system installed. So before the entry first offers a type,
// the application that opens it now in each desktop is named where that desktop reads
// first. Later starts leave the lists alone, so a default chosen since stays. Returns the
// types whose default could not be kept: the entry must not offer those.
QStringList keepDesktopDefaults(const QString& ownId, const QStringList& mimeTypes) {
  const QString record = keptDefaultsRecord();
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (record.isEmpty()) return {};
  QList<KeptDefault> kept;
  QList<KeptList> keptLists;
  QStringList pending = mimeTypes;
  if (QFileInfo::exists(record)) {
    const std::optional<QByteArray> text = readWholeFile(record);
    if (!text) return {};
    QStringList unkept;
    parseKeptDefaultsRecord(*text, &kept, &unkept, &keptLists);
    // Only the types left out last time are tried again.
    pending.removeIf([&](const QString& type) { return !unkept.contains(type); });
    if (pending.isEmpty()) return {};
  }
  AssociationLookup& apps = *platform().associations;
  const InstalledApps installed{[&](const QString& id) { return id == ownId || apps.isInstalled(id); },
                                [&](const QString& type) {
                                  QStringList offered = apps.appsForType(type);
                                  offered.removeAll(ownId);
                                  return offered.value(0);
                                }};
  const KeptDefaultsPlan plan = planKeptDefaults(
      readMimeAppsSources(QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation),
                          QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)),
      folder, pending, ownId, installed, currentDesktopNames(qEnvironmentVariable("XDG_CURRENT_DESKTOP")));
  QStringList unkept = plan.unkept;
  QList<KeptDefault> written = plan.lines;
  // How a list stood before the program first wrote into it; a list an earlier start wrote
  // into (or an earlier version, which did not note it) is as the record has it.
  QList<KeptList> lists = keptLists;
  for (const KeptList& list : plan.before)
    if (!namesList(kept, list.list)) lists << list;
  // This start's lines of the list are not written after all; those of earlier starts stay.
  const auto leaveOut = [&](const QString& listPath) {
    written.removeIf([&](const KeptDefault& line) {
      if (folder + QLatin1Char('/') + line.list != listPath) return false;
      if (!unkept.contains(line.type)) unkept << line.type;
      return true;
    });
    lists.removeIf([&](const KeptList& list) { return !namesList(kept + written, list.list); });
  };
  // The record comes first, so that nothing is in a list that the removal would not know of.
  if (!writeRecord(record, kept + written, unkept, lists)) {
    for (const auto& list : plan.lists) leaveOut(list.first);
    return unkept;
  }
  bool failed = false;
  for (const auto& [listPath, text] : plan.lists) {
    // A list that will not take the lines leaves its types out of the entry until a later
    // start manages it.
    if (!QDir().mkpath(QFileInfo(listPath).absolutePath()) || writeWholeFileChecked(listPath, text) != 0) {
      leaveOut(listPath);
      failed = true;
    }
  }
  if (failed) writeRecord(record, kept + written, unkept, lists);
  return unkept;
}

// Takes back the lines keepDesktopDefaults wrote, each only while its list still says what
// was written; a default the user chose since stays.
void releaseKeptDefaults() {
  const QString record = keptDefaultsRecord();
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (record.isEmpty() || !QFileInfo::exists(record)) return;
  const std::optional<QByteArray> recorded = readWholeFile(record);
  if (!recorded) return;
  QList<KeptDefault> kept;
  QStringList unkept;
  QList<KeptList> before;
  parseKeptDefaultsRecord(*recorded, &kept, &unkept, &before);
  QList<KeptDefault> left;
  QList<KeptList> leftBefore;
  QStringList lists;
  for (const KeptDefault& line : kept)
    if (!lists.contains(line.list)) lists << line.list;
  for (const QString& name : lists) {
    const QString listPath = folder + QLatin1Char('/') + name;
    const std::optional<QByteArray> list = readWholeFile(listPath);
    QList<KeptDefault> lines;
    for (const KeptDefault& line : kept)
      if (line.list == name) lines << line;
    const auto stood =
        std::find_if(before.cbegin(), before.cend(), [&](const KeptList& was) { return was.list == name; });
    const KeptList* was = stood == before.cend() ? nullptr : &*stood;
    const QByteArray text = keptDefaultsTakenBack(list.value_or(QByteArray()), lines, was);
    bool done = list.has_value();
    if (done && text != *list) {
      // A list the program made goes once it holds nothing else (an earlier version, which
      // did not note that, took any list that held nothing else); a link to one is kept.
      const bool made = was ? was->created && text.isEmpty() : text.trimmed().isEmpty();
      if (made && !QFileInfo(listPath).isSymLink())
        done = QFile::remove(listPath);
      else
        done = writeWholeFileChecked(listPath, text) == 0;
    }
    if (!done) {
      left << lines;
      if (was) leftBefore << *was;
    }
  }
  if (!left.isEmpty()) {
    writeRecord(record, left, {}, leftBefore);
    return;
  }
  if (!QFile::remove(record)) return;
  const QString recordFolder = QFileInfo(record).absolutePath();
  if (QDir::cleanPath(recordFolder) != programFolder()) QDir().rmdir(recordFolder);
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
    DesktopEntry entry = fctOpenWithEntry(fctProgramFile());
    // The entry offers the program for folders and pictures; it must not become what opens
    // them where the desktop names no default, so a type whose default cannot be kept is
    // not offered.
    for (const QString& type : keepDesktopDefaults(QFileInfo(entryPath).fileName(), entry.mimeTypes))
      entry.mimeTypes.removeAll(type);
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
