/*
 * Turns mouse events into the steps of whichever board tool is chosen. A press goes through
 * ChosenPress to PressSteps with the tool itself as an argument, a release through ChosenRelease
 * to HandleMouseUp, and after either ChooseNext switches the tool if the step asked for it. A
 * typical LeftPress offers the press to shared steps that may take it, then selects, snaps the
 * point and starts a gesture. Routes, polygons, measures and figures are held by the host's
 * Gestures(), not by the tool, so a later press or move looks them up there.
 */
#include "layout/editor/chosen_tools.h"

#include <utility>

#include "layout/editor/board_tools.h"
#include "layout/editor/completion.h"
#include "layout/editor/drag_tools.h"
#include "layout/editor/pointer_common.h"
#include "layout/editor/press.h"
#include "layout/editor/routing.h"
#include "layout/editor/selection.h"
#include "layout/editor/selection_click.h"

namespace layout {

TToolAnswer TButtonSteps::ChosenPress(TEditorContext& ctx, TMouseButton button, bool shift,
                                      double x, double y) {
  // A hand that ended before this press is over with.
  handPanned_ = traceDragEnded_ = false;
  // A request left by an earlier step must not take effect at the end of this press, since Press
  // calls ChooseNext whatever the answer was.
  next_.reset();
  return PressSteps(ctx, *this, button, shift, x, y);
}

void TButtonSteps::ChosenRelease(TEditorContext& ctx, TMouseButton button, double x, double y) {
  // Both marks are copied and cleared before the call, so they describe this release alone and
  // stay cleared even if HandleMouseUp fails.
  const bool panned = handPanned_, tidied = traceDragEnded_;
  handPanned_ = traceDragEnded_ = false;
  HandleMouseUp(ctx, button, x, y, panned, tidied);
}

void TBoardButtonTool::ChooseNext() {
  // TakeNext empties the request as it reads it, so one request switches the tool at most once.
  // The new tool is asked for with this tool's kind: GoOnAs(ctSelect) in a tool of kind 2 asks for
  // a select tool of kind 2.
  const std::optional<TChosenTool> next = TakeNext();
  if (next && *next != Button()) Choose(e_.MakeChosen(*next, Kind()));
}

TToolAnswer TBoardButtonTool::Press(TMouseButton button, TDPoint at, edit::TModifiers keys) {
  const TToolAnswer answer = ChosenPress(e_.Context(), button, keys.shift, at.x, at.y);
  ChooseNext();
  return answer;
}

TToolAnswer TBoardButtonTool::Move(TDPoint at) {
  e_.TrackPointer(at);
  return TToolAnswer::None;
}

TToolAnswer TBoardButtonTool::Release(TMouseButton button, TDPoint at) {
  ChosenRelease(e_.Context(), button, at.x, at.y);
  ChooseNext();
  return TToolAnswer::None;
}

std::unique_ptr<TBoardButtonTool> MakeChosenTool(TBoardToolHost& e, edit::TPlaceTarget& place,
                                                 TChosenTool button, std::int32_t kind) {
  switch (button) {
    // Leaves the switch for the return below, which also serves a value outside the listed ones,
    // so the caller gets a tool in every case.
    case ctSelect: break;
    case ctPlacePattern: return std::make_unique<TBoardPlaceTool>(e, place, kind);
    case ctPolygon: return std::make_unique<TPolygonButtonTool>(e, kind);
    case ctRoute: return std::make_unique<TRouteButtonTool>(e, kind);
    case ctEditTrace: return std::make_unique<TTraceEditTool>(e, kind);
    case ctEditPoint: return std::make_unique<TFreeTraceTool>(e, kind);
    case ctFigure: return std::make_unique<TFigureButtonTool>(e, kind);
    case ctObject: return std::make_unique<TBoardClickTool>(e, kind);
    case ctMeasure: return std::make_unique<TMeasureButtonTool>(e, kind);
    case ctPositionText: return std::make_unique<TLabelTool>(e, kind);
  }
  return std::make_unique<TSelectTool>(e, kind);
}

// ---- The select tool ----

TToolAnswer TSelectTool::LeftPress(TEditorContext& ctx, bool shift, double x, double y) {
  SelectLeftPress(ctx, shift, x, y);
  return TToolAnswer::None;
}

void TSelectTool::RightPressOnNothing(TEditorContext& ctx) {
  DeselectAll(ctx.Model);
  ctx.View.Flags.RedrawNeeded = true;
}

TPointerRules SelectRules(bool moving) {
  // While its drag moves the selection, its net menus rest (as its own marks and presses do).
  TPointerRules r;
  r.netMenus = !moving;
  r.components = r.traces = r.clicksAll = r.bandHolds = true;
  return r;
}

TPointerRules TSelectTool::Rules() const { return SelectRules(MovingOf(e_.Context())); }

bool TSelectTool::FieldPress(TEditorContext& ctx) {
  // While the selection is being moved StampFieldPress is not even called, so no field can take
  // the press.
  return !MovingOf(ctx) && StampFieldPress(ctx);
}

// ---- The routing panel ----

TToolAnswer TRouteButtonTool::LeftPress(TEditorContext& ctx, bool shift, double x, double y) {
  // A pad starts no connection line while traces are laid from pads.
  if (TableCellPress(ctx) || OutlinePress(ctx, shift, x, y)) return TToolAnswer::None;
  // The trace being laid has its later presses; the first starts one.
  if (TRouteTool* route = e_.Gestures().Route()) {
    // Pressed answers true when the route is over, and only then is it dropped; otherwise it stays
    // for the next press.
    if (route->Pressed(ctx)) e_.Gestures().DropRoute();
  } else if (e_.Gestures().BeginRoute({x, y})) {
    RepaintNow(ctx);
  }
  return TToolAnswer::None;
}

bool TRouteButtonTool::RightPress(TEditorContext& ctx, double x, double y) {
  TRouteTool* route = e_.Gestures().Route();
  // With no trace under way the press is declined, and the usual steps of a right press get it.
  if (route == nullptr) return false;
  // The open mark and the menu's position are stored before the host is called, so they are
  // already in place while the menu is being shown.
  route->SetPopupOpen(true);
  ctx.State.Popup.PopupX = x, ctx.State.Popup.PopupY = y;
  ctx.Host.ShowRoutingMenu();
  return true;
}

TPointerRules TRouteButtonTool::Rules() const {
  TPointerRules r;
  r.components = r.bodiesTransparent = r.traces = true;
  r.clicksAll = r.netMenus = r.bandHolds = true;
  return r;
}

TToolAnswer TTraceEditTool::LeftPress(TEditorContext& ctx, bool shift, double x, double y) {
  // True means a shared step took the press. Otherwise the band, the selection and the trace step
  // all run on this one press, the trace step last, once ClickSelect has settled the selection.
  if (CommonPress(ctx, shift, x, y)) return TToolAnswer::None;
  BandPress(ctx, x, y);
  ClickSelect(ctx, shift);
  TraceEditPress(ctx, x, y);
  return TToolAnswer::None;
}

TPointerRules TTraceEditTool::Rules() const {
  TPointerRules r;
  r.components = r.bodiesTransparent = r.traces = true;
  // TBoardHandleDrag::Move ignores the steps of a trace drag unless the rules have traceDrags, so
  // without it a pressed trace would not follow the pointer.
  r.traceDrags = r.netMenus = r.bandHolds = true;
  return r;
}

TToolAnswer TFreeTraceTool::LeftPress(TEditorContext& ctx, bool shift, double x, double y) {
  if (CommonPress(ctx, shift, x, y)) return TToolAnswer::None;
  BandPress(ctx, x, y);
  ClickSelect(ctx, shift);
  FreeTracePress(ctx, x, y);
  return TToolAnswer::None;
}

TPointerRules TFreeTraceTool::Rules() const {
  TPointerRules r;
  // Unlike in TTraceEditTool::Rules, traces is left at its default here.
  r.components = r.bodiesTransparent = true;
  r.traceDrags = r.netMenus = r.bandHolds = true;
  return r;
}

TToolAnswer TMeasureButtonTool::LeftPress(TEditorContext& ctx, bool shift, double x, double y) {
  if (CommonPress(ctx, shift, x, y)) return TToolAnswer::None;
  ClickSelect(ctx, shift);
  // SnapPoint changes x and y in place, so the measure starts at the snapped point and not at the
  // raw press.
  SnapPoint(ctx, x, y);
  e_.Gestures().BeginMeasure({x, y});
  return TToolAnswer::None;
}

TToolAnswer TMeasureButtonTool::Move(TDPoint at) {
  // The hover first, as every move has it; the meter's text comes after whatever it showed.
  e_.TrackPointer(at);
  // The pointer goes on as it came: unlike the start, the moving end is not snapped here.
  e_.Gestures().MeasureFollows(at);
  return TToolAnswer::None;
}

TPointerRules TMeasureButtonTool::Rules() const {
  TPointerRules r;
  r.netMenus = true;
  return r;
}

TToolAnswer TPolygonButtonTool::LeftPress(TEditorContext& ctx, bool shift, double x, double y) {
  if (CommonPress(ctx, shift, x, y)) return TToolAnswer::None;
  // The outline or pour being entered has its later presses, at the snapped point; the first
  // starts one there.
  SnapPoint(ctx, x, y);
  if (TBoardPolygonTool* polygon = e_.Gestures().Polygon()) {
    // True from Pressed means the entry is over, so the polygon is dropped; on false it waits for
    // its next vertex.
    if (polygon->Pressed({x, y})) e_.Gestures().DropPolygon();
  } else {
    e_.Gestures().BeginPolygon({x, y}, Kind() == kPolygonPour);
  }
  return TToolAnswer::None;
}

TPointerRules TPolygonButtonTool::Rules() const {
  TPointerRules r;
  r.clicksAll = r.bandHolds = true;
  return r;
}

// ---- The drawing panel ----

TToolAnswer TFigureButtonTool::LeftPress(TEditorContext& ctx, bool shift, double x, double y) {
  if (CommonPress(ctx, shift, x, y)) return TToolAnswer::None;
  ClickSelect(ctx, shift);
  SnapPoint(ctx, x, y);
  // While a text is being typed, a press with a kind below 8 starts no figure, whether or not it
  // ends the text. A kind of 8 or more skips this test and reaches FigurePress even then.
  if (Kind() < 8 && e_.Gestures().Typing()) {
    // A press ends the text being typed (another figure kind chosen meanwhile, it waits).
    if (Kind() == stText) e_.Gestures().EndText();
    return TToolAnswer::None;
  }
  FigurePress(ctx, Kind(), x, y);
  return TToolAnswer::None;
}

TToolAnswer TFigureButtonTool::Move(TDPoint at) {
  // The figure being drawn follows where the tracking of the pointer reaches; the text's kind,
  // chosen meanwhile, leaves its free end where it is.
  if (e_.TrackPointer(at) != TTracked::Hover || Kind() == stText) return TToolAnswer::None;
  // Snapped only after the tracking, which has to see the real pointer position; the figure's free
  // end then gets the snapped one.
  SnapPoint(e_.Context(), at.x, at.y);
  e_.Gestures().FigureFollows(at);
  return TToolAnswer::None;
}

TPointerRules TFigureButtonTool::Rules() const {
  TPointerRules r;
  r.netMenus = true;
  return r;
}

// ---- The objects panel ----

TToolAnswer TBoardClickTool::LeftPress(TEditorContext& ctx, bool shift, double x, double y) {
  if (CommonPress(ctx, shift, x, y)) return TToolAnswer::None;
  ClickSelect(ctx, shift);
  SnapPoint(ctx, x, y);
  // Commit is answered only when ObjectClick reports true; a click that yields false records no
  // step through this tool.
  return ObjectClick(ctx, Kind(), {x, y}) ? TToolAnswer::Commit : TToolAnswer::None;
}

TPointerRules TBoardClickTool::Rules() const {
  TPointerRules r;
  r.netMenus = true;
  return r;
}

TToolAnswer TLabelTool::LeftPress(TEditorContext& ctx, bool shift, double x, double y) {
  if (TableCellPress(ctx) || PadPress(ctx, x, y)) return TToolAnswer::None;
  // Index 0 is a component too, hence the test for >= 0. The drag starts at the raw point because
  // TBoardHandleDrag::Move does not snap labels either; a snapped start would make the label jump
  // at the first step. Starting it does not end the press: the outline and selection steps still
  // follow.
  if (ctx.State.Hover.HoverLabelComponent >= 0) BeginLabelDrag(ctx, {x, y});
  if (OutlinePress(ctx, shift, x, y)) return TToolAnswer::None;
  ClickSelect(ctx, shift);
  return TToolAnswer::None;
}

TPointerRules TLabelTool::Rules() const {
  TPointerRules r;
  r.netMenus = true;
  return r;
}

}  // namespace layout
