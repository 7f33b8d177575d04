#pragma once
// Fixture boards of the property window tests, and a text picture of a board that tells whether
// anything at all changed.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "layout/board/board.h"
#include "layout/board/components.h"
#include "layout/board/undo.h"
#include "layout/dialogs/dialog_input.h"
#include "tests/layout/board/net_builders.h"

namespace layout::testing {

// Millimetres with a "." separator: 3 world units per unit.
inline const TLengthUnit kMm{3.0, '.'};

// The box a refused OK names, nothing when it was accepted.
inline std::optional<std::string> Box(const std::optional<TBoxError>& e) {
  return e ? std::optional<std::string>(e->box) : std::nullopt;
}

// Everything the property windows may change, in one text.
inline std::string Picture(const Board& b) {
  std::ostringstream s;
  s.precision(17);
  for (const TLayer& l : b.BoardLayers) s << "L" << l.alive << l.name << ',' << l.color << ';';
  for (const TComponent& c : b.BoardComponents) {
    s << "C" << c.alive << c.selected << c.refDes << '|' << c.value << '|' << c.type << '|'
      << c.x << ',' << c.y << ',' << c.count1 << ',' << c.count2 << ',' << c.spacing1 << ','
      << c.spacing2 << ',' << c.padShape << c.surface << c.padWidth << ',' << c.padHeight << ','
      << c.padHole << ',' << c.padPolygon.size() << ',' << c.mainLabelContent
      << c.mainLabelPlacement << c.mainLabelDx << ',' << c.mainLabelDy << ','
      << c.addLabelContent << c.addLabelPlacement << c.addLabelDx << ',' << c.addLabelDy;
    for (const common::TContact& p : c.pads)
      s << "P" << p.number << ',' << p.numberText << ',' << p.comment << ',' << p.x << ','
        << p.y << ',' << p.width << ',' << p.height << ',' << p.hole << ',' << p.shape
        << p.surface << p.followsDefaults << p.orientation << ',' << p.net << ','
        << p.polygon.size();
    for (const common::TComHole& h : c.holes) s << "H" << h.outerDiameter << ',' << h.holeDiameter;
    s << ';';
  }
  for (const TNet& n : b.BoardNets) {
    s << "N" << n.alive << n.selected << n.name << ',' << n.routingMode << ',' << n.width << ','
      << n.clearance << ',' << n.viaDiameter << ',' << n.viaRing << n.throughVias;
    for (const TNLine& ch : n.chains) {
      s << "[" << ch.startOwner << ',' << ch.startPad << ',' << ch.endOwner << ',' << ch.endPad;
      for (const TTracePoint& p : ch.points)
        s << '(' << p.x << ',' << p.y << ',' << p.layer << ',' << p.width << ',' << p.viaDiameter
          << ',' << p.viaRing << p.through << ')';
      s << "]";
    }
    s << ';';
  }
  for (const TConnection& k : b.BoardConnections)
    s << "K" << k.alive << k.componentA << ',' << k.padA << ',' << k.componentB << ',' << k.padB
      << ';';
  for (const TPShape& sh : b.BoardShapes) {
    s << "S" << sh.alive << sh.selected << sh.layerKind << sh.signalLayer << sh.allLayers << ','
      << sh.lineWidth << ',' << sh.lineColor << ',' << sh.fillColor;
    for (const TDPoint& p : sh.points) s << '(' << p.x << ',' << p.y << ')';
    s << ';';
  }
  for (const TPTable& t : b.BoardTables) {
    s << "T" << t.alive << t.name << ',' << t.layer << ',' << t.alignment << ',' << t.fontName
      << t.fontSize << ',' << t.fontColor << ',' << t.defaultColumnWidth << ','
      << t.defaultRowHeight;
    for (double w : t.columnWidths) s << 'w' << w;
    for (double h : t.rowHeights) s << 'h' << h;
    for (const auto& col : t.cells)
      for (const auto& cell : col)
        s << '{' << cell.text << ',' << cell.alignment << cell.fontName << cell.fontSize << '}';
    s << ';';
  }
  for (const TPlane& pl : b.BoardPlanes)
    s << "Z" << pl.alive << pl.poured << pl.layer << ',' << pl.net << ',' << pl.clearance << ','
      << pl.lineWidth << ',' << pl.halfMinRegion << ',' << pl.lines.size() << ';';
  for (const TDPoint& v : b.BoardOutline.vertices) s << "O" << v.x << ',' << v.y;
  return s.str();
}

// A parametric grid component (kind 7) of `count` pads in one row, 10 apart, pads following the
// defaults.
inline TComponent MakeGridComponent(double x, double y, int count, std::int32_t net) {
  TComponent c = MakeComponent(x, y, count, net);
  c.kind = 7;
  c.count1 = count;
  c.count2 = 1;
  c.spacing1 = 10.0;
  c.spacing2 = 10.0;
  c.count1Editable = c.count2Editable = c.spacing1Editable = c.spacing2Editable = true;
  c.padWidth = 3.0;
  c.padHeight = 3.0;
  c.padHole = 1.0;
  c.refDes = "DD1";
  c.type = "GRID";
  for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) {
    c.pads[i].followsDefaults = true;
    c.pads[i].numberText = std::to_string(i);
  }
  GenerateParametricPads(c);
  return c;
}

// Two layers; component 0 a grid of four pads, component 1 three plain pads; net 0 joins pad 4
// of component 0 to pad 1 of component 1 by a trace and pad 3 of component 0 to pad 2 of
// component 1 by a ratsnest connection.
inline Board MakeDialogBoard() {
  Board b;
  b.BoardLayers = {MakeLayer("Верхний", 1), MakeLayer("Нижний", 2)};
  b.BoardLayers[1].number = 1;
  b.BoardComponents.push_back(MakeGridComponent(0, 0, 4, 0));
  b.BoardComponents.push_back(MakeComponent(0, 50, 3, 0));
  b.BoardComponents[1].refDes = "R1";
  b.BoardComponents[0].id = 0;
  b.BoardComponents[1].id = 1;
  TNet n;
  n.alive = true;
  n.number = 0;
  n.name = "GND";
  n.viaDiameter = 3.048;
  n.viaRing = 0.7955;
  n.throughVias = true;
  const double px = PadX(b.BoardComponents[0], 4);
  const double py = PadY(b.BoardComponents[0], 4);
  n.chains.push_back(PadChain(0, 4, 1, 1, {P(px, py), P(px, 25, 0), P(0, 25, 1), P(0, 50, 1)}));
  b.BoardNets.push_back(n);
  TConnection k;
  k.alive = true;
  k.componentA = 0;
  k.padA = 3;
  k.componentB = 1;
  k.padB = 2;
  b.BoardConnections.push_back(k);
  b.BoardOutline.present = true;
  b.BoardOutline.vertices = {{0, 0}, {300, 0}, {300, -150}};
  return b;
}

// An undo ring on a board: Push after an OK, then Undo must bring back the board before it.
struct UndoFixture {
  explicit UndoFixture(Board& b) : board(b) {
    ctx.writeBoardFile = [](TBoard&, const std::filesystem::path&) {};
    ResetUndo(ring, board);
    PushUndo(ring, board, ctx);
    board.BoardSaved = true;
  }
  void Push() { PushUndo(ring, board, ctx); }
  void Undo() { layout::Undo(ring, board, ctx); }
  Board& board;
  TUndoRedo ring;
  UndoContext ctx;
};

}  // namespace layout::testing
