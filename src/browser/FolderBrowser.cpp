#include "browser/FolderBrowser.h"

#include <QFileInfo>

#include "core/Prompts.h"

QString fctBrowseForFolder(QWidget* /*plngOwner*/, const QString& pstrStartFolder) {
  FolderPrompt prompt;
  prompt.title = QStringLiteral("Select a registered file folder:");
  // "/pics" and "/pics/" open on the same folder; an empty start folder gives the root.
  prompt.folder = pstrStartFolder.endsWith(QLatin1Char('/')) ? pstrStartFolder : pstrStartFolder + QLatin1Char('/');
  const QString chosen = prompts().folder(prompt);
  if (chosen.isEmpty() || !QFileInfo(chosen).isDir()) return QString();
  return chosen;
}
