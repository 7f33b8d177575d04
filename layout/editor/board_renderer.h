#pragma once
#include <cstdint>
#include <functional>

#include "layout/board/board.h"
#include "layout/board/components.h"
#include "layout/board/nets.h"
#include "layout/board/outline.h"
#include "layout/board/shapes.h"
#include "layout/board/tables.h"
#include "layout/route/drc.h"
#include "layout/view/grid.h"
#include "layout/view/helpers.h"
#include "layout/view/view.h"
#include "sheets/host.h"

namespace layout {

// The View menu's check marks that decide what the board picture holds. The mirror (N_Invert)
// is the views' own option; pads, vias and holes are read by the objects' routines.
struct TBoardShowOptions {
  bool N_Board = true;        // "Плата"
  bool N_Groups = true;       // "Группы"
  bool N_Components = true;   // "Маркировка"
  bool N_Shapes = true;       // "Графика"
  bool N_Tables = true;       // "Таблицы"
  bool N_Nets = true;         // "Проводники"
  bool N_Traces = true;       // "Связи"
  bool N_PageBorder = false;  // "Границы листа"
  bool N_Stamp = false;       // "Рамка и штамп"
  bool N_PlaceComp = true;    // "Корпус при установке"
};

// What the editor is doing, as far as the picture shows it.
struct TEditorPaintState {
  bool PlacingPattern = false;  // the placement tool is chosen
  int PinDragComponent = -1;    // a ratsnest connection is being dragged from this pad; -1 none
  int PinDragPad = -1;
  int ScrollDirection = -1;     // -1 while the view is not scrolling by itself
  // While the view scrolls by itself, the bands wiped by the repaint are drawn again here; off
  // where the editor puts its own bands back after every repaint.
  bool ScrollFeedback = true;
  bool TraceDragOn = false;     // a trace of HoverNet is being dragged
  bool SelectionDragOn = false; // the selection is being dragged, with the traces it takes along
  int HoverNet = -1;
  const TNLine* EntryChain = nullptr;  // the chain being entered; nullptr or no points: none
  bool RouteRubberDrawn = false;
  bool RoutePreviewDrawn = false;
  TRubberPoints Rubber;            // RubberStart: the pointer; RubberEnd: the band's anchor
  double DefaultTraceWidth = 0.0;  // world units
};

// Everything DrawBoard reads besides the board and the view.
struct TBoardPaintState {
  TBoardShowOptions Show;
  LayerShowState Layers;
  TLabelOptions Labels;       // marking mode and alignment check marks, marking font
  TEditorPaintState Editor;
  TSnapGrid* BoardGrid = nullptr;  // nullptr: no grid
  const TDrcErrors* DrcErrors = nullptr;  // the design-rule markers; nullptr: none
};

// The draw routines of the board's objects and of the page, each given the main view and the
// slot of the object. The renderer decides what is drawn, in which order and colour; a routine
// sets its own colours and widths otherwise. An empty routine is skipped, so the picture can be
// built before every kind of object draws itself (and tests put recorders in).
struct TBoardPainters {
  std::function<void(TView&)> DrawBoardOutline;
  std::function<void(TView&, int group)> DrawGroupFrame;
  std::function<void(TView&, int component)> DrawFarSidePads;
  std::function<void(TView&, int component)> DrawComponent;
  std::function<void(TView&, int component, int pad)> DrawComponentPad;
  std::function<void(TView&, int shape)> DrawShape;
  std::function<void(TView&, int table)> DrawTable;
  std::function<void(TView&, int net)> DrawNet;
  std::function<void(TView&, int net)> DrawNetHighlight;
  // A net whose copper is being moved by hand, with a rim that shows it over a pour.
  std::function<void(TView&, int net)> DrawMovingNet;
  // A conductor shape being moved by hand, with a rim that shows it over a pour.
  std::function<void(TView&, int shape)> DrawMovingShape;
  std::function<void(TView&, int connection)> DrawConnection;
  std::function<void(TView&, int plane)> DrawPlane;
  std::function<void(TView&, int layer)> DrawLayerCopper;
  std::function<void(TView&, int layer)> DrawLayerVias;
  // The sheet outline (pageBorder) and the frame, zones and title blocks (stamp), never mirrored.
  std::function<void(TView&, bool pageBorder, bool stamp)> DrawPage;
  // Every valid entry of the design-rule error list, with the pen the renderer set.
  std::function<void(TView&)> DrawDrcErrors;
  // The pattern being placed, inverted, with its origin at the point.
  std::function<void(TView&, double x, double y)> DrawPatternGhost;
  // Marking texts; the renderer has set the font name and colour.
  std::function<void(TView&, int component)> DrawComponentLabels;
};

// The editor's state that the outline's painter reads.
struct OutlineDrawState {
  std::int32_t DragOutlineVertex = -1;   // the vertex being dragged, -1 none
  std::int32_t HoverOutlineVertex = -1;  // drawn filled among the handles
};

// What the objects' own routines read that the renderer does not.
struct TBoardPaintContext {
  TComponentDrawOptions Components;  // its layer fields are taken from the paint state
  TNetDrawOptions Nets;              // so are its layer fields, N_Nets and the view's scale
  std::int32_t HoverShapeHandle = -1;
  double TableLineWidth = 0.0;
  OutlineDrawState Outline;
  const common::TComRecord* GhostPattern = nullptr;  // the pattern being placed
  TSnapGrid* BoardGrid = nullptr;
  sheets::SheetHost* Page = nullptr;  // the sheet of the board; nullptr: no page drawn
};

// The routines the board model has, bound to this board and context (both must outlive the
// painters). Routines of objects that cannot draw themselves yet are left empty.
TBoardPainters BoardPainters(Board& board, const TBoardPaintState& state,
                             TBoardPaintContext& context);

// Both marking labels of a component, at their places, in the marking font size; the caller has
// set the font name and colour.
void DrawComponentLabels(const TComponent& c, TView& view, const TLabelOptions& o);

// A connection just made, shown on the main view at once as the ratsnest draws it in a dark
// pen, until the next repaint takes over; nothing while the view has no canvas.
void DrawNewConnection(const TView& mainView, const TConnection& connection);

// Paints the whole board into the main view (already cleared): the far side first, then the
// other layers, the current layer, the near side, the page, the design-rule markers, the ghost
// and the feedback of auto-scrolling. Components outside the view are not handed to their
// routines.
void DrawBoard(Board& board, TView& mainView, const TBoardPaintState& state,
               const TBoardPainters& painters);

// The pieces of the picture that the print renderer puts together in its own order.
// The far side, the other layers, the current layer's copper and the near side's graphics.
void DrawBoardUnderNearSide(Board& board, TView& v, const TBoardPaintState& state,
                            const TBoardPainters& painters);
void DrawNearSideMarkingShapes(Board& board, TView& v, const TBoardPaintState& state,
                               const TBoardPainters& painters);
// The marking texts of one side's components, each in its side's colour (faded if asked).
void DrawSideMarking(const Board& board, TView& v, const TBoardPaintState& state,
                     const TBoardPainters& painters, bool farSide, bool faded);
// Through-hole pads of far-side components in the view.
void DrawFarSideThroughPads(Board& board, TView& v, const TBoardPaintState& state,
                            const TBoardPainters& painters);
void DrawNearSideComponents(Board& board, TView& v, const TBoardPaintState& state,
                            const TBoardPainters& painters);
// Tables of one side: side values below 2 are the top side, above 1 the bottom side.
void DrawSideTables(const Board& board, TView& v, const TBoardPainters& painters,
                    bool bottomSide);
// The ratsnest connections that reach into the view.
void DrawConnections(Board& board, TView& v, const TBoardPainters& painters);

}  // namespace layout
