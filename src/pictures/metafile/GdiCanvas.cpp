/*
 * Draws GDI-style drawing calls onto a QImage through a QPainter, or, in measuring mode, only
 * records the image-space bounds they would cover. The device-context state (mapping mode, window
 * and viewport, world transform, pen, brush, font, clip, current position) lives in state_, with a
 * capped stack of saved copies. Each drawing call takes one of three routes: while a path bracket
 * is open its geometry is appended to path_; while measuring it goes to note(), which grows
 * measured_; otherwise prepare() sets the painter's transform and clip and the shape is painted. A
 * frame must be chosen with useWindowAsFrame or useDeviceFrame, and can be cropped with
 * showPartOfFrame, before logicalToImage gives sensible results. Clips are kept as QRegions in
 * image pixels and combined in combineClip.
 */
#include "pictures/metafile/GdiCanvas.h"

#include <QFontMetricsF>
#include <QtMath>
#include <array>

namespace {

// Deeper nesting than any real drawing uses; a file that saves forever stops growing here.
constexpr size_t kMaxSavedStates = 4096;
// Clip regions made of more rectangles than this are simplified to their bounding box, so
// a stream of small exclusions cannot build a region that costs minutes to combine.
constexpr int kMaxClipRects = 20000;
// Device clip rectangles are united one by one; real region data has few of them.
constexpr int kMaxDeviceClipRects = 2000;
// Text larger than this many pixels per em is not drawn: no real picture needs it, and a
// hostile size would make the font engine rasterise glyphs of absurd size.
constexpr double kMaxEmPixels = 8000;

// Raster-operation codes compared against blit's rop argument; any code not listed here, such as
// the two copy codes, draws the bitmap unchanged.
enum Rop : quint32 {
  kBlackness = 0x00000042,
  kNotSrcErase = 0x001100A6,
  kNotSrcCopy = 0x00330008,
  kSrcErase = 0x00440328,
  kDstInvert = 0x00550009,
  kPatInvert = 0x005A0049,
  kSrcInvert = 0x00660046,
  kSrcAnd = 0x008800C6,
  kMergePaint = 0x00BB0226,
  kMergeCopy = 0x00C000CA,
  kSrcCopy = 0x00CC0020,
  kSrcPaint = 0x00EE0086,
  kPatCopy = 0x00F00021,
  kPatPaint = 0x00FB0A09,
  kWhiteness = 0x00FF0062,
  kDstCopy = 0x00AA0029,
};

bool finite(QPointF p) { return qIsFinite(p.x()) && qIsFinite(p.y()); }

// Normalising lets rectangles with negative extents still give a filled path.
QPainterPath rectPath(QRectF r) {
  QPainterPath p;
  p.addRect(r.normalized());
  return p;
}

// Windows-1252's characters at 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

// Painting mode: until a frame is chosen, frame_ and logicalFrame_ both equal the image, so one
// logical unit is one image pixel.
GdiCanvas::GdiCanvas(QImage& target) : painter_(&target), frame_(target.size()), imageRect_(target.rect()) {
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  logicalFrame_ = imageRect_;
}

// Measuring mode: painter_ gets no target, and measuring_ makes prepare() return false, so calls
// only reach note().
GdiCanvas::GdiCanvas(QSizeF measureFrame)
    : frame_(measureFrame), imageRect_(QPointF(0, 0), measureFrame), measuring_(true) {
  logicalFrame_ = imageRect_;
}

// post_ maps the view rectangle, given in units of the natural frame, onto the whole image. For
// example, with a 200x100 image and view (50,0,100,50), x 50 goes to 0 and x 150 goes to 200. An
// empty view still updates frame_ but leaves post_ unchanged.
void GdiCanvas::showPartOfFrame(QSizeF natural, QRectF view) {
  frame_ = natural;
  if (view.width() <= 0 || view.height() <= 0) return;
  post_ = QTransform::fromTranslate(-view.left(), -view.top()) *
          QTransform::fromScale(imageRect_.width() / view.width(), imageRect_.height() / view.height());
}

// Rectangles with a zero side are kept, so horizontal lines and text anchor points still count.
// The part outside the current clip's bounds is dropped, and so is any non-finite result.
void GdiCanvas::note(const QRectF& imageRect) {
  if (!imageRect.isValid() && !(imageRect.width() == 0 || imageRect.height() == 0)) return;
  QRectF r = imageRect.normalized();
  if (state_.clip) r = r.intersected(QRectF(state_.clip->boundingRect()));
  if (!qIsFinite(r.left()) || !qIsFinite(r.top()) || !qIsFinite(r.right()) || !qIsFinite(r.bottom())) return;
  measured_ = measured_.isNull() ? r : measured_.united(r);
}

// The window (or windowExt, once set) is then stretched onto frame_, and the world and page
// transforms are ignored.
void GdiCanvas::useWindowAsFrame(QRectF logicalFrame) {
  windowFrame_ = true;
  logicalFrame_ = logicalFrame;
}

// deviceToImage_ maps deviceFrame onto frame_; a zero extent falls back to a scale of 1. Example:
// a device frame 1000 wide onto a 500-wide frame gives sx 0.5.
void GdiCanvas::useDeviceFrame(QRectF deviceFrame, QSizeF devicePixelsPerMm) {
  windowFrame_ = false;
  pixelsPerMm_ = devicePixelsPerMm;
  const double sx = deviceFrame.width() != 0 ? frame_.width() / deviceFrame.width() : 1;
  const double sy = deviceFrame.height() != 0 ? frame_.height() / deviceFrame.height() : 1;
  deviceToImage_ = QTransform::fromTranslate(-deviceFrame.left(), -deviceFrame.top()) * QTransform::fromScale(sx, sy);
}

// Saves beyond the cap are dropped, so later restores land on earlier states than the file
// expects.
void GdiCanvas::saveDc() {
  if (saved_.size() < kMaxSavedStates) saved_.push_back(state_);
}

// Example with three saved states: -1 gives keep 2, restoring saved_[2] and leaving two entries; 1
// gives keep 0, restoring the first and emptying the stack. 0 and out-of-range levels are ignored.
void GdiCanvas::restoreDc(int which) {
  if (saved_.empty()) return;
  // Negative: that many levels back; positive: the level SaveDC numbered (1 is the first).
  qint64 keep = which < 0 ? qint64(saved_.size()) + which : qint64(which) - 1;
  if (keep < 0 || keep >= qint64(saved_.size())) return;
  state_ = saved_[size_t(keep)];
  saved_.resize(size_t(keep));
}

// windowExtSet makes logicalToImage use the window rectangle instead of logicalFrame_.
void GdiCanvas::setWindowExt(QPointF e) {
  state_.windowExt = e;
  state_.windowExtSet = true;
}

void GdiCanvas::setViewportExt(QPointF e) { state_.viewportExt = e; }

// With QTransform's row-vector order, mode 2 applies t before the existing world transform and
// mode 3 applies it after; 1 resets, 4 replaces, other modes are ignored.
void GdiCanvas::modifyWorldTransform(const QTransform& t, quint32 mode) {
  switch (mode) {
    case 1: state_.world = QTransform(); break;
    case 2: state_.world = t * state_.world; break;
    case 3: state_.world = state_.world * t; break;
    case 4: state_.world = t; break;
    default: break;
  }
}

// Subtracts the window origin, scales, then adds the viewport origin. Metric modes give
// millimetres per logical unit with y running up, and are then turned into pixels with
// pixelsPerMm_. For example, HiMetric at 3.78 px/mm maps 1000 units to 37.8 px, and 1440 twips
// make 25.4 mm. Isotropic keeps each sign but uses the smaller magnitude. Any other mode stays
// 1:1. The range test relies on the five metric constants being contiguous.
QTransform GdiCanvas::pageTransform() const {
  const State& s = state_;
  double sx = 1, sy = 1;
  switch (s.mapMode) {
    case kLoMetric: sx = 0.1, sy = -0.1; break;
    case kHiMetric: sx = 0.01, sy = -0.01; break;
    case kLoEnglish: sx = 0.254, sy = -0.254; break;
    case kHiEnglish: sx = 0.0254, sy = -0.0254; break;
    case kTwips: sx = 25.4 / 1440, sy = -25.4 / 1440; break;
    case kIsotropic:
    case kAnisotropic: {
      sx = s.windowExt.x() != 0 ? s.viewportExt.x() / s.windowExt.x() : 1;
      sy = s.windowExt.y() != 0 ? s.viewportExt.y() / s.windowExt.y() : 1;
      if (s.mapMode == kIsotropic) {
        const double m = qMin(qAbs(sx), qAbs(sy));
        sx = sx < 0 ? -m : m;
        sy = sy < 0 ? -m : m;
      }
      break;
    }
    default: break;
  }
  if (s.mapMode >= kLoMetric && s.mapMode <= kTwips) {
    sx *= pixelsPerMm_.width();
    sy *= pixelsPerMm_.height();
  }
  return QTransform::fromTranslate(-s.windowOrg.x(), -s.windowOrg.y()) * QTransform::fromScale(sx, sy) *
         QTransform::fromTranslate(s.viewportOrg.x(), s.viewportOrg.y());
}

// Example for the window route: origin (100,50), extent (400,200) onto an 800x400 frame gives sx =
// sy = 2, so (100,50) maps to (0,0) and (500,250) to (800,400). A zero-size frame yields the
// identity.
QTransform GdiCanvas::logicalToImage() const {
  if (!windowFrame_) return state_.world * pageTransform() * deviceToImage_ * post_;
  QRectF frame = logicalFrame_;
  if (state_.windowExtSet) frame = QRectF(state_.windowOrg, QSizeF(state_.windowExt.x(), state_.windowExt.y()));
  if (frame.width() == 0 || frame.height() == 0) return QTransform();
  double sx = frame_.width() / frame.width(), sy = frame_.height() / frame.height();
  if (state_.mapMode == kIsotropic) {
    const double m = qMin(qAbs(sx), qAbs(sy));
    sx = sx < 0 ? -m : m;
    sy = sy < 0 ? -m : m;
  }
  // A negative extent turns the picture over: its origin is then at the far edge.
  const double ox = sx < 0 ? frame_.width() : 0, oy = sy < 0 ? frame_.height() : 0;
  return QTransform::fromTranslate(-frame.left(), -frame.top()) * QTransform::fromScale(sx, sy) *
         QTransform::fromTranslate(ox, oy) * post_;
}

// The square root of |determinant| is the geometric mean of the two axis scales; for example,
// scales 2 and 8 give 4. Used to turn logical pen widths into pixels.
double GdiCanvas::deviceScale(const QTransform& t) const { return qSqrt(qAbs(t.determinant())); }

// Returns false when measuring or when the mapping is singular or non-finite, so callers skip
// painting. The transform is reset before the clip is set, because QPainter reads a clip region in
// its current coordinates and clips are stored in image pixels. The clip is reapplied only when
// the stored region differs from the last one applied. The composition mode is reset because blit
// may have left a raster operation in place.
bool GdiCanvas::prepare() {
  if (measuring_) return false;
  const QTransform t = logicalToImage();
  if (!t.isInvertible() || !qIsFinite(t.m11()) || !qIsFinite(t.m22()) || !qIsFinite(t.dx()) || !qIsFinite(t.dy()))
    return false;
  if (!clipApplied_ || appliedClip_ != state_.clip) {
    painter_.resetTransform();
    if (state_.clip)
      painter_.setClipRegion(*state_.clip);
    else
      painter_.setClipping(false);
    appliedClip_ = state_.clip;
    clipApplied_ = true;
  }
  painter_.setTransform(t);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.setBackground(state_.bkColor);
  painter_.setBackgroundMode(state_.opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
  return true;
}

// The style word holds the dash style in its low 4 bits, the end cap in 0xF00 and the join in
// 0xF000. A pen is a hairline when it is cosmetic, has no positive width, or would be thinner than
// hairline_ on the image: a width of 1 at device scale 0.25 gives 0.25 px. Otherwise the width
// stays in logical units, since the painter's transform scales it.
QPen GdiCanvas::currentPen() const {
  const gdi::Pen& p = state_.pen;
  const quint32 style = p.style & 0xF;
  if (style == gdi::kPsNull) return Qt::NoPen;
  QPen pen(p.color);
  const double widthPixels = p.width * deviceScale(logicalToImage());
  const bool hair = p.cosmetic || p.width <= 0 || widthPixels < hairline_;
  if (hair) {
    pen.setCosmetic(true);
    pen.setWidthF(hairline_);
  } else {
    pen.setWidthF(p.width);
  }
  switch (style) {
    case gdi::kPsDash: pen.setStyle(Qt::DashLine); break;
    case gdi::kPsDot:
    case gdi::kPsAlternate: pen.setStyle(Qt::DotLine); break;
    case gdi::kPsDashDot: pen.setStyle(Qt::DashDotLine); break;
    case gdi::kPsDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    // Qt measures dash patterns in pen widths, so widths 2 and dashes 6,2 become 3,1. An odd count
    // repeats the last entry to make pairs, and each entry is at least 0.01.
    case gdi::kPsUserStyle: {
      QVector<qreal> pattern;
      const double unit = hair ? 1 : qMax(p.width, 1e-6);
      for (double d : p.dashes) pattern << qMax(d / unit, 0.01);
      if (pattern.size() % 2) pattern << pattern.back();
      if (pattern.size() >= 2) pen.setDashPattern(pattern);
      break;
    }
    default: break;
  }
  if (hair) {
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
  } else {
    switch (p.style & 0xF00) {
      case gdi::kPsEndSquare: pen.setCapStyle(Qt::SquareCap); break;
      case gdi::kPsEndFlat: pen.setCapStyle(Qt::FlatCap); break;
      default: pen.setCapStyle(Qt::RoundCap); break;
    }
    switch (p.style & 0xF000) {
      case gdi::kPsJoinBevel: pen.setJoinStyle(Qt::BevelJoin); break;
      case gdi::kPsJoinMiter: pen.setJoinStyle(Qt::MiterJoin); break;
      default: pen.setJoinStyle(Qt::RoundJoin); break;
    }
  }
  return pen;
}

// Hatch indices 0..5 map to Qt patterns and any other index fills solid; a pattern brush without
// an image falls back to its colour.
QBrush GdiCanvas::qbrush(const gdi::Brush& b) const {
  QBrush brush;
  switch (b.kind) {
    case gdi::Brush::Null: return Qt::NoBrush;
    case gdi::Brush::Solid: return QBrush(b.color);
    case gdi::Brush::Hatched: {
      static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                    Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
      brush = QBrush(b.color, b.hatch >= 0 && b.hatch < 6 ? kHatches[b.hatch] : Qt::SolidPattern);
      break;
    }
    case gdi::Brush::Pattern:
      if (b.pattern.isNull()) return QBrush(b.color);
      brush = QBrush(b.pattern);
      break;
  }
  // Patterns and hatches lie on the device's pixel grid, not on the logical one.
  const QTransform t = logicalToImage();
  // The inverse mapping undoes the painter's transform, and the hairline_ scale sizes the pattern
  // cell in image pixels.
  if (t.isInvertible()) brush.setTransform(QTransform::fromScale(hairline_, hairline_) * t.inverted());
  return brush;
}

// While measuring, a stroked shape is also widened by half the pen width in logical units before
// mapping, so thick outlines count. Filling is skipped for null brushes, and stroking uses
// currentPen, which may be NoPen.
void GdiCanvas::drawShape(const QPainterPath& shape, bool fill, bool stroke) {
  if (inPath_) {
    path_.addPath(shape);
    return;
  }
  if (measuring_) {
    const gdi::Pen& pen = state_.pen;
    const double half = stroke && (pen.style & 0xF) != gdi::kPsNull ? pen.width / 2 : 0;
    note(logicalToImage().map(shape).boundingRect());
    if (half > 0) note(logicalToImage().mapRect(shape.boundingRect().adjusted(-half, -half, half, half)));
    return;
  }
  if (!prepare()) return;
  QPainterPath p = shape;
  p.setFillRule(state_.windingFill ? Qt::WindingFill : Qt::OddEvenFill);
  if (fill && state_.brush.kind != gdi::Brush::Null) painter_.fillPath(p, qbrush(state_.brush));
  if (stroke) painter_.strokePath(p, currentPen());
}

void GdiCanvas::moveTo(QPointF p) {
  state_.current = p;
  if (inPath_) path_.moveTo(p);
}

// Inside a path, a moveTo to the current position is inserted when path_ ends elsewhere, for
// example after drawShape added a separate figure. Outside a path, the line is drawn in logical
// coordinates through the painter's transform.
void GdiCanvas::lineTo(QPointF p) {
  if (inPath_) {
    if (path_.elementCount() == 0 || path_.currentPosition() != state_.current) path_.moveTo(state_.current);
    path_.lineTo(p);
  } else if (measuring_) {
    note(QRectF(logicalToImage().map(state_.current), logicalToImage().map(p)).normalized());
  } else if (prepare()) {
    painter_.setPen(currentPen());
    painter_.drawLine(state_.current, p);
  }
  state_.current = p;
}

// With fromCurrent, the line runs from the current position through every point and moves the
// current position to the last point; without it, the line starts at the first point and the
// current position is unchanged. Inside a path, only the fromCurrent form continues the open
// figure; the other form is added as its own subpath through drawShape.
void GdiCanvas::polyline(const QPolygonF& points, bool fromCurrent) {
  if (points.isEmpty()) return;
  QPainterPath p;
  p.moveTo(fromCurrent ? state_.current : points.front());
  for (qsizetype i = fromCurrent ? 0 : 1; i < points.size(); ++i) p.lineTo(points[i]);
  if (fromCurrent) state_.current = points.back();
  if (inPath_ && fromCurrent) {
    if (path_.elementCount() == 0 || path_.currentPosition() != p.elementAt(0)) path_.moveTo(p.elementAt(0));
    for (qsizetype i = 0; i < points.size(); ++i) path_.lineTo(points[i]);
    return;
  }
  drawShape(p, false, true);
}

void GdiCanvas::polygon(const QPolygonF& points) {
  // Fewer than two points cannot enclose anything, so such a polygon is skipped.
  if (points.size() < 2) return;
  QPainterPath p;
  p.addPolygon(points);
  p.closeSubpath();
  drawShape(p, true, true);
}

// All lines share one path, so they are stroked in a single call; empty lines are skipped.
void GdiCanvas::polyPolyline(const std::vector<QPolygonF>& lines) {
  QPainterPath p;
  for (const QPolygonF& line : lines) {
    if (line.isEmpty()) continue;
    p.moveTo(line.front());
    for (qsizetype i = 1; i < line.size(); ++i) p.lineTo(line[i]);
  }
  drawShape(p, false, true);
}

// The polygons share one path, so the fill rule decides how overlaps fill.
void GdiCanvas::polyPolygon(const std::vector<QPolygonF>& polygons) {
  QPainterPath p;
  for (const QPolygonF& polygon : polygons) {
    if (polygon.size() < 2) continue;
    p.addPolygon(polygon);
    p.closeSubpath();
  }
  drawShape(p, true, true);
}

// Each cubic takes three points, and one or two leftover points are ignored. For example, seven
// points without fromCurrent give a start point and two curves; three points with fromCurrent give
// one curve from the current position. connectPath joins the curve to path_ with a line if needed.
void GdiCanvas::polyBezier(const QPolygonF& points, bool fromCurrent) {
  if (points.isEmpty()) return;
  QPainterPath p;
  qsizetype i = 0;
  p.moveTo(fromCurrent ? state_.current : points[i++]);
  for (; i + 2 < points.size(); i += 3) p.cubicTo(points[i], points[i + 1], points[i + 2]);
  if (fromCurrent) state_.current = p.currentPosition();
  if (inPath_ && fromCurrent) {
    if (path_.elementCount() == 0 || path_.currentPosition() != p.elementAt(0)) path_.moveTo(p.elementAt(0));
    path_.connectPath(p);
    return;
  }
  drawShape(p, false, true);
}

void GdiCanvas::rectangle(QRectF box) { drawShape(rectPath(box), true, true); }

// The corner size is the ellipse's diameter, while Qt takes radii, hence the halving.
void GdiCanvas::roundRect(QRectF box, QSizeF corner) {
  QPainterPath p;
  p.addRoundedRect(box.normalized(), qAbs(corner.width()) / 2, qAbs(corner.height()) / 2);
  drawShape(p, true, true);
}

void GdiCanvas::ellipse(QRectF box) {
  QPainterPath p;
  p.addEllipse(box.normalized());
  drawShape(p, true, true);
}

// A zero or negative-size box draws nothing.
void GdiCanvas::arc(QRectF box, QPointF start, QPointF end, ArcKind kind) {
  box = box.normalized();
  if (box.width() <= 0 || box.height() <= 0) return;
  const QPointF c = box.center();
  const double rx = box.width() / 2, ry = box.height() / 2;
  // Where the rays from the centre through the two points cross the ellipse, as the
  // ellipse's own angles (y runs down here, Qt's angles run counter-clockwise).
  const auto angleOf = [&](QPointF p) {
    // Example: centre (0,0), rx 10, ry 5 and point (0,-5) give atan2(1,0), which is 90 degrees.
    return qRadiansToDegrees(qAtan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx));
  };
  const double a0 = angleOf(start), a1 = angleOf(end);
  // The sweep is forced to (0,360] counter-clockwise or [-360,0) clockwise, so equal start and end
  // angles draw a full ellipse.
  double sweep = a1 - a0;
  if (state_.clockwiseArcs) {
    while (sweep >= 0) sweep -= 360;
  } else {
    while (sweep <= 0) sweep += 360;
  }
  QPainterPath p;
  if (kind == ArcKind::Pie) {
    p.moveTo(c);
    p.arcTo(box, a0, sweep);
    p.closeSubpath();
  } else {
    p.arcMoveTo(box, a0);
    // ArcTo first draws a line from the current position to the arc's start, and afterwards the
    // arc's end becomes the current position.
    if (kind == ArcKind::ArcTo) {
      const QPointF from = p.currentPosition();
      p = QPainterPath();
      p.moveTo(state_.current);
      p.lineTo(from);
    }
    p.arcTo(box, a0, sweep);
    if (kind == ArcKind::Chord) p.closeSubpath();
  }
  if (kind == ArcKind::ArcTo) {
    state_.current = p.currentPosition();
    if (inPath_) {
      path_.connectPath(p);
      return;
    }
  }
  const bool closed = kind == ArcKind::Chord || kind == ArcKind::Pie;
  drawShape(p, closed, true);
}

// The line runs from the current position to the arc's start. The sweep is clamped to ten turns
// either way, which bounds the work on wild input.
void GdiCanvas::angleArc(QPointF center, double radius, double startDegrees, double sweepDegrees) {
  if (!qIsFinite(startDegrees) || !qIsFinite(sweepDegrees)) return;
  const QRectF box(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
  QPainterPath p;
  p.moveTo(state_.current);
  QPainterPath a;
  a.arcMoveTo(box, startDegrees);
  p.lineTo(a.currentPosition());
  p.arcTo(box, startDegrees, qBound(-3600.0, sweepDegrees, 3600.0));
  state_.current = p.currentPosition();
  if (inPath_) {
    path_.connectPath(p);
    return;
  }
  drawShape(p, false, true);
}

// The pixel is found on the image, skipped if it lies outside the image plus a one-pixel margin,
// and filled as a hairline_-sized square at the floored position with the identity transform.
void GdiCanvas::setPixel(QPointF p, const QColor& color) {
  if (!prepare()) return;
  const QPointF d = painter_.transform().map(p);
  if (!finite(d) || !imageRect_.adjusted(-1, -1, 1, 1).contains(d)) return;
  painter_.resetTransform();
  painter_.fillRect(QRectF(qFloor(d.x()), qFloor(d.y()), hairline_, hairline_), color);
}

// While measuring, the bounds are noted and prepare() then returns false, so nothing is painted.
void GdiCanvas::fillRegion(const QPainterPath& region, const gdi::Brush& brush) {
  if (measuring_) note(logicalToImage().map(region).boundingRect());
  if (!prepare()) return;
  painter_.fillPath(region, qbrush(brush));
}

// The pen width is the sum of the two frame extents, at least 1, in logical units: 2 and 3 give 5.
// The stroke is centred on the outline.
void GdiCanvas::frameRegion(const QPainterPath& region, const gdi::Brush& brush, QSizeF frame) {
  if (!prepare()) return;
  QPen pen(qbrush(brush), qMax(1.0, qAbs(frame.width()) + qAbs(frame.height())));
  painter_.strokePath(region, pen);
}

const char* GdiCanvas::ansiCodec() { return "windows-1252"; }

// Decoding stops at the first NUL byte. Charset 2 maps byte b to U+F000+b (0x41 becomes U+F041).
// Charset 0 uses the table for 0x80..0x9F. Every other byte, and every byte of any other charset,
// becomes the code point of the same value.
QString GdiCanvas::decodeAnsi(const QByteArray& bytes, int charset) {
  QString text;
  text.reserve(bytes.size());
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b == 0) break;
    if (charset == 2)  // symbol fonts place their glyphs in the private-use area
      text += QChar(char16_t(0xF000 + b));
    else if (b >= 0x80 && b < 0xA0 && charset == 0)
      text += QChar(kCp1252High[b - 0x80]);
    else
      text += QChar(char16_t(b));
  }
  return text;
}

