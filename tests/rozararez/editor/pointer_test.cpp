// The schematic editor's pointer and key handlers on a model with a recording canvas: hover,
// placing, shapes, texts, keys, and what each gesture leaves in the undo ring.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/rounding.h"
#include "platform/picture.h"
#include "platform/recording_canvas.h"
#include "rozararez/editor/completion.h"
#include "rozararez/editor/drag_tools.h"
#include "rozararez/editor/hover.h"
#include "rozararez/editor/keyboard.h"
#include "rozararez/editor/press.h"
#include "rozararez/editor/tools.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/shapes.h"
#include "rozararez/model/wires.h"
#include "tests/rozararez/editor/entered_line.h"
#include "tests/rozararez/editor/part_library.h"
#include "tests/rozararez/editor/pointer_fixture.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

using fixtures::AddElement;
using fixtures::PartsLibrary;
using fixtures::PinEndingAt;

// The pin ends at (20, 0) and the pointer goes to (20 + offset, offset), so both axes are off by
// the same amount. At 3.9 the straight distance is about 5.5 and the pin is still hovered: the
// reach is measured on each axis, a square and not a circle, and 4.0 itself is already outside.
TEST_F(Pointer, PinsAreHoveredWithinFourUnitsInTheirToolsOnly) {
  struct Case {
    TChosenTool tool;
    double offset;
    bool moving;    // the select tool's press on another part: its selection is being moved
    bool dragging;  // ...and it has moved
    bool hovered;
  };
  const Case cases[] = {
      {ctSelect, 3.9, false, false, true},   {ctSelect, 4.0, false, false, false},
      {ctWire, 3.9, false, false, true},     {ctSelect, 3.9, true, false, true},
      {ctSelect, 3.9, true, true, false},    {ctPlaceComponent, 3.9, false, false, false},
      {ctPort, 3.9, false, false, false},    {ctBus, 3.9, false, false, false},
      {ctEditWire, 3.9, false, false, false}, {ctSelect, -3.9, false, false, true},
  };
  for (const Case& c : cases) {
    // Each case gets a new model and editing state, but the host's count of undo steps runs on, so
    // the check after the loop covers all the cases together.
    doc_ = Schematic{};
    editor_.FreshState();
    AddElement(doc_, 0, 0, {PinEndingAt(20, 0, 2)}, "R1");
    const int other = AddElement(doc_, 100, 100, {PinEndingAt(-20, 0, 0)}, "R2");
    // The second part needs a body for the press at (102, 101) to land on.
    doc_.SchElements[other].width = 20;
    doc_.SchElements[other].height = 10;
    editor_.ChooseTool(c.tool);
    // The press alone already opens the drag gesture, yet pins are still hovered; the one-unit
    // move further down makes it a real drag, and hovering stops.
    if (c.moving) {
      Move(102, 101);
      Press(102, 101);
      ASSERT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::Drag) << "a drag under way";
    }
    if (c.dragging) Move(103, 101);
    Move(20 + c.offset, c.offset);
    EXPECT_EQ(state_.HoverPin >= 0, c.hovered)
        << "tool " << c.tool << " offset " << c.offset << " moving " << c.moving
        << " dragging " << c.dragging;
  }
  EXPECT_EQ(host_.undoSteps, 0) << "hovering changes nothing";
}

TEST_F(Pointer, PinHintNamesElementPinPadAndNet) {
  // The part stands at (30, -60) and its pin ends 10 to the left, at (20, -60), where the pointer
  // goes. The default display divides by 3 and turns Y up, so the part's 30 and -60 read X=10 and
  // Y=20.
  const int e = AddElement(doc_, 30, -60, {PinEndingAt(-10, 0, 0)}, "U1");
  TElement& u = doc_.SchElements[e];
  u.multiSection = true;
  u.sectionSuffix = "2";
  // The tilde at the head of the name is left out of the hint, which shows RST. The number in
  // brackets is the text of the pad that padIndex picks, here pad 1 with "7".
  u.pins[0].name = "~RST";
  u.pins[0].padIndex = 1;
  u.pattern.pads.resize(3);
  u.pattern.pads[1].numberText = "7";
  Move(20, -60);
  EXPECT_EQ(pointer_.hint, "U1.2  X=10  Y=20   Вывод: RST(7)");

  doc_.SchNets.resize(1);
  doc_.SchNets[0].used = true;
  doc_.SchNets[0].name = "N5";
  // The net's name is found through the pin's own connected and net fields; the net lists no pins
  // and has no wires here.
  u.pins[0].connected = true;
  u.pins[0].net = 0;
  Move(20.5, -60);
  EXPECT_EQ(pointer_.hint, "U1.2  X=10  Y=20   Вывод: RST(7)   N5");

  // A pad index at the pattern's last slot names no pad.
  u.pins[0].padIndex = 2;
  Move(20, -60);
  EXPECT_EQ(pointer_.hint, "U1.2  X=10  Y=20   Вывод: RST   N5");
}

