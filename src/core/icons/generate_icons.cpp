// Draws the pictures of the menus and buttons, the tray and the splash window. The PNGs it
// writes are committed beside it; run it again only to change a picture:
//   g++ -std=c++20 -fPIC generate_icons.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/gen
//   QT_QPA_PLATFORM=offscreen /tmp/gen src/core/icons
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <vector>

namespace {

// Colours shared by every picture; kInk draws the outlines.
const QColor kInk(40, 48, 64);
const QColor kBlue(46, 110, 200);
const QColor kGreen(52, 150, 70);
const QColor kRed(200, 50, 45);
const QColor kYellow(235, 190, 60);
const QColor kPaper(250, 250, 246);
const QColor kFolder(226, 176, 70);

using Draw = std::function<void(QPainter&)>;

// The default rectangle fits the 16 x 16 canvas. The half-unit coordinates centre a 1-wide pen on
// a pixel row so that the edges stay sharp. The top-right corner is cut 3 units down and across as
// a folded edge.
void document(QPainter& p, QRectF r = QRectF(3.5, 1.5, 9, 13)) {
  QPainterPath path;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - 3, r.top());
  path.lineTo(r.right(), r.top() + 3);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setPen(QPen(kInk, 1));
  p.setBrush(kPaper);
  p.drawPath(path);
}

// The lines are spaced 2 units apart, starting at top. Example: lines(p, 5, 5.5, 4, 5) draws at y
// 5.5, 7.5, 9.5 and 11.5, from x 5 to 10.
void lines(QPainter& p, qreal left, qreal top, int count, qreal width) {
  p.setPen(QPen(QColor(120, 130, 150), 1));
  for (int i = 0; i < count; ++i) p.drawLine(QPointF(left, top + 2 * i), QPointF(left + width, top + 2 * i));
}

void folder(QPainter& p, QRectF r = QRectF(1.5, 4.5, 13, 9)) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(kFolder.darker(115));
  // The tab spans from 2 above the body to 1 inside it, in a darker shade. The body is drawn
  // afterwards, so it covers the tab's lower edge.
  p.drawRect(QRectF(r.left(), r.top() - 2, 5, 3));
  p.setBrush(kFolder);
  p.drawRect(r);
}

// A paper body with a 3-unit title bar across its top in the given colour.
void window(QPainter& p, QRectF r, const QColor& title = kBlue) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(kPaper);
  p.drawRect(r);
  p.setBrush(title);
  p.drawRect(QRectF(r.left(), r.top(), r.width(), 3));
}

void disc(QPainter& p, const QColor& colour, const QString& letter) {
  p.setPen(QPen(colour.darker(130), 1));
  p.setBrush(colour);
  // The circle fills 1.5 to 14.5, and the letter is centred in white in a 14-unit box.
  p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  QFont font = p.font();
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, letter);
}

void cross(QPainter& p, QRectF r, const QColor& colour = kRed, qreal width = 2.2) {
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
  // The two diagonals of r.
  p.drawLine(r.topLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomLeft());
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, qreal width = 2) {
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to);
  // The line runs from the tip back to the tail. Both wings keep the tip as their start, take a
  // length of 4 and turn 35 degrees either side, so they point back along the shaft.
  const QLineF line(to, from);
  QLineF wing1 = line;
  wing1.setLength(4);
  wing1.setAngle(line.angle() + 35);
  QLineF wing2 = line;
  wing2.setLength(4);
  wing2.setAngle(line.angle() - 35);
  p.drawLine(wing1);
  p.drawLine(wing2);
}

void curvedArrow(QPainter& p, bool toLeft, const QColor& colour) {
  p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath path;
  // The two directions are mirror images about x = 8: the curve rises from the bottom, bends over
  // and ends at the filled head.
  if (toLeft) {
    path.moveTo(13, 12);
    path.cubicTo(13, 4, 6, 4, 3.5, 7.5);
  } else {
    path.moveTo(3, 12);
    path.cubicTo(3, 4, 10, 4, 12.5, 7.5);
  }
  p.drawPath(path);
  const QPointF tip = toLeft ? QPointF(3, 8) : QPointF(13, 8);
  p.setBrush(colour);
  QPolygonF head;
  if (toLeft)
    head << tip << QPointF(3, 3.5) << QPointF(7.5, 6.5);
  else
    head << tip << QPointF(13, 3.5) << QPointF(8.5, 6.5);
  p.drawPolygon(head);
}

