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
void ChooseBottomTool(TEditor& e, std::unique_ptr<TSelectTool> tool) {
  TNoPlacementSnapshots none;
  e.Tools().Replace(none, std::move(tool));
}

// The placement at the bottom of the stack, made when there is none.
TPlacementTool& PlacementTool(TEditor& e) {
  if (TPlacementTool* place = Placement(e)) return *place;
  auto tool = std::make_unique<TPlacementTool>();
  TPlacementTool& place = *tool;
  ChooseBottomTool(e, std::move(tool));
  return place;
}

}  // namespace

TPlacementTool* Placement(const TEditor& e) {
  return dynamic_cast<TPlacementTool*>(e.Stack().Current());
}

const TPlacementState& PlacementOf(const TEditor& e) {
  static const TPlacementState kNothing;
  const TPlacementTool* place = Placement(e);
  return place != nullptr ? place->Place : kNothing;
}

bool GhostShown(const TEditor& e) {
  const TPlacementTool* place = Placement(e);
  return place != nullptr && place->GhostShown;
}

std::int32_t PlaceRotation(const TEditor& e) {
  const TPlacementTool* place = Placement(e);
  return place != nullptr ? place->Rotation : 0;
}

bool Placing(const TEditor& e) {
  return e.State().ToolState == tsPlaceComponent && Placement(e) != nullptr;
}

TPlacementTool& BeginPlacement(TEditor& e, TPlacementState what) {
  // A ghost still drawn keeps its point: the next move takes it away there.
  TPlacementTool& place = PlacementTool(e);
  place.Place = std::move(what);
  place.GhostShown = false;
  place.Rotation = 0;
  e.State().ToolState = tsPlaceComponent;
  return place;
}

TPlacementTool& BeginBomPlacement(TEditor& e, std::vector<sheets::TTable> tables) {
  TPlacementTool& place = PlacementTool(e);
  place.BomTables = std::move(tables);
  e.State().ToolState = tsBomTables;
  return place;
}

void FollowPlacement(TEditor& e) {
  const TEditorState& s = e.State();
  const bool placing = s.ToolState == tsPlaceComponent || s.ToolState == tsBomTables;
  TPlacementTool* place = Placement(e);
  if (placing && place == nullptr) {
    PlacementTool(e);
  } else if (!placing && place != nullptr && !place->GhostShown) {
    ChooseBottomTool(e, std::make_unique<TSelectTool>());
  }
}

void DrawPlacementGhost(const TEditor& e, TView& v, TSnapGrid& grid,
                        double netLineWidth) {
  const TPlacementTool* place = Placement(e);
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
  DrawPlacementGhost(*ctx.Editor, ctx.Ed.View.MainView, ctx.Ed.View.SchGrid,
                     ctx.Ed.Options.NetLineWidth);
}

void MovePlacementGhost(TPointerContext& ctx, double x, double y) {
  TPlacementTool* place = Placement(*ctx.Editor);
  if (place == nullptr) return;
  if (place->GhostShown) DrawPlacementGhost(ctx);
  place->Ghost = {x, y};
  DrawPlacementGhost(ctx);
  place->GhostShown = HasCanvas(ctx);
  ctx.Ed.View.Flags.RepaintDue = false;
}

void TurnPlacedParts(TPointerContext& ctx) {
  TPlacementTool* place = Placement(*ctx.Editor);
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
