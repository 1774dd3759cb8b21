#pragma once

#include <QSize>
#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "pictures/DecodeBudget.h"
#include "pictures/Picture.h"
#include "pictures/PicturePrefetch.h"

// The picture a view will most likely show next (the neighbour in the list in the direction
// the user steps), decoded at the size the view shows it on a worker thread of its own while
// the user looks at the current one. One read-ahead at a time: a new one gives up the one
// before. The decode asks the shared decode budget for its memory first, so it never takes a
// folder grid page over its bound.
//
// The view takes the picture when file, box and pixel ratio are those it would decode for and
// the file is still the one that was read (same identity). A decode still running when the
// view asks is waited for rather than done twice; one not yet begun (queued behind a decode
// given up, or waiting for the budget) is given up and the view decodes as always.
class PictureReadAhead {
 public:
  using Box = PicturePrefetch::Box;
  using ShownSize = std::function<QSize(QSize natural)>;

  explicit PictureReadAhead(DecodeBudget* budget = &DecodeBudget::shared());
  // Gives up what is asked for and waits for the worker to end.
  ~PictureReadAhead();
  PictureReadAhead(const PictureReadAhead&) = delete;
  PictureReadAhead& operator=(const PictureReadAhead&) = delete;

  // Reads `path` ahead for `box`; `shownSize` is the size the view would ask for. The same
  // file and box asked for again keep what runs or is ready.
  void start(const QString& path, const Box& box, ShownSize shownSize);

  // The picture read ahead for `path` and `box`, waiting while its decode runs; nothing when
  // another file or box was read ahead, the decode failed or has not begun, or the file
  // changed since it was read. A picture is taken once.
  std::optional<Picture> take(const QString& path, const Box& box);

  // Gives up the read-ahead (the list it came from changed).
  void drop();

  // The file being read ahead or ready, empty when none.
  QString pendingPath() const;
  // Has the decode of that file ended?
  bool ready() const;

 private:
  struct Job;
  void run();
  // With mutex_ held.
  void giveUp(const std::shared_ptr<Job>& job);

  DecodeBudget* budget_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;      // the worker: a job or the end
  std::condition_variable finished_;  // a taker: a decode ended
  std::shared_ptr<Job> current_;      // the one asked for last, until taken or given up
  std::shared_ptr<Job> queued_;       // the same job while the worker has not picked it up
  bool stopping_ = false;
  std::thread worker_;
};
