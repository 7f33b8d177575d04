/*
 * Carries out the naming, splitting, cutting and joining of nets, buses and pins, first as
 * routines on the schematic and then as menu commands built on them. Nets, buses, elements and
 * pins are addressed by slot number, and the small checks at the top turn away numbers that are
 * out of range or name an unused slot. The step and cut routines work on the owner's current wire
 * and current point, so these must be set beforehand. A menu command takes its target from the
 * popup or hover state, asks its questions, changes the model and then sets that target to -1. It
 * finishes through ChangedEnding or RenameEnding, while a refused or cancelled command can return
 * earlier with the model untouched.
 */
#include "rozararez/editor/net_commands.h"

#include <algorithm>
#include <functional>

#include "rozararez/editor/figure_tool.h"
#include "rozararez/editor/wire_tools.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/buses.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/wires.h"

namespace rozararez {

namespace {

bool NetOk(const Schematic& doc, int net) {
  return net >= 0 && net < Count(doc.SchNets) && doc.SchNets[net].used;
}
bool BusOk(const Schematic& doc, int bus) {
  return bus >= 0 && bus < Count(doc.SchBuses) && doc.SchBuses[bus].used;
}

// Gives nullptr for a negative or too large index and for an unused element or pin, so a popup
// target already set to -1 is simply refused. The pointer leads into the element's own pin list
// and is good only while that list stays as it is.
TECont* PinOf(Schematic& doc, int element, int pin) {
  if (element < 0 || element >= Count(doc.SchElements)) return nullptr;
  TElement& e = doc.SchElements[element];
  if (!e.used || pin < 0 || pin >= Count(e.pins) || !e.pins[pin].used) return nullptr;
  return &e.pins[pin];
}

// The current segment k (1 .. last) of the wire, or -1.
int CurrentSegment(const std::vector<TNLine>& wires, int wire, int point) {
  // Segment k runs from point k-1 to point k. Point 0 therefore ends no segment, and a wire with
  // fewer than two points has none to offer.
  if (wire < 0 || wire >= Count(wires)) return -1;
  if (point < 1 || point >= Count(wires[wire].points)) return -1;
  return point;
}

// Whether a joint at (jx, jy) lies between the segment's start (sx, sy) and the split point.
bool BeforeSplit(bool vertical, double sx, double sy, double x, double y, double jx, double jy) {
  // Only the coordinate along the segment counts, and the segment may run either way. With a start
  // at 0 and a split at 40, a joint at 30 is before the split; with a start at 100 and the same
  // split, a joint at 70 is. A joint exactly at the split is not before it, and neither is any
  // joint when the split falls on the start.
  const double s = vertical ? sy : sx, at = vertical ? y : x, j = vertical ? jy : jx;
  return (at > s && j < at) || (at < s && j > at);
}

// Puts the step into segment k of the wire; `insert` is the owner's point insertion.
template <class Insert>
void InsertStep(TNLine& w, int k, double x, double y, Insert insert) {
  // Copied, since the insertions change the list of points it comes from. Bit 0 of a point's flags
  // tells whether the segment ending there is vertical.
  const TWirePoint prev = w.points[k - 1];
  if ((w.points[k].flags & 1) == 0) {
    // With k = 1 and a previous point at (0, 10), a split at x = 40 puts in point 1 at (40, 10)
    // and point 2 at (40, 12). The old end of the segment moves from number 1 to number 3, which
    // is why the callers look for k + 2 afterwards.
    insert(w, k, 0, x, prev.y);
    insert(w, k + 1, 1, x, prev.y + 2);
  } else {
    insert(w, k, 1, prev.x, y);
    insert(w, k + 1, 0, prev.x + 2, y);
  }
}

// One pass of spreading the marks over wires joined to each other, in whichever direction the
// joint is recorded. Marks are only ever added, so repeating it until it returns false must end.
// If wire 2 joins wire 1 and wire 1 joins wire 0, a mark on wire 2 reaches wire 1 in the first
// pass and wire 0 in the second, and the third finds nothing new.
bool PiecePass(const std::vector<TNLine>& wires, std::vector<char>& in) {
  bool changed = false;
  for (int i = 0; i < Count(wires); ++i) {
    for (const auto& [kind, ref] : {std::pair{wires[i].startKind, wires[i].startRef},
                                    std::pair{wires[i].endKind, wires[i].endRef}}) {
      // Equal marks mean there is nothing to spread: both wires are already in the piece, or
      // neither is so far.
      if (kind != ekNetWire || ref < 0 || ref >= Count(wires) || in[i] == in[ref]) continue;
      in[i] = in[ref] = 1;
      changed = true;
    }
  }
  return changed;
}

}  // namespace

// Excluding a net's own slot lets it keep its present name without counting as a clash. The
// comparison is exact, so letter case matters.
bool OtherNetNamed(const Schematic& doc, int except, const std::string& name) {
  for (int n = 0; n < Count(doc.SchNets); ++n)
    if (n != except && doc.SchNets[n].used && doc.SchNets[n].name == name) return true;
  return false;
}

bool OtherBusNamed(const Schematic& doc, int except, const std::string& name) {
  for (int b = 0; b < Count(doc.SchBuses); ++b)
    if (b != except && doc.SchBuses[b].used && doc.SchBuses[b].name == name) return true;
  return false;
}

bool SplitNetLine(Schematic& doc, int net, double x, double y) {
  if (!StepNetLine(doc, net, x, y)) return false;
  // The step has moved points and renumbered joints, so the ends of all the net's wires are
  // brought up to date, not just those of the wire that was split.
  for (TNLine& w : doc.SchNets[net].wires) UpdateNetWireEnds(doc, w);
  return true;
}

bool SplitBusLine(Schematic& doc, int bus, double x, double y) {
  if (!StepBusLine(doc, bus, x, y)) return false;
  for (TNLine& w : doc.SchBuses[bus].wires) UpdateBusWireEnds(doc, w);
  return true;
}

bool StepNetLine(Schematic& doc, int net, double x, double y) {
  if (!NetOk(doc, net)) return false;
  std::vector<TNLine>& wires = doc.SchNets[net].wires;
  const int wi = doc.SchNets[net].currentWire;
  const int k = CurrentSegment(wires, wi, doc.SchNets[net].currentPoint);
  if (k < 0) return false;
  // The start and the direction are taken before the insertion, because point k is a different
  // point afterwards.
  const TWirePoint start = wires[wi].points[k - 1];
  const bool vertical = (wires[wi].points[k].flags & 1) != 0;
  InsertStep(wires[wi], k, x, y, [&doc](TNLine& w, int at, std::int32_t f, double px, double py) {
    InsertNetWirePoint(doc, w, at, f, px, py);
  });
  // Joints from the old segment k are now looked for under k + 2, the number of its far part.
  // Those lying before the split go back to k. On a segment from x = 0 to 100 with k = 1 and a
  // split at 40, a joint at x = 30 returns to segment 1, while one at 70 stays on segment 3.
  for (TNLine& w : wires) {
    if (w.points.empty()) continue;
    const TWirePoint& first = w.points.front();
    const TWirePoint& last = w.points.back();
    if (w.startKind == ekNetWire && w.startRef == wi && w.startSub == k + 2 &&
        BeforeSplit(vertical, start.x, start.y, x, y, first.x, first.y))
      w.startSub = k;
    if (w.endKind == ekNetWire && w.endRef == wi && w.endSub == k + 2 &&
        BeforeSplit(vertical, start.x, start.y, x, y, last.x, last.y))
      w.endSub = k;
  }
  return true;
}

bool StepBusLine(Schematic& doc, int bus, double x, double y) {
  if (!BusOk(doc, bus)) return false;
  std::vector<TNLine>& wires = doc.SchBuses[bus].wires;
  const int wi = doc.SchBuses[bus].currentWire;
  const int k = CurrentSegment(wires, wi, doc.SchBuses[bus].currentPoint);
  if (k < 0) return false;
  const TWirePoint start = wires[wi].points[k - 1];
  const bool vertical = (wires[wi].points[k].flags & 1) != 0;
  InsertStep(wires[wi], k, x, y, [&doc](TNLine& w, int at, std::int32_t f, double px, double py) {
    InsertBusWirePoint(doc, w, at, f, px, py);
  });
  auto before = [&](const TWirePoint& p) {
    return BeforeSplit(vertical, start.x, start.y, x, y, p.x, p.y);
  };
  for (TNLine& w : wires) {
    if (w.points.empty()) continue;
    if (w.startKind == ekBusWire && w.startRef == wi && w.startSub == k + 2 && before(w.points.front()))
      w.startSub = k;
    if (w.endKind == ekBusWire && w.endRef == wi && w.endSub == k + 2 && before(w.points.back()))
      w.endSub = k;
  }
  // Net wires entering the bus hold segment numbers of its wires too, so they need the same
  // correction. The bus itself must be compared as well, because wire numbers start from 0 in
  // every bus.
  for (TNet& n : doc.SchNets) {
    if (!n.used) continue;
    for (TNLine& w : n.wires) {
      if (w.points.empty()) continue;
      if (w.startKind == ekBusEntry && w.startBus == bus && w.startRef == wi &&
          w.startSub == k + 2 && before(w.points.front()))
        w.startSub = k;
      if (w.endKind == ekBusEntry && w.endBus == bus && w.endRef == wi && w.endSub == k + 2 &&
          before(w.points.back()))
        w.endSub = k;
    }
  }
  return true;
}

bool NetCurrentWireOnBus(const Schematic& doc, int net) {
  if (!NetOk(doc, net)) return false;
  const TNet& n = doc.SchNets[net];
  if (n.currentWire < 0 || n.currentWire >= Count(n.wires)) return false;
  const TNLine& w = n.wires[n.currentWire];
  return w.endKind == ekBusEntry && BusOk(doc, w.endBus);
}

bool ConnectNetPieceToBus(Schematic& doc, int net, const std::string& name, const SchOptions& opt) {
  if (!NetCurrentWireOnBus(doc, net)) return false;
  const int bus = doc.SchNets[net].wires[doc.SchNets[net].currentWire].endBus;
  // The first member with the name wins. If that is the net itself there is nothing to move, and
  // the function leaves before anything has been changed.
  int target = -1;
  for (std::int32_t m : doc.SchBuses[bus].memberNets)
    if (NetOk(doc, m) && doc.SchNets[m].name == name) {
      target = m;
      break;
    }
  if (target == net) return false;
  // The piece starts as the current wire alone and grows until no joint leads out of it. A wire
  // that is left behind therefore has no joint with a wire that moves.
  std::vector<char> in(doc.SchNets[net].wires.size(), 0);
  in[doc.SchNets[net].currentWire] = 1;
  while (PiecePass(doc.SchNets[net].wires, in)) {
  }
  const bool rest = std::find(in.begin(), in.end(), 0) != in.end();
  // Only wires that stay behind count here. If one of them still enters the bus, at either end,
  // the old net must remain a member.
  bool restEntersBus = false;
  for (int i = 0; i < Count(in); ++i) {
    const TNLine& w = doc.SchNets[net].wires[i];
    if (!in[i] && ((w.endKind == ekBusEntry && w.endBus == bus) ||
                   (w.startKind == ekBusEntry && w.startBus == bus)))
      restEntersBus = true;
  }
  if (!restEntersBus) RemoveBusMember(doc, bus, net);
  if (target < 0) {
    target = NewNet(doc, opt);
    doc.SchNets[target].name = name;
    AddBusMember(doc, bus, target);
  }
  // Positions in the target first, so that the joints are renumbered from the old numbers.
  std::vector<int> moved(in.size(), -1);
  // A target holding 3 wires and marks of 1, 0, 1 give new positions 3, -1, 4. This relies on the
  // wires being added below in the same ascending order.
  int next = Count(doc.SchNets[target].wires);
  for (int i = 0; i < Count(in); ++i)
    if (in[i]) moved[i] = next++;
  for (int i = 0; i < Count(in); ++i) {
    if (!in[i]) continue;
    // A copy is renumbered, so the old net's wire keeps its own references until it is removed.
    // The piece is closed under joints, so a reference within range leads to a wire that moves too
    // and never picks up the -1.
    TNLine w = doc.SchNets[net].wires[i];
    if (w.startKind == ekNetWire && w.startRef >= 0 && w.startRef < Count(moved))
      w.startRef = moved[w.startRef];
    if (w.endKind == ekNetWire && w.endRef >= 0 && w.endRef < Count(moved))
      w.endRef = moved[w.endRef];
    AddWireToNet(doc, target, w);
  }
  if (rest) {
    // Going from the highest number down keeps the marks in step with the wires still to be
    // removed.
    for (int i = Count(in) - 1; i >= 0; --i)
      if (in[i]) RemoveNetWire(doc, net, i, true);
  } else {
    ClearNet(doc.SchNets[net]);
  }
  UpdateConnectivity(doc, opt);
  return true;
}

void RemovePinFromNet(Schematic& doc, int element, int pin, const SchOptions& opt) {
  TECont* p = PinOf(doc, element, pin);
  if (p == nullptr) return;
  // The number is kept apart from the pin record, whose net may be reset by the cut, and is needed
  // again at the end.
  const int net = p->net;
  if (!NetOk(doc, net)) return;
  const ShownPowerGnd shown(doc, opt);
  TNet& n = doc.SchNets[net];
  // Looks for the first wire attached to the pin. A start on the pin makes segment 1 the one to
  // cut, an end on it the last segment; a wire of 4 points attached by its end gives 3.
  int found = -1, point = -1;
  for (int i = 0; i < Count(n.wires) && found < 0; ++i) {
    const TNLine& w = n.wires[i];
    if (w.points.size() < 2) continue;
    if (w.startKind == ekPin && w.startRef == element && w.startSub == pin) {
      found = i;
      point = 1;
    } else if (w.endKind == ekPin && w.endRef == element && w.endSub == pin) {
      found = i;
      point = Count(w.points) - 1;
    }
  }
  if (found >= 0) {
    // The cut works on the net's current segment, so the one found is made current first. A wire
    // with a negative sheet number is put on the current sheet before the sheet flags are worked
    // out and the cut is made.
    n.currentWire = found;
    n.currentPoint = point;
    if (n.wires[found].sheet < 0) n.wires[found].sheet = doc.CurSheet;
    UpdateNetPinSheetFlags(doc, net);
    DeleteNetLine(doc, net, ElementPinX(doc, element, pin), ElementPinY(doc, element, pin));
  } else {
    // Joined by its name only: cutting the current wire would cut an unrelated stretch.
    RemoveNetPin(doc, net, element, pin);
    p->net = -1;
    p->connected = p->attached = false;
  }
  UpdateConnectivity(doc, opt);
  // The cut or the rebuild may have left the slot unused, so it is checked again before its flags
  // are touched.
  if (NetOk(doc, net)) UpdateNetPinSheetFlags(doc, net);
}

bool AddPinToNet(Schematic& doc, int element, int pin, int net, bool withoutWire,
                 const SchOptions& opt, WirePathFinder* finder) {
  if (!NetOk(doc, net) || PinOf(doc, element, pin) == nullptr) return false;
  if (!withoutWire) {
    ConnectPinToNet(doc, element, pin, net, opt, finder);
    return true;
  }
  // A hidden connection hangs on the net's first wire, so a net without wires is refused before
  // anything is changed. After the connection is appended, the net's pin list is rebuilt first,
  // then the sheet flags, then connectivity.
  if (doc.SchNets[net].wires.empty()) return false;
  AppendHiddenConnection(doc, net, element, pin);
  RebuildNetPins(doc, net);
  UpdateNetPinSheetFlags(doc, net);
  UpdateConnectivity(doc, opt);
  return true;
}

std::vector<std::string> UsedBusNames(const Schematic& doc) {
  std::vector<std::string> names;
  for (const TBus& b : doc.SchBuses)
    if (b.used) names.push_back(b.name);
  return names;
}

// Turns a row of the UsedBusNames list back into a slot. The count advances on used slots only:
// with slots used, free, used, rank 1 gives slot 2. A negative rank, or one past the last used
// bus, gives -1.
int UsedBusAtRank(const Schematic& doc, int rank) {
  int r = 0;
  for (int b = 0; b < Count(doc.SchBuses); ++b)
    if (doc.SchBuses[b].used && r++ == rank) return b;
  return -1;
}

std::vector<std::string> BusMemberNames(const Schematic& doc, int bus) {
  std::vector<std::string> names;
  if (!BusOk(doc, bus)) return names;
  // A member whose net is not in use still gets an empty name, so that a row in this list equals
  // the position in memberNets that DeleteBusMembers expects.
  for (std::int32_t m : doc.SchBuses[bus].memberNets)
    names.push_back(NetOk(doc, m) ? doc.SchNets[m].name : std::string());
  return names;
}

bool DeleteBusMembers(Schematic& doc, int bus, std::vector<int> positions, const SchOptions& opt) {
  if (!BusOk(doc, bus)) return false;
  // Positions are sorted, stripped of repeats and worked from the highest down, since each
  // deletion shifts the members behind it. From 1, 3, 1 the members at 3 and then 1 go; a repeated
  // 1 would otherwise take out the member that had moved into its place.
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  bool any = false;
  for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
    const int pos = *it;
    if (pos < 0 || pos >= Count(doc.SchBuses[bus].memberNets)) continue;
    const int net = doc.SchBuses[bus].memberNets[pos];
    if (NetOk(doc, net)) {
      // The net leaves the bus at every entry, at the start of a wire as at its end.
      CutMatchingNetWireEnds(doc, net, [bus](const TNLine& w, bool atEnd) {
        return atEnd ? w.endKind == ekBusEntry && w.endBus == bus
                     : w.startKind == ekBusEntry && w.startBus == bus;
      });
    }
    // The entry is dropped even when its net is not in use, in which case there are no wires to
    // cut.
    DeleteBusMemberAt(doc, bus, pos);
    any = true;
  }
  // Connectivity is rebuilt once after all the deletions, and not at all when every position was
  // out of range.
  if (any) UpdateConnectivity(doc, opt);
  return any;
}

