/*
 * Paints the pictures of tool buttons in code and puts them on the buttons by name. SetToolIcons
 * walks a container's tool buttons and hands each object name to ToolIcon, which first swaps an
 * alias for the name it stands for, then finds the matching row of a table and runs that row's
 * painter on a clear pixmap. The painters are short lambdas built from a few shared shape helpers,
 * and they pass pen and brush along through the one QPainter, so the order of calls decides both
 * what is filled and what lies on top. Nothing is cached: asking for an icon again paints it
 * again.
 */
#include "common/ui/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

#include <functional>
#include <utility>

namespace commonui {

namespace {

// The painters' coordinates are literals meant for a box of this size, with y growing downwards.
// Changing the constant alone resizes the pixmap, the text box and the mirror axis, but not the
// shapes.
constexpr int kIconSize = 24;
const QColor kCopper(200, 120, 20);
const QColor kInk(40, 40, 40);
const QColor kFill(90, 140, 210);
const QColor kGreen(30, 150, 60);

using Painter = std::function<void(QPainter&)>;

// Clears the brush as well as setting the pen, so shapes drawn next are hollow. A painter that
// wants an outlined and filled shape must set its brush after this call; set before, the fill
// would be lost.
void Pen(QPainter& p, const QColor& c, double width, Qt::PenStyle style = Qt::SolidLine) {
  p.setPen(QPen(c, width, style, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
}

// The hole is a white disc over the copper one, not a gap: the button's background does not show
// through it. With no pen, r and hole are the exact radii.
void Pad(QPainter& p, QPointF at, double r, double hole) {
  p.setPen(Qt::NoPen);
  p.setBrush(kCopper);
  p.drawEllipse(at, r, r);
  p.setBrush(Qt::white);
  p.drawEllipse(at, hole, hole);
}

// Other pictures place their marks by these points: pads on the ends (5, 19) and (19, 13), a
// handle on the bend (11, 13) and one at (15, 13), halfway along the level part. Moving the line
// means moving those too.
void Trace(QPainter& p) {
  Pen(p, kCopper, 2.5);
  p.drawPolyline(QPolygonF({{5, 19}, {11, 13}, {19, 13}}));
}

// The point given is the centre: a handle at (12, 12) covers 9.5 to 14.5 both ways. Its white fill
// hides the line beneath, so it is drawn after that line.
void Handle(QPainter& p, QPointF at) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(at.x() - 2.5, at.y() - 2.5, 5, 5));
}

const QColor kPaper(250, 250, 245);
const QColor kFolder(230, 180, 60);
const QColor kWire(20, 60, 170);
const QColor kIconRed(200, 40, 40);

// A sheet of paper with its corner folded, from (x, y), w x h.
void Sheet(QPainter& p, double x, double y, double w, double h) {
  // The fold takes 4 units off the top right corner, so w and h have to be larger than that. With
  // (5, 2, 14, 20) the cut runs from (15, 2) to (19, 6). The paper fill is opaque and covers
  // whatever was drawn there before.
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(kPaper);
  p.drawPolygon(QPolygonF({{x, y}, {x + w - 4, y}, {x + w, y + 4}, {x + w, y + h}, {x, y + h}}));
  p.drawPolyline(QPolygonF({{x + w - 4, y}, {x + w - 4, y + 4}, {x + w, y + 4}}));
}

// Sets only the pen; the brush stays as the caller left it.
void TextLines(QPainter& p, double x1, double x2, std::initializer_list<double> ys) {
  p.setPen(QPen(QColor(120, 120, 120), 1));
  for (double y : ys) p.drawLine(QPointF(x1, y), QPointF(x2, y));
}

// A magnifying glass with its lens at (x, y).
void Lens(QPainter& p, double x, double y, double r) {
  // The handle goes first so that the disc covers its inner end. It starts practically on the rim,
  // as 0.7 r both ways is about 0.99 r from the centre; with the lens at (10, 10) and r = 6 it
  // runs from (14.2, 14.2) to (20.2, 20.2).
  p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(x + r * 0.7, y + r * 0.7), QPointF(x + r * 1.7, y + r * 1.7));
  p.setPen(QPen(kInk, 1.5));
  // An opaque fill: signs inside the lens, such as the plus and minus of the scale buttons, must
  // be drawn after it.
  p.setBrush(QColor(200, 225, 250));
  p.drawEllipse(QPointF(x, y), r, r);
}

// A curved arrow: from the right towards the left, or the mirror.
void TurnArrow(QPainter& p, bool back) {
  // Confines the mirroring below to this arrow; it also gives the caller back its own pen and
  // brush.
  p.save();
  if (!back) {
    // The shape is drawn pointing left. Shift and flip together send x to 24 - x, so the arrow's
    // tip at x = 3 lands at x = 21 and points right.
    p.translate(kIconSize, 0);
    p.scale(-1, 1);
  }
  QPainterPath path;
  path.moveTo(19, 19);
  path.cubicTo(21, 10, 14, 6, 8, 9);
  // The empty brush that Pen leaves matters here: drawPath fills a path too, and would close the
  // open curve into a solid shape.
  Pen(p, kWire, 2.2);
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(kWire);
  p.drawPolygon(QPolygonF({{3, 10}, {10, 4}, {10, 14}}));
  p.restore();
}

// A component pin: the body's edge at the right, the pin's line and its free end at the left.
void Pin(QPainter& p, double y) {
  // The line stops at x = 15, where the callers draw the body's edge themselves.
  Pen(p, kInk, 1.5);
  p.drawLine(QPointF(5, y), QPointF(15, y));
  p.setBrush(kCopper);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(5, y), 2.2, 2.2);
}

