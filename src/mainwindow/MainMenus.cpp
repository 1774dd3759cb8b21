/*
 * Builds every menu of the main window from fixed tables of names, captions and shortcuts, and
 * keeps two lookup tables so other code can reach any menu or action by its name. The constructor
 * runs the builders in a fixed order. Each builder goes through addMenu, addItem, addSeparator or
 * addArray, which create the Qt object, set its object name and register it under the lower-cased
 * name. A menu with no parent whose name begins with "mnuPopup" becomes a free-standing context
 * menu owned by the main window instead of a menu bar entry. Registering again under a name
 * already present replaces the earlier entry, so the last one built wins.
 */
#include "mainwindow/MainMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "core/FavoritesMenu.h"

namespace {
// Every key is lower-cased on insert and on lookup, which makes names case-insensitive:
// "mnuPopupFileSHOW" finds the action named "mnuPopupfileSHOW".
QString keyOf(const QString& name) { return name.toLower(); }
// Builds a control-array element name: arrayName("mnuFileBatchs", 1) gives "mnuFileBatchs(1)".
QString arrayName(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }
// Shortcut helpers: ctrl(Qt::Key_C) is Ctrl+C, shift combines the key with Shift, and plain uses
// the bare key such as F1.
QKeySequence ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }
QKeySequence shift(Qt::Key key) { return QKeySequence(Qt::SHIFT | key); }
QKeySequence plain(Qt::Key key) { return QKeySequence(key); }
}  // namespace

// The order of these calls is the left-to-right order of the menu bar, because each top-level
// addMenu appends to it. The four popups come last and do not touch the bar. Reordering would also
// change which entry survives if two builders used the same name.
MainMenus::MainMenus(QMainWindow* owner) : owner_(owner) {
  buildMenuMenu();
  buildFavorites();
  buildTools();
  buildFile();
  buildClipboard();
  buildEffects();
  buildView();
  buildWindow();
  buildHelp();
  buildTrayPopup();
  buildFilePopup();
  buildDirPopup();
  buildFullscreenPopup();
}

// Looks up the lower-cased name, and QHash::value yields nullptr for a name never registered. A
// submenu name returns its header action, because addMenu registers that as well.
QAction* MainMenus::item(const QString& name) const { return items_.value(keyOf(name)); }

// Only addMenu fills this table, so the names of plain items and separators give nullptr here.
QMenu* MainMenus::menu(const QString& name) const { return menus_.value(keyOf(name)); }

// Names come back in their original case from objectName, but in the hash's own order rather than
// menu order. Separators and submenu headers are included.
QStringList MainMenus::itemNames() const {
  QStringList names;
  for (QAction* action : items_) names << action->objectName();
  return names;
}

// The caption is read as UTF-8 and the name as Latin-1. A parent always wins, so submenus of
// popups such as "mnuPopupTrayOpen" go inside their popup. Without a parent, a name starting with
// "mnuPopup" (case-sensitive) gives a free menu parented to owner_, so Qt deletes it with the
// window. Any other name is appended to the menu bar.
QMenu* MainMenus::addMenu(QMenu* parent, const char* name, const char* caption) {
  const QString title = QString::fromUtf8(caption);
  QMenu* menu = nullptr;
  if (parent)
    menu = parent->addMenu(title);
  else if (QByteArray(name).startsWith("mnuPopup"))
    menu = new QMenu(title, owner_);
  else
    menu = owner_->menuBar()->addMenu(title);
  // The menu and its header action carry the same name, so a search by objectName finds either of
  // them.
  menu->setObjectName(QLatin1String(name));
  menu->menuAction()->setObjectName(QLatin1String(name));
  // Registered in both tables: menu() returns the QMenu, and item() returns the action that stands
  // for it inside its parent.
  menus_.insert(keyOf(QLatin1String(name)), menu);
  items_.insert(keyOf(QLatin1String(name)), menu->menuAction());
  return menu;
}

// Every item is created through this overload. An empty key sequence leaves the action without a
// shortcut.
QAction* MainMenus::addItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  if (!key.isEmpty()) action->setShortcut(key);
  items_.insert(keyOf(name), action);
  return action;
}

