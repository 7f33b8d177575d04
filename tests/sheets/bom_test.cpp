/*
 * Checks how a list of parts becomes bill-of-materials tables: how rows are sorted, merged and
 * counted, how cells are laid out, and how tables are spread over sheets. Small helpers make the
 * parts and a request; the sorting, grouping and layout tests adapt the request, build one table
 * through BuildOne and compare its cells. The new-sheet tests give the builder a fake host
 * instead, which keeps the pages, the placed tables and the current sheet for reading back. Column
 * editing and text formatting are tested by direct calls.
 */
#include "sheets/bom.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace sheets {
namespace {

// Looked up by column kind, so the order matters: the heading test expects the sixth text for
// bkPattern.
const std::array<std::string, kBomKindCount> kKinds = {
    "Метка", "Значение", "Тип", "Тип секции", "Число выводов", "Корпус", "Количество"};

// Label and number are given separately and must agree, as the number breaks ties between equal
// sort keys. Parts left at the defaults share type and value, so the grouping modes merge them.
BomPart Part(std::string label, int number, std::string type = "RES", std::string value = "10k",
             int sheet = 0, int pins = 2) {
  BomPart p;
  p.label = std::move(label);
  p.labelNumber = number;
  p.type = std::move(type);
  p.value = std::move(value);
  p.sheet = sheet;
  p.livePins = pins;
  p.sectionName = "S";
  p.patternName = "R0805";
  return p;
}

// Every section carries the label DD1, which lets component mode join them into one row. The
// suffix follows the label after a dot in section mode; an empty one leaves plain DD1.
BomPart Section(std::string suffix, bool power, int pins) {
  BomPart p = Part("DD1", 1, "7400", "", 0, pins);
  p.multiSection = true;
  p.powerSection = power;
  p.sectionSuffix = std::move(suffix);
  p.sectionName = power ? "PWR" : "NAND";
  return p;
}

// Columns start left-aligned and 60 units wide. Row height and heading keep their defaults, 15
// units and a heading row, which the expected sizes below rely on.
BomRequest Request(std::vector<std::int32_t> kinds, std::int32_t mode = brComponents) {
  BomRequest r;
  for (std::int32_t k : kinds) r.columns.push_back({k, 0, 60.0});
  r.rowMode = mode;
  r.kindTexts = kKinds;
  r.tableName = "Спецификация";
  return r;
}

// Column `c` of every data row (the heading row skipped when the request has one).
std::vector<std::string> Column(const TTable& t, const BomRequest& r, std::size_t c) {
  std::vector<std::string> out;
  for (std::size_t j = r.heading ? 1 : 0; j < t.cells[c].size(); ++j)
    out.push_back(t.cells[c][j].text);
  return out;
}

// Builds all parts into a single table and checks on the way that the builder reports nothing left
// over. EXPECT is used because the ASSERT macros need a function returning void.
TTable BuildOne(const BomRequest& r, const std::vector<BomPart>& parts) {
  TTable t;
  EXPECT_EQ(BuildBomTable(r, parts, BomEntries(r, parts, 0), 0, kBomAllPlaced, t), kBomAllPlaced);
  return t;
}

using Strings = std::vector<std::string>;

TEST(BomSort, KeyComparesTheFirstFourCodePageCharactersAsBase255Digits) {
  // "R" is 82 and "1" is 49, each further character weighing 255 times less than the one before.
  EXPECT_DOUBLE_EQ(BomTextKey("R1"), 82 + 49.0 / 255);
  EXPECT_DOUBLE_EQ(BomTextKey("Д1"), 196 + 49.0 / 255);  // one byte in the code page
  EXPECT_DOUBLE_EQ(BomTextKey(""), 0.0);
  EXPECT_DOUBLE_EQ(BomTextKey("R100"), BomTextKey("R1000"));

  BomRequest r = Request({bkLabel});
  r.heading = false;
  // Only four characters count, so R10 comes before R2; R100 and R1000 share their key and the
  // number orders them. "ё" comes before "я" in the code page (not in UTF-8 bytes).
  const std::vector<BomPart> parts = {Part("R2", 2),     Part("R1000", 1000), Part("я1", 1),
                                      Part("R10", 10),   Part("ё1", 1),       Part("R100", 100),
                                      Part("R1", 1)};
  // "ё" is 184 and "я" 255 in Windows-1251, while their UTF-8 bytes, D1 91 and D1 8F, would put
  // them the other way round.
  EXPECT_EQ(Column(BuildOne(r, parts), r, 0),
            (Strings{"R1", "R10", "R100", "R1000", "R2", "ё1", "я1"}));
}

TEST(BomModes, SectionsComponentsAndPowerSections) {
  // The sections are listed out of order, so the ordered rows expected below must come from the
  // builder. The pins of the plain ones add up to 4 + 4 + 4 = 12, and the power section makes it
  // 14.
  const std::vector<BomPart> parts = {Section("2", false, 4), Section("1", false, 4),
                                      Section("", true, 2), Section("3", false, 4),
                                      Part("R1", 1)};
  struct Case {
    std::int32_t mode;
    bool power;
    Strings labels;
    Strings pins;
  };
  const Case cases[] = {
      {brComponents, false, {"DD1", "R1"}, {"12", "2"}},
      // The power switch counts in the pin total even where the dialog greys it out.
      {brComponents, true, {"DD1", "R1"}, {"14", "2"}},
      {brSections, false, {"DD1.1", "DD1.2", "DD1.3", "R1"}, {"4", "4", "4", "2"}},
      {brSections, true, {"DD1", "DD1.1", "DD1.2", "DD1.3", "R1"}, {"2", "4", "4", "4", "2"}},
  };
  for (const Case& c : cases) {
    BomRequest r = Request({bkLabel, bkPinCount, bkSectionName}, c.mode);
    r.powerSections = c.power;
    const TTable t = BuildOne(r, parts);
    EXPECT_EQ(Column(t, r, 0), c.labels) << c.mode << c.power;
    EXPECT_EQ(Column(t, r, 1), c.pins) << c.mode << c.power;
  }
}

// R2 and R1 share type and value and give one row of quantity 2. It is named R1, the first in
// sorted order, although R2 comes first in the input.
TEST(BomModes, GroupingByTypeAndValueCountsUnderTheFirstLabel) {
  const std::vector<BomPart> parts = {Part("R2", 2, "RES", "10k"), Part("C1", 1, "CAP", "1u"),
                                      Part("R1", 1, "RES", "10k"), Part("R3", 3, "RES", "1k")};
  BomRequest r = Request({bkLabel, bkValue, bkQuantity}, brTypeAndValue);
  TTable t = BuildOne(r, parts);
  EXPECT_EQ(Column(t, r, 0), (Strings{"C1", "R1", "R3"}));
  EXPECT_EQ(Column(t, r, 1), (Strings{"1u", "10k", "1k"}));
  EXPECT_EQ(Column(t, r, 2), (Strings{"1", "2", "1"}));

  // Without the value in the comparison R3 joins the other resistors, raising the quantity from 2
  // to 3.
  r.rowMode = brType;
  t = BuildOne(r, parts);
  EXPECT_EQ(Column(t, r, 0), (Strings{"C1", "R1"}));
  EXPECT_EQ(Column(t, r, 2), (Strings{"1", "3"}));
}

TEST(BomTable, HeadingColumnsAndCellsFollowTheRequest) {
  BomRequest r = Request({bkLabel, bkType, bkPattern});
  r.columns[0] = {bkLabel, 2, 30.0};
  // Only the alignment changes, so this column keeps the width of 60 expected below.
  r.columns[1].alignment = 1;
  r.rowHeight = 21.0;
  r.font = TableFont{"Arial", 8, common::clBlack};
  const TTable t = BuildOne(r, {Part("R1", 1)});
  EXPECT_EQ(t.name, "Спецификация");
  EXPECT_EQ(t.columnWidths, (std::vector<double>{30.0, 60.0, 60.0}));
  EXPECT_EQ(t.rowHeights, (std::vector<double>{21.0, 21.0}));
  EXPECT_EQ(t.cells[0][0].text, "Метка");
  EXPECT_EQ(t.cells[2][0].text, "Корпус");
  EXPECT_EQ(t.cells[0][0].alignment, 1);  // headings centred
  EXPECT_EQ(t.cells[0][1].alignment, 2);
  EXPECT_EQ(t.cells[1][1].alignment, 1);
  EXPECT_EQ(t.cells[2][1].text, "R0805");
  EXPECT_EQ(t.cells[0][1].fontName, "Arial");
  EXPECT_EQ(t.cells[0][1].fontSize, 8);
}

TEST(BomTable, NoPartsGiveTheHeadingAloneOrNoRow) {
  BomRequest r = Request({bkLabel});
  EXPECT_EQ(BuildOne(r, {}).rowHeights.size(), 1u);
  r.heading = false;
  EXPECT_TRUE(BuildOne(r, {}).rowHeights.empty());
}

TEST(BomTargets, BySheetBuildsOneTablePerSheet) {
  BomRequest r = Request({bkLabel});
  r.target = btBySheet;
  // Sheet 1 has no parts on purpose: it must still get its table, which keeps table index and
  // sheet index equal.
  const std::vector<BomPart> parts = {Part("R3", 3, "RES", "1", 2), Part("R1", 1, "RES", "1", 0),
                                      Part("R2", 2, "RES", "1", 0)};
  const std::vector<TTable> tables = BuildPreparedBomTables(r, parts, 3);
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(Column(tables[0], r, 0), (Strings{"R1", "R2"}));
  EXPECT_EQ(tables[1].rowHeights.size(), 1u);  // the heading only
  EXPECT_EQ(Column(tables[2], r, 0), (Strings{"R3"}));

  // The current sheet is where the table goes, not a filter: parts of sheets 0 and 2 are listed
  // together.
  r.target = btCurrentSheet;
  const std::vector<TTable> one = BuildPreparedBomTables(r, parts, 3);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(Column(one[0], r, 0), (Strings{"R1", "R2", "R3"}));
}

// Stands in for the document, starting with one factory page. PlaceTable files a table under the
// current sheet, so the builder has to make a new sheet current before placing on it.
class FakeSheets : public BomSheetHost {
 public:
  FakeSheets() { pages.push_back(FactoryPageRec()); }
  int CurrentSheet() const override { return current; }
  void SetCurrentSheet(int s) override { current = s; }
  int AddSheet() override {
    // Copying page 0 brings its title block along, so a test can see whether the builder replaces
    // it.
    pages.push_back(pages[0]);
    return static_cast<int>(pages.size()) - 1;
  }
  // The reference points into the vector, and a later AddSheet may move the pages, so it must not
  // be held across that call.
  TPageRec& Page(int s) override { return pages[static_cast<std::size_t>(s)]; }
  void PlaceTable(const TTable& t) override { tables.emplace_back(current, t); }

