#include <gtest/gtest.h>

#include "layout/dialogs/pour_dialogs.h"
#include "layout/dialogs/shape_dialog.h"
#include "tests/layout/dialogs/dialog_fixture.h"

namespace layout {
namespace {

using testing::kMm;
using testing::Box;
using testing::Picture;

TPShape Line(double x1, double y1, double x2, double y2, bool selected) {
  TPShape s;
  s.alive = true;
  s.selected = selected;
  s.type = stLine;
  s.points = {{x1, y1}, {x2, y2}};
  return s;
}

Board ShapeBoard() {
  Board b = testing::MakeDialogBoard();
  b.BoardLayers.insert(b.BoardLayers.begin() + 1, testing::MakeLayer("Средний", 5));
  b.BoardLayers[2].name = "Верхний";  // a name borne twice, as an old file may have it
  b.BoardShapes = {Line(3, -6, 30, -6, false), Line(0, 0, 9, 9, true)};
  return b;
}

TEST(ShapeDialog, PointsListAndEdits) {
  Board b = ShapeBoard();
  TShapeEdit edit;
  ASSERT_TRUE(OpenShapeEdit(edit, b, 0));
  EXPECT_EQ(ShapePointLines(edit.points, kMm)[0], "1 - (1;  2)");
  edit.selected = 0;
  EXPECT_FALSE(EditShapePoint(edit, true, "-", kMm));
  EXPECT_TRUE(EditShapePoint(edit, false, "3", kMm));
  EXPECT_EQ(edit.points[0].y, -9.0);
  EXPECT_EQ(b.BoardShapes[0].points[0].y, -6.0);  // only the working copy until OK
  EXPECT_FALSE(KindHasLayer(lkTopMarking));
  EXPECT_TRUE(KindHasLayer(lkConductor));
}

TEST(ShapeDialog, OkAppliesStyleToTheSelectionAndLayersBySlot) {
  Board b = ShapeBoard();
  TShapeEdit edit;
  ASSERT_TRUE(OpenShapeEdit(edit, b, 0));
  TShapeBoxes boxes = ShapeBoxes(b, b.BoardShapes[0], kMm);
  edit.selected = 1;
  EditShapePoint(edit, true, "20", kMm);
  edit.styleChanged = true;
  edit.layerChanged = true;
  boxes.lineColor = 77;
  boxes.Edit1 = "0.5";
  boxes.ComboBox1 = lkConductor;
  boxes.ComboBox2 = 2;  // the third layer: slot 2, not the first "Верхний"
  testing::UndoFixture undo(b);
  const std::string before = Picture(b);
  bool changed = false;
  ASSERT_FALSE(ApplyShapeEdit(edit, b, boxes, kMm, nullptr, changed));
  EXPECT_TRUE(changed);
  EXPECT_EQ(b.BoardShapes[0].points[1].x, 60.0);  // the target's points
  EXPECT_EQ(b.BoardShapes[0].lineColor, common::clBlack);  // not selected: no new colour
  EXPECT_EQ(b.BoardShapes[1].lineColor, 77u);
  EXPECT_EQ(b.BoardShapes[1].lineWidth, 1.5);
  EXPECT_EQ(b.BoardShapes[1].signalLayer, 2);
  undo.Push();
  undo.Undo();
  EXPECT_EQ(Picture(b), before);

  ASSERT_TRUE(OpenShapeEdit(edit, b, 0));
  edit.styleChanged = true;
  boxes.Edit1 = "wide";
  EXPECT_EQ(Box(ApplyShapeEdit(edit, b, boxes, kMm, nullptr, changed)), "Edit1");
  EXPECT_EQ(Picture(b), before);
  ASSERT_TRUE(OpenShapeEdit(edit, b, 0));
  boxes = ShapeBoxes(b, b.BoardShapes[0], kMm);
  ApplyShapeEdit(edit, b, boxes, kMm, nullptr, changed);
  EXPECT_FALSE(changed);  // OK without changes: no undo step
}

// A pour around the pads and the trace of another net: its clearance decides where the fill
// stops.
Board PourBoard() {
  Board b = testing::MakeDialogBoard();
  TNet other;
  other.alive = true;
  other.number = 1;
  other.name = "VCC";
  b.BoardNets.push_back(other);
  return b;
}

const std::vector<TDPoint> kOutline{{-40, -20}, {60, -20}, {60, 70}, {-40, 70}};

TEST(PourDialogs, NewPourClampsAndRefusesBadBoxes) {
  struct Case {
    const char* what;
    TPourBoxes boxes;
    std::optional<std::string> refused;
    double clearance, lineWidth, halfRegion;
  };
  const auto boxes = [](const char* c, const char* w, const char* r) {
    TPourBoxes b;
    b.Edit1 = c;
    b.Edit2 = w;
    b.Edit3 = r;
    b.ComboBox2 = 1;
    return b;
  };
  const Case cases[] = {
      {"narrow line and clearance", boxes("0.05", "0.03", "1.27"), std::nullopt, 0.2, 0.1, 1.905},
      {"wide line and clearance", boxes("25", "1", "50"), std::nullopt, 60, 1.5, 60},
      {"width emptied", boxes("0.381", "", "1.27"), "Edit2", 0, 0, 0},
  };
  for (const Case& c : cases) {
    Board b = PourBoard();
    double pourWidth = 0.381;
    int slot = -1;
    EXPECT_EQ(Box(CreatePourFromBoxes(b, kOutline, 0, c.boxes, kMm, pourWidth, {}, slot)),
              c.refused)
        << c.what;
    if (c.refused) {
      EXPECT_TRUE(b.BoardPlanes.empty()) << c.what;
      EXPECT_EQ(pourWidth, 0.381) << c.what;
      continue;
    }
    const TPlane& p = b.BoardPlanes.at(static_cast<std::size_t>(slot));
    EXPECT_DOUBLE_EQ(p.clearance, c.clearance) << c.what;
    EXPECT_DOUBLE_EQ(p.lineWidth, c.lineWidth) << c.what;
    EXPECT_DOUBLE_EQ(p.halfMinRegion, c.halfRegion) << c.what;
    EXPECT_EQ(pourWidth, c.lineWidth) << c.what;
  }
}

TEST(PourDialogs, AChangedClearanceRefillsThePour) {
  Board b = PourBoard();
  double pourWidth = 0.381;
  int slot = -1;
  TPourBoxes boxes = NewPourBoxes(pourWidth, kMm);
  boxes.ComboBox1 = 2;  // the second live net, "VCC"
  ASSERT_FALSE(CreatePourFromBoxes(b, kOutline, 0, boxes, kMm, pourWidth, {}, slot));
  TPlane& p = b.BoardPlanes[static_cast<std::size_t>(slot)];
  ASSERT_TRUE(p.poured);
  EXPECT_EQ(p.net, 1);
  const auto oldLines = p.lines.size();

  TPourBoxes edit = PourBoxes(b, p, kMm);
  EXPECT_EQ(edit.ComboBox1, 2);
  edit.Edit1 = "3";  // a much wider clearance, "Обновить" left clear
  testing::UndoFixture undo(b);
  const std::string before = Picture(b);
  bool changed = false;
  ASSERT_FALSE(ApplyPourProperties(b, slot, edit, kMm, {}, changed));
  EXPECT_TRUE(changed);
  ASSERT_TRUE(p.poured);
  TPlane fresh;
  ASSERT_EQ(CreatePlane(b, fresh, 0, 1, 9.0, p.halfMinRegion, kOutline, true, p.lineWidth),
            TPlaneFillResult::Poured);
  EXPECT_NE(p.lines.size(), oldLines);
  ASSERT_EQ(p.lines.size(), fresh.lines.size());
  for (std::size_t i = 0; i < p.lines.size(); ++i) {
    EXPECT_EQ(p.lines[i].x1, fresh.lines[i].x1);
    EXPECT_EQ(p.lines[i].x2, fresh.lines[i].x2);
    EXPECT_EQ(p.lines[i].y1, fresh.lines[i].y1);
  }
  undo.Push();
  undo.Undo();
  EXPECT_EQ(Picture(b), before);

  // Unchanged boxes: no refill and no change; a bad box: nothing at all.
  TPlane& q = b.BoardPlanes[static_cast<std::size_t>(slot)];
  edit = PourBoxes(b, q, kMm);
  EXPECT_FALSE(ApplyPourProperties(b, slot, edit, kMm, {}, changed));
  EXPECT_FALSE(changed);
  edit.Edit3 = "-";
  EXPECT_EQ(Box(ApplyPourProperties(b, slot, edit, kMm, {}, changed)), "Edit3");
  EXPECT_EQ(Picture(b), before);
  // "Границы" empties it, back to "Заливка" fills it again.
  edit = PourBoxes(b, q, kMm);
  edit.ComboBox2 = 1;
  ApplyPourProperties(b, slot, edit, kMm, {}, changed);
  EXPECT_FALSE(q.poured);
  edit.ComboBox2 = 0;
  ApplyPourProperties(b, slot, edit, kMm, {}, changed);
  EXPECT_TRUE(q.poured);
}

// The properties window stores clearance and minimum region as typed, beyond the limits of the
// new pour window, which still holds them (40 mm would be 20 mm there).
TEST(PourDialogs, PropertiesTakeClearanceAndRegionAsTyped) {
  Board b = PourBoard();
  double pourWidth = 0.381;
  int slot = -1;
  TPourBoxes boxes = NewPourBoxes(pourWidth, kMm);
  boxes.Edit1 = "40";
  boxes.Edit3 = "50";
  ASSERT_FALSE(CreatePourFromBoxes(b, kOutline, 0, boxes, kMm, pourWidth, {}, slot));
  TPlane& p = b.BoardPlanes[static_cast<std::size_t>(slot)];
  EXPECT_DOUBLE_EQ(p.clearance, 60.0);
  EXPECT_DOUBLE_EQ(p.halfMinRegion, 60.0);
  TPourBoxes edit = PourBoxes(b, p, kMm);
  edit.Edit1 = "40";
  edit.Edit3 = "50";
  bool changed = false;
  ASSERT_FALSE(ApplyPourProperties(b, slot, edit, kMm, {}, changed));
  EXPECT_TRUE(changed);
  EXPECT_DOUBLE_EQ(p.clearance, 120.0);
  EXPECT_DOUBLE_EQ(p.halfMinRegion, 75.0);
  EXPECT_EQ(PourBoxes(b, p, kMm).Edit1, "40");
}

// A pour too large for its line width is refused by each way of pouring it, with the reason on
// the line width box, and leaves the board as it was: nothing created, nothing changed, so no
// undo step is due.
TEST(PourDialogs, APourThatCannotBeMadeChangesNothingAndSaysWhy) {
  const std::vector<TDPoint> huge{{-500, -500}, {500, -500}, {500, 500}, {-500, 500}};
  const TBoxError tooLarge{"Edit2", kMsgPourTooLarge};

  Board b = PourBoard();
  double pourWidth = 0.381;
  int slot = -1;
  TPourBoxes boxes = NewPourBoxes(0.1, kMm);
  EXPECT_EQ(CreatePourFromBoxes(b, huge, 0, boxes, kMm, pourWidth, {}, slot), tooLarge);
  EXPECT_TRUE(b.BoardPlanes.empty());
  EXPECT_EQ(slot, -1);
  EXPECT_EQ(pourWidth, 0.381);

  // A large pour poured at a coarse width, then asked for the finest.
  boxes = NewPourBoxes(1.5, kMm);
  ASSERT_FALSE(CreatePourFromBoxes(b, huge, 0, boxes, kMm, pourWidth, {}, slot));
  const TPlane& p = b.BoardPlanes.at(static_cast<std::size_t>(slot));
  ASSERT_TRUE(p.poured);
  const std::string before = Picture(b);
  const TPlane poured = p;
  TPourBoxes edit = PourBoxes(b, p, kMm);
  edit.Edit2 = "0.01";  // millimetres: held to the finest width, 0.1 units
  bool changed = true;
  EXPECT_EQ(ApplyPourProperties(b, slot, edit, kMm, {}, changed), tooLarge);
  EXPECT_FALSE(changed);
  EXPECT_EQ(Picture(b), before);
  EXPECT_EQ(p, poured);

  // The context menu's "Обновить" of a pour that a file brought at the finest width.
  b.BoardPlanes[static_cast<std::size_t>(slot)].lineWidth = 0.1;
  const TPlane stale = p;
  changed = true;
  EXPECT_EQ(PourAgain(b, slot, {}, changed), tooLarge);
  EXPECT_FALSE(changed);
  EXPECT_EQ(p, stale);
  EXPECT_FALSE(PourAgain(b, 7, {}, changed));  // no such pour: nothing to say
  EXPECT_FALSE(changed);
}

}  // namespace
}  // namespace layout
