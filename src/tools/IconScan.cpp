/*
 * Maps the extractor's pattern-list indices to the extensions each one accepts, formats icon
 * counts for the list's text and sort columns, and lists the files of a folder for a scan.
 */
#include "tools/IconScan.h"

#include <QDir>

namespace IconScan {

QStringList patternTexts() {
  return {QStringLiteral("Executable (*.exe)"), QStringLiteral("Dynamic Link Libraries (*.dll)"),
          QStringLiteral("Icon Files (*.ico)"), QStringLiteral("Cursor Files (*.cur)"),
          QStringLiteral("All Supported Files (*.exe; *.dll; *.ico; *.cur; *.icl)")};
}

bool patternAccepts(int patternIndex, const QString& extension) {
  static const QStringList kSingle = {QStringLiteral("EXE"), QStringLiteral("DLL"), QStringLiteral("ICO"),
                                      QStringLiteral("CUR")};
  // Indices 0 to 3 accept exactly one extension each, in the order of patternTexts. The comparison
  // is case-sensitive, so the caller must pass the extension upper-cased.
  if (patternIndex >= 0 && patternIndex < kSingle.size()) return extension == kSingle[patternIndex];
  if (patternIndex == kAllSupportedPattern) return kSingle.contains(extension) || extension == QLatin1String("ICL");
  return false;
}

QString amountText(int icons) {
  if (icons == 1) return QStringLiteral("[1 Icon]");
  return QStringLiteral("[") + QString::number(icons) + QStringLiteral(" Icons]");
}

// The width of 3 is only a minimum: 7 gives "007" and 1234 gives "1234".
QString countSortKey(int icons) { return QStringLiteral("%1").arg(icons, 3, 10, QLatin1Char('0')); }

QStringList normalFiles(const QString& folder) {
  // Without QDir::Hidden, hidden files are left out, and the names come sorted regardless of case.
  return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

int allFileCount(const QString& folder) {
  // Hidden and system files are counted too, so this can exceed the length of normalFiles.
  return int(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size());
}

}  // namespace IconScan
