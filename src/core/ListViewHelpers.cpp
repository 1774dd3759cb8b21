/*
 * Helpers for a QTreeWidget used as a flat list: the top-level index of the selected current row,
 * and column sorting whose per-column direction lives on the header item.
 */
#include "core/ListViewHelpers.h"

#include <QTreeWidget>

#include "core/AppError.h"

namespace {
// Each column header keeps its direction: 0 ascending, 1 descending; none counts as 0.
constexpr int kSortDirectionRole = Qt::UserRole + 1;
}  // namespace

int fctGetListViewSelectedIndex(const QTreeWidget* list) {
  if (!list) return -1;
  QTreeWidgetItem* item = list->currentItem();
  if (!item || !item->isSelected()) return -1;
  // A current item nested under another gives -1 here too.
  return list->indexOfTopLevelItem(item);
}

void subSortListViewByColumn(QTreeWidget* list, int column) {
  if (!list || column < 0 || column >= list->columnCount()) return;
  ErrorScope scope;
  scope.run([&] {
    QTreeWidgetItem* header = list->headerItem();
    // A column never clicked reads 0, so its first click stores 1 and sorts descending.
    const int direction = header->data(column, kSortDirectionRole).toInt() == 0 ? 1 : 0;
    header->setData(column, kSortDirectionRole, direction);
    const Qt::SortOrder order = direction == 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    list->sortByColumn(column, order);
    list->setSortingEnabled(true);
    // When the current item is not selected, the first selected item is scrolled to instead.
    QTreeWidgetItem* selected = list->currentItem();
    if (!selected || !selected->isSelected()) {
      const QList<QTreeWidgetItem*> items = list->selectedItems();
      selected = items.isEmpty() ? nullptr : items.first();
    }
    if (selected) list->scrollToItem(selected);
  });
}
