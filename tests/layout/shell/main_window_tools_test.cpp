// The editor as a user drives it: tool buttons, the pattern list and the pointer on the drawing
// area of an offscreen main window, each edit ending with its records and one undo step.
#include <gtest/gtest.h>

#include <fstream>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHelpEvent>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>


#include "layout/editor/editor.h"
#include "layout/board/boardfile.h"
#include "layout/board/container.h"
#include "layout/board/components.h"
#include "layout/board/outline.h"
#include "common/rounding.h"
#include "layout/board/nets.h"
#include "layout/board/tables.h"
#include "layout/shell/menu_commands.h"
#include "layout/shell/print_preview.h"
#include "layout/shell/property_windows.h"
#include "layout/shell/sheet_host.h"
#include "platform/picture.h"
#include "platform/recording_canvas.h"
#include "tests/support/stray_dialogs.h"
#include "tests/support/call_trace.h"
#include "tests/layout/shell/editor_window.h"
#include "tests/support/dialog_on_top.h"
#include "tests/support/run_command.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/tool_buttons.h"
#include "tests/support/wheel.h"

namespace layout {
namespace {

const auto* const kMainWindowToolsEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

using testing::EditorWindow;
using testing::kPixel;
using testing::SelectToolShown;
using testing::ToolShown;
using testing::TwoPads;

TEST_F(EditorWindow, PlacesPatternsFromTheListAndUndoesEach) {
  PickPattern();
  ASSERT_TRUE(PlacingShown(0, -60));
  NewUndoSteps();
  Click(0, 0);
  EXPECT_EQ(NewUndoSteps(), 1);
  Click(60, 0);
  EXPECT_EQ(NewUndoSteps(), 1);
  ASSERT_EQ(LiveComponents(), 2);
  EXPECT_NE(B().BoardComponents[0].refDes, B().BoardComponents[1].refDes);
  EXPECT_EQ(B().BoardComponents[1].x, 60);
  EXPECT_TRUE(PlacingShown(120, -60)) << "the tool stays for the next copy";
  form_->Action("N_Undo")->trigger();
  EXPECT_EQ(LiveComponents(), 1);
  form_->Action("N_Undo")->trigger();
  EXPECT_EQ(LiveComponents(), 0);
}

// Select all and Delete take a part and the board outline away; what is left selects nothing,
// so Delete is greyed and, pressed again, makes no undo step and leaves the board as saved.
TEST_F(EditorWindow, ADeletedOutlineLeavesNothingForDeleteToTake) {
  PickPattern();
  Click(0, 0);
  Click(200, 200, Qt::RightButton);  // ends the placing tool
  InitBoardOutline(B().BoardOutline);
  for (TDPoint v : {TDPoint{-150, -150}, TDPoint{150, -150}, TDPoint{150, 150}})
    AddOutlineVertex(B().BoardOutline, v.x, v.y);
  UpdateOutlineBounds(B().BoardOutline);
  form_->Action("N_Select")->trigger();
  NewUndoSteps();
  form_->Action("N_Delete")->trigger();
  EXPECT_TRUE(B().BoardOutline.vertices.empty());
  EXPECT_EQ(LiveComponents(), 0);
  EXPECT_EQ(NewUndoSteps(), 1);
  B().BoardSaved = true;
  form_->UpdateEditMenuState();
  EXPECT_FALSE(form_->Action("N_Delete")->isEnabled());
  form_->Action("N_Delete")->trigger();
  EXPECT_EQ(NewUndoSteps(), 0);
  EXPECT_TRUE(B().BoardSaved);
}

// Undo and Redo put back the board that was, slots and all: after Redo the board saves byte for
// byte as before Undo, and after Undo as before the edit, whichever slots the deletions emptied.
TEST_F(EditorWindow, UndoAndRedoGiveBackTheSameBoardFile) {
  int saves = 0;
  const auto saved = [&] {
    return SavedAs(folder_ / ("undo" + std::to_string(++saves) + ".tvq"));
  };
  PickPattern();
  for (const double x : {0.0, 60.0, 120.0, 180.0}) Click(x, 0);
  Click(300, 200, Qt::RightButton);  // ends the placing tool
  Drag(65, 0, 115, 0);               // a connection from the second part to the third
  ASSERT_EQ(B().BoardConnections.size(), 1u);
  const auto remove = [&](double x) {
    Click(x, 0.5);
    form_->Action("N_Delete")->trigger();
  };
  remove(0);
  const std::string before = saved();
  remove(180);
  const std::string deleted = saved();
  ASSERT_TRUE(before != deleted);
  form_->Action("N_Undo")->trigger();
  // Compared whole: the files are binary, and a difference of a few bytes is the fault.
  EXPECT_TRUE(saved() == before) << "Undo";
  form_->Action("N_Redo")->trigger();
  EXPECT_TRUE(saved() == deleted) << "Redo";
  form_->Action("N_Undo")->trigger();
  form_->Action("N_Undo")->trigger();
  form_->Action("N_Redo")->trigger();
  EXPECT_TRUE(saved() == before) << "two steps back and one forward";
}

// Whatever the tools make, the program's own writer saves and its reader opens again: the board
// opened saves byte for byte as it was saved.
TEST_F(EditorWindow, WhatTheToolsMakeOpensAgainAsItWasSaved) {
  const auto save = [&](const char* name) { return SavedAs(folder_ / name); };
  // The hover of a move right after an edit may wait for the next drawing tick: a user's pointer
  // moves on, and so does this one, by a pixel first.
  const auto Click = [this](double x, double y, Qt::MouseButton b = Qt::LeftButton) {
    Move(x + 0.5, y);
    EditorWindow::Click(x, y, b);
  };
  PickPattern();
  Click(0, 0);
  Click(60, 0);
  Click(150, -100, Qt::RightButton);
  Move(5.5, 0);
  Drag(5, 0, 55, 0);  // a connection between the two parts
  Button("SBPad");
  Click(0, 60);
  Button("SBHole");
  Click(60, 60);
  Button("SBPolyline");
  for (const double x : {-60.0, 0.0, 60.0}) Click(x, x == 0 ? -80 : -60);
  Click(0, -100, Qt::RightButton);  // an open polyline
  Button("SBPolygon");
  for (const double x : {-60.0, 0.0, 60.0}) Click(x, x == 0 ? 120 : 100);
  Click(-59, 101);  // closed
  Button("SBArc");
  Move(-99.5, 0);
  Drag(-100, 0, -100, 40);
  Click(-80, 20);
  Button("SBText");
  Click(-60, 130);
  image_->setFocus();
  QTest::keyClicks(image_, "Ab");
  QTest::keyClick(image_, Qt::Key_Return);
  Button("SBRouteRegion");
  for (const auto& [x, y] : {std::pair{-140.0, -140.0}, {140.0, -140.0}, {140.0, 140.0},
                             {-140.0, 140.0}})
    Click(x, y);
  Click(-139, -139);
  Click(150, -100, Qt::RightButton);
  ASSERT_EQ(LiveComponents(), 4);
  ASSERT_EQ(B().BoardShapes.size(), 4u);
  ASSERT_EQ(B().BoardConnections.size(), 1u);
  ASSERT_EQ(B().BoardOutline.vertices.size(), 4u);
  const std::string saved = save("made.tvq");
  ASSERT_TRUE(LoadBoardFile(P(), folder_ / "made.tvq"));
  EXPECT_EQ(LiveComponents(), 4);
  EXPECT_EQ(B().BoardShapes.size(), 4u);
  EXPECT_TRUE(save("again.tvq") == saved);
}

// The drawing tick after a placing click draws the board afresh without the ghost, and the ghost
// stays away until the pointer moves: the picture shows the placed component alone, and the turn
// key, with no ghost to be seen, turns nothing.
TEST_F(EditorWindow, GhostStaysAwayAfterThePlacingRepaintUntilThePointerMoves) {
  PickPattern();
  Move(0, 0);
  Tick();
  QTest::mouseClick(image_, Qt::LeftButton, {}, Px(0, 0));
  Tick();
  ASSERT_EQ(LiveComponents(), 1);
  const QRect around(Px(-15, -10), Px(15, 10));
  const QImage placed = image_->Image().copy(around);
  image_->setFocus();
  QTest::keyClick(image_, Qt::Key_R);
  Tick();
  Click(60, 0);
  ASSERT_EQ(LiveComponents(), 2);
  EXPECT_EQ(B().BoardComponents[1].rotation, 0) << "the turn key turned no ghost";
  // The placing ended, the board drawn afresh: what it shows is the first component alone.
  Click(200, 200, Qt::RightButton);
  ASSERT_TRUE(SelectToolShown(*form_));
  P().View.Flags.RedrawNeeded = true;
  Tick();
  EXPECT_EQ(image_->Image().copy(around), placed) << "no ghost over the placed component";
}

// A picture drawn again at once while placing (here by a release with a shape selected) puts the
// ghost back where it stands, so that the next move takes it away there: no copy of it is left
// on the board.
TEST_F(EditorWindow, GhostLeavesNoCopyBehindAfterARepaintWhilePlacing) {
  Button("SBRect");
  Drag(20, 20, 40, 35);
  Click(200, 200, Qt::RightButton);
  Click(20, 27);
  ASSERT_TRUE(B().BoardShapes[0].selected);
  PickPattern();
  Press(10, 10);
  Tick();
  Move(12, 10);
  Tick();
  Release(12, 10);
  Tick();
  Move(-40, 10);
  Tick();
  const QRect around(Px(-5, 0), Px(25, 20));
  const QImage seen = image_->Image().copy(around);
  Click(200, 200, Qt::RightButton);
  ASSERT_TRUE(SelectToolShown(*form_));
  P().View.Flags.RedrawNeeded = true;
  Tick();
  EXPECT_EQ(seen, image_->Image().copy(around)) << "the board under the ghost's last place";
}

// The view scrolls at the drawing area's edge while a drag is under way, and no longer once it
// ended or was given up with the pointer left at the edge.
TEST_F(EditorWindow, TheEdgeScrollsOnlyWhileTheDragLasts) {
  PickPattern();
  Click(0, 0);
  Click(200, 200, Qt::RightButton);  // ends the placing tool
  const TView& v = P().View.MainView;
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "given up with Esc" : "released");
    const TComponent& c = B().BoardComponents[0];
    const QPoint edge(image_->width() - 3, image_->height() / 2);
    Press(c.x, c.y + 0.5);
    QTest::mouseMove(image_, QPoint(image_->width() / 2 + 40, edge.y()));
    QTest::mouseMove(image_, edge);
    ASSERT_EQ(form_->Editor().State().ScrollDirection, 1);
    double x = v.OriginX;
    form_->ScrollTimerTimer();
    EXPECT_GT(v.OriginX, x) << "the edge scrolls during the drag";
    if (escape) QTest::keyClick(image_, Qt::Key_Escape);
    QTest::mouseRelease(image_, Qt::LeftButton, {}, edge);
    x = v.OriginX;
    for (int i = 0; i < 3; ++i) form_->ScrollTimerTimer();
    EXPECT_EQ(v.OriginX, x) << "nothing scrolls after it";
  }
}

