/*
 * Passes the start folder unchanged to the program's folder prompt and returns its answer as is.
 */
#include "browser/FolderPickerStandIn.h"

#include "core/Prompts.h"

QString fctPickFolder(QWidget* /*owner*/, const QString& startFolder) {
  FolderPrompt prompt;
  prompt.title = QStringLiteral("Select a registered file folder:");
  prompt.folder = startFolder;
  return prompts().folder(prompt);
}
