#include "layout/board/nets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "layout/board/islands.h"
#include "platform/recording_canvas.h"
#include "tests/layout/board/net_builders.h"

namespace layout {
namespace {

using namespace layout::testing;
using platform::RecordingCanvas;

// Scale 10 around the world origin: world (x, y) lands on pixel (500 + 10x, 500 + 10y).
struct NetsDrawing {
  RecordingCanvas canvas{1000, 1000};
  TView view{&canvas, 1000, 1000};
  TNetDrawOptions options;
  NetsDrawing() {
    view.Scale = 10.0;
    options.ViewScale = 10.0;
  }
  std::vector<platform::CanvasCall> Ellipses() const { return canvas.CallsOf("Ellipse"); }
};

// The pixel box of a circle of the diameter at (x, y) on the Drawing's view.
std::vector<int> CircleBox(double x, double y, double diameter) {
  const double r = diameter / 2.0;
  return {static_cast<int>(500 + 10 * (x - r)), static_cast<int>(500 + 10 * (y - r)),
          static_cast<int>(500 + 10 * (x + r)), static_cast<int>(500 + 10 * (y + r))};
}

// Chain 0 runs along y = 0 on layer `mainLayer`; chain 1 starts joined to its point 1 at
// (20, 0) and runs down to a pad on layer `branchLayer`.
Board JunctionBoard(int layers, int mainLayer, int branchLayer) {
  TNLine main = PadChain(0, 1, 0, 2, {P(0, 0, mainLayer), P(20, 0, mainLayer), P(40, 0, mainLayer)});
  TNLine branch = PadChain(-1, -1, 1, 1, {P(20, 0, branchLayer), P(20, 30, branchLayer)});
  JoinStart(branch, 0, 0, 1);
  return MakeBoard(layers, {MakeComponent(0, 0, 2, 0), MakeComponent(20, 30, 1, 0)},
                   {main, branch});
}

TEST(DrawNet, StartJunctionViaUsesPointOneDataAndStoresThem) {
  Board b = JunctionBoard(2, 0, 1);
  NetsDrawing d;
  DrawNet(b.BoardNets[0], d.view, b.BoardLayers, d.options);
  const TTracePoint& p1 = b.BoardNets[0].chains[1].points[1];
  // Point 1 had no via data: it takes the net's, and keeps them for the file.
  EXPECT_EQ(p1.viaDiameter, 3.0);
  EXPECT_EQ(p1.viaRing, 0.5);
  EXPECT_FALSE(p1.through);
  const auto ellipses = d.Ellipses();
  ASSERT_EQ(ellipses.size(), 2u);  // the via and its hole
  EXPECT_EQ(ellipses[0].args, CircleBox(20, 0, 3.0));
  EXPECT_EQ(ellipses[0].brush.color, b.BoardLayers[0].color);  // either layer is current
  EXPECT_EQ(ellipses[1].args, CircleBox(20, 0, 2.0));
  EXPECT_EQ(ellipses[1].brush.color, common::clWhite);
  // Drawing puts point 0 on point 1's layer.
  EXPECT_EQ(b.BoardNets[0].chains[1].points[0].layer, 1);
}

TEST(DrawNet, JunctionsTwoLayersApartBecomeThrough) {
  {
    Board b = JunctionBoard(4, 0, 2);
    NetsDrawing d;
    DrawNet(b.BoardNets[0], d.view, b.BoardLayers, d.options);
    EXPECT_TRUE(b.BoardNets[0].chains[1].points[1].through);
  }
  {
    // The same at a joined end: the branch runs from a pad up to chain 0's point 1.
    Board b = JunctionBoard(4, 0, 2);
    TNLine& branch = b.BoardNets[0].chains[1];
    branch.startJoined = false;
    branch.startOwner = 1;
    branch.startPad = 1;
    branch.points = {P(20, 30, 2), P(20, 0, 2)};
    JoinEnd(branch, 0, 0, 1);
    NetsDrawing d;
    DrawNet(b.BoardNets[0], d.view, b.BoardLayers, d.options);
    EXPECT_TRUE(branch.points.back().through);
  }
  {
    // Inner points too, and neighbouring layers stay blind.
    Board b = MakeBoard(4, {MakeComponent(0, 0, 2, 0)},
                        {PadChain(0, 1, 0, 2, {P(0, 0, 0), P(5, 0, 0), P(10, 0, 2), P(15, 0, 3)})});
    NetsDrawing d;
    DrawNet(b.BoardNets[0], d.view, b.BoardLayers, d.options);
    EXPECT_TRUE(b.BoardNets[0].chains[0].points[1].through);
    EXPECT_FALSE(b.BoardNets[0].chains[0].points[2].through);
  }
}

TEST(DrawNet, WhitePenErasesViasAsWhiteDots) {
  Board b = JunctionBoard(2, 0, 1);
  b.BoardNets[0].chains[0].points[1].layer = 1;  // an inner via at (20, 0) on the far side too
  NetsDrawing d;
  d.options.CurrentLayer = 1;
  ViewSetColor(d.view, common::clWhite);
  DrawNet(b.BoardNets[0], d.view, b.BoardLayers, d.options);
  const auto ellipses = d.Ellipses();
  ASSERT_FALSE(ellipses.empty());
  for (const auto& e : ellipses) {
    EXPECT_EQ(e.brush.color, common::clWhite);
    EXPECT_EQ(e.args, CircleBox(20, 0, 3.0));
  }
}

TEST(DrawNet, SelectedNetShowsSquaresAtInnerPointsUnlessPrinting) {
  Board b = JunctionBoard(2, 0, 0);
  b.BoardNets[0].selected = true;
  NetsDrawing d;
  DrawNet(b.BoardNets[0], d.view, b.BoardLayers, d.options);
  // One inner point (chain 0's point 1): four lines of a square in blue.
  int blue = 0;
  for (const auto& l : d.canvas.CallsOf("Line"))
    if (l.pen.color == common::RGB(0, 0, 255)) ++blue;
  EXPECT_EQ(blue, 4);

  TViewOptions printing;
  printing.IsPrinting = true;
  NetsDrawing p;
  p.view.Options = &printing;
  DrawNet(b.BoardNets[0], p.view, b.BoardLayers, p.options);
  for (const auto& l : p.canvas.CallsOf("Line")) EXPECT_NE(l.pen.color, common::RGB(0, 0, 255));
}

TEST(DrawVia, ThroughViasShowOnEveryLayerBlindOnesOnlyInContrast) {
  Board b = MakeBoard(4, {}, {});
  for (int mode : {0, 1, 2}) {
    NetsDrawing d;
    d.options.LayerShowMode = mode;
    d.options.CurrentLayer = 0;
    DrawVia(d.view, true, 2, 10, 10, 4, 1, b.BoardLayers, d.options);
    auto ellipses = d.Ellipses();
    ASSERT_EQ(ellipses.size(), 2u) << mode;
    EXPECT_EQ(ellipses[0].brush.color, b.BoardLayers[0].color) << mode;

    d.canvas.Clear();
    DrawVia(d.view, false, 2, 10, 10, 4, 1, b.BoardLayers, d.options);
    ellipses = d.Ellipses();
    if (mode == 2) {
      ASSERT_EQ(ellipses.size(), 2u);
      EXPECT_EQ(ellipses[0].brush.color, FadedColor(b.BoardLayers[2].color));
    } else {
      EXPECT_TRUE(ellipses.empty()) << mode;
    }
  }
  // "Отверстия" off: no hole; "Переходы" off: nothing.
  NetsDrawing d;
  d.options.N_Holes = false;
  DrawVia(d.view, true, 0, 10, 10, 4, 1, b.BoardLayers, d.options);
  EXPECT_EQ(d.Ellipses().size(), 1u);
  d.options.N_Vias = false;
  d.canvas.Clear();
  DrawVia(d.view, true, 0, 10, 10, 4, 1, b.BoardLayers, d.options);
  EXPECT_TRUE(d.Ellipses().empty());
}

TEST(DrawTraceChain, RepairsCoordinatesAndLayersItMeets) {
  std::vector<TLayer> layers = {MakeLayer("a", 1), MakeLayer("b", 2)};
  TNLine c = PadChain(0, 1, 0, 2, {P(-20000, 0, 0), P(0, 30000, 5), P(5, 5, -3)});
  NetsDrawing d;
  DrawTraceChain(c, d.view, layers, d.options);
  EXPECT_EQ(c.points[0].x, -10000);
  EXPECT_EQ(c.points[1].y, 10000);
  EXPECT_EQ(c.points[1].layer, 1);
  EXPECT_EQ(c.points[2].layer, 0);
}

TEST(DrawTraceChain, OtherLayersByShowMode) {
  std::vector<TLayer> layers = {MakeLayer("a", common::RGB(200, 0, 0)),
                                MakeLayer("b", common::RGB(0, 0, 150))};
  TNLine c = PadChain(0, 1, 0, 2, {P(0, 0, 1), P(10, 0, 1, 2.0)});
  for (int mode : {0, 1, 2}) {
    NetsDrawing d;
    d.options.LayerShowMode = mode;
    DrawTraceChain(c, d.view, layers, d.options);
    const auto lines = d.canvas.CallsOf("Line");
    if (mode == 0) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen.width, 20);
    EXPECT_EQ(lines[0].pen.color, mode == 2 ? common::RGB(213, 213, 238) : layers[1].color);
    EXPECT_EQ(d.canvas.pen.color, common::clBlack);  // left black after a coloured segment
  }
}

// Copper moved by hand: every segment first as its rim, two pixels wider in black or white
// (whichever stands out from its layer's colour), then in its layer's colour; drawn as the
// chain's repairs would read (coordinates within the limits, layers within the board) while
// the chain itself is left as it was.
TEST(DrawTraceChainWithRim, RimTwoPixelsWiderInTheContrastingColourThenTheCopper) {
  std::vector<TLayer> layers = {MakeLayer("a", common::RGB(250, 250, 200)),
                                MakeLayer("b", common::RGB(0, 0, 150))};
  const TNLine chain =
      PadChain(0, 1, 0, 2, {P(0, 0, 0), P(5000, 0, 0, 25.0), P(5000, 20000, 9, 50.0)});
  const TNLine before = chain;
  NetsDrawing d;
  d.view.Scale = 0.04;  // world 10000 lands on pixel 900
  DrawTraceChainWithRim(chain, d.view, layers, d.options);
  const auto lines = d.canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 4u);
  const std::pair<TColor, int> expected[] = {
      {common::clBlack, 3}, {common::clWhite, 4}, {layers[0].color, 1}, {layers[1].color, 2}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].pen.color, expected[i].first);
    EXPECT_EQ(lines[i].pen.width, expected[i].second);
  }
  for (const auto& line : {lines[1], lines[3]})
    EXPECT_NE(std::find(line.args.begin(), line.args.end(), 900), line.args.end())
        << "the segment ends where the repair puts its end";
  EXPECT_EQ(chain, before);
}

