#include "common/ui/trace_standards_dialog.h"

#include <gtest/gtest.h>

#include <QSignalBlocker>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "common/numformat.h"
#include "common/tracestand.h"
#include "platform/dialogs.h"

#include "tests/support/temp_folder.h"

namespace commonui {
namespace {

namespace fs = std::filesystem;
using common::TStandart;
using common::TraceStandardList;

class TraceStandardsDialog : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder_ / "Data"); }

  static QString Cell(const TForm11& f, int row, int col) {
    const QTableWidgetItem* item = f.StringGrid1->item(row, col);
    return item ? item->text() : QString();
  }
  static void SetQuiet(QLineEdit* edit, const char* text) {
    const QSignalBlocker block(edit);
    edit->setText(text);
  }
  static void SelectRows(TForm11& f, int top, int bottom) {
    f.StringGrid1->clearSelection();
    f.StringGrid1->setRangeSelected(QTableWidgetSelectionRange(top, 0, bottom, 2), true);
  }

  vqtest::TempFolder tmp_;
  const fs::path folder_ = tmp_.Path();
};

TEST_F(TraceStandardsDialog, AddedStandardIsStoredInWorldUnitsAndComesBackFromTheFile) {
  TraceStandardList list;
  {
    TForm11 form(list, folder_);
    form.show();
    SetQuiet(form.Edit1, "Power");
    SetQuiet(form.Edit2, "0.5");
    SetQuiet(form.Edit3, "0.3");
    form.Button2Click();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_DOUBLE_EQ(list[0].width, 1.5);
    EXPECT_DOUBLE_EQ(list[0].clearance, 0.9);
    EXPECT_EQ(Cell(form, 0, 0), QString("Имя"));
    EXPECT_EQ(Cell(form, 1, 0), QString("Power"));
    EXPECT_EQ(Cell(form, 1, 1), QString("0.5"));
    EXPECT_EQ(Cell(form, 1, 2), QString("0.3"));
    EXPECT_EQ(form.StringGrid1->rowCount(), 2);
    form.hide();  // every closing saves
  }
  TraceStandardList reopened;
  TForm11 again(reopened, folder_);
  ASSERT_EQ(reopened.size(), 1u);
  EXPECT_EQ(reopened[0].name, "Power");
  EXPECT_DOUBLE_EQ(reopened[0].width, 1.5);
  EXPECT_DOUBLE_EQ(reopened[0].clearance, 0.9);
}

TEST_F(TraceStandardsDialog, AddingWithEmptyBoxesGivesNewWithHalfMillimetres) {
  TraceStandardList list;
  TForm11 form(list, folder_);
  form.Button2Click();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], (TStandart{"New", 1.5, 1.5}));
}

TEST_F(TraceStandardsDialog, EmptyListShowsHeaderAndOneEmptyRow) {
  TraceStandardList list;
  TForm11 form(list, folder_);
  form.FormShow();
  EXPECT_EQ(form.StringGrid1->rowCount(), 2);
  EXPECT_EQ(Cell(form, 0, 2), QString("Между"));
  EXPECT_EQ(Cell(form, 1, 0), QString());

  // Choosing that empty row fills the boxes from it, and typing still writes nowhere.
  SetQuiet(form.Edit1, "typed");
  form.StringGrid1->setCurrentCell(1, 0);
  EXPECT_EQ(form.ChosenIndex(), 0);
  EXPECT_EQ(form.Edit1->text(), QString());
  form.Edit2->setText("1");
  EXPECT_TRUE(list.empty());
}

TEST_F(TraceStandardsDialog, GridRoundsTheValueAfterDividingByTheUnit) {
  // 0.0675 / 3 x 1000 is a hair above 22.5, 0.0675 x 1000 / 3 exactly 22.5: the grid divides
  // first and shows 0.023, where rounding the other product (half to even) would give 0.022.
  TraceStandardList list;
  TForm11 form(list, folder_);
  list = {{"Fine", 0.0675, 0.9}};
  form.FormShow();
  const QString sep(QChar::fromLatin1(common::LocaleDecimalSeparator()));
  EXPECT_EQ(Cell(form, 1, 1), "0" + sep + "023");
  EXPECT_EQ(Cell(form, 1, 2), "0" + sep + "3");
}

