#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "symbols/dialogs/pin_dialogs.h"
#include "symbols/model/editing.h"
#include "tests/symbols/shell/dialog_windows.h"
#include "tests/support/temp_folder.h"

namespace symbols::testing {
namespace {

class PinWindows : public DialogWindows {
 protected:
  int LivePins() {
    int n = 0;
    for (const TECont& p : CurrentPart(P().Doc)->pins) n += p.used;
    return n;
  }
};

TEST_F(PinWindows, PlacementDefaultsWindowRefusesZeroPitch) {
  Start();
  Action("N_PlaceProp")->trigger();
  QDialog* w = Window("TForm2");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Параметры установки"));
  EXPECT_EQ(In<QLabel>("TForm2", "StaticText1")->text(), QString::fromUtf8("Расстояния по X:"));
  EXPECT_EQ(In<QLabel>("TForm2", "Unit_Edit1")->text(), "in");
  EXPECT_EQ(In<QLineEdit>("TForm2", "Edit1")->text(), "0.1");
  In<QLineEdit>("TForm2", "Edit1")->setText("0");
  In<QLineEdit>("TForm2", "Edit2")->setText("0.2");
  In<QCheckBox>("TForm2", "CheckBox2")->setChecked(true);
  Click("TForm2", "Button1");
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Texts(), std::vector<std::string>{"Расстояние должно быть больше нуля"});
  EXPECT_DOUBLE_EQ(P().Doc.defaults.spacingX, 7.62);
  EXPECT_NEAR(P().Doc.defaults.spacingY, 0.2 * 76.2, 1e-9);
  EXPECT_TRUE(P().Doc.defaults.showName);
}

// "Показывать имя" checked in the placement defaults: every pin placed shows its name, one pin
// of the one-pin tool or of "Установка выводов" as the pins of a group do.
TEST_F(PinWindows, PlacedPinsShowTheirNamesAsTheDefaultsSay) {
  Start();
  Action("N_PlaceProp")->trigger();
  In<QCheckBox>("TForm2", "CheckBox2")->setChecked(true);
  Click("TForm2", "Button1");
  ASSERT_TRUE(P().Doc.defaults.showName);
  const auto lastPin = [this] {
    const TERecord& part = *CurrentPart(P().Doc);
    for (std::size_t i = part.pins.size(); i-- > 0;)
      if (part.pins[i].used) return part.pins[i];
    return TECont{};
  };
  // The one-pin tool, pressed in the drawing area.
  QTest::mouseClick(form_->findChild<QToolButton*>("SBCOne"), Qt::LeftButton);
  auto* image = form_->findChild<QWidget*>("Image1");
  QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(200, 200));
  ASSERT_EQ(LivePins(), 1);
  EXPECT_TRUE(lastPin().showName) << "the one-pin tool";
  // One pin and a line of them in "Установка выводов".
  for (const int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    const int before = LivePins();
    Action("N_IO")->trigger();
    In<QComboBox>("TForm5", "ComboBox2")->setCurrentIndex(kind);
    In<QLineEdit>("TForm5", "Edit3")->setText(QString::number(10 * (kind + 1)));
    In<QLineEdit>("TForm5", "Edit5")->setText("2");
    Click("TForm5", "Button1");
    ASSERT_GT(LivePins(), before);
    EXPECT_TRUE(lastPin().showName);
  }
}

TEST_F(PinWindows, PinPlacementWindowPlacesALineAsOneStep) {
  Start();
  Action("N_IO")->trigger();
  ASSERT_TRUE(Window("TForm5")->isVisible());
  In<QComboBox>("TForm5", "ComboBox2")->setCurrentIndex(1);
  In<QLineEdit>("TForm5", "Edit5")->setText("4");
  Click("TForm5", "Button1");
  EXPECT_EQ(LivePins(), 4);
  EXPECT_FALSE(P().Doc.saved);
  EXPECT_TRUE(Action("N_Undo") == nullptr || Action("N_Undo")->isEnabled());
  UndoItemSnapshot(P().Doc);
  EXPECT_EQ(LivePins(), 0);
}