// Literal-name form without a key: it passes an empty QKeySequence, so no shortcut is set.
QAction* MainMenus::addItem(QMenu* menu, const char* name, const char* caption) {
  return addItem(menu, QLatin1String(name), QString::fromUtf8(caption), QKeySequence());
}

QAction* MainMenus::addItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& key) {
  return addItem(menu, QLatin1String(name), QString::fromUtf8(caption), key);
}

// Separators are registered like items, so item() can return them by name.
void MainMenus::addSeparator(QMenu* menu, const QString& name) {
  QAction* separator = menu->addSeparator();
  separator->setObjectName(name);
  items_.insert(keyOf(name), separator);
}

void MainMenus::addArray(QMenu* menu, const char* name, const QStringList& captions,
                         const QHash<int, QKeySequence>& keys) {
  // Index i also counts separators, so each element keeps its position as its array index, and
  // keys are looked up by that position. A missing key yields an empty sequence, which means no
  // shortcut. Example: in "mnuEffectAdjustments" index 10, "R&otate 90° CW", becomes
  // "mnuEffectAdjustments(10)" with Ctrl+K, while index 1, a "-", becomes the separator
  // "mnuEffectAdjustments(1)".
  for (int i = 0; i < captions.size(); ++i) {
    if (captions[i] == QLatin1String("-"))
      addSeparator(menu, arrayName(name, i));
    else
      addItem(menu, arrayName(name, i), captions[i], keys.value(i));
  }
}

void MainMenus::buildMenuMenu() {
  // Built first, so this is the leftmost menu on the bar.
  QMenu* m = addMenu(nullptr, "mnuMenu", "&Menu");
  addItem(m, "mnuMenuOPENC", "Open First Custom Application...");
  addItem(m, "mnuMenuOPENC2", "Open Second Custom Application...");
  addSeparator(m, QStringLiteral("mnuMenuBAR1"));
  addItem(m, "mnuMenuOPENPB", "&Open Paintbrush...");
  addItem(m, "mnuMenuOPENIE", "Open &Internet Explorer...");
  addSeparator(m, QStringLiteral("mnuMenuBAR2"));
  addItem(m, "mnuMenuHIDE", "&Hide To Tray", ctrl(Qt::Key_X));
  addSeparator(m, QStringLiteral("mnuMenuBAR3"));
  addItem(m, "mnuMenuEXIT", "&Exit", ctrl(Qt::Key_Q));
}

void MainMenus::buildFavorites() {
  QMenu* m = addMenu(nullptr, "mnuFavorites", "Favori&tes");
  // subCreateFavoritesMenuItems works on m directly. The loop below then registers every action
  // the menu holds under its object name, so item() reaches these actions like any other. An
  // action whose name is already registered replaces the earlier entry.
  subCreateFavoritesMenuItems(m);
  for (QAction* action : m->actions()) items_.insert(keyOf(action->objectName()), action);
}

void MainMenus::buildTools() {
  QMenu* m = addMenu(nullptr, "mnuTools", "&Tools");
  addItem(m, "mnuToolsIconExt", "&Icon Extractor...");
  addSeparator(m, QStringLiteral("mnuToolsBAR0"));
  addItem(m, "mnuToolsWebImage", "&Web Image...");
  addSeparator(m, QStringLiteral("mnuToolsBAR1"));
  addItem(m, "mnuToolsColorPicker", "&Color Picker...");
  addSeparator(m, QStringLiteral("mnuToolsBAR2"));
  // Checkable and initially unchecked; the action itself holds the state.
  addItem(m, "mnuToolsMagnify", "&Magnifying Glass")->setCheckable(true);
}

