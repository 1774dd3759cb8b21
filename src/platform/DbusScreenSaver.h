#pragma once

#include <QDBusConnection>
#include <optional>

#include "platform/ScreenSaver.h"

// org.freedesktop.ScreenSaver on the session bus: Inhibit keeps the screen saver away until
// UnInhibit with the same cookie (or until this program leaves the bus).
class DbusScreenSaver final : public ScreenSaverInhibitor {
 public:
  // Without a connection, the session bus is reached on first use.
  DbusScreenSaver() = default;
  explicit DbusScreenSaver(QDBusConnection bus) : bus_(std::move(bus)) {}
  void setInhibited(bool inhibited) override;
  bool holdsInhibition() const { return cookie_.has_value(); }

 private:
  bool serviceAvailable() const;
  QDBusConnection bus() const { return bus_ ? *bus_ : QDBusConnection::sessionBus(); }
  std::optional<QDBusConnection> bus_;
  std::optional<quint32> cookie_;
};
