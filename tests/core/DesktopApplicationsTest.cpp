/*
 * Checks that opening a picture through the desktop's default application, its browser or a plain
 * open hands the started program the picture as an argument and never runs the picture. Each check
 * writes a desktop entry and a mimeapps.list into private data and config folders and puts the
 * private bin folder first on PATH. It then runs the probe program with that environment and waits
 * for the recorder script, installed as both bin/record and bin/flatpak, to leave its record file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

// The desktop's applications as the desktop itself starts them. Stand-in applications of
// the forms desktops install write down what they were given; the file they are given is
// an executable picture holding a shell line, which must never run.
namespace {

void writeFile(const QString& path, const QByteArray& bytes, bool executable) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();
  if (executable) file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

class DesktopApplications : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    record = root.filePath(QStringLiteral("record"));
    ran = root.filePath(QStringLiteral("ran"));
    // Writes its environment mark and every argument, one a line.
    const QByteArray recorder =
        "#!/bin/sh\n{ printf 'mark=%s\\n' \"$GLIM_MARK\"; for a in \"$@\"; do printf '%s\\n' "
        "\"$a\"; done; } > '" +
        QFile::encodeName(record) + ".part'\nmv '" + QFile::encodeName(record) + ".part' '" +
        QFile::encodeName(record) + "'\n";
    // The script writes to a .part file and then renames it, so the record appears only when it is
    // complete; the polling in openWith relies on that.
    writeFile(root.filePath(QStringLiteral("bin/record")), recorder, true);
    writeFile(root.filePath(QStringLiteral("bin/flatpak")), recorder, true);
    // A JPEG whose comment holds a shell line: run as a script, it leaves a file behind.
    picture = root.filePath(QStringLiteral("shell picture.jpg"));
    // Marked executable on purpose: if a launcher ran this file instead of passing it on, the
    // shell line inside would create the ran file that every case checks for.
    writeFile(picture,
              QByteArray("\xff\xd8\xff\xfe\x00\x20\n", 7) + "touch '" + QFile::encodeName(ran) + "'\n" +
                  QByteArray("\xff\xd9", 2),
              true);
  }

  // Makes the entry the desktop's default for these types and runs the probe's command.
  QStringList openWith(const QString& exec, const QStringList& types, const QString& command, const QString& target) {
    // The counter is shared by all calls, so each call writes a newly named entry such as
    // glimtest-1.desktop, then glimtest-2.desktop; older entries stay on disk, but mimeapps.list
    // names only the newest.
    static int number = 0;
    const QString id = QStringLiteral("glimtest-%1.desktop").arg(++number);
    writeFile(root.filePath(QStringLiteral("data/applications/") + id),
              "[Desktop Entry]\nType=Application\nName=Stand-in\nExec=" + exec.toUtf8() +
                  "\nMimeType=" + types.join(QLatin1Char(';')).toUtf8() + ";\n",
              false);
    QByteArray defaults = "[Default Applications]\n";
    for (const QString& type : types) defaults += type.toUtf8() + '=' + id.toUtf8() + '\n';
    writeFile(root.filePath(QStringLiteral("config/mimeapps.list")), defaults, false);
    // Cleared so that a record or ran file left by an earlier case cannot decide this one.
    QFile::remove(record);
    QFile::remove(ran);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("PATH"), root.filePath(QStringLiteral("bin")) + QLatin1Char(':') +
                                                   environment.value(QStringLiteral("PATH")));
    // Removed so the lookup cannot prefer a desktop-specific defaults list over the one just
    // written.
    environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    // Unset so the first line reads mark= unless the Exec line itself sets the variable through
    // env.
    environment.remove(QStringLiteral("GLIM_MARK"));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(GLIM_DESKTOP_PROBE), {command, target});
    // Failures come back as a one-element list, which never equals an expected list, so the
    // comparison shows the reason.
    if (!probe.waitForFinished(30000)) return {QStringLiteral("<the probe did not finish>")};
    const QString output = QString::fromUtf8(probe.readAllStandardOutput() + probe.readAllStandardError());
    // The probe prints one line per message the program showed, so any output means an error was
    // reported.
    if (probe.exitCode() != 0 || !output.isEmpty()) return {QStringLiteral("<the probe said> ") + output};

    // The launched program can finish after the probe has exited, so the record is polled every 20
    // ms for up to 10 seconds.
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(record) && waited.elapsed() < 10000) QThread::msleep(20);
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<nothing was started>")};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The record ends in a newline, so the split leaves an empty last piece: mark=\n/path\n gives
    // mark=, /path and an empty string, and only the first two are kept.
    lines.removeLast();
    return lines;
  }

  QTemporaryDir root;
  QString record;
  QString ran;
  QString picture;
};

}  // namespace

TEST_F(DesktopApplications, EveryFormOfEntryGetsThePictureAndNothingRunsIt) {
  const QString bin = root.filePath(QStringLiteral("bin"));
  // The desktop hands a local file to %u as its path too.
  const struct {
    const char* what;
    QString exec;
    QStringList types;
    const char* command;
    QStringList expected;
  } cases[] = {
      {"a plain entry for a file",
       bin + QStringLiteral("/record %f"),
       {QStringLiteral("image/jpeg")},
       "default",
       {QStringLiteral("mark="), picture}},
      {"a browser started through env, as snap writes it",
       QStringLiteral("env GLIM_MARK=snap ") + bin + QStringLiteral("/record %u"),
       {QStringLiteral("x-scheme-handler/http"), QStringLiteral("x-scheme-handler/https")},
       "browser",
       {QStringLiteral("mark=snap"), picture}},
      {"a flatpak with file forwarding",
       QStringLiteral("flatpak run --branch=stable --command=viewer --file-forwarding org.example.Viewer @@u %u @@"),
       {QStringLiteral("image/jpeg")},
       "default",
       {QStringLiteral("mark="), QStringLiteral("run"), QStringLiteral("--branch=stable"),
        QStringLiteral("--command=viewer"), QStringLiteral("--file-forwarding"), QStringLiteral("org.example.Viewer"),
        QStringLiteral("@@u"), picture, QStringLiteral("@@")}},
      {"the default application of the picture's type",
       bin + QStringLiteral("/record %u"),
       {QStringLiteral("image/jpeg")},
       "open",
       {QStringLiteral("mark="), picture}},
  };
  // In the flatpak case, the whole Exec line must arrive split into words, with the picture's path
  // in place of %u between the forwarding markers, and with no mark because no env runs.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(openWith(c.exec, c.types, QLatin1String(c.command), picture).join(QLatin1Char('|')).toStdString(),
              c.expected.join(QLatin1Char('|')).toStdString());
    EXPECT_FALSE(QFile::exists(ran)) << "the picture was run as a program";
  }
}

// A web address reaches the browser as it is, whatever its entry's form.
TEST_F(DesktopApplications, TheBrowserGetsTheAddress) {
  // The address holds an escape, a query with & and a dollar sign, and it must arrive unchanged:
  // nothing decodes %20 and no shell expands $z.
  const QString address = QStringLiteral("https://glimmerpane.invalid/a%20b?x=1&y=$z");
  const QStringList got = openWith(
      QStringLiteral("env GLIM_MARK=snap ") + root.filePath(QStringLiteral("bin/record")) + QStringLiteral(" %u"),
      {QStringLiteral("x-scheme-handler/http"), QStringLiteral("x-scheme-handler/https")}, QStringLiteral("default"),
      address);
  EXPECT_EQ(got.join(QLatin1Char('|')).toStdString(), (QStringLiteral("mark=snap|") + address).toStdString());
}
