#include "layout/dialogs/outline_editor.h"

#include "layout/board/nets.h"

#include <gtest/gtest.h>

#include "tests/layout/dialogs/dialog_fixture.h"

namespace layout {
namespace {

using testing::kMm;

Board OneVertex(double x, double y) {
  Board b;
  b.BoardOutline.present = true;
  b.BoardOutline.vertices = {{x, y}};
  return b;
}

TEST(OutlineEditor, ListsVerticesAbsoluteAndRelative) {
  Board b = OneVertex(30, -60);
  EXPECT_EQ(OutlineVertexLines(b.BoardOutline, false, kMm),
            (std::vector<std::string>{"1  -  X=10;  Y=20"}));
  b.BoardOutline.vertices = {{0, 0}, {30, 0}, {30, -30}};
  EXPECT_EQ(OutlineVertexLines(b.BoardOutline, true, kMm)[2], "3  -  X=0;  Y=10");
}

TEST(OutlineEditor, RectangleModeBuildsFromTheFirstVertex) {
  Board b = OneVertex(30, -60);
  TOutlineEditor ed;
  OpenOutlineEditor(ed, b);
  ed.rectMode = true;
  ed.width = "50";
  ed.height = "30";
  EXPECT_FALSE(RefreshOutline(ed, b, kMm));
  EXPECT_EQ(OutlineVertexLines(b.BoardOutline, false, kMm),
            (std::vector<std::string>{"1  -  X=10;  Y=20", "2  -  X=60;  Y=20",
                                      "3  -  X=60;  Y=50", "4  -  X=10;  Y=50"}));
  // A width that is not a number names its box and leaves the rectangle as it was.
  ed.width = "-";
  const auto e = RefreshOutline(ed, b, kMm);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->box, "Edit3");
  EXPECT_EQ(b.BoardOutline.vertices.size(), 4u);
  // A height whose far corner lies past what the board file's real holds (within the drawing's
  // reach) names its box and leaves the rectangle as it was: the board would no longer save.
  ed.width = "50";
  ed.height = "2000";
  const auto far = RefreshOutline(ed, b, kMm);
  ASSERT_TRUE(far);
  EXPECT_EQ(far->box, "Edit4");
  EXPECT_EQ(OutlineVertexLines(b.BoardOutline, false, kMm)[2], "3  -  X=60;  Y=50");
  // An empty outline gets its first vertex at (0, 0).
  Board empty;
  TOutlineEditor ed2;
  OpenOutlineEditor(ed2, empty);
  ed2.rectMode = true;
  RefreshOutline(ed2, empty, kMm);
  EXPECT_EQ(empty.BoardOutline.vertices.front(), (TDPoint{0, 0}));
}

TEST(OutlineEditor, AddInsertDeleteAndEdit) {
  Board b;
  b.BoardOutline.vertices = {{0, 0}, {30, 0}, {30, -30}};
  TOutlineEditor ed;
  OpenOutlineEditor(ed, b);
  ed.selected = 1;
  EXPECT_TRUE(InsertOutlineVertexFromBoxes(ed, b, "5", "5", kMm));
  EXPECT_EQ(b.BoardOutline.vertices[1], (TDPoint{15, -15}));
  EXPECT_EQ(b.BoardOutline.vertices[2], (TDPoint{30, 0}));
  EXPECT_FALSE(AddOutlineVertexFromBoxes(ed, b, "x", "1", kMm));  // nothing added
  EXPECT_EQ(b.BoardOutline.vertices.size(), 4u);
  ed.relative = true;
  EXPECT_TRUE(AddOutlineVertexFromBoxes(ed, b, "-10", "0", kMm));
  EXPECT_EQ(b.BoardOutline.vertices.back(), (TDPoint{0, -30}));
  const std::string y = "abc";
  EXPECT_FALSE(EditOutlineVertex(ed, b, nullptr, &y, kMm));
  const std::string x = "1";
  EXPECT_TRUE(EditOutlineVertex(ed, b, &x, nullptr, kMm));  // relative to vertex 0
  EXPECT_EQ(b.BoardOutline.vertices[1], (TDPoint{3, -15}));
  ed.selected = 4;
  EXPECT_TRUE(DeleteSelectedOutlineVertex(ed, b));
  EXPECT_EQ(ed.selected, -1);  // the last vertex went: nothing to insert before or delete
  EXPECT_FALSE(b.BoardOutline.maskValid);
}

TEST(OutlineEditor, CancelRestoresAndOkReportsAChange) {
  Board b = testing::MakeDialogBoard();
  // As the window's first repaint leaves the nets (an undo step holds them so).
  testing::RepaintNets(b.BoardNets, b.BoardLayers);
  const std::string before = testing::Picture(b);
  TOutlineEditor ed;
  OpenOutlineEditor(ed, b);
  AddOutlineVertexFromBoxes(ed, b, "1", "1", kMm);
  ed.selected = 0;
  DeleteSelectedOutlineVertex(ed, b);
  OutlineEditorCancel(ed, b);
  EXPECT_EQ(testing::Picture(b), before);

  OpenOutlineEditor(ed, b);
  EXPECT_FALSE(OutlineEditorOk(ed, b));  // nothing changed: no undo step
  OpenOutlineEditor(ed, b);
  testing::UndoFixture undo(b);
  AddOutlineVertexFromBoxes(ed, b, "1", "1", kMm);
  ASSERT_TRUE(OutlineEditorOk(ed, b));
  undo.Push();
  EXPECT_FALSE(b.BoardSaved);
  undo.Undo();
  EXPECT_EQ(testing::Picture(b), before);
}

TEST(OutlineEditor, ABoardReplacedWhileOpenIsNeverGivenTheOldOutline) {
  Board b = testing::MakeDialogBoard();
  testing::UndoFixture undo(b);
  TOutlineEditor ed;
  OpenOutlineEditor(ed, b);
  AddOutlineVertexFromBoxes(ed, b, "1", "1", kMm);

  // Another board arrives (here: the undo history restarts, as New and Open do it).
  b.BoardOutline.vertices = {{5, 5}, {50, 5}, {50, -50}};
  ResetUndo(undo.ring, b);
  const auto replaced = b.BoardOutline.vertices;
  OutlineEditorCancel(ed, b);
  EXPECT_EQ(b.BoardOutline.vertices, replaced);

  // Edits after the replacement are undone against the new board's own outline.
  OpenOutlineEditor(ed, b);
  b.BoardOutline.vertices = {{7, 7}};
  ++b.Generation;
  AddOutlineVertexFromBoxes(ed, b, "1", "1", kMm);
  OutlineEditorCancel(ed, b);
  EXPECT_EQ(b.BoardOutline.vertices, (std::vector<TDPoint>{{7, 7}}));
}

}  // namespace
}  // namespace layout
