#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <vector>

#include "core/QtPromptService.h"

namespace {

struct Ink {
  int top, bottom;  // one line of text, in the label's pixels
};

bool inkAt(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// The lines of text drawn in the picture, from top to bottom.
std::vector<Ink> inkLines(const QImage& image) {
  std::vector<Ink> lines;
  bool inside = false;
  for (int y = 0; y < image.height(); ++y) {
    bool any = false;
    for (int x = 0; x < image.width() && !any; ++x) any = inkAt(image, x, y);
    if (any && !inside) lines.push_back({y, y});
    if (any) lines.back().bottom = y;
    inside = any;
  }
  return lines;
}

// The first inked column of a line at or right of x.
int firstInk(const QImage& image, const Ink& line, int from) {
  for (int x = from; x < image.width(); ++x)
    for (int y = line.top; y <= line.bottom; ++y)
      if (inkAt(image, x, y)) return x;
  return -1;
}

}  // namespace

// Captions with one or two tabs, as File Info writes them: the values stand in one column
// whatever the font, since the captions were lined up for a narrower one.
TEST(MessageBoxText, ValuesAfterTabsStandInOneColumnAtEveryFontSize) {
  ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
  const QStringList captions = {QStringLiteral("Type: \t\t"),      QStringLiteral("Path: \t\t"),
                                QStringLiteral("Last Edited: \t"), QStringLiteral("Last Accessed: \t"),
                                QStringLiteral("Application: \t"), QStringLiteral("Width: \t\t"),
                                QStringLiteral("Color: \t\t")};
  QString text;
  for (const QString& caption : captions) text += caption + QStringLiteral("Xanadu 1024 & more\n\n");
  text.chop(2);
  const QFont previous = QApplication::font();
  for (int points : {8, 9, 10, 12}) {
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
    MessagePrompt prompt;
    prompt.title = QStringLiteral("File Info");
    prompt.text = text;
    auto box = QtPromptService::buildMessageBox(prompt, nullptr);
    box->show();
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    const QImage shot = label->grab().toImage();
    const std::vector<Ink> lines = inkLines(shot);
    ASSERT_EQ(lines.size(), size_t(captions.size())) << points << " points";
    const int left = firstInk(shot, lines.front(), 0);
    std::vector<int> values;
    for (size_t i = 0; i < lines.size(); ++i) {
      const QString caption = captions[qsizetype(i)].section(QLatin1Char('\t'), 0, 0).trimmed();
      values.push_back(firstInk(shot, lines[i], left + label->fontMetrics().horizontalAdvance(caption) + 2));
    }
    for (size_t i = 0; i < values.size(); ++i)
      EXPECT_NEAR(values[i], values.front(), 2) << points << " points, " << captions[qsizetype(i)].toStdString();
  }
  QApplication::setFont(previous);
}