void MainMenus::buildFile() {
  // Submenus are created midway (Show, Open With, Operations, Batch), so an item added to m after
  // a submenu appears below that submenu's header.
  QMenu* m = addMenu(nullptr, "mnuFile", "&File");
  addItem(m, "mnuFileCopy", "&Copy", ctrl(Qt::Key_C));
  addItem(m, "mnuFilePASTE", "&Paste", ctrl(Qt::Key_V));
  addSeparator(m, QStringLiteral("mnuFileBAR0"));
  QMenu* show = addMenu(m, "mnuFileShow", "&Show");
  addItem(show, "mnuFileShowShow", "&With Current Settings", ctrl(Qt::Key_Y));
  addSeparator(show, QStringLiteral("mnuFileShowBAR0"));
  addItem(show, "mnuFileShowDefault", "In &Default Window", shift(Qt::Key_F1));
  addItem(show, "mnuFileShowNew", "In &New Window", shift(Qt::Key_F2));
  addItem(show, "mnuFileShowFullscreen", "&Fullscreen", shift(Qt::Key_F3));
  addSeparator(show, QStringLiteral("mnuFileShowBAR1"));
  addItem(show, "mnuFileShowTile", "&Tile", shift(Qt::Key_F4));
  addItem(m, "mnuFilePLAY", "&Play GIF...");
  addItem(m, "mnuFileEXIF", "&Show EXIF Data...");
  addSeparator(m, QStringLiteral("mnuFileBAR2"));
  addItem(m, "mnuFileSave", "Save As..", ctrl(Qt::Key_S));
  addItem(m, "mnuFilePrint", "Print...", ctrl(Qt::Key_P));
  // Separator names such as BAR10 and BAR1 are only keys, not positions: BAR10 sits above Open
  // With, and BAR1 sits below Operations.
  addSeparator(m, QStringLiteral("mnuFileBAR10"));
  QMenu* open = addMenu(m, "mnuFileOpen", "&Open With");
  addItem(open, "mnuFileOpenDEFAULT", "Default Application...");
  addSeparator(open, QStringLiteral("mnuFileOpenBAR0"));
  addItem(open, "mnuFileOpenC", "First Custom Application...");
  addItem(open, "mnuFileOpenC2", "Second Custom Application...");
  addSeparator(open, QStringLiteral("mnuFileOpenBAR1"));
  addItem(open, "mnuFileOpenPAINTBRUSH", "&Paintbrush...");
  addItem(open, "mnuFileOpenIE", "&Internet Explorer...");
  QMenu* operations = addMenu(m, "mnuFileAtt", "Oper&ations");
  addItem(operations, "mnuFileAttINFO", "&Info", ctrl(Qt::Key_I));
  addItem(operations, "mnuFileAttENDEC", "&Encrypt/Decrypt...");
  addItem(operations, "mnuFileAttRENAME", "&Rename...", ctrl(Qt::Key_R));
  addSeparator(operations, QStringLiteral("mnuFileAttBAR0"));
  addItem(operations, "mnuFileAttDELETE", "&Delete", ctrl(Qt::Key_D));
  addSeparator(m, QStringLiteral("mnuFileBAR1"));
  addItem(m, "mnuFileExplore", "&Explore...", ctrl(Qt::Key_E));
  addItem(m, "mnuFileSEARCH", "Search...", ctrl(Qt::Key_F));
  addSeparator(m, QStringLiteral("mnuFileBAR11"));
  addItem(m, "mnuFileHtmlTag", "&Html Tag");
  addSeparator(m, QStringLiteral("mnuFileBAR12"));
  QMenu* batch = addMenu(m, "mnuFileBatch", "&Batch Progress Files");
  // Two elements: "mnuFileBatchs(0)" is Rename with Ctrl+W, and "mnuFileBatchs(1)" is Visual
  // Effects with Ctrl+B.
  addArray(batch, "mnuFileBatchs", {QStringLiteral("&Rename"), QStringLiteral("&Visual Effects")},
           {{0, ctrl(Qt::Key_W)}, {1, ctrl(Qt::Key_B)}});
  addSeparator(m, QStringLiteral("mnuFileBAR13"));
  addItem(m, "mnuFileRefresh", "&Refresh");
}

