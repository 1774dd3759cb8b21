#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QVector>
#include <variant>

// The drawing objects a metafile creates, selects and deletes, in the terms the records
// give them (logical units, Windows styles), before they meet a QPainter.
namespace gdi {

// Pen styles (low byte), end caps and joins of the style word.
enum PenStyle {
  kPsSolid = 0,
  kPsDash = 1,
  kPsDot = 2,
  kPsDashDot = 3,
  kPsDashDotDot = 4,
  kPsNull = 5,
  kPsInsideFrame = 6,
  kPsUserStyle = 7,
  kPsAlternate = 8
};
enum PenEnd { kPsEndRound = 0x000, kPsEndSquare = 0x100, kPsEndFlat = 0x200 };
enum PenJoin { kPsJoinRound = 0x0000, kPsJoinBevel = 0x1000, kPsJoinMiter = 0x2000 };
constexpr quint32 kPsGeometric = 0x10000;

struct Pen {
  quint32 style = kPsSolid;
  double width = 0;  // logical units; 0 draws one device pixel wide
  bool cosmetic = true;
  QColor color = Qt::black;
  QVector<double> dashes;  // user style, logical units
};

struct Brush {
  enum Kind { Solid, Null, Hatched, Pattern };
  Kind kind = Solid;
  QColor color = Qt::white;
  int hatch = 0;
  QImage pattern;
};

struct Font {
  double height = 0;  // negative: character height; positive: cell height
  double width = 0;
  double escapement = 0;  // tenths of a degree, counter-clockwise
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charset = 0;
  QString face;
};

struct Palette {};

// A region in logical units.
struct Region {
  QPainterPath path;
};

using Object = std::variant<std::monostate, Pen, Brush, Font, Palette, Region>;

// Windows colour reference 0x00BBGGRR. Palette indices (high byte 1) have no palette to
// look in here and draw black, as on a device without one.
inline QColor colorRef(quint32 ref) {
  if ((ref >> 24) == 1) return Qt::black;
  return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

}  // namespace gdi
