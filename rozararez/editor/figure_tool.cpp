#include "rozararez/editor/figure_tool.h"

#include "rozararez/editor/completion.h"
#include "rozararez/editor/press.h"
#include "rozararez/editor/repaint.h"
#include "rozararez/editor/tools.h"
#include "rozararez/editor/wire_tools.h"

namespace rozararez {
namespace {

edit::TFigurePicture NoPicture() { return edit::TFigurePicture::Target; }

edit::TFigureRules ShapeRules() {
  edit::TFigureRules r;
  r.minStep = kShapeMinSize;
  r.minStepInclusive = true;
  r.closingDistance = kFigureCloseDistance;
  r.closeOn = edit::TFigureClose::StepRelease;
  r.closeMeasure = edit::TDistanceRule::Euclidean;
  r.firstStepCloses = true;
  r.endOnRightPress = true;
  r.dropOnRightPress = true;
  r.arcThirdFromFirstEnd = true;
  // The editor draws the outline as the sheet's view draws it (TEditor::DrawFigurePreview).
  r.picture = NoPicture();
  return r;
}

}  // namespace

edit::TFigureKind FigureKindOf(std::int32_t shapeKind) {
  using K = edit::TFigureKind;
  switch (shapeKind) {
    case skArc: case kArcFirstPhase: return K::Arc;
    case skRect: return K::Rect;
    case skFilledRect: return K::FillRect;
    case skEllipse: return K::Ellipse;
    case skFilledEllipse: return K::FillEllipse;
    case skPolyline: return K::Polyline;
    case skPolygon: return K::Polygon;
    case skImage: return K::Image;
    default: return K::Line;
  }
}

std::int32_t ShapeKindOf(edit::TFigureKind kind) {
  using K = edit::TFigureKind;
  switch (kind) {
    case K::Arc: return skArc;
    case K::Rect: return skRect;
    case K::FillRect: return skFilledRect;
    case K::Ellipse: return skEllipse;
    case K::FillEllipse: return skFilledEllipse;
    case K::Polyline: return skPolyline;
    case K::Polygon: return skPolygon;
    case K::Image: return skImage;
    case K::Arrow: return skArrow;
    case K::Line: break;
  }
  return skLine;
}

TShapeFigureTool::TShapeFigureTool(TSheetToolHost& e, edit::TFigureTarget& target,
                                   std::int32_t kind)
    : edit::TFigureTool(e, target, FigureKindOf(kind), ShapeRules()),
      e_(e),
      vertexEntry_(kind == skPolyline || kind == skPolygon),
      over_(e.Chosen().Choice()) {}

bool TShapeFigureTool::OverChosen() const {
  const TButtonSteps* chosen = e_.ChosenTool();
  return chosen != nullptr && chosen->Choice() == over_;
}

TDPoint TShapeFigureTool::OnGrid(TDPoint at) const {
  SnapPoint(e_.View(), at.x, at.y);
  return at;
}

void TShapeFigureTool::FollowArcPhase() {
  const std::int32_t kind = e_.ToolKind();
  if (kind == skArc || kind == kArcFirstPhase)
    e_.SetToolKind(ArcThirdPoint() ? skArc : kArcFirstPhase);
}

TToolAnswer TShapeFigureTool::AsGesture(TToolAnswer answer) {
  FollowArcPhase();
  if (Busy()) return answer == TToolAnswer::Commit ? TToolAnswer::Commit : TToolAnswer::Pass;
  // Made or dropped: the sheet is drawn afresh without the outline.
  e_.View().Flags.RedrawFlag = true;
  return answer == TToolAnswer::Commit ? TToolAnswer::CommitEndPass : TToolAnswer::EndPass;
}

TToolAnswer TShapeFigureTool::Press(TMouseButton button, TDPoint at, edit::TModifiers keys) {
  const bool open = Busy();
  const TToolAnswer answer = AsGesture(edit::TFigureTool::Press(button, OnGrid(at), keys));
  // A right press that ended a polyline or polygon (made of its vertices or dropped with one)
  // is used up by it; any other is the select tool's too.
  if (open && vertexEntry_ && button == TMouseButton::Right)
    return answer == TToolAnswer::CommitEndPass ? TToolAnswer::CommitEnd : TToolAnswer::End;
  if (open && answer == TToolAnswer::EndPass) {
    // Dropped by the right button: the sheet is drawn again at once, as for a wire dropped so.
    ClearView(e_.View());
    if (TRepaintHooks* hooks = e_.RepaintHooks()) RedrawAll(e_.View(), *hooks);
  }
  // A left press the figure goes on with is its own (but for a title-block field's, or one while
  // another tool is chosen); it forgets what every press forgets.
  if (answer == TToolAnswer::Pass && button == TMouseButton::Left && OverChosen() &&
      !StampFieldPressed(e_.State())) {
    TPointerContext c = e_.Context();
    ForgetPressTargets(c);
    c.Ed.State.PopupTable = -1;
    return TToolAnswer::None;
  }
  return answer;
}

TToolAnswer TShapeFigureTool::Move(TDPoint at) {
  const TToolAnswer answer = AsGesture(edit::TFigureTool::Move(OnGrid(at)));
  if (!edit::Passes(answer)) return answer;
  // What lies under the pointer is tracked as every move tracks it.
  TPointerContext c = e_.Context();
  TrackPointer(c, at.x, at.y);
  return edit::OwnPart(answer);
}

TToolAnswer TShapeFigureTool::Release(TMouseButton button, TDPoint at) {
  const TToolAnswer answer = AsGesture(edit::TFigureTool::Release(button, OnGrid(at)));
  // A right release opens the chosen tool's menu; any other is the figure's alone.
  return button == TMouseButton::Right ? answer : edit::OwnPart(answer);
}

TToolAnswer TShapeFigureTool::Keep() {
  const TToolAnswer answer = edit::TFigureTool::Keep();
  FollowArcPhase();
  e_.View().Flags.RedrawFlag = true;
  return answer == TToolAnswer::Commit ? TToolAnswer::CommitEnd : TToolAnswer::End;
}

TToolAnswer TShapeFigureTool::Cancel() {
  edit::TFigureTool::Cancel();
  FollowArcPhase();
  return TToolAnswer::End;
}

bool Drawing(const TSheetToolHost& e) { return e.Gestures().Drawing(); }

// The tools live in the stack, not in the state's value: a const state still finds them.
TNLine* LineInProgress(const TSheetToolHost& e) {
  TLineEntry* entry = LineEntry(e);
  return entry != nullptr ? &entry->Line() : nullptr;
}

void EndFigureEntry(TSheetToolHost& e) { e.Gestures().DropFigure(); }

}  // namespace rozararez
