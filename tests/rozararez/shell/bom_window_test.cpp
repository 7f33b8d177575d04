// The bill of materials as the user makes it in the schematic window: the Objects menu's item,
// the dialog, tables on new sheets or waiting for the click, saved, reopened and printed.
// Before Qt's headers: the model's arrays name a variable `slots`.
#include "tests/rozararez/model/fixtures.h"
#include "rozararez/shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/ui/language_applier.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/registry.h"
#include "rozararez/shell/startup.h"
#include "rozararez/shell/texts.h"
#include "sheets/ui/bom_dialog.h"
#include "tests/rozararez/shell/started_program.h"
#include "tests/support/qt_environment.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const auto* const kBomWindowEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

using vqtest::RunCommand;

class SchematicBom : public rozararez::test::StartedProgram {
 protected:
  QTabBar* Tabs() { return form_->findChild<QTabBar*>("TabSet1"); }

  // Two sheets: three resistors on the first, a capacitor on the second; lengths in mm.
  void Parts() {
    Item("NM_mm")->trigger();
    rozararez::Schematic& m = Doc().Model;
    m.SheetNames = {"Лист 1", "Лист 2"};
    sheets::SetSheetCount(m.Pages, 2);
    const char* labels[] = {"R1", "R2", "R3", "C1"};
    for (int i = 0; i < 4; ++i) {
      const int e = rozararez::fixtures::AddElement(m, 20.0 * i, 0, {}, labels[i], i / 3);
      m.SchElements[e].value = i < 3 ? "10k" : "1u";
      m.SchElements[e].type = i < 3 ? "RES" : "CAP";
    }
    rozararez::PushDocumentUndo(Doc(), *form_);
    form_->SyncSheetTabs();
  }

  // The dialog as the menu opens it, with a label and a value column, target `target`.
  sheetsui::TForm25& Dialog(int target) {
    sheetsui::TForm25& d = form_->BomDialog();
    d.show();
    d.ComboBox2->setCurrentIndex(0);
    d.Button3Click();
    d.ComboBox2->setCurrentIndex(1);
    d.Button3Click();
    d.ComboBox3->setCurrentIndex(target);
    EXPECT_EQ(d.Label2->text(), "mm");
    EXPECT_EQ(d.Edit1->text(), "5");
    return d;
  }

  std::vector<const rozararez::TPTable*> Tables() const {
    std::vector<const rozararez::TPTable*> out;
    for (const rozararez::TPTable& t : program_->Document.Model.SchTables)
      if (t.used) out.push_back(&t);
    return out;
  }
};

TEST_F(SchematicBom, TheObjectsMenuOpensTheDialogModallyInItsLanguage) {
  QAction* item = Item("N_BomList");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  EXPECT_EQ(item->text(), "Спецификация...");
  QString caption;
  bool modal = false;
  QTimer::singleShot(0, [&] {
    auto* d = form_->findChild<sheetsui::TForm25*>("TForm25");
    if (d == nullptr) return;
    caption = d->windowTitle();
    modal = d->isModal();
    d->Button5Click();
  });
  item->trigger();
  EXPECT_EQ(caption, "Создание спецификации");
  EXPECT_TRUE(modal);
  EXPECT_EQ(form_->BomDialog().ComboBox4->itemText(0), "Пустой лист A4");
  // Every record of the window's table finds its control.
  EXPECT_EQ(commonui::ApplyLanguageForm(&form_->BomDialog(), program_->Lang,
                                        rozararez::LanguageProgram(), 3),
            40);
}

