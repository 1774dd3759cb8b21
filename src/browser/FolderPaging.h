#pragma once

#include <QString>

// The folder grid's paging arithmetic and its texts. The cursor is the 0-based index of
// the hidden file list; a page load leaves it on the file after the page, or on the last
// file when the page reached the list's end. The last shown number is the 1-based list
// number of the last picture loaded.

inline constexpr int kFolderPageSizeMax = 56;

// The page size in its text box, or nothing when it is not a number from 1 to 56 (the
// command then writes "56" there).
int fctValidPageSize(const QString& text, bool* valid = nullptr);

// The first list index of the page Previous loads.
int fctPreviousPageStart(int cursor, int pageSize, int lastShown, int fileCount);
// The first list index of the page Next loads; the last page is filled up from the end.
int fctNextPageStart(int cursor, int pageSize, int fileCount);

bool fctPreviousEnabled(int cursor, int pageSize);
bool fctNextEnabled(int lastShown, int fileCount);

// The list indexes a page of amount pictures from start reads, in order: one further for
// each picture, staying on the last file once it is reached.
int fctPageCursorAt(int start, int offset, int fileCount);

// "<57-112 of 120>".
QString fctPageRangeText(int start, int amount, int fileCount);

// "3  [beach.jpg], 245.13 KB, Size: 18.5%"; without a scale (a cell that shows no picture)
// the text ends after the size.
QString fctCellTooltip(int listNumber, const QString& fileName, const QString& sizeText, const double* scalePercent);

// The information line: "Path: [ /pics/ ]      Files found: [ 120 ]  -  Supported files",
// or "Path: <not selected>" without a folder. folderWithSlash receives the folder with its
// trailing separator (the line's tag).
QString fctFolderInfoLine(const QString& folder, int fileCount, const QString& filterText, QString* folderWithSlash);
