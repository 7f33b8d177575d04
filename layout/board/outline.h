#pragma once
#include <cstddef>
#include <cstdint>

#include "layout/board/board.h"
#include "layout/view/view.h"

namespace layout {

// What the outline hit test finds: the edge by the index of its end vertex (the number of
// vertices for the closing edge) and the vertex under the pointer; -1 none. A vertex hit wins.
struct OutlineHover {
  std::int32_t HoverOutlineEdge = -1;
  std::int32_t HoverOutlineVertex = -1;
};

void InitBoardOutline(TBoardMatrix& outline);
void ClearBoardOutline(TBoardMatrix& outline);
void AddOutlineVertex(TBoardMatrix& outline, double x, double y);
// Vertex n and the later ones move up by one; n is clamped to 0 .. the vertex count.
void InsertOutlineVertex(TBoardMatrix& outline, int n, double x, double y);
void DeleteOutlineVertex(TBoardMatrix& outline, int n);
// Removes every vertex within one unit of the line through its neighbours (scale: the main
// view's, for the box margin of PointNearSegment).
void DropCollinearVertices(TBoardMatrix& outline, double scale);
// The inside mask is relative to the box, so it stays valid.
void MoveOutline(TBoardMatrix& outline, double dx, double dy);
void UpdateOutlineBounds(TBoardMatrix& outline);

// The most cells an inside mask may take (about 36 MB, a box of 2 x 2 metres). A larger box is
// answered from the polygon at every test instead of being rastered.
inline constexpr std::size_t kOutlineMaskCellBudget = 6000u * 6000u;

// Looks the point up in the inside mask (one cell per world unit), building the mask first
// when a vertex change cleared it. Cells on the outline's edges count as inside.
bool IsInsideBoard(TBoardMatrix& outline, double x, double y);
OutlineHover OutlineHitTest(const TBoardMatrix& outline, double x, double y, double scale);
bool OutlineInRect(const TBoardMatrix& outline, double x1, double y1, double x2, double y2,
                   double scale);

void DrawBoardOutline(const TBoardMatrix& outline, const TView& view);
void DrawOutlineHandles(const TBoardMatrix& outline, TView& view,
                        std::int32_t hoverOutlineVertex);

// Replaces the outline by a rectangle 5 units around the components' bodies (grown by 6), the
// trace points and the conductor shapes; an empty board keeps its outline.
void MakeOutlineAroundDesign(Board& board);

}  // namespace layout
