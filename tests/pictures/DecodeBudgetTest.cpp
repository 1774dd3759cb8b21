/*
 * Checks a byte budget that lets picture decodes run together while their reserved bytes fit,
 * queues the rest in arrival order, and admits a single oversized decode when nothing else runs.
 * acquire blocks until it hands out a Ticket, whose destruction returns the bytes. The tests
 * release a ticket by resetting its optional and watch inFlight() and waiting() from other
 * threads. A cancel flag together with wakeWaiters() lets a waiting acquire give up and return no
 * ticket.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "pictures/DecodeBudget.h"

namespace {

// Waits (without a clock) until the budget has that many decodes in line.
void untilWaiting(const DecodeBudget& budget, int count) {
  while (budget.waiting() < count) std::this_thread::yield();
}

TEST(DecodeBudget, DecodesThatFitRunSideBySideAndALargerOneWaits) {
  DecodeBudget budget(100);
  std::optional<DecodeBudget::Ticket> a = budget.acquire(60);
  std::optional<DecodeBudget::Ticket> b = budget.acquire(40);
  ASSERT_TRUE(a && b);
  // 60 and 40 fill the budget of 100 exactly, so neither had to wait.
  EXPECT_EQ(budget.inFlight(), 100);

  std::atomic<bool> granted{false};
  std::thread third([&] {
    const std::optional<DecodeBudget::Ticket> c = budget.acquire(30);
    granted = c.has_value();
  });
  untilWaiting(budget, 1);
  EXPECT_FALSE(granted.load());
  EXPECT_EQ(budget.inFlight(), 100);
  // Releasing the 60 leaves 40, and 40 + 30 = 70 fits, so the third decode is let in.
  a.reset();
  third.join();
  EXPECT_TRUE(granted.load());
  // The third thread's ticket died with its lambda, so only b's 40 remain.
  EXPECT_EQ(budget.inFlight(), 40);
}

TEST(DecodeBudget, ADecodeLargerThanTheBudgetRunsAlone) {
  DecodeBudget budget(100);
  // 500 is more than the whole budget, yet it is admitted at once because nothing else is in
  // flight.
  std::optional<DecodeBudget::Ticket> huge = budget.acquire(500);
  ASSERT_TRUE(huge);
  std::atomic<bool> granted{false};
  std::thread small([&] { granted = budget.acquire(1).has_value(); });
  untilWaiting(budget, 1);
  // While the oversized decode runs, even a 1-byte request waits.
  EXPECT_FALSE(granted.load());
  huge.reset();
  small.join();
  EXPECT_TRUE(granted.load());
  EXPECT_EQ(budget.inFlight(), 0);
}

TEST(DecodeBudget, ASmallDecodeDoesNotOvertakeALargeOneInLine) {
  DecodeBudget budget(100);
  std::optional<DecodeBudget::Ticket> held = budget.acquire(90);
  std::atomic<bool> finish{false};
  std::thread large([&] {
    const auto ticket = budget.acquire(50);
    while (!finish.load()) std::this_thread::yield();
  });
  untilWaiting(budget, 1);
  std::atomic<qint64> inFlightAtSmall{-1};
  std::thread small([&] {
    const auto ticket = budget.acquire(5);  // would fit beside the 90 at once
    inFlightAtSmall = budget.inFlight();
  });
  untilWaiting(budget, 2);
  // Still -1: the small decode has not been let in although 90 + 5 fits, because it queues behind
  // the waiting 50.
  EXPECT_EQ(inFlightAtSmall.load(), -1);
  // Releasing the 90 admits the 50 first and then the 5, giving 50 + 5 = 55.
  held.reset();
  small.join();
  // The large one was let in first and still holds its bytes.
  EXPECT_EQ(inFlightAtSmall.load(), 55);
  finish = true;
  large.join();
}

TEST(DecodeBudget, AWaitingDecodeGivesUpWhenItsPageStops) {
  DecodeBudget budget(100);
  std::optional<DecodeBudget::Ticket> held = budget.acquire(100);
  std::atomic<bool> cancelled{false};
  std::atomic<int> result{-1};
  std::thread waiting([&] { result = budget.acquire(10, &cancelled).has_value() ? 1 : 0; });
  untilWaiting(budget, 1);
  cancelled = true;
  // No bytes are freed here, so the waiting thread has to be woken explicitly to see the flag.
  budget.wakeWaiters();
  waiting.join();
  EXPECT_EQ(result.load(), 0);
  // The cancelled request took no bytes and has left the queue.
  EXPECT_EQ(budget.inFlight(), 100);
  EXPECT_EQ(budget.waiting(), 0);
}

// A fake decoder on many threads: each job holds its bytes while it "decodes"; the bytes
// held at once never pass the budget, except by one job alone.
TEST(DecodeBudget, NoMoreThanTheBudgetIsEverInFlight) {
  constexpr qint64 kBudget = 1000;
  DecodeBudget budget(kBudget);
  std::atomic<qint64> held{0}, highest{0};
  std::atomic<int> running{0}, overBudget{0}, done{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < 8; ++t) {
    workers.emplace_back([&, t] {
      // Each thread seeds its generator with its own index, so the job sizes are the same on every
      // run.
      std::mt19937 random(t);
      for (int job = 0; job < 200; ++job) {
        const qint64 bytes = std::uniform_int_distribution<qint64>(0, 1500)(random);  // some larger than all
        const std::optional<DecodeBudget::Ticket> ticket = budget.acquire(bytes);
        // The test's own count rises only after acquire returns and falls before the ticket is
        // destroyed at the end of the iteration, so it never exceeds what the budget has handed
        // out.
        const qint64 now = held += bytes;
        const int together = ++running;
        // Going above the budget counts as an error only when more than one job is running; a job
        // running alone may exceed it.
        if (now > kBudget && together > 1) ++overBudget;
        qint64 seen = highest.load();
        // Compare-and-swap loop keeping the largest total seen; a failed exchange reloads seen and
        // retries while now is still larger.
        while (now > seen && !highest.compare_exchange_weak(seen, now)) {
        }
        for (int spin = 0; spin < 200; ++spin) std::this_thread::yield();
        --running;
        held -= bytes;
        ++done;
      }
    });
  }
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(done.load(), 8 * 200);
  EXPECT_EQ(overBudget.load(), 0);
  // 1500 is the largest job the distribution can draw, so it is the most that a lone oversized job
  // can hold.
  EXPECT_LE(highest.load(), 1500);
  EXPECT_EQ(budget.inFlight(), 0);
}

}  // namespace
