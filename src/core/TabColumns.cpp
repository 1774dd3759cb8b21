/*
 * Turns a text of tab-separated lines into a two-column HTML table, or into an empty string when
 * it does not fit that shape. CRLF endings become LF before the split. The first tab on each line
 * separates the caption from the value, and both are HTML-escaped.
 */
#include "core/TabColumns.h"

#include <QStringList>

QString fctTabColumnsHtml(const QString& text) {
  // A text without any tab is never a table.
  if (!text.contains(QLatin1Char('\t'))) return {};
  QString unified = text;
  unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  const QStringList lines = unified.split(QLatin1Char('\n'));
  QString rows;
  for (const QString& line : lines) {
    if (line.isEmpty()) {
      rows += QStringLiteral("<tr><td colspan=\"2\">&nbsp;</td></tr>");
      continue;
    }
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    // A single non-empty line without a tab rejects the whole text, even if earlier rows were
    // already built.
    if (tab < 0) return {};
    qsizetype value = tab;
    while (value < line.size() && line.at(value) == QLatin1Char('\t')) ++value;
    rows += QStringLiteral("<tr><td style=\"padding-right: 12px; white-space: pre;\">") +
            line.left(tab).toHtmlEscaped() + QStringLiteral("</td><td style=\"white-space: pre;\">") +
            line.mid(value).toHtmlEscaped() + QStringLiteral("</td></tr>");
  }
  return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\">") + rows + QStringLiteral("</table>");
}
