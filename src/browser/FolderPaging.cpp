/*
 * Stateless arithmetic and text building for the folder grid's pages: page starts, button states,
 * list positions and the range, tooltip and information lines.
 */
#include "browser/FolderPaging.h"

#include "core/BrowserTexts.h"

int fctValidPageSize(const QString& text, bool* valid) {
  bool ok = false;
  const int size = text.trimmed().toInt(&ok);
  ok = ok && size >= 1 && size <= kFolderPageSizeMax;
  if (valid) *valid = ok;
  // Text that is not a number, or a number outside 1 to 56, marks the size invalid and yields 56.
  return ok ? size : kFolderPageSizeMax;
}

int fctPreviousPageStart(int cursor, int pageSize, int lastShown, int fileCount) {
  // With 120 files and size 56, the last page ran 64 to 119 and left the cursor on 119. That gives
  // d = 119 - 112 = 7, and since 120 was the last shown number the start is 8, the page just
  // before 64.
  const int d = cursor - 2 * pageSize;
  if (d <= 0) return 0;
  // A page that ended at the list's end left the cursor on the last file, not after it.
  return lastShown == fileCount ? d + 1 : d;
}

int fctNextPageStart(int cursor, int pageSize, int fileCount) {
  // With 120 files and size 56, cursor 112 fails 119 >= 168, so the next page starts at 64 and
  // ends on the last file.
  if (fileCount - 1 >= cursor + pageSize) return cursor;
  return fileCount - pageSize;
}

bool fctPreviousEnabled(int cursor, int pageSize) { return cursor - pageSize > 0; }

bool fctNextEnabled(int lastShown, int fileCount) { return lastShown != fileCount; }

int fctPageCursorAt(int start, int offset, int fileCount) {
  if (fileCount <= 0) return -1;
  const int last = fileCount - 1;
  const int from = qBound(0, start, last);
  // A negative offset counts as 0 and the position never passes the last file: start 64 with
  // offset 60 of 120 files gives 119. An empty list gives -1.
  return qMin(from + qMax(0, offset), last);
}

QString fctPageRangeText(int start, int amount, int fileCount) {
  // start + amount is the 1-based number of the page's last picture.
  return QStringLiteral("<%1-%2 of %3>").arg(start + 1).arg(start + amount).arg(fileCount);
}

QString fctCellTooltip(int listNumber, const QString& fileName, const QString& sizeText, const double* scalePercent) {
  QString text = QString::number(listNumber) + QStringLiteral("  [") + fileName + QStringLiteral("], ") + sizeText;
  // The scale is shown with one decimal.
  if (scalePercent) text += QStringLiteral(", Size: ") + plainNumberText(*scalePercent, 1) + QStringLiteral("%");
  return text;
}

QString fctFolderInfoLine(const QString& folder, int fileCount, const QString& filterText, QString* folderWithSlash) {
  if (folder.isEmpty()) {
    if (folderWithSlash) folderWithSlash->clear();
    return QStringLiteral("Path: <not selected>");
  }
  const bool slash = folder.endsWith(QLatin1Char('/'));
  // The trailing separator is added only when it is missing.
  if (folderWithSlash) *folderWithSlash = slash ? folder : folder + QLatin1Char('/');
  return QStringLiteral("Path: [ ") + folder + (slash ? QStringLiteral(" ]") : QStringLiteral("/ ]")) +
         QStringLiteral("      Files found: [ ") + QString::number(fileCount) + QStringLiteral(" ]  -  ") + filterText;
}
