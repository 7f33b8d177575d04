#pragma once
// The documents the window walk opens in the four programs: one object of each kind a user can
// point at, apart from one another so that the pointer finds each alone, each with the world
// point where a user would point at it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/complib.h"
#include "common/pattern.h"
#include "layout/board/boardfile.h"
#include "layout/board/records.h"
#include "platform/canvas.h"
#include "rozararez/model/schematic.h"
#include "rozararez/model/tables.h"
#include "tests/rozararez/model/fixtures.h"

namespace vqtest {

struct WalkPoint {
  std::string name;
  double x = 0.0;
  double y = 0.0;
};

struct WalkBoard {
  layout::TBoard board;
  layout::BoardFileSide side;
  std::vector<WalkPoint> objects;
  // The first component's RefDes above its body: only the label tool points at it (selecting
  // passes over labels), so it is none of the objects.
  WalkPoint label;
};

// Two pads numbered 1 and 2 at -x and x on the x axis, 4 wide with a hole of 1, in a pad list
// of a last entry that is no pad.
inline void TwoWalkPads(std::vector<common::TContact>& pads, double x) {
  pads.assign(4, common::TContact{});
  for (std::int32_t k = 1; k <= 2; ++k) {
    common::TContact& pad = pads[static_cast<std::size_t>(k)];
    pad.number = k;
    pad.numberText = std::to_string(k);
    pad.x = k == 1 ? -x : x;
    pad.width = pad.height = 4;
    pad.hole = 1;
  }
  pads[3].number = -1;
}

// A pattern of two pads 20 apart in one row, made by the pad generator from its counts and
// spacings, every one of which its owner may change: the windows of a placed or attached pattern
// enable their count and spacing boxes for it alone.
inline common::TComRecord ParametricWalkPattern() {
  common::TComRecord p;
  p.kind = 5;  // rows of pads
  p.count1 = 1;
  p.count2 = 2;
  p.spacing1 = 20;
  p.spacing2 = 10;
  p.flags = {true, true, true, true};
  p.name = "ROW2";
  p.bodyWidth = 24;
  p.bodyHeight = 8;
  p.padWidth = p.padHeight = 4;
  p.padHole = 1;
  TwoWalkPads(p.pads, 10);
  return p;
}

// What the walk's documents carry beyond one object of each kind: a walk that types into every
// box, or chooses again in every list, meets the boxes a parametric pattern or a layer enables.
struct WalkExtras {
  bool parametric = false;  // the first component's (part's) pattern is ParametricWalkPattern
  bool layers = false;      // the pattern editor's pattern keeps its objects in one layer
};

// The board, written as a board file and opened the way the program opens one.
inline WalkBoard MakeWalkBoard(WalkExtras extras = {}) {
  using namespace layout;
  WalkBoard w;
  TBoard& b = w.board;
  b.layers = {{true, "Верх", common::RGB(200, 0, 0), 0}, {true, "Низ", common::RGB(0, 0, 200), 1}};
  b.outline.present = true;
  b.outline.vertices = {{0, 0}, {240, 0}, {240, 180}, {0, 180}};
  b.outline.maxX = 240;
  b.outline.maxY = 180;  // its window opens from the menu: the outline has no menu of its own

  // Two components, each with two pads 20 apart, a body between them and a mounting hole.
  for (std::int32_t i = 0; i < 2; ++i) {
    TComponent c;
    c.alive = true;
    c.id = i;
    c.kind = ckOrdinary;
    c.refDes = "R" + std::to_string(i + 1);
    c.type = c.patternName = "R";
    c.value = "10к";
    c.x = 40.0 + 120 * i;
    c.y = 30;
    c.bodyWidth = 24;  // the pads lie on the body
    c.bodyHeight = 8;
    c.padWidth = c.padHeight = 4;
    c.padHole = 1;
    c.pads.resize(4);
    for (std::int32_t k = 1; k <= 2; ++k) {
      TContact& p = c.pads[static_cast<std::size_t>(k)];
      p.number = k;
      p.numberText = std::to_string(k);
      p.x = k == 1 ? -10 : 10;
      p.width = p.height = 4;
      p.hole = 1;
      p.shape = common::psEllipse;
      p.net = k == 2 && i == 0 ? 0 : k == 1 && i == 1 ? 0 : -1;
    }
    c.pads[3].number = -1;
    c.shapes = {{}, {common::skFrameRect, false, -0.5, -0.5, 0.5, 0.5, 0, 0}, {}};
    c.holes = {{}, {true, false, 3.0, 1.5, 0, 2.5}, {}};
    if (extras.parametric && i == 0) {
      // The same two pads, made by the generator.
      const common::TComRecord p = ParametricWalkPattern();
      c.kind = p.kind;
      c.count1 = p.count1;
      c.count2 = p.count2;
      c.spacing1 = p.spacing1;
      c.spacing2 = p.spacing2;
      c.count1Editable = c.count2Editable = c.spacing1Editable = c.spacing2Editable = true;
    }
    b.components.push_back(c);
  }
  w.objects.push_back({"component", 40, 27});
  w.objects.push_back({"pad", 30, 30});
  // Each shows its RefDes above its body, as the file's label settings say.
  w.side.labels.N_LabelText = true;
  w.side.labels.NF_Top = true;
  w.side.labels.NA_NoText = true;
  w.label = {"label", 40, 23};

  // A net from R1.2 to R2.1: a trace on the top layer, a via, the rest on the bottom layer.
  TNet net;
  net.alive = true;
  net.number = 0;
  net.name = "GND";
  net.width = 1;
  net.viaDiameter = 4;
  net.viaRing = 1;
  net.pins = {{0, 2, false}, {1, 1, false}};
  TNLine chain;
  chain.startOwner = 0;
  chain.startPad = 2;
  chain.endOwner = 1;
  chain.endPad = 1;
  const double xs[] = {50, 100, 150};
  for (int k = 0; k < 3; ++k) {
    TTracePoint p;
    p.x = xs[k];
    p.y = 30;
    p.layer = k == 2 ? 1 : 0;
    p.mode = 1;
    p.width = 1;
    chain.points.push_back(p);
  }
  chain.points[1].viaDiameter = 4;
  chain.points[1].viaRing = 1;
  net.chains.push_back(chain);
  b.nets.push_back(net);
  w.objects.push_back({"trace", 75, 30});
  w.objects.push_back({"via", 100, 30});

  // One figure of each kind, in a row, and a text.
  struct Figure {
    std::int32_t type;
    std::vector<TDPoint> points;
    WalkPoint at;
  };
  const std::vector<Figure> figures = {
      {stLine, {{10, 70}, {30, 70}}, {"line", 20, 70}},
      {stArc3, {{40, 70}, {50, 60}, {60, 70}}, {"arc", 50, 60}},
      {stRect, {{70, 62}, {90, 78}}, {"rectangle", 70, 70}},
      {stFilledRect, {{100, 62}, {120, 78}}, {"filled rectangle", 110, 70}},
      {stEllipse, {{130, 62}, {150, 78}}, {"ellipse", 130, 70}},
      {stFilledEllipse, {{160, 62}, {180, 78}}, {"filled ellipse", 170, 70}},
      {stPolyline, {{10, 100}, {20, 110}, {30, 100}}, {"polyline", 15, 105}},
      {stPolygon, {{40, 100}, {60, 100}, {50, 115}}, {"polygon", 50, 100}},
      {stText, {{70, 100}, {70, 100}}, {"text", 72, 102}},
  };
  for (const Figure& f : figures) {
    TPShape s;
    s.alive = true;
    s.type = f.type;
    s.points = f.points;
    s.layerKind = lkTopMarking;
    s.lineWidth = 0.5;
    s.text = f.type == stText ? "Текст" : "";
    s.fontName = "Arial";
    s.fontSize = 12;
    b.shapes.push_back(s);
    w.objects.push_back(f.at);
  }

  TPTable t;
  t.alive = true;
  t.name = "Таблица";
  t.fontName = "Arial";
  t.fontSize = 8;
  t.fontColor = common::RGB(0, 150, 0);
  t.defaultColumnWidth = 20;
  t.defaultRowHeight = 8;
  t.x1 = 130;
  t.y1 = 100;
  t.x2 = 170;
  t.y2 = 116;
  t.columnWidths = {20, 20};
  t.rowHeights = {8, 8};
  t.cells.assign(2, std::vector<sheets::TSField>(2));
  b.tables.push_back(t);
  w.objects.push_back({"table", 135, 104});

  TPlane pour;
  pour.alive = true;
  pour.net = 0;
  pour.layer = 0;
  pour.clearance = 1.5;
  pour.lineWidth = 0.5;
  pour.outline = {{20, 135}, {100, 135}, {100, 165}, {20, 165}};
  b.planes.push_back(pour);
  w.objects.push_back({"pour", 20, 150});

  w.side.viewScale = 2.0;
  w.side.viewCentreX = 12;  // tenths of the centre
  w.side.viewCentreY = 9;
  return w;
}

// One drawing shape of each kind (line, arc, arrow, the rectangles and ellipses, polyline,
// polygon, text), in a row from (x0, y) with 30 between them, as symbols and schematic sheets
// hold them.
inline std::vector<std::pair<common::TPShape, WalkPoint>> ShapeRow(double x0, double y) {
  struct Row {
    std::int32_t kind;
    const char* name;
    std::vector<common::TDPoint> points;  // from the row's place
    common::TDPoint at;
  };
  const std::vector<Row> rows = {
      {1, "line", {{0, 0}, {20, 0}}, {10, 0}},
      {2, "arc", {{0, 0}, {10, -10}, {20, 0}}, {10, -10}},
      {3, "arrow", {{0, 0}, {20, 0}}, {10, 0}},
      {4, "rectangle", {{0, -8}, {20, 8}}, {0, 0}},
      {5, "filled rectangle", {{0, -8}, {20, 8}}, {10, 0}},
      {6, "ellipse", {{0, -8}, {20, 8}}, {0, 0}},
      {7, "filled ellipse", {{0, -8}, {20, 8}}, {10, 0}},
      {8, "polyline", {{0, 0}, {10, 10}, {20, 0}}, {5, 5}},
      {9, "polygon", {{0, 0}, {20, 0}, {10, 10}}, {10, 0}},
      {10, "text", {{0, 0}, {8, 4}}, {2, 2}},
  };
  std::vector<std::pair<common::TPShape, WalkPoint>> out;
  double x = x0;
  for (const Row& r : rows) {
    common::TPShape s;
    s.used = true;
    s.kind = r.kind;
    s.width = 0.5;
    s.text = r.kind == 10 ? "Текст" : "";
    s.fontName = "Arial";
    s.fontSize = 10;
    for (const common::TDPoint& p : r.points) s.points.push_back({x + p.x, y + p.y});
    out.push_back({s, {r.name, x + r.at.x, y + r.at.y}});
    x += 30;
  }
  return out;
}

// The schematic, built in the open document: two parts joined by a wire, a bus ending on a
// port, one shape of each kind and a table.
inline std::vector<WalkPoint> BuildWalkSchematic(rozararez::Schematic& m, WalkExtras extras = {}) {
  namespace fx = rozararez::fixtures;
  std::vector<WalkPoint> objects;
  const int a = fx::AddElement(m, 0, 0, {fx::PinEndingAt(-20, 0, 0), fx::PinEndingAt(20, 0, 2)}, "R1");
  const int b = fx::AddElement(m, 80, 0, {fx::PinEndingAt(60, 0, 0), fx::PinEndingAt(100, 0, 2)}, "R2");
  for (int e : {a, b}) {
    m.SchElements[static_cast<std::size_t>(e)].width = 20;
    m.SchElements[static_cast<std::size_t>(e)].height = 10;
  }
  if (extras.parametric) m.SchElements[static_cast<std::size_t>(a)].pattern = ParametricWalkPattern();
  fx::AddNet(m, {{a, 1}, {b, 0}}, "CLK");
  objects.push_back({"part", 2, 1});
  objects.push_back({"pin", -20, 0});
  objects.push_back({"wire", 40, 0});
  const fx::BusWithPort bp = fx::AddBusWithPort(m, 0, 100, 60, 100, "DATA");
  m.SchPorts[static_cast<std::size_t>(bp.port)].name = "P1";
  objects.push_back({"bus", 30, 100});
  objects.push_back({"port", 62, 100});
  // Left of the parts, so that the row lies on the drawing area whole. An arrow on a sheet is
  // never under the pointer: it is drawn, not walked.
  for (const auto& [shape, at] : ShapeRow(-150, 40)) {
    m.SchShapes.push_back(shape);
    if (shape.kind != 3) objects.push_back(at);
  }
  rozararez::TPTable t;
  rozararez::CreateTable(t, 0, "Т1", platform::Font{}, 0, 0, 2, 2, 20.0, 5.0, 0.0, -60.0);
  m.SchTables.push_back(t);
  objects.push_back({"table", 10, -57.5});
  return objects;
}

// The component editor's part: two pins and one shape of each kind.
inline std::vector<WalkPoint> BuildWalkSymbol(common::TERecord& part) {
  std::vector<WalkPoint> objects;
  for (int k = 0; k < 2; ++k) {
    common::TECont pin;
    pin.used = true;
    pin.x = k == 0 ? -20 : 20;
    pin.orientation = k == 0 ? 0 : 2;
    pin.length = 10;
    pin.name = "A" + std::to_string(k + 1);
    pin.number = std::to_string(k + 1);
    part.pins.push_back(pin);
  }
  objects.push_back({"pin", -25, 0});
  for (const auto& [shape, at] : ShapeRow(-150, 40)) {
    part.shapes.push_back(shape);
    objects.push_back(at);
  }
  return objects;
}

// The pattern editor's pattern: two pads, a mounting hole and one graphic item of each kind.
inline std::vector<WalkPoint> BuildWalkPattern(common::TComRecord& p) {
  std::vector<WalkPoint> objects;
  p.bodyWidth = 40;
  p.bodyHeight = 20;
  p.padWidth = p.padHeight = 4;
  p.padHole = 1;
  TwoWalkPads(p.pads, 30);
  objects.push_back({"pad", -30, 0});
  p.holes = {{}, {true, false, 6.0, 3.0, 0, 30}, {}};
  objects.push_back({"hole", 1, 30});
  // Graphic items are fractions of the body: one of each kind in a row below it, left of the
  // properties panel that lies over the drawing area's top right.
  p.shapes = {{}};
  const std::int32_t kinds[] = {common::skLine, common::skFrameRect, common::skFrameEllipse,
                                common::skFillRect, common::skFillEllipse, common::skArc3};
  const char* names[] = {"line", "rectangle", "ellipse", "filled rectangle", "filled ellipse",
                         "arc"};
  for (int i = 0; i < 6; ++i) {
    const double x = -2.7 + 0.6 * i;  // 24 apart
    common::TComShape s;
    s.kind = kinds[i];
    s.x1 = x;
    s.y1 = -2.5;
    s.x2 = x + 0.5;
    s.y2 = -2.0;
    if (s.kind == common::skArc3) {
      s.x2 = x + 0.25;
      s.y2 = -2.75;
      s.x3 = x + 0.5;
      s.y3 = -2.5;
    }
    p.shapes.push_back(s);
    const bool inside = s.kind == common::skFillRect || s.kind == common::skFillEllipse ||
                        s.kind == common::skArc3;
    objects.push_back({names[i], (inside ? x + 0.25 : x) * p.bodyWidth,
                       s.kind == common::skArc3 ? -2.75 * p.bodyHeight
                       : s.kind == common::skLine ? -2.5 * p.bodyHeight
                                                  : -2.25 * p.bodyHeight});
  }
  p.shapes.push_back({});
  return objects;
}

// The component editor's part with its extras.
inline std::vector<WalkPoint> BuildWalkSymbolWith(common::TERecord& part, WalkExtras extras) {
  std::vector<WalkPoint> objects = BuildWalkSymbol(part);
  if (extras.parametric) {
    part.pattern = ParametricWalkPattern();
    // Pin n is bound to pad n, as attaching the pattern left it.
    for (std::size_t i = 0; i < part.pins.size(); ++i) part.pins[i].padIndex = static_cast<std::int32_t>(i) + 1;
  }
  return objects;
}

// The pattern editor's pattern with its extras: one layer holding both pads, the hole and the
// arc (the one graphic item with a third point).
inline std::vector<WalkPoint> BuildWalkPatternWith(common::TComRecord& p, WalkExtras extras) {
  std::vector<WalkPoint> objects = BuildWalkPattern(p);
  if (extras.layers) {
    common::TComLayer layer;
    layer.alive = true;
    layer.padIndexes = {1, 2};
    layer.shapeIndexes = {6};
    layer.holeIndexes = {1};
    p.layers = {layer};
  }
  return objects;
}

}  // namespace vqtest