void MainMenus::buildClipboard() {
  // The name begins with "mnuMenu", not "mnuPopup", so this menu goes on the menu bar.
  QMenu* m = addMenu(nullptr, "mnuMenuClipboard", "&Clipboard");
  QMenu* show = addMenu(m, "mnuMenuClipboardShow", "&Show");
  // Clipboard Show uses Shift+F5 to Shift+F8 after File Show's Shift+F1 to Shift+F4, so none of
  // the eight collide.
  addItem(show, "mnuMenuClipboardShowDefault", "In &Default Window", shift(Qt::Key_F5));
  addItem(show, "mnuMenuClipboardShowNew", "In &New Window", shift(Qt::Key_F6));
  addItem(show, "mnuMenuClipboardShowFullscreen", "&Fullscreen", shift(Qt::Key_F7));
  addSeparator(show, QStringLiteral("mnuMenuClipboardShowBAR0"));
  addItem(show, "mnuMenuClipboardShowTile", "&Tile", shift(Qt::Key_F8));
  addSeparator(m, QStringLiteral("mnuMenuClipboardBAR0"));
  addItem(m, "mnuMenuClipboardSaveTemp", "Save To Temporary File");
  addItem(m, "mnuMenuClipboardLoadTemp", "Load Temporary File");
  addItem(m, "mnuMenuClipboardDelTemp", "Delete Temporary File");
  addSeparator(m, QStringLiteral("mnuMenuClipboardBAR1"));
  addItem(m, "mnuMenuClipboardSave", "&Save As...");
  addItem(m, "mnuMenuClipboardPRINT", "&Print...");
  addSeparator(m, QStringLiteral("mnuMenuClipboardBAR2"));
  addItem(m, "mnuMenuClipboardInfo", "&Information");
  addSeparator(m, QStringLiteral("mnuMenuClipboardBAR3"));
  addItem(m, "mnuMenuClipboardRefresh", "&Refresh", ctrl(Qt::Key_Insert));
  addSeparator(m, QStringLiteral("mnuMenuClipboardBAR4"));
  addItem(m, "mnuMenuClipboardDelete", "&Delete");
}

void MainMenus::buildEffects() {
  QMenu* m = addMenu(nullptr, "mnuEffect", "Visual &Effects");
  // Undo and Redo start disabled, and only Undo has a shortcut.
  addItem(m, "mnuEffectUndo", "&Undo Effect", ctrl(Qt::Key_Z))->setEnabled(false);
  addItem(m, "mnuEffectRedo", "&Redo Effect")->setEnabled(false);
  addSeparator(m, QStringLiteral("mnuEffectBar0"));
  QMenu* adjustments = addMenu(m, "mnuEffectAdjustment", "&Process Image");
  // Positions 1, 4 and 9 are separators. Keys go to index 0, Resize (Ctrl+G), index 10, Rotate 90°
  // CW (Ctrl+K), and index 12, Rotate 90° CCW (Ctrl+J).
  addArray(adjustments, "mnuEffectAdjustments",
           {QStringLiteral("&Resize..."), QStringLiteral("-"), QStringLiteral("Flip &Horizontal"),
            QStringLiteral("Flip &Vertikal"), QStringLiteral("-"), QStringLiteral("Mirror Left To Right"),
            QStringLiteral("Mirror Right To Left"), QStringLiteral("Mirror Top To Down"),
            QStringLiteral("Mirror Down To Top"), QStringLiteral("-"), QStringLiteral("R&otate 90° CW"),
            QStringLiteral("Ro&tate 180°"), QStringLiteral("Rot&ate 90° CCW")},
           {{0, ctrl(Qt::Key_G)}, {10, ctrl(Qt::Key_K)}, {12, ctrl(Qt::Key_J)}});
  QMenu* colours = addMenu(m, "mnuEffectColor", "&Color Management");
  // Only index 0, Invert Colors, has a shortcut (Ctrl+L). Index 4 is a separator, so Lighten and
  // Darken are elements 5 and 6.
  addArray(
      colours, "mnuEffectColors",
      {QStringLiteral("&Invert Colors"), QStringLiteral("&Colorise..."), QStringLiteral("&Grayscale"),
       QStringLiteral("Black And &White"), QStringLiteral("-"), QStringLiteral("&Lighten"), QStringLiteral("&Darken")},
      {{0, ctrl(Qt::Key_L)}});
  QMenu* sharpness = addMenu(m, "mnuEffectSharp", "&Sharpness");
  // No keys argument is passed, so the default empty hash leaves elements 0 to 2 without
  // shortcuts.
  addArray(sharpness, "mnuEffectSharps",
           {QStringLiteral("&Blur"), QStringLiteral("S&harpen"), QStringLiteral("&Soften")});
  QMenu* edges = addMenu(m, "mnuEffectEdge", "&Edges");
  // Element 2 is a separator, so Horizontal BW and Vertical BW are elements 3 and 4.
  addArray(edges, "mnuEffectEdges",
           {QStringLiteral("&Horizontal"), QStringLiteral("&Vertical"), QStringLiteral("-"),
            QStringLiteral("Horizontal &BW"), QStringLiteral("Vertical B&W")});
  QMenu* filters = addMenu(m, "mnuEffectFilter", "&Filter");
  // Fourteen filters with no separators, so the element numbers run from 0 to 13 in caption order,
  // and none has a shortcut.
  addArray(
      filters, "mnuEffectFilters",
      {QStringLiteral("&Add Noise"), QStringLiteral("A&frica"), QStringLiteral("A&qua"), QStringLiteral("&Circelize"),
       QStringLiteral("C&ontrast"), QStringLiteral("&Earthquake"), QStringLiteral("Emb&oss"),
       QStringLiteral("Engra&ve"), QStringLiteral("&Heat"), QStringLiteral("&Ice"), QStringLiteral("&Modern Art"),
       QStringLiteral("&Pixelate"), QStringLiteral("&Strange"), QStringLiteral("&TV Scanlines")});
}

