// Selection by click and band with the per-press group mark, grouping, deletion, sheets and the
// scroll bars of the schematic editor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "rozararez/editor/editor.h"
#include "rozararez/editor/selection.h"
#include "rozararez/editor/view_tools.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/groups.h"
#include "rozararez/model/nets.h"
#include "tests/rozararez/files/schem_fixture.h"
#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

using fixtures::AddElement;
using fixtures::AddNet;
using fixtures::PinEndingAt;

// Two two-pin elements joined by a net, on the given sheet.
struct Pair {
  // Slot numbers in the document's element and net arrays; -1 stands until AddPair has created the
  // object.
  int a = -1, b = -1, net = -1;
};
// With x = 0 and y = 0, pin 1 of element a lies at (20, 0) and pin 0 of element b at (60, 20), and
// the net's wire joins these two. The default sheet is 0; the tests pass 1 or 2 to build the same
// geometry on another sheet.
Pair AddPair(Schematic& doc, double x, double y, int sheet = 0) {
  Pair p;
  p.a = AddElement(doc, x, y, {PinEndingAt(0, 0, 0), PinEndingAt(20, 0, 2)}, "A", sheet);
  p.b = AddElement(doc, x + 60, y + 20, {PinEndingAt(0, 0, 0), PinEndingAt(20, 0, 2)}, "B",
                   sheet);
  p.net = AddNet(doc, {{p.a, 1}, {p.b, 0}}, "", sheet);
  return p;
}

// Every wire end on something that lives: a used pin at the end's point, a lower wire of the
// owner with that segment, a bus wire with that segment, a used port. "" when all are.
std::string DanglingEnds(const Schematic& doc) {
  // Each bad end adds its own text, so a failed comparison with "" prints which wires are wrong
  // and not just that something is.
  std::string out;
  // The reference is checked before it is used as an index. Segment numbers start at 1: a wire of
  // three points accepts 1 and 2, and a wire of one point accepts none.
  auto segmentOk = [](const std::vector<TNLine>& wires, std::int32_t ref, std::int32_t sub) {
    return ref >= 0 && ref < static_cast<std::int32_t>(wires.size()) && sub >= 1 &&
           sub < static_cast<std::int32_t>(wires[static_cast<std::size_t>(ref)].points.size());
  };
  // The bus flag tells the two kinds of owner apart, because pin ends are resolved only for net
  // wires.
  auto check = [&](const std::string& owner, const std::vector<TNLine>& wires, bool bus) {
    for (std::size_t i = 0; i < wires.size(); ++i) {
      const TNLine& w = wires[i];
      // front() and back() below are undefined on an empty vector, so a wire without points has to
      // be skipped first.
      if (w.points.empty()) continue;
      for (const bool atEnd : {false, true}) {
        const std::int32_t kind = atEnd ? w.endKind : w.startKind;
        const std::int32_t ref = atEnd ? w.endRef : w.startRef;
        const std::int32_t sub = atEnd ? w.endSub : w.startSub;
        const std::int32_t busRef = atEnd ? w.endBus : w.startBus;
        const TWirePoint& p = atEnd ? w.points.back() : w.points.front();
        // Stays true for an end whose kind has no branch below; only the kinds that refer to
        // another object are tested.
        bool ok = true;
        if (kind == ekPin && !bus) {
          // The order of the conditions matters: the range of the element and its used flag come
          // before its pins are read. The pin position is then compared with the wire's point
          // within 1e-6, since both are floating-point results.
          ok = ref >= 0 && ref < static_cast<std::int32_t>(doc.SchElements.size()) &&
               doc.SchElements[ref].used && sub >= 0 &&
               sub < static_cast<std::int32_t>(doc.SchElements[ref].pins.size()) &&
               std::abs(ElementPinX(doc, ref, sub) - p.x) < 1e-6 &&
               std::abs(ElementPinY(doc, ref, sub) - p.y) < 1e-6;
        } else if (kind == ekNetWire || kind == ekBusWire) {
          // The wire referred to must stand earlier in the same owner, so wire 0 can never end on
          // a sibling, and neither a wire ending on itself nor a ring of references passes.
          ok = ref < static_cast<std::int32_t>(i) && segmentOk(wires, ref, sub);
        } else if (kind == ekBusEntry) {
          // A bus entry needs three numbers: the bus, the wire within that bus, and the segment of
          // that wire.
          ok = busRef >= 0 && busRef < static_cast<std::int32_t>(doc.SchBuses.size()) &&
               doc.SchBuses[busRef].used && segmentOk(doc.SchBuses[busRef].wires, ref, sub);
        } else if (kind == ekPort) {
          ok = ref >= 0 && ref < static_cast<std::int32_t>(doc.SchPorts.size()) &&
               doc.SchPorts[ref].used;
        }
        if (!ok)
          out += owner + " wire " + std::to_string(i) + (atEnd ? " end" : " start") + " kind " +
                 std::to_string(kind) + "; ";
      }
    }
  };
  // Free slots are skipped, as their wires no longer belong to the drawing; only live owners must
  // have sound ends.
  for (const TNet& n : doc.SchNets)
    if (n.used) check("net " + std::to_string(n.index), n.wires, false);
  for (const TBus& b : doc.SchBuses)
    if (b.used) check("bus " + std::to_string(b.index), b.wires, true);
  return out;
}

