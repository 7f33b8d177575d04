#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include "symbols/model/editing.h"
#include "symbols/model/parts.h"
#include "tests/support/coordinate_boxes.h"
#include "tests/symbols/shell/dialog_windows.h"

namespace symbols::testing {
namespace {

class ShapeWindows : public DialogWindows {
 protected:
  TERecord& Part() { return *CurrentPart(P().Doc); }
  int LiveShapes() {
    int n = 0;
    for (const TPShape& s : Part().shapes) n += s.used;
    return n;
  }
  int LiveLayers() {
    int n = 0;
    for (const TELayer& l : Part().layers) n += l.flag;
    return n;
  }
};

TEST_F(ShapeWindows, ShapeByCoordinatesArcAndShortPolyline) {
  Start();
  Action("N_Shape")->trigger();
  ASSERT_TRUE(Window("TForm6")->isVisible());
  for (const char* box : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
    EXPECT_EQ(In<QLineEdit>("TForm6", box)->text(), "0") << "as in the pattern editor";
  EXPECT_FALSE(In<QLineEdit>("TForm6", "Edit5")->isEnabled());
  In<QComboBox>("TForm6", "ComboBox1")->setCurrentIndex(1);  // "Дуга"
  EXPECT_TRUE(In<QLineEdit>("TForm6", "Edit5")->isEnabled());
  const char* xy[6] = {"0", "0", "10", "10", "20", "0"};
  const char* boxes[6] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
  for (int i = 0; i < 6; ++i) Type("TForm6", boxes[i], xy[i]);
  Click("TForm6", "Button2");
  EXPECT_FALSE(Window("TForm6")->isVisible());
  ASSERT_EQ(LiveShapes(), 1);
  EXPECT_DOUBLE_EQ(Part().shapes[0].points[1].y, -10 * 76.2);

  // A polyline without points: OK adds nothing, the window stays and says why, in the texts of
  // the language in use.
  Action("N_Shape")->trigger();
  In<QComboBox>("TForm6", "ComboBox1")->setCurrentIndex(7);
  EXPECT_TRUE(In<QPushButton>("TForm6", "Button1")->isEnabled());
  asked_.clear();
  Click("TForm6", "Button2");
  EXPECT_TRUE(Window("TForm6")->isVisible());
  EXPECT_EQ(LiveShapes(), 1);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Для полилинии и многоугольника задайте не менее двух точек"});
  P().Lang.LangMessages[72] = "Give a polyline or polygon two points at least";
  asked_.clear();
  Click("TForm6", "Button2");
  EXPECT_EQ(Texts(), std::vector<std::string>{"Give a polyline or polygon two points at least"});
  EXPECT_EQ(LiveShapes(), 1);

  // Two points through "Точки полиформы", then OK.
  QTimer::singleShot(0, form_.get(), [&] {
    ASSERT_TRUE(Window("TForm7")->isVisible());
    Type("TForm7", "Edit1", "1");
    Type("TForm7", "Edit2", "2");
    Click("TForm7", "Button1");
    Type("TForm7", "Edit1", "3");
    Click("TForm7", "Button1");
    EXPECT_EQ(In<QListWidget>("TForm7", "ListBox1")->item(1)->text(), "1 - (3in; 2in)");
    Click("TForm7", "Button3");
  });
  Click("TForm6", "Button1");
  EXPECT_EQ(In<QLineEdit>("TForm6", "Edit3")->text(), "3");
  Click("TForm6", "Button2");
  ASSERT_EQ(LiveShapes(), 2);
  EXPECT_EQ(Part().shapes[1].points.size(), 2u);
}

// A shape whose points all coincide is drawn as nothing and can never be picked: confirmed so,
// by OK or by Enter, the window says why and stays, and no layer, shape or undo step is made.
// The window opened and confirmed at once once made a line from (0, 0) to itself.
TEST_F(ShapeWindows, ShapeByCoordinatesOfNoExtentIsRefused) {
  Start();
  const char* const boxes[6] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
  struct Case {
    const char* name;
    int item;                        // of "Тип:"
    std::vector<const char*> typed;  // X1 .. Y3, none for the boxes as they are
    std::vector<const char*> points; // X, Y pairs through "Точки полиформы"
    bool enter;                      // Enter instead of OK
    bool made;
  };
  const Case cases[] = {
      {"a line, untouched, OK", 0, {}, {}, false, false},
      {"a line, untouched, Enter", 0, {}, {}, true, false},
      {"a rectangle of one point", 3, {"1", "2", "1", "2"}, {}, false, false},
      {"an arc of one point", 1, {"2", "2", "2", "2", "2", "2"}, {}, false, false},
      {"a polyline of one point twice", 7, {}, {"1", "1", "1", "1"}, false, false},
      {"a line with a length", 0, {"0", "0", "1", "0"}, {}, true, true},
      {"an arc with only its third point elsewhere", 1, {"0", "0", "0", "0", "0", "1"}, {}, false, true},
      {"a line whose X2 is no number", 0, {"0", "0", "1-", "0"}, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Action("N_Shape")->trigger();
    ASSERT_TRUE(Window("TForm6")->isVisible());
    In<QComboBox>("TForm6", "ComboBox1")->setCurrentIndex(c.item);
    for (std::size_t i = 0; i < c.typed.size(); ++i) Type("TForm6", boxes[i], c.typed[i]);
    if (!c.points.empty()) {
      QTimer::singleShot(0, form_.get(), [&] {
        for (std::size_t i = 0; i + 1 < c.points.size(); i += 2) {
          Type("TForm7", "Edit1", c.points[i]);
          Type("TForm7", "Edit2", c.points[i + 1]);
          Click("TForm7", "Button1");
        }
        Click("TForm7", "Button3");
      });
      Click("TForm6", "Button1");
    }
    const int shapes = LiveShapes();
    const int layers = LiveLayers();
    const std::size_t steps = P().Doc.undo.snapshots.size();
    P().Doc.saved = true;
    asked_.clear();
    if (c.enter) QTest::keyClick(In<QLineEdit>("TForm6", "Edit1"), Qt::Key_Return);
    else Click("TForm6", "Button2");
    if (c.made) {
      EXPECT_FALSE(Window("TForm6")->isVisible());
      EXPECT_EQ(LiveShapes(), shapes + 1);
      EXPECT_EQ(P().Doc.undo.snapshots.size(), steps + 1);
      EXPECT_TRUE(asked_.empty());
      continue;
    }
    EXPECT_TRUE(Window("TForm6")->isVisible());
    EXPECT_EQ(Texts(), std::vector<std::string>{c.typed.size() > 2 && std::string(c.typed[2]) == "1-"
                                                    ? "'1-' is not a valid floating point value"
                                                    : "Все точки фигуры совпадают: задайте фигуру с размерами"});
    EXPECT_EQ(LiveShapes(), shapes);
    EXPECT_EQ(LiveLayers(), layers);
    EXPECT_EQ(P().Doc.undo.snapshots.size(), steps);
    EXPECT_TRUE(P().Doc.saved);
    Window("TForm6")->close();
  }
}

// The windows whose boxes apply at each key, without OK (the layer objects' coordinates, the
// pin table's X, Y and length): a text that is no number ("1-" passes the key filter) moves
// nothing, and leaving the box says so with the conversion message and chooses the box again for
// typing. Leaving it once said nothing, and the box went on showing what the pin was not.
TEST_F(ShapeWindows, LiveBoxesThatAreNoNumberAreSaidOnLeaving) {
  Start();
  NewLayer(P().Doc, Part());
  AddPin(P().Doc, Part(), 0, 0, 7.62, 0);
  PushItemSnapshot(P().Doc);
  struct Case {
    const char* item;
    const char* window;
    const char* box;
    bool modal;
  };
  const Case cases[] = {
      {"N_LayCoord", "TForm3", "Edit1", false},
      {"N_ComProp", "TForm9", "Edit1", true},
      {"N_ComProp", "TForm9", "Edit2", true},
      {"N_ComProp", "TForm9", "Edit5", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.box);
    const TECont before = Part().pins[0];
    std::vector<std::string> said;
    QString chosen;
    const auto run = [&] {
      auto* grid = In<QTableWidget>(c.window, "StringGrid1");
      grid->setCurrentCell(1, 0);
      QLineEdit* box = In<QLineEdit>(c.window, c.box);
      box->setText("1-");
      emit box->textEdited(box->text());
      asked_.clear();
      QTest::keyClick(box, Qt::Key_Return);
      said = Texts();
      chosen = box->selectedText();
      box->clear();
      Window(c.window)->close();
    };
    if (c.modal) QTimer::singleShot(0, form_.get(), run);
    Action(c.item)->trigger();
    if (!c.modal) run();
    EXPECT_EQ(said, std::vector<std::string>{"'1-' is not a valid floating point value"});
    EXPECT_EQ(chosen.toStdString(), "1-");
    EXPECT_EQ(Part().pins[0].x, before.x);
    EXPECT_EQ(Part().pins[0].y, before.y);
    EXPECT_EQ(Part().pins[0].length, before.length);
  }
}

TEST_F(ShapeWindows, LayerObjectsCaptionRowsAndDeleteFromTheLayerMenu) {
  Start();
  P().Doc.currentLayer = -1;
  Action("N_LayCoord")->trigger();
  QDialog* w = Window("TForm3");
  ASSERT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Слой не выбран"));
  w->close();

  NewLayer(P().Doc, Part());
  AddPin(P().Doc, Part(), 0, 0, 0, 0);
  AddPin(P().Doc, Part(), 0, 0, 7.62, 0);
  AddShape(P().Doc, Part(), 4, 0, 0, 76.2, -76.2, 0, 0);
  Action("N_LayCoord")->trigger();
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Объекты - Слой ") + QString::number(P().Doc.currentLayer));
  auto* grid = In<QTableWidget>("TForm3", "StringGrid1");
  ASSERT_EQ(grid->rowCount(), 4);
  EXPECT_EQ(grid->item(3, 0)->text(), QString::fromUtf8("Прямоугольник"));
  EXPECT_EQ(grid->item(3, 4)->text(), "1");
  EXPECT_EQ(grid->item(3, 5)->text(), "");

  grid->setCurrentCell(2, 0);
  EXPECT_TRUE(In<QLineEdit>("TForm3", "Edit1")->isEnabled());
  EXPECT_FALSE(In<QLineEdit>("TForm3", "Edit3")->isEnabled());
  Type("TForm3", "Edit1", "2");
  EXPECT_DOUBLE_EQ(Part().pins[1].x, 2 * 76.2);

  grid->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 6), true);
  Action("N_LDelete")->trigger();  // the window's delete, not the layer's
  EXPECT_EQ(grid->rowCount(), 2);
  EXPECT_FALSE(Part().pins[0].used);
  EXPECT_TRUE(Part().shapes[0].used);
  const std::size_t before = P().Doc.undo.snapshots.size();
  Click("TForm3", "Button2");
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(P().Doc.undo.snapshots.size(), before + 1);
}

// The layer objects shown follow the component and layer the main window works on, so a
// coordinate typed for a row moves the object the row shows. The table once stayed on the first
// component while its boxes moved the pin at the same place of the component chosen since.
TEST_F(ShapeWindows, LayerObjectsFollowTheComponentAndTheLayer) {
  Start();
  NewLayer(P().Doc, Part());
  AddPin(P().Doc, Part(), 0, 0, 7.62, -15.24);
  P().Doc.skipCommit = false;
  CommitCurrentComponent(P().Doc);
  Action("N_LayCoord")->trigger();
  QDialog* w = Window("TForm3");
  auto* grid = In<QTableWidget>("TForm3", "StringGrid1");
  const auto row = [&](int r) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(r, 0)).center());
  };
  row(1);
  Action("N_Add")->trigger();
  form_->DrawGrid1SelectCell(1);
  NewLayer(P().Doc, Part());
  const std::int32_t other = AddPin(P().Doc, Part(), 0, 0, 30.48, -30.48);
  form_->RefreshLayerList();
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(1, 1)->text(), "0.4") << "the new component's pin";
  row(1);
  vqtest::TypeBesideCaption(w, "X1:", "0.5");
  EXPECT_DOUBLE_EQ(Part().pins[other].x, 0.5 * 76.2);
  EXPECT_DOUBLE_EQ(P().Doc.library.components.at(0).at(0).pins.at(0).x, 7.62) << "the first one's";
  w->close();
}

