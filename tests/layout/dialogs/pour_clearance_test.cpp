// A fresh pour made through the new-pour window's boxes, over a board with pads, a trace and a
// via of another net inside its outline, at every clearance and line width the window takes:
// the program's own rule check finds no copper of the pour touching them, every stroke of the
// fill keeps the clearance from them as measured by the shared geometry, and the fill reaches
// the outline on every side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/geom/gaps.h"
#include "layout/board/components.h"
#include "layout/board/pour.h"
#include "layout/dialogs/pour_dialogs.h"
#include "layout/route/drc.h"
#include "tests/layout/dialogs/dialog_fixture.h"

namespace layout {
namespace {

using common::TBox;
using common::TCircle;
using common::TSegment;
using testing::kMm;
using testing::P;

constexpr std::int32_t kGnd = 0;
constexpr std::int32_t kVcc = 1;
constexpr double kTraceWidth = 0.75;

// A box whose centre lies off the whole units, so that the raster is offset from them.
constexpr double kMinX = 0.3, kMinY = 0.2, kMaxX = 44.6, kMaxY = 36.9;

common::TContact Pad(int number, double x, double y, double w, double h, std::int32_t shape,
                     std::int32_t net) {
  common::TContact p;
  p.number = number;
  p.numberText = std::to_string(number);
  p.x = x;
  p.y = y;
  p.width = w;
  p.height = h;
  p.hole = 0.8;
  p.shape = shape;
  p.net = net;
  return p;
}

Board ForeignCopperBoard() {
  Board b;
  b.BoardLayers = {testing::MakeLayer("Верхний", 1), testing::MakeLayer("Нижний", 2)};
  b.BoardLayers[1].number = 1;
  for (std::int32_t n : {kGnd, kVcc}) {
    TNet net;
    net.alive = true;
    net.number = n;
    net.name = n == kGnd ? "GND" : "VCC";
    net.viaDiameter = 2.4;
    net.viaRing = 0.6;
    b.BoardNets.push_back(net);
  }
  TComponent c;
  c.alive = true;
  c.x = 0.0;
  c.y = 0.0;
  c.pads.resize(1);
  c.pads.push_back(Pad(1, 9.13, 8.71, 2.0, 2.0, common::psEllipse, kVcc));
  c.pads.push_back(Pad(2, 20.37, 10.66, 3.1, 1.7, common::psRectangle, kVcc));
  c.pads.push_back(Pad(3, 31.05, 9.93, 4.2, 1.9, common::psObround, kVcc));
  // A D-shaped pad turned a quarter: flat side up, round side down.
  common::TContact d = Pad(4, 12.4, 25.6, 3.0, 2.4, common::psPolygon, kVcc);
  d.orientation = true;
  d.polygon = {{-1.2, -1.5}, {-1.2, 1.5}, {0.4, 1.3}, {1.1, 0.6}, {1.2, 0.0}, {1.1, -0.6},
               {0.4, -1.3}};
  c.pads.push_back(d);
  c.pads.push_back(Pad(5, 38.2, 28.3, 1.8, 1.8, common::psRectangle, -1));  // no net
  c.pads.push_back(Pad(6, 24.0, 30.0, 2.0, 2.0, common::psEllipse, kGnd));  // the pour's own
  common::TContact end;
  end.number = -1;
  c.pads.push_back(end);
  b.BoardComponents.push_back(c);
  // A slanted trace on the pour's layer, and a via where another trace goes down.
  TNLine t;
  t.points = {P(3.3, 33.1, 0, kTraceWidth), P(21.7, 21.4, 0, kTraceWidth),
              P(36.6, 19.2, 0, kTraceWidth)};
  b.BoardNets[kVcc].chains.push_back(t);
  TNLine v;
  v.points = {P(29.4, 33.3, 0, kTraceWidth), P(29.4, 33.3, 0, kTraceWidth),
              P(35.0, 33.3, 1, kTraceWidth)};
  b.BoardNets[kVcc].chains.push_back(v);
  return b;
}

// The gap from a stroke's centre line to each piece of foreign copper, measured apart from the
// fill: pads by their shapes, the trace by its centre line, the via by its disc.
double ForeignGap(const Board& b, const TSegment& s) {
  double gap = std::numeric_limits<double>::infinity();
  const TComponent& c = b.BoardComponents[0];
  for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) {
    const common::TContact& p = c.pads[i];
    if (p.net == kGnd) continue;
    const int k = static_cast<int>(i);
    const TDPoint at{PadX(c, k), PadY(c, k)};
    const double hx = PadSizeX(c, k, 1.0) / 2, hy = PadSizeY(c, k, 1.0) / 2;
    double g = 0.0;
    switch (p.shape) {
      case common::psEllipse: g = common::Gap(s, TCircle{at, hx}); break;
      case common::psRectangle:
        g = common::Gap(TBox{{at.x - hx, at.y - hy}, {at.x + hx, at.y + hy}}, s);
        break;
      case common::psObround: {
        const double r = std::min(hx, hy);
        const TSegment core{{at.x - hx + r, at.y - hy + r}, {at.x + hx - r, at.y + hy - r}};
        g = common::Gap(s, core) - r;
        break;
      }
      default: {
        std::vector<TDPoint> poly;
        for (const TDPoint& v : p.polygon)
          poly.push_back(at + common::PadVertexOffset(v, IsPadTurned(c, k)));
        g = common::PolygonGap(poly, s);
        break;
      }
    }
    gap = std::min(gap, g);
  }
  const auto& trace = b.BoardNets[kVcc].chains[0].points;
  for (std::size_t k = 1; k < trace.size(); ++k)
    gap = std::min(gap, common::Gap(s, TSegment{{trace[k - 1].x, trace[k - 1].y},
                                                {trace[k].x, trace[k].y}}) -
                            kTraceWidth / 2);
  const TTracePoint& via = b.BoardNets[kVcc].chains[1].points[1];
  gap = std::min(gap, common::Gap(s, TCircle{{via.x, via.y}, 1.2}));
  return gap;
}

std::vector<TSegment> Strokes(const TPlane& p) {
  std::vector<TSegment> s;
  for (const TPlaneLine& l : p.lines) s.push_back({{l.x1, l.y1}, {l.x2, l.y2}});
  for (const TPoly& poly : p.polygons)
    for (std::size_t i = 1; i < poly.points.size(); ++i)
      s.push_back({poly.points[i - 1], poly.points[i]});
  return s;
}

TEST(PourClearance, AFreshPourKeepsTheClearanceAtEverySettingTheWindowTakes) {
  const std::vector<TDPoint> outline{{kMinX, kMinY}, {kMaxX, kMinY}, {kMaxX, kMaxY},
                                     {kMinX, kMaxY}};
  const double clearances[] = {kMinPourClearance, 0.35, 0.6, 1.143, 2.0, 4.5};
  const double widths[] = {kMinPourLineWidth, 0.25, 0.381, 0.5, 0.8, 1.0, 1.5};
  const double regions[] = {0.0, 3.81};
  for (double c : clearances)
    for (double w : widths)
      for (double r : regions) {
        const std::string what = "clearance " + std::to_string(c) + " width " +
                                 std::to_string(w) + " region " + std::to_string(r);
        Board b = ForeignCopperBoard();
        TPourBoxes boxes = NewPourBoxes(w, kMm);
        boxes.Edit1 = LengthText(c, kMm);
        boxes.Edit3 = LengthText(r, kMm);
        boxes.ComboBox1 = 1;  // GND
        double pourWidth = 0.0;
        int slot = -1;
        ASSERT_FALSE(CreatePourFromBoxes(b, outline, 0, boxes, kMm, pourWidth, {}, slot)) << what;
        const TPlane& p = b.BoardPlanes.at(static_cast<std::size_t>(slot));
        ASSERT_TRUE(p.poured) << what;
        ASSERT_FALSE(p.lines.empty()) << what;
        const double cl = p.clearance, lw = p.lineWidth;

        int touching = 0;
        for (const TDrcError& e : CheckDesignRules(b, TDrcRules{}))
          touching += e.valid && e.secondOwnerKind == kDrcPourOwner;
        EXPECT_EQ(touching, 0) << what;

        double least = std::numeric_limits<double>::infinity();
        TSegment where{};
        for (const TSegment& s : Strokes(p)) {
          const double g = ForeignGap(b, s) - lw / 2;
          if (g < least) least = g, where = s;
        }
        EXPECT_GE(least, cl - 1e-9) << what << ": a stroke from (" << where.a.x << ", "
                                    << where.a.y << ") to (" << where.b.x << ", " << where.b.y
                                    << ")";

        // The copper reaches each side of the outline within a line width and a half.
        double left = kMaxX, right = kMinX, top = kMaxY, bottom = kMinY;
        for (const TPlaneLine& l : p.lines) {
          left = std::min(left, l.x1 - lw / 2);
          right = std::max(right, l.x2 + lw / 2);
          top = std::min(top, l.y1 - lw / 2);
          bottom = std::max(bottom, l.y1 + lw / 2);
        }
        const double reach = 1.5 * lw + 1e-9;
        EXPECT_LE(left - kMinX, reach) << what << " left";
        EXPECT_LE(kMaxX - right, reach) << what << " right";
        EXPECT_LE(top - kMinY, reach) << what << " top";
        EXPECT_LE(kMaxY - bottom, reach) << what << " bottom";
      }
}

// The windows refuse a clearance below zero and the reader brings one up to nothing, yet the fill
// must not depend on that: a gap below nothing still pours no copper onto other nets.
TEST(PourClearance, AClearanceBelowZeroPoursNoCopperOntoOtherNets) {
  const std::vector<TDPoint> outline{{kMinX, kMinY}, {kMaxX, kMinY}, {kMaxX, kMaxY},
                                     {kMinX, kMaxY}};
  Board b = ForeignCopperBoard();
  TPourBoxes boxes = NewPourBoxes(0.381, kMm);
  boxes.ComboBox1 = 1;
  double pourWidth = 0.0;
  int slot = -1;
  ASSERT_FALSE(CreatePourFromBoxes(b, outline, 0, boxes, kMm, pourWidth, {}, slot));
  boxes = PourBoxes(b, b.BoardPlanes.at(static_cast<std::size_t>(slot)), kMm);
  boxes.Edit1 = "-1";
  bool changed = false;
  EXPECT_TRUE(ApplyPourProperties(b, slot, boxes, kMm, {}, changed));  // refused
  TPlane& p = b.BoardPlanes[static_cast<std::size_t>(slot)];
  p.clearance = -3.0;
  FillPlane(b, p);
  ASSERT_TRUE(p.poured);
  int touching = 0;
  for (const TDrcError& e : CheckDesignRules(b, TDrcRules{}))
    touching += e.valid && e.secondOwnerKind == kDrcPourOwner;
  EXPECT_EQ(touching, 0);
  for (const TSegment& s : Strokes(p)) EXPECT_GE(ForeignGap(b, s) - p.lineWidth / 2, 0.0);
}

}  // namespace
}  // namespace layout