TEST_F(PinWindows, PinPropertiesWindowFromThePinMenu) {
  Start();
  TERecord& part = *CurrentPart(P().Doc);
  NewLayer(P().Doc, part);
  const std::int32_t pin = AddPin(P().Doc, part, 0, 0, 0, 0);
  bool seen = false;
  QTimer::singleShot(0, form_.get(), [&] {
    QDialog* w = Window("TForm8");
    ASSERT_TRUE(w && w->isVisible() && w->isModal());
    seen = true;
    EXPECT_EQ(In<QLineEdit>("TForm8", "Edit3")->text(), "1");
    In<QLineEdit>("TForm8", "Edit5")->setText("CLK");
    In<QLineEdit>("TForm8", "Edit2")->setText("1");
    Click("TForm8", "Button1");
  });
  // The pin menu's target is the pin under the right click.
  form_->Editor().PopupPin = pin;
  Action("NC_Properties")->trigger();
  EXPECT_TRUE(seen);
  EXPECT_EQ(CurrentPart(P().Doc)->pins[pin].name, "CLK");
  EXPECT_DOUBLE_EQ(CurrentPart(P().Doc)->pins[pin].y, -76.2);
}

TEST_F(PinWindows, PinTableWindowAddsAndClosesWithOneStep) {
  Start();
  const std::size_t before = P().Doc.undo.snapshots.size();
  int rows = -1, rowsAfter = -1;
  QTimer::singleShot(0, form_.get(), [&] {
    // The texts applied at start-up reach the controls they name.
    EXPECT_EQ(In<QLabel>("TForm9", "StaticText5")->text(), QString::fromUtf8("Тип:"));
    EXPECT_EQ(In<QLabel>("TForm9", "StaticText7")->text(), QString::fromUtf8("Номер:"));
    EXPECT_EQ(In<QPushButton>("TForm9", "Button1")->toolTip(), QString::fromUtf8("Добавить новый вывод"));
    auto* grid = In<QTableWidget>("TForm9", "StringGrid1");
    rows = grid->rowCount();
    EXPECT_EQ(grid->item(0, 0)->text(), QString::fromUtf8("Имя (Номер)"));
    EXPECT_FALSE(grid->horizontalHeader()->isVisible()) << "row 0 is the only heading";
    Click("TForm9", "Button3");  // no row selected: nothing to delete
    Click("TForm9", "Button1");
    rowsAfter = grid->rowCount();
    grid->setCurrentCell(1, 0);
    EXPECT_EQ(In<QLineEdit>("TForm9", "Edit1")->text(), "0");
    In<QLineEdit>("TForm9", "Edit3")->setText("A");
    emit In<QLineEdit>("TForm9", "Edit3")->textEdited("A");
    Click("TForm9", "Button2");
  });
  Action("N_ComProp")->trigger();
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(rowsAfter, 2);
  ASSERT_EQ(LivePins(), 1);
  EXPECT_EQ(CurrentPart(P().Doc)->pins[0].name, "A");
  EXPECT_EQ(P().Doc.undo.snapshots.size(), before + 1);
  EXPECT_FALSE(Window("TForm9")->isVisible());
}