// A coordinate typed in the layer objects moves the object at each key: that is an edit of the
// component it was typed for, kept when another component is chosen and the window closed (the
// pin was back at 0 when its component was chosen again).
TEST_F(ShapeWindows, ACoordinateTypedInTheLayerObjectsStaysWithItsComponent) {
  Start();
  NewLayer(P().Doc, Part());
  const std::int32_t pin = AddPin(P().Doc, Part(), 0, 0, 0.0, 0.0);
  P().Doc.skipCommit = false;
  CommitCurrentComponent(P().Doc);
  Action("N_Add")->trigger();
  form_->DrawGrid1SelectCell(0);  // chosen afresh
  Action("N_LayCoord")->trigger();
  QDialog* w = Window("TForm3");
  auto* grid = In<QTableWidget>("TForm3", "StringGrid1");
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1, 0)).center());
  vqtest::TypeBesideCaption(w, "X1:", "0.5");
  ASSERT_DOUBLE_EQ(Part().pins[pin].x, 0.5 * 76.2);
  form_->DrawGrid1SelectCell(1);
  w->close();
  form_->DrawGrid1SelectCell(0);
  EXPECT_DOUBLE_EQ(Part().pins[pin].x, 0.5 * 76.2);
  EXPECT_DOUBLE_EQ(P().Doc.library.components.at(0).at(0).pins.at(pin).x, 0.5 * 76.2);
}

