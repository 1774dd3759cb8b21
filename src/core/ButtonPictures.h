#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's strip of button and menu pictures and the pictures of the buttons the strip
// has none for: our own 16x16 pictures, never the desktop's icon theme, so a button shows
// the same meaning on every desktop (a theme's symbolic glyphs read as disabled buttons,
// and no theme leaves the style's few stand-ins). Also the tray icons and the splash picture.
namespace ButtonPictures {

inline constexpr int kPictureCount = 43;

// The picture at a place 1 to 43 of the strip; a null icon for any other place.
QIcon picture(int place);
// The key of a place ("about", "website", ...; place 5 has none).
QString keyOf(int place);

enum class Button {
  Previous,
  Next,
  Stop,
  Cut,
  FolderUp,
  OpenWith,
  ClipboardToFile,
  FileToClipboard,
  Thumbnails,
  FolderPictures,
};
QIcon button(Button which);

// The resource path of an up-down control's arrow, for style sheets.
QString spinArrowFile(bool up);

QIcon readyTrayIcon();
QIcon busyTrayIcon();
QPixmap splashPicture();

}  // namespace ButtonPictures
