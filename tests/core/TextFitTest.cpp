#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QWidget>

#include "core/TextFit.h"

namespace {
const QString kLongPath = QStringLiteral("/home/anna/Pictures/holidays/2024 summer by the sea/meadow.jpg");
}

TEST(TextFitTest, APathLabelShortensTheUsualWayThenToItsWidthAndFitsAgainWhenResized) {
  QWidget window;
  QLabel label(&window);
  label.setGeometry(0, 0, 1000, 20);
  window.show();  // a hidden label hears of its resize only when shown
  subSetPathText(&label, kLongPath, 50);
  EXPECT_EQ(label.text().size(), 24 + 3 + 24);  // (50 - 3) / 2 rounded half to even on each side
  EXPECT_TRUE(label.text().startsWith(QLatin1String("/home/anna/")));
  EXPECT_TRUE(label.text().endsWith(QLatin1String("/meadow.jpg")));

  label.resize(120, 20);
  EXPECT_LT(label.text().size(), 51);
  EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.contentsRect().width());
  EXPECT_TRUE(label.text().contains(QLatin1String("...")));

  // A label cleared since stays empty.
  label.clear();
  label.resize(300, 20);
  EXPECT_TRUE(label.text().isEmpty());
}

TEST(TextFitTest, AnOptionGrowsToItsTextUpToTheLimitThenTakesASmallerFont) {
  QWidget window;
  QFont font = window.font();
  font.setPointSize(8);
  window.setFont(font);
  QCheckBox option(QStringLiteral("Show picture in default window"), &window);
  option.setGeometry(10, 0, 40, 16);
  subFitControlToText(&option, 1000);
  EXPECT_EQ(option.x(), 10);
  EXPECT_EQ(option.width(), option.sizeHint().width());
  EXPECT_EQ(option.font().pointSize(), 8);

  QCheckBox cramped(QStringLiteral("Show picture in default window"), &window);
  cramped.setGeometry(10, 20, 40, 16);
  const int roomy = cramped.sizeHint().width();
  subFitControlToText(&cramped, 10 + roomy - 10);
  EXPECT_LT(cramped.font().pointSize(), 8);
  EXPECT_LE(cramped.width(), roomy - 10);
  EXPECT_GE(cramped.width(), cramped.sizeHint().width());
}
