#pragma once

#include <QString>

// How the desktop shows its wallpaper picture.
enum class WallpaperStyle { Centred, Tiled, Stretched };

// The desktop's wallpaper. The picture is set in one step, with its style; the user's
// current wallpaper is left as it is when the desktop refuses.
class DesktopWallpaper {
 public:
  virtual ~DesktopWallpaper() = default;
  // True when the desktop took the picture.
  virtual bool setWallpaper(const QString& path, WallpaperStyle style) = 0;
};