// What nobody typed stays exactly as it was. A box shows a length to 0.001 of the unit (a
// millimetre, 3 units, shows in inches as 0.039): the layer objects once wrote the rounded Y of a
// pin back when only its X was typed, and the pin window moved a renamed pin.
TEST_F(ShapeWindows, UntypedLengthsStayExactlyAsTheyWere) {
  Start();
  NewLayer(P().Doc, Part());
  const std::int32_t pin = AddPin(P().Doc, Part(), 0, 0, 3.0, -3.0);
  const std::int32_t shape = AddShape(P().Doc, Part(), 4, 3.0, -3.0, 6.0, -6.0, 0, 0);
  Action("N_LayCoord")->trigger();
  QDialog* w = Window("TForm3");
  ASSERT_TRUE(w->isVisible());
  auto* grid = In<QTableWidget>("TForm3", "StringGrid1");
  ASSERT_EQ(grid->rowCount(), 3);
  const auto row = [&](int r) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(r, 0)).center());
  };
  row(1);
  vqtest::TypeBesideCaption(w, "X1:", "0.5");
  EXPECT_EQ(Part().pins[pin].y, -3.0) << "the pin's Y";
  row(2);
  vqtest::TypeBesideCaption(w, "X1:", "0.5");
  const TPShape& s = Part().shapes[static_cast<std::size_t>(shape)];
  EXPECT_EQ(s.points[0].y, -3.0) << "the rectangle's Y1";
  EXPECT_EQ(s.points[1].x, 6.0) << "the rectangle's X2";
  EXPECT_EQ(s.points[1].y, -6.0) << "the rectangle's Y2";
  w->close();

  const double x = Part().pins[pin].x;
  QTimer::singleShot(0, form_.get(), [&] {
    In<QLineEdit>("TForm8", "Edit5")->setText("CLK");
    Click("TForm8", "Button1");
  });
  form_->Editor().PopupPin = pin;
  Action("NC_Properties")->trigger();
  EXPECT_EQ(Part().pins[pin].name, "CLK");
  EXPECT_EQ(Part().pins[pin].x, x) << "the renamed pin's X";
  EXPECT_EQ(Part().pins[pin].y, -3.0) << "the renamed pin's Y";
}