TEST(DrawConnection, DarkPensDrawTheRatsnestBlueLightPensHighlight) {
  TConnection c;
  c.x2 = 10;
  NetsDrawing d;
  DrawConnection(c, d.view);
  auto lines = d.canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].pen.color, common::RGB(100, 100, 255));
  EXPECT_EQ(lines[0].pen.width, 2);  // scale 10
  EXPECT_EQ(d.canvas.pen.color, common::clBlack);
  d.canvas.Clear();
  ViewSetColor(d.view, common::RGB(0, 255, 255));
  DrawConnection(c, d.view);
  EXPECT_EQ(d.canvas.CallsOf("Line")[0].pen.color, common::RGB(0, 255, 255));
}

TEST(DrawNetHighlight, PinsInThePenColourTheHoveredOneRed) {
  Board b = JunctionBoard(2, 0, 0);
  b.BoardNets[0].pins = {{0, 1}, {0, 2}, {-1, 1}};
  NetsDrawing d;
  d.options.HoverComponent = 0;
  d.options.HoverPad = 2;
  std::vector<std::pair<int, common::TColor>> drawn;
  d.options.DrawPad = [&](TView& v, int component, int pad) {
    drawn.push_back({component * 10 + pad, v.Canvas->pen.color});
  };
  ViewSetColor(d.view, common::RGB(0, 200, 0));
  DrawNetHighlight(b.BoardNets[0], d.view, b.BoardLayers, d.options);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0], std::make_pair(1, common::RGB(0, 200, 0)));
  EXPECT_EQ(drawn[1], std::make_pair(2, common::RGB(255, 0, 0)));
  // The traces on the current layer in the highlight colour.
  for (const auto& l : d.canvas.CallsOf("Line")) EXPECT_EQ(l.pen.color, common::RGB(0, 200, 0));
}

