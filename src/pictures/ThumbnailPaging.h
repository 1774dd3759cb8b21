#pragma once

#include <QString>

// The arithmetic and texts of the thumbnail page: nine cells from a start entry of the
// file list, paged back and forward by nine.
namespace ThumbnailPaging {

inline constexpr int kCells = 9;

// The list index of the page's last entry: at most nine entries from start, never past
// the list's last one.
int pageEnd(int start, int count);

// The start of the previous page, from the index label of the page's first cell ("" for an
// empty or pasted cell, "42/End" for the last entry): the first page when that entry is
// among the first nine, else the entry nine before it.
int previousStart(const QString& firstCellIndexLabel, int count);

// The start of the next page from the entry after the current page: the last nine entries
// when fewer than eight remain.
int nextStart(int current, int count);

// The list index a cell's index label names ("/End" names the list's last entry).
int entryOfIndexLabel(const QString& label, int count);

// "3", or "42/End" for the list's last entry (index is 0-based).
QString indexLabel(int index, bool last);

// "Folder : <folder shortened to 30>  (<count> Files)".
QString folderLabel(const QString& folder, int count);

}  // namespace ThumbnailPaging
