// Wire and bus entry on a small sheet: which press begins the tool, which event ends it, and the
// one undo step a finished wire or bus records (none for one given up).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rozararez/editor/keyboard.h"
#include "rozararez/editor/selection.h"
#include "rozararez/editor/wire_tools.h"
#include "tests/rozararez/editor/entered_line.h"
#include "tests/rozararez/editor/pointer_fixture.h"
#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

using fixtures::AddElement;
using fixtures::PinEndingAt;

class WireTools : public Pointer {
 protected:
  // Two parts, pins ending at (20, 0) and (80, 60).
  void TwoParts() {
    FreshSheet();
    AddElement(doc_, 0, 0, {PinEndingAt(20, 0, 2)}, "R1");
    AddElement(doc_, 100, 60, {PinEndingAt(-20, 0, 0)}, "R2");
  }
  int UsedNets() const {
    int n = 0;
    for (const TNet& net : doc_.SchNets) n += net.used ? 1 : 0;
    return n;
  }
  int UsedBuses() const {
    int n = 0;
    for (const TBus& b : doc_.SchBuses) n += b.used ? 1 : 0;
    return n;
  }
};

TEST_F(WireTools, AWireLivesFromItsPinToItsEnd) {
  struct Case {
    const char* name;
    std::function<void()> end;  // after the wire left the first pin and moved towards (80, 60)
    int undoSteps;
    int nets;
    bool open;  // the wire is still being drawn
  };
  const Case cases[] = {
      {"released on the other pin", [&] { Click(80, 60); }, 1, 1, false},
      {"a corner in free space", [&] { Click(50, 40); }, 0, 0, true},
      {"a corner, then the pin", [&] { Click(50, 40); Move(70, 60); Click(80, 60); }, 1, 1, false},
      {"a right press drops it", [&] { Click(50, 40, TMouseButton::Right); }, 0, 0, false},
      {"Esc drops it", [&] { Key(vkEscape); }, 0, 0, false},
      {"another tool drops it", [&] { Tool("SBBus"); }, 0, 0, false},
  };
  for (const Case& c : cases) {
    TwoParts();
    Click(20, 0);
    ASSERT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::Entry) << c.name << ": the pin starts a wire";
    EXPECT_EQ(editor_.Tool(), ctWire) << c.name;
    Move(60, 30);
    c.end();
    EXPECT_EQ(editor_.Stack().TopGesture() == edit::TGestureKind::Entry, c.open) << c.name;
    EXPECT_EQ(Drawing(editor_), c.open) << c.name;
    EXPECT_EQ(host_.undoSteps, c.undoSteps) << c.name;
    EXPECT_EQ(UsedNets(), c.nets) << c.name;
  }
}

TEST_F(WireTools, ABusLivesFromItsFirstPressToItsEnd) {
  struct Case {
    const char* name;
    std::function<void()> end;  // after a first leg to (40, 100)
    int undoSteps;
    int buses;
    bool open;
  };
  const Case cases[] = {
      {"another leg", [&] { Click(40, 140); }, 0, 0, true},
      {"a right press keeps it", [&] { Click(40, 140, TMouseButton::Right); }, 1, 1, false},
      {"Esc gives it up", [&] { Key(vkEscape); }, 0, 0, false},
      {"another tool drops it", [&] { Tool("SBWire"); }, 0, 0, false},
  };
  for (const Case& c : cases) {
    TwoParts();
    Tool("SBBus");
    Click(0, 100);
    // An entry until its first leg, a figure of its own from then on.
    ASSERT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::Entry) << c.name << ": the press starts a bus";
    Click(40, 100);
    c.end();
    EXPECT_EQ(editor_.Stack().TopGesture() == edit::TGestureKind::Vertices, c.open) << c.name;
    EXPECT_EQ(Drawing(editor_), c.open) << c.name;
    EXPECT_EQ(host_.undoSteps, c.undoSteps) << c.name;
    EXPECT_EQ(UsedBuses(), c.buses) << c.name;
  }

  // Given up before its first leg (Esc, or the right button: nothing of it to keep yet), a bus
  // leaves nothing.
  const std::pair<const char*, std::function<void()>> early[] = {
      {"Esc", [&] { Key(vkEscape); }},
      {"a right press", [&] { Click(40, 140, TMouseButton::Right); }}};
  for (const auto& [name, giveUp] : early) {
    TwoParts();
    Tool("SBBus");
    Click(0, 100);
    giveUp();
    EXPECT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::None) << name;
    EXPECT_EQ(host_.undoSteps, 0) << name;
    EXPECT_EQ(UsedBuses(), 0) << name;
  }
}

