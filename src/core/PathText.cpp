/*
 * Text helpers for POSIX paths, file names and key codes. The extension and last-part helpers
 * share afterLastMark, which ignores a mark in the final position, and trimBlanks.
 * fctGetPathWithoutExtension builds on fctGetExtension.
 */
#include "core/PathText.h"

#include <QFileInfo>

#include "core/VbMath.h"

namespace {

// The text after the last `mark` that is not the final character of `text`; the whole
// text when the only mark is the final character.
QString afterLastMark(const QString& text, QChar mark) {
  // Searching from size - 2 skips the final character: for "a/b/" the slash at index 1 is found,
  // giving "b/".
  const qsizetype at = text.lastIndexOf(mark, text.size() - 2);
  if (at < 0) return text;
  return text.mid(at + 1);
}

// Only the space character is stripped; tabs and line breaks stay, unlike QString::trimmed.
QString trimBlanks(const QString& text) {
  qsizetype first = 0, last = text.size();
  while (first < last && text.at(first) == QLatin1Char(' ')) ++first;
  while (last > first && text.at(last - 1) == QLatin1Char(' ')) --last;
  return text.mid(first, last - first);
}

}  // namespace

QString fctShortenText(const QString& text, int maxLength) {
  if (text.size() <= maxLength) return text;
  // Example: maxLength 8 gives 2.5, rounded half to even to 2, so 2 + 3 + 2 = 7 characters. max(0)
  // stops a maxLength under 3 from giving a negative count.
  const long keep = std::max(0L, roundHalfEvenToLong((maxLength - 3) / 2.0));
  return text.left(keep) + QStringLiteral("...") + text.right(keep);
}

QString fctGetExtension(const QString& text, bool upperCase, bool withDot) {
  if (text.size() < 4) return {};
  // lastIndexOf returns -1 without a slash, so mid(0) takes the whole text.
  const QString lastPart = text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
  // For "my.dir/file" the last component "file" has no dot, so the dot in the folder name is never
  // used.
  if (!lastPart.contains(QLatin1Char('.'))) return {};
  QString extension = trimBlanks(afterLastMark(lastPart, QLatin1Char('.')));
  if (upperCase) extension = extension.toUpper();
  if (withDot) extension.prepend(QLatin1Char('.'));
  return extension;
}

QString fctGetLastPathPart(const QString& path) {
  if (path == QLatin1String("/") || !path.contains(QLatin1Char('/'))) return {};
  return trimBlanks(afterLastMark(path, QLatin1Char('/')));
}

QString fctJoinPath(const QString& folder, const QString& name) {
  // A name under 4 characters, such as "a.b", is refused.
  if (!folder.startsWith(QLatin1Char('/')) || name.size() < 4) return {};
  if (folder.endsWith(QLatin1Char('/'))) return folder + name;
  return folder + QLatin1Char('/') + name;
}

QString fctGetFileName(const QString& path) {
  if (path.isEmpty() || path.endsWith(QLatin1Char('/'))) return {};
  return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString fctGetPathWithoutExtension(const QString& path) {
  if (path.isEmpty()) return {};
  const QString extension = fctGetExtension(path, false, true);
  // Only a real suffix is cut: a name whose only dot is its last character has none.
  if (extension.size() <= 1 || !path.endsWith(extension) || extension.size() >= path.size()) return path;
  return path.left(path.size() - extension.size());
}

QString fctCleanCommandLine(QString& text) {
  // An existing path is returned untouched, even when it holds characters that would otherwise be
  // removed.
  if (!text.isEmpty() && QFileInfo::exists(text)) return text;
  static const QChar removed[] = {QChar(0),         QChar(9),         QChar(10),        QChar(13),
                                  QLatin1Char('!'), QLatin1Char('"'), QLatin1Char('*'), QLatin1Char('?'),
                                  QLatin1Char('<'), QLatin1Char('>'), QLatin1Char('|')};
  // QString::remove(QChar) drops every occurrence of the character, wherever it stands.
  for (QChar c : removed) text.remove(c);
  return text;
}

// Nine codes return false; every other code, control keys included, returns true.
bool fctIsValidFileNameKey(int keyCode) {
  switch (keyCode) {
    case 47:
    case 92:
    case 58:
    case 42:
    case 63:
    case 34:
    case 60:
    case 62:
    case 124: return false;
    default: return true;
  }
}

bool fctIsDigitKey(int keyCode) { return keyCode == 8 || (keyCode >= 48 && keyCode <= 57); }
