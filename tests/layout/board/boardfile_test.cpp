#include "layout/board/boardfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "layout/board/undo.h"
#include "platform/picture.h"
#include "sheets/stamp.h"
#include "tests/support/bound_walk.h"
#include "tests/support/distinct_values.h"
#include "tests/support/oversized_bytes.h"
#include "tests/support/sample_board.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

using common::TFileBuffer;
using vqtest::RichBoard;
using vqtest::RichSide;
using Bytes = std::vector<std::uint8_t>;

Bytes Encode(TBoard board, const BoardFileSide& side, int version = kBoardVersion,
             BoardFileTail tail = BoardFileTail::Full, common::BoundProbe* probe = nullptr) {
  TFileBuffer buf;
  buf.probe = probe;
  PutBoardFileAs(buf, board, side, version, tail);
  return buf.bytes;
}

BoardReadResult Decode(const Bytes& bytes, TBoard& board, BoardFileSide& side,
                       const BoardFileHooks& hooks = {}, common::BoundProbe* probe = nullptr) {
  TFileBuffer buf;
  buf.bytes = bytes;
  buf.probe = probe;
  return GetBoardFile(buf, board, side, hooks);
}

// Every record array of the bundle read back equals the one written.
void ExpectSameRecords(const TBoard& back, const TBoard& board) {
  EXPECT_EQ(back.layers, board.layers);
  EXPECT_EQ(back.outline, board.outline);
  EXPECT_EQ(back.components, board.components);
  EXPECT_EQ(back.connections, board.connections);
  EXPECT_EQ(back.nets, board.nets);
  EXPECT_EQ(back.shapes, board.shapes);
  EXPECT_EQ(back.groups, board.groups);
  EXPECT_EQ(back.tables, board.tables);
  EXPECT_EQ(back.planes, board.planes);
}

TEST(BoardFile, EveryRecordKindRoundTrips) {
  TBoard board = RichBoard();
  const BoardFileSide side = RichSide();
  const Bytes bytes = Encode(board, side);
  TBoard back;
  BoardFileSide sideBack;
  const BoardReadResult r = Decode(bytes, back, sideBack);
  ASSERT_EQ(r.status, BoardReadStatus::Ok) << r.detail;
  EXPECT_EQ(r.version, 4);
  EXPECT_TRUE(r.labelsApplied);
  // Everything the format stores comes back: encoding what was read gives the same bytes.
  sideBack.pictures = side.pictures;
  EXPECT_EQ(Encode(back, sideBack), bytes);
  // Spot checks, so that a field dropped on both sides cannot hide.
  EXPECT_EQ(back.components[1].refDes, "R2");
  EXPECT_TRUE(back.components[1].bottomSide);
  EXPECT_DOUBLE_EQ(back.components[0].addLabelDy, -2.25);
  EXPECT_EQ(back.components[0].pads[2].polygon.size(), 3u);
  EXPECT_EQ(back.nets[0].chains[1].startPoint, 1);
  EXPECT_TRUE(back.nets[0].chains[0].points[2].through);
  EXPECT_EQ(back.tables[0].cells[1][0].text, "A");
  EXPECT_EQ(back.planes[0].polygons[0].points.size(), 3u);
  EXPECT_EQ(back.mainLabelContent, 3);
  EXPECT_EQ(back.addLabelPlacement, 6);
  EXPECT_TRUE(sideBack.labels.NF_Corner);
  EXPECT_EQ(sideBack.page.stamps[5].name, "Шестая");
  EXPECT_EQ(sideBack.page.stamps[0], side.page.stamps[0]);
  EXPECT_DOUBLE_EQ(sideBack.page.zoneWidthX, 12.5);
  EXPECT_EQ(sideBack.viewCentreY, -40);
  EXPECT_EQ(sideBack.pictures.size(), 3u);
}

