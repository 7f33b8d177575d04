#include "rozararez/model/wires.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "rozararez/model/arrays.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/wirepath.h"
#include "rozararez/view/hittest.h"

namespace rozararez {

namespace {

TNet* OwnerNet(Schematic& doc, const TNLine& w) {
  if (w.owner < 0 || w.owner >= static_cast<int>(doc.SchNets.size())) return nullptr;
  return &doc.SchNets[w.owner];
}

TBus* OwnerBus(Schematic& doc, const TNLine& w) {
  if (w.owner < 0 || w.owner >= static_cast<int>(doc.SchBuses.size())) return nullptr;
  return &doc.SchBuses[w.owner];
}

// Whether the wire is the record at its own index in the list (not a scratch copy).
bool InList(const std::vector<TNLine>& wires, const TNLine& w) {
  return w.index >= 0 && w.index < static_cast<int>(wires.size()) && &wires[w.index] == &w;
}

const TNLine* WireAt(const std::vector<TNLine>& wires, const TNLine& self, int ref) {
  if (ref < 0 || ref >= static_cast<int>(wires.size())) return nullptr;
  const TNLine* t = &wires[ref];
  if (t == &self || t->points.size() < 2) return nullptr;
  return t;
}

// Keeps a segment number inside the joined wire, so that no attachment reads point -1 or
// a point beyond the end.
int ClampSub(std::int32_t& sub, const TNLine& t) {
  const int last = static_cast<int>(t.points.size()) - 1;
  sub = std::clamp<std::int32_t>(sub, 1, last);
  return sub;
}

void InsertPoint(TNLine& wire, int at, std::int32_t flags, double x, double y) {
  wire.points.insert(wire.points.begin() + at, TWirePoint{x, y, flags});
}

bool InsertPosOk(const TNLine& wire, int at) {
  return at >= 0 && at <= static_cast<int>(wire.points.size());
}

void Renumber(std::int32_t kind, std::int32_t ref, std::int32_t& sub, std::int32_t wantKind,
              int index, int at) {
  if (kind == wantKind && ref == index && sub >= at) ++sub;
}

// Slides end point P[e] (and its neighbour P[n]) along segment k of T.
void SlideOn(TNLine& w, int e, int n, const TNLine& t, int k, double margin, bool across) {
  const TWirePoint a = t.points[k - 1], b = t.points[k];
  TWirePoint& p = w.points[e];
  if (Vertical(b)) {
    if (across) p.x = b.x;
    ClampToSpan(p.y, a.y, b.y, margin);
    w.points[n].y = p.y;
  } else {
    if (across) p.y = b.y;
    ClampToSpan(p.x, a.x, b.x, margin);
    w.points[n].x = p.x;
  }
}

void Orthogonalise(TNLine& w) {
  for (std::size_t i = 1; i < w.points.size(); ++i) {
    if (Vertical(w.points[i])) w.points[i].x = w.points[i - 1].x;
    else w.points[i].y = w.points[i - 1].y;
  }
}

// Whether a two-point wire left one of its ends away from where it belongs.
bool NeedsCorner(const TNLine& w, const TWirePoint& a, const TWirePoint& b) {
  if (w.points.size() != 2) return false;
  const TWirePoint& p0 = w.points[0];
  const TWirePoint& p1 = w.points[1];
  return std::fabs(a.x - p0.x) > 1.0 || std::fabs(a.y - p0.y) > 1.0 ||
         std::fabs(b.x - p1.x) > 1.0 || std::fabs(b.y - p1.y) > 1.0;
}

template <class Insert>
void AddCorner(TNLine& w, Insert insert) {
  const std::int32_t flags = w.points[1].flags;
  const std::int32_t f = flags + 1 > 1 ? 0 : flags + 1;
  const double mx = (w.points[0].x + w.points[1].x) / 2.0;
  const double my = (w.points[0].y + w.points[1].y) / 2.0;
  insert(1, flags, mx, my);
  insert(2, f, mx, my);
}

std::vector<TDPoint> OutlinePoints(const TNLine& w) {
  std::vector<TDPoint> pts;
  pts.reserve(w.points.size() + 1);
  for (const TWirePoint& p : w.points) pts.push_back({p.x, p.y});
  if (pts.size() >= 2 && w.endKind == ekBusEntry) {
    TDPoint& l = pts.back();
    const TDPoint q = pts[pts.size() - 2];
    TDPoint extra;
    if (Vertical(w.points.back())) {
      if (q.y < l.y) {
        l.y -= 4.0;
        extra = {l.x - 2.0, l.y + 4.0};
      } else {
        l.y += 4.0;
        extra = {l.x + 2.0, l.y - 4.0};
      }
    } else if (q.x < l.x) {
      l.x -= 4.0;
      extra = {l.x + 4.0, l.y + 2.0};
    } else {
      l.x += 4.0;
      extra = {l.x - 4.0, l.y - 2.0};
    }
    pts.push_back(extra);
  }
  return pts;
}

// A junction is a dot filled in the wire's own colour: whatever brush the drawing before left
// (the bus labels leave white), a hollow dot would blank the wires where they meet and read
// as a break.
void JunctionDots(const TNLine& w, const std::vector<TDPoint>& pts, TView& v, double d) {
  if (w.startKind != ekNetWire && w.endKind != ekNetWire) return;
  const double r = d / 2.0;
  platform::Canvas& c = *v.Canvas;
  const platform::Brush brush = c.brush;
  c.brush = {c.pen.color, platform::BrushStyle::Solid};
  if (w.startKind == ekNetWire) ViewEllipse(v, pts[0].x - r, pts[0].y - r, pts[0].x + r, pts[0].y + r);
  if (w.endKind == ekNetWire) {
    const TDPoint& e = pts.back();
    ViewEllipse(v, e.x - r, e.y - r, e.x + r, e.y + r);
  }
  c.brush = brush;
}

}  // namespace

const TNLine* JoinedWire(const Schematic& doc, const TNLine& wire, bool atEnd) {
  const std::int32_t kind = atEnd ? wire.endKind : wire.startKind;
  const std::int32_t ref = atEnd ? wire.endRef : wire.startRef;
  if (kind == ekNetWire) {
    if (wire.owner < 0 || wire.owner >= static_cast<int>(doc.SchNets.size())) return nullptr;
    return WireAt(doc.SchNets[wire.owner].wires, wire, ref);
  }
  if (kind == ekBusWire) {
    if (wire.owner < 0 || wire.owner >= static_cast<int>(doc.SchBuses.size())) return nullptr;
    return WireAt(doc.SchBuses[wire.owner].wires, wire, ref);
  }
  if (kind == ekBusEntry) {
    const std::int32_t bus = atEnd ? wire.endBus : wire.startBus;
    if (bus < 0 || bus >= static_cast<int>(doc.SchBuses.size()) || !doc.SchBuses[bus].used)
      return nullptr;
    return WireAt(doc.SchBuses[bus].wires, wire, ref);
  }
  return nullptr;
}

int WireSegmentNear(const TNLine& w, double x, double y, double tolerance, double mainScale) {
  for (std::size_t k = 1; k < w.points.size(); ++k) {
    const TWirePoint& a = w.points[k - 1];
    const TWirePoint& b = w.points[k];
    if (PointNearSegment({x, y}, {a.x, a.y}, {b.x, b.y}, tolerance, mainScale))
      return static_cast<int>(k);
  }
  return 0;
}

bool JoinedPointFlags(const Schematic& doc, const TNLine& w, bool atEnd, std::int32_t& flags) {
  const TNLine* t = JoinedWire(doc, w, atEnd);
  if (t == nullptr) return false;
  const std::int32_t sub = atEnd ? w.endSub : w.startSub;
  if (sub < 1 || sub >= static_cast<int>(t->points.size())) return false;
  flags = t->points[sub].flags;
  return true;
}

std::int32_t PerpendicularFlags(std::int32_t flags) {
  const std::int32_t f = flags + 1;
  return f > 1 ? f - 2 : f;
}

void SquareJoinedEnds(Schematic& doc, TNLine& w, std::int32_t kind,
                      void (*insert)(Schematic&, TNLine&, int, std::int32_t, double, double)) {
  std::int32_t jf = 0;
  if (w.points.size() >= 2 && w.startKind == kind && JoinedPointFlags(doc, w, false, jf)) {
    if (w.points[1].flags == jf) {
      const TWirePoint q = w.points[1];
      insert(doc, w, 1, q.flags + 1, q.x, q.y);
    }
    w.points[1].flags = PerpendicularFlags(jf);
  }
  if (w.points.size() >= 2 && w.endKind == kind && JoinedPointFlags(doc, w, true, jf)) {
    if (w.points.back().flags == jf) {
      const TWirePoint q = w.points.back();
      AddWirePoint(w, q.flags + 1, q.x, q.y);
    }
    w.points.back().flags = PerpendicularFlags(jf);
  }
}

TCutJoints PartJointsAtCut(std::vector<TNLine>& wires, int cut, std::int32_t kind, int s,
                           double x, double y) {
  TCutJoints parts;
  const std::vector<TWirePoint>& p = wires[cut].points;
  const int h = static_cast<int>(p.size()) - 1;
  for (TNLine& w : wires) w.set = -1;
  const double cutToEnd = common::PlainDistance({x, y}, {p[s].x, p[s].y});
  for (int j = 0; j < static_cast<int>(wires.size()); ++j) {
    if (j == cut) continue;
    TNLine& w = wires[j];
    // A connection drawn nowhere ends at the origin, which is no place on the cut wire: it is
    // no junction, and takes no stretch.
    if (IsHiddenLinkSheet(w.sheet)) continue;
    for (int e = 0; e < 2; ++e) {
      const bool atEnd = e == 1;
      if ((atEnd ? w.endKind : w.startKind) != kind) continue;
      if ((atEnd ? w.endRef : w.startRef) != cut) continue;
      std::int32_t& sub = atEnd ? w.endSub : w.startSub;
      sub = std::clamp<std::int32_t>(sub, 1, h);
      const TCutJoint c{j, atEnd, sub, atEnd ? w.points.back() : w.points.front()};
      const bool inSecond =
          sub > s ||
          (sub == s && common::PlainDistance({c.at.x, c.at.y}, {p[s].x, p[s].y}) < cutToEnd);
      (inSecond ? parts.second : parts.first).push_back(c);
      w.set = inSecond ? 2 : 1;
    }
  }
  auto farther = [&](const TCutJoint& a, const TCutJoint& b, const TWirePoint& from) {
    return common::PlainDistance({a.at.x, a.at.y}, {from.x, from.y}) >
           common::PlainDistance({b.at.x, b.at.y}, {from.x, from.y});
  };
  for (int i = 0; i < static_cast<int>(parts.first.size()); ++i) {
    const TCutJoint& c = parts.first[i];
    if (parts.before < 0) {
      parts.before = i;
      continue;
    }
    const TCutJoint& b = parts.first[parts.before];
    if (c.sub > b.sub || (c.sub == b.sub && farther(c, b, p[b.sub - 1]))) parts.before = i;
  }
  for (int i = 0; i < static_cast<int>(parts.second.size()); ++i) {
    const TCutJoint& c = parts.second[i];
    if (parts.after < 0) {
      parts.after = i;
      continue;
    }
    const TCutJoint& a = parts.second[parts.after];
    if (c.sub < a.sub || (c.sub == a.sub && farther(c, a, p[a.sub]))) parts.after = i;
  }
  return parts;
}

namespace {

// The segment a start of the given kind sits on, when it names one whose point is not marked
// negative; the start slides on it both before and after the end is placed.
struct StartJoin {
  const TNLine* t = nullptr;
  int k = 0;
};

StartJoin JoinStart(const Schematic& doc, TNLine& w, std::int32_t kind) {
  StartJoin j;
  if (w.startKind != kind) return j;
  const TNLine* t = JoinedWire(doc, w, false);
  if (t == nullptr) return j;
  const int k = ClampSub(w.startSub, *t);
  if (t->points[k].flags < 0) return j;
  j.t = t;
  j.k = k;
  return j;
}

// An end of the given kind slides along the segment it sits on.
void SlideEnd(const Schematic& doc, TNLine& w, std::int32_t kind, TWirePoint& b) {
  if (w.endKind != kind) return;
  const TNLine* t = JoinedWire(doc, w, true);
  if (t == nullptr) return;
  const int k = ClampSub(w.endSub, *t);
  if (t->points[k].flags < 0) return;
  const int h = static_cast<int>(w.points.size()) - 1;
  SlideOn(w, h, h - 1, *t, k, 0.0, true);
  b = w.points[h];
}

// The start settles on its segment once the end is placed; the wire is squared and, when a
// single segment cannot hold both ends, gets a Z corner and is re-attached once more.
template <class Insert, class Again>
void FinishEnds(TNLine& w, const StartJoin& sj, TWirePoint& a, const TWirePoint& b,
                Insert insert, Again again) {
  if (sj.t != nullptr) {
    SlideOn(w, 0, 1, *sj.t, sj.k, 0.0, false);
    a = w.points[0];
  }
  Orthogonalise(w);
  if (NeedsCorner(w, a, b)) {
    AddCorner(w, insert);
    again();
  }
}

}  // namespace

TNLine CreateWire(std::int32_t index) {
  TNLine w;
  w.startKind = w.endKind = ekFree;
  w.startBus = w.endBus = -1;
  w.owner = -1;
  w.set = -1;
  w.startCut = w.endCut = w.power = false;
  w.index = index;
  return w;
}

void ClearWire(TNLine& wire) {
  wire.points.clear();
  wire.startKind = wire.endKind = ekFree;
  wire.startRef = wire.startSub = wire.endRef = wire.endSub = -1;
}

void AddWirePoint(TNLine& wire, std::int32_t flags, double x, double y) {
  wire.points.push_back(TWirePoint{x, y, flags});
}

void SetLastWirePoint(TNLine& wire, double x, double y) {
  if (wire.points.empty()) return;
  wire.points.back().x = x;
  wire.points.back().y = y;
}

void InsertNetWirePoint(Schematic& doc, TNLine& wire, int at, std::int32_t flags, double x,
                        double y) {
  if (!InsertPosOk(wire, at)) return;
  InsertPoint(wire, at, flags, x, y);
  TNet* net = OwnerNet(doc, wire);
  if (net == nullptr || !InList(net->wires, wire)) return;
  for (TNLine& o : net->wires) {
    Renumber(o.startKind, o.startRef, o.startSub, ekNetWire, wire.index, at);
    Renumber(o.endKind, o.endRef, o.endSub, ekNetWire, wire.index, at);
  }
}

void InsertBusWirePoint(Schematic& doc, TNLine& wire, int at, std::int32_t flags, double x,
                        double y) {
  if (!InsertPosOk(wire, at)) return;
  InsertPoint(wire, at, flags, x, y);
  TBus* bus = OwnerBus(doc, wire);
  if (bus == nullptr || !InList(bus->wires, wire)) return;
  for (TNLine& o : bus->wires) {
    Renumber(o.startKind, o.startRef, o.startSub, ekBusWire, wire.index, at);
    Renumber(o.endKind, o.endRef, o.endSub, ekBusWire, wire.index, at);
  }
  // Every net's entries, listed as members or not (a file may not list one), at either end.
  for (TNet& n : doc.SchNets) {
    for (TNLine& o : n.wires) {
      if (o.startBus == wire.owner)
        Renumber(o.startKind, o.startRef, o.startSub, ekBusEntry, wire.index, at);
      if (o.endBus == wire.owner)
        Renumber(o.endKind, o.endRef, o.endSub, ekBusEntry, wire.index, at);
    }
  }
}

void SetWireBendFlags(TNLine& wire) {
  for (std::size_t k = 1; k < wire.points.size(); ++k) {
    const TWirePoint& a = wire.points[k - 1];
    TWirePoint& b = wire.points[k];
    b.flags = std::fabs(b.x - a.x) >= std::fabs(b.y - a.y) ? 0 : 1;
  }
}

void ReverseWire(Schematic& doc, TNLine& wire) {
  const int n = static_cast<int>(wire.points.size());
  if (n > 0) {
    std::vector<TWirePoint> r(wire.points.rbegin(), wire.points.rend());
    r[0].flags = 0;
    for (int i = 1; i < n; ++i) r[i].flags = wire.points[n - i].flags;
    wire.points = std::move(r);
  }
  const int h = n - 1;
  TNet* net = OwnerNet(doc, wire);
  if (net != nullptr && InList(net->wires, wire)) {
    for (TNLine& o : net->wires) {
      if (o.startKind == ekNetWire && o.startRef == wire.index) o.startSub = h - o.startSub + 1;
      if (o.endKind == ekNetWire && o.endRef == wire.index) o.endSub = h - o.endSub + 1;
    }
  }
  std::swap(wire.startKind, wire.endKind);
  std::swap(wire.startRef, wire.endRef);
  std::swap(wire.startSub, wire.endSub);
  std::swap(wire.startBus, wire.endBus);
}

void UpdateNetWireEnds(Schematic& doc, TNLine& w) {
  if (w.points.size() < 2 || OwnerNet(doc, w) == nullptr) return;
  // A hidden connection is drawn nowhere: its two points stay at the origin. Re-attached, it
  // would take a shape of its own at every open and undo, so the file would change each time.
  if (IsHiddenLinkSheet(w.sheet)) return;
  auto& p = w.points;
  TWirePoint a = p[0];
  TWirePoint b = p.back();

  auto pinEnd = [&](std::int32_t el, std::int32_t pin, bool atEnd) {
    const double x = ElementPinX(doc, el, pin), y = ElementPinY(doc, el, pin);
    if (x == kMissingPin || y == kMissingPin) return;  // a vanished pin keeps its point
    const std::size_t h = p.size() - 1;
    if (!atEnd) {
      p[0].x = x;
      p[0].y = y;
      if (Vertical(p[1])) p[1].x = x;
      else p[1].y = y;
      a = p[0];
    } else {
      p[h].x = x;
      p[h].y = y;
      if (Vertical(p[h])) p[h - 1].x = x;
      else p[h - 1].y = y;
      b = p[h];
    }
  };
  if (w.startKind == ekPin) pinEnd(w.startRef, w.startSub, false);
  if (w.endKind == ekPin) pinEnd(w.endRef, w.endSub, true);

  const StartJoin sj = JoinStart(doc, w, ekNetWire);
  if (sj.t != nullptr) {
    SlideOn(w, 0, 1, *sj.t, sj.k, 0.0, true);
    a = p[0];
  }
  SlideEnd(doc, w, ekNetWire, b);
  if (w.endKind == ekBusEntry) {
    if (const TNLine* t = JoinedWire(doc, w, true)) {
      const int k = ClampSub(w.endSub, *t);
      const TWirePoint tk = t->points[k], tp = t->points[k - 1];
      if (tk.flags >= 0) {
        if (p.back().flags == tk.flags) AddWirePoint(w, p.back().flags + 1, p.back().x, p.back().y);
        const std::size_t h = p.size() - 1;
        if (Vertical(tk)) {
          p[h].flags = 0;
          p[h].x = tk.x;
          ClampToSpan(p[h].y, tp.y, tk.y, 3.0);
          p[h - 1].y = p[h].y;
        } else {
          p[h].flags = 1;
          p[h].y = tk.y;
          ClampToSpan(p[h].x, tp.x, tk.x, 3.0);
          p[h - 1].x = p[h].x;
        }
        b = p[h];
      }
    }
  }
  FinishEnds(w, sj, a, b,
             [&](int at, std::int32_t f, double x, double y) { InsertNetWirePoint(doc, w, at, f, x, y); },
             [&] { UpdateNetWireEnds(doc, w); });
}

namespace {

void BusWireEnds(Schematic& doc, TNLine& w) {
  auto& p = w.points;
  TWirePoint a = p[0];
  TWirePoint b = p.back();
  auto portAt = [&](std::int32_t ref) -> const TVia* {
    if (ref < 0 || ref >= static_cast<int>(doc.SchPorts.size()) || !doc.SchPorts[ref].used)
      return nullptr;
    return &doc.SchPorts[ref];
  };
  if (w.startKind == ekPort) {
    if (const TVia* v = portAt(w.startRef)) {
      p[0].x = v->x;
      p[0].y = v->y;
      if (Vertical(p[1])) p[1].x = p[0].x;
      else p[1].y = p[0].y;
      a = p[0];
    }
  }
  if (w.endKind == ekPort) {
    if (const TVia* v = portAt(w.endRef)) {
      const std::size_t h = p.size() - 1;
      p[h].x = v->x;
      p[h].y = v->y;
      if (p.size() > 2) {
        if (Vertical(p[h])) p[h - 1].x = p[h].x;
        else p[h - 1].y = p[h].y;
      }
      b = p[h];
    }
  }
  const StartJoin sj = JoinStart(doc, w, ekBusWire);
  if (sj.t != nullptr) {
    SlideOn(w, 0, 1, *sj.t, sj.k, 0.0, true);
    a = p[0];
  }
  SlideEnd(doc, w, ekBusWire, b);
  FinishEnds(w, sj, a, b,
             [&](int at, std::int32_t f, double x, double y) { InsertBusWirePoint(doc, w, at, f, x, y); },
             [&] { BusWireEnds(doc, w); });
}

}  // namespace

void UpdateBusWireEnds(Schematic& doc, TNLine& w) {
  TBus* bus = OwnerBus(doc, w);
  if (w.points.size() < 2 || bus == nullptr) return;
  BusWireEnds(doc, w);
  if (w.index != static_cast<int>(bus->wires.size()) - 1) return;
  const std::vector<std::int32_t> members = bus->memberNets;
  for (std::int32_t m : members) {
    if (m < 0 || m >= static_cast<int>(doc.SchNets.size())) continue;
    for (TNLine& nw : doc.SchNets[m].wires) UpdateNetWireEnds(doc, nw);
  }
}

void MoveWire(TNLine& wire, double dx, double dy) {
  for (TWirePoint& p : wire.points) {
    p.x += dx;
    p.y += dy;
  }
}

void RotateWire(TNLine& wire, double cx, double cy) {
  for (TWirePoint& p : wire.points) {
    const double x = p.x, y = p.y;
    p.x = cx - cy + y;
    p.y = cx + cy - x;
    p.flags = Vertical(p) ? 0 : 1;
  }
}

void DrawWire(const TNLine& wire, TView& v, const SchOptions& opt) {
  const std::vector<TDPoint> pts = OutlinePoints(wire);
  ViewPolyline(v, pts, static_cast<int>(pts.size()) - 1);
  if (pts.empty()) return;
  const int width = v.Canvas->pen.width;
  v.Canvas->pen.width = 1;
  JunctionDots(wire, pts, v, opt.JunctionDiameter);
  v.Canvas->pen.width = width;
}

void DrawWireOutline(const TNLine& wire, TView& v, const SchOptions& opt) {
  const std::vector<TDPoint> pts = OutlinePoints(wire);
  if (pts.size() >= 2) {
    ViewMoveTo(v, pts[0].x, pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i) ViewLineTo(v, pts[i].x, pts[i].y);
  }
  if (!pts.empty()) JunctionDots(wire, pts, v, opt.JunctionDiameter);
}

namespace {

// An orthogonal segment entering the inside of an element's body (its edges excepted).
bool SegmentInBody(const TElement& e, const TWirePoint& p, const TWirePoint& q) {
  constexpr double kEdge = 0.5;
  const double left = e.x - e.width / 2 + kEdge, right = e.x + e.width / 2 - kEdge;
  const double top = e.y - e.height / 2 + kEdge, bottom = e.y + e.height / 2 - kEdge;
  if (left >= right || top >= bottom) return false;
  return std::max(p.x, q.x) > left && std::min(p.x, q.x) < right && std::max(p.y, q.y) > top &&
         std::min(p.y, q.y) < bottom;
}

// An orthogonal segment entering a keep-out box (a label): drawn, the wire would run through
// its text.
bool SegmentInKeepOut(const TWireKeepOut& k, const TWirePoint& p, const TWirePoint& q) {
  constexpr double kTouch = 1e-6;
  const double left = std::min(k.left, k.right), right = std::max(k.left, k.right);
  const double top = std::min(k.top, k.bottom), bottom = std::max(k.top, k.bottom);
  return std::max(p.x, q.x) > left + kTouch && std::min(p.x, q.x) < right - kTouch &&
         std::max(p.y, q.y) > top + kTouch && std::min(p.y, q.y) < bottom - kTouch;
}

// Two parallel segments that share a stretch along and lie less than `clearance` apart across:
// drawn with a line's width, the two read as one wire.
bool SegmentsTooClose(const TWirePoint& a, const TWirePoint& b, const TWirePoint& c,
                      const TWirePoint& d, double clearance) {
  constexpr double kTouch = 1e-6;
  auto shared = [](double a1, double a2, double b1, double b2) {
    return std::min(std::max(a1, a2), std::max(b1, b2)) -
               std::max(std::min(a1, a2), std::min(b1, b2)) > kTouch;
  };
  if (a.y == b.y && c.y == d.y && a.x != b.x && c.x != d.x)
    return std::fabs(a.y - c.y) < clearance - kTouch && shared(a.x, b.x, c.x, d.x);
  if (a.x == b.x && c.x == d.x && a.y != b.y && c.y != d.y)
    return std::fabs(a.x - c.x) < clearance - kTouch && shared(a.y, b.y, c.y, d.y);
  return false;
}

// A segment running along an edge of an element's body, on it or less than `clearance` beside
// it: drawn, the wire reads as part of the body's outline.
bool SegmentAlongBody(const TElement& e, const TWirePoint& p, const TWirePoint& q,
                      double clearance) {
  const double left = e.x - e.width / 2, right = e.x + e.width / 2;
  const double top = e.y - e.height / 2, bottom = e.y + e.height / 2;
  if (left >= right || top >= bottom) return false;
  const TWirePoint edges[4][2] = {{{left, top, 0}, {right, top, 0}},
                                  {{left, bottom, 0}, {right, bottom, 0}},
                                  {{left, top, 0}, {left, bottom, 0}},
                                  {{right, top, 0}, {right, bottom, 0}}};
  for (const auto& edge : edges)
    if (SegmentsTooClose(p, q, edge[0], edge[1], clearance)) return true;
  return false;
}

// Whether two orthogonal segments (either may be a point) lie less than `limit` apart, as
// hypot of the gaps across and along would tell. Most pairs asked are far apart or plainly
// close: the sum of squares, whose error is some parts in 1e16, answers those, and hypot, many
// times dearer, only the pairs within a part in a million of the limit.
bool SegmentGapBelow(const TWirePoint& a, const TWirePoint& b, const TWirePoint& c,
                     const TWirePoint& d, double limit) {
  const double gx = std::max({0.0, std::min(c.x, d.x) - std::max(a.x, b.x),
                              std::min(a.x, b.x) - std::max(c.x, d.x)});
  const double gy = std::max({0.0, std::min(c.y, d.y) - std::max(a.y, b.y),
                              std::min(a.y, b.y) - std::max(c.y, d.y)});
  if (!(limit > 0.0)) return false;  // no distance is below it
  constexpr double kSure = 1e-6;
  const double high = limit * (1 + kSure), low = limit * (1 - kSure);
  if (gx >= high || gy >= high) return false;
  const double squares = gx * gx + gy * gy;
  if (std::isfinite(squares) && limit > 1e-100) {  // squares of such limits would underflow
    if (squares >= high * high) return false;
    if (squares <= low * low) return true;
  }
  return std::hypot(gx, gy) < limit;
}

// A segment through or less than `clearance` beside pin `i` of `e` when it is a pin of another
// net (its line from the body to its free end): drawn, the wire reads as joined to it.
bool SegmentAtForeignPin(const TElement& e, std::size_t i, int net, const TWirePoint& p,
                         const TWirePoint& q, double clearance) {
  constexpr double kTouch = 1e-6;
  const TECont& pin = e.pins[i];
  if (!pin.used || (net >= 0 && pin.net == net)) return false;
  const TWirePoint base{e.x + pin.x, e.y + pin.y, 0};
  const TWirePoint end{ElementPinX(e, static_cast<int>(i)), ElementPinY(e, static_cast<int>(i)), 0};
  return SegmentGapBelow(p, q, base, end, clearance - kTouch);
}

bool SegmentAtForeignPin(const TElement& e, int net, const TWirePoint& p, const TWirePoint& q,
                         double clearance) {
  for (std::size_t i = 0; i < e.pins.size(); ++i)
    if (SegmentAtForeignPin(e, i, net, p, q, clearance)) return true;
  return false;
}

// A segment through or less than `clearance` beside a point where a wire of another net ends
// or bends: drawn, the two read as joined there.
bool SegmentAtForeignJoint(const std::vector<TWirePoint>& joints, const TWirePoint& p,
                           const TWirePoint& q, double clearance) {
  constexpr double kTouch = 1e-6;
  for (const TWirePoint& j : joints)
    if (SegmentGapBelow(p, q, j, j, clearance - kTouch)) return true;
  return false;
}

// Directions away from a point: 0 -x, 1 -y, 2 +x, 3 +y (those of pins).
TWirePoint Beyond(TWirePoint p, std::int32_t dir, double d) {
  switch (dir) {
    case 0: p.x -= d; break;
    case 1: p.y -= d; break;
    case 2: p.x += d; break;
    case 3: p.y += d; break;
    default: break;
  }
  return p;
}

// The points without repeats and without points in the middle of a straight run.
std::vector<TWirePoint> Squared(const std::vector<TWirePoint>& in) {
  std::vector<TWirePoint> out;
  for (const TWirePoint& p : in) {
    if (!out.empty() && out.back().x == p.x && out.back().y == p.y) continue;
    if (out.size() >= 2) {
      const TWirePoint &a = out[out.size() - 2], &b = out.back();
      if ((a.x == b.x && b.x == p.x) || (a.y == b.y && b.y == p.y)) out.pop_back();
    }
    out.push_back(p);
  }
  return out;
}

// The first step out of each end of a wire still to be laid is where that wire will run:
// passing it, across or along, would meet the wire there.
bool SegmentAtPendingEnd(int net, std::int32_t sheet, const TWirePoint& a, const TWirePoint& b,
                         const std::vector<TPendingRun>& pending, double clearance) {
  constexpr double kTouch = 1e-6;
  for (const TPendingRun& r : pending) {
    if (r.net == net || r.wire->sheet != sheet) continue;
    for (const TRunEnd& e : r.ends)
      if (SegmentGapBelow(a, b, e.at, Beyond(e.at, e.dir, clearance), clearance - kTouch))
        return true;
  }
  return false;
}

}  // namespace

bool PointsDisplaced(const Schematic& doc, int net, std::int32_t sheet,
                     const std::vector<TWirePoint>& p, const std::vector<TPendingRun>& pending,
                     const std::vector<TWireKeepOut>& keepOut, double clearance) {
  auto isPending = [&](const TNLine& v) {
    return std::any_of(pending.begin(), pending.end(),
                       [&](const TPendingRun& r) { return r.wire == &v; });
  };
  // Where the other nets' wires end or bend (those still to be laid below).
  std::vector<TWirePoint> joints;
  for (std::size_t m = 0; m < doc.SchNets.size(); ++m) {
    if (static_cast<int>(m) == net || !doc.SchNets[m].used) continue;
    for (const TNLine& v : doc.SchNets[m].wires)
      if (v.sheet == sheet && !isPending(v)) joints.insert(joints.end(), v.points.begin(), v.points.end());
  }
  for (std::size_t k = 1; k < p.size(); ++k) {
    for (const TWireKeepOut& box : keepOut)
      if (box.sheet == sheet && SegmentInKeepOut(box, p[k - 1], p[k])) return true;
    for (const TElement& e : doc.SchElements)
      if (e.used && e.sheet == sheet &&
          (SegmentInBody(e, p[k - 1], p[k]) || SegmentAlongBody(e, p[k - 1], p[k], clearance) ||
           SegmentAtForeignPin(e, net, p[k - 1], p[k], clearance)))
        return true;
    if (SegmentAtForeignJoint(joints, p[k - 1], p[k], clearance)) return true;
    for (std::size_t m = 0; m < doc.SchNets.size(); ++m) {
      if (static_cast<int>(m) == net || !doc.SchNets[m].used) continue;
      for (const TNLine& v : doc.SchNets[m].wires) {
        if (v.sheet != sheet || isPending(v)) continue;
        for (std::size_t j = 1; j < v.points.size(); ++j)
          if (SegmentsTooClose(p[k - 1], p[k], v.points[j - 1], v.points[j], clearance))
            return true;
      }
    }
    if (SegmentAtPendingEnd(net, sheet, p[k - 1], p[k], pending, clearance)) return true;
  }
  return false;
}

TRunClearance::TRunClearance(const Schematic& doc) : doc_(doc) {
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  bool any = false;
  auto add = [&](double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!any) {
      minX = maxX = x;
      minY = maxY = y;
      any = true;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  for (const TElement& e : doc.SchElements) {
    add(e.x - e.width / 2, e.y - e.height / 2);
    add(e.x + e.width / 2, e.y + e.height / 2);
  }
  for (const TNet& n : doc.SchNets)
    for (const TNLine& w : n.wires)
      for (const TWirePoint& q : w.points) add(q.x, q.y);
  // Squares of a few grid steps on a sheet's content; on a larger extent no more than this many
  // a side, so that the lists stay short for the long wires that cross a whole sheet.
  constexpr double kSmallest = 12.0;
  constexpr int kMostSquares = 256;
  size_ = std::max({kSmallest, (maxX - minX) / kMostSquares, (maxY - minY) / kMostSquares});
  originX_ = minX;
  originY_ = minY;
  columns_ = static_cast<int>((maxX - minX) / size_) + 1;
  rows_ = static_cast<int>((maxY - minY) / size_) + 1;
  const std::size_t squares = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
  elements_.resize(squares);
  pins_.resize(squares);
  wires_.resize(squares);

  auto place = [&](std::vector<std::vector<std::int32_t>>& lists,
                   std::vector<std::int32_t>& everywhere, std::int32_t id, double x1, double y1,
                   double x2, double y2) {
    const Squares q = Covered(x1, y1, x2, y2, 0.0);
    if (q.everywhere) {
      everywhere.push_back(id);
      return;
    }
    for (int c = q.c1; c <= q.c2; ++c)
      for (int r = q.r1; r <= q.r2; ++r)
        lists[static_cast<std::size_t>(c) * rows_ + r].push_back(id);
  };
  for (std::size_t i = 0; i < doc.SchElements.size(); ++i) {
    const TElement& e = doc.SchElements[i];
    place(elements_, elementsEverywhere_, static_cast<std::int32_t>(i), e.x - e.width / 2,
          e.y - e.height / 2, e.x + e.width / 2, e.y + e.height / 2);
    for (std::size_t k = 0; k < e.pins.size(); ++k) {
      const auto id = static_cast<std::int32_t>(pinList_.size());
      pinList_.emplace_back(static_cast<std::int32_t>(i), static_cast<std::int32_t>(k));
      place(pins_, pinsEverywhere_, id, e.x + e.pins[k].x, e.y + e.pins[k].y,
            ElementPinX(e, static_cast<int>(k)), ElementPinY(e, static_cast<int>(k)));
    }
  }
  for (std::size_t m = 0; m < doc.SchNets.size(); ++m)
    for (const TNLine& w : doc.SchNets[m].wires) {
      const int id = static_cast<int>(wireList_.size());
      wireList_.push_back(&w);
      wireNet_.push_back(static_cast<int>(m));
      wireId_.emplace(&w, id);
      AddWire(id, w.points);
    }
  elementSeen_.assign(doc.SchElements.size(), 0);
  pinSeen_.assign(pinList_.size(), 0);
  wireSeen_.assign(wireList_.size(), 0);
}

int TRunClearance::Column(double x) const {
  const double t = std::floor((x - originX_) / size_);
  if (!(t > 0)) return 0;
  return t >= columns_ - 1 ? columns_ - 1 : static_cast<int>(t);
}

int TRunClearance::Row(double y) const {
  const double t = std::floor((y - originY_) / size_);
  if (!(t > 0)) return 0;
  return t >= rows_ - 1 ? rows_ - 1 : static_cast<int>(t);
}

// The squares a box widened by `margin` reaches into; a place off the grid counts as its
// nearest square on the border, so that two boxes that meet still share one.
TRunClearance::Squares TRunClearance::Covered(double x1, double y1, double x2, double y2,
                                              double margin) const {
  Squares q;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
      !std::isfinite(margin)) {
    q.everywhere = true;
    return q;
  }
  q.c1 = Column(std::min(x1, x2) - margin);
  q.c2 = Column(std::max(x1, x2) + margin);
  q.r1 = Row(std::min(y1, y2) - margin);
  q.r2 = Row(std::max(y1, y2) + margin);
  return q;
}

TRunClearance::Squares TRunClearance::Covered(const TWirePoint& a, const TWirePoint& b,
                                              double margin) const {
  return Covered(a.x, a.y, b.x, b.y, margin);
}

void TRunClearance::AddWire(int id, const std::vector<TWirePoint>& points) {
  for (std::size_t k = 0; k < points.size(); ++k) {
    const Squares q = Covered(points[k == 0 ? 0 : k - 1], points[k], 0.0);
    if (q.everywhere) {
      if (std::find(wiresEverywhere_.begin(), wiresEverywhere_.end(), id) == wiresEverywhere_.end())
        wiresEverywhere_.push_back(id);
      continue;
    }
    for (int c = q.c1; c <= q.c2; ++c)
      for (int r = q.r1; r <= q.r2; ++r) {
        std::vector<std::int32_t>& list = wires_[static_cast<std::size_t>(c) * rows_ + r];
        if (list.empty() || list.back() != id) list.push_back(id);
      }
  }
}

void TRunClearance::RemoveWire(int id, const std::vector<TWirePoint>& points) {
  std::erase(wiresEverywhere_, id);
  for (std::size_t k = 0; k < points.size(); ++k) {
    const Squares q = Covered(points[k == 0 ? 0 : k - 1], points[k], 0.0);
    if (q.everywhere) continue;
    for (int c = q.c1; c <= q.c2; ++c)
      for (int r = q.r1; r <= q.r2; ++r)
        std::erase(wires_[static_cast<std::size_t>(c) * rows_ + r], id);
  }
}

void TRunClearance::WireMoved(const TNLine& wire, const std::vector<TWirePoint>& before) {
  const auto it = wireId_.find(&wire);
  if (it == wireId_.end()) return;
  RemoveWire(it->second, before);
  AddWire(it->second, wire.points);
}

bool TRunClearance::BodyMeets(int i, std::int32_t sheet, const TWirePoint& a,
                              const TWirePoint& b, double clearance) const {
  const TElement& e = doc_.SchElements[static_cast<std::size_t>(i)];
  return e.used && e.sheet == sheet &&
         (SegmentInBody(e, a, b) || SegmentAlongBody(e, a, b, clearance));
}

bool TRunClearance::PinMeets(int id, int net, std::int32_t sheet, const TWirePoint& a,
                             const TWirePoint& b, double clearance) const {
  const auto [i, k] = pinList_[static_cast<std::size_t>(id)];
  const TElement& e = doc_.SchElements[static_cast<std::size_t>(i)];
  return e.used && e.sheet == sheet &&
         SegmentAtForeignPin(e, static_cast<std::size_t>(k), net, a, b, clearance);
}

bool TRunClearance::WireMeets(int id, int net, std::int32_t sheet, const TWirePoint& a,
                              const TWirePoint& b, const std::vector<TPendingRun>& pending,
                              double clearance) const {
  const int m = wireNet_[static_cast<std::size_t>(id)];
  const TNLine& v = *wireList_[static_cast<std::size_t>(id)];
  if (m == net || !doc_.SchNets[static_cast<std::size_t>(m)].used || v.sheet != sheet) return false;
  bool meets = SegmentAtForeignJoint(v.points, a, b, clearance);
  for (std::size_t j = 1; j < v.points.size() && !meets; ++j)
    meets = SegmentsTooClose(a, b, v.points[j - 1], v.points[j], clearance);
  // Looked up last: few wires come this close.
  return meets && std::none_of(pending.begin(), pending.end(),
                               [&](const TPendingRun& r) { return r.wire == &v; });
}

bool TRunClearance::PointsDisplaced(int net, std::int32_t sheet, const std::vector<TWirePoint>& p,
                                    const std::vector<TPendingRun>& pending,
                                    const std::vector<TWireKeepOut>& keepOut, double clearance) {
  // Whatever meets a segment lies within `clearance` of it; the margin keeps rounding off.
  const double reach = std::max(clearance, 0.0) + 1.0;
  // The ends of pending wires near the run: each segment looks at those alone.
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  bool finite = true;
  for (std::size_t k = 0; k < p.size(); ++k) {
    finite = finite && std::isfinite(p[k].x) && std::isfinite(p[k].y);
    minX = k == 0 ? p[k].x : std::min(minX, p[k].x);
    maxX = k == 0 ? p[k].x : std::max(maxX, p[k].x);
    minY = k == 0 ? p[k].y : std::min(minY, p[k].y);
    maxY = k == 0 ? p[k].y : std::max(maxY, p[k].y);
  }
  nearPending_.clear();
  for (const TPendingRun& r : pending) {
    bool near = !finite;
    for (const TRunEnd& e : r.ends) {
      const TWirePoint to = Beyond(e.at, e.dir, clearance);
      const bool far = std::min(e.at.x, to.x) > maxX + reach ||
                       std::max(e.at.x, to.x) < minX - reach ||
                       std::min(e.at.y, to.y) > maxY + reach ||
                       std::max(e.at.y, to.y) < minY - reach;
      near = near || !far;
    }
    if (near) nearPending_.push_back(r);
  }
  for (std::size_t k = 1; k < p.size(); ++k) {
    const TWirePoint &a = p[k - 1], &b = p[k];
    for (const TWireKeepOut& box : keepOut)
      if (box.sheet == sheet && SegmentInKeepOut(box, a, b)) return true;
    if (SegmentAtPendingEnd(net, sheet, a, b, nearPending_, clearance)) return true;
    if (++stamp_ == 0) {
      std::fill(elementSeen_.begin(), elementSeen_.end(), 0);
      std::fill(pinSeen_.begin(), pinSeen_.end(), 0);
      std::fill(wireSeen_.begin(), wireSeen_.end(), 0);
      stamp_ = 1;
    }
    auto element = [&](std::int32_t i) {
      std::uint32_t& seen = elementSeen_[static_cast<std::size_t>(i)];
      if (seen == stamp_) return false;
      seen = stamp_;
      return BodyMeets(i, sheet, a, b, clearance);
    };
    auto pin = [&](std::int32_t id) {
      std::uint32_t& seen = pinSeen_[static_cast<std::size_t>(id)];
      if (seen == stamp_) return false;
      seen = stamp_;
      return PinMeets(id, net, sheet, a, b, clearance);
    };
    auto wire = [&](std::int32_t id) {
      std::uint32_t& seen = wireSeen_[static_cast<std::size_t>(id)];
      if (seen == stamp_) return false;
      seen = stamp_;
      return WireMeets(id, net, sheet, a, b, pending, clearance);
    };
    for (const std::int32_t i : elementsEverywhere_)
      if (element(i)) return true;
    for (const std::int32_t id : pinsEverywhere_)
      if (pin(id)) return true;
    for (const std::int32_t id : wiresEverywhere_)
      if (wire(id)) return true;
    const Squares q = Covered(a, b, reach);
    if (q.everywhere) {
      for (std::size_t i = 0; i < doc_.SchElements.size(); ++i)
        if (element(static_cast<std::int32_t>(i))) return true;
      for (std::size_t id = 0; id < pinList_.size(); ++id)
        if (pin(static_cast<std::int32_t>(id))) return true;
      for (std::size_t id = 0; id < wireList_.size(); ++id)
        if (wire(static_cast<std::int32_t>(id))) return true;
      continue;
    }
    for (int c = q.c1; c <= q.c2; ++c)
      for (int r = q.r1; r <= q.r2; ++r) {
        const std::size_t square = static_cast<std::size_t>(c) * rows_ + r;
        for (const std::int32_t i : elements_[square])
          if (element(i)) return true;
        for (const std::int32_t id : pins_[square])
          if (pin(id)) return true;
        for (const std::int32_t id : wires_[square])
          if (wire(id)) return true;
      }
  }
  return false;
}

namespace {

// An end on a pin leaves along the pin. Any other end keeps its point: an end on a wire or a
// bus leaves it at a right angle, towards the side the wire came from; a free end leaves
// towards the rest of the wire.
bool EndOfRun(const Schematic& doc, const TNLine& w, bool atEnd, TRunEnd& out) {
  const std::int32_t kind = atEnd ? w.endKind : w.startKind;
  const std::int32_t ref = atEnd ? w.endRef : w.startRef;
  const std::int32_t sub = atEnd ? w.endSub : w.startSub;
  if (kind == ekPin) {
    out.at = {ElementPinX(doc, ref, sub), ElementPinY(doc, ref, sub), 0};
    if (out.at.x == kMissingPin || out.at.y == kMissingPin) return false;
    out.dir = doc.SchElements[static_cast<std::size_t>(ref)].pins[static_cast<std::size_t>(sub)]
                  .orientation;
    return out.dir >= 0 && out.dir <= 3;
  }
  const std::vector<TWirePoint>& p = w.points;
  out.at = atEnd ? p.back() : p.front();
  out.at.flags = 0;
  // The first point of the run that is not the end itself, counted from that end.
  TWirePoint from = out.at;
  for (std::size_t i = 1; i < p.size(); ++i) {
    from = atEnd ? p[p.size() - 1 - i] : p[i];
    if (from.x != out.at.x || from.y != out.at.y) break;
  }
  bool across = std::fabs(from.x - out.at.x) >= std::fabs(from.y - out.at.y);
  if (const TNLine* t = JoinedWire(doc, w, atEnd)) {
    const std::int32_t k = std::clamp<std::int32_t>(sub, 1, static_cast<int>(t->points.size()) - 1);
    across = Vertical(t->points[static_cast<std::size_t>(k)]);
  }
  out.dir = across ? (from.x < out.at.x ? 0 : 2) : (from.y < out.at.y ? 1 : 3);
  return true;
}

double SegmentDistance(const TWirePoint& a, const TWirePoint& b, const TWirePoint& p) {
  const double x = std::clamp(p.x, std::min(a.x, b.x), std::max(a.x, b.x));
  const double y = std::clamp(p.y, std::min(a.y, b.y), std::max(a.y, b.y));
  return std::hypot(p.x - x, p.y - y);
}

// A run from `s` to `e` that crosses no body and keeps `clearance` from the other nets: out of
// each end by a stub, then the first of a few square shapes, further and further out, that
// fits. All lengths and offsets are whole steps of the grid `gridStep`, so that ends on the grid
// give a run on the grid. Empty when none fits.
std::vector<TWirePoint> FindRun(TRunClearance& clear, int net, std::int32_t sheet,
                                const TRunEnd& s, const TRunEnd& e,
                                const std::vector<TPendingRun>& pending,
                                const std::vector<TWireKeepOut>& keepOut, double gridStep,
                                double clearance) {
  constexpr int kTries = 12;
  constexpr int kStubs = 4;
  // Steps below the clean-up's jog length would be taken out again.
  const double step = gridStep * std::max(1.0, std::ceil(2.5 / gridStep));
  auto onSteps = [step](double from, double to) {
    return from + std::round((to - from) / 2 / step) * step;
  };
  // Longer stubs first keep two wires of neighbouring pins off one line.
  for (int a = 1; a <= kStubs; ++a)
    for (int b = 1; b <= kStubs; ++b) {
      const TWirePoint s1 = Beyond(s.at, s.dir, step * a);
      const TWirePoint e1 = Beyond(e.at, e.dir, step * b);
      const double mx0 = onSteps(s1.x, e1.x), my0 = onSteps(s1.y, e1.y);
      for (int k = 0; k < 2 * kTries + 1; ++k) {
        const double o = step * ((k + 1) / 2) * (k % 2 == 1 ? 1.0 : -1.0);
        const double mx = mx0 + o, my = my0 + o;
        const std::vector<TWirePoint> shapes[2] = {
            {s.at, s1, {mx, s1.y, 0}, {mx, e1.y, 0}, e1, e.at},
            {s.at, s1, {s1.x, my, 0}, {e1.x, my, 0}, e1, e.at}};
        for (const std::vector<TWirePoint>& shape : shapes) {
          std::vector<TWirePoint> q = Squared(shape);
          if (q.size() >= 2 && !clear.PointsDisplaced(net, sheet, q, pending, keepOut, clearance))
            return q;
        }
      }
    }
  return {};
}

// Whether a run keeps out of every body, every keep-out box and the pins of other nets: what
// a run laid anew must keep however close the parts stand.
bool RunClearOfParts(const Schematic& doc, int net, std::int32_t sheet,
                     const std::vector<TWirePoint>& p, const std::vector<TWireKeepOut>& keepOut) {
  constexpr double kTouch = 1e-6;
  for (std::size_t k = 1; k < p.size(); ++k) {
    if (p[k - 1].x != p[k].x && p[k - 1].y != p[k].y) return false;
    for (const TWireKeepOut& box : keepOut)
      if (box.sheet == sheet && SegmentInKeepOut(box, p[k - 1], p[k])) return false;
    for (const TElement& e : doc.SchElements)
      if (e.used && e.sheet == sheet &&
          (SegmentInBody(e, p[k - 1], p[k]) || SegmentAtForeignPin(e, net, p[k - 1], p[k], kTouch * 2)))
        return false;
  }
  return true;
}

// Corners put where two points follow each other aslant, the first leg keeping the way of the
// segment before it.
std::vector<TWirePoint> Orthogonal(const std::vector<TWirePoint>& in) {
  std::vector<TWirePoint> out;
  for (const TWirePoint& p : in) {
    if (!out.empty() && out.back().x != p.x && out.back().y != p.y) {
      const TWirePoint& a = out.back();
      const bool horizontalBefore = out.size() >= 2 && out[out.size() - 2].y == a.y;
      out.push_back(horizontalBefore ? TWirePoint{p.x, a.y, 0} : TWirePoint{a.x, p.y, 0});
    }
    out.push_back(p);
  }
  return Squared(out);
}

// The run the path finder's wave finds from `s` to `e` around the bodies, pin leads, ports and
// keep-out boxes, crossing other nets' wires at right angles only; empty when it finds none or
// what it finds still meets a part. The shapes of FindRun try few ways round; the wave tries all.
// `grid` holds the keep-out boxes and is told of every wire laid anew before.
std::vector<TWirePoint> WaveRun(Schematic& doc, TKeptRouteGrid& grid, const TNLine& w, int net,
                                const TRunEnd& s, const TRunEnd& e,
                                const std::vector<TWireKeepOut>& keepOut) {
  TNLine probe = CreateWire(0);
  probe.owner = net;  // not in the net's list: the clean-up touches this wire alone
  probe.sheet = w.sheet;
  if (!grid.FindWirePath(doc, w.sheet, probe, s.dir, e.dir, s.at.x, s.at.y, e.at.x, e.at.y))
    return {};
  std::vector<TWirePoint> run = probe.points;
  if (run.size() < 2) return {};
  run.front().x = s.at.x;
  run.front().y = s.at.y;
  run.back().x = e.at.x;
  run.back().y = e.at.y;
  for (TWirePoint& p : run) p.flags = 0;
  run = Orthogonal(run);
  if (run.size() < 2 || !RunClearOfParts(doc, net, w.sheet, run, keepOut)) return {};
  return run;
}

// The segment of `w` on which an end of another wire, at `at` and leaving it along a segment
// with the flags `leaving`, joins it: the nearest one that lies across that way and that the
// end reaches straight, so that it slides onto it without a corner; else the nearest across;
// else the nearest of all.
std::int32_t JoiningSegment(const TNLine& w, const TWirePoint& at, std::int32_t leaving) {
  const bool vertical = (leaving & 1) != 0;
  auto across = [&](std::size_t k) { return Vertical(w.points[k]) != vertical; };
  auto straight = [&](std::size_t k) {
    const TWirePoint &a = w.points[k - 1], &b = w.points[k];
    const double v = vertical ? at.x : at.y, lo = vertical ? std::min(a.x, b.x) : std::min(a.y, b.y),
                 hi = vertical ? std::max(a.x, b.x) : std::max(a.y, b.y);
    return across(k) && v >= lo && v <= hi;
  };
  auto nearest = [&](auto fits) {
    std::int32_t best = 0;
    double bestDistance = 0.0;
    for (std::size_t k = 1; k < w.points.size(); ++k) {
      if (!fits(k)) continue;
      const double d = SegmentDistance(w.points[k - 1], w.points[k], at);
      if (best == 0 || d < bestDistance) {
        best = static_cast<std::int32_t>(k);
        bestDistance = d;
      }
    }
    return best;
  };
  if (const std::int32_t k = nearest(straight)) return k;
  if (const std::int32_t k = nearest(across)) return k;
  return std::max<std::int32_t>(1, nearest([](std::size_t) { return true; }));
}

}  // namespace

std::vector<TWireKeepOut> LabelKeepOuts(const Schematic& doc, TView* view,
                                        const SchOptions* options) {
  std::vector<TWireKeepOut> boxes;
  if (view == nullptr || view->Canvas == nullptr || options == nullptr) return boxes;
  for (std::size_t i = 0; i < doc.SchElements.size(); ++i) {
    const TElement& e = doc.SchElements[i];
    if (!e.used || e.sheet != doc.CurSheet) continue;
    for (int kind = 1; kind <= 2; ++kind) {
      TLabelBox b;
      if (!ElementLabelBox(doc, static_cast<int>(i), kind, *view, *options, b)) continue;
      boxes.push_back({e.sheet, std::min(b.left, b.right), std::min(b.top, b.bottom),
                       std::max(b.left, b.right), std::max(b.top, b.bottom)});
    }
  }
  return boxes;
}

namespace {

// A wire that a moved element now lies on: through its body, along an edge of it, or over or
// beside one of its pins of another net. The wire did not move, but drawn it reads as joined to
// the element, or the element as shorted by it.
bool MeetsMovedElement(const Schematic& doc, const TNLine& w, int net,
                       const std::vector<bool>& moved, double clearance) {
  for (std::size_t el = 0; el < moved.size() && el < doc.SchElements.size(); ++el) {
    const TElement& e = doc.SchElements[el];
    if (!moved[el] || !e.used || e.sheet != w.sheet) continue;
    for (std::size_t k = 1; k < w.points.size(); ++k)
      if (SegmentInBody(e, w.points[k - 1], w.points[k]) ||
          SegmentAlongBody(e, w.points[k - 1], w.points[k], clearance) ||
          SegmentAtForeignPin(e, net, w.points[k - 1], w.points[k], clearance))
        return true;
  }
  return false;
}

}  // namespace

bool RelayDisplacedWires(Schematic& doc, const std::vector<bool>& moved, double clearance,
                         TView* view, const SchOptions* options) {
  const std::vector<TWireKeepOut> keepOut = LabelKeepOuts(doc, view, options);
  // Apart by a line's width at the usual zoom: drawn, still two lines.
  constexpr double kTightClearance = 0.5;
  auto movedPin = [&](std::int32_t kind, std::int32_t el) {
    return kind == ekPin && el >= 0 && static_cast<std::size_t>(el) < moved.size() &&
           moved[static_cast<std::size_t>(el)];
  };
  // First every wire to lay anew, then each in turn: two wires that both slid onto one line
  // keep each other from nothing, and each new run keeps clear of the runs laid before it and
  // of the ends of those still to come.
  std::vector<std::pair<int, std::size_t>> todo;
  std::vector<TPendingRun> pending;
  // What the runs must keep clear of, kept up to date as they are laid.
  TRunClearance clear(doc);
  for (int n = 0; n < static_cast<int>(doc.SchNets.size()); ++n) {
    const TNet& net = doc.SchNets[static_cast<std::size_t>(n)];
    if (!net.used) continue;
    for (std::size_t i = 0; i < net.wires.size(); ++i) {
      const TNLine& w = net.wires[i];
      TPendingRun r{&w, n, {}};
      if (w.sheet < 0 || w.points.size() < 2 ||
          (!movedPin(w.startKind, w.startRef) && !movedPin(w.endKind, w.endRef) &&
           !MeetsMovedElement(doc, w, n, moved, clearance)) ||
          !EndOfRun(doc, w, false, r.ends[0]) || !EndOfRun(doc, w, true, r.ends[1]) ||
          !clear.PointsDisplaced(n, w.sheet, w.points, {}, keepOut, clearance))
        continue;
      todo.emplace_back(n, i);
      pending.push_back(r);
    }
  }
  std::vector<int> changedNets;
  // The wave's grid, built at its first search and kept up to date as the runs are laid.
  TKeptRouteGrid waveGrid(keepOut);
  for (const auto& [n, i] : todo) {
    TNLine& w = doc.SchNets[static_cast<std::size_t>(n)].wires[i];
    const auto self = std::find_if(pending.begin(), pending.end(),
                                   [&](const TPendingRun& r) { return r.wire == &w; });
    const TRunEnd s = self->ends[0], e = self->ends[1];
    pending.erase(self);
    std::vector<TWirePoint> run =
        FindRun(clear, n, w.sheet, s, e, pending, keepOut, clearance, clearance);
    // Parts set closer than a grid step leave no run a step clear of them: one that only keeps
    // off their pins and bodies is still better than the old run, which crosses them.
    if (run.empty())
      run = FindRun(clear, n, w.sheet, s, e, pending, keepOut, clearance, kTightClearance);
    // Parts that close every square way round leave the wave, which finds a way if any is.
    if (run.empty()) run = WaveRun(doc, waveGrid, w, n, s, e, keepOut);
    if (run.empty()) continue;
    run.front().flags = w.points.front().flags;
    waveGrid.WireMoved(w.sheet, w.points, run);
    std::vector<TWirePoint> before = std::move(w.points);
    w.points = std::move(run);
    SetWireBendFlags(w);
    clear.WireMoved(w, before);
    // The wires of the net that join this one on a segment join the new run where it passes
    // nearest to them; re-attached below, they follow it. A hidden connection is drawn nowhere
    // and names the first segment, which every run has.
    for (TNLine& o : doc.SchNets[static_cast<std::size_t>(n)].wires)
      for (const bool atEnd : {false, true}) {
        if ((atEnd ? o.endKind : o.startKind) != ekNetWire ||
            (atEnd ? o.endRef : o.startRef) != static_cast<std::int32_t>(i) ||
            IsHiddenLinkSheet(o.sheet) || o.points.size() < 2)
          continue;
        const TWirePoint& at = atEnd ? o.points.back() : o.points.front();
        const std::int32_t leaving = atEnd ? o.points.back().flags : o.points[1].flags;
        (atEnd ? o.endSub : o.startSub) = JoiningSegment(w, at, leaving);
      }
    if (std::find(changedNets.begin(), changedNets.end(), n) == changedNets.end())
      changedNets.push_back(n);
  }
  for (int n : changedNets)
    for (TNLine& o : doc.SchNets[static_cast<std::size_t>(n)].wires) UpdateNetWireEnds(doc, o);
  return !changedNets.empty();
}

}  // namespace rozararez
