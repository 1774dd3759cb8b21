#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "core/Shortcuts.h"
#include "platform/DesktopEntry.h"
#include "setup/ShellIntegration.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

// The entries are tried as the desktop itself reads and starts them: GLib's own tools list
// the handlers of a type and launch an entry, and what was started writes down its
// arguments.
namespace {

QString readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeScript(const QString& path, const QByteArray& body) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\n" + body);
  file.close();
  file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// Writes every argument it gets, one a line, to the file named by GLIM_ARGV_RECORD.
const QByteArray kRecorder =
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$GLIM_ARGV_RECORD.part\"\n"
    "mv \"$GLIM_ARGV_RECORD.part\" \"$GLIM_ARGV_RECORD\"\n";

class DesktopLaunch : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty()) GTEST_SKIP() << "gio is not installed";
    ASSERT_TRUE(dir.isValid());
    TestEnvironment::freshProgramFolder();
    applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    QDir(applications).removeRecursively();
    QDir().mkpath(applications);
    record = dir.filePath(QStringLiteral("argv"));
    // Stands in for the desktop's opener, so no real program is started.
    writeScript(dir.filePath(QStringLiteral("bin/xdg-open")), kRecorder);
  }

  // gio's answer, run with the test's own data folders.
  QString gio(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GLIM_ARGV_RECORD"), record);
    environment.insert(QStringLiteral("PATH"), dir.filePath(QStringLiteral("bin")) + QLatin1Char(':') +
                                                   environment.value(QStringLiteral("PATH")));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("gio"), arguments);
    if (!process.waitForFinished(20000)) return QStringLiteral("<gio did not finish>");
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
  }

  // Launches the entry file as a desktop does and returns the arguments the started
  // program received, or a note of what went wrong.
  QStringList launch(const QString& entryFile, const QStringList& files) {
    QFile::remove(record);
    const QString output = gio(QStringList{QStringLiteral("launch"), entryFile} + files);
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(record) && waited.elapsed() < 10000) QThread::msleep(20);
    if (!QFile::exists(record)) return {QStringLiteral("<nothing started> ") + output};
    QStringList arguments = readAll(record).split(QLatin1Char('\n'));
    arguments.removeLast();
    return arguments;
  }

  QTemporaryDir dir;
  QString applications;
  QString record;
  ScriptedPrompts prompts;
};

}  // namespace

TEST_F(DesktopLaunch, GlibDesktopsOfferTheProgramUnderOpenWithUntilItIsRemoved) {
  subRegisterShellIntegration(true);
  const QString entry = applications + QStringLiteral("/Glimmerpane.desktop");
  ASSERT_TRUE(QFile::exists(entry));
  EXPECT_EQ(desktopEntryValue(readAll(entry), QStringLiteral("NoDisplay")), QStringLiteral("true"))
      << "the menu shows the program's own launcher only";
  for (const char* type : {"image/jpeg", "image/gif", "inode/directory"})
    EXPECT_TRUE(gio({QStringLiteral("mime"), QLatin1String(type)}).contains(QStringLiteral("Glimmerpane.desktop")))
        << type;

  // Every start installs again: a current entry and cache are left as they are, a lost
  // cache is made again.
  const QString cache = applications + QStringLiteral("/mimeinfo.cache");
  const QDateTime made = QFileInfo(cache).lastModified();
  ASSERT_TRUE(made.isValid());
  subRegisterShellIntegration(true);
  EXPECT_EQ(QFileInfo(cache).lastModified(), made);
  QFile::remove(cache);
  subRegisterShellIntegration(true);
  EXPECT_TRUE(QFile::exists(cache));

  subRegisterShellIntegration(false);
  EXPECT_FALSE(
      gio({QStringLiteral("mime"), QStringLiteral("image/jpeg")}).contains(QStringLiteral("Glimmerpane.desktop")));
}

TEST_F(DesktopLaunch, TheOpenWithEntryStartsTheProgramWhereverItLives) {
  const QString picture = dir.filePath(QStringLiteral("a picture 100% \"x\".jpg"));
  QFile(picture).open(QIODevice::WriteOnly);
  const char* folders[] = {
      "plain",
      "with blanks and \"quotes\" and 'single'",
      "$HOME and `date` and \\back",
      "100%",
      "50%=half",
      "Gr\u00fc\u00dfe \u00e9t\u00e9 \u65e5\u672c",
      "a=b",
  };
  int number = 0;
  for (const char* folder : folders) {
    SCOPED_TRACE(folder);
    const QString program = dir.filePath(QString::fromUtf8(folder) + QStringLiteral("/glimmerpane"));
    writeScript(program, kRecorder);
    const QString entryFile = applications + QStringLiteral("/try-%1.desktop").arg(++number);
    QFile file(entryFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(desktopEntryText(fctOpenWithEntry(program)).toUtf8());
    file.close();
    EXPECT_EQ(launch(entryFile, {picture}), QStringList{picture});
  }
}

TEST_F(DesktopLaunch, TheMenuEntriesAreApplicationsThatOpenTheirAddressOrFile) {
  const QString document = dir.filePath(QStringLiteral("read me 100% $x `y` \u00e4.txt"));
  QFile(document).open(QIODevice::WriteOnly);
  const QString program = dir.filePath(QStringLiteral("prog 5%/glimmerpane"));
  writeScript(program, kRecorder);
  const struct {
    QString target;
    QStringList arguments;
  } cases[] = {
      {QStringLiteral("https://glimmerpane.invalid/a%20b?x=1&y=$z"),
       {QStringLiteral("https://glimmerpane.invalid/a%20b?x=1&y=$z")}},
      {document, {document}},
      {program, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    const QString link = applications + QStringLiteral("/Glimmerpane/Entry.desktop");
    QString description = QStringLiteral("Entry");
    subCreateShortcut(link, c.target, description, false);
    EXPECT_EQ(desktopEntryValue(readAll(link), QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(launch(link, {}), c.arguments);
  }
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(DesktopLaunch, TheProgramIconIsInstalledWhereTheEntriesPointTo) {
  QImage square(32, 32, QImage::Format_ARGB32);
  square.fill(Qt::darkGreen);
  const QIcon previous = QGuiApplication::windowIcon();
  QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(square)));
  const DesktopEntry entry = fctOpenWithEntry(fctProgramFile());
  QGuiApplication::setWindowIcon(previous);
  const QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/icons/hicolor/32x32/apps/glimmerpane.png");
  EXPECT_EQ(entry.icon, expected);
  const QImage installed(expected);
  ASSERT_FALSE(installed.isNull());
  EXPECT_EQ(installed.size(), QSize(32, 32));
  EXPECT_EQ(QColor(installed.pixel(5, 5)), QColor(Qt::darkGreen));
}
