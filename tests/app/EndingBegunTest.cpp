// Once an ending has begun, by a termination signal or by the user's own exit, it is neither
// forgotten nor cut short: whatever the program was doing (its first start, a refresh, its
// tear-down, a box), it opens nothing more, runs its exit steps and ends by itself within a
// few seconds with status 0, its settings file written whole. The program runs in a process
// of its own and works as a user would; the test sends the signals.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <limits>
#include <optional>

#include "core/IniFile.h"
#include "support/TestEnvironment.h"

namespace {

const QString kSettingsName = QStringLiteral("glimPa_settings.ini");
// Enough for a loaded machine; the program needs well under a second.
constexpr int kEndsWithinMs = 20000;

// Counts how often a file in a folder is written whole: the program makes each new version
// beside the old one and puts it in place under the name, which the folder reports.
class WritesOf {
 public:
  WritesOf(const QString& folder, QString name) : name_(std::move(name)) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
  }
  ~WritesOf() {
    if (fd_ >= 0) ::close(fd_);
  }
  WritesOf(const WritesOf&) = delete;
  WritesOf& operator=(const WritesOf&) = delete;

  int count() {
    alignas(inotify_event) char buffer[8192];
    for (ssize_t size; (size = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0 && QFile::decodeName(event->name) == name_) ++count_;
        at += sizeof(inotify_event) + event->len;
      }
    }
    return count_;
  }

 private:
  QString name_;
  int fd_ = -1;
  int count_ = 0;
};

class EndingBegun : public ::testing::Test {
 protected:
  void TearDown() override { stop(); }

  // Starts the program afresh in a program folder of its own, with its settings (none: its
  // first start), the steps it takes as a user and the box that is a real one.
  void launch(const QStringList& arguments, const QStringList& steps, const std::optional<QByteArray>& settings,
              const QString& realBox = QString()) {
    stop();
    folder = TestEnvironment::freshProgramFolder();
    output.clear();
    endingFrom = -1;
    if (settings) {
      QFile file(folder + QLatin1Char('/') + kSettingsName);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(*settings);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GLIM_PROBE_STEPS"), steps.join(u'\n'));
    environment.insert(QStringLiteral("GLIM_PROBE_FOLDER"), scratch.path());
    if (!realBox.isEmpty()) environment.insert(QStringLiteral("GLIM_PROBE_REAL_BOX"), realBox);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(GLIM_PROGRAM_PROBE), arguments);
  }

  void stop() {
    if (process.state() == QProcess::NotRunning) return;
    process.kill();
    process.waitForFinished(5000);
  }

  // Waits until the program has said the text, or has ended.
  bool waitFor(const QByteArray& text) {
    QElapsedTimer clock;
    clock.start();
    while (!output.contains(text)) {
      if (clock.elapsed() > 60000 || process.state() == QProcess::NotRunning) return false;
      process.waitForReadyRead(50);
    }
    return true;
  }

  // Sends the signal and marks where the ending begins in what the program says.
  void signal(int number) {
    if (endingFrom < 0) {
      // What was said before the signal is read before the mark.
      while (process.waitForReadyRead(100)) {
      }
      endingFrom = output.size();
    }
    ASSERT_EQ(::kill(pid(), number), 0);
  }

  // Never 0, which would be this test's own process group.
  pid_t pid() const {
    const pid_t id = pid_t(process.processId());
    return id > 0 ? id : std::numeric_limits<pid_t>::max();
  }

  // Sends the first signal at once and one more every 5 ms, of each kind in turn, until the
  // process has ended.
  void signalUntilEnded(int first) {
    const int kinds[] = {SIGTERM, SIGINT, SIGHUP};
    const pid_t program = pid();
    endingFrom = output.size();
    ASSERT_EQ(::kill(program, first), 0) << "ended before the first signal\n" << said();
    QElapsedTimer clock;
    clock.start();
    for (int sent = 0; !process.waitForFinished(5) && clock.elapsed() < kEndsWithinMs; ++sent)
      ::kill(program, kinds[sent % 3]);
  }

  // The process ends by itself in time, normally, with status 0, and opens and asks nothing
  // from the signal on.
  void expectEndedCleanly() {
    ASSERT_GE(endingFrom, 0);
    if (process.state() != QProcess::NotRunning) process.waitForFinished(kEndsWithinMs);
    ASSERT_EQ(process.state(), QProcess::NotRunning) << "still running after the signal\n" << said();
    output += process.readAllStandardOutput();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "ended by the signal\n" << said();
    EXPECT_EQ(process.exitCode(), 0) << said();
    const QByteArray after = output.mid(endingFrom);
    for (const char* shown : {"WINDOW ", "SHOWN ", "PROMPT "})
      EXPECT_FALSE(after.contains(shown)) << "opened after the signal:\n" << after.toStdString();
    EXPECT_TRUE(after.contains("RETURNED 0")) << said();
  }

