/*
 * Connects the editor to its tools: TEditor's methods here carry out what a gesture asks for, and
 * the tools turn presses, moves, keys and ticks into those calls. A press can push a further tool
 * over the current one, or change the current part's pins, shapes or layers directly. The
 * pointer's target travels as slot indexes in the editing state (HoverPin, HoverShape,
 * TextHoverPin), which the hover steps set and later presses and drags read. Methods that add
 * objects call NewLayer first, because the model files each new slot in the layer the document
 * names for new objects.
 */
#include "symbols/editor/tools.h"

#include "common/libedit/editor_view.h"
#include "common/rounding.h"
#include "symbols/editor/edit_steps.h"
#include "symbols/editor/machine.h"
#include "symbols/model/editing.h"
#include "symbols/model/parts.h"
#include "symbols/model/pindraw.h"

namespace symbols {

using common::TDPoint;
using common::TECont;
using common::TPShape;
using edit::TToolAnswer;

// ---------------------------------------------------------------------------------------------
// The editor as its tools' host and target

void TEditor::PushSnapshot() { steps::FinishEdit(*this); }

// Copies the snapshot at undo.current over the document's parts and leaves the stored one as it
// was, so it can be restored again. With an index outside the list, such as -1, the parts stay as
// they are, but the list, the menu and the drawing are still refreshed. Pointers from CurrentPart
// don't outlast this call.
void TEditor::RestoreSnapshot() {
  TEditor& e = *this;
  const auto& undo = e.doc.undo;
  if (undo.current >= 0 && static_cast<std::size_t>(undo.current) < undo.snapshots.size())
    e.doc.current = undo.snapshots[static_cast<std::size_t>(undo.current)];
  e.host.RefreshLayerList();
  e.host.UpdateEditMenu();
  steps::Redraw(e);
}

void TEditor::RepaintNow() { host.RepaintNow(); }
void TEditor::SetCursor(common::TCursor cursor) { ShowCursor(cursor); }
void TEditor::SetHint(const std::string& hint) { steps::SetHint(*this, hint); }

std::int32_t TEditor::ToolButton() const {
  const TPartTextTool* text = Text();
  return text != nullptr && text->ModeEnded() ? tkNone : TToolEditor::ToolButton();
}

TSelectTool::TSelectTool(TEditor& editor) : TButtonSteps(tkNone), editor_(editor) {}

bool TSelectTool::Track(TDPoint at) {
  editor_.TrackHover(at);
  return true;
}

// The target comes from the hover indexes, not from a hit test at the press, so they must be up to
// date when the press arrives. The point itself only gives a move its start or a band its first
// corner.
TToolAnswer TSelectTool::Press(common::TMouseButton button, TDPoint at, edit::TModifiers keys) {
  TEditor& e = editor_;
  TEditorState& s = e.s;
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return TToolAnswer::None;
  // A right press drops the selection whatever the hover indexes hold, and starts no gesture.
  if (button == common::TMouseButton::Right) {
    ClearPartSelection(*part);
    e.host.UpdateEditMenu();
    steps::Redraw(e);
    e.host.RefreshLayerList();
    return TToolAnswer::None;
  }
  if (button != common::TMouseButton::Left) return TToolAnswer::None;
  using steps::Alive;
  // Alive comes first in each pair because it guards the subscript: a hover index may name no
  // slot.
  const bool onSelected =
      (Alive(part->pins, s.HoverPin) && part->pins[static_cast<std::size_t>(s.HoverPin)].selected) ||
      (Alive(part->shapes, s.HoverShape) &&
       part->shapes[static_cast<std::size_t>(s.HoverShape)].selected);
  // A press on a selected object keeps the whole selection so that it can be moved together. With
  // three pins selected, pressing one of them keeps all three, while pressing a fourth without the
  // modifier drops them first.
  if (!s.Modifier && !onSelected) {
    ClearPartSelection(*part);
    e.host.UpdateEditMenu();
    e.host.RepaintNow();
    e.host.RefreshLayerList();
    steps::Redraw(e);
  }
  // A press on an object moves the selection or drags the handle under the pointer; one on
  // nothing starts a band, which takes this press as its first corner. Each is a gesture over
  // this tool.
  if (Alive(part->pins, s.HoverPin)) {
    // Pins are tested before shapes, so where both hover indexes are live the pin is taken.
    SelectPin(e, s.HoverPin);
    e.Tools.Push(std::make_unique<edit::TMoveTool>(e, e, at));
  } else if (Alive(part->shapes, s.HoverShape)) {
    // A negative handle means the pointer is on the shape but on none of its handles, so the
    // selection moves as a whole. Otherwise only this shape's handle is dragged.
    if (s.HoverHandle < 0) {
      e.Tools.Push(std::make_unique<edit::TMoveTool>(e, e, at));
    } else {
      e.StartHandleDrag(std::make_unique<libedit::TShapeHandleDrag>(
          e, e.ShapeHandleDrag(s.HoverShape, s.HoverHandle), s.HoverShape));
    }
    // Selecting after the push still works for a move, since MoveSelectionBy reads the selected
    // flags afresh at each step.
    SelectShape(e, s.HoverShape);
  } else {
    // The band has to be started before the press is passed on, so that the press reaches the band
    // and not this tool a second time.
    e.StartBand();
    e.Tools.Press(e, button, at, keys);
    steps::Redraw(e);
  }
  return TToolAnswer::None;
}

// The result tells whether the step was non-zero, not whether an object moved: a step of (2, 0)
// returns true even with nothing selected or no current part.
bool TEditor::MoveSelectionBy(TDPoint step) {
  if (step.x == 0.0 && step.y == 0.0) return false;
  if (TERecord* part = CurrentPart(doc)) {
    // The used test is needed beside the selected one, because DeletePin leaves the selected flag
    // of a deleted slot as it was.
    for (TECont& p : part->pins)
      if (p.used && p.selected) MovePin(p, step.x, step.y);
    for (TPShape& sh : part->shapes)
      if (sh.used && sh.selected) MoveShape(sh, step.x, step.y);
  }
  return true;
}

// Both callbacks hold the shape's index and look the part up again at each call, so they survive a
// replaced part list or a grown shape vector, which a stored reference would not. They also hold
// the editor's address, so the editor must outlive the drag.
edit::THandleDrag TEditor::ShapeHandleDrag(std::int32_t shape, std::int32_t handle) {
  edit::THandleDrag drag;
  // The handle follows its point as a text's corners are put in order at each step.
  drag.moveTo = [this, shape, handle](TDPoint to) mutable {
    TERecord* part = CurrentPart(doc);
    if (part == nullptr || handle < 0 || !steps::Alive(part->shapes, shape)) return;
    steps::Measure m(*this);
    // The returned handle replaces the lambda's own copy, which is why the lambda is mutable.
    // Without it, a text corner dragged across the opposite one would carry on as the wrong
    // corner.
    handle = MoveShapeHandle(part->shapes[static_cast<std::size_t>(shape)], handle, to.x, to.y,
                             m.canvas, steps::Scale(*this));
  };
  // A text's box fits its text again.
  drag.finish = [this, shape] {
    TERecord* part = CurrentPart(doc);
    if (part == nullptr || !steps::Alive(part->shapes, shape)) return;
    TPShape& text = part->shapes[static_cast<std::size_t>(shape)];
    // Only texts are refitted. Their font size is rounded to a whole number during the drag, so
    // the dragged box and the measured text can differ until now.
    if (text.kind != kShapeText) return;
    steps::Measure m(*this);
    FitTextShapeBox(text, m.canvas, steps::Scale(*this));
  };
  return drag;
}

// The corners are passed on in the reverse order, the moving one first.
void TEditor::SelectInRect(TDPoint fixed, TDPoint moving) {
  SelectPartInRect(*this, moving, fixed);
}

void TEditor::AddFigure(edit::TFigureKind kind, const std::vector<TDPoint>& points) {
  TEditor& e = *this;
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return;
  // The new layer must exist before AddShape runs, or the figure would be filed in the layer used
  // before.
  NewLayer(e.doc, *part);
  // The zero coordinates only fill the call: the slot gets its defaults and its layer entry here,
  // and the next step replaces its points as a whole, with as many as the figure has.
  const std::int32_t slot = AddShape(e.doc, *part, ToolKindOf(kind), 0, 0, 0, 0, 0, 0);
  part->shapes[static_cast<std::size_t>(slot)].points = points;
}

void TEditor::DrawFigurePreview(platform::Canvas& /*canvas*/,
                                     const edit::TViewMapping& /*mapping*/,
                                     const edit::TFigurePreview& preview) {
  TEditor& e = *this;
  TView& v = e.view.View;
  // An empty point list has to stop here, since back() below needs at least one fixed point.
  // Drawing goes to the view's own canvas, not to the one passed in.
  if (v.Canvas == nullptr || preview.fixed.empty()) return;
  ViewSetColor(v, kPartShapeColor);
  const bool vertexKind =
      preview.kind == edit::TFigureKind::Polyline || preview.kind == edit::TFigureKind::Polygon;
  const TDPoint last = preview.fixed.back(), c = preview.current;
  if (vertexKind && preview.fixed.size() >= 2) {
    // The vertices fixed so far, and the edge that follows the pointer.
    ViewPolyline(v, preview.fixed, static_cast<int>(preview.fixed.size()) - 1);
    ViewLine(v, last.x, last.y, c.x, c.y);
  } else if (preview.kind == edit::TFigureKind::Arc && preview.fixed.size() >= 2) {
    ViewArc3(v, preview.fixed[0], preview.fixed[1], c);
  } else {
    // The figure from its first point to the pointer; the arc's first step shows its chord.
    const std::int32_t kind = ToolKindOf(preview.kind);
    // The shape is a local one, so the preview leaves the part and its layers untouched.
    TPShape shape;
    // A polygon with one fixed vertex is built as a polyline, as it has only one edge to show. An
    // arc gets the three points last, c and c, and the kind is changed afterwards so that it is
    // drawn as a line.
    InitShape(e.doc, shape, kind == tkPolygon ? tkPolyline : kind, last.x, last.y, c.x, c.y, c.x,
              c.y);
    if (kind == tkArc) shape.kind = tkLine;
    DrawShape(shape, v, steps::OverlayOptions(e));
  }
}

void TEditor::AddText(TDPoint at, const std::string& text) {
  TEditor& e = *this;
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return;
  NewLayer(e.doc, *part);
  // Both corners start at the pressed point. The text must be stored before FitTextShapeBox
  // measures it; the box then grows from that point.
  const std::int32_t slot = AddShape(e.doc, *part, kShapeText, at.x, at.y, at.x, at.y, 0, 0);
  TPShape& shape = part->shapes[static_cast<std::size_t>(slot)];
  shape.text = text;
  steps::Measure m(e);
  FitTextShapeBox(shape, m.canvas, steps::Scale(e));
}

void TEditor::StartCaret() { host.StartCaret(); }
void TEditor::StopCaret() { host.StopCaret(); }

void TEditor::DrawTypedText(platform::Canvas& /*canvas*/, const edit::TViewMapping& /*mapping*/,
                                 TDPoint at, const std::string& text, bool caretShown) {
  TEditor& e = *this;
  TView& v = e.view.View;
  if (v.Canvas == nullptr) return;
  platform::Canvas& c = *v.Canvas;
  ViewSetColor(v, common::clBlack);
  c.font.name = "Arial";
  c.font.color = e.doc.defaults.fontColor;
  // The model measures texts with this same formula, so typed and finished text agree in size:
  // font size 12 at scale 2 gives 12 x 2 / 1.2 = 20.
  c.font.size = common::RoundInt(e.doc.defaults.fontSize * v.Scale / 1.2);
  c.font.escapement = 0;
  // The height is taken from a fixed letter, so the caret is equally tall whatever has been typed,
  // even nothing.
  const int w = c.TextWidth(text), h = c.TextHeight("A");
  if (caretShown) {
    c.pen.width = 1;
    // The width is already in pixels, so it is added after the point's conversion, not before.
    const int px = ViewPixelX(v, at.x) + w, py = ViewPixelY(v, at.y);
    c.MoveTo(px, py);
    c.LineTo(px, py + h);
    ViewScaledPenWidth(v);
  }
  ViewText(v, 0, text, at.x, at.y, e.doc.defaults.fontSize);
}

// ---------------------------------------------------------------------------------------------
// The text tool

TPartTextTool::TPartTextTool(TEditor& editor)
    : TTextTool(editor, editor, {.outlastsHistory = true}), TButtonSteps(tkText), editor_(editor) {}

bool TPartTextTool::Track(TDPoint at) {
  if (!ModeEnded()) return false;
  editor_.TrackHover(at);
  return true;
}

// Only a left press with no text under way starts one; the base class handles the others. The
// stored caret phase goes into Start so that the blinking carries on.
TToolAnswer TPartTextTool::Press(common::TMouseButton button, TDPoint at, edit::TModifiers keys) {
  if (Typing() || button != common::TMouseButton::Left) return TTextTool::Press(button, at, keys);
  Start(at, editor_.s.CaretPhase);
  return TToolAnswer::None;
}

// A key the tool doesn't take is passed on before the phase is touched. For a taken key, Typing()
// is asked after the base class has dealt with it, since that call may have ended the text.
TToolAnswer TPartTextTool::Key(edit::TKey key, std::string_view text) {
  if (!TakesKey(key, text)) return TToolAnswer::Pass;
  const TToolAnswer answer = TTextTool::Key(key, text);
  // A key that ended the text flipped no caret of its own, but its tick still runs after the
  // text was made: only the phase moves on.
  editor_.s.CaretPhase = Typing() ? CaretShown() : !editor_.s.CaretPhase;
  return answer;
}

// The phase is copied after the tick, so the next text starts from the state the caret has just
// reached.
void TPartTextTool::Tick() {
  CaretTick();
  editor_.s.CaretPhase = CaretShown();
}

// The line has no case of its own: tkLine and any value outside the figure tools come out as Line.
// For the nine figure tools ToolKindOf gives the original value back.
edit::TFigureKind FigureKindOf(std::int32_t toolKind) {
  switch (toolKind) {
    case tkArc: return edit::TFigureKind::Arc;
    case tkArrow: return edit::TFigureKind::Arrow;
    case tkRect: return edit::TFigureKind::Rect;
    case tkFillRect: return edit::TFigureKind::FillRect;
    case tkEllipse: return edit::TFigureKind::Ellipse;
    case tkFillEllipse: return edit::TFigureKind::FillEllipse;
    case tkPolyline: return edit::TFigureKind::Polyline;
    case tkPolygon: return edit::TFigureKind::Polygon;
    default: return edit::TFigureKind::Line;
  }
}

std::int32_t ToolKindOf(edit::TFigureKind kind) {
  switch (kind) {
    case edit::TFigureKind::Line: return tkLine;
    case edit::TFigureKind::Arc: return tkArc;
    case edit::TFigureKind::Arrow: return tkArrow;
    case edit::TFigureKind::Rect: return tkRect;
    case edit::TFigureKind::FillRect: return tkFillRect;
    case edit::TFigureKind::Ellipse: return tkEllipse;
    case edit::TFigureKind::FillEllipse: return tkFillEllipse;
    case edit::TFigureKind::Polyline: return tkPolyline;
    case edit::TFigureKind::Polygon: return tkPolygon;
    case edit::TFigureKind::Image: break;  // a part holds no pictures
  }
  return tkLine;
}

// ---------------------------------------------------------------------------------------------
// The chosen moves: the layer, a pin text

bool TLayerMoveTarget::Grab(common::TMouseButton button, TDPoint /*at*/) {
  return button == common::TMouseButton::Left;
}

// Moves what the layer lists, selected or not. A layer index out of range or a released layer
// moves nothing, yet the result still only says whether the step was non-zero.
bool TLayerMoveTarget::MoveSelectionBy(TDPoint d) {
  TEditor& e = editor_;
  if (TERecord* part = CurrentPart(e.doc)) {
    const std::int32_t l = e.doc.currentLayer;
    if (l >= 0 && static_cast<std::size_t>(l) < part->layers.size() &&
        part->layers[static_cast<std::size_t>(l)].flag)
      MoveLayer(*part, part->layers[static_cast<std::size_t>(l)], d.x, d.y);
  }
  return d.x != 0.0 || d.y != 0.0;
}

bool TPinTextTarget::Grab(common::TMouseButton /*button*/, TDPoint /*at*/) {
  // PinTextHover sets the index to -1 while no text is under the pointer, and the press is then
  // refused.
  return editor_.s.TextHoverPin >= 0;
}

bool TPinTextTarget::MoveSelectionBy(TDPoint d) {
  TEditor& e = editor_;
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return false;
  if (steps::Alive(part->pins, e.s.TextHoverPin))
    MovePinText(part->pins[static_cast<std::size_t>(e.s.TextHoverPin)], e.s.TextHoverWhich, d.x,
                d.y);
  return d.x != 0.0 || d.y != 0.0;
}

TPinTextTool::TPinTextTool(TEditor& editor, TPinTextTarget& target)
    : TMoveTool(editor, target, edit::TMoveRules{true}), TButtonSteps(tkPinText),
      editor_(editor) {}

// Sends the press to the tool stack itself, with the modifiers asked from the editor because this
// call doesn't carry them. The result is true whatever the stack answers.
bool TPinTextTool::TakePress(common::TMouseButton button, TDPoint at) {
  editor_.Tools.Press(editor_, button, at, editor_.Keys());
  return true;
}

// The hover must stand still during a drag: TPinTextTarget moves the text that TextHoverPin names,
// so finding a text anew halfway would switch the drag to another one.
bool TPinTextTool::Follow(TDPoint at) {
  if (Busy()) {
    editor_.Tools.Move(editor_, at);
  } else {
    PinTextHover(editor_, at);
  }
  return true;
}

void PinTextHover(TEditor& e, TDPoint at) {
  TEditorState& s = e.s;
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr || e.view.View.Canvas == nullptr) return;
  std::int32_t pin = -1, which = -1;
  const bool numbers = PartShowsNumbers(*part, {e.opt.menuShowsNumbers, e.opt.numberFontSize});
  // The loop ends at the first pin with a hit, so where texts overlap the pin with the lower index
  // wins.
  for (std::size_t i = 0; i < part->pins.size() && pin < 0; ++i) {
    if (!part->pins[i].used) continue;
    const int w = PinTextHitTest(part->pins[i], e.view.View, numbers, at.x, at.y,
                                 e.opt.numberFontSize);
    if (w >= 0) pin = static_cast<std::int32_t>(i), which = w;
  }
  // The cursor and the drawing are refreshed only when the text found changes, not at each pointer
  // move within the same text.
  if (pin != s.TextHoverPin || which != s.TextHoverWhich) {
    s.TextHoverPin = pin;
    s.TextHoverWhich = which;
    e.ShowCursor(pin >= 0 ? TCursor::crHandPoint : TCursor::crDefault);
    e.Repaint();
  }
}