TEST_F(Pointer, StatusShowsThePositionInTheDisplayUnitWithYUp) {
  // The world position is divided by UnitFactor: 38.1 / 3 = 12.7 by default, and 3.81 / 0.0762 =
  // 50 further down. Y is negated for display, and a zero has to read 0 and not -0.
  Move(38.1, 15);
  EXPECT_EQ(pointer_.x, "X=12.7 mm");
  EXPECT_EQ(pointer_.y, "Y=-5 mm");
  settings_.UnitFactor = 0.0762;
  settings_.UnitLabel = "mil";
  Move(3.81, 0);
  EXPECT_EQ(pointer_.x, "X=50 mil");
  EXPECT_EQ(pointer_.y, "Y=0 mil");
}

TEST_F(Pointer, AllSectionsAreStackedHalfTheirHeightsAnd25Apart) {
  const common::TELibrary lib = PartsLibrary({20, 30});
  // The settings hold a pointer to the library, not a copy, so the library has to live through the
  // presses below.
  settings_.PanelLibrary = &lib;
  TPlacementState all;
  all.PlacePart = lib.components[0][0];
  all.PlaceSections = lib.components[0];
  BeginPlacement(editor_, all);
  Press(100, 100);
  ASSERT_EQ(doc_.SchElements.size(), 2u);
  // The sections are 20 and 30 high, so their positions lie 20 / 2 + 25 + 30 / 2 = 50 apart.
  EXPECT_DOUBLE_EQ(doc_.SchElements[1].y - doc_.SchElements[0].y, 50.0);
  EXPECT_DOUBLE_EQ(doc_.SchElements[1].x, doc_.SchElements[0].x);
  EXPECT_EQ(host_.undoSteps, 1);
  EXPECT_EQ(editor_.Tool(), ctPlaceComponent) << "further copies follow";

  // With the list of sections empty the same placement goes on with a single part, so the next
  // press adds one element and one undo step.
  Placement(editor_)->Place.PlaceSections.clear();
  Placement(editor_)->Place.PlacePartIndex = 1;
  Press(200, 100);
  ASSERT_EQ(doc_.SchElements.size(), 3u);
  EXPECT_EQ(host_.undoSteps, 2);
}

TEST_F(Pointer, PlacingFromALibraryThatLostItsComponentStopsTheTool) {
  const common::TELibrary full = PartsLibrary({20});
  common::TELibrary emptied = full;
  emptied.components.clear();
  common::TELibrary noPart = full;
  noPart.components[0].clear();
  struct Case {
    const common::TELibrary* lib;
    int part;
  };
  // No library at all, a library without components, a component without parts, and the part
  // indexes 3 and -1 where the component holds one part. The press has to notice each of them and
  // go back to the select tool.
  const Case cases[] = {{nullptr, 0}, {&emptied, 0}, {&noPart, 0}, {&full, 3}, {&full, -1}};
  for (const Case& c : cases) {
    settings_.PanelLibrary = c.lib;
    TPlacementState part;
    part.PlacePartIndex = c.part;
    BeginPlacement(editor_, part);
    Press(100, 100);
    EXPECT_EQ(editor_.Tool(), ctSelect);
  }
  // Nothing is reset between the cases, so one check after the loop shows that none of them left
  // an element or a step.
  EXPECT_TRUE(doc_.SchElements.empty());
  EXPECT_EQ(host_.undoSteps, 0);
}

