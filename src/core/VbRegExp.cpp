/*
 * Runs VbRegExp's flags through Qt's QRegularExpression. Each call compiles the pattern anew from
 * Pattern, IgnoreCase and Multiline, so changed fields take effect on the next call and nothing is
 * cached. Test reports any match; Execute and Replace walk a global match iterator and stop after
 * the first match unless Global is set. An invalid pattern gives false, an empty list or the text
 * unchanged.
 */
#include "core/VbRegExp.h"

#include <QRegularExpression>

namespace {
QRegularExpression compiled(const VbRegExp& re) {
  QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
  if (re.IgnoreCase) options |= QRegularExpression::CaseInsensitiveOption;
  if (re.Multiline) options |= QRegularExpression::MultilineOption;
  return QRegularExpression(re.Pattern, options);
}

QString expandReplacement(const QString& replacement, const QRegularExpressionMatch& match) {
  QString out;
  for (qsizetype i = 0; i < replacement.size(); ++i) {
    const QChar c = replacement.at(i);
    // Only one digit is read after "$": "$12" is group 1 followed by "2". "$0" and a trailing "$"
    // are copied as written, and "$$" gives a single "$".
    if (c == QLatin1Char('$') && i + 1 < replacement.size()) {
      const QChar next = replacement.at(i + 1);
      if (next.isDigit() && next != QLatin1Char('0')) {
        out += match.captured(next.digitValue());
        ++i;
        continue;
      }
      if (next == QLatin1Char('$')) {
        out += QLatin1Char('$');
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}
}  // namespace

bool VbRegExp::Test(const QString& text) const {
  const QRegularExpression re = compiled(*this);
  return re.isValid() && re.match(text).hasMatch();
}

QStringList VbRegExp::Execute(const QString& text) const {
  const QRegularExpression re = compiled(*this);
  QStringList found;
  if (!re.isValid()) return found;
  auto it = re.globalMatch(text);
  while (it.hasNext()) {
    found << it.next().captured(0);
    if (!Global) break;
  }
  return found;
}

QString VbRegExp::Replace(const QString& text, const QString& replacement) const {
  const QRegularExpression re = compiled(*this);
  if (!re.isValid()) return text;
  QString out;
  qsizetype copied = 0;
  auto it = re.globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch match = it.next();
    // The text between matches is copied unchanged. Example: "a1b2" with pattern "\d", replacement
    // "#" and Global off gives "a#", then the rest "b2", so "a#b2".
    out += text.mid(copied, match.capturedStart() - copied);
    out += expandReplacement(replacement, match);
    copied = match.capturedEnd();
    if (!Global) break;
  }
  out += text.mid(copied);
  return out;
}

VbRegExp& objRegExp() {
  static VbRegExp shared;
  return shared;
}
