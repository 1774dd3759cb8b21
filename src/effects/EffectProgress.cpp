/*
 * Passes the effects' progress calls to at most one installed sink, held in a file-wide pointer
 * that starts null, so without a sink each call does nothing. PacedProgressSink hands start, step
 * and end to its optional handlers, times each turn of the event loop with its clock, and spaces
 * the next turn by that cost.
 */
#include "effects/EffectProgress.h"

#include <algorithm>
#include <utility>

#include "core/ProgramEnding.h"

namespace {
EffectProgressSink* g_sink = nullptr;

void abandonWhenEnding() {
  if (programEnding) throw ProgressAbandoned();
}
}  // namespace

void subProgressStart(std::int32_t plngMax, const QString& pstrText) {
  if (g_sink) g_sink->start(plngMax, pstrText);
}

void subProgressStep(std::int32_t plngValue) {
  if (g_sink) g_sink->step(plngValue);
}

void subProgressEnd(std::int32_t plngElapsed) {
  if (g_sink) g_sink->end(plngElapsed);
}

EffectProgressSink* installEffectProgressSink(EffectProgressSink* sink) {
  EffectProgressSink* previous = g_sink;
  g_sink = sink;
  return previous;
}

PacedProgressSink::PacedProgressSink(Handlers handlers, std::function<qint64()> clock)
    : handlers_(std::move(handlers)), clock_(std::move(clock)) {
  if (!clock_) {
    steady_.start();
    // The lambda reads this instance's timer, so the default clock stays tied to this object.
    clock_ = [this] { return steady_.elapsed(); };
  }
}

void PacedProgressSink::start(std::int32_t maximum, const QString& text) {
  const qint64 began = clock_();
  if (handlers_.start) handlers_.start(maximum, text);
  turnsTaken(began);
}

void PacedProgressSink::step(std::int32_t value) {
  // The ending is looked at on every step: a step costs little, and the flag may have been
  // set by a turn of another run or from outside the event loop.
  abandonWhenEnding();
  // Only every third value moves the bar or may take a turn; 0, 3 and 6 go on, 1 and 2 return.
  if (value % 3 != 0) return;
  if (handlers_.move) handlers_.move(value);
  const qint64 now = clock_();
  if (now - lastTurnEnd_ < wait_) return;
  if (handlers_.turn) handlers_.turn();
  turnsTaken(now);
  abandonWhenEnding();
}

void PacedProgressSink::end(std::int32_t) {
  const qint64 began = clock_();
  if (handlers_.end) handlers_.end();
  turnsTaken(began);
}

void PacedProgressSink::turnsTaken(qint64 began) {
  lastTurnEnd_ = clock_();
  // For example, a turn that took 20 ms sets the wait to 60. One of 5 ms gives 15, which is raised
  // to 33. One of 200 ms gives 600, which is cut to 250.
  wait_ = std::clamp(kTurnCostFactor * (lastTurnEnd_ - began), kIntervalMs, kLongestWaitMs);
}
