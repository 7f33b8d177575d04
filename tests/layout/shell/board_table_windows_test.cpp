// The board's table windows as a user meets them: "Создание таблицы" from the table tool's
// press, typed into with key events, and the tables it makes read back from the board file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "layout/shell/file_commands.h"
#include "layout/shell/property_windows.h"
#include "tests/layout/shell/editor_window.h"

namespace layout {
namespace {

const auto* const kBoardTableWindowsEnv =
    ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

class BoardTableWindows : public testing::EditorWindow {
 protected:
  void Type(QLineEdit* box, const char* text) { testing::TypeInto(box, text); }
  // A press of the table tool at (x, y), the window answered by `answer`.
  void CreateAt(double x, double y, std::function<void(TForm36&)> answer) {
    Button("SBTable");
    EXPECT_TRUE(testing::InModal<TForm36>([&] { Click(x, y); }, answer)) << "no table window";
    Click(x, y, Qt::RightButton);  // back to selecting
  }
  std::vector<const TPTable*> Tables() {
    std::vector<const TPTable*> live;
    for (const TPTable& t : B().BoardTables)
      if (t.alive) live.push_back(&t);
    return live;
  }
};

// A font chosen in "Создание таблицы" and given up with the window is not the next table's,
// however the window was given up; a font chosen with "Создать" stays for the next one.
TEST_F(BoardTableWindows, AFontChosenInAWindowGivenUpIsGivenUpWithIt) {
  const auto chooseFont = [](TForm36& w, const char* family, int size) {
    EXPECT_TRUE(testing::InModal<QFontDialog>(
        [&w] { QTest::mouseClick(w.Button3, Qt::LeftButton); },
        [family, size](QFontDialog& f) {
          f.setCurrentFont(QFont(QString::fromUtf8(family), size));
          f.accept();
        }));
  };
  const std::function<void(TForm36&)> giveUps[] = {
      [](TForm36& w) { QTest::mouseClick(w.Button2, Qt::LeftButton); },
      [](TForm36& w) { QTest::keyClick(&w, Qt::Key_Escape); },
      [](TForm36& w) { w.close(); },
  };
  std::string made = "Arial";
  int madeSize = 8;
  for (std::size_t i = 0; i < std::size(giveUps); ++i) {
    SCOPED_TRACE(i);
    CreateAt(20, 20 + 20.0 * static_cast<double>(i), [&](TForm36& w) {
      chooseFont(w, "DejaVu Serif", 14);
      giveUps[i](w);
    });
    const std::size_t before = Tables().size();
    CreateAt(20, 20 + 20.0 * static_cast<double>(i),
             [](TForm36& w) { QTest::mouseClick(w.Button1, Qt::LeftButton); });
    ASSERT_EQ(Tables().size(), before + 1);
    EXPECT_EQ(Tables().back()->fontName, made);
    EXPECT_EQ(Tables().back()->fontSize, madeSize);
    // A font chosen and kept: the next table's too.
    CreateAt(80, 20 + 20.0 * static_cast<double>(i), [&](TForm36& w) {
      chooseFont(w, "DejaVu Sans Mono", 9 + static_cast<int>(i));
      QTest::mouseClick(w.Button1, Qt::LeftButton);
    });
    made = Tables().back()->fontName;
    madeSize = Tables().back()->fontSize;
    EXPECT_EQ(madeSize, 9 + static_cast<int>(i));
  }
}

// "Создать" in either unit, the counts and sizes typed, the up-down buttons stepping from the
// count typed: the table made has the columns and rows asked for, each as wide and high as typed,
// its frame their sums, and the board file gives it back so.
TEST_F(BoardTableWindows, TheTableMadeIsTheOneTyped) {
  struct Case {
    const char* unit;
    const char* columns;
    int columnSteps;  // presses of the columns' up (+) or down (-) button after typing
    const char* rows;
    int rowSteps;
    const char* width;
    const char* height;
    int wantColumns, wantRows;
    double factor;
  };
  const Case cases[] = {
      {"NM_mm", "3", 0, "2", 0, "10", "5", 3, 2, 3.0},
      {"NM_mm", "5", 1, "5", -1, "2.54", "1.27", 6, 4, 3.0},
      {"NM_mm", "1", -2, "1", 0, "0.5", "0.5", 1, 1, 3.0},  // below the least cell size
      {"NM_mm", "", 1, "", 0, "1", "1", 21, 2, 3.0},         // an empty count counts as 20
      {"NM_Inch", "4", 0, "3", 1, "0.3", "0.15", 4, 4, 76.2},
      {"NM_Mil", "2", 0, "2", 0, "500", "100", 2, 2, 0.0762},
      {"NM_mm", "256", 0, "1", 0, "5", "5", 256, 1, 3.0},   // as many columns as a file holds
  };
  const auto step = [](TForm36& w, const char* up, const char* down, int n) {
    for (int i = 0; i < std::abs(n); ++i)
      QTest::mouseClick(w.findChild<QPushButton*>(n > 0 ? up : down), Qt::LeftButton);
  };
  double y = -300;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.unit) + " " + k.columns + " x " + k.rows);
    form_->Action(k.unit)->trigger();
    const std::size_t before = Tables().size();
    y += 40;
    CreateAt(-600, y, [&](TForm36& w) {
      Type(w.Edit2, k.columns);
      step(w, "UpDown1", "UpDown1Down", k.columnSteps);
      Type(w.Edit3, k.rows);
      step(w, "UpDown2", "UpDown2Down", k.rowSteps);
      Type(w.Edit4, k.width);
      Type(w.Edit5, k.height);
      QTest::keyClick(w.Edit5, Qt::Key_Return);
    });
    ASSERT_EQ(Tables().size(), before + 1);
    const double w = std::max(3.0, std::stod(k.width) * k.factor);
    const double h = std::max(3.0, std::stod(k.height) * k.factor);
    const auto check = [&](const TPTable& t) {
      ASSERT_EQ(t.columnWidths.size(), static_cast<std::size_t>(k.wantColumns));
      ASSERT_EQ(t.rowHeights.size(), static_cast<std::size_t>(k.wantRows));
      ASSERT_EQ(t.cells.size(), static_cast<std::size_t>(k.wantColumns));
      for (double cw : t.columnWidths) EXPECT_NEAR(cw, w, 1e-9);
      for (double rh : t.rowHeights) EXPECT_NEAR(rh, h, 1e-9);
      for (const auto& column : t.cells) EXPECT_EQ(column.size(), static_cast<std::size_t>(k.wantRows));
      EXPECT_NEAR(std::abs(t.x2 - t.x1), w * k.wantColumns, 0.01);
      EXPECT_NEAR(std::abs(t.y2 - t.y1), h * k.wantRows, 0.01);
    };
    check(*Tables().back());
    const auto file = folder_ / ("table" + std::to_string(&k - cases) + ".tvq");
    SavedAs(file);
    ASSERT_TRUE(LoadBoardFile(P(), file));
    ASSERT_EQ(Tables().size(), before + 1);
    check(*Tables().back());
  }
}

}  // namespace
}  // namespace layout
