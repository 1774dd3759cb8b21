#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (log-out, shut-down, a terminal closing, kill) into a
// call on the event loop, so the program ends as at the end of a session: settings written,
// windows unloaded. The signal handler itself only notes the ending and writes one byte to
// a socket pair; it stays in place when the object goes, until the process has ended.
class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  explicit TerminationSignals(std::function<void()> onTermination, QObject* parent = nullptr);
  ~TerminationSignals() override;

 private:
  std::function<void()> onTermination_;
  QSocketNotifier* notifier_ = nullptr;
};