// Every stored field of every record kind holds a value of its own: each comes back in its own
// member, not just somewhere in the file.
TEST(BoardFile, EveryStoredFieldComesBackInItsOwnMember) {
  vqtest::DistinctValues d;
  TBoard board;
  board.layers.resize(3);
  for (TLayer& l : board.layers) {
    d.Flags(l.alive);
    d.Ints(l.number);
    d.Colors(l.color);
    d.Strings(l.name);
  }
  auto points = [&](std::vector<TDPoint>& pts) {
    pts.resize(2);
    for (TDPoint& p : pts) d.Reals(p.x, p.y);
  };
  d.Flags(board.outline.present);
  d.Reals(board.outline.minX, board.outline.minY, board.outline.maxX, board.outline.maxY);
  points(board.outline.vertices);
  TComponent& c = board.components.emplace_back();
  d.Flags(c.alive, c.selected, c.surface, c.bottomSide, c.count1Editable, c.count2Editable,
          c.spacing1Editable, c.spacing2Editable);
  d.Ints(c.kind, c.count1, c.count2, c.rotation, c.group, c.id, c.padShape, c.mainLabelContent,
         c.mainLabelPlacement, c.addLabelContent, c.addLabelPlacement);
  d.Reals(c.x, c.y, c.spacing1, c.spacing2, c.bodyWidth, c.bodyHeight, c.padWidth, c.padHeight,
          c.padHole, c.mainLabelDx, c.mainLabelDy, c.addLabelDx, c.addLabelDy);
  d.Strings(c.type, c.refDes, c.value, c.patternName);
  points(c.padPolygon);
  c.pads.resize(3);
  for (TContact& p : c.pads) {
    d.Flags(p.orientation, p.surface, p.followsDefaults);
    d.Ints(p.number, p.net, p.shape);
    d.Reals(p.x, p.y, p.width, p.height, p.hole);
    d.Strings(p.numberText, p.comment);
    points(p.polygon);
  }
  TComShape& cs = c.shapes.emplace_back();
  d.Ints(cs.kind);
  d.Reals(cs.x1, cs.y1, cs.x2, cs.y2, cs.x3, cs.y3);
  TComHole& ch = c.holes.emplace_back();
  d.Flags(ch.live);
  d.Reals(ch.x, ch.y, ch.outerDiameter, ch.holeDiameter);
  TConnection& cn = board.connections.emplace_back();
  d.Flags(cn.alive);
  d.Reals(cn.x1, cn.y1, cn.x2, cn.y2);
  d.Ints(cn.componentA, cn.componentB, cn.padA, cn.padB);  // components the file does not hold
  TNet& n = board.nets.emplace_back();
  d.Flags(n.alive, n.selected, n.throughVias);
  d.Ints(n.selectedPoint, n.selectedChain, n.group, n.routingMode);
  d.Reals(n.width, n.clearance, n.viaDiameter, n.viaRing);
  d.Strings(n.name);
  n.number = 0;
  TNetPin& pin = n.pins.emplace_back();
  d.Ints(pin.component, pin.pad);
  n.chains.resize(2);
  for (TNLine& chain : n.chains) {
    d.Ints(chain.startOwner, chain.startPad, chain.startPoint);
    chain.points.resize(2);
    for (TTracePoint& p : chain.points) {
      d.Ints(p.mode);
      d.Reals(p.x, p.y, p.width, p.viaDiameter, p.viaRing);
      d.Flags(p.through);
    }
    chain.points[0].layer = 1;
    chain.points[1].layer = 2;
  }
  // A joined end has to name a point of another chain of the same net.
  n.chains[0].endJoined = true;
  n.chains[0].endOwner = 0;
  n.chains[0].endPad = 1;
  n.chains[0].endPoint = 1;
  d.Ints(n.chains[1].endOwner, n.chains[1].endPad, n.chains[1].endPoint);
  TPShape& sh = board.shapes.emplace_back();
  d.Flags(sh.alive, sh.selected, sh.allLayers);
  d.Ints(sh.rotation, sh.layerKind, sh.signalLayer, sh.type, sh.fontSize, sh.picture, sh.group);
  d.Colors(sh.lineColor, sh.fillColor, sh.textColor);
  d.Reals(sh.lineWidth);
  d.Strings(sh.text, sh.fontName);
  points(sh.points);
  TGroup& g = board.groups.emplace_back();
  d.Flags(g.alive, g.selected, g.visited);
  d.Ints(g.id);
  d.Reals(g.centreX, g.centreY);
  TPTable& t = board.tables.emplace_back();
  d.Flags(t.alive, t.selected);
  d.Ints(t.layer, t.alignment, t.fontSize, t.rotation, t.group);
  d.Colors(t.fontColor);
  d.Reals(t.defaultColumnWidth, t.defaultRowHeight, t.x1, t.y1, t.x2, t.y2);
  d.Strings(t.fontName, t.name);
  vqtest::FillDistinctCells(d, t);
  TPlane& pl = board.planes.emplace_back();
  d.Flags(pl.alive, pl.selected, pl.poured);
  d.Ints(pl.group, pl.net);
  // A pour's parameters are held to the windows' limits on reading: distinct values inside them.
  pl.lineWidth = 0.7;
  pl.clearance = 1.3;
  pl.halfMinRegion = 2.9;
  pl.layer = 2;
  points(pl.outline);
  // A fill read back must lie within its outline, its lines level: the outline reaches round
  // every distinct value, and the line's two ends share their y.
  pl.outline.push_back({-4000.375, -4000.625});
  pl.outline.push_back({9000.875, 9000.25});
  TPlaneLine& line = pl.lines.emplace_back();
  d.Reals(line.x1, line.y1, line.x2);
  line.y2 = line.y1;
  points(pl.polygons.emplace_back().points);

  BoardFileSide side;
  d.Reals(side.viewScale, side.page.sheetWidth, side.page.sheetHeight, side.page.left,
          side.page.top, side.page.right, side.page.bottom);
  d.Ints(side.viewCentreX, side.viewCentreY);
  side.pictures.resize(static_cast<std::size_t>(sh.picture) + 1);

  // The values of their own lie beyond the bounds of kinds and rotations.
  vqtest::AnyValueProbe anyValue;
  // Stores the menu's label settings into the bundle.
  const Bytes bytes = Encode(board, side, kBoardVersion, BoardFileTail::Full, &anyValue);
  StoreLabelSettings(side.labels, board);
  TBoard back;
  BoardFileSide sideBack;
  const BoardReadResult r = Decode(bytes, back, sideBack, {}, &anyValue);
  ASSERT_EQ(r.status, BoardReadStatus::Ok) << r.detail;
  ExpectSameRecords(back, board);
  EXPECT_EQ(back.mainLabelContent, board.mainLabelContent);
  EXPECT_EQ(back.addLabelPlacement, board.addLabelPlacement);
  EXPECT_EQ(sideBack.viewScale, side.viewScale);
  EXPECT_EQ(sideBack.viewCentreX, side.viewCentreX);
  EXPECT_EQ(sideBack.viewCentreY, side.viewCentreY);
  for (auto m : {&sheets::TPageRec::sheetWidth, &sheets::TPageRec::sheetHeight,
                 &sheets::TPageRec::left, &sheets::TPageRec::top, &sheets::TPageRec::right,
                 &sheets::TPageRec::bottom}) {
    EXPECT_EQ(sideBack.page.*m, side.page.*m);
  }
  EXPECT_EQ(sideBack.pictures.size(), side.pictures.size());
}

