#include "sheets/ui/sheet_logic.h"

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "common/filebuffer.h"
#include "sheets/page_stand.h"
#include "tests/sheets/ui/fake_dialog_host.h"

namespace sheetsui {
namespace {

using test::SampleStamp;

// ---- Page boxes ------------------------------------------------------------------------------

class PageBoxesTest : public testing::Test {
 protected:
  TPageRec page = sheets::FactoryPageRec();
  PageBoxes shown = ShowPageBoxes(page, 3.0, '.');
  std::optional<InputProblem> Apply(const PageBoxes& typed) {
    return ApplyPageBoxes(page, shown, typed, 3.0, '.');
  }
};

// A default given in millimetres follows the unit shown; what the user typed keeps its length.
TEST(UnitLengthBoxes, ShownAgainInEachNewUnit) {
  UnitLengthBox box = MillimetreBox(185, '.');
  EXPECT_EQ(box.shown, "185");
  EXPECT_EQ(ReshowLengthBox(box, "185", 3.0, '.'), "185");
  EXPECT_EQ(ReshowLengthBox(box, "185", 76.2, '.'), "7.283");
  EXPECT_EQ(ReshowLengthBox(box, "7.283", 0.0762, '.'), "7283.465");
  // Back in millimetres exactly, not 184.99 by way of the shown decimals.
  EXPECT_EQ(ReshowLengthBox(box, "7283.465", 3.0, '.'), "185");
  // Typed text counts in the unit it was typed in, and stays as typed while the unit stays.
  EXPECT_EQ(ReshowLengthBox(box, "25.4", 3.0, '.'), "25.4");
  EXPECT_EQ(ReshowLengthBox(box, "25.4", 76.2, ','), "1");
  // A text that is no number is left alone.
  EXPECT_EQ(ReshowLengthBox(box, "abc", 3.0, '.'), "abc");
  EXPECT_EQ(ReshowLengthBox(box, "", 0.0762, '.'), "");
}

TEST_F(PageBoxesTest, BoxesShowTheDisplayUnit) {
  EXPECT_EQ(shown.left, "20");
  EXPECT_EQ(shown.width, "297");
  EXPECT_EQ(shown.zoneCountX, "4");
  const PageBoxes inch = ShowPageBoxes(page, 76.2, ',');
  EXPECT_EQ(inch.left, "0,787");
}

// Applying boxes the user did not touch keeps every value exactly: no drift to the shown
// thousandths of an inch.
TEST_F(PageBoxesTest, UntouchedBoxesKeepExactValues) {
  const TPageRec before = page;
  const PageBoxes inch = ShowPageBoxes(page, 76.2, '.');
  EXPECT_FALSE(ApplyPageBoxes(page, inch, inch, 76.2, '.'));
  EXPECT_EQ(page, before);
}

TEST_F(PageBoxesTest, EachBoxByItsRule) {
  const struct {
    std::string PageBoxes::*box;
    const char* text;
    double expectLeft, expectWidth, expectZoneW;
    int expectCountX;
  } cases[] = {
      {&PageBoxes::left, "", 60.0, 891.0, 15.0, 4},      // empty: unchanged
      {&PageBoxes::left, "-5", 0.0, 891.0, 15.0, 4},     // negative margin becomes 0
      {&PageBoxes::left, "25", 75.0, 891.0, 15.0, 4},
      {&PageBoxes::width, "-", 60.0, 891.0, 15.0, 4},    // lone minus: unchanged
      {&PageBoxes::width, "2", 60.0, 10.0, 15.0, 4},     // below 10 units becomes 10
      {&PageBoxes::width, "0", 60.0, 10.0, 15.0, 4},
      {&PageBoxes::width, "-3", 60.0, 10.0, 15.0, 4},
      {&PageBoxes::zoneCountX, "0", 60.0, 891.0, 15.0, 2},  // kept in 2..50
      {&PageBoxes::zoneCountX, "1", 60.0, 891.0, 15.0, 2},
      {&PageBoxes::zoneCountX, "75", 60.0, 891.0, 15.0, 50},
      {&PageBoxes::zoneCountX, "99999999999999999999", 60.0, 891.0, 15.0, 50},
      {&PageBoxes::zoneWidthX, "1", 60.0, 891.0, 12.0, 4},  // below 12 units becomes 12
  };
  for (const auto& c : cases) {
    page = sheets::FactoryPageRec();
    shown = ShowPageBoxes(page, 3.0, '.');
    PageBoxes typed = shown;
    typed.*c.box = c.text;
    EXPECT_FALSE(Apply(typed)) << c.text;
    EXPECT_DOUBLE_EQ(page.left, c.expectLeft) << c.text;
    EXPECT_DOUBLE_EQ(page.sheetWidth, c.expectWidth) << c.text;
    EXPECT_DOUBLE_EQ(page.zoneWidthX, c.expectZoneW) << c.text;
    EXPECT_EQ(page.zoneCountX, c.expectCountX) << c.text;
  }
}

// A sheet or zone far larger than any paper is cut to the largest length the page files hold,
// in every unit, so the schematic, the board and the template file can still be written; the
// value shown and typed back in the same unit stays within it too.
TEST_F(PageBoxesTest, HugeLengthsStayWithinWhatTheFilesHold) {
  const struct {
    double unit;
    const char* huge;
  } cases[] = {{3.0, "5000"}, {76.2, "200"}, {0.0762, "200000"}, {3.0, "999999999"}};
  for (const auto& c : cases) {
    page = sheets::FactoryPageRec();
    shown = ShowPageBoxes(page, c.unit, '.');
    PageBoxes typed = shown;
    typed.width = typed.height = typed.zoneWidthX = typed.zoneWidthY = c.huge;
    ASSERT_FALSE(ApplyPageBoxes(page, shown, typed, c.unit, '.')) << c.huge;
    EXPECT_LT(page.sheetWidth, common::kRealMax) << c.huge;
    EXPECT_GE(page.sheetWidth, 3564.0) << "A0 still fits: " << c.huge;
    EXPECT_LT(page.zoneWidthY, common::kRealMax) << c.huge;
    // Shown again and typed back unchanged in the unit's decimals: still within.
    const PageBoxes again = ShowPageBoxes(page, c.unit, '.');
    PageBoxes retyped = again;
    retyped.width = again.width + " ";
    retyped.zoneWidthX = again.zoneWidthX + " ";
    ASSERT_FALSE(ApplyPageBoxes(page, again, retyped, c.unit, '.')) << c.huge;
    EXPECT_LE(page.sheetWidth, common::kRealMax) << c.huge;
    EXPECT_LE(page.zoneWidthX, common::kRealMax) << c.huge;
    common::TFileBuffer buf;
    common::CreateFileBuffer(buf);
    EXPECT_NO_THROW(sheets::PutSheetTemplates(buf, {sheets::PageStandFromPage(page, "big")}))
        << c.huge;
  }
  // The printer's page is kept by the same rule.
  KeepShownSheetSize(page, 1e7, 5e5, 76.2, 3);
  EXPECT_LE(page.sheetWidth, common::kRealMax);
  EXPECT_LE(page.sheetHeight, common::kRealMax);
}

// Nothing is stored while any box is refused, however many others hold good values.
TEST_F(PageBoxesTest, RefusedBoxStoresNothing) {
  const struct {
    std::string PageBoxes::*box;
    const char* text;
    DialogText message;
  } cases[] = {
      {&PageBoxes::right, "abc", DialogText::kNotANumber},
      {&PageBoxes::height, "1.2.3", DialogText::kNotANumber},
      {&PageBoxes::zoneCountY, "1x", DialogText::kNotANumber},
      {&PageBoxes::zoneWidthY, "--4", DialogText::kNotANumber},
  };
  for (const auto& c : cases) {
    page = sheets::FactoryPageRec();
    shown = ShowPageBoxes(page, 3.0, '.');
    const TPageRec before = page;
    PageBoxes typed = shown;
    typed.bottom = "7";
    typed.zoneCountX = "6";
    typed.*c.box = c.text;
    const auto problem = Apply(typed);
    ASSERT_TRUE(problem) << c.text;
    EXPECT_EQ(problem->message, c.message) << c.text;
    EXPECT_EQ(page, before) << c.text;
  }
}

TEST(ZoneControls, FollowMarkingAndBorders) {
  EXPECT_EQ(UpdateZoneControls(true, false), (ZoneControls{true, false, false}));
  EXPECT_EQ(UpdateZoneControls(true, true), (ZoneControls{true, true, false}));
  EXPECT_EQ(UpdateZoneControls(false, true), (ZoneControls{false, false, true}));
}

TEST(SlotChoice, ItemZeroEmptiesOthersCopyTheLibraryEntry) {
  TPageRec page = sheets::FactoryPageRec();
  const TStampLibrary lib{SampleStamp("A"), SampleStamp("B")};
  ChooseSlotStamp(page, 3, lib, 2);
  EXPECT_EQ(page.stamps[2], lib[1]);
  EXPECT_EQ(page.stampNames[2], "B");
  EXPECT_EQ(SlotBoxText(page, 3, "Нет"), "B");
  ChooseSlotStamp(page, 3, lib, 0);
  EXPECT_TRUE(sheets::StampIsEmpty(page.stamps[2]));
  EXPECT_EQ(page.stampNames[2], "");
  EXPECT_EQ(SlotBoxText(page, 3, "Нет"), "Нет");
  ChooseSlotStamp(page, 7, lib, 1);  // no such slot
  EXPECT_EQ(page.stampNames, (std::array<std::string, 6>{}));
}

TEST(SlotChoice, StartUpRestoresSlotsByExactName) {
  TPageRec page = sheets::FactoryPageRec();
  page.stampNames = {"B", "a", "", "", "A", ""};
  RestoreSlotsFromLibrary(page, {SampleStamp("A"), SampleStamp("B")});
  EXPECT_EQ(page.stamps[0].name, "B");
  EXPECT_TRUE(page.stamps[1].name.empty());  // case matters
  EXPECT_EQ(page.stamps[4].name, "A");
}

TEST(PrinterSize, KeptAsTheDialogShowsIt) {
  test::FakePrinter printer;
  TPageRec page = sheets::FactoryPageRec();
  ASSERT_TRUE(PrinterSizeToPage(page, printer, 3.0, 2));
  EXPECT_DOUBLE_EQ(page.sheetWidth, 297.08 * 3.0);  // 891.23 units = 297.077 mm
  printer.present = false;
  EXPECT_FALSE(PrinterSizeToPage(page, printer, 3.0, 2));
  EXPECT_DOUBLE_EQ(page.sheetWidth, 297.08 * 3.0);
}

// ---- Sheet size ------------------------------------------------------------------------------

TEST(PaperSize, ItemsAndOrientation) {
  EXPECT_EQ(PaperItemOfSize(891.0, 630.0), 0);
  EXPECT_EQ(PaperItemOfSize(891.0, 1260.0), 1);  // A3 portrait
  EXPECT_EQ(PaperItemOfSize(900.0, 630.0), -1);
  TPageRec page = sheets::FactoryPageRec();
  EXPECT_TRUE(ApplyPaperSize(page, 1, true, 3.0));
  EXPECT_EQ(page.sheetWidth, 891.0);
  EXPECT_EQ(page.sheetHeight, 1260.0);
  EXPECT_FALSE(ApplyPaperSize(page, 1, true, 3.0));  // same again: no change to report
  EXPECT_FALSE(ApplyPaperSize(page, 9, false, 3.0)); // unknown item keeps the size
  EXPECT_EQ(page.sheetHeight, 1260.0);
}

// ---- Field -----------------------------------------------------------------------------------

TEST(FieldMemo, JoinsNonEmptyLines) {
  EXPECT_EQ(MemoText({"A", "", "B"}), "A\nB");
  EXPECT_EQ(MemoText({"", "B"}), "\nB");
  EXPECT_EQ(MemoText({}), "");
  // A field keeps no more than a title-block file holds, so its sheet can still be saved.
  std::string longText;
  for (int i = 0; i < 150; ++i) longText += "Ab";  // 300 characters
  const std::string kept = MemoText({longText.substr(0, 100), "Щ" + longText});
  EXPECT_EQ(common::Cp1251Length(kept), common::kStringMax);
  EXPECT_EQ(kept.substr(0, 101), longText.substr(0, 100) + "\n");
  sheets::TStamp s = SampleStamp("long");
  ASSERT_FALSE(s.fields.empty());
  s.fields[0].text = kept;
  common::TFileBuffer buf;
  common::CreateFileBuffer(buf);
  EXPECT_NO_THROW(sheets::PutStamp(buf, s));
  TSField f;
  f.text = "\nB\n\nC";
  EXPECT_EQ(FieldMemoLines(f, "Нет"), (std::vector<std::string>{"B", "C"}));
  f.content = 1;
  EXPECT_EQ(FieldMemoLines(f, "Лист"), (std::vector<std::string>{"Лист"}));
}

TEST(FieldMemo, SheetModeEditsTheSheetCopyLibraryModeTheEntry) {
  TPageRec page = sheets::FactoryPageRec();
  TStampLibrary lib{SampleStamp("A")};
  page.stamps[1] = lib[0];
  TSField* f = EditedField(page, {2, 1}, lib, 0, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f, &page.stamps[1].fields[1]);
  EXPECT_EQ(EditedField(page, {}, lib, 0, 1), &lib[0].fields[1]);
  EXPECT_EQ(EditedField(page, {2, 5}, lib, 0, 0), nullptr);
  EXPECT_EQ(EditedField(page, {}, lib, 3, 0), nullptr);
}

// ---- Title-block editor ----------------------------------------------------------------------

TEST(StampEditing, AppendColumnAndRow) {
  TStamp s;
  AppendStampColumn(s);  // the only column of a block without rows
  EXPECT_EQ(s.colWidths, (std::vector<double>{15.0}));
  s = SampleStamp("A");
  AppendStampColumn(s);
  EXPECT_EQ(s.colWidths.size(), 4u);
  EXPECT_EQ(s.colWidths[3], 50.0);
  EXPECT_DOUBLE_EQ(s.width, 200.0);
  EXPECT_TRUE(s.rightLine[3][0] && s.rightLine[2][0]);
  EXPECT_TRUE(s.topLine[3][0] && !s.topLine[3][1] && s.bottomLine[3][1]);
  EXPECT_FALSE(s.leftLine[3][0]);
  AppendStampRow(s);
  EXPECT_EQ(s.rowHeights.size(), 3u);
  EXPECT_DOUBLE_EQ(s.height, 45.0);
  EXPECT_TRUE(s.leftLine[0][2] && s.rightLine[3][2] && !s.leftLine[1][2]);
  EXPECT_EQ(s.cellField[0][2], -1);
}

TEST(StampEditing, DeletingEveryColumnLeavesWidthZeroAndNoFields) {
  TStamp s = SampleStamp("A");
  DeleteStampColumns(s, 0, 2);
  TidyStamp(s);
  EXPECT_EQ(s.width, 0.0);
  EXPECT_TRUE(s.fields.empty());
  // The editor's grid still gets sizes for a block without area.
  EXPECT_EQ(ProportionalPixels({0.0, 0.0}, 0.0, 100, 2), (std::vector<int>{48, 48}));
  EXPECT_EQ(ProportionalPixels({50.0, 150.0}, 200.0, 100, 2), (std::vector<int>{23, 73}));
}

TEST(StampEditing, DeleteRowsShiftsTheRest) {
  TStamp s = SampleStamp("A");
  DeleteStampRows(s, 0, 0);
  TidyStamp(s);
  ASSERT_EQ(s.rowHeights.size(), 1u);
  ASSERT_EQ(s.fields.size(), 1u);  // the first row's field is gone
  EXPECT_EQ(s.cellField[2][0], 0);
  EXPECT_EQ(s.fields[0].text, "Лист");
}

TEST(StampEditing, BorderButtonsWriteBothCellsOfAnEdge) {
  TStamp s = SampleStamp("A");
  SetSelectionBorder(s, {1, 1, 1, 1}, Side::Top, true);
  EXPECT_TRUE(s.topLine[1][1] && s.bottomLine[1][0]);
  SetSelectionBorder(s, {1, 0, 1, 1}, Side::Left, true);
  EXPECT_TRUE(s.leftLine[1][0] && s.rightLine[0][0] && s.rightLine[0][1]);
  SetSelectionBorder(s, {0, 0, 0, 1}, Side::Left, false);  // outer edge only
  EXPECT_FALSE(s.leftLine[0][0] || s.leftLine[0][1]);
  SetSelectionBorder(s, {2, 0, 2, 1}, Side::Right, true);  // no neighbour to set
  EXPECT_TRUE(s.rightLine[2][0]);
  SetSelectionBorder(s, {5, 5, 9, 9}, Side::Top, true);    // outside: nothing
}

TEST(StampEditing, NewFieldReplacesAWholeOldFieldAndKeepsAPartOne) {
  TStamp s = SampleStamp("A");
  NewFieldFromCells(s, {2, 1, 2, 1});  // exactly field 1's cell
  EXPECT_EQ(s.fields.size(), 2u);
  EXPECT_EQ(s.cellField[2][1], 1);
  EXPECT_TRUE(s.fields[1].text.empty());
  NewFieldFromCells(s, {0, 0, 0, 1});  // part of field 0
  ASSERT_EQ(s.fields.size(), 3u);
  EXPECT_EQ(s.cellField[1][0], 0);
  EXPECT_EQ(s.cellField[0][0], 2);
  EXPECT_EQ(s.cellField[0][1], 2);
}

TEST(StampEditing, CreateBoxesAreCheckedFirst) {
  const struct {
    StampBoxes boxes;
    std::optional<DialogText> problem;
  } cases[] = {
      {{"185", "55", "10", "7"}, std::nullopt},
      {{"0", "55", "10", "7"}, DialogText::kBadStampSize},
      {{"185", "-1", "10", "7"}, DialogText::kBadStampSize},
      {{"185", "55", "0", "7"}, DialogText::kBadStampCount},
      {{"185", "55", "10", "101"}, DialogText::kBadStampCount},
      {{"18x", "55", "10", "7"}, DialogText::kNotANumber},
      {{"185", "55", "", "7"}, DialogText::kNotANumber},
  };
  for (const auto& c : cases) {
    int cols = -1, rows = -1;
    double w = -1, h = -1;
    const auto p = CheckStampBoxes(c.boxes, 3.0, '.', cols, rows, w, h);
    EXPECT_EQ(p ? std::optional(p->message) : std::nullopt, c.problem) << c.boxes.width;
    if (!p) {
      EXPECT_EQ(cols, 10);
      EXPECT_EQ(w, 555.0);
    } else {
      EXPECT_EQ(cols, -1);
    }
  }
  double v = 7.0;
  EXPECT_TRUE(ParseCellSize("0", 3.0, '.', v));
  EXPECT_TRUE(ParseCellSize("-2", 3.0, '.', v));
  EXPECT_EQ(v, 7.0);
  EXPECT_FALSE(ParseCellSize("2.5", 3.0, '.', v));
  EXPECT_EQ(v, 7.5);
}

TEST(StampLibraryEditing, DeletingEntries) {
  TStampLibrary lib{SampleStamp("1"), SampleStamp("2"), SampleStamp("3")};
  EXPECT_EQ(DeleteLibraryEntry(lib, 1, 0), 0);
  EXPECT_EQ(lib[0].name, "1");
  EXPECT_EQ(lib[1].name, "3");
  EXPECT_EQ(DeleteLibraryEntry(lib, 1, 1), 0);  // the shown last entry: the new last
  EXPECT_EQ(DeleteLibraryEntry(lib, 0, 0), -1);
  AddLibraryEntry(lib, "Новый штамп");
  EXPECT_EQ(lib[0].colWidths, std::vector<double>(10, 15.0));
  EXPECT_EQ(lib[0].rowHeights, std::vector<double>(5, 12.0));
}

// ---- Templates -------------------------------------------------------------------------------

TEST(Templates, ApplyOntoASheetAndBack) {
  TPageRec page = sheets::FactoryPageRec();
  page.left = 45.0;
  page.zoneMarking = true;
  page.zoneCountX = 8;
  page.stamps[0] = SampleStamp("Основная");
  page.stampNames[0] = "stale";
  TSheetTemplates list;
  AddTemplate(list, page, "Новый");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "Новый");