// ---------------------------------------------------------------------------------------------
// Pins

bool PlacePin(TEditor& e, TDPoint at) {
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return false;
  NewLayer(e.doc, *part);
  // The press then marks the pin's outer end. Orientation 0 puts that end at x minus the length,
  // so with a length of 3 a press at x = 10 places the body point at 13 and the end at 10.
  if (e.doc.defaults.alignToConnection) at.x += e.doc.defaults.pinLength;
  AddPlacedPin(e.doc, *part, e.doc.defaults.pinType, 0, at.x, at.y);
  e.host.RefreshLayerList();
  e.host.RepaintNow();
  return true;
}

TToolAnswer TPinGroupTool::Press(common::TMouseButton button, TDPoint at,
                                 edit::TModifiers /*keys*/) {
  // A second left press during a group is ignored, so it can't shift the fixed end.
  if (button != common::TMouseButton::Left || busy_) return TToolAnswer::None;
  busy_ = true;
  start_ = at;
  preview_.clear();
  return TToolAnswer::None;
}

TToolAnswer TPinGroupTool::Move(TDPoint at) {
  if (!busy_) return TToolAnswer::None;
  // The preview is built anew from the fixed end each time, so pins of earlier pointer positions
  // don't pile up.
  preview_ = BuildPinGroupPreview(editor_.doc, kind_, start_, at);
  editor_.Repaint();
  return TToolAnswer::None;
}

