/*
 * Edits, draws and hit-tests the buses held in the Schematic's SchBuses slots. Bus wires refer to
 * each other, and net wires refer to them, by position in the bus's wire list, so removing,
 * swapping, merging or splitting wires goes hand in hand with rewriting those numbers. BusHitTest
 * stores the wire and segment it finds in currentWire and currentPoint, and MoveBusSegment and
 * DeleteBusLine then work on that stored pair. UpdateConnectivity drives SplitBus and
 * PruneBusMembers: it numbers the wires' set fields before the split and prunes members after it.
 */
#include "rozararez/model/buses.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/rounding.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/copies.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/ports.h"
#include "rozararez/model/refdes.h"
#include "rozararez/model/wires.h"
#include "rozararez/view/hittest.h"

namespace rozararez {

namespace {

void ReattachBusWires(Schematic& doc, int bus) {
  for (int i = 0; i < Count(doc.SchBuses[bus].wires); ++i)
    UpdateBusWireEnds(doc, doc.SchBuses[bus].wires[i]);
}

// Calls f(wire, atEnd) for every end of kind 3 on the bus among the wires of every net.
template <class F>
void ForEachEntry(Schematic& doc, std::int32_t bus, bool starts, F f) {
  // A wire with both ends on the bus gets two calls, one for each end. With `starts` false its
  // start is passed over. f receives the wire by reference and may rewrite the end it is told
  // about, but must not add or remove wires while the loops run.
  for (TNet& n : doc.SchNets) {
    for (TNLine& w : n.wires) {
      if (starts && w.startKind == ekBusEntry && w.startBus == bus) f(w, false);
      if (w.endKind == ekBusEntry && w.endBus == bus) f(w, true);
    }
  }
}

}  // namespace

int NewBus(Schematic& doc, const SchOptions& opt) {
  // TakeSlot may grow SchBuses, so references to buses taken before this call must not be used
  // after it.
  const int slot = TakeSlot(doc.SchBuses);
  CreateBus(doc, slot, opt);
  return slot;
}

void CreateBus(Schematic& doc, int slot, const SchOptions& opt) {
  if (!IsBusSlot(doc, slot)) return;
  // The default name is built from the slot, so slot 3 proposes BusWord followed by " 3", and
  // UniqueBusName has the last word.
  CreateNamedBus(doc.SchBuses[slot], slot,
                 UniqueBusName(doc, opt.BusWord + " " + std::to_string(slot), opt));
}

void CreateNamedBus(TBus& b, int slot, std::string name) {
  b.used = true;
  b.selected = false;
  // With -1 here MoveBusSegment and DeleteBusLine do nothing until BusHitTest has found a segment.
  b.currentWire = b.currentPoint = -1;
  b.group = -1;
  // PruneBusMembers compares the entries' bus numbers with this field, so it must equal the slot.
  b.index = slot;
  b.wires.clear();
  b.memberNets.clear();
  b.memberMarks.clear();
  b.name = std::move(name);
}

// The name, group and current wire stay as they were; CreateNamedBus resets them when the slot is
// taken again.
void ClearBus(TBus& bus) {
  bus.used = bus.selected = false;
  bus.wires.clear();
  bus.memberNets.clear();
  bus.memberMarks.clear();
}

void DrawBusWires(const Schematic& doc, int bus, TView v, const SchOptions& opt,
                  const SchMarkState& state) {
  if (!IsBusSlot(doc, bus)) return;
  const TBus& b = doc.SchBuses[bus];
  platform::Canvas& c = *v.Canvas;
  c.pen.width = common::RoundInt(opt.BusLineWidth * v.Scale);
  // A black pen on entry means the caller chose no colour, so the bus takes its own blue. With
  // another colour the wires keep it and the selection marks are left out.
  const bool own = c.pen.color == common::clBlack;
  if (own) ViewSetRGB(v, 0, 0, 255);
  for (const TNLine& w : b.wires)
    if (w.sheet == doc.CurSheet) DrawWire(w, v, opt);
  if (b.selected && own && SchMarksAllowed(v, state)) {
    c.pen.width = 1;
    ViewSetRGB(v, 0, 0, 255);
    // Half the line's thickness plus 1.6 divided by the scale, so the margin around the line looks
    // the same at each zoom. With a width of 4 and a scale of 2 it is 2 + 0.8 = 2.8 units to each
    // side of the point.
    const double s = opt.BusLineWidth / 2.0 + 1.6 / v.Scale;
    for (const TNLine& w : b.wires) {
      if (w.sheet != doc.CurSheet) continue;
      for (const TWirePoint& p : w.points) ViewFrameRect(v, p.x - s, p.y - s, p.x + s, p.y + s);
    }
  }
  ViewSetColor(v, common::clBlack);
  ViewScaledPenWidth(v);
}

void DrawBusWithPorts(const Schematic& doc, int bus, TView v, const SchOptions& opt,
                      const SchMarkState& state) {
  if (!IsBusSlot(doc, bus)) return;
  DrawBusWires(doc, bus, v, opt, state);
  ViewSetColor(v, common::clBlack);
  auto port = [&](std::int32_t kind, std::int32_t ref) {
    if (kind != ekPort || ref < 0 || ref >= static_cast<int>(doc.SchPorts.size())) return;
    if (doc.SchPorts[ref].used) DrawPort(doc.SchPorts[ref], v, doc.CurSheet, state);
  };
  // Ports come after all the wires, so they lie on top of the lines that end at them.
  for (const TNLine& w : doc.SchBuses[bus].wires) {
    port(w.startKind, w.startRef);
    port(w.endKind, w.endRef);
  }
}

int AppendBusWire(Schematic& doc, int bus, const TNLine& wire) {
  if (!IsBusSlot(doc, bus)) return -1;
  const TNLine src = wire;  // the source may be a wire of this very list
  std::vector<TNLine>& wires = doc.SchBuses[bus].wires;
  wires.emplace_back();
  TNLine& copy = wires.back();
  CopyNLine(copy, src);
  // The copied owner and index belong to the source's place and are replaced here. The end
  // references are taken over unchanged, so a caller that copies between buses, as SplitBus and
  // MergeBuses do, has to adjust them itself.
  copy.owner = bus;
  copy.index = Count(wires) - 1;
  SetWireBendFlags(copy);
  return copy.index;
}

void CommitWireToBus(Schematic& doc, int bus, TNLine& wip) {
  if (!IsBusSlot(doc, bus)) return;
  // The owner has to be set first, because SimplifyBusWire finds the bus through it and returns at
  // once for an owner that is no bus slot. The caller's wire is changed too, not just the appended
  // copy.
  wip.owner = bus;
  SetWireBendFlags(wip);
  SimplifyBusWire(doc, wip);
  UpdateBusWireEnds(doc, wip);
  AppendBusWire(doc, bus, wip);
}

void RemoveBusWire(Schematic& doc, int bus, int i, bool renumberEntries) {
  if (!IsBusSlot(doc, bus)) return;
  if (i < 0 || i >= Count(doc.SchBuses[bus].wires)) return;
  RemoveBusWire(doc.SchBuses[bus], i);
  if (!renumberEntries) return;
  // Every net's entries, members or not yet, at either end of their wire: none may be left
  // naming another wire.
  ForEachEntry(doc, bus, true, [&](TNLine& w, bool atEnd) {
    std::int32_t& ref = atEnd ? w.endRef : w.startRef;
    // With wire 1 removed, entries on wires 2 and 3 now name 1 and 2. An entry that named wire 1
    // keeps its number and would then point at the wire that moved into that place, so callers
    // repoint or cut such entries beforehand.
    if (ref > i) --ref;
  });
}

void RemoveBusWire(TBus& bus, int i) {
  std::vector<TNLine>& wires = bus.wires;
  if (i < 0 || i >= Count(wires)) return;
  wires.erase(wires.begin() + i);
  // Closes the gap in one pass: each wire's index becomes its new position, and references above i
  // drop by one.
  for (int k = 0; k < Count(wires); ++k) {
    TNLine& w = wires[k];
    w.index = k;
    if (w.startKind == ekBusWire && w.startRef > i) --w.startRef;
    if (w.endKind == ekBusWire && w.endRef > i) --w.endRef;
  }
}

void SwapBusWires(Schematic& doc, int bus, int a, int b) {
  if (!IsBusSlot(doc, bus)) return;
  std::vector<TNLine>& wires = doc.SchBuses[bus].wires;
  if (a < 0 || b < 0 || a >= Count(wires) || b >= Count(wires) || a == b) return;
  std::swap(wires[a], wires[b]);
  wires[a].index = a;
  wires[b].index = b;
  // Exchanges the two numbers in a single test per reference. Two separate passes, first a to b
  // and then b to a, would turn the references changed by the first pass back again.
  auto swapRef = [&](std::int32_t& ref) {
    if (ref == a) ref = b;
    else if (ref == b) ref = a;
  };
  for (TNLine& w : wires) {
    if (w.startKind == ekBusWire) swapRef(w.startRef);
    if (w.endKind == ekBusWire) swapRef(w.endRef);
  }
  ForEachEntry(doc, bus, true,
               [&](TNLine& w, bool atEnd) { swapRef(atEnd ? w.endRef : w.startRef); });
}

void OrderBusWires(Schematic& doc, int bus) {
  if (!IsBusSlot(doc, bus)) return;
  // The list is handed over as a function rather than a reference, so it is looked up in the
  // document each time it is asked for, while the swaps go through SwapBusWires to keep indexes
  // and net entries in step.
  OrderWireList([&]() -> const std::vector<TNLine>& { return doc.SchBuses[bus].wires; },
                ekBusWire, [&](int a, int b) { SwapBusWires(doc, bus, a, b); });
}

void PruneBusMembers(Schematic& doc, int bus) {
  if (!IsBusSlot(doc, bus)) return;
  TBus& b = doc.SchBuses[bus];
  // Runs from the last member down, so deleting one does not shift those still to be checked.
  for (int m = static_cast<int>(b.memberNets.size()) - 1; m >= 0; --m) {
    const std::int32_t n = b.memberNets[m];
    bool enters = false;
    if (n >= 0 && n < static_cast<int>(doc.SchNets.size()) && doc.SchNets[n].used) {
      const TNet& net = doc.SchNets[n];
      enters = std::any_of(net.wires.begin(), net.wires.end(), [&](const TNLine& w) {
        return (w.endKind == ekBusEntry && w.endBus == b.index) ||
               (w.startKind == ekBusEntry && w.startBus == b.index);
      });
    }
    if (!enters) DeleteBusMemberAt(b, m);
  }
}

void MoveBusWires(Schematic& doc, int bus, double dx, double dy) {
  if (!IsBusSlot(doc, bus)) return;
  for (TNLine& w : doc.SchBuses[bus].wires)
    if (w.sheet == doc.CurSheet) MoveWire(w, dx, dy);
}

bool BusHitTest(Schematic& doc, int bus, double x, double y, double mainScale,
                const SchOptions& opt) {
  if (!IsBusSlot(doc, bus)) return false;
  TBus& b = doc.SchBuses[bus];
  // Four screen units around the drawn line, whatever the zoom: with a scale of 2 and a width of 4
  // the reach is 2 + 2 = 4 units from the centre line.
  const double tol = 4.0 / mainScale + opt.BusLineWidth / 2.0;
  for (int i = 0; i < Count(b.wires); ++i) {
    const TNLine& w = b.wires[i];
    if (w.sheet != doc.CurSheet) continue;
    const int k = WireSegmentNear(w, x, y, tol, mainScale);
    // Segment k joins points k - 1 and k, so segments count from 1 and 0 can stand for no hit. A
    // miss on all wires leaves the earlier current wire and point untouched.
    if (k == 0) continue;
    b.currentWire = i;
    b.currentPoint = k;
    return true;
  }
  return false;
}

bool BusOnCurrentSheet(const Schematic& doc, int bus) {
  if (!IsBusSlot(doc, bus)) return false;
  for (const TNLine& w : doc.SchBuses[bus].wires)
    if (w.sheet == doc.CurSheet) return true;
  return false;
}

void SetBusBendFlags(Schematic& doc, int bus) {
  if (!IsBusSlot(doc, bus)) return;
  // Flag 1 marks a segment whose ends share a rounded x: 9.6 and 10.4 both round to 10. Point 0
  // has no segment before it and keeps its flag. All wires get their flags before the second loop,
  // since cleaning up one wire can touch the others attached to it.
  for (TNLine& w : doc.SchBuses[bus].wires)
    for (std::size_t k = 1; k < w.points.size(); ++k)
      w.points[k].flags =
          common::RoundInt(w.points[k].x) == common::RoundInt(w.points[k - 1].x) ? 1 : 0;
  for (int i = 0; i < Count(doc.SchBuses[bus].wires); ++i) {
    SimplifyBusWire(doc, doc.SchBuses[bus].wires[i]);
    UpdateBusWireEnds(doc, doc.SchBuses[bus].wires[i]);
  }
}

void StraightenBus(Schematic& doc, int bus) {
  if (!IsBusSlot(doc, bus)) return;
  for (TNLine& w : doc.SchBuses[bus].wires) {
    // Works outward from point 0, which stays put, and compares with the neighbour already
    // corrected. For (0,0), (10,3), (12,20) the second point becomes (10,0) and the third (10,20).
    // Equal differences count as vertical. The bend flags are not changed here.
    for (std::size_t k = 1; k < w.points.size(); ++k) {
      TWirePoint& p = w.points[k];
      const TWirePoint& q = w.points[k - 1];
      if (std::abs(p.x - q.x) > std::abs(p.y - q.y)) p.y = q.y;
      else p.x = q.x;
    }
  }
}

void MoveBusSegment(Schematic& doc, int bus, double x, double y, std::int32_t hoverBusEnd) {
  if (!IsBusSlot(doc, bus)) return;
  TBus& b = doc.SchBuses[bus];
  if (b.currentWire < 0 || b.currentWire >= Count(b.wires)) return;
  TNLine& w = b.wires[b.currentWire];
  const int k = b.currentPoint;
  if (k < 1 || k >= static_cast<int>(w.points.size())) return;
  // The flag on point k describes the segment from k - 1 to k, so it tells which coordinate the
  // drag may change.
  const bool vertical = Vertical(w.points[k]);
  // Without a hovered end both points of the segment move together, which stretches the
  // neighbouring segments. A hovered end moves alone, and an index that is neither the first nor
  // the last point moves nothing.
  if (hoverBusEnd == -1) {
    if (vertical) w.points[k - 1].x = w.points[k].x = x;
    else w.points[k - 1].y = w.points[k].y = y;
  } else if (hoverBusEnd == 0 || hoverBusEnd == static_cast<int>(w.points.size()) - 1) {
    if (vertical) w.points[hoverBusEnd].y = y;
    else w.points[hoverBusEnd].x = x;
  }
  // Wires attached to the moved one have to follow it, so all ends of the bus are updated, not
  // just those of the current wire.
  ReattachBusWires(doc, bus);
}

void SimplifyBusWire(Schematic& doc, TNLine& w) {
  if (w.points.empty() || !IsBusSlot(doc, w.owner)) return;
  const int bus = w.owner;
  // Comparing addresses tells a wire stored in the bus from one still being drawn or a copy, whose
  // index may happen to match a stored wire. Just a stored wire can have attachments that need
  // renumbering.
  const bool inList = w.index >= 0 && w.index < Count(doc.SchBuses[bus].wires) &&
                      &doc.SchBuses[bus].wires[w.index] == &w;
  const int h = static_cast<int>(w.points.size()) - 1;
  // Marks the first and last segments when that end sits on another bus wire. h is the last
  // segment's number before any merging.
  auto keep = [&](int k) {
    return (k == 1 && w.startKind == ekBusWire) || (k == h && w.endKind == ekBusWire);
  };
  auto merged = [&](int k, int count) {
    if (!inList) return;
    // Moves attachments down after points are merged away, with segment 1 as the floor. For k = 3
    // and count = 1, segments 2 and 3 become 1 and 2, and 1 stays.
    auto lower = [&](std::int32_t& sub) {
      if (sub >= k - count && sub > 1) --sub;
    };
    for (TNLine& o : doc.SchBuses[bus].wires) {
      if (o.startKind == ekBusWire && o.startRef == w.index) lower(o.startSub);
      if (o.endKind == ekBusWire && o.endRef == w.index) lower(o.endSub);
    }
    ForEachEntry(doc, bus, true, [&](TNLine& o, bool atEnd) {
      if ((atEnd ? o.endRef : o.startRef) == w.index) lower(atEnd ? o.endSub : o.startSub);
    });
  };
  MergeWirePoints(w, keep, merged);
  SquareJoinedEnds(doc, w, ekBusWire, InsertBusWirePoint);
}

void SplitBus(Schematic& doc, int bus, const SchOptions& opt) {
  if (!IsBusSlot(doc, bus)) return;
  // The distinct set numbers in order of first appearance. The first one stays on this bus, and
  // each of the others gets a bus of its own. The numbers must be current, as NumberBusSets leaves
  // them.
  std::vector<std::int32_t> sets;
  for (const TNLine& w : doc.SchBuses[bus].wires)
    if (std::find(sets.begin(), sets.end(), w.set) == sets.end()) sets.push_back(w.set);
  if (sets.size() < 2) return;
  for (std::size_t si = 1; si < sets.size(); ++si) {
    // This can move SchBuses in memory, which is why the loop below addresses buses by index and
    // takes `old` afresh after the append.
    const int nb = NewBus(doc, opt);
    for (int j = 0; j < Count(doc.SchBuses[bus].wires); ++j) {
      if (doc.SchBuses[bus].wires[j].set != sets[si]) continue;
      const TNLine copy = doc.SchBuses[bus].wires[j];
      const int at = AppendBusWire(doc, nb, copy);
      std::vector<TNLine>& old = doc.SchBuses[bus].wires;
      // Later wires that hang on wire j are pointed at its new position before they are copied
      // themselves, so their copies carry the right number. Since `at` is at most j, a rewritten
      // reference cannot match a later j by mistake.
      for (int k = j + 1; k < Count(old); ++k) {
        TNLine& w = old[k];
        if (w.startKind == ekBusWire && w.startRef == j) w.startRef = at;
        if (w.endKind == ekBusWire && w.endRef == j) w.endRef = at;
      }
      for (int m = 0; m < static_cast<int>(doc.SchNets.size()); ++m) {
        bool moved = false;
        for (TNLine& w : doc.SchNets[m].wires) {
          if (w.startKind == ekBusEntry && w.startBus == bus && w.startRef == j) {
            w.startBus = nb;
            w.startRef = at;
            moved = true;
          }
          if (w.endKind == ekBusEntry && w.endBus == bus && w.endRef == j) {
            w.endBus = nb;
            w.endRef = at;
            moved = true;
          }
        }
        // The net becomes a member of the new bus here; its membership of the old one is dropped
        // at the end if no entry is left there.
        if (moved) AddBusMember(doc, nb, m);
      }
    }
  }
  // Moved wires are deleted last and from the back, when nothing outside them names them any more.
  // With sets 0, 4, 0, 4, wires 1 and 3 go, and entries on wire 2 come to name wire 1.
  for (int i = Count(doc.SchBuses[bus].wires) - 1; i >= 0; --i)
    if (doc.SchBuses[bus].wires[i].set != sets.front()) RemoveBusWire(doc, bus, i, true);
  TBus& b = doc.SchBuses[bus];
  for (int m = static_cast<int>(b.memberNets.size()) - 1; m >= 0; --m) {
    const std::int32_t n = b.memberNets[m];
    bool enters = false;
    if (n >= 0 && n < static_cast<int>(doc.SchNets.size())) {
      for (const TNLine& w : doc.SchNets[n].wires)
        enters = enters || (w.startKind == ekBusEntry && w.startBus == bus) ||
                 (w.endKind == ekBusEntry && w.endBus == bus);
    }
    if (!enters) DeleteBusMemberAt(b, m);
  }
}

namespace {

// Whether the wire's start or end (`atEnd`) is an entry on the bus.
bool EntersBusAt(const TNLine& w, bool atEnd, int bus) {
  return atEnd ? w.endKind == ekBusEntry && w.endBus == bus
               : w.startKind == ekBusEntry && w.startBus == bus;
}

// Cuts the entry segment of every net wire with an end, or a start, on wire `ref` of the bus.
void CutEntriesOn(Schematic& doc, int bus, int ref) {
  for (int n = 0; n < static_cast<int>(doc.SchNets.size()); ++n) {
    CutMatchingNetWireEnds(doc, n, [&](const TNLine& w, bool atEnd) {
      return EntersBusAt(w, atEnd, bus) && (atEnd ? w.endRef : w.startRef) == ref;
    });
  }
}

}  // namespace

void DeleteBusLine(Schematic& doc, int bus, double x, double y) {
  if (!IsBusSlot(doc, bus)) return;
  const int si = doc.SchBuses[bus].currentWire;
  {
    const std::vector<TNLine>& wires = doc.SchBuses[bus].wires;
    if (si < 0 || si >= Count(wires) || wires[si].points.size() < 2) return;
  }
  // The points and the wire are copied because the stretches are later read from them while points
  // are being inserted into other wires of the same list.
  const std::vector<TWirePoint> p = doc.SchBuses[bus].wires[si].points;
  const int last = static_cast<int>(p.size()) - 1;
  const int K = doc.SchBuses[bus].currentPoint;
  if (K < 1 || K > last) return;
  const TNLine sCopy = doc.SchBuses[bus].wires[si];

  // A joint exactly at the cut goes with the first part, so that none is left naming the
  // removed wire.
  const TCutJoints parts = PartJointsAtCut(doc.SchBuses[bus].wires, si, ekBusWire, K, x, y);
  const TCutJoint* h = parts.before >= 0 ? &parts.first[parts.before] : nullptr;
  const TCutJoint* e = parts.after >= 0 ? &parts.second[parts.after] : nullptr;
  const int m = h != nullptr ? h->sub : -1;
  const int t = e != nullptr ? e->sub : last + 1;

  // Bus entries on the wire: kept with the part they sit on, or cut. An entry right at a
  // joint sits on the kept stretch.
  struct Entry {
    int net, wire, side;
    bool atEnd;
  };
  std::vector<Entry> entries;
  for (int n = 0; n < static_cast<int>(doc.SchNets.size()); ++n) {
    std::vector<TNLine>& ws = doc.SchNets[n].wires;
    for (int i = 0; i < Count(ws); ++i) {
      for (const bool atEnd : {false, true}) {
        TNLine& w = ws[i];
        if (!EntersBusAt(w, atEnd, bus) || (atEnd ? w.endRef : w.startRef) != si) continue;
        const int j = atEnd ? w.endSub : w.startSub;
        const TWirePoint& J =
            w.points.empty() ? TWirePoint{} : (atEnd ? w.points.back() : w.points.front());
        // Side 1 goes with the first part, 2 with the second, and 0 is cut. On the joint's own
        // segment the distance from the kept end decides: with the joint 30 units from p[m - 1],
        // an entry at 30 stays and one at 31 is cut.
        int side = 0;
        if (j < m) side = 1;
        else if (j > t) side = 2;
        else if (h != nullptr && j == m &&
                 common::PlainDistance({J.x, J.y}, {p[m - 1].x, p[m - 1].y}) <=
                     common::PlainDistance({h->at.x, h->at.y}, {p[m - 1].x, p[m - 1].y}))
          side = 1;
        else if (e != nullptr && j == t &&
                 common::PlainDistance({J.x, J.y}, {p[t].x, p[t].y}) <=
                     common::PlainDistance({e->at.x, e->at.y}, {p[t].x, p[t].y}))
          side = 2;
        // Overwrites the net wire's set number, which is then meaningless until the next
        // numbering. The Entry holds the side for each end separately, and repointing goes by
        // that.
        w.set = side;
        entries.push_back({n, i, side, atEnd});
      }
    }
  }
  auto repoint = [&](const std::vector<TCutJoint>& joints, int target, auto newSub) {
    RepointJoints(doc.SchBuses[bus].wires, joints, si, ekBusWire, target, newSub);
  };
  auto repointEntries = [&](int side, int target, auto newSub) {
    for (const Entry& en : entries) {
      if (en.side != side) continue;
      TNLine& w = doc.SchNets[en.net].wires[en.wire];
      (en.atEnd ? w.endRef : w.startRef) = target;
      std::int32_t& sub = en.atEnd ? w.endSub : w.startSub;
      sub = newSub(sub);
    }
  };

  // The stretch before the first joint joins the wire attached there.
  if (h != nullptr) {
    const int hw = h->wire;
    // The attached wire starts at the joint, so the points before it go in front in their old
    // order. Its old start becomes point m, and the segments keep their numbers.
    if (!h->atEnd) {
      for (int k = 0; k < m; ++k)
        InsertBusWirePoint(doc, doc.SchBuses[bus].wires[hw], k, p[k].flags, p[k].x, p[k].y);
      TNLine& hl = doc.SchBuses[bus].wires[hw];
      hl.startKind = sCopy.startKind;
      hl.startRef = sCopy.startRef;
      hl.startSub = sCopy.startSub;
      hl.points[m].flags = p[m].flags;
      const auto same = [](std::int32_t s) { return s; };
      repoint(parts.first, hw, same);
      repointEntries(1, hw, same);
    } else {
      TNLine& hl = doc.SchBuses[bus].wires[hw];
      // The attached wire ends at the joint, so the stretch is appended backwards. A flag belongs
      // to the segment leading to its point, so going backwards p[k] takes the flag of p[k + 1].
      for (int k = m - 1; k >= 0; --k) AddWirePoint(hl, p[k + 1].flags, p[k].x, p[k].y);
      hl.endKind = sCopy.startKind;
      hl.endRef = sCopy.startRef;
      hl.endSub = sCopy.startSub;
      const int hLast = static_cast<int>(hl.points.size()) - 1;
      // Reversed numbering: a wire of 3 points that gains 2 has hLast = 4, so with m = 2 old
      // segment 1 becomes 4 and old segment 2 becomes 3.
      const auto flip = [hLast](std::int32_t s) { return hLast - s + 1; };
      repoint(parts.first, hw, flip);
      repointEntries(1, hw, flip);
    }
  }
  // The stretch after the last joint joins the wire attached there.
  if (e != nullptr) {
    const int ew = e->wire;
    if (e->atEnd) {
      TNLine& el = doc.SchBuses[bus].wires[ew];
      for (int k = t; k <= last; ++k) AddWirePoint(el, p[k].flags, p[k].x, p[k].y);
      el.endKind = sCopy.endKind;
      el.endRef = sCopy.endRef;
      el.endSub = sCopy.endSub;
      // The direction is kept and just the offset changes. With last = 3 and t = 2, a wire of 3
      // points grows to 5, the shift is 1, and old segment 2 becomes 3.
      const int shift = static_cast<int>(el.points.size()) - 1 - last;
      const auto shifted = [shift](std::int32_t s) { return s + shift; };
      repoint(parts.second, ew, shifted);
      repointEntries(2, ew, shifted);
    } else {
      // Here the stretch goes in front of the wire's start in reverse, so inserting p[t] up to
      // p[last] at position 0 leaves p[last] first. That point gets flag -1, having no segment
      // before it. With last = 3, old segment 3 becomes 1.
      doc.SchBuses[bus].wires[ew].points[0].flags = p[t].flags;
      for (int k = t; k <= last - 1; ++k)
        InsertBusWirePoint(doc, doc.SchBuses[bus].wires[ew], 0, p[k + 1].flags, p[k].x, p[k].y);
      InsertBusWirePoint(doc, doc.SchBuses[bus].wires[ew], 0, -1, p[last].x, p[last].y);
      TNLine& el = doc.SchBuses[bus].wires[ew];
      el.startKind = sCopy.endKind;
      el.startRef = sCopy.endRef;
      el.startSub = sCopy.endSub;
      const auto flip = [last](std::int32_t s) { return last - s + 1; };
      repoint(parts.second, ew, flip);
      repointEntries(2, ew, flip);
    }
  }
  // The entries left on the deleted stretch lose their entry segment; the wire still exists,
  // so the cut re-attaches every other entry as it was.
  CutEntriesOn(doc, bus, si);
  RemoveBusWire(doc, bus, si, true);
  // Repointing can leave a wire naming a later one: if wires 1 and 2 hung on wire 0 and wire 2
  // took over the stretch, wire 1 now names wire 2. Sorting restores the rule that references go
  // to lower positions.
  OrderBusWires(doc, bus);
  for (TNLine& w : doc.SchBuses[bus].wires) SetWireBendFlags(w);
  ReattachBusWires(doc, bus);
}

void DeleteBusOnSheet(Schematic& doc, int bus) {
  if (!IsBusSlot(doc, bus)) return;
  // Entries are cut while the bus wires they name still exist. The wires then go from the back, so
  // the positions still to be visited do not change. A bus left without wires keeps its slot until
  // UpdateConnectivity clears it.
  for (int n = static_cast<int>(doc.SchNets.size()) - 1; n >= 0; --n) {
    if (!doc.SchNets[n].used) continue;
    CutMatchingNetWireEnds(doc, n, [&](const TNLine& w, bool atEnd) {
      return w.sheet == doc.CurSheet && EntersBusAt(w, atEnd, bus);
    });
  }
  for (int i = Count(doc.SchBuses[bus].wires) - 1; i >= 0; --i)
    if (doc.SchBuses[bus].wires[i].sheet == doc.CurSheet) RemoveBusWire(doc, bus, i, true);
}

}  // namespace rozararez
