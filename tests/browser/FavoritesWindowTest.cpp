/*
 * Drives the favorites manager window directly: each test fills the global Favorites table, opens
 * frmFavorites, calls its button handlers and reads the list, the edit boxes and the buttons'
 * states back. The fixture starts from a fresh program folder, default settings, an empty table
 * and no selected folder, and deletes the window and any main window afterwards. The tests cover
 * listing used slots, adding into the first free slot, the checks on caption and path, update,
 * delete, moving between slots, the folder picker and current-path button, and how Apply, Cancel
 * and the close box each treat the table, the settings file and the main window's favorites menu.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "browser/frmFavorites.h"
#include "core/AppStatus.h"
#include "core/Favorites.h"
#include "core/FormControls.h"
#include "core/FormRegistry.h"
#include "core/IniFile.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "mainwindow/MDIFormMain.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

namespace {

// A test owns at most one window and one main window; both are plain pointers deleted in TearDown,
// so a test that deletes one itself must set it back to nullptr.
class FavoritesWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    TestEnvironment::freshProgramFolder();
    FormRegistry::instance().clear();
    Settings = DefaultSettings;
    Favorites = {};
    strSelFolder.clear();
    bitAppBusy = false;
  }
  void TearDown() override {
    delete window;
    delete main;
    FormRegistry::instance().clear();
    Favorites = {};
    strSelFolder.clear();
  }

  // Creates the folder under the temporary directory and returns it with a trailing '/', the form
  // the window itself stores a path in.
  QString folder(const QString& name) {
    EXPECT_TRUE(QDir(dir.path()).mkpath(name));
    return dir.filePath(name) + QLatin1Char('/');
  }
  // Marks a slot as used, with a caption and a real folder named after it.
  void use(int slot, const QString& caption) { Favorites[slot] = {caption, folder(caption)}; }

  frmFavorites* open() {
    window = new frmFavorites();
    // Close-on-delete is turned off so closing the window leaves the pointer valid for the test or
    // the fixture to delete.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return window;
  }

  // The list's visible texts in list order, each a used slot shown as '[nnn]  caption'.
  QStringList entries() const {
    QStringList texts;
    for (int i = 0; i < window->lstFavorites()->count(); ++i) texts << window->lstFavorites()->item(i)->text();
    return texts;
  }
  QString selected() const {
    const auto chosen = window->lstFavorites()->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.front()->text();
  }
  // Setting the current row also selects it, which fills the boxes as a click would.
  void select(int row) { window->lstFavorites()->setCurrentRow(row); }
  void fill(const QString& caption, const QString& path) {
    window->txtCaption()->setText(caption);
    window->txtPath()->setText(path);
  }

  QTemporaryDir dir;
  ScriptedPrompts prompts;
  frmFavorites* window = nullptr;
  MDIFormMain* main = nullptr;
};

}  // namespace

TEST_F(FavoritesWindow, ListsUsedSlotsInOrderAndAClickFillsTheBoxes) {
  use(4, QStringLiteral("Holiday"));
  use(0, QStringLiteral("Home"));
  // A slot with a caption but no path is not listed.
  Favorites[2] = {QStringLiteral("Caption only"), QString()};
  open();
  // Opening the window marks the application busy; closing it clears the flag again.
  EXPECT_TRUE(bitAppBusy);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Manage Favorites"));
  // Entries come out in slot order, not the order they were filled in, each with a three-digit
  // slot number and two spaces.
  EXPECT_EQ(entries(), (QStringList{"[000]  Home", "[004]  Holiday"}));
  // With nothing selected, Update and Delete stay disabled.
  EXPECT_FALSE(window->cmdUpdate()->isEnabled());
  EXPECT_FALSE(window->cmdDel()->isEnabled());
  // Row 1 is slot 4, so its caption and path go into the boxes and its path becomes the list's
  // tooltip.
  select(1);
  EXPECT_EQ(window->txtCaption()->text(), QStringLiteral("Holiday"));
  EXPECT_EQ(window->txtPath()->text(), Favorites[4].path);
  EXPECT_EQ(window->lstFavorites()->toolTip(), Favorites[4].path);
  EXPECT_TRUE(window->cmdUpdate()->isEnabled());
  EXPECT_TRUE(window->cmdDel()->isEnabled());
}

TEST_F(FavoritesWindow, AddTakesTheFirstFreeSlotAndRefusesWhenAllTenAreUsed) {
  // Every slot but 3 is used, and slot 3 holds only a caption, so it is the one free slot.
  for (int slot : {0, 1, 2, 4, 5, 6, 7, 8, 9}) use(slot, QStringLiteral("f%1").arg(slot));
  Favorites[3] = {QStringLiteral("Half"), QString()};
  open();
  const QString pics = folder(QStringLiteral("Pics"));
  // The path is entered without its trailing '/'; Add stores it and shows it with one.
  fill(QStringLiteral("Pics"), pics.chopped(1));
  window->cmdAdd_Click();
  EXPECT_EQ(window->txtPath()->text(), pics) << "the path gets its final separator in the box too";
  EXPECT_EQ(Favorites[3].caption, QStringLiteral("Pics"));
  EXPECT_EQ(Favorites[3].path, pics);
  // The new entry sorts into fourth place and becomes selected, which enables Update.
  EXPECT_EQ(entries().at(3), QStringLiteral("[003]  Pics"));
  EXPECT_EQ(selected(), QStringLiteral("[003]  Pics"));
  EXPECT_TRUE(window->cmdUpdate()->isEnabled());

  // A copy of the whole table, to prove the refused Add changes no slot.
  const auto before = Favorites;
  fill(QStringLiteral("Eleventh"), pics);
  window->cmdAdd_Click();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(
      prompts.last().text,
      QStringLiteral("Cannot add 'Eleventh' to favorites, you already have reached the maximum of 10 favorites."));
  // All ten slots are now used, and the refused Add leaves the list at ten entries.
  EXPECT_EQ(entries().size(), 10);
  for (int i = 0; i < kFavoriteCount; ++i) EXPECT_EQ(Favorites[i].caption, before[i].caption);
}

TEST_F(FavoritesWindow, AddAndUpdateCheckCaptionThenPath) {
  open();
  struct Case {
    QString caption, path, message;
  };
  // The caption is checked first: an empty caption with a good path gets the title message; then a
  // missing folder and an empty path both get the path message.
  const Case cases[] = {
      {QString(), dir.path(), QStringLiteral("Please enter a title for your favorite.")},
      {QStringLiteral("Gone"), dir.filePath(QStringLiteral("missing")),
       QStringLiteral("Please enter a valid path for your favorite.")},
      {QStringLiteral("Empty"), QString(), QStringLiteral("Please enter a valid path for your favorite.")},
  };
  for (const Case& c : cases) {
    prompts.clear();
    fill(c.caption, c.path);
    window->cmdAdd_Click();
    ASSERT_EQ(prompts.count(), 1u) << c.message.toStdString();
    EXPECT_EQ(prompts.last().text, c.message);
    EXPECT_EQ(prompts.last().icon, PromptIcon::Information);
  }
  // None of the refused adds left an entry behind.
  EXPECT_TRUE(entries().isEmpty());
  prompts.clear();
  fill(QStringLiteral("Here"), dir.path());
  // Update with valid boxes but no selected entry is refused with its own message.
  window->cmdUpdate_Click();
  EXPECT_EQ(prompts.last().text, QStringLiteral("Please select a favorite you want to update..."));
}

TEST_F(FavoritesWindow, UpdateKeepsTheSlotDeleteKeepsTheBoxesAndAddRestoresIt) {
  use(0, QStringLiteral("Home"));
  use(5, QStringLiteral("Work"));
  open();
  // Row 1 is slot 5, 'Work'.
  select(1);
  const QString other = folder(QStringLiteral("Other"));
  fill(QStringLiteral("Renamed"), other);
  // Update writes the boxes into the same slot and then clears the selection, which disables both
  // buttons again.
  window->cmdUpdate_Click();
  EXPECT_EQ(Favorites[5].caption, QStringLiteral("Renamed"));
  EXPECT_EQ(Favorites[5].path, other);
  EXPECT_EQ(entries(), (QStringList{"[000]  Home", "[005]  Renamed"}));
  EXPECT_TRUE(selected().isEmpty());
  EXPECT_FALSE(window->cmdUpdate()->isEnabled());
  EXPECT_FALSE(window->cmdDel()->isEnabled());

  select(0);
  // Delete empties slot 0 and its entry but leaves its caption and path in the boxes.
  window->cmdDel_Click();
  EXPECT_TRUE(Favorites[0].caption.isEmpty());
  EXPECT_TRUE(Favorites[0].path.isEmpty());
  EXPECT_EQ(entries(), QStringList{"[005]  Renamed"});
  EXPECT_EQ(window->txtCaption()->text(), QStringLiteral("Home"));
  EXPECT_FALSE(window->cmdDel()->isEnabled());
  // So Add right after puts it back, into slot 0 as the first free slot.
  window->cmdAdd_Click();
  EXPECT_EQ(Favorites[0].caption, QStringLiteral("Home"));
  EXPECT_EQ(entries(), (QStringList{"[000]  Home", "[005]  Renamed"}));

  window->lstFavorites()->clearSelection();
  prompts.clear();
  // With nothing selected, Delete only shows a message.
  window->cmdDel_Click();
  EXPECT_EQ(prompts.last().text, QStringLiteral("Please select a favorite you want to delete..."));
}

TEST_F(FavoritesWindow, MovesSwapWithTheNeighbourEvenAFreeOneAndStopAtTheEnds) {
  use(0, QStringLiteral("First"));
  use(2, QStringLiteral("Two"));
  use(9, QStringLiteral("Last"));
  open();
  select(1);  // slot 2
  // Down swaps slot 2 with slot 3 even though slot 3 is free: 'Two' moves to 3, slot 2 becomes
  // empty, and the selection follows the entry.
  window->cmdDown_Click();
  EXPECT_EQ(entries(), (QStringList{"[000]  First", "[003]  Two", "[009]  Last"}));
  EXPECT_EQ(selected(), QStringLiteral("[003]  Two"));
  EXPECT_TRUE(Favorites[2].caption.isEmpty());
  // Three Ups take 'Two' from slot 3 to 2, then to 1, then into 0, swapping 'First' down to slot
  // 1.
  window->cmdUp_Click();
  window->cmdUp_Click();
  window->cmdUp_Click();
  EXPECT_EQ(entries(), (QStringList{"[000]  Two", "[001]  First", "[009]  Last"}));
  EXPECT_EQ(selected(), QStringLiteral("[000]  Two"));
  // At slot 0 Up does nothing, and at slot 9 Down does nothing; neither shows a message.
  window->cmdUp_Click();
  EXPECT_EQ(entries(), (QStringList{"[000]  Two", "[001]  First", "[009]  Last"}));
  select(2);
  window->cmdDown_Click();
  EXPECT_EQ(entries(), (QStringList{"[000]  Two", "[001]  First", "[009]  Last"}));
  EXPECT_EQ(prompts.count(), 0u);
  window->lstFavorites()->clearSelection();
  // Only a move with no selected entry brings a message.
  window->cmdUp_Click();
  EXPECT_EQ(prompts.last().text, QStringLiteral("Please select a favorite you want to move up..."));
}

TEST_F(FavoritesWindow, ThreeDotsAndGetCurrentPathTakeTheFolderAndItsName) {
  open();
  const QString chosen = folder(QStringLiteral("Chosen")).chopped(1);
  // The scripted picker returns this folder; the window takes it as the path and its last name as
  // the caption.
  prompts.answerFolder(chosen);
  window->cmdPath_Click();
  EXPECT_EQ(window->txtCaption()->text(), QStringLiteral("Chosen"));
  EXPECT_EQ(window->txtPath()->text(), chosen);
  EXPECT_EQ(prompts.last().kind, ScriptedPrompts::Kind::Folder);

  // The picker hands out only folders that exist: one gone meanwhile counts as cancelled.
  prompts.answerFolder(dir.filePath(QStringLiteral("vanished")));
  window->cmdPath_Click();
  EXPECT_EQ(prompts.last().kind, ScriptedPrompts::Kind::Folder);
  EXPECT_EQ(window->txtPath()->text(), chosen);

  // Get current path copies the global strSelFolder into the path box and, when that folder has a
  // name, into the caption too.
  window->txtCaption()->setText(QStringLiteral("Kept"));
  strSelFolder = QStringLiteral("/");
  window->cmdGetPath_Click();
  EXPECT_EQ(window->txtPath()->text(), QStringLiteral("/"));
  EXPECT_EQ(window->txtCaption()->text(), QStringLiteral("Kept")) << "the root has no name to take";
  // A folder given with a trailing '/' still yields its last real name as the caption.
  strSelFolder = folder(QStringLiteral("Browsed"));
  window->cmdGetPath_Click();
  EXPECT_EQ(window->txtCaption()->text(), QStringLiteral("Browsed"));
  EXPECT_EQ(window->txtPath()->text(), strSelFolder);
}

TEST_F(FavoritesWindow, ApplyWritesAndRebuildsTheMenuCancelRereadsTheCloseBoxKeepsEditsInMemory) {
  // The main window is registered under its name so the favorites window can find it and rebuild
  // its favorites menu.
  main = new MDIFormMain;
  FormRegistry::instance().adopt(QStringLiteral("MDIFormMain"), main);
  use(1, QStringLiteral("Kept"));
  // Writes slot 1 to the settings file, so the later Cancel has a saved table to read back.
  subWriteFavorites();

  // Close box after an Add: the table has it, the file and the menu do not.
  open();
  fill(QStringLiteral("New"), folder(QStringLiteral("New")));
  window->cmdAdd_Click();
  window->show();
  window->close();
  delete window;
  window = nullptr;
  EXPECT_FALSE(bitAppBusy);
  EXPECT_EQ(Favorites[0].caption, QStringLiteral("New"));
  // Finds the i-th action named mnuFavoritesFav in the main window.
  const auto menuItem = [this](int i) { return fctFindControlAs<QAction>(main, QStringLiteral("mnuFavoritesFav"), i); };
  ASSERT_NE(menuItem(0), nullptr);
  // Slot 0 holds 'New' in memory, but the menu was not rebuilt, so its item stays hidden.
  EXPECT_FALSE(menuItem(0)->isVisible());

  // Cancel (and Esc) drops it again.
  open();
  window->show();
  // Esc works as Cancel: the table is read back from the file, dropping 'New' and keeping 'Kept'.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(window, &escape);
  EXPECT_TRUE(Favorites[0].caption.isEmpty());
  EXPECT_EQ(Favorites[1].caption, QStringLiteral("Kept"));
  delete window;
  window = nullptr;

  // Apply keeps it in the file and shows it in the menu at once.
  open();
  fill(QStringLiteral("Applied"), folder(QStringLiteral("Applied")));
  window->cmdAdd_Click();
  // Apply writes the table to the settings file and rebuilds the menu at once, and closing clears
  // the busy flag.
  window->cmdApply_Click();
  EXPECT_FALSE(bitAppBusy);
  const IniDocument written = readIniFile(fctGetSettingsFile());
  // In the FAVORITES section each value's key is the three-digit slot number followed by the field
  // name, here '000Caption'.
  EXPECT_EQ(fctSettingsValue(written, QStringLiteral("FAVORITES"), QStringLiteral("000Caption")),
            QStringLiteral("Applied"));
  EXPECT_TRUE(menuItem(0)->isVisible());
  // The item text is '&' before the slot digit, then a colon and the caption.
  EXPECT_EQ(menuItem(0)->text(), QStringLiteral("&0: Applied"));
  // Emptying the table and reading the file back proves the value round-trips.
  Favorites = {};
  subReadFavorites();
  EXPECT_EQ(Favorites[0].caption, QStringLiteral("Applied"));
}
