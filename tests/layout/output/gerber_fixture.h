#pragma once
// The fixture board of the Gerber tests: pads of every shape (one turned component), traces on
// two layers with a via, an arc, a poured plane, a text, a mounting hole and the outline.
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/polygon.h"
#include "layout/output/gerber.h"
#include "platform/image_canvas.h"
#include "tests/layout/board/net_builders.h"

namespace layout::testing {

// Text rasterising needs the program's font machinery. The application is destroyed when the
// tests end, not from the exit handlers, where Qt's font cache can no longer be torn down.
inline QGuiApplication* gGuiApp = nullptr;

class GuiApplicationCleanup : public ::testing::Environment {
 public:
  void TearDown() override {
    delete gGuiApp;
    gGuiApp = nullptr;
  }
};
inline const auto* const kGuiApplicationCleanup =
    ::testing::AddGlobalTestEnvironment(new GuiApplicationCleanup);

inline void EnsureGuiApplication() {
  static int argc = 1;
  static char arg0[] = "test_layout_output";
  static char* argv[] = {arg0, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (gGuiApp == nullptr) gGuiApp = new QGuiApplication(argc, argv);
}

// Stands for the message table: message N reads "mN".
inline std::string Messages(int n) { return "m" + std::to_string(n); }

inline common::TContact Pad(int number, double x, double y, int shape, double w, double h,
                            double hole, bool surface = false) {
  common::TContact p;
  p.number = number;
  p.x = x;
  p.y = y;
  p.shape = shape;
  p.width = w;
  p.height = h;
  p.hole = hole;
  p.surface = surface;
  p.net = 0;
  return p;
}

inline Board FixtureBoard() {
  Board b = MakeBoard(2, {}, {});
  TComponent c;
  c.alive = true;
  c.id = 0;
  c.x = 30;
  c.y = 30;
  c.bodyWidth = 40;
  c.bodyHeight = 12;
  c.refDes = "U1";
  c.pads.resize(8);
  c.pads[1] = Pad(1, -15, 0, common::psEllipse, 6, 6, 3);       // round through
  c.pads[2] = Pad(2, -5, 0, common::psEllipse, 9, 6, 3);        // oval through
  c.pads[3] = Pad(3, 5, 0, 1, 9, 5, 3);                         // obround
  c.pads[4] = Pad(4, 15, 0, common::psRectangle, 6, 6, 3);      // rectangle through
  c.pads[5] = Pad(5, 0, 10, common::psRectangle, 5, 3, 0, true);  // surface
  c.pads[6] = Pad(6, 25, 0, common::psPolygon, 6, 6, 2);        // polygon
  c.pads[6].polygon = {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}};
  c.shapes.resize(3);
  c.shapes[1] = {common::skFrameRect, false, -0.5, -0.5, 0.5, 0.5, 0, 0};
  c.holes.resize(3);
  c.holes[1] = {true, false, 8, 4, -25, -15};
  b.BoardComponents.push_back(c);
  TComponent t = c;  // the same pattern turned a quarter
  t.id = 1;
  t.refDes = "U2";
  t.x = 30;
  t.y = 90;
  t.rotation = 1;
  t.holes.clear();
  t.shapes.clear();
  b.BoardComponents.push_back(t);
  TNet& net = b.BoardNets[0];
  TTracePoint via = P(60, 30, 0, 2);
  via.viaDiameter = 5;
  via.viaRing = 1;
  net.chains.push_back(PadChain(0, 4, 1, 4, {P(45, 30, 0, 2), via, P(60, 60, 1, 2), P(75, 60, 1, 1.5)}));
  TPlane plane;
  plane.alive = true;
  plane.poured = true;
  plane.layer = 1;
  plane.lineWidth = 1.0;
  for (int i = 0; i < 10; ++i) plane.lines.push_back({80, 100.0 + i, 110, 100.0 + i});
  plane.outline = {{80, 100}, {110, 100}, {110, 110}, {80, 110}};
  b.BoardPlanes.push_back(plane);
  TPShape arc;
  arc.alive = true;
  arc.type = stArc3;
  arc.layerKind = lkTopMarking;
  arc.lineWidth = 1.0;
  arc.points = {{90, 30}, {100, 20}, {110, 30}};
  b.BoardShapes.push_back(arc);
  TPShape text;
  text.alive = true;
  text.type = stText;
  text.layerKind = lkTopMarking;
  text.fontSize = 12;
  text.fontName = "DejaVu Sans";
  text.text = "VQ";
  text.points = {{90, 60}};
  b.BoardShapes.push_back(text);
  b.BoardOutline.present = true;
  b.BoardOutline.vertices = {{0, 0}, {130, 0}, {130, 130}, {0, 130}};
  return b;
}

// Every kind of object on a four-layer board: the fixture's pads, traces, pour, arc, text and
// mounting hole; a component on the bottom side with an irregular polygon pad and an octagon,
// the same turned a quarter; a blind via between the inner layers and a through via; a table
// on the top marking.
// Entries of its export list: 0 top graphics, 1 top marking, 2 top mask, 3 top paste, 4..7 the
// copper layers, 8 bottom paste, 9 bottom mask, 10 bottom marking, 11 bottom graphics,
// 12 border, 13 board.
inline Board AllKindsBoard() {
  const Board f = FixtureBoard();
  Board b = MakeBoard(4, {}, {});
  b.BoardComponents = f.BoardComponents;
  b.BoardNets[0].chains = f.BoardNets[0].chains;
  b.BoardPlanes = f.BoardPlanes;
  b.BoardShapes = f.BoardShapes;
  b.BoardOutline = f.BoardOutline;
  TComponent bottom;
  bottom.alive = true;
  bottom.id = 2;
  bottom.bottomSide = true;
  bottom.x = 95;
  bottom.y = 80;
  bottom.bodyWidth = 20;
  bottom.bodyHeight = 10;
  bottom.refDes = "U3";
  bottom.pads.resize(6);
  bottom.pads[1] = Pad(1, -6, 0, common::psPolygon, 8, 5, 2);  // irregular polygon, through
  bottom.pads[1].polygon = {{-4, -2.5}, {4, -1}, {3, 2.5}, {-2, 2.5}};
  bottom.pads[2] = Pad(2, 6, 0, common::psPolygon, 7, 7, 3);   // octagon, through
  bottom.pads[2].polygon = common::MakeRegularPolygon(8, common::PolygonAlignment::Edge, 7, 7);
  bottom.pads[3] = Pad(3, 0, 7, common::psRectangle, 6, 3, 0, true);  // surface, bottom side
  bottom.pads[4] = Pad(4, 0, -7, common::psPolygon, 5, 3, 0, true);   // polygon surface pad
  bottom.pads[4].polygon = {{-2.5, -1.5}, {2.5, -1.5}, {0, 1.5}};
  b.BoardComponents.push_back(bottom);
  TComponent turned = bottom;
  turned.id = 3;
  turned.refDes = "U4";
  turned.y = 110;
  turned.x = 50;
  turned.rotation = 1;
  b.BoardComponents.push_back(turned);
  TTracePoint blind = P(100, 40, 1, 1.5);
  blind.viaDiameter = 4;
  blind.viaRing = 1;
  TNLine inner;
  inner.points = {P(85, 40, 1, 1.5), blind, P(115, 40, 2, 1.5)};
  b.BoardNets[0].chains.push_back(inner);
  // A via from the top to the bottom layer: through, though its point is not marked so.
  TTracePoint through = P(20, 120, 0, 1.5);
  through.viaDiameter = 4;
  through.viaRing = 1;
  TNLine across;
  across.points = {P(10, 120, 0, 1.5), through, P(30, 120, 3, 1.5)};
  b.BoardNets[0].chains.push_back(across);
  TPTable t;
  t.alive = true;
  t.layer = 1;  // top marking
  t.x1 = 100;
  t.y1 = 5;
  t.x2 = 125;
  t.y2 = 15;
  t.cells.resize(1);
  t.cells[0].resize(1);
  sheets::TSField& cell = t.cells[0][0];
  cell.left = 100;
  cell.top = 5;
  cell.right = 125;
  cell.bottom = 15;
  cell.fontSize = 6;
  cell.fontName = "DejaVu Sans";
  cell.text = "T1";
  b.BoardTables.push_back(t);
  return b;
}

inline TGerberOptions FixtureOptions(const TGerberExport& g, int entry) {
  TGerberOptions o;
  o.Selected.assign(g.GerberLayers.size(), false);
  if (entry >= 0) o.Selected[static_cast<std::size_t>(entry)] = true;
  o.RasterCanvas = platform::MakeImageCanvas;
  return o;
}

// A pad as its record gives it, worked out here from the pattern's numbers alone: its centre
// turned with the part, its extents exchanged when it lies across (its own quarter turn against
// the part's), a polygon's vertices turned by both quarter turns, a swell or margin added to
// each side (a polygon's vertices scaled by the grown extents along the board's axes), and a
// hole that stays open.
struct LiteralPad {
  double cx = 0, cy = 0, hx = 0, hy = 0, hole = 0;
  int shape = 0;
  std::vector<TDPoint> polygon;  // board points