// The file image of a board with one record of every kind, value by value in the order of the
// format, each field a value of its own so that two fields exchanged show; the program's writer
// must give exactly these bytes and its reader must take them back.
TEST(BoardFile, ValuesStandInTheFormatsOrder) {
  TBoard board;
  board.outline = {};
  board.outline.present = true;
  board.outline.minX = 1.001, board.outline.minY = 1.002;
  board.outline.maxX = 1.003, board.outline.maxY = 1.004;
  board.outline.vertices = {{1.005, 1.006}};
  board.layers = {{true, "L0", common::RGB(1, 2, 3), 0}};
  board.mainLabelContent = 1, board.mainLabelPlacement = 2;
  board.addLabelContent = 3, board.addLabelPlacement = 4;
  TComponent& c = board.components.emplace_back();
  c.alive = true, c.selected = false;
  c.kind = 1, c.count1 = 2, c.count2 = 3, c.rotation = 1, c.group = 5, c.id = 6, c.padShape = 2;
  c.surface = true;
  c.mainLabelContent = 4, c.mainLabelPlacement = 5, c.addLabelContent = 2, c.addLabelPlacement = 6;
  c.mainLabelDx = 2.001, c.mainLabelDy = 2.002, c.addLabelDx = 2.003, c.addLabelDy = 2.004;
  c.bottomSide = true;
  c.padPolygon = {{2.005, 2.006}};
  c.count1Editable = true, c.count2Editable = false, c.spacing1Editable = false,
  c.spacing2Editable = true;
  c.x = 2.007, c.y = 2.008, c.spacing1 = 2.009, c.spacing2 = 2.010, c.bodyWidth = 2.011,
  c.bodyHeight = 2.012, c.padWidth = 2.013, c.padHeight = 2.014, c.padHole = 2.015;
  c.type = "TYPE", c.refDes = "R1", c.value = "VAL", c.patternName = "PAT";
  c.pads.resize(3);
  TContact& pad = c.pads[1];
  pad.orientation = true, pad.number = 1, pad.net = 0, pad.x = 3.001, pad.y = 3.002;
  pad.numberText = "1", pad.comment = "C", pad.width = 3.003, pad.height = 3.004,
  pad.hole = 3.005, pad.surface = true, pad.shape = 1, pad.followsDefaults = true;
  pad.polygon = {{3.006, 3.007}};
  c.shapes = {{4, false, 0.101, 0.102, 0.103, 0.104, 0.105, 0.106}};
  c.holes = {{true, false, 3.3, 1.1, 0.201, 0.202}};
  TConnection& cn = board.connections.emplace_back();
  cn.alive = true, cn.x1 = 4.001, cn.y1 = 4.002, cn.x2 = 4.003, cn.y2 = 4.004;
  cn.componentA = 6, cn.componentB = 6, cn.padA = 1, cn.padB = 1;
  TNet& n = board.nets.emplace_back();
  n.alive = true, n.selected = true, n.selectedPoint = 7, n.selectedChain = 8, n.group = 9,
  n.number = 0, n.routingMode = 2, n.width = 5.001, n.clearance = 5.002, n.name = "NET",
  n.viaDiameter = 5.003, n.viaRing = 5.004, n.throughVias = true;
  n.pins = {{6, 1, false}};
  TNLine& chain = n.chains.emplace_back();
  chain.startOwner = 6, chain.startPad = 1, chain.startPoint = 10, chain.endOwner = 0,
  chain.endPad = 0, chain.endPoint = 0, chain.startJoined = false, chain.endJoined = true;
  TTracePoint& tp = chain.points.emplace_back();
  tp.x = 6.001, tp.y = 6.002, tp.layer = 0, tp.mode = 3, tp.width = 6.003, tp.viaDiameter = 6.004,
  tp.viaRing = 6.005, tp.through = true;
  TPShape& sh = board.shapes.emplace_back();
  sh.alive = true, sh.selected = true, sh.rotation = 2, sh.allLayers = true, sh.layerKind = 3,
  sh.signalLayer = 0, sh.type = 6, sh.fontSize = 11, sh.picture = 0, sh.group = 12;
  sh.lineColor = common::RGB(4, 5, 6), sh.fillColor = common::RGB(7, 8, 9),
  sh.textColor = common::RGB(10, 11, 12), sh.lineWidth = 7.001;
  sh.points = {{7.002, 7.003}};
  sh.text = "TEXT", sh.fontName = "FONT";
  board.groups.push_back({true, false, true, 13, 8.001, 8.002});
  TPTable& t = board.tables.emplace_back();
  t.alive = true, t.selected = false, t.layer = 1, t.alignment = 2, t.fontSize = 14, t.rotation = 3,
  t.group = 15, t.fontColor = common::RGB(13, 14, 15);
  t.defaultColumnWidth = 9.001, t.defaultRowHeight = 9.002;
  t.x1 = 9.003, t.y1 = 9.004, t.x2 = 9.005, t.y2 = 9.006;
  t.fontName = "TFONT", t.name = "TABLE";
  t.columnWidths = {9.007}, t.rowHeights = {9.008};
  t.cells = {{sheets::TSField{}}};
  sheets::TSField& cell = t.cells[0][0];
  cell.flag = true, cell.fontSize = 16, cell.content = 1, cell.alignment = 2,
  cell.color = common::RGB(16, 17, 18), cell.text = "CELL", cell.fontName = "CFONT";
  cell.left = 9.009, cell.top = 9.010, cell.right = 9.011, cell.bottom = 9.012;
  TPlane& pl = board.planes.emplace_back();
  pl.alive = true, pl.selected = false, pl.poured = true, pl.lineWidth = 0.7, pl.clearance = 1.3,
  pl.halfMinRegion = 2.9, pl.group = 17, pl.layer = 0, pl.net = 0;
  pl.outline = {{0, 0}, {20, 0}, {20, 20}};
  pl.lines = {{1, 2, 3, 2}};
  pl.polygons = {{{{1, 1}}}};

  BoardFileSide side;
  side.viewScale = 2.5, side.viewCentreX = 18, side.viewCentreY = -19;
  side.pictures.resize(1);
  sheets::TPageRec& page = side.page;
  page.sheetWidth = 10.001, page.sheetHeight = 10.002, page.left = 10.003, page.top = 10.004,
  page.right = 10.005, page.bottom = 10.006;
  for (std::size_t i = 0; i < page.stamps.size(); ++i) {
    page.stamps[i] = {};
    page.stamps[i].name = "S" + std::to_string(i);
  }
  page.zoneMarking = true, page.zoneCountX = 5, page.zoneCountY = 6, page.zoneStandard = 1,
  page.zoneFontName = "ZFONT", page.zoneFontSize = 19, page.zoneBorders = true,
  page.zoneWidthX = 10.007, page.zoneWidthY = 10.008;
  side.labels = {};
  ApplyLabelSettings(board, side.labels);  // the writer stores the menu's settings into the bundle

  TFileBuffer want;
  using common::PutBool, common::PutInt, common::PutReal, common::PutString, common::PutColor;
  const auto reals = [&](std::initializer_list<double> v) { for (double d : v) PutReal(want, d); };
  PutString(want, "QVBOARD1.15");
  PutReal(want, 2.5), PutInt(want, 18), PutInt(want, -19);
  PutBool(want, true), reals({1.001, 1.002, 1.003, 1.004});
  PutInt(want, 1), reals({1.005, 1.006});
  PutInt(want, 1), PutBool(want, true), PutInt(want, 0), PutColor(want, common::RGB(1, 2, 3)),
      PutString(want, "L0");
  PutInt(want, 1);  // pictures
  PutInt(want, 1), PutInt(want, 2), PutInt(want, 3), PutInt(want, 4);
  // The component.
  PutInt(want, 1);
  PutBool(want, true), PutBool(want, false);
  for (int v : {1, 2, 3, 1, 5, 6, 2}) PutInt(want, v);
  PutBool(want, true);
  for (int v : {4, 5, 2, 6}) PutInt(want, v);
  reals({2.001, 2.002, 2.003, 2.004});
  PutBool(want, true);
  PutInt(want, 1), reals({2.005, 2.006});
  PutBool(want, true), PutBool(want, false), PutBool(want, false), PutBool(want, true);
  reals({2.007, 2.008, 2.009, 2.010, 2.011, 2.012, 2.013, 2.014, 2.015});
  PutString(want, "TYPE"), PutString(want, "R1"), PutString(want, "VAL"), PutString(want, "PAT");
  PutInt(want, 3);
  for (int slot = 0; slot < 3; ++slot) {
    const bool p = slot == 1;
    PutBool(want, p), PutInt(want, p ? 1 : 0), PutInt(want, p ? 0 : -1);
    PutReal(want, p ? 3.001 : 0), PutReal(want, p ? 3.002 : 0);
    PutString(want, p ? "1" : ""), PutString(want, p ? "C" : "");
    PutReal(want, p ? 3.003 : 0), PutReal(want, p ? 3.004 : 0), PutReal(want, p ? 3.005 : 0);
    PutBool(want, p), PutInt(want, p ? 1 : common::psEllipse), PutBool(want, p);
    PutInt(want, p ? 1 : 0);
    if (p) reals({3.006, 3.007});
  }
  PutInt(want, 1), PutInt(want, 4), reals({0.101, 0.102, 0.103, 0.104, 0.105, 0.106});
  PutInt(want, 1), PutBool(want, true), reals({0.201, 0.202, 3.3, 1.1});
  // The connection.
  PutInt(want, 1), PutBool(want, true), reals({4.001, 4.002, 4.003, 4.004});
  PutInt(want, 6), PutInt(want, 6), PutInt(want, 1), PutInt(want, 1);
  // The net, its pin and its chain.
  PutInt(want, 1), PutBool(want, true), PutBool(want, true);
  for (int v : {7, 8, 9, 0, 2}) PutInt(want, v);
  reals({5.001, 5.002}), PutString(want, "NET"), reals({5.003, 5.004}), PutBool(want, true);
  PutInt(want, 1), PutInt(want, 6), PutInt(want, 1);
  PutInt(want, 1);
  for (int v : {6, 1, 10, 0, 0, 0}) PutInt(want, v);
  PutBool(want, false), PutBool(want, true);
  PutInt(want, 1), reals({6.001, 6.002}), PutInt(want, 0), PutInt(want, 3),
      reals({6.003, 6.004, 6.005}), PutBool(want, true);
  // The shape.
  PutInt(want, 1), PutBool(want, true), PutBool(want, true), PutInt(want, 2), PutBool(want, true);
  for (int v : {3, 0, 6, 11, 0, 12}) PutInt(want, v);
  PutColor(want, common::RGB(4, 5, 6)), PutColor(want, common::RGB(7, 8, 9)),
      PutColor(want, common::RGB(10, 11, 12));
  PutReal(want, 7.001), PutInt(want, 1), reals({7.002, 7.003});
  PutString(want, "TEXT"), PutString(want, "FONT");
  // The group.
  PutInt(want, 1), PutBool(want, true), PutBool(want, false), PutBool(want, true),
      PutInt(want, 13), reals({8.001, 8.002});
  // The sheet, six empty title blocks and the zones.
  reals({10.001, 10.002, 10.003, 10.004, 10.005, 10.006});
  for (int i = 0; i < 6; ++i) {
    PutString(want, "S" + std::to_string(i)), reals({0, 0}), PutInt(want, 0), PutInt(want, 0),
        PutInt(want, 0);
  }
  PutBool(want, true), PutInt(want, 5), PutInt(want, 6), PutInt(want, 1),
      PutString(want, "ZFONT"), PutInt(want, 19), PutBool(want, true), reals({10.007, 10.008});
  // The table and its cell.
  PutInt(want, 1), PutBool(want, true), PutBool(want, false);
  for (int v : {1, 2, 14, 3, 15}) PutInt(want, v);
  PutColor(want, common::RGB(13, 14, 15));
  reals({9.001, 9.002, 9.003, 9.004, 9.005, 9.006});
  PutString(want, "TFONT"), PutString(want, "TABLE");
  PutInt(want, 1), PutReal(want, 9.007), PutInt(want, 1), PutReal(want, 9.008);
  PutBool(want, true), PutInt(want, 16), PutInt(want, 1), PutInt(want, 2),
      PutColor(want, common::RGB(16, 17, 18)), PutString(want, "CELL"), PutString(want, "CFONT"),
      reals({9.009, 9.010, 9.011, 9.012});
  // The pour.
  PutInt(want, 1), PutBool(want, true), PutBool(want, false), PutBool(want, true);
  reals({0.7, 1.3, 2.9}), PutInt(want, 17), PutInt(want, 0), PutInt(want, 0);
  PutInt(want, 3), reals({0, 0, 20, 0, 20, 20});
  PutInt(want, 1), reals({1, 2, 3, 2});
  PutInt(want, 1), PutInt(want, 1), reals({1, 1});

  EXPECT_EQ(Encode(board, side), want.bytes);
  TBoard back;
  BoardFileSide sideBack;
  const BoardReadResult r = Decode(want.bytes, back, sideBack);
  ASSERT_EQ(r.status, BoardReadStatus::Ok) << r.detail;
  ExpectSameRecords(back, board);
  EXPECT_EQ(sideBack.page, side.page);
}