// The part a wire starts at deleted while the wire is drawn: a part put in its slot afterwards is
// another part, whose pin the wire may end on, and the wire starts free where the gone pin was.
TEST_F(WireTools, DeletingThePartAWireStartsAtForgetsItsStartPin) {
  TwoParts();
  Click(20, 0);
  ASSERT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::Entry);
  doc_.SchElements[0].selected = true;
  DeleteSelection(doc_, &editor_, opt_);
  ASSERT_EQ(AddElement(doc_, 0, 100, {PinEndingAt(20, 0, 2)}, "R3"), 0) << "the slot is reused";
  Move(30, 60);
  Move(20, 100);
  Click(20, 100);
  EXPECT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::None) << "the wire ends on R3";
  EXPECT_EQ(host_.undoSteps, 1);
  ASSERT_EQ(UsedNets(), 1);
  const TNet& net = doc_.SchNets[0];
  ASSERT_EQ(net.wires.size(), 1u);
  EXPECT_EQ(net.wires[0].startKind, ekFree) << "no end on a part the wire never touched";
  EXPECT_EQ(net.wires[0].endKind, ekPin);
  EXPECT_EQ(net.wires[0].endRef, 0);
  EXPECT_EQ(net.pinElements, std::vector<std::int32_t>{0}) << "R3's pin, once";
}

TEST_F(WireTools, AFailedRecordingOfAWireDropsItAndPutsTheSnapshotBack) {
  TwoParts();
  Click(20, 0);
  Move(60, 30);
  host_.failUndo = true;
  Click(80, 60);
  EXPECT_EQ(pointer_.restored, 1);
  EXPECT_EQ(pointer_.failures.size(), 1u);
  EXPECT_EQ(editor_.Stack().TopGesture(), edit::TGestureKind::None);
  EXPECT_FALSE(Drawing(editor_));
  EXPECT_EQ(editor_.Stack().Top(), editor_.Stack().Current()) << "only the select tool is left";
}

// A step that fails to record takes its gesture along, never the tool it was drawn with: the
// button chosen before that tool (the select tool, a placement) does not come back.
TEST_F(WireTools, AFailedStepLeavesTheToolItWasDrawnWithChosen) {
  struct Case {
    const char* name;
    std::function<void()> before;  // on the fresh sheet, before the gesture's tool is chosen
    std::function<void()> fail;    // the gesture, its last step failing to record
    TChosenTool tool;
    std::int32_t kind;
  };
  const auto wire = [&] {
    Click(20, 0);
    Move(60, 30);
    host_.failUndo = true;
    Click(80, 60);
  };
  const auto rectangle = [&] {
    Tool("SBRect");
    Move(0, 100);
    Press(0, 100);
    Move(30, 120);
    host_.failUndo = true;
    Release(30, 120);
  };
  const auto placing = [&] { BeginPlacement(editor_, TPlacementState{}); };
  const Case cases[] = {
      {"a wire from a pin", [] {}, wire, ctWire, 0},
      {"a rectangle", [] {}, rectangle, ctShape, 4},
      {"a rectangle after a placement", placing, rectangle, ctShape, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoParts();
    host_.failUndo = false;
    pointer_.failures.clear();
    c.before();
    c.fail();
    host_.failUndo = false;
    ASSERT_EQ(pointer_.failures.size(), 1u);
    EXPECT_FALSE(Drawing(editor_));
    EXPECT_EQ(editor_.Tool(), c.tool);
    EXPECT_EQ(editor_.ToolKind(), c.kind);
    EXPECT_EQ(editor_.Stack().Top(), editor_.Stack().Current()) << "the chosen tool alone";
  }
}

}  // namespace
}  // namespace rozararez
