#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// The progress window as the bar's control drives it: its own range, position and step,
// clamping the position to the range the way the system's progress bar does.
struct ProgressWindowState {
  int handle = 0;
  int32_t min = 0;
  int32_t max = 100;
  int32_t position = 0;
  int32_t step = 10;
  bool vertical = false;
  bool smooth = false;
  int64_t barColor = -1;  // BGR; -1 is the window's default colour
  int64_t backColor = -1;
  bool staticEdge = false;  // the thin single border
  bool supportsRange32 = true;
  int messages = 0;  // how many changes were sent to it

  void setRange(int32_t newMin, int32_t newMax);
  void setPosition(int32_t newPosition);
  void stepIt();
  // The bar's filled share, 0 to 1.
  double filled() const;
};

// The progress-bar control: stored properties, the progress window they are sent to, and
// the saved settings. Plain logic; the widget ProgressBar shows the window state.
class ProgressBarModel {
 public:
  static constexpr int64_t kHighlight = 0x8000000D;
  static constexpr int64_t kButtonFace = 0x8000000F;

  using SavedProperties = std::map<QString, int64_t>;
  // A system colour number (the low byte of &H800000xx) as BGR, if known.
  using SystemColors = std::function<std::optional<int64_t>(int index)>;

  ProgressBarModel();

  int32_t Orientation() const { return orientation_; }
  void setOrientation(int32_t value);
  int32_t Min() const { return min_; }
  void setMin(int32_t value);
  int32_t Max() const { return max_; }
  void setMax(int32_t value);
  bool Smooth() const { return smooth_; }
  void setSmooth(bool value);
  int hwnd() const { return window_ ? window_->handle : 0; }
  int32_t BorderStyle() const { return borderStyle_; }
  void setBorderStyle(int32_t value);
  int64_t BackColor() const { return backColor_; }
  void setBackColor(int64_t value);
  int64_t ForeColor() const { return foreColor_; }
  void setForeColor(int64_t value);
  int32_t Position() const { return position_; }
  void setPosition(int32_t value);
  int32_t step() const { return step_; }
  void setStep(int32_t value);
  // Throws AppError 6 (Overflow) when the stored position would leave the 32-bit range.
  void StepIt();

  // A control placed anew: block bar, horizontal, fixed-single border, the container's colour.
  void initNewInstance(int64_t containerBackColor);
  // A control read from its saved settings; missing keys take their defaults.
  void readProperties(const SavedProperties& saved);
  // The settings that differ from their defaults.
  SavedProperties writeProperties() const;

  void createWindow();
  void destroyWindow();
  const std::optional<ProgressWindowState>& window() const { return window_; }
  // Lets tests stand in for an old progress window without 32-bit ranges.
  void setWindowSupportsRange32(bool supported);
  // The control's own sunken edge (three-dimensional border).
  bool clientEdge() const { return clientEdge_; }

  // Change notices with the property's name, and a notice after each change of the window.
  std::function<void(const QString& property)> onPropertyChanged;
  std::function<void(bool recreated)> onWindowChanged;
  void setSystemColors(SystemColors colors) { systemColors_ = std::move(colors); }

  int64_t translateColor(int64_t color) const;
  static uint32_t packRange16(int32_t min, int32_t max);

 private:
  void changed(const char* property);
  void windowChanged(bool recreated = false);
  void sendRange();
  void recreateWindow();

  std::optional<ProgressWindowState> window_;
  int64_t backColor_ = 0;
  int64_t foreColor_ = kHighlight;
  bool smooth_ = false;
  int32_t orientation_ = 0;
  int32_t borderStyle_ = 0;
  int32_t position_ = 0;
  int32_t min_ = 1;
  int32_t max_ = 100;
  int32_t step_ = 1;
  bool clientEdge_ = false;
  bool range32_ = true;
  int nextHandle_ = 1;
  SystemColors systemColors_;
};
