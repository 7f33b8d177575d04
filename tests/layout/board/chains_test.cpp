#include "layout/board/chains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "layout/board/components.h"
#include "layout/board/nets.h"
#include "tests/layout/board/net_builders.h"

namespace layout {
namespace {

using namespace layout::testing;


// --- ends ----------------------------------------------------------------------------------------

TEST(TraceChainEnds, EndsMoveOntoTheirPadOrJoinedPoint) {
  Board b = MakeBoard(2, {MakeComponent(100, 50, 2, 0)},
                      {PadChain(0, 2, 0, 1, {P(0, 0), P(5, 5), P(7, 7)}),
                       PadChain(0, 1, -1, -1, {P(1, 1), P(2, 2)})});
  b.BoardComponents[0].rotation = 1;  // pad 2 at offset (10, 0) turns to (0, -10)
  JoinEnd(b.BoardNets[0].chains[1], 0, 0, 1);
  for (TNLine& c : b.BoardNets[0].chains) UpdateTraceChainEnds(b, c);
  const auto& a = b.BoardNets[0].chains[0].points;
  EXPECT_EQ(Points(b.BoardNets[0].chains[0]), "(100,40)(5,5)(100,50)");
  EXPECT_EQ(a[1].x, 5);
  EXPECT_EQ(Points(b.BoardNets[0].chains[1]), "(100,50)(5,5)");
  // Widths and offsets over the whole net.
  SetNetWidth(b.BoardNets[0], 0.5, 0.3);
  MoveNetTraces(b.BoardNets[0], 1, -1);
  EXPECT_EQ(b.BoardNets[0].clearance, 0.3);
  EXPECT_EQ(b.BoardNets[0].chains[1].points[1].width, 0.5);
  EXPECT_EQ(Points(b.BoardNets[0].chains[1]), "(101,49)(6,4)");
}

// --- direction modes ---------------------------------------------------------------------------

struct DetectCase {
  double dx, dy;
  int before;    // mode stored before
  int result;    // returned
  int after;     // mode stored after
};

TEST(SegmentDirections, DetectWithinATenthOfTheLengthAtMost0_7) {
  const DetectCase cases[] = {
      {0.4, std::sqrt(25.0 - 0.16), 0, 2, 2},  // 5 long: tolerance 0.5
      {100.0, 0.69, 0, 1, 1},                  // tolerance capped at 0.7
      {100.0, 0.71, 4, 0, 4},                  // outside: mode kept, 0 returned
      {10.0, 10.3, 0, 3, 3},
      {10.0, -10.3, 0, 4, 4},
      {0.0, 0.0, 3, 0, 3},                     // zero length matches nothing
  };
  for (const DetectCase& c : cases) {
    TNet net;
    net.chains = {PadChain(0, 1, 0, 2, {P(5, 5), P(5 + c.dx, 5 + c.dy, 0, 1.0, c.before)})};
    EXPECT_EQ(DetectSegmentDirection(net, 0, 1), c.result) << c.dx << "," << c.dy;
    EXPECT_EQ(net.chains[0].points[1].mode, c.after) << c.dx << "," << c.dy;
  }
  TNet net;
  net.chains = {PadChain(0, 1, 0, 2, {P(0, 0), P(0, 5)})};
  EXPECT_EQ(DetectSegmentDirection(net, 0, 0), 0);
  EXPECT_EQ(DetectSegmentDirection(net, 0, 2), 0);
}

TEST(SegmentDirections, AssignFromTheSlope) {
  const struct {
    double dx, dy;
    int mode;
  } cases[] = {{10, 4, 1}, {10, 6, 3}, {10, -6, 4}, {4, 10, 2}, {-10, -6, 3}, {0, 0, 4}};
  for (const auto& c : cases) {
    TNLine chain = PadChain(0, 1, 0, 2, {P(0, 0), P(c.dx, c.dy)});
    AssignSegmentDirections(chain);
    EXPECT_EQ(chain.points[1].mode, c.mode) << c.dx << "," << c.dy;
  }
}

TEST(SegmentDirections, SignAlongTheMode) {
  TNet net;
  net.chains = {PadChain(0, 1, 0, 2,
                         {P(0, 0), P(-5, 0, 0, 1, 1), P(-5, 4, 0, 1, 2), P(-1, 8, 0, 1, 3),
                          P(-1, 9, 0, 1, 0)})};
  EXPECT_EQ(SegmentDirectionSign(net, 0, 1), -1);
  EXPECT_EQ(SegmentDirectionSign(net, 0, 2), 1);
  EXPECT_EQ(SegmentDirectionSign(net, 0, 3), 1);
  EXPECT_EQ(SegmentDirectionSign(net, 0, 4), 0);
}

TEST(SegmentDirections, RepairMovesTheInnerPointByBothModes) {
  const struct {
    int m1, m2;
    TTracePoint p;       // start position of the inner point
    double x, y;         // where it goes; A = (0, 0), B = (10, 6)
  } cases[] = {
      {1, 2, P(3, 1), 10, 0},
      {2, 1, P(1, 3), 0, 6},
      {1, 3, P(3, 1), 4, 0},
      {3, 1, P(3, 1), 6, 6},
      {2, 4, P(1, 3), 0, 16},
      {3, 4, P(3, 1), 8, 8},
      {1, 1, P(3, 1), 3, 6},
      {0, 2, P(3, 1), 3, 1},  // a mode-0 segment is never due: P stays unless the other is
  };
  for (const auto& c : cases) {
    TNet net;
    TTracePoint p = c.p;
    p.mode = c.m1;
    net.chains = {PadChain(0, 1, 0, 2, {P(0, 0), p, P(10, 6, 0, 1, c.m2)})};
    RepairSegmentDirections(net);
    if (c.m1 == 0) {
      // m2 = 2 is due (x differ); with m1 = 0 the table has no row: P stays.
      EXPECT_EQ(net.chains[0].points[1].x, 3);
      continue;
    }
    EXPECT_DOUBLE_EQ(net.chains[0].points[1].x, c.x) << c.m1 << c.m2;
    EXPECT_DOUBLE_EQ(net.chains[0].points[1].y, c.y) << c.m1 << c.m2;
  }
}

TEST(SegmentDirections, PropagateKeepsSharedModesAroundAMovedPoint) {
  // Three horizontal segments; point 1 moved up by 2: point 2 follows, the end stays.
  TNLine c = PadChain(0, 1, 0, 2,
                      {P(0, 0), P(10, 2, 0, 1, 1), P(20, 0, 0, 1, 1), P(30, 0, 0, 1, 1)});
  PropagateSegmentDirections(c, 1);
  EXPECT_EQ(c.points[2].y, 2);
  EXPECT_EQ(c.points[3].y, 0);
  EXPECT_EQ(c.points[0].y, 0);
  // Backwards from point 2: point 1 follows, point 0 never.
  TNLine d = PadChain(0, 1, 0, 2,
                      {P(0, 0), P(10, 0, 0, 1, 2), P(10, 5, 0, 1, 2), P(14, 9, 0, 1, 3)});
  d.points[2].x = 12;
  PropagateSegmentDirections(d, 2);
  EXPECT_EQ(d.points[1].x, 12);
  EXPECT_EQ(d.points[0].x, 0);
}

// --- points ------------------------------------------------------------------------------------

TEST(TracePoints, InsertRenumbersJoinsAndRecordsTheFirstFive) {
  TNet net;
  TNLine main = PadChain(0, 1, 0, 2, {P(0, 0, 1, 2.0), P(10, 0, 1, 2.0), P(20, 0, 1, 2.0)});
  TNLine at2 = PadChain(-1, -1, 0, 3, {P(20, 0), P(20, 10)});
  TNLine at1 = PadChain(-1, -1, 0, 3, {P(10, 0), P(10, 10)});
  JoinStart(at2, 0, 0, 2);
  JoinStart(at1, 0, 0, 1);
  JoinEnd(at1, 0, 0, 2);
  net.chains = {main, at2, at1};
  TTraceEditState state;
  InsertTracePoint(net, 0, 2, 1, 15, 0, state);
  EXPECT_EQ(net.chains[1].startPoint, 3);
  EXPECT_EQ(net.chains[2].startPoint, 1);
  EXPECT_EQ(net.chains[2].endPoint, 3);
  const TTracePoint& p = net.chains[0].points[2];
  EXPECT_EQ(p.x, 15);
  EXPECT_EQ(p.layer, 1);
  EXPECT_EQ(p.width, 2.0);
  EXPECT_EQ(p.mode, 1);

  // A new last point is a copy of the one before it.
  net.chains[0].points[3].viaDiameter = 7.0;
  InsertTracePoint(net, 0, 4, 2, 30, 0, state);
  EXPECT_EQ(net.chains[0].points[4].viaDiameter, 7.0);
  EXPECT_EQ(net.chains[0].points[4].mode, 2);

  // An empty chain's first point takes the default width.
  TNLine empty;
  net.chains.push_back(empty);
  state.DefaultTraceWidth = 0.77;
  InsertTracePoint(net, 3, 0, 0, 1, 1, state);
  EXPECT_EQ(net.chains[3].points[0].width, 0.77);
  for (int i = 0; i < 4; ++i) InsertTracePoint(net, 3, 1, 0, 1, 1, state);
  ASSERT_EQ(state.RecentInsertions.size(), 5u);
  EXPECT_EQ(state.RecentInsertions[0].point, 2.0);
  EXPECT_EQ(state.RecentInsertions[0].chain, 0.0);
  EXPECT_EQ(state.RecentInsertions[4].chain, 3.0);
}

TEST(TracePoints, DeleteMovesJoinsDownAndNeverBelowPointZero) {
  TNet net;
  TNLine main = PadChain(0, 1, 0, 2, {P(0, 0), P(10, 0), P(20, 0), P(30, 0)});
  TNLine a = PadChain(-1, -1, 0, 3, {P(20, 0), P(20, 10)});
  TNLine b = PadChain(-1, -1, 0, 3, {P(0, 0), P(0, 10)});
  JoinStart(a, 0, 0, 2);
  JoinStart(b, 0, 0, 0);
  JoinEnd(b, 0, 0, 3);
  net.chains = {main, a, b};
  DeleteTracePoint(net, 0, 2);
  EXPECT_EQ(net.chains[1].startPoint, 1);
  EXPECT_EQ(net.chains[2].endPoint, 2);
  DeleteTracePoint(net, 0, 0);
  EXPECT_EQ(net.chains[2].startPoint, 0);
  EXPECT_EQ(net.chains[0].points.size(), 2u);
}

// Pad 1 of component 0 at (0, 0), pad 2 at (10, 0); component 1's pad at (40, 0).
Board CleanBoard(bool surface) {
  return MakeBoard(2, {MakeComponent(0, 0, 2, 0, surface), MakeComponent(40, 0, 1, 0)}, {});
}

TEST(CleanNetTraces, ShortPadSegmentGoesUnlessItLeavesASurfacePadsLayer) {
  const struct {
    bool surface;
    int p2Layer;
    std::size_t points;
  } cases[] = {{false, 0, 2}, {false, 1, 2}, {true, 0, 2}, {true, 1, 3}};
  for (const auto& c : cases) {
    Board b = CleanBoard(c.surface);
    b.BoardNets[0].chains = {
        PadChain(0, 1, 1, 1, {P(0, 0), P(0.3, 0, 0, 1.0), P(40, 3, c.p2Layer, 1.0)})};
    CleanNetTraces(b, b.BoardNets[0]);
    EXPECT_EQ(b.BoardNets[0].chains[0].points.size(), c.points) << c.surface << c.p2Layer;
  }
}

// A surface pad lies on its component's side: the top layer, or the last layer for a part on
// the bottom. The short stub on that layer, with the via at its far end, is what joins the pad
// to a trace running on another layer; without it the trace would meet the pad on a layer where
// the pad has no copper. A stub on the layer the trace goes on with is tidied away as ever.
TEST(CleanNetTraces, AStubOffASurfacePadStaysOnEitherSideAndAtEitherEnd) {
  const struct {
    const char* name;
    int layers;
    bool bottom;
    int stubLayer;   // the layer of the short segment at the pad
    int onLayer;     // the layer the trace goes on with
    std::size_t points;
  } cases[] = {
      {"top part, trace on top", 2, false, 0, 0, 2},
      {"top part, trace off to the bottom", 2, false, 0, 1, 3},
      {"bottom part, trace on the bottom", 2, true, 1, 1, 2},
      {"bottom part, trace off to the top", 2, true, 1, 0, 3},
      {"bottom part of four layers, trace on the bottom", 4, true, 3, 3, 2},
      {"bottom part of four layers, trace off to an inner layer", 4, true, 3, 1, 3},
  };
  for (const auto& c : cases) {
    for (const bool atStart : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (atStart ? ", at the start" : ", at the end"));
      TComponent part = MakeComponent(0, 0, 1, 0, true);
      part.bottomSide = c.bottom;
      Board b = MakeBoard(c.layers, {part, MakeComponent(40, 0, 1, 0)}, {});
      // From the surface pad: a stub 0.3 long, a via, then the trace to the other pad.
      std::vector<TTracePoint> points = {P(0, 0, c.stubLayer), P(0.3, 0, c.stubLayer, 1.0),
                                         P(40, 3, c.onLayer, 1.0), P(40, 0, c.onLayer, 1.0)};
      TNLine chain = PadChain(0, 1, 1, 1, points);
      if (!atStart) {
        // The same trace drawn the other way: each segment keeps its layer, which a segment
        // takes from its later point.
        std::vector<TTracePoint> back = {P(40, 0, c.onLayer), P(40, 3, c.onLayer, 1.0),
                                         P(0.3, 0, c.onLayer, 1.0), P(0, 0, c.stubLayer, 1.0)};
        chain = PadChain(1, 1, 0, 1, back);
      }
      b.BoardNets[0].chains = {chain};
      CleanNetTraces(b, b.BoardNets[0]);
      const auto& left = b.BoardNets[0].chains[0].points;
      EXPECT_EQ(left.size(), c.points + 1);
      // The segment that meets the pad lies on the pad's layer.
      const int padLayer = c.bottom ? c.layers - 1 : 0;
      EXPECT_EQ(atStart ? left[1].layer : left.back().layer, padLayer);
    }
  }
}

TEST(CleanNetTraces, MergesOnlyEqualModesLayersAndWidths) {
  // Two segments in a row between vertical legs; dy tilts them off every mode.
  const struct {
    double w1, w2;
    double dy;
    int layer2;
    std::size_t points;
  } cases[] = {{0.25, 0.255, 0, 0, 4}, {0.25, 0.3, 0, 0, 5}, {0.25, 0.25, 3, 0, 5},
               {0.25, 0.25, 0, 1, 5}};
  for (const auto& c : cases) {
    Board b = CleanBoard(false);
    b.BoardNets[0].chains = {PadChain(0, 1, 1, 1,
                                      {P(0, 0), P(0, 10, 0, c.w1), P(20, 10 + c.dy, 0, c.w1),
                                       P(40, 10 + 2 * c.dy, c.layer2, c.w2),
                                       P(40, 0, 0, c.w2)})};
    CleanNetTraces(b, b.BoardNets[0]);
    EXPECT_EQ(b.BoardNets[0].chains[0].points.size(), c.points) << c.w2 << " " << c.dy;
  }
}

TEST(CleanNetTraces, ShortInnerSegmentsGo) {
  Board b = CleanBoard(false);
  b.BoardNets[0].chains = {PadChain(0, 1, 1, 1,
                                    {P(0, 0), P(0, 10, 0, 1.0), P(0.5, 10.5, 0, 1.0),
                                     P(40, 10, 0, 1.0), P(40, 0, 0, 1.0)})};
  CleanNetTraces(b, b.BoardNets[0]);
  const auto& pts = b.BoardNets[0].chains[0].points;
  ASSERT_EQ(pts.size(), 4u);
  EXPECT_EQ(pts[1].y, 10);
  EXPECT_EQ(pts[2].x, 40);
}

// A branch joined to the middle point of a straight run, or to the end of a short inner
// segment: the tidy keeps that point, so the branch stays joined where it lies.
TEST(CleanNetTraces, KeepsThePointsOtherChainsAreJoinedTo) {
  const struct {
    const char* what;
    std::vector<TTracePoint> run;
    int joinedAt;
  } cases[] = {
      {"straight run", {P(0, 0), P(0, 10, 0, 1.0), P(20, 10, 0, 1.0), P(40, 10, 0, 1.0),
                        P(40, 0, 0, 1.0)}, 2},
      {"short inner segment", {P(0, 0), P(0, 10, 0, 1.0), P(0.5, 10.5, 0, 1.0),
                               P(40, 10, 0, 1.0), P(40, 0, 0, 1.0)}, 2},
  };
  for (const auto& c : cases) {
    Board b = CleanBoard(false);
    const TTracePoint at = c.run[static_cast<std::size_t>(c.joinedAt)];
    TNLine branch = PadChain(-1, -1, 0, 2, {at, P(at.x, at.y - 10, 0, 1.0), P(10, 0, 0, 1.0)});
    JoinStart(branch, 0, 0, c.joinedAt);
    b.BoardNets[0].chains = {PadChain(0, 1, 1, 1, c.run), branch};
    CleanNetTraces(b, b.BoardNets[0]);
    const TNet& net = b.BoardNets[0];
    ASSERT_EQ(net.chains.size(), 2u) << c.what;
    const TNLine& joined = net.chains[1];
    ASSERT_TRUE(joined.startJoined) << c.what;
    const TTracePoint& there =
        net.chains[0].points.at(static_cast<std::size_t>(joined.startPoint));
    EXPECT_EQ(there.x, at.x) << c.what;
    EXPECT_EQ(there.y, at.y) << c.what;
  }
}

// --- dragging and shifting ---------------------------------------------------------------------

// The only, horizontal segment of a chain between component 0's two pads (0, 0) and (10, 0).
Board DragBoard() {
  Board b = MakeBoard(2, {MakeComponent(0, 0, 2, 0)},
                      {PadChain(0, 1, 0, 2, {P(0, 0), P(10, 0, 0, 1.0, 1)})});
  b.BoardNets[0].selectedChain = 0;
  b.BoardNets[0].selectedPoint = 1;
  return b;
}

TEST(DragTraceSegment, LoneSegmentGrowsNeighboursAndMoves) {
  Board b = DragBoard();
  TTraceEditState state;
  DragTraceSegment(b, b.BoardNets[0], 2.0, 5, 4, state);
  const auto& pts = b.BoardNets[0].chains[0].points;
  ASSERT_EQ(pts.size(), 4u);
  EXPECT_EQ(pts[0].x, 0);
  EXPECT_EQ(pts[0].y, 0);
  EXPECT_EQ(pts[1].x, 0);
  EXPECT_EQ(pts[1].y, 4);
  EXPECT_EQ(pts[2].x, 10);
  EXPECT_EQ(pts[2].y, 4);
  EXPECT_EQ(pts[3].x, 10);
  EXPECT_EQ(pts[3].y, 0);
  EXPECT_EQ(pts[1].mode, 2);
  EXPECT_EQ(pts[3].mode, 2);
  EXPECT_EQ(b.BoardNets[0].selectedPoint, 2);
}

TEST(DragTraceSegment, ThresholdOnlyForSegmentsThatNeedNeighbours) {
  // Exact placement: any offset of at least 0.001.
  for (const auto& [scale, offset, moves] :
       {std::tuple{1000.0, 0.001, true}, std::tuple{1000.0, 0.0009, false},
        std::tuple{2.0, 0.4, false}, std::tuple{2.0, 0.5, true}}) {
    Board b = DragBoard();
    TTraceEditState state;
    DragTraceSegment(b, b.BoardNets[0], scale, 5, offset, state);
    EXPECT_EQ(b.BoardNets[0].chains[0].points.size(), moves ? 4u : 2u) << scale << " " << offset;
  }
  // A segment with moded neighbours on both sides moves by any offset.
  Board b = MakeBoard(2, {MakeComponent(0, 0, 2, 0)},
                      {PadChain(0, 1, 0, 2,
                                {P(0, 0), P(0, 5, 0, 1, 2), P(10, 5, 0, 1, 1),
                                 P(10, 0, 0, 1, 2)})});
  b.BoardNets[0].selectedChain = 0;
  b.BoardNets[0].selectedPoint = 2;
  TTraceEditState state;
  DragTraceSegment(b, b.BoardNets[0], 2.0, 5, 5.1, state);
  const auto& pts = b.BoardNets[0].chains[0].points;
  ASSERT_EQ(pts.size(), 4u);
  EXPECT_NEAR(pts[1].y, 5.1, 1e-12);
  EXPECT_NEAR(pts[2].y, 5.1, 1e-12);
  // Nothing selected: nothing happens.
  b.BoardNets[0].selectedPoint = -1;
  DragTraceSegment(b, b.BoardNets[0], 2.0, 5, 50, state);
  EXPECT_NEAR(pts[1].y, 5.1, 1e-12);
}

TEST(ShiftTraceSegment, PadEndsStayWhereTheyAre) {
  Board b = DragBoard();
  TTraceEditState state;
  state.CurrentLayer = 1;
  ShiftTraceSegment(b, b.BoardNets[0], true, 0, 3, state);
  const auto& pts = b.BoardNets[0].chains[0].points;
  ASSERT_EQ(pts.size(), 4u);
  EXPECT_EQ(pts[0].y, 0);
  EXPECT_EQ(pts[1].y, 3);
  EXPECT_EQ(pts[2].y, 3);
  EXPECT_EQ(pts[3].y, 0);
  EXPECT_EQ(pts[3].x, 10);
  EXPECT_EQ(pts[3].layer, 1);  // appended on the current layer
  EXPECT_EQ(b.BoardNets[0].selectedPoint, 2);
}

// --- deleting segments -------------------------------------------------------------------------

// Chain 0 runs from pad A (0, 0) through (10, 0), (20, 0), (30, 0) to pad B (40, 0); segment 1
// lies on layer 1. Pads C (10, 20) and D (30, 20) hang off points 1 and 3 through chains 1, 2.
Board CutBoard(bool branchesStartOnMain) {
  TNLine main = PadChain(0, 1, 0, 5,
                         {P(0, 0), P(10, 0, 1, 1.0, 1), P(20, 0, 0, 1.0, 1),
                          P(30, 0, 0, 1.0, 1), P(40, 0, 0, 2.0, 1)});
  TNLine c1, c2;
  if (branchesStartOnMain) {
    c1 = PadChain(-1, -1, 1, 1, {P(10, 0), P(10, 20, 0, 1.0, 2)});
    JoinStart(c1, 0, 0, 1);
    c2 = PadChain(-1, -1, 1, 3, {P(30, 0), P(30, 20, 0, 1.0, 2)});
    JoinStart(c2, 0, 0, 3);
  } else {
    c1 = PadChain(1, 1, -1, -1, {P(10, 20), P(10, 0, 0, 1.0, 2)});
    JoinEnd(c1, 0, 0, 1);
    c2 = PadChain(1, 3, -1, -1, {P(30, 20), P(30, 0, 0, 1.0, 2)});
    JoinEnd(c2, 0, 0, 3);
  }
  // Pads: A = (0, 1) at (0, 0), B = (0, 5) at (40, 0); C = (1, 1) at (10, 20), D = (1, 3).
  Board b = MakeBoard(2, {MakeComponent(0, 0, 5, 0), MakeComponent(10, 20, 3, 0)},
                      {main, c1, c2});
  b.BoardNets[0].selectedChain = 0;
  b.BoardNets[0].selectedPoint = 2;
  return b;
}

TEST(DeleteTraceSegment, LoneChainGoesAndItsPadsAreRecorded) {
  Board b = DragBoard();
  TTraceEditState state;
  DeleteTraceSegment(b.BoardNets[0], true, 5, 0, 1, state);
  EXPECT_TRUE(b.BoardNets[0].chains.empty());
  ASSERT_EQ(state.ReconnectPairs.size(), 2u);
  EXPECT_EQ(state.ReconnectPairs[0], (TPadRef{0, 1}));
  EXPECT_EQ(state.ReconnectPairs[1], (TPadRef{0, 2}));
}

TEST(DeleteTraceSegment, BothPartsGoToChainsStartingOnThem) {
  Board b = CutBoard(true);
  TTraceEditState state;
  DeleteTraceSegment(b.BoardNets[0], false, 15, 0, 1, state);
  const TNet& net = b.BoardNets[0];
  ASSERT_EQ(net.chains.size(), 2u);
  // The first part went in front of chain 1, which now starts on pad A.
  const TNLine& a = net.chains[0];
  EXPECT_EQ(Points(a), "(0,0)(10,0)(10,20)");
  EXPECT_FALSE(a.startJoined);
  EXPECT_EQ(a.startOwner, 0);
  EXPECT_EQ(a.startPad, 1);
  EXPECT_EQ(a.points[1].layer, 1);  // the segment (0, 0)-(10, 0) keeps its layer
  // The second part led backwards into chain 2, which now starts on pad B; the stub between
  // the cut and the junction is gone.
  const TNLine& d = net.chains[1];
  EXPECT_EQ(Points(d), "(40,0)(30,0)(30,20)");
  EXPECT_FALSE(d.startJoined);
  EXPECT_EQ(d.startPad, 5);
  EXPECT_EQ(d.points[1].width, 2.0);  // retraces the segment (30, 0)-(40, 0)
}

TEST(DeleteTraceSegment, BothPartsGoToChainsEndingOnThem) {
  Board b = CutBoard(false);
  TTraceEditState state;
  DeleteTraceSegment(b.BoardNets[0], false, 15, 0, 1, state);
  const TNet& net = b.BoardNets[0];
  ASSERT_EQ(net.chains.size(), 2u);
  // Chain 1 runs on backwards from the junction to pad A, keeping segment 1's layer.
  const TNLine& a = net.chains[0];
  EXPECT_EQ(Points(a), "(10,20)(10,0)(0,0)");
  EXPECT_FALSE(a.endJoined);
  EXPECT_EQ(a.endPad, 1);
  EXPECT_EQ(a.points[2].layer, 1);
  // Chain 2 goes on from the junction to pad B (the junction position twice).
  const TNLine& d = net.chains[1];
  EXPECT_EQ(Points(d), "(30,20)(30,0)(30,0)(40,0)");
  EXPECT_FALSE(d.endJoined);
  EXPECT_EQ(d.endPad, 5);
}

TEST(DeleteTraceSegment, ChainsJoinedToAPartFollowIt) {
  // One more chain hangs off pad B's end of chain 0, another off the point 1 junction; each
  // must end up naming the chain and point that now carry its junction.
  Board b = CutBoard(true);
  TNet& net = b.BoardNets[0];
  TNLine e = PadChain(-1, -1, 1, 2, {P(40, 0), P(40, 30)});
  JoinStart(e, 0, 0, 4);
  TNLine f = PadChain(-1, -1, 1, 2, {P(10, 0), P(0, 30)});
  JoinStart(f, 0, 0, 1);
  net.chains.push_back(e);
  net.chains.push_back(f);
  TTraceEditState state;
  DeleteTraceSegment(net, false, 15, 0, 1, state);
  ASSERT_EQ(net.chains.size(), 4u);
  for (const TNLine& c : net.chains) {
    if (!c.startJoined) continue;
    const TNLine& target = net.chains[static_cast<std::size_t>(c.startPad)];
    const TTracePoint& q = target.points[static_cast<std::size_t>(c.startPoint)];
    EXPECT_EQ(q.x, c.points[0].x) << Points(c);
    EXPECT_EQ(q.y, c.points[0].y) << Points(c);
  }
}

TEST(DeleteTraceSegment, ALoopHangingOnOnePartSurvives) {
  // Chain 0 runs from pad A (0, 0) to pad B (40, 0). Chain 1 leaves it at point 1 (10, 0) and
  // comes back at point 2 (20, 0); chain 2 hangs on chain 1 and ends on pad (1, 2) at (20, 40).
  // Cutting segment 4 leaves the loop on the first part, cutting segment 1 on the second: in
  // both the loop, the chain hanging on it and the part carrying them stay.
  struct Case {
    int segment;
    double x;
    bool loopStartsOnMain;
    const char* part;
  };
  for (const Case& t : {Case{4, 35, true, "(0,0)(10,0)(20,0)"}, Case{4, 35, false, "(0,0)(10,0)(20,0)"},
                        Case{1, 5, true, "(10,0)(20,0)(30,0)(40,0)"},
                        Case{1, 5, false, "(10,0)(20,0)(30,0)(40,0)"}}) {
    SCOPED_TRACE(::testing::Message() << "segment " << t.segment << " start " << t.loopStartsOnMain);
    TNLine main = PadChain(0, 1, 0, 5,
                           {P(0, 0), P(10, 0, 1), P(20, 0), P(30, 0), P(40, 0)});
    TNLine loop = PadChain(-1, -1, -1, -1, {P(10, 0), P(10, 20), P(20, 20), P(20, 0)});
    if (t.loopStartsOnMain) {
      JoinStart(loop, 0, 0, 1);
      JoinEnd(loop, 0, 0, 2);
    } else {
      std::reverse(loop.points.begin(), loop.points.end());
      JoinStart(loop, 0, 0, 2);
      JoinEnd(loop, 0, 0, 1);
    }
    const std::string loopPoints = Points(loop);
    TNLine hanging = PadChain(-1, -1, 1, 2, {P(20, 20), P(20, 40)});
    JoinStart(hanging, 0, 1, 2);
    if (!t.loopStartsOnMain) hanging.startPoint = 1;
    Board b = MakeBoard(2, {MakeComponent(0, 0, 5, 0), MakeComponent(10, 40, 3, 0)},
                        {main, loop, hanging});
    TNet& net = b.BoardNets[0];
    net.selectedChain = 0;
    net.selectedPoint = t.segment;
    TTraceEditState state;
    DeleteTraceSegment(net, false, t.x, 0, 1, state);
    ASSERT_EQ(net.chains.size(), 3u);
    EXPECT_TRUE(JoinsStand(b, net));
    EXPECT_TRUE(EndsInPlace(b, net));
    // The cut may make the junction at the cut segment's far point explicit (a repeated point).
    std::vector<std::string> kept;
    for (TNLine c : net.chains) {
      c.points.erase(std::unique(c.points.begin(), c.points.end(),
                                 [](const TTracePoint& a, const TTracePoint& b) {
                                   return a.x == b.x && a.y == b.y;
                                 }),
                     c.points.end());
      kept.push_back(Points(c));
    }
    EXPECT_NE(std::find(kept.begin(), kept.end(), t.part), kept.end()) << ::testing::PrintToString(kept);
    EXPECT_NE(std::find(kept.begin(), kept.end(), loopPoints), kept.end())
        << ::testing::PrintToString(kept);
    EXPECT_NE(std::find(kept.begin(), kept.end(), "(20,20)(20,40)"), kept.end());
    // The segment (0, 0)-(10, 0) keeps its layer where it survives.
    for (const TNLine& c : net.chains)
      if (Points(c) == "(0,0)(10,0)(20,0)") {
        EXPECT_EQ(c.points[1].layer, 1);
      }
  }
}

// --- chains ------------------------------------------------------------------------------------

TEST(Chains, ValidateRemovesImpossibleJoinsAndWhatHangsOnThem) {
  TNet net;
  TNLine ok = PadChain(0, 1, 0, 2, {P(0, 0, -1), P(1, 0, 9), P(2, 0, -1)});
  ok.points[2].display = 1;  // a jumper wire keeps its layer -1
  TNLine samePad = PadChain(0, 1, 0, 1, {P(0, 0), P(0, 0)});
  samePad.startPoint = 3;  // the point of a pad end means nothing
  TNLine bad = PadChain(-1, -1, 0, 2, {P(0, 0), P(1, 1)});
  JoinStart(bad, 0, 0, 7);
  TNLine onBad = PadChain(-1, -1, 0, 2, {P(1, 1), P(2, 2)});
  JoinStart(onBad, 0, 2, 1);
  TNLine onOk = PadChain(-1, -1, 0, 2, {P(1, 0), P(2, 2)});
  JoinStart(onOk, 0, 0, 1);
  net.chains = {ok, samePad, bad, onBad, onOk};
  ValidateNetChains(net, 1);
  ASSERT_EQ(net.chains.size(), 2u);
  EXPECT_EQ(net.chains[0].points[0].layer, 0);
  EXPECT_EQ(net.chains[0].points[1].layer, 1);
  EXPECT_EQ(net.chains[0].points[2].layer, -1);
  EXPECT_EQ(net.chains[1].startPad, 0);
  EXPECT_EQ(net.chains[1].startPoint, 1);
}

TEST(Chains, OrderSwapDeleteAndSelfJoins) {
  TNet net;
  net.number = 4;
  TNLine a = PadChain(-1, -1, 0, 1, {P(5, 0), P(5, 5)});
  JoinStart(a, 4, 1, 1);
  TNLine b = PadChain(0, 1, 0, 2, {P(0, 0), P(5, 0)});
  TNLine c = PadChain(-1, -1, 0, 1, {P(5, 5), P(9, 9)});
  JoinStart(c, 4, 0, 1);
  net.chains = {a, b, c};
  OrderChainJoins(net);
  EXPECT_EQ(Points(net.chains[0]), "(0,0)(5,0)");
  EXPECT_EQ(net.chains[1].startPad, 0);
  EXPECT_EQ(net.chains[2].startPad, 1);

  DeleteTraceChain(net, 0);
  EXPECT_EQ(net.chains.size(), 2u);
  EXPECT_EQ(net.chains[1].startPad, 0);  // named chain 1, now 0
  EXPECT_EQ(net.chains[0].startPad, 0);  // named the deleted chain: left for the caller

  net.chains[0].startOwner = 9;
  RenumberChainJoins(net);
  EXPECT_EQ(net.chains[0].startOwner, 4);
  DeleteSelfJoinedChains(net);
  EXPECT_TRUE(net.chains.empty());  // chain 0 names itself, chain 1 hangs on it
}

TEST(Chains, EndPadsFollowJoinsAndCyclesEnd) {
  TNet net;
  TNLine a = PadChain(3, 4, 5, 6, {P(0, 0), P(1, 0)});
  TNLine b = PadChain(-1, -1, -1, -1, {P(1, 0), P(2, 0)});
  JoinStart(b, 0, 0, 1);
  JoinEnd(b, 0, 1, 0);  // a cycle on the end side
  net.chains = {a, b};
  EXPECT_EQ(ChainStartPad(net, 1), (TPadRef{3, 4}));
  EXPECT_EQ(ChainEndPad(net, 1), (TPadRef{-1, -1}));
  EXPECT_EQ(ChainEndPad(net, 0), (TPadRef{5, 6}));
}

TEST(Chains, CollapseWireRuns) {
  TNLine c = PadChain(0, 1, 0, 2, {P(0, 0), P(1, 0), P(2, 0, -1), P(3, 1, -1), P(4, 4, -1),
                                   P(5, 4)});
  c.points[2].display = 1;
  c.points[3].display = 1;
  c.points[4].display = 1;
  c.points[4].mode = 3;
  CollapseWireRuns(c);
  // Segments 2 to 4 are jumper wires: one segment from point 1 to point 4.
  EXPECT_EQ(Points(c), "(0,0)(1,0)(4,4)(5,4)");
  EXPECT_EQ(c.points[2].mode, 0);
  EXPECT_EQ(c.points[2].display, 1);
}

TEST(Chains, LayerChoicesAndSurfacePads) {
  Board b = MakeBoard(4, {MakeComponent(0, 0, 2, 0, true)},
                      {PadChain(0, 1, 0, 2, {P(0, 0), P(5, 0), P(10, 0), P(15, 0)})});
  TNet& net = b.BoardNets[0];
  net.selectedChain = 0;
  net.selectedPoint = 2;
  EXPECT_EQ(FirstLayerChoice(b, net), std::optional<std::string>("L2"));
  EXPECT_EQ(SecondLayerChoice(b, net), std::nullopt);
  // Neighbours on layer 2: layers 1 and 3 qualify.
  net.chains[0].points[1].layer = 1;
  net.chains[0].points[3].layer = 1;
  net.chains[0].points[2].layer = 1;
  EXPECT_EQ(FirstLayerChoice(b, net), std::optional<std::string>("L1"));
  EXPECT_EQ(SecondLayerChoice(b, net), std::optional<std::string>("L3"));
  // A dead layer is skipped in the numbering.
  b.BoardLayers[1].alive = false;
  net.chains[0].points[1].layer = 0;
  net.chains[0].points[2].layer = 0;
  net.chains[0].points[3].layer = 0;
  EXPECT_EQ(FirstLayerChoice(b, net), std::optional<std::string>("L3"));
  // The first segment off a surface component's pad keeps its layer.
  net.selectedPoint = 1;
  EXPECT_FALSE(CanChangePointLayer(b, net.chains[0], 1));
  EXPECT_TRUE(CanChangePointLayer(b, net.chains[0], 2));
  EXPECT_EQ(FirstLayerChoice(b, net), std::nullopt);
  EXPECT_EQ(SecondLayerChoice(b, net), std::nullopt);  // only one candidate at all
}

// --- the invariant under random edits ----------------------------------------------------------

// A random net of six pads on three components: chain 0 from pad to pad, every later chain
// starting on a point of an earlier one and ending on a pad or on another earlier chain's point.
Board RandomNet(std::mt19937& rng) {
  std::uniform_real_distribution<double> coord(-50.0, 50.0);
  std::uniform_int_distribution<int> layer(0, 1);
  Board b = MakeBoard(2, {MakeComponent(-40, -40, 2, 0), MakeComponent(10, 30, 2, 0),
                          MakeComponent(-20, 45, 2, 0)},
                      {});
  TNet& net = b.BoardNets[0];
  auto padPos = [&](int comp, int pad) {
    const TComponent& c = b.BoardComponents[static_cast<std::size_t>(comp)];
    return P(PadX(c, pad), PadY(c, pad));
  };
  auto inner = [&](TNLine& c, int count) {
    for (int i = 0; i < count; ++i) c.points.push_back(P(coord(rng), coord(rng), layer(rng), 1.0));
  };
  const int chains = std::uniform_int_distribution<int>(1, 6)(rng);
  for (int n = 0; n < chains; ++n) {
    TNLine c;
    const int inners = std::uniform_int_distribution<int>(0, 4)(rng);
    if (n == 0) {
      c = PadChain(0, 1, 1, 1, {padPos(0, 1)});
    } else {
      const int on = std::uniform_int_distribution<int>(0, n - 1)(rng);
      const auto& target = net.chains[static_cast<std::size_t>(on)].points;
      const int pt = std::uniform_int_distribution<int>(0, static_cast<int>(target.size()) - 1)(rng);
      c.points.push_back(target[static_cast<std::size_t>(pt)]);
      JoinStart(c, 0, on, pt);
    }
    inner(c, inners);
    const bool toPad = n == 0 || std::uniform_int_distribution<int>(0, 1)(rng) == 0;
    if (toPad) {
      const int comp = std::uniform_int_distribution<int>(0, 2)(rng);
      const int pad = std::uniform_int_distribution<int>(1, 2)(rng);
      if (n != 0) {
        c.endOwner = comp;
        c.endPad = pad;
      }
      TTracePoint end = n == 0 ? padPos(1, 1) : padPos(comp, pad);
      end.layer = layer(rng);
      c.points.push_back(end);
    } else {
      const int on = std::uniform_int_distribution<int>(0, n - 1)(rng);
      const auto& target = net.chains[static_cast<std::size_t>(on)].points;
      const int pt = std::uniform_int_distribution<int>(0, static_cast<int>(target.size()) - 1)(rng);
      TTracePoint end = target[static_cast<std::size_t>(pt)];
      end.layer = layer(rng);
      end.width = 1.0;
      c.points.push_back(end);
      JoinEnd(c, 0, on, pt);
    }
    AssignSegmentDirections(c);
    net.chains.push_back(c);
  }
  return b;
}

// A random segment of a random chain, selected.
bool SelectSegment(TNet& net, std::mt19937& rng) {
  if (net.chains.empty()) return false;
  const int ci = std::uniform_int_distribution<int>(0, static_cast<int>(net.chains.size()) - 1)(rng);
  const int last = static_cast<int>(net.chains[static_cast<std::size_t>(ci)].points.size()) - 1;
  if (last < 1) return false;
  net.selectedChain = ci;
  net.selectedPoint = std::uniform_int_distribution<int>(1, last)(rng);
  return true;
}

TEST(ChainInvariant, JoinsStandAfterRandomEdits) {
  std::mt19937 rng(20261213);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int round = 0; round < 300; ++round) {
    Board b = RandomNet(rng);
    TNet& net = b.BoardNets[0];
    ASSERT_TRUE(JoinsStand(b, net)) << "round " << round;
    TTraceEditState state;
    std::string log;
    for (int step = 0; step < 25; ++step) {
      const int op = std::uniform_int_distribution<int>(0, 8)(rng);
      log += std::to_string(op) + " ";
      switch (op) {
        case 0: {  // insert an inner point
          if (!SelectSegment(net, rng)) break;
          InsertTracePoint(net, net.selectedChain, net.selectedPoint,
                           std::uniform_int_distribution<int>(-1, 4)(rng), unit(rng) * 50,
                           unit(rng) * 50, state);
          break;
        }
        case 1: {  // delete a point other than the first
          if (!SelectSegment(net, rng)) break;
          if (net.chains[static_cast<std::size_t>(net.selectedChain)].points.size() < 3) break;
          DeleteTracePoint(net, net.selectedChain, net.selectedPoint);
          break;
        }
        case 2:
          CleanNetTraces(b, net);
          break;
        case 3:
        case 4: {  // cut a segment somewhere along it
          if (!SelectSegment(net, rng)) break;
          const TNLine& c = net.chains[static_cast<std::size_t>(net.selectedChain)];
          const TTracePoint& a = c.points[static_cast<std::size_t>(net.selectedPoint - 1)];
          const TTracePoint& p = c.points[static_cast<std::size_t>(net.selectedPoint)];
          const double f = unit(rng);
          DeleteTraceSegment(net, op == 3, a.x + (p.x - a.x) * f, a.y + (p.y - a.y) * f, 1,
                             state);
          break;
        }
        case 5:
          if (SelectSegment(net, rng))
            DragTraceSegment(b, net, unit(rng) < 0.5 ? 1000.0 : 2.0, unit(rng) * 40,
                             unit(rng) * 40, state);
          break;
        case 6:
          if (SelectSegment(net, rng))
            ShiftTraceSegment(b, net, unit(rng) < 0.5, unit(rng) * 5, unit(rng) * 5, state);
          break;
        case 7:
          if (net.chains.size() >= 2) {
            SwapChains(net, 0, static_cast<int>(net.chains.size()) - 1);
            OrderChainJoins(net);
          }
          break;
        default:
          RepairSegmentDirections(net);
          ValidateNetChains(net, 1);
          break;
      }
      ASSERT_TRUE(JoinsStand(b, net)) << "round " << round << " ops " << log;
    }
  }
}

