/*
 * Tests how cPalette reads colour text files. Each case writes its text into one temporary file
 * through the fixture and loads it. The cases expect lines split on "\r\n" and fields split on
 * single spaces, with only three-field lines kept as 1-based entries. Bad values and missing files
 * must throw AppError.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/AppError.h"
#include "effects/cPalette.h"

namespace {

class PaletteFile : public ::testing::Test {
 protected:
  // The same file name is reused and WriteOnly truncates it, so each load sees only the newest
  // content.
  QString write(const QByteArray& content) {
    const QString path = dir_.filePath(QStringLiteral("colours.pal"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
  }
  QTemporaryDir dir_;
};

}  // namespace

TEST_F(PaletteFile, ReadsColourLinesAndSkipsOthers) {
  // Extra spaces make empty fields, so the third case yields 0. With bare "\n" endings the whole
  // text is one five-field line, which also yields 0.
  struct Case {
    QByteArray content;
    int count;
  } cases[] = {
      {"255 0 0\r\n0 255 0\r\n0 0 255\r\n", 3},
      {"JASC-PAL\r\n0100\r\n2\r\n1 2 3\r\n4 5 6", 2},
      {"1  2 3\r\n4 5 6 \r\n 7 8 9\r\n1 2\r\n", 0},
      {"1 2 3\n4 5 6\n", 0},
      {"1 2 3", 1},
      {"", 0},
      {"1.5 2.5 0.4\r\n", 1},
  };
  for (const Case& c : cases) {
    cPalette palette;
    EXPECT_TRUE(palette.LoadFromFile(write(c.content))) << c.content.constData();
    EXPECT_EQ(palette.Count(), c.count) << c.content.constData();
  }
  cPalette palette;
  palette.LoadFromFile(write("255 0 0\r\n0 255 0\r\n0 0 255\r\n"));
  EXPECT_EQ(palette.Red(1), 255);
  EXPECT_EQ(palette.Blue(3), 255);
  EXPECT_EQ(palette.Green(1), 0);
  // A reload replaces the earlier entries rather than appending to them.
  palette.LoadFromFile(write("Title\r\n9 8 7\r\n"));
  EXPECT_EQ(palette.Count(), 1);
  EXPECT_EQ(palette.Red(1), 9);
  // Half values round to even: 1.5 and 2.5 both give 2.
  palette.LoadFromFile(write("1.5 2.5 0.4\r\n"));
  EXPECT_EQ(palette.Red(1), 2);
  EXPECT_EQ(palette.Green(1), 2);
  EXPECT_EQ(palette.Blue(1), 0);
}

TEST_F(PaletteFile, BadColourFailsAndKeepsTheEarlierLines) {
  // Each bad third line must throw. The two lines before it stay loaded, and 7 8 9 after it is
  // never reached.
  for (const QByteArray& bad : {QByteArray("256 0 0"), QByteArray("red 0 0"), QByteArray("-1 0 0"),
                                QByteArray("nan 0 0"), QByteArray("0 -nan 0"), QByteArray("0 0 inf")}) {
    cPalette palette;
    try {
      palette.LoadFromFile(write("1 2 3\r\n4 5 6\r\n" + bad + "\r\n7 8 9\r\n"));
      ADD_FAILURE() << bad.constData();
    } catch (const AppError& e) {
      EXPECT_NE(e.number, 0);
    }
    EXPECT_EQ(palette.Count(), 2) << bad.constData();
  }
}

// A failed open must also discard the entry loaded before it.
TEST_F(PaletteFile, MissingFileEmptiesThePalette) {
  cPalette palette;
  palette.LoadFromFile(write("1 2 3\r\n"));
  try {
    palette.LoadFromFile(dir_.filePath(QStringLiteral("missing.pal")));
    ADD_FAILURE();
  } catch (const AppError& e) {
    EXPECT_EQ(e.number, 53);
  }
  EXPECT_EQ(palette.Count(), 0);
}

TEST_F(PaletteFile, IndexOutsideTheEntriesFails) {
  cPalette palette;
  palette.LoadFromFile(write("1 2 3\r\n"));
  for (int index : {0, 2, -1}) {
    try {
      (void)palette.Red(index);
      ADD_FAILURE() << index;
    } catch (const AppError& e) {
      EXPECT_EQ(e.number, 9);
    }
  }
}

// 1 1 1 is equally far from both entries and gets 1, so a tie keeps the earlier entry.
TEST_F(PaletteFile, ClosestIndex) {
  cPalette palette;
  EXPECT_EQ(palette.ClosestIndex(1, 1, 1), 0);
  palette.LoadFromFile(write("0 0 0\r\n2 2 2\r\n"));
  EXPECT_EQ(palette.ClosestIndex(1, 1, 1), 1);
  EXPECT_EQ(palette.ClosestIndex(2, 2, 2), 2);
  EXPECT_EQ(palette.ClosestIndex(3, 2, 2), 2);
  // The farthest possible entry is still an answer.
  palette.LoadFromFile(write("255 255 255\r\n"));
  EXPECT_EQ(palette.ClosestIndex(0, 0, 0), 1);
}

// Empty items are kept. A multi-character separator splits only where it occurs whole, so "b\nc"
// stays one item.
TEST(PaletteSplit, EmptyItemsCount) {
  EXPECT_EQ(cPalette::subSplitString(QString(), QStringLiteral(" ")), QStringList({QString()}));
  EXPECT_EQ(cPalette::subSplitString(QStringLiteral(" a  b "), QStringLiteral(" ")),
            QStringList({"", "a", "", "b", ""}));
  EXPECT_EQ(cPalette::subSplitString(QStringLiteral("a\r\nb\nc"), QStringLiteral("\r\n")), QStringList({"a", "b\nc"}));
}
