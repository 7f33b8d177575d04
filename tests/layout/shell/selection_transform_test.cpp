// The Edit menu's turns and mirrors of the selection as a user meets them: objects made with
// the tools, chosen with the pointer, turned and mirrored from the menu, the picture and the
// saved board checked against the geometry worked out here.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <set>

#include "layout/shell/file_commands.h"
#include "tests/layout/shell/editor_window.h"

namespace layout {
namespace {

const auto* const kSelectionTransformEnv =
    ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

class TransformWindow : public testing::EditorWindow {
 protected:
  // The text shape's box in pixels, ordered.
  QRect BoxPixels(const TPShape& s) {
    const QPoint a = Px(s.points[0].x, s.points[0].y), b = Px(s.points[1].x, s.points[1].y);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
  }
  // The pixels of the picture, drawn afresh with nothing selected, that differ from the
  // background within `area`: the ink of what lies there.
  // Only the first shape is drawn.
  QRect InkIn(const QRect& area) {
    std::vector<TPShape> kept = B().BoardShapes;
    for (TPShape& s : B().BoardShapes) s.selected = false;
    for (std::size_t i = 1; i < B().BoardShapes.size(); ++i) B().BoardShapes[i].alive = false;
    P().View.Flags.RedrawNeeded = true;
    Tick();
    B().BoardShapes = std::move(kept);
    const QImage img = image_->Image();
    const QRgb background = img.pixel(1, 1);
    QRect ink;
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), img.height() - 1); ++y)
      for (int x = std::max(area.left(), 0); x <= std::min(area.right(), img.width() - 1); ++x)
        if (img.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
    return ink;
  }
  // The board saved under a name of its own (a file written over would be asked about first).
  std::string Saved() { return SavedAs(folder_ / ("saved" + std::to_string(++saves_) + ".tvq")); }
  std::filesystem::path LastSaved() const {
    return folder_ / ("saved" + std::to_string(saves_) + ".tvq");
  }
  int saves_ = 0;

  void SelectOnly(int shape) {
    for (TPShape& s : B().BoardShapes) s.selected = false;
    B().BoardShapes[static_cast<std::size_t>(shape)].selected = true;
    form_->UpdateEditMenuState();
  }
};

