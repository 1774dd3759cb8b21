/*
 * Checks two list-view helpers against a fresh two-column tree for each test: sorting by a clicked
 * column, where each column keeps its own direction, and reading the selected row's index as the
 * rows move.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTreeWidget>

#include "core/ListViewHelpers.h"

namespace {

class ListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list.setColumnCount(2);
    // Rows go in as b, a, c so that neither sort direction matches the inserted order.
    for (const auto& [name, size] : {std::pair{"b", "2"}, std::pair{"a", "3"}, std::pair{"c", "1"}})
      new QTreeWidgetItem(&list, QStringList{QString::fromUtf8(name), QString::fromUtf8(size)});
  }
  QString column(int c) const {
    QString out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) out += list.topLevelItem(i)->text(c);
    return out;
  }
  QTreeWidget list;
};

TEST_F(ListViewTest, EachClickFlipsTheColumnsOwnDirectionStartingDescending) {
  const struct {
    int clicked;
    int shownColumn;
    const char* order;
    Qt::SortOrder indicator;
  } clicks[] = {
      {0, 0, "cba", Qt::DescendingOrder}, {0, 0, "abc", Qt::AscendingOrder}, {0, 0, "cba", Qt::DescendingOrder},
      {1, 1, "321", Qt::DescendingOrder}, {0, 0, "abc", Qt::AscendingOrder}, {1, 1, "123", Qt::AscendingOrder},
  };
  // Column 0 flips cba, abc, cba. Column 1 then starts descending (321). Back on column 0, it
  // flips from its own last direction, descending, to ascending, and column 1 likewise flips to
  // 123.
  int step = 0;
  for (const auto& c : clicks) {
    subSortListViewByColumn(&list, c.clicked);
    EXPECT_EQ(column(c.shownColumn), QString::fromUtf8(c.order)) << "click " << step;
    EXPECT_EQ(list.sortColumn(), c.clicked);
    EXPECT_EQ(list.header()->sortIndicatorOrder(), c.indicator);
    ++step;
  }
  EXPECT_TRUE(list.isSortingEnabled());
  subSortListViewByColumn(&list, 5);  // no such column: nothing happens
  EXPECT_EQ(column(1), QStringLiteral("123"));
}

TEST_F(ListViewTest, SelectedIndexIsTheCurrentItemWhenItIsSelected) {
  EXPECT_EQ(fctGetListViewSelectedIndex(&list), -1);
  QTreeWidgetItem* a = list.topLevelItem(1);
  list.setCurrentItem(a);
  EXPECT_EQ(fctGetListViewSelectedIndex(&list), 1);
  subSortListViewByColumn(&list, 0);  // descending: c b a
  // The current item a moves from row 1 to row 2 and the index follows it.
  EXPECT_EQ(fctGetListViewSelectedIndex(&list), 2);
  a->setSelected(false);
  EXPECT_EQ(fctGetListViewSelectedIndex(&list), -1);
  EXPECT_EQ(fctGetListViewSelectedIndex(nullptr), -1);
}

}  // namespace
