#pragma once

#include <QFile>
#include <QHash>
#include <QSet>
#include <functional>
#include <vector>

#include "platform/PlatformServices.h"

// Fakes of every platform service: they record what the program asked for and never start
// a program, open a document, touch D-Bus or write desktop settings.

class FakeLauncher final : public ProcessLauncher {
 public:
  struct Start {
    QString program;
    QStringList arguments;
    QString workingDir;
  };
  std::vector<Start> starts;
  bool succeed = true;
  bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDir) override {
    starts.push_back({program, arguments, workingDir});
    return succeed;
  }
};

class FakeOpener final : public DesktopOpener {
 public:
  struct Launch {
    QString entryFile;
    QList<QUrl> items;
  };
  std::vector<QUrl> opened;
  std::vector<Launch> launches;
  bool succeed = true;
  bool openUrl(const QUrl& url) override {
    opened.push_back(url);
    return succeed;
  }
  bool launchEntry(const QString& entryFile, const QList<QUrl>& items) override {
    launches.push_back({entryFile, items});
    return succeed;
  }
};

class FakeAssociations final : public AssociationLookup {
 public:
  QHash<QString, QString> entries;  // desktop entry files by path or address
  std::vector<QString> asked;
  QString entryFor(const QString& pathOrAddress) override {
    asked.push_back(pathOrAddress);
    return entries.value(pathOrAddress);
  }
  QHash<QString, QString> defaults;     // desktop ids by MIME type
  QHash<QString, QStringList> offered;  // desktop ids by MIME type, in the desktop's order
  QString defaultAppForType(const QString& mimeType) override { return defaults.value(mimeType); }
  QStringList appsForType(const QString& mimeType) override { return offered.value(mimeType); }
  QSet<QString> installed;  // desktop ids
  bool isInstalled(const QString& desktopId) override { return installed.contains(desktopId); }
};

class FakeScreenSaver final : public ScreenSaverInhibitor {
 public:
  std::vector<bool> calls;
  void setInhibited(bool inhibited) override { calls.push_back(inhibited); }
};

class FakeRegistry final : public RegistryStore {
 public:
  struct Write {
    RegistryRoot root;
    QString subKey;
    QString valueName;
    RegistryValue value;
  };
  std::vector<Write> writes;
  bool succeed = true;
  bool write(RegistryRoot root, const QString& subKey, const QString& valueName, const RegistryValue& value) override {
    if (!succeed) return false;
    writes.push_back({root, subKey, valueName, value});
    return true;
  }
  std::optional<RegistryValue> read(RegistryRoot root, const QString& subKey, const QString& valueName) const override {
    for (auto it = writes.rbegin(); it != writes.rend(); ++it)
      if (it->root == root && it->subKey == subKey && it->valueName == valueName) return it->value;
    return std::nullopt;
  }
};

class FakeKeyState final : public KeyState {
 public:
  bool shift = false;
  bool alt = false;
  bool shiftDown() const override { return shift; }
  bool altDown() const override { return alt; }
};

class FakeScreen final : public ScreenInfo {
 public:
  QSize size{1280, 1024};
  QSize screenSize() const override { return size; }
};

class FakeClock final : public Clock {
 public:
  QDateTime time{QDate(2005, 3, 15), QTime(12, 0)};
  QDateTime now() const override { return time; }
};

class FakeCursor final : public CursorSource {
 public:
  QPoint position;
  QPoint cursorPos() const override { return position; }
};

class FakeWallpaper final : public DesktopWallpaper {
 public:
  struct Call {
    QString path;
    WallpaperStyle style;
  };
  std::vector<Call> calls;
  bool succeed = true;
  bool setWallpaper(const QString& path, WallpaperStyle style) override {
    calls.push_back({path, style});
    return succeed;
  }
};

class FakeSession final : public DesktopSession {
 public:
  bool trayAvailable() const override { return tray; }
  void quit() override {
    ++quits;
    if (onQuit) onQuit();
  }

  bool tray = false;
  int quits = 0;
  // What the quit does besides being counted (the program's own quits the application).
  std::function<void()> onQuit;
};

class FakeTrash final : public TrashCan {
 public:
  std::vector<QString> asked;
  QString refusal;  // empty: the trash takes the file (it is removed)
  bool moveToTrash(const QString& path, QString* reason) override {
    asked.push_back(path);
    if (refusal.isEmpty()) return QFile::remove(path);
    if (reason) *reason = refusal;
    return false;
  }
};

// All fakes installed for as long as it lives. The trash stays the real one: the test
// process has a home of its own, and its trash is where tests look for deleted files.
class FakePlatform {
 public:
  FakePlatform() {
    override_.use(launcher).use(opener).use(associations).use(screenSaver).use(registry);
    override_.use(keys).use(screen).use(clock).use(cursor).use(wallpaper).use(session);
  }

  FakeLauncher launcher;
  FakeOpener opener;
  FakeAssociations associations;
  FakeScreenSaver screenSaver;
  FakeRegistry registry;
  FakeKeyState keys;
  FakeScreen screen;
  FakeClock clock;
  FakeCursor cursor;
  FakeWallpaper wallpaper;
  FakeSession session;

 private:
  PlatformOverride override_;
};
