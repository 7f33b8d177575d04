/*
 * Checks how schematic elements are made from library parts, turned, mirrored, measured, labelled,
 * drawn and deleted. The creation cases build records with Gate and PowerPart, pass them through
 * Library and place them with Placer, so labels and slots depend on the order of the Place calls
 * on one document. The geometry and pin cases work on bare TElement values and need no document.
 * The label and drawing cases use a recording canvas, whose call list and pen show what was drawn
 * and what state was left behind. The deletion case wires several elements and a bus together and
 * then inspects the nets that remain.
 */
#include "rozararez/model/elements.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/patternops.h"
#include "platform/recording_canvas.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/shapes.h"
#include "rozararez/model/wires.h"
#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

using fixtures::AddElement;
using fixtures::AddNet;
using fixtures::PinEndingAt;

// The point (x, y) is the pin's base, relative to the element. The connection end lies length
// further on in the direction of orientation: 0 is left, 1 up, 2 right, 3 down.
TECont LibPin(double x, double y, int orientation, double length = 10.0) {
  TECont p;
  p.used = true;
  p.x = x;
  p.y = y;
  p.orientation = orientation;
  p.length = length;
  return p;
}

// A gate drawn as a 10 x 20 box with an input on the left and an output on the right.
common::TERecord Gate(const std::string& partName, const std::string& prefix = "U") {
  common::TERecord r;
  r.present = true;
  r.componentName = "7400";
  r.prefix = prefix;
  r.value = "NAND";
  r.partName = partName;
  // The placement tests compute with this height and the pin bases at -5 and 5, so changing either
  // moves the coordinates they expect.
  r.height = 20.0;
  r.pins = {LibPin(-5, 0, 0), LibPin(5, 0, 2)};
  TPShape box;
  box.used = true;
  box.kind = skRect;
  box.width = 1.0;
  box.points = {{-5, -10}, {5, 10}};
  r.shapes = {box};
  r.pattern.name = "DIP14";
  return r;
}

// Starts from a Gate and replaces the pins, so it has one pin pointing up and one pointing down. A
// partType of 1 marks it as the power section, and its height of 30 enters the expected distance
// below the first gate.
common::TERecord PowerPart() {
  common::TERecord r = Gate("PWR");
  r.partType = 1;
  r.height = 30.0;
  r.pins = {LibPin(0, -15, 1), LibPin(0, 15, 3)};
  return r;
}

// Puts all parts into one component, index 0, which is the default that Placer uses. The grouping
// runs last because it works on the finished list of parts.
TELibrary Library(std::vector<common::TERecord> parts) {
  TELibrary lib;
  lib.name = "lib";
  lib.components.push_back(std::move(parts));
  common::GroupPartSections(lib);
  return lib;
}

// Keeps the document and settings across calls, so one Placer stands for a user placing parts one
// after another. A test that needs a fresh numbering makes a second Placer.
struct Placer {
  Schematic doc;
  SchOptions opt;
  TSnapGrid grid;
  TPlaceSettings place{0, false};
  // Returns the slot of the new element, or -1 when the indices don't fit the library. The
  // component index comes last because nearly all the tests use component 0.
  int Place(const TELibrary& lib, int part, double x = 100, double y = 100, int comp = 0) {
    return NewElement(doc, lib, comp, part, x, y, opt, grid, place);
  }
  // Take this reference again after another Place: a new element can make the list grow and move
  // its contents.
  const TElement& E(int slot) const { return doc.SchElements[slot]; }
};