TEST_F(Pointer, PortsArePlacedOnTheGridOnePerPress) {
  views_.SchGrid.Enabled = true;
  views_.SchGrid.Step = 5;
  Tool("SBPageConnect");
  // With a step of 5 the port goes to the nearest grid point: 11 / 5 = 2.2 and 12 / 5 = 2.4 both
  // round to 2, which gives (10, 10).
  Press(11, 12);
  Press(40, 40);
  ASSERT_EQ(doc_.SchPorts.size(), 2u);
  EXPECT_DOUBLE_EQ(doc_.SchPorts[0].x, 10);
  EXPECT_DOUBLE_EQ(doc_.SchPorts[0].y, 10);
  EXPECT_EQ(host_.undoSteps, 2);
  EXPECT_EQ(editor_.Tool(), ctPort);
}

TEST_F(Pointer, ShapesAreMadeOnReleaseEachOneUndoStep) {
  Tool("SBRect");
  Press(10, 10);
  Move(30, 20);
  Release(30, 20);
  ASSERT_EQ(LiveShapes(), 1);
  EXPECT_EQ(LastShape().kind, skRect);
  EXPECT_EQ(host_.undoSteps, 1);

  // Released less than 2 units from its start, a shape keeps following the mouse.
  Press(50, 50);
  // (51, 51) is one unit from the start on each axis, so this release makes no shape. The drawing
  // goes on with no button held until the release at (60, 55) is far enough away.
  Move(51, 51);
  Release(51, 51);
  EXPECT_EQ(LiveShapes(), 1);
  EXPECT_TRUE(Drawing(editor_));
  Move(60, 55);
  Release(60, 55);
  EXPECT_EQ(LiveShapes(), 2);
  EXPECT_EQ(host_.undoSteps, 2);

  // The arc: the first release fixes the chord, the second bends it.
  Tool("SBArc");
  // ToolKind tells the stage of the arc: the button sets 3 for the chord, the first release
  // changes it to skArc for the bend, and the finished arc sets it back to 3.
  Press(0, 0);
  Move(20, 0);
  Release(20, 0);
  EXPECT_EQ(editor_.ToolKind(), skArc);
  EXPECT_EQ(LiveShapes(), 2);
  Move(10, 8);
  Press(10, 8);  // a press while the arc is drawn starts nothing
  Release(10, 8);
  ASSERT_EQ(LiveShapes(), 3);
  const TPShape& arc = LastShape();
  EXPECT_EQ(arc.kind, skArc);
  // The points are kept as start, end and bend: (0, 0), (20, 0) and (10, 8). Index 1 is therefore
  // the chord's far end and not the middle of the arc.
  ASSERT_EQ(arc.points.size(), 3u);
  EXPECT_DOUBLE_EQ(arc.points[1].x, 20);
  EXPECT_DOUBLE_EQ(arc.points[2].y, 8);
  EXPECT_EQ(editor_.ToolKind(), 3) << "the next arc starts with its chord";
  EXPECT_EQ(host_.undoSteps, 3);
}

TEST_F(Pointer, PolylineClosesNearItsFirstVertexAndPolygonEndsByARightPress) {
  Tool("SBPolyline");
  // Unlike the rectangle, a polyline is not finished by a release: each press and release adds one
  // corner and no shape exists yet.
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {40.0, 0.0}, {40.0, 30.0}}) {
    Move(x, y);
    Press(x, y);
    Release(x, y);
  }
  EXPECT_EQ(LiveShapes(), 0);
  Move(3, 2);
  Press(3, 2);
  Release(3, 2);  // within 4 units of the first vertex
  ASSERT_EQ(LiveShapes(), 1);
  const TPShape& line = LastShape();
  EXPECT_EQ(line.kind, skPolyline);
  // The closing press at (3, 2) is not stored as it is; the first vertex is repeated in its place.
  // Three entered corners and that copy make four points.
  ASSERT_EQ(line.points.size(), 4u);
  EXPECT_EQ(line.points.back().x, line.points.front().x) << "closed";
  EXPECT_EQ(host_.undoSteps, 1);

  Tool("SBPolygon");
  for (const auto& [x, y] : {std::pair{100.0, 0.0}, {140.0, 0.0}, {140.0, 30.0}}) {
    Move(x, y);
    Press(x, y);
    Release(x, y);
  }
  // The right press ends the polygon without adding its own position: three corners entered, three
  // points stored, and no closing copy as the polyline has.
  Press(150, 60, TMouseButton::Right);
  ASSERT_EQ(LiveShapes(), 2);
  EXPECT_EQ(LastShape().kind, skPolygon);
  EXPECT_EQ(LastShape().points.size(), 3u);
  EXPECT_EQ(editor_.Tool(), ctShape) << "the right press only ended the polygon";
  EXPECT_EQ(host_.undoSteps, 2);

  // A polygon of one vertex is dropped without a shape or an undo step.
  Press(200, 0);
  Press(200, 0, TMouseButton::Right);
  EXPECT_EQ(LiveShapes(), 2);
  EXPECT_FALSE(Drawing(editor_));
  EXPECT_EQ(host_.undoSteps, 2);
}

