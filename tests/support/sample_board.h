/*
 * Builds fixed board data from literals, so two calls give equal but separate values. RichBoard
 * takes its pads from SamplePad and ties its records together by list position: pads, pins, chains
 * and the connection name components and nets by index. FewOfEachBoard starts from RichBoard and
 * trims it, so a change to those indices must keep its cuts valid. RichSide is built apart from
 * the board, yet its picture list has to cover the picture number that RichBoard's picture shape
 * holds.
 */
#pragma once
// A small board with at least one record of every kind and every list of the board file filled,
// and the program state a board file carries with it. The board file tests check their fields;
// the fuzz target writes it in every version as its seeds. Header-only and free of GoogleTest.
#include <memory>
#include <string>
#include <vector>

#include "layout/board/boardfile.h"
#include "sheets/stamp.h"

namespace vqtest {

using namespace layout;

// The number also sets the place and one flag: pad 1 lies at x = 1.5 and follows the defaults, pad
// 2 lies at x = 3.0 and does not.
inline TContact SamplePad(std::int32_t number, std::int32_t net) {
  TContact p;
  p.number = number;
  p.net = net;
  p.x = 1.5 * number;
  p.y = -0.25;
  p.width = 1.2;
  p.height = 0.8;
  p.hole = 0.4;
  p.shape = common::psPolygon;
  p.orientation = true;
  p.followsDefaults = number == 1;
  p.numberText = std::to_string(number);
  p.comment = "вывод";
  p.polygon = {{0.5, 0.5}, {-0.5, 0.5}, {0, -0.5}};
  return p;
}

// A board with at least one record of every kind and every list filled.
inline TBoard RichBoard() {
  TBoard b;
  b.outline.present = true;
  b.outline.vertices = {{0, 0}, {300, 0}, {300, 200}, {0, 200}};
  b.outline.maxX = 300;
  b.outline.maxY = 200;
  b.layers = {{true, "Слой 0", common::RGB(200, 0, 0), 0}, {true, "Низ", common::RGB(0, 0, 200), 1}};
  for (std::int32_t i = 0; i < 2; ++i) {
    TComponent c;
    c.alive = true;
    c.selected = i == 1;
    c.id = i;
    c.kind = 1;
    c.count1 = 2;
    c.rotation = i;
    c.refDes = "R" + std::to_string(i + 1);
    c.type = "RES";
    c.value = "10к";
    c.patternName = "R0805";
    c.x = 50.0 + 100 * i;
    c.y = 40.125;
    c.bodyWidth = 6;
    c.bodyHeight = 3;
    c.padWidth = 1.5;
    c.padHole = 0.6;
    c.mainLabelContent = 3;
    c.addLabelContent = 2;
    c.addLabelPlacement = 7;
    c.mainLabelDx = 1.5;
    c.addLabelDy = -2.25;
    c.bottomSide = i == 1;
    c.count1Editable = true;
    c.spacing2Editable = true;
    c.padPolygon = {{1, 1}, {-1, 1}, {0, -1}};
    // The real pads sit at the positions equal to their numbers, 1 and 2, between a blank entry at
    // each end. The shapes and holes below are padded the same way, with their one real entry at
    // position 1.
    c.pads = {TContact{}, SamplePad(1, 0), SamplePad(2, 1), TContact{}};
    c.pads[3].number = -1;
    c.shapes = {{}, {common::skArc3, false, -0.5, 0, 0, 0.5, 0.5, 0}, {}};
    c.holes = {{}, {true, false, 3.0, 1.5, 0.5, 4.0}, {}};
    b.components.push_back(c);
  }
  TConnection conn;
  conn.alive = true;
  conn.componentA = 0;
  // Joins pad 2 of both components, the pads SamplePad puts in net 1; x2 = 150 is the x of
  // component 1 (50 + 100 * 1).
  conn.componentB = 1;
  conn.padA = 2;
  conn.padB = 2;
  conn.x2 = 150;
  b.connections.push_back(conn);
  TNet net;
  net.alive = true;
  net.number = 0;
  net.name = "GND";
  net.group = 0;
  net.routingMode = 2;
  net.width = 0.99;
  net.viaDiameter = 3.048;
  net.viaRing = 0.795;
  net.throughVias = true;
  net.pins = {{0, 1, false}, {1, 1, false}};
  TNLine chain;
  chain.startOwner = 0;
  chain.startPad = 1;
  chain.endOwner = 1;
  chain.endPad = 1;
  // The points run x = 50, 100, 150 at y = 40, from component 0 to component 1. Only the last is
  // on layer 1, and only it has a via, 3.0 wide.
  for (int k = 0; k < 3; ++k) {
    TTracePoint p;
    p.x = 50.0 + 50 * k;
    p.y = 40;
    p.layer = k == 2 ? 1 : 0;
    p.mode = 1;
    p.width = 0.99;
    p.viaDiameter = k == 2 ? 3.0 : 0.0;
    p.through = k == 2;
    chain.points.push_back(p);
  }
  net.chains.push_back(chain);
  TNLine spur;  // joined to point 1 of chain 0
  spur.startJoined = true;
  spur.startOwner = 0;
  spur.startPad = 0;
  spur.startPoint = 1;
  spur.endOwner = 0;
  spur.endPad = 1;
  // Both points start as copies of the joined point (100, 40); moving the second to y = 80 makes a
  // vertical branch that still begins exactly on chain 0.
  spur.points = {chain.points[1], chain.points[1]};
  spur.points[1].y = 80;
  net.chains.push_back(spur);
  b.nets.push_back(net);
  TNet other;
  other.alive = true;
  other.number = 1;
  other.name = "Сеть 1";
  b.nets.push_back(other);
  for (std::int32_t type : {stText, stPicture, stPolygon}) {
    TPShape s;
    s.alive = true;
    s.type = type;
    s.picture = type == stPicture ? 2 : 0;
    s.text = "Текст";
    s.fontName = "Arial";
    s.fontSize = 12;
    s.layerKind = type == stPolygon ? lkConductor : lkTopMarking;
    s.signalLayer = 1;
    s.rotation = 1;
    // The text shape belongs to group 0, the single group added after this loop; the other two are
    // in none.
    s.group = type == stText ? 0 : -1;
    s.lineColor = common::RGB(1, 2, 3);
    s.fillColor = common::RGB(4, 5, 6);
    s.textColor = common::RGB(7, 8, 9);
    s.lineWidth = 0.5;
    s.points = {{10, 10}, {20, 20}, {30, 10}};
    b.shapes.push_back(s);
  }
  b.groups.push_back({true, true, true, 0, 12.5, 13.5});
  TPTable t;
  t.alive = true;
  t.name = "Таблица";
  t.fontName = "Arial";
  t.fontSize = 8;
  t.layer = 1;
  t.alignment = 2;
  t.rotation = 3;
  t.fontColor = common::RGB(0, 150, 0);
  t.defaultColumnWidth = 30;
  t.defaultRowHeight = 6;
  t.x1 = 5;
  t.y1 = 6;
  t.x2 = 65;
  t.y2 = 18;
  t.columnWidths = {30, 30};
  t.rowHeights = {6, 6};
  t.cells.assign(2, std::vector<sheets::TSField>(2));
  t.cells[1][0].text = "A";
  t.cells[1][0].flag = true;
  // 35 is x1 = 5 plus the first column's 30, so the first index of cells is the column and the
  // second the row.
  t.cells[1][0].left = 35;
  b.tables.push_back(t);
  TPlane pour;
  pour.alive = true;
  pour.poured = true;
  pour.net = 0;
  pour.layer = 1;
  pour.clearance = 1.5;
  pour.lineWidth = 0.5;
  pour.halfMinRegion = 0.25;
  pour.outline = {{0, 0}, {10, 0}, {10, 10}};
  pour.lines = {{1, 2, 3, 2}};
  pour.polygons = {{{{1, 1}, {2, 2}, {3, 1}}}};
  b.planes.push_back(pour);
  return b;
}

// The rich board cut down to one record of each kind that has many, for walks over every byte.
inline TBoard FewOfEachBoard() {
  TBoard b = RichBoard();
  b.components.resize(1);
  b.nets.resize(1);
  b.nets[0].chains.resize(1);
  b.nets[0].pins.resize(1);
  // The chain ended on component 1, which is cut away above, so its end is moved to component 0.
  b.nets[0].chains[0].endOwner = 0;
  // The only connection also ran to component 1.
  b.connections.clear();
  return b;
}

inline BoardFileSide RichSide() {
  BoardFileSide side;
  side.viewScale = 2.5;
  side.viewCentreX = 120;
  side.viewCentreY = -40;
  side.labels.N_ValueText = true;
  side.labels.NF_Corner = true;
  side.labels.NA_LabelText = true;
  side.labels.NFA_Size = true;
  sheets::TStamp stamp;
  stamp.name = "Основная надпись";
  sheets::InitStamp(stamp, 2, 3, 60, 15);
  sheets::AddStampField(stamp);
  stamp.fields[0].text = "Плата";
  for (auto& s : side.page.stamps) s = stamp;
  // Needs at least six stamps on the page; the differing name tells this one from the other
  // copies.
  side.page.stamps[5].name = "Шестая";
  side.page.zoneMarking = true;
  side.page.zoneCountX = 6;
  side.page.zoneBorders = true;
  side.page.zoneWidthX = 12.5;
  // Three pictures give the indices 0 to 2, and RichBoard's picture shape uses 2.
  side.pictures.resize(3);
  for (std::size_t i = 0; i < 3; ++i) {
    auto bmp = std::make_shared<platform::Bitmap>();
    bmp->width = 2;
    bmp->height = 1;
    // One colour per pixel, width * height = 2; the first one's red is 0, 10 or 20, so the
    // pictures can be told apart.
    bmp->pixels = {common::RGB(10 * static_cast<int>(i), 0, 0), common::clWhite};
    side.pictures[i].index = static_cast<std::int32_t>(i);
    side.pictures[i].bitmap = bmp;
  }
  return side;
}

}  // namespace vqtest
