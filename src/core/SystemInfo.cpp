/*
 * Builds the system description from QSysInfo, using "<unknown>" when there is no product name.
 * fctGetOSName takes the first line of that description.
 */
#include "core/SystemInfo.h"

#include <QSysInfo>

QString fctGetOSVersionInfo() {
  QString name = QSysInfo::prettyProductName();
  if (name.isEmpty()) name = QStringLiteral("<unknown>");
  return name + QLatin1Char('\n') + QSysInfo::kernelVersion() + QLatin1Char('\n');
}

QString fctGetOSName() { return fctFirstLineOf(fctGetOSVersionInfo()); }

QString fctFirstLineOf(const QString& text) {
  QString line = text.section(QLatin1Char('\n'), 0, 0);
  // "Ubuntu\r\nrest" gives "Ubuntu", not "Ubuntu\r".
  if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  return line;
}
