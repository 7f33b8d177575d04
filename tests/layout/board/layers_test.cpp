/*
 * Checks how the layer list is edited and how the copper of one layer is drawn. The editing tests
 * put trace points, shapes and pours on known layer numbers, then compact, renumber, create or add
 * layers and read back whether those references, the default names and the current layer followed.
 * DeleteLayer only marks a layer dead, and CompactLayers afterwards takes the dead inner ones out
 * of the list. The drawing tests run DrawLayerCopper on a recording canvas at a fixed scale and
 * compare pixel coordinates and pens with values worked out by hand.
 */
#include "layout/board/layers.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"
#include "tests/layout/board/net_builders.h"

namespace layout {
namespace {

using namespace layout::testing;
using platform::RecordingCanvas;

// Counts the refills of the layer combo, so a test can tell how many steps of an operation reached
// the user interface. The board is handed its address, so the object has to exist for as long as
// the board calls it.
struct CountingUi : BoardUi {
  int comboFills = 0;
  void UpdateRecentMenu() override {}
  void FillLayerCombo() override { ++comboFills; }
};

TPShape ShapeOn(std::int32_t layer) {
  TPShape s;
  s.alive = true;
  s.type = stLine;
  s.layerKind = lkConductor;
  s.signalLayer = layer;
  return s;
}

TPlane PourOn(std::int32_t layer, bool alive = true) {
  TPlane p;
  p.alive = alive;
  p.layer = layer;
  return p;
}

// Six layers: the top, "Слой 1", "Слой 2", "Слой 3", "Слой 4" and a bottom the user named;
// one chain with a point on each layer, a conductor shape and a pour on each.
Board SixLayers() {
  std::vector<TTracePoint> points;
  // The x of each point equals its original layer, which still identifies the point after its
  // layer number has changed.
  for (int l = 0; l < 6; ++l) points.push_back(P(l, 0, l));
  Board b = MakeBoard(6, {MakeComponent(0, 0, 2, 0)}, {PadChain(0, 1, 0, 2, points)});
  for (int l = 0; l < 6; ++l) {
    // Default names go on first; the two sides are renamed below, so one board holds names that
    // follow the number and names that must not.
    b.BoardLayers[static_cast<std::size_t>(l)].name = DefaultLayerName("Слой", l);
    b.BoardLayers[static_cast<std::size_t>(l)].number = l;
    b.BoardShapes.push_back(ShapeOn(l));
    b.BoardPlanes.push_back(PourOn(l));
  }
  b.BoardLayers[0].name = "Верх";
  b.BoardLayers[5].name = "Низ";
  return b;
}

TEST(CompactLayers, RemovesDeadInnerLayersAndMovesEveryReference) {
  Board b = SixLayers();
  CountingUi ui;
  b.ui = &ui;
  // The current layer lies above both layers to be removed, so its number has to drop twice.
  std::int32_t current = 4;
  TLayerContext context;
  context.CurrentLayer = &current;
  // Shapes and pours still naming a removed layer are the caller's to avoid; here they are
  // gone before the layers are.
  b.BoardShapes[2].alive = b.BoardShapes[3].alive = false;
  b.BoardPlanes[2].alive = b.BoardPlanes[3].alive = false;
  // Erases the points at indexes 2 and 3, those on the doomed layers, and leaves the points of
  // layers 0, 1, 4 and 5.
  b.BoardNets[0].chains[0].points.erase(b.BoardNets[0].chains[0].points.begin() + 2,
                                        b.BoardNets[0].chains[0].points.begin() + 4);
  // The list keeps its six slots until CompactLayers runs, so index 3 on the next line still means
  // the old layer 3.
  DeleteLayer(b.BoardLayers[2]);
  DeleteLayer(b.BoardLayers[3]);
  CompactLayers(b, context);

  ASSERT_EQ(b.BoardLayers.size(), 4u);
  // "Слой 4" turns into "Слой 2" with its new number, while "Низ" keeps its name although its
  // number goes from 5 to 3.
  const char* names[] = {"Верх", "Слой 1", "Слой 2", "Низ"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(b.BoardLayers[i].alive);
    EXPECT_EQ(b.BoardLayers[i].number, static_cast<std::int32_t>(i));
    EXPECT_EQ(b.BoardLayers[i].name, names[i]);
  }
  // Old layer 4 is now 2, the bottom 3.
  const auto& pts = b.BoardNets[0].chains[0].points;
  ASSERT_EQ(pts.size(), 4u);
  // x = 4 proves that this is the point of the old layer 4 and not one from a removed layer.
  EXPECT_EQ(pts[2].x, 4.0);
  EXPECT_EQ(pts[2].layer, 2);
  EXPECT_EQ(pts[3].layer, 3);
  // Dead shapes and pours stay in their vectors, so index 4 is still the record created for layer
  // 4.
  EXPECT_EQ(b.BoardShapes[4].signalLayer, 2);
  EXPECT_EQ(b.BoardShapes[5].signalLayer, 3);
  EXPECT_EQ(b.BoardPlanes[4].layer, 2);
  EXPECT_EQ(b.BoardPlanes[5].layer, 3);
  // Layer 1 lies below the removed ones, so references to it do not move.
  EXPECT_EQ(b.BoardShapes[1].signalLayer, 1);
  // The current layer followed its layer (4, then 3, then 2); the combo was refilled at each
  // of its steps and once at the end.
  EXPECT_EQ(current, 2);
  EXPECT_EQ(ui.comboFills, 3);
}

TEST(CompactLayers, NeverRemovesTheTopOrTheBottom) {
  // The top and bottom are marked dead, yet the list stays at three: being dead is not enough to
  // remove an outer layer. No current layer is given either, so compacting has to manage without
  // one.
  Board b = MakeBoard(3, {}, {});
  DeleteLayer(b.BoardLayers[0]);
  DeleteLayer(b.BoardLayers[2]);
  TLayerContext context;
  CompactLayers(b, context);
  EXPECT_EQ(b.BoardLayers.size(), 3u);
}

TEST(RenumberLayer, DeadRecordsKeepTheirLayers) {
  Board b = SixLayers();
  b.BoardShapes[4].alive = false;
  b.BoardPlanes[4].alive = false;
  TLayerContext context;
  // Number 9 matches no slot of the six, so a moved reference cannot be mistaken for one that was
  // left alone. The live net's point follows to 9, while the dead shape and pour stay at 4.
  RenumberLayer(b, b.BoardLayers[4], 9, context);
  EXPECT_EQ(b.BoardShapes[4].signalLayer, 4);
  EXPECT_EQ(b.BoardPlanes[4].layer, 4);
  EXPECT_EQ(b.BoardNets[0].chains[0].points[4].layer, 9);
  EXPECT_EQ(b.BoardLayers[4].name, "Слой 9");
  EXPECT_EQ(b.BoardLayers[4].number, 9);
}

TEST(CreateLayer, AutomaticColoursOnlyForTheTableAndWhenChecked) {
  const TColor preset = common::RGB(1, 2, 3);
  struct Case {
    std::int32_t number;
    bool autoColor;
    TColor expected;
  };
  const Case cases[] = {
      {0, true, common::RGB(0, 0, 0)},     {1, true, common::RGB(255, 0, 0)},
      {6, true, common::RGB(255, 0, 255)}, {7, true, common::RGB(128, 128, 0)},
      {11, true, common::RGB(0, 0, 128)},  {12, true, preset},
      {3, false, preset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    TLayer layer;
    // A colour that differs from those expected from the table shows whether CreateLayer assigned
    // one or left the layer's own. It is left for number 12, past the last entry, and for number
    // 3, where automatic colours are off.
    layer.color = preset;
    CreateLayer(layer, "L", c.number, c.autoColor);
    EXPECT_TRUE(layer.alive);
    EXPECT_EQ(layer.name, "L");
    EXPECT_EQ(layer.number, c.number);
    EXPECT_EQ(layer.color, c.expected);
  }
}

TEST(AddLayer, GrowsAboveTheBottomOrReusesADeadInnerSlot) {
  Board b = MakeBoard(2, {MakeComponent(0, 0, 2, 0)},
                      {PadChain(0, 1, 0, 2, {P(0, 0, 0), P(5, 0, 1)})});
  b.BoardLayers[1].name = "Слой 1";
  b.BoardLayers[1].number = 1;
  std::int32_t current = 1;
  TLayerContext context;
  context.CurrentLayer = &current;
  // Saved before the insertion, because slot 1 will then hold the new layer and the bottom will be
  // in slot 2.
  const TColor bottomColour = b.BoardLayers[1].color;
  // The new layer takes slot 1 and pushes the bottom to 2. The bottom's default name, number,
  // trace point and the current layer that pointed to it all move from 1 to 2, and its colour goes
  // with it.
  EXPECT_EQ(AddLayer(b, "Внутренний", true, false, context), 1);
  ASSERT_EQ(b.BoardLayers.size(), 3u);
  EXPECT_EQ(b.BoardLayers[1].name, "Внутренний");
  EXPECT_EQ(b.BoardLayers[1].number, 1);
  EXPECT_EQ(b.BoardLayers[2].name, "Слой 2");
  EXPECT_EQ(b.BoardLayers[2].number, 2);
  EXPECT_EQ(b.BoardLayers[2].color, bottomColour);
  EXPECT_EQ(b.BoardNets[0].chains[0].points[1].layer, 2);
  EXPECT_EQ(current, 2);

  DeleteLayer(b.BoardLayers[1]);
  // The dead slot 1 is filled again, so the list stays at three and nothing has to be renumbered.
  // With automatic colours on, number 1 gets red.
  EXPECT_EQ(AddLayer(b, "Снова", true, true, context), 1);
  EXPECT_EQ(b.BoardLayers.size(), 3u);
  EXPECT_EQ(b.BoardLayers[1].color, common::RGB(255, 0, 0));
}

// ---------------------------------------------------------------------------------------------
// Drawing

// Scale 10 around the world origin: world (x, y) lands on pixel (500 + 10x, 500 + 10y).
struct LayersDrawing {
  // Declared before view, because members are initialised in order of declaration and view is
  // given this canvas's address.
  RecordingCanvas canvas{1000, 1000};
  TView view{&canvas, 1000, 1000};
  TNetDrawOptions options;
  LayersDrawing() {
    // The scale is held both here and in the options, and the two are set to the same value.
    view.Scale = 10.0;
    options.ViewScale = 10.0;
  }
};

TEST(DrawLayerCopper, SegmentIsDrawnOnTheLayerOfItsEndPointOnly) {
  Board b = MakeBoard(2, {MakeComponent(0, 0, 2, 0)},
                      {PadChain(0, 1, 0, 2, {P(0, 0, 0), P(10, 0, 1, 2.0)})});
  // The segment starts on layer 0 and ends on layer 1, so it belongs to layer 1 and drawing layer
  // 0 gives no line.
  b.BoardLayers[1].number = 1;
  {
    LayersDrawing d;
    DrawLayerCopper(b, b.BoardLayers[0], d.view, d.options);
    EXPECT_TRUE(d.canvas.CallsOf("Line").empty());
  }
  LayersDrawing d;
  DrawLayerCopper(b, b.BoardLayers[1], d.view, d.options);
  const auto lines = d.canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 1u);
  // World (10, 0) lands on 500 + 10 * 10 = 600, and the width 2.0 of the end point becomes a pen
  // of 20 pixels.
  EXPECT_EQ(lines[0].args, (std::vector<int>{500, 500, 600, 500}));
  EXPECT_EQ(lines[0].pen.color, b.BoardLayers[1].color);
  EXPECT_EQ(lines[0].pen.width, 20);
  // The caller's view is left as it was.
  EXPECT_EQ(d.canvas.pen.color, common::clBlack);
}

TEST(DrawLayerCopper, PoursOfTheLayerOnlyAndOnlyWithTracesShown) {
  Board b = MakeBoard(2, {}, {});
  for (std::int32_t l : {0, 1}) {
    TPlane pour = PourOn(l);
    pour.outline = {{0, 0}, {10, 0}, {10, 10}};
    b.BoardPlanes.push_back(pour);
  }
  b.BoardLayers[1].number = 1;
  LayersDrawing d;
  DrawLayerCopper(b, b.BoardLayers[1], d.view, d.options);
  const auto outlines = d.canvas.CallsOf("Polyline");
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_EQ(outlines[0].pen.color, b.BoardLayers[1].color);

  LayersDrawing hidden;
  // With the nets hidden, the pour of the same layer must disappear as well.
  hidden.options.N_Nets = false;
  DrawLayerCopper(b, b.BoardLayers[1], hidden.view, hidden.options);
  EXPECT_TRUE(hidden.canvas.CallsOf("Polyline").empty());
}

TEST(DrawLayerVias, ViasTouchingTheLayerAndThroughViasOnEveryLayer) {
  // A via at (10, 0) between layers 0 and 1 of three, the net's via data standing in.
  Board b = MakeBoard(3, {MakeComponent(0, 0, 2, 0)},
                      {PadChain(0, 1, 0, 2, {P(0, 0, 0), P(10, 0, 0), P(10, 10, 1)})});
  for (int l = 0; l < 3; ++l) b.BoardLayers[static_cast<std::size_t>(l)].number = l;
  // Takes the board by reference, so the change to throughVias further down shows in the later
  // call.
  auto ellipses = [&](int layer) {
    LayersDrawing d;
    d.options.LayerShowMode = 2;
    DrawLayerCopper(b, b.BoardLayers[static_cast<std::size_t>(layer)], d.view, d.options);
    return d.canvas.CallsOf("Ellipse");
  };
  const auto onTop = ellipses(0);
  ASSERT_EQ(onTop.size(), 2u);  // the via and its hole
  // The centre is at pixel (600, 500) and the box is 30 pixels across, which is 3 units at scale
  // 10.
  EXPECT_EQ(onTop[0].args, (std::vector<int>{585, 485, 615, 515}));
  EXPECT_EQ(ellipses(1).size(), 2u);
  EXPECT_TRUE(ellipses(2).empty());
  // The via joins layers 0 and 1 and was absent from layer 2; as a through via it appears there
  // too.
  b.BoardNets[0].throughVias = true;
  EXPECT_EQ(ellipses(2).size(), 2u);
}

TEST(DrawLayerCopper, SelectedNetsMarkTheirInnerPointsUnlessPrinting) {
  Board b = MakeBoard(2, {MakeComponent(0, 0, 2, 0)},
                      {PadChain(0, 1, 0, 2, {P(0, 0, 0), P(10, 0, 0, 2.0), P(20, 0, 0)})});
  b.BoardNets[0].selected = true;
  LayersDrawing d;
  // Vias and holes are switched off, as the test is about the frame lines only.
  d.options.N_Vias = d.options.N_Holes = false;
  DrawLayerCopper(b, b.BoardLayers[0], d.view, d.options);
  // A blue frame of four lines; half side: the wider neighbouring width 2 over 2, plus two
  // pixels.
  std::vector<platform::CanvasCall> frame;
  for (const auto& l : d.canvas.CallsOf("Line"))
    if (l.pen.color == common::RGB(0, 0, 255)) frame.push_back(l);
  // Four lines make one frame, around the middle point; the two ends of the chain get none.
  ASSERT_EQ(frame.size(), 4u);
  // Half the width 2 is 1 unit or 10 pixels, plus 2 makes 12, so the frame around (600, 500) runs
  // from 588 to 612 and from 488 to 512.
  EXPECT_EQ(frame[0].args, (std::vector<int>{588, 488, 612, 488}));
  EXPECT_EQ(frame[1].args, (std::vector<int>{612, 488, 612, 512}));

  TViewOptions printing;
  printing.IsPrinting = true;
  LayersDrawing p;
  // Printing is signalled through the view's options, not the net drawing options; the net stays
  // selected and still gets no blue frame.
  p.view.Options = &printing;
  DrawLayerCopper(b, b.BoardLayers[0], p.view, p.options);
  for (const auto& l : p.canvas.CallsOf("Line")) EXPECT_NE(l.pen.color, common::RGB(0, 0, 255));
}

}  // namespace
}  // namespace layout
