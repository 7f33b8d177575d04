/*
 * Ties the component document to the shared undo stack and carries out the clipboard and selection
 * edits on its current part. Each undo wrapper hands libedit the document's stack, the working
 * component and a freshly built set of hooks, so the model's own reactions run together with the
 * window's. The copy, delete, cut and ClipPaste routines change the working component or the
 * clipboard without recording a step, which is left to their caller. PasteCommand is the exception
 * and pushes its own snapshot.
 */
#include "symbols/model/editing.h"

#include "common/libedit/paste.h"
#include "symbols/model/parts.h"

namespace symbols {
namespace {

// The window's hooks with what the model adds: the deep copy, the group sync and the saved flag.
libedit::UndoHooks<TRecAr> Hooks(ComponentDocument& doc) {
  // Works on a copy, so doc.undoHooks keeps the window's plain callbacks. Writing the wrappers
  // back into it would wrap them once more on every call. The lambdas hold doc by reference, so
  // the hooks must not outlive the document.
  libedit::UndoHooks<TRecAr> hooks = doc.undoHooks;
  hooks.copy = [](TRecAr& dst, const TRecAr& src) { common::CopyRecAr(dst, src); };
  hooks.beforeSnapshot = [&doc](TRecAr& component) {
    // The group sync is skipped when the current index names no part of the component handed in.
    if (doc.currentPart >= 0 && static_cast<std::size_t>(doc.currentPart) < component.size()) {
      SyncSectionGroup(component, static_cast<std::size_t>(doc.currentPart));
    }
  };
  hooks.modified = [&doc, window = doc.undoHooks.modified] {
    MarkLibraryModified(doc);
    if (window) window();
  };
  // Undo and redo keep the current part index, but the restored component may have fewer parts:
  // the panels refreshed next must find the index in range.
  hooks.restored = [&doc, window = doc.undoHooks.restored] {
    const auto parts = static_cast<std::int32_t>(doc.current.size());
    // With index 2 and a restored component of two parts, the index becomes 1. With no parts it
    // becomes -1 here and the next line raises it to 0, so it is never negative when the window's
    // callback runs.
    if (doc.currentPart >= parts) doc.currentPart = parts - 1;
    if (doc.currentPart < 0) doc.currentPart = 0;
    if (window) window();
  };
  return hooks;
}

}  // namespace

void MarkLibraryModified(ComponentDocument& doc) {
  // The flag changes before the callback, which can therefore read the new state. The callback is
  // optional, and calling an empty std::function would throw.
  doc.saved = false;
  if (doc.savedChanged) doc.savedChanged();
}

void MarkLibrarySaved(ComponentDocument& doc) {
  doc.saved = true;
  if (doc.savedChanged) doc.savedChanged();
}

void RestartComponentUndo(ComponentDocument& doc) {
  libedit::RestartItemUndo(doc.undo, doc.current, Hooks(doc));
}

void RetakeComponentSnapshot(ComponentDocument& doc) {
  libedit::RetakeItemSnapshot(doc.undo, doc.current, Hooks(doc));
}

void PushItemSnapshot(ComponentDocument& doc) {
  libedit::PushItemSnapshot(doc.undo, doc.current, Hooks(doc));
}

void PushTypingSnapshot(ComponentDocument& doc, std::int32_t box) {
  libedit::PushTypingSnapshot(doc.undo, doc.current, Hooks(doc), box);
}

namespace {
// Two states of the working component that differ in nothing but the selection.
bool SameBesidesSelection(const TRecAr& a, const TRecAr& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Whole parts are copied so that the selected flags can be cleared without touching either
    // state. Two states where only pin 3's selection differs compare equal, while any other
    // difference that the part's == sees makes them unequal.
    TERecord x = a[i], y = b[i];
    for (TECont& p : x.pins) p.selected = false;
    for (TECont& p : y.pins) p.selected = false;
    for (TPShape& s : x.shapes) s.selected = false;
    for (TPShape& s : y.shapes) s.selected = false;
    if (!(x == y)) return false;
  }
  return true;
}
}  // namespace

bool PushEditSnapshot(ComponentDocument& doc) {
  return libedit::PushItemSnapshotIfChanged(doc.undo, doc.current, Hooks(doc),
                                            SameBesidesSelection);
}

bool PushTypingEdit(ComponentDocument& doc, std::int32_t box) {
  const bool pushed = libedit::PushTypingSnapshotIfChanged(doc.undo, doc.current, Hooks(doc), box,
                                                           SameBesidesSelection);
  // What was typed is an edit of the component it was typed for: it goes into the library with
  // its step, the freshly chosen copy too, so that another component chosen next keeps it.
  doc.skipCommit = false;
  // Runs whether or not a step was pushed, so the returned value tells only about the undo step.
  CommitCurrentComponent(doc);
  return pushed;
}

bool UndoItemSnapshot(ComponentDocument& doc) {
  return libedit::UndoItemSnapshot(doc.undo, doc.current, Hooks(doc));
}

bool RedoItemSnapshot(ComponentDocument& doc) {
  return libedit::RedoItemSnapshot(doc.undo, doc.current, Hooks(doc));
}