// Option bit 2 fills the rectangle with the background colour and bit 4 clips to it. Bit 1 of
// textAlign draws at, and then advances, the current position instead of reference.
void GdiCanvas::text(QPointF reference, const QString& text, const QVector<double>& advances, quint32 options,
                     const std::optional<QRectF>& rectangle) {
  if (measuring_ && !inPath_)
    note(QRectF(logicalToImage().map(state_.textAlign & 1 ? state_.current : reference), QSizeF(0, 0)));
  if (inPath_ || !prepare()) return;
  const QTransform t = painter_.transform();
  if ((options & 2) && rectangle) {
    // This fill happens under the logical transform, so the rectangle is given in logical units.
    painter_.fillRect(rectangle->normalized(), state_.bkColor);
  }
  if (text.isEmpty()) return;
  const bool updateCurrent = state_.textAlign & 1;
  if (updateCurrent) reference = state_.current;
  const gdi::Font& f = state_.font;
  const double sx = qHypot(t.m11(), t.m12()), sy = qHypot(t.m21(), t.m22());

  // The font is built at a 100-pixel reference size to read its metrics, then the painter scales
  // it by k.
  QFont font;
  if (!f.face.isEmpty()) font.setFamily(f.face);
  font.setWeight(QFont::Weight(qBound(1, f.weight > 0 ? f.weight : 400, 1000)));
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  font.setStrikeOut(f.strikeOut);
  constexpr int kReference = 100;
  font.setPixelSize(kReference);
  const QFontMetricsF metrics(font);
  double em;
  // A negative height is the em size. A positive height is the cell (ascent plus descent), so it
  // is converted by the metrics' ratio: height 20 at sy 2 is a 40 px cell, and with reference
  // ascent plus descent 120 that gives em ≈ 33.3 and k ≈ 0.333. Zero height uses 12 hairlines.
  if (f.height < 0)
    em = -f.height * sy;
  else if (f.height > 0)
    em = f.height * sy * kReference / qMax(1.0, metrics.ascent() + metrics.descent());
  else
    em = 12 * hairline_;
  // Written as a negated range test so that NaN is rejected as well.
  if (!(em >= 0.5 && em <= kMaxEmPixels)) return;
  const double k = em / kReference;
  double stretch = 1;
  // The requested average character width is compared with the font's own at this em, and the
  // result is clamped to 0.05..20.
  if (f.width > 0 && metrics.averageCharWidth() > 0)
    stretch = qBound(0.05, f.width * sx / (metrics.averageCharWidth() * k), 20.0);

  QVector<double> positions;  // device pixels along the baseline
  double width = 0;
  // Positions are cumulative advances converted with sx; a character without an advance adds zero.
  if (!advances.isEmpty()) {
    for (qsizetype i = 0; i < text.size(); ++i) {
      positions << width;
      width += (i < advances.size() ? advances[i] : 0) * sx;
    }
  } else {
    width = metrics.horizontalAdvance(text) * k * stretch;
  }
  const double ascent = metrics.ascent() * k, descent = metrics.descent() * k;

  const QPointF origin = t.map(reference);
  if (!finite(origin)) return;
  double x0 = 0, y0 = ascent;
  // Horizontal 6 centres and 2 right-aligns; otherwise the text is left-aligned. Vertical 24 puts
  // the baseline on the reference point, 8 the bottom, and otherwise the top.
  const quint32 horizontal = state_.textAlign & 6, vertical = state_.textAlign & 24;
  if (horizontal == 6)
    x0 = -width / 2;
  else if (horizontal == 2)
    x0 = -width;
  if (vertical == 24)
    y0 = 0;
  else if (vertical == 8)
    y0 = -descent;

  painter_.save();
  // The clip is set before resetTransform so that the rectangle is read in logical units.
  if ((options & 4) && rectangle) painter_.setClipRect(rectangle->normalized(), Qt::IntersectClip);
  painter_.resetTransform();
  painter_.translate(origin);
  // Escapement is in tenths of a degree, measured counter-clockwise, while Qt rotates clockwise
  // when y runs down; hence the negation.
  painter_.rotate(-f.escapement / 10);
  if (state_.opaqueBackground && !(options & 2))
    painter_.fillRect(QRectF(x0, y0 - ascent, width, ascent + descent), state_.bkColor);
  painter_.scale(k * stretch, k);
  painter_.setFont(font);
  painter_.setPen(state_.textColor);
  painter_.setBackgroundMode(Qt::TransparentMode);
  // Pixel offsets are divided by the scale to get back to font units; surrogate pairs are drawn
  // together so each pair stays one character.
  const double unit = k * stretch;
  if (positions.isEmpty()) {
    painter_.drawText(QPointF(x0 / unit, y0 / k), text);
  } else {
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i].isHighSurrogate() && i + 1 < text.size()) {
        painter_.drawText(QPointF((x0 + positions[i]) / unit, y0 / k), text.mid(i, 2));
        ++i;
        continue;
      }
      painter_.drawText(QPointF((x0 + positions[i]) / unit, y0 / k), QString(text[i]));
    }
  }
  painter_.restore();
  // width/sx turns pixels back into logical units: 60 px at sx 2 advances 30. Right-aligned text
  // moves the current position left, and centred text leaves it unchanged.
  if (updateCurrent && sx > 0) {
    const double advance = width / sx;
    state_.current = reference + QPointF(horizontal == 2 ? -advance : horizontal == 6 ? 0 : advance, 0);
  }
}

