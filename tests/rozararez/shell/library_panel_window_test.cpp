// The component library panel as the user meets it: a library button over a damaged or foreign
// library file, and the section chooser with grouping turned on and off.
#include "rozararez/shell/library_panel.h"
#include "rozararez/shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "tests/rozararez/shell/component_library_fixture.h"
#include "tests/rozararez/shell/started_program.h"
#include "platform/drawing_area.h"
#include "tests/support/qt_environment.h"

namespace fs = std::filesystem;

namespace {

const auto* const kPanelEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

class LibraryPanelWindow : public rozararez::test::StartedProgram {
 protected:
  LibraryPanelWindow() {
    fs::create_directories(folder_.Path() / "Lib");
    using rozararez::fixtures::LibComponent;
    rozararez::fixtures::WriteLibrary(folder_.Path() / "Lib" / "a.eli", "Первая",
                                      {LibComponent("X1"), LibComponent("X2")});
    rozararez::fixtures::WriteLibrary(
        folder_.Path() / "Lib" / "b.eli", "Вторая",
        {LibComponent("Y1"), LibComponent("Y2"), LibComponent("Y3")});
    Start();
    form_->show();
  }

  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (const auto& c : form_->LibraryPanel().PanelLibrary.components)
      names.push_back(c.front().componentName);
    return names;
  }
  QToolButton* Button(int k) { return form_->LibraryButtons()->L_Button[k]; }
};

// The program started over a library folder that `write` fills, its window shown.
struct ProgramOverLibraries : rozararez::test::StartedProgram {
  explicit ProgramOverLibraries(const std::function<void(const fs::path&)>& write) {
    fs::create_directories(folder_.Path() / "Lib");
    write(folder_.Path() / "Lib");
    Start();
    form_->show();
  }
  void TestBody() override {}
  using StartedProgram::asked_;
  using StartedProgram::form_;
  using StartedProgram::Item;
  using StartedProgram::registry_;
  using StartedProgram::Start;
};

// A library whose file was damaged after it was connected: its button says so and the panel
// keeps showing, and pressed, the library it showed.
TEST_F(LibraryPanelWindow, ADamagedLibraryKeepsTheShownLibraryAndItsButtonPressed) {
  const fs::path b = folder_.Path() / "Lib" / "b.eli";
  const std::string good = vqtest::ReadString(b);
  ASSERT_EQ(Button(1)->text(), "Вторая");
  ASSERT_EQ(Shown(), (std::vector<std::string>{"X1", "X2"}));
  ASSERT_TRUE(Button(0)->isChecked());
  std::vector<std::pair<std::string, std::string>> cases{{"empty", ""},
                                                         {"text", "QVELIB9 something else"}};
  for (std::size_t n = 8; n < good.size(); n += n < 200 ? 1 : 11)
    cases.emplace_back("cut to " + std::to_string(n), good.substr(0, n));
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    std::ofstream(b, std::ios::binary | std::ios::trunc) << bytes;
    asked_.clear();
    QTest::mouseClick(Button(1), Qt::LeftButton);
    ASSERT_EQ(asked_, std::vector<std::string>{"Некорректный формат библиотеки!\n" + b.string()});
    ASSERT_EQ(Shown(), (std::vector<std::string>{"X1", "X2"}));
    ASSERT_TRUE(Button(0)->isChecked());
    ASSERT_FALSE(Button(1)->isChecked());
  }
  // A file gone since the start: nothing said, nothing changed.
  fs::remove(b);
  asked_.clear();
  QTest::mouseClick(Button(1), Qt::LeftButton);
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"X1", "X2"}));
  EXPECT_TRUE(Button(0)->isChecked());
  std::ofstream(b, std::ios::binary | std::ios::trunc) << good;
  QTest::mouseClick(Button(1), Qt::LeftButton);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Y1", "Y2", "Y3"}));
  EXPECT_TRUE(Button(1)->isChecked());
}

