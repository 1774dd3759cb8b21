#include "core/TextFit.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>

#include "core/PathText.h"

namespace {

constexpr int kSmallestPointSize = 6;
// Below this the shortened path says nothing; it is left to be cut.
constexpr int kShortestPath = 9;
const char* const kWholePath = "glimWholePath";
const char* const kPathLength = "glimPathLength";
const char* const kShownPath = "glimShownPath";

void fitPathText(QLabel* label) {
  const QString path = label->property(kWholePath).toString();
  const int room = label->contentsRect().width() - 2 * label->margin();
  int length = label->property(kPathLength).toInt();
  QString shown = fctShortenText(path, length);
  while (label->fontMetrics().horizontalAdvance(shown) > room && length > kShortestPath)
    shown = fctShortenText(path, --length);
  label->setProperty(kShownPath, shown);
  label->setText(shown);
}

// Fits a path label again after a resize, unless its text was changed the ordinary way since.
class PathRefit : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && event->type() == QEvent::Resize && !label->text().isEmpty() &&
        label->text() == label->property(kShownPath).toString())
      fitPathText(label);
    return false;
  }
};

int neededWidth(const QWidget* control) {
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->sizeHint().width();
  if (auto* label = qobject_cast<const QLabel*>(control))
    return label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->frameWidth() + 2 * label->margin();
  return control->width();
}

}  // namespace

void subFitControlToText(QWidget* control, int rightLimit) {
  if (!control) return;
  const int room = qMax(control->width(), rightLimit - control->x());
  while (neededWidth(control) > room && control->font().pointSize() > kSmallestPointSize) {
    QFont smaller = control->font();
    smaller.setPointSize(smaller.pointSize() - 1);
    control->setFont(smaller);
  }
  if (neededWidth(control) > control->width()) control->resize(qMin(neededWidth(control), room), control->height());
}

void subSetPathText(QLabel* label, const QString& path, int maxLength) {
  if (!label) return;
  if (!label->property(kWholePath).isValid()) label->installEventFilter(new PathRefit(label));
  label->setProperty(kWholePath, path);
  label->setProperty(kPathLength, maxLength);
  fitPathText(label);
}