  // The settings file holds every setting, from the first to the last line it writes, and no
  // version of it was left half made beside it. Returns it.
  IniDocument expectSettingsWhole() {
    QFile file(folder + QLatin1Char('/') + kSettingsName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "no settings written";
    const IniDocument settings = IniDocument::parse(file.readAll());
    EXPECT_TRUE(settings.value(QStringLiteral("GLOBAL"), QStringLiteral("PICWINS")).has_value());
    EXPECT_TRUE(settings.value(QStringLiteral("SAVED"), QStringLiteral("JPGQUALITYEFFECT")).has_value());
    const QStringList beside = QDir(folder).entryList({QStringLiteral("*") + kSettingsName + QStringLiteral("?*")},
                                                      QDir::Files | QDir::Hidden);
    EXPECT_EQ(beside, QStringList()) << "a part of the settings was left";
    return settings;
  }

  std::string said() { return (output + process.readAllStandardError()).toStdString(); }

  // A small picture in a folder of its own, for the program to start on.
  QString picture() {
    const QString path = scratch.filePath(QStringLiteral("p.jpg"));
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(qRgb(40, 90, 140));
    image.save(path, "JPEG");
    return path;
  }

  static QByteArray settingsOf(const QByteArray& more = QByteArray()) {
    return "[GLOBAL]\r\nCONFIRMCLOSE=0\r\nADDSHORTCUT=0\r\n" + more;
  }

  QString folder;
  QTemporaryDir scratch;
  QProcess process;
  QByteArray output;
  qsizetype endingFrom = -1;

 private:
  QMetaObject::Connection reading = QObject::connect(&process, &QProcess::readyReadStandardOutput,
                                                     [this] { output += process.readAllStandardOutput(); });
};

}  // namespace

// The first start shows its shortcuts dialog before the main window exists.
TEST_F(EndingBegun, AnEndingAskedForDuringTheFirstStartsDialogIsKept) {
  for (int number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(::strsignal(number));
    launch({}, {}, std::nullopt);
    ASSERT_TRUE(waitFor("WINDOW frmShortcuts")) << said();
    signal(number);
    expectEndedCleanly();
    expectSettingsWhole();
    if (HasFatalFailure()) return;
  }
}

// View > Refresh writes the settings and starts the windows afresh after its last box; an
// ending asked for in that box still runs the exit steps, which write them once more.
TEST_F(EndingBegun, AnEndingAskedForDuringARefreshRunsTheExitSteps) {
  launch({}, {"menu mnuViewSTATUSBAR", "menu mnuViewREFRESH"}, settingsOf(),
         QStringLiteral("Do you want to reset autosaved settings?"));
  ASSERT_TRUE(waitFor("SHOWN Do you want to reset autosaved settings?")) << said();
  ASSERT_TRUE(waitFor("WINDOW QMessageBox")) << said();
  WritesOf writes(folder, kSettingsName);
  signal(SIGTERM);
  expectEndedCleanly();
  EXPECT_EQ(expectSettingsWhole().value(QStringLiteral("SAVED"), QStringLiteral("STATUSBAR")), QStringLiteral("0"));
  EXPECT_GE(writes.count(), 2) << "the exit steps did not write the settings";
}

// A session manager sends more than one signal; and one may come just after the user chose
// File > Exit. Neither kills the program while it tears down.
TEST_F(EndingBegun, FurtherSignalsDuringTheTearDownAreOnlyNoted) {
  struct TearDownCase {
    const char* name;
    QStringList steps;
    const char* lastStep;  // the signals begin when it begins, after the pause
    int pauseMs;
  };
  const TearDownCase cases[] = {
      {"a stream of signals after SIGTERM", {"menu mnuViewSTATUSBAR"}, "STEP menu mnuViewSTATUSBAR", 200},
      {"signals after File > Exit", {"menu mnuViewSTATUSBAR", "menu mnuMenuEXIT"}, "STEP menu mnuMenuEXIT", 0},
  };
  for (const TearDownCase& tearDown : cases) {
    SCOPED_TRACE(tearDown.name);
    launch({}, tearDown.steps, settingsOf());
    ASSERT_TRUE(waitFor(tearDown.lastStep)) << said();
    QThread::msleep(tearDown.pauseMs);
    signalUntilEnded(SIGTERM);
    expectEndedCleanly();
    EXPECT_EQ(expectSettingsWhole().value(QStringLiteral("SAVED"), QStringLiteral("STATUSBAR")), QStringLiteral("0"));
    if (HasFatalFailure()) return;
  }
}

// The signal comes while a box is open, or while a handler works without letting the event
// loop turn; what the handler would show next is not shown.
TEST_F(EndingBegun, NothingOpensFromTheSignalOn) {
  struct OpeningCase {
    const char* name;
    QStringList steps;
    const char* realBox;
    const char* signalAt;
  };
  const OpeningCase cases[] = {
      {"the Print window after the box that no printer is installed",
       {"menu mnuFilePrint"},
       "An error has occurred, please try again.\n(Error 484: No printers are installed.)",
       "WINDOW QMessageBox"},
      {"a box after work", {"menu mnuFileSEARCH", "stall click frmFindFile/cmdSearch"}, "", "STEP stall"},
      {"a modal window after work", {"stall menu mnuHelpABOUT"}, "", "STEP stall"},
  };
  for (const OpeningCase& opening : cases) {
    SCOPED_TRACE(opening.name);
    launch({picture()}, opening.steps, settingsOf(), QString::fromUtf8(opening.realBox));
    ASSERT_TRUE(waitFor(opening.signalAt)) << said();
    signal(SIGTERM);
    expectEndedCleanly();
    expectSettingsWhole();
    if (HasFatalFailure()) return;
  }
}
