#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>

// The main progress bar as the pixel work sees it. Long effects start it, step it once per
// row (or column) and end it; the windows side installs a sink that moves the tool bar's
// bar, disables the standing windows and lets pending events run. Without a sink the calls
// do nothing, so the effects run the same in tests, benchmarks and batch work.
class EffectProgressSink {
 public:
  virtual ~EffectProgressSink() = default;
  virtual void start(std::int32_t maximum, const QString& text) = 0;
  virtual void step(std::int32_t value) = 0;
  virtual void end(std::int32_t elapsed) = 0;
};

// Thrown out of a progress step once the program is ending: the work in hand is
// given up there, between two rows or columns. Whoever began the work catches it, drops
// what it was making (half of it is changed) and ends the progress run; it is no failure
// and is never reported.
struct ProgressAbandoned : std::exception {
  const char* what() const noexcept override { return "ProgressAbandoned"; }
};

// The text every pixel effect shows while it runs.
inline const QString kProgressingImageText = QStringLiteral("Progressing image, please wait...");

void subProgressStart(std::int32_t plngMax, const QString& pstrText);
void subProgressStep(std::int32_t plngValue);
void subProgressEnd(std::int32_t plngElapsed);

// Installs a sink (not owned) and returns the one it replaces; nullptr removes it.
EffectProgressSink* installEffectProgressSink(EffectProgressSink* sink);

// The sink of the main progress bar, apart from its windows. A step moves the bar on every
// third value, as it always did, but lets the events run only when the last turn is long
// enough ago: a turn costs a round trip to the display server and a repaint, and an effect
// steps once per pixel column, so a turn at every step made a wide picture's effect many
// times slower than its work. Turns are spaced by time alone, whatever the picture's size;
// a turn that took long (a slow display) pushes the next one away by a multiple of its cost,
// up to a limit that keeps the bar moving. Every step looks at the ending of the program and
// throws ProgressAbandoned once it has begun (a start never throws: its run's first step
// comes right after it).
class PacedProgressSink final : public EffectProgressSink {
 public:
  struct Handlers {
    // Shows the bar at 0 of maximum and locks the windows (their events run once).
    std::function<void(std::int32_t maximum, const QString& text)> start;
    // Sets the bar's position.
    std::function<void(std::int32_t position)> move;
    // Lets pending events run: the bar is repainted and the windows answer.
    std::function<void()> turn;
    // Hides the bar and unlocks the windows (their events run once).
    std::function<void()> end;
  };

  // The least time between two turns: at most about 30 turns a second.
  static constexpr qint64 kIntervalMs = 33;
  // A turn that took long pushes the next one away by this many times its own time...
  static constexpr qint64 kTurnCostFactor = 3;
  // ...but never further than this, so the bar moves and the ending is heard.
  static constexpr qint64 kLongestWaitMs = 250;

  // The clock gives milliseconds from any fixed point; without one a steady clock counts.
  explicit PacedProgressSink(Handlers handlers, std::function<qint64()> clock = {});

  void start(std::int32_t maximum, const QString& text) override;
  void step(std::int32_t value) override;
  void end(std::int32_t elapsed) override;

 private:
  void turnsTaken(qint64 began);

  Handlers handlers_;
  std::function<qint64()> clock_;
  QElapsedTimer steady_;
  qint64 lastTurnEnd_ = 0;
  qint64 wait_ = kIntervalMs;
};
