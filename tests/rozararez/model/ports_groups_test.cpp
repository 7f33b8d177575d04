/*
 * Checks how ports and groups are created, drawn, moved, selected and removed in a Schematic. Each
 * test builds its own document, calls the model functions with slot numbers and reads the
 * document's arrays back. Drawing is judged through a RecordingCanvas, which logs calls by name
 * and keeps them until Clear. The views start at (0, 0), so logged pixels can be compared with
 * document positions directly.
 */
#include <gtest/gtest.h>

#include "platform/recording_canvas.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/groups.h"
#include "rozararez/model/ports.h"
#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

// A canvas whose every text measures 20 x 10 pixels.
class FixedTextCanvas : public platform::RecordingCanvas {
 public:
  int TextWidth(std::string_view) override { return 20; }
  int TextHeight(std::string_view) override { return 10; }
};

TEST(Ports, NewPortIsNamedAfterItsSlotAndDrawnAsUnique) {
  Schematic doc;
  // These take slots 0 to 3, so the next port lands in slot 4 and is named after it.
  for (int i = 0; i < 4; ++i) NewPort(doc, 0, i, 0);
  const int slot = NewPort(doc, 0, 50, 60);
  ASSERT_EQ(slot, 4);
  const TVia& p = doc.SchPorts[slot];
  EXPECT_EQ(p.name, "Port 4");
  EXPECT_EQ(p.link, -1);
  EXPECT_EQ(p.set, -1);
  EXPECT_EQ(p.group, -1);
  EXPECT_FALSE(p.busAttached);

  platform::RecordingCanvas canvas;
  TView view = ViewCreate(&canvas, 0, 0);
  // An unusual pen colour set beforehand, so the last check of this block shows that DrawPort
  // restores the pen.
  canvas.pen.color = common::RGB(9, 9, 9);
  DrawPort(p, view, 0, SchMarkState{});
  const auto ellipses = canvas.CallsOf("Ellipse");
  ASSERT_EQ(ellipses.size(), 1u);
  EXPECT_EQ(ellipses[0].brush.color, kUniquePortColor);
  // The circle reaches 3 pixels each way from the port at (50, 60): 50 - 3 = 47 and 60 + 3 = 63.
  EXPECT_EQ(ellipses[0].args, (std::vector<int>{47, 57, 53, 63}));
  ASSERT_EQ(canvas.CallsOf("TextOut").size(), 1u);
  EXPECT_EQ(canvas.CallsOf("TextOut")[0].text, "Port 4");
  EXPECT_EQ(canvas.pen.color, common::RGB(9, 9, 9));

  canvas.Clear();
  // The port lies on sheet 0 while sheet 1 is drawn. The log stays empty, so the linked port's
  // ellipse below is again entry 0.
  DrawPort(p, view, 1, SchMarkState{});
  EXPECT_TRUE(canvas.calls.empty());
  TVia linked = p;
  linked.link = 2;
  DrawPort(linked, view, 0, SchMarkState{});
  EXPECT_EQ(canvas.CallsOf("Ellipse")[0].brush.color, kLinkedPortColor);
}

TEST(Ports, LabelBoxFromTheMeasuredName) {
  Schematic doc;
  const int slot = NewPort(doc, 0, 100, 100);
  FixedTextCanvas canvas;
  TView view = ViewCreate(&canvas, 0, 0);
  EXPECT_EQ(PortLabelBox(doc.SchPorts[slot], view), (TIntRect{81, 82, 106, 105}));
}

TEST(Ports, SelectedPortShowsFourMarksOutsideItsBox) {
  Schematic doc;
  TVia& p = doc.SchPorts[NewPort(doc, 0, 100, 100)];
  p.selected = true;
  FixedTextCanvas canvas;
  TView view = ViewCreate(&canvas, 0, 0);
  DrawPort(p, view, 0, SchMarkState{});
  const auto marks = canvas.CallsOf("Rectangle");
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[0].brush.color, kSchHandleColor);  // the entry colour was black
  canvas.Clear();
  // The port is still selected, but this mark state suppresses its marks.
  DrawPort(p, view, 0, SchMarkState{true, -1});
  EXPECT_TRUE(canvas.CallsOf("Rectangle").empty());
}

TEST(Ports, DeletingDetachesBusEndsAndKeepsTheirPoints) {
  Schematic doc;
  const fixtures::BusWithPort bp = fixtures::AddBusWithPort(doc, 0, 0, 30, 0, "A");
  const std::vector<TWirePoint> points = doc.SchBuses[bp.bus].wires[0].points;
  DeletePort(doc, bp.port);
  const TNLine& w = doc.SchBuses[bp.bus].wires[0];
  EXPECT_EQ(w.endKind, 0);
  EXPECT_EQ(w.startKind, ekFree);
  EXPECT_EQ(w.points, points);
  EXPECT_FALSE(doc.SchPorts[bp.port].used);
}