  LiteralPad(const TComponent& c, const common::TContact& p, double grow, bool withHole) {
    auto turn = [](TDPoint v, int quarters) {
      for (int i = 0; i < (quarters & 3); ++i) v = {v.y, -v.x};
      return v;
    };
    const TDPoint o = turn({p.x, p.y}, c.rotation);
    cx = c.x + o.x;
    cy = c.y + o.y;
    const bool across = p.orientation != ((c.rotation & 1) != 0);
    const double w = across ? p.height : p.width, h = across ? p.width : p.height;
    hx = w / 2 + grow;
    hy = h / 2 + grow;
    shape = p.shape;
    hole = withHole && !p.surface ? p.hole : 0;
    for (const TDPoint& v : p.polygon) {
      const TDPoint t = turn(v, c.rotation + (p.orientation ? 1 : 0));
      polygon.push_back({cx + t.x * (w + 2 * grow) / w, cy + t.y * (h + 2 * grow) / h});
    }
  }
  bool Covers(double x, double y) const {
    const double dx = x - cx, dy = y - cy;
    if (hole > 0 && std::hypot(dx, dy) < hole / 2) return false;
    switch (shape) {
      case common::psEllipse: return (dx * dx) / (hx * hx) + (dy * dy) / (hy * hy) <= 1;
      case common::psRectangle: return std::fabs(dx) <= hx && std::fabs(dy) <= hy;
      case common::psPolygon: {
        bool in = false;
        for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
          const TDPoint &a = polygon[i], &b = polygon[j];
          if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
      }
      default: {  // obround: a bar with round ends along its longer side
        const double r = std::min(hx, hy);
        const double ex = std::max(0.0, std::fabs(dx) - (hx - r)), ey = std::max(0.0, std::fabs(dy) - (hy - r));
        return ex * ex + ey * ey <= r * r;
      }
    }
  }
  double Reach() const { return std::max(hx, hy) * 1.5 + 1; }
};

// Parts at each quarter turn on either side of a two-layer board, each with a pad of every
// shape: round, stretched ellipse, obround, rectangle, a surface rectangle, an uneven polygon as
// the pattern has it and turned in the pattern, a turned surface obround.
inline Board PadsBoard() {
  Board b = MakeBoard(2, {}, {});
  for (int side = 0; side < 2; ++side)
    for (int rotation = 0; rotation < 4; ++rotation) {
      TComponent c;
      c.alive = true;
      c.id = side * 4 + rotation;
      c.bottomSide = side == 1;
      c.rotation = rotation;
      c.x = 45 + 85 * side;
      c.y = 45 + 85 * rotation;
      c.bodyWidth = 70;
      c.bodyHeight = 12;
      c.refDes = "U" + std::to_string(c.id + 1);
      c.pads.resize(10);
      c.pads[1] = Pad(1, -28, 0, common::psEllipse, 6, 6, 3);
      c.pads[2] = Pad(2, -20, 0, common::psEllipse, 7, 4, 2);
      c.pads[3] = Pad(3, -12, 0, common::psObround, 7, 4, 2);
      c.pads[4] = Pad(4, -4, 0, common::psRectangle, 6, 3, 1.5);
      c.pads[5] = Pad(5, 4, 0, common::psRectangle, 5, 2.5, 0, true);
      c.pads[6] = Pad(6, 12, 0, common::psPolygon, 6, 5, 1.5);
      c.pads[6].polygon = {{-3, -2.5}, {3, -1}, {2, 2.5}, {-2.5, 2.5}};
      c.pads[7] = c.pads[6];
      c.pads[7].number = 7;
      c.pads[7].x = 20;
      c.pads[7].orientation = true;
      c.pads[8] = Pad(8, 28, 0, common::psObround, 7, 3, 0, true);
      c.pads[8].orientation = true;
      b.BoardComponents.push_back(c);
    }
  return b;
}

}  // namespace layout::testing
