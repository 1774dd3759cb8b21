#include <gtest/gtest.h>

#include "pictures/ThumbnailPaging.h"

using namespace ThumbnailPaging;

TEST(ThumbnailPaging, APageHoldsAtMostNineEntriesFromItsStart) {
  struct Case {
    int start, count, end;
  } cases[] = {
      {2, 5, 4},     // the 3rd of five: entries 3 to 5
      {0, 20, 8},    // 1 to 9
      {9, 20, 17},   // 10 to 18
      {11, 20, 19},  // 12 to 20
      {18, 26, 25},  // 19 to 26, eight entries
      {0, 9, 8},    {0, 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(pageEnd(c.start, c.count), c.end) << c.start << " of " << c.count;
}

TEST(ThumbnailPaging, NextShowsTheLastNineWhenFewerThanEightRemain) {
  EXPECT_EQ(nextStart(9, 20), 9);    // after 1-9: 10-18
  EXPECT_EQ(nextStart(18, 20), 11);  // two remain: 12-20
  EXPECT_EQ(nextStart(18, 26), 18);  // exactly eight remain: 19-26
  EXPECT_EQ(nextStart(20, 27), 18);  // seven remain: the last nine, 19-27
}

TEST(ThumbnailPaging, PreviousGoesNineBackFromTheFirstCellsEntry) {
  EXPECT_EQ(previousStart(QStringLiteral("15"), 20), 5);  // the page starting at entry 6
  EXPECT_EQ(previousStart(QStringLiteral("10"), 20), 0);
  EXPECT_EQ(previousStart(QStringLiteral("6"), 20), 0);
  EXPECT_EQ(previousStart(QString(), 20), 0);                  // a pasted or empty first cell
  EXPECT_EQ(previousStart(QStringLiteral("26/End"), 26), 16);  // the last entry alone
}

TEST(ThumbnailPaging, LabelsNameThePlaceTheEndAndTheFolder) {
  EXPECT_EQ(indexLabel(2, false), QStringLiteral("3"));
  EXPECT_EQ(indexLabel(41, true), QStringLiteral("42/End"));
  EXPECT_EQ(entryOfIndexLabel(QStringLiteral("42/End"), 42), 41);
  EXPECT_EQ(entryOfIndexLabel(QStringLiteral("7"), 42), 6);
  EXPECT_EQ(folderLabel(QStringLiteral("/home/pictures"), 12), QStringLiteral("Folder : /home/pictures  (12 Files)"));
}