// --- hit tests ---------------------------------------------------------------------------------

TEST(TraceHitTests, CornerHitsRightAnglesOnlyWithinThreePixelsAndHalfWidth) {
  TNet net;
  net.chains = {PadChain(0, 1, 0, 2, {P(0, 0), P(20, 0), P(20, 20)}),
                PadChain(0, 1, 0, 2, {P(0, 50), P(20, 50), P(40, 50)})};
  net.selectedChain = 7;
  net.selectedPoint = 9;
  // Collinear middle point: no corner.
  TDPoint r = TraceCornerHitTest(net, 0, 20, 50, 1.0);
  EXPECT_EQ(r.x, kNoHit);
  EXPECT_EQ(r.y, kNoHit);
  EXPECT_EQ(net.selectedChain, 7);
  EXPECT_EQ(net.selectedPoint, 9);
  // The bend: t = 3 pixels at scale 1, plus half the width 1.
  r = TraceCornerHitTest(net, 0, 23.4, -3.4, 1.0);
  EXPECT_EQ(r.x, 20);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(net.selectedChain, 0);
  EXPECT_EQ(net.selectedPoint, 1);
  EXPECT_EQ(TraceCornerHitTest(net, 0, 23.6, 0, 1.0).x, kNoHit);
  EXPECT_EQ(TraceCornerHitTest(net, 1, 20, 0, 1.0).x, kNoHit);  // another layer
  // A vertex hit takes any inner point, straight or not.
  r = TraceVertexHitTest(net, 0, 20, 50, 1.0);
  EXPECT_EQ(r.x, 20);
  EXPECT_EQ(net.selectedChain, 1);
}

