// The zoom area and the selection band on a small sheet: what starts each, what its moves and
// release do, a gesture given up, and that neither ever records an undo step.
#include <gtest/gtest.h>

#include <string>

#include "common/edit/overlay.h"
#include "rozararez/editor/view_tools.h"
#include "rozararez/editor/wire_tools.h"
#include "tests/rozararez/editor/entered_line.h"
#include "tests/rozararez/editor/inverted_left.h"
#include "tests/rozararez/editor/part_library.h"
#include "tests/rozararez/editor/pointer_fixture.h"
#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

using fixtures::AddElement;
using fixtures::PinEndingAt;

class ViewTools : public Pointer {
 protected:
  void Reset() {
    FreshSheet();
    pointer_.zooms.clear();
    pointer_.zoomReleases = 0;
  }
  int AddPart(double x, double y) {
    const int e = AddElement(doc_, x, y, {PinEndingAt(x - 20, y, 0)}, "R1");
    doc_.SchElements[e].width = 20;
    doc_.SchElements[e].height = 10;
    return e;
  }
};

TEST_F(ViewTools, ZoomAreaFromArmingToItsEnd) {
  // Armed, then: a press at `from`, a move and a release at `to` (or Esc, or a right press).
  enum End { Release_, Escape, RightPress };
  struct Case {
    const char* name;
    TDPoint from, to;
    End end;
    int stageAfter;  // 0: the zoom area is over
    int zooms, releases;
  };
  const Case cases[] = {
      {"large enough", {0, 0}, {30, 5}, Release_, 0, 1, 1},
      {"too small both ways: the rectangle goes on", {0, 0}, {8, 10}, Release_, 2, 0, 0},
      {"Esc while dragging", {0, 0}, {30, 5}, Escape, 0, 0, 1},
      {"right press while dragging", {0, 0}, {30, 5}, RightPress, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    editor_.ArmZoomArea();
    EXPECT_EQ(ZoomAreaStage(), 1);
    Move(c.from.x, c.from.y);
    EXPECT_EQ(ZoomAreaStage(), 1) << "a move before the press does nothing";
    Press(c.from.x, c.from.y);
    EXPECT_EQ(ZoomAreaStage(), 2);
    Move(c.to.x, c.to.y);
    platform::RecordingCanvas frame;
    editor_.Stack().DrawOverlay(frame, TMainViewMapping(views_.MainView));
    const std::vector<platform::CanvasCall> sides = frame.CallsOf("Line");
    ASSERT_EQ(sides.size(), 4u);
    EXPECT_EQ(sides[0].args[2], view::ViewPixelX(views_.MainView, c.to.x)) << "the frame follows";
    if (c.end == Release_) {
      Release(c.to.x, c.to.y);
    } else if (c.end == Escape) {
      Key(vkEscape);
    } else {
      Press(c.to.x, c.to.y, TMouseButton::Right);
      Release(c.to.x, c.to.y, TMouseButton::Right);
    }
    EXPECT_EQ(ZoomAreaStage(), c.stageAfter);
    EXPECT_EQ(pointer_.zooms.size(), static_cast<std::size_t>(c.zooms));
    EXPECT_EQ(pointer_.zoomReleases, c.releases);
    EXPECT_EQ(host_.undoSteps, 0);
    EXPECT_TRUE(pointer_.menus.empty()) << "the zoom's right press opens no menu";
  }
}

TEST_F(ViewTools, ZoomAreaArmedAgainWhileDraggingWaitsForANewFirstCorner) {
  Reset();
  editor_.ArmZoomArea();
  Press(0, 0);
  Move(30, 30);
  editor_.ArmZoomArea();
  EXPECT_EQ(ZoomAreaStage(), 1);
  Release(30, 30);
  EXPECT_TRUE(pointer_.zooms.empty());
  Press(10, 10);
  Move(50, 10);
  Release(50, 10);
  ASSERT_EQ(pointer_.zooms.size(), 1u);
  EXPECT_DOUBLE_EQ(pointer_.zooms[0], 40) << "from the new first corner";
}

// The frame drawn so far is the stage's: the button pressed again takes it off the picture
// rather than leaving it there until the next repaint.
TEST_F(ViewTools, ZoomAreaArmedAgainWhileDraggingLeavesNoFrameOnThePicture) {
  Reset();
  editor_.Repainted();
  editor_.ArmZoomArea();
  Press(0, 0);
  Move(30, 30);
  ASSERT_FALSE(InvertedLeft(canvas_).empty()) << "the frame is shown while dragging";
  editor_.ArmZoomArea();
  EXPECT_TRUE(InvertedLeft(canvas_).empty());
  Move(40, 40);
  EXPECT_TRUE(InvertedLeft(canvas_).empty()) << "armed, the moves draw nothing";
}

// A repaint while the rectangle is dragged draws the sheet afresh and the frame on it again, so
// that the next move takes away the frame the picture shows and no mark of it stays.
TEST_F(ViewTools, FrameDraggedAcrossARepaintLeavesNoMark) {
  struct Case {
    const char* name;
    bool zoomArea;  // else the selection band, from a press on nothing
  };
  for (const Case c : {Case{"zoom area", true}, Case{"selection band", false}}) {
    SCOPED_TRACE(c.name);
    TSheetRepaint sheet(doc_, views_, editor_, opt_);
    Reset();
    sheet.Repaint();
    if (c.zoomArea) editor_.ArmZoomArea();
    Move(0, 0);
    Press(0, 0);
    Move(30, 30);
    ASSERT_TRUE(sheet.Repaint());
    Move(40, 20);
    platform::RecordingCanvas fresh;
    edit::DrawInvertedFrame(fresh, TMainViewMapping(views_.MainView), {0, 0}, {40, 20});
    EXPECT_EQ(InvertedLeft(canvas_), InvertedLeft(fresh));
    Release(40, 20);
  }
}

TEST_F(ViewTools, ZoomAreaOverAWireBeingDrawnLeavesTheWireGoingOn) {
  Reset();
  const int e = AddPart(0, 0);
  (void)e;
  Tool("SBWire");
  Move(-20, 0);
  Click(-20, 0);
  ASSERT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::Entry);
  editor_.ArmZoomArea();
  Press(0, 40);
  Move(40, 80);
  Release(40, 80);
  EXPECT_EQ(ZoomAreaStage(), 0);
  EXPECT_EQ(pointer_.zooms.size(), 1u);
  ASSERT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::Entry) << "the wire is still being drawn";
  EXPECT_TRUE(Drawing(editor_));
  EXPECT_EQ(host_.undoSteps, 0);
}

