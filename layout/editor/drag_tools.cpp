#include "layout/editor/drag_tools.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "layout/board/chains.h"
#include "layout/board/components.h"
#include "layout/board/model_ops.h"
#include "layout/board/nets.h"
#include "layout/board/outline.h"
#include "layout/board/pour.h"
#include "layout/board/shapes.h"
#include "layout/board/tables.h"
#include "layout/editor/chosen_tools.h"
#include "layout/editor/completion.h"
#include "layout/editor/hover.h"
#include "layout/editor/pointer_common.h"

namespace layout {
namespace {

// The mode a copied end point takes so that the end segment keeps an axis.
std::int32_t CrossMode(std::int32_t mode) { return mode == smHorizontal ? smVertical : smHorizontal; }

// Keeps the end segments of a chain whose pads moved orthogonal or diagonal.
void ReattachChain(TEditorContext& ctx, TNet& net, int c, TTraceEditState& edit) {
  net.selectedChain = c;
  TNLine& chain = net.chains[static_cast<std::size_t>(c)];
  auto& pts = chain.points;
  if (pts.size() < 2) return;
  if (pts.size() == 2) {
    if (!(chain.startJoined && chain.endJoined))
      InsertTracePoint(net, c, 2, CrossMode(pts[1].mode), pts[1].x, pts[1].y, edit);
  } else {
    if (pts[1].mode == pts[2].mode)
      InsertTracePoint(net, c, 2, CrossMode(pts[1].mode), pts[1].x, pts[1].y, edit);
    const std::size_t last = chain.points.size() - 1;
    if (chain.points[last].mode == chain.points[last - 1].mode) {
      const TTracePoint q = chain.points[last - 1];
      InsertTracePoint(net, c, static_cast<int>(last), CrossMode(chain.points[last].mode), q.x,
                       q.y, edit);
    }
  }
  TNLine& again = net.chains[static_cast<std::size_t>(c)];
  UpdateTraceChainEnds(ctx.Model, again);
  RepairSegmentDirections(net);
  net.selectedPoint = 1;
  const TTracePoint p1 = net.chains[static_cast<std::size_t>(c)].points[1];
  DragTraceSegment(ctx.Model, net, ctx.View.MainView.Scale, p1.x, p1.y, edit);
}

// A text's box follows its text after a handle drag, measured as the text is drawn at the
// view's zoom: a box measured at another size would end short of (or beyond) the letters, and a
// click on them would miss.
void RemeasureText(TEditorContext& ctx, TPShape& sh) { MeasureTextShape(sh, ctx.View.MainView); }

// What a move, a shape's handle, a pour's vertex or a label leaves to tidy once it changed the
// board: the tables' frames and every net's segment directions and spare points.
void TidyAfterDrag(TEditorContext& ctx) {
  Board& b = ctx.Model;
  for (TPTable& t : b.BoardTables)
    if (t.alive && t.selected) UpdateTableFrame(t);
  for (TNet& net : b.BoardNets) {
    if (!net.alive) continue;
    DetectNetDirections(net);
    CleanNetTraces(b, net);
    for (TNLine& chain : net.chains) {
      if (chain.points.empty()) continue;
      PropagateSegmentDirections(chain, 0);
      PropagateSegmentDirections(chain, static_cast<int>(chain.points.size()) - 1);
    }
    RepairSegmentDirections(net);
  }
}

// The chosen tool's drags move the components' labels.
bool LabelsDragged(const TBoardToolHost& e) {
  const TButtonSteps* chosen = e.Chosen();
  return chosen != nullptr && chosen->PositionsLabels();
}

// The release of a move, a shape's handle, a pour's vertex or a label, moved or not: a dragged
// text's box is measured again. True when the select tool is back (the label tool stays).
bool EndOfMoveDrag(TBoardToolHost& e) {
  TEditorContext& ctx = e.Context();
  TEditorState& s = ctx.State;
  THoverState& h = s.Hover;
  Board& b = ctx.Model;
  const bool selectBack = !LabelsDragged(e);
  if (h.HoverShapeHandle >= 0 && ValidIndex(b.BoardShapes.size(), h.HoverShape) &&
      b.BoardShapes[static_cast<std::size_t>(h.HoverShape)].type == stText)
    RemeasureText(ctx, b.BoardShapes[static_cast<std::size_t>(h.HoverShape)]);
  h.HoverShapeHandle = -1;
  return selectBack;
}

// The select tool for a drag's end to choose; null when it is the one chosen already.
std::unique_ptr<edit::TTool> SelectBack(TBoardToolHost& e) {
  const TButtonSteps* chosen = e.Chosen();
  if (chosen == nullptr || chosen->Button() == ctSelect) return nullptr;
  return e.MakeChosen(ctSelect, chosen->Kind());
}

void AfterMoveDrag(TEditorContext& ctx) {
  RepaintNow(ctx);
  ctx.View.Flags.RedrawNeeded = true;
}

// The answer of a drag's end, with the release handed on to the chosen tool.
TToolAnswer Passed(TToolAnswer answer) {
  return answer == TToolAnswer::CommitEnd ? TToolAnswer::CommitEndPass : TToolAnswer::EndPass;
}

}  // namespace

bool TBoardMoveTarget::MoveSelectionBy(TDPoint step) {
  Board& b = ctx_.Model;
  const double dx = step.x, dy = step.y;
  TSnapGrid* grid = ctx_.View.BoardGrid.Enabled ? &ctx_.View.BoardGrid : nullptr;
  bool componentsMoved = false;
  std::vector<std::uint8_t> moved(b.BoardComponents.size(), 0);
  for (std::size_t i = 0; i < b.BoardComponents.size(); ++i) {
    TComponent& c = b.BoardComponents[i];
    if (c.alive && c.selected) {
      MoveComponent(c, dx, dy, grid);
      componentsMoved = true;
      moved[i] = 1;
    }
  }
  bool netsMoved = false;
  for (TNet& n : b.BoardNets)
    if (n.alive && n.selected) {
      MoveNetTraces(n, dx, dy);
      netsMoved = true;
    }
  for (TPShape& sh : b.BoardShapes)
    if (sh.alive && sh.selected) MoveShape(sh, dx, dy);
  for (TPTable& t : b.BoardTables)
    if (t.alive && t.selected) MoveTable(t, dx, dy);
  for (TPlane& p : b.BoardPlanes)
    if (p.alive && p.selected) MovePlane(p, dx, dy);
  if (b.BoardOutline.present && b.BoardOutline.selected) MoveOutline(b.BoardOutline, dx, dy);
  // Only pads of moved components have moved: the other connections keep their ends.
  auto isMoved = [&](std::int32_t component) {
    return component >= 0 && static_cast<std::size_t>(component) < moved.size() &&
           moved[static_cast<std::size_t>(component)] != 0;
  };
  if (componentsMoved)
    for (TConnection& c : b.BoardConnections)
      if (c.alive && (isMoved(c.componentA) || isMoved(c.componentB))) UpdateConnectionEnds(b, c);
  // Traces follow their pads: the nets with a chain ending on a moved pad, and the moved nets,
  // have their chains re-attached; the others stay as they are, so that a move costs what it
  // moves, not the whole board.
  if (componentsMoved || (netsMoved && (dx != 0.0 || dy != 0.0))) {
    auto onMovedPad = [&](bool joined, std::int32_t owner) { return !joined && isMoved(owner); };
    TTraceEditState edit = EditState(ctx_);
    for (TNet& n : b.BoardNets) {
      if (!n.alive) continue;
      bool follows = n.selected;
      for (std::size_t c = 0; c < n.chains.size() && !follows; ++c) {
        const TNLine& chain = n.chains[c];
        follows = onMovedPad(chain.startJoined, chain.startOwner) ||
                  onMovedPad(chain.endJoined, chain.endOwner);
      }
      if (!follows) continue;
      for (std::size_t c = 0; c < n.chains.size(); ++c)
        ReattachChain(ctx_, n, static_cast<int>(c), edit);
    }
  }
  return true;
}

void TBoardMoveTarget::EndMove() { TidyAfterDrag(ctx_); }

TBoardMoveTool::TBoardMoveTool(TBoardToolHost& e, TDPoint grab)
    : TBoardMoveTarget(e.Context()),
      edit::TMoveTool(e, static_cast<TBoardMoveTarget&>(*this), grab),
      e_(e) {}

TToolAnswer TBoardMoveTool::Move(TDPoint at) {
  if (e_.TrackPointer(at) != TTracked::Hover) return TToolAnswer::None;
  TEditorContext& ctx = e_.Context();
  SnapPoint(ctx, at.x, at.y);
  return edit::TMoveTool::Move(at);
}

TToolAnswer TBoardMoveTool::Release(TMouseButton button, TDPoint at) {
  over_ = true;
  TEditorContext& ctx = e_.Context();
  if (EndOfMoveDrag(e_)) Choose(SelectBack(e_));
  const TToolAnswer answer = edit::TMoveTool::Release(button, at);
  AfterMoveDrag(ctx);
  return Passed(answer);
}

TToolAnswer TBoardMoveTool::Cancel() {
  const TToolAnswer answer = edit::TMoveTool::Cancel();
  return forgotten_ ? TToolAnswer::End : answer;
}

TBoardHandleDrag::TBoardHandleDrag(TBoardToolHost& e, TDragKind kind, edit::THandleDrag drag, int handle)
    : THandleDragTool(e, std::move(drag)), e_(e), kind_(kind), handle_(handle) {}

TToolAnswer TBoardHandleDrag::Move(TDPoint at) {
  if (e_.TrackPointer(at) != TTracked::Hover) return TToolAnswer::None;
  TEditorContext& ctx = e_.Context();
  const TPointerRules rules = RulesOf(ctx);
  // A trace moves with its tools, at a point the hover still names; a label with the label tool.
  if (kind_ == TDragKind::Trace && (!rules.traceDrags || !HoveredTracePointValid(ctx)))
    return TToolAnswer::None;
  if (kind_ == TDragKind::Label && !LabelsDragged(e_)) return TToolAnswer::None;
  if (kind_ != TDragKind::Label) SnapPoint(ctx, at.x, at.y);
  moved_ = true;
  return THandleDragTool::Move(at);
}

bool TBoardHandleDrag::Scrolls() const {
  // A trace or an outline vertex scrolls from its press on, the others once they moved.
  return kind_ == TDragKind::Trace || kind_ == TDragKind::OutlineVertex || moved_;
}

TToolAnswer TBoardHandleDrag::Release(TMouseButton button, TDPoint at) {
  over_ = true;
  return Ended(button, at);
}

TToolAnswer TBoardHandleDrag::Ended(TMouseButton button, TDPoint at) {
  TEditorContext& ctx = e_.Context();
  if (kind_ == TDragKind::Trace) {
    // The corner is tidied here: the chosen tool's release leaves it.
    if (TButtonSteps* chosen = e_.Chosen()) chosen->TraceDragEnded();
    FinishTraceEdit(ctx, at.x, at.y);
    return Passed(THandleDragTool::Release(button, at));
  }
  if (kind_ == TDragKind::OutlineVertex) {
    const TToolAnswer answer = THandleDragTool::Release(button, at);
    ctx.View.Flags.RedrawNeeded = true;
    return Passed(answer);
  }
  if (EndOfMoveDrag(e_)) Choose(SelectBack(e_));
  const TToolAnswer answer = THandleDragTool::Release(button, at);
  AfterMoveDrag(ctx);
  return Passed(answer);
}

TToolAnswer TBoardHandleDrag::Cancel() {
  const TToolAnswer answer = THandleDragTool::Cancel();
  return forgotten_ ? TToolAnswer::End : answer;
}

void BeginSelectionDrag(TEditorContext& ctx, TDPoint grab) {
  if (ctx.Editor == nullptr) return;
  const THoverState& h = ctx.State.Hover;
  Board& b = ctx.Model;
  edit::THandleDrag drag;
  drag.finish = [&ctx] { TidyAfterDrag(ctx); };
  if (h.HoverShapeHandle >= 0 && ValidIndex(b.BoardShapes.size(), h.HoverShape)) {
    drag.moveTo = [&ctx](TDPoint to) {
      THoverState& hh = ctx.State.Hover;
      Board& board = ctx.Model;
      if (!ValidIndex(board.BoardShapes.size(), hh.HoverShape)) return;
      // The handle follows its point as the corners are put in order at each step.
      hh.HoverShapeHandle = MoveShapeHandle(board.BoardShapes[static_cast<std::size_t>(hh.HoverShape)],
                                            hh.HoverShapeHandle, to.x, to.y, ctx.View.MainView);
    };
    ctx.Editor->Gestures().BeginHandleDrag(TDragKind::ShapeHandle, std::move(drag), -1);
    return;
  }
  if (h.HoverPlaneVertex >= 0 && ValidIndex(b.BoardPlanes.size(), h.HoverPlane)) {
    drag.moveTo = [&ctx](TDPoint to) {
      const THoverState& hh = ctx.State.Hover;
      Board& board = ctx.Model;
      if (!ValidIndex(board.BoardPlanes.size(), hh.HoverPlane)) return;
      TPlane& p = board.BoardPlanes[static_cast<std::size_t>(hh.HoverPlane)];
      if (!ValidIndex(p.outline.size(), hh.HoverPlaneVertex)) return;
      TDPoint& vtx = p.outline[static_cast<std::size_t>(hh.HoverPlaneVertex)];
      if ((std::abs(to.x - vtx.x) > 0.01 || std::abs(to.y - vtx.y) > 0.01) && p.poured)
        UnpourPlane(p);
      vtx = to;
    };
    ctx.Editor->Gestures().BeginHandleDrag(TDragKind::PourVertex, std::move(drag), -1);
    return;
  }
  ctx.Editor->Gestures().BeginMove(grab);
}

void BeginOutlineVertexDrag(TEditorContext& ctx, int vertex, std::vector<TDPoint> before) {
  if (ctx.Editor == nullptr) return;
  edit::THandleDrag drag;
  // A click that moves nothing leaves the outline as it was once tidied (a vertex put into the
  // edge lies on it and goes again): no step, and the board is not marked changed.
  drag.changedAtEnd = [&ctx, before = std::move(before)] {
    return ctx.Model.BoardOutline.vertices != before;
  };
  drag.moveTo = [&ctx, vertex](TDPoint to) {
    TBoardMatrix& o = ctx.Model.BoardOutline;
    if (!ValidIndex(o.vertices.size(), vertex)) return;
    o.vertices[static_cast<std::size_t>(vertex)] = {to.x, to.y};
    o.maskValid = false;
    UpdateOutlineBounds(o);
  };
  drag.finish = [&ctx] {
    TBoardMatrix& o = ctx.Model.BoardOutline;
    DropCollinearVertices(o, ctx.View.MainView.Scale);
    o.maskValid = false;
    UpdateOutlineBounds(o);
  };
  drag.grabEdited = true;
  ctx.Editor->Gestures().BeginHandleDrag(TDragKind::OutlineVertex, std::move(drag), vertex);
}

void BeginTraceDrag(TEditorContext& ctx, TDPoint from, bool byAngle) {
  if (ctx.Editor == nullptr) return;
  edit::THandleDrag drag;
  // The hovered net, chain and point say what is dragged; a segment shifted by hand moves by the
  // pointer's steps from the press on.
  drag.moveTo = [&ctx, byAngle, last = from](TDPoint to) mutable {
    TEditorState& s = ctx.State;
    const THoverState& h = s.Hover;
    TNet& net = ctx.Model.BoardNets[static_cast<std::size_t>(h.HoverNet)];
    TTracePoint& p = net.chains[static_cast<std::size_t>(h.HoverChain)]
                         .points[static_cast<std::size_t>(h.HoverPoint)];
    TTraceEditState edit = EditState(ctx);
    if (byAngle) {
      if (p.mode < 1) {
        ShiftTraceSegment(ctx.Model, net, true, to.x - last.x, to.y - last.y, edit);
        last = to;
      } else {
        DragTraceSegment(ctx.Model, net, ctx.View.MainView.Scale, to.x, to.y, edit);
      }
    } else if (h.HoverCorner) {
      p.x = to.x, p.y = to.y;
    } else if (h.HoverSegment) {
      ShiftTraceSegment(ctx.Model, net, false, to.x - last.x, to.y - last.y, edit);
      last = to;
    }
  };
  ctx.Editor->Gestures().BeginHandleDrag(TDragKind::Trace, std::move(drag), -1);
}

void BeginLabelDrag(TEditorContext& ctx, TDPoint from) {
  if (ctx.Editor == nullptr) return;
  edit::THandleDrag drag;
  drag.moveTo = [&ctx, last = from](TDPoint to) mutable {
    const THoverState& h = ctx.State.Hover;
    auto& comps = ctx.Model.BoardComponents;
    if (ValidIndex(comps.size(), h.HoverLabelComponent)) {
      const TLabelHover lh{h.HoverLabelComponent, h.HoverLabelKind, h.HoverLabelFrame};
      MoveComponentLabel(comps[static_cast<std::size_t>(h.HoverLabelComponent)], to.x - last.x,
                         to.y - last.y, lh);
    }
    last = to;
  };
  drag.finish = [&ctx] { TidyAfterDrag(ctx); };
  ctx.Editor->Gestures().BeginHandleDrag(TDragKind::Label, std::move(drag), -1);
}

}  // namespace layout
