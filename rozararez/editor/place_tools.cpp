#include "rozararez/editor/place_tools.h"

#include <utility>

#include "rozararez/editor/bom_place.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/elements.h"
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

// The chosen tool at the bottom of the stack replaced; the gestures over it stay. A ghost on the
// screen goes with the tool it belonged to.
template <class Tool>
Tool& ChooseBottomTool(TEditor& e, std::unique_ptr<Tool> tool) {
  TNoPlacementSnapshots none;
  Tool& chosen = *tool;
  // The button chosen and its kind go on with the tool that now stands for them.
  chosen.SetButton(e.Tool());
  chosen.SetKind(e.ToolKind());
  e.Tools().Replace(none, std::move(tool));
  return chosen;
}

// A fresh placement at the bottom of the stack: tool 1's shows a ghost, tool 9's none.
TPlacementTool& NewPlacement(TEditor& e, bool ghost) {
  return ChooseBottomTool(e, std::make_unique<TPlacementTool>(e, ghost));
}

// Tool 1 back to the select tool: the library or the part to place is gone.
void StopPlacing(TPointerContext& ctx) {
  ctx.Editor->ChooseTool(ctSelect);
  ctx.Ed.Host.SetCursor(TCursor::crDefault);
  ctx.Pointer.ReleaseToolButtons();
  ctx.Ed.View.Flags.RedrawFlag = true;
}

// The library placing reads and its current component, checked: a library emptied since the
// component was chosen leaves nothing to read.
const common::TRecAr* PlacedComponent(TPointerContext& ctx, const common::TELibrary*& lib) {
  const TPlacementState& p = PlacementOf(*ctx.Editor);
  lib = p.PlaceFromDialog ? &p.PlaceLibrary : ctx.Settings.PanelLibrary;
  if (lib == nullptr || !ValidIndex(lib->components.size(), lib->currentComponent)) return nullptr;
  const common::TRecAr& parts = lib->components[static_cast<std::size_t>(lib->currentComponent)];
  return parts.empty() ? nullptr : &parts;
}

bool PlaceComponent(TPointerContext& ctx, double x, double y) {
  const common::TELibrary* lib = nullptr;
  const common::TRecAr* parts = PlacedComponent(ctx, lib);
  const TPlacementState& what = PlacementOf(*ctx.Editor);
  const bool all = !what.PlaceSections.empty();
  if (parts == nullptr || (!all && !ValidIndex(parts->size(), what.PlacePartIndex))) {
    StopPlacing(ctx);
    return false;
  }
  Schematic& doc = ctx.Ed.Model;
  TPlaceSettings place{PlaceRotation(*ctx.Editor), ctx.Ed.Options.AutoPowerGround};
  bool placed = false;
  if (all) {
    // The sections of one package come without the automatic power-and-ground section.
    place.AutoPowerGround = false;
    double offset = 0.0;
    for (std::size_t i = 0; i < parts->size(); ++i) {
      placed |= NewElement(doc, *lib, lib->currentComponent, static_cast<int>(i), x, y + offset,
                           ctx.Ed.Options, ctx.Ed.View.SchGrid, place) >= 0;
      if (i + 1 < parts->size()) offset += SectionGap((*parts)[i].height, (*parts)[i + 1].height);
    }
  } else {
    placed = NewElement(doc, *lib, lib->currentComponent, what.PlacePartIndex, x, y,
                        ctx.Ed.Options, ctx.Ed.View.SchGrid, place) >= 0;
  }
  if (!placed) {
    StopPlacing(ctx);
    return false;
  }
  ConnectPinsByName(doc);
  UpdateConnectivity(doc, ctx.Ed.Options);
  ctx.Ed.View.Flags.RedrawFlag = true;
  return true;
}

}  // namespace

TPlacementTool::TPlacementTool(TEditor& e, bool ghost)
    : edit::TPlaceTool(e, e, edit::TPlaceRules{ghost, false}),
      TChosenButton(ghost ? ctPlaceComponent : ctBomTables, 0),
      e_(e),
      steps_(e) {}

