#pragma once
#include <cstdint>
#include <vector>

#include "common/complib.h"
#include "rozararez/editor/editor.h"
#include "sheets/table.h"

// Placing: while tool 1 (a component) or tool 9 (bill-of-materials tables) is chosen, the chosen
// tool at the bottom of the editor's stack holds what is placed. It is still the select tool for
// every event; its press places through the select tool's steps. Tool 1 shows a ghost of the
// component at the pointer (the "body while placing" option), drawn inverted on the screen; R or
// the space bar turns it a quarter while it shows. The library panel and the component dialogs
// start a placement through the editor.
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

class TPlacementTool : public TSelectTool {
 public:
  TPlacementState Place;
  std::int32_t Rotation = 0;  // quarter turns since the part was chosen (0..3)
  // The ghost is on the screen, at Ghost (world units). A ghost still drawn when another tool
  // was chosen keeps this tool until the next drawing tick has redrawn the view without it.
  bool GhostShown = false;
  TDPoint Ghost;
  // The tables the next press of tool 9 places.
  std::vector<sheets::TTable> BomTables;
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
// Tool 9 chosen to place `tables` (the caller sets the mode in ToolSubKind).
TPlacementTool& BeginBomPlacement(TEditor& e, std::vector<sheets::TTable> tables);
// Tool 1 is chosen and its placement is there (rather than a ghost left on the screen).
bool Placing(const TEditor& e);

// Before each event: the chosen tool follows ToolState. Tools 1 and 9 get a placement (an empty
// one when the state was set to them directly); any other tool drops it, once its ghost is off
// the screen.
void FollowPlacement(TEditor& e);

// The ghost at its point: drawn inverted, so that drawing it twice takes it away.
void DrawPlacementGhost(const TEditor& e, TView& v, TSnapGrid& grid,
                        double netLineWidth);
void DrawPlacementGhost(TPointerContext& ctx);
// The ghost follows the pointer: taken away where it was, drawn at the point.
void MovePlacementGhost(TPointerContext& ctx, double x, double y);
// R while the ghost shows: what is placed turns a quarter where the ghost stands.
void TurnPlacedParts(TPointerContext& ctx);

}  // namespace rozararez
