// Every pair of copper objects the design-rule check compares, drawn at random: whatever the
// check's own measures say, a pair whose exact gap (common/geom) is below its limit must give a
// record, and one whose gap is clearly above it none. The trace correction's pair judgements
// are held to the same: a pair closer than what it must keep is never judged clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/geom/gaps.h"
#include "layout/route/clearance.h"
#include "layout/route/correction.h"
#include "layout/route/drc.h"
#include "route_builders.h"
#include "tests/layout/route/copper_flood.h"
#include "layout/board/components.h"

namespace {

using namespace layout;
using common::TBox;
using common::TCircle;
using common::TSegment;

// One piece of an object's copper as the exact gaps see it.
struct Piece {
  enum Kind { kCapsule, kCircle, kBox, kArea };
  Kind kind = kCapsule;
  TSegment s{};       // capsule: centre line, `width` wide
  double width = 0.0;
  TCircle c{};
  TBox b{};
  std::vector<TDPoint> area;  // a filled polygon
  int layer = -1;             // -1: every layer
};

double PieceGap(const Piece& p, const Piece& q) {
  if (p.kind > q.kind) return PieceGap(q, p);
  const auto corners = [](const TBox& b) {
    return std::vector<TDPoint>{b.lo, {b.hi.x, b.lo.y}, b.hi, {b.lo.x, b.hi.y}};
  };
  const double w = p.width / 2 + q.width / 2;
  switch (p.kind) {
    case Piece::kCapsule:
      switch (q.kind) {
        case Piece::kCapsule: return common::Gap(p.s, q.s) - w;
        case Piece::kCircle: return common::Gap(p.s, q.c) - w;
        case Piece::kBox: return common::Gap(q.b, p.s) - w;
        default: return common::PolygonGap(q.area, p.s) - w;
      }
    case Piece::kCircle:
      switch (q.kind) {
        case Piece::kCircle: return common::Gap(p.c, q.c);
        case Piece::kBox: return common::Gap(q.b, p.c);
        default: return common::PolygonGap(q.area, p.c);
      }
    case Piece::kBox:
      if (q.kind == Piece::kBox) return common::Gap(p.b, q.b);
      return common::PolygonGap(q.area, corners(p.b));
    default: return common::PolygonGap(p.area, q.area);
  }
}

double ExactGap(const std::vector<Piece>& a, const std::vector<Piece>& b) {
  double best = 1e9;
  for (const Piece& p : a)
    for (const Piece& q : b)
      if (p.layer < 0 || q.layer < 0 || p.layer == q.layer) best = std::min(best, PieceGap(p, q));
  return best;
}

enum Kind { kTrace, kVia, kRoundPad, kRectPad, kPolygonPad, kArc, kPourEdge, kKinds };
const char* const kKindNames[] = {"trace", "via", "round pad", "rect pad", "polygon pad", "arc",
                                  "pour edge"};

class Maker {
 public:
  explicit Maker(std::uint32_t seed) : rng_(seed) {}
  double U(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  TDPoint Near() { return {50 + U(-4, 4), 50 + U(-4, 4)}; }
  TDPoint Step(double lo, double hi) {
    const double a = U(0, 2 * std::numbers::pi), r = U(lo, hi);
    return {r * std::cos(a), r * std::sin(a)};
  }
  // A convex polygon around the origin: points on a circle at sorted angles.
  std::vector<TDPoint> Polygon(double r) {
    std::vector<double> angles;
    const int n = 3 + static_cast<int>(U(0, 3));
    for (int i = 0; i < n; ++i) angles.push_back(U(0, 2 * std::numbers::pi));
    std::sort(angles.begin(), angles.end());
    std::vector<TDPoint> out;
    for (double a : angles) out.push_back({r * std::cos(a), r * std::sin(a)});
    return out;
  }

  // Adds one object of the kind (of the net for the kinds that have one) and returns its copper.
  std::vector<Piece> Add(Board& b, Kind kind, int net) {
    std::vector<Piece> out;
    switch (kind) {
      case kTrace: {
        const TDPoint a = Near(), c = a + Step(0.5, 12);
        const double w = U(0.2, 1.5);
        vqtest::AddChain(b, net, {a, c}, 0);
        for (TTracePoint& p : b.BoardNets[static_cast<std::size_t>(net)].chains.back().points)
          p.width = w;
        out.push_back({Piece::kCapsule, {a, c}, w, {}, {}, {}, 0});
        break;
      }
      case kVia: {
        const TDPoint at = Near(), in = at + Step(0, 3), on = at + Step(0, 3);
        const double d = U(1, 3);
        vqtest::AddChain(b, net, {in, at, on}, 0);
        auto& P = b.BoardNets[static_cast<std::size_t>(net)].chains.back().points;
        P[2].layer = 1;
        P[1].viaDiameter = d;
        P[1].through = true;
        for (TTracePoint& p : P) p.width = 0.5;
        out.push_back({Piece::kCircle, {}, 0, {at, d / 2}, {}, {}, -1});
        out.push_back({Piece::kCapsule, {in, at}, 0.5, {}, {}, {}, 0});
        out.push_back({Piece::kCapsule, {at, on}, 0.5, {}, {}, {}, 1});
        break;
      }
      case kRoundPad: {
        const TDPoint at = Near();
        const double d = U(0.5, 4);
        vqtest::AddPad(b, at.x, at.y, d, d, net);
        out.push_back({Piece::kCircle, {}, 0, {at, d / 2}, {}, {}, -1});
        break;
      }
      case kRectPad: {
        const TDPoint at = Near();
        const double w = U(0.5, 4), h = U(0.5, 4);
        vqtest::AddPad(b, at.x, at.y, w, h, net);
        b.BoardComponents.back().pads[1].shape = common::psRectangle;
        out.push_back({Piece::kBox, {}, 0, {}, {{at.x - w / 2, at.y - h / 2}, {at.x + w / 2, at.y + h / 2}}, {}, -1});
        break;
      }
      case kPolygonPad: {
        const TDPoint at = Near();
        const std::vector<TDPoint> poly = Polygon(U(1, 4));
        vqtest::AddPad(b, at.x, at.y, 2, 2, net);
        b.BoardComponents.back().pads[1].shape = common::psPolygon;
        b.BoardComponents.back().pads[1].polygon = poly;
        Piece p;
        p.kind = Piece::kArea;
        for (const TDPoint& v : poly) p.area.push_back(at + v);
        out.push_back(p);
        break;
      }
      case kArc:
      case kPourEdge: {
        TPShape s;
        s.alive = true;
        s.layerKind = lkConductor;
        s.allLayers = true;
        const TDPoint at = Near();
        if (kind == kArc) {
          s.type = stArc3;
          s.lineWidth = U(0.2, 1.5);
          const double r = U(2, 6), a0 = U(0, 6.28), sweep = U(0.3, 5);
          for (const double a : {a0, a0 + sweep / 2, a0 + sweep})
            s.points.push_back({at.x + r * std::cos(a), at.y + r * std::sin(a)});
        } else {
          s.type = stPolygon;
          s.lineWidth = 0;
          for (const TDPoint& v : Polygon(U(1, 5))) s.points.push_back(at + v);
        }
        b.BoardShapes.push_back(s);
        // The check knows an arc by its chords: those are the copper measured here.
        TShapeModel m;
        BuildShapeObjects(m, b, 3.048);
        for (const TShapeObject& o : m.ShapeObjects)
          if (o.OwnerKind == soShape &&
              o.OwnerIndex == static_cast<std::int32_t>(b.BoardShapes.size()) - 1)
            out.push_back({Piece::kCapsule, ShapeSegment(o), o.Width, {}, {}, {}, -1});
        break;
      }
      default: break;
    }
    return out;
  }

 private:
  std::mt19937 rng_;
};

bool BothDrawingShapes(Kind a, Kind b) {
  return (a == kArc || a == kPourEdge) && (b == kArc || b == kPourEdge);
}

TEST(GapProperty, EveryPairCloserThanItsLimitIsReported) {
  Maker make(2024);
  int below = 0, above = 0;
  for (int trial = 0; trial < 1500; ++trial) {
    const Kind ka = static_cast<Kind>(trial % kKinds);
    const Kind kb = static_cast<Kind>((trial / kKinds) % kKinds);
    if (BothDrawingShapes(ka, kb)) continue;  // never measured against each other
    Board b = vqtest::RouteBoard(100, 100);
    const int n0 = vqtest::AddNet(b), n1 = vqtest::AddNet(b);
    const std::vector<Piece> pa = make.Add(b, ka, n0);
    const std::vector<Piece> pb = make.Add(b, kb, n1);
    TDrcRules rules;
    const double limit = std::vector<double>{0.0, 0.457, 1.2}[static_cast<std::size_t>(trial % 3)];
    rules.tracktotrack = rules.tracktopad = rules.tracktovia = limit;
    rules.padtopad = rules.padtovia = rules.viatovia = limit;
    rules.mintrack = rules.mindrill = 0.0;
    const double exact = ExactGap(pa, pb);
    std::size_t records = 0;
    for (const TDrcError& e : CheckDesignRules(b, rules))
      records += e.kind == dkClearance && e.firstOwnerKind != soOutline &&
                 e.secondOwnerKind != soOutline;
    std::ostringstream what;
    what << kKindNames[ka] << " against " << kKindNames[kb] << ", trial " << trial
         << ": exact gap " << exact << ", limit " << limit;
    // Within the file's resolution of the limit either answer is right; objects that meet are
    // reported whatever the limit.
    if (exact < limit - kDrcResolution || exact <= 0.0) {
      ++below;
      EXPECT_GT(records, 0u) << what.str();
    } else if (exact > limit + kDrcResolution) {
      ++above;
      EXPECT_EQ(records, 0u) << what.str();
    }
  }
  // Both sides of the limit were drawn often.
  EXPECT_GT(below, 300);
  EXPECT_GT(above, 300);
}

// The pair functions of the trace correction, by the moving shape's kind and the neighbour's:
// the gap they give a pair is never larger than its exact gap when that is small enough to
// matter, so no pair closer than its clearance is judged clear.
TEST(GapProperty, TraceCorrectionNeverJudgesAClosePairClear) {
  Maker make(77);
  const auto seg = [&make] {
    const TDPoint a = make.Near();
    return TSegment{a, a + make.Step(0.5, 12)};
  };
  const auto circle = [&make] { return TCircle{make.Near(), make.U(0.5, 2)}; };
  const auto box = [&make] {
    const TDPoint a = make.Near();
    return common::BoxOf(a, a + TDPoint{make.U(0.5, 4), make.U(0.5, 4)});
  };
  struct Case {
    const char* name;
    std::function<std::pair<double, double>()> pair;  // (function's gap, exact gap)
  };
  const Case cases[] = {
      {"segment-segment", [&] { const TSegment s = seg(), n = seg();
         return std::pair{SegmentSegmentGap(s, n).Gap, common::Gap(s, n)}; }},
      {"segment-circle", [&] { const TSegment s = seg(); const TCircle n = circle();
         return std::pair{SegmentCircleGap(s, n).Gap, common::Gap(s, n)}; }},
      {"segment-box", [&] { const TSegment s = seg(); const TBox n = box();
         return std::pair{SegmentBoxGap(s, n).Gap, common::Gap(n, s)}; }},
      {"circle-segment", [&] { const TCircle s = circle(); const TSegment n = seg();
         return std::pair{CircleSegmentGap(s, n).Gap, common::Gap(n, s)}; }},
      {"circle-circle", [&] { const TCircle s = circle(), n = circle();
         return std::pair{CircleCircleGap(s, n).Gap, common::Gap(s, n)}; }},
      {"circle-box", [&] { const TCircle s = circle(); const TBox n = box();
         return std::pair{CircleBoxGap(s, n).Gap, common::Gap(n, s)}; }},
  };
  for (const Case& c : cases)
    for (int trial = 0; trial < 4000; ++trial) {
      const auto [judged, exact] = c.pair();
      // Clearances and widths together stay below 5 units.
      if (exact < 5.0) ASSERT_LE(judged, exact + 1e-6) << c.name << " trial " << trial;
    }
}

// A trace beside one pad of a part, for every quarter turn, on either side, of every pad shape,
// surface or through, the trace on the top or the bottom layer: the pad's copper is worked out
// here from the pattern's numbers (each turn takes an offset (x, y) to (y, -x)), so that a pad
// the check puts elsewhere, turns the wrong way or sets on the wrong layer shows. A surface pad
// has copper on its own side only: a trace on the other layer never meets it.
TEST(GapProperty, PadsOfTurnedAndMirroredPartsOnBothSides) {
  Maker make(4242);
  int below = 0, above = 0, apart = 0;
  for (int trial = 0; trial < 1600; ++trial) {
    const int rotation = trial % 4;
    const bool bottom = (trial / 4) % 2 == 1;
    const std::int32_t shape = (trial / 8) % 4;
    const bool surface = (trial / 32) % 2 == 1;
    const int traceLayer = (trial / 64) % 2;
    Board b = vqtest::RouteBoard(100, 100);
    const int n0 = vqtest::AddNet(b), n1 = vqtest::AddNet(b);
    // A part at (50, 50) whose pad 1 sits off its reference point, turned in its pattern by
    // the trial.
    vqtest::AddPad(b, 50, 50, 1, 1, n0, surface);
    TComponent& c = b.BoardComponents.back();
    common::TContact& pad = c.pads[1];
    pad.x = make.U(-3, 3);
    pad.y = make.U(-3, 3);
    pad.width = make.U(0.8, 3);
    pad.height = shape == common::psEllipse ? pad.width : make.U(0.8, 3);
    pad.orientation = make.U(0, 1) < 0.5;
    pad.shape = shape;
    pad.hole = surface ? 0.0 : 0.3;
    if (shape == common::psPolygon)
      pad.polygon = {{-pad.width / 2, -pad.height / 2}, {pad.width / 2, -pad.height / 2},
                     {0, pad.height / 2}};
    c.rotation = rotation;
    c.bottomSide = bottom;
    if (bottom) FlipComponent(c);
    std::vector<vqtest::CopperPiece> copper;
    std::int64_t unique = -2;
    vqtest::AddPadCopper(copper, c, 0, 1, unique);
    const bool padOnTraceLayer = !surface || (bottom ? 1 : 0) == traceLayer;
    // A trace near the pad's copper.
    TDPoint centre{50, 50};
    const common::TBox box = copper[0].Box();
    centre = {(box.lo.x + box.hi.x) / 2, (box.lo.y + box.hi.y) / 2};
    const TDPoint a = centre + make.Step(1.0, 4.0), e = a + make.Step(1, 8);
    const double w = make.U(0.2, 1.2);
    vqtest::AddChain(b, n1, {a, e}, traceLayer);
    for (TTracePoint& p : b.BoardNets[static_cast<std::size_t>(n1)].chains.back().points)
      p.width = w;
    vqtest::CopperPiece trace;
    trace.s = {a, e};
    trace.width = w;
    const double exact = vqtest::PieceGap(copper[0], trace);
    TDrcRules rules;
    rules.tracktopad = std::vector<double>{0.0, 0.457, 1.2}[static_cast<std::size_t>(trial % 3)];
    rules.mintrack = rules.mindrill = 0.0;
    rules.boardgap = kDrcNever;
    std::size_t records = 0;
    for (const TDrcError& e2 : CheckDesignRules(b, rules)) records += e2.kind == dkClearance;
    std::ostringstream what;
    what << "trial " << trial << ": turn " << rotation << (bottom ? " bottom" : " top")
         << " shape " << shape << (surface ? " surface" : " through") << " trace on layer "
         << traceLayer << ", exact gap " << exact << ", limit " << rules.tracktopad;
    if (!padOnTraceLayer) {
      ++apart;
      EXPECT_EQ(records, 0u) << what.str();
    } else if (exact < rules.tracktopad - kDrcResolution || exact <= 0.0) {
      ++below;
      EXPECT_GT(records, 0u) << what.str();
    } else if (exact > rules.tracktopad + kDrcResolution) {
      ++above;
      EXPECT_EQ(records, 0u) << what.str();
    }
  }
  EXPECT_GT(below, 200);
  EXPECT_GT(above, 200);
  EXPECT_GT(apart, 200);
}

// A trace inside the outline beside one of its edges (the four sides of a rectangle and the
// slanting side of a cut corner), at many distances, widths, outline rules and outline widths:
// reported exactly when its copper comes nearer the outline's line than the rule.
TEST(GapProperty, TraceBesideTheOutline) {
  Maker make(99);
  int below = 0, above = 0;
  for (int trial = 0; trial < 1000; ++trial) {
    Board b = vqtest::RouteBoard(100, 100);
    b.BoardOutline.vertices = {{0, 0}, {100, 0}, {100, 70}, {70, 100}, {0, 100}};
    const int n = vqtest::AddNet(b);
    const int side = trial % 5;
    const TDPoint from[] = {{0, 0}, {100, 0}, {100, 70}, {70, 100}, {0, 100}};
    const TDPoint to[] = {{100, 0}, {100, 70}, {70, 100}, {0, 100}, {0, 0}};
    const TDPoint a = from[side], e = to[side];
    const double len = common::Distance(a, e);
    const TDPoint along{(e.x - a.x) / len, (e.y - a.y) / len};
    const TDPoint inward{-along.y, along.x};  // the outline runs anticlockwise
    const double d = make.U(0.1, 6), w = make.U(0.2, 1.5);
    const double t0 = make.U(0.35, 0.45) * len, t1 = make.U(0.55, 0.65) * len;
    const TDPoint p0 = a + TDPoint{along.x * t0 + inward.x * d, along.y * t0 + inward.y * d};
    const TDPoint p1 = a + TDPoint{along.x * t1 + inward.x * d, along.y * t1 + inward.y * d};
    vqtest::AddChain(b, n, {p0, p1}, 0);
    for (TTracePoint& p : b.BoardNets[0].chains.back().points) p.width = w;
    TDrcRules rules;
    rules.boardgap = make.U(0.5, 4);
    rules.pboard = std::vector<double>{0.5, 3.048, 5.0}[static_cast<std::size_t>(trial % 3)];
    rules.mintrack = rules.mindrill = 0.0;
    std::size_t records = 0;
    for (const TDrcError& r : CheckDesignRules(b, rules))
      records += r.kind == dkClearance &&
                 (r.firstOwnerKind == soOutline || r.secondOwnerKind == soOutline);
    const double exact = d - w / 2;
    std::ostringstream what;
    what << "trial " << trial << ": side " << side << ", gap " << exact << ", rule "
         << rules.boardgap << ", outline width " << 2 * rules.pboard;
    if (exact < rules.boardgap - kDrcResolution) {
      ++below;
      EXPECT_GT(records, 0u) << what.str();
    } else if (exact > rules.boardgap + kDrcResolution) {
      ++above;
      EXPECT_EQ(records, 0u) << what.str();
    }
  }
  EXPECT_GT(below, 200);
  EXPECT_GT(above, 200);
}

}  // namespace