void GdiCanvas::blit(QRectF destination, const QImage& image, QRectF source, quint32 rop) {
  if (measuring_ && !inPath_) note(logicalToImage().mapRect(destination.normalized()));
  if (inPath_ || !prepare()) return;
  const QRectF box = destination.normalized();
  // These codes paint without a bitmap. A raster composition mode set here stays in effect until
  // the next prepare().
  switch (rop) {
    case kPatCopy:
    case kPatPaint: painter_.fillRect(box, qbrush(state_.brush)); return;
    case kBlackness: painter_.fillRect(box, Qt::black); return;
    case kWhiteness: painter_.fillRect(box, Qt::white); return;
    case kDstCopy: return;
    case kDstInvert:
      painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
      painter_.fillRect(box, Qt::black);
      return;
    case kPatInvert:
      painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      painter_.fillRect(box, qbrush(state_.brush));
      return;
    default: break;
  }
  if (image.isNull()) return;
  QImage picture = image;
  QRectF from = source;
  // A source with a zero side means the whole bitmap.
  if (from.isEmpty() && (from.width() == 0 || from.height() == 0)) from = QRectF(picture.rect());
  // Opposite signs of source and destination extents mirror the bitmap.
  const bool flipX = (destination.width() < 0) != (from.width() < 0);
  const bool flipY = (destination.height() < 0) != (from.height() < 0);
  from = from.normalized();
  // After mirroring, the source rectangle is mirrored too: in a 100-wide bitmap, source 10..40
  // becomes 60..90.
  if (flipX || flipY) {
    picture = picture.mirrored(flipX, flipY);
    if (flipX) from.moveLeft(picture.width() - from.right());
    if (flipY) from.moveTop(picture.height() - from.bottom());
  }
  switch (rop) {
    case kSrcAnd: painter_.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case kSrcPaint: painter_.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    case kSrcInvert: painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case kMergePaint: painter_.setCompositionMode(QPainter::RasterOp_NotSourceOrDestination); break;
    case kSrcErase: painter_.setCompositionMode(QPainter::RasterOp_SourceAndNotDestination); break;
    case kNotSrcErase: painter_.setCompositionMode(QPainter::RasterOp_NotSourceAndNotDestination); break;
    case kNotSrcCopy: picture.invertPixels(); break;
    default: break;
  }
  // Enlarged bitmaps keep their pixels, as on Windows, unless the file asks for halftoning;
  // reduced ones are smoothed, which only loses the aliasing a reduction would add.
  const QRectF shown = painter_.transform().mapRect(box);
  const bool halftone = state_.stretchMode == 4;
  const bool reduced = shown.width() < from.width() || shown.height() < from.height();
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, halftone || reduced);
  painter_.drawImage(box, picture, from);
}

