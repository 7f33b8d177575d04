#include "layout/editor/board_tools.h"

#include <cmath>

#include "common/geom/gaps.h"
#include "common/numformat.h"
#include "common/rounding.h"
#include "layout/board/model_ops.h"
#include "layout/board/nets.h"
#include "layout/board/outline.h"
#include "layout/editor/board_renderer.h"
#include "layout/editor/pointer_common.h"
#include "layout/editor/press.h"

namespace layout {
namespace {

constexpr int kMsgDistance = 45;
constexpr double kPolygonMinStep = 2.0;        // a vertex needs more movement than this
constexpr double kPolygonCloseDistance = 3.0;  // a press this near the first vertex closes

// A line that inverts what lies below it (one pixel wide unless said); the canvas is left as it
// was found.
void DrawInvertedLine(platform::Canvas& canvas, const edit::TViewMapping& view, TDPoint a,
                      TDPoint b, int width = 1) {
  const platform::CanvasStateGuard keep(canvas);
  canvas.pen.mode = platform::PenMode::Not;
  canvas.pen.width = width;
  canvas.MoveTo(view.PixelX(a.x), view.PixelY(a.y));
  canvas.LineTo(view.PixelX(b.x), view.PixelY(b.y));
}

}  // namespace

TToolAnswer TBoardZoomArea::Release(TMouseButton button, TDPoint at) {
  if (Stage() == Armed) return TToolAnswer::Pass;
  return TZoomAreaTool::Release(button, at);
}

TToolAnswer TMeasureTool::Press(TMouseButton /*button*/, TDPoint /*at*/,
                                edit::TModifiers /*keys*/) {
  return TToolAnswer::Pass;
}

TToolAnswer TMeasureTool::Move(TDPoint /*at*/) { return TToolAnswer::Pass; }

void TMeasureTool::Follow(TDPoint at) {
  TEditorContext& ctx = e_.Context();
  SnapPoint(ctx, at.x, at.y);
  to_ = at;
  const double d = common::DistanceNonZero(from_, to_);
  const double shown = common::RoundHalfEvenReal(d * 100 / ctx.Settings.UnitFactor) / 100;
  ShowStatusHint(ctx.Hint, ctx.Host,
                 ctx.Host.Message(kMsgDistance) + ": " +
                     common::FormatReal(shown, common::LocaleDecimalSeparator()) + " " +
                     ctx.Settings.UnitLabel);
}

TToolAnswer TMeasureTool::Release(TMouseButton /*button*/, TDPoint /*at*/) {
  shown_ = false;
  return TToolAnswer::EndPass;
}

void TMeasureTool::DrawOverlay(platform::Canvas& canvas, const edit::TViewMapping& view) {
  if (shown_) DrawInvertedLine(canvas, view, from_, to_);
}

TBoardBand::TBoardBand(TBoardToolHost& e, edit::TBandTarget& target, TDPoint from)
    : TBandTool(e, target), e_(e), last_(from) {
  TBandTool::Press(TMouseButton::Left, from, {});
}

TToolAnswer TBoardBand::Press(TMouseButton /*button*/, TDPoint /*at*/, edit::TModifiers /*keys*/) {
  return TToolAnswer::Pass;
}

TToolAnswer TBoardBand::Move(TDPoint at) {
  // The chosen tool's tracking goes on under the band (it knows a band is open); with a tool
  // chosen meanwhile that the band does not hold, the frame stays where it is.
  if (!e_.Rules().bandHolds) return TToolAnswer::Pass;
  last_ = at;
  TBandTool::Move(at);
  return TToolAnswer::Pass;
}

TToolAnswer TBoardBand::Release(TMouseButton button, TDPoint /*at*/) {
  TBandTool::Release(button, last_);
  return TToolAnswer::EndPass;
}

TToolAnswer TBoardPan::Press(TMouseButton /*button*/, TDPoint /*at*/, edit::TModifiers /*keys*/) {
  CountAgain();
  return TToolAnswer::Pass;
}

TToolAnswer TBoardPan::Release(TMouseButton button, TDPoint at) {
  TPanTool::Release(button, at);
  return TToolAnswer::EndPass;
}

TToolAnswer TPinDragTool::Press(TMouseButton /*button*/, TDPoint /*at*/,
                                edit::TModifiers /*keys*/) {
  // A right press gives the line up before it comes here (TEditor::MouseDown).
  return TToolAnswer::Pass;
}

TToolAnswer TPinDragTool::Move(TDPoint at) {
  if (!e_.Context().View.MainView.Mirrored()) to_ = at;
  return TToolAnswer::Pass;
}

TToolAnswer TPinDragTool::Release(TMouseButton button, TDPoint /*at*/) {
  // The chosen tool has the release after the line's step; over a figure or an outline being
  // entered, the release is the line's alone (it fixes no vertex of theirs).
  const bool over = e_.Gestures().Figure() != nullptr || e_.Gestures().Polygon() != nullptr;
  const TToolAnswer answer = Step(button);
  if (answer == TToolAnswer::None && held_) {
    // Let go of, the line stays: the board under it is drawn at once as every repaint while a
    // line is on draws it (no grid, outline or labels), so that what is shown no longer waits
    // for the next repaint to change under the line.
    held_ = false;
    RepaintNow(e_.Context());
  }
  if (over) return answer;
  if (answer == TToolAnswer::CommitEnd) return TToolAnswer::CommitEndPass;
  return answer == TToolAnswer::End ? TToolAnswer::EndPass : TToolAnswer::Pass;
}

TToolAnswer TPinDragTool::Step(TMouseButton button) {
  TEditorContext& ctx = e_.Context();
  const THoverState& h = ctx.State.Hover;
  Board& b = ctx.Model;
  if (button == TMouseButton::Right || h.HoverPad < 0 ||
      !ValidIndex(b.BoardComponents.size(), h.HoverComponent))
    return TToolAnswer::None;
  const int ca = from_.Component, pa = from_.Pad, cb = h.HoverComponent, pb = h.HoverPad;
  if (cb == ca && pb == pa) return TToolAnswer::None;
  shown_ = false;
  for (std::size_t i = 0; i < b.BoardConnections.size(); ++i) {
    const TConnection& c = b.BoardConnections[i];
    if (!c.alive) continue;
    if ((c.componentA == ca && c.padA == pa && c.componentB == cb && c.padB == pb) ||
        (c.componentA == cb && c.padA == pb && c.componentB == ca && c.padB == pa)) {
      ctx.State.Popup.PopupConnection = static_cast<int>(i);
      ctx.Host.ShowContextMenu(TContextMenu::Connection);
      return TToolAnswer::End;
    }
  }
  const int slot = NewConnectionSlot(b);
  CreateConnection(b, slot, ca, pa, cb, pb);
  DrawNewConnection(ctx.View.MainView, b.BoardConnections[static_cast<std::size_t>(slot)]);
  ctx.Host.RebuildConnectivity();
  ctx.View.Flags.RedrawNeeded = true;
  return TToolAnswer::CommitEnd;
}

void TPinDragTool::DrawOverlay(platform::Canvas& canvas, const edit::TViewMapping& view) {
  if (!shown_) return;
  const TComponent* c = nullptr;
  const auto& comps = e_.Context().Model.BoardComponents;
  if (ValidIndex(comps.size(), from_.Component)) c = &comps[static_cast<std::size_t>(from_.Component)];
  if (c == nullptr) return;
  DrawInvertedLine(canvas, view, {PadX(*c, from_.Pad), PadY(*c, from_.Pad)}, to_,
                   ThinPenWidth(view.Scale()));
}

TBoardPolygonTool::TBoardPolygonTool(TBoardToolHost& e, bool pour, TDPoint from, int layer)
    : e_(e), pour_(pour), layer_(layer) {
  // The first vertex and the trailing point, which starts on it.
  AddTracePoint(chain_, from.x, from.y, 1.0, layer_);
  AddTracePoint(chain_, from.x, from.y, 1.0, layer_);
}

bool TBoardPolygonTool::NearFirstVertex(TDPoint at) const {
  const TTracePoint& first = chain_.points.front();
  return common::DistanceNonZero({first.x, first.y}, at) < kPolygonCloseDistance;
}

bool TBoardPolygonTool::Pressed(TDPoint at) {
  if (!NearFirstVertex(at)) return false;
  Close();
  // Its end commits the board's outline; the pour's window made its own step, or none.
  e_.Context().View.Flags.RedrawNeeded = true;
  return true;
}

TToolAnswer TBoardPolygonTool::Move(TDPoint at) {
  if (e_.TrackPointer(at) == TTracked::Nothing) return TToolAnswer::None;
  SnapPoint(e_.Context(), at.x, at.y);
  Follow(at);
  return TToolAnswer::None;
}

void TBoardPolygonTool::Follow(TDPoint at) {
  chain_.points.back().x = at.x;
  chain_.points.back().y = at.y;
}

TToolAnswer TBoardPolygonTool::Release(TMouseButton button, TDPoint at) {
  // The chosen tool has the release after the polygon's step.
  if (button != TMouseButton::Left || closed_ || e_.Context().View.MainView.Mirrored())
    return TToolAnswer::Pass;
  SnapPoint(e_.Context(), at.x, at.y);
  const auto& pts = chain_.points;
  const TTracePoint& last = pts[pts.size() - 1];
  const TTracePoint& prev = pts[pts.size() - 2];
  if (std::abs(last.x - prev.x) <= kPolygonMinStep && std::abs(last.y - prev.y) <= kPolygonMinStep)
    return TToolAnswer::Pass;
  AddTracePoint(chain_, at.x, at.y, 1.0, layer_);
  return TToolAnswer::Pass;
}

void TBoardPolygonTool::Close() {
  TEditorContext& ctx = e_.Context();
  chain_.points.pop_back();  // the point that followed the pointer
  closed_ = true;
  if (pour_) {
    // The pour's window makes its own undo step when it creates the pour, and none on Cancel.
    ctx.Host.ShowNewPourDialog();
    return;
  }
  TBoardMatrix& o = ctx.Model.BoardOutline;
  o.vertices.clear();
  for (const TTracePoint& p : chain_.points) AddOutlineVertex(o, p.x, p.y);
  o.present = !o.vertices.empty();
  DropCollinearVertices(o, ctx.View.MainView.Scale);
  UpdateOutlineBounds(o);
}

TToolAnswer TBoardPolygonTool::Cancel() {
  return closed_ && !pour_ ? TToolAnswer::CommitEnd : TToolAnswer::End;
}

TToolAnswer TBoardPolygonTool::Keep() {
  if (Gesture() != edit::TGestureKind::Vertices) return Cancel();
  Close();
  return Cancel();
}

edit::TGestureKind TBoardPolygonTool::Gesture() const {
  if (closed_) return edit::TGestureKind::None;
  // The vertices and the point that follows the pointer.
  return chain_.points.size() >= 3 ? edit::TGestureKind::Vertices : edit::TGestureKind::Entry;
}

void TBoardPolygonTool::DrawOverlay(platform::Canvas& /*canvas*/,
                                    const edit::TViewMapping& /*view*/) {
  TEditorContext& ctx = e_.Context();
  if (closed_ || !HasCanvas(ctx)) return;
  // The vertices with the trailing point and, from the third on, the line back to the first.
  TView& v = ctx.View.MainView;
  InvertPen(v, ThinPenWidth(v.Scale));
  DrawTraceChainOutline(chain_, v);
  if (chain_.points.size() >= 3)
    DrawRubberFromChainStart(chain_, v, chain_.points.back().x, chain_.points.back().y);
  RestorePen(v);
}

TBoardTextTool::TBoardTextTool(edit::TToolHost& host, edit::TTextTarget& target, TDPoint at,
                               bool caretShown)
    : TTextTool(host, target, {.overChosen = true}) {
  Start(at, caretShown);
}

// The ghost moves only at the drawing pace; a placing press leaves it where it stands.
TBoardPlaceTool::TBoardPlaceTool(TBoardToolHost& e, edit::TPlaceTarget& target, std::int32_t kind)
    : TBoardButtonTool(e, ctPlacePattern, kind),
      place_(e, target, {.ghost = true, .pressMovesGhost = false}) {}

TPointerRules TBoardPlaceTool::Rules() const {
  TPointerRules r;
  r.clicksAll = r.bandHolds = true;
  return r;
}

TToolAnswer TBoardPlaceTool::Move(TDPoint at) {
  // The ghost moves where the tracking of the pointer stops for it.
  if (e_.TrackPointer(at) != TTracked::Ghost) return TToolAnswer::None;
  place_.Move(at);
  TRepaintFlags& f = e_.Context().View.Flags;
  f.GhostDrawn = true;
  f.RepaintAllowed = false;  // the ghost moves at most once per drawing tick
  return TToolAnswer::None;
}

TToolAnswer TBoardPlaceTool::Press(TMouseButton button, TDPoint at, edit::TModifiers keys) {
  // The steps every press takes; a right press on no net ends the placing.
  if (button != TMouseButton::Left) {
    const TToolAnswer answer = ChosenPress(e_.Context(), button, keys.shift, at.x, at.y);
    ChooseNext();
    return answer;
  }
  // In the mirror view, or with no pattern chosen, a press places nothing and the tool stays.
  if (e_.Context().View.MainView.Mirrored() || e_.PatternToPlace() == nullptr)
    return TToolAnswer::None;
  // The placement stays chosen even when nothing was placed.
  const TToolAnswer placed = place_.Press(button, at, keys);
  return placed == TToolAnswer::End ? TToolAnswer::None : placed;
}

}  // namespace layout
