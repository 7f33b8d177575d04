#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "common/geom/gaps.h"
#include "layout/board/board.h"
#include "layout/board/chains.h"
#include "layout/board/nets.h"

// The board as a flat list of clearance shapes (segments with a width, circles, axis-parallel
// boxes), each tagged with the object it came from, indexed in a uniform grid, with the list of
// nearby shapes of other nets on a common layer. The design-rule check and the trace correction
// read only these, never the pads or drawing shapes themselves.
namespace layout {

// Geometry kinds of a shape.
enum TShapeGeometry : std::uint32_t {
  sgSegment = 0,  // (X1, Y1)-(X2, Y2), Width wide
  sgCircle = 1,   // the circle inscribed in the box; radius half the box's width
  sgBox = 2,      // corners (X1, Y1) and (X2, Y2), the first the smaller
};

// What a shape was made from.
enum TShapeOwner : std::uint32_t {
  soTrace = 0,    // owner: net slot; sub: chain; point: the segment's end point
  soOutline = 1,  // board outline edge
  soShape = 2,    // drawing shape (routing barrier or conductor); owner: shape slot
  soVia = 3,      // owner: net slot; sub: chain; point: the chain point it sits on
  soPad = 4,      // owner: component slot; sub: pad number
  soHole = 5,     // owner: component slot; sub: mounting-hole number
};

// A distance of this much or more stands for a pair that does not face each other.
inline constexpr double kFarDistance = 10000.0;

// One result of a moving shape against one neighbour (the trace correction's).
struct TClearanceResult {
  double Gap = kFarDistance;  // free distance between the copper of the two
  double Required = 0.0;      // what this pair must keep
  double DirX = 0.0;          // unit vector along which the moving shape widens the gap
  double DirY = 0.0;
  double PushX = 0.0;         // (Required - Gap) x direction
  double PushY = 0.0;
};

struct TShapeObject {
  std::uint32_t Kind = sgSegment;
  std::int32_t OwnerIndex = -1;
  std::int32_t SubIndex = -1;
  std::int32_t PointIndex = -1;
  std::uint32_t OwnerKind = soTrace;
  // Segment: the via shapes at its start and end; via: the segments ending and starting at it.
  std::int32_t StartVia = -1;
  std::int32_t EndVia = -1;
  std::int32_t Net = -1;
  double X1 = 0.0, Y1 = 0.0, X2 = 0.0, Y2 = 0.0;
  double Width = 0.0;
  std::vector<std::uint8_t> Layers;       // one per layer slot of the board; 1: occupied
  std::vector<std::int32_t> Neighbours;   // nearby shapes of other nets on a common layer
  std::vector<TClearanceResult> Pushes;   // filled by the trace correction
};

// The shape list of one board. Pads, holes, drawing shapes and outline edges come first; only
// the trace segments and vias from FixedShapeCount on ever move.
struct TShapeModel {
  std::vector<TShapeObject> ShapeObjects;
  std::int32_t FixedShapeCount = 0;
  std::vector<std::vector<std::int32_t>> NetShapeLists;  // per net slot: its segments and vias

  std::int32_t ShapeCount() const { return static_cast<std::int32_t>(ShapeObjects.size()); }
};

// The uniform grid: Cells[column][row] holds shape indices.
struct TCrossMatrix {
  double CellSize = 4.0;
  double OriginX = 0.0;
  double OriginY = 0.0;
  std::vector<std::vector<std::vector<std::int32_t>>> Cells;

