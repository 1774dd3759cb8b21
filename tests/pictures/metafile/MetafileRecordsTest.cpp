/*
 * Builds tiny Windows and enhanced metafiles record by record with the writers, sizes each with
 * metafile::naturalSize and renders it with metafile::render, then samples single pixels well
 * inside or outside each expected shape so antialiased edges never decide a check. The enums name
 * the record numbers of the two formats, and the helpers turn colours and brushes into record
 * parameters; a pixel no shape covers is expected to stay white.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "MetafileWriters.h"
#include "pictures/metafile/Metafile.h"

namespace {

using metafiles::EmfWriter;
using metafiles::rgb;
using metafiles::WmfWriter;

// Windows metafile functions.
enum : quint16 {
  kSaveDc = 0x001E,
  kRestoreDc = 0x0127,
  kSelectObject = 0x012D,
  kDeleteObject = 0x01F0,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kCreatePen = 0x02FA,
  kCreateBrush = 0x02FC,
  kRectangle = 0x041B,
  kIntersectClip = 0x0416,
  kPolyPolygon = 0x0538,
  kSetPolyFillMode = 0x0106,
  kStretchDib = 0x0F43,
  kEllipse = 0x0418,
};
// Enhanced metafile records.
enum : quint32 {
  kEmrSetWindowExt = 9,
  kEmrSetViewportExt = 11,
  kEmrSetMapMode = 17,
  kEmrSetTextColor = 24,
  kEmrSetWorldTransform = 35,
  kEmrSelectObject = 37,
  kEmrCreateBrush = 39,
  kEmrRectangle = 43,
  kEmrSaveDc = 33,
  kEmrRestoreDc = 34,
  kEmrExcludeClip = 29,
  kEmrComment = 70,
  kEmrStretchDiBits = 81,
  kEmrExtTextOutW = 84,
  kEmrBeginPath = 59,
  kEmrEndPath = 60,
  kEmrFillPath = 62,
  kEmrPolygon16 = 86,
  kEmrSetBkMode = 18,
};
// A stock-object handle: the high bit marks stock objects and 8 is the null pen, so rectangles
// drawn with it selected get no outline.
constexpr qint64 kNullPen = 0x80000008;

QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// Renders at the file's own natural size; when naturalSize finds none the result is a null image
// rather than a rendering at some guessed size.
QImage draw(const QByteArray& file) {
  const auto natural = metafile::naturalSize(file);
  return natural ? metafile::render(file, *natural) : QImage();
}

// Colour words of a Windows metafile record: low and high halves of 0x00BBGGRR.
qint32 lo(quint32 c) { return qint32(c & 0xFFFF); }
qint32 hi(quint32 c) { return qint32(c >> 16); }

// CreateBrushIndirect with style 0 and hatch 0 around the two colour words; the new brush takes
// the lowest free object slot and still has to be selected.
WmfWriter& solidBrush(WmfWriter& w, quint32 colour) { return w.record(kCreateBrush, {0, lo(colour), hi(colour), 0}); }

TEST(WindowsMetafile, PlaceableBoundsGiveTheSizeAndTheWindowMapsOntoThem) {
  WmfWriter w;
  // Window parameters are y before x, so this window is 1000 units wide and 500 high.
  w.record(kSetWindowOrg, {0, 0}).record(kSetWindowExt, {500, 1000});
  solidBrush(w, rgb(255, 0, 0)).record(kSelectObject, {0});
  // Pen style 5 is the null pen, keeping outlines out of the sampled colours; it lands in slot 1
  // because the brush holds slot 0.
  w.record(kCreatePen, {5, 0, 0, 0, 0}).record(kSelectObject, {1});
  w.record(kRectangle, {500, 500, 0, 0});  // bottom, right, top, left: the left half
  const QByteArray file = w.placeable(QRect(0, 0, 1000, 500), 1000);
  // 1000 by 500 units at 1000 per inch is one inch by half an inch, which at 96 pixels per inch
  // gives 96 by 48.
  EXPECT_EQ(metafile::naturalSize(file), QSize(96, 48));
  const QImage image = draw(file);
  EXPECT_EQ(at(image, 20, 24), QColor(255, 0, 0));
  EXPECT_EQ(at(image, 70, 24), QColor(255, 255, 255));
}

TEST(WindowsMetafile, ObjectsTakeTheLowestFreeSlotAndSavedClipsComeBack) {
  WmfWriter w;
  w.record(kSetWindowExt, {100, 100});
  solidBrush(w, rgb(255, 0, 0));                                     // slot 0
  w.record(kCreatePen, {5, 0, 0, 0, 0}).record(kSelectObject, {1});  // slot 1
  w.record(kDeleteObject, {0});
  solidBrush(w, rgb(0, 0, 255)).record(kSelectObject, {0});  // slot 0 again: blue
  w.record(kSaveDc, {});
  w.record(kIntersectClip, {100, 50, 0, 0});  // the left half only
  w.record(kRectangle, {50, 100, 0, 0});      // top half, clipped to its left quarter
  // -1 restores the most recently saved state, which drops the clip set after the save.
  w.record(kRestoreDc, {-1});
  w.record(kRectangle, {100, 100, 50, 0});  // bottom half, unclipped
  const QImage image = draw(w.plain());
  ASSERT_EQ(image.size(), QSize(100, 100));
  EXPECT_EQ(at(image, 25, 25), QColor(0, 0, 255));
  EXPECT_EQ(at(image, 75, 25), QColor(255, 255, 255));
  EXPECT_EQ(at(image, 75, 75), QColor(0, 0, 255));
}

TEST(WindowsMetafile, PolyPolygonsFollowTheFillMode) {
  // A square with a smaller square inside, both drawn the same way round.
  const auto rings = [](int mode) {
    WmfWriter w;
    w.record(kSetWindowExt, {100, 100});
    solidBrush(w, rgb(0, 128, 0)).record(kSelectObject, {0});
    w.record(kCreatePen, {5, 0, 0, 0, 0}).record(kSelectObject, {1});
    w.record(kSetPolyFillMode, {mode});
    // Two polygons of four points each, then x,y pairs: the outer square 0..100 and the inner one
    // 25..75 turn the same way, so the centre is crossed twice, even under the alternate rule and
    // nonzero under winding.
    w.record(kPolyPolygon, {2, 4, 4, 0, 0, 100, 0, 100, 100, 0, 100, 25, 25, 75, 25, 75, 75, 25, 75});
    return draw(w.plain());
  };
  EXPECT_EQ(at(rings(1), 50, 50), QColor(255, 255, 255));  // alternate: a hole
  EXPECT_EQ(at(rings(2), 50, 50), QColor(0, 128, 0));      // winding: filled
  EXPECT_EQ(at(rings(1), 10, 10), QColor(0, 128, 0));
}

TEST(WindowsMetafile, StretchedBitmapsKeepTheirRowsTheRightWayUp) {
  QImage picture(2, 2, QImage::Format_RGB32);
  picture.setPixel(0, 0, qRgb(255, 0, 0));
  picture.setPixel(1, 0, qRgb(0, 255, 0));
  picture.setPixel(0, 1, qRgb(0, 0, 255));
  picture.setPixel(1, 1, qRgb(255, 255, 0));
  QByteArray params;
  // rop, colour use, source height, width, y, x, destination height, width, y, x.
  for (qint32 v : {0x0020, 0x00CC, 0, 2, 2, 0, 0, 100, 100, 0, 0}) metafiles::put16(params, v);
  WmfWriter w;
  // packedDib stores rows bottom-up, so the renderer has to flip them back for red and green to
  // appear on top.
  w.record(kSetWindowExt, {100, 100}).raw(kStretchDib, params + metafiles::packedDib(picture));
  const QImage image = draw(w.plain());
  EXPECT_EQ(at(image, 25, 25), QColor(255, 0, 0));
  EXPECT_EQ(at(image, 75, 25), QColor(0, 255, 0));
  EXPECT_EQ(at(image, 25, 75), QColor(0, 0, 255));
  EXPECT_EQ(at(image, 75, 75), QColor(255, 255, 0));
}

TEST(WindowsMetafile, DeviceDependentBitmapsAreBlittedToo) {
  // A 2 x 1 true-colour BITMAP16 (red, blue), stretched over the whole window.
  QByteArray params;
  for (qint32 v : {0x0020, 0x00CC, 1, 2, 0, 0, 100, 100, 0, 0}) metafiles::put16(params, v);
  for (qint32 v : {0, 2, 1, 6}) metafiles::put16(params, v);
  params += QByteArray::fromHex("0118") + QByteArray::fromHex("0000ffff0000");
  WmfWriter w;
  w.record(kSetWindowExt, {100, 100}).raw(0x0B23, params);
  const QImage image = draw(w.plain());
  EXPECT_EQ(at(image, 25, 50), QColor(255, 0, 0));
  EXPECT_EQ(at(image, 75, 50), QColor(0, 0, 255));
}

TEST(WindowsMetafile, ADrawingThatStraysOutsideItsFrameIsShownWhole) {
  // Drawn entirely right of and below its window, as some writers do.
  WmfWriter w;
  w.record(kSetWindowExt, {100, 100});
  solidBrush(w, rgb(255, 0, 0)).record(kSelectObject, {0});
  w.record(kCreatePen, {5, 0, 0, 0, 0}).record(kSelectObject, {1});
  w.record(kEllipse, {160, 160, 60, 60});
  const QImage image = draw(w.placeable(QRect(0, 0, 100, 100), 96));
  ASSERT_FALSE(image.isNull());
  // The image centre lands inside the ellipse only if the rendering takes in 60..160 on both axes
  // instead of keeping to the 0..100 window.
  EXPECT_EQ(at(image, image.width() / 2, image.height() / 2), QColor(255, 0, 0));
}

// EMF brushes go into a slot the file names: CreateBrushIndirect with that slot, style 0, the
// colour and hatch 0, then a select of the same slot.
EmfWriter& emfBrush(EmfWriter& e, quint32 slot, quint32 colour) {
  return e.record(kEmrCreateBrush, {slot, 0, colour, 0}).record(kEmrSelectObject, {slot});
}

TEST(EnhancedMetafile, TheFrameGivesTheSizeAndTheMappingModesPlaceTheDrawing) {
  EmfWriter e;
  // Map mode 8 scales each axis on its own: 200 by 100 logical units onto 96 by 48 pixels, so one
  // unit is 0.48 pixels.
  e.record(kEmrSetMapMode, {8}).record(kEmrSetWindowExt, {200, 100}).record(kEmrSetViewportExt, {96, 48});
  e.record(kEmrSelectObject, {kNullPen});
  emfBrush(e, 1, rgb(0, 128, 0)).record(kEmrRectangle, {0, 0, 100, 100});
  // Moved right by a world transform: the third quarter.
  e.record(kEmrSetWorldTransform, {0x3F800000, 0, 0, 0x3F800000, 0x42C80000 /* 100 */, 0});
  // 0..50 shifted by 100 becomes 100..150 logical, pixels 48..72; 150..200 stays white, which x 88
  // samples.
  emfBrush(e, 2, rgb(0, 0, 255)).record(kEmrRectangle, {0, 0, 50, 100});
  const QByteArray file = e.file(QRect(0, 0, 2540, 1270));
  EXPECT_EQ(metafile::naturalSize(file), QSize(96, 48));
  const QImage image = draw(file);
  EXPECT_EQ(at(image, 10, 24), QColor(0, 128, 0));
  EXPECT_EQ(at(image, 60, 24), QColor(0, 0, 255));
  EXPECT_EQ(at(image, 88, 24), QColor(255, 255, 255));
}