void globe(QPainter& p, QRectF r = QRectF(1.5, 1.5, 13, 13)) {
  p.setPen(QPen(kBlue.darker(130), 1));
  p.setBrush(QColor(120, 180, 235));
  p.drawEllipse(r);
  p.setBrush(Qt::NoBrush);
  // A meridian half as wide as the globe and centred on it, plus the equator across the middle.
  p.drawEllipse(QRectF(r.center().x() - r.width() / 4, r.top(), r.width() / 2, r.height()));
  p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

void picture(QPainter& p, QRectF r) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(QColor(150, 200, 240));
  p.drawRect(r);
  // The hill and the sun are filled without outlines; the hill starts half a unit in from the left
  // edge.
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  QPolygonF hill;
  hill << QPointF(r.left() + 0.5, r.bottom()) << QPointF(r.left() + r.width() * 0.4, r.top() + r.height() * 0.45)
       << QPointF(r.left() + r.width() * 0.65, r.top() + r.height() * 0.7)
       << QPointF(r.right() - 1, r.top() + r.height() * 0.5) << QPointF(r.right(), r.bottom());
  p.drawPolygon(hill);
  p.setBrush(kYellow);
  // A sun of radius 1.5, set 3 units in from the top-right corner.
  p.drawEllipse(QPointF(r.right() - 3, r.top() + 3), 1.5, 1.5);
}

void magnifier(QPainter& p, QPointF centre, qreal radius) {
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(QColor(200, 230, 255, 200));
  p.drawEllipse(centre, radius, radius);
  p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
  // The handle starts at about the lens rim and runs out to 1.8 radii. Example: centre 6.5 and
  // radius 4.5 give a handle from (9.65, 9.65) to (14.6, 14.6).
  p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7), centre + QPointF(radius * 1.8, radius * 1.8));
}

void text(QPainter& p, QRectF r, const QString& value, int pixelSize, const QColor& colour = kInk) {
  QFont font = p.font();
  font.setPixelSize(pixelSize);
  font.setBold(true);
  // The font and pen stay set on the painter, so later drawing in the same picture inherits them.
  p.setFont(font);
  p.setPen(colour);
  p.drawText(r, Qt::AlignCenter, value);
}

void clipboard(QPainter& p, QRectF r) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(QColor(180, 130, 70));
  p.drawRect(r);
  p.setBrush(kPaper);
  // The paper is inset 2 units on three sides and 1 at the bottom; the clip is 4 wide, centred on
  // the board's top edge.
  p.drawRect(r.adjusted(2, 2, -2, -1));
  p.setBrush(QColor(170, 170, 180));
  p.drawRect(QRectF(r.center().x() - 2, r.top() - 1, 4, 2));
}

void disk(QPainter& p, QRectF r) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(kBlue);
  p.drawRect(r);
  p.setBrush(kPaper);
  // The label covers the top 40 % of the disk, inset 1.5 units on each side.
  p.drawRect(QRectF(r.left() + 1.5, r.top(), r.width() - 3, r.height() * 0.4));
}

void triangle(QPainter& p, bool toLeft) {
  p.setPen(QPen(kBlue.darker(130), 1));
  p.setBrush(kBlue);
  QPolygonF shape;
  // The two triangles mirror each other about x = 8 and point left or right.
  if (toLeft)
    shape << QPointF(11.5, 2) << QPointF(3, 8) << QPointF(11.5, 14);
  else
    shape << QPointF(4.5, 2) << QPointF(13, 8) << QPointF(4.5, 14);
  p.drawPolygon(shape);
}

// One output picture: the PNG name without ".png", and the code that draws it.
struct Picture {
  const char* file;
  Draw draw;
};

