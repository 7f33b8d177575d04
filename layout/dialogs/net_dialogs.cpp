/*
 * Fills the boxes of the net windows from the board and carries edited values back into nets,
 * chains and trace points. The two size-applying functions share one path: work out which exact
 * sizes the boxes were showing, read and check the text, and only then write, so a refused box
 * changes nothing. Writes to several nets go through Targets, which joins the selected nets with
 * the one passed in. Nets, pads and components are named by slot index, and the slot lists skip
 * dead entries, so a list row must be mapped back through the list it came from.
 */
#include "layout/dialogs/net_dialogs.h"

#include <algorithm>

#include "common/tracestand.h"
#include "layout/board/components.h"

namespace layout {
namespace {

// Gives null for a dead net as well as for an index out of range, so an outdated slot number means
// no target.
TNet* NetAt(Board& board, int net) {
  if (net < 0 || static_cast<std::size_t>(net) >= board.BoardNets.size()) return nullptr;
  TNet& n = board.BoardNets[static_cast<std::size_t>(net)];
  return n.alive ? &n : nullptr;
}

// The live selected nets, then the target (once).
std::vector<TNet*> Targets(Board& board, int net) {
  std::vector<TNet*> nets;
  // The target is skipped here and added after the loop, so it is taken even when unselected and
  // is never edited twice. With nets 0 and 2 selected and 2 as the target, the result is 0, 2. The
  // pointers lead into BoardNets and hold only while that vector is not resized.
  for (std::size_t i = 0; i < board.BoardNets.size(); ++i)
    if (board.BoardNets[i].alive && board.BoardNets[i].selected && static_cast<int>(i) != net)
      nets.push_back(&board.BoardNets[i]);
  if (TNet* t = NetAt(board, net)) nets.push_back(t);
  return nets;
}

// The selection is stored as plain indexes, so both are checked; a negative or outdated one gives
// null, which callers treat as no selection.
const TTracePoint* SelectedPoint(const TNet& n) {
  if (n.selectedChain < 0 || static_cast<std::size_t>(n.selectedChain) >= n.chains.size())
    return nullptr;
  const TNLine& ch = n.chains[static_cast<std::size_t>(n.selectedChain)];
  if (n.selectedPoint < 0 || static_cast<std::size_t>(n.selectedPoint) >= ch.points.size())
    return nullptr;
  return &ch.points[static_cast<std::size_t>(n.selectedPoint)];
}

}  // namespace

std::optional<TBoxError> CheckNetName(const Board& board, int net, std::string_view name,
                                      const char* box) {
  if (name.empty()) return TBoxError{box, kMsgEmptyName};
  // The net's own slot is skipped so that it may keep its name; -1 matches no slot, so a new net
  // is compared with every live one. The name of a dead net is free again.
  for (std::size_t i = 0; i < board.BoardNets.size(); ++i)
    if (static_cast<int>(i) != net && board.BoardNets[i].alive && board.BoardNets[i].name == name)
      return TBoxError{box, kMsgNetNameTaken};
  return std::nullopt;
}

std::vector<int> LiveNets(const Board& board) {
  std::vector<int> slots;
  for (std::size_t i = 0; i < board.BoardNets.size(); ++i)
    if (board.BoardNets[i].alive) slots.push_back(static_cast<int>(i));
  return slots;
}

TNetPropertyBoxes NetPropertyBoxes(const TNet& net, const TLengthUnit& unit) {
  TNetPropertyBoxes b;
  b.ComboBox1 = std::clamp(net.routingMode, 0, 3);
  // A net with no width of its own shows the selected point's width; without a selection the box
  // stays empty, which ApplyNetProperties takes as nothing to set.
  if (net.width > 0.0) {
    b.Edit1 = LengthText(net.width, unit);
  } else if (const TTracePoint* p = SelectedPoint(net)) {
    b.Edit1 = LengthText(p->width, unit);
  }
  if (net.clearance > 0.0) b.Edit2 = LengthText(net.clearance, unit);
  return b;
}

std::string NetOwnSizeText(double value, const TLengthUnit& unit, std::string_view unitLabel,
                           std::string_view none) {
  if (value <= 0.0) return std::string(none);
  return LengthText(value, unit) + " " + std::string(unitLabel);
}

std::optional<TBoxError> ApplyNetProperties(Board& board, int net, const TNetPropertyBoxes& boxes,
                                            const TLengthUnit& unit, bool& changed) {
  changed = false;
  std::optional<double> width;
  std::optional<double> clearance;
  // The sizes the boxes were filled with (NetPropertyBoxes), kept while a box still shows them.
  std::optional<double> shownWidth;
  std::optional<double> shownClearance;
  // Repeats the choices NetPropertyBoxes made when filling the boxes. The two must change
  // together, or a box's rounded text would be matched against the wrong exact size.
  if (const TNet* t = NetAt(board, net)) {
    const TTracePoint* p = SelectedPoint(*t);
    if (t->width > 0.0) shownWidth = t->width;
    else if (p) shownWidth = p->width;
    if (t->clearance > 0.0) shownClearance = t->clearance;
  }
  // A chosen trace standard has rewritten the box, so its size replaces the net's as the one
  // shown.
  if (boxes.standardWidth) shownWidth = boxes.standardWidth;
  if (boxes.standardClearance) shownClearance = boxes.standardClearance;
  // Both boxes are read before the loop over the nets, even when sizesChanged is false, so an
  // error cannot leave some nets changed and others not.
  if (!IsBlank(boxes.Edit1)) {
    double w = 0.0;
    if (auto e = ReadLengthBox(boxes.Edit1, "Edit1", unit, w, false, shownWidth)) return e;
    if (!common::TraceWidthTaken(w)) return TBoxError{"Edit1", kMsgSizeNotPositive};
    width = w;
  }
  if (!IsBlank(boxes.Edit2)) {
    double c = 0.0;
    if (auto e = ReadLengthBox(boxes.Edit2, "Edit2", unit, c, false, shownClearance)) return e;
    if (!common::TraceClearanceTaken(c)) return TBoxError{"Edit2", kMsgSizeNotPositive};
    clearance = c;
  }
  for (TNet* n : Targets(board, net)) {
    if (boxes.modeChanged) {
      changed |= n->routingMode != boxes.ComboBox1;
      n->routingMode = std::clamp(boxes.ComboBox1, 0, 3);
    }
    if (!boxes.sizesChanged) continue;
    if (boxes.CheckBox1) {
      if (width) {
        changed |= n->width != *width;
        n->width = *width;
      }
      if (clearance) {
        changed |= n->clearance != *clearance;
        n->clearance = *clearance;
      }
    }
    // Independent of CheckBox1: with both boxes clear, the existing traces take the width while
    // the net's own width stays. Clearance has no part here, as it is stored on the net alone.
    if (!boxes.CheckBox2 && width) {
      for (TNLine& ch : n->chains)
        for (TTracePoint& p : ch.points) {
          changed |= p.width != *width;
          p.width = *width;
        }
    }
  }
  return std::nullopt;
}

std::vector<TNetPin> NetTablePins(const Board& board, int net) {
  std::vector<TNetPin> pins;
  // No net (a board without any) has no pins: the free pads are not its pins, and removing one
  // from "its" net would change nothing.
  if (net < 0 || static_cast<std::size_t>(net) >= board.BoardNets.size() ||
      !board.BoardNets[static_cast<std::size_t>(net)].alive)
    return pins;
  for (std::size_t c = 0; c < board.BoardComponents.size(); ++c) {
    const TComponent& comp = board.BoardComponents[c];
    if (!comp.alive) continue;
    // The first and last slots are left out: five slots give 1, 2 and 3. Adding to i rather than
    // subtracting from the unsigned size keeps an empty list from wrapping round.
    for (std::size_t i = 1; i + 1 < comp.pads.size(); ++i)
      if (common::IsLivePad(comp.pads, i) && comp.pads[i].net == net)
        pins.push_back({static_cast<std::int32_t>(c), static_cast<std::int32_t>(i), false});
  }
  return pins;
}

bool RemoveNetTableRows(Board& board, int net, int top, int bottom, TConnectivityContext& ctx,
                        TTraceEditState& edit) {
  // The list is taken once, before any removal, so the row numbers keep naming the same pins while
  // the net loses them.
  const std::vector<TNetPin> pins = NetTablePins(board, net);
  bool any = false;
  // Rows outside the table are cut off: with 3 pins, rows 0 to 9 take pins[0] to pins[2].
  for (int row = std::max(top, 1); row <= bottom && row <= static_cast<int>(pins.size()); ++row) {
    const TNetPin& pin = pins[static_cast<std::size_t>(row - 1)];
    RemovePadFromNet(board, pin.component, pin.pad, false, ctx, edit);
    any = true;
  }
  return any;
}

std::vector<int> LivePadSlots(const TComponent& c) {
  std::vector<int> slots;
  for (std::size_t i = 1; i + 1 < c.pads.size(); ++i)
    if (common::IsLivePad(c.pads, i)) slots.push_back(static_cast<int>(i));
  return slots;
}

std::vector<int> LiveComponents(const Board& board) {
  std::vector<int> slots;
  for (std::size_t i = 0; i < board.BoardComponents.size(); ++i)
    if (board.BoardComponents[i].alive) slots.push_back(static_cast<int>(i));
  return slots;
}

// Unlike PickedLayer there is no current value to fall back on; -1 stands for no net, and NetAt
// turns it into null.
int PickedNet(const std::vector<int>& slots, int item) {
  if (item < 0 || static_cast<std::size_t>(item) >= slots.size()) return -1;
  return slots[static_cast<std::size_t>(item)];
}

// An open route popup wins over a selected point.
WidthPickMode WidthPickModeFor(bool routePopupOpen, const TNet& net) {
  if (routePopupOpen) return WidthPickMode::Route;
  return SelectedPoint(net) ? WidthPickMode::Segment : WidthPickMode::Net;
}

TWidthBoxes WidthPickBoxes(WidthPickMode mode, double routeWidth, const TNet& net,
                           double defaultWidth, double defaultClearance, const TLengthUnit& unit) {
  TWidthBoxes b;
  switch (mode) {
    case WidthPickMode::Route:
      b.Edit1 = LengthText(routeWidth, unit);
      break;
    case WidthPickMode::Net:
      b.Edit1 = LengthText(net.width > 0.0 ? net.width : defaultWidth, unit);
      // The net's width decides for the clearance too, so the pair comes from one source: a net of
      // width 0 and clearance 0.5 shows both defaults.
      b.Edit2 = LengthText(net.width > 0.0 ? net.clearance : defaultClearance, unit);
      break;
    case WidthPickMode::Segment:
      if (const TTracePoint* p = SelectedPoint(net)) b.Edit1 = LengthText(p->width, unit);
      if (net.clearance >= 0.0) b.Edit2 = LengthText(net.clearance, unit);
      break;
  }
  return b;
}

std::optional<TBoxError> ApplyWidthPick(Board& board, int net, WidthPickMode mode,
                                        const TWidthBoxes& boxes, const TLengthUnit& unit,
                                        double& routeWidth, bool& changed) {
  changed = false;
  // The sizes the boxes were filled with (WidthPickBoxes), kept while a box still shows them.
  std::optional<double> shownWidth;
  std::optional<double> shownClearance;
  const TNet* target = NetAt(board, net);
  // Route matches the width being routed with, Segment the selected point's, and Net the net's own
  // pair, present only when its width is above 0.
  if (mode == WidthPickMode::Route) {
    shownWidth = routeWidth;
  } else if (target && mode == WidthPickMode::Segment) {
    if (const TTracePoint* p = SelectedPoint(*target)) shownWidth = p->width;
  } else if (target && target->width > 0.0) {
    shownWidth = target->width;
    shownClearance = target->clearance;
  }
  if (boxes.standardWidth) shownWidth = boxes.standardWidth;
  if (boxes.standardClearance) shownClearance = boxes.standardClearance;
  double width = 0.0;
  if (auto e = ReadLengthBox(boxes.Edit1, "Edit1", unit, width, false, shownWidth)) return e;
  if (!common::TraceWidthTaken(width)) return TBoxError{"Edit1", kMsgSizeNotPositive};
  // Route ends here with `changed` still false, since only the caller's routeWidth is set and the
  // board is untouched.
  if (mode == WidthPickMode::Route) {
    routeWidth = width;
    return std::nullopt;
  }
  if (mode == WidthPickMode::Net) {
    double clearance = 0.0;
    if (auto e = ReadLengthBox(boxes.Edit2, "Edit2", unit, clearance, false, shownClearance))
      return e;
    if (!common::TraceClearanceTaken(clearance)) return TBoxError{"Edit2", kMsgSizeNotPositive};
    for (TNet* n : Targets(board, net)) {
      changed |= n->width != width || n->clearance != clearance;
      // Compared before SetNetWidth runs, while the old values are still there. The points count
      // as well: a net already at this width may hold traces of another.
      for (const TNLine& ch : n->chains)
        for (const TTracePoint& p : ch.points) changed |= p.width != width;
      SetNetWidth(*n, width, clearance);
    }
    return std::nullopt;
  }
  TNet* n = NetAt(board, net);
  // Only Segment gets this far. A selection that no longer exists ends the OK without an error or
  // a change; past this check both indexes used below are in range.
  if (!n || !SelectedPoint(*n)) return std::nullopt;
  TTracePoint& p = n->chains[static_cast<std::size_t>(n->selectedChain)]
                       .points[static_cast<std::size_t>(n->selectedPoint)];
  changed = p.width != width;
  p.width = width;
  return std::nullopt;
}

}  // namespace layout
