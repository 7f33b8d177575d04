#pragma once
#include <cstdint>
#include <vector>

#include "common/libedit/undo.h"
#include "patterns/model/model.h"

namespace patterns {

// The pattern editor's undo stack: whole copies of the current pattern (libedit's snapshot
// stack). Snapshot 0 is the pattern as it became current, so an undo never empties it.
using PatternUndo = libedit::TUndoRedo<TComRecord>;
using PatternUndoHooks = libedit::UndoHooks<TComRecord>;

// The current pattern became current (selected, opened, imported): the stack restarts with it.
void RestartPatternUndo(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& hooks = {});

// The editor's clipboard: copies of pads, graphic items and mounting holes; it outlives the
// change of pattern. Its graphic items hold world units, not fractions of the body they came
// from, so that a copy pasted into a pattern of another size keeps its size.
struct TClipBoard {
  std::vector<TContact> pads;
  std::vector<TComShape> shapes;
  std::vector<TComHole> holes;
};

void ClipClear(TClipBoard& clip);
bool ClipHasContent(const TClipBoard& clip);
// Append a copy of that object of the current pattern; an index naming no slot adds nothing.
void ClipCopyPad(const PatternDocument& doc, TClipBoard& clip, std::int32_t index);
void ClipCopyShape(const PatternDocument& doc, TClipBoard& clip, std::int32_t index);
void ClipCopyHole(const PatternDocument& doc, TClipBoard& clip, std::int32_t index);
// Adds copies of everything on the clipboard to the current pattern in a new layer, moved by
// (dx, dy) (graphic items turned into fractions of the current body size first), in whole grid
// steps while the grid is on (a step of 0 or below counts as 0.1). Every pasted pad is numbered
// by its slot. False, and nothing changes, with an empty clipboard.
bool ClipPaste(PatternDocument& doc, const TClipBoard& clip, double dx, double dy, bool gridOn,
               double gridStep);
// The clipboard := every selected live pad, graphic item and mounting hole, in index order.
void CopySelection(const PatternDocument& doc, TClipBoard& clip);
// Deletes every selected live pad, graphic item and mounting hole and drops their layer entries.
void DeleteSelection(PatternDocument& doc);
// Clears the selection of every object of the current pattern.
void ClearPatternSelection(PatternDocument& doc);

}  // namespace patterns
