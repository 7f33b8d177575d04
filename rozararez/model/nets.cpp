/*
 * Edits, draws and repairs the wires of one net, reached through its slot in doc.SchNets. Wire
 * ends name what they are attached to by kind and position, so removing, swapping or splitting
 * wires goes together with renumbering those references. Cutting works in layers: RebuildNetPins
 * finds an end whose target is gone, CutNetWireEnd makes that stretch current, and DeleteNetLine
 * hands the surviving pieces to neighbouring wires, removes the old wire, restores the order and
 * re-attaches the ends. The net's currentWire and currentPoint carry the chosen segment between
 * hit test, drag and cut, so a cut overwrites an earlier choice.
 */
#include "rozararez/model/nets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/rounding.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/copies.h"
#include "rozararez/model/refdes.h"
#include "rozararez/model/wires.h"
#include "rozararez/view/hittest.h"

namespace rozararez {

namespace {

// A pin end's pin still exists: the element slot is in range and used, the pin is there.
bool PinExists(const Schematic& doc, std::int32_t element, std::int32_t pin) {
  if (element < 0 || element >= static_cast<int>(doc.SchElements.size())) return false;
  if (!doc.SchElements[element].used) return false;
  return ElementPinX(doc, element, pin) != kMissingPin;
}

// For a bus entry, ref is a wire position within the bus, so the bus slot and that position must
// both hold; a bus slot marked unused fails whatever wires it still stores.
bool BusWireExists(const Schematic& doc, std::int32_t bus, std::int32_t ref) {
  if (bus < 0 || bus >= static_cast<int>(doc.SchBuses.size())) return false;
  const TBus& b = doc.SchBuses[bus];
  return b.used && ref >= 0 && ref < Count(b.wires);
}

// Run after wires have changed shape or order, so that each wire's ends are worked out again from
// what they are attached to.
void ReattachNetWires(Schematic& doc, int net) {
  for (TNLine& w : doc.SchNets[net].wires) UpdateNetWireEnds(doc, w);
}

// The end's attachment, copied whole from one end to another (of the same or another wire).
struct EndAttachment {
  std::int32_t kind, ref, sub, bus;
  bool cut;
};

EndAttachment StartOf(const TNLine& w) {
  return {w.startKind, w.startRef, w.startSub, w.startBus, w.startCut};
}
EndAttachment EndOf(const TNLine& w) { return {w.endKind, w.endRef, w.endSub, w.endBus, w.endCut}; }
void SetStart(TNLine& w, const EndAttachment& a) {
  w.startKind = a.kind;
  w.startRef = a.ref;
  w.startSub = a.sub;
  w.startBus = a.bus;
  w.startCut = a.cut;
}
void SetEnd(TNLine& w, const EndAttachment& a) {
  w.endKind = a.kind;
  w.endRef = a.ref;
  w.endSub = a.sub;
  w.endBus = a.bus;
  w.endCut = a.cut;
}

}  // namespace

// The slot is taken first because its number goes into the default name: slot 3 asks for the net
// word followed by 3, which UniqueNetName may still alter.
int NewNet(Schematic& doc, const SchOptions& opt) {
  const int slot = TakeSlot(doc.SchNets);
  TNet n = CreateNet(doc, slot, opt);
  doc.SchNets[slot] = std::move(n);
  return slot;
}

TNet CreateNet(const Schematic& doc, std::int32_t index, const SchOptions& opt) {
  return CreateNamedNet(index, UniqueNetName(doc, opt.NetWord + " " + std::to_string(index), opt));
}

TNet CreateNamedNet(std::int32_t index, std::string name) {
  TNet n;
  n.used = true;
  n.selected = false;
  n.index = index;
  n.group = -1;
  // With -1 there is no current segment: DeleteNetLine and SetConnectedWiresPower then do nothing,
  // whereas MoveNetSegment clamps the wire to 0.
  n.currentWire = n.currentPoint = -1;
  n.name = std::move(name);
  n.traceWidth = n.traceClearance = kNoTraceSize;
  n.mergeByName = n.connectPinsByName = false;
  return n;
}

void ClearNet(TNet& net) {
  net.pinElements.clear();
  net.pinPositions.clear();
  net.pinMarks.clear();
  net.wires.clear();
  net.used = net.selected = false;
}

// Ends attached to other wires keep the positions they had in the source net, so a caller copying
// between nets must translate them first, as SplitNet does.
int AddWireToNet(Schematic& doc, int net, const TNLine& wire) {
  if (!IsNetSlot(doc, net)) return -1;
  // Growing the list may move its wires in memory, which would leave the parameter dangling if it
  // referred to one of them.
  const TNLine src = wire;  // the source may be a wire of this very list
  std::vector<TNLine>& wires = doc.SchNets[net].wires;
  wires.emplace_back();
  TNLine& copy = wires.back();
  CopyNLine(copy, src);
  // Owner and index are set after CopyNLine, so the values for the new place stand whatever the
  // copy brought along.
  copy.owner = net;
  copy.index = Count(wires) - 1;
  if (copy.startKind == ekPin) AddNetPin(doc, net, copy.startRef, copy.startSub);
  if (copy.endKind == ekPin) AddNetPin(doc, net, copy.endRef, copy.endSub);
  SetWireBendFlags(copy);
  return copy.index;
}

void CommitWireToNet(Schematic& doc, int net, TNLine& wip) {
  if (!IsNetSlot(doc, net)) return;
  // The owner has to be set before the clean-up, since SimplifyNetWire returns at once for a wire
  // whose owner is not a net slot.
  wip.owner = net;
  SetWireBendFlags(wip);
  SimplifyNetWire(doc, wip);
  // Simplifying can drop or shift points, so the ends are attached again before the wire is copied
  // into the list.
  UpdateNetWireEnds(doc, wip);
  const TNLine src = wip;
  std::vector<TNLine>& wires = doc.SchNets[net].wires;
  wires.emplace_back();
  TNLine& copy = wires.back();
  CopyNLine(copy, src);
  copy.owner = net;
  copy.index = Count(wires) - 1;
  SetWireBendFlags(copy);
  // Power is marked once the wire is in the list, because the marking walks the net's stored wires
  // and would miss the caller's object.
  MarkPowerWires(doc, net);
}

void RemoveNetWire(Schematic& doc, int net, int i, bool dropPins) {
  if (!IsNetSlot(doc, net)) return;
  RemoveNetWire(doc.SchNets[net], i, dropPins);
}

void RemoveNetWire(TNet& n, int i, bool dropPins) {
  std::vector<TNLine>& wires = n.wires;
  if (i < 0 || i >= Count(wires)) return;
  if (dropPins) {
    const TNLine w = wires[i];
    if (w.startKind == ekPin) RemoveNetPin(n, w.startRef, w.startSub);
    if (w.endKind == ekPin) RemoveNetPin(n, w.endRef, w.endSub);
  }
  // A connection drawn nowhere joins its pin to the net, not to a place on the wire it names:
  // when that wire goes, it hangs on the net's first drawn wire that stays, so that the pin
  // stays with the rest of the net instead of naming whatever wire takes the freed position.
  if (!IsHiddenLinkSheet(wires[i].sheet)) {
    // The position found here is still the one before the erase; the renumbering below corrects
    // it. With i = 0 and wire 1 the first drawn one, a link is set to 1 and then lowered to 0,
    // where that wire ends up.
    int drawn = -1;
    for (int j = 0; j < Count(wires) && drawn < 0; ++j)
      if (j != i && !IsHiddenLinkSheet(wires[j].sheet) && wires[j].points.size() >= 2) drawn = j;
    if (drawn >= 0)
      for (TNLine& w : wires) {
        if (!IsHiddenLinkSheet(w.sheet)) continue;
        if (w.startKind == ekNetWire && w.startRef == i) {
          w.startRef = drawn;
          // Segments are numbered by their end point, so 1 is the first segment, which exists
          // because the chosen wire has at least two points.
          w.startSub = 1;
        }
        if (w.endKind == ekNetWire && w.endRef == i) {
          w.endRef = drawn;
          w.endSub = 1;
        }
      }
  }
  wires.erase(wires.begin() + i);
  for (int j = 0; j < Count(wires); ++j) {
    TNLine& w = wires[j];
    w.index = j;
    // References above i drop by one with the wires they name: after removing wire 2, a reference
    // to 4 becomes 3 and one to 1 stays. A reference equal to i is left alone.
    if (w.startKind == ekNetWire && w.startRef > i) --w.startRef;
    if (w.endKind == ekNetWire && w.endRef > i) --w.endRef;
  }
}

int AddNetPin(Schematic& doc, int net, std::int32_t element, std::int32_t pin) {
  if (!IsNetSlot(doc, net)) return -1;
  TNet& n = doc.SchNets[net];
  for (std::size_t i = 0; i < n.pinElements.size() && i < n.pinPositions.size(); ++i)
    if (n.pinElements[i] == element && n.pinPositions[i] == pin) return static_cast<int>(i);
  // The marks count as parallel to the pins only while the sizes agree, so this is tested before
  // the push; a list of another length is left as it is.
  const bool marks = n.pinMarks.size() == n.pinElements.size();
  n.pinElements.push_back(element);
  n.pinPositions.push_back(pin);
  if (marks) n.pinMarks.push_back(false);
  return static_cast<int>(n.pinElements.size()) - 1;
}

void RemoveNetPin(Schematic& doc, int net, std::int32_t element, std::int32_t pin) {
  if (!IsNetSlot(doc, net)) return;
  RemoveNetPin(doc.SchNets[net], element, pin);
}

void RemoveNetPin(TNet& n, std::int32_t element, std::int32_t pin) {
  for (std::size_t i = 0; i < n.pinElements.size() && i < n.pinPositions.size(); ++i) {
    if (n.pinElements[i] != element || n.pinPositions[i] != pin) continue;
    // Marks go first, because the size comparison would no longer hold once the element had been
    // erased.
    if (n.pinMarks.size() == n.pinElements.size()) n.pinMarks.erase(n.pinMarks.begin() + i);
    n.pinElements.erase(n.pinElements.begin() + i);
    n.pinPositions.erase(n.pinPositions.begin() + i);
    return;
  }
}

void RebuildNetPins(Schematic& doc, int net) {
  if (!IsNetSlot(doc, net)) return;
  // A cut hands stretches of the cut wire to wires already visited, so the list is rebuilt
  // from the start after each cut; every cut removes a wire, which bounds the passes.
  bool cut = true;
  while (cut) {
    cut = false;
    TNet& n = doc.SchNets[net];
    n.pinElements.clear();
    n.pinPositions.clear();
    // With all three lists empty their sizes agree again, so each pin added back gets a fresh
    // false mark; earlier marks are lost.
    n.pinMarks.clear();
    auto cutAt = [&](int i, bool atEnd) {
      CutNetWireEnd(doc, net, i, atEnd);
      cut = true;
    };
    for (int i = Count(n.wires) - 1; i >= 0 && !cut; --i) {
      const TNLine& w = doc.SchNets[net].wires[i];
      // CutNetWireEnd refuses a wire with fewer than two points. Asking for such a cut would set
      // the flag without removing anything, and the outer loop would not end.
      const bool cuttable = w.points.size() >= 2;
      if (w.startKind == ekPin) {
        if (PinExists(doc, w.startRef, w.startSub)) AddNetPin(doc, net, w.startRef, w.startSub);
        else if (cuttable) {
          cutAt(i, false);
          // The cut has erased at least one wire, so the references and the index of this pass no
          // longer hold; the scan must stop here and start over.
          break;
        }
      }
      const TNLine& w2 = doc.SchNets[net].wires[i];
      if (w2.endKind == ekPin) {
        if (PinExists(doc, w2.endRef, w2.endSub)) AddNetPin(doc, net, w2.endRef, w2.endSub);
        else if (cuttable) {
          cutAt(i, true);
          break;
        }
      }
      if (w2.endKind == ekBusEntry && !BusWireExists(doc, w2.endBus, w2.endRef) && cuttable) {
        cutAt(i, true);
        break;
      }
      if (w2.startKind == ekBusEntry && !BusWireExists(doc, w2.startBus, w2.startRef) &&
          cuttable) {
        cutAt(i, false);
        break;
      }
    }
  }
}

// Each wire end simply overwrites the flag, so where two wires end on one pin the later wire
// decides. A pin that no wire of this net ends on keeps its flag.
void UpdateNetPinSheetFlags(Schematic& doc, int net) {
  if (!IsNetSlot(doc, net)) return;
  auto flag = [&](std::int32_t el, std::int32_t pin, std::int32_t sheet) {
    if (el < 0 || el >= static_cast<int>(doc.SchElements.size())) return;
    TElement& e = doc.SchElements[el];
    if (pin < 0 || pin >= static_cast<int>(e.pins.size())) return;
    e.pins[pin].attached = sheet != e.sheet;
  };
  for (const TNLine& w : doc.SchNets[net].wires) {
    if (w.startKind == ekPin) flag(w.startRef, w.startSub, w.sheet);
    if (w.endKind == ekPin) flag(w.endRef, w.endSub, w.sheet);
  }
}

void DrawNetWires(const Schematic& doc, int net, TView v, const SchOptions& opt,
                  const SchMarkState& state) {
  if (!IsNetSlot(doc, net)) return;
  const TNet& n = doc.SchNets[net];
  platform::Canvas& c = *v.Canvas;
  // World width times scale: 0.75 at scale 4 gives a pen of 3.
  c.pen.width = common::RoundInt(opt.NetLineWidth * v.Scale);
  for (const TNLine& w : n.wires)
    if (w.sheet == doc.CurSheet) DrawWire(w, v, opt);
  // A pen that is not black at this point suppresses the marks, so a net drawn in another colour
  // shows its wires alone.
  if (!n.selected || !SchMarksAllowed(v, state) || c.pen.color != common::clBlack) return;
  c.pen.width = 1;
  ViewSetRGB(v, 0, 0, 255);
  // Half the side of a point mark in world units. The first term shrinks as the view is enlarged,
  // which keeps the mark from growing with the drawing: 2.6 at scale 1, 1.1 at scale 4.
  const double s = 2.0 / v.Scale + 0.6;
  for (const TNLine& w : n.wires) {
    if (w.sheet != doc.CurSheet) continue;
    for (const TWirePoint& p : w.points) ViewFrameRect(v, p.x - s, p.y - s, p.x + s, p.y + s);
  }
  ViewSetColor(v, common::clBlack);
}

void DrawNetBusLabels(const Schematic& doc, int net, TView v, const SchOptions& opt) {
  if (!IsNetSlot(doc, net)) return;
  const TNet& n = doc.SchNets[net];
  platform::Canvas& c = *v.Canvas;
  // The caller's pen colour is used for the text and put back after each label and at the end, so
  // DrawNetWires still sees it when deciding about the marks.
  const TColor entry = c.pen.color;
  c.brush.color = common::clWhite;
  c.font.color = entry;
  c.font.name = "Arial";
  for (const TNLine& w : n.wires) {
    if (w.sheet != doc.CurSheet || w.endKind != ekBusEntry || w.points.size() < 2) continue;
    // Drawing never repairs: a free or missing bus gets no label and no member.
    if (w.endBus < 0 || w.endBus >= static_cast<int>(doc.SchBuses.size())) continue;
    const TBus& bus = doc.SchBuses[w.endBus];
    if (!bus.used) continue;
    for (std::size_t m = 0; m < bus.memberNets.size(); ++m) {
      if (bus.memberNets[m] != n.index) continue;
      // The number shown is the net's place in the bus counted from 1, so reordering memberNets
      // changes the printed labels.
      const std::string text = opt.NB_NetName ? n.name : std::to_string(m + 1);
      c.font.size = ViewTextSize(v, opt.BusLabelFontSize);
      // Text is measured at the view's size and divided by the scale, giving world units like the
      // wire points it is combined with.
      const double tw = c.TextWidth(text) / v.Scale;
      const double th = c.TextHeight(text) / v.Scale;
      const TWirePoint& l = w.points.back();
      const TWirePoint& q = w.points[w.points.size() - 2];
      double x = l.x, y = l.y;
      if (Vertical(l)) {
        // The quotient is the direction from the bus back along the wire, 1 or -1; the tiny addend
        // avoids dividing by zero when both points coincide. With l.y = 100, q.y = 60 and a height
        // of 5, y becomes 95, then 92, and the text is placed at 93.
        y = l.y + th * (q.y - l.y) / std::abs(q.y - l.y + 0.000001);
        y -= l.y < q.y ? 2.8 : 3.0;
      } else {
        // The label lies on the wire's side of the bus. For a wire coming from the left, l.x = 100
        // and a width of 12 give 81; for one from the right, l.x = 40 gives 43. Both get 1 more
        // when drawn.
        x = l.x > q.x ? l.x - tw - 7.0 : l.x + 3.0;
      }
      ViewText(v, 0, text, x + 1.0, y + 1.0, opt.BusLabelFontSize);
      c.pen.color = entry;
    }
  }
  c.pen.color = entry;
}

void DrawNetWithLabels(const Schematic& doc, int net, TView v, const SchOptions& opt,
                       const SchMarkState& state) {
  DrawNetBusLabels(doc, net, v, opt);
  DrawNetWires(doc, net, v, opt, state);
  ViewSetColor(v, common::clBlack);
}

void MoveNetWires(Schematic& doc, int net, double dx, double dy) {
  if (!IsNetSlot(doc, net)) return;
  for (TNLine& w : doc.SchNets[net].wires)
    if (w.sheet == doc.CurSheet) MoveWire(w, dx, dy);
}

bool NetHitTest(Schematic& doc, int net, double x, double y, double mainScale,
                const SchOptions& opt) {
  if (!IsNetSlot(doc, net)) return false;
  TNet& n = doc.SchNets[net];
  // The reach is 3 units of the main view's screen plus half the line: at scale 2 and width 0.75
  // it is 1.5 + 0.375 = 1.875 world units.
  const double tol = 3.0 / mainScale + opt.NetLineWidth / 2.0;
  for (int i = Count(n.wires) - 1; i >= 0; --i) {
    const TNLine& w = n.wires[i];
    if (w.sheet != doc.CurSheet) continue;
    const int k = WireSegmentNear(w, x, y, tol, mainScale);
    // Zero means no segment was near; a hit is the number of the segment's end point. On a
    // complete miss the net's earlier current wire and point stay.
    if (k == 0) continue;
    n.currentWire = i;
    n.currentPoint = k;
    return true;
  }
  return false;
}

bool NetOnCurrentSheet(const Schematic& doc, int net) {
  if (!IsNetSlot(doc, net)) return false;
  for (const TNLine& w : doc.SchNets[net].wires)
    if (w.sheet == doc.CurSheet) return true;
  return false;
}

void SetNetBendFlags(Schematic& doc, int net) {
  if (!IsNetSlot(doc, net)) return;
  for (TNLine& w : doc.SchNets[net].wires) SetWireBendFlags(w);
}

// MergeWirePoints does the merging and consults two callbacks: keep protects a point, merged
// reports a removal so that wires attached to this one can be renumbered. Ends are squared
// afterwards, on the final points.
void SimplifyNetWire(Schematic& doc, TNLine& w) {
  if (w.points.empty() || !IsNetSlot(doc, w.owner)) return;
  TNet& n = doc.SchNets[w.owner];
  // A wire in progress may carry an index that belongs to another stored wire, so the address is
  // compared too. Without that, attachments to the wrong wire would be shifted.
  const bool inList = w.index >= 0 && w.index < Count(n.wires) && &n.wires[w.index] == &w;
  // The callbacks need the points and the last index as they were before merging, while w.points
  // changes under them.
  const std::vector<TWirePoint> p = w.points;
  const int h = static_cast<int>(p.size()) - 1;
  bool endMerged = false;
  // A first or last segment that meets the joined wire in a different direction is kept, as
  // merging it away would lose the turn at the junction.
  auto keep = [&](int k) {
    std::int32_t jf = 0;
    if (k == 1 && w.startKind == ekNetWire && JoinedPointFlags(doc, w, false, jf))
      if (p[1].flags != jf) return true;
    return k == h && (w.endKind == ekNetWire || w.endKind == ekBusEntry) &&
           JoinedPointFlags(doc, w, true, jf) && p[h].flags != jf;
  };
  auto merged = [&](int k, int count) {
    if (k == h && w.endKind == ekNetWire) endMerged = true;
    if (!inList) return;
    for (TNLine& o : n.wires) {
      // Attachments at or beyond the removed point move down one segment: for k = 3 and count = 0,
      // segment 4 becomes 3 and segment 2 stays. Segment 1 is the lowest valid number and is not
      // reduced.
      if (o.startKind == ekNetWire && o.startRef == w.index && o.startSub >= k - count &&
          o.startSub > 1)
        --o.startSub;
      if (o.endKind == ekNetWire && o.endRef == w.index && o.endSub >= k - count &&
          o.endSub > 1)
        --o.endSub;
    }
  };
  MergeWirePoints(w, keep, merged);
  SquareJoinedEnds(doc, w, ekNetWire, InsertNetWirePoint);
  // This call moves no segment; it adds pin stubs on the net's current wire, which need not be w,
  // and re-attaches the ends of all the net's wires.
  if (endMerged) MoveNetSegment(doc, w.owner, false, 0.0, 0.0);
}

void MoveNetSegment(Schematic& doc, int net, bool move, double x, double y) {
  if (!IsNetSlot(doc, net)) return;
  TNet& n = doc.SchNets[net];
  if (n.wires.empty()) return;
  n.currentWire = std::clamp<std::int32_t>(n.currentWire, 0, Count(n.wires) - 1);
  TNLine& w = n.wires[n.currentWire];
  if (w.points.size() >= 2) {
    if (n.currentPoint < 2 && w.startKind == ekPin) {
      // The pin's point is doubled to form a stub of zero length, turned the other way by the flag
      // one higher, and the drag then stretches it. A wire (0,0) to (50,0) with pins at both ends,
      // dragged to y = 20, becomes (0,0), (0,20), (50,20), (50,0).
      w.points[0].flags = w.points[1].flags + 1;
      const TWirePoint q = w.points[0];
      InsertNetWirePoint(doc, w, 0, -1, q.x, q.y);
      // The new point in front shifts the segment being dragged up by one.
      ++n.currentPoint;
    }
    const int h = static_cast<int>(w.points.size()) - 1;
    if (n.currentPoint == h && w.endKind == ekPin) {
      const TWirePoint q = w.points[h];
      InsertNetWirePoint(doc, w, h + 1, q.flags + 1, q.x, q.y);
    }
    const int k = n.currentPoint;
    if (move && k >= 1 && k < static_cast<int>(w.points.size())) {
      // Both ends of the segment get the same coordinate, so it stays straight while its
      // neighbours grow or shrink.
      if (Vertical(w.points[k])) w.points[k].x = w.points[k - 1].x = x;
      else w.points[k].y = w.points[k - 1].y = y;
    }
  }
  ReattachNetWires(doc, net);
}

// The joints on the current wire are parted at the cut. On each side one attached wire, if there
// is any, takes over the points between its joint and the far end together with that end's
// attachment; what lies between the two joints disappears with the old wire.
void DeleteNetLine(Schematic& doc, int net, double x, double y) {
  if (!IsNetSlot(doc, net)) return;
  std::vector<TNLine>& wires = doc.SchNets[net].wires;
  const int si = doc.SchNets[net].currentWire;
  if (si < 0 || si >= Count(wires) || wires[si].points.size() < 2) return;
  const std::vector<TWirePoint> p = wires[si].points;
  const int h = static_cast<int>(p.size()) - 1;
  const int s = doc.SchNets[net].currentPoint;
  if (s < 1 || s > h) return;
  const EndAttachment sStart = StartOf(wires[si]);
  const EndAttachment sEnd = EndOf(wires[si]);
  const TCutJoints parts = PartJointsAtCut(wires, si, ekNetWire, s, x, y);

  // First part.
  if (parts.before < 0) {
    // No wire is attached on this side, so the whole piece up to the start goes, and its pin
    // leaves the net with it.
    if (sStart.kind == ekPin) RemoveNetPin(doc, net, sStart.ref, sStart.sub);
  } else {
    const TCutJoint& b = parts.first[parts.before];
    TNLine& bw = wires[b.wire];
    const int bs = b.sub;
    if (!b.atEnd) {
      // The wire starts at the joint, so the cut wire's leading points go in front of it in the
      // same order. With bs = 2 it begins p[0], p[1], joint, and segment numbers carry over
      // unchanged.
      for (int k = 0; k < bs; ++k) InsertNetWirePoint(doc, bw, k, p[k].flags, p[k].x, p[k].y);
      SetStart(bw, sStart);
      bw.points[bs].flags = p[bs].flags;
      RepointJoints(wires, parts.first, si, ekNetWire, b.wire, [](std::int32_t sub) { return sub; });
    } else {
      // Here the points are appended backwards. A point's flags describe the segment arriving at
      // it, so in reverse each point takes the flags of its former successor. With last = 5, old
      // segment 1 becomes 5 and segment 2 becomes 4.
      for (int k = bs - 1; k >= 0; --k) AddWirePoint(bw, p[k + 1].flags, p[k].x, p[k].y);
      SetEnd(bw, sStart);
      const int last = static_cast<int>(bw.points.size()) - 1;
      RepointJoints(wires, parts.first, si, ekNetWire, b.wire,
                    [last](std::int32_t sub) { return last + 1 - sub; });
    }
  }
  // Second part.
  if (parts.after < 0) {
    if (sEnd.kind == ekPin) RemoveNetPin(doc, net, sEnd.ref, sEnd.sub);
  } else {
    const TCutJoint& c = parts.second[parts.after];
    TNLine& cw = wires[c.wire];
    const int cs = c.sub;
    if (!c.atEnd) {
      // The tail goes in front in reverse, so the old first point becomes the end of a segment and
      // needs flags. With h = 4, old segment 4 becomes 1 and segment 3 becomes 2.
      cw.points[0].flags = p[cs].flags;
      for (int k = cs; k <= h - 1; ++k)
        InsertNetWirePoint(doc, cw, 0, p[k + 1].flags, p[k].x, p[k].y);
      InsertNetWirePoint(doc, cw, 0, -1, p[h].x, p[h].y);
      SetStart(cw, sEnd);
      RepointJoints(wires, parts.second, si, ekNetWire, c.wire,
                    [h](std::int32_t sub) { return h - sub + 1; });
    } else {
      for (int k = cs; k <= h; ++k) AddWirePoint(cw, p[k].flags, p[k].x, p[k].y);
      SetEnd(cw, sEnd);
      // The tail keeps its direction, so numbers move by a constant. A wire of 3 points taking
      // over p[2] to p[4] ends at index 5, the shift is 1, and old segment 2 becomes 3.
      const int shift = static_cast<int>(cw.points.size()) - 1 - h;
      RepointJoints(wires, parts.second, si, ekNetWire, c.wire,
                    [shift](std::int32_t sub) { return sub + shift; });
    }
  }
  // The old wire goes last, because the joint records name wires by their positions before the
  // removal. Pins are not dropped here: they were removed above or passed on to another wire.
  RemoveNetWire(doc, net, si, false);

  // A wire left between two buses has no junction to stay with.
  for (int j = Count(doc.SchNets[net].wires) - 1; j >= 0; --j) {
    std::vector<TNLine>& ws = doc.SchNets[net].wires;
    // The nested cut below can remove more than one wire, so j may already lie past the end of the
    // list.
    if (j >= Count(ws) || ws[j].startKind != ekBusEntry) continue;
    ReverseWire(doc, ws[j]);
    // If the wire still starts on a bus after being reversed, both its ends are on buses, and it
    // is cut away from its first point. Each nested call removes a wire, so the recursion ends.
    if (ws[j].startKind != ekBusEntry || ws[j].points.size() < 2) continue;
    doc.SchNets[net].currentWire = j;
    doc.SchNets[net].currentPoint = 1;
    const TWirePoint q = ws[j].points[0];
    DeleteNetLine(doc, net, q.x, q.y);
  }
  // A wire that took over a piece may now be named by wires of lower index, so the order is
  // restored before the ends are worked out.
  OrderNetWires(doc, net);
  ReattachNetWires(doc, net);
  UpdateNetPinSheetFlags(doc, net);
}

void CutNetWireEnd(Schematic& doc, int net, int i, bool atEnd) {
  if (!IsNetSlot(doc, net)) return;
  TNet& n = doc.SchNets[net];
  if (i < 0 || i >= Count(n.wires) || n.wires[i].points.size() < 2) return;
  const TNLine& w = n.wires[i];
  n.currentWire = i;
  // Choosing the outermost segment and its end point leaves no segment beyond the cut, so the
  // stretch removed runs from that end to the nearest junction, or takes the whole wire if there
  // is none.
  n.currentPoint = atEnd ? static_cast<int>(w.points.size()) - 1 : 1;
  const TWirePoint p = atEnd ? w.points.back() : w.points.front();
  DeleteNetLine(doc, net, p.x, p.y);
}

void SplitNet(Schematic& doc, int net, const SchOptions& opt) {
  if (!IsNetSlot(doc, net)) return;
  std::vector<std::int32_t> sets;
  {
    // This reference lives only in the inner block: NewNet below may enlarge SchNets and move the
    // nets, which is why the later code fetches the list again.
    const std::vector<TNLine>& wires = doc.SchNets[net].wires;
    for (const TNLine& w : wires)
      if (std::find(sets.begin(), sets.end(), w.set) == sets.end()) sets.push_back(w.set);
    if (sets.size() < 2) return;
    // Each part must hold its own attachments: an end of kind 1 names an earlier wire of the
    // same part. Otherwise the parts cannot be moved apart whole, and the net stays as it is.
    for (int i = 0; i < Count(wires); ++i) {
      const TNLine& w = wires[i];
      for (int e = 0; e < 2; ++e) {
        if ((e == 0 ? w.startKind : w.endKind) != ekNetWire) continue;
        const std::int32_t ref = e == 0 ? w.startRef : w.endRef;
        if (ref < 0 || ref >= i || wires[ref].set != w.set) return;
      }
    }
  }
  // The part of wire 0 stays in this net; the others move in the order in which their set numbers
  // first appear.
  const std::int32_t keep = sets.front();
  for (std::size_t si = 1; si < sets.size(); ++si) {
    const int nn = NewNet(doc, opt);
    for (int j = 0; j < Count(doc.SchNets[net].wires); ++j) {
      if (doc.SchNets[net].wires[j].set != sets[si]) continue;
      const TNLine copy = doc.SchNets[net].wires[j];
      // Appending in list order keeps attached wires after the ones they name. If wires 1 and 3
      // form a part and 3 hangs on 1, wire 1 is copied to 0, the reference in 3 becomes 0, and 3
      // is copied to 1.
      const int at = AddWireToNet(doc, nn, copy);
      std::vector<TNLine>& old = doc.SchNets[net].wires;
      for (int k = j + 1; k < Count(old); ++k) {
        TNLine& w = old[k];
        // The new position is not above j, so a translated reference cannot match a later j and be
        // translated twice for the same part.
        if (w.startKind == ekNetWire && w.startRef == j) w.startRef = at;
        if (w.endKind == ekNetWire && w.endRef == j) w.endRef = at;
      }
      for (int e = 0; e < 2; ++e) {
        if ((e == 0 ? copy.startKind : copy.endKind) != ekBusEntry) continue;
        const std::int32_t bus = e == 0 ? copy.startBus : copy.endBus;
        if (bus < 0 || bus >= static_cast<int>(doc.SchBuses.size())) continue;
        // A bus lists its members by net slot, so the entry has to follow the part whose wire ends
        // on that bus.
        for (std::int32_t& m : doc.SchBuses[bus].memberNets)
          if (m == net) m = nn;
      }
    }
  }
  // The copies are complete, so the originals can go. Counting down means each removal shifts only
  // wires already examined.
  for (int j = Count(doc.SchNets[net].wires) - 1; j >= 0; --j)
    if (doc.SchNets[net].wires[j].set != keep) RemoveNetWire(doc, net, j, true);
}

void SwapNetWires(Schematic& doc, int net, int a, int b) {
  if (!IsNetSlot(doc, net)) return;
  std::vector<TNLine>& wires = doc.SchNets[net].wires;
  if (a < 0 || b < 0 || a >= Count(wires) || b >= Count(wires) || a == b) return;
  std::swap(wires[a], wires[b]);
  wires[a].index = a;
  wires[b].index = b;
  auto swapRef = [&](std::int32_t kind, std::int32_t& ref) {
    if (kind != ekNetWire) return;
    // The else keeps a reference just changed from a to b from being changed back.
    if (ref == a) ref = b;
    else if (ref == b) ref = a;
  };
  for (TNLine& w : wires) {
    swapRef(w.startKind, w.startRef);
    swapRef(w.endKind, w.endRef);
  }
}

void OrderNetWires(Schematic& doc, int net) {
  if (!IsNetSlot(doc, net)) return;
  // The ordering works through callbacks, so each exchange passes through SwapNetWires, which
  // updates indexes and references before the list is read again.
  OrderWireList([&]() -> const std::vector<TNLine>& { return doc.SchNets[net].wires; },
                ekNetWire, [&](int a, int b) { SwapNetWires(doc, net, a, b); });
}

void DeleteNetOnSheet(Schematic& doc, int net) {
  if (!IsNetSlot(doc, net)) return;
  for (int i = Count(doc.SchNets[net].wires) - 1; i >= 0; --i)
    if (doc.SchNets[net].wires[i].sheet == doc.CurSheet) RemoveNetWire(doc, net, i, true);
  // A connection drawn nowhere may now hang on a later wire.
  OrderNetWires(doc, net);
}

namespace {

// Looks one step, from a wire to those its own ends name, not to wires hanging on it. The flag is
// a parameter so that power and visited marks can spread by the same test.
bool AttachedToFlagged(const std::vector<TNLine>& wires, const TNLine& w,
                       bool TNLine::*flag) {
  auto on = [&](std::int32_t kind, std::int32_t ref) {
    return kind == ekNetWire && ref >= 0 && ref < Count(wires) && wires[ref].*flag;
  };
  return on(w.startKind, w.startRef) || on(w.endKind, w.endRef);
}

}  // namespace

// Flags are set here but not cleared; a wire that has lost its power part keeps the flag until
// SetConnectedWiresPower or other code resets it.
void MarkPowerWires(Schematic& doc, int net) {
  if (!IsNetSlot(doc, net)) return;
  std::vector<TNLine>& wires = doc.SchNets[net].wires;
  auto onPower = [&](std::int32_t kind, std::int32_t el) {
    return kind == ekPin && el >= 0 && el < static_cast<int>(doc.SchElements.size()) &&
           doc.SchElements[el].partType == 1;
  };
  bool changed = true;
  // Passes repeat until nothing spreads. With wire 0 on a power part, 1 on 0 and 2 on 1, the first
  // pass marks all three and the second finds no change and ends the loop.
  while (changed) {
    changed = false;
    for (TNLine& w : wires) {
      if (onPower(w.startKind, w.startRef) || onPower(w.endKind, w.endRef)) w.power = true;
      if (!w.power && AttachedToFlagged(wires, w, &TNLine::power)) {
        w.power = true;
        changed = true;
      }
    }
  }
}

void SetConnectedWiresPower(Schematic& doc, int net, bool value) {
  if (!IsNetSlot(doc, net)) return;
  std::vector<TNLine>& wires = doc.SchNets[net].wires;
  const int cur = doc.SchNets[net].currentWire;
  if (cur < 0 || cur >= Count(wires)) return;
  // A separate mark is needed because value may be false, so the power flag cannot tell which
  // wires have been reached. Marks from an earlier run would spread the value to unrelated wires.
  for (TNLine& w : wires) w.visited = false;
  wires[cur].visited = true;
  wires[cur].power = value;
  bool changed = true;
  while (changed) {
    changed = false;
    for (TNLine& w : wires) {
      // Each wire is taken at most once, so the loop ends even if attachments form a ring.
      if (w.visited || !AttachedToFlagged(wires, w, &TNLine::visited)) continue;
      w.power = value;
      w.visited = true;
      changed = true;
    }
  }
}

}  // namespace rozararez