TEST_F(Pointer, TypedTextBecomesAShapeOnEnter) {
  Tool("SBText");
  Press(10, 10);
  // The timer runs as long as a text is being typed, so the checks on it also tell whether typing
  // is under way.
  EXPECT_TRUE(pointer_.TextTimerEnabled());
  Type("a");
  Type("b");
  Type("\b");
  Type("\x7f");  // Delete types nothing
  Key(vkR);  // R is a letter while typing, not the turn key
  EXPECT_EQ(pointer_.rotations, 0);
  Type("\r");
  ASSERT_EQ(LiveShapes(), 1);
  EXPECT_EQ(LastShape().text, "a");
  EXPECT_EQ(LastShape().kind, skText);
  EXPECT_FALSE(pointer_.TextTimerEnabled());
  EXPECT_EQ(host_.undoSteps, 1);

  // A press elsewhere ends the typing too; nothing typed makes no shape and no step.
  Press(50, 50);
  Type("\x1b");
  // The text begun at (50, 50) was left by Esc with nothing typed. This press begins another,
  // which the press at (80, 80) ends as the second shape; a total of two steps shows that the
  // empty text recorded none.
  Press(60, 60);
  Type("x");
  Press(80, 80);
  EXPECT_EQ(LiveShapes(), 2);
  EXPECT_EQ(LastShape().text, "x");
  EXPECT_EQ(host_.undoSteps, 2);
  EXPECT_FALSE(pointer_.TextTimerEnabled()) << "that press only ended the text";
}

TEST_F(Pointer, TurnKeyTurnsThePlacedPartsBackAfterFourQuarters) {
  const common::TELibrary lib = PartsLibrary({20});
  // The key turns the record held by the placement, pins included, so an unturned copy is kept to
  // compare with.
  const common::TERecord original = lib.components[0][0];
  TPlacementState part;
  part.PlacePart = original;
  BeginPlacement(editor_, part);
  // No drawing tick runs in this test, so the flag is set by hand before the move that has to show
  // the ghost.
  views_.Flags.RepaintDue = true;
  Move(100, 100);
  ASSERT_TRUE(GhostShown(editor_));
  Key(vkR);
  EXPECT_EQ(PlaceRotation(editor_), 1);
  EXPECT_NE(PlacementOf(editor_).PlacePart.pins[0].orientation, original.pins[0].orientation);
  // Space turns the part just as R does. With the two R keys after it this makes four quarters,
  // and the rotation wraps from 3 to 0.
  Key(vkSpace);
  Key(vkR);
  Key(vkR);
  EXPECT_EQ(PlaceRotation(editor_), 0);
  EXPECT_EQ(PlacementOf(editor_).PlacePart.pins[0].orientation, original.pins[0].orientation);
  EXPECT_DOUBLE_EQ(PlacementOf(editor_).PlacePart.pins[0].x, original.pins[0].x);

  // In other tools the key turns the selection.
  editor_.ChooseTool(ctSelect);
  Key(vkR);
  EXPECT_EQ(pointer_.rotations, 1);
}

TEST_F(Pointer, TitleBlockFieldPressOpensItsDialogInAnyTool) {
  settings_.N_Stamp = true;
  // The host reports this field at whatever point is asked, so each press hits it: three tools
  // with a left and a right press give six dialogs. The field is tried before the tool; otherwise
  // a port, a shape or a text would be started, which the checks at the end rule out.
  pointer_.stampField = std::make_pair(1, 0);
  for (const char* tool : {"SBRect", "SBText", "SBPageConnect"}) {
    Tool(tool);
    Press(10, 10);
    Press(10, 10, TMouseButton::Right);
  }
  EXPECT_EQ(pointer_.stampDialogs, 6);
  EXPECT_TRUE(doc_.SchPorts.empty());
  EXPECT_FALSE(Drawing(editor_));
  EXPECT_FALSE(pointer_.TextTimerEnabled());
}

