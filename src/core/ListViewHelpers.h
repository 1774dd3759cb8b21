#pragma once

class QTreeWidget;

// The index of the current item when it is also selected, else -1.
int fctGetListViewSelectedIndex(const QTreeWidget* list);

// Sorts by the clicked column, flipping that column's own direction on every click: the
// first click sorts descending, the next ascending, and so on. The selected item stays in
// view.
void subSortListViewByColumn(QTreeWidget* list, int column);
