#pragma once

#include <vector>

class MDIFormMain;

// Which picture of the strip (ButtonPictures) each menu item wears.
namespace MenuIcons {

struct Decoration {
  const char* item;  // menu item name, control arrays with "(index)"
  int place;
};
// Every decorated item with its picture's place, in the order they are attached.
const std::vector<Decoration>& decorations();

}  // namespace MenuIcons

// Attaches the pictures to the main window's items; an item that is missing is skipped.
void subSetMenuBitmaps(MDIFormMain& main);
// The bold default item of the Menu, File, Clipboard, View and Help menus.
void subSetMenuDefaultItems(MDIFormMain& main);
