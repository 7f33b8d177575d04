#include "rozararez/editor/editor.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "common/rounding.h"
#include "rozararez/editor/completion.h"
#include "rozararez/editor/drag_tools.h"
#include "rozararez/editor/figure_tool.h"
#include "rozararez/editor/hover.h"
#include "rozararez/editor/place_tools.h"
#include "rozararez/editor/press.h"
#include "rozararez/editor/view_tools.h"
#include "rozararez/editor/wire_tools.h"
#include "rozararez/editor/selection.h"
#include "rozararez/model/wires.h"

namespace rozararez {

// The hand, which knows whether it has moved the view: the view follows it from the first move
// after its idle ones, until it is let go.
class TEditor::THand final : public edit::TPanTool {
 public:
  using edit::TPanTool::TPanTool;
  TToolAnswer Move(TDPoint at) override {
    // A move made while the hand pans is one that moves the view.
    panned_ = panned_ || Panning();
    return edit::TPanTool::Move(at);
  }
  bool Panned() const { return panned_; }

 private:
  bool panned_ = false;
};

TEditor::TEditor(Schematic& model, TSchViewState& view, TEditorState& state, SchOptions& options,
                 TEditorHost& host, TPointerHost& pointer)
    : model_(model), view_(view), state_(state), options_(options), host_(host), pointer_(pointer) {}

TEditor::~TEditor() {
  CanvasGone();
  // The tools go while the editor they tell is whole.
  tools_ = edit::TToolRunner{};
}

void TEditor::FreshState() {
  state_ = TEditorState{};
  // The text being typed goes with the rest, and its caret stops.
  if (Typed() != nullptr) pointer_.EnableTextTimer(false);
  // The roles go with the runner's tools.
  tools_ = edit::TToolRunner{};
  liveCanvas_ = nullptr;
  handPanned_ = false;
}


void TEditor::FollowCanvas() {
  platform::Canvas* canvas = view_.MainView.Canvas;
  // A fresh editing state brings a runner that knows no picture.
  if (canvas == liveCanvas_ && tools_.Incremental() == (canvas != nullptr)) return;
  liveCanvas_ = canvas;
  tools_.SetLiveCanvas(canvas, canvas != nullptr ? &mapping_ : nullptr);
}

void TEditor::Repainted() {
  FollowCanvas();
  tools_.Repainted();
}

void TEditor::CanvasGone() {
  liveCanvas_ = nullptr;
  tools_.SetLiveCanvas(nullptr, nullptr);
}

void TEditor::BeginFigure(std::int32_t kind, TDPoint at) {
  // Its press first, so that the overlay drawn when it joins the stack is the one it keeps.
  auto figure = std::make_unique<TShapeFigureTool>(*this, *this, kind);
  figure->Press(TMouseButton::Left, at, {});
  figure_.Put(Tools(), std::move(figure));
}


void TEditor::DropFigure() {
  if (TShapeFigureTool* figure = figure_.Get()) Tools().Drop(*this, *figure);
}

void TEditor::BeginElementDrag(TDPoint at) { Begin<TElementDragTool>(at); }

void TEditor::BeginSegmentDrag(TDPoint at) { Begin<TSegmentDragTool>(at); }

void TEditor::BeginLabelDrag(TDPoint at) { Begin<TLabelDragTool>(at); }

TWireTool& TEditor::BeginWire() { return Begin<TWireTool>(); }

TBusTool& TEditor::BeginBus() { return Begin<TBusTool>(); }

namespace {

// Dropping a wire or bus records nothing: its tool answers End to the cancel, so no snapshot is
// taken or restored, and this host is never asked for one.
class TNoRecordHost : public edit::TToolHost {
 public:
  void PushSnapshot() override {}
  void RestoreSnapshot() override {}
};

}  // namespace

void TEditor::DropLines() {
  TNoRecordHost none;
  while (TLineEntry* entry = LineEntered()) Tools().Drop(none, *entry);
}

bool TEditor::MakeFigure(edit::TFigureKind kind, const std::vector<TDPoint>& points) {
  if (points.size() < 2) return false;
  const std::int32_t shape = ShapeKindOf(kind);
  const bool vertices = kind == edit::TFigureKind::Polyline || kind == edit::TFigureKind::Polygon;
  // The third point is the arc's; a box or a line passes its start there.
  const TDPoint a = points[0], b = points[1];
  const TDPoint c = vertices ? TDPoint{} : points.size() > 2 ? points[2] : a;
  TPointerContext ctx = Context();
  view_.Flags.RedrawFlag = true;
  const int slot = NewShape(model_, options_, view_.MainView, ShapeInput(ctx), shape, a.x, a.y,
                            b.x, b.y, c.x, c.y);
  if (!ValidIndex(model_.SchShapes.size(), slot)) return false;
  TPShape& made = model_.SchShapes[static_cast<std::size_t>(slot)];
  if (!vertices) return made.used;
  made.points = points;
  return true;
}

void TEditor::DrawFigurePreview(platform::Canvas&, const edit::TViewMapping&,
                                const edit::TFigurePreview& p) {
  // The canvas is the main view's own: drawn through the view, as the sheet is.
  TView& v = view_.MainView;
  if (v.Canvas == nullptr || p.fixed.empty()) return;
  InvertPen(v);
  const std::vector<TDPoint>& fixed = p.fixed;
  const TDPoint a = fixed.back(), b = p.current;
  switch (p.kind) {
    case edit::TFigureKind::Polyline:
    case edit::TFigureKind::Polygon:
      // The vertices fixed so far, then the rubber line on to the pointer (and back to the first
      // vertex of a polygon).
      if (fixed.size() > 1) view::ViewPolyline(v, fixed, static_cast<int>(fixed.size()) - 1);
      view::ViewLine(v, a.x, a.y, b.x, b.y);
      if (p.kind == edit::TFigureKind::Polygon && fixed.size() > 1)
        view::ViewLine(v, b.x, b.y, fixed.front().x, fixed.front().y);
      break;
    case edit::TFigureKind::Arc:
      if (fixed.size() > 1) {
        view::ViewArc3(v, fixed[0], fixed[1], b);
      } else {
        view::ViewLine(v, a.x, a.y, b.x, b.y);  // the chord, until its end is fixed
      }
      break;
    case edit::TFigureKind::Rect:
    case edit::TFigureKind::FillRect:
    case edit::TFigureKind::Image:
      view::ViewFrameRect(v, a.x, a.y, b.x, b.y);
      break;
    case edit::TFigureKind::Ellipse:
    case edit::TFigureKind::FillEllipse:
      view::ViewEllipseFrame(v, a.x, a.y, b.x, b.y);
      break;
    case edit::TFigureKind::Line:
    case edit::TFigureKind::Arrow:
      view::ViewLine(v, a.x, a.y, b.x, b.y);
      break;
  }
}

bool TEditor::Place(TDPoint at, int) {
  TPointerContext c = Context();
  return PlaceChosen(c, at);
}

void TEditor::DrawGhost(platform::Canvas&, const edit::TViewMapping&, TDPoint at, int) {
  // The canvas is the main view's own: drawn through the view, as the sheet is.
  TView& v = view_.MainView;
  if (v.Canvas == nullptr) return;
  DrawPlacementGhost(*this, v, view_.SchGrid, options_.NetLineWidth, at);
}

void TEditor::Turned(int) { TurnPlacement(*this); }

void TEditor::BeginBand(TDPoint at) {
  edit::TToolRunner& tools = Tools();
  edit::TBandTool* band = band_.Get();
  if (band == nullptr)
    band = &band_.Put(tools, std::make_unique<edit::TBandTool>(*this, *this, edit::TBandRules{true}));
  band->Begin(at);
}

void TEditor::SelectInRect(TDPoint fixed, TDPoint moving) {
  rozararez::SelectInRect(model_, fixed.x, fixed.y, moving.x, moving.y, view_.MainView.Scale);
  view_.Flags.RedrawFlag = true;
}

void TEditor::BandMoved(TDPoint at) {
  TPointerContext c = Context();
  ShowPosition(c, at.x, at.y);
}

TPointerContext TEditor::Context() {
  return TPointerContext{TEditorContext{model_, view_, state_, options_, host_, this}, pointer_,
                         pointer_.Settings(), Hooks, this};
}

edit::TToolRunner& TEditor::Tools() {
  FollowCanvas();
  if (tools_.Current() == nullptr) chosen_.Start(tools_, *this, std::make_unique<TSelectTool>(*this));
  return tools_;
}

const TButtonSteps* TEditor::ChosenTool() const {
  // Only the editor chooses in its runner, and always a chosen tool of its own making.
  if (const edit::TTool* next = tools_.Pending()) return static_cast<const TButtonTool*>(next);
  return chosen_.Get();
}

TButtonSteps& TEditor::Chosen() {
  Tools();  // the select tool, when none is there yet
  return *const_cast<TButtonSteps*>(ChosenTool());
}

TChosenTool TEditor::Tool() const {
  const TButtonSteps* chosen = ChosenTool();
  return chosen != nullptr ? chosen->Button() : ctSelect;
}

std::int32_t TEditor::ToolKind() const {
  const TButtonSteps* chosen = ChosenTool();
  return chosen != nullptr ? chosen->Kind() : 0;
}

void TEditor::ChooseTool(TChosenTool tool) {
  if (Chosen().Button() == tool) return;
  // Back to the tool still at the bottom (a ghost or the event in hand kept it there): it goes
  // on as it was.
  if (const TButtonTool* bottom = chosen_.Get(); bottom != nullptr && bottom->Button() == tool) {
    tools_.Choose(*this, nullptr);
    return;
  }
  // The kind goes on with the tool that now stands for the button, until the button sets its own.
  const std::int32_t kind = ToolKind();
  TChosenMade made = MakeChosen(tool);
  made->SetKind(kind);
  tools_.Choose(*this, std::move(made));
}

TChosenMade TEditor::MakeChosen(TChosenTool tool) { return MakeChosenTool(*this, *this, tool); }

void TEditor::Choose(TChosenMade tool) {
  // In place at once, whatever was chosen meanwhile.
  tools_.Choose(*this, nullptr);
  chosen_.Replace(Tools(), *this, std::move(tool));
}

void TEditor::SetToolKind(std::int32_t kind) { Chosen().SetKind(kind); }

class TEditor::TEvent {
 public:
  explicit TEvent(TEditor& e) : e_(e) { ++e_.events_; }
  ~TEvent() {
    if (--e_.events_ == 0) e_.PutPending();
  }
  TEvent(const TEvent&) = delete;
  TEvent& operator=(const TEvent&) = delete;

