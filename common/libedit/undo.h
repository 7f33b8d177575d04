#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace libedit {

// The undo stack of a library editor: whole snapshots of the item being edited (a component with
// all its parts, or a pattern), oldest first, on an unbounded stack that restarts whenever another
// item becomes current. Snapshot 0 is always the item as it became current, so an undo never
// goes past it.
template <typename Item>
struct TUndoRedo {
  std::int32_t current = -1;  // the snapshot the item matches; -1 while the stack is empty
  std::vector<Item> snapshots;
  // The box whose typing the newest snapshot records while nothing was recorded after it; -1
  // none. More typing in that box joins that step (PushTypingSnapshot).
  std::int32_t typingBox = -1;
};

// What an editor does around the stack. Every member may be left empty.
template <typename Item>
struct UndoHooks {
  // Deep copy of an item; plain assignment when empty.
  std::function<void(Item& dst, const Item& src)> copy;
  // Brings the item into a consistent state before it is recorded (the component editor copies
  // the current part into its group of identical parts), so a snapshot never holds a half-done
  // propagation.
  std::function<void(Item&)> beforeSnapshot;
  // The Undo and Redo commands follow CanUndoItem and CanRedoItem.
  std::function<void()> buttonsChanged;
  // The library differs from what was saved.
  std::function<void()> modified;
  // The item was replaced by a snapshot: panels refreshed, view cleared and redrawn.
  std::function<void()> restored;
};

namespace detail {
template <typename Item>
void CopyItem(const UndoHooks<Item>& hooks, Item& dst, const Item& src) {
  if (hooks.copy) {
    hooks.copy(dst, src);
  } else {
    dst = src;
  }
}
template <typename F, typename... Args>
void Call(const F& f, Args&... args) {
  if (f) f(args...);
}
}  // namespace detail

template <typename Item>
bool CanUndoItem(const TUndoRedo<Item>& stack) {
  return stack.current >= 1;
}

template <typename Item>
bool CanRedoItem(const TUndoRedo<Item>& stack) {
  return stack.current >= 0 &&
         static_cast<std::size_t>(stack.current) + 1 < stack.snapshots.size();
}

// Empties the stack.
template <typename Item>
void InitItemUndo(TUndoRedo<Item>& stack, const UndoHooks<Item>& hooks = {}) {
  stack.current = -1;
  stack.snapshots.clear();
  stack.typingBox = -1;
  detail::Call(hooks.buttonsChanged);
}

// Records the item after a change: the redo tail is dropped and a deep copy of the item becomes
// the newest snapshot. The item is made consistent first (beforeSnapshot).
template <typename Item>
void PushItemSnapshot(TUndoRedo<Item>& stack, Item& item, const UndoHooks<Item>& hooks = {}) {
  detail::Call(hooks.beforeSnapshot, item);
  if (stack.current < -1) stack.current = -1;
  if (static_cast<std::size_t>(stack.current + 1) < stack.snapshots.size()) {
    stack.snapshots.resize(static_cast<std::size_t>(stack.current + 1));
  }
  stack.snapshots.emplace_back();
  detail::CopyItem(hooks, stack.snapshots.back(), item);
  stack.current = static_cast<std::int32_t>(stack.snapshots.size() - 1);
  stack.typingBox = -1;
  detail::Call(hooks.buttonsChanged);
  detail::Call(hooks.modified);
}

// Records typing into a box of the window (`box`, the window's own number for it): the
// keystrokes of one edit of one box are one step, so while the same box goes on being typed into
// and nothing else was recorded since, the newest snapshot takes the item again instead of a new
// one being pushed. Undo then takes the whole edit back and Redo brings it again.
template <typename Item>
void PushTypingSnapshot(TUndoRedo<Item>& stack, Item& item, const UndoHooks<Item>& hooks,
                        std::int32_t box) {
  const bool joins = box >= 0 && stack.typingBox == box && stack.current >= 1 &&
                     static_cast<std::size_t>(stack.current) + 1 == stack.snapshots.size();
  if (!joins) {
    PushItemSnapshot(stack, item, hooks);
    stack.typingBox = box;
    return;
  }
  detail::Call(hooks.beforeSnapshot, item);
  detail::CopyItem(hooks, stack.snapshots[static_cast<std::size_t>(stack.current)], item);
  detail::Call(hooks.modified);
}

