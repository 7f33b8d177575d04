/*
 * Exercises the logic behind the shape dialogs: adding a shape from typed coordinates, editing
 * point lists, the table of a layer's objects, and the library's name and description. Coordinates
 * arrive as texts in X, Y pairs and are stored with Y negated. A recurring concern is what remains
 * after unreadable input, which differs between adding a shape and editing an existing object.
 */
#include "symbols/dialogs/shape_dialogs.h"

#include <gtest/gtest.h>

#include "common/numformat.h"
#include "symbols/model/editing.h"
#include "symbols/model/parts.h"
#include "tests/symbols/dialogs/dialog_bench.h"

namespace symbols {
namespace {

using ShapeBench = testing::DialogBench;

// The six texts are X1, Y1, X2, Y2, X3, Y3, in that order.
TShapeBoxes Boxes(std::int32_t kind, std::array<std::string, 6> xy) { return {kind, std::move(xy)}; }

TEST(ShapeByCoordinates, ArcPointsTypedUpwards) {
  ShapeBench b;
  std::vector<TDPoint> points;
  const std::size_t before = b.Snapshots();
  const std::int32_t s =
      AddShapeByCoordinates(b.doc, Boxes(kShapeArc, {"0", "0", "10", "10", "20", "0"}), points, b.mm);
  ASSERT_GE(s, 0);
  const TPShape& arc = b.Part().shapes[s];
  EXPECT_EQ(arc.kind, kShapeArc);
  ASSERT_EQ(arc.points.size(), 3u);
  EXPECT_EQ(arc.points[1], (TDPoint{10, -10}));
  EXPECT_EQ(arc.points[2], (TDPoint{20, 0}));
  EXPECT_EQ(b.Snapshots(), before + 1);
}

TEST(ShapeByCoordinates, EmptyBoxesKeepZeroAndBadBoxesAddNothing) {
  ShapeBench b;
  std::vector<TDPoint> points;
  // Kind 1 has two points, so "x" and "y" in the third pair are never read and cannot throw. The
  // empty box and the dash leave the second point at zero.
  const std::int32_t s = AddShapeByCoordinates(b.doc, Boxes(1, {"3", "4", "", "-", "x", "y"}), points, b.mm);
  ASSERT_GE(s, 0);
  EXPECT_EQ(b.Part().shapes[s].points.size(), 2u);
  EXPECT_EQ(b.Part().shapes[s].points[1], (TDPoint{0, 0}));

  ShapeBench c;
  std::vector<TDPoint> none;
  const std::size_t layers = c.Part().layers.size();
  // All needed boxes are read before anything is created, so a failure leaves neither a shape nor
  // a new layer behind.
  EXPECT_THROW(AddShapeByCoordinates(c.doc, Boxes(1, {"1", "a", "", "", "", ""}), none, c.mm),
               common::ConversionError);
  for (const TPShape& sh : c.Part().shapes) EXPECT_FALSE(sh.used);
  EXPECT_EQ(c.Part().layers.size(), layers);
}

TEST(ShapeByCoordinates, PolylineNeedsTwoPoints) {
  for (std::size_t n : {0u, 1u, 2u, 4u}) {
    ShapeBench b;
    std::vector<TDPoint> points;
    // These points are already in stored coordinates: they reach the shape unchanged, without the
    // Y flip that typed boxes get.
    for (std::size_t i = 0; i < n; ++i) points.push_back({double(i), double(i)});
    const std::size_t before = b.Snapshots();
    const std::int32_t s = AddShapeByCoordinates(b.doc, Boxes(kShapePolyline, {}), points, b.mm);
    if (n < 2) {
      // Fewer than two points give -1 and no snapshot, so a refused polyline leaves no empty undo
      // step.
      EXPECT_EQ(s, -1);
      EXPECT_EQ(b.Snapshots(), before);
    } else {
      ASSERT_GE(s, 0);
      EXPECT_EQ(b.Part().shapes[s].points, points);
    }
  }
}

TEST(ShapeByCoordinates, BoxStatesAndPointLines) {
  // Edits are indexed like the boxes: an arc uses all six, kind 1 only the first four, and a
  // polygon none, since it takes its points from the list.
  EXPECT_TRUE(ShapeBoxStates(kShapeArc).edits[5]);
  EXPECT_FALSE(ShapeBoxStates(1).edits[4]);
  EXPECT_TRUE(ShapeBoxStates(1).edits[3]);
  EXPECT_TRUE(ShapeBoxStates(kShapePolygon).points);
  EXPECT_FALSE(ShapeBoxStates(kShapePolygon).edits[0]);
  const TDialogUnit mil{0.0762, '.'};
  // 7.62 / 0.0762 = 100, and Y is flipped: 0.762 / 0.0762 = 10.
  EXPECT_EQ(PolyPointLine(2, {7.62, -0.762}, mil, "mil"), "2 - (100mil; 10mil)");
  EXPECT_EQ(ShapePointLine(0, {1, -2}, {1.0, '.'}), "0 - (1;  2)");
  TDPoint p{5, 5};
  // The point changes as a whole or not at all: a readable X is dropped when Y is not.
  EXPECT_FALSE(ReadPointBoxes("1", "?", mil, p));
  EXPECT_EQ(p, (TDPoint{5, 5}));
  std::vector<TDPoint> pts{{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  // Both indexes refer to the list as it was before the call, so removing one must not shift the
  // other.
  DeletePoints(pts, {3, 1});
  EXPECT_EQ(pts, (std::vector<TDPoint>{{0, 0}, {2, 2}}));
  ApplyPointBoxes(p, "-", "3", {1.0, '.'});
  EXPECT_EQ(p, (TDPoint{5, -3}));
  EXPECT_EQ(ShapePointsCaptionMessage(kShapePolyline), 47);
  EXPECT_EQ(ShapePointsCaptionMessage(kShapePolygon), 48);
  EXPECT_EQ(ShapePointsCaptionMessage(4), 49);
}

TEST(LayerObjects, RowsEditsAndDelete) {
  ShapeBench b;
  const TLayerRow header{"Объект", "X1", "Y1", "X2", "Y2", "X3", "Y3"};
  const TKindNames kinds{"Линия", "Дуга", "Стрелка", "Прямоугольник", "Залитый прям.", "Эллипс",
                         "Залитый эллипс", "Полилиния", "Многоугольник", "Текст"};
  b.doc.currentLayer = -1;
  EXPECT_EQ(CurrentLayer(b.doc), nullptr);
  auto rows = LayerObjectRows(b.Part(), nullptr, b.mm, header, "Вывод", kinds);
  // Without a current layer there are still two rows, the header and one more.
  EXPECT_EQ(rows.size(), 2u);

  NewLayer(b.doc, b.Part());
  const std::int32_t p0 = AddPin(b.doc, b.Part(), 0, 0, 1, -2);
  const std::int32_t p1 = AddPin(b.doc, b.Part(), 0, 0, 3, 4);
  const std::int32_t r = AddShape(b.doc, b.Part(), 4, 0, 0, 10, -5, 0, 0);
  ASSERT_NE(CurrentLayer(b.doc), nullptr);
  rows = LayerObjectRows(b.Part(), CurrentLayer(b.doc), b.mm, header, "Вывод", kinds);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], (TLayerRow{"Вывод " + std::to_string(p0), "1", "2", "", "", "", ""}));
  // Pins come before shapes in the rows. Kind 4 takes the fourth name, so the names are indexed
  // from kind 1.
  EXPECT_EQ(rows[3], (TLayerRow{"Прямоугольник", "0", "0", "10", "5", "", ""}));

  // The empty second box keeps Y1 at 0, and the typed Y2 of 2 is stored as -2.
  ApplyLayerObjectBoxes(b.doc, {false, r}, {"1", "", "2", "2", "9", "9"}, b.mm, nullptr, 1.0);
  EXPECT_EQ(b.Part().shapes[r].points[0], (TDPoint{1, 0}));
  EXPECT_EQ(b.Part().shapes[r].points[1], (TDPoint{2, -2}));
  // Editing applies box by box, so X = 7 stays when Y fails, whereas adding a shape is all or
  // nothing.
  EXPECT_THROW(ApplyLayerObjectBoxes(b.doc, {true, p1}, {"7", "?", "", "", "", ""}, b.mm, nullptr, 1),
               common::ConversionError);
  EXPECT_DOUBLE_EQ(b.Part().pins[p1].x, 7);  // applied before the bad box

  DeleteLayerRows(b.doc, 0, 0);  // nothing selected
  EXPECT_EQ(LayerObjects(*CurrentLayer(b.doc)).size(), 3u);
  // Rows 2..3 are the second pin and the rectangle. Both lose their used flag and leave the layer,
  // but keep their slots in the part.
  DeleteLayerRows(b.doc, 2, 3);
  ASSERT_EQ(LayerObjects(*CurrentLayer(b.doc)), (std::vector<TLayerObject>{{true, p0}}));
  EXPECT_FALSE(b.Part().pins[p1].used);
  EXPECT_FALSE(b.Part().shapes[r].used);
}

TEST(LibraryNames, OkMarksModifiedOnlyWhenANameChanged) {
  ShapeBench b;
  // Starts from a saved document, so that the flag can only be cleared by the calls below.
  MarkLibrarySaved(b.doc);
  ApplyLibraryNames(b.doc, b.doc.library.name, b.doc.library.description);
  EXPECT_TRUE(b.doc.saved);
  ApplyLibraryNames(b.doc, "Мои", "комментарий");
  EXPECT_FALSE(b.doc.saved);
  EXPECT_EQ(b.doc.library.name, "Мои");
  EXPECT_EQ(b.doc.library.description, "комментарий");
}

}  // namespace
}  // namespace symbols
