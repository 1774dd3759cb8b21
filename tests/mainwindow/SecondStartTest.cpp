#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "core/ProgramFolder.h"
#include "mainwindow/InstanceChannel.h"
#include "support/TestEnvironment.h"

namespace {

// The program itself, started in this test's own program and runtime folders, so it can
// never meet a Glimmerpane the user runs.
class RealProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = TestEnvironment::freshProgramFolder();
    QFile settings(folder + QStringLiteral("/glimPa_settings.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  }
  void TearDown() override {
    if (first.state() != QProcess::NotRunning) {
      first.kill();
      first.waitForFinished(5000);
    }
  }
  bool waitUntilListening() {
    const QString socket = InstanceChannel::socketName(programFolder());
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
      if (InstanceChannel::handOver(socket, QString(), 200).outcome == InstanceChannel::Outcome::Accepted) return true;
      if (first.state() == QProcess::NotRunning) return false;
      QThread::msleep(50);
    }
    return false;
  }

  QString folder;
  QProcess first;
};

}  // namespace

TEST_F(RealProgram, ASecondStartHandsItsArgumentOverAndEnds) {
  first.start(QStringLiteral(GLIM_EXECUTABLE), {});
  ASSERT_TRUE(first.waitForStarted(10000));
  ASSERT_TRUE(waitUntilListening()) << first.readAllStandardError().toStdString();

  QProcess second;
  second.start(QStringLiteral(GLIM_EXECUTABLE), {QStringLiteral("some/picture.jpg")});
  ASSERT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

  // What the running instance does with the path is tested in process; here it must still
  // run after the hand-over (opening a missing file only tells its user so).
  QThread::msleep(200);
  EXPECT_EQ(first.state(), QProcess::Running);
  // The second start wrote no settings of its own.
  EXPECT_EQ(QFile(folder + QStringLiteral("/glimPa_settings.ini")).size(), 0);
}
