#pragma once

#include <QUrl>

// May a request for `from` follow its server's redirect to `to`? Only to a web address, and
// never from an encrypted address down to a plain one: what was asked for in private is not
// fetched in the open.
inline bool mayFollowRedirect(const QUrl& from, const QUrl& to) {
  const QString target = to.scheme().toLower();
  if (!to.isValid() || to.host().isEmpty()) return false;
  if (target == QLatin1String("https")) return true;
  return target == QLatin1String("http") && from.scheme().toLower() != QLatin1String("https");
}
