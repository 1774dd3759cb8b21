// The program ended from outside (a log-out's SIGTERM, a terminal's SIGINT) while one of its
// handlers still runs: a window waiting on the web, a batch run between two files, a box a
// tool window opened. The program in a process of its own works as a user would, the test
// sends the signal at that moment, and the process must end on its own with status 0,
// saying nothing more and keeping no part of a download.
#include <gtest/gtest.h>
#include <signal.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "support/TestEnvironment.h"
#include "tools/LocalHttpServer.h"

namespace {

// An answer that arrives a byte every 200 ms: the client waits on it far longer than a test.
LocalHttpServer::Route trickling(const QByteArray& head) {
  LocalHttpServer::Route route = LocalHttpServer::plain(200, head + QByteArray(4000, 'j'));
  route.dripMs = 200;
  route.dripBytes = 1;
  return route;
}

QStringList entriesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A small picture, followed by as many more bytes as asked: it shows as the picture, and
// every command that reads it whole takes its time.
QByteArray pictureWithTail(qsizetype tail, char fill) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(qRgb(200, 120, 40));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG");
  return buffer.data() + QByteArray(tail, fill);
}

// An ending from outside ends the process within a few seconds, whatever it was doing.
constexpr qint64 kFewSecondsMs = 6000;

// One run of the program: its web server, its scratch folder and the process.
struct ProgramRun {
  QTemporaryDir scratch;
  LocalHttpServer server;
  QProcess process;
  QByteArray output;

  ProgramRun() {
    server.route(QStringLiteral("/page.html"),
                 QByteArray("<html><body><img src=\"/pic.jpg\"><img src=\"/other.gif\"></body></html>"));
    server.route(QStringLiteral("/slow.html"), trickling("<html><body>"));
    server.route(QStringLiteral("/pic.jpg"), trickling("\xFF\xD8\xFF\xE0"));
    // The update server is kept only as an address with a name's ending, so it has a folder.
    server.route(QStringLiteral("/updates.glimmerpane/update.php"), trickling("<version>"));
    QObject::connect(&process, &QProcess::readyReadStandardOutput,
                     [this] { output += process.readAllStandardOutput(); });
  }
  ~ProgramRun() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(5000);
    }
  }
  bool requested(const QString& path) const {
    for (const QString& target : server.requests())
      if (target.section(u'?', 0, 0) == path) return true;
    return false;
  }
  // Turns the test's event loop, which serves the web, until the condition holds or the
  // process has ended.
  bool waitFor(const std::function<bool()>& condition, int ms = 60000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
      if (clock.elapsed() > ms || process.state() == QProcess::NotRunning) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(10);
    }
    return true;
  }
  std::string said() { return (output + process.readAllStandardError()).toStdString(); }
};

class EndingWhileWaiting : public ::testing::Test {
 protected:
  void SetUp() override {
    downloads = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QStringLiteral("/glimPaTmp");
  }

  // A fresh program folder and run, with its web server listening.
  ProgramRun& prepare() {
    run = std::make_unique<ProgramRun>();
    folder = TestEnvironment::freshProgramFolder();
    QDir(downloads).removeRecursively();
    QDir().mkpath(downloads);
    return *run;
  }

