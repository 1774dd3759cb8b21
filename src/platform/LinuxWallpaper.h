#pragma once

#include <QStringList>

#include "platform/Wallpaper.h"

// The wallpaper through the running desktop's own settings: GNOME, Cinnamon and MATE by
// gsettings, KDE Plasma by its shell's D-Bus script interface, Xfce by xfconf-query. Every
// program is started with an argument list, never through a shell. An unknown desktop
// refuses.
class LinuxWallpaper final : public DesktopWallpaper {
 public:
  bool setWallpaper(const QString& path, WallpaperStyle style) override;

  // The commands (program and arguments) that set the picture on the named desktop
  // ($XDG_CURRENT_DESKTOP); empty for a desktop without a known way. Xfce and Plasma are
  // handled apart, because they need the desktop's answer first.
  static QList<QStringList> gsettingsCommands(const QString& desktop, const QString& path, WallpaperStyle style);
  // The Plasma shell script that sets the picture on every desktop; the path is embedded
  // as a quoted script string.
  static QString plasmaScript(const QString& path, WallpaperStyle style);
};