// The boxes edit the pin of the table's chosen row and nothing else: after "Добавить" that pin
// keeps its row, which shows what is typed; after "Удалить" of that pin, or another part chosen,
// no row is chosen and the boxes are empty and change nothing.
TEST_F(PinWindows, ThePinTableBoxesEditOnlyTheChosenRowsPin) {
  Start();
  Action("N_AddPart")->trigger();  // a second part, to choose in "Секция:"
  auto* kind = Child<QComboBox>("ComboBox1");
  kind->setCurrentIndex(1);
  emit kind->activated(1);  // 16 pins in the second part
  const double before = CurrentPart(P().Doc)->pins[1].x;
  bool ran = false;
  QTimer::singleShot(0, form_.get(), [&] {
    ran = true;
    auto* grid = In<QTableWidget>("TForm9", "StringGrid1");
    auto* x = In<QLineEdit>("TForm9", "Edit1");
    const auto typeX = [&](const char* text) {
      x->selectAll();
      QTest::keyClicks(x, text);
    };
    grid->setCurrentCell(1, 0);
    Click("TForm9", "Button1");
    EXPECT_EQ(grid->currentRow(), 1) << "the chosen pin keeps its row";
    typeX("5");
    EXPECT_EQ(grid->item(1, 1)->text(), "5");
    EXPECT_NEAR(CurrentPart(P().Doc)->pins[0].x, 5 * 76.2, 1e-6);

    Click("TForm9", "Button3");
    EXPECT_FALSE(CurrentPart(P().Doc)->pins[0].used);
    EXPECT_EQ(grid->currentRow(), -1);
    EXPECT_TRUE(x->text().isEmpty());
    typeX("7");
    EXPECT_EQ(CurrentPart(P().Doc)->pins[1].x, before) << "no pin is chosen";

    grid->setCurrentCell(1, 0);
    EXPECT_FALSE(x->text().isEmpty());
    auto* part = In<QComboBox>("TForm9", "ComboBox2");
    part->setCurrentIndex(0);
    emit part->activated(0);
    EXPECT_EQ(grid->currentRow(), -1);
    EXPECT_TRUE(x->text().isEmpty()) << "the boxes showed a pin of the other part";
    Click("TForm9", "Button2");
  });
  Action("N_ComProp")->trigger();
  EXPECT_TRUE(ran);
}

// "Установка выводов" at and past its limits: a group as long as the file holds is placed whole;
// one whose far pins lie past it, or with more pins than a group takes, is refused with the count
// that makes it so, the window stays open and nothing is placed or recorded.
TEST_F(PinWindows, PinPlacementPastTheFileOrTheGroupIsRefused) {
  struct Case {
    const char* name;
    int kind;  // 1 line, 2 rectangle
    const char* pitch;  // in mm
    const char* countX;
    const char* countY;
    int placed;  // -1: refused, naming countX (or countY when countX is "1")
  };
  const Case cases[] = {
      {"a line reaching 1665 mm", 1, "2.5", "667", "1", 667},
      {"a line one pin further", 1, "2.5", "668", "1", -1},
      {"a vertical line past the file", 1, "2.5", "1", "668", -1},
      {"a line of more pins than a group takes", 1, "0.01", "2002", "1", -1},
      {"a rectangle past the file", 2, "10", "200", "3", -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Start();
    Action("NM_mm")->trigger();
    asked_.clear();
    MarkLibrarySaved(P().Doc);
    const int steps = P().Doc.undo.current;
    Action("N_IO")->trigger();
    QDialog* w = Window("TForm5");
    ASSERT_TRUE(w->isVisible());
    In<QComboBox>("TForm5", "ComboBox2")->setCurrentIndex(k.kind);
    const std::pair<const char*, const char*> boxes[] = {
        {"Edit1", k.pitch}, {"Edit2", k.pitch}, {"Edit3", "0"},
        {"Edit4", "0"},     {"Edit5", k.countX}, {"Edit6", k.countY}};
    for (const auto& [box, text] : boxes) In<QLineEdit>("TForm5", box)->setText(text);
    Click("TForm5", "Button1");
    if (k.placed >= 0) {
      EXPECT_EQ(LivePins(), k.placed);
      EXPECT_TRUE(Texts().empty());
      const vqtest::TempFolder t;
      saveNames_ = {t / "pins.eli"};
      Action("N_SaveAs")->trigger();
      EXPECT_TRUE(Texts().empty()) << Texts().front();
    } else {
      const char* count = std::string(k.countX) == "1" ? k.countY : k.countX;
      EXPECT_EQ(Texts(), std::vector<std::string>{std::string("Число \"") + count +
                                                  "\" вне допустимого диапазона"});
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(LivePins(), 0);
      EXPECT_EQ(P().Doc.undo.current, steps);
      EXPECT_TRUE(P().Doc.saved);
      w->close();
    }
    form_.reset();
  }
}

// The table's X, Y and size boxes apply at each key, without OK: a number past what the file
// holds, typed key by key, is not taken (the pin keeps the last value that was), leaving the box
// says why, and the library still saves; in each display unit.
TEST_F(PinWindows, ThePinTableHoldsItsBoxesToWhatTheFileHolds) {
  struct Case {
    const char* unit;  // the View menu's unit item
    const char* box;
    const char* typed;  // its last key goes past the bound
    double kept;        // the pin's value (X, model Y or length) once the typing is over
  };
  const Case cases[] = {
      {"NM_mm", "Edit1", "99999", 999 * 3.0},   {"NM_mm", "Edit2", "99999", -999 * 3.0},
      {"NM_inch", "Edit1", "-99", -9 * 76.2}, {"NM_mil", "Edit5", "99999", 9999 * 0.0762},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.unit) + " " + k.box + " " + k.typed);
    Start();
    Action(k.unit)->trigger();
    TERecord& part = *CurrentPart(P().Doc);
    NewLayer(P().Doc, part);
    AddPin(P().Doc, part, 0, 0, 0, 0);
    AddPin(P().Doc, part, 0, 0, 0, 0);  // a second pin: no centring brings the first one back
    QTimer::singleShot(0, form_.get(), [&] {
      In<QTableWidget>("TForm9", "StringGrid1")->setCurrentCell(1, 0);
      QLineEdit* box = In<QLineEdit>("TForm9", k.box);
      box->setFocus();
      box->selectAll();
      QTest::keyClicks(box, k.typed);
      QTest::keyClick(box, Qt::Key_Return);  // the box left
      Click("TForm9", "Button2");
    });
    Action("N_ComProp")->trigger();
    const TECont& pin = CurrentPart(P().Doc)->pins[0];
    const double value = std::string(k.box) == "Edit1" ? pin.x : std::string(k.box) == "Edit2" ? pin.y : pin.length;
    EXPECT_NEAR(value, k.kept, 1e-6);
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back(), std::string("Число \"") + k.typed + "\" вне допустимого диапазона");
    const vqtest::TempFolder t;
    saveNames_ = {t / "pins.eli"};
    const std::size_t told = Texts().size();
    Action("N_SaveAs")->trigger();
    EXPECT_EQ(Texts().size(), told) << Texts().back();
    EXPECT_TRUE(P().Doc.saved);
    form_.reset();
  }
}