// Each picture draws in 16 x 16 units on its own fresh painter; the name becomes the file name.
std::vector<Picture> menuPictures() {
  return {
      {"01-about", [](QPainter& p) { disc(p, kBlue, QStringLiteral("?")); }},
      {"02-website", [](QPainter& p) { globe(p); }},
      {"03-restore",
       [](QPainter& p) {
         // The back window is drawn first, so the front one overlaps it.
         window(p, QRectF(5.5, 1.5, 9, 8));
         window(p, QRectF(1.5, 6.5, 9, 8));
       }},
      {"04-close", [](QPainter& p) { cross(p, QRectF(3.5, 3.5, 9, 9)); }},
      {"05-hide",
       [](QPainter& p) {
         // An arrow pointing down onto a bar at the bottom.
         arrow(p, QPointF(8, 1.5), QPointF(8, 10), kBlue);
         p.setPen(QPen(kInk, 1));
         p.setBrush(QColor(170, 180, 200));
         p.drawRect(QRectF(1.5, 11.5, 13, 3));
       }},
      {"06-properties",
       [](QPainter& p) {
         document(p);
         p.setPen(QPen(kGreen, 1.5));
         // Three short green strokes at rows 5, 8 and 11, beside three text lines.
         for (int i = 0; i < 3; ++i) p.drawLine(QPointF(5, 5 + 3 * i), QPointF(6.5, 6.5 + 3 * i));
         lines(p, 8, 5.5, 3, 3);
       }},
      {"07-show", [](QPainter& p) { picture(p, QRectF(1.5, 2.5, 13, 11)); }},
      {"08-save",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1));
         p.setBrush(kBlue);
         p.drawRect(QRectF(1.5, 1.5, 13, 13));
         p.setBrush(kPaper);
         // A paper strip at the top and a grey plate at the bottom of a blue square.
         p.drawRect(QRectF(3.5, 1.5, 9, 5));
         p.setBrush(QColor(200, 200, 210));
         p.drawRect(QRectF(4.5, 9.5, 7, 5));
       }},
      {"09-print",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1));
         p.setBrush(kPaper);
         // A sheet going in at the top, the printer body, and a sheet coming out below.
         p.drawRect(QRectF(4.5, 1.5, 7, 5));
         p.setBrush(QColor(150, 155, 170));
         p.drawRect(QRectF(1.5, 6.5, 13, 5));
         p.setBrush(kPaper);
         p.drawRect(QRectF(4.5, 9.5, 7, 5));
       }},
      {"10-search", [](QPainter& p) { magnifier(p, QPointF(6.5, 6.5), 4.5); }},
      {"11-copy",
       [](QPainter& p) {
         document(p, QRectF(1.5, 1.5, 8, 10));
         // The second sheet is drawn last and lies over the first.
         document(p, QRectF(6.5, 4.5, 8, 10));
       }},
      {"12-paste",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1));
         p.setBrush(QColor(180, 130, 70));
         // The board and clip are drawn here at fixed coordinates, in the same colours as
         // clipboard(), with a sheet over them.
         p.drawRect(QRectF(2.5, 2.5, 10, 12));
         p.setBrush(QColor(170, 170, 180));
         p.drawRect(QRectF(5.5, 1.5, 4, 2));
         document(p, QRectF(6.5, 6.5, 8, 8));
       }},
      {"13-refresh",
       [](QPainter& p) {
         p.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::RoundCap));
         p.setBrush(Qt::NoBrush);
         // Angles are in sixteenths of a degree: the arc starts at the top and turns 270 degrees
         // counter-clockwise, which leaves the top-right quarter open. The filled head at the top
         // points right.
         p.drawArc(QRectF(2.5, 2.5, 11, 11), 90 * 16, 270 * 16);
         p.setBrush(kGreen);
         QPolygonF head;
         head << QPointF(8, 0.5) << QPointF(12, 3) << QPointF(8, 5.5);
         p.setPen(Qt::NoPen);
         p.drawPolygon(head);
       }},
      {"14-delete",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1));
         p.setBrush(QColor(190, 195, 205));
         p.drawRect(QRectF(3.5, 4.5, 9, 10));
         // The body and then the lid, with three ribs at x 6, 8 and 10.
         p.drawRect(QRectF(2.5, 2.5, 11, 2));
         p.setPen(QPen(kInk, 1));
         for (int x : {6, 8, 10}) p.drawLine(QPointF(x, 6.5), QPointF(x, 12.5));
       }},
      {"15-explore",
       [](QPainter& p) {
         folder(p);
         // A magnifier of radius 3 over the folder's lower right part.
         magnifier(p, QPointF(9.5, 9), 3);
       }},
      {"16-play",
       [](QPainter& p) {
         p.setPen(QPen(kGreen.darker(130), 1));
         p.setBrush(kGreen);
         QPolygonF triangle;
         // A local polygon; the triangle() helper is not used here.
         triangle << QPointF(4, 2) << QPointF(13.5, 8) << QPointF(4, 14);
         p.drawPolygon(triangle);
       }},
      {"17-newWin",
       [](QPainter& p) {
         window(p, QRectF(1.5, 1.5, 11, 10));
         // A green "+" in the window's lower right.
         text(p, QRectF(7, 7, 9, 9), QStringLiteral("+"), 12, kGreen);
       }},
      {"18-minAllWin",
       [](QPainter& p) {
         window(p, QRectF(3.5, 1.5, 11, 9));
         window(p, QRectF(1.5, 3.5, 11, 9));
         p.setPen(QPen(kInk, 2));
         // A bar along the bottom beneath two stacked windows.
         p.drawLine(QPointF(3, 14), QPointF(13, 14));
       }},
      {"19-closeAllWin",
       [](QPainter& p) {
         window(p, QRectF(3.5, 1.5, 11, 9));
         window(p, QRectF(1.5, 3.5, 11, 9));
         // A smaller, thinner cross over the lower right.
         cross(p, QRectF(8.5, 9.5, 5, 5), kRed, 1.8);
       }},
      {"20-undo", [](QPainter& p) { curvedArrow(p, true, kBlue); }},
      {"21-redo", [](QPainter& p) { curvedArrow(p, false, kBlue); }},
      {"22-update",
       [](QPainter& p) {
         p.setPen(QPen(kGreen.darker(130), 1));
         p.setBrush(QColor(200, 235, 200));
         p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
         // A downward arrow inside a pale green disc.
         arrow(p, QPointF(8, 3.5), QPointF(8, 12), kGreen);
       }},
      {"23-resize",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1, Qt::DashLine));
         p.setBrush(Qt::NoBrush);
         p.drawRect(QRectF(1.5, 1.5, 13, 13));
         // A dashed frame with an arrow pointing up and to the right across it.
         arrow(p, QPointF(4, 12), QPointF(12, 4), kBlue, 1.6);
       }},
      {"24-set-path",
       [](QPainter& p) {
         folder(p);
         arrow(p, QPointF(4, 9), QPointF(12, 9), kGreen);
       }},
      {"25-rename",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1));
         p.setBrush(kPaper);
         p.drawRect(QRectF(0.5, 4.5, 15, 7));
         // "ab" at 8 pixels in the left part of the box, and a blue upright line at the right.
         text(p, QRectF(0, 4, 11, 8), QStringLiteral("ab"), 8);
         p.setPen(QPen(kBlue, 1));
         p.drawLine(QPointF(12.5, 2.5), QPointF(12.5, 13.5));
       }},
      {"26-crypt",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1.5));
         p.setBrush(Qt::NoBrush);
         // The upper half of an ellipse forms the shackle, with short legs below it. The yellow
         // body is drawn last and covers the ends of the legs.
         p.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
         p.drawLine(QPointF(4.5, 6), QPointF(4.5, 7.5));
         p.drawLine(QPointF(11.5, 6), QPointF(11.5, 7.5));
         p.setPen(QPen(kInk, 1));
         p.setBrush(kYellow);
         p.drawRect(QRectF(2.5, 7.5, 11, 7));
       }},
      {"27-exif-data",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1));
         p.setBrush(QColor(90, 95, 110));
         // A dark body with a raised block on top and a light circle in the middle.
         p.drawRect(QRectF(1.5, 4.5, 13, 9));
         p.drawRect(QRectF(5.5, 2.5, 5, 2));
         p.setBrush(QColor(150, 200, 240));
         p.drawEllipse(QPointF(8, 9), 3, 3);
       }},
      {"28-info", [](QPainter& p) { disc(p, kBlue, QStringLiteral("i")); }},
      {"29-newFolder",
       [](QPainter& p) {
         folder(p);
         text(p, QRectF(6, 5, 10, 10), QStringLiteral("+"), 12, kGreen);
       }},
      {"30-readme",
       [](QPainter& p) {
         document(p);
         lines(p, 5, 5.5, 4, 5);
       }},
      {"31-email",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1));
         p.setBrush(kPaper);
         p.drawRect(QRectF(1.5, 3.5, 13, 9));
         p.drawLine(QPointF(1.5, 3.5), QPointF(8, 9));
         p.drawLine(QPointF(14.5, 3.5), QPointF(8, 9));
       }},
      {"32-donation",
       [](QPainter& p) {
         QPainterPath heart;
         // Four cubic curves start and end at the bottom point (8, 14). Their control points
         // mirror about x = 8, for example (1, 9) and (15, 9), so the shape is symmetric.
         heart.moveTo(8, 14);
         heart.cubicTo(1, 9, 0, 4, 4, 2.5);
         heart.cubicTo(6, 2, 7.5, 3, 8, 5);
         heart.cubicTo(8.5, 3, 10, 2, 12, 2.5);
         heart.cubicTo(16, 4, 15, 9, 8, 14);
         p.setPen(QPen(kRed.darker(130), 1));
         p.setBrush(kRed);
         p.drawPath(heart);
       }},
      {"33-filename",
       [](QPainter& p) {
         document(p);
         // A blue "A" over the sheet.
         text(p, QRectF(3, 4, 10, 10), QStringLiteral("A"), 9, kBlue);
       }},
      {"34-filenamepath",
       [](QPainter& p) {
         // A smaller folder; its tab stays 5 units wide, as folder() fixes it.
         folder(p, QRectF(0.5, 6.5, 9, 8));
         document(p, QRectF(7.5, 1.5, 7, 10));
       }},
      {"35-filepath",
       [](QPainter& p) {
         folder(p, QRectF(0.5, 6.5, 9, 8));
         folder(p, QRectF(6.5, 3.5, 9, 7));
       }},
      {"36-htmltag", [](QPainter& p) { text(p, QRectF(0, 0, 16, 16), QStringLiteral("<>"), 11, kBlue); }},
      {"37-selectAll",
       [](QPainter& p) {
         p.setPen(QPen(kBlue, 1, Qt::DotLine));
         // A dotted frame over a translucent blue fill (alpha 60).
         p.setBrush(QColor(46, 110, 200, 60));
         p.drawRect(QRectF(1.5, 1.5, 13, 13));
       }},
      {"38-visualEffects",
       [](QPainter& p) {
         QPolygonF star;
         // Ten points alternate between radius 7 and 2.8 around (8, 8.5), 36 degrees apart,
         // starting straight up because y grows downward. Example: i = 0 gives (8, 1.5).
         for (int i = 0; i < 10; ++i) {
           const qreal radius = i % 2 ? 2.8 : 7;
           const qreal angle = -M_PI / 2 + i * M_PI / 5;
           star << QPointF(8 + radius * std::cos(angle), 8.5 + radius * std::sin(angle));
         }
         p.setPen(QPen(kYellow.darker(140), 1));
         p.setBrush(kYellow);
         p.drawPolygon(star);
       }},
      {"39-setWallpaper",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1));
         p.setBrush(QColor(90, 95, 110));
         p.drawRect(QRectF(0.5, 1.5, 15, 10));
         // A small picture on a dark screen, with a bar below it as the stand.
         picture(p, QRectF(2, 3, 12, 7));
         p.setPen(QPen(kInk, 2));
         p.drawLine(QPointF(5, 14), QPointF(11, 14));
       }},
      {"40-openPb",
       [](QPainter& p) {
         p.setPen(QPen(QColor(150, 100, 50), 2.5, Qt::SolidLine, Qt::RoundCap));
         // A brown handle running from the top right to the middle, then a red curved tip below
         // it.
         p.drawLine(QPointF(13.5, 2.5), QPointF(7, 9));
         p.setPen(QPen(kInk, 1));
         p.setBrush(kRed);
         QPainterPath tip;
         tip.moveTo(7.5, 8);
         tip.cubicTo(4, 7, 2, 11, 1.5, 14.5);
         tip.cubicTo(5, 14, 9, 12, 8.5, 9);
         p.drawPath(tip);
       }},
      {"41-iconExtr",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1));
         const QColor colours[] = {kRed, kGreen, kBlue, kYellow};
         for (int i = 0; i < 4; ++i) {
           p.setBrush(colours[i]);
           // A 2 x 2 grid: i % 2 picks the column and i / 2 the row, 7 units apart. Example: i = 3
           // puts a 6-unit square at (8.5, 8.5).
           p.drawRect(QRectF(1.5 + (i % 2) * 7, 1.5 + (i / 2) * 7, 6, 6));
         }
       }},
      {"42-webimage",
       [](QPainter& p) {
         globe(p, QRectF(0.5, 0.5, 10, 10));
         // A smaller globe at the top left, with a picture over its lower right.
         picture(p, QRectF(6.5, 7.5, 9, 7));
       }},
      {"43-colorpicker",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
         // A thick stroke at the top right, a light body that narrows to the lower left, and a red
         // drop at its tip.
         p.drawLine(QPointF(12, 4), QPointF(10, 6));
         p.setPen(QPen(kInk, 1));
         p.setBrush(QColor(200, 220, 240));
         QPolygonF body;
         body << QPointF(9, 4.5) << QPointF(11.5, 7) << QPointF(4, 14.5) << QPointF(1.5, 14.5) << QPointF(1.5, 12);
         p.drawPolygon(body);
         p.setBrush(kRed);
         p.drawEllipse(QPointF(3, 13), 1.5, 1.5);
       }},
  };
}

