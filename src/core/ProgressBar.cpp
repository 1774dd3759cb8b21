#include "core/ProgressBar.h"

#include <QApplication>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
QColor fromBgr(int64_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }
int64_t toBgr(const QColor& c) { return c.red() | c.green() << 8 | c.blue() << 16; }
}  // namespace

ProgressBar::ProgressBar(QWidget* parent) : QFrame(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  model_.setSystemColors([this](int index) -> std::optional<int64_t> {
    switch (index) {
      case 0x0D: return toBgr(palette().color(QPalette::Highlight));
      case 0x0F: return toBgr(palette().color(QPalette::Button));
      default: return std::nullopt;
    }
  });
  model_.onPropertyChanged = [this](const QString& name) { emit propertyChanged(name); };
  model_.onWindowChanged = [this](bool recreated) { syncWindow(recreated); };
  model_.readProperties({});
}

void ProgressBar::syncWindow(bool recreated) {
  const auto& state = model_.window();
  if (recreated) {
    delete window_;
    window_ = nullptr;
    bar_ = nullptr;
    if (state) {
      window_ = new QFrame(this);
      auto* inner = new QVBoxLayout(window_);
      inner->setContentsMargins(0, 0, 0, 0);
      bar_ = new QProgressBar(window_);
      bar_->setTextVisible(false);
      inner->addWidget(bar_);
      layout()->addWidget(window_);
    }
  }
  setFrameStyle(model_.clientEdge() ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
  setLineWidth(model_.clientEdge() ? 2 : 0);
  if (!state || !bar_) return;
  window_->setFrameStyle(state->staticEdge ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  bar_->setOrientation(state->vertical ? Qt::Vertical : Qt::Horizontal);
  // QProgressBar paints at once, outside any event turn, each time a change shows: a round
  // trip to the display each, and long work moves the bar thousands of times between two
  // turns. With its updates held the bar is painted with its window at the next turn.
  const bool painting = bar_->updatesEnabled();
  bar_->setUpdatesEnabled(false);
  if (state->min == state->max) {
    // Qt turns a range of one value into a moving "busy" bar; the control's bar stays empty.
    bar_->setRange(0, 1);
    bar_->setValue(0);
  } else {
    // The window's position is already within its range; minimum first keeps Qt from
    // refusing a value while the range moves.
    bar_->setRange(std::min(state->min, state->max), std::max(state->min, state->max));
    bar_->setValue(state->position);
  }
  bar_->setUpdatesEnabled(painting);
  QPalette colors = bar_->palette();
  const QPalette standard = QApplication::palette(bar_);
  colors.setColor(QPalette::Highlight,
                  state->barColor < 0 ? standard.color(QPalette::Highlight) : fromBgr(state->barColor));
  colors.setColor(QPalette::Base, state->backColor < 0 ? standard.color(QPalette::Base) : fromBgr(state->backColor));
  bar_->setPalette(colors);
}