// ---- Click and band --------------------------------------------------------------------------

TEST(ClickSelect, WithoutShiftTheObjectAloneWithShiftItToggles) {
  Schematic doc;
  const Pair p = AddPair(doc, 0, 0);
  ClickSelectElement(doc, p.a, false);
  ClickSelectNet(doc, p.net, false);
  EXPECT_FALSE(doc.SchElements[p.a].selected);
  EXPECT_TRUE(doc.SchNets[p.net].selected);
  // Shift adds to the selection, so the net chosen before stays selected next to the element, and
  // the same click repeated takes only the element out.
  ClickSelectElement(doc, p.a, true);
  EXPECT_TRUE(doc.SchElements[p.a].selected);
  EXPECT_TRUE(doc.SchNets[p.net].selected);
  ClickSelectElement(doc, p.a, true);
  EXPECT_FALSE(doc.SchElements[p.a].selected);
  // A selected object clicked without Shift keeps the others.
  ClickSelectElement(doc, p.b, true);
  ClickSelectElement(doc, p.b, false);
  EXPECT_TRUE(doc.SchNets[p.net].selected);
  // Free slots and slots beyond the arrays are passed over.
  doc.SchElements[p.a].used = false;
  // All three clicks come without Shift, which would normally drop the rest of the selection. The
  // net still being selected at the end proves that a bad index returns before anything is
  // cleared.
  ClickSelectElement(doc, p.a, false);
  ClickSelectShape(doc, 5, false);
  ClickSelectTable(doc, -1, false);
  EXPECT_FALSE(doc.SchElements[p.a].selected);
  EXPECT_TRUE(doc.SchNets[p.net].selected);
}

TEST(ClickSelect, AGroupIsHandledOncePerPress) {
  Schematic doc;
  const Pair p = AddPair(doc, 0, 0);
  const int other = AddElement(doc, 200, 0, {}, "C");
  const int g = NewGroup(doc);
  doc.SchElements[p.a].group = g;
  doc.SchNets[p.net].group = g;
  // A witness outside the group: it must survive the Shift presses and lose its selection on the
  // plain press at the end.
  doc.SchElements[other].selected = true;

  // One press hits the element and its net: the first takes the group, the second is passed.
  ClearGroupMarks(doc);
  ClickSelectElement(doc, p.a, true);
  // Without the mark left by the element's click, this call would toggle the same group a second
  // time and leave it unselected.
  ClickSelectNet(doc, p.net, true);
  EXPECT_TRUE(doc.SchGroups[g].selected);
  EXPECT_TRUE(doc.SchElements[p.a].selected);
  EXPECT_TRUE(doc.SchNets[p.net].selected);
  EXPECT_TRUE(doc.SchElements[other].selected);

  // The next press toggles the group back.
  ClearGroupMarks(doc);
  // The marks had to be cleared first; otherwise the group would still count as handled and this
  // press would be passed over.
  ClickSelectNet(doc, p.net, true);
  EXPECT_FALSE(doc.SchGroups[g].selected);
  EXPECT_FALSE(doc.SchElements[p.a].selected);

  // Without Shift a group member selects the whole group alone.
  ClearGroupMarks(doc);
  // The group is unselected at this point, so the plain click has to select it whole and also
  // clear the outsider.
  ClickSelectElement(doc, p.a, false);
  EXPECT_TRUE(doc.SchNets[p.net].selected);
  EXPECT_FALSE(doc.SchElements[other].selected);
}

