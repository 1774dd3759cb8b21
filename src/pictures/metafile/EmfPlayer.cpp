/*
 * Renders an enhanced metafile into a QImage. looksLikeEmf checks the first record's type and
 * signature, readHeader validates the header and derives a frame in hundredths of a millimetre,
 * and naturalSize turns that frame into 96-dpi pixels. play must be given the Header that
 * readHeader returned for the same bytes. It builds a Player, which maps the frame onto the device
 * and walks the records in file order. Each record is a bounded view handed to record(). record()
 * changes the drawing state in GdiCanvas, keeps created pens, brushes, fonts and palettes in
 * MetafileObjects by handle, or draws through the canvas.
 */
#include "pictures/metafile/EmfPlayer.h"

#include <QLinearGradient>
#include <QtMath>

#include "pictures/metafile/DibImage.h"
#include "pictures/metafile/GdiCanvas.h"
#include "pictures/metafile/MetafileObjects.h"

namespace emf {
namespace {

constexpr quint32 kSignature = 0x464D4520;  // " EMF"
// A handle with this bit set names a stock object and not a handle-table slot.
constexpr quint32 kStockObject = 0x80000000;

enum Record : quint32 {
  kHeader = 1,
  kPolyBezier = 2,
  kPolygon = 3,
  kPolyline = 4,
  kPolyBezierTo = 5,
  kPolylineTo = 6,
  kPolyPolyline = 7,
  kPolyPolygon = 8,
  kSetWindowExtEx = 9,
  kSetWindowOrgEx = 10,
  kSetViewportExtEx = 11,
  kSetViewportOrgEx = 12,
  kSetBrushOrgEx = 13,
  kEof = 14,
  kSetPixelV = 15,
  kSetMapperFlags = 16,
  kSetMapMode = 17,
  kSetBkMode = 18,
  kSetPolyFillMode = 19,
  kSetRop2 = 20,
  kSetStretchBltMode = 21,
  kSetTextAlign = 22,
  kSetTextColor = 24,
  kSetBkColor = 25,
  kOffsetClipRgn = 26,
  kMoveToEx = 27,
  kExcludeClipRect = 29,
  kIntersectClipRect = 30,
  kScaleViewportExtEx = 31,
  kScaleWindowExtEx = 32,
  kSaveDc = 33,
  kRestoreDc = 34,
  kSetWorldTransform = 35,
  kModifyWorldTransform = 36,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrushIndirect = 39,
  kDeleteObject = 40,
  kAngleArc = 41,
  kEllipse = 42,
  kRectangle = 43,
  kRoundRect = 44,
  kArc = 45,
  kChord = 46,
  kPie = 47,
  kSelectPalette = 48,
  kCreatePalette = 49,
  kLineTo = 54,
  kArcTo = 55,
  kSetArcDirection = 57,
  kBeginPath = 59,
  kEndPath = 60,
  kCloseFigure = 61,
  kFillPath = 62,
  kStrokeAndFillPath = 63,
  kStrokePath = 64,
  kFlattenPath = 65,
  kWidenPath = 66,
  kSelectClipPath = 67,
  kAbortPath = 68,
  kComment = 70,
  kFillRgn = 71,
  kFrameRgn = 72,
  kPaintRgn = 74,
  kExtSelectClipRgn = 75,
  kBitBlt = 76,
  kStretchBlt = 77,
  kSetDiBitsToDevice = 80,
  kStretchDiBits = 81,
  kExtCreateFontIndirectW = 82,
  kExtTextOutA = 83,
  kExtTextOutW = 84,
  kPolyBezier16 = 85,
  kPolygon16 = 86,
  kPolyline16 = 87,
  kPolyBezierTo16 = 88,
  kPolylineTo16 = 89,
  kPolyPolyline16 = 90,
  kPolyPolygon16 = 91,
  kCreateMonoBrush = 93,
  kCreateDibPatternBrushPt = 94,
  kExtCreatePen = 95,
  kAlphaBlend = 114,
  kTransparentBlt = 116,
  kGradientFill = 118,
  kSmallTextOut = 108,
};

// Four 32-bit values read as left, top, right and bottom, not as width and height.
QRectF boxAt(ByteView r, qsizetype at) {
  return QRectF(QPointF(r.s32(at), r.s32(at + 4)), QPointF(r.s32(at + 8), r.s32(at + 12)));
}
QPointF pointAt(ByteView r, qsizetype at) { return QPointF(r.s32(at), r.s32(at + 4)); }

// Reads count points of 16-bit or 32-bit coordinates; a negative count, or points reaching past
// the record, give an empty polygon.
QPolygonF pointsAt(ByteView r, qsizetype at, qint64 count, bool small) {
  QPolygonF points;
  const qsizetype size = small ? 4 : 8;
  if (count < 0 || !r.has(at, qsizetype(count) * size)) return points;
  points.reserve(qsizetype(count));
  for (qsizetype i = 0; i < count; ++i) {
    const qsizetype p = at + i * size;
    points << (small ? QPointF(r.s16(p), r.s16(p + 2)) : QPointF(r.s32(p), r.s32(p + 4)));
  }
  return points;
}

// A matrix with any non-finite or huge entry becomes the identity, so the canvas never takes NaN
// or extreme scales.
QTransform xformAt(ByteView r, qsizetype at) {
  const double m[6] = {r.f32(at), r.f32(at + 4), r.f32(at + 8), r.f32(at + 12), r.f32(at + 16), r.f32(at + 20)};
  for (double v : m)
    if (!qIsFinite(v) || qAbs(v) > 1e9) return QTransform();
  return QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
}

// A BITMAPINFO and its rows, each given by offset and size from the record's start.
QImage dibAt(ByteView r, qsizetype infoAt, qsizetype bitsAt, const dib::Options& options = {}) {
  // Each pair is an offset and a size relative to the record. Offsets outside the record give
  // empty views, which dib::decode turns into a null image.
  const quint32 offInfo = r.u32(infoAt), sizeInfo = r.u32(infoAt + 4);
  const quint32 offBits = r.u32(bitsAt), sizeBits = r.u32(bitsAt + 4);
  // Without a BITMAPINFO there is no bitmap; blit then checks that size again to paint with the
  // brush.
  if (sizeInfo == 0) return {};
  return dib::decode(r.sub(offInfo, sizeInfo), r.sub(offBits, sizeBits), options);
}

// A core header (size 12) always stores rows bottom-up; otherwise a positive height at byte 8
// does.
bool bottomUpAt(ByteView r, qsizetype infoAt) {
  const ByteView info = r.sub(r.u32(infoAt), r.u32(infoAt + 4));
  return info.u32(0) == 12 || info.s32(8) > 0;
}

// RGNDATA: a header of 32 bytes, then rectangles.
std::vector<QRectF> regionRects(ByteView data) {
  std::vector<QRectF> rects;
  const quint32 count = data.u32(8);
  // The header size field is used when it is larger than 32, so extra header bytes are skipped.
  const qsizetype headerSize = qMax<qsizetype>(32, data.u32(0));
  // The record must hold all count rectangles of 16 bytes; otherwise the region is empty.
  if (!data.has(headerSize, qsizetype(count) * 16)) return rects;
  rects.reserve(count);
  for (quint32 i = 0; i < count; ++i) rects.push_back(boxAt(data, headerSize + qsizetype(i) * 16));
  return rects;
}

QPainterPath pathOf(const std::vector<QRectF>& rects) {
  QPainterPath path;
  for (const QRectF& rect : rects) path.addRect(rect.normalized());
  // Winding fill makes overlapping rectangles add up to their union instead of cancelling out.
  path.setFillRule(Qt::WindingFill);
  return path;
}

// Stock pens: 6 is white, 8 has the null style, and 7 keeps the default pen.
gdi::Pen stockPen(quint32 index) {
  gdi::Pen pen;
  if (index == 6) pen.color = Qt::white;
  if (index == 8) pen.style = gdi::kPsNull;
  return pen;
}

// Stock brushes 0 to 4 are white, light grey, grey, dark grey and black; 5 is the null brush.
gdi::Brush stockBrush(quint32 index) {
  gdi::Brush brush;
  static constexpr int kGrey[] = {255, 192, 128, 64, 0};
  if (index <= 4) brush.color = QColor(kGrey[index], kGrey[index], kGrey[index]);
  if (index == 5) brush.kind = gdi::Brush::Null;
  return brush;
}

// Holds the file view, the header, the canvas that draws into the target, and the handle table for
// one playback.
class Player {
 public:
  Player(ByteView file, const Header& header, QImage& target, double hairline)
      : file_(file), header_(header), canvas_(target) {
    // The frame is in hundredths of a millimetre, and sx and sy are device pixels per such unit.
    // Example: 1024 pixels over 270.93 mm give 0.0378, so a frame right edge of 27093 maps to
    // 1024.
    const double sx = header.device.width() / header.millimetres.width() / 100;
    const double sy = header.device.height() / header.millimetres.height() / 100;
    QRectF frame(QPointF(header.frame.left() * sx, header.frame.top() * sy),
                 QPointF(header.frame.right() * sx, header.frame.bottom() * sy));
    canvas_.useDeviceFrame(frame, QSizeF(header.device.width() / header.millimetres.width(),
                                         header.device.height() / header.millimetres.height()));
    canvas_.setHairlineWidth(hairline);
  }

