// The schematic window driven by Qt's test mouse and keys on its drawing area: placing from the
// library panel, ports, selection, moving, label drags, texts, panning, the context menus and
// the keys, each edit one undo step.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/registry.h"
#include "rozararez/files/undo.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/elements.h"
#include "rozararez/model/pins.h"
#include "rozararez/model/tables.h"
#include "rozararez/shell/library_panel.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/startup.h"
#include "rozararez/shell/texts.h"
#include "tests/rozararez/editor/entered_line.h"
#include "tests/rozararez/editor/part_library.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/wheel.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"
#include "tests/support/typed_keys.h"

namespace rozararez {
namespace {

namespace fs = std::filesystem;
using fixtures::AddElement;
using fixtures::PartsLibrary;
using fixtures::AddNet;
using fixtures::PinEndingAt;

const auto* const kPointerWindowEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

TEST_F(PointerWindow, ComponentsFromThePanelArePlacedAndUndoneOneStepEach) {
  form_->LibraryPanel().PanelLibrary = PartsLibrary({20, 30});
  form_->DrawGrid1SelectCell(0);
  form_->DrawGrid1Click();
  ASSERT_EQ(E().Tool(), ctPlaceComponent);
  form_->ComponentColumn()->CheckBox2->click();  // all sections
  Move(90, 90);
  Click(100, 100);
  ASSERT_EQ(M().SchElements.size(), 2u);
  EXPECT_DOUBLE_EQ(M().SchElements[1].y - M().SchElements[0].y, 50.0);
  EXPECT_EQ(NewUndoSteps(), 1);

  form_->ComponentColumn()->CheckBox2->click();  // one section again
  Click(200, 100);
  EXPECT_EQ(M().SchElements.size(), 3u);
  EXPECT_EQ(NewUndoSteps(), 1);
  Click(300, 300, Qt::RightButton);  // ends placing
  EXPECT_EQ(E().Tool(), ctSelect);
  EXPECT_EQ(NewUndoSteps(), 0);

  form_->MenuItem("N_Undo")->trigger();
  int live = 0;
  for (const TElement& e : M().SchElements) live += e.used ? 1 : 0;
  EXPECT_EQ(live, 2);
}

// A library part drawn on another grid than the sheet's: its pins end off the sheet's grid
// points. Whatever turn the part is placed with, its first pin ends on a grid point, where the
// ghost showed it.
TEST_F(PointerWindow, APlacedPartsFirstPinEndsOnTheGridAtEveryTurn) {
  common::TELibrary lib = PartsLibrary({20});
  common::TERecord& part = lib.components[0][0];
  part.pins[0].x = -3.7;
  part.pins[0].y = 1.3;
  part.pins[0].length = 10;
  common::TECont out = part.pins[0];
  out.x = 3.7;
  out.orientation = 2;
  part.pins.push_back(out);
  TSnapGrid& grid = form_->Views().SchGrid;
  grid.Enabled = true;
  grid.Step = 3.81;
  for (int turns = 0; turns < 4; ++turns) {
    form_->LibraryPanel().PanelLibrary = lib;
    form_->DrawGrid1SelectCell(0);
    form_->DrawGrid1Click();
    ASSERT_EQ(E().Tool(), ctPlaceComponent);
    Move(90, 90);
    Move(101, 98);
    for (int t = 0; t < turns; ++t) QTest::keyClick(KeyTarget(), Qt::Key_Space);
    // Where the ghost puts the first pin's end: the turned part's end snapped.
    common::TERecord turned = part;
    for (int t = 0; t < turns; ++t) RotatePart(turned);
    const common::TECont& first = turned.pins[0];
    const double dx[] = {-first.length, 0, first.length, 0};
    const double dy[] = {0, -first.length, 0, first.length};
    const double gx = GridSnap(grid, 101 + first.x + dx[first.orientation]);
    const double gy = GridSnap(grid, 98 + first.y + dy[first.orientation]);
    const std::size_t before = M().SchElements.size();
    Click(101, 98);
    ASSERT_EQ(M().SchElements.size(), before + 1) << turns;
    const TElement& e = M().SchElements.back();
    EXPECT_EQ(e.pins[0].orientation, first.orientation) << turns << " turns";
    EXPECT_NEAR(ElementPinX(e, 0), gx, 1e-9) << turns << " turns";
    EXPECT_NEAR(ElementPinY(e, 0), gy, 1e-9) << turns << " turns";
    Click(300, 300, Qt::RightButton);  // ends placing
  }
}

// A text being typed takes its keys whatever tool is chosen meanwhile: R and Space typed while a
// part is being placed go into the text and turn nothing.
TEST_F(PointerWindow, KeysTypedIntoATextWhilePlacingTurnNothing) {
  Button("SBText");
  Click(40, 40);
  form_->LibraryPanel().PanelLibrary = PartsLibrary({20});
  form_->DrawGrid1SelectCell(0);
  form_->DrawGrid1Click();
  ASSERT_EQ(E().Tool(), ctPlaceComponent);
  Move(200, 90);
  Move(200, 100);
  QTest::keyClicks(KeyTarget(), "R r");
  Click(200, 100);
  ASSERT_EQ(M().SchElements.size(), 1u);
  EXPECT_EQ(M().SchElements[0].pins[0].orientation, 0) << "the part was turned";
  QTest::keyClick(KeyTarget(), Qt::Key_Return);
  const TPShape* text = nullptr;
  for (const TPShape& sh : M().SchShapes)
    if (sh.used) text = &sh;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "R r");
}

// A character no schematic file holds ("✓") typed on the sheet: the text does not take it and
// the user is told which, as a box tells it; the rest of the text goes on.
TEST_F(PointerWindow, TypedTextSaysWhichCharacterTheFileCannotHold) {
  std::vector<std::string> told;
  const platform::ScopedDialogHook record([&](const platform::DialogRequest& r) {
    told.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::Ok, {}};
  });
  Button("SBText");
  Click(40, 40);
  vqtest::TypeKeys(KeyTarget(), QString::fromUtf8("A✓B"));
  EXPECT_EQ(told, std::vector<std::string>{program_->Message(kSaveFailureMessages.badValue) +
                                           ": \"✓\""});
  QTest::keyClick(KeyTarget(), Qt::Key_Return);
  const TPShape* text = nullptr;
  for (const TPShape& sh : M().SchShapes)
    if (sh.used) text = &sh;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "AB");
}