// Starting a path discards any unfinished one.
void GdiCanvas::beginPath() {
  inPath_ = true;
  path_ = QPainterPath();
}

void GdiCanvas::abortPath() {
  inPath_ = false;
  path_ = QPainterPath();
}

void GdiCanvas::closeFigure() {
  if (inPath_) path_.closeSubpath();
}

// inPath_ is cleared first so that drawShape paints instead of appending; the path is used once.
void GdiCanvas::fillPath() {
  inPath_ = false;
  drawShape(path_, true, false);
  path_ = QPainterPath();
}

void GdiCanvas::strokePath() {
  inPath_ = false;
  drawShape(path_, false, true);
  path_ = QPainterPath();
}

void GdiCanvas::strokeAndFillPath() {
  inPath_ = false;
  drawShape(path_, true, true);
  path_ = QPainterPath();
}

// Converting to a QRegion rounds to integer polygons, so the path is first cut to the image plus a
// one-pixel margin to keep coordinates small. The path's fill rule is kept.
QRegion GdiCanvas::regionOf(const QPainterPath& imagePath) const {
  const QRectF bounds = imageRect_.adjusted(-1, -1, 1, 1);
  QPainterPath clipped = imagePath.intersected(rectPath(bounds));
  return QRegion(clipped.toFillPolygon().toPolygon(), imagePath.fillRule());
}

