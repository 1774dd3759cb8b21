#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <QTransform>
#include <optional>
#include <vector>

#include "pictures/metafile/GdiObjects.h"

// The device context a metafile draws through, played onto a QPainter that paints an image.
// Both metafile players drive it: it keeps the state records change (mapping, objects,
// colours, clipping, current position, path) and draws the shapes records ask for.
// Coordinates passed in are logical units.
class GdiCanvas {
 public:
  enum MapMode { kText = 1, kLoMetric, kHiMetric, kLoEnglish, kHiEnglish, kTwips, kIsotropic, kAnisotropic };
  enum class ArcKind { Arc, Chord, Pie, ArcTo };
  enum ClipMode { kRgnAnd = 1, kRgnOr, kRgnXor, kRgnDiff, kRgnCopy };

  struct State {
    gdi::Pen pen;
    gdi::Brush brush;
    gdi::Font font;
    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    bool opaqueBackground = true;
    quint32 textAlign = 0;
    bool windingFill = false;
    int mapMode = kText;
    QPointF windowOrg{0, 0}, windowExt{1, 1}, viewportOrg{0, 0}, viewportExt{1, 1};
    bool windowExtSet = false;
    QTransform world;
    QPointF current;
    std::optional<QRegion> clip;  // in image pixels
    bool clockwiseArcs = false;
    int stretchMode = 0;
  };

  explicit GdiCanvas(QImage& target);
  // A canvas that draws nothing and only measures what the records would cover, in the
  // pixels of a picture of the given size.
  explicit GdiCanvas(QSizeF measureFrame);
  QRectF measured() const { return measured_; }
  bool measuring() const { return measuring_; }
  // Lays the frame out at natural pixels and shows only the part view of it, stretched
  // over the whole target (for pictures whose drawing strays outside their frame).
  void showPartOfFrame(QSizeF natural, QRectF view);

  // Where the picture lies. Windows metafiles have no device: their window (or, before
  // one is set, the given logical frame) is stretched over the image. Enhanced metafiles
  // draw onto a reference device whose pixel rectangle deviceFrame becomes the image.
  void useWindowAsFrame(QRectF logicalFrame);
  void useDeviceFrame(QRectF deviceFrame, QSizeF devicePixelsPerMm);
  // Width of a one-pixel line: wider when the picture is drawn larger than its natural size.
  void setHairlineWidth(double pixels) { hairline_ = qMax(1.0, pixels); }

  State& dc() { return state_; }
  void saveDc();
  void restoreDc(int which);

  void setMapMode(int mode) { state_.mapMode = mode; }
  void setWindowOrg(QPointF p) { state_.windowOrg = p; }
  void setWindowExt(QPointF e);
  void setViewportOrg(QPointF p) { state_.viewportOrg = p; }
  void setViewportExt(QPointF e);
  void setWorldTransform(const QTransform& t) { state_.world = t; }
  // mode 1 identity, 2 left-multiply, 3 right-multiply, 4 set.
  void modifyWorldTransform(const QTransform& t, quint32 mode);

  // Lines and shapes.
  void moveTo(QPointF p);
  void lineTo(QPointF p);
  void polyline(const QPolygonF& points, bool fromCurrent);
  void polygon(const QPolygonF& points);
  void polyPolyline(const std::vector<QPolygonF>& lines);
  void polyPolygon(const std::vector<QPolygonF>& polygons);
  void polyBezier(const QPolygonF& points, bool fromCurrent);
  void rectangle(QRectF box);
  void roundRect(QRectF box, QSizeF corner);
  void ellipse(QRectF box);
  void arc(QRectF box, QPointF start, QPointF end, ArcKind kind);
  void angleArc(QPointF center, double radius, double startDegrees, double sweepDegrees);
  void setPixel(QPointF p, const QColor& color);
  void fillRegion(const QPainterPath& region, const gdi::Brush& brush);
  void frameRegion(const QPainterPath& region, const gdi::Brush& brush, QSizeF frame);

  // Text at a reference point; advances (logical) may be empty. The options are those of
  // ExtTextOut: 2 fills the rectangle with the background colour, 4 clips to it.
  void text(QPointF reference, const QString& text, const QVector<double>& advances, quint32 options,
            const std::optional<QRectF>& rectangle);

  // A bitmap (or, for pattern operations, the brush) onto a logical rectangle.
  void blit(QRectF destination, const QImage& image, QRectF source, quint32 rop);

  // Paths.
  void beginPath();
  void endPath() { inPath_ = false; }
  void abortPath();
  void closeFigure();
  void fillPath();
  void strokePath();
  void strokeAndFillPath();
  void selectClipPath(int mode);

  // Clipping.
  void intersectClipRect(QRectF logical);
  void excludeClipRect(QRectF logical);
  void offsetClip(QPointF logical);
  void selectClipRegion(const std::optional<QPainterPath>& logicalRegion, int mode);
  // Regions given in device units (enhanced metafiles).
  void selectClipDeviceRects(const std::vector<QRectF>& rects, int mode);

  QTransform logicalToImage() const;

  static const char* ansiCodec();
  static QString decodeAnsi(const QByteArray& bytes, int charset);

 private:
  QTransform pageTransform() const;
  bool prepare();
  QPen currentPen() const;
  QBrush qbrush(const gdi::Brush& brush) const;
  void drawShape(const QPainterPath& shape, bool fill, bool stroke);
  void combineClip(const QRegion& region, int mode);
  QRegion regionOf(const QPainterPath& imagePath) const;
  double deviceScale(const QTransform& t) const;

  void note(const QRectF& imageRect);

  QPainter painter_;
  QSizeF frame_;
  QRectF imageRect_;
  QTransform post_;
  bool measuring_ = false;
  QRectF measured_;
  State state_;
  std::vector<State> saved_;
  bool windowFrame_ = true;
  QRectF logicalFrame_;
  QTransform deviceToImage_;
  QSizeF pixelsPerMm_{96 / 25.4, 96 / 25.4};
  double hairline_ = 1;
  bool clipApplied_ = false;
  std::optional<QRegion> appliedClip_;
  bool inPath_ = false;
  QPainterPath path_;
};