std::vector<std::string> UsedNetNames(const Schematic& doc) {
  std::vector<std::string> names;
  for (const TNet& n : doc.SchNets)
    if (n.used) names.push_back(n.name);
  return names;
}

int ChosenNetNamed(const Schematic& doc, const std::string& name) {
  for (int n = 0; n < Count(doc.SchNets); ++n)
    if (doc.SchNets[n].used && doc.SchNets[n].name == name) return n;
  return -1;
}

const TECont* PopupPinRecord(const Schematic& doc, const TEditorState& s) {
  // The const_cast only lets the shared lookup be used: PinOf writes nothing, and its result is
  // handed on as const.
  return PinOf(const_cast<Schematic&>(doc), s.PopupElement, s.PopupPin);
}

// ---- Menu commands.

void NV_NameClick(TPopupContext& c) {
  Schematic& doc = c.Doc.Model;
  const int port = c.State.HoverPort;
  if (port < 0 || port >= Count(doc.SchPorts) || !doc.SchPorts[port].used) return;
  const std::string old = doc.SchPorts[port].name;
  const std::string name =
      c.Ask.Input(c.Ask.Text(kMsgPortNameCaption), c.Ask.Text(kMsgPortNamePrompt), old);
  doc.SchPorts[port].name = name;
  UpdatePortLinks(doc, c.Doc.Options);
  c.State.HoverPort = -1;
  RenameEnding(c, name != old);
}