// No clip stands for the whole image. Any mode not listed replaces the clip, and results with more
// than kMaxClipRects rectangles collapse to their bounding box.
void GdiCanvas::combineClip(const QRegion& region, int mode) {
  const QRegion whole(imageRect_.toAlignedRect());
  const QRegion current = state_.clip ? *state_.clip : whole;
  QRegion result;
  switch (mode) {
    case kRgnAnd: result = current.intersected(region); break;
    case kRgnOr: result = current.united(region); break;
    case kRgnXor: result = current.xored(region); break;
    case kRgnDiff: result = current.subtracted(region); break;
    default: result = region; break;
  }
  if (result.rectCount() > kMaxClipRects) result = QRegion(result.boundingRect());
  state_.clip = result;
}

// Ends the bracket and uses path_ with the current fill mode as the new clip shape.
void GdiCanvas::selectClipPath(int mode) {
  inPath_ = false;
  const QTransform t = logicalToImage();
  QPainterPath p = path_;
  p.setFillRule(state_.windingFill ? Qt::WindingFill : Qt::OddEvenFill);
  combineClip(regionOf(t.map(p)), mode);
  path_ = QPainterPath();
}

void GdiCanvas::intersectClipRect(QRectF logical) {
  combineClip(regionOf(logicalToImage().map(rectPath(logical))), kRgnAnd);
}

