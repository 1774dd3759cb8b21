/*
 * Keeps the progress-bar control's properties and mirrors them onto an optional
 * ProgressWindowState that stands for the system window. Each setter stores its value, sends it to
 * the window when one exists, and reports the property's name through onPropertyChanged. Every
 * change sent to the window counts in messages and is reported through onWindowChanged, which the
 * widget uses to redraw. Changing Orientation or Smooth rebuilds the window and sends every stored
 * value again. readProperties and writeProperties load and save the settings, leaving out those
 * equal to their defaults.
 */
#include "core/ProgressBarModel.h"

#include <algorithm>

#include "core/RuntimeErrors.h"

void ProgressWindowState::setRange(int32_t newMin, int32_t newMax) {
  min = newMin;
  max = newMax;
  // The range may be given reversed; the clamp uses its lower and higher end, so with min 100 and
  // max 0 a position of 150 becomes 100.
  position = std::clamp(position, std::min(min, max), std::max(min, max));
}

void ProgressWindowState::setPosition(int32_t newPosition) {
  position = std::clamp(newPosition, std::min(min, max), std::max(min, max));
}

void ProgressWindowState::stepIt() {
  // The system's bar starts over from the beginning once a step passes the end.
  const int64_t next = int64_t(position) + step;
  position = next > max ? min : next < min ? max : int32_t(next);
}

double ProgressWindowState::filled() const {
  // An empty or reversed range counts as empty. Otherwise position 25 in 0 to 100 gives 0.25, and
  // the 64-bit differences keep a range such as INT32_MIN to INT32_MAX from overflowing.
  if (max <= min) return 0;
  return double(int64_t(position) - min) / double(int64_t(max) - min);
}

namespace {
constexpr int32_t kSavedBorderStyle = 1;
constexpr int32_t kSavedMin = 0;
constexpr int32_t kSavedMax = 100;
constexpr int32_t kSavedStep = 1;
}  // namespace

ProgressBarModel::ProgressBarModel() = default;

void ProgressBarModel::changed(const char* property) {
  if (onPropertyChanged) onPropertyChanged(QString::fromLatin1(property));
}

void ProgressBarModel::windowChanged(bool recreated) {
  if (!window_) return;
  ++window_->messages;
  if (onWindowChanged) onWindowChanged(recreated);
}

int64_t ProgressBarModel::translateColor(int64_t color) const {
  // A top byte of zero means the value is already BGR. A top byte of 0x80 with the middle two
  // bytes zero is a system colour indexed by the low byte: kHighlight 0x8000000D asks
  // systemColors_ for 0x0D. Anything else, an unknown index, or no systemColors_ gives -1, the
  // window's default colour; a negative input such as -1 has top byte 0xFF and lands there too.
  const uint32_t value = uint32_t(color);
  if ((value & 0xFF000000u) == 0) return value;
  if ((value & 0xFF000000u) == 0x80000000u && (value & 0x00FFFF00u) == 0 && systemColors_)
    if (const auto bgr = systemColors_(int(value & 0xFF))) return *bgr;
  return -1;
}

uint32_t ProgressBarModel::packRange16(int32_t min, int32_t max) {
  // Each end keeps only its low 16 bits: min 0 and max 100 give 0x00640000.
  return (uint32_t(max) & 0xFFFFu) << 16 | (uint32_t(min) & 0xFFFFu);
}

void ProgressBarModel::sendRange() {
  if (!window_) return;
  // A window that takes 32-bit ranges gets min_ and max_ whole; when it kept them, no 16-bit
  // message follows.
  if (range32_) {
    window_->setRange(min_, max_);
    windowChanged();
    if (window_->min == min_ && window_->max == max_) return;
  } else {
    window_->min = 0;  // an old window ignores the 32-bit message
    window_->max = 100;
  }
  // An old common control: the range in 16 bits each.
  const uint32_t packed = packRange16(min_, max_);
  // The halves are read back as signed 16-bit values, so ends beyond that range wrap: 0 to 40000
  // arrives as 0 to -25536, and setRange then clamps the position between -25536 and 0.
  window_->setRange(int16_t(packed & 0xFFFF), int16_t(packed >> 16));
  windowChanged();
}

void ProgressBarModel::setWindowSupportsRange32(bool supported) { range32_ = supported; }

void ProgressBarModel::createWindow() {
  // Any previous window goes first and is reported as recreated. Each new window gets the next
  // handle, so hwnd() changes with every rebuild.
  destroyWindow();
  ProgressWindowState state;
  state.handle = nextHandle_++;
  state.vertical = orientation_ == 1;
  state.smooth = smooth_;
  window_ = state;
  // The stored position is clamped to the new window's default 0 to 100 range here; recreateWindow
  // sends the real range afterwards.
  window_->setPosition(position_);
  windowChanged(true);
}

void ProgressBarModel::destroyWindow() {
  if (!window_) return;
  window_.reset();
  if (onWindowChanged) onWindowChanged(true);
}