// What older versions lack comes out as the fresh bundle has it; the label settings of a file
// without them stay as the bundle held them.
TEST(BoardFile, OlderVersionsTakeTheirDefaults) {
  struct Case { int version; bool labels, offsets, bottom, pours; };
  for (const Case c : {Case{1, false, false, false, false}, Case{2, true, true, false, false},
                       Case{3, true, true, false, true}, Case{4, true, true, true, true}}) {
    const Bytes bytes = Encode(RichBoard(), RichSide(), c.version);
    TBoard back;
    back.mainLabelContent = 1;
    BoardFileSide side;
    const BoardReadResult r = Decode(bytes, back, side);
    ASSERT_EQ(r.status, BoardReadStatus::Ok) << c.version << r.detail;
    EXPECT_EQ(r.version, c.version);
    EXPECT_EQ(back.mainLabelContent, c.labels ? 3 : 1) << c.version;
    EXPECT_EQ(back.components[0].addLabelContent, c.offsets ? 2 : 0) << c.version;
    EXPECT_DOUBLE_EQ(back.components[0].mainLabelDx, c.offsets ? 1.5 : 0.0) << c.version;
    EXPECT_EQ(back.components[1].bottomSide, c.bottom) << c.version;
    EXPECT_EQ(back.planes.size(), c.pours ? 1u : 0u) << c.version;
    EXPECT_EQ(back.tables.size(), 1u) << c.version;
  }
}