  // Walks the records one after another from the file's start, the header record included, which
  // record() ignores.
  void run() {
    qsizetype at = 0;
    while (file_.has(at, 8)) {
      const quint32 type = file_.u32(at), size = file_.u32(at + 4);
      // A record shorter than its own type and size fields, or longer than what remains, ends
      // playback because the next record's start cannot be trusted.
      if (size < 8 || qint64(size) > file_.size() - at) break;
      // Each record sees only its own bytes, so offsets inside it cannot reach other records.
      const ByteView r = file_.sub(at, size);
      at += size;
      if (type == kEof) break;
      record(type, r);
    }
  }

 private:
  void record(quint32 type, ByteView r);
  void select(quint32 index);
  void text(ByteView r, bool wide);
  void blit(quint32 type, ByteView r);
  void gradient(ByteView r);
  void polys(quint32 type, ByteView r);

  ByteView file_;
  Header header_;
  GdiCanvas canvas_;
  MetafileObjects objects_;
};

// Stock objects replace the current pen, brush or font with a default; 10 to 14, 16 and 17 reset
// the font. Unknown handles, and palettes, leave the state unchanged.
void Player::select(quint32 index) {
  auto& dc = canvas_.dc();
  if (index & kStockObject) {
    const quint32 stock = index & ~kStockObject;
    if (stock <= 5) dc.brush = stockBrush(stock);
    if (stock >= 6 && stock <= 8) dc.pen = stockPen(stock);
    if ((stock >= 10 && stock <= 14) || stock == 16 || stock == 17) dc.font = gdi::Font();
    return;
  }
  const gdi::Object* object = objects_.at(index);
  if (!object) return;
  if (const auto* pen = std::get_if<gdi::Pen>(object)) dc.pen = *pen;
  if (const auto* brush = std::get_if<gdi::Brush>(object)) dc.brush = *brush;
  if (const auto* font = std::get_if<gdi::Font>(object)) dc.font = *font;
}

void Player::polys(quint32 type, ByteView r) {
  // The 16-bit records differ only in having 16-bit points.
  const bool small = type >= kPolyBezier16 && type <= kPolyPolygon16;
  const qsizetype pointSize = small ? 4 : 8;
  // These records hold the shape count at 24, the total point count at 28, one count per shape
  // from 32, and then all the points.
  if (type == kPolyPolyline || type == kPolyPolygon || type == kPolyPolyline16 || type == kPolyPolygon16) {
    const quint32 polys = r.u32(24);
    const quint32 total = r.u32(28);
    const qsizetype countsAt = 32;
    // Both the count array and the declared total of points must lie inside the record before any
    // shape is read.
    if (!r.has(countsAt, qsizetype(polys) * 4)) return;
    qsizetype at = countsAt + qsizetype(polys) * 4;
    if (!r.has(at, qsizetype(total) * pointSize)) return;
    std::vector<QPolygonF> shapes;
    for (quint32 i = 0; i < polys; ++i) {
      const quint32 n = r.u32(countsAt + 4 * qsizetype(i));
      // A shape whose points would run past the record ends the list; the shapes read so far are
      // still drawn.
      if (!r.has(at, qsizetype(n) * pointSize)) break;
      shapes.push_back(pointsAt(r, at, n, small));
      at += qsizetype(n) * pointSize;
    }
    if (type == kPolyPolygon || type == kPolyPolygon16)
      canvas_.polyPolygon(shapes);
    else
      canvas_.polyPolyline(shapes);
    return;
  }
  // Single shapes hold the point count at 24 and the points from 28.
  const QPolygonF points = pointsAt(r, 28, r.u32(24), small);
  // Moves a 16-bit type onto its 32-bit twin: kPolygon16 (86) minus 83 gives kPolygon (3).
  switch (small ? type - (kPolyBezier16 - kPolyBezier) : type) {
    case kPolyBezier: canvas_.polyBezier(points, false); break;
    case kPolygon: canvas_.polygon(points); break;
    case kPolyline: canvas_.polyline(points, false); break;
    case kPolyBezierTo: canvas_.polyBezier(points, true); break;
    case kPolylineTo: canvas_.polyline(points, true); break;
    default: break;
  }
}

// Offsets for the string and the advances count from the record's start, since r is the whole
// record.
void Player::text(ByteView r, bool wide) {
  // EMRTEXT follows the bounds, the graphics mode and two scales.
  const qsizetype t = 36;
  // The reference point is at 36, the count at 44, the string offset at 48, the options at 52, the
  // clip rectangle at 56 and the advance offset at 72.
  const QPointF reference = pointAt(r, t);
  const quint32 count = r.u32(t + 8), offString = r.u32(t + 12), options = r.u32(t + 16);
  const QRectF rect = boxAt(r, t + 20);
  const quint32 offDx = r.u32(t + 36);
  // Wide strings take two bytes per character; a string that does not fit drops the whole record.
  const qsizetype bytes = qsizetype(count) * (wide ? 2 : 1);
  if (!r.has(offString, bytes)) return;
  QString string;
  if (wide) {
    string.resize(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) string[i] = QChar(char16_t(r.u16(offString + 2 * qsizetype(i))));
  } else {
    // Narrow strings are decoded with the charset of the font selected at the time of the record.
    string = GdiCanvas::decodeAnsi(QByteArray(reinterpret_cast<const char*>(r.data() + offString), bytes),
                                   canvas_.dc().font.charset);
  }
  QVector<double> advances;
  // With ETO_PDY (0x2000) the advances come in pairs, x then y.
  const qsizetype step = (options & 0x2000) ? 8 : 4;
  if (offDx && r.has(offDx, qsizetype(count) * step))
    for (quint32 i = 0; i < count; ++i) advances << r.s32(offDx + qsizetype(i) * step);
  // Glyph indices name glyphs of the writer's font file, which we do not have: drawn as
  // characters they would be gibberish, so only the background is painted.
  if (options & 0x10) string.clear();
  std::optional<QRectF> clip;
  // Either of the option bits 2 and 4 makes the rectangle a clip, unless the rectangle is null.
  if ((options & 6) && !rect.isNull()) clip = rect;
  canvas_.text(reference, string, advances, options, clip);
}

// Decodes the record's bitmap, flips the source rectangle for bottom-up rows, and hands
// destination, image, source and raster operation to the canvas.
void Player::blit(quint32 type, ByteView r) {
  switch (type) {
    case kBitBlt:
    case kStretchBlt:
    case kAlphaBlend:
    case kTransparentBlt: {
      // The destination is given as x, y, width and height, unlike boxAt.
      const QRectF dest(r.s32(24), r.s32(28), r.s32(32), r.s32(36));
      const quint32 rop = r.u32(40);
      const double xSrc = r.s32(44), ySrc = r.s32(48);
      const bool stretch = type != kBitBlt;
      // Only the stretching records carry their own source size, at 100 and 104; BitBlt copies a
      // block the size of its destination.
      const double wSrc = stretch ? r.s32(100) : dest.width(), hSrc = stretch ? r.s32(104) : dest.height();
      dib::Options options;
      // For AlphaBlend the raster-operation field holds the blend settings: the top byte set to 1
      // keeps per-pixel alpha, and bits 16 to 23 hold a constant opacity.
      options.keepAlpha = type == kAlphaBlend && (rop >> 24) == 1;  // AC_SRC_ALPHA
      // The BITMAPINFO offset and size sit at 84 and 88, and the rows at 92 and 96.
      QImage image = dibAt(r, 84, 92, options);
      if (type == kAlphaBlend) {
        if (image.isNull()) return;
        // Example: a constant of 128 draws the image at opacity 128 / 255, about 0.5, into a
        // transparent copy.
        const int constant = (rop >> 16) & 0xFF;
        if (!options.keepAlpha) image = image.convertToFormat(QImage::Format_ARGB32);
        if (constant != 255) {
          QImage faded(image.size(), QImage::Format_ARGB32_Premultiplied);
          faded.fill(Qt::transparent);
          QPainter p(&faded);
          p.setOpacity(constant / 255.0);
          p.drawImage(0, 0, image);
          p.end();
          image = faded;
        }
      }
      if (type == kTransparentBlt && !image.isNull()) {
        // The fourth parameter names the colour that stays transparent.
        const QRgb key = gdi::colorRef(rop).rgb();
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
          auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
          for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000) == (key | 0xFF000000)) line[x] = 0;
        }
      }
      QRectF source(xSrc, ySrc, wSrc, hSrc);
      // Example: a bottom-up image 100 rows high with ySrc 10 and hSrc 20 takes rows 70 to 90 of
      // the top-down QImage.
      if (!image.isNull() && bottomUpAt(r, 84)) source.moveTop(image.height() - ySrc - hSrc);
      // AlphaBlend and TransparentBlt reuse that field for other data, so both draw with the
      // operation 0x00CC0020.
      const quint32 effective = type == kAlphaBlend || type == kTransparentBlt ? 0x00CC0020 : rop;
      // A BitBlt with no BITMAPINFO at all (size 0 at 88) has nothing to copy.
      if (image.isNull() && r.u32(88) == 0 && effective == 0x00CC0020) {
        // A copy with no bitmap paints with the brush, as the pattern part of the operation.
        canvas_.blit(dest, QImage(), QRectF(), 0x00F00021);
        return;
      }
      canvas_.blit(dest, image, source, effective);
      break;
    }
    case kStretchDiBits: {
      const double xDest = r.s32(24), yDest = r.s32(28), xSrc = r.s32(32), ySrc = r.s32(36);
      const double wSrc = r.s32(40), hSrc = r.s32(44);
      const quint32 rop = r.u32(68);
      const double wDest = r.s32(72), hDest = r.s32(76);
      const QImage image = dibAt(r, 48, 56);
      QRectF source(xSrc, ySrc, wSrc, hSrc);
      if (!image.isNull() && bottomUpAt(r, 48)) source.moveTop(image.height() - ySrc - hSrc);
      canvas_.blit(QRectF(xDest, yDest, wDest, hDest), image, source, rop);
      break;
    }
    case kSetDiBitsToDevice: {
      const double xDest = r.s32(24), yDest = r.s32(28), xSrc = r.s32(32), ySrc = r.s32(36);
      const double wSrc = r.s32(40), hSrc = r.s32(44);
      const QImage image = dibAt(r, 48, 56);
      QRectF source(xSrc, ySrc, wSrc, hSrc);
      if (!image.isNull() && bottomUpAt(r, 48)) source.moveTop(image.height() - ySrc - hSrc);
      canvas_.blit(QRectF(xDest, yDest, wSrc, hSrc), image, source, 0x00CC0020);
      break;
    }
    default: break;
  }
}

