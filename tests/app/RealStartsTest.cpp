#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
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