TEST_F(SchematicBom, BySheetContentsPlacesEveryTableOnItsSheetWithOneClick) {
  form_->resize(1000, 800);
  form_->show();
  QCoreApplication::processEvents();
  form_->Views().SchGrid.Enabled = false;  // the tables land where the pointer is
  auto* image = form_->findChild<platform::DrawingArea*>("Image1");
  Parts();
  const int undoAt = Doc().UndoBuffer.current;
  Dialog(1).Button4Click();
  EXPECT_FALSE(form_->BomDialog().isVisible());
  EXPECT_EQ(form_->Editor().Tool(), rozararez::ctBomTables);
  EXPECT_EQ(image->cursor().shape(), Qt::CrossCursor);
  EXPECT_TRUE(Tables().empty());  // nothing placed before the click
  EXPECT_EQ(Doc().UndoBuffer.current, undoAt);

  const view::TSchematicView& v = form_->Views().MainView;
  const QPoint at(300, 200);
  const double x = (at.x() - v.CentreX) / v.Scale + v.OriginX;
  const double y = (at.y() - v.CentreY) / v.Scale + v.OriginY;
  form_->DrawTimerTimer();
  QTest::mouseMove(image, at);
  QTest::mouseClick(image, Qt::LeftButton, {}, at);
  ASSERT_EQ(Tables().size(), 2u);
  for (int n = 0; n < 2; ++n) {
    const rozararez::TPTable& t = *Tables()[static_cast<std::size_t>(n)];
    EXPECT_EQ(t.sheet, n);
    EXPECT_NEAR(t.x1, x, 1.0);
    EXPECT_NEAR(t.y1, y, 1.0);
    EXPECT_DOUBLE_EQ(t.x2 - t.x1, 60.0 + 60.0);
  }
  EXPECT_EQ(Tables()[0]->cells[0][3].text, "R3");
  EXPECT_EQ(Tables()[1]->cells[1][1].text, "1u");
  EXPECT_EQ(form_->Editor().Tool(), rozararez::ctSelect);
  EXPECT_EQ(image->cursor().shape(), Qt::ArrowCursor);

  // A second click places nothing more; undo takes both tables in one step.
  QTest::mouseClick(image, Qt::LeftButton, {}, at);
  EXPECT_EQ(Tables().size(), 2u);
  Item("N_Undo")->trigger();
  EXPECT_TRUE(Tables().empty());
  EXPECT_EQ(Doc().UndoBuffer.current, undoAt);
}

// The window opened from the Objects menu stands whole on the screen, and the table its OK
// prepares is on the sheet, drawn, at the one click that places it.
TEST_F(SchematicBom, TheTablePlacedAfterOkIsDrawnAtTheClickThatPlacesIt) {
  form_->resize(1000, 800);
  form_->show();
  QCoreApplication::processEvents();
  form_->Views().SchGrid.Enabled = false;
  auto* image = form_->findChild<platform::DrawingArea*>("Image1");
  Parts();
  QRect frame, free;
  QTimer::singleShot(0, [&] {
    sheetsui::TForm25& d = form_->BomDialog();
    QTest::qWait(50);
    frame = d.frameGeometry();
    free = d.screen()->availableGeometry();
    d.ComboBox2->setCurrentIndex(0);
    QTest::mouseClick(d.Button3, Qt::LeftButton);
    QTest::mouseClick(d.Button4, Qt::LeftButton);
  });
  Item("N_BomList")->trigger();
  EXPECT_TRUE(free.contains(frame)) << frame.bottom() << " below " << free.bottom();
  ASSERT_EQ(form_->Editor().Tool(), rozararez::ctBomTables);
  const QPoint at(300, 200);
  QTest::mouseMove(image, at);
  QTest::qWait(50);
  const QImage before = image->grab().toImage();
  QTest::mouseClick(image, Qt::LeftButton, {}, at);
  ASSERT_EQ(Tables().size(), 1u);
  QTest::qWait(100);
  const QImage after = image->grab().toImage();
  // The table lies right of and below the click: its frame's pixels changed.
  int changed = 0;
  for (int y = at.y(); y < at.y() + 40; ++y)
    for (int x = at.x(); x < at.x() + 100; ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) ++changed;
  EXPECT_GT(changed, 50) << "the placed table is not drawn";
}

TEST_F(SchematicBom, NewSheetsAreOneUndoStepAndSurviveSavingAndReopening) {
  Parts();
  const int undoAt = Doc().UndoBuffer.current;
  Dialog(2).Button4Click();
  ASSERT_EQ(Doc().Model.SheetNames.size(), 3u);
  EXPECT_EQ(Tabs()->count(), 3);
  EXPECT_EQ(Tabs()->tabText(2), "Лист 3");
  EXPECT_EQ(Doc().Model.CurSheet, 0);
  ASSERT_EQ(Tables().size(), 1u);
  EXPECT_EQ(Tables()[0]->sheet, 2);
  EXPECT_EQ(Tables()[0]->rowHeights.size(), 5u);
  EXPECT_NE(Doc().UndoBuffer.current, undoAt);
  Item("N_Undo")->trigger();
  EXPECT_TRUE(Tables().empty());
  EXPECT_EQ(Doc().Model.SheetNames.size(), 2u);
  EXPECT_EQ(Tabs()->count(), 2);
  Item("N_Redo")->trigger();
  ASSERT_EQ(Tables().size(), 1u);

  const fs::path file = folder_.Path() / "bom.sch";
  form_->FileUi().chooseSaveFile = [&](const std::string&, const fs::path&) {
    return std::optional<fs::path>(file);
  };
  Item("N_SaveAs")->trigger();
  ASSERT_TRUE(fs::exists(file));
  Start();
  form_->FileUi().chooseOpenFile = [&](const std::string&) { return std::optional<fs::path>(file); };
  Item("N_Open")->trigger();
  ASSERT_EQ(Tables().size(), 1u);
  EXPECT_EQ(Tables()[0]->sheet, 2);
  EXPECT_EQ(Tables()[0]->cells[0][4].text, "R3");
  EXPECT_EQ(Tables()[0]->cells[1][4].text, "10k");
  EXPECT_TRUE(asked_.empty()) << asked_.front();
}

