#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rozararez/model/options.h"
#include "rozararez/model/schematic.h"
#include "rozararez/model/wirepath.h"
#include "rozararez/view/hittest.h"
#include "rozararez/view/view.h"

namespace rozararez {

// An orthogonal wire of a net or a bus. Bit 0 of point k's flags marks segment k (from point
// k - 1 to point k) as vertical; attachments to a segment store k, so they are at least 1.

// No points, ends free, no owner, no set; index := the argument.
TNLine CreateWire(std::int32_t index);
// No points and both ends free (refs and subs -1); every other field stays.
void ClearWire(TNLine& wire);
void AddWirePoint(TNLine& wire, std::int32_t flags, double x, double y);
// The point following the mouse; its flags stay.
void SetLastWirePoint(TNLine& wire, double x, double y);

// Insert a point before position `at` (= the number of points appends, beyond it nothing).
// The attachments that the owner's wires hold on this wire keep naming the same stretch. A
// wire that is not itself in its owner's list (the wire being drawn) renumbers only itself.
void InsertNetWirePoint(Schematic& doc, TNLine& wire, int at, std::int32_t flags, double x,
                        double y);
void InsertBusWirePoint(Schematic& doc, TNLine& wire, int at, std::int32_t flags, double x,
                        double y);

// Bend flags of points 1 .. n-1 from the geometry; a zero-length segment is horizontal.
void SetWireBendFlags(TNLine& wire);
// Reverses a net wire: points, segment flags, the attachments held on it and its two ends.
void ReverseWire(Schematic& doc, TNLine& wire);

// Re-attach one wire's ends to what they sit on, keeping the wire orthogonal. An end whose
// pin, wire, bus or port is gone stays where it is.
void UpdateNetWireEnds(Schematic& doc, TNLine& wire);
void UpdateBusWireEnds(Schematic& doc, TNLine& wire);

void MoveWire(TNLine& wire, double dx, double dy);
// A quarter turn about (cx, cy); vertical segments become horizontal and back.
void RotateWire(TNLine& wire, double cx, double cy);

// The finished wire in the current pen: a bus entry stops 4 units short with a slanted
// stroke, an end on another wire gets a junction dot.
void DrawWire(const TNLine& wire, TView& v, const SchOptions& opt);
// The same as a pen path for rubber bands drawn with an inverting pen.
void DrawWireOutline(const TNLine& wire, TView& v, const SchOptions& opt);

// The wire that the end of kind 1 or 2 or 3 names, or nullptr when it names none.
const TNLine* JoinedWire(const Schematic& doc, const TNLine& wire, bool atEnd);
// The first segment k (1 .. last) that passes within the tolerance of (x, y), 0 for none.
int WireSegmentNear(const TNLine& wire, double x, double y, double tolerance, double mainScale);
// The flags of the point that end names, when that point exists.
bool JoinedPointFlags(const Schematic& doc, const TNLine& wire, bool atEnd,
                      std::int32_t& flags);
// The flags of a segment at right angles to one with these flags: flags + 1, less 2 above 1.
std::int32_t PerpendicularFlags(std::int32_t flags);

// The clean-up shared by net and bus wires: collinear runs are merged and jogs of 2 units or
// less removed. A point stays when it is more than 2 from the one before, or it is the last
// and fewer than two stay, or `keep`(k) says so, and its flags differ from the last kept
// point's; otherwise it replaces that point and `merged`(k, number merged before) renumbers
// what was attached beyond it. The bend flags are recomputed.
template <class Keep, class Merged>
void MergeWirePoints(TNLine& w, Keep keep, Merged merged);
// A first or last segment on a wire of the same owner (end kind `kind`) leaves that wire at a
// right angle, through a stub of zero length where it ran along it. `insert` is the owner's
// point insertion (InsertNetWirePoint or InsertBusWirePoint).
void SquareJoinedEnds(Schematic& doc, TNLine& w, std::int32_t kind,
                      void (*insert)(Schematic&, TNLine&, int, std::int32_t, double, double));

// The ends of kind `kind` (1 in a net, 2 in a bus) that name wire `cut` of the list, parted by
// a cut at (x, y) on its segment s: those before the cut, and those after it (a higher segment,
// or segment s nearer its end point than the cut). An end exactly at the cut goes with the
// first part, so that none is left naming the cut wire. Each wire gets set 1 or 2 by its part.
// `before` is the end nearest the cut in the first part (highest segment, the farthest from
// the segment's start among equals), `after` the nearest in the second; -1 for none.
struct TCutJoint {
  int wire = -1;
  bool atEnd = false;
  int sub = 0;
  TWirePoint at;  // the attaching point
};
struct TCutJoints {
  std::vector<TCutJoint> first, second;
  int before = -1, after = -1;  // positions in first and second
};
TCutJoints PartJointsAtCut(std::vector<TNLine>& wires, int cut, std::int32_t kind, int s,
                           double x, double y);
// Re-points the ends of one part from the cut wire to wire `to`, each segment number mapped.
template <class NewSub>
void RepointJoints(std::vector<TNLine>& wires, const std::vector<TCutJoint>& joints, int cut,
                   std::int32_t kind, int to, NewSub newSub) {
  for (const TCutJoint& j : joints) {
    TNLine& w = wires[j.wire];
    std::int32_t& ref = j.atEnd ? w.endRef : w.startRef;
    std::int32_t& sub = j.atEnd ? w.endSub : w.startSub;
    if ((j.atEnd ? w.endKind : w.startKind) != kind || ref != cut) continue;
    ref = to;
    sub = newSub(sub);
  }
}

// Restores the order in which an end of `kind` names only an earlier wire: passes over the
// wires swap wire j with the later wire its start (then its end) names, until a pass swaps
// nothing, 101 passes at most so that a cycle ends. `wires`() gives the list as it is now.
template <class Wires, class Swap>
void OrderWireList(Wires wires, std::int32_t kind, Swap swap) {
  for (int pass = 0; pass < 101; ++pass) {
    bool swapped = false;
    const int count = static_cast<int>(wires().size());
    for (int j = 0; j < count; ++j) {
      const TNLine& w = wires()[j];
      if (w.startKind == kind && j < w.startRef && w.startRef < count) {
        swap(j, w.startRef);
        swapped = true;
      }
      const TNLine& v = wires()[j];
      if (v.endKind == kind && j < v.endRef && v.endRef < count) {
        swap(j, v.endRef);
        swapped = true;
      }
    }
    if (!swapped) return;
  }
}

template <class Keep, class Merged>
void MergeWirePoints(TNLine& w, Keep keep, Merged merged) {
  const std::vector<TWirePoint> p = w.points;
  if (p.empty()) return;
  const int h = static_cast<int>(p.size()) - 1;
  std::vector<TWirePoint> out{p[0]};
  std::int32_t last = -1;
  int count = 0;
  for (int k = 1; k <= h; ++k) {
    const bool stays = PointDistance(p[k - 1].x, p[k - 1].y, p[k].x, p[k].y) > 2.0 ||
                       (k == h && out.size() < 2) || keep(k);
    if (p[k].flags != last && stays) {
      out.push_back(p[k]);
      last = p[k].flags;
      continue;
    }
    out.back() = p[k];
    merged(k, count);
    ++count;
  }
  w.points = std::move(out);
  SetWireBendFlags(w);
}

// Where a wire to be laid anew starts or ends, and the way its new run leaves that point.
struct TRunEnd {
  TWirePoint at;
  std::int32_t dir = 0;
};

// A wire waiting to be laid anew: its present run does not count, but its ends and the first
// step out of them are where they will be.
struct TPendingRun {
  const TNLine* wire = nullptr;
  int net = -1;
  TRunEnd ends[2];
};

// Whether the run `p` of `net` on `sheet` would be drawn wrongly: through a body, a keep-out box
// or along a body's edge, or less than `clearance` from a pin, a joint or a parallel stretch of
// a wire of another net (wires in `pending` do not count), or from where a pending wire of
// another net will leave its ends. Every object of the document is looked at.
bool PointsDisplaced(const Schematic& doc, int net, std::int32_t sheet,
                     const std::vector<TWirePoint>& p, const std::vector<TPendingRun>& pending,
                     const std::vector<TWireKeepOut>& keepOut, double clearance);

// The same question asked many times while wires are laid anew one after another: the bodies
// with their pins and the wires of every net are listed in the squares of a coarse grid that
// their boxes cover, so that a run looks only at what lies near it. The document's elements and
// its lists of nets and wires must stay as they were at the build (the index keeps pointers to
// the wires); a wire's points may change, each change told.
class TRunClearance {
 public:
  explicit TRunClearance(const Schematic& doc);
  // `wire` had the points `before` and now has its own.
  void WireMoved(const TNLine& wire, const std::vector<TWirePoint>& before);
  // PointsDisplaced(doc, ...) as the document is now.
  bool PointsDisplaced(int net, std::int32_t sheet, const std::vector<TWirePoint>& p,
                       const std::vector<TPendingRun>& pending,
                       const std::vector<TWireKeepOut>& keepOut, double clearance);

