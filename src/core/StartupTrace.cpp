/*
 * One Clock, built on first use, holds the switch, the timer and the texts already marked for
 * every function here. Reading the environment variable once means a disabled trace costs a single
 * flag test. begin starts the timer, mark prints the total time and the step since the previous
 * mark under the mutex, and markOnce filters repeated texts before calling mark.
 */
#include "core/StartupTrace.h"

#include <QElapsedTimer>
#include <QSet>
#include <cstdio>
#include <mutex>

namespace {

struct Clock {
  bool on = false;
  QElapsedTimer timer;
  qint64 previousNs = 0;
  QSet<QByteArray> once;
  std::mutex mutex;  // a decode thread marks too

  Clock() {
    const QByteArray value = qgetenv("GLIMMERPANE_STARTUP_TRACE");
    // "0" and an empty value turn tracing off; any other value, such as "1" or "yes", turns it on.
    on = !value.isEmpty() && value != "0";
  }
};

Clock& traceClock() {
  static Clock c;
  return c;
}

}  // namespace

namespace StartupTrace {

void begin() {
  Clock& c = traceClock();
  // A timer already started, by an earlier begin or by a mark, is never restarted, so every later
  // mark stays on one time base.
  if (!c.on || c.timer.isValid()) return;
  c.timer.start();
  c.previousNs = 0;
  // The monotonic clock's reading at the start, to line the marks up with a profiler's samples.
  std::fprintf(stderr, "startup-trace begins at %.3f ms of the monotonic clock\n", c.timer.msecsSinceReference() * 1.0);
}

bool enabled() { return traceClock().on; }

void mark(const char* what) {
  Clock& c = traceClock();
  if (!c.on) return;
  const std::lock_guard lock(c.mutex);
  // A mark made before begin starts the clock itself, so it reads 0.00.
  if (!c.timer.isValid()) c.timer.start();
  const qint64 now = c.timer.nsecsElapsed();
  // With now at 12,500,000 ns and the previous mark at 10,000,000 ns, this prints "12.50" and
  // "2.50" milliseconds.
  std::fprintf(stderr, "startup-trace %9.2f %8.2f %s\n", now / 1e6, (now - c.previousNs) / 1e6, what);
  std::fflush(stderr);
  c.previousNs = now;
}

void markOnce(const char* what) {
  Clock& c = traceClock();
  if (!c.on) return;
  {
    // The lock is released before mark runs, because mark takes the same non-recursive mutex and
    // would block on it.
    const std::lock_guard lock(c.mutex);
    if (c.once.contains(QByteArray(what))) return;
    c.once.insert(QByteArray(what));
  }
  mark(what);
}

}  // namespace StartupTrace
