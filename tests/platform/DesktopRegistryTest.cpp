/*
 * Exercises DesktopRegistry through write and read. Under the current-user root, values of the
 * Control Panel\Desktop key are kept, with key and value names matched regardless of case, and a
 * later write replaces an earlier one. Writes to any other key, or to the local-machine root,
 * still report success, but nothing can be read back from them afterwards.
 */
#include <gtest/gtest.h>

#include "platform/DesktopRegistry.h"

namespace {

const QString kDesktop = QStringLiteral("Control Panel\\Desktop");

TEST(DesktopRegistry, KeepsTheDesktopValuesForTheWallpaperStep) {
  DesktopRegistry registry;
  EXPECT_TRUE(registry.write(RegistryRoot::CurrentUser, kDesktop, QStringLiteral("WallpaperStyle"),
                             RegistryValue::ofText(QStringLiteral("2"))));
  // The key name here differs from kDesktop only in letter case, yet the read further down finds
  // this value, so key names are matched without regard to case.
  EXPECT_TRUE(registry.write(RegistryRoot::CurrentUser, QStringLiteral("control panel\\DESKTOP"),
                             QStringLiteral("TileWallpaper"), RegistryValue::ofText(QStringLiteral("0"))));
  // The value name is asked in lower case and still finds the value written as WallpaperStyle, so
  // value names are matched the same way as key names.
  EXPECT_EQ(registry.read(RegistryRoot::CurrentUser, kDesktop, QStringLiteral("wallpaperstyle")),
            RegistryValue::ofText(QStringLiteral("2")));
  EXPECT_EQ(registry.read(RegistryRoot::CurrentUser, kDesktop, QStringLiteral("TileWallpaper")),
            RegistryValue::ofText(QStringLiteral("0")));
  // A later write replaces the value.
  registry.write(RegistryRoot::CurrentUser, kDesktop, QStringLiteral("TileWallpaper"),
                 RegistryValue::ofText(QStringLiteral("1")));
  // read returns an optional, and dereferencing it with -> is sound here only because the writes
  // above made the value present.
  EXPECT_EQ(registry.read(RegistryRoot::CurrentUser, kDesktop, QStringLiteral("TileWallpaper"))->text,
            QStringLiteral("1"));
}

// Both writes return true, so a caller cannot tell from the result alone whether the value was
// actually kept.
TEST(DesktopRegistry, AcceptsProgramAndBrowserKeysAndKeepsNothingOfThem) {
  DesktopRegistry registry;
  const QString browserKey = QStringLiteral("Software\\Microsoft\\Internet Explorer\\MenuExt\\Glimmerpane");
  EXPECT_TRUE(
      registry.write(RegistryRoot::CurrentUser, browserKey, QStringLiteral("Contexts"), RegistryValue::ofNumber(2)));
  EXPECT_TRUE(registry.write(RegistryRoot::LocalMachine, kDesktop, QStringLiteral("WallpaperStyle"),
                             RegistryValue::ofText(QStringLiteral("2"))));
  EXPECT_FALSE(registry.read(RegistryRoot::CurrentUser, browserKey, QStringLiteral("Contexts")).has_value());
  EXPECT_FALSE(registry.read(RegistryRoot::LocalMachine, kDesktop, QStringLiteral("WallpaperStyle")).has_value());
  // The local-machine write did not reach the current-user root: the same key and value name read
  // there is still empty.
  EXPECT_FALSE(registry.read(RegistryRoot::CurrentUser, kDesktop, QStringLiteral("WallpaperStyle")).has_value());
}

}  // namespace
