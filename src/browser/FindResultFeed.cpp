/*
 * Keeps finds back in a list and hands them to the show handler as one block, at a turn or at
 * finish. folderStarts spaces out the turns, timing each one (showing the block plus running the
 * window's events) to set the wait before the next.
 */
#include "browser/FindResultFeed.h"

#include <algorithm>
#include <utility>

FindResultFeed::FindResultFeed(Handlers handlers, std::function<qint64()> clock)
    : handlers_(std::move(handlers)), clock_(std::move(clock)) {
  if (!clock_) {
    steady_.start();
    clock_ = [this] { return steady_.elapsed(); };
  }
}

void FindResultFeed::add(const QString& path) { kept_.push_back(path); }

void FindResultFeed::folderStarts() {
  const qint64 now = clock_();
  const bool firstFindsWaiting = !shownAny_ && !kept_.isEmpty();
  if (turned_ && !firstFindsWaiting && now - lastTurnEnd_ < wait_) return;
  showKept();
  if (handlers_.turn) handlers_.turn();
  turned_ = true;
  lastTurnEnd_ = clock_();
  // For example, a turn of 20 ms gives max(30, 60) = 60 ms before the next one, while a turn of 5
  // ms keeps the 30 ms floor.
  wait_ = std::max(kIntervalMs, kTurnCostFactor * (lastTurnEnd_ - now));
}

void FindResultFeed::finish() { showKept(); }

void FindResultFeed::showKept() {
  if (kept_.isEmpty()) return;
  QStringList block;
  block.swap(kept_);
  shownAny_ = true;
  handlers_.show(block);
}
