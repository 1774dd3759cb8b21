/*
 * Runs a curl multi handle from the Qt event loop. Through onSocket, curl tells watch() which
 * sockets and directions to wait on, and through onTimer when to wake next. A notifier's
 * activation or the timer's timeout both lead to act(), which lets curl move on and then hands
 * each finished transfer to done_. Notifiers curl gives up are parked in retired_ until the next
 * act().
 */
#include "platform/CurlEventLoop.h"

#include <QSocketNotifier>

CurlEventLoop::CurlEventLoop(const CurlLibrary& curl, Done done)
    : curl_(curl), multi_(curl.multiInit()), done_(std::move(done)) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
  curl_.multiSetopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlEventLoop::onSocket);
  curl_.multiSetopt(multi_, CURLMOPT_SOCKETDATA, this);
  curl_.multiSetopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlEventLoop::onTimer);
  curl_.multiSetopt(multi_, CURLMOPT_TIMERDATA, this);
}

CurlEventLoop::~CurlEventLoop() {
  // Closing the connections it keeps may still report sockets: the watches are there yet.
  curl_.multiCleanup(multi_);
  timer_.stop();
}

bool CurlEventLoop::add(CURL* easy) { return curl_.multiAddHandle(multi_, easy) == CURLM_OK; }

void CurlEventLoop::remove(CURL* easy) { curl_.multiRemoveHandle(multi_, easy); }

int CurlEventLoop::onSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
  static_cast<CurlEventLoop*>(self)->watch(socket, what);
  return 0;
}

int CurlEventLoop::onTimer(CURLM*, long timeoutMs, void* self) {
  QTimer& timer = static_cast<CurlEventLoop*>(self)->timer_;
  if (timeoutMs < 0)
    timer.stop();
  else
    timer.start(static_cast<int>(qMin<long>(timeoutMs, 24L * 3600 * 1000)));
  return 0;
}

void CurlEventLoop::retire(std::unique_ptr<QSocketNotifier>& notifier) {
  if (!notifier) return;
  notifier->setEnabled(false);
  retired_.push_back(std::move(notifier));
}

void CurlEventLoop::watch(curl_socket_t socket, int what) {
  // A dropped socket's notifiers are parked rather than deleted, because this may run inside act()
  // started by one of them.
  if (what == CURL_POLL_REMOVE) {
    const auto found = watches_.find(socket);
    if (found == watches_.end()) return;
    retire(found->second.read);
    retire(found->second.write);
    watches_.erase(found);
    return;
  }
  Watch& watch = watches_[socket];
  const auto need = [&](std::unique_ptr<QSocketNotifier>& notifier, QSocketNotifier::Type type, bool wanted,
                        int events) {
    // An unwanted direction is only disabled, so the same notifier can be turned back on when curl
    // asks for it again.
    if (!wanted) {
      if (notifier) notifier->setEnabled(false);
      return;
    }
    if (!notifier) {
      notifier = std::make_unique<QSocketNotifier>(static_cast<qintptr>(socket), type);
      // The event mask is fixed when the notifier is made: the read notifier always reports
      // CURL_CSELECT_IN, and the write notifier CURL_CSELECT_OUT.
      QObject::connect(notifier.get(), &QSocketNotifier::activated, [this, socket, events] { act(socket, events); });
    }
    notifier->setEnabled(true);
  };
  need(watch.read, QSocketNotifier::Read, what == CURL_POLL_IN || what == CURL_POLL_INOUT, CURL_CSELECT_IN);
  need(watch.write, QSocketNotifier::Write, what == CURL_POLL_OUT || what == CURL_POLL_INOUT, CURL_CSELECT_OUT);
}

void CurlEventLoop::act(curl_socket_t socket, int events) {
  retired_.clear();
  int running = 0;
  curl_.multiSocketAction(multi_, socket, events, &running);
  int left = 0;
  // Finished transfers are read only after multiSocketAction has returned, so done_ runs outside
  // curl's own call. The loop takes every queued message and skips those that are not
  // CURLMSG_DONE.
  while (CURLMsg* message = curl_.multiInfoRead(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    const CURLcode result = message->data.result;
    done_(easy, result);
  }
}
