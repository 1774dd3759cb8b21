#include "browser/WildcardMatch.h"

#include <QString>

namespace {

bool sameLetter(QChar a, QChar b) {
  if (a == b) return true;
  return a.toCaseFolded() == b.toCaseFolded();
}

// One character of the name: a surrogate pair counts as one, so "?" takes it whole.
qsizetype charLength(QStringView text, qsizetype at) {
  return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

// Greedy match with a return to the last "*": linear in practice, never worse than the
// product of both lengths, and no recursion however many stars the user types.
bool matches(QStringView name, QStringView pattern) {
  qsizetype n = 0, p = 0;
  qsizetype star = -1, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && pattern[p] == QLatin1Char('?')) {
      n += charLength(name, n);
      ++p;
    } else if (p < pattern.size() && sameLetter(pattern[p], name[n])) {
      ++n;
      ++p;
    } else if (star >= 0) {
      resume += charLength(name, resume);
      n = resume;
      p = star + 1;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == QLatin1Char('*')) ++p;
  return p == pattern.size();
}

}  // namespace

bool fctMatchesWildcard(QStringView name, QStringView pattern) {
  if (matches(name, pattern)) return true;
  // "name.*" also finds "name": an extension of "*" may be no extension at all.
  if (pattern.endsWith(QLatin1StringView(".*")) && !name.contains(QLatin1Char('.')))
    return matches(name, pattern.chopped(2));
  return false;
}
