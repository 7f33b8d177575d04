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

#include <clocale>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/registry.h"
#include "rozararez/model/elements.h"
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
  ASSERT_EQ(E().ToolState, tsPlaceComponent);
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
  EXPECT_EQ(E().ToolState, tsSelect);
  EXPECT_EQ(NewUndoSteps(), 0);

  form_->MenuItem("N_Undo")->trigger();
  int live = 0;
  for (const TElement& e : M().SchElements) live += e.used ? 1 : 0;
  EXPECT_EQ(live, 2);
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
  EXPECT_EQ(E().ToolState, tsShape);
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
  EXPECT_TRUE(E().ShiftDown);
  Click(2, 1);
  QTest::keyRelease(KeyTarget(), Qt::Key_Shift);
  EXPECT_FALSE(E().ShiftDown);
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
  EXPECT_EQ(E().ToolState, tsSelect);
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

TEST_F(PointerWindow, LabelToolDragsTheComponentLabel) {
  const int a = Element(0, 0, "R1");
  form_->Redraw();
  form_->MenuItem("NF_ChangePosition")->trigger();
  ASSERT_EQ(E().ToolState, tsLabels);
  TLabelBox box;
  ASSERT_TRUE(ElementLabelBox(M(), a, 1, form_->Views().MainView, Doc().Options, box));
  const double lx = (box.left + box.right) / 2, ly = (box.top + box.bottom) / 2;
  Move(lx, ly);
  ASSERT_EQ(E().HoverLabelElement, a);
  const double dx0 = M().SchElements[a].mainLabelDx, dy0 = M().SchElements[a].mainLabelDy;
  Drag(lx, ly, lx + 10, ly + 6);
  EXPECT_NE(std::pair(M().SchElements[a].mainLabelDx, M().SchElements[a].mainLabelDy),
            std::pair(dx0, dy0));
  EXPECT_DOUBLE_EQ(M().SchElements[a].x, 0) << "only the label moves";
  EXPECT_EQ(NewUndoSteps(), 1);
  EXPECT_EQ(E().ToolState, tsLabels);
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
  EXPECT_EQ(E().PopupElement, 0);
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
  EXPECT_EQ(E().ToolState, tsSelect);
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
  EXPECT_EQ(E().ToolState, tsSelect);
  EXPECT_FALSE(Drawing(E()));
  EXPECT_FALSE(wire->isChecked());
  EXPECT_EQ(NewUndoSteps(), 0);
}

// The wheel over the drawing area scrolls, and with Ctrl zooms about the pointer.
TEST_F(PointerWindow, WheelScrollsAndCtrlWheelZoomsAboutThePointer) {
  const view::TSchematicView& v = form_->Views().MainView;
  vqtest::ExpectWheelScrollsAndZooms(
      image_, form_->findChild<QScrollBar*>("ScrollBar1"), form_->findChild<QScrollBar*>("ScrollBar2"),
      [&] { return v.Scale; },
      [&](QPoint p) { return QPointF(view::ViewWorldX(v, p.x()), view::ViewWorldY(v, p.y())); });
  EXPECT_TRUE(form_->findChild<QToolButton*>("SBZoomUndo")->isEnabled());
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