// Reads the vertex table and then the shape indices, checking each table against the record before
// use.
void Player::gradient(ByteView r) {
  // Vertices (x, y, and 16-bit red, green, blue, alpha), then rectangles or triangles.
  const quint32 vertices = r.u32(24), shapes = r.u32(28), mode = r.u32(32);
  const qsizetype at = 36;
  if (!r.has(at, qsizetype(vertices) * 16)) return;
  const auto vertex = [&](quint32 i) { return at + qsizetype(i) * 16; };
  const auto colour = [&](quint32 i) {
    const qsizetype v = vertex(i);
    // Keeps the top 8 bits of each 16-bit channel; 0xFF00 becomes 255.
    return QColor(r.u16(v + 8) >> 8, r.u16(v + 10) >> 8, r.u16(v + 12) >> 8);
  };
  const qsizetype indexAt = at + qsizetype(vertices) * 16;
  const qsizetype indexSize = mode == 2 ? 12 : 8;
  // Triangles (mode 2) use three 4-byte indices, and rectangles use two.
  if (!r.has(indexAt, qsizetype(shapes) * indexSize)) return;
  for (quint32 s = 0; s < shapes; ++s) {
    const qsizetype i = indexAt + qsizetype(s) * indexSize;
    if (mode == 2) {
      // Triangles: filled with the mean of their corners.
      const quint32 a = r.u32(i), b = r.u32(i + 4), c = r.u32(i + 8);
      // A shape with an index past the vertex table is skipped, and the rest are still drawn.
      if (a >= vertices || b >= vertices || c >= vertices) continue;
      const QColor ca = colour(a), cb = colour(b), cc = colour(c);
      gdi::Brush brush;
      brush.color = QColor((ca.red() + cb.red() + cc.red()) / 3, (ca.green() + cb.green() + cc.green()) / 3,
                           (ca.blue() + cb.blue() + cc.blue()) / 3);
      QPainterPath path;
      path.addPolygon(QPolygonF({pointAt(r, vertex(a)), pointAt(r, vertex(b)), pointAt(r, vertex(c))}));
      canvas_.fillRegion(path, brush);
    } else {
      const quint32 a = r.u32(i), b = r.u32(i + 4);
      if (a >= vertices || b >= vertices) continue;
      const QRectF box = QRectF(pointAt(r, vertex(a)), pointAt(r, vertex(b))).normalized();
      // Rectangles: a horizontal (mode 0) or vertical (mode 1) ramp, drawn as a stretched strip.
      QImage strip(mode == 1 ? 1 : 256, mode == 1 ? 256 : 1, QImage::Format_RGB32);
      QPainter painter(&strip);
      QLinearGradient ramp(0, 0, mode == 1 ? 0 : 256, mode == 1 ? 256 : 0);
      ramp.setColorAt(0, colour(a));
      ramp.setColorAt(1, colour(b));
      painter.fillRect(strip.rect(), ramp);
      painter.end();
      // The 256-step strip is stretched over the box; its first and last texels hold the two
      // corner colours.
      canvas_.blit(box, strip, QRectF(strip.rect()), 0x00CC0020);
    }
  }
}

