#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "layout/board/board.h"

// The routing grid: per routing layer a raster of square cells over the board outline's box,
// and the primitives that rasterise figures into it by writing a cell mark into the cells they
// reach. Lengths are internal units.
namespace layout {

// What the grid router reads of the settings and of the routing dialog.
struct TRouteOptions {
  double tracesize = 0.99;  // default trace width
  double pcont = 0.99;      // clearance kept around pads
  double pboard = 3.048;    // clearance kept to the board outline
  std::int32_t laycount = 2;
  // The board's layers: routing on fewer than it has, the grid's last layer is its bottom side,
  // where the bottom side's surface pads are (0: as many as laycount).
  std::int32_t boardLayers = 0;
  bool rectang = false;     // 90-degree corners only
  double dviak = 228.6;     // cost of a layer change, a length
  bool dusel = false;       // vias also beside pads and other obstacles
  std::int32_t kretrace = 5;  // how often a net may be ripped up
  bool blockvias = false;
  double portsize = 3.048;  // via outer diameter
  double portwidth = 0.7955;  // via ring width
  bool porttype = true;     // through vias
  // The grid is the router's memory: a grid of more cells than this over all its layers is
  // refused before anything is allocated (8 million cells are about 224 MB).
  std::size_t maxTraceCells = 8'000'000;
};

// One cell. Kept small on purpose: a fine grid holds up to a million of them per layer.
struct TTraceCell {
  std::uint8_t usable = 0;      // inside the outline; the wave search enters only these
  std::uint8_t blocked = 0;     // taken by an obstacle, a pad, a trace or a via
  std::uint8_t trace = 0;       // the taker is a trace, a via or a board shape
  std::uint8_t viaAllowed = 0;  // written by the wave search
  std::int32_t owner = -1;      // pads: component; traces and vias: net number; else -1 (-2 outline)
  std::int32_t line = -1;       // pads: pad number; traces and vias: chain index
  std::int32_t point = -1;      // traces: point ending the marked segment; vias: the via point
  std::int32_t net = -1;        // net of the taker, -1 none
  std::int32_t island = -1;     // island of the taker in its net; the wave writes its own here
  std::int32_t wave = -1;       // wave value in half steps
};

// The fields a marking primitive writes: blocked, trace, owner, line, point, net, island.
using TCellMark = TTraceCell;

// Writes the mark's fields into the cell; usable, viaAllowed and wave stay.
void ApplyMark(TTraceCell& cell, const TCellMark& mark);

// A box of cells (inclusive bounds); empty until a cell is added.
struct TCellSpan {
  std::int32_t c0 = 0, r0 = 0, c1 = -1, r1 = -1;
  // Set when a mark carrying an island reached the net since the last search cleared them.
  bool islands = false;

  bool Empty() const { return c1 < c0 || r1 < r0; }
  void Add(int column, int row);
  void Add(const TCellSpan& other);
};

struct TTraceLayer {
  std::int32_t index = 0;  // its own index in the matrix
  double originX = 0.0;    // lower corner of the grid
  double originY = 0.0;
  double step = 1.0;
  std::int32_t columns = 0;  // along X
  std::int32_t rows = 0;     // along Y
  std::vector<TTraceCell> cells;  // column by column: cells[column * rows + row]
  // Coarse grid only: the estimated distance to the nearest target, per cell in the same order;
  // sized by the cost-to-go estimate.
  std::vector<double> coarseCost;
  // By net number: every cell a mark of that net has reached since the layer was built (never
  // shrunk), so that work on one net stays near it instead of sweeping the whole layer.
  std::vector<TCellSpan> netSpans;
  // Nets whose span has `islands` set, in the order they were first marked.
  std::vector<std::int32_t> islandNets;
  // Whether a cell's copper (blocked, trace, net) changed, per tile of kChangeTile x kChangeTile
  // cells, wherever the change lies within changeReach cells of the tile; kept only once
  // changeReach is 0 or more. The via summaries of a tile are worked out again after it.
  std::int32_t changeReach = -1;
  std::vector<std::uint8_t> copperChanged;

  bool Contains(int column, int row) const {
    return column >= 0 && column < columns && row >= 0 && row < rows;
  }
  std::size_t Index(int column, int row) const {
    return static_cast<std::size_t>(column) * static_cast<std::size_t>(rows) +
           static_cast<std::size_t>(row);
  }
  TTraceCell& At(int column, int row) { return cells[Index(column, row)]; }
  const TTraceCell& At(int column, int row) const { return cells[Index(column, row)]; }
};

// Cells per side of a tile of TTraceLayer::copperChanged. Small, because every rip-up try unmarks
// and marks again the copper of the nets it moves, and each change clears the summaries of
// whole tiles, most of which still held: on the generated 2,000-part board, tiles of 16 had
// about twice as many summaries worked out again as tiles of 4.
constexpr std::int32_t kChangeTile = 4;

struct TTraceMatrix {
  double step = 0.0;
  std::vector<TTraceLayer> layers;  // 0 the top layer, the last the bottom layer
  // The board layer each layer routes on: the first ones from the top, the last one the
  // board's bottom side (see BoardLayerOf).
  std::vector<std::int32_t> boardLayers;
  // The layer that routes the board's bottom side; -1 when none does (one layer routed, the
  // top, on a board of more).
  std::int32_t bottomSide = -1;
  // The wave search's via rules per position (column by column), as far as they hold for any
  // net; kept while the copper around a position is unchanged (see copperChanged).
  std::vector<std::int32_t> viaSummaries;
  // What they were worked out for: the via's reach and whether vias may stand beside obstacles.
  std::vector<std::pair<int, int>> viaSummaryReach;
  bool viaSummaryDusel = false;
  // By net number: the pads (component, pad: 1 .. last - 1) of the alive components on the net,
  // in board order; built when a search first asks for them (see NetPads), as no pad changes
  // its net while a grid is searched on.
  std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> netPads;
  bool netPadsBuilt = false;