// Part 0 is requested five times. The four gates are interchangeable, so the first four requests
// use sections 1 to 4 of U1, and the fifth finds that package full and opens U2 at section 1.
TEST(CreateElement, InterchangeableGatesFillOnePackageBeforeTheNext) {
  const TELibrary lib = Library({Gate("A"), Gate("A"), Gate("A"), Gate("A")});
  Placer p;
  // Each pair holds the index of the library part expected for that placement and its section
  // suffix.
  const std::vector<std::pair<int, std::string>> expected = {
      {0, "1"}, {1, "2"}, {2, "3"}, {3, "4"}, {0, "1"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const int slot = p.Place(lib, 0);
    ASSERT_EQ(slot, static_cast<int>(i));
    EXPECT_EQ(p.E(slot).partKey, lib.components[0][expected[i].first].partKey) << i;
    EXPECT_EQ(p.E(slot).label, i < 4 ? "U1" : "U2") << i;
    EXPECT_EQ(p.E(slot).sectionSuffix, expected[i].second) << i;
    EXPECT_TRUE(p.E(slot).multiSection);
  }
}

TEST(CreateElement, LabelsWithoutGroupingOrPrefix) {
  const TELibrary gates = Library({Gate("A"), Gate("A")});
  Placer p;
  // With grouping off, the second gate does not join the free section of U1 but gets the next
  // number.
  p.opt.N_GroupParts = false;
  EXPECT_EQ(p.E(p.Place(gates, 0)).label, "U1");
  EXPECT_EQ(p.E(p.Place(gates, 0)).label, "U2");

  // An empty prefix and no element of the component on the schematic: U and the first number.
  Placer q;
  const TELibrary bare = Library({Gate("A", "")});
  const int slot = q.Place(bare, 0);
  EXPECT_EQ(q.E(slot).label, "U1");
  EXPECT_FALSE(q.E(slot).multiSection);
}

TEST(CreateElement, SectionsShareTypeAndPatternOfThePackage) {
  const TELibrary lib = Library({Gate("A"), Gate("A")});
  Placer p;
  const int a = p.Place(lib, 0);
  // The pattern is changed on the placed element only, while the library still says DIP14. The
  // second section must therefore take its pattern from its neighbour in the package and not from
  // the library.
  p.doc.SchElements[a].pattern.name = "DIP14-wide";
  const int b = p.Place(lib, 0);
  EXPECT_EQ(p.E(b).label, "U1");
  EXPECT_EQ(p.E(b).type, "7400");
  EXPECT_EQ(p.E(b).pattern.name, "DIP14-wide");
  EXPECT_EQ(p.E(b).component, "7400");
}

TEST(CreateElement, PowerAndGroundSectionComesOnceBelowTheFirst) {
  const TELibrary lib = Library({Gate("A"), Gate("A"), PowerPart()});
  Placer p;
  // With the second setting true, a single Place call fills two slots: the gate in slot 0 and the
  // power section in slot 1.
  p.place = {0, true};
  const int first = p.Place(lib, 0, 100, 100);
  ASSERT_EQ(p.doc.SchElements.size(), 2u);
  const TElement& pwr = p.E(1);
  EXPECT_TRUE(pwr.used);
  EXPECT_EQ(pwr.partType, 1);
  EXPECT_EQ(pwr.label, "U1");
  EXPECT_EQ(pwr.sectionSuffix, "");
  EXPECT_DOUBLE_EQ(pwr.x, 100.0);
  // Half of each height plus a gap of 25 keeps the two symbols apart: 100 + 10 + 15 + 25 = 150.
  EXPECT_DOUBLE_EQ(pwr.y, 100.0 + p.E(first).height / 2.0 + 30.0 / 2.0 + 25.0);

  // The second gate joins U1, which already has its power section, so only one slot is added.
  p.Place(lib, 0, 200, 100);
  EXPECT_EQ(p.doc.SchElements.size(), 3u);
  EXPECT_EQ(p.E(2).sectionSuffix, "2");

  // A hidden power-and-ground setting puts the new section on no sheet.
  Placer hidden;
  hidden.place = {0, true};
  hidden.opt.N_PowerGnd = true;
  hidden.doc.CurSheet = 3;
  hidden.Place(lib, 0);
  EXPECT_EQ(hidden.E(0).sheet, 3);
  EXPECT_EQ(hidden.E(1).sheet, -13);
}

TEST(CreateElement, FirstPinSnapsToTheGridAndTheTurnApplies) {
  const TELibrary lib = Library({Gate("A")});
  Placer p;
  // The snap applies to the connection end, not the origin. With x = 101 the first pin ends at 101
  // - 15 = 86, which goes to 85 on a grid of 5, and so the origin goes to 100. The y of 98 goes to
  // 100.
  p.grid.Enabled = true;
  p.grid.Step = 5.0;
  p.place.PlaceRotation = 1;
  const int slot = p.Place(lib, 0, 101.0, 98.0);
  const TElement& e = p.E(slot);
  // The first pin ends 15 left of the origin before the turn: the origin moves to (100, 100).
  EXPECT_DOUBLE_EQ(e.x, 100.0);
  EXPECT_DOUBLE_EQ(e.y, 100.0);
  // One turn maps (x, y) to (y, -x) and lowers the orientation by one, with 0 becoming 3. The pin
  // base (-5, 0) thus becomes (0, 5), and the 10 x 20 box becomes 20 x 10.
  EXPECT_EQ(e.pins[0].orientation, 3);
  EXPECT_DOUBLE_EQ(e.pins[0].y, 5.0);
  EXPECT_DOUBLE_EQ(e.width, 20.0);
  EXPECT_DOUBLE_EQ(e.height, 10.0);
  EXPECT_EQ(e.pins[0].net, -1);
  EXPECT_EQ(e.pins[0].number, "1");
}

TEST(CreateElement, IndexOutsideTheLibraryTakesNoSlot) {
  const TELibrary lib = Library({Gate("A"), Gate("A")});
  Placer p;
  p.Place(lib, 0);
  // A full copy, so that the comparisons below also catch a failed call that changes an existing
  // element or leaves an empty slot behind.
  const Schematic before = p.doc;
  EXPECT_EQ(p.Place(lib, 0, 0, 0, 1), -1);
  EXPECT_EQ(p.Place(lib, 2), -1);
  EXPECT_EQ(p.Place(lib, -1), -1);
  EXPECT_EQ(p.doc.SchElements, before.SchElements);
  EXPECT_FALSE(CreateElement(p.doc, 0, lib, 5, 0, 0, 0, 0, p.opt, p.grid, p.place));
  EXPECT_EQ(p.doc.SchElements, before.SchElements);

  // A negative component only takes the slot, which stays free for the caller to fill.
  p.doc.SchElements[0].used = false;
  // The part index 7 would be out of range, but it plays no role once the component is negative.
  // Slot 0 comes back because it was just freed.
  EXPECT_EQ(p.Place(lib, 7, 0, 0, -1), 0);
  EXPECT_FALSE(p.E(0).used);
}

// Has one pin for each orientation at unequal coordinates, and a box, a line and a text, so that a
// turn or mirror which treats one of them wrongly shows up when whole elements are compared.
TElement Symbol() {
  TElement e;
  e.used = true;
  e.x = 10.0;
  e.y = 0.0;
  for (int o = 0; o < 4; ++o) {
    TECont pin = LibPin(o == 0 ? -5 : o == 2 ? 5 : 1, o == 1 ? -8 : o == 3 ? 8 : 2, o);
    // A different offset on each pin makes the number's position part of the comparison too.
    pin.numberDx = o;
    e.pins.push_back(pin);
  }
  TPShape box;
  box.used = true;
  box.kind = skRect;
  box.points = {{-5, -8}, {5, 8}};
  TPShape line;
  line.used = true;
  line.kind = skLine;
  line.points = {{-3, 1}, {4, 6}};
  TPShape text;
  text.used = true;
  text.kind = skText;
  text.points = {{0, 0}, {6, 3}};
  e.shapes = {box, line, text};
  // Comes after the pins and shapes are in place, since width and height are worked out from them.
  UpdateElementBounds(e);
  return e;
}

TEST(ElementGeometry, QuarterTurnAboutAPoint) {
  TElement e;
  e.used = true;
  e.x = 10.0;
  e.pins = {LibPin(5, 0, 2)};
  e.width = 4.0;
  e.height = 9.0;
  RotateElement(e, 0.0, 0.0);
  EXPECT_DOUBLE_EQ(e.x, 0.0);
  EXPECT_DOUBLE_EQ(e.y, -10.0);
  EXPECT_DOUBLE_EQ(e.pins[0].x, 0.0);
  EXPECT_DOUBLE_EQ(e.pins[0].y, -5.0);
  EXPECT_EQ(e.pins[0].orientation, 1);
  EXPECT_DOUBLE_EQ(e.width, 9.0);
  EXPECT_DOUBLE_EQ(e.height, 4.0);
}

// The comparison is of whole elements and exact. That works because the coordinates and the centre
// (3, -7) are small whole numbers, which doubles add and subtract without rounding.
TEST(ElementGeometry, FourTurnsAndTwoMirrorsRestoreTheElement) {
  const TElement original = Symbol();
  TElement e = original;
  for (int i = 0; i < 4; ++i) RotateElement(e, 3.0, -7.0);
  EXPECT_EQ(e, original);
  MirrorElementX(e);
  // A mirror in x exchanges orientations 0 and 2 and leaves the vertical ones; the mirror in y
  // further down exchanges 1 and 3.
  EXPECT_EQ(e.pins[0].orientation, 2);
  EXPECT_DOUBLE_EQ(e.pins[0].x, 5.0);
  EXPECT_DOUBLE_EQ(e.shapes[0].points[0].x, -5.0);  // the box stays ordered
  MirrorElementX(e);
  EXPECT_EQ(e, original);
  MirrorElementY(e);
  EXPECT_EQ(e.pins[1].orientation, 3);
  MirrorElementY(e);
  EXPECT_EQ(e, original);
}

TEST(ElementGeometry, BoundsIncludeTheOriginAndAreNineAtLeast) {
  TElement e;
  e.pins = {LibPin(2, -1, 0)};
  TPShape s;
  s.used = true;
  s.kind = skLine;
  s.points = {{-2, 2}, {1, 1}};
  e.shapes = {s};
  UpdateElementBounds(e);
  // The points span only 4 by 3, from -2 to 2 and from -1 to 2, so both sizes are raised to 9. The
  // pin counts with its base: its end at x = -8 would have given a width of 10.
  EXPECT_DOUBLE_EQ(e.width, 9.0);
  EXPECT_DOUBLE_EQ(e.height, 9.0);

  // Here x runs from the line's -2 to 20, giving 22. All counted y values are 1 or more, so the
  // height of 30 rather than 29 comes from including the origin.
  e.pins = {LibPin(20, 30, 0)};
  e.pins.push_back(LibPin(-100, -100, 0));
  e.pins.back().used = false;  // unused pins do not count
  UpdateElementBounds(e);
  EXPECT_DOUBLE_EQ(e.width, 22.0);
  EXPECT_DOUBLE_EQ(e.height, 30.0);
}

// The second argument is the current sheet; an element on another sheet stays where it is.
TEST(ElementGeometry, MoveOnlyOnTheCurrentSheet) {
  TElement e;
  e.sheet = 1;
  MoveElement(e, 0, 5, 5);
  EXPECT_DOUBLE_EQ(e.x, 0.0);
  MoveElement(e, 1, 5, -2);
  EXPECT_DOUBLE_EQ(e.x, 5.0);
  EXPECT_DOUBLE_EQ(e.y, -2.0);
}

TEST(ElementPins, FreeLabelSide) {
  struct Case {
    std::vector<int> orientations;
    int preferred, expected;
  };
  // Label sides are 2 top, 3 bottom, 4 left, 5 right and 6 the corner, while pin orientations use
  // their own numbering from 0 to 3. With {1, 2} both left and bottom are free, and left is
  // expected.
  const std::vector<Case> cases = {
      {{0, 2}, 4, 2},          // left taken: top is free
      {{0, 2}, 2, 2},          // top free: kept
      {{}, 5, 5},              // no pins
      {{1, 2}, 5, 4},          // up and right taken: left
      {{0, 1, 2}, 2, 3},       // only the bottom is free
      {{0, 1, 2, 3}, 2, 6},    // pins on all sides: the corner
      {{3}, 3, 2},             // bottom asked, a pin points down
  };
  for (const Case& c : cases) {
    TElement e;
    for (int o : c.orientations) e.pins.push_back(LibPin(0, 0, o));
    EXPECT_EQ(FreeLabelSide(e, c.preferred), c.expected) << c.preferred;
  }
}

common::TComRecord PatternWithPads(int pads) {
  common::TComRecord p;
  common::ClearComRecord(p);
  // Real pads sit at 1 to pads, with one spare entry at each end of the list. A pattern without
  // pads therefore still has two entries, which is the size the deletion test expects.
  p.pads.resize(static_cast<std::size_t>(pads) + 2);
  for (int i = 1; i <= pads; ++i) {
    p.pads[i].number = i;
    p.pads[i].numberText = "P" + std::to_string(i);
  }
  return p;
}

TEST(ElementPins, AssignPinNumbersFromPadsOrPositions) {
  TElement e;
  e.pattern = PatternWithPads(2);
  e.pins = {LibPin(0, 0, 0), LibPin(0, 0, 0), LibPin(0, 0, 0), LibPin(0, 0, 0), LibPin(0, 0, 0)};
  e.pins[0].padIndex = 2;      // bound: the pad's text
  e.pins[1].padIndex = 7;      // no such pad: its number
  e.pins[2].padIndex = 0;      // none: position + 1
  e.pins[3].number = "A";      // kept
  e.pins[4].used = false;
  AssignPinNumbers(e);
  EXPECT_EQ(e.pins[0].number, "P2");
  EXPECT_EQ(e.pins[1].number, "7");
  EXPECT_EQ(e.pins[2].number, "3");
  EXPECT_EQ(e.pins[3].number, "A");
  EXPECT_EQ(e.pins[4].number, "");
}

TEST(ElementPins, CheckPinPadMap) {
  TElement e;
  e.pins = {LibPin(0, 0, 0), LibPin(0, 0, 0)};
  common::ClearComRecord(e.pattern);
  EXPECT_TRUE(CheckPinPadMap(e));  // no pads at all
  e.pattern = PatternWithPads(3);
  // With three pads the list has five entries, so index 4 exists in it but is the spare last one
  // and must fail like 9. Index 0 means the pin is not bound. Pads may be left without a pin, as 2
  // is in {1, 3}.
  const std::vector<std::pair<std::vector<int>, bool>> cases = {
      {{1, 3}, true}, {{0, 1}, false}, {{1, 4}, false}, {{2, 9}, false}};
  for (const auto& [pads, ok] : cases) {
    e.pins[0].padIndex = pads[0];
    e.pins[1].padIndex = pads[1];
    EXPECT_EQ(CheckPinPadMap(e), ok) << pads[0] << "," << pads[1];
  }
  e.pins[0].padIndex = 1;
  e.pins[1].padIndex = 2;
  // Both pins were validly bound until now, so the failure can only come from the negative pad
  // number.
  e.pattern.pads[2].number = -1;  // a deleted pad
  EXPECT_FALSE(CheckPinPadMap(e));
}

// Label boxes. On the recording canvas at scale 1 and label size 6 the font is 5 points: a
// character is 5 pixels wide and a line 10 high, so "U1" is 10 x 10 world units.
struct LabelFixture {
  Schematic doc;
  SchOptions opt;
  platform::RecordingCanvas canvas;
  TView view;
  int slot = -1;
  LabelFixture(double w = 20.0, double h = 10.0) {
    opt.LabelFontSize = 6;
    // The view points at this fixture's own canvas, so a copy of the fixture would still use the
    // canvas of the original.
    view.Canvas = &canvas;
    view.Scale = 1.0;
    slot = AddElement(doc, 100, 50, {});
    TElement& e = doc.SchElements[slot];
    e.label = "U1";
    e.value = "1k";
    e.width = w;
    e.height = h;
    // Content 3 shows the label and 4 the value. Both texts have two characters, so both boxes are
    // 10 x 10.
    e.mainLabelContent = 3;
    e.extraLabelContent = 4;
  }
  TElement& E() { return doc.SchElements[slot]; }
};

TEST(ElementLabels, BoxOfEveryPosition) {
  // The box's last field is the side: 0 above or centred, 1 below, 2 left or turned, 3 right. For
  // code 4 the element's left edge is 100 - 20 / 2 = 90, so the box spans 80 to 90.
  struct Case {
    int code;
    double w, h;
    TLabelBox box;
  };
  // x = 100, y = 50; tw = th = 10.
  const std::vector<Case> cases = {
      {1, 20, 10, {95, 45, 105, 55, 0}},
      {1, 10, 30, {95, 45, 105, 55, 2}},  // tall: the text is turned
      {2, 20, 10, {95, 35, 105, 45, 0}},
      {3, 20, 10, {95, 55, 105, 65, 1}},
      {4, 20, 10, {80, 45, 90, 55, 2}},
      {5, 20, 10, {110, 45, 120, 55, 3}},
      {6, 20, 10, {110, 33, 120, 43, 0}},
      {7, 20, 10, {95, 35, 105, 45, 0}},  // no pins above: the top
  };
  for (const Case& c : cases) {
    LabelFixture f(c.w, c.h);
    f.E().mainLabelPosition = c.code;
    TLabelBox b;
    ASSERT_TRUE(ElementLabelBox(f.doc, f.slot, 1, f.view, f.opt, b)) << c.code;
    EXPECT_DOUBLE_EQ(b.left, c.box.left) << c.code;
    EXPECT_DOUBLE_EQ(b.top, c.box.top) << c.code;
    EXPECT_DOUBLE_EQ(b.right, c.box.right) << c.code;
    EXPECT_DOUBLE_EQ(b.bottom, c.box.bottom) << c.code;
    EXPECT_EQ(b.side, c.box.side) << c.code;
  }
  // The offsets shift the box, across the turn for a turned label.
  LabelFixture f;
  f.E().mainLabelPosition = 4;
  // On the turned label Dx moves the box up and Dy moves it left: the left edge goes from 80 to 80
  // - 2 = 78 and the top from 45 to 45 - 1 = 44.
  f.E().mainLabelDx = 1.0;
  f.E().mainLabelDy = 2.0;
  TLabelBox b;
  ASSERT_TRUE(ElementLabelBox(f.doc, f.slot, 1, f.view, f.opt, b));
  EXPECT_DOUBLE_EQ(b.left, 78.0);
  EXPECT_DOUBLE_EQ(b.top, 44.0);
}

TEST(ElementLabels, AdditionalLabelOppositeTheMain) {
  const std::vector<std::pair<int, double>> cases = {
      {2, 55.0}, {3, 35.0}, {6, 55.0}};  // main top, bottom, corner -> top edge of the value
  for (const auto& [main, top] : cases) {
    LabelFixture f;
    f.E().mainLabelPosition = main;
    f.E().extraLabelPosition = 7;
    TLabelBox b;
    ASSERT_TRUE(ElementLabelBox(f.doc, f.slot, 2, f.view, f.opt, b)) << main;
    EXPECT_DOUBLE_EQ(b.top, top) << main;
  }
  // The menu decides for a main label of code 0.
  LabelFixture m;
  m.E().mainLabelPosition = 0;
  m.E().extraLabelPosition = 7;
  m.opt.NF_Size = false;
  // With code 0 the menu setting puts the main label on the right, so the additional one has to go
  // to the left.
  m.opt.NF_Right = true;
  TLabelBox b;
  ASSERT_TRUE(ElementLabelBox(m.doc, m.slot, 2, m.view, m.opt, b));
  EXPECT_EQ(b.side, 2);  // left
  // A centred main label leaves the additional one undrawn, so it is never hit.
  m.E().mainLabelPosition = 1;
  EXPECT_FALSE(ElementLabelBox(m.doc, m.slot, 2, m.view, m.opt, b));
  // No text or another sheet: no box.
  m.E().mainLabelContent = 1;
  EXPECT_FALSE(ElementLabelBox(m.doc, m.slot, 1, m.view, m.opt, b));
  m.E().mainLabelContent = 3;
  m.E().sheet = 1;
  EXPECT_FALSE(ElementLabelBox(m.doc, m.slot, 1, m.view, m.opt, b));
}

TEST(ElementLabels, TextsByContentCodeAndMenu) {
  TElement e;
  e.label = "DD1";
  e.value = "10k";
  e.type = "K155";
  e.partName = "A";
  e.sectionSuffix = " 2";
  e.multiSection = true;
  SchOptions opt;
  // Code 3 joins the label, a dot and the suffix for an element of several sections: "DD1", "."
  // and " 2" give "DD1. 2".
  const std::vector<std::pair<int, std::string>> codes = {
      {1, ""}, {2, "K155 (A)"}, {3, "DD1. 2"}, {4, "10k"}, {5, "K155"}};
  for (const auto& [code, text] : codes) {
    e.mainLabelContent = code;
    EXPECT_EQ(ElementLabelText(e, 1, opt), text) << code;
  }
  e.mainLabelContent = 0;
  opt.NF_Labels = opt.NF_Values = true;  // the last checked wins
  EXPECT_EQ(ElementLabelText(e, 1, opt), "10k");
  e.extraLabelContent = 0;
  EXPECT_EQ(ElementLabelText(e, 2, opt), "");  // NFA_NoText by default
}

TEST(ElementLabels, HitDrawsNothingAndMoveFollowsTheMouseOnEverySide) {
  for (int code = 1; code <= 6; ++code) {
    for (const double h : {10.0, 30.0}) {
      // A height of 30 goes with a width of 10, which makes the element tall and turns the centred
      // label, so code 1 is tried both straight and turned.
      LabelFixture f(h == 30.0 ? 10.0 : 20.0, h);
      f.E().mainLabelPosition = code;
      // An unusual pen colour reveals whether measuring the text for the hit test leaves the
      // canvas changed.
      f.canvas.pen.color = common::RGB(1, 2, 3);
      TLabelBox b;
      ASSERT_TRUE(ElementLabelBox(f.doc, f.slot, 1, f.view, f.opt, b));
      const double cx = (b.left + b.right) / 2.0, cy = (b.top + b.bottom) / 2.0;
      TLabelHover hover;
      // A point exactly on the left edge is outside, since only the interior of the box counts.
      EXPECT_FALSE(ElementLabelHitTest(f.doc, f.slot, f.view, f.opt, b.left, cy, hover));
      ASSERT_TRUE(ElementLabelHitTest(f.doc, f.slot, f.view, f.opt, cx, cy, hover)) << code;
      EXPECT_EQ(hover.HoverLabelElement, f.slot);
      EXPECT_EQ(hover.HoverLabelKind, 1);
      EXPECT_EQ(hover.HoverLabelSide, b.side);
      EXPECT_TRUE(f.canvas.calls.empty());
      EXPECT_EQ(f.canvas.pen.color, common::RGB(1, 2, 3));

      // The shift is in world units, and the side in hover tells how to convert it to label
      // offsets. On side 2 a move of (3, -4) has to become Dx + 4 and Dy - 3 for the box to follow
      // the mouse.
      MoveElementLabel(f.E(), hover, 3.0, -4.0);
      TLabelBox moved;
      ASSERT_TRUE(ElementLabelBox(f.doc, f.slot, 1, f.view, f.opt, moved));
      EXPECT_DOUBLE_EQ(moved.left, b.left + 3.0) << code << " " << h;
      EXPECT_DOUBLE_EQ(moved.top, b.top - 4.0) << code << " " << h;
    }
  }
  // The additional label is hit where the main one is not.
  LabelFixture f;
  f.E().mainLabelPosition = 2;
  f.E().extraLabelPosition = 3;
  TLabelHover hover;
  // The main label covers y from 35 to 45 and the additional one 55 to 65, so (100, 60) lies only
  // in the second.
  ASSERT_TRUE(ElementLabelHitTest(f.doc, f.slot, f.view, f.opt, 100, 60, hover));
  EXPECT_EQ(hover.HoverLabelKind, 2);
  EXPECT_EQ(hover.HoverLabelSide, 1);
  OutlineElementLabel(f.doc, hover, f.view, f.opt);
  ASSERT_FALSE(f.canvas.calls.empty());
  EXPECT_EQ(f.canvas.calls.back().pen.color, common::RGB(0, 0, 255));
  EXPECT_EQ(f.canvas.pen.color, common::clBlack);
}

TEST(DrawElement, TextsFromTheElementSymbolColourAndMarks) {
  Schematic doc;
  SchOptions opt;
  const int slot = AddElement(doc, 50, 50, {PinEndingAt(-20, 0, 0)});
  TElement& e = doc.SchElements[slot];
  e.pins[0].connected = true;  // no square of an open pin
  e.label = "R7";
  e.width = e.height = 20.0;
  TPShape text;
  text.used = true;
  text.kind = skText;
  text.text = "own";
  // With source 2 the element's label is drawn in place of the text stored in the shape, so "R7"
  // is expected and not "own".
  text.textSource = 2;
  text.fontSize = 5;
  text.points = {{0, 0}, {10, 5}};
  TPShape line;
  line.used = true;
  line.kind = skLine;
  line.width = 1.0;
  line.points = {{-5, 0}, {5, 0}};
  e.shapes = {line, text};
  platform::RecordingCanvas canvas;
  TView v;
  v.Canvas = &canvas;
  v.Scale = 1.0;
  SchMarkState state;
  DrawElement(doc, slot, v, opt, state);
  const auto texts = canvas.CallsOf("TextOut");
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().text, "R7");
  EXPECT_EQ(doc.SchElements[slot].shapes[1].text, "own");  // drawing writes nothing
  const auto lines = canvas.CallsOf("Line");
  ASSERT_FALSE(lines.empty());
  // The first recorded line is the shape's and the last is the pin's, so these two checks also
  // depend on shapes being drawn before pins.
  EXPECT_EQ(lines.front().pen.color, common::RGB(0, 0, 150));
  EXPECT_EQ(lines.back().pen.color, common::clBlack);  // the pin
  EXPECT_TRUE(canvas.CallsOf("Rectangle").empty());

  doc.SchElements[slot].selected = true;
  canvas.Clear();
  DrawElement(doc, slot, v, opt, state);
  const auto marks = canvas.CallsOf("Rectangle");
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[0].brush.color, common::RGB(0, 0, 255));
  EXPECT_EQ(canvas.pen.color, common::clBlack);
  // The element is still selected; the preview flag alone suppresses the four marks.
  state.PreviewDrawing = true;
  canvas.Clear();
  DrawElement(doc, slot, v, opt, state);
  EXPECT_TRUE(canvas.CallsOf("Rectangle").empty());
}

