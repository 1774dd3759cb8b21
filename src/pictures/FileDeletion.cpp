/*
 * Deletes one file, either to the trash or for good, and refuses read-only files. Success is
 * judged by whether the path still exists afterwards, and optional message boxes show the
 * shortened path.
 */
#include "pictures/FileDeletion.h"

#include <QFile>
#include <QFileInfo>

#include "core/FileChecks.h"
#include "core/PathText.h"
#include "core/Prompts.h"

namespace {
void tell(const QString& text, const QString& path) {
  msgBox(text + QStringLiteral("\n[") + fctShortenText(path, 50) + QStringLiteral("]"), PromptButtons::Ok,
         PromptIcon::Information);
}
}  // namespace

bool fctDeleteFile(const QString& path, bool showMessages, bool recycleBin) {
  if (path.isEmpty()) return false;
  if (fctHasFileAttribute(path, kAttrReadOnly)) {
    if (showMessages) tell(QStringLiteral("File is write protected, cannot delete file!"), path);
    return false;
  }
  if (recycleBin)
    QFile::moveToTrash(path);
  else
    QFile::remove(path);
  // The results of the removal calls are ignored; the file's absence is the test.
  if (!QFileInfo::exists(path)) return true;
  if (showMessages) tell(QStringLiteral("Could not delete file, check file attributes and security settings."), path);
  return false;
}