  std::int32_t Columns() const { return static_cast<std::int32_t>(Cells.size()); }
  std::int32_t Rows() const { return Cells.empty() ? 0 : static_cast<std::int32_t>(Cells[0].size()); }
};

// The grid's cell size as the check and the correction use it.
inline constexpr double kCrossCellSize = 4.0;

// Rebuilds the list from the board. pboard: the routing clearance to the board outline; outline
// edges are twice that wide.
void BuildShapeObjects(TShapeModel& model, const Board& board, double pboard);
// Appends one shape with its layers; no links, empty lists.
void AddShapeObject(TShapeModel& model, const Board& board, std::uint32_t kind,
                    std::uint32_t ownerKind, std::int32_t ownerIndex, std::int32_t subIndex,
                    std::int32_t pointIndex, std::int32_t net, double x1, double y1, double x2,
                    double y2, double width);

// An empty grid over the box of the outline's vertices (the outline's stored box when it has
// none). A board too large for cells of this size gets larger cells, so that a damaged outline
// cannot exhaust memory; neighbours are then only found more generously.
void InitCrossMatrix(TCrossMatrix& matrix, const TBoardMatrix& outline, double cellSize);
std::int32_t CrossColumn(const TCrossMatrix& matrix, double x);
std::int32_t CrossRow(const TCrossMatrix& matrix, double y);
// Entering a shape: a segment's points about one cell apart, a circle's rim, a box's cells.
void CrossAddSegment(TCrossMatrix& matrix, std::int32_t shape, double x1, double y1, double x2,
                     double y2);
void CrossAddCircle(TCrossMatrix& matrix, std::int32_t shape, double x1, double y1, double x2,
                    double y2);
void CrossAddBox(TCrossMatrix& matrix, std::int32_t shape, double x1, double y1, double x2,
                 double y2);
// Every shape of the model, by its kind.
void CrossAddShapes(TCrossMatrix& matrix, const TShapeModel& model);
// Each cell's list becomes the union of the lists around it, first occurrences in order.
void WidenCrossCells(TCrossMatrix& matrix, int radius);
void BuildNeighbourLists(TShapeModel& model, const TCrossMatrix& matrix, std::int32_t first);
void FilterNeighboursByLayer(TShapeModel& model, std::int32_t first);
void SymmetriseNeighbours(TShapeModel& model);
// The calling order both users share: shapes, grid, neighbours on a common layer.
void BuildShapeNeighbourhood(TShapeModel& model, const Board& board, double pboard);
// The same, with the neighbour lists of the shapes `wanted` picks only (the same shapes the call
// above lists for them, in no particular order); every other list stays empty.
void BuildShapeNeighbourhood(TShapeModel& model, const Board& board, double pboard,
                             const std::function<bool(const TShapeObject&)>& wanted);

// The shapes of one owner and geometry kind by the grid cell (of the neighbour lists' grid) their
// first point (X1, Y1) falls in: for asking which of them start inside an area too large for
// the neighbour lists, such as the inside of a polygon pad.
class TShapeStartIndex {
 public:
  TShapeStartIndex(const TShapeModel& model, const TBoardMatrix& outline, std::uint32_t ownerKind,
                   std::uint32_t kind);
  // The indexed shapes whose first point may lie in the box (finite corners, the first the
  // smaller), ascending; all of those that do, and some near it.
  void Near(double x1, double y1, double x2, double y2, std::vector<std::int32_t>& out) const;

 private:
  double cellSize_ = kCrossCellSize, originX_ = 0.0, originY_ = 0.0;
  std::int32_t columns_ = 0, rows_ = 0;
  std::vector<std::pair<std::int64_t, std::int32_t>> starts_;  // (cell number, shape), sorted
};

// Re-reads the coordinates of the net's segments and vias after its chains were edited,
// following the recorded point insertions.
void RefreshNetShapes(TShapeModel& model, const Board& board, std::int32_t net,
                      const std::vector<TRecentInsertion>& recentInsertions);

// The point of another chain a joined chain end sits on; nullptr when the end is not joined or
// the join names nothing.
const TTracePoint* JoinedStart(const TNet& net, const TNLine& chain);
const TTracePoint* JoinedEnd(const TNet& net, const TNLine& chain);
// A via's drill at a point (ViaDiameter, with the board's nets, gives its outer diameter);
// points without via data of their own take the net's.
double ViaDrill(const TNet& net, const TTracePoint& p);

// The geometry of a shape as it is stored: a segment's centre line, a round shape's circle (the
// box's centre, half its width), a box's corners in the order kept.
inline common::TSegment ShapeSegment(const TShapeObject& s) { return {{s.X1, s.Y1}, {s.X2, s.Y2}}; }
inline common::TCircle ShapeCircle(const TShapeObject& s) {
  return common::CircleOfBox({s.X1, s.Y1}, {s.X2, s.Y2});
}
inline common::TBox ShapeBox(const TShapeObject& s) { return {{s.X1, s.Y1}, {s.X2, s.Y2}}; }

using common::TriangleHeight;
using common::VectorCosine;

}  // namespace layout