TEST_F(PointerWindow, PortToolPlacesPorts) {
  Button("SBPageConnect");
  EXPECT_TRUE(form_->findChild<QToolButton*>("SBPageConnect")->isChecked());
  Click(40, 40);
  ASSERT_EQ(M().SchPorts.size(), 1u);
  EXPECT_DOUBLE_EQ(M().SchPorts[0].x, 40);
  EXPECT_EQ(NewUndoSteps(), 1);
  // The menu item runs the same tool and presses its button.
  form_->MenuItem("NS_Rectangle")->trigger();
  EXPECT_EQ(E().Tool(), ctShape);
  EXPECT_TRUE(form_->findChild<QToolButton*>("SBRect")->isChecked());
  EXPECT_FALSE(form_->findChild<QToolButton*>("SBPageConnect")->isChecked());
}

TEST_F(PointerWindow, ClickShiftClickAndBandSelect) {
  const int a = Element(0, 0, "R1");
  const int b = Element(100, 0, "R2");
  Click(2, 1);
  EXPECT_TRUE(M().SchElements[a].selected);
  Click(102, 1);
  EXPECT_FALSE(M().SchElements[a].selected) << "a plain click selects one";
  EXPECT_TRUE(M().SchElements[b].selected);

  QTest::keyPress(KeyTarget(), Qt::Key_Shift);
  EXPECT_TRUE(E().State().ShiftDown);
  Click(2, 1);
  QTest::keyRelease(KeyTarget(), Qt::Key_Shift);
  EXPECT_FALSE(E().State().ShiftDown);
  EXPECT_TRUE(M().SchElements[a].selected);
  EXPECT_TRUE(M().SchElements[b].selected);

  Click(50, 80);  // nothing there
  EXPECT_FALSE(M().SchElements[a].selected);
  EXPECT_FALSE(M().SchElements[b].selected);
  Drag(-40, -40, 60, 40);
  EXPECT_TRUE(M().SchElements[a].selected);
  EXPECT_FALSE(M().SchElements[b].selected) << "its origin is outside the band";
  EXPECT_EQ(NewUndoSteps(), 0) << "selection is no edit";
}

TEST_F(PointerWindow, MovedComponentTakesItsWiresAlongInOneUndoStep) {
  const int a = Element(0, 0, "R1");
  const int b = Element(100, 60, "R2");
  AddNet(M(), {{a, 1}, {b, 0}});
  Settle();
  Drag(2, 1, 22, 11);
  EXPECT_EQ(E().Tool(), ctSelect);
  EXPECT_DOUBLE_EQ(M().SchElements[a].x, 20);
  EXPECT_DOUBLE_EQ(M().SchElements[a].y, 10);
  const TNLine& w = M().SchNets[0].wires[0];
  EXPECT_DOUBLE_EQ(w.points.front().x, ElementPinX(M(), a, 1));
  EXPECT_DOUBLE_EQ(w.points.front().y, ElementPinY(M(), a, 1));
  EXPECT_DOUBLE_EQ(w.points.back().x, ElementPinX(M(), b, 0));
  EXPECT_EQ(NewUndoSteps(), 1);
  form_->MenuItem("N_Undo")->trigger();
  EXPECT_DOUBLE_EQ(M().SchElements[a].x, 0);
}