TEST_F(SchematicBom, APrintedSheetShowsTheRowsOfItsList) {
  Parts();
  Dialog(2).Button4Click();
  const fs::path pdf = folder_.Path() / "bom.pdf";
  PrintToPdf(pdf);
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = RunCommand("pdftotext -f 3 -l 3 '" + pdf.string() + "' - 2>&1");
  for (const char* cell : {"Метка", "Значение", "C1", "R1", "R2", "R3", "10k", "1u"})
    EXPECT_NE(text.find(cell), std::string::npos) << cell << "\n" << text;
}


// Hiding power and ground is a way of looking: the list of each sheet still names the power
// part drawn on it.
TEST_F(SchematicBom, ThePowerPartOfASheetStaysInItsListWhilePowerAndGroundAreHidden) {
  form_->resize(1000, 800);
  form_->show();
  QCoreApplication::processEvents();
  auto* image = form_->findChild<platform::DrawingArea*>("Image1");
  Parts();
  rozararez::Schematic& m = Doc().Model;
  const int g = rozararez::fixtures::AddElement(m, 60, 0, {{}}, "G1", 1);
  m.SchElements[g].partType = 1;
  m.SchElements[g].type = "GND";
  rozararez::PushDocumentUndo(Doc(), *form_);
  Item("N_PowerGnd")->trigger();
  ASSERT_TRUE(Doc().Options.N_PowerGnd);

  Dialog(1).Button4Click();
  const QPoint at(300, 200);
  form_->DrawTimerTimer();
  QTest::mouseMove(image, at);
  QTest::mouseClick(image, Qt::LeftButton, {}, at);
  ASSERT_EQ(Tables().size(), 2u);
  std::vector<std::string> second;
  for (const auto& cell : Tables()[1]->cells[0]) second.push_back(cell.text);
  EXPECT_EQ(second, (std::vector<std::string>{"Метка", "C1", "G1"}));
}

// A list the file cannot hold is refused before anything is built: a column as wide, or rows as
// high, as no sheet reaches. Whatever the dialog did build can be saved.
TEST_F(SchematicBom, ATableNoFileCanHoldIsRefusedAndTheSchematicStaysSavable) {
  struct Case {
    const char* box;
    const char* text;
    int target;
  };
  for (const Case& c : {Case{"Edit2", "99999", 2}, Case{"Edit1", "99999", 2},
                        Case{"Edit2", "99999", 0}, Case{"Edit1", "4000", 0}}) {
    SCOPED_TRACE(std::string(c.box) + " " + c.text + " target " + std::to_string(c.target));
    Start();
    Parts();
    asked_.clear();
    sheetsui::TForm25& d = form_->BomDialog();
    d.show();
    d.findChild<QLineEdit*>(c.box)->setText(c.text);
    d.ComboBox2->setCurrentIndex(0);
    d.Button3Click();
    d.ComboBox3->setCurrentIndex(c.target);
    d.Button4Click();
    EXPECT_EQ(asked_.size(), 1u);
    EXPECT_EQ(Doc().Model.SheetNames.size(), 2u);
    EXPECT_EQ(form_->Editor().Tool(), rozararez::ctSelect);
    d.Button5Click();
    const fs::path file = folder_.Path() / "big.sxq";
    form_->FileUi().chooseSaveFile = [&](const std::string&, const fs::path&) {
      return std::optional<fs::path>(file);
    };
    fs::remove(file);
    Item("N_SaveAs")->trigger();
    EXPECT_TRUE(fs::exists(file));
  }
}

}  // namespace
