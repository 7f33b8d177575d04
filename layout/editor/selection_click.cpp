#include "layout/editor/selection_click.h"

#include <cstddef>

#include "layout/board/groups.h"
#include "layout/editor/pointer_common.h"

namespace layout {
namespace {

// One hovered object: its selected flag and its group.
struct THovered {
  bool* selected = nullptr;
  std::int32_t group = -1;
};

// The objects under the pointer that a click of the current tool may select.
std::vector<THovered> HoveredObjects(TEditorContext& ctx, bool anyTool) {
  Board& b = ctx.Model;
  const THoverState& h = ctx.State.Hover;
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

template <class Records>
void DeselectAllBut(Records& records, const std::vector<THovered>& keep) {
  for (auto& r : records) {
    bool kept = false;
    for (const THovered& k : keep) kept = kept || k.selected == &r.selected;
    if (!kept) r.selected = false;
  }
}

}  // namespace

void ClickSelect(TEditorContext& ctx, bool shift) {
  Board& b = ctx.Model;
  std::vector<THovered> hovered = HoveredObjects(ctx, false);
  bool alreadySelected = false;
  for (THovered& o : hovered) {
    if (!*o.selected) {
      *o.selected = true;
    } else {
      alreadySelected = true;
      if (shift) *o.selected = false;
    }
  }
  if (!shift && !alreadySelected) {
    DeselectAllBut(b.BoardComponents, hovered);
    DeselectAllBut(b.BoardNets, hovered);
    DeselectAllBut(b.BoardShapes, hovered);
    DeselectAllBut(b.BoardTables, hovered);
    DeselectAllBut(b.BoardPlanes, hovered);
    for (TGroup& g : b.BoardGroups) g.selected = false;
    b.BoardOutline.selected = false;
  }
  for (const THovered& o : hovered)
    if (o.group >= 0) FollowGroup(b, o.group, *o.selected);
}

void SelectHoveredObjects(TEditorContext& ctx) {
  for (THovered& o : HoveredObjects(ctx, true)) {
    *o.selected = true;
    if (o.group >= 0) FollowGroup(ctx.Model, o.group, true);
  }
}

}  // namespace layout