// Buttons whose meaning no menu picture has.
std::vector<Picture> buttonPictures() {
  return {
      {"b-previous", [](QPainter& p) { triangle(p, true); }},
      {"b-next", [](QPainter& p) { triangle(p, false); }},
      {"b-stop",
       [](QPainter& p) {
         p.setPen(QPen(kRed.darker(130), 1));
         p.setBrush(kRed);
         // A filled red square.
         p.drawRect(QRectF(3.5, 3.5, 9, 9));
       }},
      {"b-cut",
       [](QPainter& p) {
         // Scissors: two blades crossing above two rings.
         p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(4.5, 1.5), QPointF(10.5, 10));
         p.drawLine(QPointF(11.5, 1.5), QPointF(5.5, 10));
         p.setPen(QPen(kRed, 1.5));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QPointF(4.5, 12.5), 2.5, 2.5);
         p.drawEllipse(QPointF(11.5, 12.5), 2.5, 2.5);
       }},
      {"b-folderUp",
       [](QPainter& p) {
         folder(p, QRectF(1.5, 6.5, 13, 8));
         // The arrow starts on the folder and points up past its top.
         arrow(p, QPointF(8, 13), QPointF(8, 1.5), kGreen);
       }},
      {"b-openWith",
       [](QPainter& p) {
         document(p, QRectF(1.5, 3.5, 8, 11));
         lines(p, 3.5, 7.5, 3, 4);
         // A sheet with text lines and a green arrow leaving it towards the top right.
         arrow(p, QPointF(7, 10), QPointF(14, 2.5), kGreen);
       }},
      {"b-clipboardToFile",
       [](QPainter& p) {
         clipboard(p, QRectF(0.5, 1.5, 9, 11));
         disk(p, QRectF(8.5, 8.5, 7, 7));
         // The arrow runs from the board towards the disk; the next picture swaps the sides and
         // the direction.
         arrow(p, QPointF(5, 5), QPointF(11, 7.5), kGreen, 1.6);
       }},
      {"b-fileToClipboard",
       [](QPainter& p) {
         clipboard(p, QRectF(6.5, 1.5, 9, 11));
         disk(p, QRectF(0.5, 8.5, 7, 7));
         arrow(p, QPointF(4, 8), QPointF(10, 5), kGreen, 1.6);
       }},
      {"b-thumbnails",
       [](QPainter& p) {
         // The same 2 x 2 grid as the four squares above, filled with small pictures.
         for (int i = 0; i < 4; ++i) picture(p, QRectF(1.5 + (i % 2) * 7, 1.5 + (i / 2) * 7, 6, 6));
       }},
      {"b-folderPictures",
       [](QPainter& p) {
         folder(p, QRectF(0.5, 4.5, 12, 10));
         // The picture overlaps the folder's upper right.
         picture(p, QRectF(6.5, 1.5, 9, 8));
       }},
  };
}

