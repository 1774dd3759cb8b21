#include "browser/RenameRule.h"

qint64 fctCounterStartValue(const QString& text) {
  qint64 value = 0;
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    // The box holds at most five digits; a longer text never grows past what a name can hold.
    if (value > 999'999'999'999LL) break;
    value = value * 10 + (c.unicode() - '0');
  }
  return value;
}

QString fctFormatCounter(qint64 counter, int digits) {
  return QString::number(counter).rightJustified(qMax(digits, 1), QLatin1Char('0'));
}

FileNameParts fctSplitFileName(const QString& fileName) {
  // The extension is kept exactly as it stands, so no file changes its type by a rename.
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return {fileName, QString()};
  return {fileName.left(dot), fileName.mid(dot)};
}

QString fctBuildNewFileName(const RenameRule& rule, qint64 plngCounter, const QString& pstrBaseName,
                            const QString& pstrExtension) {
  const QString counter = fctFormatCounter(plngCounter, rule.digits);
  switch (rule.mode) {
    case RenameMode::ReplaceName: return rule.text + counter + pstrExtension;
    case RenameMode::AddBefore: return rule.text + pstrBaseName + counter + pstrExtension;
    case RenameMode::AddAfter: return pstrBaseName + rule.text + counter + pstrExtension;
    case RenameMode::None: break;
  }
  return QString();
}

QStringList fctPreviewNewFileNames(const RenameRule& rule, const QStringList& selectedNames) {
  QStringList names;
  names.reserve(selectedNames.size());
  qint64 counter = rule.start;
  for (const QString& name : selectedNames) {
    const FileNameParts parts = fctSplitFileName(name);
    names << fctBuildNewFileName(rule, counter, parts.base, parts.extension);
    counter += rule.step;
  }
  return names;
}

qint64 fctCounterAfter(const RenameRule& rule, qsizetype fileCount) { return rule.start + rule.step * fileCount; }
