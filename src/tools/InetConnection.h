#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Before going online the program looks for a usable network address of this computer;
// without one it asks whether to go on anyway. Nothing outside is contacted.

// Where the addresses come from; tests replace it.
struct LocalAddressSource {
  // The computer's host name, or nullopt with the system's error code.
  std::function<std::optional<QString>(int& errorCode)> hostName;
  // The addresses the name resolves to, in the resolver's order; nullopt when it fails.
  std::function<std::optional<QStringList>(const QString& name)> resolve;
  // The addresses of the network interfaces that are up.
  std::function<QStringList()> interfaceAddresses;
};

// gethostname, getaddrinfo and the interface list of the system.
LocalAddressSource systemAddressSource();
// Installs a source for the checks below; an empty source restores the system's.
void setLocalAddressSource(LocalAddressSource source);

// The first address that is not a loopback one, of the host name first and then of the
// interfaces that are up; "" when there is none.
QString fctGetLocalIPAddress();
bool fctIsInetConnected();
// 6 (go on) when connected or when the user answers Yes; 7 (stop) on No.
int fctCheckInetConnection();

// Loopback: 127.0.0.0/8 and ::1.
bool isLoopbackAddress(const QString& address);
