/*
 * Exercises the windows that list and edit a layer's objects and that place or edit shapes and
 * holes by typed coordinates, and the one that stores library names. Box text passes through the
 * bench's unit, where 1 typed millimetre is 3 stored units and y changes sign. Shape points are
 * then divided by the body size, while pads and holes keep plain units. Functions given b.Edit()
 * can record undo snapshots, and the tests count these; functions given only the document just
 * mark it unsaved.
 */
#include "patterns/dialogs/object_dialogs.h"

#include <gtest/gtest.h>

#include "common/numformat.h"
#include "tests/patterns/dialogs/dialog_bench.h"

namespace patterns {
namespace {

using testing::DialogBench;

// The heading of the first column comes first, then the words for a pad and a hole, then the shape
// names from line to arc. The expected row texts below depend on this order.
const TLayerTexts kTexts{"Объект", "Вывод", "Отверстие",
                         {"Линия", "Прямоугольник", "Эллипс", "Залитый прям.", "Залитый эллипс", "Дуга"}};

// Pads 1 and 2, one line and one mounting hole, all in the current layer; a 6 x 3 body.
struct LayerBench : DialogBench {
  std::int32_t pad1, pad2, line, hole;
  LayerBench() {
    P().bodyWidth = 6;
    P().bodyHeight = 3;
    pad1 = Pad(3, 0);
    pad2 = Pad(6, 0);
    // Stored as fractions of the 6 x 3 body: the end (3, 3) becomes x2 = 3/6 = 0.5 and y2 = 3/3 =
    // 1.
    line = AddShape(doc, common::skLine, 0, 0, 3, 3, 0, 0);
    hole = AddHole(doc, false, 1, 1);
    PruneLayers(P());
    const std::int32_t l = NewLayer(doc);
    // The reference is taken only after NewLayer, because adding a layer may move the others in
    // memory.
    TComLayer& layer = P().layers[static_cast<std::size_t>(l)];
    for (TComLayer& other : P().layers)
      if (&other != &layer) ClearLayer(other);
    // The order of these lists sets the row order. The other layers were emptied first, so no
    // object belongs to two layers.
    layer.padIndexes = {pad1, pad2};
    layer.shapeIndexes = {line};
    layer.holeIndexes = {hole};
    doc.currentLayer = l;
    CommitCurrentPattern(doc);
    // Set last, so that a later false can only come from the call under test.
    doc.saved = true;
  }
};

TEST(LayerObjects, RowsKeysAndDeletingRowsTwoToThree) {
  LayerBench b;
  b.P().pads[static_cast<std::size_t>(b.pad2)].numberText = "A7";
  const TComLayer* layer = CurrentPatternLayer(b.doc);
  ASSERT_NE(layer, nullptr);
  const std::vector<TLayerRow> rows = LayerObjectRows(b.P(), layer, b.mm, kTexts);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0][0], "Объект");
  EXPECT_EQ(rows[1][0], "Вывод " + b.P().pads[static_cast<std::size_t>(b.pad1)].numberText);
  EXPECT_EQ(rows[2][0], "Вывод A7") << "the pad's number, as the panel shows it, not its slot";
  EXPECT_EQ(rows[3][0], "Линия");
  // Column 3 is X2 for a shape: 0.5 of width 6 is 3 units, shown as 1. The next column is Y2,
  // negated to -1, and a line leaves X3 empty.
  EXPECT_EQ(rows[3][3], "1");
  EXPECT_EQ(rows[3][4], "-1");
  EXPECT_EQ(rows[3][5], "");
  EXPECT_EQ(rows[4][0], "Отверстие");
  EXPECT_EQ(rows[4][3], "2");  // outer diameter, not negated
  // A key is a position in the layer's own index list, not a slot in the pattern: pads count from
  // 0, shapes from 10000 and holes from 20000.
  EXPECT_EQ(LayerRowKeys(*layer), (std::vector<std::int32_t>{0, 1, 10000, 20000}));

  const std::size_t snapshots = b.Snapshots();
  // Row 0 is the heading, so rows 2 and 3 are pad2 and the line. One call removes both under a
  // single snapshot.
  EXPECT_EQ(DeleteLayerRows(b.Edit(), 2, 3), 2u);
  EXPECT_TRUE(common::IsLivePad(b.P().pads, static_cast<std::size_t>(b.pad1)));
  EXPECT_FALSE(common::IsLivePad(b.P().pads, static_cast<std::size_t>(b.pad2)));
  EXPECT_EQ(b.P().shapes[static_cast<std::size_t>(b.line)].kind, -1);
  EXPECT_TRUE(b.P().holes[static_cast<std::size_t>(b.hole)].live);
  // The heading, pad1 and the hole remain. The layer is looked up again instead of reusing the
  // pointer taken before the deletion.
  EXPECT_EQ(LayerObjectRows(b.P(), CurrentPatternLayer(b.doc), b.mm, kTexts).size(), 3u);
  EXPECT_EQ(b.Snapshots(), snapshots + 1);
  EXPECT_FALSE(b.doc.saved);
}

