#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's strip of button and menu pictures: the desktop's icon theme by freedesktop
// name, else our own 16x16 pictures, so every window that borrows one shows it even without
// a theme. Also the tray icons and the splash picture.
namespace ButtonPictures {

inline constexpr int kPictureCount = 43;

// The picture at a place 1 to 43 of the strip; a null icon for any other place.
QIcon picture(int place);
// The key of a place ("about", "website", ...; place 5 has none).
QString keyOf(int place);
QString themeNameOf(int place);

QIcon readyTrayIcon();
QIcon busyTrayIcon();
QPixmap splashPicture();

}  // namespace ButtonPictures