// Dispatches one record by type; types not listed are ignored. Offset 8 is the first field after
// the type and size.
void Player::record(quint32 type, ByteView r) {
  auto& dc = canvas_.dc();
  switch (type) {
    case kPolyBezier:
    case kPolygon:
    case kPolyline:
    case kPolyBezierTo:
    case kPolylineTo:
    case kPolyPolyline:
    case kPolyPolygon:
    case kPolyBezier16:
    case kPolygon16:
    case kPolyline16:
    case kPolyBezierTo16:
    case kPolylineTo16:
    case kPolyPolyline16:
    case kPolyPolygon16: polys(type, r); break;
    case kSetWindowExtEx: canvas_.setWindowExt(pointAt(r, 8)); break;
    case kSetWindowOrgEx: canvas_.setWindowOrg(pointAt(r, 8)); break;
    case kSetViewportExtEx: canvas_.setViewportExt(pointAt(r, 8)); break;
    case kSetViewportOrgEx: canvas_.setViewportOrg(pointAt(r, 8)); break;
    // Multiplies the current extent by num / den on each axis. Example: a window extent of 1000
    // with 1 / 2 becomes 500.
    case kScaleViewportExtEx:
    case kScaleWindowExtEx: {
      const double xNum = r.s32(8), xDen = r.s32(12), yNum = r.s32(16), yDen = r.s32(20);
      // A zero denominator drops the record and leaves the extent as it was.
      if (xDen == 0 || yDen == 0) break;
      if (type == kScaleWindowExtEx)
        canvas_.setWindowExt(QPointF(dc.windowExt.x() * xNum / xDen, dc.windowExt.y() * yNum / yDen));
      else
        canvas_.setViewportExt(QPointF(dc.viewportExt.x() * xNum / xDen, dc.viewportExt.y() * yNum / yDen));
      break;
    }
    case kSetPixelV: canvas_.setPixel(pointAt(r, 8), gdi::colorRef(r.u32(16))); break;
    case kSetMapMode: canvas_.setMapMode(int(r.u32(8))); break;
    // These modes take only the value 2 as their second choice; any other value gives the first.
    case kSetBkMode: dc.opaqueBackground = r.u32(8) == 2; break;
    case kSetPolyFillMode: dc.windingFill = r.u32(8) == 2; break;
    case kSetStretchBltMode: dc.stretchMode = int(r.u32(8)); break;
    case kSetTextAlign: dc.textAlign = r.u32(8); break;
    case kSetTextColor: dc.textColor = gdi::colorRef(r.u32(8)); break;
    case kSetBkColor: dc.bkColor = gdi::colorRef(r.u32(8)); break;
    case kSetArcDirection: dc.clockwiseArcs = r.u32(8) == 2; break;
    case kOffsetClipRgn: canvas_.offsetClip(pointAt(r, 8)); break;
    case kMoveToEx: canvas_.moveTo(pointAt(r, 8)); break;
    case kLineTo: canvas_.lineTo(pointAt(r, 8)); break;
    case kExcludeClipRect: canvas_.excludeClipRect(boxAt(r, 8)); break;
    case kIntersectClipRect: canvas_.intersectClipRect(boxAt(r, 8)); break;
    case kSaveDc: canvas_.saveDc(); break;
    case kRestoreDc: canvas_.restoreDc(r.s32(8)); break;
    case kSetWorldTransform: canvas_.setWorldTransform(xformAt(r, 8)); break;
    case kModifyWorldTransform: canvas_.modifyWorldTransform(xformAt(r, 8), r.u32(32)); break;
    case kSelectObject: select(r.u32(8)); break;
    case kDeleteObject: objects_.remove(r.u32(8)); break;
    // The handle is at 8, the style at 12, the width's x part at 16, and the colour at 24.
    case kCreatePen: {
      gdi::Pen pen;
      pen.style = r.u32(12);
      pen.width = qAbs(double(r.s32(16)));
      // A width of zero draws one device pixel whatever the transform.
      pen.cosmetic = pen.width == 0;
      pen.color = gdi::colorRef(r.u32(24));
      objects_.put(r.u32(8), pen);
      break;
    }
    case kExtCreatePen: {
      gdi::Pen pen;
      pen.style = r.u32(28);
      // Pens without the geometric bit are cosmetic, and their width field is ignored.
      pen.cosmetic = !(pen.style & gdi::kPsGeometric);
      pen.width = pen.cosmetic ? 0 : r.u32(32);
      const quint32 brushStyle = r.u32(36);
      pen.color = gdi::colorRef(r.u32(40));
      // Brush style 1 turns the pen into a null pen while keeping its other style bits.
      if (brushStyle == 1) pen.style = (pen.style & ~0xFu) | gdi::kPsNull;
      const quint32 entries = r.u32(48);
      // User dashes are read only when all entries fit in the record and there are at most 16.
      if ((pen.style & 0xF) == gdi::kPsUserStyle && r.has(52, qsizetype(entries) * 4) && entries <= 16)
        for (quint32 i = 0; i < entries; ++i) pen.dashes << r.u32(52 + 4 * qsizetype(i));
      objects_.put(r.u32(8), pen);
      break;
    }
    case kCreateBrushIndirect: {
      gdi::Brush brush;
      const quint32 style = r.u32(12);
      brush.color = gdi::colorRef(r.u32(16));
      brush.hatch = int(r.u32(20));
      // Style 1 is the null brush and 2 is hatched; every other style is drawn solid.
      brush.kind = style == 1 ? gdi::Brush::Null : style == 2 ? gdi::Brush::Hatched : gdi::Brush::Solid;
      objects_.put(r.u32(8), brush);
      break;
    }
    case kCreateMonoBrush:
    case kCreateDibPatternBrushPt: {
      gdi::Brush brush;
      brush.kind = gdi::Brush::Pattern;
      brush.color = Qt::black;
      // A monochrome brush takes the text and background colours current when it is created, not
      // when it is used.
      const QColor mono[2] = {dc.textColor, dc.bkColor};
      dib::Options options;
      if (type == kCreateMonoBrush) options.monoColors = mono;
      brush.pattern = dibAt(r, 16, 24, options);
      objects_.put(r.u32(8), brush);
      break;
    }
    case kExtCreateFontIndirectW: {
      gdi::Font font;
      font.height = r.s32(12);
      font.width = qAbs(double(r.s32(16)));
      font.escapement = r.s32(20);
      font.weight = r.s32(28);
      font.italic = r.u8(32);
      font.underline = r.u8(33);
      font.strikeOut = r.u8(34);
      font.charset = r.u8(35);
      // The face name is up to 32 UTF-16 units and ends at the first zero.
      for (qsizetype i = 0; i < 32 && r.u16(40 + 2 * i); ++i) font.face += QChar(char16_t(r.u16(40 + 2 * i)));
      objects_.put(r.u32(8), font);
      break;
    }
    case kCreatePalette: objects_.put(r.u32(8), gdi::Palette()); break;
    case kAngleArc: canvas_.angleArc(pointAt(r, 8), r.u32(16), r.f32(20), r.f32(24)); break;
    case kEllipse: canvas_.ellipse(boxAt(r, 8)); break;
    case kRectangle: canvas_.rectangle(boxAt(r, 8)); break;
    case kRoundRect: canvas_.roundRect(boxAt(r, 8), QSizeF(r.s32(24), r.s32(28))); break;
    case kArc:
    case kChord:
    case kPie:
    case kArcTo: {
      const auto kind = type == kArc     ? GdiCanvas::ArcKind::Arc
                        : type == kChord ? GdiCanvas::ArcKind::Chord
                        : type == kPie   ? GdiCanvas::ArcKind::Pie
                                         : GdiCanvas::ArcKind::ArcTo;
      canvas_.arc(boxAt(r, 8), pointAt(r, 24), pointAt(r, 32), kind);
      break;
    }
    case kBeginPath: canvas_.beginPath(); break;
    case kEndPath: canvas_.endPath(); break;
    case kCloseFigure: canvas_.closeFigure(); break;
    case kFillPath: canvas_.fillPath(); break;
    case kStrokeAndFillPath: canvas_.strokeAndFillPath(); break;
    case kStrokePath: canvas_.strokePath(); break;
    case kAbortPath: canvas_.abortPath(); break;
    case kSelectClipPath: canvas_.selectClipPath(int(r.u32(8))); break;
    // Region data of size bytes starts at 16; the mode says how it combines with the current clip.
    case kExtSelectClipRgn: {
      const quint32 size = r.u32(8);
      const int mode = int(r.u32(12));
      // An empty region with the copy mode removes the clip; an empty region in any other mode is
      // ignored.
      if (size == 0) {
        if (mode == GdiCanvas::kRgnCopy) canvas_.selectClipRegion(std::nullopt, mode);
        break;
      }
      canvas_.selectClipDeviceRects(regionRects(r.sub(16, size)), mode);
      break;
    }
    // The region size is at 24, the brush handle at 28, and the region data at 32; a handle that
    // is not a brush draws nothing.
    case kFillRgn: {
      const gdi::Object* object = objects_.at(r.u32(28));
      const gdi::Brush* brush = object ? std::get_if<gdi::Brush>(object) : nullptr;
      if (brush) canvas_.fillRegion(pathOf(regionRects(r.sub(32, r.u32(24)))), *brush);
      break;
    }
    case kFrameRgn: {
      const gdi::Object* object = objects_.at(r.u32(28));
      const gdi::Brush* brush = object ? std::get_if<gdi::Brush>(object) : nullptr;
      // The frame's width and height are at 32 and 36, so this region's data starts at 40.
      if (brush) canvas_.frameRegion(pathOf(regionRects(r.sub(40, r.u32(24)))), *brush, QSizeF(r.s32(32), r.s32(36)));
      break;
    }
    case kSmallTextOut: {
      // x, y, count, options, graphics mode, two scales, a rectangle unless ETO_NO_RECT,
      // then 8-bit characters with ETO_SMALL_CHARS or 16-bit ones.
      const quint32 count = r.u32(16), options = r.u32(20);
      std::optional<QRectF> rect;
      qsizetype at = 36;
      // Without option 0x100 a 16-byte rectangle follows the fixed fields and moves the characters
      // on.
      if (!(options & 0x100)) {
        rect = boxAt(r, at);
        at += 16;
      }
      const bool small = options & 0x200;
      // Glyph-index text, and characters that do not fit, drop the record.
      if (options & 0x10 || !r.has(at, qsizetype(count) * (small ? 1 : 2))) break;
      QString string;
      for (quint32 i = 0; i < count; ++i)
        string += QChar(char16_t(small ? r.u8(at + i) : r.u16(at + 2 * qsizetype(i))));
      // Only option bits 2 and 4 are passed on, and the rectangle counts only when one of them is
      // set.
      canvas_.text(pointAt(r, 8), string, {}, options & 6, (options & 6) ? rect : std::nullopt);
      break;
    }
    // Paints with the brush currently selected instead of a handle in the record.
    case kPaintRgn: canvas_.fillRegion(pathOf(regionRects(r.sub(28, r.u32(24)))), dc.brush); break;
    case kBitBlt:
    case kStretchBlt:
    case kStretchDiBits:
    case kSetDiBitsToDevice:
    case kAlphaBlend:
    case kTransparentBlt: blit(type, r); break;
    case kExtTextOutA: text(r, false); break;
    case kExtTextOutW: text(r, true); break;
    case kGradientFill: gradient(r); break;
    default: break;  // comments (and the EMF+ records inside them), palettes, colour management
  }
}

}  // namespace

