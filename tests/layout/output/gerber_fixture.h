#pragma once
// The fixture board of the Gerber tests: pads of every shape (one turned component), traces on
// two layers with a via, an arc, a poured plane, a text, a mounting hole and the outline.
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <cstdlib>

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

}  // namespace layout::testing