TToolAnswer TPlacementTool::Press(TMouseButton button, TDPoint at, edit::TModifiers keys) {
  keys_ = keys;
  return steps_.Press(button, at, keys);
}

TToolAnswer TPlacementTool::Move(TDPoint at) { return steps_.Move(at); }

TToolAnswer TPlacementTool::Release(TMouseButton button, TDPoint at) {
  return steps_.Release(button, at);
}

void TPlacementTool::PlaceAt(TDPoint at) {
  // Nothing placed (End) leaves placing by the state, rather than taking the chosen tool from
  // under what the rest of the press starts.
  const TToolAnswer placed = edit::TPlaceTool::Press(TMouseButton::Left, at, keys_);
  if (placed == TToolAnswer::Commit) edit::Apply(placed, e_);
}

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
  return place != nullptr && place->GhostShown();
}

std::int32_t PlaceRotation(const TEditor& e) {
  const TPlacementTool* place = Placement(e);
  return place != nullptr ? place->Turns() : 0;
}

bool Placing(const TEditor& e) {
  return e.Tool() == ctPlaceComponent && Placement(e) != nullptr;
}

TPlacementTool& BeginPlacement(TEditor& e, TPlacementState what) {
  TPlacementTool& place = NewPlacement(e, true);
  place.Place = std::move(what);
  e.ChooseTool(ctPlaceComponent);
  return place;
}

TPlacementTool& BeginBomPlacement(TEditor& e, std::vector<sheets::TTable> tables) {
  TPlacementTool& place = NewPlacement(e, false);
  place.BomTables = std::move(tables);
  e.ChooseTool(ctBomTables);
  return place;
}

void FollowPlacement(TEditor& e) {
  const bool placing = e.Tool() == ctPlaceComponent || e.Tool() == ctBomTables;
  TPlacementTool* place = Placement(e);
  if (placing && place == nullptr) {
    NewPlacement(e, e.Tool() == ctPlaceComponent);
  } else if (!placing && place != nullptr && !place->GhostShown()) {
    ChooseBottomTool(e, std::make_unique<TSelectTool>(e));
  }
}

bool PlaceChosen(TPointerContext& ctx, TDPoint at) {
  if (ctx.Editor->Tool() == ctBomTables) return PlaceBomTables(ctx.Ed, at.x, at.y);
  return PlaceComponent(ctx, at.x, at.y);
}

void DrawPlacementGhost(const TEditor& e, TView& v, TSnapGrid& grid, double netLineWidth,
                        TDPoint at) {
  const TPlacementTool* place = Placement(e);
  if (place == nullptr) return;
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

void TurnPlacement(TEditor& e) {
  TPlacementTool* place = Placement(e);
  if (place == nullptr) return;
  TPlacementState& p = place->Place;
  if (p.PlaceSections.empty()) {
    RotatePart(p.PlacePart);
  } else {
    for (common::TERecord& part : p.PlaceSections) RotatePart(part);
  }
}

void PlaceStep(TPointerContext& ctx, double x, double y) {
  if (TPlacementTool* place = Placement(*ctx.Editor)) place->PlaceAt({x, y});
}

void MovePlacementGhost(TPointerContext& ctx, double x, double y) {
  TPlacementTool* place = Placement(*ctx.Editor);
  if (place == nullptr) return;
  if (HasCanvas(ctx)) {
    place->Follow({x, y});
  } else {
    place->HideGhost();
  }
  ctx.Ed.View.Flags.RepaintDue = false;
}

void TurnPlacedParts(TPointerContext& ctx) {
  TPlacementTool* place = Placement(*ctx.Editor);
  if (place == nullptr) return;
  // A key is no event of the runner's: the ghost is taken away and drawn again turned.
  edit::TToolRunner& tools = ctx.Editor->Tools();
  tools.HideOverlay();
  place->Key(edit::TKey::Rotate, {});
  tools.ShowOverlay();
}

}  // namespace rozararez
