#include "layout/dialogs/component_dialog.h"

#include <algorithm>
#include <cmath>

#include "layout/board/components.h"
#include "layout/board/container.h"
#include "layout/board/model_ops.h"
#include "layout/board/nets.h"
#include "common/fieldio.h"
#include "common/refdes.h"

namespace layout {
namespace {

bool PadsEqual(const TComponent& a, const TComponent& b) {
  return a.pads == b.pads && a.count1 == b.count1 && a.count2 == b.count2 &&
         a.spacing1 == b.spacing1 && a.spacing2 == b.spacing2;
}

}  // namespace

bool ComponentPadExists(const TComponent& c, int pad) {
  return pad >= 1 && static_cast<std::size_t>(pad) + 1 < c.pads.size() &&
         c.pads[static_cast<std::size_t>(pad)].number == pad;
}

bool OpenComponentEdit(TComponentEdit& edit, Board& board, int component) {
  TComponent* c = LiveComponent(board, component);
  if (!c) return false;
  edit = TComponentEdit{};
  edit.component = component;
  ComputeComponentExtents(*c);
  CopyComponent(edit.saved, *c);
  return true;
}

TComponentBoxes ComponentBoxes(const TComponent& c, const TLengthUnit& unit) {
  TComponentBoxes b;
  b.Edit1 = std::to_string(c.count1);
  b.Edit2 = std::to_string(c.count2);
  b.Edit3 = LengthText(c.spacing1, unit);
  b.Edit4 = LengthText(c.spacing2, unit);
  b.Edit5 = c.type;
  b.Edit6 = c.refDes;
  b.Edit7 = c.value;
  b.ComboBox3 = c.mainLabelContent;
  b.ComboBox2 = c.mainLabelPlacement;
  b.Edit8 = LengthText(c.mainLabelDy, unit);
  b.Edit9 = LengthText(c.mainLabelDx, unit);
  b.ComboBox4 = c.addLabelContent;
  b.ComboBox5 = c.addLabelPlacement;
  b.Edit11 = LengthText(c.addLabelDy, unit);
  b.Edit10 = LengthText(c.addLabelDx, unit);
  return b;
}

// Whether the pads laid out for the component stay within a position's reach whichever way it
// is turned: a spacing the file holds can still put pads where no file holds them.
bool PadsWithinReach(const TComponent& c) {
  for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) {
    if (!common::IsLivePad(c.pads, i)) continue;
    const double r = std::max(std::abs(c.pads[i].x), std::abs(c.pads[i].y));
    if (!common::InReach(std::abs(c.x) + r) || !common::InReach(std::abs(c.y) + r)) return false;
  }
  return true;
}

// Lays the pads out for the component's counts and spacings from the pads, body size and extents
// the window found. A number is typed a digit at a time ("10" passes through "1"), and a layout
// made from the last one would have dropped, at the short count, the name, comment and own
// settings of every pin the final count keeps.
bool RegenerateFromOpening(TComponent& c, const TComponent& opened) {
  c.pads = opened.pads;
  c.bodyWidth = opened.bodyWidth;
  c.bodyHeight = opened.bodyHeight;
  c.extentX = opened.extentX;
  c.extentY = opened.extentY;
  return GenerateParametricPads(c);
}

bool LiveEditPattern(TComponentEdit& edit, Board& board, int box, const std::string& text,
                     const TLengthUnit& unit) {
  TComponent* c = LiveComponent(board, edit.component);
  if (!c || box < 1 || box > 4) return false;
  if (IsBlank(text)) return true;
  // OK reads the boxes from now on, so that a refused text is reported there.
  edit.patternChanged = true;
  TComponent before;
  CopyComponent(before, *c);
  if (box <= 2) {
    const auto n = ReadCount(text, kMaxComponentCount);
    if (!n) return false;
    (box == 1 ? c->count1 : c->count2) = *n;
  } else {
    const auto v = ReadLength(text, unit);
    if (!v) return false;
    (box == 3 ? c->spacing1 : c->spacing2) = *v;
  }
  if (!RegenerateFromOpening(*c, edit.saved) || !PadsWithinReach(*c)) {
    CopyComponent(*c, before);
    return false;
  }
  return true;
}

std::string StepCount(const std::string& text, int delta) {
  const long long n = ReadCount(text, kMaxComponentCount).value_or(0);
  const long long next = std::clamp<long long>(n + delta, 0, kMaxComponentCount);
  return std::to_string(next);
}

