// The editor as a user drives it: tool buttons, the pattern list and the pointer on the drawing
// area of an offscreen main window, each edit ending with its records and one undo step.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "layout/board/components.h"
#include "layout/board/nets.h"
#include "layout/board/tables.h"
#include "tests/layout/shell/editor_window.h"

namespace layout {
namespace {

const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

using testing::EditorWindow;
using testing::kPixel;

TEST_F(EditorWindow, PlacesPatternsFromTheListAndUndoesEach) {
  PickPattern();
  ASSERT_EQ(P().Editor.ToolState, tsPlacePattern);
  NewUndoSteps();
  Click(0, 0);
  EXPECT_EQ(NewUndoSteps(), 1);
  Click(60, 0);
  EXPECT_EQ(NewUndoSteps(), 1);
  ASSERT_EQ(LiveComponents(), 2);
  EXPECT_NE(B().BoardComponents[0].refDes, B().BoardComponents[1].refDes);
  EXPECT_EQ(B().BoardComponents[1].x, 60);
  EXPECT_EQ(P().Editor.ToolState, tsPlacePattern) << "the tool stays for the next copy";
  form_->Action("N_Undo")->trigger();
  EXPECT_EQ(LiveComponents(), 1);
  form_->Action("N_Undo")->trigger();
  EXPECT_EQ(LiveComponents(), 0);
}

TEST_F(EditorWindow, DraggedComponentTakesItsConnectionAlong) {
  PickPattern();
  Click(0, 0);
  Click(60, 0);
  Click(200, 200, Qt::RightButton);  // ends the placing tool
  ASSERT_EQ(P().Editor.ToolState, tsSelect);
  CreateConnection(B(), NewConnectionSlot(B()), 0, 2, 1, 1);
  NewUndoSteps();
  Drag(0, 0.5, 20, 30.5);
  const TComponent& c = B().BoardComponents[0];
  EXPECT_EQ(c.x, 20);
  EXPECT_EQ(c.y, 30);
  EXPECT_TRUE(c.selected);
  const TConnection& link = B().BoardConnections[0];
  EXPECT_EQ(link.x1, PadX(c, 2));
  EXPECT_EQ(link.y1, PadY(c, 2));
  EXPECT_EQ(P().Editor.ToolState, tsSelect);
  EXPECT_EQ(NewUndoSteps(), 1);
}

TEST_F(EditorWindow, SelectionBandTakesWhatLiesInside) {
  PickPattern();
  Click(0, 0);
  Click(60, 0);
  Click(200, 200, Qt::RightButton);
  NewUndoSteps();
  Drag(-30, -30, 30, 30);
  EXPECT_TRUE(B().BoardComponents[0].selected);
  EXPECT_FALSE(B().BoardComponents[1].selected);
  EXPECT_FALSE(P().Editor.RubberBandOn);
  EXPECT_EQ(NewUndoSteps(), 0) << "a selection is no edit";
}

TEST_F(EditorWindow, RectangleAndPolygonShapes) {
  NewUndoSteps();
  Button("SBRect");
  ASSERT_EQ(P().Editor.ToolState, tsFigure);
  Drag(-40, -40, 40, 20);
  ASSERT_EQ(B().BoardShapes.size(), 1u);
  EXPECT_EQ(B().BoardShapes[0].type, stRect);
  EXPECT_NEAR(B().BoardShapes[0].points[1].x, 40, kPixel);
  EXPECT_EQ(NewUndoSteps(), 1);

  Button("SBPolygon");
  Click(100, 0);
  Click(160, 0);
  Click(160, 60);
  Click(101, 1);  // near the first point: closed
  ASSERT_EQ(B().BoardShapes.size(), 2u);
  const TPShape& poly = B().BoardShapes[1];
  EXPECT_EQ(poly.type, stPolygon);
  EXPECT_EQ(poly.points.size(), 3u);
  EXPECT_EQ(NewUndoSteps(), 1);
}

TEST_F(EditorWindow, TextShapeAtTheFirstPress) {
  NewUndoSteps();
  Button("SBText");
  Click(-20, -10);
  EXPECT_EQ(P().Editor.FigureStep, 1);
  P().Editor.TypedText = "R12";  // what the keyboard types
  Click(50, 50);
  ASSERT_EQ(B().BoardShapes.size(), 1u);
  const TPShape& t = B().BoardShapes[0];
  EXPECT_EQ(t.type, stText);
  EXPECT_EQ(t.text, "R12");
  EXPECT_NEAR(t.points[0].x, -20, kPixel);
  EXPECT_EQ(NewUndoSteps(), 1);
}

TEST_F(EditorWindow, MovingAHandleResizesTheShape) {
  Button("SBRect");
  Drag(0, 0, 40, 20);
  Click(200, 200, Qt::RightButton);  // back to selecting
  Click(0, 10);                      // the left edge selects it
  ASSERT_TRUE(B().BoardShapes[0].selected);
  NewUndoSteps();
  Move(40, 20);  // the far corner's handle
  ASSERT_GE(P().Editor.Hover.HoverShapeHandle, 1);
  Press(40, 20);
  Move(50, 25);
  Move(60, 30);
  Release(60, 30);
  EXPECT_NEAR(B().BoardShapes[0].points[1].x, 60, kPixel);
  EXPECT_NEAR(B().BoardShapes[0].points[1].y, 30, kPixel);
  EXPECT_NEAR(B().BoardShapes[0].points[0].x, 0, kPixel);
  EXPECT_EQ(NewUndoSteps(), 1);
}

TEST_F(EditorWindow, MeterShowsTheDistanceAndLeavesNoStep) {
  NewUndoSteps();
  Button("SBSize");
  Press(0, 0);
  Move(30, 40);
  EXPECT_EQ(Status(), "Расстояние: 0.66 in");
  Release(30, 40);
  EXPECT_FALSE(P().Editor.MeasureOn);
  EXPECT_EQ(NewUndoSteps(), 0);
}

TEST_F(EditorWindow, ZoomToArea) {
  const double before = P().View.MainView.Scale;
  Button("SBZoomArea");
  ASSERT_EQ(P().Editor.ZoomAreaState, 1);
  Drag(-10, -10, -5, -5);  // 5 units: too small, the frame stays
  EXPECT_EQ(P().Editor.ZoomAreaState, 2);
  Release(40, 30);
  EXPECT_EQ(P().Editor.ZoomAreaState, 0);
  EXPECT_GT(P().View.MainView.Scale, before);
  EXPECT_FALSE(form_->findChild<QToolButton*>("SBZoomArea")->isChecked());
}

// A right click on an object pops its menu up, prepared for that object.
class PopupWindow : public EditorWindow {
 protected:
  QMenu* Menu(TContextMenu kind) { return form_->PopupMenu(kind); }
  QAction* Item(TContextMenu kind, const char* name) {
    return Menu(kind)->findChild<QAction*>(name);
  }
  void Close() {
    for (QMenu* m : form_->findChildren<QMenu*>()) m->hide();
  }
};

TEST_F(PopupWindow, RightClickShowsTheMenuOfTheObjectUnderThePointer) {
  PickPattern();
  Click(0, 0);
  Click(200, 200, Qt::RightButton);  // ends the placing tool
  Close();
  ASSERT_EQ(P().Editor.ToolState, tsSelect);
  const std::string label = B().BoardComponents[0].refDes;

  Click(0, 0.5, Qt::RightButton);
  ASSERT_TRUE(Menu(TContextMenu::Component)->isVisible());
  EXPECT_EQ(Item(TContextMenu::Component, "PName")->text().toStdString(), label);
  EXPECT_TRUE(Item(TContextMenu::Component, "PContParameters")->isVisible());
  EXPECT_FALSE(Item(TContextMenu::Component, "PGroup")->isVisible());
  EXPECT_TRUE(B().BoardComponents[0].selected);
  EXPECT_EQ(P().Editor.Popup.PopupComponent, 0);
  Close();

  P().Editor.Popup.PopupPad = 1;
  form_->ShowContextMenu(TContextMenu::Pad);
  ASSERT_TRUE(Menu(TContextMenu::Pad)->isVisible());
  EXPECT_EQ(P().Editor.Popup.PopupPad, 1);
  EXPECT_FALSE(Item(TContextMenu::Pad, "PCAdd")->isVisible()) << "no pad has a net";
  EXPECT_FALSE(Item(TContextMenu::Pad, "PCNetName")->isVisible());
  EXPECT_TRUE(Item(TContextMenu::Pad, "PCProperties")->isVisible());
  Close();

  // A refused rename leaves the label and pushes no undo step.
  NewUndoSteps();
  Item(TContextMenu::Component, "PName")->trigger();
  EXPECT_EQ(B().BoardComponents[0].refDes, label);
  EXPECT_EQ(NewUndoSteps(), 0);

  Button("SBRect");
  Drag(40, 40, 80, 60);
  Click(300, 300, Qt::RightButton);
  Close();
  Click(40, 50, Qt::RightButton);
  ASSERT_TRUE(Menu(TContextMenu::Shape)->isVisible());
  EXPECT_FALSE(Item(TContextMenu::Shape, "PSFont")->isVisible()) << "not a text";
  EXPECT_EQ(P().Editor.Popup.PopupShape, 0);
  Close();
}

TEST_F(PopupWindow, TableAndPourMenusFollowTheirObject) {
  TPTable t;
  t.alive = true;
  t.name = "T1";
  t.columnWidths = {20.0, 20.0};
  t.rowHeights = {10.0};
  t.defaultColumnWidth = t.defaultRowHeight = 10.0;
  t.cells.assign(2, std::vector<sheets::TSField>(1));
  UpdateTableFrame(t);
  B().BoardTables.push_back(t);
  P().Editor.Popup.PopupTable = 0;
  form_->ShowContextMenu(TContextMenu::Table);
  ASSERT_TRUE(Menu(TContextMenu::Table)->isVisible());
  EXPECT_EQ(Item(TContextMenu::Table, "PTName")->text().toStdString(), "T1");
  EXPECT_TRUE(Item(TContextMenu::Table, "PTAddColumn")->isVisible()) << "on the frame";
  EXPECT_FALSE(Item(TContextMenu::Table, "PTDeleteColumn")->isVisible());
  Close();
  NewUndoSteps();
  Item(TContextMenu::Table, "PTAddColumn")->trigger();
  EXPECT_EQ(B().BoardTables[0].columnWidths.size(), 3u);
  EXPECT_EQ(B().BoardTables[0].cells.size(), 3u);
  EXPECT_EQ(P().Editor.Popup.PopupTable, -1);
  EXPECT_EQ(NewUndoSteps(), 1);

  TPlane plane;
  plane.alive = true;
  plane.poured = false;
  B().BoardPlanes.push_back(plane);
  P().Editor.Popup.PopupPlane = 0;
  form_->ShowContextMenu(TContextMenu::Pour);
  ASSERT_TRUE(Menu(TContextMenu::Pour)->isVisible());
  EXPECT_FALSE(Item(TContextMenu::Pour, "PPSPoured")->isChecked());
  EXPECT_TRUE(Item(TContextMenu::Pour, "PPSUnpoured")->isChecked());
  Close();
  Item(TContextMenu::Pour, "PPSUnpoured")->trigger();
  EXPECT_EQ(NewUndoSteps(), 0) << "an unfilled pour stays as it was";
}

}  // namespace
}  // namespace layout