// OK in a window that edits the part, with nothing typed or chosen, changes nothing: no pin
// moves by the rounding of its shown coordinates, no undo step is recorded and a saved library
// stays saved.
TEST_F(PinWindows, OkWithNothingChangedChangesNothing) {
  struct Case {
    const char* window;
    const char* command;
    const char* ok;
  };
  const Case cases[] = {{"TForm8", "NC_Properties", "Button1"},
                        {"TForm4", "NS_Points", "Button1"},
                        {"TForm11", "N_ElToCom", "Button1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    Start();
    auto* kind = Child<QComboBox>("ComboBox1");
    kind->setCurrentIndex(2);
    emit kind->activated(2);  // pins at X -16, shown as -0.21 in
    const auto ok = [&] {
      QTimer::singleShot(0, form_.get(), [&] { Click(c.window, c.ok); });
      form_->Editor().PopupPin = 0;
      form_->Editor().PopupShape = 0;
      Action(c.command)->trigger();
    };
    // The pattern binding drops the pins' bindings to a pattern the component lacks: once.
    if (std::string(c.window) == "TForm11") ok();
    MarkLibrarySaved(P().Doc);
    const TRecAr before = P().Doc.current;
    const int steps = P().Doc.undo.current;
    ok();
    EXPECT_EQ(P().Doc.undo.current, steps);
    EXPECT_TRUE(P().Doc.saved);
    EXPECT_EQ(P().Doc.current[0].pins, before[0].pins);
    EXPECT_EQ(P().Doc.current[0].shapes[0].points, before[0].shapes[0].points);
    P().Doc.saved = true;
    form_.reset();
  }
}

}  // namespace
}  // namespace symbols::testing