TEST(TraceHitTests, SegmentsOfTheLayerAndThroughVias) {
  TNet net;
  net.viaDiameter = 2.0;
  TNLine c = PadChain(0, 1, 0, 2, {P(0, 0, 0, 2.0), P(100, 0, 0, 2.0), P(100, 50, 1, 1.0)});
  c.points[1].through = true;
  c.points[1].viaDiameter = 6.0;
  net.chains = {c};
  // Within three pixels and half the width, inside the box widened by three pixels.
  TDPoint r = TraceHitTest(net, 0, 30, 2.5, 1.0);
  EXPECT_NEAR(r.x, std::hypot(30.0, 2.5), 1e-9);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(net.selectedPoint, 1);
  EXPECT_EQ(TraceHitTest(net, 0, 30, 4.5, 1.0).x, kNoHit);
  // Layer 1 at the through via beside the layer-0 segment: the via counts.
  net.selectedPoint = -1;
  r = TraceHitTest(net, 1, 96, -2, 1.0);
  EXPECT_NE(r.x, kNoHit);
  EXPECT_EQ(net.selectedPoint, 1);
  // Any layer for the segment test, first segment found.
  r = TraceSegmentHitTest(net, 100.5, 25, 1.0);
  EXPECT_EQ(net.selectedPoint, 2);
  EXPECT_NEAR(r.y, std::hypot(0.5, 25.0), 1e-9);
}

// --- net-wide operations -----------------------------------------------------------------------

TEST(UnrouteNet, JoinsEachPadToTheNearestEarlierOne) {
  Board b = MakeBoard(2,
                      {MakeComponent(0, 0, 1, 0), MakeComponent(10, 0, 1, 0),
                       MakeComponent(3, 0, 1, 0), MakeComponent(50, 0, 1, 1)},
                      {PadChain(0, 1, 1, 1, {P(0, 0), P(10, 0)})});
  // An old connection of the net and one of another net.
  TConnection old;
  old.alive = true;
  old.componentA = 0;
  old.padA = 1;
  old.componentB = 1;
  old.padB = 1;
  TConnection other = old;
  other.componentA = 3;
  other.componentB = 3;
  b.BoardConnections = {old, other};
  UnrouteNet(b, 0);
  EXPECT_TRUE(b.BoardNets[0].chains.empty());
  ASSERT_EQ(b.BoardConnections.size(), 3u);
  const TConnection& c0 = b.BoardConnections[0];  // the old slot, reused
  EXPECT_TRUE(c0.alive);
  EXPECT_EQ(c0.componentA, 1);
  EXPECT_EQ(c0.componentB, 0);
  EXPECT_EQ(c0.x1, 10);
  EXPECT_EQ(c0.x2, 0);
  EXPECT_TRUE(b.BoardConnections[1].alive);  // the other net's
  const TConnection& c2 = b.BoardConnections[2];
  EXPECT_EQ(c2.componentA, 2);
  EXPECT_EQ(c2.componentB, 0);
}

