#include "layout/shell/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <utility>

namespace layout {

namespace {

constexpr int kIconSize = 24;
const QColor kCopper(200, 120, 20);
const QColor kInk(40, 40, 40);
const QColor kFill(90, 140, 210);
const QColor kGreen(30, 150, 60);

using Painter = std::function<void(QPainter&)>;

void Pen(QPainter& p, const QColor& c, double width, Qt::PenStyle style = Qt::SolidLine) {
  p.setPen(QPen(c, width, style, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
}

void Pad(QPainter& p, QPointF at, double r, double hole) {
  p.setPen(Qt::NoPen);
  p.setBrush(kCopper);
  p.drawEllipse(at, r, r);
  p.setBrush(Qt::white);
  p.drawEllipse(at, hole, hole);
}

void Trace(QPainter& p) {
  Pen(p, kCopper, 2.5);
  p.drawPolyline(QPolygonF({{5, 19}, {11, 13}, {19, 13}}));
}

void Handle(QPainter& p, QPointF at) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(at.x() - 2.5, at.y() - 2.5, 5, 5));
}

const std::pair<std::string_view, Painter> kIcons[] = {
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
       p.setPen(QPen(kCopper, 2));
       for (int y : {7, 12, 17}) {
         p.drawLine(QPointF(2, y), QPointF(6, y));
         p.drawLine(QPointF(18, y), QPointF(22, y));
       }
     }},
};

}  // namespace

QIcon ToolIcon(std::string_view buttonName) {
  for (const auto& [name, paint] : kIcons) {
    if (name != buttonName) continue;
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    p.end();
    return QIcon(pixmap);
  }
  return {};
}

}  // namespace layout
