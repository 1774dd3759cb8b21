/*
 * Index arithmetic and label text for the nine-cell thumbnail page, with "/End" marking the list's
 * last entry.
 */
#include "pictures/ThumbnailPaging.h"

#include "core/PathText.h"

namespace ThumbnailPaging {

namespace {
const QString kEnd = QStringLiteral("/End");
}

int pageEnd(int start, int count) {
  // Start 18 with count 25 gives 24, since 27 >= 25. Start 9 with count 30 gives 17.
  if (start + kCells >= count || count <= kCells) return count - 1;
  return start + kCells - 1;
}

int previousStart(const QString& firstCellIndexLabel, int count) {
  int position = 0;
  if (firstCellIndexLabel.endsWith(kEnd))
    position = count;
  else if (!firstCellIndexLabel.isEmpty())
    position = firstCellIndexLabel.toInt();
  // Labels are 1-based, so "20" gives 10. "5" or an empty label gives 0, and "42/End" with count
  // 42 gives 32.
  return position <= kCells ? 0 : position - 10;
}

// With count 30, current 25 gives 21 because 33 > 30, while current 18 stays 18.
int nextStart(int current, int count) { return current + 8 > count ? count - kCells : current; }

int entryOfIndexLabel(const QString& label, int count) {
  if (label.endsWith(kEnd)) return count - 1;
  // "3" gives index 2, and a label that does not parse gives -1.
  return label.toInt() - 1;
}

QString indexLabel(int index, bool last) { return QString::number(index + 1) + (last ? kEnd : QString()); }

QString folderLabel(const QString& folder, int count) {
  return QStringLiteral("Folder : ") + fctShortenText(folder, 30) + QStringLiteral("  (") + QString::number(count) +
         QStringLiteral(" Files)");
}

}  // namespace ThumbnailPaging
