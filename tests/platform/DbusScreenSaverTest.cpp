/*
 * Runs a private dbus-daemon, exports a recording screen-saver service on it from a separate
 * thread, and drives DbusScreenSaver over a second connection to the same bus. After the client is
 * destroyed, the recorded calls must be exactly one Inhibit carrying the program's name and one
 * UnInhibit carrying the returned cookie.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <atomic>
#include <mutex>

#include "platform/DbusScreenSaver.h"

namespace {

// The desktop's screen-saver service as far as the program uses it, recording its calls.
class ScreenSaverService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

 public:
  // Calls are appended on the service thread and read on the test thread, so both sides lock this
  // mutex.
  std::mutex mutex;
  QStringList calls;

 public slots:
  uint Inhibit(const QString& application, const QString& reason) {
    std::lock_guard lock(mutex);
    calls << QStringLiteral("Inhibit %1 / %2").arg(application, reason);
    // A fixed cookie, so the test can tell that UnInhibit sends back what Inhibit returned.
    return 42;
  }
  void UnInhibit(uint cookie) {
    std::lock_guard lock(mutex);
    calls << QStringLiteral("UnInhibit %1").arg(cookie);
  }
};

// A private session bus for one test, so nothing reaches the user's desktop.
class PrivateBus {
 public:
  PrivateBus() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) return;
    process_.start(daemon,
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    if (!process_.waitForStarted(3000)) return;
    // --print-address writes the bus address as a line; the loop stops at the first non-empty line
    // or after three seconds without output, leaving the address empty.
    while (address_.isEmpty() && process_.waitForReadyRead(3000))
      address_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
  }
  ~PrivateBus() {
    process_.kill();
    process_.waitForFinished(3000);
  }
  QString address() const { return address_; }

 private:
  QProcess process_;
  QString address_;
};

TEST(DbusScreenSaver, InhibitsOnceAndWithdrawsWithItsCookie) {
  PrivateBus bus;
  if (bus.address().isEmpty()) GTEST_SKIP() << "no dbus-daemon";
  // The request carries the program's name as main() sets it.
  const QString testName = QCoreApplication::applicationName();
  QCoreApplication::setApplicationName(QStringLiteral("Glimmerpane"));

  // The service answers from its own thread: the program's calls block until answered.
  QThread serviceThread;
  auto* service = new ScreenSaverService;
  service->moveToThread(&serviceThread);
  QObject::connect(&serviceThread, &QThread::finished, service, &QObject::deleteLater);
  serviceThread.start();
  // Named connections, so each can be closed by name during teardown.
  QDBusConnection serviceBus = QDBusConnection::connectToBus(bus.address(), QStringLiteral("glim-service"));
  ASSERT_TRUE(serviceBus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), service,
                                        QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(serviceBus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));

  {
    DbusScreenSaver screenSaver(QDBusConnection::connectToBus(bus.address(), QStringLiteral("glim-client")));
    screenSaver.setInhibited(true);
    EXPECT_TRUE(screenSaver.holdsInhibition());
    screenSaver.setInhibited(true);  // already held: no second request
    screenSaver.setInhibited(false);
    EXPECT_FALSE(screenSaver.holdsInhibition());
    // Releasing while nothing is held must send nothing: only one UnInhibit is expected.
    screenSaver.setInhibited(false);
  }
  {
    std::lock_guard lock(service->mutex);
    EXPECT_EQ(service->calls,
              (QStringList{QStringLiteral("Inhibit Glimmerpane / Slideshow running"), QStringLiteral("UnInhibit 42")}));
  }

  // Disconnects before stopping the thread; the service object is then deleted by deleteLater once
  // the thread finishes.
  serviceBus.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
  QDBusConnection::disconnectFromBus(QStringLiteral("glim-service"));
  QDBusConnection::disconnectFromBus(QStringLiteral("glim-client"));
  serviceThread.quit();
  serviceThread.wait();
  QCoreApplication::setApplicationName(testName);
}

}  // namespace

#include "DbusScreenSaverTest.moc"