// Each coordinate box of the layer objects shows beside its own caption: the box beside "X1:"
// takes X1 (the Y boxes once lay over the X boxes, so "X1:" edited Y1).
TEST_F(ShapeWindows, LayerObjectsBoxesShowBesideTheirCaptions) {
  Start();
  NewLayer(P().Doc, Part());
  const std::int32_t pin = AddPin(P().Doc, Part(), 0, 0, 7.62, -15.24);
  Action("N_LayCoord")->trigger();
  QDialog* w = Window("TForm3");
  ASSERT_TRUE(w->isVisible());
  vqtest::ExpectABoxBesideEachCaption(w);
  auto* grid = In<QTableWidget>("TForm3", "StringGrid1");
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1, 0)).center());
  vqtest::TypeBesideCaption(w, "X1:", "0.5");
  EXPECT_DOUBLE_EQ(Part().pins[pin].x, 0.5 * 76.2);
  EXPECT_DOUBLE_EQ(Part().pins[pin].y, -15.24);
  vqtest::TypeBesideCaption(w, "Y1:", "0.25");
  EXPECT_DOUBLE_EQ(Part().pins[pin].x, 0.5 * 76.2);
  EXPECT_DOUBLE_EQ(Part().pins[pin].y, -0.25 * 76.2);
  EXPECT_EQ(In<QLabel>("TForm3", "Label1")->text(), "in") << "each box with its unit";
  w->close();
}

