#include "core/Twips.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

namespace {
// The same letters Windows measures for its dialog base unit.
const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}  // namespace

double fctDesignScaleFor(double averageCharWidth) {
  return averageCharWidth > kDesignCharWidth ? averageCharWidth / kDesignCharWidth : 1.0;
}

double fctDesignScale() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 1.0;
  // Measured again only when the application font changes. The font is remembered by its
  // key: a font object kept in a static would outlive the application's font database.
  static QString measuredKey;
  static double scale = 0.0;
  const QFont font = QGuiApplication::font();
  const QString key = font.key();
  if (scale == 0.0 || key != measuredKey) {
    const QFontMetricsF metrics(font);
    scale = fctDesignScaleFor(metrics.horizontalAdvance(kAlphabet) / kAlphabet.size());
    measuredKey = key;
  }
  return scale;
}