// Files that end after the fifth title block, or after the page settings, keep the program's
// sixth title block and zone settings, or its label check marks.
TEST(BoardFile, OptionalTails) {
  const BoardFileSide written = RichSide();
  BoardFileSide program;
  program.labels.N_NoText = true;
  program.page.zoneCountX = 9;
  program.page.stamps[5].name = "Своя";
  {
    TBoard back;
    BoardFileSide side = program;
    const auto r = Decode(Encode(RichBoard(), written, 4, BoardFileTail::AfterFifthStamp), back, side);
    ASSERT_EQ(r.status, BoardReadStatus::Ok) << r.detail;
    EXPECT_FALSE(r.labelsApplied);
    EXPECT_EQ(side.page.stamps[4].name, "Основная надпись");
    EXPECT_EQ(side.page.stamps[5].name, "Своя");
    EXPECT_EQ(side.page.zoneCountX, 9);
    EXPECT_TRUE(side.labels.N_NoText);
    EXPECT_TRUE(back.tables.empty());
    EXPECT_TRUE(back.planes.empty());
  }
  {
    TBoard back;
    BoardFileSide side = program;
    const auto r = Decode(Encode(RichBoard(), written, 4, BoardFileTail::AfterPage), back, side);
    ASSERT_EQ(r.status, BoardReadStatus::Ok) << r.detail;
    EXPECT_FALSE(r.labelsApplied);
    EXPECT_EQ(side.page.stamps[5].name, "Шестая");
    EXPECT_EQ(side.page.zoneCountX, 6);
    EXPECT_TRUE(side.labels.N_NoText);
    EXPECT_TRUE(back.tables.empty());
  }
}

