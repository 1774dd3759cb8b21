/*
 * Builds the strings the file browser displays: locale-aware numbers and KB sizes, file counts and
 * positions, and the large-file warning. Numbers are rounded half to even, then formatted by the
 * locale, and trailing zeros are trimmed.
 */
#include "core/BrowserTexts.h"

#include <QFileInfo>
#include <QLocale>
#include <cmath>

#include "core/AppError.h"
#include "core/RuntimeErrors.h"
#include "core/VbMath.h"

QString plainNumberText(double value, int decimals) {
  // With decimals 2, 0.9766 is scaled to 97.66, rounds to 98, and is divided back to 0.98.
  const double scale = std::pow(10.0, decimals);
  const double rounded = roundHalfEven(value * scale) / scale;
  QLocale locale;
  // No grouping, so 1234.5 prints as "1234.5" and not as "1,234.5".
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  QString text = locale.toString(rounded, 'f', decimals);
  if (decimals > 0) {
    const QString point = locale.decimalPoint();
    const qsizetype at = text.lastIndexOf(point);
    if (at >= 0) {
      qsizetype end = text.size();
      while (end > at + point.size() && text.at(end - 1) == locale.zeroDigit().front()) --end;
      if (end == at + point.size()) end = at;
      text.truncate(end);
    }
  }
  // A small negative value rounds to zero and would otherwise print as "-0", including after
  // "-0.00" is trimmed.
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}

QString fileSizeKBText(qint64 bytes, int decimals, bool withUnit) {
  // 1536 bytes divided by 1024 gives "1.5".
  QString text = plainNumberText(static_cast<double>(bytes) / 1024.0, decimals);
  if (withUnit) text += QStringLiteral(" KB");
  return text;
}

QString fctFormatFileSizeKB(const QString& pstrFile, int pintDecimals, bool pbitUnit) {
  const QFileInfo info(pstrFile);
  // An empty path, a missing file or a folder fails with 53 before any size is read.
  if (pstrFile.isEmpty() || !info.exists() || info.isDir()) throw runtimeError(53);
  return fileSizeKBText(info.size(), pintDecimals, pbitUnit);
}

QString fileCountCaption(int count) {
  if (count == 0) return QStringLiteral("No File");
  if (count == 1) return QStringLiteral("1 File");
  return QString::number(count) + QStringLiteral(" Files");
}

QString fileCountTooltip(int selected, int count) {
  const QString caption = fileCountCaption(count).toLower();
  // With no entry or one entry selected, only the total is shown.
  if (selected < 2) return caption;
  return QString::number(selected) + QStringLiteral(" files selected of ") + caption;
}

QString filePositionTooltip(const QString& fileName, int index, int count) {
  // index counts from zero, so index 2 of 12 shows "file 3 of 12 files".
  return fileName + QStringLiteral(" - file ") + QString::number(index + 1) + QStringLiteral(" of ") +
         QString::number(count) + QStringLiteral(" files");
}

QString filePositionCaption(int index, int count) {
  return QString::number(index + 1) + QStringLiteral(" of ") + QString::number(count);
}

QString largeFileQuestion(const QString& fileName, const QString& sizeKBText, const QString& warnSizeText) {
  // The " KB" unit is added here, so sizeKBText must come without one. warnSizeText is followed by
  // "KB" with no space.
  return QStringLiteral("WARNING:  File:     ") + fileName + QLatin1Char('\n') +
         QStringLiteral("                    Size:   ") + sizeKBText + QStringLiteral(" KB") + QStringLiteral(", (") +
         warnSizeText + QStringLiteral("KB)") + QStringLiteral("\n\n") +
         QStringLiteral("Loading may take a longer time.");
}
