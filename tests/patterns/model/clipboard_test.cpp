/*
 * Exercises undo, copy, paste and delete on a small pattern document, first with fixed examples
 * and then with seeded random sequences. The fixed tests pin exact slot numbers, offsets and hook
 * counts. The random test applies one operation per step to the document and to a plain list of
 * records, then requires the undo stack, the current pattern and the layer index lists to agree.
 * Every test starts from the same fixture, and undo must be restarted on a pattern before its
 * edits are pushed.
 */
#include "patterns/model/clipboard.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "patterns/model/editing.h"
#include "patterns/model/parametric.h"

namespace patterns {
namespace {

// A document whose current pattern (20 x 10) holds the three pads of a right corner in layer 0,
// a line and a mounting hole, each in a layer of its own, as it became current.
PatternDocument Pattern() {
  // The tests index this fixture by slot. Real objects start at slot 1 and the last slot is an end
  // mark, so the pads occupy 1 to 3 of five entries, while the line and the hole are each in slot
  // 1 of their own lists.
  PatternDocument doc;
  BuildParametricPattern(doc, doc.current, 1, 3, 0, 10.0, 10.0);
  common::ResizeBodyKeepingShapes(doc.current, 20.0, 10.0);
  AddShape(doc, 1, -5.0, 0.0, 5.0, 0.0, 0.0, 0.0);
  AddHole(doc, true, 0.0, 8.0);
  return doc;
}

TEST(PatternUndo, TheFirstUndoRestoresThePatternAsSelected) {
  PatternDocument doc = Pattern();
  PatternUndo undo;
  int modified = 0;
  PatternUndoHooks hooks;
  hooks.modified = [&] { ++modified; };
  // Restarting records the pattern as the first snapshot, which gives the first undo something to
  // return to. It must not count as a modification.
  RestartPatternUndo(doc, undo, hooks);
  EXPECT_EQ(modified, 0);
  const TComRecord selected = doc.current;
  doc.current.pads[1].x += 3.0;
  libedit::PushItemSnapshot(undo, doc.current, hooks);
  const TComRecord edited = doc.current;
  ASSERT_TRUE(libedit::UndoItemSnapshot(undo, doc.current, hooks));
  EXPECT_EQ(doc.current, selected) << "the pattern is never emptied";
  // Only the starting snapshot remains below the edit, so a second undo fails and has to leave the
  // pattern untouched.
  EXPECT_FALSE(libedit::UndoItemSnapshot(undo, doc.current, hooks));
  EXPECT_EQ(doc.current, selected);
  ASSERT_TRUE(libedit::RedoItemSnapshot(undo, doc.current, hooks));
  EXPECT_EQ(doc.current, edited);
  // The push, the successful undo and the redo each fire the hook once; the refused undo adds
  // nothing.
  EXPECT_EQ(modified, 3);
}

// One grid setting with the shift expected on both axes for a requested paste offset of 10.
struct PasteCase {
  bool gridOn;
  double step;
  double offset;
};

TEST(PatternClipboard, PasteOffsetsAndFractions) {
  // With the grid on, 10 / 1.27 is about 7.87, which becomes 8 steps, or 10.16. A zero or negative
  // step cannot define a grid, so the offset stays 10 as it does with the grid off.
  const PasteCase cases[] = {
      {true, 1.27, 10.16}, {false, 1.27, 10.0}, {true, 0.0, 10.0}, {true, -1.0, 10.0}};
  for (const PasteCase& c : cases) {
    PatternDocument doc = Pattern();
    doc.current.pads[2].mark = true;
    doc.current.shapes[1].selected = true;
    doc.current.holes[1].selected = true;
    TClipBoard clip;
    CopySelection(doc, clip);
    ASSERT_EQ(clip.pads.size(), 1u);
    ClearPatternSelection(doc);
    ASSERT_TRUE(ClipPaste(doc, clip, 10.0, 10.0, c.gridOn, c.step));
    const TComRecord& p = doc.current;
    ASSERT_EQ(p.pads.size(), 6u);
    EXPECT_EQ(p.pads[4].number, 4) << "numbered by its slot";
    EXPECT_EQ(p.pads[5].number, -1) << "the end mark";
    EXPECT_NEAR(p.pads[4].x, p.pads[2].x + c.offset, 1e-9);
    EXPECT_TRUE(p.pads[4].mark) << "the pasted objects are the selection";
    // Pads and holes move in plain units, but line coordinates are fractions of the 20 x 10 body.
    // A shift of 10.16 therefore adds 0.508 to x1 and 1.016 to y1.
    EXPECT_NEAR(p.shapes[2].x1, p.shapes[1].x1 + c.offset / 20.0, 1e-9) << "fractions of width";
    EXPECT_NEAR(p.shapes[2].y1, p.shapes[1].y1 + c.offset / 10.0, 1e-9);
    EXPECT_NEAR(p.holes[2].y, 8.0 + c.offset, 1e-9);
    // One paste puts its pad, line and hole together in a single layer, which is the current one,
    // although the originals came from separate layers.
    const TComLayer& layer = p.layers[static_cast<std::size_t>(doc.currentLayer)];
    EXPECT_EQ(layer.padIndexes, (std::vector<std::int32_t>{4}));
    EXPECT_EQ(layer.shapeIndexes, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(layer.holeIndexes, (std::vector<std::int32_t>{2}));
  }
}

TEST(PatternClipboard, DeletedSlotsAreReusedLowestFirst) {
  PatternDocument doc = Pattern();
  TClipBoard clip;
  EXPECT_FALSE(ClipPaste(doc, clip, 10, 10, false, 1.0)) << "an empty clipboard";
  doc.current.pads[1].mark = true;
  doc.current.pads[3].mark = true;
  doc.current.holes[1].selected = true;
  CopySelection(doc, clip);
  DeleteSelection(doc);
  // Deleting marks a slot as free without moving its neighbours, so pad 2 keeps its index and
  // layer 0 still refers to it correctly.
  EXPECT_EQ(doc.current.pads[1].number, -1);
  EXPECT_EQ(doc.current.pads[3].number, -1);
  EXPECT_FALSE(doc.current.holes[1].live);
  EXPECT_EQ(doc.current.layers[0].padIndexes, (std::vector<std::int32_t>{2}));
  // The clipboard holds its own copies, so the paste works after the originals are gone. Its two
  // pads fill the free slots 1 and 3 instead of lengthening the list.
  ClipPaste(doc, clip, 0, 0, false, 1.0);
  EXPECT_EQ(doc.current.pads[1].number, 1);
  EXPECT_EQ(doc.current.pads[3].number, 3);
  EXPECT_TRUE(doc.current.holes[1].live);
  ClipClear(clip);
  EXPECT_FALSE(ClipHasContent(clip));
}

// Random edits, undos, redos, clipboard use and changes of pattern against a plain history.
TEST(PatternEditingProperty, RandomSequencesKeepThePatternConsistent) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    // Names the seed in a failure message, so the failing sequence can be run again.
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto num = [&](unsigned n) { return static_cast<std::int32_t>(rng() % n); };
    // Whole multiples of 1.27 from -25.4 to 25.4.
    auto coord = [&] { return (num(41) - 20) * 1.27; };
    PatternDocument doc = Pattern();
    // Two entries are needed because the pattern switch below toggles between index 0 and 1.
    doc.library.patterns = {doc.current, doc.current};
    doc.library.count = 2;
    doc.library.selected = 0;
    PatternUndo undo;
    TClipBoard clip;
    RestartPatternUndo(doc, undo);
    // The model: history mirrors the undo snapshots and at is the position of the current one.
    std::vector<TComRecord> history{doc.current};
    std::size_t at = 0;
    // Set while the selection may differ from the snapshot at the current position, since
    // selection changes alone are not pushed.
    bool selectionChanged = false;
    for (int step = 0; step < 150; ++step) {
      TComRecord& p = doc.current;
      // Cases that add no undo step clear this. Deleting with nothing selected still pushes, so
      // equal neighbouring snapshots are expected in the history.
      bool pushed = true;
      switch (num(13)) {
        case 0: {
          const std::int32_t slot = FindFreePadSlot(p);
          common::InitPad(p.pads[static_cast<std::size_t>(slot)], slot, coord(), coord(),
                          common::PadSlotReuse::Reset);
          AddPadToLayer(p.layers[static_cast<std::size_t>(NewLayer(doc))], slot);
          break;
        }
        case 1:
          AddShape(doc, 1 + num(6), coord(), coord(), coord(), coord(), coord(), coord());
          break;
        case 2:
          AddHole(doc, num(2) == 0, coord(), coord());
          break;
        case 3:
          // The bounds skip the first and last slots, which hold no objects.
          for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) p.pads[i].mark = num(2) == 0;
          for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i) p.shapes[i].selected = num(2) == 0;
          for (std::size_t i = 1; i + 1 < p.holes.size(); ++i) p.holes[i].selected = num(2) == 0;
          pushed = false;
          selectionChanged = true;
          break;
        case 4:
          CopySelection(doc, clip);
          pushed = false;
          break;
        case 5:
          CopySelection(doc, clip);
          DeleteSelection(doc);
          break;
        case 6:
          ClearPatternSelection(doc);
          pushed = ClipPaste(doc, clip, 10.0, 10.0, num(2) == 0, num(3) * 1.27);
          // A refused paste adds no snapshot, but the selection has already been cleared above.
          if (!pushed) selectionChanged = true;
          break;
        case 7:
          DeleteSelection(doc);
          break;
        case 8:
          if (libedit::UndoItemSnapshot(undo, doc.current)) {
            --at;
            selectionChanged = false;
          } else {
            // Undo may refuse only at the oldest snapshot, just as redo below may refuse only at
            // the newest.
            EXPECT_EQ(at, 0u);
          }
          pushed = false;
          break;
        case 9:
          if (libedit::RedoItemSnapshot(undo, doc.current)) {
            ++at;
            selectionChanged = false;
          } else {
            EXPECT_EQ(at + 1, history.size());
          }
          pushed = false;
          break;
        case 10: {
          PlacementDefaults d = doc.defaults;
          d.spacingX = d.spacingY = 1.27 * (1 + num(4));
          CommitPadArray(doc, PlacePadArray(d, 1 + num(3), coord(), coord(), coord(), coord()));
          break;
        }
        case 11:
          RotatePatternQuarter(p);
          break;
        default: {
          // Another pattern becomes current; the edited one was committed by the repaint.
          const auto next = static_cast<std::size_t>(1 - doc.library.selected);
          doc.library.selected = static_cast<std::int32_t>(next);
          doc.current = doc.library.patterns[next];
          // History belongs to one pattern, so it restarts here. The clipboard is kept, which lets
          // later pastes carry objects across patterns.
          RestartPatternUndo(doc, undo);
          history = {doc.current};
          at = 0;
          pushed = false;
          selectionChanged = false;
          break;
        }
      }
      if (pushed) {
        libedit::PushItemSnapshot(undo, doc.current);
        // A new edit discards the redo tail: with five entries and at equal to 1, two are kept,
        // the new one becomes the third and at becomes 2.
        history.resize(at + 1);
        history.push_back(doc.current);
        ++at;
        selectionChanged = false;
      }
      // Writes the edits back at every step, so a later switch returns to the pattern as it was
      // left.
      doc.library.patterns[static_cast<std::size_t>(doc.library.selected)] = doc.current;

