/*
 * Drives the parts-table window through its own controls and checks the column list, the sizes
 * shown and the tables handed over. The fixture gives the form one fake for font, unit and folder,
 * and another that supplies the parts and also plays the sheets. A test shows the form, adds
 * columns and presses Button4; the tables then arrive either prepared for a later click or already
 * placed on an added sheet. Widths and heights are typed in the shown unit but stored in drawing
 * units, 3 to the millimetre.
 */
#include "sheets/ui/bom_dialog.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

#include "common/numformat.h"
#include "platform/dialogs.h"
#include "tests/sheets/ui/fake_dialog_host.h"
#include "tests/support/temp_folder.h"

namespace sheetsui {
namespace {

// One object plays both roles: Sheets returns the object itself, so whatever the dialog does
// through either interface ends up in the same public fields, which the tests read after OK.
class FakeBom : public sheets::BomDialogHost, public sheets::BomSheetHost {
 public:
  std::vector<sheets::BomPart> Parts() const override { return parts; }
  int SheetCount() const override { return static_cast<int>(pages.size()); }
  sheets::BomSheetHost& Sheets() override { return *this; }
  void StartPlacement(std::vector<sheets::TTable> t, std::int32_t m) override {
    prepared = std::move(t);
    mode = m;
  }
  void NewSheetsBuilt() override { ++built; }

  int CurrentSheet() const override { return current; }
  void SetCurrentSheet(int s) override { current = s; }
  // The new sheet is a copy of the first, and its zero-based index is returned: with three pages
  // the first call gives 3.
  int AddSheet() override {
    pages.push_back(pages[0]);
    return static_cast<int>(pages.size()) - 1;
  }
  // The reference points into the vector, and AddSheet may move the elements, so a page fetched
  // before a sheet is added must be fetched again afterwards.
  sheets::TPageRec& Page(int s) override { return pages[static_cast<std::size_t>(s)]; }
  void PlaceTable(const sheets::TTable& t) override { placed.push_back(t); }

  std::vector<sheets::BomPart> parts;
  std::vector<sheets::TPageRec> pages{3, sheets::FactoryPageRec()};
  int current = 0;
  std::vector<sheets::TTable> prepared;
  std::int32_t mode = 0;
  int built = 0;
  std::vector<sheets::TTable> placed;
};

class BomDialog : public testing::Test {
 protected:
  // This body runs after all members are built, the form included, so the host's folder is still
  // empty while TForm25 is constructed and is set only by the time a test shows it.
  BomDialog() {
    host.folder = dir.Path();
    std::filesystem::create_directories(dir.Path() / "Data");
    // One part per page: R1 on sheet 0, R2 on sheet 1, R3 on sheet 2. A table for one sheet
    // therefore lists one part, and a table for all of them lists three.
    for (int i = 1; i <= 3; ++i) {
      sheets::BomPart p;
      p.label = "R" + std::to_string(i);
      p.labelNumber = i;
      p.sheet = i - 1;
      p.value = "10k";
      bom.parts.push_back(p);
    }
  }

  // A failed assertion in here ends only this helper, not the test that called it.
  void Show() {
    form.show();
    ASSERT_TRUE(form.isVisible());
  }
  // Leaves the alignment as ComboBox5 has it, so a test that needs another one sets it before
  // calling.
  void Add(int kind, const char* width) {
    form.ComboBox2->setCurrentIndex(kind);
    form.Edit2->setText(QString::fromUtf8(width));
    form.Button3Click();
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (int i = 0; i < form.ListBox1->count(); ++i) out.push_back(form.ListBox1->item(i)->text().toStdString());
    return out;
  }