TEST(BoardFile, RefusesOtherSignaturesAndHandsSchematicsOn) {
  for (const char* sig : {"QVBOARD1.16", "QVBOARD1.11", "hello", "QVCLIB1"}) {
    TFileBuffer buf;
    common::PutString(buf, sig);
    TBoard b;
    BoardFileSide side;
    EXPECT_EQ(Decode(buf.bytes, b, side).status, BoardReadStatus::NotABoard) << sig;
  }
  TBoard b;
  BoardFileSide side;
  EXPECT_EQ(Decode({}, b, side).status, BoardReadStatus::NotABoard);

  // A schematic signature goes to the import, which refuses what its reader refuses.
  TFileBuffer schem;
  common::PutString(schem, "QVSCHEM1.03");
  common::PutInt(schem, 5);
  BoardFileHooks import;
  import.importSchematic = [](TBoard&, TFileBuffer&) -> RozararezImportReport {
    throw common::CodecError("truncated schematic");
  };
  EXPECT_EQ(Decode(schem.bytes, b, side, import).status, BoardReadStatus::Damaged);
}

// A damaged file must leave the bundle and the program state exactly as they were. A file cut
// anywhere is refused, except at the two places where older files legitimately end.
TEST(BoardFile, TruncatedFilesChangeNothing) {
  TBoard small = vqtest::FewOfEachBoard();
  BoardFileSide side = RichSide();
  for (auto& s : side.page.stamps) sheets::InitStamp(s, 1, 1, 5, 5);
  const Bytes bytes = Encode(small, side);
  const std::size_t fifthStampEnd = Encode(small, side, 4, BoardFileTail::AfterFifthStamp).size();
  const std::size_t pageEnd = Encode(small, side, 4, BoardFileTail::AfterPage).size();

  TBoard keep = RichBoard();
  const BoardFileSide keepSide = RichSide();
  const Bytes keepBytes = Encode(keep, keepSide);
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    TBoard board = keep;
    BoardFileSide s = keepSide;
    const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    const auto r = Decode(cut, board, s);
    if (n == fifthStampEnd || n == pageEnd) {
      EXPECT_EQ(r.status, BoardReadStatus::Ok) << n;
      continue;
    }
    ASSERT_NE(r.status, BoardReadStatus::Ok) << n;
    ASSERT_EQ(Encode(board, s), keepBytes) << n;
  }
}

// Every byte of a whole file set in turn to the largest values a length byte or a count's high
// byte can take: whatever the byte was (a string's length, a list's count, a value), the read
// stays inside the buffer, and a refused read leaves the open board as it was.
TEST(BoardFile, OversizedFieldsStayInsideTheFileAndChangeNothing) {
  const Bytes bytes = Encode(RichBoard(), RichSide());
  const TBoard keep = RichBoard();
  const BoardFileSide keepSide = RichSide();
  const Bytes keepBytes = Encode(keep, keepSide);
  int refused = 0;
  vqtest::ForEachOversizedByte(bytes, [&](const Bytes& changed, std::size_t n) {
    TBoard board = keep;
    BoardFileSide s = keepSide;
    if (Decode(changed, board, s).status == BoardReadStatus::Ok) return;
    ++refused;
    EXPECT_EQ(Encode(board, s), keepBytes) << n << " " << int{changed[n]};
  });
  EXPECT_GT(refused, 0);
}

// Counts far beyond the data, and references that would reach outside the arrays, are refused.
TEST(BoardFile, RefusesHugeCountsAndLooseReferences) {
  const auto refused = [](TBoard board, const char* what) {
    const Bytes bytes = Encode(board, RichSide());
    TBoard back;
    BoardFileSide side;
    const auto r = Decode(bytes, back, side);
    EXPECT_EQ(r.status, BoardReadStatus::Damaged) << what;
    EXPECT_TRUE(back.components.empty()) << what;
  };
  TBoard pin = RichBoard();
  pin.nets[0].pins[0].pad = 3;  // the closing slot, not a pad
  refused(pin, "pin");
  TBoard join = RichBoard();
  join.nets[0].chains[1].startPoint = 9;
  refused(join, "joined end");
  TBoard joinNet = RichBoard();
  joinNet.nets[0].chains[1].startOwner = 1;  // another net
  refused(joinNet, "joined end in another net");
  TBoard picture = RichBoard();
  picture.shapes[1].picture = 3;
  refused(picture, "picture");
  TBoard layer = RichBoard();
  layer.nets[0].chains[0].points[0].layer = 2;
  refused(layer, "layer");
  TBoard conn = RichBoard();
  conn.connections[0].padB = 0;
  refused(conn, "connection");

  // A component count far beyond the data, and a negative one.
  for (std::int32_t count : {32767, -1}) {
    TFileBuffer f;
    common::PutString(f, kBoardSignature);
    common::PutReal(f, 1.0);
    common::PutInt(f, 0);
    common::PutInt(f, 0);
    common::PutBool(f, false);
    for (int i = 0; i < 4; ++i) common::PutReal(f, 0);
    common::PutInt(f, 0);      // vertices
    common::PutInt(f, 0);      // layers
    common::PutInt(f, 0);      // pictures
    for (int i = 0; i < 4; ++i) common::PutInt(f, 0);
    common::PutInt(f, count);  // components
    f.bytes.resize(f.bytes.size() + 100, 0);
    TBoard b;
    BoardFileSide s;
    EXPECT_EQ(Decode(f.bytes, b, s).status, BoardReadStatus::Damaged) << count;
  }
}