// A text lies in its box whatever turns and mirrors of the selection it went through: the
// picture's ink of the text stays within the box that selects it, and the box holds the text's
// whole length, so a click on any part of the text finds it.
TEST_F(TransformWindow, ATextTurnedOrMirroredWithTheSelectionStaysInItsBox) {
  Button("SBText");
  Click(0, 0);
  image_->setFocus();
  QTest::keyClicks(image_, "Hello world");
  QTest::keyClick(image_, Qt::Key_Return);
  ASSERT_EQ(B().BoardShapes.size(), 1u);
  Click(300, 300, Qt::RightButton);  // the plain pointer again
  // A second object widens the selection, so that the turn's centre is not the text's.
  Button("SBRect");
  Drag(-60, -40, -40, -30);
  Click(300, 300, Qt::RightButton);
  ASSERT_EQ(B().BoardShapes.size(), 2u);
  const TPShape made = B().BoardShapes[0];
  const double w = made.points[1].x - made.points[0].x, h = made.points[1].y - made.points[0].y;
  ASSERT_GT(w, 2 * h);

  for (int turns = 0; turns < 4; ++turns) {
    for (const char* command : {"N_RotateSelect", "NM_Vertical", "NM_Horizontal"}) {
      SCOPED_TRACE(std::string(command) + " after " + std::to_string(turns) + " turns in place");
      // The text turned in place `turns` times, then the two shapes taken by the command.
      B().BoardShapes[0] = made;
      SelectOnly(0);
      for (int i = 0; i < turns; ++i) form_->Action("N_Rotate")->trigger();
      for (TPShape& s : B().BoardShapes) s.selected = true;
      form_->UpdateEditMenuState();
      // The corner the text is drawn from (its top left as it reads), turned about the centre
      // of the box of every point of the two shapes.
      const auto start = [](const TPShape& t) {
        const int r = t.rotation % 4;
        const double x1 = std::min(t.points[0].x, t.points[1].x), x2 = std::max(t.points[0].x, t.points[1].x);
        const double y1 = std::min(t.points[0].y, t.points[1].y), y2 = std::max(t.points[0].y, t.points[1].y);
        return TDPoint{r == 0 || r == 1 ? x1 : x2, r == 0 || r == 3 ? y1 : y2};
      };
      double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
      for (const TPShape& s : B().BoardShapes)
        for (const TDPoint& p : s.points) {
          minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
          minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
      const TDPoint was = start(B().BoardShapes[0]);
      const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
      form_->Action(command)->trigger();
      const TPShape& t = B().BoardShapes[0];
      if (std::string(command) == "N_RotateSelect") {
        EXPECT_NEAR(start(t).x, cx + (was.y - cy), 1e-6);
        EXPECT_NEAR(start(t).y, cy - (was.x - cx), 1e-6);
      }
      // The box keeps its size, along or across as the text runs.
      const double bw = std::abs(t.points[1].x - t.points[0].x);
      const double bh = std::abs(t.points[1].y - t.points[0].y);
      const bool across = bw < bh;
      EXPECT_NEAR(across ? bh : bw, w, 1e-6);
      EXPECT_NEAR(across ? bw : bh, h, 1e-6);
      EXPECT_EQ(across, t.rotation % 2 == 1) << "the box runs as the text runs";
      const QRect box = BoxPixels(t);
      const QRect ink = InkIn(box.adjusted(-200, -200, 200, 200));
      ASSERT_FALSE(ink.isEmpty()) << "the text is drawn";
      EXPECT_TRUE(box.adjusted(-2, -2, 2, 2).contains(ink))
          << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height()
          << ", box " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    }
  }
}


// Every Edit command on a board the tools made, its traces, shapes, outline and a group
// selected: one undo step for each command that changes the board (none for Copy and Select
// all), the board marked changed, the board it leaves saved and opened again as it was, and Undo
// and Redo giving back, byte for byte, the boards before and after.
TEST_F(TransformWindow, EditCommandsAreOneStepThatUndoAndTheFileGiveBack) {
  PickPattern();
  Click(0, 0);
  Click(60, 0);
  Click(150, -100, Qt::RightButton);
  Button("SBHandTrace");
  Click(5, 0);
  Click(30, 3);
  Click(55, 0);
  Click(150, -100, Qt::RightButton);
  ASSERT_EQ(B().BoardNets.size(), 1u);
  Button("SBRect");
  Drag(-40, 20, -20, 40);
  Button("SBText");
  Click(10, 30);
  image_->setFocus();
  QTest::keyClicks(image_, "T1");
  QTest::keyClick(image_, Qt::Key_Return);
  Button("SBRouteRegion");
  for (const auto& [x, y] : {std::pair{-80.0, -60.0}, {100.0, -60.0}, {100.0, 60.0}, {-80.0, 60.0}})
    Click(x, y);
  Click(-79, -59);
  Click(150, -100, Qt::RightButton);
  ASSERT_EQ(B().BoardShapes.size(), 2u);
  ASSERT_TRUE(B().BoardOutline.present);
  // The rectangle and the first component grouped.
  for (TPShape& s : B().BoardShapes) s.selected = false;
  B().BoardShapes[0].selected = true;
  B().BoardComponents[0].selected = true;
  form_->UpdateEditMenuState();
  form_->Action("N_Group")->trigger();
  const std::string base = Saved();
  const std::filesystem::path baseFile = LastSaved();

  struct Case {
    const char* what;
    const char* item;
    int steps;
  };
  const Case cases[] = {
      {"rotate selection", "N_RotateSelect", 1}, {"mirror vertically", "NM_Vertical", 1},
      {"mirror horizontally", "NM_Horizontal", 1}, {"turn in place", "N_Rotate", 1},
      {"ungroup", "N_UnGroup", 1},               {"delete", "N_Delete", 1},
      {"cut", "N_Cut", 1},                        {"copy", "N_Copy", 0},
      {"paste", "N_Paste", 1},                    {"select all", "N_Select", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ASSERT_TRUE(LoadBoardFile(P(), baseFile));
    QApplication::processEvents();
    form_->Action("N_Select")->trigger();
    if (std::string(k.item) == "N_Paste") form_->Action("N_Copy")->trigger();
    const std::string before = Saved();
    const std::filesystem::path beforeFile = LastSaved();
    NewUndoSteps();
    P().SetBoardModified(false);
    form_->Action(k.item)->trigger();
    EXPECT_EQ(NewUndoSteps(), k.steps);
    if (std::string(k.item) == "N_Paste") {
      // The pasted copy of the group is a group of its own.
      std::set<std::int32_t> groups;
      for (const TComponent& c : B().BoardComponents)
        if (c.alive && c.group >= 0) groups.insert(c.group);
      for (const TPShape& sh : B().BoardShapes)
        if (sh.alive && sh.group >= 0) EXPECT_TRUE(groups.count(sh.group)) << "with its component";
      EXPECT_EQ(groups.size(), 2u);
    }
    EXPECT_EQ(P().BoardModified(), k.steps > 0);
    const std::string after = Saved();
    if (k.steps > 0) EXPECT_FALSE(after == before) << "the command changed the board";
    ASSERT_TRUE(LoadBoardFile(P(), LastSaved()));
    EXPECT_TRUE(Saved() == after) << "opened again as saved";
    if (k.steps == 0) continue;
    // The history of the command itself: made again from the board before.
    ASSERT_TRUE(LoadBoardFile(P(), beforeFile));
    form_->Action("N_Select")->trigger();
    if (std::string(k.item) == "N_Paste") form_->Action("N_Copy")->trigger();
    form_->Action(k.item)->trigger();
    form_->Action("N_Undo")->trigger();
    EXPECT_TRUE(Saved() == before) << "Undo";
    form_->Action("N_Redo")->trigger();
    EXPECT_TRUE(Saved() == after) << "Redo";
  }
}

}  // namespace
}  // namespace layout