TEST_F(Pointer, RightClickOpensTheMenuOfTheHoveredObjectAndRecordsItsTarget) {
  const int e = AddElement(doc_, 0, 0, {PinEndingAt(-20, 0, 0)}, "R1");
  doc_.SchElements[e].width = 20;
  doc_.SchElements[e].height = 10;
  Click(2, 1, TMouseButton::Right);
  ASSERT_EQ(pointer_.menus.size(), 1u);
  EXPECT_EQ(pointer_.menus[0], PopupMenuKind::Element);
  // The popup fields keep what was under the click for the menu's commands to act on. A pin of -1
  // says that the click hit the body and no pin.
  EXPECT_EQ(state_.PopupElement, e);
  EXPECT_EQ(state_.PopupPin, -1);
  EXPECT_DOUBLE_EQ(state_.PopupX, 2);
  EXPECT_TRUE(doc_.SchElements[e].selected);

  Click(-20, 0.5, TMouseButton::Right);
  ASSERT_EQ(pointer_.menus.size(), 2u);
  EXPECT_EQ(pointer_.menus[1], PopupMenuKind::Pin);
  EXPECT_EQ(state_.PopupPin, 0);

  // A right click on nothing opens nothing and returns to the select tool.
  Tool("SBRect");
  Click(300, 300, TMouseButton::Right);
  EXPECT_EQ(pointer_.menus.size(), 2u);
  EXPECT_EQ(editor_.Tool(), ctSelect);

  // After a pan no menu opens.
  Move(2, 1);
  Press(2, 1, TMouseButton::Right);
  // Eleven moves with the view held count as a pan even though none of them shifts the pointer, so
  // the release opens no menu.
  editor_.HoldView({0, 0});
  for (int i = 0; i < 11; ++i) editor_.Move({2, 1}, {0, 0});
  Release(2, 1, TMouseButton::Right);
  EXPECT_EQ(pointer_.menus.size(), 2u);
  EXPECT_EQ(host_.undoSteps, 0);
}

TEST_F(Pointer, AReleaseThatFailsHalfWayPutsTheLastSnapshotBackAndSaysSo) {
  const int e = AddElement(doc_, 0, 0, {PinEndingAt(-20, 0, 0)}, "R1");
  doc_.SchElements[e].width = 20;
  doc_.SchElements[e].height = 10;
  Move(2, 1);
  Press(2, 1);
  ASSERT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::Drag) << "the part is being moved";
  Move(12, 1);
  EXPECT_DOUBLE_EQ(doc_.SchElements[e].x, 10);
  // The undo step is recorded at the release, after the part has already moved from 0 to 10, and
  // now it throws. The handler has to catch that, restore once, and report the editor's own
  // message "failed", not the exception's text.
  host_.failUndo = true;
  Release(12, 1);
  EXPECT_EQ(pointer_.restored, 1);
  ASSERT_EQ(pointer_.failures.size(), 1u);
  EXPECT_EQ(pointer_.failures[0], "failed");
  EXPECT_EQ(editor_.Tool(), ctSelect);
  EXPECT_FALSE(editor_.Dragged());
}

TEST_F(Pointer, AClickOnAnObjectSelectsItWithoutAnUndoStep) {
  const int e = AddElement(doc_, 0, 0, {PinEndingAt(-20, 0, 0)}, "R1");
  doc_.SchElements[e].width = 20;
  doc_.SchElements[e].height = 10;
  // Changing the selection alone is no edit: neither the click that selects nor the later one on
  // an empty place counts a step.
  Click(2, 1);
  EXPECT_TRUE(doc_.SchElements[e].selected);
  EXPECT_EQ(editor_.Tool(), ctSelect);
  EXPECT_EQ(host_.undoSteps, 0);
  Click(100, 100);
  EXPECT_FALSE(doc_.SchElements[e].selected) << "a click on nothing clears the selection";
  EXPECT_EQ(host_.undoSteps, 0);
}

