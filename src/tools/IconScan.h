#pragma once

#include <QString>
#include <QStringList>

// The icon extractor's file patterns, the texts its lists show, and the files a folder scan
// looks at.
namespace IconScan {

// The pattern list's entries, by index.
QStringList patternTexts();
inline constexpr int kAllSupportedPattern = 4;
// Does the pattern at this index accept a file with this extension (upper case, no dot)?
bool patternAccepts(int patternIndex, const QString& extension);

// "[1 Icon]", "[12 Icons]", "[0 Icons]".
QString amountText(int icons);
// The count column's sort key: at least three digits, zero-padded ("007", "123").
QString countSortKey(int icons);

// The folder's normal files, as the scan lists them: no folders and no hidden files.
QStringList normalFiles(const QString& folder);
// Every file of the folder, hidden ones included (the scan's progress maximum).
int allFileCount(const QString& folder);

}  // namespace IconScan
