#pragma once

#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>

#include "mainwindow/InstanceChannel.h"

// Runs a client in its own thread, as a second start would run in its own process, while
// this thread keeps its event loop running so the running instance can answer.
inline void runClientInAnotherThread(const std::function<void()>& client) {
  std::atomic<bool> done{false};
  std::thread thread([&] {
    client();
    done = true;
  });
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done) loop.quit();
  });
  poll.start(5);
  loop.exec();
  thread.join();
}

inline InstanceChannel::Reply handOverFromAnotherThread(const QString& socket, const QString& argument) {
  InstanceChannel::Reply reply;
  runClientInAnotherThread([&] { reply = InstanceChannel::handOver(socket, argument, 2000, 10000); });
  return reply;
}