// A pour line width beyond the windows' limits comes back within them, without a fill that no
// longer matches; clearance and region, which the properties window sets without limits, and a
// pour within the limits come back as they were.
TEST(BoardFile, PourValuesAreHeldToTheWindowsLimits) {
  struct Case {
    double width, clearance, halfRegion;
    double wantWidth, wantClearance, wantHalfRegion;
    bool poured;
  };
  for (const Case& c : {Case{0.001, 1.5, 0.25, 0.1, 1.5, 0.25, false},
                        Case{9.0, 0.0, 0.25, 1.5, 0.0, 0.25, false},
                        Case{0.5, 500.0, -3.0, 0.5, 500.0, -3.0, true},
                        Case{0.5, 1.5, 400.0, 0.5, 1.5, 400.0, true},
                        Case{0.1, 0.2, 60.0, 0.1, 0.2, 60.0, true}}) {
    TBoard board = RichBoard();
    board.planes[0].lineWidth = c.width;
    board.planes[0].clearance = c.clearance;
    board.planes[0].halfMinRegion = c.halfRegion;
    TBoard back;
    BoardFileSide side;
    ASSERT_EQ(Decode(Encode(board, RichSide()), back, side).status, BoardReadStatus::Ok);
    const TPlane& p = back.planes[0];
    EXPECT_DOUBLE_EQ(p.lineWidth, c.wantWidth) << c.width;
    EXPECT_DOUBLE_EQ(p.clearance, c.wantClearance) << c.clearance;
    EXPECT_DOUBLE_EQ(p.halfMinRegion, c.wantHalfRegion) << c.halfRegion;
    EXPECT_EQ(p.poured, c.poured);
    EXPECT_EQ(p.lines.empty(), !c.poured);
  }
}

// A width below nothing, which no window gives, opens as no width: a trace point's and a
// figure's line alike (a negative one reached the Gerber file as an aperture of negative size).
TEST(BoardFile, NegativeWidthsOpenAsNone) {
  TBoard board = RichBoard();
  ASSERT_FALSE(board.shapes.empty());
  board.shapes[0].lineWidth = -3.0;
  TNLine* chain = nullptr;
  for (TNet& n : board.nets)
    if (!n.chains.empty() && !n.chains[0].points.empty()) chain = &n.chains[0];
  ASSERT_NE(chain, nullptr);
  chain->points[0].width = -3.0;
  TBoard back;
  BoardFileSide side;
  ASSERT_EQ(Decode(Encode(board, RichSide()), back, side).status, BoardReadStatus::Ok);
  EXPECT_EQ(back.shapes[0].lineWidth, 0.0);
  for (const TNet& n : back.nets)
    for (const TNLine& c : n.chains)
      for (const TTracePoint& q : c.points) EXPECT_GE(q.width, 0.0);
}

class BoardFileOnDisk : public ::testing::Test {
 protected:
  vqtest::TempFolder tmp_;
  const std::filesystem::path path_ = tmp_ / "a.tvq";
};

TEST_F(BoardFileOnDisk, PicturesBesideTheFile) {
  TBoard board = RichBoard();
  BoardFileSide side = RichSide();
  board.shapes[0].type = stPicture;
  board.shapes[0].picture = 0;  // slots 0 and 2 shown, slot 1 not
  std::vector<std::filesystem::path> recent;
  BoardFileHooks hooks;
  hooks.addRecentFile = [&](const std::filesystem::path& p) { recent.push_back(p); };
  WriteBoardFile(board, path_, side, hooks);
  EXPECT_TRUE(std::filesystem::exists(tmp_ / "a.tvqb0"));
  EXPECT_FALSE(std::filesystem::exists(tmp_ / "a.tvqb1"));
  EXPECT_TRUE(std::filesystem::exists(tmp_ / "a.tvqb2"));
  EXPECT_EQ(recent, std::vector<std::filesystem::path>{path_});

  TBoard back;
  BoardFileSide sideBack;
  const auto r = ReadBoardFile(back, sideBack, path_, hooks);
  ASSERT_EQ(r.status, BoardReadStatus::Ok) << r.detail;
  ASSERT_EQ(sideBack.pictures.size(), 3u);
  EXPECT_EQ(sideBack.pictures[2].bitmap->pixels, side.pictures[2].bitmap->pixels);
  EXPECT_EQ(sideBack.pictures[1].bitmap->width, 10);  // no file: a blank picture
  EXPECT_EQ(sideBack.pictures[1].bitmap->height, 10);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(sideBack.pictures[i].used);
    EXPECT_EQ(sideBack.pictures[i].index, static_cast<std::int32_t>(i));
  }
  EXPECT_EQ(recent.size(), 2u);
}

// A picture file beside the board that does not read is named with why, shown blank, and left as
// it is by a write of the board to the same file; written to another file, the blank goes with it.
TEST_F(BoardFileOnDisk, APictureThatDoesNotReadIsNamedAndNotWrittenOver) {
  TBoard board = RichBoard();
  board.shapes[0].type = stPicture;
  board.shapes[0].picture = 0;
  WriteBoardFile(board, path_, RichSide());
  const std::string cut = "BM";  // a bitmap's signature, and nothing after it
  std::ofstream(tmp_ / "a.tvqb0", std::ios::binary | std::ios::trunc) << cut;

  TBoard back;
  BoardFileSide side;
  const BoardReadResult r = ReadBoardFile(back, side, path_);
  ASSERT_EQ(r.status, BoardReadStatus::Ok) << r.detail;
  ASSERT_EQ(r.unreadPictures.size(), 1u);
  EXPECT_EQ(r.unreadPictures[0].first, tmp_ / "a.tvqb0");
  EXPECT_EQ(r.unreadPictures[0].second, platform::PictureError::NotAPicture);
  EXPECT_EQ(side.pictures[0].bitmap->width, 10);
  EXPECT_EQ(side.pictures[2].unread, std::filesystem::path());

  WriteBoardFile(back, path_, side);
  EXPECT_EQ(vqtest::ReadString(tmp_ / "a.tvqb0"), cut);
  // Under another name (Save As, the recovery copy the undo ring writes) the picture goes as the
  // bytes that did not read, not as the blank: the board restored from that copy and saved under
  // its own name leaves the user's picture as it was.
  const std::filesystem::path recovery = tmp_ / "recovery.tvq";
  WriteBoardFile(back, recovery, side);
  EXPECT_EQ(vqtest::ReadString(tmp_ / "recovery.tvqb0"), cut);
  TBoard again;
  BoardFileSide sideAgain;
  const BoardReadResult r2 = ReadBoardFile(again, sideAgain, recovery);
  ASSERT_EQ(r2.unreadPictures.size(), 1u);
  EXPECT_EQ(sideAgain.pictures[0].bitmap->width, 10);
  WriteBoardFile(again, path_, sideAgain);
  EXPECT_EQ(vqtest::ReadString(tmp_ / "a.tvqb0"), cut);
}