// "Границы платы" given up after the board was saved, or after a part was dragged, with the window
// open: the outline it showed goes from the screen, from the file's account (the board counts as
// changed, since the file holds it) and from the steps of Undo and Redo.
TEST_F(EditorWindow, AnOutlineWindowGivenUpTakesBackWhatItShowed) {
  PickPattern();
  Click(0, 0);
  Click(200, 200, Qt::RightButton);  // ends the placing tool
  ASSERT_EQ(B().BoardComponents.size(), 1u);
  const std::filesystem::path file = folder_ / "outline.tvq";
  form_->FileUi().chooseSaveFile = [&](const std::string&, const std::filesystem::path&) {
    return std::optional<std::filesystem::path>(file);
  };
  form_->Action("N_SaveAs")->trigger();
  ASSERT_FALSE(P().BoardModified());
  const std::vector<TDPoint> found = B().BoardOutline.vertices;
  for (const bool save : {true, false}) {
    SCOPED_TRACE(save ? "saved with the window open" : "a part dragged with the window open");
    form_->Action("NBoardXY")->trigger();
    TForm17* outline = nullptr;
    for (QDialog* d : form_->findChildren<QDialog*>())
      if (auto* w = dynamic_cast<TForm17*>(d)) outline = w;
    ASSERT_NE(outline, nullptr);
    ASSERT_TRUE(outline->isVisible());
    TickBox(outline->CheckBox1, false);
    testing::TypeInto(outline->Edit1, "90");
    testing::TypeInto(outline->Edit2, "45");
    QTest::mouseClick(outline->Button3, Qt::LeftButton);  // "Добавить"
    ASSERT_NE(B().BoardOutline.vertices, found);
    if (save) {
      form_->Action("N_Save")->trigger();
      ASSERT_FALSE(P().BoardModified());
    } else {
      Drag(0, 0.5, 20, 30.5);
      ASSERT_EQ(B().BoardComponents[0].x, 20);
    }
    QTest::mouseClick(outline->Button2, Qt::LeftButton);  // "Отмена"
    EXPECT_EQ(B().BoardOutline.vertices, found);
    EXPECT_TRUE(P().BoardModified());
    if (!save) {
      form_->Action("N_Undo")->trigger();
      EXPECT_EQ(B().BoardOutline.vertices, found);
      form_->Action("N_Redo")->trigger();
      EXPECT_EQ(B().BoardComponents[0].x, 20) << "the drag's step";
      EXPECT_EQ(B().BoardOutline.vertices, found);
    }
  }
  // The file holds the found outline again once saved.
  form_->Action("N_Save")->trigger();
  ASSERT_TRUE(LoadBoardFile(P(), file));
  EXPECT_EQ(B().BoardOutline.vertices, found);
}

TEST_F(EditorWindow, DraggedComponentTakesItsConnectionAlong) {
  PickPattern();
  Click(0, 0);
  Click(60, 0);
  Click(200, 200, Qt::RightButton);  // ends the placing tool
  ASSERT_TRUE(SelectToolShown(*form_));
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
  EXPECT_TRUE(SelectToolShown(*form_));
  EXPECT_EQ(NewUndoSteps(), 1);
}

// A connection drawn from a pad and let go over no pad stays on the pointer; Esc lets go of it,
// and so do another tool and another board: a release there must not join that board's
// components.
TEST_F(EditorWindow, ConnectionLineOnThePointerEndsWithEscAndWithAnotherBoard) {
  PickPattern();
  Click(0, 0);
  Click(60, 0);
  Click(200, 200, Qt::RightButton);  // ends the placing tool
  ASSERT_TRUE(SelectToolShown(*form_));
  NewUndoSteps();
  Drag(5, 0, 30, 30);
  EXPECT_TRUE(LineToThePointerFrom(5, 0)) << "no pad took the line";
  Move(30, 40);
  QApplication::setActiveWindow(form_.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  image_->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(image_->hasFocus());
  QTest::keyClick(image_, Qt::Key_Escape);
  EXPECT_FALSE(SomethingFollowsThePointer());
  EXPECT_TRUE(B().BoardConnections.empty());
  EXPECT_EQ(NewUndoSteps(), 0);

  Drag(5, 0, 30, 30);
  ASSERT_TRUE(LineToThePointerFrom(5, 0));
  Button("SBSize");
  EXPECT_FALSE(SomethingFollowsThePointer()) << "another tool lets go of it";
  Click(200, 200, Qt::RightButton);
  ASSERT_TRUE(SelectToolShown(*form_));

  Drag(5, 0, 30, 30);
  ASSERT_TRUE(LineToThePointerFrom(5, 0));
  P().SetBoardModified(false);
  form_->Action("N_New")->trigger();
  EXPECT_FALSE(SomethingFollowsThePointer());
  EXPECT_EQ(LiveComponents(), 0);
}

// Unrouting draws the net's new ratsnest on the screen at once, one connection after another as
// they are made, before the repaint that follows.
TEST_F(EditorWindow, UnroutingDrawsTheNewRatsnestAtOnce) {
  PickPattern();
  Click(0, 0);
  Click(60, 0);
  Click(200, 200, Qt::RightButton);
  TNet net;
  net.alive = true;
  net.number = 0;
  net.name = "N";
  B().BoardNets = {net};
  for (TComponent& c : B().BoardComponents)
    for (int pad = 1; pad <= 2; ++pad) c.pads[static_cast<std::size_t>(pad)].net = 0;
  platform::RecordingCanvas canvas;
  platform::Canvas* screen = P().View.MainView.Canvas;
  ASSERT_NE(screen, nullptr);
  P().View.MainView.Canvas = &canvas;
  UnrouteCommand(P(), false);
  P().View.MainView.Canvas = screen;
  // Pads at x = -5, 5, 55, 65: each joined to the nearest one listed before it, in the
  // ratsnest's colour.
  const std::string pen = " pen 16737380/1/0 brush 16737380";
  EXPECT_EQ(vqtest::CallTrace(canvas),
            (std::vector<std::string>{"Line 434 334 414 334" + pen, "Line 534 334 434 334" + pen,
                                      "Line 554 334 534 334" + pen}));
  EXPECT_EQ(canvas.pen.color, common::clBlack);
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
  EXPECT_EQ(form_->Editor().Tools().Top(), form_->Editor().Tools().Current()) << "the band ends";
  EXPECT_EQ(NewUndoSteps(), 0) << "a selection is no edit";
}

// A press on an object of a selection keeps the selection for dragging; Shift takes that one
// object out of it; a press on an object not selected makes it the selection.
TEST_F(EditorWindow, ClickKeepsTheSelectionAndShiftTogglesOneObject) {
  PickPattern();
  Click(0, 0);
  Click(60, 0);
  Click(200, 200, Qt::RightButton);
  Drag(-30, -30, 90, 30);
  const auto selected = [&] {
    return std::pair{B().BoardComponents[0].selected, B().BoardComponents[1].selected};
  };
  ASSERT_EQ(selected(), (std::pair{true, true}));
  NewUndoSteps();
  const auto shiftClick = [&](double x, double y) {
    Move(x, y);
    // Sent as the window system sends them: QTest's own Shift would stay with its later moves.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      const QPointF at(Px(x, y));
      QMouseEvent e(type, at, image_->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::ShiftModifier);
      QApplication::sendEvent(image_, &e);
    }
  };
  Click(0, 0.5);
  EXPECT_EQ(selected(), (std::pair{true, true})) << "a press on a selected part";
  shiftClick(60, 0.5);
  EXPECT_EQ(selected(), (std::pair{true, false})) << "Shift takes it out";

  shiftClick(60, 0.5);
  EXPECT_EQ(selected(), (std::pair{true, true})) << "and puts it back";
  Move(140, -100);  // the drag's repaint takes one drawing tick; the next one forgets the part
  Click(150, -100, Qt::RightButton);  // nothing under it: all deselected
  Click(60, 0.5);
  EXPECT_EQ(selected(), (std::pair{false, true}));
  EXPECT_EQ(NewUndoSteps(), 0) << "selecting is no edit";
}