TEST(SelectInRect, ABandTogglesAGroupOnceHoweverManyMembersItHolds) {
  Schematic doc;
  const Pair p = AddPair(doc, 0, 0);
  const int g = NewGroup(doc);
  doc.SchElements[p.a].group = g;
  doc.SchElements[p.b].group = g;
  ClearGroupMarks(doc);
  // The corners run from bottom right to top left in value, and the later band gives them the
  // other way round: both orders must cover the same area.
  SelectInRect(doc, 100, 100, -20, -20, 1.0);
  // Two members lie in the band. One toggle per member would cancel out and leave the group
  // unselected, so this fails if the group mark is ignored.
  EXPECT_TRUE(doc.SchGroups[g].selected);
  EXPECT_TRUE(doc.SchElements[p.a].selected);
  EXPECT_TRUE(doc.SchElements[p.b].selected);
  EXPECT_TRUE(doc.SchNets[p.net].selected);  // not of the group: toggled on its own
  ClearGroupMarks(doc);
  SelectInRect(doc, -20, -20, 100, 100, 1.0);
  EXPECT_FALSE(doc.SchElements[p.a].selected);
  EXPECT_FALSE(doc.SchElements[p.b].selected);
}

TEST(SelectInRect, ANetOrBusOnlyWhenAllItsWiresOnThisSheetAreInside) {
  Schematic doc;
  const Pair p = AddPair(doc, 0, 0);  // the wire runs from (20, 0) to (60, 20)
  const fixtures::BusWithPort bus = fixtures::AddBusWithPort(doc, 10, 50, 40, 50, "D");
  const Pair away = AddPair(doc, 0, 0, 1);  // on sheet 1
  // The band ends at x = 50 while the wire goes on to x = 60, so the net is left out. The bus runs
  // from (10, 50) to (40, 50) and fits entirely.
  SelectInRect(doc, 5, -5, 50, 60, 1.0);  // half the net's wire
  EXPECT_FALSE(doc.SchNets[p.net].selected);
  EXPECT_TRUE(doc.SchBuses[bus.bus].selected);
  EXPECT_TRUE(doc.SchPorts[bus.port].selected);
  EXPECT_FALSE(doc.SchElements[p.a].selected);  // its position (0, 0) lies outside
  SelectInRect(doc, -10, -10, 100, 100, 1.0);
  EXPECT_TRUE(doc.SchNets[p.net].selected);
  // This pair has the same coordinates as the first one, so only the sheet can keep it out of the
  // band.
  EXPECT_FALSE(doc.SchNets[away.net].selected);  // no wire on this sheet
  EXPECT_FALSE(doc.SchElements[away.a].selected);
}

TEST(SelectInRect, TablesWithoutMarginShapesByEveryPoint) {
  Schematic doc;
  TPTable t;
  t.used = true;
  // -1 means the object belongs to no group, so the band toggles it on its own.
  t.group = -1;
  t.x1 = 0;
  t.y1 = 0;
  t.x2 = 10;
  t.y2 = 10;
  doc.SchTables.push_back(t);
  TPShape s;
  s.used = true;
  s.group = -1;
  s.points = {{0, 0}, {10, 10}};
  doc.SchShapes.push_back(s);
  // The corner (0, 0) of both objects lies 0.5 outside the band in each direction. The shape's
  // point is still accepted, while the table's box is compared exactly.
  SelectInRect(doc, 0.5, 0.5, 10, 10, 1.0);  // within the points' margin, not the table's box
  EXPECT_FALSE(doc.SchTables[0].selected);
  EXPECT_TRUE(doc.SchShapes[0].selected);
  // Now the band's edges coincide with the table's, which counts as inside. The shape is hit a
  // second time and so toggles back to unselected.
  SelectInRect(doc, 0, 0, 10, 10, 1.0);
  EXPECT_TRUE(doc.SchTables[0].selected);
  EXPECT_FALSE(doc.SchShapes[0].selected);
}