  TPageRec other = sheets::FactoryPageRec();
  other.stamps[2] = SampleStamp("X");
  other.stampNames[2] = "X";
  ASSERT_TRUE(ApplyTemplate(other, list, 0));
  EXPECT_EQ(other.left, 45.0);
  EXPECT_EQ(other.zoneCountX, 8);
  EXPECT_EQ(other.stamps[0], page.stamps[0]);
  EXPECT_EQ(other.stampNames[0], "Основная");  // named after the title block
  EXPECT_TRUE(other.stampNames[2].empty());   // the template's slot 3 is empty
  // Stored again from the sheet, the template comes back unchanged.
  TSheetTemplates again;
  AddTemplate(again, other, "Новый");
  EXPECT_EQ(again, list);
  EXPECT_FALSE(ApplyTemplate(other, list, -1));
}

TEST(Templates, InsertMoveDelete) {
  const TPageRec page = sheets::FactoryPageRec();
  TSheetTemplates list;
  for (const char* n : {"a", "b", "c"}) AddTemplate(list, page, n);
  const auto names = [&] {
    std::string s;
    for (const auto& t : list) s += t.name;
    return s;
  };
  EXPECT_FALSE(InsertTemplate(list, -1, page, "n"));
  EXPECT_TRUE(InsertTemplate(list, 0, page, "n"));
  EXPECT_EQ(names(), "nabc");
  EXPECT_EQ(MoveTemplateUp(list, 0), 0);
  EXPECT_EQ(MoveTemplateDown(list, 3), 3);
  EXPECT_EQ(MoveTemplateDown(list, 0), 1);
  EXPECT_EQ(names(), "anbc");
  EXPECT_EQ(MoveTemplateUp(list, 3), 2);
  EXPECT_EQ(names(), "ancb");
  EXPECT_FALSE(DeleteTemplate(list, 4));
  EXPECT_TRUE(DeleteTemplate(list, 1));
  EXPECT_EQ(names(), "acb");
}

}  // namespace
}  // namespace sheetsui
