// The drawing area driven as a user does: tools, pins, the rubber band, dragging, undo and the
// zoom keys.
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "symbols/model/editing.h"
#include "common/langtables.h"
#include "symbols/shell/texts.h"
#include "tests/support/typed_keys.h"
#include "tests/symbols/shell/editor_window.h"

namespace symbols::testing {
namespace {

class SymbrantEditing : public SymbrantWindow {
 protected:
  void SetUp() override {
    Start();
    P().Settings.N_Grid = false;
    P().View.View.Scale = 2.0;
    P().View.View.OriginX = P().View.View.OriginY = 0;
    image_ = Child<platform::DrawingArea>("Image1");
    ASSERT_NE(image_, nullptr);
  }
  QPoint Px(double x, double y) {
    const auto& v = P().View;
    return QPoint(static_cast<int>(x * v.View.Scale) + v.ImageWidth / 2,
                  static_cast<int>(y * v.View.Scale) + v.ImageHeight / 2);
  }
  void Drag(double x1, double y1, double x2, double y2) {
    QTest::mouseMove(image_, Px(x1, y1));
    QTest::mousePress(image_, Qt::LeftButton, {}, Px(x1, y1));
    QTest::mouseMove(image_, Px((x1 + x2) / 2, (y1 + y2) / 2));
    QTest::mouseMove(image_, Px(x2, y2));
    QTest::mouseRelease(image_, Qt::LeftButton, {}, Px(x2, y2));
  }
  void Tool(const char* button) { QTest::mouseClick(Child<QToolButton>(button), Qt::LeftButton); }
  TERecord& Part() { return *CurrentPart(P().Doc); }
  int Live(bool pins) {
    int n = 0;
    if (pins)
      for (const auto& p : Part().pins) n += p.used;
    else
      for (const auto& s : Part().shapes) n += s.used;
    return n;
  }
  platform::DrawingArea* image_ = nullptr;
};

TEST_F(SymbrantEditing, DrawALinePlaceAPinLineBandSelectDragAndUndo) {
  Tool("SBLine");
  Drag(0, 0, 20, 0);
  ASSERT_EQ(Live(false), 1);
  EXPECT_EQ(Part().shapes[0].points, (std::vector<common::TDPoint>{{0, 0}, {20, 0}}));

  P().Doc.defaults.spacingX = 7.5;
  Tool("SBCLine");
  Drag(-20, 30, 0, 30);
  ASSERT_EQ(Live(true), 3);
  EXPECT_EQ(Part().pins[0].orientation, 3);
  // Each placement is a layer of its own in the panel.
  EXPECT_EQ(form_->DrawGrid2->RowCount(), 2);

  // A right click on empty space ends the tool.
  QTest::mouseClick(image_, Qt::RightButton, {}, Px(80, -80));
  EXPECT_EQ(Child<QToolButton>("SBUp")->isChecked(), true);

  Drag(-30, 20, 10, 45);  // the band: the pins, not the line
  for (const auto& p : Part().pins) EXPECT_TRUE(p.selected);
  EXPECT_FALSE(Part().shapes[0].selected);
  EXPECT_TRUE(Action("N_Delete")->isEnabled());

  // Dragging a selected pin moves the whole selection, one undo step.
  const int steps = P().Doc.undo.current;
  const double x0 = Part().pins[1].x;
  Drag(x0, 30 + 5, x0 + 10, 30 + 5);  // on the pin's segment (it points down from y 30)
  EXPECT_NEAR(Part().pins[0].x, -10.0, 1e-9);
  EXPECT_EQ(P().Doc.undo.current, steps + 1);

  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NEAR(Part().pins[0].x, -20.0, 1e-9);
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Live(true), 0);
  EXPECT_EQ(Live(false), 1);
}

TEST_F(SymbrantEditing, CtrlPlusZoomsTheDrawingButNotTheScaleBox) {
  image_->setFocus();
  QTest::keyClick(image_, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_NEAR(P().View.View.Scale, 2.5, 1e-9);
  QComboBox* scaleBox = form_->Frame().CScale;
  scaleBox->setFocus();
  QTest::keyClick(scaleBox, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_NEAR(P().View.View.Scale, 2.5, 1e-9);
}

// The main keyboard's "+" is Qt's "=" unless Shift is held: with Ctrl it zooms as the keypad's.
TEST_F(SymbrantEditing, CtrlWithTheMainKeyboardsPlusKeyZooms) {
  image_->setFocus();
  const double scale = P().View.View.Scale;
  QTest::keyClick(image_, Qt::Key_Equal);
  EXPECT_NEAR(P().View.View.Scale, scale, 1e-9);
  QTest::keyPress(image_, Qt::Key_Control);
  QTest::keyClick(image_, Qt::Key_Equal, Qt::ControlModifier);
  QTest::keyRelease(image_, Qt::Key_Control);
  EXPECT_NEAR(P().View.View.Scale, scale * 1.25, 1e-9);
}

TEST_F(SymbrantEditing, TypedTextGoesToTheTextToolWhateverHasTheFocus) {
  Tool("SBText");
  QTest::mouseClick(image_, Qt::LeftButton, {}, Px(5, 5));
  Child<QToolButton>("SBLine")->setFocus();  // the key preview still sees the typing
  QTest::keyClicks(form_->focusWidget(), "R1");
  QTest::keyClick(form_->focusWidget(), Qt::Key_Return);
  ASSERT_EQ(Live(false), 1);
  EXPECT_EQ(Part().shapes[0].text, "R1");

  // The Edit menu follows the selection: select all, delete, undo.
  EXPECT_FALSE(Action("N_Delete")->isEnabled());
  EXPECT_TRUE(Action("N_SelectAll")->isEnabled());
  Action("N_SelectAll")->trigger();
  EXPECT_TRUE(Action("N_Delete")->isEnabled());
  const int steps = P().Doc.undo.current;
  Action("N_Delete")->trigger();
  EXPECT_EQ(Live(false), 0);
  EXPECT_EQ(P().Doc.undo.current, steps + 1);
  EXPECT_FALSE(Action("N_Delete")->isEnabled());
  Action("N_Undo")->trigger();
  EXPECT_EQ(Live(false), 1);
}

// A character no library file holds ("✓") typed on the drawing: the text does not take it and
// the user is told which, as a box tells it; the rest of the text goes on.
TEST_F(SymbrantEditing, TypedTextSaysWhichCharacterTheFileCannotHold) {
  Tool("SBText");
  QTest::mouseClick(image_, Qt::LeftButton, {}, Px(5, 5));
  image_->setFocus();
  asked_.clear();
  vqtest::TypeKeys(image_, QString::fromUtf8("A✓B"));
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         common::LangMessage(P().Lang, kSaveFailureMessages.badValue) + ": \"✓\""});
  QTest::keyClick(image_, Qt::Key_Return);
  ASSERT_EQ(Live(false), 1);
  EXPECT_EQ(Part().shapes[0].text, "AB");
}

// While a text is typed, Delete belongs to the text: the selected objects stay.
TEST_F(SymbrantEditing, DeleteWhileTypingATextDeletesNothing) {
  Tool("SBLine");
  Drag(0, 0, 20, 0);
  Action("N_SelectAll")->trigger();
  ASSERT_TRUE(Part().shapes[0].selected);
  Tool("SBText");
  QTest::mouseClick(image_, Qt::LeftButton, {}, Px(-30, -30));
  image_->setFocus();
  QTest::keyClicks(image_, "NOTE");
  QTest::keyClick(image_, Qt::Key_Delete);
  EXPECT_TRUE(Part().shapes[0].used) << "the line is still there";
  QTest::keyClicks(image_, "S");
  QTest::keyClick(image_, Qt::Key_Return);
  ASSERT_EQ(Live(false), 2);
  EXPECT_EQ(Part().shapes[1].text, "NOTES");
}


// "Имя вывода..." and "Текст..." given up with Escape leave nothing behind: the next press in the
// drawing is the user's, and a drag of the pin or the text moves it.
TEST_F(SymbrantEditing, ANameOrTextBoxGivenUpLeavesTheNextDragWhole) {
  struct Case {
    const char* item;
    bool pin;
  };
  for (const Case c : {Case{"NC_Name", true}, Case{"NT_Name", false}}) {
    SCOPED_TRACE(c.item);
    P().Doc.saved = true;
    form_.reset();
    SetUp();
    common::TDPoint on;
    if (c.pin) {
      Tool("SBCOne");
      QTest::mouseClick(image_, Qt::LeftButton, {}, Px(0, 0));
      const TECont& pin = Part().pins.at(0);
      on = {pin.x - pin.length / 2, pin.y};
    } else {
      Tool("SBText");
      QTest::mouseClick(image_, Qt::LeftButton, {}, Px(0, 0));
      image_->setFocus();
      QTest::keyClicks(image_, "TEXT");
      QTest::keyClick(image_, Qt::Key_Return);
      const TPShape& text = Part().shapes.at(0);
      on = {(text.points[0].x + text.points[1].x) / 2, (text.points[0].y + text.points[1].y) / 2};
    }
    QTest::mouseClick(image_, Qt::RightButton, {}, Px(80, -80));  // the tool ends
    const auto where = [&] {
      return c.pin ? common::TDPoint{Part().pins[0].x, Part().pins[0].y} : Part().shapes[0].points[0];
    };
    const common::TDPoint before = where();
    replies_.assign(asked_.size(), platform::MsgResult::Ok);
    replies_.push_back(platform::MsgResult::Cancel);
    QMenu* menu = c.pin ? form_->ContPopup : form_->TextPopup;
    bool ran = false;
    QTest::mouseMove(image_, Px(on.x, on.y));
    // The item is chosen once the menu shows (it runs a loop of its own).
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
      if (ran || !menu->isVisible()) return;
      ran = true;
      menu->hide();
      Action(c.item)->trigger();
    });
    chooser.start(10);
    QTest::mousePress(image_, Qt::RightButton, {}, Px(on.x, on.y));
    QTest::mouseRelease(image_, Qt::RightButton, {}, Px(on.x, on.y));
    ASSERT_TRUE(ran) << "the context menu opened";
    ASSERT_FALSE(asked_.empty());
    Drag(on.x, on.y, on.x + 10, on.y);
    // Pointer positions are whole pixels, half a unit apart at this zoom.
    EXPECT_NEAR(where().x, before.x + 10, 0.5) << "the drag moved it";
    EXPECT_NEAR(where().y, before.y, 0.5);
  }
}