// ---- Groups ----------------------------------------------------------------------------------

TEST(Groups, GroupAndUngroupTheSelection) {
  Schematic doc;
  const Pair p = AddPair(doc, 0, 0);
  const Pair away = AddPair(doc, 0, 0, 1);
  GroupSelection(doc);  // nothing selected: no group is left
  // Looks at the used flags and not at the array's size, because a freed group may leave its slot
  // behind.
  EXPECT_FALSE(std::any_of(doc.SchGroups.begin(), doc.SchGroups.end(),
                           [](const TSchGroup& g) { return g.used; }));

  doc.SchElements[p.a].selected = doc.SchNets[p.net].selected = true;
  doc.SchElements[away.a].selected = true;  // another sheet: left out
  GroupSelection(doc);
  const std::int32_t g = doc.SchElements[p.a].group;
  ASSERT_GE(g, 0);
  EXPECT_EQ(doc.SchNets[p.net].group, g);
  EXPECT_EQ(doc.SchElements[away.a].group, -1);
  // A new group does not start out selected, even though its members were picked; the query reads
  // the group's own flag, as setting it by hand shows.
  EXPECT_FALSE(AnyGroupSelected(doc));
  doc.SchGroups[g].selected = true;
  EXPECT_TRUE(AnyGroupSelected(doc));

  // Ungrouping reaches selected objects of every sheet.
  doc.SchElements[away.a].group = g;
  UngroupSelection(doc);
  EXPECT_EQ(doc.SchElements[p.a].group, -1);
  EXPECT_EQ(doc.SchElements[away.a].group, -1);
  // The slot is released once its last members have left the group.
  EXPECT_FALSE(doc.SchGroups[g].used);
}

TEST(Groups, CanGroupSelection) {
  struct Case {
    const char* what;
    std::vector<int> selected;  // 0 element a, 1 element b, 2 net, 3 net of sheet 1
    bool grouped;               // a and b share a group
    bool expected;
  } cases[] = {
      {"nothing", {}, false, false},
      {"one object", {0}, false, false},
      {"two ungrouped", {0, 1}, false, true},
      {"two of one group", {0, 1}, true, false},
      {"group and an outsider", {0, 1, 2}, true, true},
      {"element and a net without a wire here", {0, 3}, false, false},
  };
  // A whole group counts as one object, and at least two are needed. Elements a and b of one group
  // make one, so the answer is no; adding the net makes two, so yes. The net of sheet 1 has no
  // wire on the current sheet and does not count, which leaves element a alone.
  for (const Case& c : cases) {
    // A fresh document for each case keeps selections and groups from carrying over.
    Schematic doc;
    const Pair p = AddPair(doc, 0, 0);
    const Pair away = AddPair(doc, 0, 0, 1);
    if (c.grouped) {
      const int g = NewGroup(doc);
      doc.SchElements[p.a].group = doc.SchElements[p.b].group = g;
    }
    for (int k : c.selected) {
      if (k == 0) doc.SchElements[p.a].selected = true;
      if (k == 1) doc.SchElements[p.b].selected = true;
      if (k == 2) doc.SchNets[p.net].selected = true;
      if (k == 3) doc.SchNets[away.net].selected = true;
    }
    EXPECT_EQ(CanGroupSelection(doc), c.expected) << c.what;
  }
}

// ---- Deleting --------------------------------------------------------------------------------