TEST(DeleteElement, CutsEveryWireOnItsPinsAndFreesTheSlot) {
  Schematic doc;
  const int e = AddElement(doc, 0, 0, {PinEndingAt(-10, 0, 0), PinEndingAt(10, 0, 2)}, "U1");
  const int a = AddElement(doc, -60, 0, {PinEndingAt(0, 0, 2)});
  const int b = AddElement(doc, 60, 0, {PinEndingAt(0, 0, 0)});
  const int c = AddElement(doc, -35, 40, {PinEndingAt(0, 0, 1)});
  // Net 0: a - e with a branch from the middle of that wire down to c.
  const int n0 = AddNet(doc, {{a, 0}, {e, 0}});
  TNLine branch = CreateWire(0);
  branch.startKind = ekNetWire;
  // The branch starts on wire 0 of the net, at the segment that ends in point 1. It leaves at x =
  // -35, halfway between a's pin end at -60 and e's at -10.
  branch.startRef = 0;
  branch.startSub = 1;
  branch.endKind = ekPin;
  branch.endRef = c;
  branch.endSub = 0;
  // The last value of a point is 1 when the segment leading to it is vertical.
  branch.points = {{-35, 0, 0}, {-35, 40, 1}};
  AddWireToNet(doc, n0, branch);
  // Net 1: e - b, and a wire from e's second pin onto a bus.
  const int n1 = AddNet(doc, {{e, 1}, {b, 0}});
  const fixtures::BusWithPort bus = fixtures::AddBusWithPort(doc, 20, -50, 20, 50, "D");
  TNLine entry = CreateWire(0);
  entry.startKind = ekPin;
  entry.startRef = e;
  entry.startSub = 1;
  entry.endKind = ekBusEntry;
  entry.endRef = 0;
  entry.endSub = 1;
  entry.endBus = bus.bus;
  entry.points = {{10, 0, 0}, {20, 0, 0}};
  AddWireToNet(doc, n1, entry);
  // Joins the net to the bus as a member, so that the final check can see the membership go once
  // the net has lost its wires.
  AddBusMember(doc, bus.bus, n1);

  DeleteElement(doc, e);

  const TElement& gone = doc.SchElements[e];
  EXPECT_FALSE(gone.used);
  EXPECT_TRUE(gone.pins.empty());
  EXPECT_TRUE(gone.shapes.empty());
  EXPECT_EQ(gone.label, "");
  EXPECT_EQ(gone.pattern.pads.size(), 2u);
  for (const TNet& n : doc.SchNets) {
    for (const TNLine& w : n.wires) {
      EXPECT_FALSE(w.startKind == ekPin && w.startRef == e);
      EXPECT_FALSE(w.endKind == ekPin && w.endRef == e);
    }
    // The pin list is kept apart from the wires, so it needs its own check for leftover references
    // to e.
    for (std::int32_t el : n.pinElements) EXPECT_NE(el, e);
  }
  // The stretch from a to the junction stays with the branch, which now runs from c to a.
  ASSERT_EQ(doc.SchNets[n0].wires.size(), 1u);
  const TNLine& kept = doc.SchNets[n0].wires[0];
  EXPECT_EQ(kept.startKind, ekPin);
  EXPECT_EQ(kept.endKind, ekPin);
  // The two pins are those of a and c. AddNet was not given c; it belongs to the net through the
  // branch wire.
  EXPECT_EQ(doc.SchNets[n0].pinElements.size(), 2u);
  // Both wires of this net ended on e's second pin, so nothing is left to hold b or the bus entry.
  EXPECT_TRUE(doc.SchNets[n1].wires.empty());
  EXPECT_TRUE(doc.SchBuses[bus.bus].memberNets.empty());
}

}  // namespace
}  // namespace rozararez
