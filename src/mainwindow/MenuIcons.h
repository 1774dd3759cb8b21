#pragma once

#include <QIcon>
#include <QString>

class MDIFormMain;

// The menu pictures: the desktop's icon theme by freedesktop name, else our own 16x16
// pictures, so every decorated item shows one even without a theme.
namespace MenuIcons {

inline constexpr int kPictureCount = 43;

// The picture at a place 1 to 43 of the list; a null icon for any other place.
QIcon picture(int place);
// The key of a place ("about", "website", ...; place 5 has none).
QString keyOf(int place);
QString themeNameOf(int place);

struct Decoration {
  const char* item;  // menu item name, control arrays with "(index)"
  int place;
};
// Every decorated item with its picture's place, in the order they are attached.
const std::vector<Decoration>& decorations();

QIcon readyTrayIcon();
QIcon busyTrayIcon();
QPixmap splashPicture();

}  // namespace MenuIcons

// Attaches the pictures to the main window's items; an item that is missing is skipped.
void subSetMenuBitmaps(MDIFormMain& main);
// The bold default item of the Menu, File, Clipboard, View and Help menus.
void subSetMenuDefaultItems(MDIFormMain& main);
