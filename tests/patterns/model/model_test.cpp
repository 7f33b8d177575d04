#include "patterns/model/model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "patterns/model/parametric.h"
#include "tests/support/temp_folder.h"

namespace patterns {
namespace {

// A document whose current pattern is the three pads of a right corner in layer 0.
PatternDocument Corner() {
  PatternDocument doc;
  BuildParametricPattern(doc, doc.current, 1, 3, 0, 10.0, 10.0);
  return doc;
}

TEST(NewUntitledLibrary, OneFreePattern) {
  PatternDocument doc;
  doc.library.patterns.resize(3);
  NewUntitledLibrary(doc);
  const TLibrary& lib = doc.library;
  EXPECT_EQ(lib.count, 1);
  EXPECT_EQ(lib.selected, 0);
  EXPECT_EQ(lib.name, "Untitled");
  EXPECT_EQ(lib.comment, "Untitled Library");
  ASSERT_EQ(lib.patterns.size(), 1u);
  const TComRecord& p = lib.patterns[0];
  EXPECT_EQ(p.kind, 0);
  EXPECT_EQ(p.spacing1, 1.0);
  EXPECT_EQ(p.name, "Untitled");
  ASSERT_EQ(p.pads.size(), 2u);
  EXPECT_EQ(p.pads[1].number, -1);
  EXPECT_EQ(p.bodyWidth, 5.0);
  EXPECT_EQ(p.padWidth, 4.5) << "the placement defaults";
  ASSERT_EQ(p.layers.size(), 1u);
  EXPECT_TRUE(p.layers[0].alive);
}

TEST(FindFreePadSlot, ReusesADeletedPadsSlot) {
  PatternDocument doc = Corner();
  TComRecord& p = doc.current;
  DeleteLayerPad(p, p.layers[0], 2);
  EXPECT_EQ(p.pads[2].number, -1);
  const std::int32_t slot = FindFreePadSlot(p);
  EXPECT_EQ(slot, 2);
  common::InitPad(p.pads[2], slot, 1.0, 1.0, common::PadSlotReuse::Reset);
  EXPECT_EQ(p.pads[2].number, 2);

  // No free slot: the end mark becomes the slot and a new end mark closes the list.
  ASSERT_EQ(p.pads.size(), 5u);
  EXPECT_EQ(FindFreePadSlot(p), 4);
  ASSERT_EQ(p.pads.size(), 6u);
  EXPECT_EQ(p.pads[5].number, -1);
}

TEST(FindFreeSlot, ShapesAndHolesAndShortLists) {
  TComRecord p;
  EXPECT_EQ(FindFreeShapeSlot(p), 1);
  EXPECT_EQ(p.shapes.size(), 3u);
  EXPECT_EQ(p.shapes.back().kind, -1);
  p.holes.resize(3);
  EXPECT_EQ(FindFreeHoleSlot(p), 1);
  p.holes[1].live = true;
  EXPECT_EQ(FindFreeHoleSlot(p), 2);
  EXPECT_EQ(p.holes.size(), 4u);
}

TEST(Layers, NewLayerTakesTheFirstDeadOneAndBecomesCurrent) {
  PatternDocument doc = Corner();
  EXPECT_EQ(NewLayer(doc), 1);
  EXPECT_EQ(NewLayer(doc), 2);
  ClearLayer(doc.current.layers[1]);
  EXPECT_EQ(NewLayer(doc), 1);
  EXPECT_EQ(doc.currentLayer, 1);
  EXPECT_EQ(doc.current.layers[1].number, 1);
}

TEST(Layers, ClearLayerIfEmptyLooksAtShapesAndHolesOnly) {
  PatternDocument doc = Corner();
  TComRecord& p = doc.current;
  ClearLayerIfEmpty(p, p.layers[0]);  // lists only pads
  EXPECT_FALSE(p.layers[0].alive);
  EXPECT_TRUE(p.layers[0].padIndexes.empty());

  const std::int32_t shape = AddShape(doc, common::skLine, 0, 0, 1, 1, 0, 0);
  TComLayer& layer = p.layers[static_cast<std::size_t>(doc.currentLayer)];
  AddShapeToLayer(layer, 7);  // an index past the list is no live shape
  ClearLayerIfEmpty(p, layer);
  EXPECT_TRUE(layer.alive);
  p.shapes[static_cast<std::size_t>(shape)].kind = -1;
  ClearLayerIfEmpty(p, layer);
  EXPECT_FALSE(layer.alive);
}

TEST(Layers, DeleteOnlyWhatTheLayerLists) {
  PatternDocument doc = Corner();
  TComRecord& p = doc.current;
  const std::int32_t hole = AddHole(doc, true, 3.0, 4.0);
  TComLayer& holeLayer = p.layers[static_cast<std::size_t>(doc.currentLayer)];
  DeleteLayerPad(p, holeLayer, 1);  // not listed here
  EXPECT_EQ(p.pads[1].number, 1);
  DeleteLayerHole(p, holeLayer, hole);
  EXPECT_FALSE(p.holes[static_cast<std::size_t>(hole)].live);
  EXPECT_TRUE(holeLayer.holeIndexes.empty());

  AddPadToLayer(p.layers[0], 2);  // listed twice: the first goes, later entries move up
  DeleteLayerPad(p, p.layers[0], 2);
  EXPECT_EQ(p.layers[0].padIndexes, (std::vector<std::int32_t>{1, 3, 2}));
}

TEST(Layers, PruneDropsDeadObjectsAndClearsEmptyLayers) {
  PatternDocument doc = Corner();
  TComRecord& p = doc.current;
  AddShape(doc, common::skLine, 0, 0, 1, 1, 0, 0);
  const std::int32_t shapeLayer = doc.currentLayer;
  p.pads[3].number = -1;
  PruneLayers(p);
  EXPECT_EQ(p.layers[0].padIndexes, (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(p.layers[static_cast<std::size_t>(shapeLayer)].alive);
  p.shapes[1].kind = 0;
  p.pads[1].number = -1;
  p.pads[2].number = -1;
  PruneLayers(p);
  EXPECT_FALSE(p.layers[0].alive);
  EXPECT_FALSE(p.layers[static_cast<std::size_t>(shapeLayer)].alive);

  // A layer naming slot 0 and the end mark (as an import lists every entry) loses the entries,
  // and the slots keep what they hold: the end mark stays an end mark.
  const std::vector<common::TComShape> shapes = p.shapes;
  p.layers[0].alive = true;
  for (std::size_t i = 0; i < p.shapes.size(); ++i)
    AddShapeToLayer(p.layers[0], static_cast<std::int32_t>(i));
  PruneLayers(p);
  EXPECT_FALSE(p.layers[0].alive);
  EXPECT_EQ(p.shapes, shapes);
}

TEST(Layers, MoveLayerObjectsMovesShapesByTheWorldOffset) {
  PatternDocument doc = Corner();
  TComRecord& p = doc.current;  // 15 x 15
  const std::int32_t s = AddShape(doc, common::skLine, 0, 0, 3, 6, 0, 0);
  AddPadToLayer(p.layers[static_cast<std::size_t>(doc.currentLayer)], 1);
  MoveLayerObjects(p, p.layers[static_cast<std::size_t>(doc.currentLayer)], 3.0, -1.5);
  const TComShape& shape = p.shapes[static_cast<std::size_t>(s)];
  EXPECT_DOUBLE_EQ(shape.x2 * p.bodyWidth, 6.0);
  EXPECT_DOUBLE_EQ(shape.y2 * p.bodyHeight, 4.5);
  EXPECT_DOUBLE_EQ(p.pads[1].x, -2.0);
  EXPECT_DOUBLE_EQ(p.pads[2].x, 5.0);
}

TEST(AddShape, FractionsOfTheBodyInANewLayerAndANewEndMark) {
  PatternDocument doc = Corner();  // 15 x 15, shapes: empty slot 1 and the end mark
  TComRecord& p = doc.current;
  ASSERT_EQ(p.shapes.size(), 2u);
  const std::int32_t s = AddShape(doc, common::skArc3, 7.5, -3.0, 0.0, 0.0, 15.0, 1.5);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(p.shapes[1].x1, 0.5);
  EXPECT_EQ(p.shapes[1].y1, -0.2);
  EXPECT_EQ(p.shapes[1].x3, 1.0);
  ASSERT_EQ(p.shapes.size(), 3u);
  EXPECT_EQ(p.shapes[2].kind, -1);
  EXPECT_EQ(p.layers[static_cast<std::size_t>(doc.currentLayer)].shapeIndexes,
            (std::vector<std::int32_t>{1}));

  // A pattern of no size takes one first rather than dividing by it.
  PatternDocument flat;
  const std::int32_t t = AddShape(flat, common::skLine, 1.0, 2.0, 3.0, 4.0, 0, 0);
  const TComShape& shape = flat.current.shapes[static_cast<std::size_t>(t)];
  EXPECT_TRUE(std::isfinite(shape.x1) && std::isfinite(shape.y2));
  EXPECT_DOUBLE_EQ(shape.x2 * flat.current.bodyWidth, 3.0);
}

TEST(AddHole, PlacementDefaultsAndTheJoinedLayer) {
  PatternDocument doc = Corner();
  doc.defaults.holeOuterDiameter = 8.0;
  doc.defaults.holeDiameter = 4.0;
  const std::int32_t free = AddHole(doc, false, 1.0, 2.0);
  EXPECT_EQ(free, 1);
  EXPECT_EQ(doc.currentLayer, 0) << "no layer without join";
  const std::int32_t joined = AddHole(doc, true, -1.0, 2.0);
  EXPECT_EQ(joined, 2);
  EXPECT_EQ(doc.currentHole, 2);
  const TComHole& h = doc.current.holes[2];
  EXPECT_TRUE(h.live);
  EXPECT_EQ(h.outerDiameter, 8.0);
  EXPECT_EQ(h.holeDiameter, 4.0);
  EXPECT_EQ(doc.current.holes.size(), 4u);
  EXPECT_FALSE(doc.current.holes.back().live);
  EXPECT_EQ(doc.current.layers[static_cast<std::size_t>(doc.currentLayer)].holeIndexes,
            (std::vector<std::int32_t>{2}));
}

TEST(CenterPattern, WorkedValues) {
  // Two pads at x = -5 and 5 with a default pad 2 wide: width 12, whatever the pads' own sizes.
  TComRecord p;
  p.padWidth = 2.0;
  p.padHeight = 2.0;
  p.pads.resize(4);
  for (std::size_t i : {1u, 2u}) {
    p.pads[i].number = static_cast<std::int32_t>(i);
    p.pads[i].width = 9.0;
    p.pads[i].height = 1.0;
  }
  p.pads[1].x = -5.0;
  p.pads[1].orientation = true;
  p.pads[2].x = 5.0;
  p.pads[3].number = -1;
  CenterPattern(p);
  EXPECT_EQ(p.bodyWidth, 12.0);

  // A shape at fraction 0.5 of a pattern 10 wide stays at x = 5 once the pattern is 20 wide.
  TComRecord q;
  q.bodyWidth = 10.0;
  q.bodyHeight = 10.0;
  q.pads.resize(2);
  q.shapes = {{}, {common::skLine, false, 0.5, 0.0, 0.5, 0.0, 0, 0}, {-1}};
  q.holes = {{}, {true, false, 0.0, 0.0, -10.0, 0.0}, {true, false, 0.0, 0.0, 10.0, 0.0}, {}};
  CenterPattern(q);
  EXPECT_EQ(q.bodyWidth, 20.0);
  EXPECT_DOUBLE_EQ(q.shapes[1].x1, 0.25);
}

void ExpectSamePattern(const TComRecord& a, const TComRecord& b) {
  // The file keeps thousandths.
  constexpr double tol = 0.0015;
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.name, b.name);
  EXPECT_NEAR(a.bodyWidth, b.bodyWidth, tol);
  EXPECT_NEAR(a.bodyHeight, b.bodyHeight, tol);
  ASSERT_EQ(a.pads.size(), b.pads.size());
  for (std::size_t i = 0; i < a.pads.size(); ++i) {
    EXPECT_EQ(a.pads[i].number, b.pads[i].number);
    EXPECT_EQ(a.pads[i].numberText, b.pads[i].numberText);
    EXPECT_EQ(a.pads[i].orientation, b.pads[i].orientation);
    EXPECT_NEAR(a.pads[i].x, b.pads[i].x, tol);
    EXPECT_NEAR(a.pads[i].y, b.pads[i].y, tol);
    EXPECT_NEAR(a.pads[i].width, b.pads[i].width, tol);
  }
  ASSERT_EQ(a.shapes.size(), b.shapes.size());
  for (std::size_t i = 0; i < a.shapes.size(); ++i) {
    EXPECT_EQ(a.shapes[i].kind, b.shapes[i].kind);
    EXPECT_NEAR(a.shapes[i].x1, b.shapes[i].x1, tol);
    EXPECT_NEAR(a.shapes[i].y2, b.shapes[i].y2, tol);
  }
  ASSERT_EQ(a.holes.size(), b.holes.size());
  for (std::size_t i = 0; i < a.holes.size(); ++i) {
    EXPECT_EQ(a.holes[i].live, b.holes[i].live);
    EXPECT_NEAR(a.holes[i].x, b.holes[i].x, tol);
  }
  EXPECT_EQ(a.layers, b.layers);
}

TEST(SaveLibrary, PreparedLibraryReadsBackTheSame) {
  vqtest::TempFolder tmp;
  PatternDocument doc;
  NewUntitledLibrary(doc);
  doc.current = doc.library.patterns[0];
  BuildParametricPattern(doc, doc.current, 5, 2, 8, 7.62, 22.86);
  doc.current.name = "DIP8";
  AddShape(doc, common::skFrameRect, -10.0, -8.0, 10.0, 8.0, 0, 0);
  AddHole(doc, true, 20.0, 0.0);
  doc.library.patterns.push_back(doc.current);
  BuildParametricPattern(doc, doc.current, 6, 10, 0, 6.0, 30.0);
  doc.current.name = "QFP10";
  doc.library.patterns.push_back(doc.current);
  TComRecord unused;
  unused.kind = -1;
  unused.bodyWidth = 0.0;  // beyond the count, centred all the same
  doc.library.patterns.push_back(unused);

  const auto path = tmp.Path() / "pads.lib";
  SaveLibrary(doc.library, path);
  EXPECT_EQ(doc.library.count, 3);
  EXPECT_EQ(doc.library.patterns[3].bodyWidth, common::kFallbackBodySize);
  // The pass centred the patterns: the hole pulled the DIP's centre to the right.
  EXPECT_LT(doc.library.patterns[1].pads[1].x, -11.43);

  TLibrary read;
  ASSERT_EQ(common::ReadPatternLibrary(read, path), common::LibraryRead::Ok);
  EXPECT_EQ(read.count, 3);
  EXPECT_EQ(read.name, "Untitled");
  ASSERT_EQ(read.patterns.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ExpectSamePattern(read.patterns[i], doc.library.patterns[i]);
  }
}

TEST(SaveLibrary, AllPatternsUnusedKeepsTheCount) {
  TLibrary lib;
  lib.count = 2;
  lib.patterns.resize(3);
  for (TComRecord& p : lib.patterns) p.kind = -1;
  PrepareLibraryForWrite(lib);
  EXPECT_EQ(lib.count, 2);
}

}  // namespace
}  // namespace patterns