TEST_F(Pointer, ToolButtonsDropTheWireInProgressAndSetTheirShape) {
  AddElement(doc_, 0, 0, {PinEndingAt(20, 0, 2)}, "R1");
  Click(20, 0);  // the pin starts a wire
  Move(40, 30);
  ASSERT_TRUE(Drawing(editor_));
  ASSERT_FALSE(EnteredPoints(editor_).empty());
  // A scroll direction is set by hand to show that choosing a tool also stops the scrolling at the
  // edge.
  state_.AutoScrollDir = 2;
  TCursor cursor = TCursor::crDefault;
  EXPECT_TRUE(ApplyToolButton(editor_, views_.Flags, *FindToolButton("SBArc"), cursor));
  EXPECT_EQ(cursor, TCursor::crCross);
  EXPECT_EQ(editor_.Tool(), ctShape);
  EXPECT_EQ(editor_.ToolKind(), 3);
  EXPECT_FALSE(Drawing(editor_));
  EXPECT_TRUE(EnteredPoints(editor_).empty());
  EXPECT_EQ(state_.AutoScrollDir, -1);
  EXPECT_TRUE(views_.Flags.RedrawFlag);
  EXPECT_EQ(FindToolButton("SBComponent"), nullptr) << "a plain button, no tool";
}

TEST_F(Pointer, NetSegmentDragIsOneUndoStepAndAClickOnANetNone) {
  const int a = AddElement(doc_, 0, 0, {PinEndingAt(20, 0, 2)}, "R1");
  const int b = AddElement(doc_, 100, 60, {PinEndingAt(-20, 0, 0)}, "R2");
  fixtures::AddNet(doc_, {{a, 0}, {b, 0}});
  const TNLine& w = doc_.SchNets[0].wires[0];
  // The drag takes the wire's second segment, between points 1 and 2, so at least three points are
  // needed. The two points are copied because the drag changes the wire.
  ASSERT_GE(w.points.size(), 3u);
  const TWirePoint p1 = w.points[1], p2 = w.points[2];
  const bool vertical = p1.x == p2.x;
  const double mx = (p1.x + p2.x) / 2, my = (p1.y + p2.y) / 2;
  Click(mx, my);
  EXPECT_EQ(editor_.Tool(), ctEditWire) << "a press on a net drags its segments";
  EXPECT_TRUE(doc_.SchNets[0].selected);
  EXPECT_EQ(host_.undoSteps, 0);

  const TNet before = doc_.SchNets[0];
  Move(mx, my);
  Press(mx, my);
  ASSERT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::Drag);
  // A segment is moved across its own direction, a vertical one in x and a horizontal one in y.
  Move(vertical ? mx + 10 : mx, vertical ? my : my + 10);
  Release(vertical ? mx + 10 : mx, vertical ? my : my + 10);
  EXPECT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::None);
  EXPECT_NE(doc_.SchNets[0].wires, before.wires);
  EXPECT_EQ(host_.undoSteps, 1);
}

TEST_F(Pointer, ImageToolTakesAPictureSlotNoSnapshotHolds) {
  vqtest::TempFolder scratch;
  const auto file = scratch / "picture.bmp";
  ASSERT_TRUE(platform::WriteBmpFile(file, platform::Bitmap{3, 2, std::vector<TColor>(6, 0)}));
  Tool("SBImage");
  Press(0, 0);
  Move(20, 20);
  Release(20, 20);  // the picture dialog cancelled
  EXPECT_EQ(LiveShapes(), 0);
  EXPECT_EQ(host_.undoSteps, 0);

  // Slot 0 is still named by an undo snapshot: the new picture goes to slot 1.
  doc_.SchImages.resize(1);
  // No shape uses slot 0, so the model alone would call it free. The host's ImageSlotHeld is what
  // tells that a snapshot still needs it; a new picture written there would change what an undo
  // brings back.
  pointer_.picture = file;
  pointer_.heldSlot = 0;
  Press(0, 0);
  Move(20, 20);
  Release(20, 20);
  ASSERT_EQ(LiveShapes(), 1);
  EXPECT_EQ(LastShape().kind, skImage);
  EXPECT_EQ(LastShape().imageSlot, 1);
  EXPECT_EQ(host_.undoSteps, 1);
  std::filesystem::remove(file);
}