// A value the format cannot hold fails the save with the object named, and nothing is written:
// neither the board file, nor its pictures, nor the recent-files entry.
TEST_F(BoardFileOnDisk, OutOfRangeSaveWritesNothing) {
  const BoardFileSide side = RichSide();
  TBoard good = RichBoard();
  WriteBoardFile(good, path_, side);
  const auto before = vqtest::ReadBytes(path_);
  std::filesystem::remove(tmp_ / "a.tvqb2");

  struct Case { const char* what; void (*spoil)(TBoard&); };
  for (const Case c : {Case{"component 1 \"R2\"", [](TBoard& b) { b.components[1].x = 20000; }},
                       // Within the file's reals, beyond the drawing's reach: the reader would
                       // take the file for a damaged one.
                       Case{"component 0 \"R1\"", [](TBoard& b) { b.components[0].y = 10500; }},
                       Case{"net 0 \"GND\"", [](TBoard& b) {
                              b.nets[0].chains[0].points.resize(40000);
                            }},
                       Case{"table 0", [](TBoard& b) { b.tables[0].cells.pop_back(); }},
                       // Beyond a bound the reader refuses: the file would no longer open.
                       Case{"table 0", [](TBoard& b) { b.tables[0].rotation = 4; }},
                       Case{"component 0 \"R1\"", [](TBoard& b) { b.components[0].rotation = 7; }}}) {
    TBoard board = RichBoard();
    c.spoil(board);
    bool recent = false;
    BoardFileHooks hooks;
    hooks.addRecentFile = [&](const std::filesystem::path&) { recent = true; };
    try {
      WriteBoardFile(board, path_, side, hooks);
      ADD_FAILURE() << c.what;
    } catch (const common::CodecError& e) {
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
    EXPECT_FALSE(recent);
    EXPECT_EQ(vqtest::ReadBytes(path_), before) << c.what;
    EXPECT_FALSE(std::filesystem::exists(tmp_ / "a.tvqb2")) << c.what;
  }
}

TEST_F(BoardFileOnDisk, UnreadableFiles) {
  TBoard board = RichBoard();
  BoardFileSide side = RichSide();
  EXPECT_EQ(ReadBoardFile(board, side, tmp_ / "none.tvq").status, BoardReadStatus::CannotOpen);
  EXPECT_EQ(board.components.size(), 2u);
}

// The recovery command: no file, a damaged file and a good one.
TEST_F(BoardFileOnDisk, RecoveryFile) {
  Board model;
  model.BoardComponents.resize(1);
  model.BoardComponents[0].alive = true;
  model.BoardComponents[0].refDes = "X1";
  model.BoardSaved = true;
  TUndoRedo ring;
  UndoContext ctx;
  ctx.programFolder = tmp_.Path();
  ResetUndo(ring, model);
  PushUndo(ring, model, ctx);
  model.BoardSaved = true;
  TBoard fileBoard;
  BoardFileSide side;
  std::vector<int> messages;
  int loaded = 0;
  RecoveryCommandHost host;
  host.boardModified = [] { return false; };
  host.showMessage = [&](int m) { messages.push_back(m); };
  host.afterLoad = [&](const BoardFileSide&, bool, const std::filesystem::path&) { ++loaded; };

  EXPECT_FALSE(LoadRecoveryFile(ring, model, fileBoard, side, ctx, host));
  EXPECT_EQ(messages, std::vector<int>{116});

  vqtest::WriteBytes(RecoveryFilePath(tmp_.Path()), {'\x0b', 'Q', 'V', 'B', 'O', 'A', 'R', 'D',
                                                     '1', '.', '1', '5', '\x40'});
  EXPECT_FALSE(LoadRecoveryFile(ring, model, fileBoard, side, ctx, host));
  EXPECT_EQ(messages, (std::vector<int>{116, 117}));
  EXPECT_EQ(model.BoardComponents[0].refDes, "X1");
  EXPECT_TRUE(model.BoardSaved);
  EXPECT_EQ(ring.snapshots.size(), 1u);

  TBoard rich = RichBoard();
  WriteBoardFile(rich, RecoveryFilePath(tmp_.Path()), RichSide());
  EXPECT_TRUE(LoadRecoveryFile(ring, model, fileBoard, side, ctx, host));
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(model.BoardComponents.size(), 2u);
  EXPECT_EQ(model.BoardComponents[1].refDes, "R2");
  EXPECT_EQ(model.BoardPictures.size(), 3u);
  EXPECT_FALSE(model.BoardSaved);
  EXPECT_EQ(ring.current, 0);
  EXPECT_FALSE(CanUndo(ring));
}

}  // namespace
}  // namespace layout