void NN_NameClick(TPopupContext& c) {
  Schematic& doc = c.Doc.Model;
  const int net = c.State.PopupNet;
  if (!NetOk(doc, net)) return;
  const std::string name = c.Ask.Input(c.Ask.Text(kMsgNetNameCaption),
                                       c.Ask.Text(kMsgNetNamePrompt), doc.SchNets[net].name);
  bool changed = name != doc.SchNets[net].name;
  // Used nets that already carry the entered name, and so might be merged with this one. If net 2
  // is renamed to the name of nets 5 and 7 and does not yet merge by name, two questions follow;
  // two Yes answers flag all three, and the connectivity update further down acts on the flags.
  std::vector<int> same;
  for (int n = 0; n < Count(doc.SchNets); ++n)
    if (n != net && doc.SchNets[n].used && doc.SchNets[n].name == name) same.push_back(n);
  if (!doc.SchNets[net].mergeByName) {
    // Every question first: a No after some Yes leaves no net flagged half way.
    for (std::size_t i = 0; i < same.size(); ++i)
      if (!c.Ask.Confirm(c.Ask.Text(kMsgMergeNetByName))) return;
    for (int n : same) doc.SchNets[n].mergeByName = true;
    if (!same.empty()) doc.SchNets[net].mergeByName = true;
    // Agreeing to a merge changes the schematic even if the name was left as it was.
    changed = changed || !same.empty();
  } else if (changed) {
    // A net that merges by name is joined by the pass to every other such net of its new name:
    // that is asked as well, not done without a word.
    for (int n : same)
      if (doc.SchNets[n].mergeByName && !c.Ask.Confirm(c.Ask.Text(kMsgMergeNetByName))) return;
  }
  c.State.PopupNet = -1;
  // The name it had, with no net of that name to merge with, is a rename that changed nothing:
  // marked as every rename is, with no step that Undo would seem to ignore.
  if (!changed) {
    RenameEnding(c, false);
    return;
  }
  doc.SchNets[net].name = name;
  UpdateConnectivity(doc, c.Doc.Options);
  ChangedEnding(c);
}