 private:
  TEditor& e_;
};

bool TEditor::HoldsChoice(const edit::TTool&) const {
  // A placement's ghost on the screen goes with it once the drawing tick has wiped it.
  return events_ > 0 || GhostShown(*this);
}

void TEditor::GhostWiped() { PutPending(); }

void TEditor::PutPending() {
  // The stack is left as it is when nothing is pending (empty after a fresh state, until the next
  // event brings the select tool).
  if (tools_.Pending() != nullptr) Tools().ApplyChoice(*this);
}

void TEditor::Press(TMouseButton button, TDPoint at) { PressAt(button, at, std::nullopt); }
void TEditor::Move(TDPoint at) { MoveAt(at, std::nullopt); }
void TEditor::Release(TMouseButton button, TDPoint at) { ReleaseAt(button, at, std::nullopt); }

void TEditor::Press(TMouseButton button, TDPoint at, edit::TPixelPoint pixel) {
  PressAt(button, at, pixel);
}

void TEditor::Move(TDPoint at, edit::TPixelPoint pixel) { MoveAt(at, pixel); }

void TEditor::Release(TMouseButton button, TDPoint at, edit::TPixelPoint pixel) {
  ReleaseAt(button, at, pixel);
}

void TEditor::PressAt(TMouseButton button, TDPoint at, std::optional<edit::TPixelPoint> pixel) {
  TEvent event(*this);
  if (button != TMouseButton::Left && button != TMouseButton::Right) {
    if (edit::TPanTool* hand = hand_.Get()) hand->CountAgain();
    return;
  }
  edit::TToolRunner& tools = Tools();
  if (button == TMouseButton::Right) {
    // The right press meets the gesture under way first. One that ended a bus or a polyline,
    // or gave the zoom area up, is used up; after any other the press is the select tool's
    // (the objects under it marked, the tool back to selecting over nothing). A text it ends is
    // made first, so that going back to selecting loses nothing; the chosen tool takes the
    // press at once, the text's tool having left the stack with the text.
    constexpr edit::TRightPressRules kRightPress{.usedAfterDrag = false, .usedAfterEntry = false};
    // A bus, polyline or polygon being drawn takes the right press whole from its first point:
    // it ends (made of its legs or vertices, nothing before the first), and its tool stays
    // chosen for the next one, as it does after a longer one.
    const TShapeFigureTool* figure = figure_.Get();
    const bool endsDrawing = dynamic_cast<const TBusTool*>(LineEntered()) != nullptr ||
                             (figure != nullptr && figure->VertexEntry());
    const edit::TMet met = Interrupt(edit::TInterruption::RightPress);
    if (met.kind == edit::TGestureKind::Typing) {
      TPointerContext c = Context();
      ChosenPress(c, Chosen(), button, at.x, at.y);
      return;
    }
    if (endsDrawing || edit::AfterRightPress(kRightPress, met) == edit::TPressAfter::Used) return;
  }
  const edit::TModifiers keys{state_.ShiftDown, state_.CtrlDown};
  // A gesture on top has its part, then passes the press on down to the select tool.
  if (pixel) {
    tools.Press(*this, button, at, keys, *pixel);
  } else {
    tools.Press(*this, button, at, keys);
  }
}

void TEditor::MoveAt(TDPoint at, std::optional<edit::TPixelPoint> pixel) {
  TEvent event(*this);
  edit::TToolRunner& tools = Tools();
  if (zoom_.Get() != nullptr) {
    // The zoom area takes the pointer without tracking it: what was marked under the pointer
    // before it was armed is no longer under it once it moves.
    TPointerContext c = Context();
    ForgetHover(c);
  }
  if (pixel) {
    tools.Move(*this, at, *pixel);
  } else {
    tools.Move(*this, at);
  }
}

void TEditor::ReleaseAt(TMouseButton button, TDPoint at, std::optional<edit::TPixelPoint> pixel) {
  TEvent event(*this);
  if (button != TMouseButton::Middle) {
    // A gesture whose release failed is gone, and the release with it.
    edit::TToolRunner& tools = Tools();
    if (pixel) {
      tools.Release(*this, button, at, *pixel);
    } else {
      tools.Release(*this, button, at);
    }
  }
  // A hand under a tool that kept the release to itself goes all the same.
  if (edit::TPanTool* hand = hand_.Get()) Tools().Drop(*this, *hand);
  handPanned_ = false;
}

void TEditor::HoldView(edit::TPixelPoint press) {
  edit::TToolRunner& tools = Tools();
  if (THand* held = hand_.Get()) tools.Drop(*this, *held);
  hand_.Put(tools, std::make_unique<THand>(*this, press, edit::TPanRules{kHandIdleMoves, true}));
}

int TEditor::PanUnits(int pixels) const {
  const double zoom = view_.MainView.Scale > 0.0 ? view_.MainView.Scale : 2.0;
  return common::RoundInt(pixels / zoom);
}

void TEditor::PanBy(int dx, int dy) {
  // The view stays within the scroll bars' range, and the bars follow it.
  auto scroll = [](double& origin, TScrollBar& bar, int step) {
    origin = std::clamp(origin + step, bar.Min * 10.0, bar.Max * 10.0);
    bar.Position = common::RoundInt(origin / 10.0);
  };
  view::TSchematicView& v = view_.MainView;
  scroll(v.OriginX, view_.ScrollBar1, dx);
  scroll(v.OriginY, view_.ScrollBar2, dy);
  host_.ShowScrollBars();
  view_.Flags.RedrawFlag = true;
}

void TEditor::PanEnded(bool panned, bool released) { handPanned_ = panned && released; }

void TEditor::ZoomToRect(TDPoint a, TDPoint b) { pointer_.ZoomToRect(a.x, a.y, b.x, b.y); }

void TEditor::ArmZoomArea() {
  // A drag under way would lose its release to the zoom area; anything else goes on under it.
  Interrupt(edit::TInterruption::ZoomAreaArmed);
  edit::TToolRunner& tools = Tools();
  if (edit::TZoomAreaTool* zoom = zoom_.Get()) {
    // The rectangle drawn so far goes with the stage it belongs to.
    tools.HideOverlay();
    zoom->Arm();
    tools.ShowOverlay();
    return;
  }
  zoom_.Put(tools, std::make_unique<edit::TZoomAreaTool>(*this, *this,
                                                         edit::TZoomAreaRules{kZoomAreaMinSize}));
}

void TEditor::ToolEnded(edit::TTool& tool) {
  // The zoom area leaves with its rectangle: the button comes up and the frame goes with the
  // repaint (a zoom brings one anyway).
  if (zoom_.Is(tool) && !keepZoomButton_) {
    pointer_.ReleaseZoomArea();
    view_.Flags.RedrawFlag = true;
  }
}

void TEditor::ToolChosen(edit::TTool& tool) {
  // Every choice in this runner is the editor's, of a chosen tool it made (ChooseTool).
  chosen_.Take(static_cast<TButtonTool&>(tool));
}

std::unique_ptr<edit::TTool> TEditor::ChosenAfterFailure(const edit::TTool& failed) {
  // Departs from the runner's rule (the failed chosen tool goes): the button the user chose
  // stays down, and a placement keeps what it places, so a step that could not be recorded
  // costs the user the step alone.
  const TButtonTool* chosen = chosen_.Get();
  if (chosen == nullptr || !chosen_.Is(failed)) return nullptr;
  return chosen->Clone();
}

void TEditor::ToolFailed(const std::exception&) {
  // The runner has put the last snapshot back and dropped the tool.
  Failed();
}

void TEditor::Failed() {
  // What the event had done so far went back to the last step the user can undo to, rather
  // than staying half tidied; the gesture under way goes with it.
  TEditorState& s = state_;
  // An armed zoom area is the view's, and a text being typed is not yet an edit: both stay as
  // they were (the chosen tool is back at the bottom already, ChosenAfterFailure).
  std::unique_ptr<edit::TZoomAreaTool> zoom;
  if (const edit::TZoomAreaTool* armed = zoom_.Get())
    zoom = std::make_unique<edit::TZoomAreaTool>(*armed);
  keepZoomButton_ = zoom != nullptr;
  DropAfterFailure();
  keepZoomButton_ = false;
  if (zoom != nullptr) zoom_.Put(Tools(), std::move(zoom));
  {
    s.HoverElement = s.HoverPin = s.HoverNet = s.HoverBus = s.HoverPort = -1;
    s.HoverShape = s.HoverTable = s.HoverShapeHandle = -1;
    view_.Flags.RedrawFlag = true;
    pointer_.ReportFailure(host_.Message(kMsgEditFailed));
  }
}

void TEditor::DropAfterFailure() {
  edit::TToolRunner& tools = Tools();
  const edit::TTool* typed = Typed();
  for (edit::TTool* t : tools.FindAll<edit::TTool>())
    if (t != tools.Current() && t != typed) tools.Drop(*this, *t);
}

bool TEditor::HandHeld() const { return hand_.Get() != nullptr; }

bool TEditor::HandPanning() const {
  const THand* hand = hand_.Get();
  return hand != nullptr && hand->Panned();
}

bool TEditor::AnyGesture(bool (TSheetGesture::*holds)() const) const {
  const std::vector<TSheetGesture*> gestures = tools_.FindAll<TSheetGesture>();
  return std::any_of(gestures.begin(), gestures.end(),
                     [&](const TSheetGesture* g) { return (g->*holds)(); });
}

TSheetGestures::THeld TEditor::Held() const {
  THeld any;
  for (const TSheetGesture* g : tools_.FindAll<TSheetGesture>()) {
    any.movesSelection = any.movesSelection || g->MovesSelection();
    any.holdsSegment = any.holdsSegment || g->HoldsSegment();
    any.holdsLabel = any.holdsLabel || g->HoldsLabel();
    any.dragged = any.dragged || g->Dragged();
  }
  return any;
}

TLineEntry* TEditor::LineEntered() const {
  // The topmost first.
  for (TSheetGesture* g : tools_.FindAll<TSheetGesture>())
    if (TLineEntry* entry = g->Entered()) return entry;
  return nullptr;
}

bool TEditor::MovesSelection() const { return AnyGesture(&TSheetGesture::MovesSelection); }
bool TEditor::HoldsSegment() const { return AnyGesture(&TSheetGesture::HoldsSegment); }
bool TEditor::HoldsLabel() const { return AnyGesture(&TSheetGesture::HoldsLabel); }
bool TEditor::Drawing() const { return LineEntered() != nullptr || figure_.Get() != nullptr; }
bool TEditor::Dragged() const { return AnyGesture(&TSheetGesture::Dragged); }

edit::TMet TEditor::Interrupt(edit::TInterruption way) { return Tools().Interrupt(*this, way); }

void TEditor::BeginText(TDPoint at) {
  edit::TTextTool* typed = text_.Get();
  if (typed == nullptr) {
    // Another tool chosen leaves the typing going on.
    typed = &text_.Put(Tools(), std::make_unique<edit::TTextTool>(
                                    *this, *this,
                                    edit::TTextRules{.overChosen = true, .emptyMakes = true,
                                                     .outlastsTool = true}));
  }
  typed->Start(at);
}

void TEditor::EndText() {
  edit::TTextTool* typed = text_.Get();
  if (typed == nullptr) return;
  const TToolAnswer made = typed->EndTyping();
  Tools().Drop(*this, *typed);
  view_.Flags.RedrawFlag = true;
  edit::Apply(made, *this);
}

TToolAnswer TEditor::Key(edit::TKey key, std::string_view text) {
  // The topmost tool first: a zoom area, band or hand over the text hands the key down to it.
  return Tools().Key(*this, key, text);
}

bool TEditor::MakeText(TDPoint at, const std::string& text) {
  TPointerContext ctx = Context();
  ShapeCreateInput input = ShapeInput(ctx);
  input.TypedText = text;
  const int slot = NewShape(model_, options_, view_.MainView, input, skText, at.x, at.y, at.x,
                            at.y, 0.0, 0.0);
  return ValidIndex(model_.SchShapes.size(), slot) &&
         model_.SchShapes[static_cast<std::size_t>(slot)].used;
}

void TEditor::StartCaret() { pointer_.EnableTextTimer(true); }

void TEditor::StopCaret() { pointer_.EnableTextTimer(false); }

void TEditor::PushSnapshot() { host_.PushUndo(); }

void TEditor::RestoreSnapshot() { pointer_.RestoreLastSnapshot(); }

// ---------------------------------------------------------------------------------------------
// The window's pointer events, handed to the tools

namespace {

// The window hands its events with a context of the editor's own making (TEditor::Context): the
// tools' host it names is this editor.
TEditor& EditorOf(TPointerContext& ctx) { return static_cast<TEditor&>(*ctx.Editor); }

}  // namespace

void HandleMouseDown(TPointerContext& ctx, TMouseButton button, double x, double y) {
  EditorOf(ctx).Press(button, {x, y});
}

void ImageMouseDown(TPointerContext& ctx, TMouseButton button, int x, int y) {
  TEditor& e = EditorOf(ctx);
  const TDPoint w = PixelToWorld(ctx.Ed.View, x, y);
  e.Press(button, w, {x, y});
  if (button == TMouseButton::Right && e.Chosen().Rules().rightPans && !e.Banding())
    e.HoldView({x, y});
}

void HandleMouseMove(TPointerContext& ctx, double x, double y) { EditorOf(ctx).Move({x, y}); }

void ImageMouseMove(TPointerContext& ctx, int x, int y) {
  TEditorState& s = ctx.Ed.State;
  TSchViewState& views = ctx.Ed.View;
  view::TSchematicView& v = views.MainView;
  TEditor& e = EditorOf(ctx);
  const TDPoint w = PixelToWorld(views, x, y);
  if (e.HandPanning()) {
    // The hand moves the view: nothing under the pointer is tracked, nothing scrolls by itself.
    e.Move(w, {x, y});
    return;
  }
  s.AutoScrollDir = -1;
  if (EdgeScrolls(e)) {
    if (x < 10) s.AutoScrollDir = 0;
    if (x > v.Width - 10) s.AutoScrollDir = 1;
    if (y < 10) s.AutoScrollDir = 2;
    if (y > v.Height - 10) s.AutoScrollDir = 3;
  }
  ctx.Pointer.EnableScrollTimer(s.AutoScrollDir >= 0);
  e.Move(w, {x, y});
}

void HandleMouseUp(TPointerContext& ctx, TMouseButton button, double x, double y) {
  EditorOf(ctx).Release(button, {x, y});
}

void ImageMouseUp(TPointerContext& ctx, TMouseButton button, int x, int y) {
  const TDPoint w = PixelToWorld(ctx.Ed.View, x, y);
  EditorOf(ctx).Release(button, w, {x, y});
}

}  // namespace rozararez