// The layer objects window, left open, shows the current layer as it is whatever the user does
// in the main window; the chosen row stays with its object while the layer holds it, and
// "Удалить" removes only objects the window shows (it once went on showing the layer it was
// opened on, and deleted the objects of the same rows of whatever layer was current).
TEST_F(ShapeWindows, LayerObjectsFollowTheCurrentLayer) {
  Start();
  Tick();  // the first repaint: from now on each repaint writes the edited component back
  Action("N_Shape")->trigger();
  Type("TForm6", "Edit3", "1");
  Click("TForm6", "Button2");  // a line, in a layer of its own
  Action("N_LayCoord")->trigger();
  QDialog* w = Window("TForm3");
  auto* grid = In<QTableWidget>("TForm3", "StringGrid1");
  auto* x1 = In<QLineEdit>("TForm3", "Edit1");
  const auto rows = [&] {
    std::vector<std::string> out;
    for (int r = 1; r < grid->rowCount(); ++r)
      out.push_back(grid->item(r, 0) ? grid->item(r, 0)->text().toStdString() : "");
    return out;
  };
  const std::vector<std::string> line{"Линия"};
  ASSERT_EQ(rows(), line);
  grid->setCurrentCell(1, 0);
  ASSERT_TRUE(x1->isEnabled());

  struct Step {
    const char* name;
    std::function<void()> run;
    std::vector<std::string> rows;
    bool lineChosen;
  };
  std::vector<std::string> chip;
  for (int i = 0; i < 16; ++i) chip.push_back("Вывод " + std::to_string(i));
  chip.push_back("Прямоугольник");
  const Step steps[] = {
      {"a pin placed by coordinates",
       [&] {
         Action("N_IO")->trigger();
         Click("TForm5", "Button1");
       },
       {"Вывод 0"}, false},
      {"the line's layer clicked in the layers panel", [&] { form_->DrawGrid2SelectCell(0); }, line,
       false},
      {"the line chosen, then undo in the main window",
       [&] {
         grid->setCurrentCell(1, 0);
         Action("N_Undo")->trigger();
       },
       line, true},
      {"another component",
       [&] {
         Tick();  // the drawing timer writes the edited component back
         Action("N_Add")->trigger();
         form_->DrawGrid1SelectCell(1);
         auto* kind = Child<QComboBox>("ComboBox1");
         kind->setCurrentIndex(2);
         emit kind->activated(2);
       },
       chip, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.run();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(rows(), step.rows);
    EXPECT_EQ(grid->currentRow() == 1 && x1->isEnabled(), step.lineChosen);
    EXPECT_EQ(w->windowTitle(),
              QString::fromUtf8("Объекты - Слой ") + QString::number(P().Doc.currentLayer));
  }
  grid->setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 6), true);
  Click("TForm3", "Button1");
  EXPECT_FALSE(Part().pins[0].used) << "the row shown";
  EXPECT_EQ(rows().front(), "Вывод 1");
  EXPECT_TRUE(P().Doc.library.components[0][0].shapes[0].used) << "the other component's line";
  w->close();
}

// However the table windows close (their button, Escape, the frame's close), what was edited in
// them is one undo step, and a window that changed nothing leaves no step and the library saved
// (Escape once skipped the layer objects' step; the pin table pushed a step for nothing).
TEST_F(ShapeWindows, TheTableWindowsRecordAnEditOnceHoweverTheyClose) {
  Start();
  NewLayer(P().Doc, Part());
  AddPin(P().Doc, Part(), 0, 0, 0, 0);
  PushItemSnapshot(P().Doc);
  struct Way {
    const char* name;
    std::function<void(QDialog*, const char* button)> close;
  };
  const Way ways[] = {
      {"button", [](QDialog* w, const char* button) {
         QTest::mouseClick(w->findChild<QPushButton*>(button), Qt::LeftButton);
       }},
      {"Escape", [](QDialog* w, const char*) { QTest::keyClick(w, Qt::Key_Escape); }},
      {"frame", [](QDialog* w, const char*) { w->close(); }},
  };
  struct TableWindow {
    const char* name;
    const char* item;
    const char* closeButton;
    bool modal;
    std::function<void(QDialog*, int)> edit;  // the `n`th edit of the window: a change each time
  };
  const TableWindow windows[] = {
      {"TForm3", "N_LayCoord", "Button2", false,
       [](QDialog* w, int n) {
         auto* grid = w->findChild<QTableWidget*>("StringGrid1");
         QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualItemRect(grid->item(1, 0)).center());
         vqtest::TypeBesideCaption(w, "X1:", std::to_string(n).c_str());
       }},
      {"TForm9", "N_ComProp", "Button2", true,
       [](QDialog* w, int) {
         QTest::mouseClick(w->findChild<QPushButton*>("Button1"), Qt::LeftButton);
       }},
  };
  int n = 0;
  for (const TableWindow& win : windows) {
    for (const Way& way : ways) {
      for (const bool edited : {false, true}) {
        SCOPED_TRACE(std::string(win.name) + ", " + way.name + (edited ? ", edited" : ", nothing done"));
        MarkLibrarySaved(P().Doc);
        const std::size_t steps = P().Doc.undo.snapshots.size();
        QDialog* w = Window(win.name);
        const auto work = [&] {
          ASSERT_TRUE(w->isVisible());
          if (edited) win.edit(w, ++n);
          way.close(w, win.closeButton);
        };
        if (win.modal) QTimer::singleShot(0, form_.get(), work);
        Action(win.item)->trigger();
        if (!win.modal) work();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(P().Doc.undo.snapshots.size(), steps + (edited ? 1 : 0));
        EXPECT_EQ(P().Doc.saved, !edited);
      }
    }
  }
}

