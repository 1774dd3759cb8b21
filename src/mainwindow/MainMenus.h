#pragma once

#include <QHash>
#include <QKeySequence>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;

// The main window's nine menus and its four popup menus, every item named as the program
// knows it (control arrays as "mnuFileBatchs(0)"). The popups are owned by the main window
// but stand in no menu bar: the windows that own their context open them.
class MainMenus {
 public:
  explicit MainMenus(QMainWindow* owner);

  // The item or submenu header of that name (case-insensitive); nullptr when unknown.
  QAction* item(const QString& name) const;
  // The menu or submenu of that name; nullptr when unknown.
  QMenu* menu(const QString& name) const;
  QStringList itemNames() const;

 private:
  QMenu* addMenu(QMenu* parent, const char* name, const char* caption);
  QAction* addItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key);
  QAction* addItem(QMenu* menu, const char* name, const char* caption);
  QAction* addItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& key);
  void addSeparator(QMenu* menu, const QString& name);
  // A control array: captions "-" are separators; keys by index.
  void addArray(QMenu* menu, const char* name, const QStringList& captions, const QHash<int, QKeySequence>& keys = {});

  void buildMenuMenu();
  void buildFavorites();
  void buildTools();
  void buildFile();
  void buildClipboard();
  void buildEffects();
  void buildView();
  void buildWindow();
  void buildHelp();
  void buildTrayPopup();
  void buildFilePopup();
  void buildDirPopup();
  void buildFullscreenPopup();

  QMainWindow* owner_;
  QHash<QString, QAction*> items_;
  QHash<QString, QMenu*> menus_;
};