void MainMenus::buildView() {
  QMenu* m = addMenu(nullptr, "mnuView", "&View");
  QMenu* picture = addMenu(m, "mnuViewPicture", "Picture");
  // Large starts checked while Small and Slideshow start unchecked. No action group is set up
  // here, so nothing in this file unchecks one when another is checked. The bare keys F1 to F7
  // used in this submenu are distinct from the Shift+F combinations of File and Clipboard.
  QAction* large = addItem(picture, "mnuViewPictureLARGE", "Large", plain(Qt::Key_F1));
  large->setCheckable(true);
  large->setChecked(true);
  addItem(picture, "mnuViewPictureSMALL", "Small", plain(Qt::Key_F2))->setCheckable(true);
  addItem(picture, "mnuViewPictureDIASHOW", "Slideshow", plain(Qt::Key_F3))->setCheckable(true);
  addItem(picture, "mnuViewPictureFolder", "Folder...", plain(Qt::Key_F4));
  addSeparator(picture, QStringLiteral("mnuViewPictureBAR0"));
  addItem(picture, "mnuViewPicturePbrush", "Paintbrush...", plain(Qt::Key_F5));
  addItem(picture, "mnuViewPictureC", "First Custom Application...", plain(Qt::Key_F6));
  addItem(picture, "mnuViewPictureC2", "Second Custom Application...", plain(Qt::Key_F7));
  // Added to m rather than picture, so this separator follows the Picture submenu header.
  addSeparator(m, QStringLiteral("mnuViewBAR0"));
  addItem(m, "mnuViewOPTIONS", "&Settings...", ctrl(Qt::Key_O));
  addSeparator(m, QStringLiteral("mnuViewBAR1"));
  addItem(m, "mnuViewREFRESH", "&Refresh Glimmerpane");
  addSeparator(m, QStringLiteral("mnuViewBAR2"));
  // Starts checked, unlike the other checkable items outside the Picture submenu.
  QAction* statusBar = addItem(m, "mnuViewSTATUSBAR", "Show Status &Bar");
  statusBar->setCheckable(true);
  statusBar->setChecked(true);
}

void MainMenus::buildWindow() {
  QMenu* m = addMenu(nullptr, "mnuWindow", "&Window");
  addItem(m, "mnuWindowNEWWINDOW", "New", ctrl(Qt::Key_N));
  addSeparator(m, QStringLiteral("mnuWindowBAR0"));
  addItem(m, "mnuWindowMinimizePWINS", "Minimize All", ctrl(Qt::Key_M));
  addSeparator(m, QStringLiteral("mnuWindowBAR1"));
  addItem(m, "mnuWindowCLOSEPWINS", "Close All");
}

void MainMenus::buildHelp() {
  QMenu* m = addMenu(nullptr, "mnuHelp", "&Help");
  addItem(m, "mnuHelpONLINE", "Help By Email...");
  addSeparator(m, QStringLiteral("mnuHelpBAR0"));
  addItem(m, "mnuHelpREADME", "Open Readme...");
  addSeparator(m, QStringLiteral("mnuHelpBAR1"));
  addItem(m, "mnuHelpDonation", "&Donation...");
  addSeparator(m, QStringLiteral("mnuHelpBAR2"));
  addItem(m, "mnuHelpUpdate", "&Update Wizard...", ctrl(Qt::Key_U));
  addSeparator(m, QStringLiteral("mnuHelpBAR3"));
  addItem(m, "mnuHelpABOUT", "&About...", ctrl(Qt::Key_A));
}

