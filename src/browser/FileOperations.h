#pragma once

#include <QString>

// The commands on the entries selected in the browser's file list, as the menus and the
// tool panel start them.

// Operations > Delete (true: to the trash) and the tool panel's Delete (false while Shift
// is held: for good). Asks once, stops at the first file that cannot go, refreshes.
void subDeleteSelectedFiles(bool pbitRecycle);
// The tool panel's Delete: for good while Shift is held at the click, else to the trash.
void subDeleteSelectedFilesFromToolPanel();

// Operations > Rename: the rename dialog for one picture, the batch renamer for several
// files.
void subRenameSelectedFiles();

// Open With: "default" (the desktop's application for the file), "pb" (an image editor)
// or "ie" (the web browser); any other text does nothing.
void subOpenSelectedFileWith(const QString& pstrProgram);

// Operations > Info: type, place, size, times, application and the picture's size and depth.
void subShowFileInfo();
// The text of the information box for one file (the box shows nothing else).
QString fctFileInfoText(const QString& filePath, const QString& fileName, const QString& folder);

// File > Html Tag: checks the selection and puts the tag of the selected picture on the
// clipboard.
void subCopySelectedImgTag();
// The tag of one file onto the clipboard as text, shown afterwards; nothing for "".
void subCopyImgTagToClipboard(const QString& pstrFile);
// The HTML image tag of a file, its width and height when it can be measured.
QString fctImgTag(const QString& pstrFile);
