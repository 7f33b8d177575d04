#include "rozararez/editor/drag_tools.h"

#include <utility>
#include <vector>

#include "rozararez/editor/press.h"
#include "rozararez/editor/repaint.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/buses.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/pins.h"
#include "rozararez/model/ports.h"
#include "rozararez/model/shapes.h"
#include "rozararez/model/tables.h"
#include "rozararez/model/wires.h"
#include "rozararez/view/grid.h"

namespace rozararez {
namespace {

void TidyDraggedNet(Schematic& doc, int net) {
  for (std::size_t k = 0; k < doc.SchNets[static_cast<std::size_t>(net)].wires.size(); ++k) {
    SimplifyNetWire(doc, doc.SchNets[static_cast<std::size_t>(net)].wires[k]);
    UpdateNetWireEnds(doc, doc.SchNets[static_cast<std::size_t>(net)].wires[k]);
    SimplifyNetWire(doc, doc.SchNets[static_cast<std::size_t>(net)].wires[k]);
  }
  SetNetBendFlags(doc, net);
}

void TidyDraggedBus(Schematic& doc, int bus) {
  for (std::size_t k = 0; k < doc.SchBuses[static_cast<std::size_t>(bus)].wires.size(); ++k) {
    SimplifyBusWire(doc, doc.SchBuses[static_cast<std::size_t>(bus)].wires[k]);
    UpdateBusWireEnds(doc, doc.SchBuses[static_cast<std::size_t>(bus)].wires[k]);
    SimplifyBusWire(doc, doc.SchBuses[static_cast<std::size_t>(bus)].wires[k]);
  }
}

// The selection moved by (dx, dy) on the current sheet, parts and ports put on the grid first;
// the wires of their nets and buses follow. True when anything moved.
bool MoveSelected(Schematic& doc, TSnapGrid& grid, double dx, double dy) {
  bool moved = dx != 0.0 || dy != 0.0;
  const std::int32_t sheet = doc.CurSheet;
  for (TElement& e : doc.SchElements) {
    if (!e.used || !e.selected || e.sheet != sheet) continue;
    if (grid.Enabled) {
      const double px = ElementPinX(e, 0), py = ElementPinY(e, 0);
      const double gx = GridSnap(grid, px) - px, gy = GridSnap(grid, py) - py;
      moved |= gx != 0.0 || gy != 0.0;
      MoveElement(e, sheet, gx, gy);
    }
    MoveElement(e, sheet, dx, dy);
  }
  for (TVia& p : doc.SchPorts) {
    if (!p.used || !p.selected || p.sheet != sheet) continue;
    if (grid.Enabled) {
      const double gx = GridSnap(grid, p.x) - p.x, gy = GridSnap(grid, p.y) - p.y;
      moved |= gx != 0.0 || gy != 0.0;
      MovePort(p, sheet, gx, gy);
    }
    MovePort(p, sheet, dx, dy);
  }
  for (TPShape& sh : doc.SchShapes)
    if (sh.used && sh.selected && sh.sheet == sheet) MoveShape(sh, dx, dy);
  // Tables of the sheet shown only, as every other kind: one left selected on another sheet
  // would move unseen.
  for (TPTable& t : doc.SchTables)
    if (t.used && t.selected && t.sheet == sheet) MoveTable(t, dx, dy);
  for (TNet& n : doc.SchNets)
    if (n.used && n.selected)
      for (TNLine& w : n.wires)
        if (w.sheet == sheet) MoveWire(w, dx, dy);
  for (TBus& b : doc.SchBuses)
    if (b.used && b.selected)
      for (TNLine& w : b.wires)
        if (w.sheet == sheet) MoveWire(w, dx, dy);
  for (std::size_t i = 0; i < doc.SchBuses.size(); ++i) {
    if (!doc.SchBuses[i].used) continue;
    bool onSelectedPort = false;
    for (const TNLine& w : doc.SchBuses[i].wires) {
      for (const auto& [kind, ref] : {std::pair{w.startKind, w.startRef}, std::pair{w.endKind, w.endRef}})
        if (kind == ekPort && ValidIndex(doc.SchPorts.size(), ref) &&
            doc.SchPorts[static_cast<std::size_t>(ref)].selected)
          onSelectedPort = true;
    }
    if (!onSelectedPort) continue;
    for (std::size_t k = 0; k < doc.SchBuses[i].wires.size(); ++k)
      UpdateBusWireEnds(doc, doc.SchBuses[i].wires[k]);
  }
  for (std::size_t i = 0; i < doc.SchNets.size(); ++i) {
    const TNet& n = doc.SchNets[i];
    if (!n.used) continue;
    bool onSelected = false;
    for (std::int32_t el : n.pinElements)
      if (ValidIndex(doc.SchElements.size(), el) &&
          doc.SchElements[static_cast<std::size_t>(el)].selected)
        onSelected = true;
    if (!onSelected) continue;
    for (std::size_t k = 0; k < doc.SchNets[i].wires.size(); ++k)
      UpdateNetWireEnds(doc, doc.SchNets[i].wires[k]);
  }
  return moved;
}

// A command given while the drag went on (a cut, a delete, a paste, a turn) took what the drag
// moved into its own step: the release finds the document as that step holds it and has nothing
// left to record.
TToolAnswer WithoutAStepOfNothing(TSheetToolHost& e, TToolAnswer own) {
  if (own != TToolAnswer::CommitEnd && own != TToolAnswer::Commit) return own;
  if (!e.Context().Ed.Host.AsLastStep()) return own;
  return own == TToolAnswer::CommitEnd ? TToolAnswer::End : TToolAnswer::None;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// A drag on the shared move

TSheetMove::TSheetMove(TSheetToolHost& e, TDPoint at)
    : edit::TMoveTool(e, static_cast<edit::TMoveTarget&>(*this), at), TSheetGesture(e), at_(at) {}

TToolAnswer TSheetMove::Move(TDPoint at) {
  if (!Tracked(at) || !OverChosen()) return TToolAnswer::None;
  at_ = StepPoint(at);
  return edit::TMoveTool::Move(at_);
}

TToolAnswer TSheetMove::Release(TMouseButton button, TDPoint at) {
  const TToolAnswer own = WithoutAStepOfNothing(
      e_, OverChosen() ? edit::TMoveTool::Release(button, at) : TToolAnswer::None);
  return button == TMouseButton::Right ? Passed(own) : own;
}

// ---------------------------------------------------------------------------------------------
// The selection, or a shape's handle

TToolAnswer TElementDragTool::Press(TMouseButton, TDPoint, edit::TModifiers) {
  if (!OverChosen() || Moved()) return Passed(Cancel());
  return TToolAnswer::Pass;
}

TDPoint TElementDragTool::StepPoint(TDPoint at) {
  SnapPoint(e_.View(), at.x, at.y);
  ClearView(e_.View());
  return at;
}

bool TElementDragTool::MoveSelectionBy(TDPoint step) {
  TEditorState& s = e_.State();
  Schematic& doc = e_.Model();
  bool moved = true;
  if (s.HoverShapeHandle >= 0 && ValidIndex(doc.SchShapes.size(), s.HoverShape)) {
    // The handle follows its point as the corners are put in order at each step.
    s.HoverShapeHandle = MoveShapeHandle(doc.SchShapes[static_cast<std::size_t>(s.HoverShape)],
                                         s.HoverShapeHandle, at_.x, at_.y, e_.View().MainView);
  } else {
    // A press and release in place only selects: no undo step for it.
    moved = MoveSelected(doc, e_.View().SchGrid, step.x, step.y);
  }
  if (TRepaintHooks* hooks = e_.RepaintHooks()) RedrawAll(e_.View(), *hooks);
  return moved;
}

void TElementDragTool::EndMove() {
  TEditorState& s = e_.State();
  Schematic& doc = e_.Model();
  TSchViewState& views = e_.View();
  if (s.HoverShapeHandle >= 0 && ValidIndex(doc.SchShapes.size(), s.HoverShape)) {
    TPShape& sh = doc.SchShapes[static_cast<std::size_t>(s.HoverShape)];
    if (sh.kind == skText && views.MainView.Canvas != nullptr)
      UpdateTextShapeBox(sh, views.MainView);
  }
  for (TPTable& t : doc.SchTables)
    if (t.used && t.selected) UpdateTableFrame(t);
  for (std::size_t i = 0; i < doc.SchBuses.size(); ++i)
    if (doc.SchBuses[i].used) TidyDraggedBus(doc, static_cast<int>(i));
  for (std::size_t i = 0; i < doc.SchNets.size(); ++i)
    if (doc.SchNets[i].used) TidyDraggedNet(doc, static_cast<int>(i));
  // A wire that followed its moved part may have come to lie along another net's wire (the
  // sheet would show the two joined) or across a body or a label: such a wire is laid anew,
  // last, so that the run it gets is the one drawn.
  std::vector<bool> moved;
  for (const TElement& el : doc.SchElements)
    moved.push_back(el.used && el.selected && el.sheet == doc.CurSheet);
  RelayDisplacedWires(doc, moved, views.SchGrid.Step, &views.MainView, &e_.Options());
  views.Flags.RepaintDue = true;
  s.HoverShapeHandle = -1;
  ClearView(views);
  if (TRepaintHooks* hooks = e_.RepaintHooks()) RedrawAll(views, *hooks);
  views.Flags.RedrawFlag = true;
}

// ---------------------------------------------------------------------------------------------
// A segment of a net or bus

TToolAnswer TSegmentDragTool::Press(TMouseButton, TDPoint, edit::TModifiers) {
  return Passed(Cancel());
}

bool TSegmentDragTool::MoveSelectionBy(TDPoint) {
  const TEditorState& s = e_.State();
  Schematic& doc = e_.Model();
  const TSnapGrid& grid = e_.View().SchGrid;
  double x = at_.x, y = at_.y;
  bool changed = false;
  if (ValidIndex(doc.SchNets.size(), s.HoverNet)) {
    const TNet& n = doc.SchNets[static_cast<std::size_t>(s.HoverNet)];
    bool shortStub = false;
    if (ValidIndex(n.wires.size(), n.currentWire)) {
      const TNLine& w = n.wires[static_cast<std::size_t>(n.currentWire)];
      const auto& p = w.points;
      const int last = static_cast<int>(p.size()) - 1;
      if (n.currentPoint == 2 && w.startKind == ekPin && p.size() > 1 &&
          PointDistance(p[0].x, p[0].y, p[1].x, p[1].y) < grid.Step)
        shortStub = true;
      if (last >= 1 && n.currentPoint == last - 1 && w.endKind == ekPin &&
          PointDistance(p[last - 1].x, p[last - 1].y, p[last].x, p[last].y) < grid.Step)
        shortStub = true;
    }
    if (!shortStub) SnapPoint(e_.View(), x, y);
    // A drag that leaves the wires as they were is no edit: its release records nothing.
    const TNet before = n;
    MoveNetSegment(doc, s.HoverNet, true, x, y);
    changed = !(doc.SchNets[static_cast<std::size_t>(s.HoverNet)] == before);
  } else if (ValidIndex(doc.SchBuses.size(), s.HoverBus)) {
    SnapPoint(e_.View(), x, y);
    const TBus before = doc.SchBuses[static_cast<std::size_t>(s.HoverBus)];
    MoveBusSegment(doc, s.HoverBus, x, y, s.HoverBusEnd);
    changed = !(doc.SchBuses[static_cast<std::size_t>(s.HoverBus)] == before);
  } else {
    return false;
  }
  e_.View().Flags.RedrawFlag = true;
  return changed;
}

void TSegmentDragTool::EndMove() {
  const TEditorState& s = e_.State();
  Schematic& doc = e_.Model();
  if (ValidIndex(doc.SchNets.size(), s.HoverNet)) TidyDraggedNet(doc, s.HoverNet);
  if (ValidIndex(doc.SchBuses.size(), s.HoverBus)) TidyDraggedBus(doc, s.HoverBus);
  e_.View().Flags.RedrawFlag = true;
}

// ---------------------------------------------------------------------------------------------
// A label or a pin text

TLabelDragTool::TLabelDragTool(TSheetToolHost& e, TDPoint at)
    : edit::THandleDragTool(
          e, edit::THandleDrag{.moveTo = [this](TDPoint to) { MoveLabel(to); }, .finish = {}}),
      TSheetGesture(e),
      anchor_(at) {}

TToolAnswer TLabelDragTool::Press(TMouseButton button, TDPoint at, edit::TModifiers) {
  // One that moved a label is given up by a second press.
  if (moved_) return Passed(Cancel());
  const TEditorState& s = e_.State();
  if (button == TMouseButton::Left && OverChosen() && !StampFieldPressed(s) &&
      s.HoverLabelElement >= 0 && (s.HoverLabelKind > 0 || s.HoverPinText >= 0))
    anchor_ = at;
  if (LeavesPress(button)) return TToolAnswer::Pass;
  // The press is the drag's alone; it forgets what every press forgets.
  TPointerContext c = e_.Context();
  ForgetPressTargets(c);
  c.Ed.State.PopupTable = -1;
  return TToolAnswer::None;
}

bool TLabelDragTool::LeavesPress(TMouseButton button) const {
  return button != TMouseButton::Left || !OverChosen() || StampFieldPressed(e_.State());
}

TToolAnswer TLabelDragTool::Move(TDPoint at) {
  if (!Tracked(at) || !ValidIndex(e_.Model().SchElements.size(), e_.State().HoverLabelElement))
    return TToolAnswer::None;
  // Only a step that moves the label is the drag's; the sheet is drawn again all the same.
  if (at.x != anchor_.x || at.y != anchor_.y) return edit::THandleDragTool::Move(at);
  e_.View().Flags.RedrawFlag = true;
  return TToolAnswer::None;
}

void TLabelDragTool::MoveLabel(TDPoint to) {
  const TEditorState& s = e_.State();
  Schematic& doc = e_.Model();
  TElement& el = doc.SchElements[static_cast<std::size_t>(s.HoverLabelElement)];
  const double dx = to.x - anchor_.x, dy = to.y - anchor_.y;
  TView& v = e_.View().MainView;
  if (s.HoverLabelKind > 0) {
    // A move turns with the side the label stands on.
    TLabelHover h{s.HoverLabelElement, s.HoverLabelKind, 0};
    TLabelBox box;
    if (v.Canvas != nullptr &&
        ElementLabelBox(doc, s.HoverLabelElement, s.HoverLabelKind, v, e_.Options(), box))
      h.HoverLabelSide = box.side;
    MoveElementLabel(el, h, dx, dy);
  } else if (ValidIndex(el.pins.size(), s.HoverPinText)) {
    MovePinText(el.pins[static_cast<std::size_t>(s.HoverPinText)], s.HoverPinTextKind, dx, dy);
  }
  anchor_ = to;
  moved_ = true;
}

TToolAnswer TLabelDragTool::Release(TMouseButton button, TDPoint at) {
  e_.View().Flags.RedrawFlag = true;
  const TToolAnswer own = WithoutAStepOfNothing(e_, edit::THandleDragTool::Release(button, at));
  return button == TMouseButton::Right ? Passed(own) : own;
}

}  // namespace rozararez
