/*
 * Writes desktop entry files and keeps the user's desktop integration in step: refreshing a
 * folder's type cache through an external tool, and installing or removing the program's icon in
 * the user's hicolor theme folder. Writing an entry throws AppError on any failure, while the
 * cache refresh and the icon routines absorb failures by returning empty or doing nothing.
 */
#include "core/DesktopEntryFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/AppInfo.h"
#include "core/RuntimeErrors.h"

void writeDesktopEntryFile(const QString& path, const DesktopEntry& entry) {
  const QFileInfo info(path);
  // The folder is created first; a failed mkpath is thrown as error 76.
  if (!QDir().mkpath(info.absolutePath())) throw runtimeError(76);
  QSaveFile file(path);
  // The error number depends on the folder: 75 when it exists as a directory, 76 otherwise.
  if (!file.open(QIODevice::WriteOnly)) throw runtimeError(QFileInfo(info.absolutePath()).isDir() ? 75 : 76);
  file.write(desktopEntryText(entry).toUtf8());
  // QSaveFile writes to a temporary file and commit renames it over the target, so a failed write
  // leaves any old file as it was.
  if (!file.commit()) throw runtimeErrorFromFile(file);
  // Set after commit: owner read, write and execute; group and others read and execute.
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                  QFileDevice::ExeOther);
}

void refreshDesktopTypeCache(const QString& folder) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
  // Silently does nothing when the tool is missing or the folder is empty or not a directory.
  if (tool.isEmpty() || folder.isEmpty() || !QFileInfo(folder).isDir()) return;
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Standard output is discarded, while errors go straight to this process's stderr.
  process.setStandardOutputFile(QProcess::nullDevice());
  process.start(tool, {folder});
  // The tool reads one folder of small files; a stuck one is given up rather than waited on.
  if (process.waitForStarted(5000) && !process.waitForFinished(10000)) process.kill();
  // A last short wait collects the killed process before QProcess is destroyed.
  process.waitForFinished(1000);
}

namespace {

constexpr int kIconSize = 32;  // the size the program's icon is drawn at

// Where the program's icon goes in the user's icon theme folder; empty without a data folder.
QString installedIconPath() {
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (dataHome.isEmpty()) return {};
  // E.g. a data folder of ~/.local/share gives ~/.local/share/icons/hicolor/32x32/apps/ followed
  // by the lowercased title and ".png".
  return dataHome + QStringLiteral("/icons/hicolor/%1x%1/apps/").arg(kIconSize) + AppInfo::kTitle.toLower() +
         QStringLiteral(".png");
}

}  // namespace

QString fctInstalledProgramIcon() {
  // A window icon needs a QGuiApplication; under a plain core application nothing is installed.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
  const QIcon icon = QGuiApplication::windowIcon();
  if (icon.isNull()) return {};
  const QString path = installedIconPath();
  if (path.isEmpty()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!icon.pixmap(kIconSize, kIconSize).toImage().save(&buffer, "png")) return {};
  QFile existing(path);
  // The file is rewritten only when its bytes differ from the freshly drawn PNG, so repeated calls
  // leave an identical icon untouched.
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == png) return path;
  existing.close();
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return {};
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) return {};
  return path;
}

void subRemoveInstalledProgramIcon() {
  const QString path = installedIconPath();
  if (path.isEmpty() || !QFileInfo(path).isFile()) return;
  QFile::remove(path);
  // The theme's folders go too when nothing else is left in them; the data folder stays.
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  QDir folder = QFileInfo(path).dir();
  // Climbs while the folder lies strictly below the data folder and holds no entries at all, e.g.
  // removing 32x32/apps and then 32x32, and stops at the first non-empty folder or failed removal.
  while (folder.absolutePath().startsWith(dataHome + QLatin1Char('/')) &&
         folder.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    const QString name = folder.dirName();
    if (!folder.cdUp() || !folder.rmdir(name)) break;
  }
}