std::optional<TBoxError> CheckComponentBoxes(const TComponentEdit& edit,
                                             const TComponentBoxes& boxes,
                                             const TLengthUnit& unit) {
  double scratch = 0.0;
  if (edit.patternChanged) {
    if (!ReadCount(boxes.Edit1, kMaxComponentCount)) return TBoxError{"Edit1", kMsgBadValue};
    if (!ReadCount(boxes.Edit2, kMaxComponentCount)) return TBoxError{"Edit2", kMsgBadValue};
    if (auto e = ReadLengthBox(boxes.Edit3, "Edit3", unit, scratch)) return e;
    if (auto e = ReadLengthBox(boxes.Edit4, "Edit4", unit, scratch)) return e;
    if (!ParametricCountsFit(edit.saved.kind, *ReadCount(boxes.Edit1, kMaxComponentCount),
                             *ReadCount(boxes.Edit2, kMaxComponentCount)))
      return TBoxError{"Edit1", kMsgBadValue};
    // The layout as OK would make it, the first spacing alone first, to name the box at fault.
    TComponent laid;
    CopyComponent(laid, edit.saved);
    laid.count1 = *ReadCount(boxes.Edit1, kMaxComponentCount);
    laid.count2 = *ReadCount(boxes.Edit2, kMaxComponentCount);
    const struct {
      const char* name;
      const std::string& text;
      double& spacing;
    } spacingBoxes[] = {{"Edit3", boxes.Edit3, laid.spacing1},
                        {"Edit4", boxes.Edit4, laid.spacing2}};
    for (const auto& box : spacingBoxes) {
      ReadLengthBox(box.text, box.name, unit, box.spacing);
      if (GenerateParametricPads(laid) && !PadsWithinReach(laid))
        return TBoxError{box.name, kMsgBadValue};
    }
  }
  if (edit.mainLabelChanged) {
    if (auto e = ReadPositionBox(boxes.Edit8, "Edit8", unit, scratch)) return e;
    if (auto e = ReadPositionBox(boxes.Edit9, "Edit9", unit, scratch)) return e;
  }
  if (edit.addLabelChanged) {
    if (auto e = ReadPositionBox(boxes.Edit11, "Edit11", unit, scratch)) return e;
    if (auto e = ReadPositionBox(boxes.Edit10, "Edit10", unit, scratch)) return e;
  }
  return std::nullopt;
}

void DetachRemovedPads(Board& board, int component, const TComponentOkContext& ctx) {
  TTraceEditState scratch;
  TTraceEditState& state = ctx.traceState ? *ctx.traceState : scratch;
  const TComponent& c = board.BoardComponents[static_cast<std::size_t>(component)];
  const auto removed = [&](std::int32_t owner, std::int32_t pad) {
    return owner == component && !ComponentPadExists(c, pad);
  };
  for (TConnection& k : board.BoardConnections) {
    if (!k.alive) continue;
    if (k.componentA == component || k.componentB == component) UpdateConnectionEnds(board, k);
    if (removed(k.componentA, k.padA) || removed(k.componentB, k.padB)) ClearConnection(k);
  }
  for (TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    // Starts, then ends, from the last chain to the first: deleting a segment may remove the
    // chain, and the ones before it keep their indices.
    for (int pass = 0; pass < 2; ++pass) {
      for (int ci = static_cast<int>(net.chains.size()) - 1; ci >= 0; --ci) {
        if (ci >= static_cast<int>(net.chains.size())) continue;
        const TNLine& ch = net.chains[static_cast<std::size_t>(ci)];
        if (ch.points.size() < 2) continue;
        const bool start = pass == 0;
        const bool joined = start ? ch.startJoined : ch.endJoined;
        if (joined || !removed(start ? ch.startOwner : ch.endOwner, start ? ch.startPad : ch.endPad))
          continue;
        net.selectedChain = ci;
        net.selectedPoint = start ? 1 : static_cast<int>(ch.points.size()) - 1;
        const TTracePoint at = start ? ch.points.front() : ch.points.back();
        DeleteTraceSegment(net, false, at.x, at.y, ctx.lastLayer, state);
        CleanNetTraces(board, net);
        RepairSegmentDirections(net);
      }
    }
    // A chain whose end still names a removed pad (a lone segment that could not be cut) goes.
    for (int ci = static_cast<int>(net.chains.size()) - 1; ci >= 0; --ci) {
      const TNLine& ch = net.chains[static_cast<std::size_t>(ci)];
      if ((!ch.startJoined && removed(ch.startOwner, ch.startPad)) ||
          (!ch.endJoined && removed(ch.endOwner, ch.endPad)))
        DeleteTraceChain(net, ci);
    }
  }
  // Every chain follows its pads' new positions, keeping its direction modes.
  for (TNet& net : board.BoardNets) {
    if (!net.alive) continue;
    for (std::size_t ci = 0; ci < net.chains.size(); ++ci) {
      UpdateTraceChainEnds(board, net.chains[ci]);
      RepairSegmentDirections(net);
      if (net.chains[ci].points.size() < 2) continue;
      net.selectedChain = static_cast<int>(ci);
      net.selectedPoint = 1;
      const TTracePoint p1 = net.chains[ci].points[1];
      DragTraceSegment(board, net, ctx.viewScale, p1.x, p1.y, state);
    }
  }
}

