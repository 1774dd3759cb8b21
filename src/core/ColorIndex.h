#pragma once

#include <QColor>

// Colours as the program stores them: 0x00BBGGRR.
inline QColor colorOfBgr(quint32 bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}
inline quint32 bgrOfColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return static_cast<quint32>(rgb.red()) | (static_cast<quint32>(rgb.green()) << 8) |
         (static_cast<quint32>(rgb.blue()) << 16);
}

// The background choices 0 to 8: black, white, grey, red, green, blue, cyan, magenta,
// yellow; any other index is black.
quint32 fctColorValueByIndex(int index);
inline QColor fctColorByIndex(int index) { return colorOfBgr(fctColorValueByIndex(index)); }
