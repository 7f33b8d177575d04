/*
 * Checks what can be done with a board's selection: taking it with a band, asking whether it
 * allows a command, grouping it, deleting or cutting it, and preparing the menus for it. Most
 * tests build a fresh EditFixture, add components and nets, set the selected flags by hand or
 * through SelectInRect, run one operation and read the flags back from the board. Components are
 * reached by the index that AddComponent returned, which stays good after a deletion because a
 * deleted component leaves a dead slot behind. The fixture's pushes counter shows how many undo
 * steps an operation recorded, and its editor state carries Shift, hover and popup targets into
 * the calls.
 */
#include "layout/editor/selection.h"

#include <gtest/gtest.h>

#include "layout/board/model_ops.h"
#include "layout/board/outline.h"
#include "tests/layout/editor/edit_fixture.h"

namespace layout {
namespace {

using testing::EditFixture;
using testing::NetsConsistent;

// Builds the layer display state that SelectInRect reads. With bottom left at false, a component
// with bottomSide set lies on the far side from the current layer.
LayerShowState Layers(int mode, bool bottom = false) {
  LayerShowState s;
  s.LayerShowMode = mode;
  s.CurrentLayerIsBottom = bottom;
  return s;
}

// ---------------------------------------------------------------------------------------------
// The band

struct BandCase {
  const char* what;
  double x, y;
  // Side the component sits on; the parameterised test keeps the current layer off the bottom, so
  // true means the far side.
  bool bottomSide;
  // Goes into LayerShowMode. By the rows below, 0 keeps far-side components out of the band, while
  // 1 and 2 let them in.
  int showMode;
  bool alive;
  bool taken;
};

class BandComponents : public ::testing::TestWithParam<BandCase> {};

// One component and one band per row, so a failing row points at a single condition: position,
// side or liveness.
TEST_P(BandComponents, TakesCentresStrictlyInside) {
  const BandCase& k = GetParam();
  EditFixture f;
  const int c = f.AddComponent(k.x, k.y);
  f.board.BoardComponents[static_cast<std::size_t>(c)].bottomSide = k.bottomSide;
  f.board.BoardComponents[static_cast<std::size_t>(c)].alive = k.alive;
  // The corners are passed from (100, 100) back to (0, 0), so this also holds SelectInRect to
  // accepting a band dragged up and to the left.
  SelectInRect(f.board, f.editor, Layers(k.showMode), 2.0, 100, 100, 0, 0);
  EXPECT_EQ(f.board.BoardComponents[static_cast<std::size_t>(c)].selected, k.taken) << k.what;
}

// The band covers 0 to 100 on both axes. A centre at x = 0 or y = 100 lies on its border and is
// not taken, so the comparison has to stay strict on both sides. The dead slot uses mode 1 and a
// centre well inside, which leaves alive as the sole reason for refusing it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BandComponents,
    ::testing::Values(BandCase{"inside", 50, 50, false, 0, true, true},
                      BandCase{"on the left edge", 0, 50, false, 0, true, false},
                      BandCase{"on the bottom edge", 50, 100, false, 0, true, false},
                      BandCase{"outside", 150, 50, false, 1, true, false},
                      BandCase{"far side, current layer only", 50, 50, true, 0, true, false},
                      BandCase{"far side, all layers", 50, 50, true, 1, true, true},
                      BandCase{"far side, contrast", 50, 50, true, 2, true, true},
                      BandCase{"dead slot", 50, 50, false, 1, false, false}));

// A group is selected or deselected as a whole, even for members far outside the band. If each
// member inside toggled the group, a and b would cancel each other out and the first band would
// end with nothing selected.
TEST(SelectInRect, GroupTogglesOnceAndShiftDeselectsIt) {
  EditFixture f;
  const int a = f.AddComponent(10, 10), b = f.AddComponent(20, 10), out = f.AddComponent(500, 10);
  const int g = NewGroup(f.board);
  for (int i : {a, b, out}) f.board.BoardComponents[static_cast<std::size_t>(i)].group = g;

  // Both members inside: the group is toggled once, so it ends selected.
  SelectInRect(f.board, f.editor, Layers(1), 2.0, 0, 0, 30, 30);
  // The member at x = 500 is outside the band and is selected through its group alone.
  for (int i : {a, b, out}) EXPECT_TRUE(f.board.BoardComponents[static_cast<std::size_t>(i)].selected);

  // The same band with Shift takes the group back out.
  f.editor.ShiftDown = true;
  // This band ends at x = 15, so it holds a at x = 10 but not b at x = 20. One member inside is
  // enough to take all three out.
  SelectInRect(f.board, f.editor, Layers(1), 2.0, 0, 0, 15, 30);
  for (int i : {a, b, out})
    EXPECT_FALSE(f.board.BoardComponents[static_cast<std::size_t>(i)].selected);
}

// Without Shift the earlier selection is dropped first: the band from 50 to 80 takes b and loses
// a. With Shift the earlier selection is kept, so the unselected a is added while b, outside that
// band, stays as it was.
TEST(SelectInRect, WithoutShiftReplacesWithShiftAdds) {
  EditFixture f;
  const int a = f.AddComponent(10, 10), b = f.AddComponent(60, 10);
  SelectInRect(f.board, f.editor, Layers(1), 2.0, 0, 0, 30, 30);
  SelectInRect(f.board, f.editor, Layers(1), 2.0, 50, 0, 80, 30);
  EXPECT_FALSE(f.board.BoardComponents[static_cast<std::size_t>(a)].selected);
  EXPECT_TRUE(f.board.BoardComponents[static_cast<std::size_t>(b)].selected);
  f.editor.ShiftDown = true;
  SelectInRect(f.board, f.editor, Layers(1), 2.0, 0, 0, 30, 30);
  EXPECT_TRUE(f.board.BoardComponents[static_cast<std::size_t>(a)].selected);
  EXPECT_TRUE(f.board.BoardComponents[static_cast<std::size_t>(b)].selected);
}

TEST(SelectInRect, NetTakenOnlyWhenAllItsPadsAreInside) {
  EditFixture f;
  const int a = f.AddComponent(10, 10, 1), b = f.AddComponent(30, 10, 1);
  const int c = f.AddComponent(200, 10, 1);
  // The trace leaves the band; only the pads count.
  const int inside = f.AddNet({f.Trace(a, 1, b, 1, {{20, 300}})}, {{a, 1}, {b, 1}});
  const int d = f.AddComponent(40, 10, 1);
  // The pad on d at x = 40 is inside the band that ends at x = 50, the pad on c at x = 200 is not,
  // so one pad inside must not be enough to take the net.
  const int across = f.AddNet({f.Trace(d, 1, c, 1)}, {{d, 1}, {c, 1}});
  SelectInRect(f.board, f.editor, Layers(1), 2.0, 0, 0, 50, 20);
  EXPECT_TRUE(f.board.BoardNets[static_cast<std::size_t>(inside)].selected);
  EXPECT_FALSE(f.board.BoardNets[static_cast<std::size_t>(across)].selected);
}

// ---------------------------------------------------------------------------------------------
// Tests that enable commands

TEST(HasSelection, DeadSlotsNeverCount) {
  EditFixture f;
  const int c = f.AddComponent(10, 10);
  f.board.BoardComponents[static_cast<std::size_t>(c)].selected = true;
  EXPECT_TRUE(HasSelection(f.board));
  EXPECT_TRUE(BoardHasObjects(f.board));
  // Clearing the slot leaves it in the list, so the index c is still valid for setting the flag
  // again.
  ClearComponent(f.board.BoardComponents[static_cast<std::size_t>(c)]);
  f.board.BoardComponents[static_cast<std::size_t>(c)].selected = true;  // a stale flag
  EXPECT_FALSE(HasSelection(f.board));
  EXPECT_FALSE(BoardHasObjects(f.board));
  // The connections table being open makes Delete act on it.
  EXPECT_TRUE(HasSelection(f.board, true));
}

// The expected value is the outline's own present flag, so the selected flag counts just as far as
// the outline is present, whichever way InitBoardOutline leaves it.
TEST(HasSelection, SelectedOutline) {
  EditFixture f;
  InitBoardOutline(f.board.BoardOutline);
  f.board.BoardOutline.selected = true;
  EXPECT_EQ(HasSelection(f.board), f.board.BoardOutline.present);
}

// SelectAll returns whether it changed anything: true on the first call, false on the second, when
// the one live component is already selected.
TEST(SelectAll, LiveObjectsOnly) {
  EditFixture f;
  f.AddComponent(10, 10);
  const int dead = f.AddComponent(20, 10);
  ClearComponent(f.board.BoardComponents[static_cast<std::size_t>(dead)]);
  EXPECT_TRUE(SelectAll(f.board));
  EXPECT_TRUE(f.board.BoardComponents[0].selected);
  EXPECT_FALSE(f.board.BoardComponents[1].selected);
  EXPECT_FALSE(SelectAll(f.board));  // nothing left to change
  DeselectAll(f.board);
  EXPECT_FALSE(HasSelection(f.board));
}

struct GroupCase {
  const char* what;
  // A value of 0 or 1 is the index of a group made in the test, and -1 means the component is in
  // no group.
  std::vector<int> groups;  // per selected component; -2 a dead selected slot
  bool canGroup;
  bool canUngroup;
};

class GroupTests : public ::testing::TestWithParam<GroupCase> {};

// Grouping needs at least two live selected objects that are not already together in one group;
// ungrouping needs at least one live selected object that is in a group. Both can hold at once, as
// for one grouped and one ungrouped object.
TEST_P(GroupTests, CanGroupAndUngroup) {
  const GroupCase& k = GetParam();
  EditFixture f;
  const int g0 = NewGroup(f.board);
  NewGroup(f.board);
  // The rows name groups by index, so the first group made has to be number 0.
  ASSERT_EQ(g0, 0);
  // Two unselected members keep both groups alive.
  for (int g : {0, 0, 1, 1}) {
    const int c = f.AddComponent(500, 500);
    f.board.BoardComponents[static_cast<std::size_t>(c)].group = g;
  }
  for (int g : k.groups) {
    const int c = f.AddComponent(0, 0);
    TComponent& comp = f.board.BoardComponents[static_cast<std::size_t>(c)];
    comp.selected = true;
    if (g == -2) {
      // The slot is killed by hand instead of through ClearComponent, so that it keeps its
      // selected flag and a group. If dead slots counted, the row {-1, -2} would look like {-1, 0}
      // and allow both commands.
      comp.alive = false;
      comp.group = 0;
    } else {
      comp.group = g;
    }
  }
  EXPECT_EQ(CanGroupSelection(f.board), k.canGroup) << k.what;
  EXPECT_EQ(CanUngroupSelection(f.board), k.canUngroup) << k.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupTests,
    ::testing::Values(GroupCase{"one object", {-1}, false, false},
                      GroupCase{"two of one group", {0, 0}, false, true},
                      GroupCase{"two ungrouped", {-1, -1}, true, false},
                      GroupCase{"ungrouped and grouped", {-1, 0}, true, true},
                      GroupCase{"two groups", {0, 1}, true, true},
                      GroupCase{"one live and a dead slot", {-1, -2}, false, false}));

// An undo step is recorded only when the board is about to change: the counter stays at 0 for a
// single object, goes to 1 for the grouping and to 2 for the ungrouping, and stays at 2 when no
// group is left to undo.
TEST(GroupSelection, OneUndoStepAndNoneWhenNothingToGroup) {
  EditFixture f;
  const int a = f.AddComponent(0, 0), b = f.AddComponent(10, 0);
  const TEditContext ctx = f.Context();
  f.board.BoardComponents[static_cast<std::size_t>(a)].selected = true;
  GroupSelection(f.board, ctx);  // one object: nothing to group
  EXPECT_EQ(f.pushes, 0);
  f.board.BoardComponents[static_cast<std::size_t>(b)].selected = true;
  GroupSelection(f.board, ctx);
  EXPECT_EQ(f.pushes, 1);
  EXPECT_FALSE(f.board.BoardSaved);
  const std::int32_t g = f.board.BoardComponents[static_cast<std::size_t>(a)].group;
  ASSERT_GE(g, 0);
  EXPECT_EQ(f.board.BoardComponents[static_cast<std::size_t>(b)].group, g);
  // The group has a selected flag of its own, which must agree with its selected members.
  EXPECT_TRUE(f.board.BoardGroups[static_cast<std::size_t>(g)].selected);
  UngroupSelection(f.board, ctx);
  EXPECT_EQ(f.pushes, 2);
  EXPECT_EQ(f.board.BoardComponents[static_cast<std::size_t>(a)].group, -1);
  EXPECT_FALSE(f.board.BoardGroups[static_cast<std::size_t>(g)].alive);
  UngroupSelection(f.board, ctx);
  EXPECT_EQ(f.pushes, 2);
}

// ---------------------------------------------------------------------------------------------
// Delete, cut and the clipboard

TEST(DeleteSelection, TwoPointTraceToDeletedPadGoesWithItsNet) {
  EditFixture f;
  const int a = f.AddComponent(0, 0, 1), b = f.AddComponent(50, 0, 1);
  const int n = f.AddNet({f.Trace(a, 1, b, 1)}, {{a, 1}, {b, 1}});
  f.board.BoardComponents[static_cast<std::size_t>(a)].selected = true;
  DeleteSelection(f.board, f.editor, f.Context());
  EXPECT_FALSE(f.board.BoardComponents[static_cast<std::size_t>(a)].alive);
  EXPECT_FALSE(f.board.BoardNets[static_cast<std::size_t>(n)].alive);
  EXPECT_EQ(f.pushes, 1);
  EXPECT_TRUE(NetsConsistent(f.board));
}

TEST(DeleteSelection, MiddleComponentCutsOnlyItsSegments) {
  EditFixture f;
  // a - b - c in one net and a trace between two far pads; b is deleted. The traces to b lose
  // their segment at b (and with it the parts nothing else is joined to); the far trace stays.
  const int a = f.AddComponent(0, 0, 1), b = f.AddComponent(50, 0, 1), c = f.AddComponent(100, 0, 1);
  const int far = f.AddComponent(0, 80, 1), far2 = f.AddComponent(100, 80, 1);
  f.AddNet({f.Trace(a, 1, b, 1, {{0, 20}, {50, 20}}), f.Trace(b, 1, c, 1, {{50, 30}, {100, 30}}),
            f.Trace(far, 1, far2, 1)},
           {{a, 1}, {b, 1}, {c, 1}, {far, 1}, {far2, 1}});
  // The hover points at the component about to go. DeleteSelection has to reset it to -1, or later
  // code would look up a dead slot.
  f.editor.Hover.HoverComponent = b;
  f.board.BoardComponents[static_cast<std::size_t>(b)].selected = true;
  DeleteSelection(f.board, f.editor, f.Context());
  EXPECT_EQ(f.editor.Hover.HoverComponent, -1);
  EXPECT_TRUE(NetsConsistent(f.board));
  // The trace between the far pads is untouched.
  bool farTrace = false;
  // The search goes through all live nets because the deletion may leave the far trace in a net
  // with another index. Two points, both at y = 80, identify it, as the other traces run
  // elsewhere.
  for (const TNet& net : f.board.BoardNets)
    for (const TNLine& chain : net.chains)
      if (net.alive && chain.points.size() == 2 && chain.points[0].y == 80 && chain.points[1].y == 80)
        farTrace = true;
  EXPECT_TRUE(farTrace);
  EXPECT_EQ(f.pushes, 1);
}

// With no live object selected the call must leave no trace: no undo step, and the board still
// counts as saved.
TEST(DeleteSelection, NothingSelectedPushesNothing) {
  EditFixture f;
  f.AddComponent(0, 0);
  // A dead slot with a stale flag is not a selection either.
  const int dead = f.AddComponent(10, 0);
  ClearComponent(f.board.BoardComponents[static_cast<std::size_t>(dead)]);
  f.board.BoardComponents[static_cast<std::size_t>(dead)].selected = true;
  DeleteSelection(f.board, f.editor, f.Context());
  EXPECT_EQ(f.pushes, 0);
  EXPECT_TRUE(f.board.BoardSaved);
}

TEST(DeleteSelection, DeletedMemberLeavesItsGroup) {
  EditFixture f;
  const int a = f.AddComponent(0, 0), b = f.AddComponent(10, 0);
  const int g = NewGroup(f.board);
  f.board.BoardComponents[static_cast<std::size_t>(a)].group = g;
  f.board.BoardComponents[static_cast<std::size_t>(b)].group = g;
  f.board.BoardComponents[static_cast<std::size_t>(a)].selected = true;
  DeleteSelection(f.board, f.editor, f.Context());
  // One member left: the group goes and the survivor is free.
  EXPECT_FALSE(f.board.BoardGroups[static_cast<std::size_t>(g)].alive);
  EXPECT_EQ(f.board.BoardComponents[static_cast<std::size_t>(b)].group, -1);
}

// Cutting copies the selection before deleting it, and the two together make one undo step. The
// third component is unselected and keeps its index 2 after the cut.
TEST(CutSelection, ClipboardTakesSelectionAndBoardLosesIt) {
  EditFixture f;
  const int a = f.AddComponent(0, 0, 1), b = f.AddComponent(50, 0, 1);
  f.AddComponent(200, 0, 1);
  f.AddNet({f.Trace(a, 1, b, 1)}, {{a, 1}, {b, 1}});
  for (int i : {a, b}) f.board.BoardComponents[static_cast<std::size_t>(i)].selected = true;
  // The net is selected as well as its two components, and the clipboard is expected to hold it
  // along with them.
  f.board.BoardNets[0].selected = true;
  TBoard clipboard;
  CutSelection(f.board, f.editor, clipboard, f.Context());
  EXPECT_EQ(clipboard.components.size(), 2u);
  EXPECT_EQ(clipboard.nets.size(), 1u);
  EXPECT_FALSE(f.board.BoardComponents[0].alive);
  EXPECT_TRUE(f.board.BoardComponents[2].alive);
  EXPECT_EQ(f.pushes, 1);
}

// ---------------------------------------------------------------------------------------------
// Tool groups and menus

TEST(ReleaseTools, ResetHalfDoneEntries) {
  using Release = void (*)(TEditorState&, TRepaintFlags&);
  // Each release function gets a fresh state, so none can pass on what the one before it reset.
  for (Release release : {&ReleaseTraceTools, &ReleaseDrawingTools, &ReleaseObjectTools}) {
    TEditorState e;
    TRepaintFlags flags;
    e.ScrollDirection = 1;
    release(e, flags);
    EXPECT_EQ(e.ScrollDirection, -1);
    EXPECT_TRUE(flags.RedrawNeeded);
  }
}

// The label item takes the letters of the designator without its number, so "R12" gives "R" in
// quotes after the given prefix. Parameters are offered for an ordinary component but not for a
// mounting hole. A pad without a net can be added to one but not removed, and a pad in a net
// offers the net's properties.
TEST(ContextMenus, ComponentAndPadMenus) {
  EditFixture f;
  const int a = f.AddComponent(0, 0, 2), hole = f.AddComponent(20, 0, 1);
  f.board.BoardComponents[static_cast<std::size_t>(a)].refDes = "R12";
  f.board.BoardComponents[static_cast<std::size_t>(hole)].kind = ckMountHole;
  f.AddNet({}, {{a, 1}});
  TPopupTargets popup;
  popup.PopupComponent = a;
  TComponentMenuState m = PrepareComponentMenu(f.board, popup, "Для метки");
  EXPECT_EQ(m.PLCurrentLab, "Для метки \"R\"");
  EXPECT_TRUE(m.PContParameters);
  EXPECT_FALSE(m.N34);
  popup.PopupComponent = hole;
  EXPECT_FALSE(PrepareComponentMenu(f.board, popup, "x").PContParameters);

  popup.PopupComponent = a;
  popup.PopupPad = 2;
  TPadMenuState p = PreparePadMenu(f.board, popup);
  EXPECT_TRUE(p.PCAdd);
  EXPECT_FALSE(p.PCDel);
  popup.PopupPad = 1;
  EXPECT_TRUE(PreparePadMenu(f.board, popup).PCNetProp);
  popup.PopupPad = 99;  // out of the list: no net items, no crash
  EXPECT_FALSE(PreparePadMenu(f.board, popup).PCDel);
}

TEST(ContextMenus, NetAndRoutingMenusShowAtMostTenStandards) {
  EditFixture f;
  common::TraceStandardList standards;
  // Twelve standards are two more than the menus list. Each width is 0.762, and divided by the
  // 76.2 passed to PrepareNetMenu it gives the 0.01 shown in the item text.
  for (int i = 0; i < 12; ++i) standards.push_back({"S" + std::to_string(i), 76.2 * 0.01, 0.0});
  const int a = f.AddComponent(0, 0, 1);
  f.AddNet({}, {{a, 1}});
  f.editor.Popup.PopupNet = 0;
  f.editor.Hover.HoverNet = 0;
  const TNetMenuState m = PrepareNetMenu(f.board, f.editor, standards, 76.2, "in", '.');
  ASSERT_EQ(m.WidthItems.size(), 10u);
  EXPECT_EQ(m.WidthItems[0], "S0 (0.01 in)");
  EXPECT_EQ(m.PNName, "N0");
  // Preparing the net menu also clears the hover that was set to net 0 above.
  EXPECT_EQ(f.editor.Hover.HoverNet, -1);

  // Seven more layers go in before the last one, which keeps its place at the end. The board then
  // has more than six layers, and the routing menu is expected to list six of them.
  for (int i = 2; i < 9; ++i) f.board.BoardLayers.insert(f.board.BoardLayers.end() - 1, testing::MakeLayer("M" + std::to_string(i), 0));
  const TRoutingMenuState r = PrepareRoutingMenu(f.board, 0, standards);
  EXPECT_EQ(r.Layers.size(), 6u);
  EXPECT_TRUE(r.CNLaySelect);
  EXPECT_EQ(r.Standards.size(), 10u);
}

}  // namespace
}  // namespace layout
