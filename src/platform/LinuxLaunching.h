#pragma once

#include "platform/Launching.h"

class QProcessLauncher final : public ProcessLauncher {
 public:
  bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDir) override;
};

// The desktop's applications through GIO, as file managers start them: the default
// handler of a type or scheme, and desktop entries with their field codes expanded.
class GioDesktopOpener final : public DesktopOpener {
 public:
  bool openUrl(const QUrl& url) override;
  bool launchEntry(const QString& entryFile, const QList<QUrl>& items) override;
  // org.freedesktop.FileManager1 on the session bus.
  bool showInFileManager(const QUrl& item, bool isFolder) override;
};

// The desktop's default application as GIO finds it (mimeapps.list, then the entries that
// offer the type), named by its desktop entry file.
class GioAssociations final : public AssociationLookup {
 public:
  QString entryFor(const QString& pathOrAddress) override;
  QString defaultAppForType(const QString& mimeType) override;
  QStringList appsForType(const QString& mimeType) override;
  bool isInstalled(const QString& desktopId) override;
};
