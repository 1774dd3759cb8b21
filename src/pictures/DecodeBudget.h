#pragma once

#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

// The bytes that pictures being decoded side by side (a folder grid page, the thumbnail
// page) may hold at once. Without it the peak grows with the number of cores: a large GIF
// is decoded whole before it is reduced, once on every worker thread. A decode asks for the
// bytes of its largest moment before it begins and gives them back when it ends; while they
// would take the total over the budget it waits, in the order of asking, so a large decode
// is not passed for ever by small ones. A decode larger than the whole budget runs alone.
class DecodeBudget {
 public:
  explicit DecodeBudget(qint64 bytes);
  DecodeBudget(const DecodeBudget&) = delete;
  DecodeBudget& operator=(const DecodeBudget&) = delete;

  // Bytes held from acquire until the ticket ends.
  class Ticket {
   public:
    Ticket(Ticket&& other) noexcept;
    Ticket& operator=(Ticket&&) = delete;
    Ticket(const Ticket&) = delete;
    ~Ticket();
    qint64 bytes() const { return bytes_; }

   private:
    friend class DecodeBudget;
    Ticket(DecodeBudget* budget, qint64 bytes) : budget_(budget), bytes_(bytes) {}
    DecodeBudget* budget_;
    qint64 bytes_;
  };

  // Waits until the bytes fit. Nothing when `cancelled` turns true while waiting; whoever
  // sets it calls wakeWaiters() so that the wait notices.
  std::optional<Ticket> acquire(qint64 bytes, const std::atomic<bool>* cancelled = nullptr);
  void wakeWaiters();

  qint64 budget() const { return budget_; }
  qint64 inFlight() const;
  int waiting() const;

  // The one budget of the program's page decoders.
  static DecodeBudget& shared();
  static constexpr qint64 kSharedBytes = qint64(192) * 1024 * 1024;

 private:
  void release(qint64 bytes);

  const qint64 budget_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  qint64 inFlight_ = 0;
  int running_ = 0;
  std::uint64_t nextNumber_ = 0;
  std::deque<std::uint64_t> waiting_;
};
