#pragma once
#include <cstdint>
#include <vector>

#include "common/complib.h"
#include "common/edit/place.h"
#include "rozararez/editor/editor.h"
#include "sheets/table.h"

// Placing: while tool 1 (a component) or tool 9 (bill-of-materials tables) is chosen, the chosen
// tool at the bottom of the editor's stack is the shared place tool over the editor's placement
// target, holding what is placed. A press runs the select tool's steps, of which placing is one:
// one placed, one undo step. Tool 1 shows a ghost of the component on the runner's overlay (the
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

class TPlacementTool : public edit::TPlaceTool, public TChosenButton {
 public:
  // Tool 1's placement shows a ghost; tool 9's tables show none.
  TPlacementTool(TEditor& e, bool ghost);

  TPlacementState Place;
  // The tables the next press of tool 9 places.
  std::vector<sheets::TTable> BomTables;

  // The select tool's steps, of which the press's placing step (PlaceAt) is this tool's: what it
  // placed is recorded as it ends, ahead of what the steps after it record (a table cell's
  // dialog). Nothing left to place sends placing back to the select tool, which takes over when
  // the press is over.
  TToolAnswer Press(TMouseButton button, TDPoint at, edit::TModifiers keys) override;
  TToolAnswer Move(TDPoint at) override;
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  // The chosen tool is never dropped by a cancel.
  TToolAnswer Cancel() override { return TToolAnswer::None; }

  // The press's placing step, at the press point.
  void PlaceAt(TDPoint at);
  // The ghost follows the pointer (a move the drawing pace lets through).
  void Follow(TDPoint at) { edit::TPlaceTool::Move(at); }

 private:
  TEditor& e_;
  TSelectTool steps_;
  edit::TModifiers keys_;
};

// The placement in progress (tool 1 or 9, or a ghost still on the screen); null when none.
TPlacementTool* Placement(const TEditor& e);
// What tool 1 places; an empty placement when none.
const TPlacementState& PlacementOf(const TEditor& e);
// The ghost is on the screen.
bool GhostShown(const TEditor& e);
// Quarter turns of what tool 1 places.
std::int32_t PlaceRotation(const TEditor& e);

// Tool 1 chosen to place `what`, unturned, its ghost not yet shown.
TPlacementTool& BeginPlacement(TEditor& e, TPlacementState what);
// Tool 9 chosen to place `tables` (the caller sets the mode as the tool's kind).
TPlacementTool& BeginBomPlacement(TEditor& e, std::vector<sheets::TTable> tables);
// Tool 1 is chosen and its placement is there (rather than a ghost left on the screen).
bool Placing(const TEditor& e);

// The chosen tool's class follows its button (TEditor::ChooseTool and the drawing tick that wipes
// a ghost left on the screen call it). Tools 1 and 9 get a placement (an empty one when the tool
// was chosen directly); any other tool drops it, once its ghost is off the screen.
void FollowPlacement(TEditor& e);

// The placement target's steps. What tool 1 or 9 places, at the point; false when nothing could
// be placed (the library or the part gone, no table left), and placing has gone back to the
// select tool.
bool PlaceChosen(TPointerContext& ctx, TDPoint at);
// Tool 1's ghost at its point: drawn inverted, so that drawing it twice takes it away.
void DrawPlacementGhost(const TEditor& e, TView& v, TSnapGrid& grid, double netLineWidth,
                        TDPoint at);
// What tool 1 places turned a quarter.
void TurnPlacement(TEditor& e);

// The select tool's steps of placing: a press places (tools 1 and 9); the ghost follows the
// pointer; R while the ghost shows turns what is placed a quarter where the ghost stands.
void PlaceStep(TPointerContext& ctx, double x, double y);
void MovePlacementGhost(TPointerContext& ctx, double x, double y);
void TurnPlacedParts(TPointerContext& ctx);

}  // namespace rozararez