TEST(LayerObjects, MissingOrEmptyLayerShowsOneEmptyRowAndDeletesNothing) {
  DialogBench b;
  b.doc.currentLayer = 99;
  EXPECT_EQ(CurrentPatternLayer(b.doc), nullptr);
  const std::vector<TLayerRow> rows = LayerObjectRows(b.P(), nullptr, b.mm, kTexts);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], TLayerRow{});
  // Row 1 is the empty filler row and has no object behind it, so the count is 0.
  EXPECT_EQ(DeleteLayerRows(b.Edit(), 1, 1), 0u);
}

TEST(LayerObjects, TypedBoxesMoveTheRowsObjectWithoutASnapshot) {
  LayerBench b;
  const TComLayer& layer = *CurrentPatternLayer(b.doc);
  const std::size_t snapshots = b.Snapshots();
  // Key 1 is the second pad of the layer. "2" reads as 6.0, and a lone minus counts as unfinished
  // typing, so y keeps its value.
  ApplyLayerRowBoxes(b.doc, layer, 1, {"2", "-", "", "", "", ""}, b.mm);
  EXPECT_DOUBLE_EQ(b.P().pads[static_cast<std::size_t>(b.pad2)].x, 6.0);
  EXPECT_DOUBLE_EQ(b.P().pads[static_cast<std::size_t>(b.pad2)].y, 0.0);
  // For a hole the third and fourth boxes are diameters and are not negated: 3 gives 9 outer and 2
  // gives 6 inner. The empty first box leaves x alone.
  ApplyLayerRowBoxes(b.doc, layer, kHoleRowKey, {"", "1", "3", "2", "", ""}, b.mm);
  const TComHole& h = b.P().holes[static_cast<std::size_t>(b.hole)];
  EXPECT_DOUBLE_EQ(h.y, -3.0);
  EXPECT_DOUBLE_EQ(h.outerDiameter, 9.0);
  EXPECT_DOUBLE_EQ(h.holeDiameter, 6.0);
  ApplyLayerRowBoxes(b.doc, layer, kShapeRowKey, {"", "", "2", "", "", ""}, b.mm);
  // 2 mm is 6 units, and 6 / 6 of the body width gives 1.0.
  EXPECT_DOUBLE_EQ(b.P().shapes[static_cast<std::size_t>(b.line)].x2, 1.0);
  EXPECT_EQ(b.Snapshots(), snapshots);
  EXPECT_FALSE(b.doc.saved);
  EXPECT_THROW(ApplyLayerRowBoxes(b.doc, layer, 0, {"x", "", "", "", "", ""}, b.mm),
               common::ConversionError);
}

TEST(ShapeByCoordinates, ArcStoresFractionsOfTheBody) {
  DialogBench b;
  b.P().bodyWidth = 6;
  b.P().bodyHeight = 3;
  TShapeBoxes boxes;
  // Index 5 picks the arc. The six boxes run X1, Y1 to X3, Y3, so X3 = 2 * 3 / 6 = 1 and Y3 = -(1
  // * 3) / 3 = -1.
  boxes.listIndex = 5;
  boxes.xy[4] = "2";
  boxes.xy[5] = "1";
  const std::size_t snapshots = b.Snapshots();
  const std::int32_t s = AddShapeByCoordinates(b.Edit(), boxes, b.mm);
  const TComShape& shape = b.P().shapes[static_cast<std::size_t>(s)];
  EXPECT_EQ(shape.kind, common::skArc3);
  EXPECT_DOUBLE_EQ(shape.x3, 1.0);
  EXPECT_DOUBLE_EQ(shape.y3, -1.0);
  EXPECT_EQ(b.Snapshots(), snapshots + 1);
  boxes.listIndex = -1;  // nothing chosen: a line, X3 and Y3 still stored
  boxes.xy[2] = "1";     // a line of some length: one of no extent is not made
  const TComShape& line = b.P().shapes[static_cast<std::size_t>(AddShapeByCoordinates(b.Edit(), boxes, b.mm))];
  EXPECT_EQ(line.kind, common::skLine);
  EXPECT_DOUBLE_EQ(line.x3, 1.0);
}

