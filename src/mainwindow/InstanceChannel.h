#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "mainwindow/InstanceMessages.h"

class QLocalServer;
class QLocalSocket;

// One running Glimmerpane per user and program folder. The first instance listens on a
// local socket that only its user may open; a second start hands its argument over,
// waits until the first has handled (or refused) it, and ends. The clipboard is never used
// for the hand-over.
namespace InstanceChannel {

// The socket's path: in $XDG_RUNTIME_DIR (else the temporary folder), named from the user
// id and the program folder, so copies with their own settings run side by side.
QString socketName(const QString& programFolder);

// What the running instance answers.
struct Answer {
  bool accepted = true;
  QString message;  // the refusal's text
};

enum class Outcome { NoInstance, Accepted, Refused, Failed };
struct Reply {
  Outcome outcome = Outcome::NoInstance;
  QString message;
};

// Hands an argument (possibly empty) to the instance listening on the socket and waits for
// its answer. Blocking; usable from any thread that has no other use for its time.
Reply handOver(const QString& socketName, const QString& argument, int connectTimeoutMs = 1000,
               int replyTimeoutMs = 120000);

// Longest argument the channel carries; longer requests are dropped unanswered.
inline constexpr int kMaxPayloadBytes = InstanceMessages::kMaxPayloadBytes;

}  // namespace InstanceChannel

// The first instance's end of the channel. The handler runs on the thread of the server
// for each complete request; its answer goes back before anything else happens.
class InstanceServer : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<InstanceChannel::Answer(const QString& argument)>;

  InstanceServer(QString socketName, Handler handler, QObject* parent = nullptr);
  ~InstanceServer() override;

  enum class ListenResult { Listening, InstanceRunning, Failed };
  // Listens, first removing a socket that nobody answers on (left by a crashed run). The
  // check, the removal and the listen hold one lock file beside the socket, so of several
  // starts at the same moment exactly one listens; the others find it running.
  ListenResult listen();
  bool isListening() const;
  void close();
  QString errorString() const;

 private:
  void acceptConnections();
  void readRequest(QLocalSocket* socket);

  QString socketName_;
  Handler handler_;
  QLocalServer* server_;
};
