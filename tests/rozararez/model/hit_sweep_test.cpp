// Points swept around every kind of object the pointer can find (each figure kind, turned and
// mirrored, nets, buses, tables) at every zoom step of the scale box, each answer checked
// against the distances worked out here step by step: the box grown by 1 + 2 / scale, the
// distance from the line by Heron's formula, the arc's centre by its two bisectors.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "rozararez/model/buses.h"
#include "rozararez/model/nets.h"
#include "rozararez/model/shapes.h"
#include "rozararez/model/tables.h"
#include "rozararez/model/schematic.h"

namespace rozararez {
namespace {

constexpr double kScales[] = {0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};

// The reference answers. nullopt where the point lies within a rounding of a border, so that
// the two ways of computing may honestly differ.
using Answer = std::optional<bool>;
constexpr double kFine = 1e-6;

Answer InBox(double px, double py, double x1, double y1, double x2, double y2, double scale) {
  const double g = 1.0 + 2.0 / scale;
  const double lx = std::min(x1, x2) - g, hx = std::max(x1, x2) + g;
  const double ly = std::min(y1, y2) - g, hy = std::max(y1, y2) + g;
  for (double d : {px - lx, hx - px, py - ly, hy - py})
    if (std::abs(d) < kFine) return std::nullopt;
  return lx < px && px < hx && ly < py && py < hy;
}

Answer NearSegment(double px, double py, double x1, double y1, double x2, double y2,
                   double tolerance, double scale) {
  const Answer box = InBox(px, py, x1, y1, x2, y2, scale);
  if (box == false) return false;
  const double a = std::hypot(x1 - x2, y1 - y2);
  const double b = std::hypot(x1 - px, y1 - py);
  const double c = std::hypot(x2 - px, y2 - py);
  const double s = (a + b + c) / 2;
  // Half the perimeter a rounding below a side: Heron's formula breaks down there (the program
  // takes the exact cross product instead).
  if (s < a || s < b || s < c) return std::nullopt;
  const double area = std::sqrt(std::max(0.0, s * (s - a) * (s - b) * (s - c)));
  const double distance = 2 * area / (a + 1e-7);
  if (std::abs(distance - tolerance) < 1e-4 || !box) return std::nullopt;
  return distance < tolerance;
}

double Direction(double dx, double dy) {
  const double a = std::atan(dy / (dx + 1e-9));
  return dx < 0 ? a + M_PI : a;
}

Answer OnArc(double px, double py, const std::vector<TDPoint>& p, double scale) {
  const Answer atStart = InBox(px, py, p[0].x, p[0].y, p[0].x, p[0].y, scale);
  const Answer atEnd = InBox(px, py, p[2].x, p[2].y, p[2].x, p[2].y, scale);
  if (atStart == true || atEnd == true) return true;
  if (!atStart || !atEnd) return std::nullopt;
  const double x1 = p[0].x, y1 = p[0].y, x2 = p[1].x, y2 = p[1].y, x3 = p[2].x, y3 = p[2].y;
  const double u = (x2 - x1) / (y1 - y2 + 1e-9), v = (y1 + y2) / 2 - u * (x1 + x2) / 2;
  const double o = (x3 - x1) / (y1 - y3 + 1e-9), w = (y1 + y3) / 2 - o * (x1 + x3) / 2;
  const double cx = (w - v) / (u - o + 1e-9), cy = v + u * cx;
  const double r = std::hypot(cx - x1, cy - y1);
  const double off = std::abs(std::hypot(px - cx, py - cy) - r) - (1 + 2 / scale);
  if (std::abs(off) < 1e-4) return std::nullopt;
  if (off >= 0) return false;
  const double aE = Direction(x3 - x1, y3 - y1);
  const double sM = std::sin(Direction(x2 - x1, y2 - y1) - aE);
  const double sP = std::sin(Direction(px - x1, py - y1) - aE);
  if (std::abs(sP) < 1e-6) return std::nullopt;
  return (sM > 0 && sP > 0) || (sM < 0 && sP < 0);
}

Answer ShapeHit(const TPShape& s, double px, double py, double scale) {
  const double t = 1 + 2 / scale;
  const auto& p = s.points;
  switch (s.kind) {
    case 1: return NearSegment(px, py, p[0].x, p[0].y, p[1].x, p[1].y, t, scale);
    case 2: return OnArc(px, py, p, scale);
    case 3: return false;
    case 8:
    case 9: {
      bool undecided = false;
      const std::size_t n = p.size();
      const std::size_t segments = s.kind == 9 ? n : n - 1;
      for (std::size_t i = 0; i < segments; ++i) {
        const TDPoint a = p[i], b = p[(i + 1) % n];
        const Answer hit = NearSegment(px, py, a.x, a.y, b.x, b.y, t, scale);
        if (hit == true) return true;
        undecided = undecided || !hit;
      }
      if (undecided) return std::nullopt;
      return false;
    }
    default: return InBox(px, py, p[0].x, p[0].y, p[1].x, p[1].y, scale);
  }
}

TPShape Figure(int kind, std::vector<TDPoint> points) {
  TPShape s;
  s.used = true;
  s.kind = kind;
  s.points = std::move(points);
  NormalizeShape(s);
  return s;
}

// Every point of a raster over the object's surroundings, a little off the grid so that most
// points are clear of the borders.
template <class F>
void Sweep(double left, double top, double right, double bottom, double step, F f) {
  for (double y = top; y <= bottom; y += step)
    for (double x = left; x <= right; x += step) f(x + 0.013, y + 0.007);
}

TEST(HitSweep, EveryFigureKindTurnedAndMirroredAtEveryZoom) {
  const std::vector<TPShape> figures = {
      Figure(1, {{-20, -7}, {25, 11}}),
      Figure(2, {{-20, 0}, {-3, -14}, {18, 4}}),
      Figure(3, {{-20, 0}, {20, 5}}),
      Figure(4, {{15, 8}, {-12, -9}}),
      Figure(5, {{-12, -9}, {15, 8}}),
      Figure(6, {{-12, -9}, {15, 8}}),
      Figure(7, {{-12, -9}, {15, 8}}),
      Figure(8, {{-20, -10}, {0, 10}, {20, -10}, {22, 12}}),
      Figure(9, {{-20, -10}, {0, 10}, {20, -10}}),
      Figure(10, {{-10, -4}, {14, 6}}),
      Figure(11, {{-10, -4}, {14, 6}}),
  };
  int compared = 0, hits = 0;
  for (const TPShape& original : figures)
    for (int turns = 0; turns < 4; ++turns)
      for (bool mirrored : {false, true}) {
        if (mirrored && turns > 1) continue;  // a mirror of a turn is another turn's mirror
        TPShape s = original;
        for (int t = 0; t < turns; ++t) RotateShape(s, 3, -2);
        if (mirrored) {
          for (TDPoint& p : s.points) p.x = -p.x;
          NormalizeShape(s);
        }
        for (double scale : kScales)
          Sweep(-32, -32, 32, 32, 1.0, [&](double x, double y) {
            const Answer want = ShapeHit(s, x, y, scale);
            if (!want) return;
            ++compared;
            hits += *want ? 1 : 0;
            ASSERT_EQ(ShapeHitTest(s, 0, x, y, scale), *want)
                << "kind " << s.kind << " turns " << turns << (mirrored ? " mirrored" : "")
                << " scale " << scale << " at " << x << ", " << y;
          });
      }
  // The sweep met both answers often.
  EXPECT_GT(hits, 5000);
  EXPECT_GT(compared - hits, 5000);
}

TNLine Wire(std::int32_t sheet, std::vector<TWirePoint> points) {
  TNLine w;
  w.sheet = sheet;
  w.points = std::move(points);
  return w;
}

// Nets are searched from their last wire, buses from their first; within a wire the first
// segment near the point is the one found, with 3 / scale + net width / 2 for nets and
// 4 / scale + bus width / 2 for buses.
TEST(HitSweep, NetAndBusSegmentsInTheirOrderAtEveryZoom) {
  const std::vector<TNLine> wires = {
      Wire(0, {{-20, 0, 0}, {0, 0, 0}, {0, 15, 1}, {20, 15, 0}}),
      Wire(1, {{-20, 2, 0}, {20, 2, 0}}),            // another sheet
      Wire(0, {{-10, -10, 0}, {-10, 10, 1}, {12, 3, 0}}),  // crosses the first
  };
  for (bool bus : {false, true})
    for (double scale : kScales) {
      Schematic doc;
      SchOptions opt;
      opt.NetLineWidth = 0.75;
      opt.BusLineWidth = 2.0;
      if (bus) {
        doc.SchBuses.resize(1);
        doc.SchBuses[0].used = true;
        doc.SchBuses[0].wires = wires;
      } else {
        doc.SchNets.resize(1);
        doc.SchNets[0].used = true;
        doc.SchNets[0].wires = wires;
      }
      const double tolerance = bus ? 4 / scale + opt.BusLineWidth / 2 : 3 / scale + opt.NetLineWidth / 2;
      Sweep(-28, -18, 28, 24, 0.5, [&](double x, double y) {
        std::optional<std::pair<int, int>> want;  // wire, point
        bool undecided = false;
        std::vector<int> order = bus ? std::vector<int>{0, 1, 2} : std::vector<int>{2, 1, 0};
        for (int i : order) {
          if (wires[i].sheet != 0 || want) continue;
          const auto& p = wires[i].points;
          for (int k = 1; k < static_cast<int>(p.size()) && !want; ++k) {
            const Answer hit =
                NearSegment(x, y, p[k - 1].x, p[k - 1].y, p[k].x, p[k].y, tolerance, scale);
            if (!hit) undecided = true;
            if (hit == true && !undecided) want = std::make_pair(i, k);
            if (undecided) break;
          }
          if (undecided) break;
        }
        if (undecided) return;
        const bool got = bus ? BusHitTest(doc, 0, x, y, scale, opt) : NetHitTest(doc, 0, x, y, scale, opt);
        ASSERT_EQ(got, want.has_value())
            << (bus ? "bus" : "net") << " scale " << scale << " at " << x << ", " << y;
        if (!want) return;
        const int wire = bus ? doc.SchBuses[0].currentWire : doc.SchNets[0].currentWire;
        const int point = bus ? doc.SchBuses[0].currentPoint : doc.SchNets[0].currentPoint;
        ASSERT_EQ(std::make_pair(wire, point), *want)
            << (bus ? "bus" : "net") << " scale " << scale << " at " << x << ", " << y;
      });
    }
}

// A table's frame is found within 3 of its edges (inside the edge's box grown by 1 + 2 / scale),
// a cell strictly inside its box, for a table laid out straight and turned.
TEST(HitSweep, TableFrameAndCellsAtEveryZoomAndTurn) {
  for (int rotation = 0; rotation < 4; ++rotation)
    for (double scale : kScales) {
      TPTable t;
      platform::Font font;
      CreateTable(t, 0, "T", font, 0, 0, 3, 2, 12.0, 7.0, -10, -6);
      t.rotation = rotation;
      UpdateTableFrame(t);
      const double x1 = t.x1, y1 = t.y1, x2 = t.x2, y2 = t.y2;
      Sweep(x1 - 8, y1 - 8, x2 + 8, y2 + 8, 0.5, [&](double x, double y) {
        const Answer edges[] = {NearSegment(x, y, x1, y1, x2, y1, 3.0, scale),
                                NearSegment(x, y, x2, y1, x2, y2, 3.0, scale),
                                NearSegment(x, y, x2, y2, x1, y2, 3.0, scale),
                                NearSegment(x, y, x1, y2, x1, y1, 3.0, scale)};
        bool frame = false, undecided = false;
        for (const Answer& a : edges) {
          frame = frame || a == true;
          undecided = undecided || !a;
        }
        if (!frame && undecided) return;
        TableHit want = frame ? thFrame : thNothing;
        std::pair<int, int> cell{-1, -1};
        if (!frame)
          for (int c = 0; c < static_cast<int>(t.cells.size()) && want == thNothing; ++c)
            for (int r = 0; r < static_cast<int>(t.cells[c].size()); ++r) {
              const sheets::TSField& f = t.cells[c][r];
              if (std::min(f.left, f.right) < x && x < std::max(f.left, f.right) &&
                  std::min(f.top, f.bottom) < y && y < std::max(f.top, f.bottom)) {
                want = thCell;
                cell = {c, r};
                break;
              }
            }
        ASSERT_EQ(TableHitTest(t, x, y, scale), want)
            << "rotation " << rotation << " scale " << scale << " at " << x << ", " << y;
        if (want == thCell) ASSERT_EQ(std::make_pair(t.selectedColumn, t.selectedRow), cell);
      });
    }
}

}  // namespace
}  // namespace rozararez