bool ApplyComponentEdit(TComponentEdit& edit, Board& board, const TComponentBoxes& boxes,
                        const TLengthUnit& unit, const TComponentOkContext& ctx) {
  TComponent* c = LiveComponent(board, edit.component);
  if (!c || CheckComponentBoxes(edit, boxes, unit)) return false;
  bool changed = false;

  if (edit.patternChanged) {
    c->count1 = *ReadCount(boxes.Edit1, kMaxComponentCount);
    c->count2 = *ReadCount(boxes.Edit2, kMaxComponentCount);
    c->spacing1 = *ReadLengthKeeping(boxes.Edit3, edit.saved.spacing1, unit);
    c->spacing2 = *ReadLengthKeeping(boxes.Edit4, edit.saved.spacing2, unit);
  }

  std::string refDes = common::RemoveSpaces(boxes.Edit6);
  if (refDes != c->refDes) {
    changed = true;
    c->refDes = refDes;
  }
  // Also with the label left as it was: a board read from a file may hold it twice.
  if (IsRefDesUsed(board, refDes, edit.component)) {
    changed = true;
    const std::string proposed = NextFreeRefDes(board, RefDesPrefix(refDes), edit.component);
    if (ctx.askShift && !ctx.askShift(proposed)) {
      c->refDes = proposed;
    } else {
      ShiftRefDes(board, edit.component);
    }
  }
  if (c->value != boxes.Edit7) {
    c->value = boxes.Edit7;
    changed = true;
  }

  // One label's four settings go to every live selected component.
  const auto setLabel = [&](std::int32_t TComponent::*content, std::int32_t TComponent::*placement,
                            double TComponent::*dy, double TComponent::*dx,
                            std::int32_t contentItem, std::int32_t placementItem,
                            const std::string& dyText, const std::string& dxText) {
    // An offset still as the target's was shown is the target's, not its rounded text.
    const double newDy = *ReadLengthKeeping(dyText, edit.saved.*dy, unit);
    const double newDx = *ReadLengthKeeping(dxText, edit.saved.*dx, unit);
    for (TComponent& s : board.BoardComponents) {
      if (!s.alive || !s.selected) continue;
      changed |= s.*content != contentItem || s.*placement != placementItem || s.*dy != newDy ||
                 s.*dx != newDx;
      s.*content = contentItem;
      s.*placement = placementItem;
      s.*dy = newDy;
      s.*dx = newDx;
    }
  };
  if (edit.mainLabelChanged)
    setLabel(&TComponent::mainLabelContent, &TComponent::mainLabelPlacement,
             &TComponent::mainLabelDy, &TComponent::mainLabelDx, boxes.ComboBox3, boxes.ComboBox2,
             boxes.Edit8, boxes.Edit9);
  if (edit.addLabelChanged)
    setLabel(&TComponent::addLabelContent, &TComponent::addLabelPlacement,
             &TComponent::addLabelDy, &TComponent::addLabelDx, boxes.ComboBox4, boxes.ComboBox5,
             boxes.Edit11, boxes.Edit10);

  c = LiveComponent(board, edit.component);
  if (edit.patternChanged) {
    RegenerateFromOpening(*c, edit.saved);
    if (!PadsEqual(*c, edit.saved)) {
      changed = true;
      DetachRemovedPads(board, edit.component, ctx);
    }
  }
  c = LiveComponent(board, edit.component);
  if (c->type != boxes.Edit5) {
    c->type = boxes.Edit5;
    changed = true;
  }
  edit.component = -1;
  return changed;
}

void CancelComponentEdit(TComponentEdit& edit, Board& board) {
  if (edit.component < 0 || static_cast<std::size_t>(edit.component) >= board.BoardComponents.size())
    return;
  CopyComponent(board.BoardComponents[static_cast<std::size_t>(edit.component)], edit.saved);
  edit.component = -1;
}

}  // namespace layout
