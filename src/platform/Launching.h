#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Starting other programs and handing documents to the desktop. Programs always start
// with an argument list, never through a shell, so no file name can change the command.

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts the program without waiting for it; false when it could not be started.
  virtual bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDir) = 0;
};

class DesktopOpener {
 public:
  virtual ~DesktopOpener() = default;
  // Opens a document, folder or address with the desktop's default application; false
  // when the desktop has nothing to open it with.
  virtual bool openUrl(const QUrl& url) = 0;
  // Shows a file selected in its folder, or a folder, in the desktop's file manager; false
  // when no file manager answers (the caller then opens the folder instead).
  virtual bool showInFileManager(const QUrl& item, bool isFolder) {
    (void)item;
    (void)isFolder;
    return false;
  }
};

class AssociationLookup {
 public:
  virtual ~AssociationLookup() = default;
  // The program the desktop would open this existing file or this address with (an
  // absolute path), or empty when there is none.
  virtual QString programFor(const QString& pathOrAddress) = 0;
};
