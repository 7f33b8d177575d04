#include "layout/editor/print_renderer.h"

#include <algorithm>
#include <cmath>

#include "common/rounding.h"

namespace layout {
namespace {

// The board transform of the print factor; ended by End() or at the latest when it goes out of
// scope, so that the caller's view comes back whatever happens in between.
class BoardTransform {
 public:
  BoardTransform(TView& v, double factor, const TPrintLayout& layout)
      : v_(v), originX_(v.OriginX), originY_(v.OriginY), scale_(v.Scale) {
    v.Scale = scale_ * factor;
    v.OriginX = common::RoundInt(originX_ / factor + layout.PrintOffsetX);
    v.OriginY = common::RoundInt(originY_ / factor + layout.PrintOffsetY);
    if (v.Options != nullptr) {
      v.Options->PrintFactor = factor;
      v.Options->PrintFactorActive = true;
    }
  }
  ~BoardTransform() { End(); }
  BoardTransform(const BoardTransform&) = delete;
  BoardTransform& operator=(const BoardTransform&) = delete;

  void End() {
    if (ended_) return;
    ended_ = true;
    v_.Scale = scale_;
    v_.OriginX = originX_;
    v_.OriginY = originY_;
    if (v_.Options != nullptr) v_.Options->PrintFactorActive = false;
  }

 private:
  TView& v_;
  int originX_;
  int originY_;
  double scale_;
  bool ended_ = false;
};

}  // namespace

void PrintBoard(Board& board, TView& v, const TBoardPaintState& s, const TBoardPainters& p,
                const TPrintLayout& layout) {
  const TBoardShowOptions& show = s.Show;
  const bool bottom = s.Layers.CurrentLayerIsBottom;
  const double factor = UsablePrintFactor(layout.PrintFactor) ? layout.PrintFactor : 1.0;

  BoardTransform transform(v, factor, layout);
  ViewSetColor(v, common::clBlack);
  if (show.N_Board && s.Editor.PinDragComponent == -1 && p.DrawBoardOutline)
    p.DrawBoardOutline(v);
  DrawBoardUnderNearSide(board, v, s, p);
  ViewScaledPenWidth(v);
  ViewSetColor(v, common::clBlack);
  // On paper the ratsnest lies under the near side's marking, pads and bodies.
  if (show.N_Traces) DrawConnections(board, v, p);
  DrawNearSideMarkingShapes(board, v, s, p);
  if (show.N_Components) DrawSideMarking(board, v, s, p, false, false);
  ViewSetColor(v, common::clBlack);
  DrawFarSideThroughPads(board, v, s, p);
  ViewSetColor(v, common::clBlack);
  DrawNearSideComponents(board, v, s, p);
  if (!s.Editor.TraceDragOn && p.DrawLayerVias) p.DrawLayerVias(v, s.Layers.CurrentLayer);

  if (!layout.C_TableMs) transform.End();
  if (show.N_Tables) DrawSideTables(board, v, p, bottom);
  transform.End();

  // The frame and the title blocks belong to the page, not to the board; they are never
  // mirrored (the page routine switches the mirror off itself).
  if (show.N_Stamp && p.DrawPage) p.DrawPage(v, false, true);
}

}  // namespace layout