      ASSERT_EQ(undo.current, static_cast<std::int32_t>(at));
      ASSERT_EQ(undo.snapshots, history);
      if (!selectionChanged) {
        ASSERT_EQ(doc.current, history[at]);
      }
      const TComRecord& c = doc.current;
      for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) {
        // A pad's number is either its own slot index or -1 for a free slot.
        ASSERT_TRUE(c.pads[i].number == static_cast<std::int32_t>(i) || c.pads[i].number == -1)
            << "pad " << i << " numbered " << c.pads[i].number;
      }
      ASSERT_EQ(c.pads.back().number, -1);
      // Shared by all layers of the pattern, so an index listed twice fails whether the repeat is
      // in one layer or in two.
      std::set<std::int32_t> pads, shapes, holes;
      for (const TComLayer& layer : c.layers) {
        for (std::int32_t i : layer.padIndexes) {
          ASSERT_TRUE(common::IsLivePad(c.pads, static_cast<std::size_t>(i)));
          ASSERT_TRUE(pads.insert(i).second);
        }
        for (std::int32_t i : layer.shapeIndexes) {
          // A layer may refer neither to the end slots nor, by the next check, to a shape whose
          // kind is below 1.
          ASSERT_TRUE(i >= 1 && static_cast<std::size_t>(i) + 1 < c.shapes.size());
          ASSERT_GE(c.shapes[static_cast<std::size_t>(i)].kind, 1);
          ASSERT_TRUE(shapes.insert(i).second);
        }
        for (std::int32_t i : layer.holeIndexes) {
          ASSERT_TRUE(i >= 1 && static_cast<std::size_t>(i) + 1 < c.holes.size());
          ASSERT_TRUE(c.holes[static_cast<std::size_t>(i)].live);
          ASSERT_TRUE(holes.insert(i).second);
        }
      }
    }
  }
}

}  // namespace
}  // namespace patterns
