#include "support/TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir>& tempRoot() {
  static std::unique_ptr<QTemporaryDir> dir;
  return dir;
}
int programFolderCount = 0;
}  // namespace

namespace TestEnvironment {

void isolate() {
  // Windows stay off the screen, except in the tests that with_window_manager.sh runs on a
  // virtual X server with a window manager, because what they check is the manager's.
  const QByteArray platform = qgetenv("GLIM_TEST_PLATFORM");
  qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
  tempRoot() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/glimmerpane-test-XXXXXX"));
  const QString base = tempRoot()->path();
  const auto setDir = [&](const char* name, const QString& sub) {
    const QString path = base + QLatin1Char('/') + sub;
    QDir().mkpath(path);
    qputenv(name, path.toLocal8Bit());
  };
  setDir("HOME", QStringLiteral("home"));
  setDir("XDG_CONFIG_HOME", QStringLiteral("home/.config"));
  setDir("XDG_DATA_HOME", QStringLiteral("home/.local/share"));
  setDir("XDG_CACHE_HOME", QStringLiteral("home/.cache"));
  setDir("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
  QFile::setPermissions(base + QStringLiteral("/runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  setDir("GLIMMERPANE_HOME", QStringLiteral("program"));
  // No session bus: desktop services (screen saver, file manager) are absent in tests.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
}

QString root() { return tempRoot() ? tempRoot()->path() : QString(); }

QString freshProgramFolder() {
  const QString path = root() + QStringLiteral("/program-") + QString::number(++programFolderCount);
  QDir(path).removeRecursively();
  QDir().mkpath(path);
  qputenv("GLIMMERPANE_HOME", path.toLocal8Bit());
  return path;
}

}  // namespace TestEnvironment
