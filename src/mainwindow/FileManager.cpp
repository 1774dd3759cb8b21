/*
 * Shows files and folders outside the program through the platform opener, and opens the folder
 * itself when the file-manager request fails.
 */
#include "mainwindow/FileManager.h"

#include <QFileInfo>
#include <QUrl>

#include "core/ShellOpen.h"
#include "platform/PlatformServices.h"

void subShowInFileManager(const QString& filePath) {
  if (platform().opener->showInFileManager(QUrl::fromLocalFile(filePath), false)) return;
  // The fallback opens the parent folder, so "/a/b.txt" opens "/a".
  platform().opener->openUrl(QUrl::fromLocalFile(QFileInfo(filePath).absolutePath()));
}

void subShowFolderInFileManager(const QString& folder) {
  if (platform().opener->showInFileManager(QUrl::fromLocalFile(folder), true)) return;
  platform().opener->openUrl(QUrl::fromLocalFile(folder));
}

void subShowTextFile(const QString& path) { subShellOpenValue(path, QString(), 1); }
