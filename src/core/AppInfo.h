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
// The maker's web site (the tray menu's Visit Website); a placeholder like the address above.
inline const QString kWebsite = QStringLiteral("https://glimmerpane.invalid/");

// "Glimmerpane - v.2.0": the main window's caption and the tray tip.
inline QString captionText() {
  return kTitle + QStringLiteral(" - v.") + QString::number(kMajor) + QLatin1Char('.') + QString::number(kMinor);
}
}  // namespace AppInfo