  // Starts the program with the settings, the steps it takes as a user (BASE stands for the
  // server's address) and the box that is a real one.
  void launch(const QStringList& arguments, QStringList steps, const QByteArray& settings = QByteArray(),
              const QString& realBox = QString()) {
    QFile file(folder + QStringLiteral("/glimPa_settings.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[GLOBAL]\nCONFIRMCLOSE=0\nADDSHORTCUT=0\n" + settings);
    file.close();
    steps.replaceInStrings(QStringLiteral("BASE"), run->server.base());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GLIM_PROBE_STEPS"), steps.join(u'\n'));
    environment.insert(QStringLiteral("GLIM_PROBE_FOLDER"), run->scratch.path());
    if (!realBox.isEmpty()) environment.insert(QStringLiteral("GLIM_PROBE_REAL_BOX"), realBox);
    if (!platform.isEmpty()) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    run->process.setProcessEnvironment(environment);
    run->process.setWorkingDirectory(folder);
    run->process.start(QStringLiteral(GLIM_PROGRAM_PROBE), arguments);
  }

  // Pictures in a folder of their own; the program starts on the first, so its browser and
  // the batch window are in that folder.
  static QString pictureFolder(const QString& parent, int count, int width, int height) {
    const QString pictures = parent + QStringLiteral("/pictures");
    QDir().mkpath(pictures);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(40, 90, 140));
    const QString first = pictures + QStringLiteral("/p000.jpg");
    image.save(first, "JPEG");
    for (int i = 1; i < count; ++i)
      QFile::copy(first, pictures + QStringLiteral("/p%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
    return pictures;
  }

  // Sends the signal once the handler has settled in its wait (work the program probe holds
  // needs none), then expects the process to end by itself, normally, with status 0, to say
  // nothing from then on and, where the probe held work, to give that work up.
  void endWith(int signalNumber, int settleMs = 300) {
    QThread::msleep(settleMs);
    QCoreApplication::processEvents();
    const qsizetype before = run->output.size();
    ASSERT_EQ(::kill(pid_t(run->process.processId()), signalNumber), 0);
    run->waitFor([] { return false; }, 30000);
    ASSERT_EQ(run->process.state(), QProcess::NotRunning) << "still running after the signal\n" << run->said();
    run->output += run->process.readAllStandardOutput();
    const QString after = QString::fromUtf8(run->output.mid(before));
    EXPECT_EQ(run->process.exitStatus(), QProcess::NormalExit) << "ended by a crash or the signal\n" << run->said();
    EXPECT_EQ(run->process.exitCode(), 0) << run->said();
    EXPECT_FALSE(after.contains(QStringLiteral("PROMPT ")) || after.contains(QStringLiteral("SHOWN ")))
        << "said during the ending:\n"
        << after.toStdString();
    EXPECT_FALSE(run->output.contains("STEP FAILED")) << run->said();
    EXPECT_FALSE(after.contains(QStringLiteral("WENT ON "))) << "the work went on after the signal:\n"
                                                             << after.toStdString();
  }

  // Waits until the program probe holds the work that moves the progress bar.
  bool waitUntilHeld(const QString& bar) {
    const QByteArray held = "HELD " + bar.toUtf8() + ' ';
    return run->waitFor([&] { return run->output.contains(held); });
  }

  // The exit steps wrote every setting, the ones the program added to the test's too.
  void expectSettingsWhole() {
    const QByteArray ini = contentsOf(folder + QStringLiteral("/glimPa_settings.ini"));
    for (const char* line : {"[GLOBAL]", "CONFIRMCLOSE=0", "PICWINS=10", "[EXTENDED]", "WEBSITE="})
      EXPECT_TRUE(ini.contains(line)) << line << " is missing from the settings:\n" << ini.toStdString();
  }

  // A screen of the given width, on which the program opens its standing windows as there.
  void screenOfWidth(int width) {
    const QString config = run->scratch.filePath(QStringLiteral("screen.json"));
    ASSERT_TRUE(writeFile(config, QStringLiteral("{\"screens\": [{\"name\": \"wide\", \"x\": 0, \"y\": 0, "
                                                 "\"width\": %1, \"height\": 1024, \"logicalDpi\": 96}]}")
                                      .arg(width)
                                      .toUtf8()));
    platform = QStringLiteral("offscreen:configfile=") + config;
  }

  QString folder;
  QString downloads;
  QString platform;  // the platform the program runs on, when not the test's own
  std::unique_ptr<ProgramRun> run;
};

struct WaitingCase {
  const char* name;
  const char* awaited;  // the address the handler waits on when the signal comes
  QStringList steps;
};

const int kSignals[] = {SIGTERM, SIGINT};

}  // namespace

// Each of the web windows' handlers that waits on a transfer, ended by each signal.
TEST_F(EndingWhileWaiting, AHandlerWaitingOnTheWebReturnsBeforeItsWindowGoes) {
  const WaitingCase cases[] = {
      {"scan of a trickling page",
       "/slow.html",
       {"menu mnuToolsWebImage", "text frmInetScan/txtURL BASE/slow.html", "click frmInetScan/cmdScan"}},
      {"preview of a trickling picture",
       "/pic.jpg",
       {"menu mnuToolsWebImage", "text frmInetScan/txtURL BASE/page.html", "click frmInetScan/cmdScan",
        "pick frmInetScan/lstImages 0", "click frmInetScan/cmdPreview"}},
      {"download of the ticked pictures",
       "/pic.jpg",
       {"menu mnuToolsWebImage", "text frmInetScan/txtURL BASE/page.html", "click frmInetScan/cmdScan",
        "pick frmInetScan/lstImages 0", "click frmInetScan/cmdTargetRoot", "text frmInetScan/txtSubfolder got",
        "click frmInetScan/cmdDownloadAll"}},
      {"update check", "/updates.glimmerpane/update.php", {"menu mnuHelpUpdate", "click frmUpdate/cmdAction"}},
  };
  for (const WaitingCase& waiting : cases) {
    for (int signalNumber : kSignals) {
      SCOPED_TRACE(std::string(waiting.name) + (signalNumber == SIGTERM ? ", SIGTERM" : ", SIGINT"));
      ProgramRun& r = prepare();
      launch({}, waiting.steps,
             "[EXTENDED]\nUpdateServer=" + r.server.url(QStringLiteral("/updates.glimmerpane")).toUtf8() + "\n");
      ASSERT_TRUE(r.waitFor([&] { return r.requested(QLatin1String(waiting.awaited)); })) << r.said();
      endWith(signalNumber);
      EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/tmpGpYP8.tmp"))) << "a part of the preview was kept";
      EXPECT_EQ(entriesOf(r.scratch.filePath(QStringLiteral("got"))), QStringList()) << "a part of a picture was kept";
      if (HasFatalFailure()) return;
    }
  }
}
TEST_F(EndingWhileWaiting, ABatchRunStopsAfterTheFileInHand) {
  constexpr int kFiles = 6;
  ProgramRun& r = prepare();
  const QString pictures = pictureFolder(r.scratch.path(), kFiles, 320, 240);
  // The signal comes once the first file is done and before the second begins.
  launch({pictures + QStringLiteral("/p000.jpg")},
         {"menu mnuFileBatchs(1)", "choose frmFileEffect/cboEffect Invert", "click frmFileEffect/cmdSelectAll",
          "text frmFileEffect/txtSubfolder out", "hold frmFileEffect/prgFiles", "click frmFileEffect/cmdAction"});
  ASSERT_TRUE(waitUntilHeld(QStringLiteral("frmFileEffect/prgFiles"))) << r.said();
  endWith(SIGTERM, 0);
  const QStringList written = entriesOf(pictures + QStringLiteral("/out"));
  ASSERT_EQ(written.size(), 1) << "the run did not stop after the file in hand: " << written.join(u' ').toStdString();
  EXPECT_EQ(QImage(pictures + QStringLiteral("/out/") + written.first()).size(), QSize(320, 240))
      << "the file in hand is not whole";
  EXPECT_EQ(QDir(pictures).entryList(QDir::Files).size(), kFiles) << "the sources stay";
}

// A box a tool window opened is open when the signal comes: the box and its window outlive
// the handler that asked.
TEST_F(EndingWhileWaiting, ABoxOfAToolWindowIsClosedWithoutAnAnswer) {
  struct BoxCase {
    const char* box;
    int signalNumber;
    QStringList steps;
  };
  const BoxCase cases[] = {
      {"Please enter a filename to search for!", SIGTERM, {"menu mnuFileSEARCH", "click frmFindFile/cmdSearch"}},
      {"Files successfully edited.",
       SIGINT,
       {"menu mnuFileBatchs(1)", "choose frmFileEffect/cboEffect Invert", "click frmFileEffect/cmdSelectAll",
        "text frmFileEffect/txtSubfolder out", "click frmFileEffect/cmdAction"}},
  };
  for (const BoxCase& box : cases) {
    SCOPED_TRACE(box.box);
    ProgramRun& r = prepare();
    const QString pictures = pictureFolder(r.scratch.path(), 2, 64, 48);
    launch({pictures + QStringLiteral("/p000.jpg")}, box.steps, {}, QString::fromUtf8(box.box));
    ASSERT_TRUE(r.waitFor([&] { return r.output.contains(QByteArray("SHOWN ") + box.box); })) << r.said();
    endWith(box.signalNumber);
    if (HasFatalFailure()) return;
  }
}

// The first start given a picture's address downloads it before the main loop runs.
TEST_F(EndingWhileWaiting, TheFirstStartsDownloadEndsLikeAnyOther) {
  for (int signalNumber : kSignals) {
    SCOPED_TRACE(signalNumber == SIGTERM ? "SIGTERM" : "SIGINT");
    ProgramRun& r = prepare();
    launch({r.server.url(QStringLiteral("/pic.jpg"))}, {});
    ASSERT_TRUE(r.waitFor([&] { return r.requested(QStringLiteral("/pic.jpg")); })) << r.said();
    endWith(signalNumber);
    EXPECT_EQ(entriesOf(downloads), QStringList()) << "neither the picture nor a part of it is kept";
    if (HasFatalFailure()) return;
  }
}

// Copying the selected files into a folder stops after the file in hand: every copy made is
// whole, no part of the next one is kept, and the sources stay.
TEST_F(EndingWhileWaiting, ACopyOfTheSelectedFilesStopsAfterTheFileInHand) {
  constexpr int kFiles = 12;
  ProgramRun& r = prepare();
  const QString files = r.scratch.filePath(QStringLiteral("files"));
  const QString target = r.scratch.filePath(QStringLiteral("copies"));
  QDir().mkpath(files);
  QDir().mkpath(target);
  for (int i = 0; i < kFiles; ++i)
    ASSERT_TRUE(writeFile(files + QStringLiteral("/p%1.jpg").arg(i, 3, 10, QLatin1Char('0')),
                          pictureWithTail(2 << 20, char('a' + i % 26))));
  // The tool panel with the copy button stands on a screen of this width.
  screenOfWidth(1024);
  launch({files + QStringLiteral("/p000.jpg")},
         {"menu mnuPopupfileSELECTALL", "hold frmToolbox/prgMain", "click frmToolboxFile/cmdMoveCopyFiles(1)",
          "folder frmFiletree/DirTree " + target});
  ASSERT_TRUE(waitUntilHeld(QStringLiteral("frmToolbox/prgMain"))) << r.said();
  QElapsedTimer clock;
  clock.start();
  endWith(SIGTERM, 0);
  EXPECT_LT(clock.elapsed(), kFewSecondsMs);
  const QStringList copies = entriesOf(target);
  EXPECT_GT(copies.size(), 0);
  EXPECT_LT(copies.size(), kFiles) << "the copy went on to its end";
  for (const QString& name : copies) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_TRUE(QFile::exists(files + u'/' + name)) << "a part of a copy was kept";
    EXPECT_TRUE(contentsOf(target + u'/' + name) == contentsOf(files + u'/' + name)) << "a copy is not whole";
  }
  EXPECT_EQ(QDir(files).entryList(QDir::Files).size(), kFiles) << "the sources stay";
  expectSettingsWhole();
}