TEST(EnhancedMetafile, ClipsPathsAndSavedStates) {
  EmfWriter e;
  e.record(kEmrSelectObject, {kNullPen});
  emfBrush(e, 1, rgb(255, 0, 0));
  e.record(kEmrSaveDc, {});
  e.record(kEmrExcludeClip, {0, 0, 48, 48});  // not the left half
  e.record(kEmrRectangle, {0, 0, 96, 24});
  e.record(kEmrRestoreDc, {-1});
  // A triangle as a filled path, in the bottom half.
  QByteArray triangle;
  for (qint64 v : {0, 24, 96, 48, 3}) metafiles::put32(triangle, v);
  // Points (0, 48), (96, 48) and (0, 24): a triangle along the bottom edge whose slope at x 80 is
  // near y 44, so (80, 30) lies above it.
  for (qint32 v : {0, 48, 96, 48, 0, 24}) metafiles::put16(triangle, v);
  e.record(kEmrBeginPath, {}).raw(kEmrPolygon16, triangle).record(kEmrEndPath, {});
  e.record(kEmrFillPath, {0, 0, 96, 48});
  const QImage image = draw(e.file(QRect(0, 0, 2540, 1270)));
  EXPECT_EQ(at(image, 10, 10), QColor(255, 255, 255));
  EXPECT_EQ(at(image, 80, 10), QColor(255, 0, 0));
  EXPECT_EQ(at(image, 10, 44), QColor(255, 0, 0));
  EXPECT_EQ(at(image, 80, 30), QColor(255, 255, 255));
}

