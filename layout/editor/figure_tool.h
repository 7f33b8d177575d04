#pragma once
#include <cstdint>
#include <vector>

#include "common/edit/figure.h"
#include "layout/editor/editor_context.h"

// The board's figures as the drawing panel makes them: the two-point figures (line, rectangle,
// ellipse, picture and the filled kinds), the arc by three points, and the polyline and filled
// polygon entered vertex by vertex. The shared figure tool over the chosen tool, from the press
// that starts one to the release or right press that makes the shape (its one undo step) or the
// tool change that gives it up. Each event is the chosen tool's as well: the hover goes on under
// the figure, and the figure's free end follows the pointer only where the tracking of the
// pointer reaches it.
namespace layout {



using common::TDPoint;
using common::TMouseButton;
using edit::TToolAnswer;

class TBoardFigureTool final : public edit::TFigureTool, private edit::TFigureTarget {
 public:
  // `kind`: the board's shape kind of the figure button; `from`: the (snapped) press point.
  TBoardFigureTool(TBoardToolHost& e, std::int32_t kind, TDPoint from);

  std::int32_t Kind() const { return kind_; }
  // A polyline or polygon, entered vertex by vertex.
  bool VertexEntry() const;
  // The free end at the (snapped) pointer.
  void Follow(TDPoint at);

  // A left press is the chosen tool's (its point pulls a polyline's free end along). A right
  // press ends a polyline or polygon of its vertices, or keeps one that has none yet; any other
  // is the chosen tool's.
  TToolAnswer Press(TMouseButton button, TDPoint at, edit::TModifiers keys) override;
  TToolAnswer Move(TDPoint at) override;
  // The figure's step (not while a connection's line is drawn, nor with another tool chosen),
  // then the chosen tool's steps of the release.
  TToolAnswer Release(TMouseButton button, TDPoint at) override;
  TToolAnswer Cancel() override;
  // A polyline or polygon made of its vertices; any other figure dropped.
  TToolAnswer Keep() override;
  // A right press on a polyline or polygon of no vertex yet does nothing: it goes on.
  edit::TOutcome Meets(edit::TInterruption way, edit::TOutcome rule) const override;

 private:
  bool MakeFigure(edit::TFigureKind kind, const std::vector<TDPoint>& points) override;
  void DrawFigurePreview(platform::Canvas& canvas, const edit::TViewMapping& view,
                         const edit::TFigurePreview& preview) override;
  // The figure's own answer once it is made or dropped: the board is drawn afresh.
  TToolAnswer Ended(TToolAnswer answer);

  TBoardToolHost& e_;
  std::int32_t kind_;
};

// The shared figure kind that enters a board shape kind.
edit::TFigureKind BoardFigureKind(std::int32_t shapeKind);

}  // namespace layout
