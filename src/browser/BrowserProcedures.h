#pragma once

#include <QString>

class frmFiletree;

// The file browser's shared procedures. Each reaches the browser window through the form
// registry and does nothing when it is not loaded.

// The loaded browser, or nullptr.
frmFiletree* loadedFiletree();

// subRefreshFileList: re-reads both lists, forgets the selection, rewrites the labels and,
// for "save", "refresh", "encrypt", "rename" and "copy" with an existing file, selects it
// again (and shows it in the large view when asked). After "encrypt" the file written is
// selected as a click selects it, so the commands on the selection find it.
void subRefreshFileList(const QString& pstrAction, const QString& pstrFilePath = QString(), bool pbitShowLarge = false);

// Exactly one entry selected and it is an existing file (with the messages when asked).
bool fctCheckSingleFileSelected(bool pbitShowMsg);
int fctCountSelectedFiles();
// Selects or deselects every entry (busy status meanwhile, no click).
void subSetFileListSelection(bool pbitSelected);
void subDeselectCurrentFile();
// "No File" / "n File(s)" and the list's tooltip.
void subUpdateFileCountLabel(int pintSelected);

// Opens a file or a folder in the browser: the tree goes to its folder, the list selects
// the file and, with pbitShowFile, the large view becomes current and shows it.
void subOpenParameterFile(QString& pstrParameter, bool& pbitShowFile);
// Makes the tree and the lists show a folder (My Documents or the program folder when it
// is missing).
void subGoToFolder(QString& pstrFolder, bool pbitShowMsg);
// Re-reads a folder's subfolders in the browser's tree after one was created, renamed or
// deleted in it.
void subReloadTreeFolder(const QString& pstrFolder);
// subCancelMoveCopyMode: disarms an armed move or copy.
void subCancelMoveCopyMode();
