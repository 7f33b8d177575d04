#include "layout/editor/editor.h"

#include <exception>

#include "layout/editor/board_tools.h"
#include "layout/editor/chosen_tools.h"
#include "layout/editor/completion.h"
#include "layout/editor/figure_tool.h"
#include "layout/editor/hover.h"
#include "layout/editor/pointer_common.h"
#include "layout/editor/press.h"
#include "layout/editor/selection.h"
#include "common/rounding.h"
#include "common/pattern.h"
#include "layout/board/components.h"
#include "layout/board/model_ops.h"
#include "layout/board/shapes.h"
#include "layout/view/zoom.h"

namespace layout {

int TBoardViewMapping::PixelX(double x) const { return ViewPixelX(v_, x); }
int TBoardViewMapping::PixelY(double y) const { return ViewPixelY(v_, y); }

TEditor::TEditor(Board& model, TMainViewState& view, TEditorHost& host, TRepaintHooks& hooks,
                 TStatusHint& hint)
    : mapping_(view.MainView),
      ctx_{model, view, state_, Settings, host, hooks, hint, Painters, &PaintContext.Components,
           this} {
  HoldChosen(MakeChosenTool(*this, *this, ctSelect, 0), true);
}

TEditor::~TEditor() = default;

void TEditor::SettingsChanged() {
  // The ghost's painter draws the placement's ghost, which only the placement tool shows.
  PaintContext.GhostPattern = &Placement.Ghost;
  Painters = BoardPainters(ctx_.Model, PaintState, PaintContext);
}

const TComRecord* TEditor::PatternToPlace() const {
  return PatternSource ? PatternSource() : nullptr;
}

void TEditor::CanvasChanged() {
  platform::Canvas* canvas = ctx_.View.MainView.Canvas;
  if (canvas == liveCanvas_) return;
  // A new canvas is a fresh picture: whatever overlay the old one showed went with it.
  liveCanvas_ = canvas;
  tools_.SetLiveCanvas(canvas, canvas != nullptr ? &mapping_ : nullptr);
}

namespace {

// A right press that gave a drag or the zoom area up, or kept a text or a figure's vertices, is
// used up; after an entry given up the press is the select tool's (the objects under it
// selected, the tool ended over no net).
constexpr edit::TRightPressRules kRightPress{.usedAfterEntry = false};

}  // namespace

TChosenTool TEditor::Tool() const {
  const TButtonSteps* chosen = Chosen();
  return chosen != nullptr ? chosen->Button() : ctSelect;
}

std::int32_t TEditor::ToolKind() const {
  const TButtonSteps* chosen = Chosen();
  return chosen != nullptr ? chosen->Kind() : 0;
}

void TEditor::ChooseTool(TChosenTool tool, std::int32_t kind) {
  TButtonSteps* chosen = Chosen();
  if (chosen == nullptr) return;
  if (tool == chosen->Button()) {
    if (kind >= 0) chosen->SetKind(kind);
    return;
  }
  // The chosen tools answer a cancel with None or End: changing the tool records nothing.
  HoldChosen(MakeChosenTool(*this, *this, tool, kind >= 0 ? kind : chosen->Kind()));
}

std::unique_ptr<edit::TTool> TEditor::MakeChosen(TChosenTool tool, std::int32_t kind) {
  return MakeChosenTool(*this, *this, tool, kind);
}

TButtonSteps* TEditor::Chosen() const { return chosen_.Get(); }

TBoardPlaceTool* TEditor::PlaceTool() const {
  TBoardButtonTool* chosen = chosen_.Get();
  return chosen != nullptr ? chosen->Placement() : nullptr;
}

void TEditor::HoldChosen(std::unique_ptr<TBoardButtonTool> made, bool start) {
  if (start)
    chosen_.Start(tools_, *this, std::move(made));
  else
    chosen_.Replace(tools_, *this, std::move(made));
}

TPointerRules TEditor::Rules() const {
  const TButtonSteps* chosen = Chosen();
  return chosen != nullptr ? chosen->Rules() : TPointerRules{};
}

void TEditor::MouseDown(TMouseButton button, bool shift, int x, int y) {
  const TDPoint w = PixelToWorld(ctx_.View, x, y);
  // What lies under the pointer was found at its last move. A zoom or a scroll since has put
  // another point of the board under the resting pointer: with no gesture under way it is found
  // again there, before the press acts on it.
  if (tools_.Top() == tools_.Current() &&
      (w.x != ctx_.State.PointerX || w.y != ctx_.State.PointerY)) {
    ForgetHover();
    TrackPointer(w);
  }
  // A right press meets the gesture under way first (kRightPress says what it does after).
  bool used = false;
  // A band drawn at the press keeps the hand away, even once the press gave it up.
  const bool banding = Band() != nullptr;
  // In the mirror view a press does nothing.
  if (button == TMouseButton::Right && !ctx_.View.MainView.Mirrored())
    used = edit::AfterRightPress(kRightPress, Interrupt(edit::TInterruption::RightPress)) ==
           edit::TPressAfter::Used;
  // A right press on no net ends the placing: the tool the press chose is in place once the
  // press is over.
  if (!used) {
    // A connection line begun by this press is held by its button until the release.
    struct TPressing {
      bool& on;
      ~TPressing() { on = false; }
    } pressing{pressing_ = true};
    tools_.Press(*this, button, w, {shift, false}, {x, y});
  }
  // A right press that left the select tool chosen and found no band takes the hand.
  if (const TButtonSteps* chosen = Chosen(); button == TMouseButton::Right && chosen != nullptr &&
      chosen->HandOnRightPress() && !banding && Band() == nullptr) {
    if (auto* tool = Pan()) tools_.Drop(*this, *tool);
    hand_.Put(tools_, std::make_unique<TBoardPan>(*this, edit::TPixelPoint{x, y}));
  }
}

void TEditor::MouseMove(int x, int y) {
  const TDPoint w = PixelToWorld(ctx_.View, x, y);
  if (const TBoardPan* pan = Pan(); pan != nullptr && pan->Panning()) {
    // The hand moves the view; nothing under the pointer is tracked, nothing scrolls by itself.
    ctx_.State.PointerPixelX = x, ctx_.State.PointerPixelY = y;
    tools_.Move(*this, w, {x, y});
    return;
  }
  PointerPixelMove(ctx_, x, y, GestureScrolls());
  // Every move keeps the pointer's world point, whatever tool takes it.
  ctx_.State.PointerX = w.x, ctx_.State.PointerY = w.y;
  tools_.Move(*this, w, {x, y});
}

bool TEditor::GestureScrolls() const {
  // A polyline or polygon being entered scrolls the view at its edges, as the meter and the
  // drags do.
  const TBoardFigureTool* figure = Figure();
  const TBoardDrag* drag = Drag();
  return Measure() != nullptr || Polygon() != nullptr ||
         (figure != nullptr && figure->VertexEntry()) || (drag != nullptr && drag->Scrolls());
}

bool TEditor::EdgeScrolls() const { return EdgeScrollsFor(ctx_, GestureScrolls()); }

void TEditor::MouseUp(TMouseButton button, int x, int y) {
  // The middle button's release does nothing but let go of the hand; in the mirror view no
  // release does more, not even to a zoom area being dragged.
  if (button == TMouseButton::Middle || ctx_.View.MainView.Mirrored()) {
    if (auto* tool = Pan()) tools_.Drop(*this, *tool);
    return;
  }
  const TDPoint w = PixelToWorld(ctx_.View, x, y);
  tools_.Release(*this, button, w, {x, y});
}

void TEditor::ArmZoomArea(bool on) {
  if (!on) {
    // Only armed, it shows nothing: its button going up asks for no repaint.
    if (TBoardZoomArea* zoom = Zoom()) {
      zoom->Quiet(true);
      tools_.Drop(*this, *zoom);
    }
    return;
  }
  // A drag under way would lose its release to the zoom area; anything else goes on under it.
  Interrupt(edit::TInterruption::ZoomAreaArmed);
  ForgetHover();
  if (TBoardZoomArea* zoom = Zoom()) {
    tools_.HideOverlay();
    zoom->Arm();
    tools_.ShowOverlay();
    return;
  }
  zoom_.Put(tools_, std::make_unique<TBoardZoomArea>(*this, *this));
}

bool TEditor::ZoomAreaArmed() const { return Zoom() != nullptr; }

void TEditor::ForgetHover() {
  THoverState& h = state_.Hover;
  const bool marked = h.HoverComponent >= 0 || h.HoverPad >= 0 || h.HoverNet >= 0 ||
                      h.HoverChain >= 0 || h.HoverShape >= 0 || h.HoverTable >= 0 ||
                      h.HoverPlane >= 0 || h.HoverOutlineEdge >= 0 || h.HoverOutlineVertex >= 0 ||
                      h.HoverStampField >= 0 || h.HoverLabelComponent >= 0;
  if (!marked) return;
  h = THoverState{};
  // The delayed mark of the component the pointer rested on waits for no one now.
  state_.HoverTicks = 10;
  state_.LastHoverComponent = state_.LastHoverPad = -1;
  ctx_.View.Flags.RedrawNeeded = true;
}

void TEditor::Repainted() {
  // The drawing tick's fresh picture has no ghost: it comes back at the pointer's next move, and
  // until then the turn key has nothing to turn. Any other repaint puts it back where it stood.
  if (TBoardPlaceTool* place = PlaceTool(); place != nullptr && !ctx_.View.Flags.GhostDrawn)
    place->HideGhost();
  tools_.Repainted();
}

void TEditor::ForgetDrag() {
  TBoardDrag* drag = Drag();
  if (drag == nullptr) return;
  drag->Forget();
  DropDrag();
}

edit::TMet TEditor::Interrupt(edit::TInterruption way) { return tools_.Interrupt(*this, way); }

void TEditor::DropPinDrag() {
  if (auto* tool = PinDragTool()) tools_.Drop(*this, *tool);
}

TTracked TEditor::TrackPointer(TDPoint at) {
  // The meter shows its own text, which no hover clears; a band holds the tracking.
  return HandleMouseMove(ctx_, at.x, at.y,
                         {.gestureHint = Measure() != nullptr, .band = Band() != nullptr});
}

void TEditor::BeginPinDrag(TPinDragSource from, TDPoint end) {
  DropPinDrag();
  pinDrag_.Put(tools_, std::make_unique<TPinDragTool>(*this, from, end, pressing_));
  // Begun from a menu, no button is held and no release will draw the board as a repaint
  // draws it while the line is on (no grid, outline or labels): drawn so at once.
  if (!pressing_) layout::RepaintNow(ctx_);
}

const TPinDragSource* TEditor::PinDrag() const {
  const TPinDragTool* line = PinDragTool();
  return line != nullptr ? line->Source() : nullptr;
}

bool TEditor::BeginFigure(std::int32_t kind, TDPoint from) {
  if (Figure() != nullptr) return false;
  figure_.Put(tools_, std::make_unique<TBoardFigureTool>(*this, kind, from));
  return true;
}

void TEditor::FigureFollows(TDPoint at) {
  if (TBoardFigureTool* figure = Figure()) figure->Follow(at);
}

void TEditor::BeginPolygon(TDPoint from, bool pour) {
  DropPolygon();
  polygon_.Put(tools_, std::make_unique<TBoardPolygonTool>(*this, pour, from,
                                                           ctx_.Settings.Layers.CurrentLayer));
}

void TEditor::DropPolygon() {
  if (auto* tool = Polygon()) tools_.Drop(*this, *tool);
}

bool TEditor::BeginRoute(TDPoint at) {
  auto tool = std::make_unique<TRouteTool>(*this);
  if (!tool->Start(ctx_, at.x, at.y)) return false;
  route_.Put(tools_, std::move(tool));
  return true;
}

TRouteTool* TEditor::Route() const { return route_.Get(); }

void TEditor::DropRoute() {
  if (TRouteTool* route = Route()) tools_.Drop(*this, *route);
}

void TEditor::RouteFollowsItsStart() {
  TRouteTool* route = Route();
  if (route == nullptr) return;
  if (!route->StartStands(ctx_.Model)) {
    DropRoute();
    return;
  }
  tools_.HideOverlay();
  route->FollowStart(ctx_.Model);
  tools_.ShowOverlay();
}

void TEditor::CancelRoute() {
  Interrupt(edit::TInterruption::Escape);
  TEditorState& s = ctx_.State;
  s.ScrollDirection = -1;
  s.Hover.HoverCorner = false;
  ctx_.View.Flags.RedrawNeeded = true;
}

void TEditor::BeginMove(TDPoint grab) {
  ForgetDrag();
  move_.Put(tools_, std::make_unique<TBoardMoveTool>(*this, grab));
}

void TEditor::BeginHandleDrag(TDragKind kind, edit::THandleDrag drag, int handle) {
  ForgetDrag();
  handleDrag_.Put(tools_, std::make_unique<TBoardHandleDrag>(*this, kind, std::move(drag), handle));
}

TDragKind TEditor::Dragging() const {
  const TBoardDrag* drag = Drag();
  return drag != nullptr ? drag->Kind() : TDragKind::None;
}

int TEditor::DraggedHandle() const {
  const TBoardDrag* drag = Drag();
  return drag != nullptr ? drag->Handle() : -1;
}

TBoardFigureTool* TEditor::Figure() const { return figure_.Get(); }
TBoardPolygonTool* TEditor::Polygon() const { return polygon_.Get(); }

TBoardDrag* TEditor::Drag() const {
  // A drag begins only once the one before it is dropped: one of the two at most.
  if (TBoardMoveTool* move = move_.Get()) return move;
  return handleDrag_.Get();
}

void TEditor::DropDrag() {
  if (TBoardMoveTool* move = move_.Get()) tools_.Drop(*this, *move);
  if (TBoardHandleDrag* handle = handleDrag_.Get()) tools_.Drop(*this, *handle);
}

void TEditor::BeginText(TDPoint at) {
  DropText();
  text_.Put(tools_, std::make_unique<TBoardTextTool>(*this, *this, at, caretShown_));
}

bool TEditor::Typing() const {
  const TBoardTextTool* text = Text();
  return text != nullptr && text->Typing();
}

void TEditor::EndText() {
  TBoardTextTool* text = Text();
  if (text == nullptr) return;
  const TToolAnswer made = text->EndTyping();
  tools_.Drop(*this, *text);
  edit::Apply(made, *this);
}

void TEditor::DropText() {
  TBoardTextTool* text = Text();
  if (text == nullptr) return;
  text->GiveUp();
  tools_.Drop(*this, *text);
}

void TEditor::TypeKey(std::string_view text) {
  if (!Typing() || text.empty()) return;
  const edit::TKey key = text == "\r"   ? edit::TKey::Enter
                         : text == "\b" ? edit::TKey::Backspace
                                        : edit::TKey::Other;
  // The text is drawn in its colour, not inverted, on the picture drawn afresh after the key
  // (RedrawWithText): around the key the runner has no overlay to take away or put back.
  tools_.SetLiveCanvas(nullptr, nullptr);
  // Enter makes the text (one undo step) and the text tool leaves with it. A control character
  // types nothing, but the caret goes on.
  if (tools_.Key(*this, key, text) == TToolAnswer::Pass) {
    if (TBoardTextTool* typed = Text()) typed->CaretTick();
  }
  tools_.SetLiveCanvas(liveCanvas_, liveCanvas_ != nullptr ? &mapping_ : nullptr);
  if (Typing()) {
    RedrawWithText();
    return;
  }
  // The text made, the board is drawn with it at the next drawing tick; the tools left show
  // what they show on the picture as it stands.
  tools_.ShowOverlay();
}

bool TEditor::CaretTick() {
  if (!Typing() || ctx_.View.Flags.StartingUp || ctx_.View.MainView.Canvas == nullptr) return false;
  // Typing goes on only with the text tool chosen; its caret waits while another tool is.
  if (const TButtonSteps* chosen = Chosen(); chosen == nullptr || !chosen->TypesText())
    return false;
  Text()->CaretTick();
  RedrawWithText();
  return true;
}

void TEditor::RedrawWithText() {
  // The text is drawn over the picture in its colour, not inverted: the picture is drawn afresh
  // under it, and the overlays (the text among them) go back on it after the repaint. Nothing is
  // taken away before: the fresh picture has none of them.
  layout::RepaintNow(ctx_);
}

bool TEditor::MakeText(TDPoint at, const std::string& text) {
  // With no picture to measure it in, the text is dropped.
  if (ctx_.View.MainView.Canvas == nullptr) return false;
  ShapeCreateSettings settings = ctx_.Settings.Shapes;
  settings.TypedText = text;
  const ShapeDrawContext drawing{ctx_.Settings.Layers, ctx_.Model.BoardLayers,
                                 ctx_.Model.BoardPictures, ctx_.State.Hover.HoverShapeHandle};
  // Nothing typed makes no text and no step: the tool asks for none (TBoardTextTool).
  CreateShape(ctx_.Model, NewShapeSlot(ctx_.Model), stText, at, at, {0.0, 0.0}, settings,
              ctx_.View.MainView, drawing, nullptr);
  ctx_.View.Flags.RedrawNeeded = true;
  return true;
}

void TEditor::StartCaret() { ctx_.Host.StartTextCaret(); }

void TEditor::StopCaret() { ctx_.Host.StopTextCaret(); }

void TEditor::DrawTypedText(platform::Canvas& /*canvas*/, const edit::TViewMapping& /*view*/,
                            TDPoint at, const std::string& text, bool caretShown) {
  TView& v = ctx_.View.MainView;
  if (v.Canvas == nullptr) return;
  platform::Canvas& c = *v.Canvas;
  const ShapeCreateSettings& font = ctx_.Settings.Shapes;
  c.pen.width = 1;
  c.pen.mode = platform::PenMode::Copy;
  c.font.name = font.TextFontName;
  c.font.color = font.TextColor;
  c.font.style = font.TextFontStyle;
  ViewText(v, 0, text, at.x, at.y, font.TextFontSize);
  c.pen.color = common::clBlack;
  if (caretShown) {
    // ViewText left the canvas in the text's pixel size.
    const double x = at.x + c.TextWidth(text) / v.Scale;
    ViewLine(v, x, at.y, x, at.y + c.TextHeight("Py") / v.Scale);
  }
}

void TEditor::StartPlacing() {
  ctx_.View.Flags.GhostDrawn = false;
  ChooseTool(ctPlacePattern);
}

void TEditor::ChoosePattern(const TComRecord& pattern, bool fromSearch) {
  tools_.HideOverlay();
  Placement.Ghost = pattern;
  if (Placement.OnBottom) common::MirrorPattern(Placement.Ghost);
  Placement.Turns = 0;
  Placement.FromSearch = fromSearch;
  tools_.ShowOverlay();
}

void TEditor::PlaceOnBottom(bool bottom) {
  if (bottom == Placement.OnBottom) return;
  // The ghost follows the side even while it is not shown, so that it never shows the other side
  // later.
  tools_.HideOverlay();
  Placement.OnBottom = bottom;
  // The component is mirrored in its own frame and then turned, so the ghost is mirrored before
  // its turns too: a ghost already turned an odd number of times and mirrored as it stands would
  // show the part half a turn from where it lands. The quarter turns are exact, so taking them
  // back and giving them again changes nothing else.
  const int turns = ((Placement.Turns % 4) + 4) % 4;
  for (int k = turns; k % 4 != 0; ++k) common::RotatePattern90(Placement.Ghost);
  common::MirrorPattern(Placement.Ghost);
  for (int k = 0; k < turns; ++k) common::RotatePattern90(Placement.Ghost);
  tools_.ShowOverlay();
}

bool TEditor::GhostShown() const {
  const TBoardPlaceTool* place = PlaceTool();
  return place != nullptr && place->GhostShown();
}

void TEditor::TurnGhost() {
  if (PlaceTool() == nullptr) return;
  // Outside the runner's calls the overlay is the editor's to take away and draw again.
  tools_.HideOverlay();
  tools_.Key(*this, edit::TKey::Rotate, "r");
  tools_.ShowOverlay();
}

bool TEditor::Place(TDPoint at, int /*turns*/) {
  // The turns are the placement's: they outlast the tool, as the turned ghost does.
  const TComRecord pattern = *PatternToPlace();
  TPlaceOptions o;
  o.N_PlaceComp = ctx_.Settings.Show.N_PlaceComp;
  o.PlaceRotation = Placement.Turns;
  o.PlaceOnBottom = Placement.OnBottom;
  o.BoardGrid = ctx_.View.BoardGrid.Enabled ? &ctx_.View.BoardGrid : nullptr;
  CreateComponentFromPattern(ctx_.Model, NewComponentSlot(ctx_.Model), at.x, at.y, pattern, o);
  ctx_.View.Flags.RedrawNeeded = true;
  return true;
}

void TEditor::DrawGhost(platform::Canvas& /*canvas*/, const edit::TViewMapping& /*view*/,
                        TDPoint at, int /*turns*/) {
  // Drawn inverted by the pattern's own routine, only with the "body while placing" option.
  if (!ctx_.Settings.Show.N_PlaceComp || ctx_.View.MainView.Canvas == nullptr ||
      !ctx_.Painters.DrawPatternGhost)
    return;
  ctx_.Painters.DrawPatternGhost(ctx_.View.MainView, at.x, at.y);
}

void TEditor::Turned(int /*turns*/) {
  common::RotatePattern90(Placement.Ghost);
  Placement.Turns = (Placement.Turns + 1) % 4;
}

void TEditor::BeginMeasure(TDPoint from) {
  if (auto* tool = Measure()) tools_.Drop(*this, *tool);
  measure_.Put(tools_, std::make_unique<TMeasureTool>(*this, from));
}

void TEditor::MeasureFollows(TDPoint at) {
  if (TMeasureTool* meter = Measure()) meter->Follow(at);
}

void TEditor::PushSnapshot() { ctx_.Host.PushUndo(); }

void TEditor::RestoreSnapshot() { ctx_.Host.RestoreLastSnapshot(); }

void TEditor::Repaint() { ctx_.View.Flags.RedrawNeeded = true; }

void TEditor::RepaintNow() { layout::RepaintNow(ctx_); }

void TEditor::SetCursor(TCursor cursor) { ctx_.Host.SetCursor(cursor); }

void TEditor::OverlayChanged() {
  // With a canvas the runner inverts the overlays itself; without one there is nothing to show.
}

void TEditor::ToolEnded(edit::TTool& tool) {
  if (chosen_.Is(tool)) {
    // A chosen tool leaves for another in its place, or at its end (the placing's) or its failed
    // step: a button is always down, so with none left its button's tool is made again (the
    // failure's, with gestures left over it, in ToolFailed).
    left_ = {Tool(), ToolKind()};
    if (tools_.Current() == nullptr) HoldChosen(MakeChosenTool(*this, *this, Tool(), ToolKind()));
    return;
  }
  if (const TBoardTextTool* text = text_.Get(); text != nullptr && text_.Is(tool))
    caretShown_ = text->CaretShown();
  if (const TBoardZoomArea* zoom = zoom_.Get(); zoom != nullptr && zoom_.Is(tool)) {
    // The zoom area's button goes up with it, and the view is drawn without its frame.
    ctx_.Host.ReleaseZoomArea();
    if (!zoom->Quiet()) ctx_.View.Flags.RedrawNeeded = true;
  }
}

void TEditor::ToolChosen(edit::TTool& tool) {
  // A choice comes only from a step of a chosen tool, which chooses another button's tool made
  // by MakeChosen.
  chosen_.Take(static_cast<TBoardButtonTool&>(tool));
}

void TEditor::ToolFailed(const std::exception& /*error*/) {
  // The runner put the board back and dropped the tool whose step failed. The board departs from
  // its rule in one way: a button is always down, so a chosen tool is not dropped for none. A
  // fresh tool of its button takes its place, and the gestures over the failed one go with it:
  // they were begun by its presses and handed their events on to it.
  if (Chosen() == nullptr && !reseating_) {
    reseating_ = true;
    HoldChosen(MakeChosenTool(*this, *this, left_.tool, left_.kind), true);
    reseating_ = false;
  }
  SettleFailedStep(ctx_);
  ctx_.Host.ReportFailure(ctx_.Host.Message(kMsgEditFailed));
}

void TEditor::ZoomToRect(TDPoint a, TDPoint b) { layout::ZoomToRect(ctx_.View, a.x, a.y, b.x, b.y); }

void TEditor::BeginBand(TDPoint from) {
  if (auto* tool = Band()) tools_.Drop(*this, *tool);
  band_.Put(tools_, std::make_unique<TBoardBand>(*this, *this, from));
}

int TEditor::PanUnits(int pixels) const {
  const double scale = ctx_.View.MainView.Scale > 0 ? ctx_.View.MainView.Scale : 2.0;
  return static_cast<int>(common::RoundHalfEven(pixels / scale));
}

void TEditor::PanBy(int dx, int dy) {
  TMainViewState& view = ctx_.View;
  SetViewCentre(view, view.MainView.OriginX + dx, view.MainView.OriginY + dy);
  view.Flags.RedrawNeeded = true;
  ctx_.Host.ShowScrollBars();
}

void TEditor::PanEnded(bool panned, bool /*released*/) {
  // The hand is the chosen tool's: its release opens no menu after a hand that panned.
  if (TButtonSteps* chosen = Chosen()) chosen->HandEnded(panned);
}

void TEditor::SelectInRect(TDPoint fixed, TDPoint moving) {
  layout::SelectInRect(ctx_.Model, ctx_.State, ctx_.Settings.Layers, ctx_.View.MainView.Scale,
                       moving.x, moving.y, fixed.x, fixed.y);
  ctx_.View.Flags.RedrawNeeded = true;
}

}  // namespace layout
