#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <vector>

#include "core/ProgramFolder.h"
#include "mainwindow/InstanceChannel.h"
#include "support/TestEnvironment.h"

namespace {

// The program itself in processes of its own, in this test's program and runtime folders,
// so it can never meet a Glimmerpane the user runs.
class RealStarts : public ::testing::Test {
 protected:
  void SetUp() override { folder = TestEnvironment::freshProgramFolder(); }
  void TearDown() override {
    for (auto& process : processes) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(5000);
      }
    }
  }

  void writeSettings(const QByteArray& content) {
    QFile settings(folder + QStringLiteral("/glimPa_settings.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(content);
  }
  QByteArray settingsText() const {
    QFile settings(folder + QStringLiteral("/glimPa_settings.ini"));
    return settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray();
  }

  QProcess* startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) {
    processes.push_back(std::make_unique<QProcess>());
    QProcess* process = processes.back().get();
    process->setWorkingDirectory(workingFolder);
    process->start(program, arguments);
    return process;
  }

  bool waitUntilListening(const QProcess* first) {
    const QString socket = InstanceChannel::socketName(programFolder());
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
      if (InstanceChannel::handOver(socket, QString(), 200).outcome == InstanceChannel::Outcome::Accepted) return true;
      if (first->state() == QProcess::NotRunning) return false;
      QThread::msleep(50);
    }
    return false;
  }

  // Ends a running instance as the end of a session does, which writes its settings.
  static bool endAsTheSessionEnds(QProcess* process) {
    process->terminate();
    return process->waitForFinished(30000) && process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
  }

  QString folder;
  std::vector<std::unique_ptr<QProcess>> processes;
};

QString makePictureFolder(const QString& parent) {
  const QString pictures = parent + QStringLiteral("/holiday pictures");
  QDir().mkpath(pictures);
  for (const char* name : {"a.jpg", "b.jpg"}) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(pictures + QLatin1Char('/') + QLatin1String(name), "JPEG");
  }
  return pictures;
}

}  // namespace

TEST_F(RealStarts, ARelativeArgumentIsHandedOverAsThePathTheSecondStartMeant) {
  writeSettings("[GLOBAL]\nCONFIRMCLOSE=0\n[PATH]\nSAVELASTPATH=1\n");
  const QString pictures = makePictureFolder(TestEnvironment::root());
  // The first instance runs in the program folder, the second start in the pictures.
  QProcess* first = startProgram(QStringLiteral(GLIM_EXECUTABLE), {}, folder);
  ASSERT_TRUE(waitUntilListening(first)) << first->readAllStandardError().toStdString();

  QProcess* second = startProgram(QStringLiteral(GLIM_EXECUTABLE), {QStringLiteral("b.jpg")}, pictures);
  ASSERT_TRUE(second->waitForFinished(30000));
  EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second->exitCode(), 0) << second->readAllStandardError().toStdString();

  // The running instance went to the file's folder, which its exit keeps as the last path.
  ASSERT_TRUE(waitUntilListening(first));
  ASSERT_TRUE(endAsTheSessionEnds(first)) << first->readAllStandardError().toStdString();
  EXPECT_TRUE(settingsText().contains(("LASTPATH=" + pictures).toUtf8())) << settingsText().toStdString();
}

TEST_F(RealStarts, TenSimultaneousStartsLeaveOneInstanceAndTheOthersHandOver) {
  writeSettings("");
  constexpr int kStarts = 10;
  std::vector<QProcess*> starts;
  for (int i = 0; i < kStarts; ++i) starts.push_back(startProgram(QStringLiteral(GLIM_EXECUTABLE), {}, folder));

  // Every start but one hands over and ends with status 0; the one keeps running.
  QElapsedTimer clock;
  clock.start();
  // Waiting on each in turn lets every process report its end.
  const auto running = [&] {
    int count = 0;
    for (QProcess* start : starts) count += start->state() != QProcess::NotRunning && !start->waitForFinished(20);
    return count;
  };
  while (running() > 1 && clock.elapsed() < 90000) {
  }
  ASSERT_EQ(running(), 1);
  for (QProcess* start : starts) {
    if (start->state() != QProcess::NotRunning) continue;
    EXPECT_EQ(start->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(start->exitCode(), 0) << start->readAllStandardError().toStdString();
  }
  // The one left is the instance that answers on the socket.
  EXPECT_TRUE(waitUntilListening(starts.front()));
  EXPECT_EQ(running(), 1);
}

TEST_F(RealStarts, AFailedStartUpShutsDownAndEndsWithStatusOne) {
  // No settings file: the first run's dialog fails to load in the probe.
  QProcess* probe = startProgram(QStringLiteral(GLIM_STARTUP_PROBE), {}, folder);
  ASSERT_TRUE(probe->waitForFinished(60000));
  const QString output = QString::fromUtf8(probe->readAllStandardOutput());
  EXPECT_EQ(probe->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(probe->exitCode(), 1) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("PROMPT Fatal error, program needs to be closed.")))
      << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("RETURNED"))) << "the start-up must not return to its caller";
  // The shut-down ran first: the settings file exists now.
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/glimPa_settings.ini")));
}

