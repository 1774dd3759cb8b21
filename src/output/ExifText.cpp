/*
 * Turns numbers into the EXIF listing's texts and reads numbers back out of EXIF texts. Both
 * writers format with Qt's C-locale number output and then swap '.' for the user's decimal point.
 */
#include "output/ExifText.h"

#include <QLocale>
#include <cmath>

namespace {

QString withUserDecimalPoint(QString text) {
  const QString point = QLocale().decimalPoint();
  if (point != QLatin1String(".")) text.replace(QLatin1Char('.'), point);
  return text;
}

}  // namespace

QString exifDecimalText(double value) {
  // 123.0 gives "123". 1e16 fails the bound and goes through 'g', giving "1e+16" and then "1E+16".
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
    return QString::number(value, 'f', 0);
  QString text = QString::number(value, 'g', 15);
  const qsizetype e = text.indexOf(QLatin1Char('e'));
  if (e >= 0) text[e] = QLatin1Char('E');
  return withUserDecimalPoint(text);
}

QString exifFixedText(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // 0.125 at 2 decimals: 12.5 rounds to 13, giving "0.13". -0.125 gives "-0.13", since std::round
  // moves halves away from zero.
  double rounded = std::round(value * scale) / scale;
  // When value * scale overflows to infinity, the unrounded value is formatted instead.
  if (!std::isfinite(rounded)) rounded = value;
  // -0.001 at 2 decimals rounds to -0.0, which compares equal to 0.0, so it is replaced by +0.
  if (rounded == 0.0) rounded = 0.0;  // no "-0.0"
  return withUserDecimalPoint(QString::number(rounded, 'f', decimals));
}

double exifLeadingNumber(const QString& text) {
  QString compact;
  compact.reserve(text.size());
  // Blanks are removed everywhere, so "1 2.5" reads as 12.5.
  for (const QChar c : text)
    if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) compact += c;

  qsizetype i = 0;
  const qsizetype n = compact.size();
  const auto digitAt = [&](qsizetype at) {
    return at < n && compact[at] >= QLatin1Char('0') && compact[at] <= QLatin1Char('9');
  };
  QString number;
  if (i < n && (compact[i] == QLatin1Char('+') || compact[i] == QLatin1Char('-'))) number += compact[i++];
  bool anyDigit = false;
  while (digitAt(i)) {
    number += compact[i++];
    anyDigit = true;
  }
  if (i < n && compact[i] == QLatin1Char('.')) {
    number += compact[i++];
    while (digitAt(i)) {
      number += compact[i++];
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0.0;
  // 'D' is taken like 'E'. The exponent counts only when digits follow: "3E" reads 3, "2.5d-3"
  // reads 0.0025. A text that does not parse, or that gives an infinite value, reads 0.
  if (i < n && (compact[i].toUpper() == QLatin1Char('E') || compact[i].toUpper() == QLatin1Char('D'))) {
    qsizetype j = i + 1;
    QString exponent = QStringLiteral("e");
    if (j < n && (compact[j] == QLatin1Char('+') || compact[j] == QLatin1Char('-'))) exponent += compact[j++];
    if (digitAt(j)) {
      while (digitAt(j)) exponent += compact[j++];
      number += exponent;
    }
  }
  bool ok = false;
  const double value = number.toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}
