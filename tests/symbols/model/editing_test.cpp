/*
 * Checks undo, redo and the clipboard on a ComponentDocument held wholly in memory. A component is
 * built in doc.library, SelectComponent loads it into doc.current, and edits are then made there.
 * PushItemSnapshot records a finished edit, so a snapshot holds the state after the change and
 * index 0 holds the state as selected. The clipboard belongs to the document, not to a component.
 */
#include "symbols/model/editing.h"

#include <gtest/gtest.h>

#include "symbols/model/parts.h"

namespace symbols {
namespace {

// An untitled library whose component is selected and has one pin and one line in the current
// part, both selected.
ComponentDocument Selected() {
  ComponentDocument doc;
  NewUntitledELibrary(doc);
  TERecord& part = doc.library.components[0][0];
  NewLayer(doc, part);
  AddPin(doc, part, 0, 0, 1.0, 2.0);
  AddShape(doc, part, 1, 0.0, 0.0, 5.0, 0.0, 0.0, 0.0);
  part.pins[0].selected = true;
  part.shapes[0].selected = true;
  // The part was filled in the library directly, so the selection starts from no row and brings
  // the pin and the line into doc.current.
  doc.library.currentComponent = -1;
  SelectComponent(doc, 0);
  return doc;
}

TEST(ComponentUndo, OneEditUndoneAndRedone) {
  ComponentDocument doc = Selected();
  EXPECT_TRUE(doc.saved) << "selecting is no change";
  const TRecAr selected = doc.current;
  EXPECT_FALSE(CanUndoItem(doc));
  MovePin(doc.current[0].pins[0], 5, 5);
  PushItemSnapshot(doc);
  EXPECT_FALSE(doc.saved);
  const TRecAr edited = doc.current;
  ASSERT_TRUE(UndoItemSnapshot(doc));
  EXPECT_EQ(doc.current, selected);
  EXPECT_FALSE(CanUndoItem(doc));
  EXPECT_FALSE(UndoItemSnapshot(doc));
  EXPECT_EQ(doc.current, selected) << "never emptied";
  ASSERT_TRUE(RedoItemSnapshot(doc));
  EXPECT_EQ(doc.current, edited);

  // Undo steps back from snapshot 1 to 0; the push then drops the old snapshot 1 and stores the
  // new state in its place, which leaves two.
  UndoItemSnapshot(doc);
  doc.current[0].value = "new";
  PushItemSnapshot(doc);
  EXPECT_FALSE(CanRedoItem(doc));
  EXPECT_EQ(doc.undo.snapshots.size(), 2u) << "the undone state is gone";
}

TEST(ComponentUndo, PushSyncsTheGroupBeforeTheSnapshot) {
  ComponentDocument doc;
  NewUntitledELibrary(doc);
  TRecAr& c = doc.library.components[0];
  c[0].partName = "B";
  // The copy bears the same part name, and equal names are what make parts a group.
  c.push_back(c[0]);
  doc.library.currentComponent = -1;
  SelectComponent(doc, 0);
  doc.currentPart = 0;
  RegeneratePartKind(doc, kKindRectangle);  // pushes
  ASSERT_EQ(doc.undo.current, 1);
  EXPECT_EQ(doc.undo.snapshots[1][1].pins.size(), 16u) << "the group in step in the snapshot";
  UndoItemSnapshot(doc);
  RedoItemSnapshot(doc);
  EXPECT_EQ(doc.current[1].symbolKind, kKindRectangle);
  EXPECT_EQ(doc.current[1].pins.size(), 16u);
  EXPECT_EQ(doc.currentPart, 0) << "undo and redo leave the current part";
}

struct PasteCase {
  bool gridOn;
  double step;
  double offset;
};

TEST(ComponentClipboard, PasteOffsets) {
  // With the grid on, the expected offset is the whole number of steps nearest to 10: 10 / 7.62 =
  // 1.31 gives one step, 10 / 3.81 = 2.62 gives three, 11.43. With the grid off or a step of 0 it
  // is 10 itself.
  const PasteCase cases[] = {
      {true, 7.62, 7.62}, {true, 3.81, 11.43}, {false, 7.62, 10.0}, {true, 0.0, 10.0}};
  for (const PasteCase& c : cases) {
    ComponentDocument doc = Selected();
    CopySelectionToClipboard(doc);
    ASSERT_TRUE(PasteCommand(doc, c.gridOn, c.step));
    ASSERT_TRUE(PasteCommand(doc, c.gridOn, c.step));
    const TERecord& part = doc.current[0];
    ASSERT_EQ(part.pins.size(), 3u);
    for (std::size_t i : {1u, 2u}) {
      EXPECT_NEAR(part.pins[i].x, 1.0 + c.offset, 1e-9) << "both copies at the same offset";
      EXPECT_NEAR(part.pins[i].y, 2.0 + c.offset, 1e-9);
    }
    EXPECT_TRUE(part.pins[2].selected) << "the last pasted objects are the selection";
    EXPECT_FALSE(part.pins[1].selected);
    EXPECT_NEAR(part.shapes[2].points[1].x, 5.0 + c.offset, 1e-9);
    EXPECT_FALSE(part.pins[0].selected);
    EXPECT_EQ(doc.undo.current, 2);
    // Each paste is a layer of its own.
    EXPECT_EQ(part.layers[2].pinIndexes, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(part.layers[2].shapeIndexes, (std::vector<std::int32_t>{2}));
  }
}

TEST(ComponentClipboard, EmptyClipboardAndDeadSlots) {
  ComponentDocument doc = Selected();
  EXPECT_FALSE(PasteCommand(doc, false, 1.0));
  EXPECT_EQ(doc.undo.current, 0) << "no snapshot";
  // A cut clears the used flag but leaves the slot in the vector, so the indexes of other objects
  // do not shift.
  CutSelectionToClipboard(doc);
  EXPECT_FALSE(doc.current[0].pins[0].used);
  EXPECT_FALSE(doc.current[0].layers[0].flag) << "the emptied layer is gone";
  ASSERT_TRUE(ClipHasContent(doc.clipboard));
  EXPECT_EQ(doc.clipboard.pins[0].name, "1");
  ASSERT_TRUE(PasteCommand(doc, false, 1.0));
  EXPECT_EQ(doc.current[0].pins.size(), 1u) << "the dead slot is reused";
  EXPECT_TRUE(doc.current[0].pins[0].used);
  EXPECT_EQ(doc.current[0].shapes.size(), 1u);
  ClipClear(doc.clipboard);
  EXPECT_FALSE(ClipHasContent(doc.clipboard));
}

TEST(ComponentClipboard, SurvivesAChangeOfComponent) {
  ComponentDocument doc = Selected();
  CopySelectionToClipboard(doc);
  AddComponent(doc);
  SelectComponent(doc, 1);
  // The added component starts without pins, so the pasted one lands in slot 0 at x = 1 + 10 = 11.
  ASSERT_TRUE(PasteCommand(doc, false, 1.0));
  EXPECT_EQ(doc.current[0].pins.size(), 1u);
  EXPECT_EQ(doc.current[0].pins[0].x, 11.0);
}

}  // namespace
}  // namespace symbols
