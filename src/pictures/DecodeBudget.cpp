/*
 * Hands out tickets for bytes against one budget, all counters guarded by one mutex. acquire gives
 * each request a number, queues it and waits on the condition variable until it is first in line
 * and either its bytes fit or nothing is running. A ticket's destructor calls release, which
 * returns its bytes and wakes every waiter.
 */
#include "pictures/DecodeBudget.h"

#include <algorithm>

// A budget of zero or less becomes 1.
DecodeBudget::DecodeBudget(qint64 bytes) : budget_(std::max<qint64>(bytes, 1)) {}

DecodeBudget::Ticket::Ticket(Ticket&& other) noexcept : budget_(other.budget_), bytes_(other.bytes_) {
  // The moved-from ticket is emptied, so only one of the two releases the bytes.
  other.budget_ = nullptr;
}

DecodeBudget::Ticket::~Ticket() {
  if (budget_) budget_->release(bytes_);
}

std::optional<DecodeBudget::Ticket> DecodeBudget::acquire(qint64 bytes, const std::atomic<bool>* cancelled) {
  bytes = std::max<qint64>(bytes, 0);
  std::unique_lock lock(mutex_);
  const std::uint64_t number = nextNumber_++;
  waiting_.push_back(number);
  const auto isCancelled = [cancelled] { return cancelled && cancelled->load(); };
  changed_.wait(lock, [&] {
    if (isCancelled()) return true;
    // running_ == 0 lets an oversized request through alone. Example: with a budget of 100, a
    // request for 150 waits until nothing else runs.
    return waiting_.front() == number && (running_ == 0 || inFlight_ + bytes <= budget_);
  });
  waiting_.erase(std::find(waiting_.begin(), waiting_.end(), number));
  // The next in line may fit too, or may now be first.
  changed_.notify_all();
  // A cancelled request leaves the line without taking any bytes.
  if (isCancelled()) return std::nullopt;
  inFlight_ += bytes;
  ++running_;
  return Ticket(this, bytes);
}

void DecodeBudget::release(qint64 bytes) {
  {
    const std::lock_guard lock(mutex_);
    inFlight_ -= bytes;
    --running_;
  }
  changed_.notify_all();
}

void DecodeBudget::wakeWaiters() {
  // Taking the lock orders the flag set before it against a waiter's test.
  { const std::lock_guard lock(mutex_); }
  changed_.notify_all();
}

qint64 DecodeBudget::inFlight() const {
  const std::lock_guard lock(mutex_);
  return inFlight_;
}

int DecodeBudget::waiting() const {
  const std::lock_guard lock(mutex_);
  return static_cast<int>(waiting_.size());
}

DecodeBudget& DecodeBudget::shared() {
  static DecodeBudget budget(kSharedBytes);
  return budget;
}
