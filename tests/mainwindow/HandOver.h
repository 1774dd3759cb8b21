#pragma once

#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <atomic>
#include <thread>

#include "mainwindow/InstanceChannel.h"

// The second start runs in its own thread, as it would in its own process; this thread keeps
// its event loop running meanwhile so the running instance can answer.
inline InstanceChannel::Reply handOverFromAnotherThread(const QString& socket, const QString& argument) {
  InstanceChannel::Reply reply;
  std::atomic<bool> done{false};
  std::thread client([&] {
    reply = InstanceChannel::handOver(socket, argument, 2000, 10000);
    done = true;
  });
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done) loop.quit();
  });
  poll.start(5);
  loop.exec();
  client.join();
  return reply;
}