TEST_F(TraceStandardsDialog, ChoosingARowFillsTheBoxesAndTypingEditsIt) {
  TraceStandardList list;
  TForm11 form(list, folder_);
  list = {{"A", 1.5, 0.9}, {"B", 3.0, 1.5}};
  form.FormShow();

  // Typing while no row is chosen changes nothing.
  form.Edit1->setText("ignored");
  EXPECT_EQ(list[0].name, "A");

  form.StringGrid1->setCurrentCell(2, 0);
  EXPECT_EQ(form.ChosenIndex(), 1);
  EXPECT_EQ(form.Edit1->text(), QString("B"));
  EXPECT_EQ(form.Edit2->text(), QString("1"));
  EXPECT_EQ(form.Edit3->text(), QString("0.5"));
  EXPECT_EQ(list[1], (TStandart{"B", 3.0, 1.5}));

  form.Edit2->setText("2");
  EXPECT_DOUBLE_EQ(list[1].width, 6.0);
  EXPECT_EQ(Cell(form, 2, 1), QString("2"));

  // A width that is not a number: the name is taken, the lengths keep their values.
  SetQuiet(form.Edit1, "B2");
  SetQuiet(form.Edit2, "x");
  EXPECT_THROW(form.Button1Click(), common::ConversionError);
  EXPECT_EQ(list[1].name, "B2");
  EXPECT_DOUBLE_EQ(list[1].width, 6.0);
}

// The window is kept between showings and the unit may change in between: what the boxes hold
// must be the chosen standard in the unit shown, or the next key typed into the name box writes
// the old unit's figures back in the new one.
TEST_F(TraceStandardsDialog, ShownAgainInAnotherUnitTheChosenRowIsShownAndKeptAsItWas) {
  TraceStandardList list;
  TForm11 form(list, folder_);
  list = {{"A", 1.5, 0.9}, {"B", 3.0, 1.5}};
  form.SetDisplayUnit(common::DisplayUnit::Mm);
  form.show();
  const auto clickRow = [&form](int row) {
    const QRect cell = form.StringGrid1->visualRect(form.StringGrid1->model()->index(row, 0));
    QTest::mouseClick(form.StringGrid1->viewport(), Qt::LeftButton, {}, cell.center());
  };
  clickRow(2);
  ASSERT_EQ(form.Edit2->text(), QString("1"));
  form.hide();

  for (const common::DisplayUnit unit : {common::DisplayUnit::Mil, common::DisplayUnit::In}) {
    SCOPED_TRACE(static_cast<int>(unit));
    form.SetDisplayUnit(unit);
    form.show();
    EXPECT_EQ(form.StringGrid1->currentRow(), form.ChosenIndex() + 1);
    if (form.ChosenIndex() >= 0) {
      const int row = form.ChosenIndex() + 1;
      EXPECT_EQ(form.Edit2->text(), Cell(form, row, 1));
      EXPECT_EQ(form.Edit3->text(), Cell(form, row, 2));
    }
    form.Edit1->setFocus();
    QTest::keyClicks(form.Edit1, "x");
    EXPECT_DOUBLE_EQ(list[1].width, 3.0);
    EXPECT_DOUBLE_EQ(list[1].clearance, 1.5);
    EXPECT_DOUBLE_EQ(list[0].width, 1.5);
    EXPECT_DOUBLE_EQ(list[0].clearance, 0.9);
    form.hide();
  }
}

TEST_F(TraceStandardsDialog, DeletingRowsKeepsTheOthersInOrderAndForgetsTheChoice) {
  TraceStandardList list;
  TForm11 form(list, folder_);
  list = {{"1", 1, 1}, {"2", 2, 2}, {"3", 3, 3}, {"4", 4, 4}};
  form.FormShow();
  form.StringGrid1->setCurrentCell(4, 0);
  EXPECT_EQ(form.ChosenIndex(), 3);
  SelectRows(form, 2, 3);
  form.Button4Click();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "1");
  EXPECT_EQ(list[1].name, "4");
  EXPECT_EQ(form.ChosenIndex(), -1);
  EXPECT_EQ(form.StringGrid1->rowCount(), 3);

  // The next edit must not write to a standard that the choice no longer names.
  form.Edit1->setText("typed");
  EXPECT_EQ(list[0].name, "1");
  EXPECT_EQ(list[1].name, "4");

  // The header row is never a standard.
  SelectRows(form, 0, 2);
  form.Button4Click();
  EXPECT_TRUE(list.empty());
}

