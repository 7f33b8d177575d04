// Deleting empty layers and the automatic layer colours.
#include <gtest/gtest.h>

#include "layout/board/layers.h"
#include "tests/layout/board/net_builders.h"

namespace layout {
namespace {

using namespace layout::testing;

// The layer number is stored for every kind of shape, even one that names layer 1 without using
// it, so a case can prove that signalLayer alone does not make a layer used.
TPShape ShapeOn(std::int32_t layer, std::int32_t kind, bool allLayers = false) {
  TPShape s;
  s.alive = true;
  s.type = stLine;
  s.layerKind = kind;
  s.signalLayer = layer;
  s.allLayers = allLayers;
  return s;
}

// Four layers numbered by slot, one chain with points on the top and the bottom only.
Board FourLayers() {
  // Points on layers 0 and 3 only leave 1 and 2 free, so each test decides for itself what
  // occupies the inner layers.
  Board b = MakeBoard(4, {MakeComponent(0, 0, 2, 0)},
                      {PadChain(0, 1, 0, 2, {P(0, 0, 0), P(5, 0, 3)})});
  for (int l = 0; l < 4; ++l) {
    // The number equals the slot, so traces, shapes and pours can name a layer by its index.
    b.BoardLayers[static_cast<std::size_t>(l)].number = l;
    b.BoardLayers[static_cast<std::size_t>(l)].name = DefaultLayerName("Слой", l);
  }
  return b;
}

TEST(LayerInUse, TracesSignalShapesAndLivePoursOnly) {
  struct Case {
    const char* what;
    // Run on a fresh FourLayers board, where layer 1 starts out empty.
    std::function<void(Board&)> put;  // something on layer 1
    bool inUse;
  };
  const Case cases[] = {
      {"nothing", [](Board&) {}, false},
      {"trace point", [](Board& b) { b.BoardNets[0].chains[0].points[1].layer = 1; }, true},
      {"point of a dead net",
       [](Board& b) {
         // The point is moved to layer 1 as in the live case above, so the dead net is the one
         // thing that can turn the answer to false.
         b.BoardNets[0].chains[0].points[1].layer = 1;
         b.BoardNets[0].alive = false;
       },
       false},
      {"conductor", [](Board& b) { b.BoardShapes.push_back(ShapeOn(1, lkConductor)); }, true},
      {"route barrier", [](Board& b) { b.BoardShapes.push_back(ShapeOn(1, lkRouteBarrier)); },
       true},
      {"conductor on all layers",
       [](Board& b) { b.BoardShapes.push_back(ShapeOn(1, lkConductor, true)); }, false},
      {"top graphics naming the layer",
       [](Board& b) { b.BoardShapes.push_back(ShapeOn(1, lkTopGraphics)); }, false},
      {"dead conductor",
       [](Board& b) {
         b.BoardShapes.push_back(ShapeOn(1, lkConductor));
         b.BoardShapes.back().alive = false;
       },
       false},
      {"pour",
       [](Board& b) {
         TPlane pour;
         pour.alive = true;
         pour.layer = 1;
         b.BoardPlanes.push_back(pour);
       },
       true},
      {"dead pour",
       [](Board& b) {
         TPlane pour;
         // alive is left at its default here; apart from that flag the pour equals the live one
         // above.
         pour.layer = 1;
         b.BoardPlanes.push_back(pour);
       },
       false},
  };
  for (const Case& c : cases) {
    // Each case gets its own board, since a shape or pour left by an earlier case would keep layer
    // 1 in use.
    Board b = FourLayers();
    c.put(b);
    EXPECT_EQ(LayerInUse(b, 1), c.inUse) << c.what;
  }
}

TEST(DeleteEmptyLayers, RemovesEmptyInnerLayersAndRenumbersWhatFollows) {
  Board b = FourLayers();
  // Layer 2 holds a conductor and a pour; layer 1 is empty.
  b.BoardShapes.push_back(ShapeOn(2, lkConductor));
  TPlane pour;
  pour.alive = true;
  pour.layer = 2;
  b.BoardPlanes.push_back(pour);
  // Layer 2 is in use and current, so the one removal, layer 1, does not touch the current layer.
  std::int32_t current = 2;
  TLayerContext context;
  context.CurrentLayer = &current;
  int asked = 0;
  // The comma operator counts the question and then answers yes, so asked shows whether the
  // callback was ever run.
  EXPECT_EQ(DeleteEmptyLayers(b, context, [&] { return ++asked, true; }), 1);
  // Confirmation is needed just for removing the current layer, and that one stays.
  EXPECT_EQ(asked, 0);
  ASSERT_EQ(b.BoardLayers.size(), 3u);
  EXPECT_EQ(b.BoardLayers[1].name, "Слой 1");  // was "Слой 2": default names follow the number
  EXPECT_EQ(b.BoardShapes[0].signalLayer, 1);
  EXPECT_EQ(b.BoardPlanes[0].layer, 1);
  EXPECT_EQ(b.BoardLayers[2].number, 2);
  // The bottom moves down from 3 to 2, and the trace point that ends on it moves along.
  EXPECT_EQ(b.BoardNets[0].chains[0].points[1].layer, 2);
  EXPECT_EQ(current, 1);
}

TEST(DeleteEmptyLayers, NeverTheSidesAndTheCurrentLayerOnlyWhenConfirmedOnce) {
  {
    // Both layers are empty, the current one is the bottom and the answer is yes, yet nothing
    // goes: the two sides are exempt.
    Board b = MakeBoard(2, {}, {});
    std::int32_t current = 1;
    TLayerContext context;
    context.CurrentLayer = &current;
    EXPECT_EQ(DeleteEmptyLayers(b, context, [] { return true; }), 0);
    EXPECT_EQ(b.BoardLayers.size(), 2u);
  }
  // Layers 1 and 2 are both empty and 1 is current. A no keeps layer 1 and removes only layer 2,
  // so the bottom goes from 3 to 2; a yes removes both and the bottom becomes 1.
  for (const bool yes : {false, true}) {
    Board b = FourLayers();
    std::int32_t current = 1;
    TLayerContext context;
    context.CurrentLayer = &current;
    int asked = 0;
    const int removed = DeleteEmptyLayers(b, context, [&] { return ++asked, yes; });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(removed, yes ? 2 : 1);
    EXPECT_EQ(b.BoardLayers.size(), yes ? 2u : 3u);
    EXPECT_EQ(b.BoardNets[0].chains[0].points[1].layer, yes ? 1 : 2);
    // After a yes the current layer itself is gone, so its number must still land inside the
    // shortened list.
    EXPECT_LT(current, static_cast<std::int32_t>(b.BoardLayers.size()));
    if (!yes) {
      EXPECT_EQ(b.BoardLayers[static_cast<std::size_t>(current)].name, "Слой 1");
    }
  }
}

TEST(ApplyAutoLayerColors, OnlyBlackLayersWithATableColourChange) {
  struct Case {
    std::int32_t number;
    TColor before;
    TColor after;
  };
  const Case cases[] = {
      {0, common::clBlack, common::clBlack},          // number 0 is black in the table
      {1, common::clBlack, common::RGB(255, 0, 0)},   // red
      {2, common::RGB(1, 2, 3), common::RGB(1, 2, 3)},  // a colour of its own stays
      {3, common::clBlack, common::RGB(0, 0, 255)},
      {11, common::clBlack, common::RGB(0, 0, 128)},  // navy, the last entry
      {12, common::clBlack, common::clBlack},         // beyond the table
  };
  // The slots 0 to 5 differ from the numbers 0, 1, 2, 3, 11 and 12, which shows that the colour is
  // looked up by number and not by position.
  Board b;
  for (const Case& c : cases) {
    TLayer l = MakeLayer("x", c.before);
    l.number = c.number;
    b.BoardLayers.push_back(l);
  }
  EXPECT_TRUE(ApplyAutoLayerColors(b));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(b.BoardLayers[i].color, cases[i].after) << cases[i].number;
  // Numbers 0 and 12 are still black, but the table offers them no other colour, so the second
  // call reports no change.
  EXPECT_FALSE(ApplyAutoLayerColors(b));  // nothing black with a colour is left
}

}  // namespace
}  // namespace layout
