#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "layout/board/board.h"
#include "layout/board/pads.h"
#include "layout/board/raster.h"
#include "layout/view/view.h"

// Copper pours: a polygon on one signal layer filled with horizontal lines of one width plus
// polylines along the left and right edges of the filled regions, keeping a clearance from the
// conductors of other nets. The fill is computed on a raster of half a line width per cell.
namespace layout {

// The largest raster a fill may take. A fill holds one byte per cell and, while it grows a
// region, one bit more; everything else is per row, per column or per fill line. So this is
// about 150 MB at the peak: a 300 x 300 unit pour at the finest line width (0.1) takes about
// 36 million cells, and a pour of up to about 560 x 560 units fits at that width.
inline constexpr std::size_t kPlaneCellBudget = 128u * 1024u * 1024u;
// A count that the board file can hold (its integers are 16-bit).
inline constexpr std::size_t kPlaneMaxCount = 32767;

// The limits the pour windows hold a pour's parameters to; a pour read from a file is held to
// them too.
inline constexpr double kMinPourLineWidth = 0.1;
inline constexpr double kMaxPourLineWidth = 1.5;
inline constexpr double kMinPourClearance = 0.2;
inline constexpr double kMaxPourClearance = 60.0;
inline constexpr double kMaxPourHalfRegion = 60.0;

// Holds the line width within the windows' limits (a width near zero would ask the next fill
// for an enormous raster); true when it changed (the fill then no longer matches and is
// dropped). Clearance and region are the properties window's to set freely, and stay.
bool ClampPlaneValues(TPlane& plane);

enum class TPlaneFillResult {
  Poured,          // the fill lines and polygons are current
  OutlineOnly,     // created without a fill, as asked
  TooFewPoints,    // the outline has fewer than three points: nothing to fill
  RasterTooLarge,  // the raster would exceed the cell budget (a large pour at a fine width)
  TooManyLines,    // the fill would have more lines or polygons than a board file can hold
};

// What a fill reads besides the board.
struct TPlaneFillOptions {
  std::size_t CellBudget = kPlaneCellBudget;
  // Vertices for polygon pads that have none yet (the pads keep no vertices from the fill);
  // without them such a pad is cut as its box.
  TPolygonSource Polygon = nullptr;
};

// What the drawing reads of the editor and the board.
struct TPlaneDrawOptions {
  std::int32_t CurrentLayer = 0;
  std::int32_t LayerShowMode = 1;  // 0 current layer only, 1 all layers, 2 contrast
};

// A live, unselected pour without a group on `layer`, joining `net` (-1 none), with a copy of
// the outline and the current pour line width; filled at once when `fill` is set. A refused
// fill leaves the pour alive and unpoured.
TPlaneFillResult CreatePlane(const Board& board, TPlane& plane, std::int32_t layer,
                             std::int32_t net, double clearance, double halfMinRegion,
                             const std::vector<TDPoint>& outline, bool fill,
                             double pourLineWidth, const TPlaneFillOptions& options = {});
// Computes the fill lines and the edge polygons anew around the board's conductors of other
// nets. Anything but Poured leaves the pour unpoured with no fill, so a refused fill never
// passes for a current one.
TPlaneFillResult FillPlane(const Board& board, TPlane& plane,
                           const TPlaneFillOptions& options = {});
// FillPlane for a command that pours an existing pour: a refused fill leaves the pour exactly
// as it was (its state and its old fill), so that the refusal changes nothing and no undo step
// is due; the caller tells the user why.
TPlaneFillResult RefillPlane(const Board& board, TPlane& plane,
                             const TPlaneFillOptions& options = {});
// Poured false, no fill lines and no polygons.
void UnpourPlane(TPlane& plane);
// Whether the fill lies where a fill of the outline can: every line level and running left to
// right, every line end and edge point within the outline's box widened by the fill's margin.
// A fill that moved with its outline passes; one read from a damaged file mostly does not.
bool PlaneFillFitsOutline(const TPlane& plane);
// A dead slot: not selected, no group, no outline, no fill.
void ClearPlane(TPlane& plane);

// The fill in the layer's colour, the outline of an unpoured pour and the handles of a selected
// one (the last two not on paper).
void DrawPlane(const TPlane& plane, TView& view, const std::vector<TLayer>& layers,
               const TPlaneDrawOptions& options);
// -2 not hit, -1 on the outline, else the outline vertex under the point (selected pours only).
// A hit pour is outlined in blue on the view.
int PlaneHitTest(const TPlane& plane, TView& view, double x, double y);

// Moves outline and fill together.
void MovePlane(TPlane& plane, double dx, double dy);
// A quarter turn of the outline about the mean of its points; the fill is removed.
void RotatePlane(TPlane& plane);

}  // namespace layout