TEST(DeleteSelection, ANetOnTwoSheetsLosesOnlyTheWiresOfThisSheet) {
  Schematic doc;
  const Pair p = AddPair(doc, 0, 0);
  const Pair q = AddPair(doc, 0, 0, 1);
  // One net over both sheets: the second pair's wire moves into the first net.
  TNLine w = doc.SchNets[q.net].wires[0];
  // The copied wire still names its old net and position; both must match its new place as the
  // second wire of the first net.
  w.owner = p.net;
  w.index = 1;
  doc.SchNets[p.net].wires.push_back(w);
  // The old net is freed so that the wire does not belong to two live nets at once.
  doc.SchNets[q.net].used = false;
  // The two lists run in parallel: the same position in both gives one connection, here pin 1 of
  // q.a. They must grow together.
  doc.SchNets[p.net].pinElements.push_back(q.a);
  doc.SchNets[p.net].pinPositions.push_back(1);
  doc.SchNets[p.net].selected = true;
  DeleteSelection(doc, nullptr, SchOptions{});
  ASSERT_TRUE(doc.SchNets[p.net].used);
  ASSERT_EQ(doc.SchNets[p.net].wires.size(), 1u);
  // The remaining wire has moved up from position 1 to 0, and its ends must still resolve after
  // the shift.
  EXPECT_EQ(doc.SchNets[p.net].wires[0].sheet, 1);
  EXPECT_EQ(DanglingEnds(doc), "");
}

TEST(DeleteSelection, EveryObjectKindOfTheSheetGoesAndNoWireEndIsLeftOnNothing) {
  // Four passes cover two choices: 0 and 1 are the sheets without the nets selected, 2 and 3 are
  // sheets 0 and 1 again with them.
  for (const std::int32_t sheet : {0, 1, 2, 3}) {
    const bool nets = sheet >= 2;  // the nets too, or only what their wires end on
    Schematic doc = testdoc::EveryKind();
    // The fixture's power wire starts beside its pin: put it on the pin.
    for (TNet& n : doc.SchNets)
      for (TNLine& w : n.wires)
        if (n.used && w.startKind == ekPin && !w.points.empty())
          w.points.front() = {ElementPinX(doc, w.startRef, w.startSub),
                              ElementPinY(doc, w.startRef, w.startSub), w.points.front().flags};
    doc.CurSheet = sheet % 2;
    for (TNet& n : doc.SchNets) n.selected = nets;
    for (TElement& e : doc.SchElements) e.selected = true;
    for (TVia& v : doc.SchPorts) v.selected = true;
    for (TPShape& s : doc.SchShapes) s.selected = true;
    for (TPTable& t : doc.SchTables) t.selected = true;
    for (TBus& b : doc.SchBuses) b.selected = true;
    // A check before the deletion, so that a dangling end found afterwards can only come from
    // DeleteSelection.
    ASSERT_EQ(DanglingEnds(doc), "");
    DeleteSelection(doc, nullptr, SchOptions{});
    const std::int32_t cur = doc.CurSheet;
    EXPECT_EQ(DanglingEnds(doc), "") << "sheet " << cur << (nets ? " with nets" : "");
    for (const TElement& e : doc.SchElements) EXPECT_FALSE(e.used && e.sheet == cur);
    for (const TVia& v : doc.SchPorts) EXPECT_FALSE(v.used && v.sheet == cur);
    for (const TPShape& s : doc.SchShapes) EXPECT_FALSE(s.used && s.sheet == cur);
    for (const TPTable& t : doc.SchTables) EXPECT_FALSE(t.used && t.sheet == cur);
    // A bus may live on through wires on the other sheet, so its wires are checked and not its
    // used flag; the nets below are treated the same way.
    for (const TBus& b : doc.SchBuses)
      if (b.used)
        for (const TNLine& w : b.wires) EXPECT_NE(w.sheet, cur);
    if (nets)
      for (const TNet& n : doc.SchNets)
        if (n.used)
          for (const TNLine& w : n.wires) EXPECT_NE(w.sheet, cur);
  }
}

