#pragma once

#include <QString>
#include <QtGlobal>

// The texts the file browser writes into its labels, tooltips and questions.

// A number as the user's locale writes a plain number: rounded half to even to the given
// decimals, no thousands separator, the user's decimal separator, no trailing zeros
// (2 -> "2", 1.5 -> "1.5", 0.9766 with two decimals -> "0.98").
QString plainNumberText(double value, int decimals);

// A length in bytes as kilobytes with the given decimals; " KB" appended when asked.
QString fileSizeKBText(qint64 bytes, int decimals, bool withUnit);

// fctFormatFileSizeKB: the file's size in KB as text. A file whose length cannot be taken
// gives "" (or " KB" with the unit) and throws AppError afterwards through the scope given.
QString fctFormatFileSizeKB(const QString& pstrFile, int pintDecimals, bool pbitUnit);

// "No File", "1 File", "12 Files".
QString fileCountCaption(int count);
// The file list's tooltip for a number of selected entries: the lower-cased caption, or
// "3 files selected of 12 files" when two or more are selected.
QString fileCountTooltip(int selected, int count);
// "name - file 3 of 12 files".
QString filePositionTooltip(const QString& fileName, int index, int count);
// "3 of 12".
QString filePositionCaption(int index, int count);

// The question before a large file loads.
QString largeFileQuestion(const QString& fileName, const QString& sizeKBText, const QString& warnSizeText);
