#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <functional>

// How a running file search reaches its window. The walk finds much faster than a list
// can show: a list given each find alone and shown again at every folder lays out all
// the entries it holds each time, so a search of a large tree would take the square of
// its finds. The finds are kept back and handed over in blocks, and the window's events
// run (its Cancel, its repaint) at most once per interval, never more often than the time
// the last such turn took allows, so turns cost a bounded part of the search however long
// the list grows.
class FindResultFeed {
 public:
  struct Handlers {
    // Appends a block of finds, in the order found. May throw (the list cannot take them).
    std::function<void(const QStringList& finds)> show;
    // Lets the window's pending events run.
    std::function<void()> turn;
  };

  // The least time between two turns, in milliseconds.
  static constexpr qint64 kIntervalMs = 30;
  // A turn that took long pushes the next one away by this many times its own time.
  static constexpr qint64 kTurnCostFactor = 3;

  // The clock gives milliseconds from any fixed point; without one a steady clock counts.
  explicit FindResultFeed(Handlers handlers, std::function<qint64()> clock = {});
  FindResultFeed(const FindResultFeed&) = delete;
  FindResultFeed& operator=(const FindResultFeed&) = delete;

  // Keeps a find back for the next block.
  void add(const QString& path);
  // Called as the walk enters each folder. Takes a turn (the finds kept back are shown
  // first) when none was taken yet, when the first finds wait while the list is still
  // empty, or when the interval has passed since the last turn ended.
  void folderStarts();
  // After the walk: shows the finds still kept back.
  void finish();

 private:
  void showKept();

  Handlers handlers_;
  std::function<qint64()> clock_;
  QElapsedTimer steady_;
  QStringList kept_;
  qint64 lastTurnEnd_ = 0;
  qint64 wait_ = kIntervalMs;
  bool turned_ = false;
  bool shownAny_ = false;
};
