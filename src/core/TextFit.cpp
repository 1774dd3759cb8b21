/*
 * Widens controls whose captions are cut, and shortens paths shown in labels. Its state lives in
 * dynamic properties on the widgets: each path label keeps its whole path, its length limit and
 * the text shown, and each window keeps a fitted flag. subFitCaptionsOnFirstShow installs an
 * application-wide filter once. On a window's first Show that filter calls subFitCaptions, which
 * walks the window's visible controls and grows each that is too narrow through
 * subFitControlToText, up to roomEnd. subSetPathText stores the path, attaches a PathRefit filter,
 * and fitPathText picks a shortened text that fits.
 */
#include "core/TextFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "core/PathText.h"

namespace {

// Below this the shortened path says nothing; it is left to be cut.
constexpr int kShortestPath = 9;
const char* const kWholePath = "glimWholePath";
const char* const kPathLength = "glimPathLength";
const char* const kShownPath = "glimShownPath";
const char* const kCaptionsFitted = "glimCaptionsFitted";

// Starts at the stored limit and drops one character at a time until the text fits or the length
// reaches 9. With a limit of 40 that is too wide at 40 and 39, the label shows the 38-character
// form.
void fitPathText(QLabel* label) {
  const QString path = label->property(kWholePath).toString();
  const int room = label->contentsRect().width() - 2 * label->margin();
  int length = label->property(kPathLength).toInt();
  QString shown = fctShortenText(path, length);
  while (label->fontMetrics().horizontalAdvance(shown) > room && length > kShortestPath)
    shown = fctShortenText(path, --length);
  // The shown text is remembered so PathRefit can tell that the label still shows its path and not
  // a text set some other way.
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
    // Returning false lets the resize still reach the label itself.
    return false;
  }
};

// Wrapping labels, editable or empty combo boxes and other widgets report their current width, so
// they never count as too narrow.
int neededWidth(const QWidget* control) {
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->sizeHint().width();
  if (auto* label = qobject_cast<const QLabel*>(control))
    return label->wordWrap() ? control->width() : label->sizeHint().width();
  if (auto* combo = qobject_cast<const QComboBox*>(control)) {
    // What the closed box shows: its current entry beside the arrow.
    if (combo->isEditable() || combo->currentText().isEmpty()) return control->width();
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QSize text(combo->fontMetrics().horizontalAdvance(combo->currentText()), combo->fontMetrics().height());
    // The style adds the frame and the arrow to the size of the current entry's text.
    return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo).width();
  }
  return control->width();
}

bool fittable(const QWidget* control) {
  if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control)) return true;
  if (auto* combo = qobject_cast<const QComboBox*>(control)) return !combo->isEditable();
  auto* label = qobject_cast<const QLabel*>(control);
  // Path labels are left out because they shorten themselves instead of growing.
  return label && !label->text().isEmpty() && !label->wordWrap() && label->textFormat() != Qt::RichText &&
         !label->property(kWholePath).isValid();
}

// Inside a combo box, a spin box or a scroll area the controls belong to it.
bool partOfCompound(const QWidget* control, const QWidget* window) {
  // The search stops at the window, so only containers inside the window count.
  for (const QWidget* w = control->parentWidget(); w && w != window; w = w->parentWidget())
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QAbstractScrollArea*>(w))
      return true;
  return false;
}

// The left edge of the nearest control to the right of this one on its row, or the parent's
// right edge.
int roomEnd(const QWidget* control) {
  const QWidget* parent = control->parentWidget();
  int limit = parent->contentsRect().right() + 1;
  const QRect own = control->geometry();
  for (const QObject* object : parent->children()) {
    auto* sibling = qobject_cast<const QWidget*>(object);
    if (!sibling || sibling == control || sibling->isWindow() || !sibling->isVisibleTo(parent)) continue;
    const QRect other = sibling->geometry();
    // Only siblings that start to the right of this control and overlap its rows vertically limit
    // its growth.
    if (other.x() <= own.x() || other.bottom() < own.top() || other.top() > own.bottom()) continue;
    // This keeps a 2-pixel gap: a sibling at x = 200 limits the control to 198.
    limit = qMin(limit, other.x() - 2);
  }
  return limit;
}

class FitOnFirstShow final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    // The flag keeps fitting to the first Show, so hiding and showing a window again does not grow
    // its controls twice.
    if (!window->isWindow() || window->property(kCaptionsFitted).toBool()) return false;
    window->setProperty(kCaptionsFitted, true);
    subFitCaptions(window);
    return false;
  }
};

}  // namespace

void subFitCaptions(QWidget* window) {
  if (!window) return;
  for (QWidget* control : window->findChildren<QWidget*>()) {
    if (control->isWindow() || !control->isVisibleTo(window) || !fittable(control) || partOfCompound(control, window))
      continue;
    if (neededWidth(control) > control->width()) subFitControlToText(control, roomEnd(control));
  }
}

void subFitCaptionsOnFirstShow() {
  // Static so that repeated calls install one filter. It is parented to the application and goes
  // with it.
  static FitOnFirstShow* filter = nullptr;
  if (filter || !QCoreApplication::instance()) return;
  filter = new FitOnFirstShow(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

void subFitControlToText(QWidget* control, int rightLimit) {
  if (!control) return;
  // The room is never below the current width, so a limit left of the control's right edge does
  // not shrink it. For example, with x = 100, width 80, a needed width of 120 and a limit of 300,
  // the room is 200 and the control becomes 120 wide.
  const int room = qMax(control->width(), rightLimit - control->x());
  if (neededWidth(control) > control->width()) control->resize(qMin(neededWidth(control), room), control->height());
}

void subSetPathText(QLabel* label, const QString& path, int maxLength) {
  if (!label) return;
  // A label that already holds a whole path already has its PathRefit, so calling again adds no
  // second filter.
  if (!label->property(kWholePath).isValid()) label->installEventFilter(new PathRefit(label));
  label->setProperty(kWholePath, path);
  label->setProperty(kPathLength, maxLength);
  fitPathText(label);
}
