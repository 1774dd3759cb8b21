/*
 * Builds the Favorites menu's twelve actions once from the fixed design, then refreshes the first
 * ten from the Favorites table. The two steps are linked only by the object names
 * "mnuFavoritesFav(i)", which the refresh finds again by index under the main window, so the items
 * must be created before any refresh.
 */
#include "core/FavoritesMenu.h"

#include <QAction>
#include <QMenu>

#include "core/AppError.h"
#include "core/Favorites.h"
#include "core/FormControls.h"
#include "core/FormRegistry.h"

namespace {
const QString kItemName = QStringLiteral("mnuFavoritesFav");
}

void subCreateFavoritesMenuItems(QMenu* mnuFavorites) {
  const auto& design = favoritesMenuDesign();
  for (int i = 0; i < kFavoritesMenuItemCount; ++i) {
    QAction* action = mnuFavorites->addAction(design[i].caption);
    action->setObjectName(QStringLiteral("%1(%2)").arg(kItemName).arg(i));
    action->setSeparator(design[i].separator);
    action->setShortcut(design[i].shortcut);
    // Favourite slots start hidden and disabled; only a later subBuildFavoritesMenu call shows the
    // ones the table fills.
    if (i < kFavoriteCount) {
      action->setEnabled(false);
      action->setVisible(false);
    }
  }
}

void subBuildFavoritesMenu() {
  ErrorScope scope;
  QWidget* main = fctMainWindow();
  if (!main) return;
  const auto items = fctFavoritesMenuItems();
  for (int i = 0; i < kFavoriteCount; ++i) {
    scope.run([&] {
      auto* action = fctFindControlAs<QAction>(main, kItemName, i);
      if (!action) return;
      action->setText(items[i].caption);
      // The folder is kept in the action's data, so a click can read it back apart from the
      // caption.
      action->setData(items[i].tag);
      action->setEnabled(items[i].enabled);
      action->setVisible(items[i].visible);
    });
  }
}