  // Answers each message with OK and keeps its text, so no test waits for a person and the wording
  // can be compared.
  platform::ScopedDialogHook hook{[this](const platform::DialogRequest& r) {
    messages.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::Ok, r.value};
  }};
  std::vector<std::string> messages;
  vqtest::TempFolder dir;
  test::FakeDialogHost host;
  FakeBom bom;
  // Declared last because it is given host and bom: it is built after them and destroyed before
  // them, while the hook is still in place.
  TForm25 form{host, bom};
};

// The window stands at the bottom right corner of the screen's free area at the size its
// controls need, its buttons on the screen, however low the screen is.
TEST_F(BomDialog, StandsAtTheBottomRightWithEveryControlOnTheScreen) {
  Show();
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect frame = form.frameGeometry();
  EXPECT_TRUE(free.contains(frame)) << frame.bottom() << " below " << free.bottom();
  EXPECT_EQ(frame.right(), free.right());
  EXPECT_GE(form.height(), form.minimumSizeHint().height());
  EXPECT_TRUE(free.contains(form.Button4->mapToGlobal(form.Button4->rect().bottomRight())));
}

TEST_F(BomDialog, ColumnsAreAddedInsertedEditedAndDeleted) {
  Show();
  EXPECT_EQ(form.Label1->text(), "mm");
  EXPECT_EQ(form.Label2->text(), "mm");
  EXPECT_FALSE(form.Button1->isEnabled());
  Add(0, "20");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1 - Метка, Ширина - 20 mm, (Слева)"}));
  // Alignment is taken when a column is added, so this reaches the second column and the first
  // stays on the left.
  form.ComboBox5->setCurrentIndex(2);
  Add(6, "12.5");
  form.ListBox1->setCurrentRow(1);
  EXPECT_TRUE(form.Button2->isEnabled());
  EXPECT_EQ(form.Edit2->text(), "12.5");
  EXPECT_EQ(form.ComboBox2->currentIndex(), 6);

  // A width that is no number inserts a whole 20 mm column, as "Добавить" does.
  form.ComboBox2->blockSignals(true);
  // With signals on, this would change the kind of the selected column, and Количество would be
  // lost before the insertion.
  form.ComboBox2->setCurrentIndex(1);
  form.ComboBox2->blockSignals(false);
  form.Edit2->setText("-");
  form.Button2Click();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1 - Метка, Ширина - 20 mm, (Слева)",
                                              "2 - Значение, Ширина - 20 mm, (Справа)",
                                              "3 - Количество, Ширина - 12.5 mm, (Справа)"}));
  // The new column went in before the selected one, so index 1 stays selected but now means the
  // new column, and the old one is third.
  EXPECT_EQ(form.SelectedBomColumn, 1);

  // The selected column follows its controls; a width that is no number is ignored.
  form.ComboBox5->setCurrentIndex(1);
  form.Edit2->setText("7");
  form.Edit2Change();
  form.Edit2->setText("abc");
  form.Edit2Change();
  EXPECT_EQ(Rows()[1], "2 - Значение, Ширина - 7 mm, (По центру)");

  // Deleting the last column moves the selection to the new last one, from 2 to 1. Two more
  // deletions empty the list and leave -1, which disables both buttons.
  form.ListBox1->setCurrentRow(2);
  form.Button1Click();
  EXPECT_EQ(form.SelectedBomColumn, 1);
  form.Button1Click();
  form.Button1Click();
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(form.SelectedBomColumn, -1);
  EXPECT_FALSE(form.Button1->isEnabled());
  EXPECT_FALSE(form.Button2->isEnabled());
}

// The column list chooses nothing until the user does: taking the focus (the Tab key) leaves
// no column chosen, so setting up the next column's kind, alignment and width rewrites none.
TEST_F(BomDialog, ColumnListTakingTheFocusChoosesNothing) {
  Show();
  Add(0, "20");
  Add(1, "30");
  const std::vector<std::string> before = Rows();
  form.activateWindow();
  // Qt gives a widget the keyboard focus only in an active window; without this wait the next line
  // might test nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.ListBox1->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(form.SelectedBomColumn, -1);
  EXPECT_FALSE(form.Button1->isEnabled());
  form.ComboBox2->setCurrentIndex(6);
  form.ComboBox5->setCurrentIndex(2);
  form.Edit2->setText("9");
  form.Edit2Change();
  EXPECT_EQ(Rows(), before);
  // A click on a disabled button does nothing, whereas calling Button1Click directly would run the
  // handler regardless.
  form.Button1->click();
  EXPECT_EQ(Rows(), before);
}

// The starting column width and row height are 20 and 5 mm in whatever unit is shown, so the
// first table is not 20 inches wide.
TEST_F(BomDialog, DefaultSizesAreMillimetresInTheUnitShown) {
  // Drawing units per inch: 25.4 * 3 = 76.2. The 20 mm default is 60 units, or about 0.787 inches.
  host.unitFactor = 76.2;
  Show();
  const char separator = common::LocaleDecimalSeparator();
  EXPECT_EQ(form.Edit2->text().toStdString(), common::FormatLength(60.0, 76.2, separator));
  EXPECT_EQ(form.Edit1->text().toStdString(), common::FormatLength(15.0, 76.2, separator));
  Add(0, form.Edit2->text().toStdString().c_str());
  // The shown text is rounded, so the width comes back slightly off: 0.787 * 76.2 = 59.97.
  EXPECT_NEAR(form.BomColumns.at(0).width, 60.0, 0.05);
  form.hide();
  // The unit changes while the window is hidden, so the sizes must be worked out again when it is
  // next shown.
  host.unitFactor = 3.0;
  Show();
  EXPECT_EQ(form.Edit2->text(), "20");
  EXPECT_EQ(form.Edit1->text(), "5");
}

