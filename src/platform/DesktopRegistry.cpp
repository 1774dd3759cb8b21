/*
 * Keeps only the values written under Control Panel\Desktop of the current user, by lower-cased
 * value name, so reads match a name in any letter case. Writes to any other key succeed and are
 * dropped, and reads there find nothing.
 */
#include "platform/DesktopRegistry.h"

bool DesktopRegistry::isDesktopKey(RegistryRoot root, const QString& subKey) {
  // Registry key names never cared about letter case.
  return root == RegistryRoot::CurrentUser &&
         subKey.compare(QLatin1String("Control Panel\\Desktop"), Qt::CaseInsensitive) == 0;
}

bool DesktopRegistry::write(RegistryRoot root, const QString& subKey, const QString& valueName,
                            const RegistryValue& value) {
  // An earlier value of the same name in another letter case is replaced: Wallpaper and then
  // WALLPAPER leave one entry.
  if (isDesktopKey(root, subKey)) desktopValues_.insert(valueName.toLower(), value);
  return true;
}

std::optional<RegistryValue> DesktopRegistry::read(RegistryRoot root, const QString& subKey,
                                                   const QString& valueName) const {
  if (!isDesktopKey(root, subKey)) return std::nullopt;
  const auto it = desktopValues_.constFind(valueName.toLower());
  if (it == desktopValues_.constEnd()) return std::nullopt;
  return *it;
}
