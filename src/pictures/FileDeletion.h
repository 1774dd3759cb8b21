#pragma once

#include <QString>

// fctDeleteFile: deletes a file, to the trash with recycleBin, else for good. A read-only
// file is kept ("File is write protected, cannot delete file!" with messages on); a file
// still there afterwards gives "Could not delete file, ...". True when the file is gone.
// The file commands of the browser own the full procedure; this covers what the clipboard
// viewer's temporary file needs of it.
bool fctDeleteFile(const QString& path, bool showMessages, bool recycleBin);
