/*
 * Checks copper pours by filling outlines on small boards built in memory and measuring the result
 * as geometry. The builders place pads, traces, vias, holes or shapes, Pour or CreatePlane fills
 * one layer, and CopperDistance tells how far a chosen point lies from the drawn copper. The fill
 * is made on a raster, so cuts are checked as a range one line width deep. Later tests cover
 * refused fills, the plane record, and drawing and hit testing on a hand-made plane with a canvas
 * that records its calls.
 */
#include "layout/board/pour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "common/color.h"
#include "net_builders.h"
#include "platform/recording_canvas.h"

namespace layout {
namespace {

using testing::JoinStart;
using testing::MakeComponent;
using testing::MakeLayer;
using testing::P;

constexpr double kWidth = 0.5;      // fill line width: two cells per unit
constexpr double kClearance = 1.5;

// Projects the point onto the segment and clamps the position t to 0..1, so a point past an end is
// measured to that end. For (0, 0)-(10, 0) and the point (13, 4), t = 1.3 becomes 1 and the result
// is hypot(3, 4) = 5.
double SegmentDistance(double x1, double y1, double x2, double y2, double x, double y) {
  const double dx = x2 - x1, dy = y2 - y1;
  // A zero-length segment would divide by zero below; t = 0 makes it a single point instead.
  const double len2 = dx * dx + dy * dy;
  double t = len2 == 0.0 ? 0.0 : ((x - x1) * dx + (y - y1) * dy) / len2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x1 + t * dx - x, y1 + t * dy - y);
}

// How far (x, y) lies from the copper the fill draws (lines and edge polylines, each of the
// line width with round ends); negative inside copper.
double CopperDistance(const TPlane& p, double x, double y) {
  // A plane without copper stays at infinity, so Covered is false everywhere and the upper bound
  // in ExpectCutAt fails instead of passing by accident.
  double best = std::numeric_limits<double>::infinity();
  for (const TPlaneLine& l : p.lines)
    best = std::min(best, SegmentDistance(l.x1, l.y1, l.x2, l.y2, x, y));
  // The polylines are taken as open: no segment joins the last point to the first, and one with
  // fewer than two points adds nothing.
  for (const TPoly& poly : p.polygons)
    for (std::size_t i = 1; i < poly.points.size(); ++i)
      best = std::min(best, SegmentDistance(poly.points[i - 1].x, poly.points[i - 1].y,
                                            poly.points[i].x, poly.points[i].y, x, y));
  return best - p.lineWidth / 2.0;
}

// A point exactly on the copper's edge has distance 0 and counts as covered.
bool Covered(const TPlane& p, double x, double y) { return CopperDistance(p, x, y) <= 0.0; }

// Corners go round the box, so the list serves as an outline; index 2 is the (x2, y2) corner,
// which the move and hit tests rely on.
std::vector<TDPoint> Box(double x1, double y1, double x2, double y2) {
  return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
}

// Builds an empty board with nets 0 and 1, whose numbers equal their indices. Tests pour with net
// 0 or -1 and give obstacles net 1, so that a cut comes from a foreign net.
Board MakePourBoard(int layers) {
  Board b;
  for (int i = 0; i < layers; ++i)
    b.BoardLayers.push_back(MakeLayer("L" + std::to_string(i), common::RGB(10 * i, 100, 200)));
  for (int n = 0; n < 2; ++n) {
    TNet net;
    net.alive = true;
    net.number = n;
    net.viaDiameter = 3.0;
    net.viaRing = 0.5;
    b.BoardNets.push_back(net);
  }
  return b;
}

// One component of round pads 2 across at the given points, each with its net.
TComponent Pads(const std::vector<TDPoint>& at, const std::vector<std::int32_t>& nets,
                bool surface = false) {
  // Pad slots count from 1, hence the i + 1 below. The nets list is read without a check and must
  // be at least as long as the list of points.
  TComponent c = MakeComponent(0.0, 0.0, static_cast<int>(at.size()), -1, surface);
  for (std::size_t i = 0; i < at.size(); ++i) {
    c.pads[i + 1].x = at[i].x;
    c.pads[i + 1].y = at[i].y;
    c.pads[i + 1].net = nets[i];
  }
  return c;
}

TPlane Pour(const Board& b, std::int32_t layer, std::int32_t net,
            std::vector<TDPoint> outline = Box(0, 0, 60, 40), double clearance = kClearance,
            double halfRegion = 0.0) {
  // A refused fill is reported through EXPECT and the plane still returned, because the ASSERT
  // macros cannot be used in a function that returns a value. Tests that index the lines therefore
  // check them first or rely on the pour having succeeded.
  TPlane p;
  EXPECT_EQ(CreatePlane(b, p, layer, net, clearance, halfRegion, outline, true, kWidth),
            TPlaneFillResult::Poured);
  return p;
}

// The copper keeps `radius` from the centre, and comes back within a line width of raster
// steps.
void ExpectCutAt(const TPlane& p, double x, double y, double radius, const std::string& what) {
  // For a pad of radius 1 and a clearance of 1.5 the radius is 2.5, and the nearest copper must
  // lie between 2.5 and 3.0 from the centre. The lower bound guards the clearance, the upper one
  // catches a cut that is too big; 1e-9 absorbs rounding.
  const double d = CopperDistance(p, x, y);
  EXPECT_GE(d, radius - 1e-9) << what;
  EXPECT_LE(d, radius + kWidth) << what;
}

// ---------------------------------------------------------------------------------------------
// What is cut

// With and without a minimum region (the dialog's default and 0), the lines keep the clearance
// and stay inside the outline with their full width.
TEST(FillPlane, PourWithoutNetCutsEveryPadWithTheClearance) {
  Board b = MakePourBoard(2);
  b.BoardComponents.push_back(Pads({{15, 20}, {35, 20}, {45, 10}}, {0, 1, -1}));
  for (const double region : {0.0, 1.905}) {
    const TPlane p = Pour(b, 0, -1, Box(0, 0, 60, 40), kClearance, region);
    const std::string at = " region " + std::to_string(region);
    EXPECT_TRUE(p.poured);
    ExpectCutAt(p, 15, 20, 1.0 + kClearance, "net 0" + at);
    ExpectCutAt(p, 35, 20, 1.0 + kClearance, "net 1" + at);
    ExpectCutAt(p, 45, 10, 1.0 + kClearance, "no net" + at);
    // The nearest pad centre, (35, 20), is about 11 away, so a gap here would mean that the fill
    // itself is missing.
    EXPECT_TRUE(Covered(p, 30, 30)) << at;
    // Lines run left to right at one height, so x1 is tested against the left side, x2 against the
    // right side, and y1 alone against both the lower and the upper one.
    for (const TPlaneLine& l : p.lines) {
      EXPECT_GE(l.x1 - kWidth / 2.0, -1e-9) << at;
      EXPECT_LE(l.x2 + kWidth / 2.0, 60 + 1e-9) << at;
      EXPECT_GE(l.y1 - kWidth / 2.0, -1e-9) << at;
      EXPECT_LE(l.y1 + kWidth / 2.0, 40 + 1e-9) << at;
    }
  }
}

TEST(FillPlane, NetPourCoversItsOwnPadsAndKeepsClearOfOthers) {
  Board b = MakePourBoard(2);
  b.BoardComponents.push_back(Pads({{15, 20}, {35, 20}, {45, 10}}, {0, 1, -1}));
  const TPlane p = Pour(b, 0, 0);
  // Stricter than Covered: the distance has to be below -0.125, which puts a line's centre within
  // 0.25 - 0.125 = 0.125 of the pad's centre. The next check takes the pad's rim, 1 away.
  EXPECT_LT(CopperDistance(p, 15, 20), -kWidth / 4.0);
  EXPECT_TRUE(Covered(p, 15, 21));
  ExpectCutAt(p, 35, 20, 1.0 + kClearance, "net 1");
  ExpectCutAt(p, 45, 10, 1.0 + kClearance, "no net");
}

TEST(FillPlane, SurfacePadsAreCutOnlyOnTheirSidesOuterLayer) {
  struct Case {
    bool surface;
    bool bottom;
    std::int32_t layer;
    bool cut;
  };
  // On four layers the outer ones are 0 and 3. A surface pad is cut on 0, or on 3 when its
  // component sits on the bottom side; a pad that is not surface is cut on whichever layer is
  // poured, whatever the side.
  const Case cases[] = {
      {true, false, 0, true},  {true, false, 1, false}, {true, false, 3, false},
      {true, true, 3, true},   {true, true, 0, false},  {false, false, 1, true},
      {false, true, 0, true},  {false, false, 3, true},
  };
  for (const Case& c : cases) {
    Board b = MakePourBoard(4);
    TComponent comp = Pads({{30, 20}}, {1}, c.surface);
    comp.bottomSide = c.bottom;
    b.BoardComponents.push_back(comp);
    const TPlane p = Pour(b, c.layer, 0);
    EXPECT_EQ(!Covered(p, 30, 20), c.cut)
        << "surface " << c.surface << " bottom " << c.bottom << " layer " << c.layer;
  }
}

TEST(FillPlane, EveryPadShapeIsCut) {
  Board b = MakePourBoard(2);
  TComponent comp = Pads({{10, 20}, {20, 20}, {30, 20}, {40, 20}, {50, 20}}, {1, 1, 1, 1, 1});
  comp.pads[1].shape = common::psObround;
  comp.pads[1].width = 6.0;
  comp.pads[2].shape = common::psRectangle;
  comp.pads[2].orientation = true;  // 6 along y
  comp.pads[2].width = 6.0;
  comp.pads[3].shape = common::psPolygon;
  // The vertices are relative to the pad's centre: the tip (0, 3) of the pad at (30, 20) lies at
  // (30, 23) on the board.
  comp.pads[3].polygon = {{-3, -3}, {3, -3}, {0, 3}};
  comp.pads[4].shape = common::psPolygon;  // no vertices yet: cut as its box
  comp.pads[4].width = 4.0;
  comp.pads[5].number = 0;  // a dead slot is no pad
  b.BoardComponents.push_back(comp);
  const TPlane p = Pour(b, 0, -1);
  // Probes sit 1.5 - 0.5 = 1.0 beyond the pad's edge, a full line width inside the clearance, so
  // raster rounding cannot change the answer. For the obround that is x = 10 + 3 + 1 = 14.
  const double reach = kClearance - kWidth;
  EXPECT_FALSE(Covered(p, 10 + 3 + reach, 20)) << "obround along x";
  // Across its short side the obround reaches 1 and the cut 2.5, so copper is back at 3.5. A cut
  // made with half the width of 6 in both directions would reach 4.5 and fail here.
  EXPECT_TRUE(Covered(p, 10, 20 + 1 + kClearance + 2 * kWidth));
  EXPECT_FALSE(Covered(p, 20, 20 + 3 + reach)) << "turned rectangle";
  EXPECT_FALSE(Covered(p, 30, 20 + 3 + reach)) << "polygon tip";
  EXPECT_FALSE(Covered(p, 40 + 2 + reach, 20)) << "polygon pad without vertices";
  EXPECT_TRUE(Covered(p, 50, 20)) << "dead slot";
}

TEST(FillPlane, MountingHolesAreCutAtTheirDiameterOver1_8WhateverTheClearance) {
  for (const double clearance : {0.5, 1.5, 5.0}) {
    for (const std::int32_t net : {-1, 0}) {
      Board b = MakePourBoard(2);
      TComponent comp = MakeComponent(30, 20, 0, -1);
      comp.holes.resize(3);
      comp.holes[1].live = true;
      comp.holes[1].holeDiameter = 9.0;
      comp.holes[1].outerDiameter = 12.0;
      b.BoardComponents.push_back(comp);
      const TPlane p = Pour(b, 0, net, Box(0, 0, 60, 40), clearance);
      // The expected radius is 9 / 1.8 = 5. Half the outer diameter would give 6, and adding the
      // clearance would change the result from case to case, so neither may enter the cut, nor may
      // the pour's net.
      ExpectCutAt(p, 30, 20, 5.0,
                  "clearance " + std::to_string(clearance) + " net " + std::to_string(net));
    }
  }
}

TEST(FillPlane, TwoForeignPadsCloserThanTwiceTheClearanceAndALineLeaveNoCopperBetween) {
  struct Case {
    double gap;
    bool copper;
  };
  // The least gap is 2 x 1.5 + 0.5 = 3.5, measured edge to edge between pads of radius 1. A gap of
  // 3.2 leaves a strip of 0.2, too narrow for a line; a gap of 5.5 leaves 2.5.
  const double least = 2 * kClearance + kWidth;
  for (const Case& c : {Case{least - 0.3, false}, Case{least + 4 * kWidth, true}}) {
    Board b = MakePourBoard(2);
    b.BoardComponents.push_back(Pads({{20, 20}, {20 + 2 + c.gap, 20}}, {1, 1}));
    // The second centre is at 22 + gap, so the facing edges are at 21 and 21 + gap and the probe
    // below is halfway between them.
    const TPlane p = Pour(b, 0, 0);
    EXPECT_EQ(Covered(p, 21 + c.gap / 2, 20), c.copper) << c.gap;
  }
}

TEST(FillPlane, TracesOfOtherNetsAreCutOnThePoursLayerOnly) {
  Board b = MakePourBoard(2);
  b.BoardNets[1].chains.push_back(testing::PadChain(-1, -1, -1, -1,
                                                    {P(5, 10, 0, 1.0), P(55, 10, 0, 1.0)}));
  b.BoardNets[1].chains.push_back(testing::PadChain(-1, -1, -1, -1,
                                                    {P(5, 30, 1, 1.0), P(55, 30, 1, 1.0)}));
  // The pour's own net is never cut.
  b.BoardNets[0].chains.push_back(testing::PadChain(-1, -1, -1, -1,
                                                    {P(30, 2, 0, 1.0), P(30, 38, 0, 1.0)}));
  const TPlane p = Pour(b, 0, 0);
  // The trace is 1.0 wide, so copper stays 0.5 + 1.5 = 2.0 from its centre line. The probe at x =
  // 20 is clear of the pour's own trace at x = 30.
  ExpectCutAt(p, 20, 10, 0.5 + kClearance, "trace on the layer");
  EXPECT_TRUE(Covered(p, 20, 30)) << "trace on another layer";
  EXPECT_TRUE(Covered(p, 30, 20)) << "own net";
}

TEST(FillPlane, ViasOfOtherNetsAreCutWhereTheyTouchThePoursLayer) {
  struct Case {
    const char* name;
    std::int32_t from, to;
    bool through;
    bool cut;
  };
  // With the pour on layer 0, a via between neighbouring layers is cut when one of them is layer
  // 0. A through via, or one whose layers are not neighbours, is cut even though neither of its
  // layers is the pour's.
  const Case cases[] = {
      {"to the pour's layer", 1, 0, false, true},
      {"between two other neighbour layers", 2, 3, false, false},
      {"through, between other layers", 2, 3, true, true},
      {"layers not neighbours", 1, 3, false, true},
  };
  for (const Case& c : cases) {
    Board b = MakePourBoard(4);
    TTracePoint via = P(30, 20, c.from, 1.0);
    // This differs on purpose from the net's 3.0: the cut has to follow the point's own diameter,
    // 4 / 2 + 1.5 = 3.5, where the net's would give 3.0.
    via.viaDiameter = 4.0;
    via.through = c.through;
    b.BoardNets[1].chains.push_back(testing::PadChain(
        -1, -1, -1, -1, {P(30, 0, c.from, 1.0), via, P(30, 40, c.to, 1.0)}));
    const TPlane p = Pour(b, 0, 0);
    if (c.cut)
      ExpectCutAt(p, 30, 20, 2.0 + kClearance, c.name);
    else
      EXPECT_TRUE(Covered(p, 30, 20)) << c.name;
  }
}

TEST(FillPlane, AJoinedChainStartOnAnotherLayerIsCutWhateverTheLayers) {
  Board b = MakePourBoard(4);
  b.BoardNets[1].chains.push_back(
      testing::PadChain(-1, -1, -1, -1, {P(5, 20, 2), P(30, 20, 2), P(55, 20, 2)}));
  TNLine branch = testing::PadChain(-1, -1, -1, -1, {P(30, 20, 3), P(30, 38, 3)});
  branch.points[1].viaDiameter = 4.0;
  JoinStart(branch, 1, 0, 1);
  b.BoardNets[1].chains.push_back(branch);
  // Layers 2 and 3 are neighbours and neither is the pour's, so a via inside one chain would leave
  // the copper alone here. The point where a branch joins another chain is cut all the same.
  const TPlane p = Pour(b, 0, 0);
  ExpectCutAt(p, 30, 20, 2.0 + kClearance, "junction via");
  // The first chain runs through this point on layer 2, so its trace must not reach the pour on
  // layer 0; the junction's cut ends well short of it.
  EXPECT_TRUE(Covered(p, 15, 20));
}

TEST(FillPlane, ConductorShapesAreCutOnTheirLayerOrOnAll) {
  struct Case {
    std::int32_t type;
    std::int32_t kind;
    std::int32_t layer;
    bool all;
    bool cut;
  };
  // A filled rectangle, a text or a polygon on the pour's layer loses its whole area, while a
  // rectangle or an ellipse loses its outline. The graphics layer is no copper and cuts nothing,
  // even with a matching layer number.
  const Case cases[] = {
      {stFilledRect, lkConductor, 0, false, true}, {stFilledRect, lkConductor, 1, false, false},
      {stFilledRect, lkConductor, 1, true, true},  {stFilledRect, lkTopGraphics, 0, false, false},
      {stText, lkConductor, 0, false, true},       {stPolygon, lkConductor, 0, false, true},
      {stRect, lkConductor, 0, false, false},      {stEllipse, lkConductor, 0, false, false},
  };
  for (const Case& c : cases) {
    Board b = MakePourBoard(2);
    TPShape s;
    s.alive = true;
    s.type = c.type;
    s.layerKind = c.kind;
    s.signalLayer = c.layer;
    s.allLayers = c.all;
    // A polygon carries its vertices; the other types take two opposite corners of the same box,
    // so the same two probes work for each case.
    s.points = c.type == stPolygon ? Box(25, 15, 35, 25) : std::vector<TDPoint>{{25, 15}, {35, 25}};
    b.BoardShapes.push_back(s);
    const TPlane p = Pour(b, 0, -1);
    // Outlined figures cut their outline and leave their middle poured.
    EXPECT_EQ(!Covered(p, 30, 20), c.cut) << "type " << c.type << " kind " << c.kind;
    // The point (25, 20) is the middle of the box's left side and also the leftmost point of the
    // ellipse. The centre is 5 from each side, beyond the clearance.
    if (c.kind == lkConductor && (c.layer == 0 || c.all)) {
      EXPECT_FALSE(Covered(p, 25, 20)) << "edge of type " << c.type;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Minimum region, lines and edges

TEST(FillPlane, MinimumRegionDropsNarrowNecksAndKeepsTheAreas) {
  // Two squares joined by a neck 2 wide.
  const std::vector<TDPoint> dumbbell = {{0, 0},   {20, 0},  {20, 9},  {30, 9},
                                         {30, 0},  {50, 0},  {50, 20}, {30, 20},
                                         {30, 11}, {20, 11}, {20, 20}, {0, 20}};
  const Board b = MakePourBoard(2);
  // The neck spans y = 9 to 11. A region of 0 keeps it; one of 2.0 needs more room than its half
  // width of 1, while the squares of side 20 have plenty.
  const TPlane thin = Pour(b, 0, -1, dumbbell, kClearance, 0.0);
  EXPECT_TRUE(Covered(thin, 25, 10));
  const TPlane wide = Pour(b, 0, -1, dumbbell, kClearance, 2.0);
  EXPECT_FALSE(Covered(wide, 25, 10));
  EXPECT_TRUE(Covered(wide, 10, 10));
  EXPECT_TRUE(Covered(wide, 40, 10));
  // The areas keep their corners rounded by the region only.
  EXPECT_TRUE(Covered(wide, 2.5, 2.5));
}

TEST(FillPlane, FillLinesAreALineWidthApartOnHalfWidthSteps) {
  // A box whose centre is off the whole units: the lines carry the offset of the raster.
  const Board b = MakePourBoard(2);
  const double minX = 0.3, minY = 0.2, maxX = 40.6, maxY = 30.9;
  const TPlane p = Pour(b, 0, -1, Box(minX, minY, maxX, maxY));
  ASSERT_FALSE(p.lines.empty());
  // The offset is the centre's distance from the nearest whole unit: 20.45 - 20 = 0.45 in x and
  // 15.55 - 16 = -0.45 in y. These whole numbers belong to the box above and change with it.
  const double fx = (minX + maxX) / 2 - 20.0, fy = (minY + maxY) / 2 - 16.0;
  std::set<long long> rows;
  for (const TPlaneLine& l : p.lines) {
    EXPECT_EQ(l.y1, l.y2);
    EXPECT_LE(l.x1, l.x2);
    EXPECT_FALSE(l.startUsed || l.endUsed);
    // Rows start one unit below the box, at 0.2 - 1 + 0.45 = -0.35, and step by the line width of
    // 0.5. Columns start at 0.3 - 1 - 0.45 = -1.15 and step by half of it, 0.25.
    const double row = (l.y1 - (minY - 1 - fy)) / kWidth;
    const double c1 = (l.x1 - (minX - 1 - fx)) / (kWidth / 2);
    const double c2 = (l.x2 - (minX - 1 - fx)) / (kWidth / 2);
    EXPECT_NEAR(row, std::round(row), 1e-6);
    EXPECT_NEAR(c1, std::round(c1), 1e-6);
    EXPECT_NEAR(c2, std::round(c2), 1e-6);
    rows.insert(std::llround(row));
  }
  // One line per row, and no row skipped.
  EXPECT_EQ(rows.size(), p.lines.size());
  EXPECT_EQ(*rows.rbegin() - *rows.begin() + 1, static_cast<long long>(rows.size()));
}

// At every line width the pour window takes, the copper (lines and edge polylines with their
// whole width) stays inside a box anywhere off the whole units: the raster reaches past the box
// far enough for its edge cells to be cut back as well.
TEST(FillPlane, CopperStaysInsideTheOutlineAtEveryWidth) {
  const Board b = MakePourBoard(2);
  int outside = 0;
  // Ten widths, five x offsets, four y offsets and two sizes make 400 boxes; the smallest is 7.3
  // by 4.38.
  for (const double width : {kMinPourLineWidth, 0.5, 0.55, 0.7, 0.75, 1.0, 1.1, 1.27, 1.4,
                             kMaxPourLineWidth})
    for (const double x0 : {0.0, 0.13, 0.37, 0.5, 0.71})
      for (const double y0 : {0.0, 0.29, 0.5, 0.83})
        for (const double side : {7.3, 23.9}) {
          const double x1 = x0 + side, y1 = y0 + side * 0.6;
          TPlane p;
          ASSERT_EQ(CreatePlane(b, p, 0, -1, kClearance, 0.0, Box(x0, y0, x1, y1), true, width),
                    TPlaneFillResult::Poured);
          ASSERT_FALSE(p.lines.empty());
          const double h = width / 2.0 - 1e-9;
          // Both ends are tested with half the line width around them. That is enough for the
          // whole segment, because a box that contains both ends contains all that lies between.
          const auto inside = [&](double x, double y) {
            return x - h >= x0 && x + h <= x1 && y - h >= y0 && y + h <= y1;
          };
          bool in = true;
          for (const TPlaneLine& l : p.lines) in = in && inside(l.x1, l.y1) && inside(l.x2, l.y2);
          for (const TPoly& poly : p.polygons)
            for (const TDPoint& q : poly.points) in = in && inside(q.x, q.y);
          if (!in) {
            ++outside;
            ADD_FAILURE() << "width " << width << " box (" << x0 << ", " << y0 << ") - (" << x1
                          << ", " << y1 << ")";
          }
          // Stops after the sixth bad box, so a general fault does not flood the log.
          if (outside > 5) return;
        }
}

TEST(FillPlane, EdgesOfAPlainBoxAreTwoStraightPolylines) {
  const Board b = MakePourBoard(2);
  const TPlane p = Pour(b, 0, -1, Box(0, 0, 40, 30));
  ASSERT_EQ(p.polygons.size(), 2u);
  const TPlaneLine& first = p.lines.front();
  const TPlaneLine& last = p.lines.back();
  // The first polyline follows the left ends of the lines and the second the right ends, from the
  // first row to the last. Straight runs keep just their end points, hence two points each.
  for (const TPoly& poly : p.polygons) {
    ASSERT_EQ(poly.points.size(), 2u);
    EXPECT_EQ(poly.points[0].y, first.y1);
    EXPECT_EQ(poly.points[1].y, last.y1);
  }
  EXPECT_EQ(p.polygons[0].points[0].x, first.x1);
  EXPECT_EQ(p.polygons[1].points[0].x, first.x2);
}

TEST(FillPlane, FillsAreRepeatable) {
  Board b = MakePourBoard(2);
  b.BoardComponents.push_back(Pads({{15, 20}, {35, 20}}, {0, 1}));
  const TPlane a = Pour(b, 0, 0);
  // The copy already holds a complete fill, so filling it again has to replace the lines;
  // appending would double their number.
  TPlane again = a;
  ASSERT_EQ(FillPlane(b, again), TPlaneFillResult::Poured);
  ASSERT_EQ(again.lines.size(), a.lines.size());
  for (std::size_t i = 0; i < a.lines.size(); ++i) {
    EXPECT_EQ(again.lines[i].x1, a.lines[i].x1);
    EXPECT_EQ(again.lines[i].x2, a.lines[i].x2);
  }
  EXPECT_EQ(again.polygons.size(), a.polygons.size());
}

// ---------------------------------------------------------------------------------------------
// Refused fills

TEST(FillPlane, RefusedFillsLeaveThePourUnpoured) {
  const Board b = MakePourBoard(2);
  struct Case {
    const char* name;
    std::vector<TDPoint> outline;
    double width;
    std::size_t budget;
    TPlaneFillResult result;
  };
  // Cells are half a line width wide, so 60 x 40 at 0.5 needs about 240 x 160 = 38,400 cells, far
  // over 1000. A side of 20000 at 0.1 needs about 400,000 cells each way. A width of 0 gives no
  // usable cell size and is reported as a raster too large.
  const Case cases[] = {
      {"no points", {}, kWidth, kPlaneCellBudget, TPlaneFillResult::TooFewPoints},
      {"two points", {{0, 0}, {10, 10}}, kWidth, kPlaneCellBudget,
       TPlaneFillResult::TooFewPoints},
      {"over the budget", Box(0, 0, 60, 40), kWidth, 1000, TPlaneFillResult::RasterTooLarge},
      {"a large pour at the finest width", Box(-10000, -10000, 10000, 10000), 0.1,
       kPlaneCellBudget, TPlaneFillResult::RasterTooLarge},
      {"zero width", Box(0, 0, 60, 40), 0.0, kPlaneCellBudget,
       TPlaneFillResult::RasterTooLarge},
  };
  for (const Case& c : cases) {
    // Pours first, then spoils the outline or width, to prove that a refusal also removes the
    // copper of the earlier fill.
    TPlane p = Pour(b, 0, -1);
    ASSERT_FALSE(p.lines.empty());
    p.outline = c.outline;
    p.lineWidth = c.width;
    TPlaneFillOptions o;
    o.CellBudget = c.budget;
    EXPECT_EQ(FillPlane(b, p, o), c.result) << c.name;
    EXPECT_FALSE(p.poured) << c.name;
    EXPECT_TRUE(p.lines.empty()) << c.name;
    EXPECT_TRUE(p.polygons.empty()) << c.name;
  }
}

// A 300 x 300 unit pour at the finest line width is about 6,000 x 6,000 raster cells: it is
// made, around a pad in its middle, with lines a line width apart over the whole height.
TEST(FillPlane, ALargePourAtTheFinestWidthIsMade) {
  Board b = MakePourBoard(2);
  b.BoardComponents.push_back(Pads({{150, 150}}, {1}));
  TPlane p;
  ASSERT_EQ(CreatePlane(b, p, 0, 0, 1.0, 0.0, Box(0, 0, 300, 300), true, kMinPourLineWidth),
            TPlaneFillResult::Poured);
  EXPECT_TRUE(p.poured);
  // A row split by the pad gives two lines at one height, which the set counts once. About 300 /
  // 0.1 = 3000 rows are due, and 2990 leaves room for rows lost at the edges.
  std::set<double> rows;
  for (const TPlaneLine& l : p.lines) rows.insert(l.y1);
  EXPECT_GE(rows.size(), 2990u);
  EXPECT_TRUE(Covered(p, 10, 10));
  EXPECT_TRUE(Covered(p, 290, 290));
  EXPECT_FALSE(Covered(p, 150, 150));
  EXPECT_FALSE(Covered(p, 151.5, 150));  // the pad's edge plus the clearance
}

TEST(FillPlane, AFillWithMoreLinesThanTheBoardFileHoldsIsRefused) {
  Board b = MakePourBoard(2);
  // 210 thin conductors across the pour cut each of its 200 rows into 211 runs.
  for (int i = 0; i < 210; ++i) {
    TPShape s;
    s.alive = true;
    s.type = stLine;
    s.layerKind = lkConductor;
    s.lineWidth = 0.25;
    // The conductors reach 5 beyond the outline at both ends, so no row can pass around them. Each
    // cuts 0.25 + 2 x 0.2 = 0.65 out of its spacing of 3, which leaves copper on either side.
    s.points = {{1.5 + 3.0 * i, -5}, {1.5 + 3.0 * i, 105}};
    b.BoardShapes.push_back(s);
  }
  TPlane p;
  // 200 rows of 211 runs make about 42,200 lines. The record stays alive with its settings but
  // holds no fill, and the same plane is used again below.
  EXPECT_EQ(CreatePlane(b, p, 0, -1, 0.2, 0.0, Box(0, 0, 633, 100), true, kWidth),
            TPlaneFillResult::TooManyLines);
  EXPECT_TRUE(p.alive);
  EXPECT_FALSE(p.poured);
  EXPECT_TRUE(p.lines.empty());
  // The same conductors over a pour half as high fit.
  EXPECT_EQ(CreatePlane(b, p, 0, -1, 0.2, 0.0, Box(0, 0, 633, 50), true, kWidth),
            TPlaneFillResult::Poured);
  // 100 rows of 211 runs make about 21,100 lines, so the bound tolerates five rows lost at the
  // edges.
  EXPECT_GT(p.lines.size(), 20000u);
  EXPECT_LE(p.lines.size(), kPlaneMaxCount);
}

// ---------------------------------------------------------------------------------------------
// Records

TEST(CreatePlane, SetsTheRecordAndPoursOnlyWhenAsked) {
  const Board b = MakePourBoard(2);
  TPlane p;
  // Stale values go in first, so the checks below show that CreatePlane resets the selection, the
  // group and the old lines, even when it does not pour.
  p.selected = true;
  p.group = 4;
  p.lines.resize(3);
  EXPECT_EQ(CreatePlane(b, p, 1, 0, 2.0, 1.5, Box(0, 0, 20, 20), false, 0.4),
            TPlaneFillResult::OutlineOnly);
  EXPECT_TRUE(p.alive);
  EXPECT_FALSE(p.selected);
  EXPECT_FALSE(p.poured);
  EXPECT_EQ(p.group, -1);
  EXPECT_EQ(p.layer, 1);
  EXPECT_EQ(p.net, 0);
  EXPECT_EQ(p.clearance, 2.0);
  EXPECT_EQ(p.halfMinRegion, 1.5);
  EXPECT_EQ(p.lineWidth, 0.4);
  EXPECT_EQ(p.outline.size(), 4u);
  EXPECT_TRUE(p.lines.empty());

  ClearPlane(p);
  EXPECT_FALSE(p.alive);
  EXPECT_TRUE(p.outline.empty());
  EXPECT_EQ(p.group, -1);
}

TEST(MovePlane, MovesOutlineAndFillTogether) {
  const Board b = MakePourBoard(2);
  TPlane p = Pour(b, 0, -1, Box(0, 0, 20, 10));
  const TPlane before = p;
  MovePlane(p, 3.5, -2.0);
  EXPECT_TRUE(p.poured);
  ASSERT_EQ(p.lines.size(), before.lines.size());
  EXPECT_EQ(p.outline[2].x, 23.5);
  EXPECT_EQ(p.outline[2].y, 8.0);
  EXPECT_EQ(p.lines[0].x1, before.lines[0].x1 + 3.5);
  EXPECT_EQ(p.lines[0].y2, before.lines[0].y2 - 2.0);
  EXPECT_EQ(p.polygons[0].points[0].x, before.polygons[0].points[0].x + 3.5);
}

TEST(RotatePlane, TurnsTheOutlineAboutItsMeanAndRemovesTheFill) {
  const Board b = MakePourBoard(2);
  // In a triangle the mean of the vertices, (10, 10), differs from the centre of the bounding box,
  // (15, 15), so turning about the wrong point is noticed: (0, 0) would land on y = 30 instead of
  // 20.
  TPlane p = Pour(b, 0, -1, {{0, 0}, {30, 0}, {0, 30}});
  RotatePlane(p);
  EXPECT_FALSE(p.poured);
  EXPECT_TRUE(p.lines.empty());
  EXPECT_TRUE(p.polygons.empty());
  // Mean (10, 10): (x, y) -> (10 + (y - 10), 10 - (x - 10)).
  EXPECT_EQ(p.outline[0].x, 0.0);
  EXPECT_EQ(p.outline[0].y, 20.0);
  EXPECT_EQ(p.outline[1].x, 0.0);
  EXPECT_EQ(p.outline[1].y, -10.0);
  EXPECT_EQ(p.outline[2].x, 30.0);
  EXPECT_EQ(p.outline[2].y, 20.0);
}

// ---------------------------------------------------------------------------------------------
// Drawing and hit test

struct Screen {
  platform::RecordingCanvas canvas{200, 200};
  TViewOptions options;
  // The view keeps the addresses of the canvas and the options, so both are declared before it,
  // and a copied Screen would go on drawing to the canvas of its source.
  TView view{&canvas, 200, 200, &options};
  Screen() {
    view.Scale = 2.0;
    view.OriginX = 10;
    view.OriginY = 10;
  }
};

// Built by hand so that the drawing tests know the exact calls to expect: two lines and one
// polyline. Its layer is 1, so the layer list passed to DrawPlane needs at least two entries.
TPlane Sample() {
  TPlane p;
  p.alive = true;
  p.layer = 1;
  p.lineWidth = 0.6;
  p.outline = Box(0, 0, 20, 20);
  p.lines = {{1, 1, 19, 1}, {1, 2, 19, 2}};
  p.polygons = {TPoly{{{1, 1}, {1, 2}}}};
  p.poured = true;
  return p;
}

TEST(DrawPlane, DrawsTheFillInTheLayerColourWithTheLineWidth) {
  Screen s;
  const std::vector<TLayer> layers = {MakeLayer("a", common::RGB(1, 2, 3)),
                                      MakeLayer("b", common::RGB(0, 0, 150))};
  // An unusual colour, to show further down that DrawPlane puts the pen's colour back.
  s.canvas.pen.color = common::RGB(7, 7, 7);
  TPlane p = Sample();
  DrawPlane(p, s.view, layers, {1, 1});
  const auto lines = s.canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].pen.color, common::RGB(0, 0, 150));
  EXPECT_EQ(lines[0].pen.width, 2);  // round(0.6 x 2 + 0.5) = round(1.7)
  EXPECT_EQ(s.canvas.CallsOf("Polyline").size(), 1u);
  EXPECT_TRUE(s.canvas.CallsOf("Rectangle").empty());
  EXPECT_EQ(s.canvas.pen.color, common::RGB(7, 7, 7));
  EXPECT_EQ(s.canvas.pen.width, 2);  // one unit at scale 2

  s.canvas.Clear();
  // The last argument decides how the pour on layer 1 appears: {1, 1} gave the full colour, {0, 2}
  // gives the faded one, and {0, 0} draws nothing.
  DrawPlane(p, s.view, layers, {0, 2});
  EXPECT_EQ(s.canvas.CallsOf("Line")[0].pen.color, FadedColor(common::RGB(0, 0, 150)));

  s.canvas.Clear();
  DrawPlane(p, s.view, layers, {0, 0});
  EXPECT_TRUE(s.canvas.calls.empty());
}

TEST(DrawPlane, OutlinesAnUnpouredPourAndMarksASelectedOneExceptOnPaper) {
  Screen s;
  // Both layers are black, so the blue of the handles cannot come from a layer's colour.
  const std::vector<TLayer> layers = {MakeLayer("a", common::clBlack),
                                      MakeLayer("b", common::clBlack)};
  TPlane p = Sample();
  UnpourPlane(p);
  p.selected = true;
  DrawPlane(p, s.view, layers, {1, 1});
  const auto outline = s.canvas.CallsOf("Polyline");
  ASSERT_EQ(outline.size(), 1u);
  EXPECT_EQ(outline[0].args.size(), 10u);  // four corners and the first again
  EXPECT_EQ(outline[0].pen.width, 2);
  const auto handles = s.canvas.CallsOf("Rectangle");
  ASSERT_EQ(handles.size(), 4u);
  EXPECT_EQ(handles[0].brush.color, common::RGB(0, 0, 255));

  s.canvas.Clear();
  s.options.IsPrinting = true;
  DrawPlane(p, s.view, layers, {1, 1});
  EXPECT_TRUE(s.canvas.calls.empty());
}

TEST(PlaneHitTest, EdgesHitEverywhereAndVerticesOnlyWhenSelected) {
  struct Case {
    const char* name;
    double x, y;
    bool selected;
    int result;
  };
  // The result is -2 for a miss, -1 for an edge, and otherwise the index of the vertex. The point
  // (20.5, 20.5) is about 0.71 from corner 2, which counts as an edge until the plane is selected.
  // The closing edge runs from the last corner back to the first.
  const Case cases[] = {
      {"inside, off the edges", 10, 10, false, -2},
      {"on an edge", 10, 0.5, false, -1},
      {"on the closing edge", 0.5, 10, false, -1},
      {"on a vertex, not selected", 20.5, 20.5, false, -1},
      {"on a vertex, selected", 20.5, 20.5, true, 2},
      {"on an edge, selected", 10, 0.5, true, -1},
  };
  for (const Case& c : cases) {
    Screen s;
    TPlane p = Sample();
    p.selected = c.selected;
    EXPECT_EQ(PlaneHitTest(p, s.view, c.x, c.y), c.result) << c.name;
    // A hit also draws on the view's canvas, a polyline in blue, while a miss must leave none
    // behind.
    EXPECT_EQ(s.canvas.CallsOf("Polyline").empty(), c.result == -2) << c.name;
    if (c.result != -2) {
      EXPECT_EQ(s.canvas.CallsOf("Polyline")[0].pen.color, common::RGB(0, 0, 255));
    }
  }
}

}  // namespace
}  // namespace layout