TEST_F(ViewTools, WhatWasMarkedUnderThePointerGoesWhenItMovesUnderTheArmedZoomArea) {
  // The zoom area takes the pointer without tracking it: a mark drawn before it was armed (red on
  // a pin a wire starts at, blue on a part or a wire) stayed on the picture wherever the pointer
  // went, while a wire started there went on under the zoom area.
  struct Case {
    const char* name;
    const char* tool;  // null: selecting
    TDPoint at;
    bool click;  // a wire started there
    bool net;    // the part's pin wired to another part's
  };
  const Case cases[] = {
      {"a pin a wire starts at", "SBWire", {-20, 0}, true, false},
      {"a part, selecting", nullptr, {0, 0}, false, false},
      {"a wire's segment, in the wire tool", "SBWire", {-60, 0}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    const int a = AddPart(0, 0);
    if (c.net) fixtures::AddNet(doc_, {{a, 0}, {AddPart(-80, 0), 0}}, "N1");
    if (c.tool != nullptr) Tool(c.tool);
    Move(c.at.x, c.at.y);
    if (c.click) Click(c.at.x, c.at.y);
    ASSERT_FALSE(NothingHovered(state_) && state_.HoverPin < 0) << "marked under the pointer";
    const bool wire = editor_.Stack().TopGesture() == edit::TGestureKind::Entry;
    editor_.ArmZoomArea();
    const int repaints = pointer_.repaints;
    Move(60, 60);
    EXPECT_TRUE(NothingHovered(state_));
    EXPECT_EQ(state_.HoverPin, -1);
    EXPECT_GT(pointer_.repaints, repaints) << "the mark is taken away";
    EXPECT_EQ(ZoomAreaStage(), 1);
    if (wire) EXPECT_TRUE(Drawing(editor_)) << "the wire goes on";
    const int after = pointer_.repaints;
    Move(70, 60);
    EXPECT_EQ(pointer_.repaints, after) << "nothing marked, nothing repainted";
  }
}

TEST_F(ViewTools, ZoomAreaUsedWhileAShapeIsDrawnLeavesTheShapesCornerWhereItWas) {
  // The zoom area's frame used to share its corners with the shape being drawn: the shape then
  // started from the zoom rectangle's last corner.
  Reset();
  Tool("SBRect");
  Move(10, 10);
  Click(10, 10);  // a press and release in place: the rectangle waits for its second corner
  ASSERT_TRUE(Drawing(editor_));
  editor_.ArmZoomArea();
  Move(0, -100);
  Press(0, -100);
  Move(15, -65);
  Release(15, -65);
  ASSERT_EQ(ZoomAreaStage(), 0);
  ASSERT_TRUE(Drawing(editor_)) << "the rectangle is still being drawn";
  Move(40, 30);
  Click(40, 30);
  ASSERT_EQ(LiveShapes(), 1);
  ASSERT_EQ(LastShape().points.size(), 2u);
  EXPECT_DOUBLE_EQ(LastShape().points[0].x, 10);
  EXPECT_DOUBLE_EQ(LastShape().points[0].y, 10);
  EXPECT_DOUBLE_EQ(LastShape().points[1].x, 40);
  EXPECT_DOUBLE_EQ(LastShape().points[1].y, 30);
  EXPECT_EQ(host_.undoSteps, 1) << "the rectangle's one step, none for the zoom";
}

TEST_F(ViewTools, ZoomAreaUsedWhilePlacingLeavesTheGhostWhereItStands) {
  // The ghost's point used to be the zoom rectangle's first corner too: a turn then took the
  // ghost away at the zoom's corner and left the old one on the sheet.
  Reset();
  TPlacementState part;
  part.PlacePart = fixtures::PartsLibrary({20}).components[0][0];
  BeginPlacement(editor_, part);
  views_.Flags.RepaintDue = true;
  Move(100, 100);
  ASSERT_TRUE(GhostShown(editor_));
  editor_.ArmZoomArea();
  Press(0, 0);
  Move(30, 30);
  EXPECT_DOUBLE_EQ(Placement(editor_)->At().x, 100);
  EXPECT_DOUBLE_EQ(Placement(editor_)->At().y, 100);
  Key(vkR);
  EXPECT_EQ(PlaceRotation(editor_), 1);
  EXPECT_DOUBLE_EQ(Placement(editor_)->At().x, 100) << "turned where it stands";
  EXPECT_EQ(host_.undoSteps, 0);
}

TEST_F(ViewTools, BandSelectsWhatItHoldsAndIsGivenUpWithNothingSelected) {
  struct Case {
    const char* name;
    TDPoint from, to;
    bool cancel;
    bool selected;
  };
  const Case cases[] = {
      {"around the part", {-40, -30}, {40, 30}, false, true},
      {"beside the part", {60, 60}, {90, 90}, false, false},
      {"around the part, given up", {-40, -30}, {40, 30}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    const int e = AddPart(0, 0);
    Move(c.to.x, c.to.y);
    const std::string shownX = pointer_.x, shownY = pointer_.y;
    Move(c.from.x, c.from.y);
    Press(c.from.x, c.from.y);
    ASSERT_TRUE(Banding(editor_)) << "a press on nothing starts the band";
    Move(c.to.x, c.to.y);
    EXPECT_EQ(pointer_.x + pointer_.y, shownX + shownY) << "the position follows the band";
    if (c.cancel) editor_.Interrupt(edit::TInterruption::Escape);
    Release(c.to.x, c.to.y);
    EXPECT_FALSE(Banding(editor_));
    EXPECT_EQ(doc_.SchElements[e].selected, c.selected);
    EXPECT_EQ(host_.undoSteps, 0);
  }
}

TEST_F(ViewTools, ASecondPressDuringABandStartsItAgainFromThere) {
  Reset();
  const int e = AddPart(0, 0);
  Move(-40, -30);
  Press(-40, -30);
  Move(-20, -20);
  Press(20, 20, TMouseButton::Left);  // nothing under it: the band starts again there
  ASSERT_TRUE(Banding(editor_));
  Move(60, 60);
  Release(60, 60);
  EXPECT_FALSE(Banding(editor_));
  EXPECT_FALSE(doc_.SchElements[e].selected) << "the part lies outside the new band";
}

TEST_F(ViewTools, HandPansFromItsTwelfthMoveAndOnlyAStillHandOpensTheMenu) {
  // A right press on a part (pixels), `moves` moves of one pixel to the left, the release.
  struct Case {
    const char* name;
    int moves;
    bool cancel;  // every gesture given up after the fifth move
    bool panned;
    bool menu;
  };
  const Case cases[] = {
      {"a click with a little jitter", 3, false, false, true},
      {"ten moves only count", 10, false, false, true},
      {"after eleven the view has not followed yet, but no menu opens", 11, false, false, false},
      {"a long drag", 14, false, true, false},
      {"given up half way", 14, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    pointer_.menus.clear();
    views_.MainView.OriginX = views_.MainView.OriginY = 0;
    const int e = AddPart(0, 0);
    doc_.SchElements[e].width = 60;  // still under the hand after its idle moves
    const int px = static_cast<int>(views_.MainView.CentreX);
    const int py = static_cast<int>(views_.MainView.CentreY);
    TPointerContext ctx = Ctx();
    ImageMouseMove(ctx, px, py);
    ImageMouseDown(ctx, TMouseButton::Right, px, py);
    ASSERT_TRUE(Panning(editor_));
    for (int i = 1; i <= c.moves; ++i) {
      ImageMouseMove(ctx, px - i, py);
      if (c.cancel && i == 5) editor_.Interrupt(edit::TInterruption::Escape);
    }
    EXPECT_EQ(views_.MainView.OriginX > 0, c.panned);
    ImageMouseUp(ctx, TMouseButton::Right, px - c.moves, py);
    EXPECT_FALSE(Panning(editor_));
    const double origin = views_.MainView.OriginX;
    for (int i = 1; i <= 14; ++i) ImageMouseMove(ctx, px - c.moves - i, py);
    EXPECT_EQ(views_.MainView.OriginX, origin) << "the release ends the hand";
    EXPECT_EQ(pointer_.menus.size(), c.menu ? 1u : 0u);
    EXPECT_EQ(host_.undoSteps, 0);
  }
}

}  // namespace
}  // namespace rozararez