TEST_F(EditorWindow, RectangleAndPolygonShapes) {
  NewUndoSteps();
  Button("SBRect");
  ASSERT_TRUE(ToolShown(*form_, "SBRect"));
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

// Another figure button while a figure or a text is under way gives it up: no figure of the new
// kind is made of the old points, and the next drag makes one of its own.
TEST_F(EditorWindow, AnotherFigureKindGivesUpTheFigureUnderWay) {
  struct Case {
    const char* name;
    const char* first;
    const char* second;
    std::int32_t made;
  };
  const Case cases[] = {
      {"the arc's chord, then the line", "SBArc", "SBLine", stLine},
      {"the text's place, then the rectangle", "SBText", "SBRect", stRect},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    B().BoardShapes.clear();
    Click(200, 200, Qt::RightButton);  // back to selecting
    NewUndoSteps();
    Button(c.first);
    if (std::string(c.first) == "SBText")
      Click(-40, 0);
    else
      Drag(-40, 0, 40, 0);
    Button(c.second);
    Click(0, 30);
    EXPECT_TRUE(B().BoardShapes.empty()) << "a click makes no figure";
    EXPECT_FALSE(form_->Editor().Typing());
    Drag(0, 30, 50, 60);
    ASSERT_EQ(B().BoardShapes.size(), 1u);
    EXPECT_EQ(B().BoardShapes[0].type, c.made);
    EXPECT_NEAR(B().BoardShapes[0].points[0].y, 30, kPixel);
    EXPECT_EQ(NewUndoSteps(), 1);
  }
}

// While the arc's third point is chosen the picture shows the arc through the pointer, and no
// longer the chord it was dragged as.
TEST_F(EditorWindow, ArcBeingBentLeavesNoChordDrawn) {
  Button("SBArc");
  Move(-60, -40);
  Tick();
  const QImage before = image_->Image().copy();
  Drag(-40, -20, 40, -20);
  Move(0, 10);
  int changed = 0;
  for (int x = -30; x <= 30; x += 5) {
    const QPoint p = Px(x, -20);
    if (image_->Image().pixel(p) != before.pixel(p)) ++changed;
  }
  EXPECT_EQ(changed, 0) << "the chord is left drawn";
  Click(0, 10);
  ASSERT_EQ(B().BoardShapes.size(), 1u);
  EXPECT_EQ(B().BoardShapes[0].type, stArc3);
}

TEST_F(EditorWindow, TextShapeAtTheFirstPress) {
  NewUndoSteps();
  Button("SBText");
  Click(-20, -10);
  EXPECT_TRUE(form_->Editor().Typing());
  image_->setFocus();
  QTest::keyClicks(image_, "R12");
  Click(50, 50);
  ASSERT_EQ(B().BoardShapes.size(), 1u);
  const TPShape& t = B().BoardShapes[0];
  EXPECT_EQ(t.type, stText);
  EXPECT_EQ(t.text, "R12");
  EXPECT_NEAR(t.points[0].x, -20, kPixel);
  EXPECT_EQ(NewUndoSteps(), 1);
}

// The caret blinks on from where the last text left it: the first text's first key shows it, and
// the next text, started with it shown, hides it at its first key. Before the first key or caret
// tick nothing of a text shows.
TEST_F(EditorWindow, CaretGoesOnFromWhereTheLastTextLeftIt) {
  // Whether the caret is on the picture: the caret tick (in a fresh drawing tick) toggles it, and
  // the pixels the tick changes are darker where it is drawn. Two ticks leave its phase as it was.
  auto caretShown = [&] {
    const QImage before = image_->Image().copy();
    Tick();
    form_->TextTimerTimer();
    const QImage after = image_->Image().copy();
    Tick();
    form_->TextTimerTimer();
    long darker = 0, changed = 0;
    for (int y = 0; y < before.height(); ++y)
      for (int x = 0; x < before.width(); ++x)
        if (before.pixel(x, y) != after.pixel(x, y)) {
          ++changed;
          darker += qGray(before.pixel(x, y)) < qGray(after.pixel(x, y)) ? 1 : -1;
        }
    EXPECT_GT(changed, 0) << "the tick toggles the caret";
    return darker > 0;
  };
  Button("SBText");
  image_->setFocus();
  struct Text {
    double x, y;
    bool caretAfterTheFirstKey;
  };
  for (const Text t : {Text{-20, -10, true}, Text{-20, 30, false}}) {
    SCOPED_TRACE(t.y);
    Move(t.x, t.y);
    Tick();
    const QImage idle = image_->Image().copy();
    Click(t.x, t.y);
    ASSERT_TRUE(form_->Editor().Typing());
    EXPECT_EQ(image_->Image(), idle) << "nothing drawn before the first key or caret tick";
    QTest::keyClicks(image_, "a");
    EXPECT_EQ(caretShown(), t.caretAfterTheFirstKey);
    QTest::keyClick(image_, Qt::Key_Return);
    ASSERT_FALSE(form_->Editor().Typing());
  }
}

TEST_F(EditorWindow, MovingAHandleResizesTheShape) {
  Button("SBRect");
  Drag(0, 0, 40, 20);
  Click(200, 200, Qt::RightButton);  // back to selecting
  Click(0, 10);                      // the left edge selects it
  ASSERT_TRUE(B().BoardShapes[0].selected);
  NewUndoSteps();
  Move(40, 20);  // the far corner's handle
  ASSERT_GE(form_->Editor().State().Hover.HoverShapeHandle, 1);
  Press(40, 20);
  Move(50, 25);
  Move(60, 30);
  Release(60, 30);
  EXPECT_NEAR(B().BoardShapes[0].points[1].x, 60, kPixel);
  EXPECT_NEAR(B().BoardShapes[0].points[1].y, 30, kPixel);
  EXPECT_NEAR(B().BoardShapes[0].points[0].x, 0, kPixel);
  EXPECT_EQ(NewUndoSteps(), 1);
}

// The labels' position mode: the pointer over a component's label shows a hand, and a drag from
// there moves the label, the component staying; with the mode off the pointer there shows no
// hand and a drag from there moves nothing.
TEST_F(EditorWindow, PositionModeDragsTheLabelUnderThePointer) {
  PickPattern();
  Click(0, 0);
  Click(200, 200, Qt::RightButton);
  form_->Action("N_NameText")->trigger();
  form_->Action("NF_Top")->trigger();  // the name above the part, round (0, -7)
  const TComponent& c = B().BoardComponents[0];
  struct Case {
    bool on;
    double x, y;    // where the label lies
    double dx, dy;  // the label's offset after the drag
  };
  for (const Case& k : {Case{true, 0, -7, 10, 5}, Case{false, 10, -12, 10, 5}}) {
    SCOPED_TRACE(k.on ? "the mode on" : "the mode off");
    form_->Action("NF_ChangePosition")->trigger();
    ASSERT_EQ(form_->Action("NF_ChangePosition")->isChecked(), k.on);
    Move(k.x + 0.5, k.y);
    Move(k.x, k.y);
    EXPECT_EQ(image_->cursor().shape() == Qt::PointingHandCursor, k.on) << "the hand";
    NewUndoSteps();
    Drag(k.x, k.y, k.x + 10, k.y - 5);
    EXPECT_NEAR(c.mainLabelDx, k.dx, kPixel);
    EXPECT_NEAR(c.mainLabelDy, k.dy, kPixel);
    EXPECT_EQ(std::pair(c.x, c.y), std::pair(0.0, 0.0)) << "the part stays";
    EXPECT_EQ(NewUndoSteps(), k.on ? 1 : 0);
    Move(k.x + 10.5, k.y - 5);
    Move(k.x + 10, k.y - 5);
    EXPECT_EQ(image_->cursor().shape() == Qt::PointingHandCursor, k.on) << "the label there";
  }
}

// A click on the board's outline, on an edge or on a vertex, that does not move the pointer
// leaves the outline as it was: no undo step, the board not marked changed. Dragged, the vertex
// put into the edge is one step, and Undo gives back the board as it was.
TEST_F(EditorWindow, AClickOnTheOutlineThatMovesNothingIsNoStep) {
  Button("SBRouteRegion");
  for (const auto& [x, y] : {std::pair{-80.0, -60.0}, {100.0, -60.0}, {100.0, 60.0}, {-80.0, 60.0}})
    Click(x, y);
  Click(-79, -59);
  Click(150, -100, Qt::RightButton);
  ASSERT_EQ(B().BoardOutline.vertices.size(), 4u);
  const std::string before = SavedAs(folder_ / "outline.tvq");
  P().SetBoardModified(false);
  NewUndoSteps();
  for (const auto& [x, y] : {std::pair{10.0, -60.0}, {100.0, 0.0}, {100.0, 60.0}}) {
    SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
    Move(x + 0.5, y);
    Click(x, y);
    EXPECT_EQ(NewUndoSteps(), 0);
    EXPECT_FALSE(P().BoardModified());
    EXPECT_EQ(B().BoardOutline.vertices.size(), 4u);
  }
  Move(10.5, -60);
  Drag(10, -60, 10, -80);
  EXPECT_EQ(NewUndoSteps(), 1);
  EXPECT_TRUE(P().BoardModified());
  EXPECT_EQ(B().BoardOutline.vertices.size(), 5u);
  form_->Action("N_Undo")->trigger();
  EXPECT_TRUE(SavedAs(folder_ / "undone.tvq") == before);
}

TEST_F(EditorWindow, MeterShowsTheDistanceAndLeavesNoStep) {
  NewUndoSteps();
  Button("SBSize");
  Press(0, 0);
  Move(30, 40);
  EXPECT_EQ(Status(), "Расстояние: 0.66 in");
  Release(30, 40);
  EXPECT_EQ(form_->Editor().Tools().Top(), form_->Editor().Tools().Current()) << "the meter ends";
  EXPECT_EQ(NewUndoSteps(), 0);
}

TEST_F(EditorWindow, ZoomToArea) {
  const double before = P().View.MainView.Scale;
  Button("SBZoomArea");
  ASSERT_TRUE(form_->Editor().ZoomAreaArmed());
  Drag(-10, -10, -5, -5);  // 5 units: too small, the frame stays
  EXPECT_TRUE(form_->Editor().ZoomAreaArmed());
  Release(40, 30);
  EXPECT_FALSE(form_->Editor().ZoomAreaArmed());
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
  ASSERT_TRUE(SelectToolShown(*form_));
  const std::string label = B().BoardComponents[0].refDes;

  Click(0, 0.5, Qt::RightButton);
  ASSERT_TRUE(Menu(TContextMenu::Component)->isVisible());
  EXPECT_EQ(Item(TContextMenu::Component, "PName")->text().toStdString(), label);
  EXPECT_TRUE(Item(TContextMenu::Component, "PContParameters")->isVisible());
  EXPECT_FALSE(Item(TContextMenu::Component, "PGroup")->isVisible());
  EXPECT_TRUE(B().BoardComponents[0].selected);
  EXPECT_EQ(form_->Editor().State().Popup.PopupComponent, 0);
  Close();

  form_->Editor().State().Popup.PopupPad = 1;
  form_->ShowContextMenu(TContextMenu::Pad);
  ASSERT_TRUE(Menu(TContextMenu::Pad)->isVisible());
  EXPECT_EQ(form_->Editor().State().Popup.PopupPad, 1);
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
  EXPECT_EQ(form_->Editor().State().Popup.PopupShape, 0);
  Close();
}

// A right click on each kind of object shows that object's menu with the items its kind has:
// a mounting hole's menu has no pad parameters, a free pad answers with the pad's menu, a text
// has its font item, and the group items follow what the selection can become.
TEST_F(PopupWindow, EachKindOfObjectShowsItsOwnItems) {
  Button("SBHole");
  Click(0, 60);
  Button("SBPad");
  Click(60, 60);
  Button("SBText");
  Click(-60, 60);
  image_->setFocus();
  QTest::keyClicks(image_, "Tx");
  QTest::keyClick(image_, Qt::Key_Return);
  Click(200, 200, Qt::RightButton);
  Close();
  ASSERT_EQ(LiveComponents(), 2);
  ASSERT_EQ(B().BoardShapes.size(), 1u);
  const TPShape& text = B().BoardShapes[0];
  const double tx = (text.points[0].x + text.points[1].x) / 2;
  const double ty = (text.points[0].y + text.points[1].y) / 2;

  struct Case {
    const char* what;
    double x, y;
    TContextMenu menu;
    std::vector<std::pair<const char*, bool>> shown;  // item, visible
    const char* caption;                               // of the first item, or null
  };
  const Case cases[] = {
      {"mounting hole", 0, 60, TContextMenu::Component,
       {{"PContParameters", false}, {"PProperties", true}, {"PGroup", false}}, "HOLE1"},
      {"free pad", 60, 60, TContextMenu::Pad,
       {{"PCAdd", false}, {"PCDel", false}, {"PCProperties", true}}, nullptr},
      {"text, alone", tx, ty, TContextMenu::Shape,
       {{"PSFont", true}, {"PSGroup", false}, {"PSUngroup", false}}, "Tx"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Click(200, 200, Qt::RightButton);  // nothing under the pointer: nothing stays selected
    Close();
    Move(k.x + 0.5, k.y);
    Click(k.x, k.y, Qt::RightButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Menu(k.menu)->isVisible());
    for (const auto& [item, visible] : k.shown) {
      QAction* a = Item(k.menu, item);
      ASSERT_NE(a, nullptr) << item;
      EXPECT_EQ(a->isVisible(), visible) << item;
    }
    if (k.caption != nullptr)
      EXPECT_EQ(Menu(k.menu)->actions().front()->text().toStdString(), k.caption);
    Close();
  }

  // The hole chosen, then a right click on the text: two objects, which can be grouped.
  Click(200, 200, Qt::RightButton);
  Close();
  Click(0, 60);
  Move(tx + 0.5, ty);
  Click(tx, ty, Qt::RightButton);
  QCoreApplication::processEvents();
  ASSERT_TRUE(Menu(TContextMenu::Shape)->isVisible());
  EXPECT_TRUE(Item(TContextMenu::Shape, "PSGroup")->isVisible());
  EXPECT_FALSE(Item(TContextMenu::Shape, "PSUngroup")->isVisible());
  NewUndoSteps();
  Item(TContextMenu::Shape, "PSGroup")->trigger();
  Close();
  EXPECT_EQ(NewUndoSteps(), 1);
  Move(0.5, 60);
  Click(0, 60, Qt::RightButton);
  QCoreApplication::processEvents();
  ASSERT_TRUE(Menu(TContextMenu::Component)->isVisible());
  EXPECT_FALSE(Item(TContextMenu::Component, "PGroup")->isVisible());
  EXPECT_TRUE(Item(TContextMenu::Component, "PUngroup")->isVisible());
  EXPECT_TRUE(B().BoardShapes[0].selected) << "the group's member is taken with it";
  Close();
}

// "Добавить в сеть" > "Выбрать визуально" of a pad's menu hangs a connection line on the pointer
// from that pad; a click on another pad makes the connection, one undo step.
TEST_F(PopupWindow, PadMenuDrawsAConnectionToThePadClickedNext) {
  PickPattern();
  for (const double x : {0.0, 60.0, 120.0}) Click(x, 0);
  Click(150, -100, Qt::RightButton);
  Close();
  Drag(5, 0, 55, 0);  // a first connection, so that pads have nets
  ASSERT_EQ(B().BoardConnections.size(), 1u);
  Move(65, 0);
  Click(65, 0, Qt::RightButton);
  // The menu's showing reaches the window before a user can choose an item.
  QCoreApplication::processEvents();
  ASSERT_TRUE(Menu(TContextMenu::Pad)->isVisible());
  EXPECT_TRUE(Item(TContextMenu::Pad, "PCAdd")->isVisible());
  NewUndoSteps();
  Item(TContextMenu::Pad, "PCOwner")->trigger();
  Close();
  ASSERT_TRUE(LineToThePointerFrom(65, 0));
  Move(90, 20);
  Click(115, 0);
  EXPECT_FALSE(SomethingFollowsThePointer());
  ASSERT_EQ(B().BoardConnections.size(), 2u);
  const TConnection& k = B().BoardConnections[1];
  EXPECT_TRUE(k.alive);
  EXPECT_EQ(std::tuple(k.componentA, k.padA, k.componentB, k.padB), std::tuple(1, 2, 2, 1));
  EXPECT_EQ(NewUndoSteps(), 1);
}

// A connection line drawn again between two pads it already joins opens the connection's menu:
// "Закрыть" changes nothing, "Удалить связь" takes the connection and the pads' net away in one
// undo step, which Undo gives back.
TEST_F(PopupWindow, ConnectionMenuClosesOrDeletesTheConnection) {
  PickPattern();
  for (const double x : {0.0, 60.0}) Click(x, 0);
  Click(150, -100, Qt::RightButton);
  Close();
  Drag(5, 0, 55, 0);
  ASSERT_EQ(B().BoardConnections.size(), 1u);
  const auto padNet = [&] { return B().BoardComponents[0].pads[2].net; };
  ASSERT_GE(padNet(), 0);
  for (const char* item : {"NT_Cancel", "NT_DeleteTrace"}) {
    SCOPED_TRACE(item);
    NewUndoSteps();
    Move(40, 0);  // a move the window sees after the menu closed
    Drag(55, 0, 5, 0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Menu(TContextMenu::Connection)->isVisible());
    EXPECT_EQ(B().BoardConnections.size(), 1u) << "no second connection";
    Item(TContextMenu::Connection, item)->trigger();
    Close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(SomethingFollowsThePointer());
  }
  EXPECT_FALSE(B().BoardConnections[0].alive);
  EXPECT_LT(padNet(), 0);
  EXPECT_EQ(NewUndoSteps(), 1);
  form_->Action("N_Undo")->trigger();
  EXPECT_TRUE(B().BoardConnections[0].alive);
  EXPECT_GE(padNet(), 0);
}

// Вид > "Зеркальное отражение" mirrors the pattern drawn in the library list as it mirrors the
// board: the picture of the chosen pattern (its name aside, which stays readable) is the plain
// one turned left for right about the list's middle.
TEST_F(PopupWindow, TheMirrorViewMirrorsThePatternInTheLibraryList) {
  PickPattern();
  auto* grid = form_->findChild<TPatternGrid*>("DrawGrid1");
  ASSERT_NE(grid, nullptr);
  auto* panel = form_->findChild<TLibraryPanelWidget*>("Libraries");
  ASSERT_NE(panel, nullptr);
  common::TLibrary& lib = panel->Model.CurrentLibrary;
  ASSERT_GE(lib.selected, 0);
  // One pad moved off the middle, so that the mirror shows.
  lib.patterns[static_cast<std::size_t>(lib.selected)].pads[2].x = 2.0;
  const auto picture = [&](bool mirror) {
    if (P().View.Options.Mirror != mirror) form_->Action("N_Invert")->trigger();
    grid->viewport()->update();
    QCoreApplication::processEvents();
    return grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  const QImage plain = picture(false);
  const QImage mirrored = picture(true);
  form_->Action("N_Invert")->trigger();
  ASSERT_EQ(plain.size(), mirrored.size());
  // The preview band of the chosen (first) row: above its name.
  const int width = plain.width();
  int drawn = 0, unmatched = 0;
  for (int y = 0; y < kSelectedPatternRowHeight - 24; ++y)
    for (int x = 1; x + 1 < width; ++x) {
      if (plain.pixel(x, y) == plain.pixel(0, y)) continue;
      ++drawn;
      bool found = false;
      for (int dx = -1; dx <= 1 && !found; ++dx) {
        const int at = width - x + dx;
        found = at >= 0 && at < width && mirrored.pixel(at, y) == plain.pixel(x, y);
      }
      unmatched += found ? 0 : 1;
    }
  ASSERT_GT(drawn, 20);
  EXPECT_LT(unmatched, drawn / 20) << drawn;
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
  form_->Editor().State().Popup.PopupTable = 0;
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
  EXPECT_EQ(form_->Editor().State().Popup.PopupTable, -1);
  EXPECT_EQ(NewUndoSteps(), 1);

  TPlane plane;
  plane.alive = true;
  plane.poured = false;
  B().BoardPlanes.push_back(plane);
  form_->Editor().State().Popup.PopupPlane = 0;
  form_->ShowContextMenu(TContextMenu::Pour);
  ASSERT_TRUE(Menu(TContextMenu::Pour)->isVisible());
  EXPECT_FALSE(Item(TContextMenu::Pour, "PPSPoured")->isChecked());
  EXPECT_TRUE(Item(TContextMenu::Pour, "PPSUnpoured")->isChecked());
  Close();
  Item(TContextMenu::Pour, "PPSUnpoured")->trigger();
  EXPECT_EQ(NewUndoSteps(), 0) << "an unfilled pour stays as it was";
}

// A column or row the table menu adds never takes the table past what the board file holds:
// refused with the file's message, no undo step, and the board still writes.
TEST_F(PopupWindow, TheTableMenuKeepsTheTableWithinWhatTheFileHolds) {
  TPTable t;
  t.alive = true;
  t.name = "T1";
  t.columnWidths = {20.0, 5000.0};
  t.rowHeights = {10.0, 5000.0};
  t.defaultColumnWidth = t.defaultRowHeight = 11000.0;  // sizes a file holds, as one may bring
  t.cells.assign(2, std::vector<sheets::TSField>(2));
  UpdateTableFrame(t);
  B().BoardTables.push_back(t);
  for (const char* item : {"PTAddColumn", "PTAddRow"}) {
    SCOPED_TRACE(item);
    std::vector<std::string> told;
    platform::ScopedDialogHook hook([&told](const platform::DialogRequest& r) {
      told.push_back(r.text);
      return platform::DialogAnswer{platform::MsgResult::Ok, {}};
    });
    form_->Editor().State().Popup.PopupTable = 0;
    form_->ShowContextMenu(TContextMenu::Table);
    Close();
    NewUndoSteps();
    Item(TContextMenu::Table, item)->trigger();
    EXPECT_EQ(B().BoardTables[0].columnWidths, t.columnWidths);
    EXPECT_EQ(B().BoardTables[0].rowHeights, t.rowHeights);
    EXPECT_EQ(NewUndoSteps(), 0);
    EXPECT_EQ(told, std::vector<std::string>{P().Message(139)});
    TBoard board;
    SnapshotBoard(board, B());
    EXPECT_NO_THROW(WriteBoardFile(board, folder_ / "table.tvq", BoardFileSide{}));
  }
}

// ---- Menu items and buttons that arm tools or open windows ----

// Acts on the modal window once it has been up for a while (the drawing timer runs inside its
// event loop, so the wait is longer than one tick); the title of what came up is kept. The wait
// counts from the window coming up, not from the watch: the pointer's moves before the press that
// opens it run the event loop too, and on a loaded machine a timer counted from the watch could
// go off there, with no window up yet, and leave the window waiting for an answer.
class ModalWatch {
 public:
  explicit ModalWatch(std::function<void(QWidget*)> act = nullptr) : act_(std::move(act)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Look(); });
    poll_.start(10);
  }
  std::string Title;

 private:
  void Look() {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) {
      up_.invalidate();
      return;
    }
    if (!up_.isValid()) up_.start();
    if (up_.elapsed() < 150) return;
    poll_.stop();
    Title = w->windowTitle().toStdString();
    if (act_) act_(w);
    if (w->isVisible()) w->close();
  }
  std::function<void(QWidget*)> act_;
  QTimer poll_;
  QElapsedTimer up_;
};