// Ctrl+Z and Ctrl+Y while a text is typed take their step as the menu does, and the typing goes
// on: what was typed is made where it was begun, over the step they gave.
TEST_F(SymbrantEditing, UndoAndRedoWhileTypingKeepTheTypedText) {
  struct Case {
    const char* name;
    Qt::Key key;
    int linesAfter;  // the line drawn first, after the key's step
  };
  for (const Case c : {Case{"Ctrl+Z", Qt::Key_Z, 0}, Case{"Ctrl+Y", Qt::Key_Y, 1}}) {
    SCOPED_TRACE(c.name);
    P().Doc.saved = true;
    form_.reset();
    SetUp();
    Tool("SBLine");
    Drag(0, 0, 20, 0);
    if (c.key == Qt::Key_Y) QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
    Tool("SBText");
    QTest::mouseClick(image_, Qt::LeftButton, {}, Px(-30, -30));
    image_->setFocus();
    QTest::keyClicks(image_, "AB");
    QTest::keyClick(image_, c.key, Qt::ControlModifier);
    EXPECT_EQ(Live(false), c.linesAfter) << "the key took its step at once";
    QTest::keyClicks(image_, "C");
    QTest::keyClick(image_, Qt::Key_Return);
    ASSERT_EQ(Live(false), c.linesAfter + 1);
    const TPShape& text = Part().shapes.back();
    EXPECT_EQ(text.text, "ABC");
    EXPECT_NEAR(text.points[0].x, -30.0, 0.5);
    // The text is one step over the key's: Undo takes the text alone back.
    QTest::keyClick(image_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Live(false), c.linesAfter);
  }
}

}  // namespace
}  // namespace symbols::testing
