/*
 * Checks undo by whole snapshots of an item the caller owns. A restart stores the item as snapshot
 * 0, a push made after an edit stores the new state and drops what could be redone, and undo and
 * redo copy a stored state back into the item. Optional hooks adjust the item before it is stored,
 * replace the copying and report changes. The last test compares long random sequences with a
 * plain list.
 */
#include "common/libedit/undo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

namespace libedit {
namespace {

TEST(ItemUndo, FirstSnapshotIsTheItemAsItBecameCurrent) {
  TUndoRedo<std::string> stack;
  std::string item = "selected";
  int modified = 0;
  UndoHooks<std::string> hooks;
  hooks.modified = [&] { ++modified; };
  RestartItemUndo(stack, item, hooks);
  EXPECT_EQ(stack.current, 0);
  EXPECT_EQ(modified, 0) << "becoming current is no change";
  EXPECT_FALSE(CanUndoItem(stack));
  EXPECT_FALSE(UndoItemSnapshot(stack, item, hooks));
  EXPECT_EQ(item, "selected") << "an undo at the first snapshot never empties the item";

  item = "edited";
  // The push follows the edit, so the stack now holds "selected" at 0 and "edited" at 1.
  PushItemSnapshot(stack, item, hooks);
  EXPECT_EQ(modified, 1);
  ASSERT_TRUE(UndoItemSnapshot(stack, item, hooks));
  EXPECT_EQ(item, "selected");
  EXPECT_FALSE(CanUndoItem(stack));
  ASSERT_TRUE(RedoItemSnapshot(stack, item, hooks));
  EXPECT_EQ(item, "edited");
  EXPECT_FALSE(CanRedoItem(stack));
}

TEST(ItemUndo, AnEditThatChangedNothingPushesNoStep) {
  TUndoRedo<std::string> stack;
  std::string item = "Abc";
  int modified = 0;
  UndoHooks<std::string> hooks;
  hooks.modified = [&] { ++modified; };
  RestartItemUndo(stack, item, hooks);
  // Equal when they differ only in case, as an editor's selection flags would be.
  auto same = [](const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(x) == std::tolower(y);
           });
  };
  item = "ABC";
  EXPECT_FALSE(PushItemSnapshotIfChanged(stack, item, hooks, same));
  // The item reads "ABC" now, but the stack still holds just "Abc".
  EXPECT_EQ(stack.snapshots.size(), 1u);
  EXPECT_EQ(modified, 0);
  item = "Abd";
  EXPECT_TRUE(PushItemSnapshotIfChanged(stack, item, hooks, same));
  EXPECT_EQ(stack.current, 1);
  EXPECT_EQ(modified, 1);
  // After an undo the comparison is with the snapshot the item matches, not the newest.
  UndoItemSnapshot(stack, item, hooks);
  // The item is "Abc" again, equal to snapshot 0. Compared with the newest, "Abd", it would count
  // as changed, and the push would end redo.
  EXPECT_FALSE(PushItemSnapshotIfChanged(stack, item, hooks, same));
  EXPECT_TRUE(CanRedoItem(stack)) << "nothing pushed, so redo stays";
}

TEST(ItemUndo, ANewEditEndsRedo) {
  TUndoRedo<int> stack;
  int item = 0;
  RestartItemUndo(stack, item);
  for (int v : {1, 2, 3}) {
    item = v;
    PushItemSnapshot(stack, item);
  }
  // From snapshot 3 two undos lead back to 1. The push of 9 then drops 2 and 3, which leaves 0, 1,
  // 9.
  UndoItemSnapshot(stack, item);
  UndoItemSnapshot(stack, item);
  EXPECT_EQ(item, 1);
  item = 9;
  PushItemSnapshot(stack, item);
  EXPECT_FALSE(CanRedoItem(stack));
  EXPECT_EQ(stack.snapshots, (std::vector<int>{0, 1, 9}));
}

TEST(ItemUndo, SnapshotIsTakenAfterTheSync) {
  // The sync runs before the copy, so an undo can never bring back a state the sync had not
  // yet made consistent.
  TUndoRedo<std::vector<int>> stack;
  std::vector<int> group{1, 1};
  UndoHooks<std::vector<int>> hooks;
  // The hook gets the item itself, so it changes the caller's group as well as the copy: {5, 1}
  // becomes {5, 5} in both.
  hooks.beforeSnapshot = [](std::vector<int>& g) { g[1] = g[0]; };
  RestartItemUndo(stack, group, hooks);
  group[0] = 5;
  PushItemSnapshot(stack, group, hooks);
  EXPECT_EQ(stack.snapshots.back(), (std::vector<int>{5, 5}));
  group[0] = 7;
  PushItemSnapshot(stack, group, hooks);
  UndoItemSnapshot(stack, group, hooks);
  EXPECT_EQ(group, (std::vector<int>{5, 5}));
}

TEST(ItemUndo, HooksRunOnEveryStep) {
  TUndoRedo<int> stack;
  int item = 0;
  int buttons = 0, restored = 0, copies = 0;
  UndoHooks<int> hooks;
  hooks.buttonsChanged = [&] { ++buttons; };
  hooks.restored = [&] { ++restored; };
  // The same hook copies in both directions, from the item into the stack and back.
  hooks.copy = [&](int& d, const int& s) {
    ++copies;
    d = s;
  };
  // Unlike a restart, this stores no snapshot, so it updates the buttons without a copy. The two
  // pushes and the undo add three button updates and three copies, and the undo alone counts as
  // restored.
  InitItemUndo(stack, hooks);
  EXPECT_EQ(buttons, 1);
  PushItemSnapshot(stack, item, hooks);
  PushItemSnapshot(stack, item, hooks);
  UndoItemSnapshot(stack, item, hooks);
  EXPECT_EQ(buttons, 4);
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(copies, 3);
}

// Random edits, undos and redos against a plain list of expected states.
TEST(ItemUndo, RandomSequencesMatchAPlainHistory) {
  // The fixed seed gives the same sequences on each run, so a failure can be repeated.
  std::mt19937 rng(1234);
  for (int run = 0; run < 200; ++run) {
    TUndoRedo<int> stack;
    int item = 0;
    RestartItemUndo(stack, item);
    std::vector<int> history{0};
    // Index of the expected state, kept equal to stack.current.
    std::size_t at = 0;
    for (int step = 0; step < 60; ++step) {
      // Two of the four values push, so about half the steps are edits and the histories grow long
      // enough to undo.
      switch (rng() % 4) {
        case 0:
        case 1:
          item = static_cast<int>(rng() % 1000);
          PushItemSnapshot(stack, item);
          // Cuts off the states after the present one before the new one is added, as a push does
          // with redo.
          history.resize(at + 1);
          history.push_back(item);
          ++at;
          break;
        case 2:
          // The result is compared before the index moves, since it depends on whether there was a
          // state to go back to.
          EXPECT_EQ(UndoItemSnapshot(stack, item), at > 0);
          if (at > 0) --at;
          break;
        default:
          EXPECT_EQ(RedoItemSnapshot(stack, item), at + 1 < history.size());
          if (at + 1 < history.size()) ++at;
          break;
      }
      // After a refused undo or redo the index has not moved, so this also checks that the item
      // was left alone.
      ASSERT_EQ(item, history[at]);
      ASSERT_EQ(stack.current, static_cast<int>(at));
      ASSERT_EQ(CanUndoItem(stack), at > 0);
      ASSERT_EQ(CanRedoItem(stack), at + 1 < history.size());
    }
  }
}

}  // namespace
}  // namespace libedit
