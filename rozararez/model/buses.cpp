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

bool BusOk(const Schematic& doc, int bus) {
  return bus >= 0 && bus < static_cast<int>(doc.SchBuses.size());
}

int Count(const std::vector<TNLine>& wires) { return static_cast<int>(wires.size()); }

bool Vertical(const TWirePoint& p) { return (p.flags & 1) != 0; }

void ReattachAll(Schematic& doc, int bus) {
  for (int i = 0; i < Count(doc.SchBuses[bus].wires); ++i)
    UpdateBusWireEnds(doc, doc.SchBuses[bus].wires[i]);
}

// Calls f(wire, atEnd) for every end of kind 3 on the bus among the wires of every net.
template <class F>
void ForEachEntry(Schematic& doc, std::int32_t bus, bool starts, F f) {
  for (TNet& n : doc.SchNets) {
    for (TNLine& w : n.wires) {
      if (starts && w.startKind == ekBusEntry && w.startBus == bus) f(w, false);
      if (w.endKind == ekBusEntry && w.endBus == bus) f(w, true);
    }
  }
}

}  // namespace

int NewBus(Schematic& doc, const SchOptions& opt) {
  const int slot = TakeSlot(doc.SchBuses);
  CreateBus(doc, slot, opt);
  return slot;
}

void CreateBus(Schematic& doc, int slot, const SchOptions& opt) {
  if (!BusOk(doc, slot)) return;
  std::string name = UniqueBusName(doc, opt.BusWord + " " + std::to_string(slot), opt);
  TBus& b = doc.SchBuses[slot];
  b.used = true;
  b.selected = false;
  b.currentWire = b.currentPoint = -1;
  b.group = -1;
  b.index = slot;
  b.wires.clear();
  b.memberNets.clear();
  b.memberMarks.clear();
  b.name = std::move(name);
}

void ClearBus(TBus& bus) {
  bus.used = bus.selected = false;
  bus.wires.clear();
  bus.memberNets.clear();
  bus.memberMarks.clear();
}