TEST_F(RealStarts, ARelativeProgramHomeKeepsItsSettingsFile) {
  writeSettings("[GLOBAL]\nCONFIRMCLOSE=0\n[SAVED]\nSTATUSBAR=0\n");
  const QString parent = QFileInfo(folder).absolutePath();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("GLIMMERPANE_HOME"), QFileInfo(folder).fileName());
  processes.push_back(std::make_unique<QProcess>());
  QProcess* program = processes.back().get();
  program->setProcessEnvironment(environment);
  program->setWorkingDirectory(parent);
  program->start(QStringLiteral(GLIM_EXECUTABLE), {});
  // A first run would show the shortcuts dialog and never listen; this start reads the file.
  ASSERT_TRUE(waitUntilListening(program)) << program->readAllStandardError().toStdString();
  ASSERT_TRUE(endAsTheSessionEnds(program));
  EXPECT_TRUE(settingsText().contains("STATUSBAR=0")) << settingsText().toStdString();
  EXPECT_TRUE(settingsText().contains("CONFIRMCLOSE=0"));
}

TEST_F(RealStarts, TheEndOfTheSessionDuringAHandedOverDownloadEndsTheProgramWithStatusZero) {
  writeSettings("[GLOBAL]\nCONFIRMCLOSE=0\n");
  // Takes the connection and never answers: the download waits in its own event loop.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  QProcess* first = startProgram(QStringLiteral(GLIM_EXECUTABLE), {}, folder);
  ASSERT_TRUE(waitUntilListening(first)) << first->readAllStandardError().toStdString();

  const QString address = QStringLiteral("http://127.0.0.1:%1/picture.jpg").arg(silent.serverPort());
  const InstanceChannel::Reply reply =
      InstanceChannel::handOver(InstanceChannel::socketName(programFolder()), address, 2000, 10000);
  ASSERT_EQ(reply.outcome, InstanceChannel::Outcome::Accepted);
  ASSERT_TRUE(silent.waitForNewConnection(20000)) << "the download never started";
  QThread::msleep(300);

  ASSERT_TRUE(endAsTheSessionEnds(first))
      << "exit status " << first->exitStatus() << ", code " << first->exitCode() << "\n"
      << first->readAllStandardError().toStdString();
}

