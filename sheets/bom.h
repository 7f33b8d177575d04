#pragma once
// The bill of materials: the parts of a schematic as rows of sheet tables. The schematic program
// hands over its placed sections as plain parts and receives table contents, which it turns into
// its own table objects; so this code knows no schematic record.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/page_settings.h"
#include "sheets/page_stand.h"
#include "sheets/table.h"

namespace sheets {

// One placed section of a component.
struct BomPart {
  std::string label;
  std::string sectionSuffix;  // the number after the label's point
  bool multiSection = false;  // the component has several sections
  bool powerSection = false;  // the power and ground section
  std::int32_t sheet = 0;
  std::string type;
  std::string value;
  std::string sectionName;
  std::string patternName;
  std::int32_t livePins = 0;  // the section's existing pins
  // The label's trailing number as the program reads it (its rule for over-long numbers).
  std::int32_t labelNumber = 0;
};

// What a column shows: the item order of the dialog's "Показывать:" list.
enum BomKind : std::int32_t {
  bkLabel = 0,
  bkValue = 1,
  bkType = 2,
  bkSectionName = 3,
  bkPinCount = 4,
  bkPattern = 5,
  bkQuantity = 6,
};
inline constexpr int kBomKindCount = 7;

struct BomColumn {
  std::int32_t kind = bkLabel;
  std::int32_t alignment = 0;  // 0 left, 1 centre, 2 right
  double width = 60.0;         // world units
  friend bool operator==(const BomColumn&, const BomColumn&) = default;
};

// Row modes: the item order of "Строки таблицы:".
enum BomRowMode : std::int32_t {
  brComponents = 0,
  brSections = 1,
  brType = 2,
  brTypeAndValue = 3,
};

// Where the tables go: the item order of "Область создания:".
enum BomTarget : std::int32_t {
  btCurrentSheet = 0,
  btBySheet = 1,
  btNewSheets = 2,
};

// Everything the dialog decides about a build.
struct BomRequest {
  std::vector<BomColumn> columns;
  std::int32_t rowMode = brComponents;
  bool powerSections = false;
  bool heading = true;
  std::array<std::string, kBomKindCount> kindTexts;  // the heading row's texts
  std::string tableName;
  TableFont font{"Arial", 8, common::clBlack};
  double rowHeight = 15.0;  // world units, above 0
  std::int32_t target = btCurrentSheet;
  // New sheets: 0 the empty A4 sheet, k template k - 1; and whether tables are stretched to the
  // width between the margins.
  std::int32_t pageItem = 0;
  bool stretch = false;
};

// Returned by BuildBomTable when every row has been placed.
inline constexpr int kBomAllPlaced = 100000;
// New sheets are added up to this sheet number; the rows that did not fit by then are reported.
inline constexpr int kBomLastSheet = 500;

// The sort key of a text: its first four characters (code page 1251 bytes) as digits of base
// 255, the first one whole: "R1" = 82 + 49 / 255.
double BomTextKey(std::string_view text);

// One row of the list before it becomes a table row: the part it shows, how many parts it
// stands for and the pin count it shows.
struct BomEntry {
  std::size_t part = 0;
  std::int32_t count = 1;
  std::int32_t pins = 0;
};

// The parts a build shows, collected, sorted by label key, label number and section-suffix key
// and, in the type modes, grouped. With target btBySheet only the parts of `sheet` are taken.
std::vector<BomEntry> BomEntries(const BomRequest& r, const std::vector<BomPart>& parts,
                                 std::int32_t sheet);

// Data rows that fit one table on a new sheet: the free height for the page item divided by the
// row height (at least 1), before the heading row takes its place. kBomAllPlaced for the other
// targets.
int BomRowsPerTable(const BomRequest& r, const TSheetTemplates& templates);
// The height between the margins less the upper and lower title blocks: 861 for the empty A4
// sheet.
double BomFreeHeight(std::int32_t pageItem, const TSheetTemplates& templates);

// One table of `entries` from row `start` on, with at most `rowsPerTable` rows (the heading
// row included), its first corner at (0, 0). Returns the index of the first row that did not
// fit, or kBomAllPlaced when none is left. A table always takes at least one data row when rows
// remain, so that building on new sheets moves on even when the heading fills a whole sheet.
int BuildBomTable(const BomRequest& r, const std::vector<BomPart>& parts,
                  const std::vector<BomEntry>& entries, int start, int rowsPerTable, TTable& out);

// The current sheet's table (btCurrentSheet) or one table per sheet, in sheet order
// (btBySheet), to be placed by the user's click.
std::vector<TTable> BuildPreparedBomTables(const BomRequest& r, const std::vector<BomPart>& parts,
                                           int sheetCount);

// The width and height of the largest table the request builds (laid out unturned), in world
// units: a list larger than a position's reach could be put nowhere a file holds it.
struct BomTableSize {
  double width = 0.0;
  double height = 0.0;
};
BomTableSize LargestBomTable(const BomRequest& r, const std::vector<BomPart>& parts,
                             int sheetCount, int currentSheet, const TSheetTemplates& templates);

// The sheets of the document as the new-sheet build needs them.
class BomSheetHost {
 public:
  virtual ~BomSheetHost() = default;
  virtual int CurrentSheet() const = 0;
  virtual void SetCurrentSheet(int sheet) = 0;
  // Appends a sheet and returns its number.
  virtual int AddSheet() = 0;
  virtual TPageRec& Page(int sheet) = 0;
  // A table of the current sheet, laid out where it stands.
  virtual void PlaceTable(const TTable& t) = 0;
};

struct BomNewSheetsResult {
  int sheetsAdded = 0;
  int rowsLeftOut = 0;  // rows that found no sheet before the last sheet number
};

// Adds sheets of the chosen format and fills each with a table from its top left margin corner
// (below the upper title blocks) until every row is placed or the last sheet number is passed.
// The current sheet is the same afterwards.
BomNewSheetsResult BuildBomOnNewSheets(const BomRequest& r, const std::vector<BomPart>& parts,
                                       const TSheetTemplates& templates, BomSheetHost& host);

// ---- The dialog's program -------------------------------------------------------------------

// Texts of the dialog besides its controls' captions; the program answers the first ones from
// its message table.
enum class BomText {
  kLeft,         // "Слева"
  kCentre,       // "По центру"
  kRight,        // "Справа"
  kWidth,        // "Ширина"
  kEmptyA4,      // "Пустой лист A4"
  kNoColumns,    // "Необходимо указать столбцы таблицы"
  kTableName,    // "Спецификация"
  kRowsLeftOut,  // followed by a blank and the number of rows
};
std::string DefaultBomText(BomText id);

// What the bill-of-materials dialog asks of the schematic program.
class BomDialogHost {
 public:
  virtual ~BomDialogHost() = default;
  virtual std::string Message(BomText id) const { return DefaultBomText(id); }
  virtual std::vector<BomPart> Parts() const = 0;
  virtual int SheetCount() const = 0;
  virtual BomSheetHost& Sheets() = 0;
  // The tables wait for the click of the placement tool: mode 1 the one table on the current
  // sheet, mode 2 table n on sheet n.
  virtual void StartPlacement(std::vector<TTable> tables, std::int32_t mode) = 0;
  // New sheets with their tables were added: one undo step, the sheet tabs, a repaint.
  virtual void NewSheetsBuilt() = 0;
};

// ---- The column list of the dialog -----------------------------------------------------------

// Texts the list rows are made of.
struct BomListTexts {
  std::array<std::string, kBomKindCount> kinds;
  std::array<std::string, 3> alignments;  // "Слева", "По центру", "Справа"
  std::string width;                      // "Ширина"
  std::string unitLabel;
};

// "1 - Метка, Ширина - 20 mm, (Слева)": the width in the display unit to the hundredth.
std::string BomColumnRowText(const BomColumn& c, int index, const BomListTexts& t,
                             double unitFactor, char separator);

// A width box's text in world units; 20 mm (60) when it holds no number.
double BomColumnWidth(std::string_view text, double unitFactor, char separator);

// Inserts at `selected` (the selected and later columns move down); false, nothing inserted,
// without a valid selection.
bool InsertBomColumn(std::vector<BomColumn>& columns, int selected, const BomColumn& c);
// Deletes the selected column; returns the selection afterwards, lowered to the new last
// column when it lies beyond it, -1 when no column is left (or none was selected).
int DeleteBomColumn(std::vector<BomColumn>& columns, int selected);

}  // namespace sheets