  std::int32_t Columns() const { return layers.empty() ? 0 : layers[0].columns; }
  std::int32_t Rows() const { return layers.empty() ? 0 : layers[0].rows; }
};

enum class TGridResult {
  Ok,
  TooLarge,  // more cells than the budget allows, or a step that is not a positive length
};

// ApplyMark for the cell at (column, row), noting the cell in the span of the mark's net.
void ApplyMarkAt(TTraceLayer& layer, int column, int row, const TCellMark& mark);
// Notes that the copper of the cell at (column, row) changed, for the tiles within reach of it.
void NoteCopperChange(TTraceLayer& layer, int column, int row);
// The span of a net over every layer; empty when no mark of the net reached the grid.
TCellSpan NetSpan(const TTraceMatrix& matrix, int net);

// Sizes a layer over the outline's box and marks the cells inside the outline usable (the
// centre and the two corners on the rising diagonal must be inside); the others are blocked.
void InitTraceLayer(TTraceLayer& layer, TBoardMatrix& outline, double step);
// Every layer of `laycount` over the outline. The board's layers are not touched: adding
// board layers for a grid with more layers than the board is the driver's business.
TGridResult CreateTraceMatrix(TTraceMatrix& matrix, TBoardMatrix& outline,
                              const TRouteOptions& options, double step);
void FreeTraceMatrix(TTraceMatrix& matrix);
// Cells a grid over this outline would hold on all layers, without building it.
double TraceCellCount(TBoardMatrix& outline, int layers, double step);

// The board layer that a layer of the matrix routes on, and the matrix layer that routes a board
// layer (-1 for a layer not routed). A matrix of fewer layers than the board routes the top
// layers and, as its last, the bottom side: a surface pad on the bottom side is reached on the
// bottom layer, whatever the count. A matrix of one layer routes the top.
std::int32_t BoardLayerOf(const TTraceMatrix& matrix, int layer);
int MatrixLayerOf(const TTraceMatrix& matrix, std::int32_t boardLayer);
// The matrix layer of the top side (0) or of the bottom side (-1 when not routed).
int SideLayer(const TTraceMatrix& matrix, bool bottom);

// The cell containing a coordinate, clamped into the grid; halves go to the even index.
std::int32_t CellColumn(const TTraceLayer& layer, double x);
std::int32_t CellRow(const TTraceLayer& layer, double y);
double CellCentreX(const TTraceLayer& layer, int column);
double CellCentreY(const TTraceLayer& layer, int row);

// Marking primitives. Lines are sampled at half-step spacing.
void MarkSegment(TTraceLayer& layer, const TCellMark& mark, double x1, double y1, double x2,
                 double y2, double width);
void MarkArc(TTraceLayer& layer, const TCellMark& mark, TDPoint p0, TDPoint p1, TDPoint p2,
             double width);
void MarkEllipseOutline(TTraceLayer& layer, const TCellMark& mark, double x1, double y1,
                        double x2, double y2, double width);
void MarkPolyline(TTraceLayer& layer, const std::vector<TDPoint>& points, const TCellMark& mark,
                  double width);
void MarkPolygon(TTraceLayer& layer, const std::vector<TDPoint>& points, const TCellMark& mark);
// The ellipse inscribed in the box, by cell centres; a box within one column or row marks none.
void MarkDisc(TTraceLayer& layer, const TCellMark& mark, double x1, double y1, double x2,
              double y2);
// Cells of the box's index range whose centre lies in the box and that hold no trace.
void MarkRectCentres(TTraceLayer& layer, const TCellMark& mark, double x1, double y1, double x2,
                     double y2);
// The same for cells of no net.
void MarkRectHalo(TTraceLayer& layer, const TCellMark& mark, double x1, double y1, double x2,
                  double y2);
// Every free cell of the box's index range, and the cells the same mark took before.
void MarkRectFree(TTraceLayer& layer, const TCellMark& mark, double x1, double y1, double x2,
                  double y2);
// Opens a pad's own halo along the line, walking out from its middle and stopping at the first
// cell of another net; the cells the pad's channel took before are marked again.
void ClaimPadChannel(TTraceLayer& layer, const TCellMark& mark, double x1, double y1, double x2,
                     double y2);
// Blocks free cells along the line, or frees the halo and hole cells along it.
void MarkGapLine(TTraceLayer& layer, double x1, double y1, double x2, double y2, bool block);

// The coarse estimate of the remaining length from a fine cell plus the length k half steps
// already walked.
double CostToGo(const TTraceMatrix& coarse, const TTraceLayer& layer, int column, int row, int k);
// Whether the cell diagonally outside the corner B (between neighbours A and C) is free or of
// the net.
bool IsCornerCellFree(const TTraceLayer& layer, int net, TDPoint a, TDPoint b, TDPoint c);

}  // namespace layout