void NN_CreateLineClick(TPopupContext& c) {
  const bool done = SplitNetLine(c.Doc.Model, c.State.PopupNet, c.State.PopupX, c.State.PopupY);
  c.State.PopupNet = -1;
  if (done) ChangedEnding(c);
}

void NN_BusConnectClick(TPopupContext& c, TNetDialogs& dialogs) {
  Schematic& doc = c.Doc.Model;
  const int net = c.State.PopupNet;
  if (!NetCurrentWireOnBus(doc, net)) return;
  const TNet& n = doc.SchNets[net];
  // The bus is set as the hovered one while the dialog is open and cleared as soon as it returns,
  // whether or not a name was chosen.
  c.State.HoverBus = n.wires[n.currentWire].endBus;
  const std::optional<std::string> name = dialogs.ChooseBusNetName(doc, c.State.HoverBus, net, n.name);
  c.State.HoverBus = -1;
  // The add-to-bus window ends whatever was being drawn, as its cancel does for a wire.
  if (c.Editor != nullptr) {
    EndWireEntry(*c.Editor);
    EndFigureEntry(*c.Editor);
  }
  if (!name) return;
  // Choosing the net's own name moves nothing and makes no undo step.
  const bool done = *name != doc.SchNets[net].name &&
                    ConnectNetPieceToBus(doc, net, *name, c.Doc.Options);
  c.State.PopupNet = -1;
  if (done) ChangedEnding(c);
}