TEST_F(ShapeWindows, ShapePointsWaitForAChosenPoint) {
  Start();
  NewLayer(P().Doc, Part());
  const std::int32_t s = AddShape(P().Doc, Part(), kShapePolyline, 0, 0, 76.2, 0, 0, 0);
  QTimer::singleShot(0, form_.get(), [&] {
    EXPECT_EQ(Window("TForm4")->windowTitle(), QString::fromUtf8("Точки полилинии"));
    Type("TForm4", "Edit1", "5");  // no point chosen yet
    In<QListWidget>("TForm4", "ListBox1")->setCurrentRow(1);
    EXPECT_EQ(In<QLineEdit>("TForm4", "Edit1")->text(), "1");
    Type("TForm4", "Edit2", "2");
    EXPECT_EQ(In<QListWidget>("TForm4", "ListBox1")->item(1)->text(), "1 - (1;  2)");
    Click("TForm4", "Button1");
  });
  form_->Editor().PopupShape = s;
  Action("NS_Points")->trigger();
  EXPECT_EQ(Part().shapes[s].points[0], (TDPoint{0, 0}));
  EXPECT_EQ(Part().shapes[s].points[1], (TDPoint{76.2, -2 * 76.2}));
}

// OK of a shape's points with a box that holds no number is refused with the conversion
// message before anything changes, and the window stays; corrected, OK is one undo step and
// marks the library. It once took the point as it was before the last key and closed.
TEST_F(ShapeWindows, ShapePointsRefuseABoxThatIsNoNumber) {
  Start();
  NewLayer(P().Doc, Part());
  const std::int32_t s = AddShape(P().Doc, Part(), kShapePolyline, 0, 0, 2 * 76.2, 0, 0, 0);
  PushItemSnapshot(P().Doc);
  P().Doc.saved = true;
  const std::size_t steps = P().Doc.undo.snapshots.size();
  bool stayed = false;
  std::vector<std::string> refused;
  TDPoint whileOpen{};
  QTimer::singleShot(0, form_.get(), [&] {
    In<QListWidget>("TForm4", "ListBox1")->setCurrentRow(1);
    Type("TForm4", "Edit1", "1-");
    asked_.clear();
    Click("TForm4", "Button1");
    stayed = Window("TForm4")->isVisible();
    refused = Texts();
    whileOpen = Part().shapes[s].points[1];
    Type("TForm4", "Edit1", "3");
    Click("TForm4", "Button1");
  });
  form_->Editor().PopupShape = s;
  Action("NS_Points")->trigger();
  EXPECT_TRUE(stayed);
  EXPECT_EQ(refused, std::vector<std::string>{"'1-' is not a valid floating point value"});
  EXPECT_EQ(whileOpen, (TDPoint{2 * 76.2, 0}));
  EXPECT_FALSE(Window("TForm4")->isVisible());
  // 3 in, as a length typed is read (to the last bits of the product of 3 and the inch).
  EXPECT_DOUBLE_EQ(Part().shapes[s].points[1].x, 3 * 76.2);
  EXPECT_EQ(Part().shapes[s].points[1].y, 0.0);
  EXPECT_EQ(P().Doc.undo.snapshots.size(), steps + 1);
  EXPECT_FALSE(P().Doc.saved);
}

// OK marks the library modified when a name changed, and leaves it as it was untouched.
TEST_F(ShapeWindows, LibraryNamesOkMarksModifiedOnlyWhenChanged) {
  Start();
  for (const bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "a name typed" : "untouched");
    MarkLibrarySaved(P().Doc);
    QTimer::singleShot(0, form_.get(), [&] {
      ASSERT_TRUE(Window("TForm10")->isVisible());
      if (typed) Type("TForm10", "Edit1", "New");
      Click("TForm10", "Button1");
    });
    Action("N_LibProp")->trigger();
    EXPECT_EQ(P().Doc.saved, !typed);
  }
}

// The text menu's "Шрифт..." is the font window with the text's colour: a colour chosen there
// and OK give the text that font, size and colour, one undo step; given up, nothing changes.
TEST_F(ShapeWindows, TheTextFontWindowGivesFontSizeAndColour) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "given up");
    Start();
    TERecord& part = *CurrentPart(P().Doc);
    NewLayer(P().Doc, part);
    const std::int32_t text = AddShape(P().Doc, part, kShapeText, 0, 0, 30, 10, 0, 0);
    part.shapes[static_cast<std::size_t>(text)].text = "NOTE";
    part.shapes[static_cast<std::size_t>(text)].fontName = "Arial";
    part.shapes[static_cast<std::size_t>(text)].fontSize = 9;
    part.shapes[static_cast<std::size_t>(text)].textColor = common::RGB(0, 0, 0);
    PushItemSnapshot(P().Doc);
    MarkLibrarySaved(P().Doc);
    const TPShape before = part.shapes[static_cast<std::size_t>(text)];
    const int steps = P().Doc.undo.current;
    bool colourOffered = false;
    QTimer::singleShot(0, form_.get(), [&] {
      auto* font = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(font, nullptr);
      auto* colour = font->findChild<QPushButton*>("ColorButton");
      colourOffered = colour != nullptr;
      if (colour != nullptr) {
        QTimer::singleShot(0, font, [] {
          auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
          ASSERT_NE(picker, nullptr);
          picker->setCurrentColor(QColor(200, 10, 20));
          picker->accept();
        });
        colour->click();
      }
      if (ok) font->accept();
      else font->reject();
    });
    form_->Editor().PopupShape = text;
    Action("NT_Font")->trigger();
    EXPECT_TRUE(colourOffered);
    const TPShape& after = CurrentPart(P().Doc)->shapes[static_cast<std::size_t>(text)];
    if (ok) {
      EXPECT_EQ(after.textColor, common::RGB(200, 10, 20));
      EXPECT_EQ(P().Doc.undo.current, steps + 1);
    } else {
      EXPECT_EQ(after, before);
      EXPECT_EQ(P().Doc.undo.current, steps);
      EXPECT_TRUE(P().Doc.saved);
    }
    form_.reset();
  }
}


