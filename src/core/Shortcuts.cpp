#include "core/Shortcuts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/DesktopEntryFile.h"
#include "core/FileChecks.h"
#include "core/ProgramFolder.h"
#include "core/RuntimeErrors.h"

namespace {

bool isWebAddress(const QString& target) {
  static const QRegularExpression web(QStringLiteral("^https?://"), QRegularExpression::CaseInsensitiveOption);
  return web.match(target).hasMatch();
}

bool isUsableLinkPath(const QString& linkPath) {
  return QDir::isAbsolutePath(linkPath) && !linkPath.endsWith(QLatin1Char('/')) &&
         !QFileInfo(linkPath).fileName().isEmpty();
}

QString entryName(const QString& linkPath) {
  QString name = QFileInfo(linkPath).fileName();
  if (name.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) name.chop(8);
  return name;
}

DesktopEntry entryFor(const QString& linkPath, const QString& target, const QString& description) {
  DesktopEntry entry;
  entry.name = entryName(linkPath);
  entry.comment = description;
  if (isWebAddress(target)) {
    entry.type = DesktopEntry::Type::Link;
    entry.url = target;
    return entry;
  }
  const QFileInfo info(target);
  if (info.isFile() && info.isExecutable()) {
    entry.type = DesktopEntry::Type::Application;
    entry.exec = QStringList{info.absoluteFilePath()};
    entry.workingDir = programFolder();
    // Icon themes name an application's icon after its program.
    entry.icon = info.completeBaseName();
  } else {
    entry.type = DesktopEntry::Type::Link;
    entry.url = QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded);
  }
  return entry;
}

}  // namespace

QString fctDefaultShortcutDescription() {
  return AppInfo::kTitle + QStringLiteral(" - Graphic Viewer - v.") + QString::number(AppInfo::kMajor) +
         QLatin1Char('.') + QString::number(AppInfo::kMinor);
}

void subCreateShortcut(const QString& linkPath, const QString& target, QString& description, bool deleteLink) {
  ErrorScope scope;
  scope.run([&] {
    if (deleteLink) {
      if (fctFileExists(linkPath) && !QFile::remove(linkPath)) throw runtimeError(75);
      return;
    }
    if (description.isEmpty()) description = fctDefaultShortcutDescription();
    const bool targetExists = isWebAddress(target) || fctFileExists(target) || QFileInfo(target).isDir();
    if (!targetExists || !isUsableLinkPath(linkPath)) return;
    writeDesktopEntryFile(linkPath, entryFor(linkPath, target, description));
  });
}