QImage canvas(int size) {
  // Premultiplied ARGB filled transparent, so antialiased edges blend into transparency.
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

void save(const QImage& image, const QString& folder, const QString& name) {
  // Writes the file as folder/name.png.
  image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG");
}

// The tray's ready picture is the large-view button's picture; busy shows an hourglass.
void trayPictures(const QString& folder) {
  QImage ready = canvas(32);
  {
    QPainter p(&ready);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling by 2 lets the 16-unit drawing code fill the 32-pixel canvas; the ready picture is
    // the 07-show drawing at double size.
    p.scale(2, 2);
    picture(p, QRectF(1.5, 2.5, 13, 11));
  }
  save(ready, folder, QStringLiteral("tray-ready"));
  QImage busy = canvas(32);
  {
    QPainter p(&busy);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kYellow);
    QPolygonF glass;
    // Six points forming two triangles that meet at a narrow waist, from x 7.2 to 8.8, at y 8.
    glass << QPointF(3.5, 1.5) << QPointF(12.5, 1.5) << QPointF(8.8, 8) << QPointF(12.5, 14.5) << QPointF(3.5, 14.5)
          << QPointF(7.2, 8);
    p.drawPolygon(glass);
  }
  save(busy, folder, QStringLiteral("tray-busy"));
}