TEST(PruneNetConnections, ClearsJoinedAndRepeatedConnections) {
  Board b = MakeBoard(2,
                      {MakeComponent(0, 0, 1, 0), MakeComponent(10, 0, 1, 0),
                       MakeComponent(30, 0, 1, 0)},
                      {PadChain(0, 1, 1, 1, {P(0, 0), P(10, 0)})});
  auto conn = [](int ca, int cb) {
    TConnection c;
    c.alive = true;
    c.componentA = ca;
    c.padA = 1;
    c.componentB = cb;
    c.padB = 1;
    return c;
  };
  b.BoardConnections = {conn(0, 1), conn(2, 0), conn(1, 2), conn(2, 1)};
  PruneNetConnections(b, 0);
  EXPECT_FALSE(b.BoardConnections[0].alive);  // the trace joins them
  EXPECT_TRUE(b.BoardConnections[1].alive);
  EXPECT_FALSE(b.BoardConnections[2].alive);  // the same two islands again
  EXPECT_FALSE(b.BoardConnections[3].alive);
}

TEST(BuildNetIslands, ChainsJoinedEndToStartShareTheSmallestId) {
  // Chain 0 from pad A ends on chain 1's start; chain 1 runs on to pad C. Pad B stands alone.
  TNLine a = PadChain(0, 1, -1, -1, {P(0, 0), P(10, 0)});
  TNLine c = PadChain(-1, -1, 2, 1, {P(10, 0), P(30, 0)});
  JoinEnd(a, 0, 1, 0);
  c.startJoined = false;
  c.startOwner = 1;
  c.startPad = 1;
  Board b = MakeBoard(2,
                      {MakeComponent(0, 0, 1, 0), MakeComponent(10, 0, 1, 0),
                       MakeComponent(30, 0, 1, 0), MakeComponent(90, 0, 1, 0)},
                      {a, c});
  std::vector<std::int32_t> islands = BuildNetIslands(b, 0);
  EXPECT_EQ(islands, (std::vector<std::int32_t>{0, 3}));
  for (int comp : {0, 1, 2}) EXPECT_EQ(b.BoardComponents[comp].pads[1].island, 0);
  EXPECT_EQ(b.BoardComponents[3].pads[1].island, 3);
  EXPECT_EQ(b.BoardNets[0].chains[0].label, 0);
  EXPECT_EQ(b.BoardNets[0].chains[1].label, 0);
  EXPECT_EQ(BuildNetIslands(b, 0, true), (std::vector<std::int32_t>{3, 0}));
  // A net without pads has no islands.
  b.BoardComponents.clear();
  EXPECT_TRUE(BuildNetIslands(b, 0).empty());
}