TEST(ChainInvariant, CutsKeepEveryEndOnWhatItNames) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int round = 0; round < 400; ++round) {
    Board b = RandomNet(rng);
    TNet& net = b.BoardNets[0];
    ASSERT_TRUE(EndsInPlace(b, net)) << "round " << round;
    TTraceEditState state;
    std::string log;
    while (SelectSegment(net, rng)) {
      if (unit(rng) < 0.3) {  // an inner point first, then the cut
        const TNLine& c = net.chains[static_cast<std::size_t>(net.selectedChain)];
        const TTracePoint& p = c.points[static_cast<std::size_t>(net.selectedPoint)];
        InsertTracePoint(net, net.selectedChain, net.selectedPoint, 0, p.x + 3, p.y + 3, state);
        log += "i ";
      }
      const TNLine& c = net.chains[static_cast<std::size_t>(net.selectedChain)];
      const TTracePoint& a = c.points[static_cast<std::size_t>(net.selectedPoint - 1)];
      const TTracePoint& p = c.points[static_cast<std::size_t>(net.selectedPoint)];
      const double f = unit(rng);
      log += std::to_string(net.selectedChain) + "/" + std::to_string(net.selectedPoint) + " ";
      DeleteTraceSegment(net, false, a.x + (p.x - a.x) * f, a.y + (p.y - a.y) * f, 1, state);
      ASSERT_TRUE(JoinsStand(b, net)) << "round " << round << " cuts " << log;
      ASSERT_TRUE(EndsInPlace(b, net)) << "round " << round << " cuts " << log;
    }
  }
}

}  // namespace
}  // namespace layout