// "Ширина линий..." of one shape gives its answer to every shape of the part; given up (Отмена,
// Escape) it changes nothing, though the window hands back the width it started with.
TEST_F(ShapeWindows, LineWidthsGivenUpChangeNothing) {
  for (const char* way : {"OK", "Отмена", "Escape"}) {
    SCOPED_TRACE(way);
    Start();
    TERecord& part = *CurrentPart(P().Doc);
    NewLayer(P().Doc, part);
    const std::int32_t thin = AddShape(P().Doc, part, 1 /* a line */, 0, 0, 10, 0, 0, 0);
    const std::int32_t thick = AddShape(P().Doc, part, 1 /* a line */, 0, 5, 10, 5, 0, 0);
    part.shapes[static_cast<std::size_t>(thin)].width = 1.0;
    part.shapes[static_cast<std::size_t>(thick)].width = 3.0;
    PushItemSnapshot(P().Doc);
    MarkLibrarySaved(P().Doc);
    const int steps = P().Doc.undo.current;
    QTimer::singleShot(0, form_.get(), [&] {
      auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(w, nullptr);
      if (std::string(way) == "Escape") QTest::keyClick(w, Qt::Key_Escape);
      else if (std::string(way) == "Отмена") w->findChild<QPushButton*>("Button2")->click();
      else w->findChild<QPushButton*>("Button1")->click();
    });
    form_->Editor().PopupShape = thin;
    Action("NS_LineWidth")->trigger();
    const double second = CurrentPart(P().Doc)->shapes[static_cast<std::size_t>(thick)].width;
    if (std::string(way) == "OK") {
      EXPECT_EQ(second, 1.0);
    } else {
      EXPECT_EQ(second, 3.0);
      EXPECT_EQ(P().Doc.undo.current, steps);
      EXPECT_TRUE(P().Doc.saved);
    }
    form_.reset();
  }
}

}  // namespace
}  // namespace symbols::testing

namespace symbols::testing {
namespace {

// The point windows hold each point to what a library file holds, as every window's OK does its
// boxes: "Добавить" of "Точки полиформы" with 99999 refuses with the range message and adds
// nothing; 99999 pasted for a chosen point there, or in "Точки фигуры", does not move it (the
// list shows it where it is), and leaving the box says why. Each once took the point, and the
// part could no longer be saved.
TEST_F(ShapeWindows, PointWindowsHoldPointsToWhatTheFileHolds) {
  Start();
  const auto paste = [&](const char* window, const char* box) {
    QApplication::clipboard()->setText("99999");
    QLineEdit* e = In<QLineEdit>(window, box);
    e->selectAll();
    QTest::keySequence(e, QKeySequence::Paste);
  };
  const auto leave = [&](const char* window, const char* box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(In<QLineEdit>(window, box), &out);
  };
  const std::string far = "Число \"99999\" вне допустимого диапазона";
  std::vector<std::string> added, moved;
  QString line0;
  QTimer::singleShot(0, form_.get(), [&] {
    Type("TForm7", "Edit1", "99999");
    Type("TForm7", "Edit2", "1");
    asked_.clear();
    Click("TForm7", "Button1");
    added = Texts();
    EXPECT_EQ(In<QListWidget>("TForm7", "ListBox1")->count(), 0);
    Type("TForm7", "Edit1", "1");
    Click("TForm7", "Button1");
    Type("TForm7", "Edit1", "2");
    Click("TForm7", "Button1");
    In<QListWidget>("TForm7", "ListBox1")->setCurrentRow(0);
    line0 = In<QListWidget>("TForm7", "ListBox1")->item(0)->text();
    asked_.clear();
    paste("TForm7", "Edit1");
    EXPECT_EQ(In<QLineEdit>("TForm7", "Edit1")->text(), "99999");
    EXPECT_EQ(In<QListWidget>("TForm7", "ListBox1")->item(0)->text(), line0);
    leave("TForm7", "Edit1");
    moved = Texts();
    Type("TForm7", "Edit1", "1");
    Click("TForm7", "Button3");
  });
  Action("N_Shape")->trigger();
  In<QComboBox>("TForm6", "ComboBox1")->setCurrentIndex(7);  // "Полилиния"
  Click("TForm6", "Button1");
  EXPECT_EQ(added, std::vector<std::string>{far});
  EXPECT_EQ(moved, std::vector<std::string>{far});
  asked_.clear();
  Click("TForm6", "Button2");
  ASSERT_EQ(LiveShapes(), 1);
  const std::int32_t s = 0;
  ASSERT_EQ(Part().shapes[s].points.size(), 2u);
  EXPECT_EQ(Part().shapes[s].points[0].x, 76.2);

  // "Точки фигуры": point 0 typed past the file, point 1 chosen, OK.
  std::vector<std::string> told;
  QTimer::singleShot(0, form_.get(), [&] {
    In<QListWidget>("TForm4", "ListBox1")->setCurrentRow(0);
    asked_.clear();
    paste("TForm4", "Edit1");
    leave("TForm4", "Edit1");
    told = Texts();
    In<QListWidget>("TForm4", "ListBox1")->setCurrentRow(1);
    Click("TForm4", "Button1");
  });
  form_->Editor().PopupShape = s;
  Action("NS_Points")->trigger();
  EXPECT_EQ(told, std::vector<std::string>{far});
  EXPECT_EQ(Part().shapes[s].points[0].x, 76.2);

  const fs::path file = folder_ / "Lib" / "points.eli";
  saveNames_ = {file};
  asked_.clear();
  Action("N_SaveAs")->trigger();
  EXPECT_TRUE(asked_.empty()) << Texts().front();
}

}  // namespace
}  // namespace symbols::testing