// The item was changed by what is no step of its own (a save that centres it): the snapshot it
// matches takes it again. A gesture given up then goes back to the item as it now is, not as it
// stood before; Undo and Redo step as before.
template <typename Item>
void RetakeItemSnapshot(TUndoRedo<Item>& stack, const Item& item, const UndoHooks<Item>& hooks = {}) {
  if (stack.current < 0 || static_cast<std::size_t>(stack.current) >= stack.snapshots.size()) return;
  detail::CopyItem(hooks, stack.snapshots[static_cast<std::size_t>(stack.current)], item);
}

// Records the item only when it differs from the snapshot it matches by `same`, so that a
// command that ended up changing nothing leaves no empty undo step. True when it pushed.
template <typename Item, typename Same>
bool PushItemSnapshotIfChanged(TUndoRedo<Item>& stack, Item& item, const UndoHooks<Item>& hooks,
                               Same same) {
  if (stack.current >= 0 && static_cast<std::size_t>(stack.current) < stack.snapshots.size() &&
      same(stack.snapshots[static_cast<std::size_t>(stack.current)], item)) {
    return false;
  }
  PushItemSnapshot(stack, item, hooks);
  return true;
}

// Typing into a box of a window that applies what is typed at once (the layer objects window):
// recorded as PushTypingSnapshot records it, as soon as the item differs by `same` from the
// snapshot it matches, so that the edit the user sees applied is an undo step, and the library
// marked modified, before anything else happens in the main window. A key that changed nothing
// (Tab, an arrow) records nothing. True when the item was recorded.
template <typename Item, typename Same>
bool PushTypingSnapshotIfChanged(TUndoRedo<Item>& stack, Item& item, const UndoHooks<Item>& hooks,
                                 std::int32_t box, Same same) {
  if (stack.current >= 0 && static_cast<std::size_t>(stack.current) < stack.snapshots.size() &&
      same(stack.snapshots[static_cast<std::size_t>(stack.current)], item)) {
    return false;
  }
  PushTypingSnapshot(stack, item, hooks, box);
  return true;
}

// The typing recorded last is over (its window closed): more typing is a step of its own.
template <typename Item>
void EndTypingStep(TUndoRedo<Item>& stack) {
  stack.typingBox = -1;
}

// The item became current (selected, opened, imported, the program started): the stack restarts
// with the item as its first snapshot. Becoming current is no change of the library, so the
// `modified` hook is not run.
template <typename Item>
void RestartItemUndo(TUndoRedo<Item>& stack, Item& item, const UndoHooks<Item>& hooks = {}) {
  UndoHooks<Item> quiet = hooks;
  quiet.modified = nullptr;
  InitItemUndo(stack, quiet);
  PushItemSnapshot(stack, item, quiet);
}

namespace detail {
template <typename Item>
bool StepTo(TUndoRedo<Item>& stack, Item& item, const UndoHooks<Item>& hooks, int step) {
  stack.current += step;
  stack.typingBox = -1;
  CopyItem(hooks, item, stack.snapshots[static_cast<std::size_t>(stack.current)]);
  Call(hooks.buttonsChanged);
  Call(hooks.modified);
  Call(hooks.restored);
  return true;
}
}  // namespace detail

// Steps back one snapshot and makes the item a copy of it; false, and nothing happens, when
// there is nothing to undo.
template <typename Item>
bool UndoItemSnapshot(TUndoRedo<Item>& stack, Item& item, const UndoHooks<Item>& hooks = {}) {
  if (!CanUndoItem(stack)) return false;
  return detail::StepTo(stack, item, hooks, -1);
}

// Steps forward one snapshot; false, and nothing happens, when there is nothing to redo.
template <typename Item>
bool RedoItemSnapshot(TUndoRedo<Item>& stack, Item& item, const UndoHooks<Item>& hooks = {}) {
  if (!CanRedoItem(stack)) return false;
  return detail::StepTo(stack, item, hooks, +1);
}

}  // namespace libedit