// The selection follows a move on the sheet shown only: a table left selected on another sheet
// stays where it is (it cannot be seen moving) while a part Shift-chosen here is dragged.
TEST_F(PointerWindow, AMoveTakesOnlyTheSelectionOfTheSheetShown) {
  M().SheetNames = {"Лист 1", "Лист 2"};
  const int t = NewTable(M());
  platform::Font f;
  f.name = "Arial";
  f.size = 9;
  CreateTable(M().SchTables[t], 0, "T", f, 0, 1, 2, 2, 10.0, 8.0, -20, -10);
  M().SchTables[t].selected = true;
  const sheets::TTable table = M().SchTables[t];
  // Away from where the other cases press, lest a click here be taken for a double click.
  const int a = fixtures::AddElement(M(), 60, 40, {fixtures::PinEndingAt(-20, 0, 0)}, "R1", 1);
  M().SchElements[a].width = 20;
  M().SchElements[a].height = 10;
  form_->TabSet1Change(1);
  Settle();
  QTest::keyPress(KeyTarget(), Qt::Key_Shift);
  Click(62, 41);
  QTest::keyRelease(KeyTarget(), Qt::Key_Shift);
  ASSERT_TRUE(M().SchElements[a].selected);
  ASSERT_TRUE(M().SchTables[t].selected);
  Drag(62, 41, 82, 41);
  EXPECT_DOUBLE_EQ(M().SchElements[a].x, 80);
  EXPECT_TRUE(static_cast<const sheets::TTable&>(M().SchTables[t]) == table)
      << "the table of the other sheet moved";
  EXPECT_EQ(NewUndoSteps(), 1);
}

// A bus joined across two sheets: on the second sheet, a segment is dragged where the first
// sheet's wire of the same bus has its free end. The segment moves across; the end of a wire the
// sheet does not show is nothing to grab, while the wire's own free end is.
TEST_F(PointerWindow, ASegmentIsDraggedWhereAnotherSheetsBusWireEnds) {
  M().SheetNames = {"Лист 1", "Лист 2"};
  const int bus = fixtures::AddBusWithPort(M(), 0, 0, 100, 0, "D").bus;
  TNLine other = M().SchBuses[bus].wires[0];
  M().SchBuses[bus].wires[0].startKind = 0;  // a bus wire's free end
  other.index = 1;
  other.sheet = 1;
  other.startKind = other.endKind = 0;
  other.points = {{-50, 0, 0}, {150, 0, 0}};
  M().SchBuses[bus].wires.push_back(other);
  const TNLine first = M().SchBuses[bus].wires[0];
  form_->TabSet1Change(1);
  Settle();
  Button("SBEditMode");
  Move(1, 0);
  Move(0, 0);
  ASSERT_EQ(E().State().HoverBus, bus);
  EXPECT_EQ(E().State().HoverBusEnd, -1) << "an end on the other sheet";
  Drag(0, 0, 0, 20);
  const TNLine& moved = M().SchBuses[bus].wires[1];
  ASSERT_EQ(moved.points.size(), 2u);
  EXPECT_DOUBLE_EQ(moved.points[0].x, -50);
  EXPECT_DOUBLE_EQ(moved.points[0].y, 20);
  EXPECT_DOUBLE_EQ(moved.points[1].y, 20);
  EXPECT_TRUE(M().SchBuses[bus].wires[0] == first);

  // Its own free end is grabbed and follows the pointer along the segment.
  Move(149, 20);
  Move(150, 20);
  EXPECT_EQ(E().State().HoverBusEnd, 1);
  Drag(150, 20, 170, 20);
  EXPECT_DOUBLE_EQ(M().SchBuses[bus].wires[1].points.back().x, 170);
  EXPECT_DOUBLE_EQ(M().SchBuses[bus].wires[1].points.front().x, -50);
}