TEST(DeleteSelection, ElementsAndPortsTakeTheWireEndsOnThemAlong) {
  Schematic doc;
  const Pair p = AddPair(doc, 0, 0);
  const fixtures::BusWithPort bus = fixtures::AddBusWithPort(doc, 10, 50, 40, 50, "D");
  // Neither the net nor the bus is selected, yet the net's wire ends on this element and the bus's
  // on the port, so both wires must let go of what is deleted.
  doc.SchElements[p.b].selected = true;
  doc.SchPorts[bus.port].selected = true;
  DeleteSelection(doc, nullptr, SchOptions{});
  EXPECT_FALSE(doc.SchElements[p.b].used);
  EXPECT_FALSE(doc.SchPorts[bus.port].used);
  EXPECT_TRUE(doc.SchElements[p.a].used);
  EXPECT_EQ(DanglingEnds(doc), "");
}

TEST(DeleteSelection, HiddenPowerPartsAreShownForTheDeletionAndHiddenAgain) {
  Schematic doc = testdoc::EveryKind();  // GND1 hidden from sheet 1 with its wire
  doc.CurSheet = 1;
  int gnd = -1;
  for (const TElement& e : doc.SchElements)
    if (e.used && e.partType == 1) gnd = e.index;
  // Stops the test if no such element was found, before -1 is used as an index.
  ASSERT_GE(gnd, 0);
  doc.SchElements[gnd].selected = true;
  SchOptions opt;
  opt.N_PowerGnd = true;
  DeleteSelection(doc, nullptr, opt);
  EXPECT_FALSE(doc.SchElements[gnd].used);
  // Power wires that survive must be back on the hidden counterpart of sheet 1, not left on the
  // sheet where they were shown.
  for (const TNet& n : doc.SchNets)
    if (n.used)
      for (const TNLine& w : n.wires)
        if (w.power) EXPECT_EQ(w.sheet, PowerGndSheet(1));
  for (const TElement& e : doc.SchElements)
    if (e.used) EXPECT_GE(e.sheet, 0);
  EXPECT_EQ(DanglingEnds(doc), "");
}

// ---- Sheets ----------------------------------------------------------------------------------

TEST(Sheets, AddSheetNamesTheNewTabByItsNumberAndCopiesTheFirstPage) {
  Schematic doc;
  doc.SheetNames = {"Главный", "Питание", "Ввод"};
  doc.Pages.Pages.assign(3, sheets::FactoryPageRec());
  // An odd width marks the first page. The current sheet is 1, so a copy taken from the current
  // page would not carry it.
  doc.Pages.Pages[0].sheetWidth = 1234;
  doc.CurSheet = 1;
  // Three tabs exist, so the new one is number 4 and its name is the given word, a space and that
  // number. The current sheet does not change.
  AddSheet(doc, "Лист");
  EXPECT_EQ(doc.SheetNames.back(), "Лист 4");
  ASSERT_EQ(doc.Pages.Pages.size(), 4u);
  EXPECT_EQ(doc.Pages.Pages[3].sheetWidth, 1234);
  EXPECT_EQ(doc.CurSheet, 1);
}

TEST(Sheets, SheetHasObjectsCountsEveryKindOnTheSheet) {
  struct Case {
    const char* what;
    // A plain function pointer suffices because the lambdas below capture nothing.
    void (*build)(Schematic&);
    bool expected;
  } cases[] = {
      {"empty", [](Schematic&) {}, false},
      {"element", [](Schematic& d) { AddElement(d, 0, 0, {}, "R", 2); }, true},
      {"element elsewhere", [](Schematic& d) { AddElement(d, 0, 0, {}, "R", 1); }, false},
      {"free element slot",
       [](Schematic& d) { d.SchElements[AddElement(d, 0, 0, {}, "R", 2)].used = false; }, false},
      {"hidden power part",
       [](Schematic& d) { AddElement(d, 0, 0, {}, "GND", PowerGndSheet(2)); }, true},
      {"port", [](Schematic& d) { fixtures::AddBusWithPort(d, 0, 0, 10, 0, "B", 2); }, true},
      {"net wire", [](Schematic& d) { AddPair(d, 0, 0, 2); }, true},
      {"shape only",
       [](Schematic& d) {
         TPShape s;
         s.used = true;
         s.sheet = 2;
         d.SchShapes.push_back(s);
       },
       true},
      {"table only",
       [](Schematic& d) {
         TPTable t;
         t.used = true;
         t.sheet = 2;
         d.SchTables.push_back(t);
       },
       true},
  };
  for (const Case& c : cases) {
    Schematic doc;
    c.build(doc);
    // Every case asks about sheet 2, so objects on sheet 1 and free slots must not count, whereas
    // a part on the hidden counterpart of sheet 2 must.
    EXPECT_EQ(SheetHasObjects(doc, 2), c.expected) << c.what;
  }
}