// Numbering every net at once gives each pad and chain the id a call per net gives, and each
// net's island count; a second net with pads on the same components and a net slot without pads
// are among them.
TEST(BuildNetIslands, AllNetsAtOnceAsOneByOne) {
  TNLine a = PadChain(0, 1, 1, 1, {P(0, 0), P(10, 0)});
  TComponent two = MakeComponent(0, 0, 2, 0);
  two.pads[2].net = 1;
  TComponent other = MakeComponent(10, 0, 2, 0);
  other.pads[2].net = 1;
  Board b = MakeBoard(2, {two, other, MakeComponent(40, 0, 1, 0), MakeComponent(60, 0, 1, 1)},
                      {a});
  for (int n : {1, 2}) {
    TNet net = b.BoardNets[0];
    net.number = n;
    net.chains.clear();
    b.BoardNets.push_back(net);
  }
  b.BoardNets[1].chains.push_back(PadChain(1, 2, 3, 1, {P(20, 0), P(60, 0)}));

  Board one = b;
  std::vector<std::size_t> expected;
  for (std::size_t n = 0; n < one.BoardNets.size(); ++n)
    expected.push_back(BuildNetIslands(one, static_cast<int>(n)).size());
  EXPECT_EQ(BuildAllNetIslands(b), expected);
  EXPECT_EQ(expected, (std::vector<std::size_t>{2, 2, 0}));
  for (std::size_t c = 0; c < b.BoardComponents.size(); ++c)
    for (std::size_t p = 1; p + 1 < b.BoardComponents[c].pads.size(); ++p)
      EXPECT_EQ(b.BoardComponents[c].pads[p].island, one.BoardComponents[c].pads[p].island)
          << c << "/" << p;
  for (std::size_t n = 0; n < b.BoardNets.size(); ++n)
    for (std::size_t c = 0; c < b.BoardNets[n].chains.size(); ++c)
      EXPECT_EQ(b.BoardNets[n].chains[c].label, one.BoardNets[n].chains[c].label);
}

TEST(NetRecords, PinsFromPadEndsAndChainCopies) {
  TNet net;
  TNLine a = PadChain(0, 1, 2, 3, {P(0, 0), P(1, 0)});
  TNLine joined = PadChain(4, 5, -1, -1, {P(0, 0), P(1, 0)});
  JoinEnd(joined, 0, 0, 1);
  TNLine empty = PadChain(6, 6, 6, 6, {});
  joined.fixed = true;
  AddTraceChain(net, a);
  AddTraceChain(net, joined);
  AddTraceChain(net, empty);
  EXPECT_FALSE(net.chains[1].fixed);
  CollectNetPins(net);
  ASSERT_EQ(net.pins.size(), 3u);
  EXPECT_EQ(net.pins[0].component, 0);
  EXPECT_EQ(net.pins[1].pad, 3);
  EXPECT_EQ(net.pins[2].component, 4);

  TNLine c;
  AddTracePoint(c, 3, 4, 1.5, 2);
  EXPECT_EQ(c.points[0].layer, 2);
  EXPECT_EQ(c.points[0].width, 1.5);
  EXPECT_EQ(c.points[0].mode, 0);
  SetTraceChainEnds(c, 1, 2, 3, 4, 5, 6);
  EXPECT_EQ(c.endPoint, 6);
  InitTraceChain(c);
  EXPECT_TRUE(c.points.empty());
  EXPECT_EQ(c.startOwner, -1);

  net.chains[0].points[0].x = 12000;
  net.chains[0].points[1].y = -12000;
  ClampNetPoints(net);
  EXPECT_EQ(net.chains[0].points[0].x, 10000);
  EXPECT_EQ(net.chains[0].points[1].y, -10000);
}


TEST(DrawChainVias, EntryChainViasWithTheDefaults) {
  std::vector<TLayer> layers = {MakeLayer("a", common::RGB(200, 0, 0)),
                                MakeLayer("b", common::RGB(0, 0, 150))};
  // Started on a trace point of layer 0, then layer 1, back to 0, and ending on layer 1.
  TNLine c = PadChain(0, 1, 0, 2, {P(0, 0, 0), P(10, 0, 1), P(20, 0, 0), P(30, 0, 1)});
  NetsDrawing d;
  d.options.DefaultViaDiameter = 2.0;
  d.options.DefaultViaRing = 0.5;
  d.options.DefaultViaThrough = true;
  d.options.RouteStartPoint = 3;
  DrawChainVias(c, d.view, layers, d.options);
  std::vector<std::vector<int>> vias;
  for (const auto& e : d.Ellipses())
    if (e.brush.color != common::clWhite) vias.push_back(e.args);
  // At point 1 (the start point's layer differs), at the last point (not on the current layer)
  // and at points 1 and 2 where consecutive points change layer.
  EXPECT_EQ(vias, (std::vector<std::vector<int>>{CircleBox(10, 0, 2), CircleBox(30, 0, 2),
                                                 CircleBox(10, 0, 2), CircleBox(20, 0, 2)}));
}

}  // namespace
}  // namespace layout