// The component list reached by keys, as a grid is: the arrows, Home and End choose the row
// (made tall, the part to place taken from it, the row brought into view); past either end
// nothing changes.
TEST_F(LibraryPanelWindow, TheComponentListIsChosenByKeys) {
  QTest::mouseClick(Button(1), Qt::LeftButton);
  ASSERT_EQ(Shown(), (std::vector<std::string>{"Y1", "Y2", "Y3"}));
  rozararez::TComponentColumn& c = *form_->ComponentColumn();
  c.DrawGrid1->setFocus();
  const auto chosen = [this] { return form_->LibraryPanel().SelectedComponentRow; };
  ASSERT_EQ(chosen(), 0);
  const struct {
    Qt::Key key;
    int row;
  } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1},
               {Qt::Key_Home, 0}, {Qt::Key_Up, 0},   {Qt::Key_End, 2}};
  for (const auto& s : steps) {
    QTest::keyClick(c.DrawGrid1, s.key);
    SCOPED_TRACE(s.row);
    EXPECT_EQ(chosen(), s.row);
    for (int row = 0; row < 3; ++row)
      EXPECT_EQ(c.DrawGrid1->RowHeight(row), row == s.row ? 90 : 24) << row;
    EXPECT_EQ(form_->LibraryPanel().Prepared.PlacePart.componentName,
              "Y" + std::to_string(s.row + 1));
    const QRect shown = c.DrawGrid1->RowRect(s.row);
    EXPECT_GE(shown.top(), 0);
    EXPECT_LE(shown.bottom(), c.DrawGrid1->viewport()->height());
  }
}

// A first library damaged before the program starts: start-up reads it before the user chose
// anything, so its message says which file it is.
TEST(LibraryPanelStart, ADamagedFirstLibraryIsNamedAtStartUp) {
  fs::path first;
  ProgramOverLibraries w([&first](const fs::path& lib) {
    first = lib / "a.eli";
    rozararez::fixtures::WriteLibrary(first, "Первая", {rozararez::fixtures::LibComponent("X1")});
    fs::resize_file(first, fs::file_size(first) / 2);
    rozararez::fixtures::WriteLibrary(lib / "b.eli", "Вторая",
                                      {rozararez::fixtures::LibComponent("Y1")});
  });
  EXPECT_EQ(w.asked_, std::vector<std::string>{"Некорректный формат библиотеки!\n" + first.string()});
}

// Pins stored with length 0 are drawn 11.43 long, and the component list's row fits the part as
// it is drawn: the row of such a part is the very picture of the same part whose pins are stored
// 11.43 long, nothing running past the row's edges.
TEST(LibraryPanelRows, PinsStoredWithoutALengthAreFittedAsTheyAreDrawn) {
  ProgramOverLibraries w([](const fs::path& lib) {
    std::vector<common::TRecAr> components;
    for (const double length : {0.0, 11.43}) {
      common::TRecAr c = rozararez::fixtures::LibComponent("U", {{"U", 2}});
      for (common::TECont& p : c[0].pins) p.length = length;
      c[0].pins[1].orientation = 2;  // one to each side
      c[0].pins[1].x = 20.0;
      components.push_back(std::move(c));
    }
    rozararez::fixtures::WriteLibrary(lib / "a.eli", "Первая", std::move(components));
  });
  rozararez::TComponentColumn& c = *w.form_->ComponentColumn();
  const auto rowPicture = [&c](int row) {
    c.DrawGrid1->setFocus();
    QTest::keyClick(c.DrawGrid1, row == 0 ? Qt::Key_Home : Qt::Key_End);
    return c.DrawGrid1->viewport()->grab().toImage().copy(c.DrawGrid1->RowRect(row));
  };
  const QImage stored0 = rowPicture(0);
  const QImage stored1143 = rowPicture(1);
  ASSERT_EQ(stored0.size(), stored1143.size());
  EXPECT_TRUE(stored0 == stored1143);
}