TEST(Ports, MovesAndTurns) {
  Schematic doc;
  TVia& p = doc.SchPorts[NewPort(doc, 0, 10, 20)];
  RotatePort(p, 10, 20);
  EXPECT_DOUBLE_EQ(p.x, 10);
  EXPECT_DOUBLE_EQ(p.y, 20);
  // A turn about the origin maps (x, y) to (y, -x), so (10, 20) becomes (20, -10).
  RotatePort(p, 0, 0);
  EXPECT_DOUBLE_EQ(p.x, 20);
  EXPECT_DOUBLE_EQ(p.y, -10);
  MovePort(p, 1, 5, 5);  // another sheet is current
  EXPECT_DOUBLE_EQ(p.x, 20);
  MovePort(p, 0, 5, 5);
  EXPECT_DOUBLE_EQ(p.x, 25);
}

TEST(Groups, MembersOnAnotherSheetDrawNothingAndCentreTheGroupAtTheOrigin) {
  Schematic doc;
  const int g = NewGroup(doc);
  // A stale centre, so that the reset to 0 shows.
  doc.SchGroups[g].x = 7;
  const int e = fixtures::AddElement(doc, 50, 50, {}, "R1", 1);
  doc.SchElements[e].group = g;
  platform::RecordingCanvas canvas;
  TView view = ViewCreate(&canvas, 0, 0);
  DrawGroupFrame(doc, g, view);
  EXPECT_TRUE(canvas.calls.empty());
  EXPECT_DOUBLE_EQ(doc.SchGroups[g].x, 0);
  EXPECT_DOUBLE_EQ(doc.SchGroups[g].y, 0);

  // The element was added on sheet 1, so it counts towards the frame and the centre only from here
  // on.
  doc.CurSheet = 1;
  doc.SchElements[e].width = 10;
  doc.SchElements[e].height = 20;
  DrawGroupFrame(doc, g, view);
  EXPECT_DOUBLE_EQ(doc.SchGroups[g].x, 50);
  EXPECT_DOUBLE_EQ(doc.SchGroups[g].y, 50);
  EXPECT_EQ(canvas.CallsOf("Line").size(), 2u + 8u);
}

TEST(Groups, SelectAndDissolve) {
  Schematic doc;
  const int g = NewGroup(doc);
  const int e = fixtures::AddElement(doc, 0, 0, {});
  doc.SchElements[e].group = g;
  const int p = NewPort(doc, 0, 0, 0);
  doc.SchPorts[p].group = g;
  SelectGroup(doc, g, true);
  EXPECT_TRUE(doc.SchGroups[g].selected);
  EXPECT_TRUE(doc.SchElements[e].selected);
  EXPECT_TRUE(doc.SchPorts[p].selected);
  // Group -1 is no group: the call must not deselect anything.
  SelectGroup(doc, -1, false);
  EXPECT_TRUE(doc.SchPorts[p].selected);
  DissolveGroup(doc, g);
  EXPECT_FALSE(doc.SchGroups[g].used);
  EXPECT_EQ(doc.SchElements[e].group, -1);
  EXPECT_EQ(doc.SchPorts[p].group, -1);
}

TEST(Groups, PurgeLeavesNoGroupWithoutAUsedMember) {
  Schematic doc;
  for (int i = 0; i < 4; ++i) NewGroup(doc);
  // Group 0: only a freed member; group 1: a net; group 2: nothing; group 3: a shape.
  const int dead = fixtures::AddElement(doc, 0, 0, {});
  doc.SchElements[dead].group = 0;
  // The freed slot still carries group index 0, which must neither keep the group alive nor
  // survive the purge.
  doc.SchElements[dead].used = false;
  const int net = fixtures::AddNet(doc, {});
  doc.SchNets[net].group = 1;
  doc.SchShapes.resize(1);
  doc.SchShapes[0].used = true;
  doc.SchShapes[0].group = 3;
  PurgeEmptyGroups(doc);
  EXPECT_FALSE(doc.SchGroups[0].used);
  EXPECT_TRUE(doc.SchGroups[1].used);
  EXPECT_FALSE(doc.SchGroups[2].used);
  EXPECT_TRUE(doc.SchGroups[3].used);
  EXPECT_EQ(doc.SchElements[dead].group, -1);
  // Slots 0 and 2 are free now, and the lower one is reused first.
  EXPECT_EQ(NewGroup(doc), 0);
}

}  // namespace
}  // namespace rozararez
