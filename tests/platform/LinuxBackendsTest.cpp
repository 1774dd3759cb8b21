#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "platform/DbusScreenSaver.h"
#include "platform/LinuxLaunching.h"
#include "platform/LinuxSystemSources.h"

namespace {

void writeText(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
}

// The test process has its own XDG folders; a default application set there is the one
// xdg-mime reports.
TEST(XdgAssociations, TracesTheDefaultApplicationToItsProgram) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) GTEST_SKIP() << "xdg-mime missing";
  const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
  const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
  writeText(dataHome + QStringLiteral("/applications/glimtest-viewer.desktop"),
            "[Desktop Entry]\nType=Application\nName=Viewer\nExec=true --view %f\nMimeType=text/plain;\n");
  writeText(configHome + QStringLiteral("/mimeapps.list"),
            "[Default Applications]\ntext/plain=glimtest-viewer.desktop\n");
  const QString document = dataHome + QStringLiteral("/note.txt");
  writeText(document, "just text\n");

  // Generous: xdg-mime is a shell script, slow on a loaded machine; the short production
  // time-out is not what this test is about.
  XdgAssociations associations(30000);
  EXPECT_EQ(associations.programFor(document), QStandardPaths::findExecutable(QStringLiteral("true")));
  EXPECT_EQ(associations.programFor(dataHome + QStringLiteral("/missing.txt")), QString());
  EXPECT_EQ(associations.programFor(QString()), QString());
}

TEST(DbusScreenSaver, DoesNothingWithoutTheService) {
  DbusScreenSaver screenSaver;  // the test process has no session bus
  screenSaver.setInhibited(true);
  EXPECT_FALSE(screenSaver.holdsInhibition());
  screenSaver.setInhibited(false);
  EXPECT_FALSE(screenSaver.holdsInhibition());
}

TEST(LinuxSystemSources, ReadTheRunningDesktop) {
  SystemClock clock;
  EXPECT_LE(qAbs(clock.now().secsTo(QDateTime::currentDateTime())), 5);
  EXPECT_FALSE(PrimaryScreenInfo().screenSize().isEmpty());  // the offscreen platform has one screen
  GuiKeyState keys;
  EXPECT_FALSE(keys.shiftDown());
  EXPECT_FALSE(keys.altDown());
}

}  // namespace
