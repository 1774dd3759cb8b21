#include "core/DesktopEntryFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QProcess>
#include <QStandardPaths>

#include "core/AppInfo.h"
#include "core/CheckedFileWrite.h"
#include "core/RuntimeErrors.h"

void writeDesktopEntryFile(const QString& path, const DesktopEntry& entry) {
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) throw runtimeError(76);
  CheckedFileWriter file(path);
  file.setPermissions(0755);
  if (!file.open()) throw runtimeError(QFileInfo(info.absolutePath()).isDir() ? 75 : 76);
  const QByteArray text = desktopEntryText(entry).toUtf8();
  if (file.write(text) != text.size() || !file.commit()) throw file.failure();
}

void refreshDesktopTypeCache(const QString& folder) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
  if (tool.isEmpty() || folder.isEmpty() || !QFileInfo(folder).isDir()) return;
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.setStandardOutputFile(QProcess::nullDevice());
  process.start(tool, {folder});
  // The tool reads one folder of small files; a stuck one is given up rather than waited on.
  if (process.waitForStarted(5000) && !process.waitForFinished(10000)) process.kill();
  process.waitForFinished(1000);
}

QString fctInstalledProgramIcon() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
  const QIcon icon = QGuiApplication::windowIcon();
  if (icon.isNull()) return {};
  constexpr int kSize = 32;  // the size the program's icon is drawn at
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (dataHome.isEmpty()) return {};
  const QString path = dataHome + QStringLiteral("/icons/hicolor/%1x%1/apps/").arg(kSize) + AppInfo::kTitle.toLower() +
                       QStringLiteral(".png");
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!icon.pixmap(kSize, kSize).toImage().save(&buffer, "png")) return {};
  QFile existing(path);
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == png) return path;
  existing.close();
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return {};
  if (writeWholeFileChecked(path, png) != 0) return {};
  return path;
}
