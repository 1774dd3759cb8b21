/*
 * Turns the screen saver inhibition on or off through the session bus service, keeping the cookie
 * from Inhibit so that UnInhibit can hand it back.
 */
#include "platform/DbusScreenSaver.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace {
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
constexpr int kTimeoutMs = 2000;
}  // namespace

bool DbusScreenSaver::serviceAvailable() const {
  const QDBusConnection connection = bus();
  if (!connection.isConnected() || !connection.interface()) return false;
  const QDBusReply<bool> registered = connection.interface()->isServiceRegistered(kService);
  return registered.isValid() && registered.value();
}

void DbusScreenSaver::setInhibited(bool inhibited) {
  // Asking again for the state already held does nothing. Without the service, nothing happens and
  // the cookie stays as it was.
  if (inhibited == cookie_.has_value() || !serviceAvailable()) return;
  if (inhibited) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    // The desktop shows the request under the program's own name, set by main().
    call << QCoreApplication::applicationName() << QStringLiteral("Slideshow running");
    const QDBusReply<quint32> reply = bus().call(call, QDBus::Block, kTimeoutMs);
    // An invalid reply, such as an error or no answer within two seconds, leaves no cookie, so a
    // later call tries Inhibit again.
    if (reply.isValid()) cookie_ = reply.value();
  } else {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
    call << *cookie_;
    bus().call(call, QDBus::Block, kTimeoutMs);
    // The cookie is dropped whatever the reply was, so a failed UnInhibit is not tried again.
    cookie_.reset();
  }
}
