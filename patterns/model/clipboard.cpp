/*
 * Moves pads, graphic items and holes between the current pattern and a clipboard, and deletes or
 * unmarks what is selected there. Copying turns graphic items from fractions of the body into
 * world units, and pasting turns them back with the body of the receiving pattern. Objects die in
 * place, by a flag or number in their slot, and layers refer to them by slot index. Pasting and
 * deleting therefore end by pruning the layers, and neither pushes an undo snapshot itself.
 */
#include "patterns/model/clipboard.h"

#include "common/libedit/paste.h"

namespace patterns {
namespace {

// Slots 1 .. last - 1: the ones that may hold an object.
template <typename T, typename F>
void ForEachSlot(std::vector<T>& v, F f) {
  // Written as i + 1 < size so that an empty vector cannot wrap the unsigned size; a vector of 5
  // visits slots 1, 2 and 3.
  for (std::size_t i = 1; i + 1 < v.size(); ++i) f(i, v[i]);
}

}  // namespace

void RestartPatternUndo(PatternDocument& doc, PatternUndo& undo, const PatternUndoHooks& hooks) {
  libedit::RestartItemUndo(undo, doc.current, hooks);
  // These records name undo steps by index, so after a restart they would match unrelated new
  // steps.
  doc.placementPadSteps.clear();
}

void ClipClear(TClipBoard& clip) {
  clip.pads.clear();
  clip.shapes.clear();
  clip.holes.clear();
}

bool ClipHasContent(const TClipBoard& clip) {
  return !clip.pads.empty() || !clip.shapes.empty() || !clip.holes.empty();
}

void ClipCopyPad(const PatternDocument& doc, TClipBoard& clip, std::int32_t index) {
  if (InRange(doc.current.pads, index)) {
    clip.pads.push_back(doc.current.pads[static_cast<std::size_t>(index)]);
  }
}

void ClipCopyShape(const PatternDocument& doc, TClipBoard& clip, std::int32_t index) {
  if (InRange(doc.current.shapes, index)) {
    const TComRecord& p = doc.current;
    TComShape& copy = clip.shapes.emplace_back(p.shapes[static_cast<std::size_t>(index)]);
    // Scaling to a body of 1 by 1 gives world units: x1 = 0.5 on a body 10 wide is stored as 5.
    common::RescaleShape(copy, p.bodyWidth, p.bodyHeight, 1.0, 1.0);
  }
}

void ClipCopyHole(const PatternDocument& doc, TClipBoard& clip, std::int32_t index) {
  if (InRange(doc.current.holes, index)) {
    clip.holes.push_back(doc.current.holes[static_cast<std::size_t>(index)]);
  }
}

bool ClipPaste(PatternDocument& doc, const TClipBoard& clip, double dx, double dy, bool gridOn,
               double gridStep) {
  if (!ClipHasContent(clip)) return false;
  // Rounded once for the whole paste, so the pasted objects keep their arrangement.
  dx = libedit::PasteOffset(dx, gridOn, gridStep);
  dy = libedit::PasteOffset(dy, gridOn, gridStep);
  TComRecord& p = doc.current;
  const auto layer = static_cast<std::size_t>(NewLayer(doc));
  for (const TContact& src : clip.pads) {
    const std::int32_t slot = FindFreePadSlot(p);
    TContact& pad = p.pads[static_cast<std::size_t>(slot)];
    pad = src;
    pad.x += dx;
    pad.y += dy;
    // The assignment brought along the number of the slot the pad was copied from, or -1 from a
    // deleted pad.
    pad.number = slot;
    AddPadToLayer(p.layers[layer], slot);
  }
  for (const TComShape& src : clip.shapes) {
    const std::int32_t slot = FindFreeShapeSlot(p);
    TComShape& shape = p.shapes[static_cast<std::size_t>(slot)];
    shape = src;
    // Back to fractions before the move, which takes the body size to convert dx and dy: a stored
    // 5 on a body 20 wide becomes 0.25.
    common::RescaleShape(shape, 1.0, 1.0, p.bodyWidth, p.bodyHeight);
    common::MoveShapeBy(shape, dx, dy, p.bodyWidth, p.bodyHeight);
    AddShapeToLayer(p.layers[layer], slot);
  }
  for (const TComHole& src : clip.holes) {
    const std::int32_t slot = FindFreeHoleSlot(p);
    TComHole& hole = p.holes[static_cast<std::size_t>(slot)];
    hole = src;
    hole.x += dx;
    hole.y += dy;
    AddHoleToLayer(p.layers[layer], slot);
  }
  // A copied shape or hole that was not live holds no slot: its entry would name nothing.
  PruneLayers(p);
  return true;
}

void CopySelection(const PatternDocument& doc, TClipBoard& clip) {
  // Happens even when nothing is selected, so the earlier contents are lost then too.
  ClipClear(clip);
  const TComRecord& p = doc.current;
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) {
    if (common::IsLivePad(p.pads, i) && p.pads[i].mark) {
      clip.pads.push_back(p.pads[i]);
    }
  }
  for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i) {
    if (p.shapes[i].kind >= 1 && p.shapes[i].selected) {
      // Graphic items need the conversion to world units; pads and holes already hold them and are
      // copied directly.
      ClipCopyShape(doc, clip, static_cast<std::int32_t>(i));
    }
  }
  for (std::size_t i = 1; i + 1 < p.holes.size(); ++i) {
    if (p.holes[i].live && p.holes[i].selected) clip.holes.push_back(p.holes[i]);
  }
}

void DeleteSelection(PatternDocument& doc) {
  TComRecord& p = doc.current;
  ForEachSlot(p.pads, [&](std::size_t i, TContact& pad) {
    // No slot has index -1, so the pad is dead, while the vector keeps its length and the indexes
    // held by layers still name the same objects.
    if (common::IsLivePad(p.pads, i) && pad.mark) pad.number = -1;
  });
  ForEachSlot(p.shapes, [](std::size_t, TComShape& s) {
    if (s.kind >= 1 && s.selected) s.kind = -1;
  });
  ForEachSlot(p.holes, [](std::size_t, TComHole& h) {
    if (h.live && h.selected) h.live = false;
  });
  PruneLayers(p);
}

// Dead slots keep their old flags; the copy and delete passes test for a live object before they
// look at its mark.
void ClearPatternSelection(PatternDocument& doc) {
  TComRecord& p = doc.current;
  ForEachSlot(p.pads, [&](std::size_t i, TContact& pad) {
    if (common::IsLivePad(p.pads, i)) pad.mark = false;
  });
  ForEachSlot(p.shapes, [](std::size_t, TComShape& s) {
    if (s.kind >= 1) s.selected = false;
  });
  ForEachSlot(p.holes, [](std::size_t, TComHole& h) {
    if (h.live) h.selected = false;
  });
}

}  // namespace patterns