namespace symbols::testing {
namespace {

// "Точки полиформы" in mil: every line shows both coordinates in mil, as made, after an
// addition and after a deletion; "Отмена" leaves the shape window's points as they were, "OK"
// hands them over, and the polyline made goes through them (Y typed up, stored down).
TEST_F(ShapeWindows, PolyformPointsInMilGivenUpAndTaken) {
  Start();
  Action("NM_mil")->trigger();
  const auto add = [&](const char* x, const char* y) {
    Type("TForm7", "Edit1", x);
    Type("TForm7", "Edit2", y);
    Click("TForm7", "Button1");
  };
  const auto lines = [&] {
    std::vector<std::string> out;
    auto* list = In<QListWidget>("TForm7", "ListBox1");
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
  };
  Action("N_Shape")->trigger();
  In<QComboBox>("TForm6", "ComboBox1")->setCurrentIndex(8);  // "Многоугольник"
  std::vector<std::string> shown;
  QTimer::singleShot(0, form_.get(), [&] {
    add("100", "10");
    add("200", "-20");
    add("300", "30");
    auto* list = In<QListWidget>("TForm7", "ListBox1");
    list->clearSelection();
    list->item(1)->setSelected(true);
    Click("TForm7", "Button2");
    shown = lines();
    Click("TForm7", "Button4");  // "Отмена"
  });
  Click("TForm6", "Button1");
  EXPECT_EQ(shown, (std::vector<std::string>{"0 - (100mil; 10mil)", "1 - (300mil; 30mil)"}));
  asked_.clear();
  Click("TForm6", "Button2");
  EXPECT_EQ(asked_.size(), 1u) << "nothing was handed over: too few points";
  EXPECT_EQ(LiveShapes(), 0);

  QTimer::singleShot(0, form_.get(), [&] {
    EXPECT_TRUE(lines().empty());
    add("100", "10");
    add("200", "-20");
    add("300", "30");
    shown = lines();
    Click("TForm7", "Button3");
  });
  Click("TForm6", "Button1");
  EXPECT_EQ(shown, (std::vector<std::string>{"0 - (100mil; 10mil)", "1 - (200mil; -20mil)",
                                             "2 - (300mil; 30mil)"}));
  EXPECT_EQ(In<QLineEdit>("TForm6", "Edit3")->text(), "200");
  EXPECT_EQ(In<QLineEdit>("TForm6", "Edit6")->text(), "30");
  Click("TForm6", "Button2");
  ASSERT_EQ(LiveShapes(), 1);
  const TPShape& s = Part().shapes[0];
  EXPECT_EQ(s.kind, kShapePolygon);
  const std::vector<TDPoint> want = {{100 * 0.0762, -10 * 0.0762},
                                     {200 * 0.0762, 20 * 0.0762},
                                     {300 * 0.0762, -30 * 0.0762}};
  ASSERT_EQ(s.points.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(s.points[i].x, want[i].x, 1e-9) << i;
    EXPECT_NEAR(s.points[i].y, want[i].y, 1e-9) << i;
  }
}

}  // namespace
}  // namespace symbols::testing