void DrawBusWires(const Schematic& doc, int bus, TView v, const SchOptions& opt,
                  const SchMarkState& state) {
  if (!BusOk(doc, bus)) return;
  const TBus& b = doc.SchBuses[bus];
  platform::Canvas& c = *v.Canvas;
  c.pen.width = common::RoundInt(opt.BusLineWidth * v.Scale);
  const bool own = c.pen.color == common::clBlack;
  if (own) ViewSetRGB(v, 0, 0, 255);
  for (const TNLine& w : b.wires)
    if (w.sheet == doc.CurSheet) DrawWire(w, v, opt);
  if (b.selected && own && SchMarksAllowed(v, state)) {
    c.pen.width = 1;
    ViewSetRGB(v, 0, 0, 255);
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
  if (!BusOk(doc, bus)) return;
  DrawBusWires(doc, bus, v, opt, state);
  ViewSetColor(v, common::clBlack);
  auto port = [&](std::int32_t kind, std::int32_t ref) {
    if (kind != ekPort || ref < 0 || ref >= static_cast<int>(doc.SchPorts.size())) return;
    if (doc.SchPorts[ref].used) DrawPort(doc.SchPorts[ref], v, doc.CurSheet, state);
  };
  for (const TNLine& w : doc.SchBuses[bus].wires) {
    port(w.startKind, w.startRef);
    port(w.endKind, w.endRef);
  }
}

int AppendBusWire(Schematic& doc, int bus, const TNLine& wire) {
  if (!BusOk(doc, bus)) return -1;
  const TNLine src = wire;  // the source may be a wire of this very list
  std::vector<TNLine>& wires = doc.SchBuses[bus].wires;
  wires.emplace_back();
  TNLine& copy = wires.back();
  CopyNLine(copy, src);
  copy.owner = bus;
  copy.index = Count(wires) - 1;
  SetWireBendFlags(copy);
  return copy.index;
}

void CommitWireToBus(Schematic& doc, int bus, TNLine& wip) {
  if (!BusOk(doc, bus)) return;
  wip.owner = bus;
  SetWireBendFlags(wip);
  SimplifyBusWire(doc, wip);
  UpdateBusWireEnds(doc, wip);
  AppendBusWire(doc, bus, wip);
}

void RemoveBusWire(Schematic& doc, int bus, int i, bool renumberEntries) {
  if (!BusOk(doc, bus)) return;
  std::vector<TNLine>& wires = doc.SchBuses[bus].wires;
  if (i < 0 || i >= Count(wires)) return;
  wires.erase(wires.begin() + i);
  for (int k = 0; k < Count(wires); ++k) {
    TNLine& w = wires[k];
    w.index = k;
    if (w.startKind == ekBusWire && w.startRef > i) --w.startRef;
    if (w.endKind == ekBusWire && w.endRef > i) --w.endRef;
  }
  if (!renumberEntries) return;
  // Every net's entries, members or not yet: none may be left naming another wire.
  ForEachEntry(doc, bus, false, [&](TNLine& w, bool) {
    if (w.endRef > i) --w.endRef;
  });
}

void SwapBusWires(Schematic& doc, int bus, int a, int b) {
  if (!BusOk(doc, bus)) return;
  std::vector<TNLine>& wires = doc.SchBuses[bus].wires;
  if (a < 0 || b < 0 || a >= Count(wires) || b >= Count(wires) || a == b) return;
  std::swap(wires[a], wires[b]);
  wires[a].index = a;
  wires[b].index = b;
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
  if (!BusOk(doc, bus)) return;
  for (int pass = 0; pass < 101; ++pass) {
    bool swapped = false;
    const int count = Count(doc.SchBuses[bus].wires);
    for (int j = 0; j < count; ++j) {
      const TNLine& w = doc.SchBuses[bus].wires[j];
      if (w.startKind == ekBusWire && j < w.startRef && w.startRef < count) {
        SwapBusWires(doc, bus, j, w.startRef);
        swapped = true;
      }
      const TNLine& v = doc.SchBuses[bus].wires[j];
      if (v.endKind == ekBusWire && j < v.endRef && v.endRef < count) {
        SwapBusWires(doc, bus, j, v.endRef);
        swapped = true;
      }
    }
    if (!swapped) return;
  }
}

void PruneBusMembers(Schematic& doc, int bus) {
  if (!BusOk(doc, bus)) return;
  TBus& b = doc.SchBuses[bus];
  for (int m = static_cast<int>(b.memberNets.size()) - 1; m >= 0; --m) {
    const std::int32_t n = b.memberNets[m];
    bool enters = false;
    if (n >= 0 && n < static_cast<int>(doc.SchNets.size()) && doc.SchNets[n].used) {
      const TNet& net = doc.SchNets[n];
      enters = std::any_of(net.wires.begin(), net.wires.end(), [&](const TNLine& w) {
        return w.endKind == ekBusEntry && w.endBus == b.index;
      });
    }
    if (!enters) DeleteBusMemberAt(b, m);
  }
}

void MoveBusWires(Schematic& doc, int bus, double dx, double dy) {
  if (!BusOk(doc, bus)) return;
  for (TNLine& w : doc.SchBuses[bus].wires)
    if (w.sheet == doc.CurSheet) MoveWire(w, dx, dy);
}

bool BusHitTest(Schematic& doc, int bus, double x, double y, double mainScale,
                const SchOptions& opt) {
  if (!BusOk(doc, bus)) return false;
  TBus& b = doc.SchBuses[bus];
  const double tol = 4.0 / mainScale + opt.BusLineWidth / 2.0;
  for (int i = 0; i < Count(b.wires); ++i) {
    const TNLine& w = b.wires[i];
    if (w.sheet != doc.CurSheet) continue;
    for (std::size_t k = 1; k < w.points.size(); ++k) {
      const TWirePoint& p = w.points[k - 1];
      const TWirePoint& q = w.points[k];
      if (!PointNearSegment(x, y, p.x, p.y, q.x, q.y, tol, mainScale)) continue;
      b.currentWire = i;
      b.currentPoint = static_cast<int>(k);
      return true;
    }
  }
  return false;
}

bool BusOnCurrentSheet(const Schematic& doc, int bus) {
  if (!BusOk(doc, bus)) return false;
  for (const TNLine& w : doc.SchBuses[bus].wires)
    if (w.sheet == doc.CurSheet) return true;
  return false;
}

void SetBusBendFlags(Schematic& doc, int bus) {
  if (!BusOk(doc, bus)) return;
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
  if (!BusOk(doc, bus)) return;
  for (TNLine& w : doc.SchBuses[bus].wires) {
    for (std::size_t k = 1; k < w.points.size(); ++k) {
      TWirePoint& p = w.points[k];
      const TWirePoint& q = w.points[k - 1];
      if (std::abs(p.x - q.x) > std::abs(p.y - q.y)) p.y = q.y;
      else p.x = q.x;
    }
  }
}

void MoveBusSegment(Schematic& doc, int bus, double x, double y, std::int32_t hoverBusEnd) {
  if (!BusOk(doc, bus)) return;
  TBus& b = doc.SchBuses[bus];
  if (b.currentWire < 0 || b.currentWire >= Count(b.wires)) return;
  TNLine& w = b.wires[b.currentWire];
  const int k = b.currentPoint;
  if (k < 1 || k >= static_cast<int>(w.points.size())) return;
  const bool vertical = Vertical(w.points[k]);
  if (hoverBusEnd == -1) {
    if (vertical) w.points[k - 1].x = w.points[k].x = x;
    else w.points[k - 1].y = w.points[k].y = y;
  } else if (hoverBusEnd == 0 || hoverBusEnd == static_cast<int>(w.points.size()) - 1) {
    if (vertical) w.points[hoverBusEnd].y = y;
    else w.points[hoverBusEnd].x = x;
  }
  ReattachAll(doc, bus);
}

namespace {

bool JoinedBusFlags(const Schematic& doc, const TNLine& w, bool atEnd, std::int32_t& flags) {
  const TNLine* t = JoinedWire(doc, w, atEnd);
  if (t == nullptr) return false;
  const std::int32_t sub = atEnd ? w.endSub : w.startSub;
  if (sub < 1 || sub >= static_cast<int>(t->points.size())) return false;
  flags = t->points[sub].flags;
  return true;
}

std::int32_t Perpendicular(std::int32_t flags) {
  const std::int32_t f = flags + 1;
  return f > 1 ? f - 2 : f;
}

}  // namespace

void SimplifyBusWire(Schematic& doc, TNLine& w) {
  if (w.points.empty() || !BusOk(doc, w.owner)) return;
  const int bus = w.owner;
  const bool inList = w.index >= 0 && w.index < Count(doc.SchBuses[bus].wires) &&
                      &doc.SchBuses[bus].wires[w.index] == &w;
  const std::vector<TWirePoint> p = w.points;
  const int h = static_cast<int>(p.size()) - 1;
  std::vector<TWirePoint> out{p[0]};
  std::int32_t last = -1;
  int merged = 0;
  auto lower = [&](std::int32_t& sub, int k) {
    if (sub >= k - merged && sub > 1) --sub;
  };
  for (int k = 1; k <= h; ++k) {
    const bool keep = PointDistance(p[k - 1].x, p[k - 1].y, p[k].x, p[k].y) > 2.0 ||
                      (k == h && out.size() < 2) || (k == 1 && w.startKind == ekBusWire) ||
                      (k == h && w.endKind == ekBusWire);
    if (p[k].flags != last && keep) {
      out.push_back(p[k]);
      last = p[k].flags;
      continue;
    }
    out.back() = p[k];
    if (inList) {
      for (TNLine& o : doc.SchBuses[bus].wires) {
        if (o.startKind == ekBusWire && o.startRef == w.index) lower(o.startSub, k);
        if (o.endKind == ekBusWire && o.endRef == w.index) lower(o.endSub, k);
      }
      for (std::int32_t m : doc.SchBuses[bus].memberNets) {
        if (m < 0 || m >= static_cast<int>(doc.SchNets.size())) continue;
        for (TNLine& o : doc.SchNets[m].wires)
          if (o.endKind == ekBusEntry && o.endBus == bus && o.endRef == w.index)
            lower(o.endSub, k);
      }
    }
    ++merged;
  }
  w.points = std::move(out);
  SetWireBendFlags(w);
  std::int32_t jf = 0;
  if (w.points.size() >= 2 && w.startKind == ekBusWire && JoinedBusFlags(doc, w, false, jf)) {
    if (w.points[1].flags == jf) {
      const TWirePoint q = w.points[1];
      InsertBusWirePoint(doc, w, 1, q.flags + 1, q.x, q.y);
    }
    w.points[1].flags = Perpendicular(jf);
  }
  if (w.points.size() >= 2 && w.endKind == ekBusWire && JoinedBusFlags(doc, w, true, jf)) {
    if (w.points.back().flags == jf) {
      const TWirePoint q = w.points.back();
      AddWirePoint(w, q.flags + 1, q.x, q.y);
    }
    w.points.back().flags = Perpendicular(jf);
  }
}

void SplitBus(Schematic& doc, int bus, const SchOptions& opt) {
  if (!BusOk(doc, bus)) return;
  std::vector<std::int32_t> sets;
  for (const TNLine& w : doc.SchBuses[bus].wires)
    if (std::find(sets.begin(), sets.end(), w.set) == sets.end()) sets.push_back(w.set);
  if (sets.size() < 2) return;
  for (std::size_t si = 1; si < sets.size(); ++si) {
    const int nb = NewBus(doc, opt);
    for (int j = 0; j < Count(doc.SchBuses[bus].wires); ++j) {
      if (doc.SchBuses[bus].wires[j].set != sets[si]) continue;
      const TNLine copy = doc.SchBuses[bus].wires[j];
      const int at = AppendBusWire(doc, nb, copy);
      std::vector<TNLine>& old = doc.SchBuses[bus].wires;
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
        if (moved) AddBusMember(doc, nb, m);
      }
    }
  }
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

// A joint on the wire being cut: a bus wire's end of kind 2 on it.
struct Joint {
  int wire = -1;
  bool atEnd = false;
  int sub = 0;
  TWirePoint at;
};

// Cuts the entry segment of every net wire whose end sits on wire `ref` of the bus.
void CutEntriesOn(Schematic& doc, int bus, int ref) {
  for (int n = 0; n < static_cast<int>(doc.SchNets.size()); ++n) {
    bool cut = true;
    while (cut) {
      cut = false;
      std::vector<TNLine>& ws = doc.SchNets[n].wires;
      for (int i = Count(ws) - 1; i >= 0; --i) {
        const TNLine& w = ws[i];
        if (w.endKind != ekBusEntry || w.endBus != bus || w.endRef != ref) continue;
        if (w.points.size() < 2) continue;
        doc.SchNets[n].currentWire = i;
        doc.SchNets[n].currentPoint = static_cast<int>(w.points.size()) - 1;
        const TWirePoint q = w.points.back();
        DeleteNetLine(doc, n, q.x, q.y);
        cut = true;
        break;
      }
    }
  }
}

}  // namespace