void GdiCanvas::excludeClipRect(QRectF logical) {
  combineClip(regionOf(logicalToImage().map(rectPath(logical))), kRgnDiff);
}

// The offset is mapped as the difference of two mapped points, so translation cancels and only the
// scale applies. It is rounded to whole pixels because QRegion is integral, and huge or non-finite
// shifts are ignored.
void GdiCanvas::offsetClip(QPointF logical) {
  if (!state_.clip) return;
  const QTransform t = logicalToImage();
  const QPointF d = t.map(logical) - t.map(QPointF(0, 0));
  if (!finite(d) || qAbs(d.x()) > 1e6 || qAbs(d.y()) > 1e6) return;
  state_.clip->translate(qRound(d.x()), qRound(d.y()));
}

// A missing region clears the clip only in copy mode; with any other mode the call does nothing.
void GdiCanvas::selectClipRegion(const std::optional<QPainterPath>& logicalRegion, int mode) {
  if (!logicalRegion) {
    if (mode == kRgnCopy) state_.clip.reset();
    return;
  }
  combineClip(regionOf(logicalToImage().map(*logicalRegion)), mode);
}

// Only deviceToImage_ is applied, not the world, page or post_ transforms. Each rectangle is cut
// to the image margin, aligned outward to whole pixels, and the count is capped.
void GdiCanvas::selectClipDeviceRects(const std::vector<QRectF>& rects, int mode) {
  // Device rectangles stay rectangles on the image: the device only scales and moves.
  const QRectF bounds = imageRect_.adjusted(-1, -1, 1, 1);
  QVector<QRect> pixels;
  pixels.reserve(qsizetype(qMin<size_t>(rects.size(), kMaxDeviceClipRects)));
  for (const QRectF& r : rects) {
    const QRectF mapped = deviceToImage_.mapRect(r.normalized()).intersected(bounds);
    if (!mapped.isEmpty()) pixels << mapped.toAlignedRect();
    if (pixels.size() >= kMaxDeviceClipRects) break;
  }
  QRegion region;
  for (const QRect& r : pixels) region += r;
  combineClip(region, mode);
}