TEST_F(EditorWindow, MenuItemsArmTheToolOfTheirButton) {
  const std::pair<const char*, const char*> items[] = {
      {"N_PlacePad", "SBPad"},     {"N_PlaceHole", "SBHole"},     {"N_Plane", "SBPlane"},
      {"N_Table", "SBTable"},      {"N_Image", "SBImage"},        {"NF_Line", "SBLine"},
      {"NF_Arc", "SBArc"},         {"NF_Rect", "SBRect"},         {"NF_FillRect", "SBFillRect"},
      {"NF_Ellipse", "SBEllipse"}, {"NF_FillEllipse", "SBFillEllipse"},
      {"NF_Polyline", "SBPolyline"}, {"NF_Polygon", "SBPolygon"}, {"N_Text", "SBText"},
      {"N_HandTrace", "SBHandTrace"}, {"N_EditLine", "SBEditLine"},
      {"N_EditPoint", "SBEditPoint"}, {"N_Size", "SBSize"},     {"N_Border", "SBRouteRegion"}};
  for (const auto& [item, button] : items) {
    SCOPED_TRACE(item);
    QAction* a = form_->Action(item);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    EXPECT_TRUE(form_->findChild<QToolButton*>(button)->isChecked());
    const Qt::CursorShape pointer = image_->cursor().shape();
    EXPECT_TRUE(ToolShown(*form_, button, pointer));
    // The same tool as the button's: the button itself changes nothing that shows.
    Click(200, 200, Qt::RightButton);
    ASSERT_TRUE(SelectToolShown(*form_));
    Button(button);
    EXPECT_TRUE(ToolShown(*form_, button, pointer));
  }
}

