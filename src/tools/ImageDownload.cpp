#include "tools/ImageDownload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/CheckedFileWrite.h"
#include "core/ErrorReporter.h"
#include "core/ProgramEnding.h"
#include "core/Prompts.h"
#include "core/UrlCheck.h"
#include "platform/InetTransfer.h"
#include "tools/WebAddresses.h"

bool fctIsSafeFileName(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  if (name.trimmed().isEmpty()) return false;
  for (QChar c : name) {
    if (c.unicode() < 32 || c.unicode() == 127) return false;
    if (QStringLiteral("/\\:*?\"<>|").contains(c)) return false;
  }
  return true;
}

QString fctSafeChildPath(const QString& folder, const QString& name) {
  if (!fctIsSafeFileName(name)) return {};
  const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
  if (canonicalFolder.isEmpty()) return {};
  const QString path = QDir(canonicalFolder).filePath(name);
  const QFileInfo info(path);
  // An existing entry that is a link could point anywhere.
  if (info.isSymLink()) return {};
  const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
  if (parent != canonicalFolder) return {};
  return path;
}

bool fctDownloadImage(const QString& pstrUrl, const QString& pstrFilePathName, const DownloadContext& context) {
  if (!fctCheckUrl(pstrUrl, false) || !fctIsWebUrl(pstrUrl)) {
    msgBox(QStringLiteral("Invalid image source, please check path."), PromptButtons::Ok, PromptIcon::Information);
    return false;
  }
  if (QFileInfo::exists(pstrFilePathName)) {
    QFile existing(pstrFilePathName);
    if (!existing.remove() || QFileInfo::exists(pstrFilePathName)) return false;
  }
  if (!context.inet) return false;
  // The body goes straight into a temporary file beside the target, which becomes the
  // target only once the whole answer is there: a cut-off answer leaves nothing behind.
  CheckedFileWriter file(pstrFilePathName);
  if (!file.open()) return false;
  const InetTransfer::Result answer = context.inet->getInto(
      pstrUrl, [&file](const QByteArray& piece) { return file.write(piece) == piece.size(); }, context.cancelRequested);
  // At the program's end the windows are going away: nothing more is said.
  if (programEnding) {
    file.cancelWriting();
    return false;
  }
  if (answer.outcome == InetTransfer::Outcome::Cancelled || (context.cancelRequested && context.cancelRequested())) {
    file.cancelWriting();
    msgBox(QStringLiteral("Prozess canceled..."), PromptButtons::Ok, PromptIcon::Information);
    if (context.setStatus) context.setStatus(QStringLiteral("Canceled downloading image."));
    return false;
  }
  if (!answer.ok()) {
    file.cancelWriting();
    subShowError(QString::number(answer.status), answer.error);
    return false;
  }
  return file.commit();
}
