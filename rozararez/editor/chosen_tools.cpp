#include "rozararez/editor/chosen_tools.h"

#include "rozararez/editor/completion.h"
#include "rozararez/editor/place_tools.h"

namespace rozararez {
namespace {

// Each choice of a tool is a choice of its own, also of the button chosen before.
std::uint64_t NextChoice() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace

TButtonSteps::TButtonSteps(TChosenTool button, std::int32_t kind)
    : TChosenButton(button, kind), choice_(NextChoice()) {}

edit::TToolAnswer TButtonTool::Press(TMouseButton button, TDPoint at, edit::TModifiers) {
  TPointerContext c = e_.Context();
  ChosenPress(c, *this, button, at.x, at.y);
  return edit::TToolAnswer::None;
}

edit::TToolAnswer TButtonTool::Move(TDPoint at) {
  TPointerContext c = e_.Context();
  TrackPointer(c, at.x, at.y);
  return edit::TToolAnswer::None;
}

edit::TToolAnswer TButtonTool::Release(TMouseButton button, TDPoint at) {
  TPointerContext c = e_.Context();
  ChosenRelease(c, button, at.x, at.y);
  return edit::TToolAnswer::None;
}

void ChosenRelease(TPointerContext& ctx, TMouseButton button, double x, double y) {
  // A drag, a wire or bus and a figure under way have had their steps: their tools took the
  // release first. A right release that did not end a hand's pan opens the hovered object's menu.
  if (button != TMouseButton::Right || ctx.Editor->Gestures().HandPanned()) return;
  const PopupMenuKind kind = PrepareContextMenu(ctx, x, y);
  if (kind != PopupMenuKind::None) ctx.Pointer.ShowContextMenu(kind);
}

TSheetGesture::TSheetGesture(TSheetToolHost& e) : e_(e) { StepsInChosen(); }

void TSheetGesture::StepsInChosen() { over_ = e_.Chosen().Choice(); }

bool TSheetGesture::OverChosen() const {
  const TButtonSteps* chosen = e_.ChosenTool();
  return chosen != nullptr && chosen->Choice() == over_;
}

bool TSheetGesture::Tracked(TDPoint at) {
  TPointerContext c = e_.Context();
  return TrackPointer(c, at.x, at.y);
}

TToolAnswer Passed(TToolAnswer own) {
  switch (own) {
    case TToolAnswer::None: return TToolAnswer::Pass;
    case TToolAnswer::End: return TToolAnswer::EndPass;
    case TToolAnswer::CommitEnd: return TToolAnswer::CommitEndPass;
    case TToolAnswer::RevertEnd: return TToolAnswer::RevertEndPass;
    default: return own;  // a step recorded with the gesture going on is the gesture's alone
  }
}

TChosenMade MakeChosenTool(TSheetToolHost& e, edit::TPlaceTarget& place, TChosenTool button) {
  switch (button) {
    case ctSelect: break;
    case ctPlaceComponent: return std::make_unique<TComponentPlaceTool>(e, place);
    case ctWire: return std::make_unique<TWireButtonTool>(e);
    case ctPort: return std::make_unique<TPortTool>(e);
    case ctBus: return std::make_unique<TBusButtonTool>(e);
    case ctEditWire: return std::make_unique<TWireEditTool>(e);
    case ctShape: return std::make_unique<TShapeTool>(e);
    case ctTable: return std::make_unique<TTableTool>(e);
    case ctBomTables: return std::make_unique<TBomPlaceTool>(e, place);
    case ctLabels: return std::make_unique<TLabelsTool>(e);
  }
  return std::make_unique<TSelectTool>(e);
}

bool TSelectTool::ClearsOnNothing(bool) const { return !e_.Gestures().MovesSelection(); }

TPointerRules TSelectTool::Rules() const {
  // While its drag moves the selection, its own marks rest.
  TPointerRules r;
  r.selects = !e_.Gestures().MovesSelection();
  r.rightPans = true;
  return r;
}

TPointerRules TWireButtonTool::Rules() const {
  TPointerRules r;
  r.pins = r.buses = r.nets = true;
  r.edgeScrolls = r.netsCross = r.busesCross = true;
  return r;
}

TPointerRules TBusButtonTool::Rules() const {
  TPointerRules r;
  r.ports = r.buses = true;
  r.portBodies = false;
  r.edgeScrolls = r.busesCross = true;
  return r;
}

TPointerRules TWireEditTool::Rules() const {
  TPointerRules r;
  r.buses = r.nets = r.segments = true;
  return r;
}

TPointerRules TLabelsTool::Rules() const {
  TPointerRules r;
  r.labels = true;
  return r;
}

}  // namespace rozararez