// The first record must have type 1 and carry the signature at byte 40.
bool looksLikeEmf(ByteView head) { return head.u32(0) == kHeader && head.u32(40) == kSignature; }

// Returns no header for data that is not an EMF, for a header size below 88 or beyond the data,
// and for a frame that cannot be made positive.
std::optional<Header> readHeader(ByteView file) {
  if (!looksLikeEmf(file) || !file.has(0, 88)) return std::nullopt;
  const quint32 headerSize = file.u32(4);
  if (headerSize < 88 || headerSize > file.size()) return std::nullopt;
  Header h;
  h.bounds = boxAt(file, 8);
  h.frame = boxAt(file, 24);
  h.device = QSizeF(file.s32(72), file.s32(76));
  h.millimetres = QSizeF(file.s32(80), file.s32(84));
  // A missing or non-positive device or millimetre size would make the frame scales divide by
  // zero, so a default device is used instead.
  if (h.device.width() <= 0 || h.device.height() <= 0 || h.millimetres.width() <= 0 || h.millimetres.height() <= 0) {
    // A reference device of 96 dots per inch, as most writers use.
    h.device = QSizeF(1024, 768);
    h.millimetres = QSizeF(1024 * 25.4 / 96, 768 * 25.4 / 96);
  }
  // The frame is in hundredths of a millimetre and the bounds in device pixels; mx converts one to
  // the other.
  if (h.frame.width() <= 0 || h.frame.height() <= 0) {
    // No usable frame: take the bounds, which are in device pixels.
    if (h.bounds.width() < 0 || h.bounds.height() < 0) return std::nullopt;
    // Example: with the default device, mx is 100 * 25.4 / 96, about 26.46, so bounds 0 to 100
    // give a frame 0 to 2646.
    const double mx = 100 * h.millimetres.width() / h.device.width();
    const double my = 100 * h.millimetres.height() / h.device.height();
    h.frame = QRectF(QPointF(h.bounds.left() * mx, h.bounds.top() * my),
                     QPointF(h.bounds.right() * mx, h.bounds.bottom() * my));
    if (h.frame.width() <= 0 || h.frame.height() <= 0) return std::nullopt;
  }
  return h;
}

QSize naturalSize(const Header& header) {
  // 2540 hundredths of a millimetre make an inch, which is 96 pixels. Example: a frame 27093 wide
  // gives 1024; sizes are clamped between 1 and 1e9 before rounding.
  const double w = header.frame.width() * 96 / 2540, h = header.frame.height() * 96 / 2540;
  return QSize(qMax(1, qRound(qMin(w, 1e9))), qMax(1, qRound(qMin(h, 1e9))));
}

// The player draws straight into target through its canvas and lives only for this call.
void play(ByteView file, const Header& header, QImage& target, double hairline) {
  Player player(file, header, target, hairline);
  player.run();
}

}  // namespace emf