TEST_F(Pointer, ZoomAreaTakesPressesUntilALargeEnoughRectangleOrARightPress) {
  Tool("SBPageConnect");
  // The port tool stays chosen under the zoom area, so a press that got through to it would show
  // as a port.
  editor_.ArmZoomArea();
  Press(0, 0);
  EXPECT_EQ(ZoomAreaStage(), 2);
  EXPECT_TRUE(doc_.SchPorts.empty()) << "the zoom area took the press";
  Move(8, 10);
  Release(8, 10);  // 10 units or less both ways: not applied, the rectangle stays
  EXPECT_EQ(ZoomAreaStage(), 2);
  EXPECT_TRUE(pointer_.zooms.empty());
  // One side over 10 units is enough: 30 by 5 is applied, while 8 by 10 was not, since 10 itself
  // is not over the limit.
  Move(30, 5);
  Release(30, 5);
  ASSERT_EQ(pointer_.zooms.size(), 1u);
  EXPECT_DOUBLE_EQ(pointer_.zooms[0], 30);
  EXPECT_EQ(ZoomAreaStage(), 0);
  EXPECT_EQ(pointer_.zoomReleases, 1);

  editor_.ArmZoomArea();
  Press(0, 0, TMouseButton::Right);
  EXPECT_EQ(ZoomAreaStage(), 0);
  EXPECT_EQ(pointer_.zoomReleases, 2);
  EXPECT_EQ(editor_.Tool(), ctPort) << "the cancelling press does nothing else";
  EXPECT_EQ(host_.undoSteps, 0);
}

TEST_F(Pointer, EdgeScrollingOnlyWhileDraggingAndRightPanAfterTenMoves) {
  struct Case {
    int x, y;
    int dir;
  };
  // In the view of 800 by 600 the directions are 0 left, 1 right, 2 top, 3 bottom and -1 none. In
  // the corner (5, 595) the bottom wins over the left edge.
  const Case cases[] = {{5, 300, 0}, {795, 300, 1}, {400, 5, 2}, {400, 595, 3},
                        {5, 595, 3}, {400, 300, -1}};
  {  // a drag under way: a part pressed and moved
    const int e = AddElement(doc_, 0, 0, {PinEndingAt(-20, 0, 0)}, "R1");
    doc_.SchElements[e].width = 20;
    doc_.SchElements[e].height = 10;
    Move(2, 1);
    Press(2, 1);
    Move(3, 1);
    ASSERT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::Drag);
  }
  for (const Case& c : cases) {
    TPointerContext ctx = Ctx();
    // The image handlers take canvas pixels, not world points as the fixture's gestures do.
    ImageMouseMove(ctx, c.x, c.y);
    EXPECT_EQ(state_.AutoScrollDir, c.dir) << c.x << "," << c.y;
    EXPECT_EQ(pointer_.scrollTimer, c.dir >= 0);
  }
  // Escape ends the drag, and the same place at the left edge then no longer scrolls.
  editor_.Interrupt(edit::TInterruption::Escape);
  TPointerContext ctx = Ctx();
  ImageMouseMove(ctx, 5, 300);
  EXPECT_EQ(state_.AutoScrollDir, -1) << "no drag, no scrolling";

  // A right press in the select tool pans only from the twelfth move on.
  ImageMouseDown(ctx, TMouseButton::Right, 400, 300);
  ASSERT_TRUE(Panning(editor_));
  // The moves to x = 399 down to 389 leave the origin at 0; the next one, to 380, is the first to
  // shift the view. The pointer goes left, so the origin grows.
  for (int i = 1; i <= 11; ++i) ImageMouseMove(ctx, 400 - i, 300);
  EXPECT_DOUBLE_EQ(views_.MainView.OriginX, 0);
  ASSERT_TRUE(Panning(editor_)) << "the hand is still held: the next move pans";
  ImageMouseMove(ctx, 380, 300);
  EXPECT_GT(views_.MainView.OriginX, 0) << "the view follows the pointer";
  EXPECT_EQ(views_.ScrollBar1.Position, common::RoundInt(views_.MainView.OriginX / 10));
  ImageMouseUp(ctx, TMouseButton::Right, 380, 300);
  EXPECT_FALSE(Panning(editor_));
  EXPECT_TRUE(pointer_.menus.empty());
}

}  // namespace
}  // namespace rozararez
