#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/padgen.h"
#include "layout/board/board.h"
#include "layout/board/model_ops.h"
#include "layout/board/pads.h"
#include "layout/view/grid.h"
#include "layout/view/view.h"

namespace layout {

// ---------------------------------------------------------------------------------------------
// Board positions of a component's pads and mounting holes. Pads and holes keep their pattern
// frame offsets; the component's quarter turn is applied here: (px, py) -> (py, -px) per turn.
// A dead component or a slot beyond the list gives 0. Pad 1 stands for the first live pad (slot 1
// when there is none), so that "the first pad" of a component whose slot 1 is empty still means
// a real pad.

double PadX(const TComponent& c, int pad);
double PadY(const TComponent& c, int pad);
// The pad's size along the board's x / y (its height when it is turned), raised to 2 / scale
// when it would be below two pixels; 0 for a slot outside 1 .. last - 1.
double PadSizeX(const TComponent& c, int pad, double scale);
double PadSizeY(const TComponent& c, int pad, double scale);
// Whether the pad spans its width along the board's y; false for a slot outside the list.
bool IsPadTurned(const TComponent& c, int pad);
double MountHoleX(const TComponent& c, int hole);
// The board point of a graphic item's point (fractions of the body size), turned with the
// component.
TDPoint ComponentItemPoint(const TComponent& c, double fx, double fy);
double MountHoleY(const TComponent& c, int hole);
// How far the component's picture reaches from its position along the board's x and y: its body
// with the selection marks, its live pads, mounting holes and graphic items (the marking labels
// are not counted), at the scale of the view it is drawn in. Pads and graphics may stand out of
// the body (a DIP's pad rows), so a view that leaves out the components it cannot see must ask
// this, not the body.
TDPoint ComponentReach(const TComponent& c, double scale);

// ---------------------------------------------------------------------------------------------
// Building and changing a component

// What the placing tool hands to the creation besides the pattern.
struct TPlaceOptions {
  bool N_PlaceComp = true;     // "Корпус при установке": the component takes PlaceRotation
  int PlaceRotation = 0;       // quarter turns pressed while placing
  bool PlaceOnBottom = false;  // the side box
  TSnapGrid* BoardGrid = nullptr;  // the main grid; nullptr or disabled: no grid fit
};

// The pattern's own values on a component: its name (patternName), kind, counts and spacings
// with their editable flags, default pad, mounting, pad polygon and body size as the pattern
// stores it (unturned). Pads, graphics, holes, type, RefDes and value are the caller's.
void TakePatternParameters(TComponent& c, const TComRecord& pattern);

// Builds a live component from the pattern in the slot (the array grows when the slot is the
// next one) at (x, y) rounded to whole world units: pattern copied, RefDes continued from the
// last component of the same pattern, rotation and side from the placing options, first pad on
// the grid. The caller draws and pushes the undo snapshot.
void CreateComponentFromPattern(Board& board, int slot, double x, double y,
                                const TComRecord& pattern, const TPlaceOptions& options);

using common::ParametricCountsFit;

// Lays the pads of a parametric component out anew from its kind, counts and spacings, names new
// pads by their numbers, applies the default pad and rescales the body to the new extents.
// Returns false, changing nothing, for a kind other than 1..7 or counts that do not fit.
bool GenerateParametricPads(TComponent& c);

// Extent x and y: the box of the reference point, the live pads from slot 2 on (only in lists of
// four slots or more), the graphic items and the mounting hole drills, in board axes. A dead
// component or one of kind above 7 takes its body size.
void ComputeComponentExtents(TComponent& c);
// Recomputes the extents and scales each body size by the growth of the extent along the same
// board axis; an old extent of 0 leaves that body size alone.
void RescaleBodyToExtents(TComponent& c);

// Moves the reference point; with the grid on, the first live pad is then put on the grid.
void MoveComponent(TComponent& c, double dx, double dy, TSnapGrid* grid);
// Every pad slot that follows the defaults takes the component's default pad, a pad mirrored
// to the bottom side keeping its mirror (common::ApplyPadDefaults). `previousDefault` is the
// default polygon the pads took before, when the caller has just replaced it.
void ApplyPadDefaults(TComponent& c);
void ApplyPadDefaults(TComponent& c, const std::vector<TDPoint>& previousDefault);
// Mirrors live pads (and their polygons), graphic items and live mounting holes left-right; the
// caller toggles the side flag. Applied twice it restores the component.
void FlipComponent(TComponent& c);
// Deletes the component: not alive, not selected, no pads, items or mounting holes.
void ClearComponent(TComponent& c);

// ---------------------------------------------------------------------------------------------
// Drawing

// What the drawing routines read of the main window and the editor.
struct TComponentDrawOptions {
  bool N_Pads = true;        // "Выводы"
  bool N_Holes = true;       // "Отверстия"
  bool N_Components = true;  // "Маркировка"
  int CurrentLayer = 0;
  int LastLayer = 1;         // the bottom layer's number
  bool CurrentLayerIsBottom = false;
  int LayerShowMode = 1;     // 0 current layer only, 1 all layers, 2 contrast
  int RouteStartNet = -1;    // the net being routed, -1 none
  TColor TopLayerColor = common::clBlack;     // colour of layer 0
  TColor BottomLayerColor = common::clBlack;  // colour of the last layer
  double MarkLineWidth = 0.75;                // world units
  TPolygonSource Polygon = nullptr;           // vertices for polygon pads that have none yet
};

// Every live polygon pad of the live components that has no vertices yet gets the generator's,
// as drawing it would give them; nothing without a generator. A pad the screen does not draw
// (pads hidden, its part outside the view) is still copper in the files, the rule check and
// the pour, and must be the pad the screen shows once it draws it.
void GiveUndrawnPolygonPadsVertices(Board& board, TPolygonSource polygon);

// Pads, pad holes, mounting holes, graphic items and the selection marks, in the view's current
// pen colour when it is a highlight, in the side and layer colours when it is dark (below 1000).
void DrawComponent(TComponent& c, TView& view, const TComponentDrawOptions& o);
// The surface pads of a component lying away from the current layer, in its side's layer colour.
void DrawFarSidePads(TComponent& c, TView& view, const TComponentDrawOptions& o);
// One live pad with its hole (net highlight and hover); the pen and brush are kept.
void DrawComponentPad(TComponent& c, TView& view, int pad, const TComponentDrawOptions& o);

// ---------------------------------------------------------------------------------------------
// Marking labels

// What the label routines read of the main window.
struct TLabelOptions {
  LabelMenuChecks Menu;                     // the label content and placement check marks
  std::string MarkFontName = "Arial Black";
  int MarkFontSize = 5;
};

// The label under the pointer, as the last hit recorded it.
struct TLabelHover {
  int HoverLabelComponent = -1;
  int HoverLabelKind = -1;   // 1 main, 2 additional
  // How the label lies: 0 horizontal above (or centred, or at the corner), 1 horizontal below,
  // 2 vertical at the left (or centred), 3 vertical at the right.
  int HoverLabelFrame = -1;
};

// Where one marking label is drawn: the top-left corner of its unturned text cell and its angle
// (0 or 90 degrees), as ViewText takes them.
struct TLabelPlacement {
  std::string_view text;  // a view of the component's own field
  double x = 0.0;
  double y = 0.0;
  int angle = 0;
};
// The main label ([0]) and the additional one ([1]) of the component, placed by its own modes
// or the menu's, measured through the view's canvas in the marking font (in points while
// printing); nullopt for a label that is not shown.
std::array<std::optional<TLabelPlacement>, 2> ComponentLabelPlacements(const TComponent& c,
                                                                        TView& view,
                                                                        const TLabelOptions& o);

// The width of a marking text as the view draws it (in the marking font at the view's zoom, or in
// points while printing), in world units: what the placement "by size" compares with the body.
double MarkTextWidth(TView& view, std::string_view text, const TLabelOptions& o);

// Whether (x, y) lies strictly inside the box of the main or the additional label, measured
// through the view's canvas in the marking font. A hit frames the box in blue and records the
// component, the label and its frame in the hover.
bool ComponentLabelHitTest(const TComponent& c, TView& view, double x, double y,
                           const TLabelOptions& o, TLabelHover& hover);
// Moves the label the hover names so that its box moves by (dx, dy) on the board.
void MoveComponentLabel(TComponent& c, double dx, double dy, const TLabelHover& hover);

}  // namespace layout