void MainMenus::buildTrayPopup() {
  // The caption is empty, and the "mnuPopup" prefix with no parent keeps this menu off the menu
  // bar.
  QMenu* m = addMenu(nullptr, "mnuPopupTray", "");
  addItem(m, "mnuPopupTrayAbout", "About...");
  addItem(m, "mnuPopupTrayWebsite", "Visit Website...");
  addSeparator(m, QStringLiteral("mnuPopupTrayBAR0"));
  // This submenu has a parent, so it goes into the tray popup even though its name starts with
  // "mnuPopup".
  QMenu* open = addMenu(m, "mnuPopupTrayOpen", "Open");
  addItem(open, "mnuPopupTrayOpenC", "First Custom Application...");
  addItem(open, "mnuPopupTrayOpenC2", "Second Custom Application...");
  addSeparator(open, QStringLiteral("mnuPopupTrayOpenBAR0"));
  addItem(open, "mnuPopupTrayOpenPb", "Paintbrush...");
  addItem(open, "mnuPopupTrayOpenIe", "Internet Explorer...");
  addSeparator(m, QStringLiteral("mnuPopupTrayBAR1"));
  addItem(m, "mnuPopupTrayRESTORE", "Restore");
  addSeparator(m, QStringLiteral("mnuPopupTrayBAR2"));
  addItem(m, "mnuPopupTrayEXIT", "Exit");
}

void MainMenus::buildFilePopup() {
  // Names here mix "mnuPopupFile" and "mnuPopupfile". Because keys are lower-cased, lookups work
  // in either spelling.
  QMenu* m = addMenu(nullptr, "mnuPopupFile", "");
  addItem(m, "mnuPopupfileSHOW", "Show");
  addItem(m, "mnuPopupFilePLAY", "Play GIF...");
  addItem(m, "mnuPopupFileExif", "Show EXIF Data...");
  addSeparator(m, QStringLiteral("mnuPopupfileBAR0"));
  QMenu* open = addMenu(m, "mnuPopupfileOpen", "Open With");
  addItem(open, "mnuPopupfileOpenDEFAULT", "Default Application...");
  addSeparator(open, QStringLiteral("mnuPopupfileOpenBAR0"));
  addItem(open, "mnuPopupfileOpenC", "First Custom Application...");
  addItem(open, "mnuPopupfileOpenC2", "Second Custom Application...");
  addSeparator(open, QStringLiteral("mnuPopupfileOpenBAR1"));
  addItem(open, "mnuPopupfileOpenPB", "Paintbrush...");
  addItem(open, "mnuPopupfileOpenIE", "Internet Explorer...");
  QMenu* operations = addMenu(m, "mnuPopupfileATTRIBUTES", "Operations");
  addItem(operations, "mnuPopupfileINFO", "Info");
  addItem(operations, "mnuPopupfileCRYPT", "Encrypt/Decrypt...");
  addItem(operations, "mnuPopupfileRENAME", "Rename...");
  addSeparator(operations, QStringLiteral("mnuPopufileAttributesBAR0"));
  addItem(operations, "mnuPopupfileDELETE", "Delete");
  addSeparator(m, QStringLiteral("mnuPopupfileBAR1"));
  addItem(m, "mnuPopupfileExplore", "&Explore...");
  addItem(m, "mnuPopupfileSetWallpaper", "Set As Wallpaper...");
  addSeparator(m, QStringLiteral("mnuPopupfileBAR2"));
  QMenu* pattern = addMenu(m, "mnuPopupfilePattern", "&Pattern");
  QStringList patterns = {QStringLiteral("All Supported Files"),
                          QStringLiteral("-"),
                          QStringLiteral("*.bmp"),
                          QStringLiteral("*.dib"),
                          QStringLiteral("*.jpg/jpeg"),
                          QStringLiteral("*.gif"),
                          QStringLiteral("*.wmf"),
                          QStringLiteral("*.emf"),
                          QStringLiteral("*.ico"),
                          QStringLiteral("*.cur")};
  // Written by hand rather than with addArray, because numbering starts at 1 and every item is
  // checkable. "mnuPopupfilePatternF(1)" is All Supported Files, F(2) is the separator, and F(3)
  // *.bmp runs through to F(10) *.cur.
  for (int i = 0; i < patterns.size(); ++i) {
    const QString name = arrayName("mnuPopupfilePatternF", i + 1);
    if (patterns[i] == QLatin1String("-"))
      addSeparator(pattern, name);
    else
      addItem(pattern, name, patterns[i], QKeySequence())->setCheckable(true);
  }
  addSeparator(m, QStringLiteral("mnuPopupfileBar3"));
  addItem(m, "mnuPopupfileCOPYNAME", "&Copy Filename");
  addItem(m, "mnuPopupfileCOPYPATHNAME", "&Copy Filepath ");
  addItem(m, "mnuPopupfileCOPYPATH", "&Copy Folder");
  addSeparator(m, QStringLiteral("mnuPopupfileBar4"));
  addItem(m, "mnuPopupfileHtmlTag", "&Html Tag");
  addSeparator(m, QStringLiteral("mnuPopupfileBar5"));
  addItem(m, "mnuPopupfileSELECTALL", "&Select All Files");
  addItem(m, "mnuPopupfileREFRESH", "&Refresh");
}

