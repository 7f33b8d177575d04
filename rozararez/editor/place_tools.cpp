#include "rozararez/editor/place_tools.h"

#include <utility>

#include "rozararez/model/pins.h"

namespace rozararez {
namespace {

// Changing the chosen tool records nothing: the select tool and a placement answer a cancel with
// None, so this host is never asked for a snapshot.
class TNoPlacementSnapshots : public edit::TToolHost {
 public:
  void PushSnapshot() override {}
  void RestoreSnapshot() override {}
};

// The chosen tool at the bottom of the stack replaced; the gestures over it stay.
void ChooseBottomTool(TEditorState& s, std::unique_ptr<TSelectTool> tool) {
  if (s.Tools.Current() == nullptr) {
    s.Tools.Push(std::move(tool));
    return;
  }
  TNoPlacementSnapshots none;
  s.Tools.Replace(none, std::move(tool));
}

// The placement at the bottom of the stack, made when there is none.
TPlacementTool& PlacementTool(TEditorState& s) {
  if (auto* place = dynamic_cast<TPlacementTool*>(s.Tools.Current())) return *place;
  auto tool = std::make_unique<TPlacementTool>();
  TPlacementTool& place = *tool;
  ChooseBottomTool(s, std::move(tool));
  return place;
}

}  // namespace

TPlacementTool* Placement(const TEditorState& s) {
  return dynamic_cast<TPlacementTool*>(s.Tools.Current());
}

const TPlacementState& PlacementOf(const TEditorState& s) {
  static const TPlacementState kNothing;
  const TPlacementTool* place = Placement(s);
  return place != nullptr ? place->Place : kNothing;
}

bool GhostShown(const TEditorState& s) {
  const TPlacementTool* place = Placement(s);
  return place != nullptr && place->GhostShown;
}

std::int32_t PlaceRotation(const TEditorState& s) {
  const TPlacementTool* place = Placement(s);
  return place != nullptr ? place->Rotation : 0;
}

bool Placing(const TEditorState& s) {
  return s.ToolState == tsPlaceComponent && Placement(s) != nullptr;
}

TPlacementTool& BeginPlacement(TEditorState& s, TPlacementState what) {
  // A ghost still drawn keeps its point: the next move takes it away there.
  TPlacementTool& place = PlacementTool(s);
  place.Place = std::move(what);
  place.GhostShown = false;
  place.Rotation = 0;
  s.ToolState = tsPlaceComponent;
  return place;
}

TPlacementTool& BeginBomPlacement(TEditorState& s, std::vector<sheets::TTable> tables) {
  TPlacementTool& place = PlacementTool(s);
  place.BomTables = std::move(tables);
  s.ToolState = tsBomTables;
  return place;
}

void FollowPlacement(TEditorState& s) {
  const bool placing = s.ToolState == tsPlaceComponent || s.ToolState == tsBomTables;
  TPlacementTool* place = Placement(s);
  if (placing && place == nullptr) {
    PlacementTool(s);
  } else if (!placing && place != nullptr && !place->GhostShown) {
    ChooseBottomTool(s, std::make_unique<TSelectTool>());
  }
}

void DrawPlacementGhost(const TEditorState& state, TView& v, TSnapGrid& grid,
                        double netLineWidth) {
  const TPlacementTool* place = Placement(state);
  if (place == nullptr) return;
  const TDPoint at = place->Ghost;
  const common::TRecAr& parts = place->Place.PlaceSections;
  if (parts.empty()) {
    DrawPartGhost(place->Place.PlacePart, v, grid, at.x, at.y, netLineWidth);
    return;
  }
  // The sections stacked as they are placed.
  double o = 0.0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    DrawPartGhost(parts[i], v, grid, at.x, at.y + o, netLineWidth);
    if (i + 1 < parts.size()) o += SectionGap(parts[i].height, parts[i + 1].height);
  }
}

void DrawPlacementGhost(TPointerContext& ctx) {
  if (!HasCanvas(ctx)) return;
  DrawPlacementGhost(ctx.Ed.State, ctx.Ed.View.MainView, ctx.Ed.View.SchGrid,
                     ctx.Ed.Options.NetLineWidth);
}

void MovePlacementGhost(TPointerContext& ctx, double x, double y) {
  TPlacementTool* place = Placement(ctx.Ed.State);
  if (place == nullptr) return;
  if (place->GhostShown) DrawPlacementGhost(ctx);
  place->Ghost = {x, y};
  DrawPlacementGhost(ctx);
  place->GhostShown = HasCanvas(ctx);
  ctx.Ed.View.Flags.RepaintDue = false;
}

void TurnPlacedParts(TPointerContext& ctx) {
  TPlacementTool* place = Placement(ctx.Ed.State);
  if (place == nullptr) return;
  DrawPlacementGhost(ctx);
  TPlacementState& p = place->Place;
  if (p.PlaceSections.empty()) {
    RotatePart(p.PlacePart);
  } else {
    for (common::TERecord& part : p.PlaceSections) RotatePart(part);
  }
  place->Rotation = place->Rotation + 1 > 3 ? 0 : place->Rotation + 1;
  DrawPlacementGhost(ctx);
}

}  // namespace rozararez