void NN_CropLineClick(TPopupContext& c) {
  Schematic& doc = c.Doc.Model;
  // The number is copied before the target is cleared, so the target is dropped even when the net
  // turns out not to be in use.
  const int net = c.State.PopupNet;
  c.State.PopupNet = -1;
  if (!NetOk(doc, net)) return;
  DeleteNetLine(doc, net, c.State.PopupX, c.State.PopupY);
  UpdateConnectivity(doc, c.Doc.Options);
  ChangedEnding(c);
}

void NB_NameClick(TPopupContext& c) {
  Schematic& doc = c.Doc.Model;
  const int bus = c.State.PopupBus;
  if (!BusOk(doc, bus)) return;
  const std::string old = doc.SchBuses[bus].name;
  const std::string name =
      c.Ask.Input(c.Ask.Text(kMsgBusNameCaption), c.Ask.Text(kMsgBusNamePrompt), old);
  // Unlike nets, buses cannot be merged by name, so a name held by another used bus is refused.
  // The bus then keeps its name and stays the popup target.
  if (OtherBusNamed(doc, bus, name)) {
    c.Ask.Inform(c.Ask.Text(kMsgBusNameUsed));
    return;
  }
  doc.SchBuses[bus].name = name;
  c.State.PopupBus = -1;
  RenameEnding(c, name != old);
}