void MainMenus::buildDirPopup() {
  QMenu* m = addMenu(nullptr, "mnuPopupDir", "");
  addItem(m, "mnuPopupDirExplore", "&Explore...");
  addItem(m, "mnuPopupDirSetFolder", "Set Path...");
  addSeparator(m, QStringLiteral("mnuPopupDirBar0"));
  addItem(m, "mnuPopupDirNewFolder", "&New Folder...");
  addItem(m, "mnuPopupDirRenFolder", "Ren&ame Folder...");
  addSeparator(m, QStringLiteral("mnuPopupDirBar1"));
  addItem(m, "mnuPopupDirDelFolder", "&Delete Folder");
  addSeparator(m, QStringLiteral("mnuPopupDirBar2"));
  addItem(m, "mnuPopupDirRefresh", "&Refresh");
}

void MainMenus::buildFullscreenPopup() {
  QMenu* m = addMenu(nullptr, "mnuPopupFullscreen", "");
  // Autosize and Loop are checkable and start unchecked. The letters in these captions are text
  // only, because no shortcut is set.
  addItem(m, "mnuPopupFullscreenSize", "&Autosize (A)")->setCheckable(true);
  addItem(m, "mnuPopupFullscreenCenter", "&Center Image (I)");
  addItem(m, "mnuPopupFullscreenCopy", "&Copy To Clipboard (C)");
  addSeparator(m, QStringLiteral("mnuPopupFullscreenBar0"));
  addItem(m, "mnuPopupFullscreenStart", "&Start Slideshow (S)");
  addItem(m, "mnuPopupFullscreenFaster", "&Faster (Right)");
  addItem(m, "mnuPopupFullscreenSlower", "Sl&ower (Left)");
  addItem(m, "mnuPopupFullscreenLoop", "&Loop Slideshow (L)")->setCheckable(true);
  addSeparator(m, QStringLiteral("mnuPopupFullscreenBar1"));
  QMenu* background = addMenu(m, "mnuPopupFullscreenBackground", "&Background");
  // Nine elements, from "mnuPopupFullscreenBackgrounds(0)" Black to "(8)" Yellow, none with a
  // shortcut.
  addArray(background, "mnuPopupFullscreenBackgrounds",
           {QStringLiteral("&Black (B)"), QStringLiteral("&White (W)"), QStringLiteral("Gr&ey (E)"),
            QStringLiteral("&Red (R)"), QStringLiteral("&Green (G)"), QStringLiteral("Bl&ue (U)"),
            QStringLiteral("&Cyan"), QStringLiteral("&Magenta"), QStringLiteral("&Yellow")});
  addSeparator(m, QStringLiteral("mnuPopupFullscreenBar2"));
  // Nothing here shows the popup; it is only built and registered.
  addItem(m, "mnuPopupFullscreenClose", "&Close");
}