void ProgressBarModel::recreateWindow() {
  const int32_t border = borderStyle_, position = position_;
  const int64_t back = backColor_, fore = foreColor_;
  createWindow();
  sendRange();
  // Setting each stored value to -1 first keeps its setter from returning early on an equal value.
  // That way position, border and both colours reach the new window, and each is also reported as
  // changed.
  position_ = -1;
  setPosition(position);
  borderStyle_ = -1;
  setBorderStyle(border);
  backColor_ = -1;
  setBackColor(back);
  foreColor_ = -1;
  setForeColor(fore);
}

void ProgressBarModel::setOrientation(int32_t value) {
  if (value == orientation_) return;
  orientation_ = value;
  // Only an existing window is rebuilt; without one, the value waits for the next createWindow.
  if (window_) recreateWindow();
  changed("Orientation");
}

void ProgressBarModel::setSmooth(bool value) {
  if (value == smooth_) return;
  smooth_ = value;
  if (window_) recreateWindow();
  changed("Smooth");
}

void ProgressBarModel::setMin(int32_t value) {
  if (value == min_) return;
  min_ = value;
  // sendRange does nothing without a window; the property notice still follows.
  sendRange();
  changed("Min");
}

void ProgressBarModel::setMax(int32_t value) {
  if (value == max_) return;
  max_ = value;
  sendRange();
  changed("Max");
}

void ProgressBarModel::setBorderStyle(int32_t value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  // A style of 2 is the control's own sunken edge, 1 is the window's thin border, and any other
  // value gives neither.
  clientEdge_ = value == 2;
  if (window_) {
    window_->staticEdge = value == 1;
    windowChanged();
  } else if (onWindowChanged) {
    onWindowChanged(false);  // the control's own edge changed
  }
  changed("BorderStyle");
}

void ProgressBarModel::setBackColor(int64_t value) {
  if (value == backColor_) return;
  backColor_ = value;
  if (window_) {
    // The raw value is stored, and only its translation goes to the window.
    window_->backColor = translateColor(value);
    windowChanged();
  }
  changed("BackColor");
}

void ProgressBarModel::setForeColor(int64_t value) {
  if (value == foreColor_) return;
  foreColor_ = value;
  if (window_) {
    window_->barColor = translateColor(value);
    windowChanged();
  }
  changed("ForeColor");
}

void ProgressBarModel::setPosition(int32_t value) {
  if (value == position_) return;
  position_ = value;
  if (window_) {
    window_->setPosition(value);
    windowChanged();
  }
  changed("Position");
}

void ProgressBarModel::setStep(int32_t value) {
  if (value == step_) return;
  step_ = value;
  if (window_) {
    window_->step = value;
    windowChanged();
  }
  changed("Step");
}

void ProgressBarModel::StepIt() {
  // With a window, only the window's position moves and wraps; position_ and the Position notice
  // stay as they were.
  if (window_) {
    window_->stepIt();
    windowChanged();
    return;
  }
  const int64_t next = int64_t(position_) + step_;
  // Without a window, the stored position grows by step with no wrapping, and an overflow throws
  // before anything changes: position INT32_MAX with step 1 throws.
  if (next > INT32_MAX || next < INT32_MIN) throw runtimeError(6);
  setPosition(int32_t(next));
}

void ProgressBarModel::initNewInstance(int64_t containerBackColor) {
  // Smooth and Orientation are set before createWindow so that the new window is built with them.
  setSmooth(false);
  setOrientation(0);
  createWindow();
  setBorderStyle(1);
  // Because it is assigned directly, the container's colour is neither sent to the window nor
  // reported as changed.
  backColor_ = containerBackColor;
}

void ProgressBarModel::readProperties(const SavedProperties& saved) {
  const auto get = [&](const char* key, int64_t fallback) {
    const auto it = saved.find(QString::fromLatin1(key));
    return it == saved.end() ? fallback : it->second;
  };
  setSmooth(get("Smooth", 0) != 0);
  setOrientation(int32_t(get("Orientation", 0)));
  createWindow();
  // Setting -1 forces setBorderStyle to send the border to the fresh window even when the saved
  // style equals the stored one.
  borderStyle_ = -1;
  setBorderStyle(int32_t(get("BorderStyle", kSavedBorderStyle)));
  setForeColor(get("ForeColor", kHighlight));
  setBackColor(get("BackColor", kButtonFace));
  // Min goes before Max, so the window briefly gets the new minimum with the old maximum and
  // clamps its position to that range.
  setMin(int32_t(get("Min", kSavedMin)));
  setMax(int32_t(get("Max", kSavedMax)));
  setStep(int32_t(get("Step", kSavedStep)));
}

ProgressBarModel::SavedProperties ProgressBarModel::writeProperties() const {
  SavedProperties saved;
  const auto put = [&](const char* key, int64_t value, int64_t fallback) {
    if (value != fallback) saved[QString::fromLatin1(key)] = value;
  };
  put("BorderStyle", borderStyle_, kSavedBorderStyle);
  // True is saved as -1; readProperties takes any nonzero value as true.
  put("Smooth", smooth_ ? -1 : 0, 0);
  put("Orientation", orientation_, 0);
  put("ForeColor", foreColor_, kHighlight);
  put("BackColor", backColor_, kButtonFace);
  put("Min", min_, kSavedMin);
  put("Max", max_, kSavedMax);
  put("Step", step_, kSavedStep);
  return saved;
}