// The picture tool on a file it cannot read: no shape, and the user is told which file was
// refused and why; a good picture is taken.
TEST_F(EditorWindow, APictureThatCannotBeReadIsRefusedWithItsFileAndWhy) {
  platform::Bitmap dot;
  dot.width = dot.height = 2;
  dot.pixels.assign(4, 0x0000FF);
  ASSERT_TRUE(platform::WriteBmpFile(folder_ / "good.bmp", dot));
  const std::string jpegHead("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
  const std::string notAPicture = "Файл не является изображением BMP или JPEG либо поврежден";
  struct Case {
    const char* name;
    const char* file;
    std::string content;
    std::string why;  // empty: taken
  };
  const std::vector<Case> cases = {
      {"a text file named .jpg", "text.jpg", "just some text", notAPicture},
      {"a JPEG cut after its header", "cut.jpg", jpegHead, notAPicture},
      {"a good bitmap", "good.bmp", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = folder_ / c.file;
    if (!c.why.empty()) std::ofstream(file, std::ios::binary) << c.content;
    std::vector<std::string> told;
    platform::ScopedDialogHook hook([&told](const platform::DialogRequest& r) {
      told.push_back(r.text);
      return platform::DialogAnswer{platform::MsgResult::Ok, {}};
    });
    // The open dialog answered with the file as soon as it is up.
    const auto answer = vqtest::WatchModal<QFileDialog>([&file](QFileDialog* d) {
      d->selectFile(QString::fromStdString(file.string()));
      QMetaObject::invokeMethod(d, "accept");
    });
    auto live = [this] {
      return std::count_if(B().BoardShapes.begin(), B().BoardShapes.end(),
                           [](const TPShape& s) { return s.alive; });
    };
    const auto shapes = live();
    form_->Action("N_Image")->trigger();
    Drag(-40, -40, 40, 20);
    answer->stop();
    if (c.why.empty()) {
      EXPECT_TRUE(told.empty());
      EXPECT_EQ(live(), shapes + 1);
    } else {
      EXPECT_EQ(told, std::vector<std::string>{"Не удалось открыть изображение\n" + file.string() + "\n" + c.why});
      EXPECT_EQ(live(), shapes);
    }
    Click(300, 300, Qt::RightButton);
  }
}

TEST_F(EditorWindow, MenuItemsAndButtonsOpenTheirWindows) {
  PickPattern();
  Click(0, 0);  // a component, so that the net table has a board to show
  const std::pair<const char*, const char*> items[] = {
      {"N_InsertEl", "Вставка компонента"}, {"SBElement", "Вставка компонента"},
      {"N_Searchlib", "Поиск корпусов"},    {"N_PlaceParam", "Параметры установки"},
      {"N_LineWidth", "Ширина линий"},      {"N_TraceTable", "Таблица связей"},
      {"LayerProp", "Свойства слоев"},      {"N42", "Межслойные переходы"}};
  for (const auto& [name, title] : items) {
    SCOPED_TRACE(name);
    ModalWatch watch;
    if (QAction* a = form_->Action(name)) {
      ASSERT_TRUE(a->isEnabled());
      a->trigger();
    } else {
      auto* b = form_->findChild<QToolButton*>(name);
      ASSERT_NE(b, nullptr);
      ASSERT_TRUE(b->isEnabled());
      b->click();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(watch.Title, title);
  }
}

TEST_F(EditorWindow, PatternSearchTakesSizesInTheDisplayUnit) {
  std::string unit;
  ModalWatch watch([&unit](QWidget* w) {
    if (auto* label = w->findChild<QLabel*>("Label2")) unit = label->text().toStdString();
  });
  form_->Action("N_Searchlib")->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(watch.Title, "Поиск корпусов");
  EXPECT_EQ(unit, P().Settings.UnitLabel);
}

TEST_F(EditorWindow, PatternHandedOverByAWindowIsPlacedUntilTheListIsChosen) {
  common::TComRecord other = TwoPads();
  other.name = "C0805";
  form_->PlacePatternFromWindow(other, true);
  ASSERT_TRUE(PlacingShown(0, -60));
  EXPECT_TRUE(form_->Editor().Placement.FromSearch);
  Click(0, 0);
  ASSERT_EQ(LiveComponents(), 1);
  EXPECT_EQ(B().BoardComponents[0].patternName, "C0805");

  PickPattern();  // the list's pattern takes over again
  EXPECT_FALSE(form_->Editor().Placement.FromSearch);
  Click(60, 0);
  ASSERT_EQ(LiveComponents(), 2);
  EXPECT_EQ(B().BoardComponents[1].patternName, "R");
}

TEST_F(EditorWindow, TableToolAsksForTheTableAtThePress) {
  Button("SBTable");
  NewUndoSteps();
  ModalWatch watch([](QWidget* w) {
    if (auto* ok = w->findChild<QPushButton*>("Button1")) ok->click();
  });
  Click(20, 20);
  EXPECT_EQ(watch.Title, "Создание таблицы");
  ASSERT_EQ(B().BoardTables.size(), 1u);
  EXPECT_TRUE(B().BoardTables[0].alive);
  EXPECT_EQ(NewUndoSteps(), 1);
}

TEST_F(EditorWindow, CancelledPourOutlineLeavesNoUndoStep) {
  Button("SBPlane");
  NewUndoSteps();
  Click(0, 0);
  Click(60, 0);
  Click(60, 60);
  ModalWatch watch;  // closes the pour window: Cancel
  Click(1, 1);
  EXPECT_EQ(watch.Title, "Создание заливки");
  EXPECT_TRUE(B().BoardPlanes.empty() || !B().BoardPlanes[0].alive);
  EXPECT_EQ(NewUndoSteps(), 0);
  EXPECT_FALSE(SomethingFollowsThePointer()) << "no outline entered";
}

// Another tool button gives up the outline under way: the board keeps its outline, no step is
// recorded, and the next press starts a new one there.
TEST_F(EditorWindow, ToolButtonGivesUpTheOutlineUnderWay) {
  const TBoardMatrix before = B().BoardOutline;
  Button("SBRouteRegion");
  NewUndoSteps();
  Click(0, 0);
  Click(60, 0);
  ASSERT_TRUE(LineToThePointerFrom(60, 0)) << "the outline being entered";
  Button("SBLine");
  EXPECT_FALSE(SomethingFollowsThePointer());
  Button("SBRouteRegion");
  Click(40, 40);
  EXPECT_TRUE(LineToThePointerFrom(40, 40)) << "a new outline from there";
  EXPECT_FALSE(LineToThePointerFrom(0, 0)) << "no closing line to the old one's first point";
  EXPECT_EQ(B().BoardOutline.vertices.size(), before.vertices.size());
  EXPECT_EQ(NewUndoSteps(), 0);
}

// Every tool button shows a drawn picture; the wheel over the drawing area scrolls, and with Ctrl
// zooms about the pointer.
TEST_F(EditorWindow, ToolButtonsShowDrawnIconsAndTheWheelScrollsAndZooms) {
  EXPECT_EQ(vqtest::ToolButtonsWithoutIcons(form_.get()), std::vector<std::string>{});
  const TView& v = P().View.MainView;
  vqtest::ExpectWheelScrollsAndZooms(
      image_, form_->findChild<QScrollBar*>("ScrollBar1"), form_->findChild<QScrollBar*>("ScrollBar2"),
      [&] { return v.Scale; },
      [&](QPoint p) {
        return QPointF((p.x() - v.Width / 2.0) / v.Scale + v.OriginX,
                       (p.y() - v.Height / 2.0) / v.Scale + v.OriginY);
      });
}

using vqtest::CloseStrayDialogs;

// A text's box on the main view's canvas, as the text is drawn: its font at
// round(size x scale / 1.2), the pixels divided by the scale.
TDPoint DrawnTextSize(const TPShape& t, const TView& v) {
  platform::Canvas& c = *v.Canvas;
  c.font.name = t.fontName;
  c.font.style = t.fontStyle;
  c.font.size = std::max(common::RoundInt(t.fontSize * v.Scale / 1.2), 1);
  return {c.TextWidth(t.text) / v.Scale, c.TextHeight(t.text) / v.Scale};
}

// A text renamed or given another font from its context menu gets the box it is drawn in, as a
// text typed with the text button does, so that a click on its last letters still hits it.
TEST_F(EditorWindow, TextChangedFromItsMenuIsMeasuredAsItIsDrawn) {
  struct Case {
    const char* item;
    const char* typed;  // typed with the text button
    const char* answer;  // the input box's answer (PSName)
    int size;            // the font dialog's answer (PSFont)
  };
  const Case cases[] = {{"PSName", "Hello world", "Hello world!", 0},
                        {"PSFont", "Hello world", nullptr, 14}};
  form_->FontDialog = [&](std::string&, int& size, common::TColor&) {
    size = 14;
    return true;
  };
  const CloseStrayDialogs stray;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.item);
    Click(200, 200, Qt::RightButton);  // back to selecting
    Button("SBText");
    Click(-20, -10);
    image_->setFocus();
    QTest::keyClicks(image_, k.typed);
    Click(50, 50);
    const int slot = static_cast<int>(B().BoardShapes.size()) - 1;
    ASSERT_GE(slot, 0);
    ASSERT_EQ(B().BoardShapes[static_cast<std::size_t>(slot)].text, k.typed);
    {
      const TPShape& t = B().BoardShapes[static_cast<std::size_t>(slot)];
      const TDPoint typed = DrawnTextSize(t, P().View.MainView);
      EXPECT_NEAR(t.points[1].x - t.points[0].x, typed.x, 1e-9) << "the text button";
    }
    vqtest::ScriptedDialogs boxes;
    if (k.answer != nullptr) boxes.inputs = {k.answer};
    form_->Editor().State().Popup.PopupShape = slot;
    form_->PopupMenu(TContextMenu::Shape)->findChild<QAction*>(k.item)->trigger();
    const TPShape& t = B().BoardShapes[static_cast<std::size_t>(slot)];
    if (k.answer != nullptr) EXPECT_EQ(t.text, k.answer);
    if (k.size != 0) EXPECT_EQ(t.fontSize, k.size);
    const TDPoint want = DrawnTextSize(t, P().View.MainView);
    const double pixel = 1.0 / P().View.MainView.Scale;
    EXPECT_NEAR(t.points[1].x - t.points[0].x, want.x, pixel);
    EXPECT_NEAR(t.points[1].y - t.points[0].y, want.y, pixel);
  }
}

// A text's handle dragged and let go: the box is measured again as the text is drawn, from the
// corner that stayed, at whatever zoom the drag ends.
TEST_F(EditorWindow, TextHandleDraggedKeepsTheBoxTheTextIsDrawnIn) {
  Button("SBText");
  Click(-20, -10);
  image_->setFocus();
  QTest::keyClicks(image_, "Hello world");
  QTest::keyClick(image_, Qt::Key_Return);
  Click(200, 200, Qt::RightButton);  // back to selecting
  ASSERT_EQ(B().BoardShapes.size(), 1u);
  Click(-19, -9);  // selects it
  ASSERT_TRUE(B().BoardShapes[0].selected);
  const TDPoint corner = B().BoardShapes[0].points[1];
  Move(corner.x, corner.y);
  ASSERT_GE(form_->Editor().State().Hover.HoverShapeHandle, 1);
  NewUndoSteps();
  Press(corner.x, corner.y);
  Move(corner.x + 10, corner.y + 5);
  Move(corner.x + 20, corner.y + 10);
  Release(corner.x + 20, corner.y + 10);
  const TPShape& t = B().BoardShapes[0];
  const TDPoint want = DrawnTextSize(t, P().View.MainView);
  const double pixel = 1.0 / P().View.MainView.Scale;
  EXPECT_NEAR(t.points[0].x, -20, kPixel) << "the corner that stayed";
  EXPECT_NEAR(t.points[1].x - t.points[0].x, want.x, pixel);
  EXPECT_NEAR(t.points[1].y - t.points[0].y, want.y, pixel);
  EXPECT_EQ(NewUndoSteps(), 1);
}

// The font dialog of a text's menu and of the drawing settings starts with the colour and
// stores the colour chosen; a text typed afterwards takes the settings' colour.
TEST_F(EditorWindow, FontDialogsOfTextsCarryTheColour) {
  const common::TColor red = common::RGB(200, 0, 0), blue = common::RGB(0, 0, 200);
  Button("SBText");
  Click(-20, -10);
  image_->setFocus();
  QTest::keyClicks(image_, "A1");
  Click(50, 50);
  ASSERT_EQ(B().BoardShapes.size(), 1u);
  B().BoardShapes[0].textColor = blue;
  common::TColor preset = 0;
  form_->FontDialog = [&](std::string& name, int& size, common::TColor& colour) {
    preset = colour;
    name = "DejaVu Serif";
    size = 12;
    colour = red;
    return true;
  };
  const CloseStrayDialogs stray;
  form_->Editor().State().Popup.PopupShape = 0;
  form_->PopupMenu(TContextMenu::Shape)->findChild<QAction*>("PSFont")->trigger();
  EXPECT_EQ(preset, blue);
  EXPECT_EQ(B().BoardShapes[0].fontName, "DejaVu Serif");
  EXPECT_EQ(B().BoardShapes[0].fontSize, 12);
  EXPECT_EQ(B().BoardShapes[0].textColor, red);

  // Objects > drawing settings > "Шрифт...".
  P().Settings.TextColor = blue;
  preset = 0;
  form_->Action("N_FontSize")->trigger();
  EXPECT_EQ(preset, blue);
  EXPECT_EQ(P().Settings.TextColor, red);
  EXPECT_EQ(P().Settings.TextFontSize, 12);
  Click(200, 200, Qt::RightButton);
  Button("SBText");
  Click(-20, 40);
  image_->setFocus();
  QTest::keyClicks(image_, "B2");
  Click(50, 100);
  ASSERT_GE(B().BoardShapes.size(), 2u);
  EXPECT_EQ(B().BoardShapes[1].textColor, red);
}

// A text typed on the keyboard takes the drawing settings' font, size, style and colour whether
// Enter or a second press ends it, and its caret shows it in that font while it is typed.
TEST_F(EditorWindow, TypedTextTakesTheSettingsFontWhicheverWayItEnds) {
  const common::TColor red = common::RGB(200, 0, 0);
  P().Settings.TextColor = red;
  P().Settings.TextFontSize = 14;
  P().Settings.TextFontName = "DejaVu Serif";
  P().Settings.TextFontStyle = 1;
  for (bool enter : {true, false}) {
    SCOPED_TRACE(enter ? "Enter" : "a second press");
    Click(200, 200, Qt::RightButton);
    Button("SBText");
    Click(-20, -10 + (enter ? 0 : 40));
    image_->setFocus();
    QTest::keyClicks(image_, "Ab");
    const QImage& typing = image_->Image();
    bool redShown = false;
    for (int y = 0; y < typing.height() && !redShown; ++y)
      for (int x = 0; x < typing.width() && !redShown; ++x)
        redShown = typing.pixelColor(x, y) == QColor(200, 0, 0);
    EXPECT_TRUE(redShown) << "the text is shown in its colour while typed";
    if (enter)
      QTest::keyClick(image_, Qt::Key_Return);
    else
      Click(50, 50);
    ASSERT_FALSE(B().BoardShapes.empty());
    const TPShape& t = B().BoardShapes.back();
    EXPECT_EQ(t.text, "Ab");
    EXPECT_EQ(t.textColor, red);
    EXPECT_EQ(t.fontSize, 14);
    EXPECT_EQ(t.fontName, "DejaVu Serif");
    EXPECT_EQ(t.fontStyle, 1);
  }
}

// An undo while a text is typed (Ctrl+Z, or the Edit menu's command) gives the text up, which was
// no edit yet, and takes back the board's last step: the keys after it type nothing, and a redo
// brings the step back, which no text of the keys took away.
TEST_F(EditorWindow, UndoWhileTypingGivesTheTextUpAndTakesTheLastStepBack) {
  for (bool key : {true, false}) {
    SCOPED_TRACE(key ? "Ctrl+Z" : "the Edit menu");
    const std::string before = key ? "Ab" : "Xy", after = key ? "c" : "z";
    Click(200, 200, Qt::RightButton);
    Button("SBPad");  // a step for the undo to take back
    Click(60, 60);
    const int pads = LiveComponents();
    Button("SBText");
    Click(-20, -10);
    image_->setFocus();
    QTest::keyClicks(image_, QString::fromStdString(before));
    if (key)
      QTest::keyClick(image_, Qt::Key_Z, Qt::ControlModifier);
    else
      form_->Action("N_Undo")->trigger();
    EXPECT_EQ(LiveComponents(), pads - 1) << "the undo took the pad back";
    EXPECT_FALSE(form_->Editor().Typing());
    NewUndoSteps();
    QTest::keyClicks(image_, QString::fromStdString(after));
    QTest::keyClick(image_, Qt::Key_Return);
    EXPECT_EQ(NewUndoSteps(), 0) << "the keys after it make nothing";
    for (const TPShape& t : B().BoardShapes) EXPECT_FALSE(t.alive && t.type == stText);
    form_->Action("N_Redo")->trigger();
    EXPECT_EQ(LiveComponents(), pads) << "the redo brings the pad back";
  }
}

// A connection dragged from a pad hides the outline and the grid, until the pointer comes near
// the edge and the view scrolls by itself: then both are drawn again.
TEST_F(EditorWindow, OutlineAndGridComeBackWhileADragFromAPadScrolls) {
  PickPattern();
  Click(0, 0);
  Click(200, 200, Qt::RightButton);  // ends the placing tool
  InitBoardOutline(B().BoardOutline);
  for (TDPoint v : {TDPoint{-150, -150}, TDPoint{150, -150}, TDPoint{150, 150}, TDPoint{-150, 150}})
    AddOutlineVertex(B().BoardOutline, v.x, v.y);
  B().BoardOutline.present = true;
  UpdateOutlineBounds(B().BoardOutline);
  P().View.BoardGrid.Enabled = true;
  P().View.BoardGrid.Step = 5;
  P().Settings.N_Grid = true;
  // What the picture shows in a patch of the board away from the component.
  auto seen = [&] {
    P().View.Flags.RedrawNeeded = true;
    Tick();
    const QImage& image = image_->Image();
    const QPoint at = Px(60, 60);
    bool outline = false, grid = false;
    for (int y = at.y(); y < at.y() + 30; ++y)
      for (int x = at.x(); x < at.x() + 30; ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c == QColor(240, 240, 240)) outline = true;
        else if (c != QColor(Qt::white)) grid = true;
      }
    return std::pair{outline, grid};
  };
  EXPECT_EQ(seen(), std::pair(true, true));
  Drag(5, 0, 30, 30);
  ASSERT_TRUE(LineToThePointerFrom(5, 0));
  EXPECT_EQ(seen(), std::pair(false, false)) << "hidden while the line is drawn";
  QTest::mouseMove(image_, QPoint(3, image_->height() / 2));
  ASSERT_EQ(form_->Editor().State().ScrollDirection, 0);
  EXPECT_EQ(seen(), std::pair(true, true)) << "drawn while the view scrolls";
}

