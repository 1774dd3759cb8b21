#pragma once

#include <QHash>

#include "platform/Registry.h"

// The registry as Linux needs it: program-path and browser keys have nothing to do and are
// accepted silently; the desktop's wallpaper values ("Control Panel\Desktop") are kept for
// the wallpaper step, which applies them through the desktop's own settings.
class DesktopRegistry final : public RegistryStore {
 public:
  bool write(RegistryRoot root, const QString& subKey, const QString& valueName, const RegistryValue& value) override;
  std::optional<RegistryValue> read(RegistryRoot root, const QString& subKey, const QString& valueName) const override;

  static bool isDesktopKey(RegistryRoot root, const QString& subKey);

 private:
  QHash<QString, RegistryValue> desktopValues_;  // by value name, lower-cased
};
