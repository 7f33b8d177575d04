#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/complib.h"
#include "common/edit/place.h"
#include "rozararez/editor/chosen_tools.h"
#include "sheets/table.h"

// Placing: while tool 1 (a component) or tool 9 (bill-of-materials tables) is chosen, the chosen
// tool at the bottom of the editor's stack is the shared place tool over the editor's placement
// target, holding what is placed. Placing is a step of its press: one placed, one undo step. Tool 1 shows a ghost of the component on the runner's overlay (the
// "body while placing" option), moved at the drawing ticks; R or the space bar turns it a quarter
// while it shows. The library panel and the component dialogs start a placement through the
// editor.
namespace rozararez {

// The component being placed with tool 1.
struct TPlacementState {
  common::TELibrary PlaceLibrary;  // the search's results, or the insert dialog's one component
  bool PlaceFromDialog = false;
  std::int32_t PlacePartIndex = 0;
  common::TERecord PlacePart;
  common::TRecAr PlaceSections;  // every part when all sections are placed at once
  // AutoPowerGround and PlaceAllSections are settings the model reads too: SchOptions holds them.
};

class TPlacementTool : public TButtonTool {
 public:
  TPlacementState Place;
  // The tables the next press of tool 9 places.
  std::vector<sheets::TTable> BomTables;

  // The steps every chosen tool takes, of which the left press's placing step (PlaceAt) is this
  // tool's: what it placed is recorded as it ends, ahead of what the steps after it record (a
  // table cell's dialog).
  TToolAnswer Press(TMouseButton button, TDPoint at, edit::TModifiers keys) override;
  TToolAnswer Move(TDPoint at) override;
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  // The shared place tool's: the rotate key turns the ghost, which is its overlay.
  TToolAnswer Key(edit::TKey key, std::string_view text) override { return place_.Key(key, text); }
  bool TakesKey(edit::TKey key, std::string_view text) const override {
    return place_.TakesKey(key, text);
  }
  void DrawOverlay(platform::Canvas& canvas, const edit::TViewMapping& view) override {
    place_.DrawOverlay(canvas, view);
  }

  TPlacementTool* Placement() override { return this; }

  // The press's placing step, at the press point.
  void PlaceAt(TDPoint at);
  // The ghost follows the pointer (a move the drawing pace lets through).
  void Follow(TDPoint at) { place_.Move(at); }
  bool GhostShown() const { return place_.GhostShown(); }
  int Turns() const { return place_.Turns(); }
  // Where the ghost stands.
  TDPoint At() const { return place_.At(); }
  void HideGhost() { place_.HideGhost(); }
  // What it places, at the point: false when nothing could be (the library or the part gone, no
  // table left), and placing has gone back to the select tool.
  virtual bool PlaceHere(TPointerContext& ctx, TDPoint at) = 0;

 protected:
  // Tool 1's placement shows a ghost; tool 9's tables show none. What it places is placed
  // through `place` (the editor's placement target, whose step is PlaceHere).
  TPlacementTool(TSheetToolHost& e, edit::TPlaceTarget& place, TChosenTool button, bool ghost);

 private:
  // Placing as the editors share it: the ghost, its turns, a placement at a press.
  edit::TPlaceTool place_;
  edit::TModifiers keys_;
};

// Tool 1: a component (or all its sections) placed at each press, its ghost following the pointer.
// Nothing left to place sends placing back to the select tool, whose steps the rest of the press
// is.
class TComponentPlaceTool final : public TPlacementTool {
 public:
  TComponentPlaceTool(TSheetToolHost& e, edit::TPlaceTarget& place)
      : TPlacementTool(e, place, ctPlaceComponent, true) {}
  void LeftPress(TPointerContext& ctx, double x, double y) override;
  TPointerRules Rules() const override;
  bool PlaceHere(TPointerContext& ctx, TDPoint at) override;
  TChosenMade Clone() const override {
    return std::make_unique<TComponentPlaceTool>(*this);
  }
};

// Tool 9: the bill-of-materials tables placed by one press (on each sheet, or on this one, as the
// tool's kind says); then the select tool is back.
class TBomPlaceTool final : public TPlacementTool {
 public:
  TBomPlaceTool(TSheetToolHost& e, edit::TPlaceTarget& place)
      : TPlacementTool(e, place, ctBomTables, false) {}
  void LeftPress(TPointerContext& ctx, double x, double y) override;
  bool PlaceHere(TPointerContext& ctx, TDPoint at) override;
  TChosenMade Clone() const override {
    return std::make_unique<TBomPlaceTool>(*this);
  }
};

// The placement in progress (tool 1 or 9, or a ghost still on the screen); null when none.
TPlacementTool* Placement(const TSheetToolHost& e);
// What tool 1 places; an empty placement when none.
const TPlacementState& PlacementOf(const TSheetToolHost& e);
// The ghost is on the screen.
bool GhostShown(const TSheetToolHost& e);
// Quarter turns of what tool 1 places.
std::int32_t PlaceRotation(const TSheetToolHost& e);

// Tool 1 chosen to place `what`, unturned, its ghost not yet shown.
TPlacementTool& BeginPlacement(TSheetToolHost& e, TPlacementState what);
// Tool 9 chosen to place `tables` (the caller sets the mode as the tool's kind).
TPlacementTool& BeginBomPlacement(TSheetToolHost& e, std::vector<sheets::TTable> tables);
// Tool 1 is chosen and its placement is there (rather than a ghost left on the screen).
bool Placing(const TSheetToolHost& e);

// A tool chosen while a placement's ghost was on the screen takes the bottom once the ghost is
// off it (the drawing tick that wipes it calls it).
void FollowPlacement(TSheetToolHost& e);

// The placement target's step: what the placement at the bottom places, at the point (none:
// false).
bool PlaceChosen(TPointerContext& ctx, TDPoint at);
// Tool 1's ghost at its point: drawn inverted, so that drawing it twice takes it away.
void DrawPlacementGhost(const TSheetToolHost& e, TView& v, TSnapGrid& grid, double netLineWidth,
                        TDPoint at);
// What tool 1 places turned a quarter.
void TurnPlacement(TSheetToolHost& e);

// The steps of placing: the ghost follows the pointer; R while the ghost shows turns what is
// placed a quarter where the ghost stands.
void MovePlacementGhost(TPointerContext& ctx, double x, double y);
void TurnPlacedParts(TPointerContext& ctx);

}  // namespace rozararez