// The preview stays on top: the print dialog of its print button is its child, over it and
// active.
TEST_F(EditorWindow, PrintDialogOfThePreviewComesUpOverIt) {
  form_->findChild<QAction*>("N_Preview")->trigger();
  auto* preview = form_->findChild<QWidget*>("TForm23");
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(preview->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
  EXPECT_EQ(vqtest::ToolButtonsWithoutIcons(preview), std::vector<std::string>{});
  const vqtest::DialogOnTop d = vqtest::OpenOver(preview, [&] {
    QTest::mouseClick(preview->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  });
  EXPECT_EQ(d, vqtest::OnTopAndActive("QPrintDialog"));
  preview->close();
}

// Printing from the preview to a file, before any print from the main window: the file's page
// is the sheet's A3 across, and the sheet keeps its size.
TEST_F(EditorWindow, PrintingFromThePreviewToAFileGivesTheSheetsPage) {
  sheets::TPageRec& page = form_->Sheets()->Host.CurrentPage();
  page.sheetWidth = 1260;
  page.sheetHeight = 891;
  QPrinter& printer = form_->Sheets()->Host.PrinterDevice();
  const std::filesystem::path pdf = folder_ / "from preview.pdf";
  form_->findChild<QAction*>("N_Preview")->trigger();
  auto* preview = form_->findChild<TForm23*>("TForm23");
  ASSERT_NE(preview, nullptr);
  QMetaObject::invokeMethod(preview->V_Timer, "timeout");
  ASSERT_TRUE(preview->Ready());
  EXPECT_NEAR(page.sheetWidth, 1260, 1.5) << "shown";
  EXPECT_NEAR(page.sheetHeight, 891, 1.5) << "shown";
  // The print dialog, told to print to a file, is confirmed.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  QTimer confirm;
  confirm.setInterval(10);
  QObject::connect(&confirm, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      confirm.stop();
      dialog->accept();
    }
  });
  confirm.start();
  QTest::mouseClick(preview->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string info = vqtest::RunCommand("pdfinfo '" + pdf.string() + "' 2>&1");
  double w = 0.0, h = 0.0;
  const auto at = info.find("Page size:");
  ASSERT_NE(at, std::string::npos) << info;
  ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h), 2) << info;
  EXPECT_NEAR(w, 1190.55, 2.0) << info;  // A3 across, in points
  EXPECT_NEAR(h, 841.89, 2.0) << info;
  EXPECT_NEAR(page.sheetWidth, 1260, 1.5) << "printed";
  EXPECT_NEAR(page.sheetHeight, 891, 1.5) << "printed";
  preview->close();
}

