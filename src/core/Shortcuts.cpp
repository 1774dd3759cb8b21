/*
 * Writes or removes a desktop entry file that launches a program or opens a document, folder or
 * web address. subCreateShortcut does all its work inside an ErrorScope: deleting removes an
 * existing file, and a failed removal raises runtime error 75. Creating first fills in a missing
 * description, then needs an existing target and a usable link path, and builds the entry with
 * entryFor before writing it. entryFor starts an executable file directly and hands anything else
 * to xdg-open.
 */
#include "core/Shortcuts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

// Rejects relative paths and folder paths: "/home/u/Desktop/" ends in a slash and has no file name
// to become the entry's name.
bool isUsableLinkPath(const QString& linkPath) {
  return QDir::isAbsolutePath(linkPath) && !linkPath.endsWith(QLatin1Char('/')) &&
         !QFileInfo(linkPath).fileName().isEmpty();
}

QString entryName(const QString& linkPath) {
  QString name = QFileInfo(linkPath).fileName();
  // Chops the 8 characters of ".desktop", matched in any case: "Viewer.DESKTOP" gives "Viewer". A
  // name without that suffix stays whole.
  if (name.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) name.chop(8);
  return name;
}

// Every entry is an application entry: menus built by GLib leave out link entries. A web
// address, a document or a folder is handed to the desktop's opener.
DesktopEntry entryFor(const QString& linkPath, const QString& target, const QString& description) {
  DesktopEntry entry;
  entry.type = DesktopEntry::Type::Application;
  entry.name = entryName(linkPath);
  entry.comment = description;
  if (isWebAddress(target)) {
    entry.exec = QStringList{QStringLiteral("xdg-open"), target};
    entry.icon = QStringLiteral("web-browser");
    return entry;
  }
  const QFileInfo info(target);
  // Only an executable regular file is started itself; a folder fails isFile and, like a plain
  // document, goes to xdg-open.
  if (info.isFile() && info.isExecutable()) {
    entry.exec = desktopProgramExec(info.absoluteFilePath());
    entry.workingDir = programFolder();
    // The shortcut to this very program gets the installed icon name when there is one. Otherwise
    // it gets the program's base name, so "/opt/v/viewer.sh" gives "viewer".
    const bool thisProgram =
        info.absoluteFilePath() == QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
    const QString installed = thisProgram ? fctInstalledProgramIcon() : QString();
    // Icon themes name an application's icon after its program.
    entry.icon = installed.isEmpty() ? info.completeBaseName() : installed;
  } else {
    // An absolute path makes xdg-open open the same target whatever folder the launcher starts in.
    entry.exec = QStringList{QStringLiteral("xdg-open"), info.absoluteFilePath()};
    entry.icon = info.isDir() ? QStringLiteral("folder") : QStringLiteral("text-x-generic");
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
      // A link that is already missing is not an error; only a removal that fails raises error 75.
      if (fctFileExists(linkPath) && !QFile::remove(linkPath)) throw runtimeError(75);
      return;
    }
    // The default goes back into the caller's variable even when the checks below end up writing
    // nothing.
    if (description.isEmpty()) description = fctDefaultShortcutDescription();
    const bool targetExists = isWebAddress(target) || fctFileExists(target) || QFileInfo(target).isDir();
    // A missing target or an unusable path returns quietly, with no message.
    if (!targetExists || !isUsableLinkPath(linkPath)) return;
    writeDesktopEntryFile(linkPath, entryFor(linkPath, target, description));
  });
}
