/*
 * Builds one in-memory schematic for the file tests to store, write and read back, plus the side
 * data that goes into the file with it. The records refer to one another by slot number, so the
 * order of the Add calls fixes the numbers that the tests expect. Fields that a file does not hold
 * are reset at the end, so that a document read back can compare equal to this one.
 */
#pragma once
// A document holding every kind of record on two sheets: a freed element slot (so stored
// indices differ from list positions), a hidden power part, a net with a wire onto a bus, a bus
// ending on a port, a group, an image shape, a table and a title block.
#include "rozararez/files/schem.h"
#include "rozararez/files/schemfile.h"
#include "rozararez/model/groups.h"
#include "tests/rozararez/model/fixtures.h"

namespace rozararez::testdoc {

// A wire of net `net` from segment 1 of its wire 0 onto segment 1 of the bus's wire 0, appended
// as the net's last wire.
inline void AddTapOntoBus(Schematic& doc, int net, int bus, TWirePoint from, TWirePoint to) {
  TNLine tap;
  tap.startKind = ekNetWire;
  tap.startRef = 0;
  tap.startSub = 1;
  tap.endKind = ekBusEntry;
  // A bus end needs three numbers: the bus, its wire and the segment. The start gives only wire
  // and segment, because the net is the tap's own.
  tap.endBus = bus;
  tap.endRef = 0;
  tap.endSub = 1;
  tap.owner = net;
  // Taken before the push, so it equals the position the tap will get: 1 when the net has one
  // wire.
  tap.index = static_cast<std::int32_t>(doc.SchNets[net].wires.size());
  tap.set = -1;
  tap.points = {from, to};
  doc.SchNets[net].wires.push_back(tap);
}

inline Schematic EveryKind() {
  using namespace fixtures;
  Schematic doc;
  doc.SheetNames = {"Лист 1", "Лист 2"};
  doc.CurSheet = 1;
  const int e0 = AddElement(doc, 10, 10, {PinEndingAt(0, 0, 0), PinEndingAt(20, 0, 2)}, "D1");
  const int e1 = AddElement(doc, 50, 10, {PinEndingAt(0, 0, 0)}, "R9");
  const int e2 = AddElement(doc, 90, 10, {PinEndingAt(0, 0, 0), PinEndingAt(20, 0, 2)}, "D2");
  const int e3 = AddElement(doc, 10, 80, {PinEndingAt(0, 0, 3)}, "GND1", 1);
  // The slot is freed but stays in the list, so D2 keeps slot 2 although it becomes the second
  // stored element.
  doc.SchElements[e1].used = false;
  TElement& pow = doc.SchElements[e3];
  pow.partType = 1;
  pow.sheet = PowerGndSheet(1);
  pow.partKey = "lib/GND/0";
  pow.pattern.name = "SOT23";
  pow.pattern.pads.resize(2);
  pow.pattern.pads[1].number = 2;
  pow.pattern.padPolygon = {{1, 2}, {3, 4}};
  TPShape sym;
  sym.used = true;
  sym.kind = 1;
  sym.width = 0.5;
  sym.points = {{0, 0}, {5, 5}};
  doc.SchElements[e0].shapes.push_back(sym);
  doc.SchElements[e0].pins[0].showName = true;
  doc.SchElements[e0].pins[1].nameDx = 1.5;

  const BusWithPort bp = AddBusWithPort(doc, 60, 40, 60, 60, "DATA[0..7]");
  const int n = AddNet(doc, {{e0, 1}, {e2, 0}}, "N1");
  // The bus runs along x = 60 from y = 40 to 60, so the tap meets it halfway, at y = 50.
  AddTapOntoBus(doc, n, bp.bus, {doc.SchNets[n].wires[0].points[0].x, 10, 0}, {60, 50, 1});
  doc.SchNets[n].mergeByName = true;
  doc.SchNets[n].connectPinsByName = true;
  doc.SchBuses[bp.bus].memberNets = {n};
  const int gnd = AddNet(doc, {{e3, 0}}, "GND");
  TNLine pw;
  pw.power = true;
  pw.sheet = PowerGndSheet(1);
  pw.startKind = ekPin;
  pw.startRef = e3;
  pw.endKind = ekFree;
  pw.points = {{10, 70, 0}, {10, 60, 1}};
  doc.SchNets[gnd].wires.push_back(pw);

  const int g = NewGroup(doc);
  doc.SchGroups[g].used = true;
  doc.SchGroups[g].x = 5;
  doc.SchElements[e0].group = g;
  doc.SchPorts[bp.port].group = g;

  TPShape img;
  img.used = true;
  img.kind = 11;
  // Slot 1, not 0, so that one picture is left that no shape names.
  img.imageSlot = 1;
  img.sheet = 1;
  img.lineColor = 0x123456;
  img.points = {{0, 0}, {30, 20}};
  doc.SchShapes.push_back(img);
  TPShape text;
  text.used = true;
  text.kind = 10;
  text.text = "Примечание";
  text.points = {{1, 1}};
  doc.SchShapes.push_back(text);

  TPTable t;
  t.used = true;
  t.group = -1;
  t.sheet = 1;
  t.name = "Таблица";
  t.fontName = "Arial";
  t.columnWidths = {10, 20};
  t.rowHeights = {5, 5, 6};
  // Outer index is the column, inner the row: 2 by 3, matching the widths and heights above.
  t.cells.assign(2, std::vector<sheets::TSField>(3));
  t.cells[1][2].text = "x";
  t.selectedColumn = t.selectedRow = -1;
  doc.SchTables.push_back(t);

  for (TElement& e : doc.SchElements)
    for (TECont& p : e.pins) p.connected = false;  // never stored
  doc.Pages.Pages.assign(2, sheets::FactoryPageRec());
  for (sheets::TPageRec& p : doc.Pages.Pages) p.stampNames = {};  // not stored
  doc.Pages.Pages[1].sheetWidth = 1200;
  doc.Pages.Pages[1].stamps[0].name = "Основная";
  doc.Pages.Pages[1].stamps[0].fields.resize(1);
  doc.Pages.Pages[1].zoneMarking = true;

  doc.SchImages.resize(2);
  for (int k = 0; k < 2; ++k) {
    doc.SchImages[k].index = k;
    doc.SchImages[k].used = true;
    platform::Bitmap b;
    b.width = 2;
    b.height = 1;
    // The last pixel differs by slot, so swapped pictures would be noticed.
    b.pixels = {0x0000FFu, static_cast<TColor>(0x00FF00u + k)};
    doc.SchImages[k].bitmap = std::make_shared<const platform::Bitmap>(b);
  }
  return doc;
}

// Takes pictures and pages from the same document as the snapshot, since the reader refuses a file
// whose page count or image slots do not match it.
inline SchemFileSide SideOf(const Schematic& doc, bool hide = true) {
  SchemFileSide side;
  side.viewScale = 2.0;
  side.scrollX = -40;
  side.scrollY = 120;
  side.images = doc.SchImages;
  side.hidePowerGnd = hide;
  side.pages = doc.Pages;
  return side;
}

}  // namespace rozararez::testdoc
