/*
 * Tests the helpers that fit text to controls: shortening a path in a label, widening a checkbox
 * to its text up to a right-hand limit, growing captions to the next control on their row, and the
 * scale that enlarges designed geometry for wider fonts. They depend on real font metrics, so
 * widths are compared against sizeHint and fontMetrics rather than fixed numbers.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QWidget>

#include "core/TextFit.h"
#include "core/Twips.h"

namespace {
// 62 characters, more than the 50 allowed below, so the first call must cut it.
const QString kLongPath = QStringLiteral("/home/anna/Pictures/holidays/2024 summer by the sea/meadow.jpg");
}

TEST(TextFitTest, APathLabelShortensTheUsualWayThenToItsWidthAndFitsAgainWhenResized) {
  QWidget window;
  QLabel label(&window);
  label.setGeometry(0, 0, 1000, 20);
  window.show();  // a hidden label hears of its resize only when shown
  // Shortens to 50 characters by keeping both ends of the path around three dots.
  subSetPathText(&label, kLongPath, 50);
  EXPECT_EQ(label.text().size(), 24 + 3 + 24);  // (50 - 3) / 2 rounded half to even on each side
  EXPECT_TRUE(label.text().startsWith(QLatin1String("/home/anna/")));
  EXPECT_TRUE(label.text().endsWith(QLatin1String("/meadow.jpg")));

  label.resize(120, 20);
  // At 120 pixels it is the width, not the character count, that limits the text: the text must
  // fit the contents rect and still carry the dots.
  EXPECT_LT(label.text().size(), 51);
  EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.contentsRect().width());
  EXPECT_TRUE(label.text().contains(QLatin1String("...")));

  // A label cleared since stays empty.
  label.clear();
  // A resize after clear does not bring the path back.
  label.resize(300, 20);
  EXPECT_TRUE(label.text().isEmpty());
}

TEST(TextFitTest, AnOptionGrowsToItsTextUpToTheLimitAndKeepsItsFont) {
  QWidget window;
  QFont font = window.font();
  font.setPointSize(8);
  window.setFont(font);
  QCheckBox option(QStringLiteral("Show picture in default window"), &window);
  option.setGeometry(10, 0, 40, 16);
  // A limit of 1000 lies far to the right, so the box grows to its full size hint and keeps its x
  // and its 8-point font.
  subFitControlToText(&option, 1000);
  EXPECT_EQ(option.x(), 10);
  EXPECT_EQ(option.width(), option.sizeHint().width());
  EXPECT_EQ(option.font().pointSize(), 8);

  QCheckBox cramped(QStringLiteral("Show picture in default window"), &window);
  cramped.setGeometry(10, 20, 40, 16);
  const int roomy = cramped.sizeHint().width();
  // A right limit of 10 + roomy - 10 with x at 10 leaves a width of roomy - 10, ten pixels short
  // of the text.
  subFitControlToText(&cramped, 10 + roomy - 10);
  // A smaller font than its neighbours' would read worse than the cut: the font stays.
  EXPECT_EQ(cramped.font().pointSize(), 8);
  EXPECT_EQ(cramped.width(), roomy - 10);
}

TEST(TextFitTest, AWindowsCutCaptionsGrowToTheNextControlOnTheirRowOrTheirParentsEdge) {
  QWidget window;
  window.resize(400, 100);
  QLabel beforeBox(QStringLiteral("Enter a rather long name:"), &window);
  beforeBox.setGeometry(10, 10, 40, 20);
  QWidget box(&window);
  box.setGeometry(120, 12, 100, 20);
  QWidget belowRow(&window);  // on another row: no limit
  belowRow.setGeometry(60, 60, 20, 20);
  QCheckBox lastOnRow(QStringLiteral("Confirm deleting the clipboard's content"), &window);
  lastOnRow.setGeometry(10, 40, 50, 16);
  QLabel wrapping(QStringLiteral("A wrapping text is left to its own lines"), &window);
  wrapping.setWordWrap(true);
  wrapping.setGeometry(300, 10, 30, 40);
  QFont font = window.font();
  font.setPointSize(9);
  // The font is set after the controls are built, so subFitCaptions measures them at 9 points.
  window.setFont(font);

  subFitCaptions(&window);

  // The limit is the box's left edge 120, minus a 2-pixel gap, minus the label's own x of 10.
  EXPECT_EQ(beforeBox.width(), qMin(beforeBox.sizeHint().width(), 120 - 2 - 10));
  // Nothing lies to its right on its row, so the limit is the parent's width 400 minus its x of
  // 10.
  EXPECT_EQ(lastOnRow.width(), qMin(lastOnRow.sizeHint().width(), 400 - 10));
  EXPECT_GT(lastOnRow.width(), 60);
  // A word-wrapping label keeps its width.
  EXPECT_EQ(wrapping.width(), 30);
  EXPECT_EQ(beforeBox.font().pointSize(), 9);
}

TEST(TextFitTest, DialogGeometryGrowsByTheFontsAverageCharacterWidthNeverBelowTheDrawnSize) {
  // The scale is the measured average character width divided by kDesignCharWidth, never less than
  // 1.
  EXPECT_DOUBLE_EQ(fctDesignScaleFor(kDesignCharWidth), 1.0);
  EXPECT_DOUBLE_EQ(fctDesignScaleFor(kDesignCharWidth - 1), 1.0);  // a narrower font keeps the drawn sizes
  EXPECT_DOUBLE_EQ(fctDesignScaleFor(kDesignCharWidth * 1.25), 1.25);

  const QFont before = QApplication::font();
  QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  const double nine = fctDesignScale();
  QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
  const double ten = fctDesignScale();
  const int tenPointWidth = designPixels(1500);
  // The application font is restored before the checks run, so later tests see the original font.
  QApplication::setFont(before);
  EXPECT_GT(nine, 1.1);
  EXPECT_GT(ten, nine);  // measured again when the font changes
  // 1500 twips is 100 pixels at scale 1, so the scaled width comes to about 100 times the scale.
  EXPECT_NEAR(tenPointWidth, 100 * ten, 0.5);
}
