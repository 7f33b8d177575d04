#pragma once
#include <cstdint>

#include "symbols/model/component.h"

namespace symbols {

// ---- Library state ------------------------------------------------------------------------

// saved := false / true, then the window's savedChanged hook.
void MarkLibraryModified(ComponentDocument& doc);
void MarkLibrarySaved(ComponentDocument& doc);

// ---- Undo ---------------------------------------------------------------------------------
// One stack of whole copies of the working component (libedit's snapshot stack): the current
// part is copied into its group of identical parts before each snapshot, every push marks the
// library modified, and the current part index is left alone by undo and redo.

// The working component became current: the stack restarts with it as the first snapshot.
void RestartComponentUndo(ComponentDocument& doc);
void PushItemSnapshot(ComponentDocument& doc);
// The working component was changed by what is no step of its own (a save that centres it): the
// step it matches takes it again.
void RetakeComponentSnapshot(ComponentDocument& doc);
// Typing in a box of the properties panel: one step per edit of that box (libedit's rule).
void PushTypingSnapshot(ComponentDocument& doc, std::int32_t box);
// The snapshot of an edit: pushed only when the component differs from the snapshot it matches
// in more than the selection. True when it pushed.
bool PushEditSnapshot(ComponentDocument& doc);
// Typing in a box of a window that applies it at once: one step per edit of that box, pushed as
// soon as the component differs in more than the selection, and the component written back to
// the library. True when it pushed.
bool PushTypingEdit(ComponentDocument& doc, std::int32_t box);
bool UndoItemSnapshot(ComponentDocument& doc);
bool RedoItemSnapshot(ComponentDocument& doc);
bool CanUndoItem(const ComponentDocument& doc);
bool CanRedoItem(const ComponentDocument& doc);

// ---- Selection and clipboard --------------------------------------------------------------

void ClearPartSelection(TERecord& part);
void ClipClear(TClipBoard& clip);
bool ClipHasContent(const TClipBoard& clip);
// Appends a copy of that pin (shape) of the current part; an index naming none adds nothing.
void ClipCopyPin(ComponentDocument& doc, std::int32_t pinIndex);
void ClipCopyShape(ComponentDocument& doc, std::int32_t shapeIndex);
// Adds copies of everything on the clipboard to the current part in a new layer, moved by
// (dx, dy), in whole grid steps while the grid is on (a step of 0 or below counts as 0.1).
// False, and nothing changes, when the clipboard is empty or there is no current part.
bool ClipPaste(ComponentDocument& doc, double dx, double dy, bool gridOn, double gridStep);
// The clipboard := the live selected pins, then the live selected shapes, of the current part.
void CopySelectionToClipboard(ComponentDocument& doc);
// Frees every selected pin and shape of the current part, then drops their layer entries.
void DeleteSelectedObjects(ComponentDocument& doc);
void CutSelectionToClipboard(ComponentDocument& doc);
// The Paste command: selection cleared, the clipboard pasted 10 units away, one snapshot.
// False, and nothing pushed, with an empty clipboard.
bool PasteCommand(ComponentDocument& doc, bool gridOn, double gridStep);

}  // namespace symbols