void NB_CreateLineClick(TPopupContext& c) {
  const bool done = SplitBusLine(c.Doc.Model, c.State.PopupBus, c.State.PopupX, c.State.PopupY);
  c.State.PopupBus = -1;
  if (done) ChangedEnding(c);
}

void NB_CroplineClick(TPopupContext& c) {
  Schematic& doc = c.Doc.Model;
  const int bus = c.State.PopupBus;
  c.State.PopupBus = -1;
  if (!BusOk(doc, bus)) return;
  DeleteBusLine(doc, bus, c.State.PopupX, c.State.PopupY);
  UpdateConnectivity(doc, c.Doc.Options);
  ChangedEnding(c);
}

void NC_NameClick(TPopupContext& c) {
  TECont* p = PinOf(c.Doc.Model, c.State.PopupElement, c.State.PopupPin);
  if (p == nullptr) return;
  const std::string old = p->name;
  p->name = c.Ask.Input(c.Ask.Text(kMsgPinNameCaption), c.Ask.Text(kMsgPinNamePrompt), old);
  const bool changed = p->name != old;
  // Clearing the element alone is enough to drop the target, since PinOf refuses a negative
  // element whatever the pin number is.
  c.State.PopupElement = -1;
  RenameEnding(c, changed);
}

void NC_NetNameClick(TPopupContext& c) {
  Schematic& doc = c.Doc.Model;
  const TECont* p = PinOf(doc, c.State.PopupElement, c.State.PopupPin);
  if (p == nullptr) return;
  const int net = p->net;
  bool changed = false;
  if (NetOk(doc, net)) {
    const std::string name = c.Ask.Input(c.Ask.Text(kMsgNetNameCaption),
                                         c.Ask.Text(kMsgNetNamePrompt), doc.SchNets[net].name);
    // Here a name in use is refused, whereas NN_NameClick offers to merge the nets. A pin outside
    // any net skips the question and ends as a rename that changed nothing.
    if (OtherNetNamed(doc, net, name)) {
      c.Ask.Inform(c.Ask.Text(kMsgNetNameUsed));
      return;
    }
    changed = name != doc.SchNets[net].name;
    doc.SchNets[net].name = name;
  }
  c.State.PopupElement = -1;
  RenameEnding(c, changed);
}