// The encryption of a large file stops after the block in hand: no result and no part of one,
// the source as it was, and no word of success.
TEST_F(EndingWhileWaiting, AnEncryptionOfALargeFileStopsWithNothingWritten) {
  ProgramRun& r = prepare();
  const QString pictures = r.scratch.filePath(QStringLiteral("pictures"));
  QDir().mkpath(pictures);
  const QString source = pictures + QStringLiteral("/big.jpg");
  const QByteArray bytes = pictureWithTail(32 << 20, 'z');
  ASSERT_TRUE(writeFile(source, bytes));
  // The signal comes once the run is into its blocks.
  launch({source}, {"menu mnuFileAttENDEC", "text frmEncrypt/txtPassword secret12", "hold frmEncrypt/prgCrypt",
                    "click frmEncrypt/cmdAction"});
  ASSERT_TRUE(waitUntilHeld(QStringLiteral("frmEncrypt/prgCrypt"))) << r.said();
  QElapsedTimer clock;
  clock.start();
  endWith(SIGTERM, 0);
  EXPECT_LT(clock.elapsed(), kFewSecondsMs);
  EXPECT_EQ(entriesOf(pictures), QStringList{QStringLiteral("big.jpg")}) << "a result or a part of one was kept";
  EXPECT_TRUE(contentsOf(source) == bytes) << "the source was touched";
  expectSettingsWhole();
}