TEST_F(TraceStandardsDialog, FailedSaveIsReported) {
  TraceStandardList list = {{"A", 1.5, 1.5}};
  TForm11 form(list, folder_);
  fs::remove_all(folder_ / "Data");
  std::vector<platform::DialogRequest> asked;
  platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
    asked.push_back(r);
    return platform::DialogAnswer{};
  });
  form.show();
  form.hide();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, platform::DialogRequest::Kind::Message);
  EXPECT_NE(asked[0].text.find("tracestand.dat"), std::string::npos);

  // A save that works says nothing.
  fs::create_directories(folder_ / "Data");
  form.show();
  form.hide();
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(fs::exists(folder_ / "Data" / "tracestand.dat"));
}

TEST_F(TraceStandardsDialog, EditMenuIsRefreshedOnShowAndClose) {
  TraceStandardList list;
  TForm11 form(list, folder_);
  int refreshed = 0;
  form.UpdateEditMenuState = [&] { ++refreshed; };
  form.show();
  EXPECT_EQ(refreshed, 1);
  form.close();
  EXPECT_EQ(refreshed, 2);
}

// A file whose last standard is cut short: the window shows the standards before the damage.
// Closed untouched it leaves the file as it is; once the user adds a standard, its closing writes
// the standards shown with it, instead of emptying the file, after keeping the damaged file
// aside. The damage is named as the window shows, once, and where the file went is told.
TEST_F(TraceStandardsDialog, ADamagedFileKeepsTheStandardsBeforeTheDamage) {
  const fs::path file = common::TraceStandardsPath(folder_);
  fs::path aside = file;
  aside += ".bak";
  std::vector<std::string> told;
  const platform::ScopedDialogHook hook{[&told](const platform::DialogRequest& r) {
    told.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::Ok, {}};
  }};
  const TraceStandardList written = {
      {"Power", 3.0, 1.5}, {"Signal", 1.5, 0.9}, {"Ground plane", 6.0, 3.0}};
  ASSERT_TRUE(common::WriteTraceStandards(written, folder_).empty());
  fs::resize_file(file, fs::file_size(file) - 2);
  const std::vector<char> damaged = vqtest::ReadBytes(file);
  for (const bool added : {false, true}) {
    SCOPED_TRACE(added ? "a standard added" : "untouched");
    {
      TraceStandardList list;
      TForm11 form(list, folder_);
      form.show();
      EXPECT_EQ(form.StringGrid1->rowCount(), 3);
      EXPECT_EQ(Cell(form, 2, 0), QString("Signal"));
      if (added) {
        form.Edit1->setText("Via");
        form.Button2Click();
      }
      form.hide();
    }
    TraceStandardList reopened;
    if (!added) {
      EXPECT_EQ(vqtest::ReadBytes(file), damaged);
      EXPECT_EQ(told, std::vector<std::string>{"Некорректный формат\n" + file.string()});
      EXPECT_FALSE(fs::exists(aside));
      continue;
    }
    EXPECT_EQ(vqtest::ReadBytes(aside), damaged);
    ASSERT_EQ(told.size(), 2u) << "the same damage named again";
    EXPECT_EQ(told[1], "Прежний файл сохранен как " + aside.string());
    ASSERT_EQ(common::ReadTraceStandards(reopened, folder_), common::StandardsRead::Ok);
    ASSERT_EQ(reopened.size(), 3u);
    EXPECT_EQ(reopened[0].name, "Power");
    EXPECT_EQ(reopened[1].name, "Signal");
    EXPECT_DOUBLE_EQ(reopened[1].clearance, 0.9);
    EXPECT_EQ(reopened[2].name, "Via");
  }
}

// Two copies of the board program share the standards file: each window shows the list it read,
// one adds a standard and closes, the other adds its own and closes later; the file holds both.
TEST_F(TraceStandardsDialog, TwoCopiesKeepWhatEachAdded) {
  TraceStandardList first, second;
  TForm11 one(first, folder_), two(second, folder_);
  for (auto [form, name] : {std::pair{&one, "Power"}, std::pair{&two, "Signal"}}) {
    form->show();
    SetQuiet(form->Edit1, name);
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    form->hide();
  }
  TraceStandardList read;
  ASSERT_EQ(common::ReadTraceStandards(read, folder_), common::StandardsRead::Ok);
  std::vector<std::string> names;
  for (const TStandart& s : read) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Signal", "Power"}));
}

}  // namespace
}  // namespace commonui