TEST_F(BomDialog, OkRefusesMissingColumnsAndABadRowHeightWithoutChangingAnything) {
  Show();
  form.Button4Click();
  EXPECT_EQ(messages, (std::vector<std::string>{"Необходимо указать столбцы таблицы"}));
  Add(0, "20");
  // Item 2 builds new sheets, so a height checked too late would show up as a fourth page or a
  // raised built count.
  form.ComboBox3->setCurrentIndex(2);
  for (const char* bad : {"abc", "0", "-3"}) {
    messages.clear();
    form.Edit1->setText(bad);
    form.Button4Click();
    EXPECT_EQ(messages.size(), 1u) << bad;
    EXPECT_EQ(bom.pages.size(), 3u) << bad;
    EXPECT_EQ(bom.built, 0) << bad;
    EXPECT_TRUE(form.isVisible()) << bad;
  }
  // The list is cleared on each pass, so this is the message for the last value, -3.
  EXPECT_EQ(messages[0], "Размер должен быть больше нуля \"-3\"");
}

TEST_F(BomDialog, OkBySheetContentsPreparesOneTablePerSheetForTheClick) {
  Show();
  Add(0, "20");
  Add(1, "15");
  form.ComboBox3->setCurrentIndex(1);
  EXPECT_FALSE(form.ComboBox4->isEnabled());
  form.Edit1->clear();  // empty: 5 mm
  form.Button4Click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(bom.mode, 2);
  ASSERT_EQ(bom.prepared.size(), 3u);
  // The table for sheet 1 has a heading row and R2, its only part. Cells are indexed by column
  // first, then row.
  const sheets::TTable& t = bom.prepared[1];
  // The empty height box counts as 5 mm, so each of the two rows is 5 * 3 = 15 units high.
  EXPECT_EQ(t.rowHeights, (std::vector<double>{15.0, 15.0}));
  EXPECT_EQ(t.cells[0][0].text, "Метка");
  EXPECT_EQ(t.cells[0][1].text, "R2");
  EXPECT_EQ(t.columnWidths, (std::vector<double>{60.0, 45.0}));
  EXPECT_EQ(t.name, "Спецификация");
  EXPECT_EQ(t.fontName, "Arial");
  EXPECT_EQ(t.fontSize, 8);
}

TEST_F(BomDialog, OkOnNewSheetsOfATemplateWithTheChosenFont) {
  // The form already exists at this point, so finding this template in its list shows that the
  // file is read on showing.
  sheets::TPageStand t = sheets::PageStandFromPage(sheets::FactoryPageRec(), "Альбомный");
  sheets::SaveSheetTemplates({t}, dir.Path());
  Show();
  ASSERT_EQ(form.ComboBox4->count(), 2);
  EXPECT_EQ(form.ComboBox4->itemText(0), QString::fromUtf8("Пустой лист A4"));
  EXPECT_EQ(form.ComboBox4->itemText(1), QString::fromUtf8("Альбомный"));
  // Takes the font from the fake host, Courier New, in place of the Arial seen when no font is
  // chosen.
  form.Button6Click();
  Add(0, "20");
  form.ComboBox3->setCurrentIndex(2);
  EXPECT_TRUE(form.ComboBox4->isEnabled());
  EXPECT_TRUE(form.CheckBox3->isEnabled());
  form.ComboBox4->setCurrentIndex(1);
  form.Button4Click();
  EXPECT_EQ(bom.built, 1);
  EXPECT_EQ(bom.pages.size(), 4u);
  EXPECT_EQ(bom.pages[3].sheetWidth, 891.0);  // the template's landscape sheet
  ASSERT_EQ(bom.placed.size(), 1u);
  EXPECT_EQ(bom.placed[0].fontName, "Courier New");
  // A single table covers all sheets: row 0 is the heading and R1 to R3 follow, so R3 is in row 3.
  EXPECT_EQ(bom.placed[0].cells[0][3].text, "R3");
  EXPECT_EQ(bom.current, 0);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace sheetsui
