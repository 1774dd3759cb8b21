#pragma once

#include <QList>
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
  // when the desktop has nothing to open it with. A document is handed over, never run,
  // whatever its permission bits say.
  virtual bool openUrl(const QUrl& url) = 0;
  // Starts the application a desktop entry file describes, with these documents or
  // addresses (none: the application alone). The entry's command line and its field codes
  // are expanded as the desktop itself does; false when the entry cannot be started.
  virtual bool launchEntry(const QString& entryFile, const QList<QUrl>& items) = 0;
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
  // The desktop entry file (an absolute path) of the application the desktop would open
  // this existing file or this address with, or empty when there is none. It is started
  // through DesktopOpener::launchEntry, never by a word of its command line.
  virtual QString entryFor(const QString& pathOrAddress) = 0;
  // The desktop id (such as "org.example.Viewer.desktop") of the application the desktop
  // opens this MIME type with, or empty when it has none.
  virtual QString defaultAppForType(const QString& mimeType) = 0;
  // The desktop ids of the installed applications that offer to open exactly this type, in
  // the order the desktop tries them when no list names a default.
  virtual QStringList appsForType(const QString& mimeType) = 0;
  // Whether the desktop finds an application by this desktop id.
  virtual bool isInstalled(const QString& desktopId) = 0;
};
