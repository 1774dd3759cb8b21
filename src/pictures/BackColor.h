#pragma once

#include <QColor>

// The nine background colours the views offer, by index: black, white, grey, red, green,
// blue, cyan, magenta, yellow; any other index is black.
inline QColor backColorOfIndex(int index) {
  switch (index) {
    case 1: return QColor(0xFF, 0xFF, 0xFF);
    case 2: return QColor(0xC0, 0xC0, 0xC0);
    case 3: return QColor(0xFF, 0x00, 0x00);
    case 4: return QColor(0x00, 0xFF, 0x00);
    case 5: return QColor(0x00, 0x00, 0xFF);
    case 6: return QColor(0x00, 0xFF, 0xFF);
    case 7: return QColor(0xFF, 0x00, 0xFF);
    case 8: return QColor(0xFF, 0xFF, 0x00);
    default: return QColor(0x00, 0x00, 0x00);
  }
}
