// The schematic's drag tools on a small sheet: each one's press, moves and release, a drag given
// up half way, and the one undo step a finished drag records.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rozararez/editor/drag_tools.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/shapes.h"
#include "tests/rozararez/editor/pointer_fixture.h"
#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

using fixtures::AddElement;
using fixtures::PinEndingAt;

// One drag: pressed at `from`, moved to `to` (no move when the two are the same), then released
// there or given up (every gesture dropped, as a failed release drops it). A drag given up after
// it moved something asks for the last undo step back.
struct DragCase {
  // Added to each failure message, so a failing row of a case table can be told from the others.
  const char* name;
  TDPoint from, to;
  bool cancel;
  // The expected value of host_.undoSteps itself, not a difference: the counter has to be zero
  // when RunDrag starts.
  int undoSteps;
};

class DragTools : public Pointer {
 protected:
  // The drag of `c`, open from the press to the release.
  void RunDrag(const DragCase& c) {
    // Compared as a difference below, so restores counted in earlier cases of the same loop do not
    // matter.
    const int restored = pointer_.restored;
    Move(c.from.x, c.from.y);
    Press(c.from.x, c.from.y);
    // A failed ASSERT leaves RunDrag but not the calling test, whose remaining checks still run.
    ASSERT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::Drag) << c.name << ": the press starts the drag";
    if (c.from.x != c.to.x || c.from.y != c.to.y) {  // in place: no move at all
      // Two moves instead of one jump: a drag from x = 2 to x = 12 passes through x = 7.
      Move((c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2);
      Move(c.to.x, c.to.y);
    }
    if (c.cancel) {
      // The gesture is dropped while the button is still down, so the release after it must
      // neither record a step nor restore a second time.
      editor_.Interrupt(edit::TInterruption::Escape);
      Release(c.to.x, c.to.y);
    } else {
      Release(c.to.x, c.to.y);
    }
    EXPECT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::None) << c.name << ": the drag is over";
    EXPECT_FALSE(editor_.Dragged()) << c.name;
    EXPECT_EQ(host_.undoSteps, c.undoSteps) << c.name;
    // One restore is expected of every cancelled case, so a case with `cancel` set also needs two
    // different points.
    EXPECT_EQ(pointer_.restored - restored, c.cancel ? 1 : 0) << c.name;
  }
  void Reset() {
    FreshSheet();
  }
};

TEST_F(DragTools, ElementDragMovesTheSelectionOnReleaseOneStep) {
  const DragCase cases[] = {
      {"drag", {2, 1}, {12, 1}, false, 1},
      {"in place", {2, 1}, {2, 1}, false, 0},
      {"given up", {2, 1}, {12, 1}, true, 0},
  };
  for (const DragCase& c : cases) {
    Reset();
    const int e = AddElement(doc_, 0, 0, {PinEndingAt(-20, 0, 0)}, "R1");
    // Gives the element a body of 20 by 10 for the press at (2, 1) to land on.
    doc_.SchElements[e].width = 20;
    doc_.SchElements[e].height = 10;
    RunDrag(c);
    EXPECT_TRUE(doc_.SchElements[e].selected) << c.name;
    // A full drag shifts x by 12 - 2 = 10. The cancelled case is left out because the fixture
    // counts the request to restore and does not put the document back.
    if (!c.cancel) EXPECT_DOUBLE_EQ(doc_.SchElements[e].x, c.to.x - c.from.x) << c.name;
    EXPECT_EQ(editor_.Tool(), ctSelect) << c.name;
  }
}

TEST_F(DragTools, HandleDragMovesOneCornerOfASelectedShape) {
  Reset();
  Tool("SBRect");
  Press(0, 0);
  Move(40, 20);
  Release(40, 20);
  ASSERT_EQ(LiveShapes(), 1);
  // Drawing the rectangle recorded a step of its own, which must not count towards the drag.
  host_.undoSteps = 0;
  editor_.ChooseTool(ctSelect);
  doc_.SchShapes[0].selected = true;
  // The hovered handle is found on a move, so this one comes after the shape is selected.
  Move(40, 20);
  ASSERT_GE(state_.HoverShapeHandle, 0) << "the pointer is on a corner";
  RunDrag({"corner", {40, 20}, {60, 30}, false, 1});
  // Point 1 is the corner where the rectangle was released, (40, 20); point 0 is where it was
  // pressed.
  EXPECT_DOUBLE_EQ(doc_.SchShapes[0].points[1].x, 60);
  EXPECT_DOUBLE_EQ(doc_.SchShapes[0].points[0].x, 0) << "the other corner stays";
  EXPECT_EQ(state_.HoverShapeHandle, -1);
}

