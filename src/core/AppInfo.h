#pragma once

#include <QString>

// Identity of the program as shown in captions, boxes, the tray and the update check.
namespace AppInfo {
inline const QString kTitle = QStringLiteral("Glimmerpane");
inline constexpr int kMajor = 2;
inline constexpr int kMinor = 0;
inline constexpr int kRevision = 1;
inline const QString kBuild = QStringLiteral("f-050315");
// Shown in the fatal-error text and used for support mail; a neutral placeholder until
// the project has a real support mailbox.
inline const QString kSupportAddress = QStringLiteral("support@glimmerpane.invalid");
// The maker's donation page, a neutral placeholder like the support address (the web site
// itself is the setting WebSite).
inline const QString kDonationAddress = QStringLiteral("https://glimmerpane.invalid/donate");

// "2.0.1": the version as the about box and the update check write it.
inline QString versionText() {
  return QString::number(kMajor) + QLatin1Char('.') + QString::number(kMinor) + QLatin1Char('.') +
         QString::number(kRevision);
}

// "Glimmerpane - v.2.0": the main window's caption and the tray tip.
inline QString captionText() {
  return kTitle + QStringLiteral(" - v.") + QString::number(kMajor) + QLatin1Char('.') + QString::number(kMinor);
}
}  // namespace AppInfo
