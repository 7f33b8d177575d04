/*
 * Runs tools 1 and 9, from the press that places something to the ghost that previews it. A left
 * press goes through ChosenPress to the tool's LeftPress, whose PlaceAt step hands it to the
 * shared place tool. The placement target answers that with PlaceChosen, which calls PlaceHere on
 * the tool at the bottom of the stack. What is placed lives in that tool, so the free functions
 * look it up through Placement and do nothing, or answer with a neutral value, when there is none.
 */
#include "rozararez/editor/place_tools.h"

#include <utility>

#include "rozararez/editor/bom_place.h"
#include "rozararez/model/connectivity.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/pins.h"

namespace rozararez {
namespace {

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

// Adds the chosen part, or a stack of all the sections, to the document. The `lib`, `parts` and
// `what` read here may belong to the placement tool itself, so both failure paths return straight
// after StopPlacing has chosen another tool.
bool PlaceComponent(TPointerContext& ctx, double x, double y) {
  const common::TELibrary* lib = nullptr;
  const common::TRecAr* parts = PlacedComponent(ctx, lib);
  const TPlacementState& what = PlacementOf(*ctx.Editor);
  // A filled PlaceSections means "all sections"; PlacePartIndex counts, and is range-checked, only
  // when it is empty.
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
    // Distance of the current section from the press point. Heights 40, 60 and 20 give offsets 0,
    // 75 and 140.
    double offset = 0.0;
    for (std::size_t i = 0; i < parts->size(); ++i) {
      // `|=` does not short-circuit, so each section is tried even after one has succeeded, and a
      // single success is enough to count as placed.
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
  // Done once after the whole stack is in, so that pins of all the new sections are there to be
  // joined by name before connectivity is worked out.
  ConnectPinsByName(doc);
  UpdateConnectivity(doc, ctx.Ed.Options);
  ctx.Ed.View.Flags.RedrawFlag = true;
  return true;
}

}  // namespace

TPlacementTool::TPlacementTool(TSheetToolHost& e, edit::TPlaceTarget& place, TChosenTool button,
                               bool ghost)
    : TButtonTool(e, button), place_(e, place, edit::TPlaceRules{ghost, false}) {}

TToolAnswer TPlacementTool::Press(TMouseButton button, TDPoint at, edit::TModifiers keys) {
  // LeftPress is not given the modifiers, so they are kept before ChosenPress runs; PlaceAt passes
  // them on.
  keys_ = keys;
  TPointerContext c = e_.Context();
  ChosenPress(c, *this, button, at.x, at.y);
  // None, because PlaceAt has already recorded the placement's own undo step.
  return TToolAnswer::None;
}

TToolAnswer TPlacementTool::Move(TDPoint at) {
  TPointerContext c = e_.Context();
  TrackPointer(c, at.x, at.y);
  return TToolAnswer::None;
}

TToolAnswer TPlacementTool::Release(TMouseButton button, TDPoint at) {
  TPointerContext c = e_.Context();
  ChosenRelease(c, button, at.x, at.y);
  return TToolAnswer::None;
}

void TPlacementTool::PlaceAt(TDPoint at) {
  // Nothing placed (End) leaves placing by the state, rather than taking the chosen tool from
  // under what the rest of the press starts.
  const TToolAnswer placed = place_.Press(TMouseButton::Left, at, keys_);
  if (placed == TToolAnswer::Commit) edit::Apply(placed, e_);
}

// Places first, and only then tries the table cell and the wire start, unlike tool 9. A failed
// placement has gone through StopPlacing, so the chosen tool is no longer this one.
void TComponentPlaceTool::LeftPress(TPointerContext& ctx, double x, double y) {
  PlaceAt({x, y});
  // Nothing left to place: the rest of the press is the select tool's, chosen in its place.
  if (TButtonSteps& chosen = e_.Chosen(); &chosen != this) {
    chosen.LeftPress(ctx, x, y);
    return;
  }
  if (TableCellPress(ctx, x, y)) return;
  WireStartOnPin(ctx, x, y);
}

TPointerRules TComponentPlaceTool::Rules() const {
  TPointerRules r;
  r.ghost = true;
  return r;
}

bool TComponentPlaceTool::PlaceHere(TPointerContext& ctx, TDPoint at) {
  return PlaceComponent(ctx, at.x, at.y);
}

// A table cell or a pin takes the press before the tables do; they are placed only when neither
// wanted it.
void TBomPlaceTool::LeftPress(TPointerContext& ctx, double x, double y) {
  if (TableCellPress(ctx, x, y) || WireStartOnPin(ctx, x, y)) return;
  PlaceAt({x, y});
}

bool TBomPlaceTool::PlaceHere(TPointerContext& ctx, TDPoint at) {
  return PlaceBomTables(ctx.Ed, at.x, at.y);
}

// Asks the bottom of the stack rather than the chosen tool: a ghost still on the screen keeps its
// placement there after another tool has been chosen.
TPlacementTool* Placement(const TSheetToolHost& e) {
  TButtonSteps* bottom = e.Bottom();
  return bottom != nullptr ? bottom->Placement() : nullptr;
}

// The empty placement is static, so the returned reference is valid without a tool. Otherwise it
// points into the tool and must not be kept past a change of tool.
const TPlacementState& PlacementOf(const TSheetToolHost& e) {
  static const TPlacementState kNothing;
  const TPlacementTool* place = Placement(e);
  return place != nullptr ? place->Place : kNothing;
}

bool GhostShown(const TSheetToolHost& e) {
  const TPlacementTool* place = Placement(e);
  return place != nullptr && place->GhostShown();
}

std::int32_t PlaceRotation(const TSheetToolHost& e) {
  const TPlacementTool* place = Placement(e);
  return place != nullptr ? place->Turns() : 0;
}

bool Placing(const TSheetToolHost& e) {
  const TPlacementTool* place = Placement(e);
  // The ghost rule tells tool 1 from tool 9, and the comparison leaves out a placement that is
  // only waiting for its ghost to be wiped.
  return place != nullptr && place == e.ChosenTool() && place->Rules().ghost;
}

// The state is filled in before Choose takes the tool over. `place` stays good after the move
// because only the owning pointer moves, not the tool.
TPlacementTool& BeginPlacement(TSheetToolHost& e, TPlacementState what) {
  TChosenMade made = e.MakeChosen(ctPlaceComponent);
  TPlacementTool& place = *made->Placement();
  place.Place = std::move(what);
  e.Choose(std::move(made));
  return place;
}

TPlacementTool& BeginBomPlacement(TSheetToolHost& e, std::vector<sheets::TTable> tables) {
  TChosenMade made = e.MakeChosen(ctBomTables);
  TPlacementTool& place = *made->Placement();
  place.BomTables = std::move(tables);
  e.Choose(std::move(made));
  return place;
}

void FollowPlacement(TSheetToolHost& e) { e.GhostWiped(); }

bool PlaceChosen(TPointerContext& ctx, TDPoint at) {
  TPlacementTool* place = Placement(*ctx.Editor);
  return place != nullptr && place->PlaceHere(ctx, at);
}

void DrawPlacementGhost(const TSheetToolHost& e, TView& v, TSnapGrid& grid, double netLineWidth,
                        TDPoint at) {
  const TPlacementTool* place = Placement(e);
  if (place == nullptr) return;
  // PlacePart is drawn only when there are no sections, the same test PlaceComponent and
  // TurnPlacement make.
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

// Turns only the records the ghost is drawn from. PlaceComponent builds from the library with
// PlaceRotation instead, so these records and the place tool's turn count have to advance
// together.
void TurnPlacement(TSheetToolHost& e) {
  TPlacementTool* place = Placement(e);
  if (place == nullptr) return;
  TPlacementState& p = place->Place;
  if (p.PlaceSections.empty()) {
    RotatePart(p.PlacePart);
  } else {
    for (common::TERecord& part : p.PlaceSections) RotatePart(part);
  }
}

void MovePlacementGhost(TPointerContext& ctx, double x, double y) {
  TPlacementTool* place = Placement(*ctx.Editor);
  if (place == nullptr) return;
  // With no canvas there is nothing to draw the ghost on, so it is hidden instead of moved.
  if (HasCanvas(ctx)) {
    place->Follow({x, y});
  } else {
    place->HideGhost();
  }
  // Cleared on both paths, but left as it was when there is no placement.
  ctx.Ed.View.Flags.RepaintDue = false;
}

void TurnPlacedParts(TPointerContext& ctx) {
  // The key through the stack: the placement at its bottom turns what it places.
  ctx.Editor->Key(edit::TKey::Rotate, {});
}

}  // namespace rozararez