// What the user changes through the window reaches the editor's next pointer event, though the
// window no longer hands the editor its settings with every event: a unit chosen in the View
// menu shows in the coordinates of the next move, the layer boxes give the next rectangle its
// layer kind and signal layer.
TEST_F(EditorWindow, SettingsChangedInTheWindowReachTheNextPointerEvent) {
  auto* coordinates = form_->statusBar()->findChild<QLabel*>("StatusPanel1");
  ASSERT_NE(coordinates, nullptr);
  std::string lastUnit;
  double x = 30;
  for (const char* item : {"NM_mm", "NM_Mil", "NM_Inch", "NM_mm"}) {
    SCOPED_TRACE(item);
    form_->Action(item)->trigger();
    const std::string unit = P().Settings.UnitLabel;
    ASSERT_NE(unit, lastUnit) << "each row changes the unit";
    lastUnit = unit;
    Move(x, 0);
    x += 6;
    const std::string shown = coordinates->text().toStdString();
    EXPECT_TRUE(shown.starts_with("X=")) << shown;
    EXPECT_TRUE(shown.ends_with(" " + unit)) << shown;
  }

  auto* layer = form_->findChild<QComboBox*>("ComboBox1");
  auto* kind = form_->findChild<QComboBox*>("ComboBox2");
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(kind, nullptr);
  ASSERT_EQ(layer->count(), 2);
  struct Case {
    int layerItem;  // the routing panel's current layer
    int kindItem;   // the drawing panel's layer kind
    int signalLayer, layerKind;
  };
  const Case cases[] = {{1, 2, 1, 3}, {0, 2, 0, 3}, {0, 4, 0, 5}, {1, 0, 1, 0}};
  // The tool is chosen first: only the boxes change between the rectangles.
  Button("SBRect");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.layerItem) + "/" + std::to_string(c.kindItem));
    // As the user chooses them: the box's item, then its activation.
    layer->setCurrentIndex(c.layerItem);
    emit layer->activated(c.layerItem);
    kind->setCurrentIndex(c.kindItem);
    ASSERT_EQ(P().Layers.CurrentLayer, c.layerItem);
    Drag(-40, -40, 40, 20);
    ASSERT_FALSE(B().BoardShapes.empty());
    EXPECT_EQ(B().BoardShapes.back().layerKind, c.layerKind);
    EXPECT_EQ(B().BoardShapes.back().signalLayer, c.signalLayer);
  }
}

}  // namespace
}  // namespace layout