// A refused release leaves busy_ set, so the pins go on following the pointer and a later release
// can still place them.
TToolAnswer TPinGroupTool::Release(common::TMouseButton button, TDPoint at) {
  // A short drag (three units at most) places nothing and the group goes on.
  if (!busy_ || button != common::TMouseButton::Left ||
      !edit::MovedBeyond(start_, at, 1.0) || !edit::MovedBeyond(start_, at, 3.0))
    return TToolAnswer::None;
  TEditor& e = editor_;
  TERecord* part = CurrentPart(e.doc);
  if (part == nullptr) return TToolAnswer::None;
  // The pins are built again for the release point, as the preview may belong to an earlier
  // position or be empty.
  const std::vector<TECont> pins = BuildPinGroupPreview(e.doc, kind_, start_, at);
  // One NewLayer before the loop puts all the pins in the same layer.
  NewLayer(e.doc, *part);
  for (const TECont& p : pins) AddPlacedPin(e.doc, *part, p.pinType, p.orientation, p.x, p.y);
  PruneLayers(*part);  // an empty group leaves no layer behind
  busy_ = false;
  preview_.clear();
  return TToolAnswer::Commit;
}

TToolAnswer TPinGroupTool::Cancel() {
  busy_ = false;
  preview_.clear();
  return TToolAnswer::None;
}

void TPinGroupTool::DrawOverlay(platform::Canvas& /*canvas*/, const edit::TViewMapping& /*view*/) {
  TEditor& e = editor_;
  for (TECont& p : preview_) DrawPin(p, e.view.View, false, e.opt.numberFontSize);
}

}  // namespace symbols