bool CanUndoItem(const ComponentDocument& doc) { return libedit::CanUndoItem(doc.undo); }
bool CanRedoItem(const ComponentDocument& doc) { return libedit::CanRedoItem(doc.undo); }

void ClearPartSelection(TERecord& part) {
  for (TECont& pin : part.pins) {
    if (pin.used) pin.selected = false;
  }
  for (TPShape& s : part.shapes) {
    if (s.used) s.selected = false;
  }
}

void ClipClear(TClipBoard& clip) {
  clip.pins.clear();
  clip.shapes.clear();
}

bool ClipHasContent(const TClipBoard& clip) { return !clip.pins.empty() || !clip.shapes.empty(); }

void ClipCopyPin(ComponentDocument& doc, std::int32_t pinIndex) {
  const TERecord* part = CurrentPart(doc);
  // An index outside the part is ignored. Whether the pin is live is not tested here;
  // CopySelectionToClipboard does that before calling.
  if (part == nullptr || pinIndex < 0 || static_cast<std::size_t>(pinIndex) >= part->pins.size()) {
    return;
  }
  common::CopyECont(doc.clipboard.pins.emplace_back(),
                    part->pins[static_cast<std::size_t>(pinIndex)]);
}

void ClipCopyShape(ComponentDocument& doc, std::int32_t shapeIndex) {
  const TERecord* part = CurrentPart(doc);
  if (part == nullptr || shapeIndex < 0 ||
      static_cast<std::size_t>(shapeIndex) >= part->shapes.size()) {
    return;
  }
  common::CopyPShape(doc.clipboard.shapes.emplace_back(),
                     part->shapes[static_cast<std::size_t>(shapeIndex)]);
}

bool ClipPaste(ComponentDocument& doc, double dx, double dy, bool gridOn, double gridStep) {
  TERecord* part = CurrentPart(doc);
  if (part == nullptr || !ClipHasContent(doc.clipboard)) return false;
  dx = libedit::PasteOffset(dx, gridOn, gridStep);
  dy = libedit::PasteOffset(dy, gridOn, gridStep);
  const std::int32_t layer = NewLayer(doc, *part);
  for (const TECont& src : doc.clipboard.pins) {
    const std::int32_t slot = NewPinSlot(*part);
    // The reference is taken only after NewPinSlot, which may append to the vector and so move its
    // elements.
    TECont& pin = part->pins[static_cast<std::size_t>(slot)];
    common::CopyECont(pin, src);
    // Only the pasted copy is moved. The clipboard keeps its coordinates, so a second paste with
    // the same offset lands in the same place.
    MovePin(pin, dx, dy);
    AddLayerPin(part->layers[static_cast<std::size_t>(layer)], slot);
  }
  for (const TPShape& src : doc.clipboard.shapes) {
    const std::int32_t slot = NewShapeSlot(*part);
    TPShape& shape = part->shapes[static_cast<std::size_t>(slot)];
    common::CopyPShape(shape, src);
    MoveShape(shape, dx, dy);
    AddLayerShape(part->layers[static_cast<std::size_t>(layer)], slot);
  }
  // A copied pin may have been freed: it holds its slot's place only while live.
  PruneLayers(*part);
  return true;
}

void CopySelectionToClipboard(ComponentDocument& doc) {
  // Emptied before anything else is checked, so copying with nothing selected leaves an empty
  // clipboard.
  ClipClear(doc.clipboard);
  const TERecord* part = CurrentPart(doc);
  if (part == nullptr) return;
  for (std::size_t i = 0; i < part->pins.size(); ++i) {
    if (part->pins[i].used && part->pins[i].selected) {
      ClipCopyPin(doc, static_cast<std::int32_t>(i));
    }
  }
  for (std::size_t i = 0; i < part->shapes.size(); ++i) {
    if (part->shapes[i].used && part->shapes[i].selected) {
      ClipCopyShape(doc, static_cast<std::int32_t>(i));
    }
  }
}

void DeleteSelectedObjects(ComponentDocument& doc) {
  TERecord* part = CurrentPart(doc);
  if (part == nullptr) return;
  for (TECont& pin : part->pins) {
    if (pin.selected) DeletePin(pin);
  }
  for (TPShape& s : part->shapes) {
    if (s.selected) ClearShape(s);
  }
  // Has to follow both loops, since it drops the layers' references to the objects just deleted.
  PruneLayers(*part);
}

void CutSelectionToClipboard(ComponentDocument& doc) {
  // The copy comes first because it takes only live objects, and the deletion would leave it
  // nothing to find.
  CopySelectionToClipboard(doc);
  DeleteSelectedObjects(doc);
}

bool PasteCommand(ComponentDocument& doc, bool gridOn, double gridStep) {
  TERecord* part = CurrentPart(doc);
  // Tested before the selection is cleared, so a paste with an empty clipboard leaves the
  // selection as it was.
  if (part == nullptr || !ClipHasContent(doc.clipboard)) return false;
  ClearPartSelection(*part);
  ClipPaste(doc, 10.0, 10.0, gridOn, gridStep);
  PushItemSnapshot(doc);
  return true;
}

}  // namespace symbols