void NC_AddToNetClick(TPopupContext& c, TNetDialogs& dialogs) {
  Schematic& doc = c.Doc.Model;
  bool withoutWire = false;
  const int net = dialogs.ChooseNet(doc, withoutWire);
  // A cancelled choice is negative and stops the expression there, so neither the pin nor the
  // router is touched.
  const bool done = net >= 0 && AddPinToNet(doc, c.State.PopupElement, c.State.PopupPin, net,
                                            withoutWire, c.Doc.Options, dialogs.Finder());
  c.State.PopupElement = -1;
  if (done) ChangedEnding(c);
}

void NC_DeleteFromNetClick(TPopupContext& c) {
  Schematic& doc = c.Doc.Model;
  const TECont* p = PinOf(doc, c.State.PopupElement, c.State.PopupPin);
  // Settled before the removal, which can clear the pin's net number; reading it afterwards could
  // lose the undo step.
  const bool inNet = p != nullptr && NetOk(doc, p->net);
  if (inNet) RemovePinFromNet(doc, c.State.PopupElement, c.State.PopupPin, c.Doc.Options);
  c.State.PopupElement = -1;
  if (inNet) ChangedEnding(c);
}

void DeleteBusMembersClick(TPopupContext& c, int bus, const std::vector<int>& positions) {
  // The positions go in as a copy that the routine may sort, leaving the dialog's own list alone.
  // No undo step is made if no member was removed.
  if (DeleteBusMembers(c.Doc.Model, bus, positions, c.Doc.Options)) ChangedEnding(c);
}

}  // namespace rozararez
