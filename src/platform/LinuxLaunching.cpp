#include "platform/LinuxLaunching.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/DesktopEntry.h"

bool QProcessLauncher::startDetached(const QString& program, const QStringList& arguments, const QString& workingDir) {
  return QProcess::startDetached(program, arguments, workingDir);
}

bool QtDesktopOpener::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool QtDesktopOpener::showInFileManager(const QUrl& item, bool isFolder) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), isFolder ? QStringLiteral("ShowFolders") : QStringLiteral("ShowItems"));
  call << QStringList{item.toString(QUrl::FullyEncoded)} << QString();
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
  return reply.type() == QDBusMessage::ReplyMessage;
}

QString XdgAssociations::query(const QStringList& arguments) const {
  const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (xdgMime.isEmpty()) return {};
  QProcess process;
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.start(xdgMime, QStringList{QStringLiteral("query")} + arguments, QIODevice::ReadOnly);
  if (!process.waitForStarted(timeoutMs_) || !process.waitForFinished(timeoutMs_)) {
    process.kill();
    process.waitForFinished(500);
    return {};
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
  const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
  return output.section(QLatin1Char('\n'), 0, 0).trimmed();
}

QString XdgAssociations::programFor(const QString& pathOrAddress) {
  if (pathOrAddress.isEmpty()) return {};
  static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
  QString mimeType;
  const QRegularExpressionMatch match = scheme.match(pathOrAddress);
  if (match.hasMatch() && !pathOrAddress.startsWith(QLatin1Char('/'))) {
    const QString name = match.captured(1).toLower();
    if (name == QLatin1String("file")) return programFor(QUrl(pathOrAddress).toLocalFile());
    mimeType = QStringLiteral("x-scheme-handler/") + name;
  } else {
    if (!QFileInfo::exists(pathOrAddress)) return {};
    mimeType = query({QStringLiteral("filetype"), QFileInfo(pathOrAddress).absoluteFilePath()});
  }
  if (mimeType.isEmpty()) return {};
  const QString desktopId = query({QStringLiteral("default"), mimeType});
  if (desktopId.isEmpty() || desktopId.contains(QLatin1Char('/'))) return {};
  const QString entryPath = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
  QFile entryFile(entryPath);
  if (entryPath.isEmpty() || !entryFile.open(QIODevice::ReadOnly)) return {};
  // Entries are small; a bound keeps a broken one from being read whole.
  const QString text = QString::fromUtf8(entryFile.read(1 << 20));
  const QStringList exec = desktopExecSplit(desktopEntryValue(text, QStringLiteral("Exec")));
  if (exec.isEmpty()) return {};
  const QString& program = exec.first();
  if (QFileInfo(program).isAbsolute()) return QFileInfo(program).isExecutable() ? program : QString();
  return QStandardPaths::findExecutable(program);
}
