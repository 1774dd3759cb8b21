#pragma once

#include <QString>
#include <functional>

// The single-file operations the browser's commands and other windows share. None of them
// loses a file the user owns when something fails midway: a target is only ever replaced
// by a complete copy, and a source is only removed once its copy is in place.

// fctDeleteFile: true when the file no longer exists. A read-only file is refused (with the
// write-protection box when asked). pbitRecycle sends it to the desktop's trash, else it
// is removed for good; a file the trash refuses stays, with a box saying why when asked.
// The path is taken literally: a link is removed, not what it names.
bool fctDeleteFile(const QString& pstrFile, bool pbitShowMsg, bool pbitRecycle);

// fctDeleteFolder: removes the folder with everything in it, read-only entries too; true
// when it no longer exists (an empty or missing folder is true at once). Symbolic links
// inside are removed as links; what they point to is never touched.
bool fctDeleteFolder(const QString& pstrFolder, bool pbitShowMsg);

// fctMoveFile / fctCopyFile: move or copy one file, after a question when pbitAsk. An
// existing target is replaced only after the overwrite question's Yes (No skips the file,
// Cancel stops), also when the file appears there only after the first look. The result
// says whether the caller goes on with its next file. A source and target that are the
// same file, by any spelling or link, are refused silently.
// A copy asks stopRequested, when given, between its pieces; true stops it: what was copied
// so far goes, the source and the target stay as they were, and the result is false without
// a message (errno ECANCELED).
using CopyStopRequest = std::function<bool()>;
bool fctMoveFile(const QString& pstrSource, const QString& pstrTarget, bool pbitAsk,
                 const CopyStopRequest& stopRequested = {});
bool fctCopyFile(const QString& pstrSource, const QString& pstrTarget, bool pbitAsk,
                 const CopyStopRequest& stopRequested = {});

// Runs after the look at the target and just before a move or copy puts the file there, so
// a test can let another file appear at the target in between. Empty in the program.
inline std::function<void(const QString& target)> hookBeforeFilePlaced;

// Copies the file's bytes into a hidden temporary file beside the target, checks that all
// of them arrived, and renames it over the target. On failure the target is as it was, the
// temporary file is gone and errno tells why.
bool fctReplaceWithCopy(const QString& source, const QString& target);
