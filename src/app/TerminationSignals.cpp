#include "app/TerminationSignals.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

#include "core/ProgramEnding.h"

namespace {

// Made once and open until the process is gone. The handler may run on any thread at any
// moment, also while the object goes away, so it must never find a number that has been
// closed and handed to another file in the meantime.
int wakeFds[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onSignal(int) {
  const int saved = errno;
  // Known at once to the code that runs on, before the event loop turns: no box or window
  // of that code is shown any more.
  noteProgramEndRequest();
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(wakeFds[0], &byte, 1);
  errno = saved;
}

void drainWakeBytes() {
  char bytes[16];
  while (::read(wakeFds[1], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> onTermination, QObject* parent)
    : QObject(parent), onTermination_(std::move(onTermination)) {
  if (wakeFds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeFds) != 0) {
    wakeFds[0] = wakeFds[1] = -1;
    return;
  }
  // Bytes of a signal that came while no object listened belong to an ending that was
  // handled then.
  drainWakeBytes();
  notifier_ = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    drainWakeBytes();
    if (onTermination_) onTermination_();
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : kSignals) ::sigaction(number, &action, nullptr);
}

// The handlers stay until the process is gone. This object goes when the program has begun
// to end, whoever ended it, and the tear-down that follows takes a while: a further signal
// then (a session manager sends more than one) is only noted, and the program still ends
// with its own status instead of being killed.
TerminationSignals::~TerminationSignals() { delete notifier_; }