// A settings file only its owner may write, and not read, as a user can leave it with chmod:
// a whole run of the program, from its start to the end of the session, leaves it as it was
// and says once why the settings are not saved. The program runs as an ordinary user (the
// user "nobody" when the test runs as root, as in CI), since root reads any file.
TEST_F(RealStarts, ASettingsFileTheUserCannotReadIsKeptThroughAWholeRun) {
  const uid_t nobody = 65534;
  const bool asRoot = ::geteuid() == 0;
  // Everything the program touches belongs to its user: a folder of its own beside the
  // test's, which that user could not enter.
  QTemporaryDir own(QDir::tempPath() + QStringLiteral("/glimmerpane-user-XXXXXX"));
  ASSERT_TRUE(own.isValid());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const auto ownFolder = [&](const char* variable, const QString& sub) {
    const QString path = own.filePath(sub);
    QDir().mkpath(path);
    if (variable) environment.insert(QLatin1String(variable), path);
    return path;
  };
  ownFolder("HOME", QStringLiteral("home"));
  ownFolder("XDG_CONFIG_HOME", QStringLiteral("home/.config"));
  ownFolder("XDG_DATA_HOME", QStringLiteral("home/.local/share"));
  ownFolder("XDG_CACHE_HOME", QStringLiteral("home/.cache"));
  const QString runtime = ownFolder("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
  const QString program = ownFolder("GLIMMERPANE_HOME", QStringLiteral("program"));
  QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

  QByteArray settings =
      "[GLOBAL]\r\nCONFIRMCLOSE=0\r\nADDSHORTCUT=0\r\n[SAVED]\r\nSTATUSBAR=0\r\n[FAVORITES]\r\n"
      "000CAPTION=Holiday\r\n000PATH=/tmp/\r\n001CAPTION=Family\r\n001PATH=/srv/\r\n";
  settings += "[MY OWN NOTES]\r\n; written by hand\r\nCAMERA=the old one\r\n";
  const QString file = program + QStringLiteral("/glimPa_settings.ini");
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(settings), settings.size());
  }
  ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));  // 0200
  if (asRoot) {
    QDirIterator walk(own.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    ASSERT_EQ(::chown(QFile::encodeName(own.path()).constData(), nobody, nobody), 0);
    while (walk.hasNext()) ASSERT_EQ(::chown(QFile::encodeName(walk.next()).constData(), nobody, nobody), 0);
  }

  processes.push_back(std::make_unique<QProcess>());
  QProcess* run = processes.back().get();
  run->setProcessEnvironment(environment);
  run->setWorkingDirectory(program);
  if (asRoot)
    run->setChildProcessModifier([] {
      if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(126);
    });
  run->start(QStringLiteral(GLIM_PROGRAM_PROBE), {});

  // Running once it answers on its channel for further starts.
  QElapsedTimer clock;
  clock.start();
  bool listening = false;
  while (!listening && clock.elapsed() < 30000 && run->state() != QProcess::NotRunning) {
    for (const QString& name : QDir(runtime).entryList({QStringLiteral("glimmerpane-*.sock")}, QDir::System))
      listening |= InstanceChannel::handOver(runtime + u'/' + name, QString(), 200).outcome ==
                   InstanceChannel::Outcome::Accepted;
    if (!listening) QThread::msleep(50);
  }
  ASSERT_TRUE(listening) << run->readAllStandardOutput().toStdString() << run->readAllStandardError().toStdString();
  ASSERT_TRUE(endAsTheSessionEnds(run)) << run->readAllStandardError().toStdString();

  QStringList shown;
  for (const QString& line : QString::fromUtf8(run->readAllStandardOutput()).split(u'\n'))
    if (line.startsWith(QStringLiteral("PROMPT "))) shown << line.mid(7);
  ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
  EXPECT_TRUE(shown[0].startsWith(
      QStringLiteral("Error: The settings file could not be read (Permission denied). It is left as it is")))
      << shown[0].toStdString();
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0200u);
  if (!asRoot) QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QFile kept(file);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), settings);
  EXPECT_EQ(QDir(program).entryList(QDir::Files | QDir::Hidden), QStringList{"glimPa_settings.ini"});
}

TEST_F(RealStarts, TheEndOfTheSessionDuringATricklingDownloadKeepsNoPartOfThePicture) {
  writeSettings("[GLOBAL]\nCONFIRMCLOSE=0\n");
  const QString downloads =
      QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QStringLiteral("/glimPaTmp");
  QDir(downloads).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(downloads));
  QTcpServer trickling;
  ASSERT_TRUE(trickling.listen(QHostAddress::LocalHost, 0));
  QProcess* first = startProgram(QStringLiteral(GLIM_EXECUTABLE), {}, folder);
  ASSERT_TRUE(waitUntilListening(first)) << first->readAllStandardError().toStdString();

  const QString address = QStringLiteral("http://127.0.0.1:%1/picture.jpg").arg(trickling.serverPort());
  ASSERT_EQ(InstanceChannel::handOver(InstanceChannel::socketName(programFolder()), address, 2000, 10000).outcome,
            InstanceChannel::Outcome::Accepted);
  ASSERT_TRUE(trickling.waitForNewConnection(20000)) << "the download never started";
  QTcpSocket* answer = trickling.nextPendingConnection();
  QByteArray request;
  while (!request.contains("\r\n\r\n") && answer->waitForReadyRead(10000)) request += answer->readAll();
  ASSERT_TRUE(request.startsWith("GET /picture.jpg ")) << request.toStdString();
  // A JPEG of 400 bytes whose first few arrive, then one byte now and then for a second.
  ASSERT_GT(answer->write("HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n\xFF\xD8\xFF\xE0"), 0);
  for (int i = 0; i < 10; ++i) {
    answer->write("j");
    ASSERT_TRUE(answer->waitForBytesWritten(5000));
    QThread::msleep(100);
  }

  ASSERT_TRUE(endAsTheSessionEnds(first))
      << "exit status " << first->exitStatus() << ", code " << first->exitCode() << "\n"
      << first->readAllStandardError().toStdString();
  QStringList left;
  for (const QFileInfo& file : QDir(downloads).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
    left << file.fileName() + QLatin1Char(' ') + QString::number(file.size());
  EXPECT_EQ(left, QStringList()) << "neither the picture nor a part of it is kept";
}