// An effect works on a picture, column after column, when the signal comes: the program
// gives it up after the columns in hand (its progress bar moves no further), keeps nothing
// of it, and ends as any other time, with its settings written whole. The menu's effect on
// the large view and the batch window's effect on a file of its run each.
TEST_F(EndingWhileWaiting, AnEffectStopsAfterTheColumnsInHand) {
  struct EffectCase {
    const char* name;
    QStringList steps;
  };
  const EffectCase cases[] = {
      {"Emboss on the large view", {"hold frmToolbox/prgMain", "menu mnuEffectFilters(6)"}},
      {"Emboss in a batch run",
       {"menu mnuFileBatchs(1)", "choose frmFileEffect/cboEffect Emboss", "click frmFileEffect/cmdSelectAll",
        "text frmFileEffect/txtSubfolder out", "hold frmToolbox/prgMain", "click frmFileEffect/cmdAction"}},
  };
  for (const EffectCase& effect : cases) {
    SCOPED_TRACE(effect.name);
    ProgramRun& r = prepare();
    const QString pictures = pictureFolder(r.scratch.path(), 1, 1200, 800);
    const QString source = pictures + QStringLiteral("/p000.jpg");
    const QByteArray sourceBytes = contentsOf(source);
    launch({source}, effect.steps);
    ASSERT_TRUE(waitUntilHeld(QStringLiteral("frmToolbox/prgMain"))) << r.said();
    QElapsedTimer clock;
    clock.start();
    endWith(SIGTERM, 0);
    if (HasFatalFailure()) return;
    EXPECT_LT(clock.elapsed(), kFewSecondsMs);
    EXPECT_TRUE(contentsOf(source) == sourceBytes) << "the source was touched";
    EXPECT_EQ(entriesOf(pictures + QStringLiteral("/out")), QStringList()) << "a half-made picture was written";
    EXPECT_EQ(QDir(pictures).entryList(QDir::Files), QStringList{QStringLiteral("p000.jpg")});
    expectSettingsWhole();
  }
}