TEST(EnhancedMetafile, DibitsAndTextAreDrawnAndEmfPlusCommentsAreSkipped) {
  QImage picture(2, 1, QImage::Format_RGB32);
  picture.setPixel(0, 0, qRgb(0, 0, 255));
  picture.setPixel(1, 0, qRgb(255, 0, 0));
  const QByteArray dib = metafiles::packedDib(picture);
  // The record's 8-byte header and eighteen 32-bit values end at offset 80, where the DIB's
  // 40-byte header starts; its pixels follow that header.
  const qint64 infoAt = 80, bitsAt = infoAt + 40;
  EmfWriter e;
  // An EMF+ record that, were it played, would cover everything in black.
  QByteArray plus("EMF+");
  plus += QByteArray(64, char(0xFF));
  QByteArray comment;
  metafiles::put32(comment, plus.size());
  e.raw(kEmrComment, comment + plus);
  QByteArray stretch;
  // Destination x 48 with size 48 by 24 puts the two source pixels over 48..72 and 72..96 of the
  // top half.
  for (qint64 v : std::initializer_list<qint64>{0, 0, 96, 48, /*dest*/ 48, 0, /*src*/ 0, 0, 2, 1, infoAt, 40, bitsAt,
                                                qint64(dib.size() - 40), 0, 0x00CC0020, /*dest size*/ 48, 24})
    metafiles::put32(stretch, v);
  e.raw(kEmrStretchDiBits, stretch + dib);
  // "Hi" at (4, 28), top-left aligned, black on a transparent background.
  QByteArray text;
  // Seventeen values after the 8-byte record header end at offset 76, where the two UTF-16
  // characters follow.
  for (qint64 v : {0, 0, 96, 48, 1, 0, 0, /*reference*/ 4, 28, /*count*/ 2, /*string at*/ 76, 0, 0, 0, 0, 0, 0})
    metafiles::put32(text, v);
  metafiles::put16(text, 'H');
  metafiles::put16(text, 'i');
  e.record(kEmrSetBkMode, {1}).record(kEmrSetTextColor, {0}).raw(kEmrExtTextOutW, text);
  const QImage image = draw(e.file(QRect(0, 0, 2540, 1270)));
  EXPECT_EQ(at(image, 60, 12), QColor(0, 0, 255));
  EXPECT_EQ(at(image, 84, 12), QColor(255, 0, 0));
  EXPECT_EQ(at(image, 20, 12), QColor(255, 255, 255));
  int ink = 0, strayInk = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const bool dark = qGray(image.pixel(x, y)) < 128;
      if (y >= 28 && x >= 4) ink += dark;
      // Top alignment hangs the glyphs below y 28, so rows above 26 stay light; the EMF+ record,
      // had it been played, would have darkened them.
      if (y < 26) strayInk += dark;
    }
  EXPECT_GT(ink, 5);
  EXPECT_EQ(strayInk, 0);
}

}  // namespace