// ---- Scroll bars and tabs --------------------------------------------------------------------

struct Context {
  Schematic doc;
  TSchViewState views;
  TEditorState state;
  SchOptions opt;
  struct Host : TEditorHost {
    // Counts the calls, so the tests can tell whether the bars were asked to redraw themselves.
    int shown = 0;
    void ShowScrollBars() override { ++shown; }
  } host;
  // Must stay the last member: it is built from the ones above, and members are initialised in
  // order of declaration. It works on those very objects, so the tests read the results from them
  // directly.
  TEditorContext ctx{doc, views, state, opt, host};
};

TEST(ScrollBars, APositionIsATenthOfTheScroll) {
  Context c;
  ScrollBar1Change(c.ctx, 7);
  ScrollBar2Change(c.ctx, -3);
  EXPECT_EQ(c.views.MainView.OriginX, 70);
  EXPECT_EQ(c.views.MainView.OriginY, -30);
  EXPECT_TRUE(c.views.Flags.RedrawFlag);
  EXPECT_EQ(c.views.ScrollBar1.Max, 100);  // no auto-scroll: the range stays
  EXPECT_EQ(c.host.shown, 0);

  // While the right button pans, the bars follow the view, not the other way round.
  TPointerHost pointer;
  // Built over the same document, views and state as the context, so its pan acts on the view
  // checked below.
  TEditor editor{c.doc, c.views, c.state, c.opt, c.host, pointer};
  editor.HoldView({0, 0});
  // Reset so that the check below sees only what the bar's change does.
  c.views.Flags.RedrawFlag = false;
  TEditorContext held = editor.Context().Ed;
  ScrollBar1Change(held, 20);
  // Still 70 from the first part; had the bar been obeyed, position 20 would have given 200.
  EXPECT_EQ(c.views.MainView.OriginX, 70);
  EXPECT_FALSE(c.views.Flags.RedrawFlag);
}

TEST(ScrollBars, AutoScrollingPushesTheEndOfTheRangeTheBarReached) {
  Context c;
  c.state.AutoScrollDir = 3;
  // The position equals the upper end, so that end moves on by one, from 100 to 101, while the
  // lower end stays at -100.
  ScrollBar2Change(c.ctx, 100);
  EXPECT_EQ(c.views.ScrollBar2.Max, 101);
  EXPECT_EQ(c.views.ScrollBar2.Min, -100);
  // The lower end works in mirror image, from -100 to -101, and each push has shown the bars once.
  ScrollBar1Change(c.ctx, -100);
  EXPECT_EQ(c.views.ScrollBar1.Min, -101);
  EXPECT_EQ(c.host.shown, 2);
  // At the largest 32-bit value the range cannot grow: one more would overflow a signed integer,
  // so the end must stay where it is.
  c.views.ScrollBar1.Max = std::numeric_limits<std::int32_t>::max();
  ScrollBar1Change(c.ctx, c.views.ScrollBar1.Max);
  EXPECT_EQ(c.views.ScrollBar1.Max, std::numeric_limits<std::int32_t>::max());
}

TEST(SheetTabs, AChosenTabBecomesTheCurrentSheet) {
  Context c;
  // The tab's index is used directly as the sheet number, and the view is flagged for redrawing
  // because another sheet is now on show.
  TabSet1Change(c.ctx, 2);
  EXPECT_EQ(c.doc.CurSheet, 2);
  EXPECT_TRUE(c.views.Flags.RedrawFlag);
}

}  // namespace
}  // namespace rozararez