// Undo and Redo give back the schematic that was: after Redo it saves byte for byte as before
// Undo, and after Undo as before the deletion, whatever slots the deletions emptied (a part with
// a wire among them).
TEST_F(PointerWindow, UndoAndRedoGiveBackTheSameSchematicFile) {
  // Away from where the other cases press, lest a click here be taken for the second of a double
  // click.
  const int a = Element(-60, -40, "R1");
  const int b = Element(40, 20, "R2");
  const int c = Element(140, -40, "R3");
  AddNet(M(), {{b, 1}, {c, 0}});
  Settle();
  int saves = 0;
  const auto saved = [&] {
    const std::filesystem::path file = folder_.Path() / ("undo" + std::to_string(++saves) + ".sxq");
    form_->FileUi().chooseSaveFile = [file](const std::string&, const std::filesystem::path&) {
      return std::optional<std::filesystem::path>(file);
    };
    form_->MenuItem("N_SaveAs")->trigger();
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const auto remove = [&](double x, double y) {
    Click(x, y);
    Tick();
    form_->MenuItem("N_Delete")->trigger();
  };
  remove(-58, -39);
  ASSERT_FALSE(M().SchElements[a].used);
  const std::string before = saved();
  remove(42, 21);
  ASSERT_FALSE(M().SchElements[b].used);
  const std::string deleted = saved();
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(before != deleted);
  form_->MenuItem("N_Undo")->trigger();
  EXPECT_TRUE(saved() == before) << "Undo";
  form_->MenuItem("N_Redo")->trigger();
  EXPECT_TRUE(saved() == deleted) << "Redo";
}

TEST_F(PointerWindow, LabelToolDragsTheComponentLabel) {
  const int a = Element(0, 0, "R1");
  form_->Redraw();
  form_->MenuItem("NF_ChangePosition")->trigger();
  ASSERT_EQ(E().Tool(), ctLabels);
  TLabelBox box;
  ASSERT_TRUE(ElementLabelBox(M(), a, 1, form_->Views().MainView, Doc().Options, box));
  const double lx = (box.left + box.right) / 2, ly = (box.top + box.bottom) / 2;
  Move(lx, ly);
  ASSERT_EQ(E().State().HoverLabelElement, a);
  const double dx0 = M().SchElements[a].mainLabelDx, dy0 = M().SchElements[a].mainLabelDy;
  Drag(lx, ly, lx + 10, ly + 6);
  EXPECT_NE(std::pair(M().SchElements[a].mainLabelDx, M().SchElements[a].mainLabelDy),
            std::pair(dx0, dy0));
  EXPECT_DOUBLE_EQ(M().SchElements[a].x, 0) << "only the label moves";
  EXPECT_EQ(NewUndoSteps(), 1);
  EXPECT_EQ(E().Tool(), ctLabels);
}

// A part whose main label shows an empty text (its value), on the left, and whose additional
// label (its label) follows the main one: the additional label is drawn on the right. Under F10
// it is hovered where it is drawn, and a drag of 10 to the right moves it 10 to the right.
TEST_F(PointerWindow, TheAdditionalLabelIsGrabbedWhereItIsDrawn) {
  const int a = Element(0, 0, "R1");
  TElement& e = M().SchElements[a];
  e.value.clear();
  e.mainLabelContent = 4;   // the value
  e.mainLabelPosition = 4;  // left
  e.extraLabelPosition = 7; // following the main label
  const auto labelBox = [&] {
    // Where the additional label's pixels are: the picture with it against the one without.
    M().SchElements[a].extraLabelContent = 1;
    form_->RequestRedraw();
    const QImage without = [&] { Tick(); return image_->Image().copy(); }();
    M().SchElements[a].extraLabelContent = 3;
    form_->RequestRedraw();
    Tick();
    const QImage with = image_->Image().copy();
    QRect box;
    for (int y = 0; y < with.height(); ++y)
      for (int x = 0; x < with.width(); ++x)
        if (with.pixel(x, y) != without.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
  };
  const QRect drawn = labelBox();
  ASSERT_FALSE(drawn.isEmpty());
  Settle();
  form_->MenuItem("NF_ChangePosition")->trigger();
  const view::TSchematicView& v = form_->Views().MainView;
  const double lx = view::ViewWorldX(v, drawn.center().x());
  const double ly = view::ViewWorldY(v, drawn.center().y());
  Move(lx, ly);
  EXPECT_EQ(E().State().HoverLabelElement, a);
  EXPECT_EQ(E().State().HoverLabelKind, 2);
  Drag(lx, ly, lx + 10, ly);
  EXPECT_EQ(NewUndoSteps(), 1);
  Move(200, 200);  // away, so that no hover outline is drawn
  const QRect moved = labelBox();
  const int shift = static_cast<int>(std::lround(10 * v.Scale));
  EXPECT_NEAR(moved.left() - drawn.left(), shift, 2);
  EXPECT_NEAR(moved.top() - drawn.top(), 0, 2);
}

// A pin's name is dragged in the label tool on its own sheet only: shown another sheet, the same
// place holds nothing, and a drag there moves nothing unseen and records no step.
TEST_F(PointerWindow, LabelToolDragsPinTextsOfTheSheetShownOnly) {
  const int a = fixtures::AddElement(M(), 0, 0, {fixtures::PinEndingAt(-30, 0, 0, 20)}, "R1");
  TECont& pin = M().SchElements[a].pins[0];
  pin.name = "LONGNAME";
  pin.showName = true;
  M().SchElements[a].width = 20;
  M().SchElements[a].height = 10;
  M().SheetNames = {"Лист 1", "Лист 2"};
  form_->RequestRedraw();
  Tick();
  const TPinTextBox box =
      PinTextBox(pin, form_->Views().MainView, Doc().Options.PinNumberFontSize, ptName, 0, 0);
  const double lx = (box.left + box.right) / 2, ly = (box.top + box.bottom) / 2;
  Settle();
  form_->MenuItem("NF_ChangePosition")->trigger();
  ASSERT_EQ(E().Tool(), ctLabels);
  for (const int sheet : {0, 1}) {
    SCOPED_TRACE(sheet == 0 ? "its own sheet" : "another sheet");
    M().CurSheet = sheet;
    form_->RequestRedraw();
    Move(lx + 1, ly);  // the pointer comes back from the sheet tabs
    Move(lx, ly);
    EXPECT_EQ(E().State().HoverPinText, sheet == 0 ? 0 : -1);
    const TECont before = M().SchElements[a].pins[0];
    Drag(lx, ly, lx + 10, ly + 6);
    EXPECT_EQ(M().SchElements[a].pins[0] == before, sheet != 0);
    EXPECT_EQ(NewUndoSteps(), sheet == 0 ? 1 : 0);
  }
}

TEST_F(PointerWindow, TextIsTypedThroughTheWindowsKeys) {
  Button("SBText");
  Click(40, 40);
  QTest::keyClicks(KeyTarget(), "ab");
  QTest::keyClick(KeyTarget(), Qt::Key_Backspace);
  QTest::keyClick(KeyTarget(), Qt::Key_Return);
  ASSERT_EQ(Live(M().SchShapes), 1);
  const TPShape* text = nullptr;
  for (const TPShape& s : M().SchShapes)
    if (s.used) text = &s;
  EXPECT_EQ(text->text, "a");
  EXPECT_EQ(NewUndoSteps(), 1);
}

TEST_F(PointerWindow, RightDragPansWithoutAMenuAndARightClickOpensOne) {
  Element(0, 0, "R1");
  const double originX = form_->Views().MainView.OriginX;
  Press(2, 1, Qt::RightButton);
  for (int i = 1; i <= 15; ++i) Move(2 - i, 1);
  Release(-13, 1, Qt::RightButton);
  EXPECT_NE(form_->Views().MainView.OriginX, originX) << "the view panned";
  EXPECT_TRUE(menus_.empty());

  // Ten moves of jitter still open the menu of the component.
  Press(2, 1, Qt::RightButton);
  for (int i = 0; i < 10; ++i) Move(i % 2 == 0 ? 2.5 : 2, 1);
  Release(2, 1, Qt::RightButton);
  ASSERT_EQ(menus_.size(), 1u);
  EXPECT_EQ(menus_[0], PopupMenuKind::Element);
  EXPECT_EQ(menuNames_[0], "ElPopUp");
  EXPECT_EQ(E().State().PopupElement, 0);
  EXPECT_EQ(NewUndoSteps(), 0);
}

TEST_F(PointerWindow, ShiftSSwitchesEdgeScrollingOff) {
  EXPECT_FALSE(program_->Settings.AutoScrollOff);
  QTest::keyPress(KeyTarget(), Qt::Key_Shift);
  QTest::keyClick(KeyTarget(), Qt::Key_S, Qt::ShiftModifier);
  QTest::keyRelease(KeyTarget(), Qt::Key_Shift);
  EXPECT_TRUE(program_->Settings.AutoScrollOff);
  QTest::keyClick(KeyTarget(), Qt::Key_S);
  EXPECT_TRUE(program_->Settings.AutoScrollOff) << "s without Shift is no switch";
}

TEST_F(PointerWindow, SpaceTurnsTheSelectionEvenWithAToolButtonFocused) {
  const int a = Element(0, 0, "R1");
  Settle();
  Click(2, 1);
  ASSERT_TRUE(M().SchElements[a].selected);
  auto* rect = form_->findChild<QToolButton*>("SBRect");
  rect->setFocus();
  QTest::keyClick(rect, Qt::Key_Space);
  EXPECT_FALSE(rect->isChecked()) << "Space never presses a focused button";
  EXPECT_EQ(E().Tool(), ctSelect);
  EXPECT_EQ(M().SchElements[a].pins[0].orientation, 3) << "turned a quarter";
  EXPECT_EQ(NewUndoSteps(), 1);
}

// Esc reaches the editor whatever control has the focus: the wire being drawn is dropped and the
// select tool is back, its button released.
TEST_F(PointerWindow, EscDropsTheWireAndReleasesTheToolWithAButtonFocused) {
  Element(0, 0, "R1");
  Settle();
  Button("SBWire");
  auto* wire = form_->findChild<QToolButton*>("SBWire");
  ASSERT_TRUE(wire->isChecked());
  Click(20, 0);  // the free end of the right pin
  Move(50, 30);
  ASSERT_TRUE(Drawing(E()));
  wire->setFocus();
  QTest::keyClick(KeyTarget(), Qt::Key_Escape);
  EXPECT_EQ(E().Tool(), ctSelect);
  EXPECT_FALSE(Drawing(E()));
  EXPECT_FALSE(wire->isChecked());
  EXPECT_EQ(NewUndoSteps(), 0);
}

// The wheel over the drawing area scrolls, and with Ctrl zooms about the pointer.
// Ctrl+F2 pressed again and again with the pointer left where it is: each zoom is about the
// world point under the pointer at that press (which the zoom before moved), the view's centre
// going to c + (m - c) * (new scale / old scale - 1).
TEST_F(PointerWindow, ZoomInWithAStillPointerZoomsAboutThePointUnderItNow) {
  const QPoint pointer(image_->width() / 2 + 200, image_->height() / 2 + 150);
  Tick();
  QTest::mouseMove(image_, pointer);
  ASSERT_TRUE(image_->underMouse());
  for (int press = 1; press <= 4; ++press) {
    SCOPED_TRACE("press " + std::to_string(press));
    const view::TSchematicView before = form_->Views().MainView;
    const double mx = ViewWorldX(before, pointer.x());
    const double my = view::ViewWorldY(before, pointer.y());
    QTest::keyClick(KeyTarget(), Qt::Key_F2, Qt::ControlModifier);
    const view::TSchematicView& after = form_->Views().MainView;
    ASSERT_DOUBLE_EQ(after.Scale, before.Scale * 1.25);
    const double k = after.Scale / before.Scale - 1.0;
    EXPECT_NEAR(after.OriginX, (mx - before.OriginX) * k + before.OriginX, 0.5);
    EXPECT_NEAR(after.OriginY, (my - before.OriginY) * k + before.OriginY, 0.5);
  }
}

TEST_F(PointerWindow, WheelScrollsAndCtrlWheelZoomsAboutThePointer) {
  const view::TSchematicView& v = form_->Views().MainView;
  vqtest::ExpectWheelScrollsAndZooms(
      image_, form_->findChild<QScrollBar*>("ScrollBar1"), form_->findChild<QScrollBar*>("ScrollBar2"),
      [&] { return v.Scale; },
      [&](QPoint p) { return QPointF(view::ViewWorldX(v, p.x()), view::ViewWorldY(v, p.y())); });
  EXPECT_TRUE(form_->findChild<QToolButton*>("SBZoomUndo")->isEnabled());
}

// A group turns about the cross of its frame, drawn or not: two parts at (100, 100) and
// (140, 100) come to (120, 120) and (120, 80).
TEST_F(PointerWindow, AGroupTurnsAboutTheCentreOfItsFrame) {
  for (const bool drawn : {false, true}) {
    SCOPED_TRACE(drawn ? "drawn" : "not drawn");
    M().SchElements.clear();
    M().SchGroups.clear();
    const int a = Element(100, 100, "R1");
    const int b = Element(140, 100, "R2");
    Settle();
    Drag(60, 60, 180, 140);  // both in the band
    ASSERT_TRUE(M().SchElements[a].selected && M().SchElements[b].selected);
    form_->MenuItem("N_Group")->trigger();
    ASSERT_GE(M().SchElements[a].group, 0);
    if (drawn) form_->Redraw();
    form_->MenuItem("N_Rotate")->trigger();
    EXPECT_DOUBLE_EQ(M().SchElements[a].x, 120);
    EXPECT_DOUBLE_EQ(M().SchElements[a].y, 120);
    EXPECT_DOUBLE_EQ(M().SchElements[b].x, 120);
    EXPECT_DOUBLE_EQ(M().SchElements[b].y, 80);
  }
}

// What the sheet shows is what Undo would go back to: the newest undo step with the selection
// and the hover marks of nets and buses left out.
bool SameDrawing(Schematic a, Schematic b) {
  for (Schematic* m : {&a, &b}) {
    for (TElement& e : m->SchElements) e.selected = false;
    for (TNet& n : m->SchNets) n.selected = false, n.currentWire = n.currentPoint = 0;
    for (TBus& u : m->SchBuses) u.selected = false, u.currentWire = u.currentPoint = 0;
    for (TVia& v : m->SchPorts) v.selected = false;
    for (TPShape& s : m->SchShapes) s.selected = false;
    auto gone = [](const auto& r) { return !r.used; };
    std::erase_if(m->SchElements, gone);
    std::erase_if(m->SchNets, gone);
    std::erase_if(m->SchBuses, gone);
    std::erase_if(m->SchPorts, gone);
    std::erase_if(m->SchShapes, gone);
  }
  return a.SchElements == b.SchElements && a.SchNets == b.SchNets &&
         a.SchBuses == b.SchBuses && a.SchPorts == b.SchPorts && a.SchShapes == b.SchShapes;
}

// Every gesture of the drawing area given up half way (Esc, another tool, a right press, Undo)
// leaves the sheet as the undo history has it: what it changed is put back and no step is
// recorded; Undo then takes the step before, and nothing of the gesture is made at the release.
TEST_F(PointerWindow, EveryGestureGivenUpHalfWayLeavesTheSheetAsTheUndoHistoryHasIt) {
  QPoint here;  // where the pointer is when the gesture is given up
  struct Gesture {
    const char* name;
    std::function<void()> start;  // the sheet built and settled, the gesture under way
  };
  const Gesture gestures[] = {
      {"move",
       [&] {
         Element(0, 0, "R1");
         Settle();
         Press(2, 1);
         Move(7, 1);
         Move(12, 1);
         here = Px(12, 1);
         ASSERT_DOUBLE_EQ(M().SchElements[0].x, 10) << "the part follows";
       }},
      {"segment",
       [&] {
         const int a = Element(0, 0, "R1");
         const int b = Element(100, 60, "R2");
         AddNet(M(), {{a, 1}, {b, 0}});
         Settle();
         const TWirePoint p1 = M().SchNets[0].wires[0].points[1];
         const TWirePoint p2 = M().SchNets[0].wires[0].points[2];
         const bool vertical = p1.x == p2.x;
         const double mx = (p1.x + p2.x) / 2, my = (p1.y + p2.y) / 2;
         Click(mx, my);  // the net selected, the segment tool chosen
         ASSERT_EQ(E().Tool(), ctEditWire);
         Press(mx, my);
         Move(vertical ? mx + 10 : mx, vertical ? my : my + 10);
         here = Px(vertical ? mx + 10 : mx, vertical ? my : my + 10);
         ASSERT_NE(M().SchNets[0].wires[0].points[1], p1) << "the segment follows";
       }},
      {"label",
       [&] {
         const int a = Element(0, 0, "R1");
         Settle();
         form_->Redraw();
         form_->MenuItem("NF_ChangePosition")->trigger();
         TLabelBox box;
         ASSERT_TRUE(ElementLabelBox(M(), a, 1, form_->Views().MainView, Doc().Options, box));
         const double lx = (box.left + box.right) / 2, ly = (box.top + box.bottom) / 2;
         Press(lx, ly);
         Move(lx + 10, ly + 6);
         here = Px(lx + 10, ly + 6);
         ASSERT_NE(M().SchElements[a].mainLabelDx, 0.0) << "the label follows";
       }},
      {"rectangle",
       [&] {
         Element(0, 0, "R1");
         Settle();
         Button("SBRect");
         Press(60, 60);
         Move(90, 80);
         here = Px(90, 80);
         ASSERT_TRUE(Drawing(E()));
       }},
      {"wire",
       [&] {
         Element(0, 0, "R1");
         Settle();
         Click(20, 0);  // the free end of the right pin
         Move(50, 30);
         here = Px(50, 30);
         ASSERT_TRUE(Drawing(E()));
       }},
  };
  struct GiveUp {
    const char* name;
    std::function<void()> act;
    int stepsBack;  // Undo takes one step back
  };
  const GiveUp giveUps[] = {
      {"Esc", [&] { QTest::keyClick(KeyTarget(), Qt::Key_Escape); }, 0},
      {"another tool", [&] { form_->MenuItem("N_Bus")->trigger(); }, 0},
      {"right press",
       [&] {
         QTest::mousePress(image_, Qt::RightButton, {}, here);
         QTest::mouseRelease(image_, Qt::RightButton, {}, here);
       },
       0},
      {"undo", [&] { form_->MenuItem("N_Undo")->trigger(); }, 1},
  };
  for (const Gesture& g : gestures) {
    for (const GiveUp& u : giveUps) {
      SCOPED_TRACE(std::string(g.name) + ", " + u.name);
      QTest::keyClick(KeyTarget(), Qt::Key_Escape);
      M().SchElements.clear();
      M().SchNets.clear();
      M().SchShapes.clear();
      g.start();
      const TUndoRedo& ring = Doc().UndoBuffer;
      const int before = ring.current;
      u.act();
      Move(140, 100);
      Release(140, 100);
      EXPECT_FALSE(Drawing(E()));
      EXPECT_EQ((before - ring.current + ring.capacity) % ring.capacity, u.stepsBack);
      Schematic newest = M();
      (void)RestoreCurrentUndo(ring, newest, Doc().Options);  // false: it matches already
      EXPECT_TRUE(SameDrawing(M(), newest));
      QTest::keyClick(KeyTarget(), Qt::Key_Escape);
      Click(300, 200);  // the next press in empty space changes nothing either
      EXPECT_EQ((before - ring.current + ring.capacity) % ring.capacity, u.stepsBack);
      EXPECT_TRUE(SameDrawing(M(), newest));
    }
  }
}


// With the grid on, a net segment dragged beside a pin whose stub is shorter than the grid step
// follows the pointer off the grid (the stub would otherwise jump a whole step); any other
// segment lands on the grid.
TEST_F(PointerWindow, ASegmentBesideAShortPinStubFollowsThePointerOffTheGrid) {
  struct Case {
    const char* name;
    double segmentX;  // the vertical segment dragged, between the two horizontal legs
    double to;        // on a pixel, off the grid of 5
    bool follows;
  };
  const Case cases[] = {{"stub of 2 at the start", 22, 25.5, true},
                        {"stub of 10 at the start", 30, 33.5, false},
                        {"stub of 2 at the end", 78, 75.5, true}};
  double y0 = -80;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int a = Element(0, y0, "R1");
    const int b = Element(100, y0 + 30, "R2");
    const int n = AddNet(M(), {{a, 1}, {b, 0}});
    M().SchNets[n].wires[0].points = {
        {20, y0, 0}, {c.segmentX, y0, 0}, {c.segmentX, y0 + 30, 1}, {80, y0 + 30, 0}};
    form_->Views().SchGrid.Enabled = true;
    form_->Views().SchGrid.Step = 5;
    Settle();
    Move(c.segmentX, y0 + 15);
    ASSERT_EQ(E().State().HoverNet, n);
    const double to = c.to;
    Press(c.segmentX, y0 + 15);
    Move((c.segmentX + to) / 2, y0 + 15);
    Move(to, y0 + 15);
    Release(to, y0 + 15);
    const std::vector<TWirePoint>& p = M().SchNets[n].wires[0].points;
    const bool onPointer =
        std::any_of(p.begin(), p.end(), [&](const TWirePoint& q) { return q.x == to; });
    std::string pts;
    for (const TWirePoint& q : p) pts += std::to_string(q.x) + "," + std::to_string(q.y) + " ";
    EXPECT_EQ(onPointer, c.follows) << pts;
    EXPECT_EQ(NewUndoSteps(), 1);
    form_->Views().SchGrid.Enabled = false;
    y0 += 70;
  }
}


// The view scrolls at the drawing area's edge while a gesture that scrolls is under way, and no
// longer once it ended or was given up with the pointer left at the edge.
TEST_F(PointerWindow, TheEdgeScrollsOnlyWhileTheGestureLasts) {
  struct Case {
    const char* name;
    std::function<void(QPoint edge)> start, end;
  };
  const Case cases[] = {
      {"a drag released",
       [this](QPoint) { Press(M().SchElements.back().x + 2, M().SchElements.back().y + 1); },
       [this](QPoint edge) { QTest::mouseRelease(image_, Qt::LeftButton, {}, edge); }},
      {"a drag given up with Esc",
       [this](QPoint) { Press(M().SchElements.back().x + 2, M().SchElements.back().y + 1); },
       [this](QPoint edge) {
         QTest::keyClick(KeyTarget(), Qt::Key_Escape);
         QTest::mouseRelease(image_, Qt::LeftButton, {}, edge);
       }},
      {"a bus ended by a right press",
       [this](QPoint) {
         Button("SBBus");
         Click(M().SchElements.back().x, M().SchElements.back().y - 40);
       },
       [this](QPoint edge) {
         QTest::mousePress(image_, Qt::RightButton, {}, edge);
         QTest::mouseRelease(image_, Qt::RightButton, {}, edge);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const view::TSchematicView& v = form_->Views().MainView;
    Element(v.OriginX, v.OriginY, "R1");
    Settle();
    const QPoint edge(image_->width() - 3, image_->height() / 2 - 60);
    c.start(edge);
    QTest::mouseMove(image_, QPoint(image_->width() / 2 + 40, edge.y()));
    QTest::mouseMove(image_, edge);
    ASSERT_EQ(E().State().AutoScrollDir, 1);
    double x = v.OriginX;
    form_->ScrollTimerTimer();
    EXPECT_GT(v.OriginX, x) << "the edge scrolls during the gesture";
    c.end(edge);
    x = v.OriginX;
    for (int i = 0; i < 3; ++i) form_->ScrollTimerTimer();
    EXPECT_EQ(v.OriginX, x) << "nothing scrolls after it";
    Click(v.OriginX, v.OriginY + 80, Qt::RightButton);  // back to the select tool
  }
}

}  // namespace
// The status bar keeps the hint of the object last under the pointer until the pointer meets
// another object or none: a new schematic leaves it, the first move over the empty sheet
// clears it.
TEST_F(PointerWindow, HintOfThePreviousSchematicGoesWithTheFirstMove) {
  Element(0, 0, "R7");
  Settle();
  Move(0, 0);
  QLabel* panel = form_->statusBar()->findChild<QLabel*>("StatusPanel0");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->text().toStdString().find("R7"), std::string::npos) << panel->text().toStdString();
  Doc().DocumentSaved = true;
  form_->MenuItem("N_New")->trigger();
  ASSERT_TRUE(M().SchElements.empty() || !M().SchElements[0].used);
  Move(1, 0);
  EXPECT_EQ(panel->text().trimmed().toStdString(), "");
  EXPECT_TRUE(image_->toolTip().isEmpty());
}

}  // namespace rozararez
