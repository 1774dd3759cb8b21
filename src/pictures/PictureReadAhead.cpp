/*
 * Reads ahead with one worker thread, made on the first start. current_ holds the job last asked
 * for and queued_ the job the worker has not picked up yet. Under mutex_, a job moves from Queued
 * to WaitingForMemory, then Decoding, then Done. Giving up sets the job's cancelled flag and wakes
 * the budget's waiters. take either gives up a job that has not begun or waits on finished_ until
 * it is Done, then checks the file's identity again.
 */
#include "pictures/PictureReadAhead.h"

#include <atomic>

#include "pictures/FileIdentity.h"
#include "pictures/PictureLoader.h"

// state, picture and identity change only under mutex_. cancelled is atomic because a pointer to
// it goes into the budget's acquire while mutex_ is not held.
struct PictureReadAhead::Job {
  enum class State { Queued, WaitingForMemory, Decoding, Done };
  QString path;
  Box box;
  ShownSize shownSize;
  std::atomic<bool> cancelled{false};
  State state = State::Queued;
  std::optional<Picture> picture;
  FileIdentity identity;
};

PictureReadAhead::PictureReadAhead(DecodeBudget* budget) : budget_(budget) {}

PictureReadAhead::~PictureReadAhead() {
  {
    const std::lock_guard lock(mutex_);
    // Set before the wake so that run returns at its next check. A decode that is already running
    // finishes first, and join waits for it.
    stopping_ = true;
    if (current_) giveUp(current_);
    current_.reset();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void PictureReadAhead::giveUp(const std::shared_ptr<Job>& job) {
  job->cancelled = true;
  // A job the worker has not picked up leaves the queue, so it is never decoded.
  if (queued_ == job) queued_.reset();
  // A decode waiting for memory notices only when woken.
  budget_->wakeWaiters();
}

void PictureReadAhead::start(const QString& path, const Box& box, ShownSize shownSize) {
  {
    const std::lock_guard lock(mutex_);
    // The same file and box leave the job as it is, whether it is queued, decoding or done.
    if (current_ && current_->path == path && current_->box == box) return;
    if (current_) giveUp(current_);
    auto job = std::make_shared<Job>();
    job->path = path;
    job->box = box;
    job->shownSize = std::move(shownSize);
    current_ = job;
    queued_ = std::move(job);
    // The worker is made once, on the first start, and serves every later job.
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  }
  wake_.notify_all();
}

void PictureReadAhead::run() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || queued_; });
      // stopping_ wins over a queued job, so a job still queued when the object is destroyed is
      // never decoded.
      if (stopping_) return;
      job = std::move(queued_);
      job->state = Job::State::WaitingForMemory;
    }
    std::optional<Picture> picture;
    FileIdentity identity;
    {
      qint64 bytes = 0;
      try {
        bytes = PictureLoader::decodeMemoryBytes(job->path, job->shownSize);
      } catch (...) {
        bytes = 0;  // the decode meets the same fault and gives nothing
      }
      // A size that could not be worked out asks for 0 bytes.
      const std::optional<DecodeBudget::Ticket> memory = budget_->acquire(bytes, &job->cancelled);
      bool go = false;
      {
        const std::lock_guard lock(mutex_);
        // cancelled is read again under mutex_. A take that found WaitingForMemory and gave the
        // job up can then never see it move on to Decoding.
        go = memory && !job->cancelled;
        if (go) job->state = Job::State::Decoding;
      }
      if (go) {
        try {
          // The identity before and after: a file rewritten while it was read is not kept.
          identity = FileIdentity::ofPath(job->path);
          picture = PictureLoader::loadPictureForSize(job->path, job->shownSize);
          if (!identity.known || !(FileIdentity::ofPath(job->path) == identity)) picture.reset();
        } catch (...) {
          picture.reset();
        }
      }
    }
    {
      const std::lock_guard lock(mutex_);
      // A job that was given up still records its result, but current_ no longer points at it, so
      // nothing takes it.
      job->picture = std::move(picture);
      job->identity = identity;
      job->state = Job::State::Done;
    }
    finished_.notify_all();
  }
}

std::optional<Picture> PictureReadAhead::take(const QString& path, const Box& box) {
  std::unique_lock lock(mutex_);
  const std::shared_ptr<Job> job = current_;
  if (!job || job->path != path || !(job->box == box)) return std::nullopt;
  current_.reset();
  if (job->state == Job::State::Queued || job->state == Job::State::WaitingForMemory) {
    // Not begun: the view's own decode is sooner than this one's wait.
    giveUp(job);
    return std::nullopt;
  }
  // Only a job in Decoding or Done gets here, so this wait ends when the worker marks it Done.
  finished_.wait(lock, [&] { return job->state == Job::State::Done; });
  std::optional<Picture> picture = std::move(job->picture);
  const FileIdentity identity = job->identity;
  // The lock is released before the file is looked up again, so the worker and other callers are
  // not held up by it.
  lock.unlock();
  if (!picture || !(FileIdentity::ofPath(path) == identity)) return std::nullopt;
  return picture;
}

void PictureReadAhead::drop() {
  const std::lock_guard lock(mutex_);
  if (current_) giveUp(current_);
  current_.reset();
}

QString PictureReadAhead::pendingPath() const {
  const std::lock_guard lock(mutex_);
  return current_ ? current_->path : QString();
}

bool PictureReadAhead::ready() const {
  const std::lock_guard lock(mutex_);
  // A job that was given up is no longer current_, so only the job last asked for can report
  // ready.
  return current_ && current_->state == Job::State::Done;
}
