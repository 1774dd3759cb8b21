/*
 * Filters file-name text by one test. A character is refused when it is a control character (below
 * 32, or 127) or when fctIsValidFileNameKey rejects it. The same test filters a string, checks a
 * whole name and backs the line-edit validator, and a digits-only validator shares the step that
 * drops characters.
 */
#include "browser/FileNameFilter.h"

#include "core/PathText.h"

namespace {
bool refused(QChar c) { return c.unicode() < 32 || c.unicode() == 127 || !fctIsValidFileNameKey(c.unicode()); }

// Drops the characters the test refuses; the cursor keeps its place among those that stay.
QValidator::State dropRefused(QString& input, int& pos, bool (*isRefused)(QChar)) {
  QString kept;
  kept.reserve(input.size());
  // newPos counts the kept characters before the cursor: "ab", a control character, then "c" with
  // the cursor at 4 becomes "abc" with the cursor at 3.
  int newPos = 0;
  for (qsizetype i = 0; i < input.size(); ++i) {
    if (isRefused(input.at(i))) continue;
    kept.append(input.at(i));
    if (i < pos) ++newPos;
  }
  if (kept.size() != input.size()) {
    input = kept;
    pos = newPos;
  }
  // The text has just been cleaned, so it is always accepted, empty text included.
  return QValidator::Acceptable;
}
}  // namespace

QString fctFilterFileNameText(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (const QChar c : text)
    if (!refused(c)) result.append(c);
  return result;
}

bool fctIsUsableName(const QString& name) {
  // Beyond "." and "..", a name is refused when filtering shortens it, meaning it holds any
  // refused character.
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  return fctFilterFileNameText(name).size() == name.size();
}

QValidator::State FileNameValidator::validate(QString& input, int& pos) const {
  return dropRefused(input, pos, &refused);
}

QValidator::State DigitsValidator::validate(QString& input, int& pos) const {
  // Everything outside '0' to '9' is dropped, signs and separators included.
  return dropRefused(input, pos, [](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); });
}
