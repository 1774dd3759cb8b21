#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The numbering rule of the batch renamer: a text, where it goes, and a counter written
// with at least a given number of digits directly before the extension.

enum class RenameMode { None, ReplaceName, AddBefore, AddAfter };

struct RenameRule {
  QString text;                             // as typed; may be empty
  RenameMode mode = RenameMode::ReplaceName;
  int digits = 3;                           // the counter's least number of digits (1 to 5)
  qint64 start = 1;
  qint64 step = 1;
};

// The counter's start from the counter box: its leading digits, 0 when there are none.
qint64 fctCounterStartValue(const QString& text);

// The counter padded on the left with zeros to the number of digits, never cut
// (7 with 3 digits is "007", 1234 with 2 digits is "1234").
QString fctFormatCounter(qint64 counter, int digits);

// The base name and the extension (with its dot, letter case kept) of a bare file name.
struct FileNameParts {
  QString base;
  QString extension;
};
FileNameParts fctSplitFileName(const QString& fileName);

// The new name of one file under the rule; empty when the rule chooses no mode.
QString fctBuildNewFileName(const RenameRule& rule, qint64 plngCounter, const QString& pstrBaseName,
                            const QString& pstrExtension);

// The new names of the selected files in their order, the counter starting at the rule's
// start and growing by its step for every file.
QStringList fctPreviewNewFileNames(const RenameRule& rule, const QStringList& selectedNames);

// The counter a next run starts with after n files.
qint64 fctCounterAfter(const RenameRule& rule, qsizetype fileCount);
