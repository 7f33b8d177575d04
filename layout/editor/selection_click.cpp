/*
 * Turns what the pointer hovers over into selection changes on the board. Both entry points gather
 * the hovered objects as pointers to their selected flags plus group numbers, change the flags
 * through those pointers, then pass the result on to each object's group. A left click follows the
 * current tool's rules and repaints when something changed; a right press ignores those rules and
 * does not repaint.
 */
#include "layout/editor/selection_click.h"

#include <cstddef>

#include "layout/board/groups.h"
#include "layout/editor/pointer_common.h"

namespace layout {
namespace {

// One hovered object: its selected flag and its group.
struct THovered {
  // Points into the board's own record, so the list holds only until one of the record vectors is
  // resized.
  bool* selected = nullptr;
  std::int32_t group = -1;
};

// The objects under the pointer that a click of the current tool may select.
std::vector<THovered> HoveredObjects(TEditorContext& ctx, bool anyTool) {
  Board& b = ctx.Model;
  const THoverState& h = ctx.State.Hover;
  // Without this flag a click can still pick a net by its trace, the one test below that does not
  // ask for it.
  const bool early = anyTool || RulesOf(ctx).clicksAll;
  std::vector<THovered> out;
  if (early && h.HoverPad < 0 && ValidIndex(b.BoardComponents.size(), h.HoverComponent)) {
    TComponent& c = b.BoardComponents[static_cast<std::size_t>(h.HoverComponent)];
    out.push_back({&c.selected, c.group});
  }
  if (h.HoverChain >= 0 && ValidIndex(b.BoardNets.size(), h.HoverNet)) {
    TNet& n = b.BoardNets[static_cast<std::size_t>(h.HoverNet)];
    out.push_back({&n.selected, n.group});
  }
  if (early && ValidIndex(b.BoardShapes.size(), h.HoverShape)) {
    TPShape& s = b.BoardShapes[static_cast<std::size_t>(h.HoverShape)];
    out.push_back({&s.selected, s.group});
  }
  if (early && ValidIndex(b.BoardTables.size(), h.HoverTable)) {
    TPTable& t = b.BoardTables[static_cast<std::size_t>(h.HoverTable)];
    // A click passes over a table that has a selected column; a right press takes it anyway.
    if (anyTool || t.selectedColumn == -1) out.push_back({&t.selected, t.group});
  }
  if (early && ValidIndex(b.BoardPlanes.size(), h.HoverPlane)) {
    TPlane& p = b.BoardPlanes[static_cast<std::size_t>(h.HoverPlane)];
    out.push_back({&p.selected, p.group});
  }
  return out;
}

void FollowGroup(Board& b, std::int32_t group, bool selected) {
  if (!ValidIndex(b.BoardGroups.size(), group)) return;
  TGroup& g = b.BoardGroups[static_cast<std::size_t>(group)];
  g.selected = selected;
  SelectGroup(b, g);
}

// Whether any record was deselected.
template <class Records>
bool DeselectAllBut(Records& records, const std::vector<THovered>& keep) {
  bool changed = false;
  for (auto& r : records) {
    bool kept = false;
    // Records are told apart by the address of their flag, so a hovered one matches only itself.
    for (const THovered& k : keep) kept = kept || k.selected == &r.selected;
    if (!kept && r.selected) {
      r.selected = false;
      changed = true;
    }
  }
  return changed;
}

}  // namespace

void ClickSelect(TEditorContext& ctx, bool shift) {
  Board& b = ctx.Model;
  std::vector<THovered> hovered = HoveredObjects(ctx, false);
  bool alreadySelected = false;
  bool changed = false;
  for (THovered& o : hovered) {
    if (!*o.selected) {
      *o.selected = changed = true;
    } else {
      alreadySelected = true;
      if (shift) {
        *o.selected = false;
        changed = true;
      }
    }
  }
  // A press on empty space without Shift also gets here, as an empty list leaves alreadySelected
  // false, and clears the whole selection.
  if (!shift && !alreadySelected) {
    // The call stands left of ||, or an earlier change would short-circuit it and leave these
    // records selected.
    changed = DeselectAllBut(b.BoardComponents, hovered) || changed;
    changed = DeselectAllBut(b.BoardNets, hovered) || changed;
    changed = DeselectAllBut(b.BoardShapes, hovered) || changed;
    changed = DeselectAllBut(b.BoardTables, hovered) || changed;
    changed = DeselectAllBut(b.BoardPlanes, hovered) || changed;
    for (TGroup& g : b.BoardGroups) {
      changed = g.selected || changed;
      g.selected = false;
    }
    changed = b.BoardOutline.selected || changed;
    b.BoardOutline.selected = false;
  }
  // Must run after the clearing above, which also reset the hovered objects' groups and their
  // other members; this sets them again.
  for (const THovered& o : hovered)
    if (o.group >= 0) FollowGroup(b, o.group, *o.selected);
  // The selection is shown as it now is before the press goes on: a figure or the meter, begun
  // after it, draws its marks over this picture, which would otherwise keep what was selected.
  if (changed && HasCanvas(ctx)) RepaintNow(ctx);
}

void SelectHoveredObjects(TEditorContext& ctx) {
  for (THovered& o : HoveredObjects(ctx, true)) {
    *o.selected = true;
    if (o.group >= 0) FollowGroup(ctx.Model, o.group, true);
  }
}

}  // namespace layout