  std::vector<TPageRec> pages;
  std::vector<std::pair<int, TTable>> tables;
  int current = 0;
};

// R001, R002, ...: four characters, so the key alone orders them by number.
std::vector<BomPart> Resistors(int n) {
  std::vector<BomPart> parts;
  for (int i = 1; i <= n; ++i) {
    const std::string digits = std::to_string(i);
    // Pads to three digits, so 7 becomes R007. n must stay below 1000, or the unsigned padding
    // length wraps round.
    parts.push_back(Part("R" + std::string(3 - digits.size(), '0') + digits, i));
  }
  return parts;
}

TStamp StampOfHeight(double h) {
  TStamp s;
  InitStamp(s, 1, 1, 100.0, h);
  return s;
}

// The page is 891 high with margins of 15 above and below, leaving 861: 57 rows of 15, one of them
// the heading. 120 parts therefore split into 56, 56 and 8.
TEST(BomTargets, NewA4SheetsTake56RowsBelowTheHeading) {
  BomRequest r = Request({bkLabel, bkValue});
  r.target = btNewSheets;
  FakeSheets host;
  host.pages[0].stamps[0] = StampOfHeight(50.0);
  host.current = 0;
  const BomNewSheetsResult res = BuildBomOnNewSheets(r, Resistors(120), {}, host);
  EXPECT_EQ(res.sheetsAdded, 3);
  EXPECT_EQ(res.rowsLeftOut, 0);
  // The builder moves through the new sheets but returns to the one that was current.
  EXPECT_EQ(host.current, 0);
  ASSERT_EQ(host.tables.size(), 3u);
  const int rows[] = {57, 57, 9};
  for (int k = 0; k < 3; ++k) {
    const auto& [sheet, t] = host.tables[static_cast<std::size_t>(k)];
    EXPECT_EQ(sheet, k + 1);
    EXPECT_EQ(static_cast<int>(t.rowHeights.size()), rows[k]);
    EXPECT_EQ(t.cells[0][0].text, "Метка");
    // The top left margin corner of the A4 portrait sheet, the far corner from the sums.
    EXPECT_DOUBLE_EQ(t.x1, -315.0 + 60.0);
    // World zero is the middle of the sheet and y grows downward, so the top edge is at -891 / 2 =
    // -445.5.
    EXPECT_DOUBLE_EQ(t.y1, -445.5 + 15.0);
    EXPECT_DOUBLE_EQ(t.x2, t.x1 + 120.0);
    EXPECT_DOUBLE_EQ(t.y2, t.y1 + 15.0 * rows[k]);
  }
  // The first table ends with part 56, so the second goes on with 57 below its repeated heading.
  EXPECT_EQ(host.tables[1].second.cells[0][1].text, "R057");
  const TPageRec& p = host.pages[1];
  EXPECT_EQ(std::make_pair(p.sheetWidth, p.sheetHeight), std::make_pair(630.0, 891.0));
  EXPECT_EQ(p.left, 60.0);
  EXPECT_EQ(p.bottom, 15.0);
  EXPECT_TRUE(StampIsEmpty(p.stamps[0]));  // the first sheet's title block is not taken over
  EXPECT_FALSE(p.zoneMarking);
}

TEST(BomTargets, TemplateFreeHeightAndStretchingToTheMargins) {
  TPageStand t;
  t.name = "Форма";
  t.sheetWidth = 891.0;
  t.sheetHeight = 630.0;
  t.left = 60.0;
  t.right = t.top = t.bottom = 15.0;
  t.stamps[0] = StampOfHeight(165.0);  // bottom right
  t.stamps[1] = StampOfHeight(100.0);
  t.stamps[2] = StampOfHeight(30.0);   // top right
  t.stamps[3] = StampOfHeight(45.0);   // top left
  const TSheetTemplates templates = {t};
  EXPECT_DOUBLE_EQ(BomFreeHeight(0, templates), 861.0);
  // At each edge only the higher title block counts: 165 rather than 100 below, 45 rather than 30
  // above. Together with the margins that leaves 390.
  EXPECT_DOUBLE_EQ(BomFreeHeight(1, templates), 630.0 - 30.0 - 165.0 - 45.0);

  BomRequest r = Request({bkLabel, bkValue});
  r.columns[0].width = 30.0;
  r.target = btNewSheets;
  // Item 0 is the plain A4 page, so templates count from 1.
  r.pageItem = 1;
  r.stretch = true;
  EXPECT_EQ(BomRowsPerTable(r, templates), 26);  // 390 / 15
  FakeSheets host;
  const BomNewSheetsResult res = BuildBomOnNewSheets(r, Resistors(30), templates, host);
  // One of the 26 rows is the heading, so 30 parts need 25 + 5.
  EXPECT_EQ(res.sheetsAdded, 2);
  ASSERT_EQ(host.tables.size(), 2u);
  const TTable& first = host.tables[0].second;
  EXPECT_EQ(first.rowHeights.size(), 26u);
  EXPECT_DOUBLE_EQ(first.y1, -315.0 + 15.0 + 45.0);  // below the higher upper title block
  EXPECT_DOUBLE_EQ(first.x1, -445.5 + 60.0);
  EXPECT_DOUBLE_EQ(first.x2 - first.x1, 891.0 - 60.0 - 15.0);
  // Stretching keeps the proportions: columns of 30 and 60 fill the 816 between the margins as 272
  // and 544.
  EXPECT_DOUBLE_EQ(first.columnWidths[1], 2 * first.columnWidths[0]);
  EXPECT_EQ(host.pages[1].stamps[0], t.stamps[0]);
  EXPECT_EQ(host.pages[1].stampNames[2], t.stamps[2].name);
}

TEST(BomTargets, BuildingStopsAfterSheet500AndCountsTheRowsLeftOut) {
  BomRequest r = Request({bkLabel});
  r.target = btNewSheets;
  r.rowHeight = 600.0;  // one row a sheet, the heading included: the rows still move on
  FakeSheets host;
  const BomNewSheetsResult res = BuildBomOnNewSheets(r, Resistors(600), {}, host);
  EXPECT_EQ(res.sheetsAdded, 501);  // sheets 1 to 501
  // Each sheet takes one part, so 600 - 501 remain.
  EXPECT_EQ(res.rowsLeftOut, 99);
  EXPECT_EQ(host.tables.back().second.cells[0][1].text, "R501");
  EXPECT_EQ(host.current, 0);
}

TEST(BomColumns, ListRowWidthAndColumnEditing) {
  BomListTexts texts{kKinds, {"Слева", "По центру", "Справа"}, "Ширина", "mm"};
  // The last number is units per millimetre: 60 / 3 gives 20 mm. The column index is shown counted
  // from 1.
  EXPECT_EQ(BomColumnRowText({bkLabel, 0, 60.0}, 0, texts, 3.0, ','),
            "1 - Метка, Ширина - 20 mm, (Слева)");
  EXPECT_EQ(BomColumnRowText({bkQuantity, 2, 37.0}, 2, texts, 3.0, ','),
            "3 - Количество, Ширина - 12,33 mm, (Справа)");

  EXPECT_DOUBLE_EQ(BomColumnWidth("15", 3.0, ','), 45.0);
  // Text that is no number, or is empty, falls back to 60 units, which is 20 mm.
  EXPECT_DOUBLE_EQ(BomColumnWidth("abc", 3.0, ','), 60.0);
  EXPECT_DOUBLE_EQ(BomColumnWidth("", 3.0, ','), 60.0);

  std::vector<BomColumn> cols = {{bkLabel, 0, 60.0}, {bkValue, 0, 60.0}};
  EXPECT_FALSE(InsertBomColumn(cols, -1, {bkType, 1, 30.0}));
  // An index equal to the size is refused too: a column can be inserted before an existing one,
  // not appended.
  EXPECT_FALSE(InsertBomColumn(cols, 2, {bkType, 1, 30.0}));
  ASSERT_TRUE(InsertBomColumn(cols, 1, {bkType, 1, 30.0}));
  EXPECT_EQ(cols[1], (BomColumn{bkType, 1, 30.0}));
  EXPECT_EQ(cols[2].kind, bkValue);

  // The result is the index to select next: the same place, the new last column if that place is
  // gone, or -1 once the list is empty.
  EXPECT_EQ(DeleteBomColumn(cols, 2), 1);  // lowered to the new last column
  EXPECT_EQ(DeleteBomColumn(cols, 0), 0);
  EXPECT_EQ(DeleteBomColumn(cols, 0), -1);
  EXPECT_TRUE(cols.empty());
  EXPECT_EQ(DeleteBomColumn(cols, 0), -1);
}

}  // namespace
}  // namespace sheets
