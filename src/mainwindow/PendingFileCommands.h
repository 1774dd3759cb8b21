#pragma once

#include <QString>

class QWidget;

// The file commands the menus and the tool panel call by name, in the form the file
// browser's commands take. Each here does the least that keeps the menus whole; the file
// browser's own procedures replace this file.

void subOpenSelectedFileWith(const QString& pstrApp);
void subShowFileInfo();
void subDeleteSelectedFiles(bool pbitRecycle);
void subRenameSelectedFiles();
void subCopyImgTagToClipboard(const QString& pstrPath);
// True when the file is gone afterwards.
bool fctDeleteFile(const QString& pstrPath, bool pbitShowMsg, bool pbitRecycle);
// True when the folder is gone afterwards. Links inside it are removed themselves, never
// followed.
bool fctDeleteFolder(const QString& pstrFolder, bool pbitShowMsg);
// The folder picker; empty when cancelled.
QString fctBrowseForFolder(QWidget* pobjOwner, const QString& pstrStartFolder);