TEST(ShapePoints, EmptyBoxKeepsItsCoordinate) {
  LayerBench b;
  std::array<std::string, 6> xy = ShapePointBoxes(b.P(), b.P().shapes[static_cast<std::size_t>(b.line)], b.mm);
  EXPECT_EQ(xy, (std::array<std::string, 6>{"0", "0", "1", "-1", "", ""}));
  xy = {"0.5", "0.5", "", "-", "", ""};
  // x1 becomes 0.5 * 3 / 6 = 0.25 and y1 becomes -1.5 / 3 = -0.5. The empty box and the lone minus
  // keep x2 and y2.
  ASSERT_TRUE(ApplyShapePoints(b.Edit(), b.line, xy, b.mm));
  const TComShape& s = b.P().shapes[static_cast<std::size_t>(b.line)];
  EXPECT_DOUBLE_EQ(s.x1, 0.25);
  EXPECT_DOUBLE_EQ(s.y1, -0.5);
  EXPECT_DOUBLE_EQ(s.x2, 0.5);
  EXPECT_DOUBLE_EQ(s.y2, 1.0);
  EXPECT_FALSE(ApplyShapePoints(b.Edit(), 77, xy, b.mm));
  // A body without a size keeps the fractions finite.
  TComRecord flat = b.P();
  flat.bodyWidth = 0;
  TComShape shape = flat.shapes[static_cast<std::size_t>(b.line)];
  // With width 0 there is nothing to divide 5 by, so x1 keeps 0.25, while y1 still takes -3 / 3 =
  // -1.
  ApplyShapePointBoxes(flat, shape, {"5", "1", "", "", "", ""}, b.mm);
  EXPECT_DOUBLE_EQ(shape.x1, 0.25);
  EXPECT_DOUBLE_EQ(shape.y1, -1.0);
}

TEST(HoleProperties, MarkedReachesEverySelectedHoleAndUnmarkedChangesNothing) {
  DialogBench b;
  std::int32_t holes[3];
  for (int i = 0; i < 3; ++i) {
    holes[i] = AddHole(b.doc, true, i, 0);
    b.P().holes[static_cast<std::size_t>(holes[i])].selected = true;
  }
  const std::size_t snapshots = b.Snapshots();
  ApplyHoleProperties(b.Edit(), {"3", "1"}, true, b.mm);
  for (std::int32_t h : holes) EXPECT_DOUBLE_EQ(b.P().holes[static_cast<std::size_t>(h)].outerDiameter, 9.0);
  // Without the mark the boxes have no effect, so even the "x" does no harm.
  ApplyHoleProperties(b.Edit(), {"5", "x"}, false, b.mm);
  EXPECT_DOUBLE_EQ(b.P().holes[static_cast<std::size_t>(holes[0])].outerDiameter, 9.0);
  ApplyHoleProperties(b.Edit(), {"5", "x"}, true, b.mm);  // stops quietly after the first outer
  EXPECT_DOUBLE_EQ(b.P().holes[static_cast<std::size_t>(holes[0])].outerDiameter, 15.0);
  EXPECT_DOUBLE_EQ(b.P().holes[static_cast<std::size_t>(holes[1])].outerDiameter, 9.0);
  // An OK that changed nothing (the unmarked one) is no undo step.
  EXPECT_EQ(b.Snapshots(), snapshots + 2);
}

TEST(HoleByCoordinates, DiametersBecomeDefaultsAndTheHoleGetsItsLayer) {
  DialogBench b;
  THolePlacementBoxes boxes;
  FillHolePlacementBoxes(boxes, b.doc.defaults, b.mm);
  EXPECT_EQ(boxes.outer, "2");
  boxes.hole = "1.5";
  boxes.x = "1";
  boxes.y = "2";
  const std::int32_t h = PlaceHoleByCoordinates(b.Edit(), boxes, b.mm);
  // The typed 1.5 outlives this hole: as 4.5 units it becomes the default for the next one.
  EXPECT_DOUBLE_EQ(b.doc.defaults.holeDiameter, 4.5);
  EXPECT_DOUBLE_EQ(b.P().holes[static_cast<std::size_t>(h)].y, -6.0);
  const TComLayer* layer = CurrentPatternLayer(b.doc);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->holeIndexes, std::vector<std::int32_t>{h});
}

TEST(LibraryNames, StoredAndModified) {
  DialogBench b;
  ApplyLibraryNames(b.doc, "L", "c");
  EXPECT_EQ(b.doc.library.name, "L");
  EXPECT_EQ(b.doc.library.comment, "c");
  EXPECT_FALSE(b.doc.saved);
}

}  // namespace
}  // namespace patterns
