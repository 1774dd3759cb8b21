#pragma once

#include "platform/Launching.h"

class QProcessLauncher final : public ProcessLauncher {
 public:
  bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDir) override;
};

class QtDesktopOpener final : public DesktopOpener {
 public:
  bool openUrl(const QUrl& url) override;
  // org.freedesktop.FileManager1 on the session bus.
  bool showInFileManager(const QUrl& item, bool isFolder) override;
};

// The desktop's default application as xdg-mime reports it, traced to the program its
// desktop entry starts.
class XdgAssociations final : public AssociationLookup {
 public:
  explicit XdgAssociations(int timeoutMs = 2000) : timeoutMs_(timeoutMs) {}
  QString programFor(const QString& pathOrAddress) override;

 private:
  // The first line xdg-mime prints, or empty when it fails or takes too long.
  QString query(const QStringList& arguments) const;
  int timeoutMs_;
};
