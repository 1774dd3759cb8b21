/*
 * Writes and reads desktop entry text in two layers. Exec arguments are quoted by desktopExecQuote
 * and split back by desktopExecSplit, and every string value is then escaped for the file by
 * desktopStringEscape and restored by desktopStringUnescape. desktopEntryText quotes first and
 * escapes second; a reader takes desktopEntryValue, which unescapes, and then desktopExecSplit.
 */
#include "platform/DesktopEntry.h"

#include <algorithm>

namespace {

bool isExecReserved(QChar c) {
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  return reserved.contains(c);
}

bool isEscapedInsideQuotes(QChar c) {
  return c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\');
}

// This runs after quoting, so a % inside quotes is doubled too: "a b%" becomes "\"a b%%\"".
QString doublePercent(const QString& text) {
  QString out = text;
  out.replace(QLatin1Char('%'), QStringLiteral("%%"));
  return out;
}

void addLine(QString& text, const char* key, const QString& value) {
  text += QLatin1String(key) + QLatin1Char('=') + value + QLatin1Char('\n');
}

}  // namespace

QString desktopExecQuote(const QString& argument) {
  // An empty argument is quoted so it still makes one argument: "" gives a pair of quotes, and a"b
  // gives "a\"b".
  const bool needsQuotes = argument.isEmpty() || std::any_of(argument.begin(), argument.end(), isExecReserved);
  if (!needsQuotes) return doublePercent(argument);
  QString quoted;
  quoted.reserve(argument.size() + 8);
  quoted += QLatin1Char('"');
  for (const QChar c : argument) {
    if (isEscapedInsideQuotes(c)) quoted += QLatin1Char('\\');
    quoted += c;
  }
  quoted += QLatin1Char('"');
  return doublePercent(quoted);
}

QStringList desktopExecSplit(const QString& exec) {
  QStringList arguments;
  QString current;
  bool inToken = false;
  bool inQuotes = false;
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec.at(i);
    // %% is checked before the quote state, so it is undone both inside and outside quotes. A lone
    // %, such as the field code %f, falls through and is kept.
    if (c == QLatin1Char('%') && i + 1 < exec.size() && exec.at(i + 1) == QLatin1Char('%')) {
      current += c;
      inToken = true;
      ++i;
    } else if (inQuotes) {
      // Inside quotes a backslash escapes only the four characters quoting escapes; before any
      // other character it stays, as in "a\b".
      if (c == QLatin1Char('\\') && i + 1 < exec.size() && isEscapedInsideQuotes(exec.at(i + 1))) {
        current += exec.at(++i);
      } else if (c == QLatin1Char('"')) {
        inQuotes = false;
      } else {
        current += c;
      }
    } else if (c == QLatin1Char('"')) {
      inQuotes = true;
      // The argument starts at the opening quote, so an empty pair of quotes still yields an empty
      // argument.
      inToken = true;
    } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
      // Runs of blanks add no empty arguments, because inToken is false after the first blank.
      if (inToken) arguments << current;
      current.clear();
      inToken = false;
    } else {
      current += c;
      inToken = true;
    }
  }
  if (inToken) arguments << current;
  return arguments;
}

QString desktopStringEscape(const QString& value) {
  QString out;
  out.reserve(value.size() + 8);
  bool leading = true;
  for (const QChar c : value) {
    // Only leading spaces become \s, because desktopEntryValue trims values and would otherwise
    // lose them: "  a b" becomes "\s\sa b".
    if (c == QLatin1Char(' ') && leading) {
      out += QStringLiteral("\\s");
      continue;
    }
    leading = false;
    switch (c.unicode()) {
      case '\\': out += QStringLiteral("\\\\"); break;
      case '\n': out += QStringLiteral("\\n"); break;
      case '\t': out += QStringLiteral("\\t"); break;
      case '\r': out += QStringLiteral("\\r"); break;
      default: out += c;
    }
  }
  return out;
}

QString desktopStringUnescape(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value.at(i);
    // A backslash at the very end is kept as it is.
    if (c != QLatin1Char('\\') || i + 1 == value.size()) {
      out += c;
      continue;
    }
    switch (value.at(++i).unicode()) {
      case 's': out += QLatin1Char(' '); break;
      case 'n': out += QLatin1Char('\n'); break;
      case 't': out += QLatin1Char('\t'); break;
      case 'r': out += QLatin1Char('\r'); break;
      case '\\': out += QLatin1Char('\\'); break;
      // Unknown escapes keep their backslash, so the \" and \$ that Exec quoting puts in are left
      // for desktopExecSplit.
      default: out += QLatin1Char('\\') + value.at(i);
    }
  }
  return out;
}

QString desktopEntryText(const DesktopEntry& entry) {
  QString text = QStringLiteral("[Desktop Entry]\n");
  const bool link = entry.type == DesktopEntry::Type::Link;
  addLine(text, "Type", link ? QStringLiteral("Link") : QStringLiteral("Application"));
  addLine(text, "Version", QStringLiteral("1.0"));
  addLine(text, "Name", desktopStringEscape(entry.name));
  if (!entry.comment.isEmpty()) addLine(text, "Comment", desktopStringEscape(entry.comment));
  if (!entry.icon.isEmpty()) addLine(text, "Icon", desktopStringEscape(entry.icon));
  // A Link entry ends after URL; Exec, Path, MimeType, Terminal and NoDisplay are written only for
  // applications.
  if (link) {
    addLine(text, "URL", desktopStringEscape(entry.url));
    return text;
  }
  QStringList exec;
  for (const QString& argument : entry.exec) exec << desktopExecQuote(argument);
  // The field code goes in after quoting, so its % is not doubled and %F stays a field code.
  if (!entry.execFieldCode.isEmpty()) exec << entry.execFieldCode;
  // Exec is quoted first and string-escaped second, so each backslash from quoting is doubled in
  // the file.
  addLine(text, "Exec", desktopStringEscape(exec.join(QLatin1Char(' '))));
  if (!entry.workingDir.isEmpty()) addLine(text, "Path", desktopStringEscape(entry.workingDir));
  if (!entry.mimeTypes.isEmpty())
    addLine(text, "MimeType", desktopStringEscape(entry.mimeTypes.join(QLatin1Char(';')) + QLatin1Char(';')));
  addLine(text, "Terminal", QStringLiteral("false"));
  if (entry.noDisplay) addLine(text, "NoDisplay", QStringLiteral("true"));
  return text;
}

QStringList desktopProgramExec(const QString& programFile) {
  // For example, /opt/a%b gives env /opt/a%b, and /opt/x=1%b goes through sh. In the sh case the
  // path is $0 and is run by the fixed script.
  if (!programFile.contains(QLatin1Char('%'))) return {programFile};
  if (!programFile.contains(QLatin1Char('='))) return {QStringLiteral("env"), programFile};
  return {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\""), programFile};
}

QString desktopEntryValue(const QString& fileText, const QString& key) {
  bool inMainGroup = false;
  const QStringList lines = fileText.split(QLatin1Char('\n'));
  for (QString line : lines) {
    line = line.trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      // Any group header switches the state, so only lines under [Desktop Entry] are searched, and
      // the first match wins.
      inMainGroup = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    if (!inMainGroup || line.startsWith(QLatin1Char('#'))) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Lines without = or starting with = are skipped. The whole text before = must equal key, so
    // Name[de] does not match Name.
    if (eq <= 0 || line.left(eq).trimmed() != key) continue;
    return desktopStringUnescape(line.mid(eq + 1).trimmed());
  }
  return {};
}