void Triangle(QPainter& p, QPolygonF points, const QColor& c) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(c);
  p.drawPolygon(points);
}

// Three sheets lying one over the other, at the left.
void Layers(QPainter& p) {
  p.setPen(QPen(kInk, 1));
  // Goes from the lowest sheet to the topmost, so each one overlaps the one before. The comparison
  // with 5.0 is exact because y is that same literal; it picks out the top sheet for the coloured
  // fill.
  for (double y : {15.0, 10.0, 5.0}) {
    p.setBrush(y == 5.0 ? kFill : kPaper);
    p.drawPolygon(QPolygonF({{2, y + 2}, {8, y - 1}, {14, y + 2}, {8, y + 5}}));
  }
}

// Keys are the buttons' object names, matched exactly and in table order, so a second row with the
// same name would never be reached. The array is filled during the program's static
// initialisation, so ToolIcon must not be called from another file's static initialiser, which may
// run earlier.
const std::pair<std::string_view, Painter> kIcons[] = {
    // The standard bar: files, printing, clipboard, undo, zoom.
    {"SBNew", [](QPainter& p) { Sheet(p, 5, 2, 14, 20); }},
    {"SBOpen",
     [](QPainter& p) {
       p.setPen(QPen(kInk, 1.2));
       // The darker back of the folder comes first; the front flap is then laid over its lower
       // part.
       p.setBrush(kFolder.darker(115));
       p.drawPolygon(QPolygonF({{2, 6}, {8, 6}, {10, 8}, {19, 8}, {19, 19}, {2, 19}}));
       p.setBrush(kFolder);
       p.drawPolygon(QPolygonF({{2, 19}, {6, 11}, {23, 11}, {19, 19}}));
     }},
    {"SBSave",
     [](QPainter& p) {
       p.setPen(QPen(kInk, 1.2));
       p.setBrush(kFill);
       p.drawRect(QRectF(3, 3, 18, 18));
       p.setBrush(kPaper);
       p.drawRect(QRectF(6, 3, 12, 7));
       p.setBrush(QColor(60, 60, 60));
       p.drawRect(QRectF(8, 14, 8, 7));
     }},
    {"SBPrint",
     [](QPainter& p) {
       p.setPen(QPen(kInk, 1.2));
       p.setBrush(kPaper);
       // The upper sheet reaches down to y = 10 and the body starts at y = 9, so the body, drawn
       // later, hides its end and the paper seems to go in. The lower sheet is drawn after the
       // body and lies on it.
       p.drawRect(QRectF(7, 2, 10, 8));
       p.setBrush(QColor(150, 150, 160));
       p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
       p.setBrush(kPaper);
       p.drawRect(QRectF(6, 15, 12, 7));
       TextLines(p, 8, 16, {18, 20});
       p.setPen(Qt::NoPen);
       p.setBrush(kGreen);
       p.drawEllipse(QPointF(18.5, 12), 1.2, 1.2);
     }},
    {"SBPreview",
     [](QPainter& p) {
       Sheet(p, 3, 2, 14, 19);
       TextLines(p, 5, 13, {7, 10, 13});
       Lens(p, 14, 14, 4);
     }},
    {"SBPage",
     [](QPainter& p) {
       Sheet(p, 4, 2, 16, 20);
       Pen(p, kFill, 1, Qt::DashLine);
       p.drawRect(QRectF(7, 7, 10, 12));
     }},
    {"SBCut",
     [](QPainter& p) {
       Pen(p, kInk, 1.8);
       p.drawLine(QPointF(7, 3), QPointF(15, 16));
       p.drawLine(QPointF(17, 3), QPointF(9, 16));
       Pen(p, kIconRed, 1.8);
       // The rings stay open because Pen has cleared the brush.
       p.drawEllipse(QPointF(7, 18.5), 3, 3);
       p.drawEllipse(QPointF(17, 18.5), 3, 3);
     }},
    {"SBCopy",
     [](QPainter& p) {
       Sheet(p, 3, 2, 12, 15);
       Sheet(p, 9, 7, 12, 15);
       TextLines(p, 11, 18, {13, 16, 19});
     }},
    {"SBPaste",
     [](QPainter& p) {
       p.setPen(QPen(kInk, 1.2));
       p.setBrush(QColor(170, 120, 60));
       p.drawRoundedRect(QRectF(3, 4, 14, 18), 1.5, 1.5);
       p.setBrush(QColor(180, 180, 180));
       p.drawRect(QRectF(7, 2, 6, 4));
       Sheet(p, 10, 9, 11, 13);
       TextLines(p, 12, 18, {14, 17});
     }},
    {"SBUndo", [](QPainter& p) { TurnArrow(p, true); }},
    {"SBRedo", [](QPainter& p) { TurnArrow(p, false); }},
    {"SBZoomArea",
     [](QPainter& p) {
       Pen(p, kInk, 1, Qt::DashLine);
       p.drawRect(QRectF(2, 2, 14, 12));
       // The lens covers the dashed frame's corner at (16, 14), which lies about 4.47 from its
       // centre, just inside the radius of 4.5.
       Lens(p, 12, 12, 4.5);
     }},
    {"SBZoomUndo",
     [](QPainter& p) {
       Lens(p, 13, 10, 5);
       p.setPen(Qt::NoPen);
       p.setBrush(kWire);
       p.drawPolygon(QPolygonF({{1, 19}, {7, 14}, {7, 24}}));
       Pen(p, kWire, 2);
       // Starts at x = 6, one unit inside the arrowhead whose base is at x = 7, so no gap shows
       // between the two.
       p.drawLine(QPointF(6, 19), QPointF(12, 19));
     }},
    {"SBScaleUp",
     [](QPainter& p) {
       Lens(p, 10, 10, 6);
       Pen(p, kInk, 1.8);
       p.drawLine(QPointF(7, 10), QPointF(13, 10));
       p.drawLine(QPointF(10, 7), QPointF(10, 13));
     }},
    {"SBScaleDown",
     [](QPainter& p) {
       Lens(p, 10, 10, 6);
       Pen(p, kInk, 1.8);
       p.drawLine(QPointF(7, 10), QPointF(13, 10));
     }},
    {"SBMove",
     [](QPainter& p) {
       Pen(p, kInk, 1.8);
       // Both shafts stop two units short of the arrow tips, so that the thick stroke does not
       // blunt the points.
       p.drawLine(QPointF(12, 3), QPointF(12, 21));
       p.drawLine(QPointF(3, 12), QPointF(21, 12));
       p.setPen(Qt::NoPen);
       p.setBrush(kInk);
       p.drawPolygon(QPolygonF({{12, 1}, {9, 5}, {15, 5}}));
       p.drawPolygon(QPolygonF({{12, 23}, {9, 19}, {15, 19}}));
       p.drawPolygon(QPolygonF({{1, 12}, {5, 9}, {5, 15}}));
       p.drawPolygon(QPolygonF({{23, 12}, {19, 9}, {19, 15}}));
     }},
    {"SBLibLeft", [](QPainter& p) { Triangle(p, QPolygonF({{7, 12}, {16, 5}, {16, 19}}), kFill); }},
    {"SBLibRight", [](QPainter& p) { Triangle(p, QPolygonF({{17, 12}, {8, 5}, {8, 19}}), kFill); }},
    {"SBLibUp", [](QPainter& p) { Triangle(p, QPolygonF({{12, 7}, {5, 16}, {19, 16}}), kFill); }},
    // The schematic's objects.
    {"SBWire",
     [](QPainter& p) {
       Pen(p, kWire, 2);
       p.drawPolyline(QPolygonF({{3, 18}, {12, 18}, {12, 6}, {21, 6}}));
       p.setPen(Qt::NoPen);
       p.setBrush(kWire);
       p.drawEllipse(QPointF(3, 18), 2.2, 2.2);
       p.drawEllipse(QPointF(21, 6), 2.2, 2.2);
     }},
    {"SBBus",
     [](QPainter& p) {
       Pen(p, kWire, 4);
       p.drawLine(QPointF(3, 19), QPointF(21, 19));
       Pen(p, kWire, 1.5);
       // The branches end at y = 17, the upper edge of the bus: its line is 4 wide about y = 19.
       for (double x : {6.0, 12.0, 18.0}) p.drawPolyline(QPolygonF({{x, 3}, {x, 13}, {x + 3, 17}}));
     }},
    {"SBPageConnect",
     [](QPainter& p) {
       Pen(p, kWire, 2);
       p.drawLine(QPointF(2, 12), QPointF(8, 12));
       p.setPen(QPen(kInk, 1.5));
       p.setBrush(QColor(250, 230, 150));
       p.drawPolygon(QPolygonF({{8, 7}, {17, 7}, {22, 12}, {17, 17}, {8, 17}}));
     }},
    {"SBEditMode",
     [](QPainter& p) {
       Pen(p, kWire, 2);
       p.drawPolyline(QPolygonF({{3, 19}, {12, 19}, {12, 5}, {21, 5}}));
       // The handles sit at the middles of two segments: the upright one from y = 5 to 19, and the
       // upper one from x = 12 to 21.
       Handle(p, {12, 12});
       Handle(p, {16.5, 5});
     }},
    {"SBArrow",
     [](QPainter& p) {
       Pen(p, kInk, 2);
       p.drawLine(QPointF(3, 20), QPointF(18, 5));
       p.setPen(Qt::NoPen);
       p.setBrush(kInk);
       p.drawPolygon(QPolygonF({{21, 2}, {11, 6}, {17, 12}}));
     }},
    // The library editors' pins and pads, holes and whole-item commands.
    {"SBCOne",
     [](QPainter& p) {
       Pen(p, kInk, 1.5);
       p.drawLine(QPointF(15, 4), QPointF(15, 20));
       Pin(p, 12);
     }},
    {"SBCLine",
     [](QPainter& p) {
       Pen(p, kInk, 1.5);
       p.drawLine(QPointF(15, 2), QPointF(15, 22));
       for (double y : {5.0, 12.0, 19.0}) Pin(p, y);
     }},
    {"SBCRect",
     [](QPainter& p) {
       Pen(p, kInk, 1.2);
       p.drawRect(QRectF(6, 6, 12, 12));
       p.setPen(Qt::NoPen);
       p.setBrush(kCopper);
       // Each t gives one pad on every side of the body, so the two values make eight.
       for (double t : {9.0, 15.0})
         for (QPointF at : {QPointF(t, 3), QPointF(t, 21), QPointF(3, t), QPointF(21, t)})
           p.drawEllipse(at, 2, 2);
     }},
    {"SBCircle",
     [](QPainter& p) {
       Pen(p, kInk, 1, Qt::DotLine);
       p.drawEllipse(QPointF(12, 12), 8, 8);
       p.setPen(Qt::NoPen);
       p.setBrush(kCopper);
       // Eight points 45 degrees apart on the dotted circle of radius 8. The slanting ones are 8 ×
       // 0.707, about 5.7, from the centre each way, hence 17.7 and 6.3.
       for (QPointF at : {QPointF(12, 4), QPointF(20, 12), QPointF(12, 20), QPointF(4, 12),
                          QPointF(17.7, 6.3), QPointF(17.7, 17.7), QPointF(6.3, 17.7),
                          QPointF(6.3, 6.3)})
         p.drawEllipse(at, 1.8, 1.8);
     }},
    {"SBCenter",
     [](QPainter& p) {
       Pen(p, kInk, 1.2);
       p.drawEllipse(QPointF(12, 12), 7, 7);
       Pen(p, kIconRed, 1.5);
       p.drawLine(QPointF(12, 2), QPointF(12, 22));
       p.drawLine(QPointF(2, 12), QPointF(22, 12));
     }},
    {"SBRotate",
     [](QPainter& p) {
       Pen(p, kWire, 2);
       // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
       // arc runs from the top round the left and bottom to the right, leaving the upper right
       // quarter open; the arrowhead sits at its top end and points into the gap.
       p.drawArc(QRectF(4, 4, 16, 16), 90 * 16, 270 * 16);
       p.setPen(Qt::NoPen);
       p.setBrush(kWire);
       p.drawPolygon(QPolygonF({{12, 0.5}, {17.5, 4}, {12, 7.5}}));
     }},
    {"SBVertical",
     [](QPainter& p) {
       // The two triangles mirror each other about y = 12: 10 pairs with 14 and 3 with 21.
       // Different fills tell the item from its reflection.
       Triangle(p, QPolygonF({{6, 10}, {18, 10}, {12, 3}}), kFill);
       Triangle(p, QPolygonF({{6, 14}, {18, 14}, {12, 21}}), kPaper);
       Pen(p, kIconRed, 1, Qt::DashLine);
       p.drawLine(QPointF(2, 12), QPointF(22, 12));
     }},
    {"SBHorizontal",
     [](QPainter& p) {
       Triangle(p, QPolygonF({{10, 6}, {10, 18}, {3, 12}}), kFill);
       Triangle(p, QPolygonF({{14, 6}, {14, 18}, {21, 12}}), kPaper);
       Pen(p, kIconRed, 1, Qt::DashLine);
       p.drawLine(QPointF(12, 2), QPointF(12, 22));
     }},
    {"SBConts",
     [](QPainter& p) {
       Pad(p, {9, 9}, 6, 2.2);
       Pen(p, kInk, 1.5);
       for (double y : {17.0, 21.0}) p.drawLine(QPointF(3, y), QPointF(21, y));
     }},
    // The library editors' layer panel.
    {"SBLayerUp",
     [](QPainter& p) {
       // Layers keeps to x = 2 to 14, leaving the right side for the mark that tells this group of
       // buttons apart.
       Layers(p);
       Triangle(p, QPolygonF({{18, 2}, {13, 9}, {23, 9}}), kGreen);
     }},
    {"SBLayerDown",
     [](QPainter& p) {
       Layers(p);
       Triangle(p, QPolygonF({{18, 22}, {13, 15}, {23, 15}}), kGreen);
     }},
    {"SBGroupLayers",
     [](QPainter& p) {
       Layers(p);
       Pen(p, kInk, 1.5);
       p.drawPolyline(QPolygonF({{17, 5}, {21, 5}, {21, 19}, {17, 19}}));
     }},
    {"SBDeleteLayers",
     [](QPainter& p) {
       Layers(p);
       Pen(p, kIconRed, 2.5);
       p.drawLine(QPointF(14, 14), QPointF(22, 22));
       p.drawLine(QPointF(22, 14), QPointF(14, 22));
     }},
    {"SBGrid",
     [](QPainter& p) {
       p.setPen(Qt::NoPen);
       p.setBrush(kInk);
       // Five by five dots, at 4, 8, 12, 16 and 20; the 0.75 centres each 1.5 unit square on its
       // grid point.
       for (int x = 4; x <= 20; x += 4)
         for (int y = 4; y <= 20; y += 4) p.drawRect(QRectF(x - 0.75, y - 0.75, 1.5, 1.5));
     }},

    {"SBHandTrace",
     [](QPainter& p) {
       Trace(p);
       Pad(p, {5, 19}, 3, 1.2);
       Pad(p, {19, 13}, 3, 1.2);
     }},
    {"SBAutoTrace",
     [](QPainter& p) {
       Trace(p);
       Pen(p, kInk, 1.5);
       p.drawLine(QPointF(14, 4), QPointF(20, 4));
     }},
    {"SBEditLine",
     [](QPainter& p) {
       Trace(p);
       Handle(p, {15, 13});
     }},
    {"SBEditPoint",
     [](QPainter& p) {
       Trace(p);
       Handle(p, {11, 13});
     }},
    {"SBSize",
     [](QPainter& p) {
       Pen(p, kInk, 1.5);
       p.drawLine(QPointF(3, 12), QPointF(21, 12));
       p.drawLine(QPointF(3, 8), QPointF(3, 16));
       p.drawLine(QPointF(21, 8), QPointF(21, 16));
       p.drawPolyline(QPolygonF({{7, 9}, {3.5, 12}, {7, 15}}));
       p.drawPolyline(QPolygonF({{17, 9}, {20.5, 12}, {17, 15}}));
     }},
    {"SBRouteRegion",
     [](QPainter& p) {
       Pen(p, kGreen, 2, Qt::DashLine);
       p.drawPolygon(QPolygonF({{4, 6}, {20, 4}, {20, 20}, {4, 18}}));
     }},
    {"SBLine",
     [](QPainter& p) {
       Pen(p, kInk, 2);
       p.drawLine(QPointF(4, 20), QPointF(20, 4));
     }},
    {"SBArc",
     [](QPainter& p) {
       Pen(p, kInk, 2);
       // The rectangle reaches down to y = 30, outside the icon, but only the upper half of its
       // ellipse is drawn: from (20, 18) over the top at y = 6 to (4, 18).
       p.drawArc(QRectF(4, 6, 16, 24), 0, 180 * 16);
     }},
    {"SBRect",
     [](QPainter& p) {
       Pen(p, kInk, 2);
       p.drawRect(QRectF(4, 6, 16, 12));
     }},
    {"SBFillRect",
     [](QPainter& p) {
       Pen(p, kInk, 1.5);
       p.setBrush(kFill);
       p.drawRect(QRectF(4, 6, 16, 12));
     }},
    {"SBEllipse",
     [](QPainter& p) {
       Pen(p, kInk, 2);
       p.drawEllipse(QRectF(3, 6, 18, 12));
     }},
    {"SBFillEllipse",
     [](QPainter& p) {
       Pen(p, kInk, 1.5);
       p.setBrush(kFill);
       p.drawEllipse(QRectF(3, 6, 18, 12));
     }},
    {"SBText",
     [](QPainter& p) {
       QFont f("Liberation Serif");
       // A size in pixels keeps the letter fitted to the icon whatever the screen's resolution; a
       // size in points would vary with it.
       f.setPixelSize(20);
       f.setBold(true);
       p.setFont(f);
       p.setPen(kInk);
       p.drawText(QRectF(0, 0, kIconSize, kIconSize), Qt::AlignCenter, "A");
     }},
    {"SBImage",
     [](QPainter& p) {
       Pen(p, kInk, 1.5);
       p.drawRect(QRectF(3, 5, 18, 14));
       p.setPen(Qt::NoPen);
       p.setBrush(kGreen);
       p.drawPolygon(QPolygonF({{4, 18}, {10, 10}, {14, 15}, {16, 13}, {20, 18}}));
       p.setBrush(QColor(230, 190, 30));
       p.drawEllipse(QPointF(16, 9), 2, 2);
     }},
    {"SBPolyline",
     [](QPainter& p) {
       Pen(p, kInk, 2);
       p.drawPolyline(QPolygonF({{3, 18}, {8, 6}, {14, 16}, {21, 5}}));
     }},
    {"SBPolygon",
     [](QPainter& p) {
       Pen(p, kInk, 1.5);
       p.setBrush(kFill);
       p.drawPolygon(QPolygonF({{4, 18}, {7, 5}, {14, 10}, {20, 4}, {20, 19}}));
     }},
    {"SBPad", [](QPainter& p) { Pad(p, {12, 12}, 7, 2.5); }},
    {"SBHole",
     [](QPainter& p) {
       Pen(p, kInk, 1.5);
       p.drawEllipse(QPointF(12, 12), 8, 8);
       // Set only after the outer circle, which thus stays a ring while the inner one becomes a
       // solid disc.
       p.setBrush(kInk);
       p.drawEllipse(QPointF(12, 12), 4, 4);
     }},
    {"SBTable",
     [](QPainter& p) {
       Pen(p, kInk, 1.2);
       p.drawRect(QRectF(3, 5, 18, 14));
       p.drawLine(QPointF(3, 12), QPointF(21, 12));
       p.drawLine(QPointF(12, 5), QPointF(12, 19));
     }},
    {"SBPlane",
     [](QPainter& p) {
       Pen(p, kCopper, 1.5);
       // A hatch rather than a solid fill: the space between its strokes stays transparent. It has
       // to follow Pen, which clears the brush.
       p.setBrush(QBrush(kCopper, Qt::BDiagPattern));
       p.drawPolygon(QPolygonF({{3, 19}, {3, 7}, {10, 4}, {21, 6}, {21, 19}}));
     }},
    {"SBTraceProp",
     [](QPainter& p) {
       Trace(p);
       Pen(p, kInk, 1.5);
       for (int y : {4, 7}) p.drawLine(QPointF(3, y), QPointF(10, y));
     }},
    {"SBRouteProp",
     [](QPainter& p) {
       Pen(p, kInk, 1.5);
       for (int y : {6, 12, 18}) p.drawLine(QPointF(3, y), QPointF(21, y));
       // Replaces only the brush, so the knobs keep the ink outline, and their white fill hides
       // the line running behind them.
       p.setBrush(Qt::white);
       for (auto [x, y] : {std::pair{8, 6}, {16, 12}, {11, 18}})
         p.drawEllipse(QPointF(x, y), 2.5, 2.5);
     }},
    {"SBAutoRoute",
     [](QPainter& p) {
       p.setPen(Qt::NoPen);
       p.setBrush(kGreen);
       p.drawPolygon(QPolygonF({{7, 4}, {20, 12}, {7, 20}}));
     }},
    {"SBCheck",
     [](QPainter& p) {
       Pen(p, kGreen, 3);
       p.drawPolyline(QPolygonF({{4, 13}, {10, 19}, {20, 5}}));
     }},
    {"SBDrcProp",
     [](QPainter& p) {
       Pen(p, kGreen, 2.5);
       p.drawPolyline(QPolygonF({{3, 9}, {7, 13}, {13, 4}}));
       Pen(p, kInk, 1.5);
       for (int y : {16, 20}) p.drawLine(QPointF(3, y), QPointF(21, y));
     }},
    {"SBElement",
     [](QPainter& p) {
       Pen(p, kInk, 1.5);
       p.setBrush(QColor(60, 60, 60));
       p.drawRect(QRectF(6, 4, 12, 16));
       // Changes the pen after the body is drawn, so that only the legs are copper; they end on
       // the body's edges at x = 6 and x = 18.
       p.setPen(QPen(kCopper, 2));
       for (int y : {7, 12, 17}) {
         p.drawLine(QPointF(2, y), QPointF(6, y));
         p.drawLine(QPointF(18, y), QPointF(22, y));
       }
     }},
};