// The arrows of an up-down control under the advanced style's flat face: a style sheet that
// draws a box's border draws no arrows of the style's own.
void spinArrows(const QString& folder) {
  for (const bool up : {true, false}) {
    QImage arrow = canvas(7);
    // Arrows are 7 wide and 4 high; copy yields the 7 x 4 image in the canvas's format.
    arrow = arrow.copy(0, 0, 7, 4);
    arrow.fill(Qt::transparent);
    QPainter p(&arrow);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    QPolygonF shape;
    // Up puts the base on the bottom edge and the tip at the top centre (3.5); down mirrors it.
    if (up)
      shape << QPointF(0, 4) << QPointF(3.5, 0) << QPointF(7, 4);
    else
      shape << QPointF(0, 0) << QPointF(3.5, 4) << QPointF(7, 0);
    p.drawPolygon(shape);
    // The painter must end before the save, as it lives until the end of the loop body.
    p.end();
    save(arrow, folder, up ? QStringLiteral("spin-up") : QStringLiteral("spin-down"));
  }
}

// The splash and about picture: the program's name over a soft landscape.
void splashPicture(const QString& folder) {
  // An opaque 488 x 283 image on white; the sky gradient fills the top 180 rows, from blue at the
  // top to pale at y 180.
  QImage splash(488, 283, QImage::Format_RGB32);
  splash.fill(Qt::white);
  QPainter p(&splash);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 180);
  sky.setColorAt(0, QColor(120, 170, 230));
  sky.setColorAt(1, QColor(235, 243, 252));
  p.fillRect(QRect(0, 0, 488, 180), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 160, 95));
  QPainterPath hills;
  // The hills are closed along y 180, so the white below the sky band stays white.
  hills.moveTo(0, 180);
  hills.cubicTo(120, 110, 220, 170, 300, 140);
  hills.cubicTo(380, 110, 440, 130, 488, 120);
  hills.lineTo(488, 180);
  hills.closeSubpath();
  p.drawPath(hills);
  p.setBrush(QColor(250, 215, 90));
  p.drawEllipse(QPointF(400, 55), 22, 22);
  QFont font = p.font();
  font.setPixelSize(44);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(30, 45, 80));
  // The title is centred in the band from y 40 to 110, above the sun and the hills.
  p.drawText(QRect(0, 40, 488, 70), Qt::AlignCenter, QStringLiteral("Glimmerpane"));
  p.end();
  save(splash, folder, QStringLiteral("splash"));
}

}  // namespace

int main(int argc, char** argv) {
  // QGuiApplication must exist before any painting, because drawText needs fonts. The header
  // comment runs this program with the offscreen platform.
  QGuiApplication app(argc, argv);
  // The output folder is the first argument, or else the current directory.
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
  std::vector<Picture> pictures = menuPictures();
  // Button pictures are moved in after the menu pictures, so both are drawn by the same loop.
  for (Picture& picture : buttonPictures()) pictures.push_back(std::move(picture));
  for (const Picture& picture : pictures) {
    // Each picture gets a fresh canvas and painter, so pen, brush and font do not carry over from
    // the previous picture.
    QImage image = canvas(16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    picture.draw(painter);
    painter.end();
    save(image, folder, QString::fromLatin1(picture.file));
  }
  trayPictures(folder);
  spinArrows(folder);
  splashPicture(folder);
  // Returns 0 whatever the saves reported.
  return 0;
}