// Twelve connected libraries: the ten buttons scroll twice to the right, then the right arrow
// is off and the left one on; each button shows the library it names.
TEST(LibraryPanelScroll, TwelveLibrariesScrollTwiceEachWay) {
  ProgramOverLibraries w([](const fs::path& lib) {
    for (int i = 1; i <= 12; ++i) {
      const std::string n = (i < 10 ? "L0" : "L") + std::to_string(i);
      rozararez::fixtures::WriteLibrary(lib / (n + ".eli"), n,
                                        {rozararez::fixtures::LibComponent("C" + n)});
    }
  });
  rozararez::TLibraryButtons& b = *w.form_->LibraryButtons();
  ASSERT_EQ(b.L_Button[0]->text(), "L01");
  EXPECT_FALSE(b.SBLibLeft->isEnabled());
  EXPECT_TRUE(b.SBLibRight->isEnabled());
  QTest::mouseClick(b.SBLibRight, Qt::LeftButton);
  EXPECT_TRUE(b.SBLibRight->isEnabled());
  EXPECT_TRUE(b.SBLibLeft->isEnabled());
  QTest::mouseClick(b.SBLibRight, Qt::LeftButton);
  EXPECT_FALSE(b.SBLibRight->isEnabled());
  EXPECT_TRUE(b.SBLibLeft->isEnabled());
  EXPECT_EQ(b.L_Button[0]->text(), "L03");
  EXPECT_EQ(b.L_Button[9]->text(), "L12");
  for (QToolButton* button : b.L_Button) EXPECT_FALSE(button->isChecked()) << "L01 is shown";
  QTest::mouseClick(b.L_Button[9], Qt::LeftButton);
  ASSERT_EQ(w.form_->LibraryPanel().PanelLibrary.components.size(), 1u);
  EXPECT_EQ(w.form_->LibraryPanel().PanelLibrary.components[0][0].componentName, "CL12");
  QTest::mouseClick(b.SBLibLeft, Qt::LeftButton);
  EXPECT_EQ(b.L_Button[0]->text(), "L02");
  EXPECT_EQ(b.L_Button[9]->text(), "L11");
  for (QToolButton* button : b.L_Button) EXPECT_FALSE(button->isChecked()) << "L12 is shown";
  QTest::mouseClick(b.SBLibLeft, Qt::LeftButton);
  EXPECT_FALSE(b.SBLibLeft->isEnabled());
  EXPECT_TRUE(b.SBLibRight->isEnabled());
}

// The section chooser of a component of the parts A, A and B (B for power and ground): grouped,
// A once with its count; ungrouped, each A with its number; a part chosen in one view is kept in
// the other, a later A going back to the first of its group; typing picks nothing; a component
// of fewer parts starts at its first.
TEST(SectionChooserWindow, GroupingOnAndOffKeepsThePartChosen) {
  ProgramOverLibraries w([](const fs::path& lib) {
    using rozararez::fixtures::LibComponent;
    rozararez::fixtures::WriteLibrary(
        lib / "g.eli", "G",
        {LibComponent("DD1", {{"A"}, {"A"}, {"B", 2, 1}}), LibComponent("R1")});
  });
  rozararez::TComponentColumn& c = *w.form_->ComponentColumn();
  QComboBox* box = c.ComboBox1;
  const auto items = [box] {
    std::vector<std::string> v;
    for (int i = 0; i < box->count(); ++i) v.push_back(box->itemText(i).toStdString());
    return v;
  };
  const auto choose = [box](int i) {
    box->setCurrentIndex(i);
    emit box->activated(i);
  };
  using V = std::vector<std::string>;
  ASSERT_TRUE(w.Item("N_GroupParts")->isChecked());
  EXPECT_EQ(items(), (V{"A (2)", "B"}));
  EXPECT_EQ(box->currentText(), "A (2)");
  EXPECT_TRUE(c.CheckBox1->isEnabled());
  EXPECT_TRUE(c.CheckBox2->isEnabled());
  choose(1);
  w.Item("N_GroupParts")->trigger();
  EXPECT_EQ(items(), (V{"A (1)", "A (2)", "B"}));
  EXPECT_EQ(box->currentText(), "B");
  choose(1);
  w.Item("N_GroupParts")->trigger();
  EXPECT_EQ(items(), (V{"A (2)", "B"}));
  EXPECT_EQ(box->currentText(), "A (2)");
  box->setFocus();
  QTest::keyClick(box, Qt::Key_B);
  EXPECT_EQ(box->currentText(), "A (2)") << "typing picks no part";
  choose(1);
  rozararez::TComponentGrid* grid = c.DrawGrid1;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 90 + 10));
  EXPECT_EQ(items(), V{"R1"});
  EXPECT_FALSE(c.CheckBox1->isEnabled());
  EXPECT_FALSE(c.CheckBox2->isEnabled());
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_EQ(box->currentText(), "A (2)") << "started again at the first part";

  // The two settings as the user left them are the next start's.
  const bool autoPower = c.CheckBox1->isChecked();
  const bool allSections = c.CheckBox2->isChecked();
  QTest::mouseClick(c.CheckBox1, Qt::LeftButton);
  QTest::mouseClick(c.CheckBox2, Qt::LeftButton);
  ASSERT_NE(c.CheckBox1->isChecked(), autoPower);
  ASSERT_NE(c.CheckBox2->isChecked(), allSections);
  w.form_->close();
  w.registry_.Flush();
  w.Start();
  EXPECT_NE(w.form_->ComponentColumn()->CheckBox1->isChecked(), autoPower);
  EXPECT_NE(w.form_->ComponentColumn()->CheckBox2->isChecked(), allSections);
}

