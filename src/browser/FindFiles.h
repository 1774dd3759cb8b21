#pragma once

#include <QString>
#include <functional>
#include <optional>

// The folder walk of the file search: the picture files whose names match a wildcard
// pattern, in one folder or in it and every folder below it.

// The stop request of a running search: cleared when a search starts, set by the search
// window's Cancel and when it closes. The walk looks at it once per folder it enters.
inline bool bitStopFindFiles = false;

// What the walk hands out. The counters are shared by every level of the walk and are wide
// enough for any tree a disk can hold.
struct FindFileCounters {
  qint64 files = 0;    // files listed
  qint64 folders = 0;  // subfolders found at every depth, with finds or without
};

struct FindFileTarget {
  // Receives each find as its full path, in walk order. May throw AppError (the list
  // cannot take it), which ends the walk as a failure.
  std::function<void(const QString& path)> add;
  // Called once at the start of every folder, the first included, before the stop request
  // is looked at: the caller lets pending window events run here (as often as it sees fit).
  std::function<void()> yield;
};

// fctFindFiles: lists the matching picture files of the folder (its own files first, then
// each subfolder with everything below it, in listing order) and returns the sum of their
// sizes in bytes. Only the nine plain picture extensions count, whatever the pattern says;
// hidden files are found; of the entries that are no folders only regular files and links to
// them are listed (never a pipe, a device or a dangling link); symbolic links to folders are
// not entered, so no link loop can keep the walk going. A folder that cannot be listed adds
// nothing. A stop request ends the walk quietly with the total reached. Any other failure is
// reported once through subShowError and gives no total; the finds and counts made so far
// stay. pstrPath gets its final "/" appended.
std::optional<qint64> fctFindFiles(QString& pstrPath, const QString& pstrPattern, FindFileCounters& counters,
                                   const FindFileTarget& target, bool pbitSubfolders);

// The search window's summary: "12 Files found in 4 Directories (1,234,567 Bytes)". The
// folder figure counts the searched folder too; the total has its digits grouped in threes
// by the given thousands separator.
QString findSummaryText(qint64 files, qint64 subfolders, qint64 totalBytes, const QString& groupSeparator);
