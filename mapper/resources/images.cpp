/*
 * Draws the tool-bar strip, the icons and the drag cursor with QPainter. Glyph functions work in
 * 16 x 16 design units on a Canvas, which scales them to the wanted size and turns their colours
 * to grey for the disabled state. For the tool bar, DrawToolGlyph picks the glyph of a row,
 * ToolbarButton puts it on a button face and ToolbarStrip tiles the faces into one image, which is
 * built once and kept. Icons go through IconOf, which renders a glyph afresh at each size; the
 * drag cursor is painted directly in pixels.
 */
#include "mapper/resources/images.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace res {
namespace {

// The colours of the classic 16-colour palette, so the pictures stay in that style.
const QColor kBlack(0, 0, 0);
const QColor kDarkGrey(128, 128, 128);
const QColor kGrey(192, 192, 192);
const QColor kWhite(255, 255, 255);
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kDarkRed(128, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kTeal(0, 128, 128);
const QColor kOlive(128, 128, 0);
const QColor kYellow(255, 255, 0);

// What a glyph is drawn into: a square of `size` pixels at the painter's origin,
// and whether it is the disabled (greyed) variant.
struct Canvas {
  QPainter& p;
  double size;
  bool disabled;

  // Glyph colours pass through here so that a disabled picture holds greys only. Red has a qGray
  // of 87 and becomes dark grey; yellow has 215 and becomes light grey, the colour of the button
  // face.
  QColor ink(const QColor& c) const {
    if (!disabled) return c;
    // Greyed out: dark colours become dark grey, light ones light grey.
    return qGray(c.rgb()) < 160 ? kDarkGrey : kGrey;
  }
  double at(double unit) const { return unit * size / 16.0; }  // glyphs are designed on 16 x 16
  QRectF rect(double x, double y, double w, double h) const {
    return {at(x), at(y), at(w), at(h)};
  }
  void fill(const QRectF& r, const QColor& c) const { p.fillRect(r, ink(c)); }
  // Takes a rectangle already scaled by rect(), as fill does, while polygon and line scale their
  // own units. The outline stays one pixel wide at every size.
  void box(const QRectF& r, const QColor& face, const QColor& edge) const {
    p.setPen(QPen(ink(edge), 1));
    p.setBrush(ink(face));
    p.drawRect(r);
  }
  void polygon(std::initializer_list<QPointF> units, const QColor& face, const QColor& edge) const {
    QPolygonF poly;
    for (const QPointF& u : units) poly << QPointF(at(u.x()), at(u.y()));
    p.setPen(QPen(ink(edge), 1));
    p.setBrush(ink(face));
    p.drawPolygon(poly);
  }
  // The width is in design units too, so a stroke of 2 is 4 pixels wide at size 32. Round caps
  // reach half the width past both ends.
  void line(double x1, double y1, double x2, double y2, const QColor& c, double width) const {
    p.setPen(QPen(ink(c), at(width), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(at(x1), at(y1)), QPointF(at(x2), at(y2)));
  }
};

void Folder(const Canvas& c, const QColor& face) {
  c.polygon({{1, 4}, {6, 4}, {7, 5}, {14, 5}, {14, 13}, {1, 13}}, face, kBlack);
}

void Cylinder(const Canvas& c) {  // a database drum
  c.p.setPen(QPen(c.ink(kBlack), 1));
  c.p.setBrush(c.ink(kTeal));
  c.p.drawRect(c.rect(3, 4, 10, 9));
  c.p.drawEllipse(c.rect(3, 11, 10, 4));
  // The pen-less rectangle covers the upper arc of the bottom ellipse and leaves its front curve.
  // It is inset by half a unit to spare the side outlines. The lid comes last so that it lies over
  // the body's top edge.
  c.p.setPen(Qt::NoPen);
  c.p.drawRect(c.rect(3.5, 4, 9, 9));
  c.p.setPen(QPen(c.ink(kBlack), 1));
  c.p.setBrush(c.ink(kWhite));
  c.p.drawEllipse(c.rect(3, 2, 10, 4));
}

void Page(const Canvas& c) {
  c.polygon({{3, 1}, {10, 1}, {13, 4}, {13, 15}, {3, 15}}, kWhite, kBlack);
  for (double y = 6; y <= 12; y += 2) c.line(5, y, 11, y, kDarkGrey, 0.8);
}

void Arrow(const Canvas& c, double x1, double y1, double x2, double y2, const QColor& col) {
  c.line(x1, y1, x2, y2, col, 2);
  // Head: two short strokes back from the tip.
  const double dx = x2 - x1, dy = y2 - y1;
  // The floor of 1 avoids a division by zero when both ends coincide.
  const double len = std::max(1.0, std::hypot(dx, dy));
  // Each head stroke goes 3 units back along this direction and 2.5 to one side. For the arrow
  // from (8, 15) to (8, 2) the direction is (0, -1), and the strokes end at (5.5, 5) and (10.5,
  // 5).
  const double ux = dx / len, uy = dy / len;
  c.line(x2, y2, x2 - 3 * ux + 2.5 * uy, y2 - 3 * uy - 2.5 * ux, col, 2);
  c.line(x2, y2, x2 - 3 * ux - 2.5 * uy, y2 - 3 * uy + 2.5 * ux, col, 2);
}

void Grid(const Canvas& c, int highlightColumn) {
  c.box(c.rect(1, 2, 14, 12), kWhite, kBlack);
  c.fill(c.rect(1.5, 2.5, 13, 2.5), kNavy);
  // Columns count from 0, and -1 means no highlight. Column 1 starts at 1.5 + 4.5 = 6 and ends at
  // 10, between the dividers at 5.7 and 10.3.
  if (highlightColumn >= 0) c.fill(c.rect(1.5 + highlightColumn * 4.5, 5, 4, 8.5), kYellow);
  for (double y = 7; y < 14; y += 3) c.line(1, y, 15, y, kDarkGrey, 0.6);
  c.line(5.7, 2, 5.7, 14, kDarkGrey, 0.6);
  c.line(10.3, 2, 10.3, 14, kDarkGrey, 0.6);
}

void Person(const Canvas& c) {
  c.p.setPen(QPen(c.ink(kBlack), 1));
  c.p.setBrush(c.ink(kOlive));
  c.p.drawEllipse(c.rect(5, 1, 6, 6));
  c.p.setBrush(c.ink(kBlue));
  // Angles are in sixteenths of a degree, so this is the upper half of an ellipse spanning y 8 to
  // 22: shoulders cut flat at y 15.
  c.p.drawChord(c.rect(2, 8, 12, 14), 0, 180 * 16);
}

void Key(const Canvas& c) {
  c.p.setPen(QPen(c.ink(kBlack), 1));
  c.p.setBrush(c.ink(kYellow));
  c.p.drawEllipse(c.rect(1, 4, 7, 7));
  c.line(7, 7.5, 15, 7.5, kOlive, 2);
  c.line(13, 7.5, 13, 11, kOlive, 2);
  c.line(10.5, 7.5, 10.5, 10, kOlive, 2);
  c.fill(c.rect(3.5, 6.5, 2, 2), kBlack);
}

void QuestionMark(const Canvas& c) {
  QPainterPath path;
  path.moveTo(c.at(4.5), c.at(5));
  // The arc runs clockwise from the left of its box over the top and the right side to the bottom
  // point (8, 7.5), where the stem begins.
  path.arcTo(c.rect(4.5, 1.5, 7, 6), 180, -270);
  path.lineTo(c.at(8), c.at(10));
  c.p.setPen(QPen(c.ink(kNavy), c.at(2.2), Qt::SolidLine, Qt::FlatCap));
  c.p.setBrush(Qt::NoBrush);
  c.p.drawPath(path);
  c.fill(c.rect(6.9, 12, 2.2, 2.2), kNavy);
}

// One picture per tool-bar row, in the order of the buttons' first image cells.
void DrawToolGlyph(const Canvas& c, int row) {
  switch (row) {
    case 0:  // open a repository
      Cylinder(c);
      Arrow(c, 15, 15, 10, 10, kGreen);
      break;
    case 1:  // close a repository
      Cylinder(c);
      c.line(9, 9, 15, 15, kRed, 2);
      c.line(15, 9, 9, 15, kRed, 2);
      break;
    case 2:  // import an external file
      Page(c);
      Arrow(c, 0, 8, 8, 8, kGreen);
      break;
    case 3:  // generate USE statements
      Page(c);
      Arrow(c, 8, 10, 16, 10, kBlue);
      break;
    case 4:  // exit
      c.box(c.rect(2, 1, 8, 14), kOlive, kBlack);
      c.fill(c.rect(7, 7, 1.5, 1.5), kYellow);
      Arrow(c, 8, 8, 15.5, 8, kRed);
      break;
    case 5:  // create
      Page(c);
      c.line(11, 8, 11, 15, kGreen, 2.4);
      c.line(7.5, 11.5, 14.5, 11.5, kGreen, 2.4);
      break;
    case 6:  // delete
      c.line(3, 3, 13, 13, kRed, 3);
      c.line(13, 3, 3, 13, kRed, 3);
      break;
    case 7:  // move a column up
      Arrow(c, 8, 15, 8, 2, kNavy);
      break;
    case 8:  // move a column down
      Arrow(c, 8, 1, 8, 14, kNavy);
      break;
    case 9:  // owners
      Person(c);
      break;
    case 10:  // tables
      Grid(c, -1);
      break;
    case 11:  // columns
      Grid(c, 1);
      break;
    case 12:  // help
      QuestionMark(c);
      break;
    case 13:  // spare row, no button uses it
      break;
    case 14:  // indexes
      Key(c);
      break;
  }
}

// A button face: raised (up and disabled) or sunken (down), the glyph inside.
QImage ToolbarButton(int row, int state) {
  QImage cell(kToolbarCellWidth, kToolbarCellHeight, QImage::Format_RGB32);
  cell.fill(kGrey);
  QPainter p(&cell);
  const int w = kToolbarCellWidth, h = kToolbarCellHeight;
  const bool down = state == 1;
  p.setPen(down ? kDarkGrey : kWhite);
  // The top and left lines stop one pixel short, which leaves the shared corners to the bottom and
  // right lines.
  p.drawLine(0, 0, w - 2, 0);
  p.drawLine(0, 0, 0, h - 2);
  p.setPen(down ? kWhite : kBlack);
  p.drawLine(0, h - 1, w - 1, h - 1);
  p.drawLine(w - 1, 0, w - 1, h - 1);
  if (!down) {
    p.setPen(kDarkGrey);
    p.drawLine(1, h - 2, w - 2, h - 2);
    p.drawLine(w - 2, 1, w - 2, h - 2);
  }
  p.setRenderHint(QPainter::Antialiasing, false);
  // A 16-pixel glyph centred in a 24 x 22 cell leaves 4 pixels on the left and 3 above; the
  // pressed face moves it one pixel right and down.
  p.translate(down ? 5 : 4, down ? 4 : 3);
  DrawToolGlyph(Canvas{p, 16, state == 2}, row);
  return cell;
}

QImage ToolbarStrip() {
  QImage strip(kToolbarColumns * kToolbarCellWidth, kToolbarRows * kToolbarCellHeight,
               QImage::Format_RGB32);
  // The new image has undefined pixels but needs no fill, because the cells cover all of its 3 *
  // 24 by 15 * 22 pixels.
  QPainter p(&strip);
  for (int row = 0; row < kToolbarRows; ++row) {
    for (int state = 0; state < kToolbarColumns; ++state) {
      p.drawImage(state * kToolbarCellWidth, row * kToolbarCellHeight, ToolbarButton(row, state));
    }
  }
  return strip;
}

using GlyphFn = void (*)(const Canvas&);

QImage IconImage(int size, GlyphFn glyph) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  glyph(Canvas{p, double(size), false});
  return image;
}

QIcon IconOf(GlyphFn glyph) {
  QIcon icon;
  // Each size is drawn from the glyph itself, so the small icon is not a shrunken large one.
  for (int size : {16, 32}) icon.addPixmap(QPixmap::fromImage(IconImage(size, glyph)));
  return icon;
}

void DbdFolder(const Canvas& c) {  // a yellow folder marked with a segment tree
  Folder(c, kYellow);
  c.box(c.rect(6, 6.5, 3, 2), kRed, kBlack);
  c.line(7.5, 8.5, 7.5, 9.5, kBlack, 0.8);
  c.line(4.5, 9.5, 10.5, 9.5, kBlack, 0.8);
  c.box(c.rect(3, 10, 3, 2), kNavy, kBlack);
  c.box(c.rect(9, 10, 3, 2), kNavy, kBlack);
}

void SchemaFolder(const Canvas& c) {  // a yellow folder marked IDMS IDD
  Folder(c, kYellow);
  c.box(c.rect(3, 6.5, 9, 5), kWhite, kBlack);
  QFont font;
  // 2.6 units give 2 pixels at size 16 and 5 at size 32; the floor of 1 keeps the size positive,
  // as setPixelSize requires.
  font.setPixelSize(std::max(1, static_cast<int>(c.at(2.6))));
  font.setBold(true);
  c.p.setFont(font);
  c.p.setPen(c.ink(kNavy));
  c.p.drawText(c.rect(3, 6.5, 9, 2.6), Qt::AlignCenter, QStringLiteral("IDMS"));
  c.p.setPen(c.ink(kDarkRed));
  c.p.drawText(c.rect(3, 9, 9, 2.6), Qt::AlignCenter, QStringLiteral("IDD"));
}

void ProgramGlyph(const Canvas& c) {  // a drum with a map pointer over it
  Cylinder(c);
  c.polygon({{8, 5}, {11, 9}, {8, 15}, {5, 9}}, kRed, kDarkRed);
  c.p.setBrush(c.ink(kWhite));
  c.p.drawEllipse(c.rect(7, 7.5, 2, 2));
}

}  // namespace

QPixmap LoadResBitmap(int id) {
  if (id != kToolbarBitmap) return {};
  // Built on the first request, not at program start, because a QPixmap needs the running
  // application. Callers get copies that share its pixels.
  static const QPixmap strip = QPixmap::fromImage(ToolbarStrip());
  return strip;
}

QPixmap ToolbarCell(const QPixmap& strip, int cell) {
  if (cell < 0 || cell >= kToolbarCells || strip.isNull()) return {};
  // Cell 44 gives column 2 and row 14, so x 48 and y 308: the bottom right cell.
  const int x = (cell % kToolbarColumns) * kToolbarCellWidth;
  const int y = (cell / kToolbarColumns) * kToolbarCellHeight;
  return strip.copy(x, y, kToolbarCellWidth, kToolbarCellHeight);
}

QIcon LoadResIcon(int id) {
  switch (id) {
    case kIconDataCatalogs: return IconOf(Cylinder);
    case kIconOwners: return IconOf(Person);
    case kIconTables: return IconOf([](const Canvas& c) { Grid(c, -1); });
    case kIconColumns: return IconOf([](const Canvas& c) { Grid(c, 1); });
    case kIconDbd: return IconOf(DbdFolder);
    case kIconIndexes: return IconOf(Key);
  }
  return {};
}

QCursor LoadResCursor(int id) {
  if (id != kCursorColumnDrag) return QCursor(Qt::ArrowCursor);
  // An arrow carrying a column: the pointer's tip is the hot spot.
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(kBlack, 1));
  p.setBrush(kWhite);
  p.drawPolygon(QPolygonF({{0, 0}, {0, 16}, {4, 12}, {7, 19}, {10, 18}, {7, 11}, {12, 11}}));
  p.setBrush(kWhite);
  p.drawRect(QRectF(12.5, 16.5, 16, 12));
  p.fillRect(QRectF(13, 17, 15, 3), kNavy);
  // The table is 15 pixels wide from x 13, so this fills its middle third.
  p.fillRect(QRectF(18, 20, 5, 8), kYellow);
  p.end();
  return QCursor(QPixmap::fromImage(image), 0, 0);
}

QIcon ProgramIcon() { return IconOf(ProgramGlyph); }

QIcon SchemaWindowIcon() { return IconOf(SchemaFolder); }

}  // namespace res