void DeleteBusLine(Schematic& doc, int bus, double x, double y) {
  if (!BusOk(doc, bus)) return;
  const int si = doc.SchBuses[bus].currentWire;
  {
    const std::vector<TNLine>& wires = doc.SchBuses[bus].wires;
    if (si < 0 || si >= Count(wires) || wires[si].points.size() < 2) return;
  }
  const std::vector<TWirePoint> p = doc.SchBuses[bus].wires[si].points;
  const int last = static_cast<int>(p.size()) - 1;
  const int K = doc.SchBuses[bus].currentPoint;
  if (K < 1 || K > last) return;
  const TNLine sCopy = doc.SchBuses[bus].wires[si];

  for (TNLine& w : doc.SchBuses[bus].wires) w.set = -1;
  // Every joint falls in one part: one exactly at the cut goes with the first, so that no
  // attachment is left naming the removed wire.
  std::vector<Joint> first, second;
  const double cutToK = PointDistance(x, y, p[K].x, p[K].y);
  {
    std::vector<TNLine>& wires = doc.SchBuses[bus].wires;
    for (int i = 0; i < Count(wires); ++i) {
      if (i == si) continue;
      TNLine& w = wires[i];
      for (int e = 0; e < 2; ++e) {
        const bool atEnd = e == 1;
        if ((atEnd ? w.endKind : w.startKind) != ekBusWire) continue;
        if ((atEnd ? w.endRef : w.startRef) != si) continue;
        std::int32_t& sub = atEnd ? w.endSub : w.startSub;
        sub = std::clamp<std::int32_t>(sub, 1, last);
        const Joint j{i, atEnd, sub, atEnd ? w.points.back() : w.points.front()};
        const bool inSecond =
            sub > K || (sub == K && PointDistance(j.at.x, j.at.y, p[K].x, p[K].y) < cutToK);
        (inSecond ? second : first).push_back(j);
        w.set = inSecond ? 2 : 1;
      }
    }
  }
  const Joint* h = nullptr;
  for (const Joint& j : first) {
    if (h == nullptr || j.sub > h->sub) h = &j;
    else if (j.sub == h->sub &&
             PointDistance(j.at.x, j.at.y, p[h->sub - 1].x, p[h->sub - 1].y) >
                 PointDistance(h->at.x, h->at.y, p[h->sub - 1].x, p[h->sub - 1].y))
      h = &j;
  }
  const Joint* e = nullptr;
  for (const Joint& j : second) {
    if (e == nullptr || j.sub < e->sub) e = &j;
    else if (j.sub == e->sub &&
             PointDistance(j.at.x, j.at.y, p[e->sub].x, p[e->sub].y) >
                 PointDistance(e->at.x, e->at.y, p[e->sub].x, p[e->sub].y))
      e = &j;
  }
  const int m = h != nullptr ? h->sub : -1;
  const int t = e != nullptr ? e->sub : last + 1;

  // Bus entries on the wire: kept with the part they sit on, or cut. An entry right at a
  // joint sits on the kept stretch.
  struct Entry {
    int net, wire, side;
  };
  std::vector<Entry> entries;
  for (int n = 0; n < static_cast<int>(doc.SchNets.size()); ++n) {
    std::vector<TNLine>& ws = doc.SchNets[n].wires;
    for (int i = 0; i < Count(ws); ++i) {
      TNLine& w = ws[i];
      if (w.endKind != ekBusEntry || w.endBus != bus || w.endRef != si) continue;
      const int j = w.endSub;
      const TWirePoint& J = w.points.empty() ? TWirePoint{} : w.points.back();
      int side = 0;
      if (j < m) side = 1;
      else if (j > t) side = 2;
      else if (h != nullptr && j == m &&
               PointDistance(J.x, J.y, p[m - 1].x, p[m - 1].y) <=
                   PointDistance(h->at.x, h->at.y, p[m - 1].x, p[m - 1].y))
        side = 1;
      else if (e != nullptr && j == t &&
               PointDistance(J.x, J.y, p[t].x, p[t].y) <=
                   PointDistance(e->at.x, e->at.y, p[t].x, p[t].y))
        side = 2;
      w.set = side;
      entries.push_back({n, i, side});
    }
  }
  auto repoint = [&](const std::vector<Joint>& joints, int target, auto newSub) {
    std::vector<TNLine>& wires = doc.SchBuses[bus].wires;
    for (const Joint& j : joints) {
      TNLine& w = wires[j.wire];
      std::int32_t& kind = j.atEnd ? w.endKind : w.startKind;
      std::int32_t& ref = j.atEnd ? w.endRef : w.startRef;
      std::int32_t& sub = j.atEnd ? w.endSub : w.startSub;
      if (kind != ekBusWire || ref != si) continue;
      ref = target;
      sub = newSub(sub);
    }
  };
  auto repointEntries = [&](int side, int target, auto newSub) {
    for (const Entry& en : entries) {
      if (en.side != side) continue;
      TNLine& w = doc.SchNets[en.net].wires[en.wire];
      w.endRef = target;
      w.endSub = newSub(w.endSub);
    }
  };

  // The stretch before the first joint joins the wire attached there.
  if (h != nullptr) {
    const int hw = h->wire;
    if (!h->atEnd) {
      for (int k = 0; k < m; ++k)
        InsertBusWirePoint(doc, doc.SchBuses[bus].wires[hw], k, p[k].flags, p[k].x, p[k].y);
      TNLine& hl = doc.SchBuses[bus].wires[hw];
      hl.startKind = sCopy.startKind;
      hl.startRef = sCopy.startRef;
      hl.startSub = sCopy.startSub;
      hl.points[m].flags = p[m].flags;
      const auto same = [](std::int32_t s) { return s; };
      repoint(first, hw, same);
      repointEntries(1, hw, same);
    } else {
      TNLine& hl = doc.SchBuses[bus].wires[hw];
      for (int k = m - 1; k >= 0; --k) AddWirePoint(hl, p[k + 1].flags, p[k].x, p[k].y);
      hl.endKind = sCopy.startKind;
      hl.endRef = sCopy.startRef;
      hl.endSub = sCopy.startSub;
      const int hLast = static_cast<int>(hl.points.size()) - 1;
      const auto flip = [hLast](std::int32_t s) { return hLast - s + 1; };
      repoint(first, hw, flip);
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
      const int shift = static_cast<int>(el.points.size()) - 1 - last;
      const auto shifted = [shift](std::int32_t s) { return s + shift; };
      repoint(second, ew, shifted);
      repointEntries(2, ew, shifted);
    } else {
      doc.SchBuses[bus].wires[ew].points[0].flags = p[t].flags;
      for (int k = t; k <= last - 1; ++k)
        InsertBusWirePoint(doc, doc.SchBuses[bus].wires[ew], 0, p[k + 1].flags, p[k].x, p[k].y);
      InsertBusWirePoint(doc, doc.SchBuses[bus].wires[ew], 0, -1, p[last].x, p[last].y);
      TNLine& el = doc.SchBuses[bus].wires[ew];
      el.startKind = sCopy.endKind;
      el.startRef = sCopy.endRef;
      el.startSub = sCopy.endSub;
      const auto flip = [last](std::int32_t s) { return last - s + 1; };
      repoint(second, ew, flip);
      repointEntries(2, ew, flip);
    }
  }
  // The entries left on the deleted stretch lose their entry segment; the wire still exists,
  // so the cut re-attaches every other entry as it was.
  CutEntriesOn(doc, bus, si);
  RemoveBusWire(doc, bus, si, true);
  OrderBusWires(doc, bus);
  for (TNLine& w : doc.SchBuses[bus].wires) SetWireBendFlags(w);
  ReattachAll(doc, bus);
}

void DeleteBusOnSheet(Schematic& doc, int bus) {
  if (!BusOk(doc, bus)) return;
  for (int n = static_cast<int>(doc.SchNets.size()) - 1; n >= 0; --n) {
    if (!doc.SchNets[n].used) continue;
    bool cut = true;
    while (cut) {
      cut = false;
      std::vector<TNLine>& ws = doc.SchNets[n].wires;
      for (int i = Count(ws) - 1; i >= 0; --i) {
        const TNLine& w = ws[i];
        if (w.sheet != doc.CurSheet || w.endKind != ekBusEntry || w.endBus != bus) continue;
        if (w.points.size() < 2) continue;
        doc.SchNets[n].currentWire = i;
        doc.SchNets[n].currentPoint = static_cast<int>(w.points.size()) - 1;
        const TWirePoint q = w.points.back();
        DeleteNetLine(doc, n, q.x, q.y);
        cut = true;
        break;
      }
    }
  }
  for (int i = Count(doc.SchBuses[bus].wires) - 1; i >= 0; --i)
    if (doc.SchBuses[bus].wires[i].sheet == doc.CurSheet) RemoveBusWire(doc, bus, i, true);
}

}  // namespace rozararez