// Buttons of another program that show a picture above under their own name.
constexpr std::pair<std::string_view, std::string_view> kSameAs[] = {
    {"SBComponent", "SBElement"},
    {"SBHEllipse", "SBHole"},
    {"SBUp", "SBScaleUp"},  // the schematic preview's print scale
    {"SBDown", "SBScaleDown"},
};

}  // namespace

// Gives a null icon when no row has the name, which callers can test with isNull. It paints on a
// QPixmap, so the application object must exist before the first call.
QIcon ToolIcon(std::string_view buttonName) {
  // The loop runs on after a match, comparing later rows with the replaced name. No target in the
  // table is itself an alias, so one step settles it: "SBUp" becomes "SBScaleUp" and stays so.
  for (const auto& [alias, name] : kSameAs)
    if (alias == buttonName) buttonName = name;
  for (const auto& [name, paint] : kIcons) {
    if (name != buttonName) continue;
    QPixmap pixmap(kIconSize, kIconSize);
    // A new pixmap's contents are undefined; without this the parts no painter touches would show
    // rubbish instead of the button.
    pixmap.fill(Qt::transparent);
    // A fresh painter for every icon, so no pen, brush or font carries over from another picture.
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    // p is still in scope at the return, so painting is ended by hand before the pixmap is copied
    // into the icon.
    p.end();
    return QIcon(pixmap);
  }
  return {};
}

// Needs the object names to be set already, and reaches buttons at any depth below the container,
// though not the container itself. Buttons added later need another call.
void SetToolIcons(QWidget* container) {
  if (container == nullptr) return;
  for (QToolButton* b : container->findChildren<QToolButton*>()) {
    const QIcon icon = ToolIcon(b->objectName().toStdString());
    // A button without a picture keeps its own icon, text and style, so containers may mix both
    // kinds.
    if (icon.isNull()) continue;
    b->setIcon(icon);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
}

}  // namespace commonui