namespace layout::testing {
namespace {

// The outline window changes the live board at each edit, before its OK: the board counts as
// changed from that edit on, so that saving is offered and closing the program asks.
TEST_F(EditorWindow, OutlineEditedInItsWindowIsAChangeOfTheBoard) {
  P().SetBoardModified(false);
  Tick();
  QAction* save = form_->findChild<QAction*>("N_Save");
  ASSERT_NE(save, nullptr);
  ASSERT_FALSE(save->isEnabled());
  form_->findChild<QAction*>("NBoardXY")->trigger();
  auto* w = dynamic_cast<TForm17*>(form_->findChild<QDialog*>("Form17"));
  ASSERT_TRUE(w != nullptr && w->isVisible());
  const std::size_t before = B().BoardOutline.vertices.size();
  w->Edit1->setText("1");
  w->Edit2->setText("1");
  QTest::mouseClick(w->Button3, Qt::LeftButton);  // "Добавить"
  ASSERT_EQ(B().BoardOutline.vertices.size(), before + 1);
  Tick();
  EXPECT_TRUE(P().BoardModified());
  EXPECT_TRUE(save->isEnabled());
  // Given up with nothing else done meanwhile, the board is the saved one again.
  QTest::mouseClick(w->Button2, Qt::LeftButton);  // "Отмена"
  EXPECT_EQ(B().BoardOutline.vertices.size(), before);
  Tick();
  EXPECT_FALSE(P().BoardModified());
  EXPECT_FALSE(save->isEnabled());
}

}  // namespace
}  // namespace layout::testing

namespace layout::testing {
namespace {

// The page window ("Параметры страницы...") stays open beside the board as well: a change of the
// display unit reaches its unit labels and its boxes, and a size typed after a label is read in
// the unit the label names.
TEST_F(EditorWindow, PageWindowFollowsAChangeOfTheUnit) {
  form_->findChild<QAction*>("NM_mm")->trigger();
  form_->findChild<QAction*>("N_Page")->trigger();
  QDialog* w = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "Form20" && top->isVisible()) w = qobject_cast<QDialog*>(top);
  ASSERT_TRUE(w != nullptr);
  auto* width = w->findChild<QLineEdit*>("Edit7");
  ASSERT_EQ(width->text().toStdString(), "297");

  form_->findChild<QAction*>("NM_Inch")->trigger();
  EXPECT_EQ(w->findChild<QLabel*>("Label2")->text().toStdString(), "in");
  EXPECT_EQ(width->text().toStdString(), "11.693");
  width->selectAll();
  QTest::keyClicks(width, "10");
  QTest::mouseClick(w->findChild<QPushButton*>("Button3"), Qt::LeftButton);  // "Закрыть"
  EXPECT_FALSE(w->isVisible());
  EXPECT_DOUBLE_EQ(P().Side.page.sheetWidth, 10 * 76.2);
}

// The outline window stays open while the board is worked on: a change of the display unit
// reaches its unit labels, its list and its boxes, so that a number typed after a label is read
// in the unit the label names.
TEST_F(EditorWindow, OutlineWindowFollowsAChangeOfTheUnit) {
  form_->findChild<QAction*>("NM_mm")->trigger();
  form_->findChild<QAction*>("NBoardXY")->trigger();
  auto* w = dynamic_cast<TForm17*>(form_->findChild<QDialog*>("Form17"));
  ASSERT_TRUE(w != nullptr && w->isVisible());
  w->Edit1->setText("25.4");
  w->Edit2->setText("0");
  QTest::mouseClick(w->Button3, Qt::LeftButton);
  const int last = w->ListBox1->count() - 1;
  ASSERT_GE(last, 0);
  QTest::mouseClick(w->ListBox1->viewport(), Qt::LeftButton, {},
                    w->ListBox1->visualItemRect(w->ListBox1->item(last)).center());
  ASSERT_EQ(w->Edit1->text().toStdString(), "25.4");

  form_->findChild<QAction*>("NM_Inch")->trigger();
  for (QLabel* unit : {w->findChild<QLabel*>("Label1"), w->findChild<QLabel*>("Label2")})
    EXPECT_EQ(unit->text().toStdString(), "in");
  EXPECT_EQ(w->Edit1->text().toStdString(), "1");
  EXPECT_NE(w->ListBox1->item(last)->text().toStdString().find("X=1;"), std::string::npos)
      << w->ListBox1->item(last)->text().toStdString();
  // A number typed now is read in inches.
  w->Edit1->selectAll();
  QTest::keyClicks(w->Edit1, "2");
  EXPECT_DOUBLE_EQ(B().BoardOutline.vertices.back().x, 2 * 76.2);
  QTest::mouseClick(w->Button2, Qt::LeftButton);
}

// The hint at the pointer follows the object under it: a hint showing when the pointer leaves
// its object is taken down, and the next object's text comes up as the next hint, never the old
// one.
TEST_F(EditorWindow, TheHintShowingIsTakenDownWhenThePointerLeavesItsObject) {
  PickPattern();
  Click(0, 0);
  Click(200, 200, Qt::RightButton);
  Move(0, 0);
  const std::string over = Status();
  ASSERT_FALSE(over.empty());
  // The pointer rests: the hint comes up with the component's text.
  QHelpEvent rest(QEvent::ToolTip, Px(0, 0), image_->mapToGlobal(Px(0, 0)));
  QApplication::sendEvent(image_, &rest);
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text().toStdString(), over);
  Move(100, 80);
  ASSERT_EQ(Status(), "");
  // It fades within a moment (an untouched hint stays for ten seconds).
  for (int i = 0; i < 20 && QToolTip::isVisible(); ++i) QTest::qWait(50);
  EXPECT_FALSE(QToolTip::isVisible()) << "still showing: " << QToolTip::text().toStdString();
  EXPECT_TRUE(image_->toolTip().isEmpty());
  QToolTip::hideText();
}

// A zoom by keys moves the board under a pointer that rests: a drag started there without a move
// first begins on what lies under the pointer now, an empty place, and moves nothing.
TEST_F(EditorWindow, APressAfterAZoomMeetsWhatIsUnderThePointerNow) {
  PickPattern();
  Click(0, 0);
  Click(200, 200, Qt::RightButton);  // ends the placing tool
  ASSERT_EQ(LiveComponents(), 1);
  Drag(0, 0, 150, 0);
  ASSERT_EQ(B().BoardComponents[0].x, 150);
  Move(150, 0);
  const QPoint rest = Px(150, 0);
  NewUndoSteps();
  form_->Action("N31")->trigger();
  Tick();  // the drawing timer runs between the key and the press
  ASSERT_NE(Px(150, 0), rest);
  QTest::mousePress(image_, Qt::LeftButton, {}, rest);
  QTest::mouseMove(image_, rest + QPoint(0, 60));
  QTest::mouseRelease(image_, Qt::LeftButton, {}, rest + QPoint(0, 60));
  EXPECT_EQ(B().BoardComponents[0].x, 150);
  EXPECT_EQ(B().BoardComponents[0].y, 0);
  EXPECT_EQ(NewUndoSteps(), 0);
}

}  // namespace
}  // namespace layout::testing