// A library of no components: one empty row, which a click leaves without placing anything;
// nothing to choose a section or the two settings for.
TEST(EmptyLibraryPanel, ClickingTheEmptyRowPlacesNothing) {
  ProgramOverLibraries w([](const fs::path& lib) {
    rozararez::fixtures::WriteLibrary(lib / "none.eli", "Пустая", {});
  });
  rozararez::TComponentColumn& c = *w.form_->ComponentColumn();
  ASSERT_EQ(w.form_->LibraryButtons()->L_Button[0]->text(), "Пустая");
  EXPECT_EQ(c.DrawGrid1->RowCount(), 1);
  QWidget* image = w.form_->findChild<QWidget*>("Image1");
  QTest::mouseClick(c.DrawGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_NE(image->cursor().shape(), Qt::DragMoveCursor);
  EXPECT_EQ(c.ComboBox1->count(), 0);
  EXPECT_FALSE(c.CheckBox1->isEnabled());
  EXPECT_FALSE(c.CheckBox2->isEnabled());
  // Moving over the drawing and clicking there places no component.
  auto* area = w.form_->findChild<platform::DrawingArea*>("Image1");
  emit area->MouseMove(Qt::NoButton, {}, 100, 100);
  QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_TRUE(w.form_->Document().Model.SchElements.empty());
}

// A library without a name still has its button: the user can go back to it from another.
TEST(UnnamedLibraryPanel, ALibraryWithoutANameKeepsItsButton) {
  ProgramOverLibraries w([](const fs::path& lib) {
    using rozararez::fixtures::LibComponent;
    rozararez::fixtures::WriteLibrary(lib / "a.eli", "", {LibComponent("X1")});
    rozararez::fixtures::WriteLibrary(lib / "b.eli", "B", {LibComponent("Y1")});
  });
  rozararez::TLibraryButtons& b = *w.form_->LibraryButtons();
  const auto shown = [&w] {
    return w.form_->LibraryPanel().PanelLibrary.components.at(0).at(0).componentName;
  };
  ASSERT_EQ(shown(), "X1");
  EXPECT_TRUE(b.L_Button[0]->isVisibleTo(w.form_.get()));
  EXPECT_TRUE(b.L_Button[1]->isVisibleTo(w.form_.get()));
  QTest::mouseClick(b.L_Button[1], Qt::LeftButton);
  ASSERT_EQ(shown(), "Y1");
  QTest::mouseClick(b.L_Button[0], Qt::LeftButton);
  EXPECT_EQ(shown(), "X1");
}

}  // namespace
