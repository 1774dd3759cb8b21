/*
 * Holds the menu file commands, which act either on the selection kept in shared state
 * (strSelFileName, strSelFilePath) or on a given path. They open a file with another program, show
 * its info, delete or rename it, copy an HTML image tag and pick a folder. The selection commands
 * first require fctCheckSingleFileSelected, then ask the user or act through msgBox and the form
 * registry. fctDeleteFile and fctDeleteFolder judge success by whether the path is gone
 * afterwards, not by the result of the delete call.
 */
#include "mainwindow/PendingFileCommands.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

#include "browser/BrowserProcedures.h"
#include "browser/PictureExtensions.h"
#include "core/FormRegistry.h"
#include "core/PathText.h"
#include "core/Prompts.h"
#include "core/SharedState.h"
#include "core/ShellOpen.h"

void subOpenSelectedFileWith(const QString& pstrApp) {
  if (!fctCheckSingleFileSelected(true)) return;
  QString extension = fctGetExtension(strSelFileName, true, true);
  // Only picture extensions pass; any other file returns without opening anything.
  if (!fctIsPictureExtension(extension, true, false, false)) return;
  QString program;
  // Only "pb", "ie" and "default" choose a program; any other name returns without launching.
  if (pstrApp == QLatin1String("pb"))
    program = QStringLiteral("pbrush");
  else if (pstrApp == QLatin1String("ie"))
    program = QStringLiteral("iexplore");
  else if (pstrApp == QLatin1String("default"))
    program = fctFindAssociatedExe(strSelFilePath);
  else
    return;
  int showMode = 3;
  subShellOpen(strSelFilePath, program, showMode);
}

void subShowFileInfo() {
  if (!fctCheckSingleFileSelected(true)) return;
  msgBox(strSelFilePath, PromptButtons::Ok, PromptIcon::Information, TitleSuffix::FileInfo);
}

void subDeleteSelectedFiles(bool pbitRecycle) {
  if (!fctCheckSingleFileSelected(true)) return;
  const QString question = pbitRecycle
                               ? QStringLiteral("Delete selected file to recyle bin?")
                               : QStringLiteral("Delete the selected file?\nWARNING: You can not undo this action!");
  // Cancel is the preset answer, and any answer other than Ok leaves the file alone.
  if (msgBox(question, PromptButtons::OkCancel, PromptIcon::Question, TitleSuffix::Warning, PromptAnswer::Cancel) !=
      PromptAnswer::Ok)
    return;
  fctDeleteFile(strSelFilePath, true, pbitRecycle);
  // The list is refreshed after the attempt whether or not the file went. A failure has already
  // been reported by fctDeleteFile, since it is called with messages on.
  subRefreshFileList(QStringLiteral("delete"), QString(), false);
}

void subRenameSelectedFiles() {
  if (!fctCheckSingleFileSelected(true)) return;
  FormRegistry& registry = FormRegistry::instance();
  // Nothing opens when no factory is registered for the rename form.
  if (registry.hasFactory(QStringLiteral("frmRename"))) registry.form(QStringLiteral("frmRename"))->show();
}

void subCopyImgTagToClipboard(const QString& pstrPath) {
  if (pstrPath.isEmpty() || !QFileInfo(pstrPath).isFile()) return;
  // For a picture that cannot be read, Qt gives an invalid size, so the width and height come out
  // as -1.
  const QSize size = QImageReader(pstrPath).size();
  // Only the escaped file name goes into both src and alt; the folder is left out.
  const QString name = QFileInfo(pstrPath).fileName().toHtmlEscaped();
  QGuiApplication::clipboard()->setText(
      QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" border=\"0\" alt=\"%1\">")
          .arg(name)
          .arg(size.width())
          .arg(size.height()));
}

bool fctDeleteFile(const QString& pstrPath, bool pbitShowMsg, bool pbitRecycle) {
  if (pstrPath.isEmpty()) return false;
  // exists follows links, so the isSymLink check keeps a dangling link counted as present. A path
  // with nothing at it is already gone and returns true.
  if (!QFileInfo::exists(pstrPath) && !QFileInfo(pstrPath).isSymLink()) return true;
  bool gone = pbitRecycle ? QFile::moveToTrash(pstrPath) : QFile::remove(pstrPath);
  // A failed call still counts as success when the path has vanished anyway.
  gone = gone || (!QFileInfo::exists(pstrPath) && !QFileInfo(pstrPath).isSymLink());
  if (!gone && pbitShowMsg)
    msgBox(QStringLiteral("Error: Could not delete file.") + filePathLine(pstrPath), PromptButtons::Ok,
           PromptIcon::Information);
  return gone;
}

bool fctDeleteFolder(const QString& pstrFolder, bool pbitShowMsg) {
  // An empty path, or one that is not a folder, returns true without touching anything.
  if (pstrFolder.isEmpty() || !QFileInfo(pstrFolder).isDir()) return true;
  // A link to a folder is removed as a link; the folder it names is left alone.
  if (QFileInfo(pstrFolder).isSymLink()) return QFile::remove(pstrFolder);
  QDir(pstrFolder).removeRecursively();
  // Success is read from the folder's absence, not from the result of removeRecursively.
  if (!QFileInfo::exists(pstrFolder)) return true;
  if (pbitShowMsg)
    msgBox(QStringLiteral("Error: Could not delete folder, check attributes and security settings.\n[") +
               fctShortenText(pstrFolder, 50) + QStringLiteral("]"),
           PromptButtons::Ok, PromptIcon::Information);
  return false;
}

// The owner widget is ignored; the picker is shown through prompts().
QString fctBrowseForFolder(QWidget*, const QString& pstrStartFolder) {
  FolderPrompt prompt;
  prompt.title = QStringLiteral("Select a registered file folder:");
  prompt.folder = pstrStartFolder;
  return prompts().folder(prompt);
}
