#include "browser/TrashFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "core/CheckedFileWrite.h"

namespace {

// The entry's information file beside the trashed file: <trash>/files/<name> is described
// by <trash>/info/<name>.trashinfo.
QString infoFileOf(const QString& pathInTrash) {
  const QFileInfo trashed(pathInTrash);
  return QDir::cleanPath(trashed.dir().absolutePath() + QStringLiteral("/../info/") + trashed.fileName() +
                         QStringLiteral(".trashinfo"));
}

// Rewrites the Path= line when it holds the original path, absolute or relative to the
// trash's own volume, as raw text. A value written escaped already is left as it is.
void escapeRecordedPath(const QString& infoFile, const QByteArray& original) {
  QFile in(infoFile);
  if (!in.open(QIODevice::ReadOnly)) return;
  QList<QByteArray> lines = in.readAll().split('\n');
  in.close();
  bool changed = false;
  for (QByteArray& line : lines) {
    if (!line.startsWith("Path=")) continue;
    const QByteArray value = line.mid(5);
    const bool raw = value == original || (!value.startsWith('/') && original.endsWith('/' + value));
    const QByteArray escaped = trashInfoPathText(value);
    if (raw && escaped != value) {
      line = "Path=" + escaped;
      changed = true;
    }
    break;
  }
  if (!changed) return;
  writeWholeFileChecked(infoFile, lines.join('\n'));
}

}  // namespace

QByteArray trashInfoPathText(const QByteArray& fileSystemPath) { return QUrl::toPercentEncoding(fileSystemPath, "/"); }

bool fctMoveToTrash(const QString& path) {
  const QByteArray original = QFile::encodeName(QFileInfo(path).absoluteFilePath());
  QString pathInTrash;
  if (!QFile::moveToTrash(path, &pathInTrash)) return false;
  if (!pathInTrash.isEmpty()) escapeRecordedPath(infoFileOf(pathInTrash), original);
  return true;
}
