/*
 * Runs the shell integration against real GLib tools, in separate processes and in temporary XDG
 * folders. The DesktopLaunch fixture puts a recording shell script in place of both the program
 * and xdg-open, has gio launch an entry file, and reads back the arguments the script received.
 * TestDesktop builds a private desktop of system entries and lists, and runs the integration probe
 * with "install" or "remove" under a chosen XDG_CURRENT_DESKTOP. It then asks gio, and xdg-mime
 * where installed, which application opens folders, JPEG and GIF pictures. The DesktopDefaults
 * tests compare those answers, and the user's configuration files, before and after each start and
 * uninstall.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

#include "core/Shortcuts.h"
#include "platform/DesktopEntry.h"
#include "setup/ShellIntegration.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

// The entries are tried as the desktop itself reads and starts them: GLib's own tools list
// the handlers of a type and launch an entry, and what was started writes down its
// arguments.
namespace {

// Returns an empty string when the file cannot be opened, so a missing entry or record compares as
// empty instead of stopping the test here.
QString readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The shebang line is prepended, so body holds only the shell commands.
void writeScript(const QString& path, const QByteArray& body) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\n" + body);
  file.close();
  // The execute bits are added after the file is closed; without them gio could not start the
  // script as the entry's program.
  file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// Writes every argument it gets, one a line, to the file named by GLIM_ARGV_RECORD.
const QByteArray kRecorder =
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$GLIM_ARGV_RECORD.part\"\n"
    "mv \"$GLIM_ARGV_RECORD.part\" \"$GLIM_ARGV_RECORD\"\n";

// Fixture giving each test a fresh program folder, an emptied user applications folder, and a bin
// folder whose xdg-open is the recorder; every gio call puts that bin folder first on PATH.
class DesktopLaunch : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping inside SetUp ends the test before its body runs.
    if (QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty()) GTEST_SKIP() << "gio is not installed";
    ASSERT_TRUE(dir.isValid());
    TestEnvironment::freshProgramFolder();
    applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    // The applications folder is emptied first, so entries and caches left by an earlier test are
    // never seen.
    QDir(applications).removeRecursively();
    QDir().mkpath(applications);
    // Both the launched program and the xdg-open copy write to this one file, whose path reaches
    // them through GLIM_ARGV_RECORD.
    record = dir.filePath(QStringLiteral("argv"));
    // Stands in for the desktop's opener, so no real program is started.
    writeScript(dir.filePath(QStringLiteral("bin/xdg-open")), kRecorder);
  }

  // gio's answer, run with the test's own data folders.
  QString gio(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The recorder reads its output path from this variable, which gio passes on to whatever it
    // starts.
    environment.insert(QStringLiteral("GLIM_ARGV_RECORD"), record);
    // bin goes in front of the rest of PATH, so the recorder named xdg-open is found before any
    // system one.
    environment.insert(QStringLiteral("PATH"), dir.filePath(QStringLiteral("bin")) + QLatin1Char(':') +
                                                   environment.value(QStringLiteral("PATH")));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("gio"), arguments);
    // A hung gio yields a marker string, which then fails the caller's comparison instead of
    // blocking the run.
    if (!process.waitForFinished(20000)) return QStringLiteral("<gio did not finish>");
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
  }

  // Launches the entry file as a desktop does and returns the arguments the started
  // program received, or a note of what went wrong.
  QStringList launch(const QString& entryFile, const QStringList& files) {
    // The old record is removed first, so only a file written by this launch can end the wait
    // below.
    QFile::remove(record);
    const QString output = gio(QStringList{QStringLiteral("launch"), entryFile} + files);
    // gio launch may return before the started program has run, so the record is polled every 20
    // ms for up to 10 s. The recorder writes to a .part file and renames it only when done, so the
    // record never appears half written.
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(record) && waited.elapsed() < 10000) QThread::msleep(20);
    // On a timeout, the single-element list carries gio's output, which then shows in the failed
    // comparison.
    if (!QFile::exists(record)) return {QStringLiteral("<nothing started> ") + output};
    QStringList arguments = readAll(record).split(QLatin1Char('\n'));
    // Each argument ends with a newline, so splitting leaves one empty element at the end:
    // "a\nb\n" splits into a, b and an empty string, and the last is dropped. With no arguments
    // the file is empty, the split gives one empty string, and dropping it leaves an empty list.
    arguments.removeLast();
    return arguments;
  }

  QTemporaryDir dir;
  QString applications;
  QString record;
  // The menu-entry test checks that its count is still zero after the shortcuts are made.
  ScriptedPrompts prompts;
};

}  // namespace

// subRegisterShellIntegration(true) installs the Open With entry, and false removes it again.
TEST_F(DesktopLaunch, GlibDesktopsOfferTheProgramUnderOpenWithUntilItIsRemoved) {
  subRegisterShellIntegration(true);
  const QString entry = applications + QStringLiteral("/Glimmerpane.desktop");
  ASSERT_TRUE(QFile::exists(entry));
  // The entry is expected to carry NoDisplay=true, while gio still lists it for its types.
  EXPECT_EQ(desktopEntryValue(readAll(entry), QStringLiteral("NoDisplay")), QStringLiteral("true"))
      << "the menu shows the program's own launcher only";
  // gio mime lists the registered applications of a type, so the entry's id appearing in its
  // output means the type is offered.
  for (const char* type : {"image/jpeg", "image/gif", "inode/directory"})
    EXPECT_TRUE(gio({QStringLiteral("mime"), QLatin1String(type)}).contains(QStringLiteral("Glimmerpane.desktop")))
        << type;

  // Every start installs again: a current entry and cache are left as they are, a lost
  // cache is made again.
  const QString cache = applications + QStringLiteral("/mimeinfo.cache");
  // The cache's timestamp before a repeated install; if it is unchanged afterwards, the install
  // rewrote nothing when the entry and cache were already current.
  const QDateTime made = QFileInfo(cache).lastModified();
  ASSERT_TRUE(made.isValid());
  subRegisterShellIntegration(true);
  EXPECT_EQ(QFileInfo(cache).lastModified(), made);
  // After the cache is deleted, the next install must make it again.
  QFile::remove(cache);
  subRegisterShellIntegration(true);
  EXPECT_TRUE(QFile::exists(cache));

  // After removal, gio no longer lists the program for JPEG.
  subRegisterShellIntegration(false);
  EXPECT_FALSE(
      gio({QStringLiteral("mime"), QStringLiteral("image/jpeg")}).contains(QStringLiteral("Glimmerpane.desktop")));
}

TEST_F(DesktopLaunch, TheOpenWithEntryStartsTheProgramWhereverItLives) {
  // The picture's own name holds a blank, a percent sign and double quotes, so the file argument
  // must also pass through unchanged.
  const QString picture = dir.filePath(QStringLiteral("a picture 100% \"x\".jpg"));
  QFile(picture).open(QIODevice::WriteOnly);
  // Each folder name holds characters that an Exec line has to escape or quote: blanks, both kinds
  // of quotes, shell metacharacters, a backslash, percent signs, equals signs and non-ASCII
  // letters.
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
    // Each folder gets its own numbered entry id, try-1 and onward, so an entry from an earlier
    // iteration is never launched by mistake.
    const QString entryFile = applications + QStringLiteral("/try-%1.desktop").arg(++number);
    QFile file(entryFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(desktopEntryText(fctOpenWithEntry(program)).toUtf8());
    file.close();
    // Exactly one argument, the picture path, must arrive: the file replaces the Exec line's field
    // code, and no part of the program's folder path turns into an extra argument.
    EXPECT_EQ(launch(entryFile, {picture}), QStringList{picture});
  }
}

// Each case makes a menu entry for a target and launches it. An address or a document must reach
// whatever was started as its only argument, while an entry for the program itself starts it with
// none.
TEST_F(DesktopLaunch, TheMenuEntriesAreApplicationsThatOpenTheirAddressOrFile) {
  const QString document = dir.filePath(QStringLiteral("read me 100% $x `y` \u00e4.txt"));
  QFile(document).open(QIODevice::WriteOnly);
  // The program's folder name holds a blank and a percent sign, which the entry must quote.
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
  // Both the program script and the xdg-open on PATH record their arguments, so each comparison
  // holds whichever of the two the entry runs.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    // Every case reuses one link path inside a Glimmerpane subfolder, so each subCreateShortcut
    // call must replace the previous entry.
    const QString link = applications + QStringLiteral("/Glimmerpane/Entry.desktop");
    QString description = QStringLiteral("Entry");
    subCreateShortcut(link, c.target, description, false);
    // Even for an address or a document, the entry is of type Application, so gio launch can run
    // it.
    EXPECT_EQ(desktopEntryValue(readAll(link), QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(launch(link, {}), c.arguments);
  }
  // Making the shortcuts must not have shown a single prompt.
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(DesktopLaunch, TheProgramIconIsInstalledWhereTheEntriesPointTo) {
  QImage square(32, 32, QImage::Format_ARGB32);
  square.fill(Qt::darkGreen);
  const QIcon previous = QGuiApplication::windowIcon();
  // This icon is the window icon only while fctOpenWithEntry runs, and the previous icon is
  // restored right afterwards so later tests keep it.
  QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(square)));
  const DesktopEntry entry = fctOpenWithEntry(fctProgramFile());
  QGuiApplication::setWindowIcon(previous);
  // A 32×32 window icon lands in the hicolor theme's 32x32 apps folder under the user's data
  // location, and the entry's icon field names that exact file.
  const QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/icons/hicolor/32x32/apps/glimmerpane.png");
  EXPECT_EQ(entry.icon, expected);
  const QImage installed(expected);
  ASSERT_FALSE(installed.isNull());
  EXPECT_EQ(installed.size(), QSize(32, 32));
  // The colour of one pixel shows the installed file holds the picture that was set, not some
  // other icon of the same size.
  EXPECT_EQ(QColor(installed.pixel(5, 5)), QColor(Qt::darkGreen));
}

// ---- the desktop's defaults ----

namespace {

// A desktop as window managers and minimal installs leave it: a file manager and two
// picture viewers installed by the system, and no list that names a default. The program's
// start runs in a process of its own with these folders, and GIO is asked afterwards in
// another, as every program that opens a folder or a picture asks it.
class TestDesktop {
 public:
  // Every folder lives under one temporary root, and the environment given to child processes
  // points HOME and all XDG folders there. As a result, neither the machine's own desktop settings
  // nor the test process's settings take part.
  TestDesktop() {
    system = root.filePath(QStringLiteral("system/applications"));
    user = root.filePath(QStringLiteral("data/applications"));
    config = root.filePath(QStringLiteral("config"));
    for (const QString& folder :
         {system, user, config, root.filePath(QStringLiteral("home")), root.filePath(QStringLiteral("system-config")),
          root.filePath(QStringLiteral("program"))})
      QDir().mkpath(folder);
    // files.desktop offers folders, imageviewer offers JPEG and GIF, and paint offers only JPEG;
    // with no list naming a default, the tests expect gio to pick imageviewer for JPEG on its own.
    installSystemEntry(QStringLiteral("files.desktop"), "Files", "inode/directory;");
    installSystemEntry(QStringLiteral("imageviewer.desktop"), "Image Viewer", "image/jpeg;image/gif;");
    installSystemEntry(QStringLiteral("paint.desktop"), "Paint", "image/jpeg;");
    // update-desktop-database writes the mimeinfo.cache that gio reads to learn which entries
    // offer which types.
    refreshCache(system);
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), root.filePath(QStringLiteral("system")));
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), root.filePath(QStringLiteral("system-config")));
    environment.insert(QStringLiteral("GLIMMERPANE_HOME"), root.filePath(QStringLiteral("program")));
    // XDG_CURRENT_DESKTOP is removed here, so only within() decides which desktop's lists apply to
    // a child process.
    environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
  }

  void installSystemEntry(const QString& id, const QByteArray& name, const QByteArray& types) {
    write(system + QLatin1Char('/') + id,
          "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=true %f\nMimeType=" + types + '\n');
  }
  // Failures to write are ignored, so their effect shows only in a later assertion.
  static void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text);
  }
  static void refreshCache(const QString& folder) {
    // execute waits for the tool to finish, but its exit status is not checked; a failure surfaces
    // only as different answers from gio.
    QProcess::execute(QStringLiteral("update-desktop-database"), {folder});
  }

  // Runs the shell integration of a start ("install") or of the uninstall ("remove");
  // what it printed, empty when all went quietly.
  QString run(const QString& command, const QString& desktop = {}) {
    // GLIM_SHELL_INTEGRATION_PROBE is a program path given at build time; the probe gets the
    // command as its only argument and runs with the root's folders.
    QProcess probe;
    probe.setProcessEnvironment(within(desktop));
    probe.start(QStringLiteral(GLIM_SHELL_INTEGRATION_PROBE), {command});
    if (!probe.waitForFinished(30000)) return QStringLiteral("<the probe did not finish>");
    const QString output = QString::fromUtf8(probe.readAllStandardOutput() + probe.readAllStandardError());
    // A non-zero exit code puts a marker in front of the output, so callers comparing with an
    // empty string fail and see what was printed.
    return probe.exitCode() == 0 ? output : QStringLiteral("<the probe failed> ") + output;
  }

  // The environment with XDG_CURRENT_DESKTOP set to the desktop (empty: none).
  QProcessEnvironment within(const QString& desktop) const {
    QProcessEnvironment result = environment;
    // An empty desktop leaves the variable unset, because the constructor already removed it.
    if (!desktop.isEmpty()) result.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
    return result;
  }

  QString gio(const QStringList& arguments, const QString& desktop = {}) {
    QProcess process;
    process.setProcessEnvironment(within(desktop));
    process.start(QStringLiteral("gio"), arguments);
    if (!process.waitForFinished(20000)) return QStringLiteral("<gio did not finish>");
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
  }
  // The application GIO opens the type with, empty when it has none.
  std::string defaultFor(const QString& type, const QString& desktop = {}) {
    const QString output = gio({QStringLiteral("mime"), type}, desktop);
    // The expression is compiled once, and MultilineOption lets ^ and $ match at every line of
    // gio's output, so the line naming the default is found wherever it sits.
    static const QRegularExpression line(QStringLiteral("^Default application for .*: (.+)$"),
                                         QRegularExpression::MultilineOption);
    // Without a matching line the capture is empty, so the result is an empty string whenever GIO
    // names no default.
    return line.match(output).captured(1).trimmed().toStdString();
  }
  // The applications GIO lists as offering the type.
  QStringList registeredFor(const QString& type) {
    // gio mime prints headings at the start of a line and application ids indented by a tab; only
    // the tab lines under the Registered applications heading are collected, and any other heading
    // ends that list.
    const QStringList lines = gio({QStringLiteral("mime"), type}).split(QLatin1Char('\n'));
    QStringList apps;
    bool inList = false;
    for (const QString& line : lines) {
      if (!line.startsWith(QLatin1Char('\t'))) {
        inList = line.startsWith(QLatin1String("Registered applications"));
      } else if (inList) {
        apps << line.trimmed();
      }
    }
    return apps;
  }

  // Returns empty when the user's list is missing or unreadable, so checks for an absent line hold
  // either way.
  QByteArray userList() const {
    QFile file(config + QStringLiteral("/mimeapps.list"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The probe keeps this record inside the user's configuration folder, and the uninstall test
  // expects it to be gone afterwards.
  QString record() const { return config + QStringLiteral("/glimmerpane/kept-defaults.list"); }

  // When root is destroyed, every folder and list made for this desktop goes with it.
  QTemporaryDir root;
  QString system;
  QString user;
  QString config;
  QProcessEnvironment environment;
};

const QString kFolder = QStringLiteral("inode/directory");
const QString kJpeg = QStringLiteral("image/jpeg");
const QString kGif = QStringLiteral("image/gif");

// The DesktopDefaults tests skip when either tool is absent: gio answers every query, and
// update-desktop-database builds the caches those answers depend on.
bool desktopToolsMissing() {
  return QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty() ||
         QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty();
}

}  // namespace

// Each case prepares a fresh TestDesktop in its own way before an install. The install must then
// leave the folder and GIF defaults and the case's JPEG default as they were, while listing the
// program for all three types.
TEST(DesktopDefaults, AStartOffersTheProgramForFoldersAndPicturesAndTakesNoDefaultAway) {
  if (desktopToolsMissing()) GTEST_SKIP() << "gio or update-desktop-database is not installed";
  const struct {
    const char* what;
    std::function<void(TestDesktop&)> before;
    std::string jpegDefault;
  } cases[] = {
      {"no list names a default", [](TestDesktop&) {}, "imageviewer.desktop"},
      {"the entry of an earlier start has already taken the defaults",
       [](TestDesktop& desktop) {
         // An entry from an earlier start, with the probe as its program, is placed among the
         // user's applications; the assertion below confirms gio already picks it for folders
         // before this install, which must bring folders back to files.desktop.
         TestDesktop::write(desktop.user + QStringLiteral("/Glimmerpane.desktop"),
                            desktopEntryText(fctOpenWithEntry(QStringLiteral(GLIM_SHELL_INTEGRATION_PROBE))).toUtf8());
         TestDesktop::refreshCache(desktop.user);
         ASSERT_EQ(desktop.defaultFor(kFolder), "Glimmerpane.desktop");
       },
       "imageviewer.desktop"},
      {"the system's list names the second viewer",
       [](TestDesktop& desktop) {
         // A system-wide list naming paint for JPEG, which gio must still answer after the
         // install.
         TestDesktop::write(desktop.system + QStringLiteral("/mimeapps.list"),
                            "[Default Applications]\nimage/jpeg=paint.desktop\n");
       },
       "paint.desktop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDesktop desktop;
    ASSERT_TRUE(desktop.root.isValid());
    c.before(desktop);
    EXPECT_EQ(desktop.run(QStringLiteral("install")), QString());
    EXPECT_EQ(desktop.defaultFor(kFolder), "files.desktop");
    EXPECT_EQ(desktop.defaultFor(kJpeg), c.jpegDefault);
    EXPECT_EQ(desktop.defaultFor(kGif), "imageviewer.desktop");
    for (const QString& type : {kFolder, kJpeg, kGif})
      EXPECT_TRUE(desktop.registeredFor(type).contains(QStringLiteral("Glimmerpane.desktop"))) << type.toStdString();
    // A default the system names wins over the entry anyway: the user's list is not made
    // to hold it, so a later change of the system's choice still reaches the user.
    if (c.jpegDefault == "paint.desktop") {
      EXPECT_FALSE(desktop.userList().contains("image/jpeg="));
    }
  }
}

// The user's list opens with a comment and an Added Associations group, and names defaults for GIF
// and text. The install must keep that text in front and must not add a second GIF line.
TEST(DesktopDefaults, ADefaultChosenLaterStaysAndTheUninstallTakesBackOnlyWhatTheStartWrote) {
  if (desktopToolsMissing()) GTEST_SKIP() << "gio or update-desktop-database is not installed";
  TestDesktop desktop;
  ASSERT_TRUE(desktop.root.isValid());
  desktop.installSystemEntry(QStringLiteral("editor.desktop"), "Editor", "text/plain;");
  TestDesktop::refreshCache(desktop.system);
  TestDesktop::write(desktop.config + QStringLiteral("/mimeapps.list"),
                     "# chosen by hand\n[Added Associations]\ntext/plain=editor.desktop;\n\n"
                     "[Default Applications]\nimage/gif=imageviewer.desktop\ntext/plain=editor.desktop\n");

  EXPECT_EQ(desktop.run(QStringLiteral("install")), QString());
  EXPECT_EQ(desktop.defaultFor(kFolder), "files.desktop");
  EXPECT_EQ(desktop.defaultFor(kJpeg), "imageviewer.desktop");
  // A count of exactly one shows the GIF default line was neither duplicated nor removed.
  EXPECT_EQ(desktop.userList().count("image/gif="), 1) << "a default the list names is left as it is";
  EXPECT_TRUE(desktop.userList().startsWith("# chosen by hand\n[Added Associations]\n"));

  // The user makes the second viewer the default for JPEG pictures, as the file manager
  // does it; the next start leaves that choice alone.
  desktop.gio({QStringLiteral("mime"), kJpeg, QStringLiteral("paint.desktop")});
  // Running gio mime with an application id sets the user's default, in the same way a file
  // manager does.
  ASSERT_EQ(desktop.defaultFor(kJpeg), "paint.desktop");
  EXPECT_EQ(desktop.run(QStringLiteral("install")), QString());
  EXPECT_EQ(desktop.defaultFor(kJpeg), "paint.desktop");
  EXPECT_EQ(desktop.defaultFor(kFolder), "files.desktop");
  const QByteArray chosen = desktop.userList();
  // The install did write a folder default into the user's list, and this line is exactly what the
  // uninstall must take out.
  ASSERT_TRUE(chosen.contains("\ninode/directory=files.desktop\n")) << chosen.toStdString();

  // The uninstall takes back the folder's line the start wrote, and nothing else.
  EXPECT_EQ(desktop.run(QStringLiteral("remove")), QString());
  // Replacing the folder line with a single newline rebuilds the expected list byte for byte,
  // since the line breaks around it stay and only that line goes.
  EXPECT_EQ(desktop.userList().toStdString(),
            QByteArray(chosen).replace("\ninode/directory=files.desktop\n", "\n").toStdString());
  // The uninstall deletes the probe's record of the defaults it wrote.
  EXPECT_FALSE(QFile::exists(desktop.record()));
  EXPECT_FALSE(desktop.registeredFor(kFolder).contains(QStringLiteral("Glimmerpane.desktop")));
  // With the line gone, gio still picks files.desktop for folders on its own.
  EXPECT_EQ(desktop.defaultFor(kFolder), "files.desktop");
  EXPECT_EQ(desktop.defaultFor(kJpeg), "paint.desktop");
}

namespace {

// answers() queries every one of these settings; the empty one means XDG_CURRENT_DESKTOP is unset,
// and ubuntu:GNOME is a single setting made of two names.
const QString kDesktopSettings[] = {QString(),
                                    QStringLiteral("XFCE"),
                                    QStringLiteral("GNOME"),
                                    QStringLiteral("KDE"),
                                    QStringLiteral("ubuntu:GNOME"),
                                    QStringLiteral("X-Cinnamon")};

// What GIO (or xdg-mime) opens folders, JPEG and GIF pictures with in each desktop setting,
// one "desktop type=application" a line.
std::string answers(TestDesktop& desktop, bool xdgMime) {
  static const QRegularExpression gioLine(QStringLiteral("^Default application for .*: (.+)$"),
                                          QRegularExpression::MultilineOption);
  // All asked at once: xdg-mime, a shell script, takes its time.
  std::vector<std::unique_ptr<QProcess>> queries;
  std::vector<std::string> labels;
  for (const QString& setting : kDesktopSettings)
    for (const QString& type : {kFolder, kJpeg, kGif}) {
      // unique_ptr keeps each QProcess at a fixed address while the vector grows, because QProcess
      // can be neither copied nor moved.
      auto& query = queries.emplace_back(std::make_unique<QProcess>());
      QProcessEnvironment inside = desktop.within(setting);
      if (xdgMime) {
        // Nothing else may tell it which desktop runs.
        for (const char* name : {"DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                                 "MATE_DESKTOP_SESSION_ID", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "XDG_MENU_PREFIX"})
          inside.remove(QLatin1String(name));
        query->setProcessEnvironment(inside);
        query->start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
      } else {
        query->setProcessEnvironment(inside);
        query->start(QStringLiteral("gio"), {QStringLiteral("mime"), type});
      }
      // Labels are pushed in the same order as the queries, so index i names the setting and type
      // of query i; for example, the second query is labelled "none image/jpeg".
      labels.push_back((setting.isEmpty() ? std::string("none") : setting.toStdString()) + ' ' + type.toStdString());
    }
  std::string text;
  for (size_t i = 0; i < queries.size(); ++i) {
    std::string app = "<no answer>";
    // Waiting in order costs nothing extra, since every process is already running; a timeout
    // records "<no answer>" for that line.
    if (queries[i]->waitForFinished(30000)) {
      const QString output = QString::fromUtf8(queries[i]->readAllStandardOutput());
      // xdg-mime prints only the id, while gio's output needs its Default application line picked
      // out; either way the value is empty when no default is named.
      app = (xdgMime ? output : gioLine.match(output).captured(1)).trimmed().toStdString();
    }
    text += labels[i] + '=' + app + '\n';
  }
  return text;
}

// The files of the user's configuration folder and their contents.
std::map<QString, QByteArray> userConfiguration(const TestDesktop& desktop) {
  // A sorted map from path to contents, so two snapshots compare equal only if the same files
  // exist with the same bytes.
  std::map<QString, QByteArray> files;
  // Hidden files and subfolders are included, so lists such as xfce-mimeapps.list and the probe's
  // own record folder are covered.
  QDirIterator it(desktop.config, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    // Files that cannot be read are left out of the map.
    if (file.open(QIODevice::ReadOnly)) files[path] = file.readAll();
  }
  return files;
}

// A start, seen from every desktop: each opens every type with the application GIO named
// before it (xdg-mime too, where it is installed), and the uninstall gives the user's
// configuration folder back as it was.
void expectStartKeepsEveryDefault(TestDesktop& desktop, const QString& startedIn) {
  // The gio answers taken before the first install are the reference for every later comparison.
  const std::string before = answers(desktop, false);
  const std::map<QString, QByteArray> configuration = userConfiguration(desktop);
  ASSERT_EQ(desktop.run(QStringLiteral("install"), startedIn), QString());
  EXPECT_EQ(answers(desktop, false), before);
  if (!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) {
    // xdg-mime is compared against gio's earlier answers, so after the install both readers must
    // agree with what gio said before, even where they differed beforehand.
    EXPECT_EQ(answers(desktop, true), before) << "xdg-mime";
  }
  for (const QString& type : {kFolder, kJpeg, kGif})
    EXPECT_TRUE(desktop.registeredFor(type).contains(QStringLiteral("Glimmerpane.desktop"))) << type.toStdString();
  // A second install must change nothing either.
  EXPECT_EQ(desktop.run(QStringLiteral("install"), startedIn), QString());
  EXPECT_EQ(answers(desktop, false), before) << "a second start";

  EXPECT_EQ(desktop.run(QStringLiteral("remove"), startedIn), QString());
  // The whole configuration folder, including every list the install wrote into and the probe's
  // record, must match the first snapshot.
  EXPECT_EQ(userConfiguration(desktop), configuration);
  EXPECT_EQ(answers(desktop, false), before) << "after the uninstall";
}

}  // namespace

// Each case places a desktop-specific list, naming paint for JPEG and files2 for folders, in a
// system or user folder, then starts the program inside or outside that desktop.
TEST(DesktopDefaults, EveryDesktopWithAListOfItsOwnKeepsItsDefaultsWhereverTheProgramStarts) {
  if (desktopToolsMissing()) GTEST_SKIP() << "gio or update-desktop-database is not installed";
  const QByteArray desktopList = "[Default Applications]\nimage/jpeg=paint.desktop\ninode/directory=files2.desktop\n";
  const struct {
    const char* what;
    const char* list;  // below the test's root
    const char* startedIn;
  } cases[] = {
      {"the system's XFCE list, a start outside XFCE", "system-config/xfce-mimeapps.list", ""},
      {"the system's XFCE list, a start inside XFCE", "system-config/xfce-mimeapps.list", "XFCE"},
      {"GNOME's list among the system's applications, a start inside GNOME", "system/applications/gnome-mimeapps.list",
       "GNOME"},
      {"GNOME's list among the system's applications, a start inside XFCE", "system/applications/gnome-mimeapps.list",
       "XFCE"},
      {"the user's own XFCE list, a start inside XFCE", "config/xfce-mimeapps.list", "XFCE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDesktop desktop;
    ASSERT_TRUE(desktop.root.isValid());
    desktop.installSystemEntry(QStringLiteral("files2.desktop"), "Other Files", "inode/directory;");
    TestDesktop::refreshCache(desktop.system);
    TestDesktop::write(desktop.root.filePath(QLatin1String(c.list)), desktopList);
    // A list named xfce-mimeapps.list applies when XFCE is the desktop, and one named
    // gnome-mimeapps.list when GNOME is; this assertion confirms gio follows the list before
    // anything is installed.
    ASSERT_EQ(
        desktop.defaultFor(kFolder, QLatin1String(c.list).contains(QLatin1String("xfce")) ? QStringLiteral("XFCE")
                                                                                          : QStringLiteral("GNOME")),
        "files2.desktop");
    expectStartKeepsEveryDefault(desktop, QLatin1String(c.startedIn));
  }
}

// Each user list names defaults that gio and xdg-mime read differently or cannot use. The install
// must complete them so that both readers answer as gio did before, and the uninstall must give
// the list back unchanged.
TEST(DesktopDefaults, ADefaultWhoseApplicationIsGoneOrEmptyIsCompletedForBothReaders) {
  if (desktopToolsMissing()) GTEST_SKIP() << "gio or update-desktop-database is not installed";
  const struct {
    const char* what;
    QByteArray userList;
  } cases[] = {
      {"the user's list names applications since removed, or none",
       "# chosen by hand\n[Default Applications]\nimage/jpeg=gone.desktop\ninode/directory = oldfm.desktop;\r\n"
       "image/gif=\n"},
      // GIO takes the later application, and one the user's list adds; xdg-mime did neither.
      {"the readers disagree before the start",
       "[Added Associations]\nimage/gif=paint.desktop;\n\n[Default Applications]\n"
       "image/jpeg=gone.desktop;paint.desktop;\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDesktop desktop;
    ASSERT_TRUE(desktop.root.isValid());
    TestDesktop::write(desktop.config + QStringLiteral("/mimeapps.list"), c.userList);
    // An empty desktop means the install runs with XDG_CURRENT_DESKTOP unset.
    expectStartKeepsEveryDefault(desktop, {});
  }
}

// Each case keeps the install from writing the user's list, so no default could be kept. The
// program must then not be offered for folders, JPEG or GIF, and may be offered only for
// image/x-icon, which no system entry offers.
TEST(DesktopDefaults, ATypeWhoseDefaultCannotBeKeptIsLeftOutOfTheEntry) {
  if (desktopToolsMissing()) GTEST_SKIP() << "gio or update-desktop-database is not installed";
  // Permissions do not stop root, so the cases that depend on them are passed over when the
  // effective user id is 0.
  const bool root = ::geteuid() == 0;
  const struct {
    const char* what;
    std::function<void(TestDesktop&)> spoil;
    bool needsOrdinaryUser;
  } cases[] = {
      {"the user's list is a folder",
       [](TestDesktop& desktop) { QDir().mkpath(desktop.config + QStringLiteral("/mimeapps.list")); }, false},
      {"the user's list may only be read",
       [](TestDesktop& desktop) {
         TestDesktop::write(desktop.config + QStringLiteral("/mimeapps.list"), "[Added Associations]\n");
         QFile::setPermissions(desktop.config + QStringLiteral("/mimeapps.list"), QFileDevice::ReadOwner);
       },
       true},
      {"the user's list cannot even be read",
       [](TestDesktop& desktop) {
         TestDesktop::write(desktop.config + QStringLiteral("/mimeapps.list"), "[Added Associations]\n");
         // An empty permission set leaves the owner neither read nor write access to the list.
         QFile::setPermissions(desktop.config + QStringLiteral("/mimeapps.list"), {});
       },
       true},
      {"the configuration folder may only be read",
       [](TestDesktop& desktop) {
         // Without write permission on the folder, no new file, such as a user list or the probe's
         // record, can be created there.
         QFile::setPermissions(desktop.config, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsOrdinaryUser && root) {
      // The note goes to standard output, and the loop continues instead of skipping the whole
      // test, so the remaining cases still run.
      std::cout << "[ NOTE     ] skipped as root, whom no permission stops: " << c.what << '\n';
      continue;
    }
    TestDesktop desktop;
    ASSERT_TRUE(desktop.root.isValid());
    c.spoil(desktop);
    const std::string before = answers(desktop, false);
    // Two installs in a row, because the second must not offer the program for any type the first
    // left out.
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE(start);
      EXPECT_EQ(desktop.run(QStringLiteral("install")), QString());
      EXPECT_EQ(answers(desktop, false), before);
      for (const QString& type : {kFolder, kJpeg, kGif})
        EXPECT_FALSE(desktop.registeredFor(type).contains(QStringLiteral("Glimmerpane.desktop"))) << type.toStdString();
      // A type no other application offers has no default to keep: the program is offered for it.
      EXPECT_TRUE(
          desktop.registeredFor(QStringLiteral("image/x-icon")).contains(QStringLiteral("Glimmerpane.desktop")));
    }
    // Owner write permission on the configuration folder is given back before the desktop goes out
    // of scope and its root is deleted.
    QFile::setPermissions(desktop.config, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
}

TEST(DesktopDefaults, ASettingWithSeveralDesktopNamesKeepsItsDefaultsWithOrWithoutItAtTheStart) {
  if (desktopToolsMissing()) GTEST_SKIP() << "gio or update-desktop-database is not installed";
  // Ubuntu's session reads ubuntu's lists before GNOME's in each folder. The system's GNOME
  // list has blanks around "=", which GIO reads and xdg-mime does not, so GNOME's default
  // must be written for xdg-mime, and it must not come before ubuntu's.
  const struct {
    const char* what;
    QByteArray gnomeList;
    const char* startedIn;
  } cases[] = {
      {"a start inside that session", "[Default Applications]\nimage/jpeg = viewer2.desktop\n", "ubuntu:GNOME"},
      {"a start outside it", "[Default Applications]\nimage/jpeg = viewer2.desktop\n", ""},
      {"a start inside GNOME", "[Default Applications]\nimage/jpeg = viewer2.desktop\n", "GNOME"},
      {"both lists read alike, a start inside that session", "[Default Applications]\nimage/jpeg=viewer2.desktop\n",
       "ubuntu:GNOME"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDesktop desktop;
    ASSERT_TRUE(desktop.root.isValid());
    desktop.installSystemEntry(QStringLiteral("viewer1.desktop"), "Viewer One", "image/jpeg;");
    desktop.installSystemEntry(QStringLiteral("viewer2.desktop"), "Viewer Two", "image/jpeg;");
    TestDesktop::refreshCache(desktop.system);
    TestDesktop::write(desktop.root.filePath(QStringLiteral("system-config/ubuntu-mimeapps.list")),
                       "[Default Applications]\nimage/jpeg=viewer1.desktop\n");
    TestDesktop::write(desktop.root.filePath(QStringLiteral("system-config/gnome-mimeapps.list")), c.gnomeList);
    TestDesktop::write(desktop.system + QStringLiteral("/mimeapps.list"),
                       "[Default Applications]\nimage/jpeg=paint.desktop\n");
    // These two assertions fix the reference: before anything is installed, the two settings
    // already name different JPEG viewers.
    ASSERT_EQ(desktop.defaultFor(kJpeg, QStringLiteral("ubuntu:GNOME")), "viewer1.desktop");
    ASSERT_EQ(desktop.defaultFor(kJpeg, QStringLiteral("GNOME")), "viewer2.desktop");
    expectStartKeepsEveryDefault(desktop, QLatin1String(c.startedIn));
  }
}

// GLib's key-file reader refuses a list for a single line it cannot place, and GIO then reads
// none of its lines; a line written into it would reach nobody.
TEST(DesktopDefaults, AUserListGioRefusesIsLeftAsItIsAndItsTypesOutOfTheEntry) {
  if (desktopToolsMissing()) GTEST_SKIP() << "gio or update-desktop-database is not installed";
  const struct {
    const char* what;
    QByteArray list;
  } cases[] = {
      {"a byte-order mark", "\xef\xbb\xbf[Default Applications]\nimage/gif=paint.desktop\n"},
      {"a line that is neither a group, a key nor a comment",
       "[Default Applications]\nimage/gif=paint.desktop\nnot a line of a list\n"},
      {"a key before the first group", "image/gif=paint.desktop\n[Default Applications]\ntext/plain=e.desktop\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDesktop desktop;
    ASSERT_TRUE(desktop.root.isValid());
    TestDesktop::write(desktop.config + QStringLiteral("/mimeapps.list"), c.list);
    // Unlike expectStartKeepsEveryDefault, xdg-mime is compared here with its own earlier answers,
    // not with gio's.
    const std::string gioBefore = answers(desktop, false);
    const bool xdgMime = !QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty();
    const std::string xdgBefore = xdgMime ? answers(desktop, true) : std::string();
    const std::map<QString, QByteArray> configuration = userConfiguration(desktop);
    ASSERT_EQ(desktop.run(QStringLiteral("install")), QString());
    EXPECT_EQ(answers(desktop, false), gioBefore);
    if (xdgMime) {
      EXPECT_EQ(answers(desktop, true), xdgBefore) << "xdg-mime";
    }
    // The install must leave the refused list byte for byte as it was, not merely restore it at
    // the uninstall.
    EXPECT_EQ(desktop.userList(), c.list);
    for (const QString& type : {kFolder, kJpeg, kGif})
      EXPECT_FALSE(desktop.registeredFor(type).contains(QStringLiteral("Glimmerpane.desktop"))) << type.toStdString();
    // image/x-icon has no other offering application, so the program is still offered for it.
    EXPECT_TRUE(desktop.registeredFor(QStringLiteral("image/x-icon")).contains(QStringLiteral("Glimmerpane.desktop")));
    EXPECT_EQ(desktop.run(QStringLiteral("remove")), QString());
    EXPECT_EQ(userConfiguration(desktop), configuration);
  }
}

// The uninstall gives back each list the start wrote into exactly as it was, however it
// ended and whatever little it held.
TEST(DesktopDefaults, TheUninstallGivesEveryListBackByteForByte) {
  if (desktopToolsMissing()) GTEST_SKIP() << "gio or update-desktop-database is not installed";
  const struct {
    const char* what;
    const char* list;  // in the user's configuration folder
    QByteArray text;
  } cases[] = {
      {"no final line break", "mimeapps.list", "[Added Associations]\nimage/png=paint.desktop;"},
      {"an empty defaults group only", "mimeapps.list", "[Default Applications]\n"},
      {"an empty defaults group without its line break", "mimeapps.list", "# mine\n[Default Applications]"},
      {"an empty file", "mimeapps.list", ""},
      {"a desktop's list of comments only", "xfce-mimeapps.list", "# kept by hand\n# end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDesktop desktop;
    ASSERT_TRUE(desktop.root.isValid());
    // The case's text goes into the user's folder under the given name, while the system's XFCE
    // list names paint for JPEG; the start runs inside XFCE, so that list applies.
    TestDesktop::write(desktop.config + QLatin1Char('/') + QLatin1String(c.list), c.text);
    TestDesktop::write(desktop.root.filePath(QStringLiteral("system-config/xfce-mimeapps.list")),
                       "[Default Applications]\nimage/jpeg=paint.desktop\n");
    expectStartKeepsEveryDefault(desktop, QStringLiteral("XFCE"));
  }
}
