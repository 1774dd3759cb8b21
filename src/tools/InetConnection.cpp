/*
 * Looks for an address of this computer that is not a loopback one, through a replaceable
 * LocalAddressSource. The host name is resolved first, and the interfaces that are up serve as the
 * fallback. The source lives in a function-local static that starts as the system's functions and
 * that setLocalAddressSource replaces, so a test installs its source before any check.
 * fctIsInetConnected and fctCheckInetConnection both rest on this one lookup; the latter asks the
 * user when it finds nothing.
 */
#include "tools/InetConnection.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QHostAddress>
#include <QNetworkInterface>
#include <cerrno>

#include "core/AppInfo.h"
#include "core/ErrorReporter.h"
#include "core/Prompts.h"

namespace {

// Initialised on first use, so the system source is built only if nothing was installed before the
// first call.
LocalAddressSource& installedSource() {
  static LocalAddressSource source = systemAddressSource();
  return source;
}

std::optional<QString> systemHostName(int& errorCode) {
  char buffer[256] = {};
  // Passing one byte less than the buffer keeps its last byte zero, so the name stays terminated
  // even if it is cut short.
  if (gethostname(buffer, sizeof buffer - 1) != 0) {
    errorCode = errno;
    return std::nullopt;
  }
  return QString::fromLocal8Bit(buffer).trimmed();
}

// AF_UNSPEC asks for IPv4 and IPv6 alike. Repeated addresses are dropped by their text, keeping
// the order in which the resolver first gave them.
std::optional<QStringList> systemResolve(const QString& name) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (getaddrinfo(name.toLocal8Bit().constData(), nullptr, &hints, &list) != 0) return std::nullopt;
  QStringList addresses;
  for (addrinfo* entry = list; entry; entry = entry->ai_next) {
    const QHostAddress address(entry->ai_addr);
    if (!address.isNull() && !addresses.contains(address.toString())) addresses << address.toString();
  }
  freeaddrinfo(list);
  return addresses;
}

QStringList systemInterfaceAddresses() {
  QStringList addresses;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    const auto flags = interface.flags();
    // An interface must be both up and running to count.
    if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)) continue;
    for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
      const QHostAddress ip = entry.ip();
      // A link-local IPv6 address exists on every interface, with or without a network.
      if (ip.isLinkLocal()) continue;
      addresses << ip.toString();
    }
  }
  return addresses;
}

QString firstUsable(const QStringList& addresses) {
  for (const QString& address : addresses)
    if (!address.isEmpty() && !isLoopbackAddress(address)) return address;
  return {};
}

}  // namespace

LocalAddressSource systemAddressSource() { return {systemHostName, systemResolve, systemInterfaceAddresses}; }

void setLocalAddressSource(LocalAddressSource source) {
  // Only hostName decides whether the given source is taken or the system's is restored.
  installedSource() = source.hostName ? std::move(source) : systemAddressSource();
}

bool isLoopbackAddress(const QString& address) {
  const QHostAddress ip(address);
  // Text that does not parse as an address is not taken for loopback.
  return ip.isNull() ? false : ip.isLoopback();
}

QString fctGetLocalIPAddress() {
  const LocalAddressSource& source = installedSource();
  int errorCode = 0;
  const std::optional<QString> name = source.hostName(errorCode);
  if (!name) {
    // After reporting, the lookup still goes on to the interfaces below.
    subShowError(QStringLiteral("0"), QStringLiteral("Windows Sockets error ") +
                                          (errorCode >= 0 ? QStringLiteral(" ") : QString()) +
                                          QString::number(errorCode) +
                                          QStringLiteral(" has occurred. Unable to successfully get Host Name."));
  } else if (const auto resolved = source.resolve(*name)) {
    // A resolution that fails, or that gives only loopback addresses, also falls through to the
    // interfaces.
    const QString address = firstUsable(*resolved);
    if (!address.isEmpty()) return address;
  }
  // Many desktops map the host name to a loopback address: an interface that is up with a
  // real address is a network connection all the same.
  return source.interfaceAddresses ? firstUsable(source.interfaceAddresses()) : QString();
}

bool fctIsInetConnected() { return !fctGetLocalIPAddress().isEmpty(); }

int fctCheckInetConnection() {
  // Returns 6 without asking when an address is found. Otherwise the prompt, whose default answer
  // is No, decides between 6 and 7.
  if (fctIsInetConnected()) return 6;
  MessagePrompt box;
  box.title = QStringLiteral("Connection Error");
  box.text = AppInfo::kTitle + QStringLiteral(" could not detect a valid internet connection. Continue anyway?");
  box.icon = PromptIcon::Warning;
  box.buttons = PromptButtons::YesNo;
  box.defaultAnswer = PromptAnswer::No;
  return prompts().message(box) == PromptAnswer::Yes ? 6 : 7;
}
