/*
 * Reads Windows metafiles, with or without a leading placeable header, and replays their records
 * onto a GdiCanvas. readHeader fixes the picture's frame, either from the placeable bounds or from
 * the first window the records set, and turns it into a pixel size. It then plays the whole file
 * once on a measuring canvas and widens the view when the drawing strays past the frame. play and
 * naturalSize both rely on that finished Header. Player walks the records in order, dispatching
 * each by function number, and keeps a handle table whose objects are copied into the canvas state
 * when selected.
 */
#include "pictures/metafile/WmfPlayer.h"

#include <QtMath>

#include "pictures/metafile/DibImage.h"
#include "pictures/metafile/GdiCanvas.h"
#include "pictures/metafile/MetafileObjects.h"

namespace wmf {
namespace {

// A file whose first 32 bits equal this key starts with a 22-byte placeable header, and the
// 18-byte standard header follows it.
constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype kPlaceableSize = 22;
constexpr qsizetype kHeaderSize = 18;
// Logical sizes above this are not pixels (twips, hundredths of a millimetre...).
constexpr double kLargestPixelSide = 2048;
// A frame whose longer side passes kLargestPixelSide is scaled so that side becomes this; for
// example, 20000 by 10000 scales by 1024/20000 to 1024 by 512.
constexpr double kScreenfulSide = 1024;
// How far (as a share of the frame) a drawing may stray before the view follows it, and how
// much larger than the frame that view may grow.
constexpr double kStrayTolerance = 0.02;
constexpr double kMaxViewGrowth = 8;

enum Function : quint16 {
  kEof = 0x0000,
  kSaveDc = 0x001E,
  kRealizePalette = 0x0035,
  kSetPalEntries = 0x0037,
  kCreatePalette = 0x00F7,
  kSetBkMode = 0x0102,
  kSetMapMode = 0x0103,
  kSetRop2 = 0x0104,
  kSetRelAbs = 0x0105,
  kSetPolyFillMode = 0x0106,
  kSetStretchBltMode = 0x0107,
  kSetTextCharExtra = 0x0108,
  kRestoreDc = 0x0127,
  kInvertRegion = 0x012A,
  kPaintRegion = 0x012B,
  kSelectClipRegion = 0x012C,
  kSelectObject = 0x012D,
  kSetTextAlign = 0x012E,
  kResizePalette = 0x0139,
  kDibCreatePatternBrush = 0x0142,
  kSetLayout = 0x0149,
  kDeleteObject = 0x01F0,
  kCreatePatternBrush = 0x01F9,
  kSetBkColor = 0x0201,
  kSetTextColor = 0x0209,
  kSetTextJustification = 0x020A,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kSetViewportOrg = 0x020D,
  kSetViewportExt = 0x020E,
  kOffsetWindowOrg = 0x020F,
  kOffsetViewportOrg = 0x0211,
  kLineTo = 0x0213,
  kMoveTo = 0x0214,
  kOffsetClipRgn = 0x0220,
  kFillRegion = 0x0228,
  kSetMapperFlags = 0x0231,
  kSelectPalette = 0x0234,
  kCreatePenIndirect = 0x02FA,
  kCreateFontIndirect = 0x02FB,
  kCreateBrushIndirect = 0x02FC,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kScaleWindowExt = 0x0410,
  kScaleViewportExt = 0x0412,
  kExcludeClipRect = 0x0415,
  kIntersectClipRect = 0x0416,
  kEllipse = 0x0418,
  kFloodFill = 0x0419,
  kRectangle = 0x041B,
  kSetPixel = 0x041F,
  kFrameRegion = 0x0429,
  kAnimatePalette = 0x0436,
  kTextOut = 0x0521,
  kPolyPolygon = 0x0538,
  kExtFloodFill = 0x0548,
  kRoundRect = 0x061C,
  kPatBlt = 0x061D,
  kEscape = 0x0626,
  kCreateRegion = 0x06FF,
  kArc = 0x0817,
  kPie = 0x081A,
  kChord = 0x0830,
  kBitBlt = 0x0922,
  kDibBitBlt = 0x0940,
  kExtTextOut = 0x0A32,
  kStretchBlt = 0x0B23,
  kDibStretchBlt = 0x0B41,
  kSetDibToDev = 0x0D33,
  kStretchDib = 0x0F43,
};

// Records store a point as y then x, so y is read at yAt and x two bytes later.
QPointF point(ByteView p, qsizetype yAt) { return QPointF(p.s16(yAt + 2), p.s16(yAt)); }

// Rectangles come as bottom, right, top, left.
QRectF boxAt(ByteView p, qsizetype at) {
  // For example, bytes holding 50, 80, 10, 20 give the rectangle from (20, 10) to (80, 50).
  const double bottom = p.s16(at), right = p.s16(at + 2), top = p.s16(at + 4), left = p.s16(at + 6);
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Unlike point(), these pairs are x then y, four bytes each; if fewer than count pairs fit in p,
// the result is empty rather than partial.
QPolygonF pointsAt(ByteView p, qsizetype at, qsizetype count) {
  QPolygonF points;
  if (!p.has(at, count * 4)) return points;
  points.reserve(count);
  for (qsizetype i = 0; i < count; ++i) points << QPointF(p.s16(at + 4 * i), p.s16(at + 4 * i + 2));
  return points;
}

// The source rectangle of a bitmap record; a bottom-up bitmap counts its rows from the bottom.
QRectF sourceRect(ByteView dibInfo, const QImage& image, double x, double y, double w, double h) {
  // A 12-byte info header has no signed height and is always bottom-up; otherwise a positive
  // height at offset 8 means bottom-up. For example, y 10 and h 20 in a 100-row bottom-up image
  // become y 70.
  const bool bottomUp = dibInfo.u32(0) == 12 ? true : dibInfo.s32(8) > 0;
  if (bottomUp) y = image.height() - y - h;
  return QRectF(x, y, w, h);
}

// Plays one file's records onto one canvas; constructing it frames the canvas with header.frame,
// so any framing the caller sets must come before construction.
class Player {
 public:
  Player(ByteView file, const Header& header, GdiCanvas& canvas) : file_(file), header_(header), canvas_(canvas) {
    canvas_.useWindowAsFrame(header.frame);
  }

  void run() {
    // Each record is a 32-bit size in 16-bit words, a 16-bit function and its parameters; playing
    // stops at the end marker, at a size under the 6-byte record head, or at a record running past
    // the file.
    qsizetype at = header_.recordsAt;
    while (file_.has(at, 6)) {
      const quint32 words = file_.u32(at);
      const quint16 function = file_.u16(at + 4);
      // Widening to 64 bits keeps words * 2 from overflowing for huge sizes.
      if (words < 3 || qint64(words) * 2 > file_.size() - at) break;
      const ByteView params = file_.sub(at + 6, qsizetype(words) * 2 - 6);
      // A 5-word record spans 10 bytes and gets 4 bytes of parameters; the offset moves on before
      // dispatch so a record's handling cannot affect where the next one starts.
      at += qsizetype(words) * 2;
      if (function == kEof) break;
      record(function, params, words);
    }
  }

 private:
  void record(quint16 function, ByteView p, quint32 words);
  void select(quint16 index);
  void bitmap(ByteView p, quint16 function, quint32 words);
  gdi::Font font(ByteView p) const;
  // Nothing when the slot is empty or holds another kind of object.
  std::optional<QPainterPath> regionAt(quint16 index) const {
    const gdi::Object* object = objects_.at(index);
    if (!object) return std::nullopt;
    if (const auto* region = std::get_if<gdi::Region>(object)) return region->path;
    return std::nullopt;
  }
  // Null when the slot is empty or holds no brush.
  const gdi::Brush* brushAt(quint16 index) const {
    const gdi::Object* object = objects_.at(index);
    return object ? std::get_if<gdi::Brush>(object) : nullptr;
  }

  ByteView file_;
  Header header_;
  GdiCanvas& canvas_;
  MetafileObjects objects_;
};

// Reads a 16-bit font description: bytes 6-7 and 14-17 are not read, and the face name runs from
// byte 18 for at most 32 bytes, ending at a zero byte or at the end of the parameters.
gdi::Font Player::font(ByteView p) const {
  gdi::Font f;
  f.height = p.s16(0);
  f.width = qAbs(p.s16(2));
  f.escapement = p.s16(4);
  f.weight = p.s16(8);
  f.italic = p.u8(10);
  f.underline = p.u8(11);
  f.strikeOut = p.u8(12);
  f.charset = p.u8(13);
  QByteArray face;
  for (qsizetype i = 18; i < 18 + 32 && p.has(i, 1) && p.u8(i); ++i) face += char(p.u8(i));
  f.face = QString::fromLatin1(face);
  return f;
}

// Objects are copied into the canvas state, so deleting or reusing the slot later leaves the
// selection unchanged; a region instead replaces the clip, and palettes or empty slots change
// nothing.
void Player::select(quint16 index) {
  const gdi::Object* object = objects_.at(index);
  if (!object) return;
  auto& dc = canvas_.dc();
  if (const auto* pen = std::get_if<gdi::Pen>(object)) dc.pen = *pen;
  if (const auto* brush = std::get_if<gdi::Brush>(object)) dc.brush = *brush;
  if (const auto* font = std::get_if<gdi::Font>(object)) dc.font = *font;
  if (const auto* region = std::get_if<gdi::Region>(object))
    canvas_.selectClipRegion(region->path, GdiCanvas::kRgnCopy);
}

// A device-dependent BITMAP16: type, width, height, bytes per row, planes and bits per
// pixel, then (at bitsAt) the rows top down. Monochrome bits take the foreground for 0 and
// the background for 1; true-colour rows are blue, green, red.
QImage bitmap16(ByteView p, qsizetype bitsAt, const QColor& foreground, const QColor& background) {
  // Caps a bitmap at 2^24 pixels; other depths, several planes, non-positive sizes, rows too short
  // for the width and bits that do not fit in p all give a null image.
  constexpr qint64 kMaxPixels = qint64(1) << 24;
  const int width = p.s16(2), height = p.s16(4), rowBytes = p.s16(6), planes = p.u8(8), bpp = p.u8(9);
  if (width <= 0 || height <= 0 || planes != 1 || qint64(width) * height > kMaxPixels) return {};
  if (bpp != 1 && bpp != 24 && bpp != 32) return {};
  // For example, 10 pixels at 24 bits need 240 bits, so rowBytes must be at least 30.
  if (qint64(rowBytes) * 8 < qint64(width) * bpp || !p.has(bitsAt, qsizetype(rowBytes) * height)) return {};
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return {};
  const QRgb zero = foreground.rgb(), one = background.rgb();
  for (int y = 0; y < height; ++y) {
    const uchar* row = p.data() + bitsAt + qsizetype(y) * rowBytes;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // Monochrome pixels are read from the top bit down: x 9 is in byte 1, shifted right by 6.
      // Wider pixels take bpp/8 bytes each, and a 32-bit pixel's fourth byte is ignored.
      if (bpp == 1)
        out[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? one : zero;
      else
        out[x] = qRgb(row[x * (bpp / 8) + 2], row[x * (bpp / 8) + 1], row[x * (bpp / 8)]);
    }
  }
  return image;
}

// Reads the four bitmap blit records by offset and hands the destination, pixels and source
// rectangle to the canvas; the image is null while measuring or when the record carries no bitmap.
void Player::bitmap(ByteView p, quint16 function, quint32 words) {
  const quint32 rop = p.u32(0);
  // Measuring needs only where a bitmap goes, not its pixels.
  const auto decode = [this](ByteView dib) { return canvas_.measuring() ? QImage() : dib::decodePacked(dib); };
  // A record exactly (function >> 8) + 3 words long carries no bitmap: a 12-word BitBlt (0x0922)
  // or a 14-word StretchBlt (0x0B23). That form has one more word before the destination, so its
  // fields sit 2 bytes later.
  const bool withoutBitmap = words == quint32((function >> 8) + 3);
  QRectF dest;
  QImage image;
  QRectF source;
  switch (function) {
    case kDibBitBlt:
    case kBitBlt: {
      const qsizetype shift = withoutBitmap ? 2 : 0;
      const double ySrc = p.s16(4), xSrc = p.s16(6);
      const double h = p.s16(8 + shift), w = p.s16(10 + shift);
      // Destination x is at 14 and y at 12, sized by the source width and height, since this blit
      // does not stretch.
      dest = QRectF(p.s16(14 + shift), p.s16(12 + shift), w, h);
      if (!withoutBitmap && function == kDibBitBlt) {
        const ByteView dib = p.from(16);
        image = decode(dib);
        source = sourceRect(dib, image, xSrc, ySrc, w, h);
      } else if (!withoutBitmap && !canvas_.measuring()) {
        image = bitmap16(p.from(16), 10, canvas_.dc().textColor, canvas_.dc().bkColor);
        source = QRectF(xSrc, ySrc, w, h);
      }
      break;
    }
    case kDibStretchBlt:
    case kStretchBlt: {
      const qsizetype shift = withoutBitmap ? 2 : 0;
      const double srcH = p.s16(4), srcW = p.s16(6), ySrc = p.s16(8), xSrc = p.s16(10);
      // Destination x, y, width and height are at 18, 16, 14 and 12, read back to front like the
      // rest of the record.
      dest = QRectF(p.s16(18 + shift), p.s16(16 + shift), p.s16(14 + shift), p.s16(12 + shift));
      if (!withoutBitmap && function == kDibStretchBlt) {
        const ByteView dib = p.from(20);
        image = decode(dib);
        source = sourceRect(dib, image, xSrc, ySrc, srcW, srcH);
      } else if (!withoutBitmap && !canvas_.measuring()) {
        image = bitmap16(p.from(20), 10, canvas_.dc().textColor, canvas_.dc().bkColor);
        source = QRectF(xSrc, ySrc, srcW, srcH);
      }
      break;
    }
    case kStretchDib: {
      const double srcH = p.s16(6), srcW = p.s16(8), ySrc = p.s16(10), xSrc = p.s16(12);
      dest = QRectF(p.s16(20), p.s16(18), p.s16(16), p.s16(14));
      const ByteView dib = p.from(22);
      image = decode(dib);
      source = sourceRect(dib, image, xSrc, ySrc, srcW, srcH);
      break;
    }
    // Drawn at once with a fixed raster operation, since the first parameter here is not a raster
    // operation.
    case kSetDibToDev: {
      const double ySrc = p.s16(6), xSrc = p.s16(8), h = p.s16(10), w = p.s16(12);
      dest = QRectF(p.s16(16), p.s16(14), w, h);
      const ByteView dib = p.from(18);
      image = decode(dib);
      source = sourceRect(dib, image, xSrc, ySrc, w, h);
      canvas_.blit(dest, image, source, 0x00CC0020);
      return;
    }
    default: return;
  }
  canvas_.blit(dest, image, source, rop);
}

// dc is the live state of the canvas, so the plain setters below take effect for the next drawing
// record.
void Player::record(quint16 function, ByteView p, quint32 words) {
  auto& dc = canvas_.dc();
  switch (function) {
    case kSaveDc: canvas_.saveDc(); break;
    // The signed value is passed as it stands, so negative values reach restoreDc unchanged.
    case kRestoreDc: canvas_.restoreDc(p.s16(0)); break;
    // Only mode 2 draws an opaque background; every other value leaves it transparent.
    case kSetBkMode: dc.opaqueBackground = p.u16(0) == 2; break;
    case kSetMapMode: canvas_.setMapMode(p.u16(0)); break;
    // Mode 2 selects winding fill; any other value gives the alternate rule.
    case kSetPolyFillMode: dc.windingFill = p.u16(0) == 2; break;
    case kSetStretchBltMode: dc.stretchMode = p.u16(0); break;
    case kSetTextAlign: dc.textAlign = p.u16(0); break;
    case kSetBkColor: dc.bkColor = gdi::colorRef(p.u32(0)); break;
    case kSetTextColor: dc.textColor = gdi::colorRef(p.u32(0)); break;
    case kSetWindowOrg: canvas_.setWindowOrg(point(p, 0)); break;
    case kSetWindowExt: canvas_.setWindowExt(point(p, 0)); break;
    case kSetViewportOrg: canvas_.setViewportOrg(point(p, 0)); break;
    case kSetViewportExt: canvas_.setViewportExt(point(p, 0)); break;
    // The offset records move the current origin rather than replace it.
    case kOffsetWindowOrg: canvas_.setWindowOrg(dc.windowOrg + point(p, 0)); break;
    case kOffsetViewportOrg: canvas_.setViewportOrg(dc.viewportOrg + point(p, 0)); break;
    case kScaleWindowExt:
    case kScaleViewportExt: {
      // Parameters come as y denominator, y numerator, x denominator, x numerator; a zero
      // denominator skips the record. For example, a window extent of 1000 by 800 scaled by 1/2
      // and 3/4 becomes 500 by 600.
      const double yDen = p.s16(0), yNum = p.s16(2), xDen = p.s16(4), xNum = p.s16(6);
      if (xDen == 0 || yDen == 0) break;
      if (function == kScaleWindowExt)
        canvas_.setWindowExt(QPointF(dc.windowExt.x() * xNum / xDen, dc.windowExt.y() * yNum / yDen));
      else
        canvas_.setViewportExt(QPointF(dc.viewportExt.x() * xNum / xDen, dc.viewportExt.y() * yNum / yDen));
      break;
    }
    case kMoveTo: canvas_.moveTo(point(p, 0)); break;
    case kLineTo: canvas_.lineTo(point(p, 0)); break;
    case kPolygon:
    case kPolyline: {
      // The point count is at byte 0 and the points from byte 2; a count larger than the record
      // gives an empty polygon.
      const QPolygonF points = pointsAt(p, 2, p.u16(0));
      if (function == kPolygon)
        canvas_.polygon(points);
      else
        canvas_.polyline(points, false);
      break;
    }
    case kPolyPolygon: {
      // A table of point counts comes first, then all points. With counts 4 and 3, the counts
      // occupy bytes 2-5, the first polygon starts at 6 and the second at 22; a polygon that does
      // not fit ends the list, keeping the earlier ones.
      const qsizetype count = p.u16(0);
      if (!p.has(2, count * 2)) break;
      std::vector<QPolygonF> polygons;
      qsizetype at = 2 + count * 2;
      for (qsizetype i = 0; i < count; ++i) {
        const qsizetype n = p.u16(2 + 2 * i);
        if (!p.has(at, n * 4)) break;
        polygons.push_back(pointsAt(p, at, n));
        at += n * 4;
      }
      canvas_.polyPolygon(polygons);
      break;
    }
    case kRectangle: canvas_.rectangle(boxAt(p, 0)); break;
    // The corner height is at byte 0 and its width at 2; the box follows at 4.
    case kRoundRect: canvas_.roundRect(boxAt(p, 4), QSizeF(p.s16(2), p.s16(0))); break;
    case kEllipse: canvas_.ellipse(boxAt(p, 0)); break;
    case kArc:
    case kPie:
    case kChord: {
      // The end point comes before the start point, and the bounding box follows at byte 8.
      const QPointF end = point(p, 0), start = point(p, 4);
      const auto kind = function == kArc   ? GdiCanvas::ArcKind::Arc
                        : function == kPie ? GdiCanvas::ArcKind::Pie
                                           : GdiCanvas::ArcKind::Chord;
      canvas_.arc(boxAt(p, 8), start, end, kind);
      break;
    }
    // The colour comes first and the point after it, at byte 4.
    case kSetPixel: canvas_.setPixel(point(p, 4), gdi::colorRef(p.u32(0))); break;
    case kTextOut: {
      const qsizetype count = p.u16(0);
      if (!p.has(2, count)) break;
      const QByteArray bytes(reinterpret_cast<const char*>(p.data() + 2), count);
      // The string is padded to an even length: 5 bytes put the point at byte 8.
      const qsizetype after = 2 + ((count + 1) & ~qsizetype(1));
      canvas_.text(point(p, after), GdiCanvas::decodeAnsi(bytes, dc.font.charset), {}, 0, std::nullopt);
      break;
    }
    case kExtTextOut: {
      const QPointF at = point(p, 0);
      const qsizetype count = p.u16(4);
      const quint16 options = p.u16(6);
      qsizetype stringAt = 8;
      std::optional<QRectF> rect;
      // The rectangle is present only when the opaque or clip bit is set, and is read as left,
      // top, right, bottom, unlike boxAt.
      if (options & 6) {
        rect = QRectF(QPointF(p.s16(8), p.s16(10)), QPointF(p.s16(12), p.s16(14)));
        stringAt = 16;
      }
      if (!p.has(stringAt, count)) break;
      const QByteArray bytes(reinterpret_cast<const char*>(p.data() + stringAt), count);
      QVector<double> advances;
      // Advances follow the padded string: 3 characters from byte 16 put them at 20. They are used
      // only when all count of them fit; otherwise text spacing is left to the canvas.
      const qsizetype dxAt = stringAt + ((count + 1) & ~qsizetype(1));
      if (p.has(dxAt, count * 2))
        for (qsizetype i = 0; i < count; ++i) advances << p.s16(dxAt + 2 * i);
      canvas_.text(at, GdiCanvas::decodeAnsi(bytes, dc.font.charset), advances, options, rect);
      break;
    }
    case kCreatePenIndirect: {
      gdi::Pen pen;
      pen.style = p.u16(0);
      // Only the x width at byte 2 is read; the colour follows at byte 6. A zero width makes the
      // pen cosmetic.
      pen.width = qAbs(p.s16(2));
      pen.cosmetic = pen.width == 0;
      pen.color = gdi::colorRef(p.u32(6));
      objects_.add(pen);
      break;
    }
    case kCreateBrushIndirect: {
      gdi::Brush brush;
      const quint16 style = p.u16(0);
      brush.color = gdi::colorRef(p.u32(2));
      brush.hatch = p.u16(6);
      // Style 1 is null and 2 hatched; any other style, including pattern styles, becomes solid in
      // the colour.
      brush.kind = style == 1 ? gdi::Brush::Null : style == 2 ? gdi::Brush::Hatched : gdi::Brush::Solid;
      objects_.add(brush);
      break;
    }
    case kDibCreatePatternBrush: {
      gdi::Brush brush;
      brush.kind = gdi::Brush::Pattern;
      // The packed bitmap follows a 4-byte field the player does not read.
      brush.pattern = dib::decodePacked(p.from(4));
      brush.color = Qt::black;
      objects_.add(brush);
      break;
    }
    case kCreatePatternBrush: {
      gdi::Brush brush;
      brush.kind = gdi::Brush::Pattern;
      // The bitmap's header, four bytes where a handle was, and 18 reserved bytes.
      brush.pattern = bitmap16(p, 32, dc.textColor, dc.bkColor);
      brush.color = Qt::black;
      objects_.add(brush);
      break;
    }
    case kCreateFontIndirect: objects_.add(font(p)); break;
    // Palettes draw nothing but must take a slot, so the slot numbers of later objects match those
    // the file refers to.
    case kCreatePalette: objects_.add(gdi::Palette()); break;
    case kCreateRegion: {
      // Scans of a region: top, bottom and pairs of left and right edges.
      gdi::Region region;
      // The scan count is at byte 10 and scans start at 22. Each scan holds an edge count, top,
      // bottom, the edges, and the count again. With 4 edges that makes two rectangles, and the
      // next scan is 16 bytes on. An odd final edge is ignored.
      const qsizetype scans = p.u16(10);
      qsizetype at = 22;
      for (qsizetype i = 0; i < scans && p.has(at, 6); ++i) {
        const qsizetype count = p.u16(at);
        const double top = p.s16(at + 2), bottom = p.s16(at + 4);
        if (!p.has(at + 6, count * 2 + 2)) break;
        for (qsizetype j = 0; j + 1 < count; j += 2)
          region.path.addRect(QRectF(QPointF(p.s16(at + 6 + 2 * j), top), QPointF(p.s16(at + 8 + 2 * j), bottom)));
        at += 6 + count * 2 + 2;
      }
      // With winding fill, overlapping rectangles from different scans stay inside the region;
      // under the path's default odd-even rule their overlap would become a hole.
      region.path.setFillRule(Qt::WindingFill);
      objects_.add(region);
      break;
    }
    case kSelectObject: select(p.u16(0)); break;
    // The freed slot is the first one the next created object takes, and copies already selected
    // into the state keep drawing.
    case kDeleteObject: objects_.remove(p.u16(0)); break;
    // An empty slot, or one holding something other than a region, passes no region.
    case kSelectClipRegion: canvas_.selectClipRegion(regionAt(p.u16(0)), GdiCanvas::kRgnCopy); break;
    case kOffsetClipRgn: canvas_.offsetClip(point(p, 0)); break;
    case kExcludeClipRect: canvas_.excludeClipRect(boxAt(p, 0)); break;
    case kIntersectClipRect: canvas_.intersectClipRect(boxAt(p, 0)); break;
    case kFillRegion:
    case kFrameRegion: {
      const auto region = regionAt(p.u16(0));
      const gdi::Brush* brush = brushAt(p.u16(2));
      if (!region || !brush) break;
      if (function == kFillRegion)
        canvas_.fillRegion(*region, *brush);
      else
        canvas_.frameRegion(*region, *brush, QSizeF(p.s16(6), p.s16(4)));
      break;
    }
    case kPaintRegion:
      // Painting uses the selected brush rather than one named by the record.
      if (const auto region = regionAt(p.u16(0))) canvas_.fillRegion(*region, dc.brush);
      break;
    // The raster operation is at byte 0, then height, width, y and x; there is no bitmap, so the
    // canvas works from its brush.
    case kPatBlt: canvas_.blit(QRectF(p.s16(10), p.s16(8), p.s16(6), p.s16(4)), QImage(), QRectF(), p.u32(0)); break;
    case kBitBlt:
    case kStretchBlt:
    case kDibBitBlt:
    case kDibStretchBlt:
    case kStretchDib:
    case kSetDibToDev: bitmap(p, function, words); break;
    default: break;  // palettes, escapes, flood fills, raster modes: nothing to draw here
  }
}

}  // namespace

// Accepts either the placeable key, or a type of 1 or 2 with a 9-word (18-byte) header and version
// 0x0100 or 0x0300.
bool looksLikeWmf(ByteView head) {
  if (head.u32(0) == kPlaceableKey) return true;
  const quint16 type = head.u16(0), headerWords = head.u16(2), version = head.u16(4);
  return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300);
}

std::optional<Header> readHeader(ByteView file) {
  Header header;
  qsizetype at = 0;
  if (file.u32(0) == kPlaceableKey) {
    if (!file.has(0, kPlaceableSize)) return std::nullopt;
    header.placeable = true;
    const double left = file.s16(6), top = file.s16(8), right = file.s16(10), bottom = file.s16(12);
    header.frame = QRectF(QPointF(left, top), QPointF(right, bottom));
    const quint16 inch = file.u16(14);
    // A zero units-per-inch field falls back to 1440.
    header.unitsPerInch = inch ? inch : 1440;
    at = kPlaceableSize;
  }
  const ByteView h = file.from(at);
  // The standard header must follow in full, and a second key in its place is rejected.
  if (!h.has(0, kHeaderSize) || !looksLikeWmf(h) || h.u32(0) == kPlaceableKey) return std::nullopt;
  // The header states its own size in words, so the records begin that far past it.
  header.recordsAt = at + qsizetype(h.u16(2)) * 2;
  // A placeable frame with zero width or height is dropped in favour of the records' window. The
  // origin counts only if a SetWindowOrg comes before the first SetWindowExt, because the scan
  // stops once an extent is found.
  if (!header.placeable || header.frame.width() == 0 || header.frame.height() == 0) {
    header.placeable = false;
    // The first window the records set frames the picture.
    std::optional<QPointF> origin, extent;
    qsizetype r = header.recordsAt;
    while (file.has(r, 6) && !extent) {
      const quint32 words = file.u32(r);
      const quint16 function = file.u16(r + 4);
      if (words < 3 || qint64(words) * 2 > file.size() - r || function == kEof) break;
      if (function == kSetWindowOrg && !origin) origin = point(file, r + 6);
      if (function == kSetWindowExt) extent = point(file, r + 6);
      r += qsizetype(words) * 2;
    }
    if (!extent || extent->x() == 0 || extent->y() == 0) return std::nullopt;
    header.frame = QRectF(origin.value_or(QPointF()), QSizeF(extent->x(), extent->y()));
  }
  double w = qAbs(header.frame.width()), ht = qAbs(header.frame.height());
  if (header.placeable) {
    // For example, 2880 units at 1440 per inch become 192 pixels.
    w = w * 96 / header.unitsPerInch;
    ht = ht * 96 / header.unitsPerInch;
  } else if (qMax(w, ht) > kLargestPixelSide) {
    const double scale = kScreenfulSide / qMax(w, ht);
    w *= scale;
    ht *= scale;
  }
  header.frameSize = QSizeF(qMax(1.0, w), qMax(1.0, ht));
  header.view = QRectF(QPointF(0, 0), header.frameSize);

  // Played onto a real device, such a picture shows its whole drawing: measure it.
  GdiCanvas measure(header.frameSize);
  Player(file, header, measure).run();
  const QRectF drawn = measure.measured();
  const double slackX = header.frameSize.width() * kStrayTolerance,
               slackY = header.frameSize.height() * kStrayTolerance;
  // The view follows the drawing only when the drawing is non-empty, under eight times the frame
  // in each direction, and strays more than 2% past some edge. With a 100 by 100 frame, a drawing
  // from -10 to 100 becomes the view, while one from -1 stays within the frame.
  if (!drawn.isEmpty() && drawn.width() < header.frameSize.width() * kMaxViewGrowth &&
      drawn.height() < header.frameSize.height() * kMaxViewGrowth &&
      (drawn.left() < -slackX || drawn.top() < -slackY || drawn.right() > header.frameSize.width() + slackX ||
       drawn.bottom() > header.frameSize.height() + slackY))
    header.view = drawn;
  return header;
}

QSize naturalSize(const Header& header) {
  // The view, not the frame, gives the size, rounded and at least 1 by 1.
  return QSize(qMax(1, qRound(header.view.width())), qMax(1, qRound(header.view.height())));
}

// Hairline width and the partial view are set before the Player is constructed, and it then frames
// the canvas with header.frame.
void play(ByteView file, const Header& header, QImage& target, double hairline) {
  GdiCanvas canvas(target);
  canvas.setHairlineWidth(hairline);
  canvas.showPartOfFrame(header.frameSize, header.view);
  Player(file, header, canvas).run();
}

}  // namespace wmf
