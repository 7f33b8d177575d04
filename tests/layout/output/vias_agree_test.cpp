// Where a via stands and which copper layers it joins, as each output of one board says it:
// the screen's drawing of each layer, the Gerber copper layers, the DXF copper and hole layers
// and the drill program. A board house gets all four; they must tell one story.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "layout/board/layers.h"
#include "layout/board/nets.h"
#include "layout/output/drill.h"
#include "layout/output/dxf.h"
#include "platform/recording_canvas.h"
#include "tests/layout/output/gerber_fixture.h"

namespace layout {
namespace {

using testing::P;
using Spot = std::pair<long, long>;  // a via position, in hundredths of a unit
using LayerSets = std::map<Spot, std::set<int>>;

Spot SpotOf(double x, double y) { return {std::lround(x * 100), std::lround(y * 100)}; }

TTracePoint ViaPoint(double x, double y, int layer, double diameter, double ring, bool through) {
  TTracePoint p = P(x, y, layer);
  p.viaDiameter = diameter;
  p.viaRing = ring;
  p.through = through;
  return p;
}

// A four-layer board whose net makes blind vias by default, with:
// - the chain L1 -> via L1-L2 -> via L2-L4 -> L4: a blind via, then one through because it
//   passes L3, which nothing has marked yet;
// - a via marked through on its own point between neighbouring layers;
// - a blind via whose next point carries a through flag of its own (it stands for no via);
// - a chain whose end joins another chain's point one layer away (a blind junction via), and
//   one whose start joins a point one layer away with the net's via data.
Board ViaBoard() {
  Board b = testing::MakeBoard(4, {}, {});
  TNet& net = b.BoardNets[0];
  net.throughVias = false;
  TNLine a;
  a.points = {P(0, 0, 0), P(10, 0, 0), P(20, 0, 1), P(30, 0, 3)};
  TNLine marked;
  marked.points = {P(0, 20, 1), ViaPoint(10, 20, 1, 5, 1, true), P(20, 20, 2)};
  TNLine next;
  next.points = {P(0, 40, 0), ViaPoint(10, 40, 0, 4, 1, false), ViaPoint(20, 40, 1, 6, 1, true),
                 P(30, 40, 1)};
  TNLine end;
  end.points = {P(30, 30, 2), P(30, 10, 2), ViaPoint(30, 0, 2, 4, 1, false)};
  testing::JoinEnd(end, 0, 0, 3);
  TNLine start;
  start.points = {P(0, 20, 0), P(0, 30, 0)};
  testing::JoinStart(start, 0, 1, 0);
  net.chains = {a, marked, next, end, start};
  return b;
}

const LayerSets kExpected = {
    {SpotOf(10, 0), {0, 1}},       {SpotOf(20, 0), {0, 1, 2, 3}}, {SpotOf(10, 20), {0, 1, 2, 3}},
    {SpotOf(10, 40), {0, 1}},      {SpotOf(30, 0), {2, 3}},       {SpotOf(0, 20), {0, 1}},
};

// The screen: each layer drawn as the current one, alone, with its vias.
LayerSets Screen(const Board& board) {
  LayerSets s;
  for (const TLayer& layer : board.BoardLayers) {
    platform::RecordingCanvas canvas(2000, 2000);
    TView view;
    view.Canvas = &canvas;
    view.Scale = 10;
    view.Width = view.Height = 2000;
    TNetDrawOptions o;
    o.CurrentLayer = layer.number;
    o.LayerShowMode = 0;
    o.N_Vias = true;
    o.N_Holes = false;
    o.ViewScale = view.Scale;
    DrawLayerVias(board, layer, view, o);
    for (const platform::CanvasCall& c : canvas.CallsOf("Ellipse"))
      s[SpotOf(((c.args[0] + c.args[2]) / 2.0 - view.PixelCentreX()) / view.Scale,
               ((c.args[1] + c.args[3]) / 2.0 - view.PixelCentreY()) / view.Scale)]
          .insert(layer.number);
  }
  return s;
}

// The board's paint: the screen marks every via that passes a layer through, on its own point.
void Paint(Board& board) {
  platform::RecordingCanvas canvas(2000, 2000);
  TView view;
  view.Canvas = &canvas;
  view.Width = view.Height = 2000;
  TNetDrawOptions o;
  o.N_Vias = true;
  for (TNet& net : board.BoardNets) DrawNet(net, view, board.BoardLayers, o);
}

// The via flashes of each Gerber copper layer exported alone.
LayerSets Gerber(const Board& board) {
  testing::EnsureGuiApplication();
  LayerSets s;
  TGerberExport g;
  BuildGerberLayers(g, board, testing::Messages);
  for (std::size_t e = 0; e < g.GerberLayers.size(); ++e) {
    if (g.GerberLayers[e].Kind != 0) continue;
    TGerberOptions o = testing::FixtureOptions(g, static_cast<int>(e));
    CollectBoardApertures(g, board, o);
    SelectLayerApertures(g, o);
    AssignApertureCodes(g.Apertures);
    CollectDrillHoles(g, board, o);
    CollectHoleDiameters(g);
    BuildGerberCommands(g, board, o);
    for (const TGCommand& c : g.GerberCommands) {
      if (c.Kind != gcFlash) continue;
      for (const auto& [spot, layers] : kExpected) {
        const TDPoint q = GerberTransform(g, spot.first / 100.0, spot.second / 100.0);
        if (std::hypot(q.x - c.Points[0].x, q.y - c.Points[0].y) < 1e-6)
          s[spot].insert(g.GerberLayers[e].Index);
      }
    }
  }
  return s;
}

// The via discs of the DXF copper layers, and separately their holes.
std::pair<LayerSets, LayerSets> Dxf(const Board& board) {
  TDxfExport x;
  TDxfOptions o;
  BuildDxfLayers(x, board, testing::Messages);
  ComputeDxfExtents(x, board, o);
  BuildDxfPrimitives(x, board, o);
  LayerSets copper, holes;
  for (const TDLayer& l : x.DxfLayers)
    for (const TPrimitive& p : l.Primitives) {
      // Trace ends are discs too, as wide as the traces (1 here); vias are wider.
      const bool wide = p.Points.size() == 2 && std::abs(p.Points[1].x - p.Points[0].x) > 0.6;
      if (l.Kind == dlCopper && p.Kind == dpDisc && wide)
        copper[SpotOf(p.Points[0].x, p.Points[0].y)].insert(l.LayerIndex);
      if (l.Kind == dlHoles && p.Kind == dpCircle)
        holes[SpotOf(p.Points[0].x, p.Points[0].y)].insert(l.LayerIndex);
    }
  return {copper, holes};
}

LayerSets Drill(const Board& board, int& takenWithNoLayerPicked) {
  TDrillExport d;
  TDrillOptions o;
  CollectDrillUnits(d, board, o);
  LayerSets s;
  takenWithNoLayerPicked = 0;
  for (const THUnit& h : d.DrillUnits) {
    for (std::size_t l = 0; l < h.layers.size(); ++l)
      if (h.layers[l]) s[SpotOf(h.x, h.y)].insert(static_cast<int>(l));
    if (DrillUnitTaken(h, o)) ++takenWithNoLayerPicked;
  }
  return s;
}

TEST(ViaOutputs, ScreenGerberDxfAndDrillAgreeOnEveryVia) {
  for (bool painted : {false, true}) {
    SCOPED_TRACE(painted ? "after the screen's paint" : "before any paint");
    Board board = ViaBoard();
    if (painted) {
      Paint(board);
      EXPECT_EQ(Screen(board), kExpected);
    }
    EXPECT_EQ(Gerber(board), kExpected);
    const auto [copper, holes] = Dxf(board);
    EXPECT_EQ(copper, kExpected);
    EXPECT_EQ(holes, kExpected);
    int taken = 0;
    EXPECT_EQ(Drill(board, taken), kExpected);
    // The dialog opens with no layer picked: the two through vias are drilled, the blind ones
    // wait for their layers.
    EXPECT_EQ(taken, 2);
  }
}

}  // namespace
}  // namespace layout
