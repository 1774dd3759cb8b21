#pragma once

#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/CurlLibrary.h"

class QSocketNotifier;

// One curl multi handle run by the calling thread's Qt event loop: curl's sockets are
// watched by socket notifiers and its time-outs by a timer, so transfers move on while the
// same loop serves the windows. `done` is called, from the loop and never from inside curl,
// when a transfer has ended; it may remove that transfer and add another. Its calls go to
// `curl`, which must stay open while it lives.
class CurlEventLoop {
 public:
  using Done = std::function<void(CURL* easy, CURLcode result)>;
  CurlEventLoop(const CurlLibrary& curl, Done done);
  ~CurlEventLoop();
  CurlEventLoop(const CurlEventLoop&) = delete;
  CurlEventLoop& operator=(const CurlEventLoop&) = delete;

  bool add(CURL* easy);
  void remove(CURL* easy);

 private:
  struct Watch {
    std::unique_ptr<QSocketNotifier> read;
    std::unique_ptr<QSocketNotifier> write;
  };
  static int onSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
  static int onTimer(CURLM* multi, long timeoutMs, void* self);
  void watch(curl_socket_t socket, int what);
  void act(curl_socket_t socket, int events);
  void retire(std::unique_ptr<QSocketNotifier>& notifier);

  const CurlLibrary& curl_;
  CURLM* multi_;
  Done done_;
  QTimer timer_;
  std::map<curl_socket_t, Watch> watches_;
  // Notifiers curl no longer needs; one may be the sender of the signal being served, so
  // they go only when the next event comes in.
  std::vector<std::unique_ptr<QSocketNotifier>> retired_;
};