 private:
  struct Squares {
    int c1 = 0, c2 = -1, r1 = 0, r2 = -1;
    bool everywhere = false;  // a box that is not finite lies everywhere
  };
  Squares Covered(double x1, double y1, double x2, double y2, double margin) const;
  Squares Covered(const TWirePoint& a, const TWirePoint& b, double margin) const;
  int Column(double x) const;
  int Row(double y) const;
  void AddWire(int id, const std::vector<TWirePoint>& points);
  void RemoveWire(int id, const std::vector<TWirePoint>& points);
  bool BodyMeets(int e, std::int32_t sheet, const TWirePoint& a, const TWirePoint& b,
                 double clearance) const;
  bool PinMeets(int id, int net, std::int32_t sheet, const TWirePoint& a, const TWirePoint& b,
                double clearance) const;
  bool WireMeets(int id, int net, std::int32_t sheet, const TWirePoint& a, const TWirePoint& b,
                 const std::vector<TPendingRun>& pending, double clearance) const;

  const Schematic& doc_;
  double originX_ = 0.0, originY_ = 0.0, size_ = 1.0;
  int columns_ = 1, rows_ = 1;
  // Per square (column * rows_ + row): the bodies, the pins and the wires whose boxes reach
  // into it.
  std::vector<std::vector<std::int32_t>> elements_, pins_, wires_;
  std::vector<std::int32_t> elementsEverywhere_, pinsEverywhere_, wiresEverywhere_;
  std::vector<std::pair<std::int32_t, std::int32_t>> pinList_;  // element, pin
  std::vector<const TNLine*> wireList_;
  std::vector<int> wireNet_;
  std::unordered_map<const TNLine*, int> wireId_;
  // Each object is looked at once per segment of a run, though it lies in many squares.
  std::vector<std::uint32_t> elementSeen_, pinSeen_, wireSeen_;
  std::uint32_t stamp_ = 0;
  std::vector<TPendingRun> nearPending_;
};

// After elements moved or were mirrored (`moved`, by element slot): every wire of a net with an
// end on a pin of a moved element that now crosses a component's body or runs along one of its
// edges, or comes less than `clearance` (the grid step) from a pin of another net, from a point
// where a wire of another net ends or bends, or beside such a wire along it (the sheet would
// show the two nets joined while they are not, or the wire as part of a body), is laid anew, and
// so is a wire of any net that a moved element now lies on (through or along its body, over or
// beside one of its pins of another net): out of each end by a stub, then
// the first of a few square shapes, further and further out, that crosses no body and keeps
// that clearance. An end on a pin leaves along the pin; an end on a wire or a bus keeps its
// point. The wires joined to a wire laid anew follow it. True when a wire changed.
// With a view that can measure text (`view` with a canvas) and the label settings, the parts'
// labels on the current sheet are kept out of as bodies are: a wire is laid anew off them, and
// one that runs through one counts as displaced. When no square shape fits, the path finder's
// wave looks for a way round; only a wire for which that too finds none keeps its own.
bool RelayDisplacedWires(Schematic& doc, const std::vector<bool>& moved, double clearance,
                         TView* view = nullptr, const SchOptions* options = nullptr);

}  // namespace rozararez
