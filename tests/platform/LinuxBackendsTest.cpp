#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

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
// GIO finds, named by its entry file. GIO reads the folders once a process, so the entries
// are in place before its first use here.
TEST(GioAssociations, NameTheDefaultApplicationByItsEntry) {
  const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
  const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
  const QString viewer = dataHome + QStringLiteral("/applications/glimtest-viewer.desktop");
  const QString browser = dataHome + QStringLiteral("/applications/glimtest-browser.desktop");
  writeText(viewer, "[Desktop Entry]\nType=Application\nName=Viewer\nExec=true --view %f\nMimeType=text/plain;\n");
  writeText(browser,
            "[Desktop Entry]\nType=Application\nName=Browser\nExec=env A=b true %u\n"
            "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n");
  writeText(configHome + QStringLiteral("/mimeapps.list"),
            "[Default Applications]\ntext/plain=glimtest-viewer.desktop\n"
            "x-scheme-handler/http=glimtest-browser.desktop\nx-scheme-handler/https=glimtest-browser.desktop\n");
  const QString document = dataHome + QStringLiteral("/note.txt");
  writeText(document, "just text\n");

  GioAssociations associations;
  EXPECT_EQ(associations.entryFor(document), viewer);
  EXPECT_EQ(associations.entryFor(QUrl::fromLocalFile(document).toString()), viewer);
  EXPECT_EQ(associations.entryFor(QStringLiteral("http://localhost/")), browser);
  EXPECT_EQ(associations.entryFor(QStringLiteral("HTTPS://host.invalid/a?b=c")), browser);
  EXPECT_EQ(associations.entryFor(dataHome + QStringLiteral("/missing.txt")), QString());
  EXPECT_EQ(associations.entryFor(QString()), QString());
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