TEST_F(DragTools, SegmentDragMovesTheSegmentAcrossOneStep) {
  Reset();
  // The pins end at (20, 0) and (80, 60), so the wire has to bend, and points 1 and 2 bound a
  // segment that does not start at R1's pin.
  const int a = AddElement(doc_, 0, 0, {PinEndingAt(20, 0, 2)}, "R1");
  const int b = AddElement(doc_, 100, 60, {PinEndingAt(-20, 0, 0)}, "R2");
  fixtures::AddNet(doc_, {{a, 0}, {b, 0}});
  const TWirePoint p1 = doc_.SchNets[0].wires[0].points[1];
  const TWirePoint p2 = doc_.SchNets[0].wires[0].points[2];
  const bool vertical = p1.x == p2.x;
  const TDPoint mid{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
  // Ten units at right angles to the segment: a vertical one is pulled along x, a horizontal one
  // along y.
  const TDPoint across{vertical ? mid.x + 10 : mid.x, vertical ? mid.y : mid.y + 10};
  Click(mid.x, mid.y);  // the net selected, the segment tool chosen
  ASSERT_EQ(editor_.Tool(), ctEditWire);
  // Copied after the click, so each case starts with the net already selected and the segment tool
  // still chosen.
  const Schematic start = doc_;
  const DragCase cases[] = {
      {"across", mid, across, false, 1},
      {"in place", mid, mid, false, 0},
      {"given up", mid, across, true, 0},
  };
  for (const DragCase& c : cases) {
    doc_ = start;
    host_.undoSteps = 0;
    RunDrag(c);
    const bool moved = !(doc_.SchNets[0].wires == start.SchNets[0].wires);
    // The cancelled case counts as moved too: its restore is counted, not carried out, so the
    // wires stay where the last move put them.
    EXPECT_EQ(moved, c.undoSteps == 1 || c.cancel) << c.name;
    EXPECT_EQ(editor_.Tool(), ctEditWire) << c.name;
  }
}

TEST_F(DragTools, LabelDragMovesOnlyTheLabelOneStep) {
  // Here `to` is an offset from the label's centre and `from` is not used; the real points are
  // worked out in the loop.
  const DragCase cases[] = {
      {"drag", {0, 0}, {10, 6}, false, 1},
      {"in place", {0, 0}, {0, 0}, false, 0},
      {"given up", {0, 0}, {10, 6}, true, 0},
  };
  for (const DragCase& c : cases) {
    Reset();
    const int e = AddElement(doc_, 0, 0, {PinEndingAt(-20, 0, 0)}, "R1");
    editor_.ChooseTool(ctLabels);
    TLabelBox box;
    ASSERT_TRUE(ElementLabelBox(doc_, e, 1, views_.MainView, opt_, box));
    const TDPoint at{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    const TElement before = doc_.SchElements[e];
    RunDrag({c.name, at, {at.x + c.to.x, at.y + c.to.y}, c.cancel, c.undoSteps});
    const TElement& after = doc_.SchElements[e];
    // Nonzero `to.x` stands for "moved", so a case that shifts the label along y alone would need
    // another condition.
    EXPECT_EQ(after.mainLabelDx != before.mainLabelDx || after.mainLabelDy != before.mainLabelDy,
              c.to.x != 0)
        << c.name;
    EXPECT_DOUBLE_EQ(after.x, 0) << c.name << ": only the label moves";
    EXPECT_EQ(editor_.Tool(), ctLabels) << c.name;
  }
}

TEST_F(DragTools, AFailedRecordingPutsTheSnapshotBackAndDropsTheDrag) {
  Reset();
  const int e = AddElement(doc_, 0, 0, {PinEndingAt(-20, 0, 0)}, "R1");
  doc_.SchElements[e].width = 20;
  doc_.SchElements[e].height = 10;
  // Set before the press, so the drag runs normally until its release tries to record the step.
  host_.failUndo = true;
  Move(2, 1);
  Press(2, 1);
  Move(12, 1);
  Release(12, 1);
  EXPECT_EQ(pointer_.restored, 1);
  EXPECT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::None);
  EXPECT_EQ(editor_.Tool(), ctSelect);
  ASSERT_NE(editor_.Stack().Current(), nullptr) << "the select tool stays";
  // The top of the stack being the current tool shows that no gesture is left above it.
  EXPECT_EQ(editor_.Stack().Top(), editor_.Stack().Current());
}

}  // namespace
}  // namespace rozararez
