/*
 * Turns placed parts into tables in two stages: BomEntries picks, sorts and groups the parts, and
 * BuildBomTable writes a run of the resulting entries as rows. An entry holds only an index into
 * the parts vector, so both stages must be given the same unchanged vector. BuildPreparedBomTables
 * makes tables without a row limit, while BuildBomOnNewSheets feeds each returned start index back
 * into BuildBomTable until kBomAllPlaced ends its loop. LargestBomTable runs the same stages just
 * to measure. The functions at the end serve the dialog's column list and keep no state of their
 * own.
 */
#include "sheets/bom.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "common/cp1251.h"
#include "common/numformat.h"
#include "common/rounding.h"

namespace sheets {

namespace {

// The empty A4 portrait sheet of the new-sheet build.
constexpr double kA4Width = 630.0;
constexpr double kA4Height = 891.0;
// At 3 units to the millimetre the left margin is 20 mm and the other three are 5 mm.
constexpr double kA4Left = 60.0;
constexpr double kA4Margin = 15.0;
constexpr double kDefaultColumnWidth = 60.0;  // 20 mm

bool InRange(int i, std::size_t size) { return i >= 0 && static_cast<std::size_t>(i) < size; }

// The taller block of the pair counts, so that a table clears both.
double UpperStampsHeight(const std::array<TStamp, kStampSlots>& s) {
  return std::max(s[2].height, s[3].height);
}
double LowerStampsHeight(const std::array<TStamp, kStampSlots>& s) {
  return std::max(s[0].height, s[1].height);
}

// Page items count from 1 and templates from 0: item 1 is templates[0]. Item 0, a negative item or
// one past the last template gives null, which the callers take as the empty A4 sheet. The pointer
// refers into `templates` and lasts no longer than that vector.
const TPageStand* TemplateOf(std::int32_t pageItem, const TSheetTemplates& templates) {
  return pageItem >= 1 && InRange(pageItem - 1, templates.size())
             ? &templates[static_cast<std::size_t>(pageItem - 1)]
             : nullptr;
}

// The suffix appears only when rows stand for sections: label "D1" with suffix "2" reads "D1.2"
// there and "D1" in the other modes.
std::string LabelText(const BomRequest& r, const BomPart& p) {
  if (r.rowMode == brSections && p.multiSection && !p.sectionSuffix.empty())
    return p.label + "." + p.sectionSuffix;
  return p.label;
}

// Pins and quantity come from the entry, the other texts from its part, so a grouped row shows the
// label and value of the first part in its group. An unknown kind leaves the cell empty.
std::string CellText(const BomRequest& r, const BomPart& p, const BomEntry& e,
                     std::int32_t kind) {
  switch (kind) {
    case bkLabel: return LabelText(r, p);
    case bkValue: return p.value;
    case bkType: return p.type;
    case bkSectionName: return p.sectionName;
    case bkPinCount: return std::to_string(e.pins);
    case bkPattern: return p.patternName;
    case bkQuantity: return std::to_string(e.count);
    default: return {};
  }
}

}  // namespace

std::string DefaultBomText(BomText id) {
  switch (id) {
    case BomText::kLeft: return "Слева";
    case BomText::kCentre: return "По центру";
    case BomText::kRight: return "Справа";
    case BomText::kWidth: return "Ширина";
    case BomText::kEmptyA4: return "Пустой лист A4";
    case BomText::kNoColumns: return "Необходимо указать столбцы таблицы";
    case BomText::kTableName: return "Спецификация";
    case BomText::kRowsLeftOut:
      return "Листов больше 500: не поместилось строк спецификации:";
  }
  return {};
}

double BomTextKey(std::string_view text) {
  // Converted first because a Cyrillic letter takes two bytes in UTF-8 and would use up two of the
  // four places. Texts that agree in their first four characters get equal keys; an empty text
  // gets 0.
  const std::string bytes = common::Utf8ToCp1251(text);
  double key = 0.0;
  double weight = 1.0;
  for (std::size_t i = 0; i < bytes.size() && i < 4; ++i) {
    key += static_cast<unsigned char>(bytes[i]) / weight;
    weight *= 255.0;
  }
  return key;
}

std::vector<BomEntry> BomEntries(const BomRequest& r, const std::vector<BomPart>& parts,
                                 std::int32_t sheet) {
  const bool sections = r.rowMode == brSections;
  std::vector<BomEntry> entries;
  std::map<std::string, std::int32_t> pinsOfLabel;  // the other modes count every section
  // Summed before the sheet filter below, so a component's pin count includes its sections on
  // other sheets.
  for (const BomPart& p : parts)
    if (!p.powerSection || r.powerSections) pinsOfLabel[p.label] += p.livePins;
  std::set<std::string> taken;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const BomPart& p = parts[i];
    if (r.target == btBySheet && p.sheet != sheet) continue;
    if (sections) {
      if (p.powerSection && !r.powerSections) continue;
      entries.push_back({i, 1, p.livePins});
    } else {
      // The first part met with a label stands for the whole component. The set starts empty on
      // each call, so with btBySheet a component spread over two sheets is listed on both. A power
      // section can claim the label too; powerSections decides here only whether its pins are
      // counted.
      if (!taken.insert(p.label).second) continue;
      entries.push_back({i, 1, pinsOfLabel[p.label]});
    }
  }
  // Three stable passes, least significant key first, give this order.
  auto key = [&parts](const BomEntry& e) {
    const BomPart& p = parts[e.part];
    return std::make_tuple(BomTextKey(p.label), p.labelNumber, BomTextKey(p.sectionSuffix));
  };
  // Parts with equal keys keep their order in `parts`. Sorting must come before grouping, as it
  // decides which part represents a group.
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const BomEntry& a, const BomEntry& b) { return key(a) < key(b); });
  if (r.rowMode != brType && r.rowMode != brTypeAndValue) return entries;
  // The first entry of a type (and value) stands for the later ones.
  std::vector<BomEntry> grouped;
  std::map<std::pair<std::string, std::string>, std::size_t> first;
  for (const BomEntry& e : entries) {
    const BomPart& p = parts[e.part];
    // By type alone the value is left empty, so parts of one type share a group whatever their
    // values.
    auto group = std::make_pair(p.type, r.rowMode == brTypeAndValue ? p.value : std::string());
    // The size is read before the push, so it is the index the new entry will get. Types A, B, A
    // give indices 0 and 1, and the third raises the count of entry 0 to 2.
    const auto [at, isNew] = first.emplace(std::move(group), grouped.size());
    if (isNew)
      grouped.push_back(e);
    else
      ++grouped[at->second].count;
  }
  return grouped;
}

// Can be zero or negative when a template's margins and title blocks outgrow its sheet;
// BomRowsPerTable then settles on one row.
double BomFreeHeight(std::int32_t pageItem, const TSheetTemplates& templates) {
  if (const TPageStand* t = TemplateOf(pageItem, templates))
    return t->sheetHeight - t->top - t->bottom - LowerStampsHeight(t->stamps) -
           UpperStampsHeight(t->stamps);
  return kA4Height - 2 * kA4Margin;
}

int BomRowsPerTable(const BomRequest& r, const TSheetTemplates& templates) {
  if (r.target != btNewSheets) return kBomAllPlaced;
  // With the empty A4 sheet and rows of 15, 861 / 15 = 57.4 gives 57 rows.
  const double rows = common::WholeSteps(BomFreeHeight(r.pageItem, templates), r.rowHeight);
  // Also for a free height that is negative or out of range.
  if (!(rows >= 1.0)) return 1;
  // Capped before the cast, as a double too large for an int must not be converted.
  return rows > kBomAllPlaced ? kBomAllPlaced : static_cast<int>(rows);
}

int BuildBomTable(const BomRequest& r, const std::vector<BomPart>& parts,
                  const std::vector<BomEntry>& entries, int start, int rowsPerTable, TTable& out) {
  const auto columns = static_cast<std::int32_t>(r.columns.size());
  const double firstWidth = r.columns.empty() ? kDefaultColumnWidth : r.columns[0].width;
  CreateTable(out, columns, 0, firstWidth, r.rowHeight, 0.0, 0.0, 0, r.font, r.tableName);
  // CreateTable receives a single width, so each column's own width is set afterwards.
  for (std::size_t c = 0; c < r.columns.size(); ++c) out.columnWidths[c] = r.columns[c].width;
  int rows = rowsPerTable;
  if (r.heading) {
    // A heading alone would never let the rows move on to the next sheet.
    rows = std::max(rows - 1, 1);
    // The new row's cells are the last in each column, which is why back() reaches them here and
    // in the loop below.
    AddTableRow(out);
    for (std::size_t c = 0; c < r.columns.size(); ++c) {
      TSField& cell = out.cells[c].back();
      const std::int32_t kind = r.columns[c].kind;
      cell.text = kind >= 0 && kind < kBomKindCount ? r.kindTexts[static_cast<std::size_t>(kind)]
                                                    : std::string();
      cell.alignment = 1;
    }
  }
  if (start < 0) start = 0;
  std::size_t i = static_cast<std::size_t>(start);
  // With 100 entries and 56 data rows the first call returns 56; a second call from 56 places the
  // other 44 and returns kBomAllPlaced.
  for (int added = 0; i < entries.size() && added < rows; ++i, ++added) {
    AddTableRow(out);
    const BomEntry& e = entries[i];
    for (std::size_t c = 0; c < r.columns.size(); ++c) {
      TSField& cell = out.cells[c].back();
      cell.alignment = r.columns[c].alignment;
      cell.text = CellText(r, parts[e.part], e, r.columns[c].kind);
    }
  }
  return i >= entries.size() ? kBomAllPlaced : static_cast<int>(i);
}

std::vector<TTable> BuildPreparedBomTables(const BomRequest& r, const std::vector<BomPart>& parts,
                                           int sheetCount) {
  std::vector<TTable> tables;
  // With one table n is 0, and BomEntries ignores it: only btBySheet filters parts by sheet.
  const int sheets = r.target == btBySheet ? sheetCount : 1;
  for (int n = 0; n < sheets; ++n) {
    TTable t;
    BuildBomTable(r, parts, BomEntries(r, parts, n), 0, kBomAllPlaced, t);
    tables.push_back(std::move(t));
  }
  return tables;
}

BomTableSize LargestBomTable(const BomRequest& r, const std::vector<BomPart>& parts,
                             int sheetCount, int currentSheet, const TSheetTemplates& templates) {
  std::vector<TTable> tables;
  if (r.target == btNewSheets) {
    // The first table of the new sheets is the fullest; stretched, it takes the sheet's width.
    TTable t;
    BuildBomTable(r, parts, BomEntries(r, parts, currentSheet), 0, BomRowsPerTable(r, templates),
                  t);
    if (r.stretch) t.columnWidths.clear();
    tables.push_back(std::move(t));
  } else {
    tables = BuildPreparedBomTables(r, parts, sheetCount);
  }
  BomTableSize size;
  for (TTable& t : tables) {
    t.rotation = 0;
    // From a frame at 0 and without rotation, UpdateTableFrame yields the plain extent of the
    // table.
    t.x1 = t.y1 = t.x2 = t.y2 = 0.0;
    UpdateTableFrame(t);
    // Width and height are maximised separately and may come from two different tables.
    size.width = std::max(size.width, t.x2 - t.x1);
    size.height = std::max(size.height, t.y2 - t.y1);
  }
  return size;
}

BomNewSheetsResult BuildBomOnNewSheets(const BomRequest& r, const std::vector<BomPart>& parts,
                                       const TSheetTemplates& templates, BomSheetHost& host) {
  BomNewSheetsResult result;
  const int remembered = host.CurrentSheet();
  const std::vector<BomEntry> entries = BomEntries(r, parts, remembered);
  const int rowsPerTable = BomRowsPerTable(r, templates);
  int start = 0;
  // The body runs before the test, so even an empty list adds one sheet with its table.
  do {
    const int sheet = host.AddSheet();
    ++result.sheetsAdded;
    // PlaceTable works on the current sheet, so the new one must be selected first.
    host.SetCurrentSheet(sheet);
    TPageRec& page = host.Page(sheet);
    if (const TPageStand* t = TemplateOf(r.pageItem, templates)) {
      ApplyPageStand(page, *t);
    } else {
      page.sheetWidth = kA4Width;
      page.sheetHeight = kA4Height;
      page.left = kA4Left;
      page.right = page.top = page.bottom = kA4Margin;
      for (TStamp& s : page.stamps) ClearStamp(s);
      page.zoneMarking = false;
    }
    // Read only after the page is set up, since the template or the clearing above decides the
    // stamps.
    const double topOffset = UpperStampsHeight(page.stamps);
    TTable t;
    start = BuildBomTable(r, parts, entries, start, rowsPerTable, t);
    if (r.stretch && !t.columnWidths.empty()) {
      UpdateTableFrame(t);
      // The first UpdateTableFrame supplies the natural width. On the empty A4 sheet 630 - 60 - 15
      // = 555 is available, so two columns of 60 get the factor 4.625 and become 277.5 each.
      const double factor = (page.sheetWidth - page.left - page.right) / (t.x2 - t.x1);
      for (double& w : t.columnWidths) w *= factor;
      UpdateTableFrame(t);
    }
    t.rotation = 0;
    // The origin is the sheet's centre: on the empty A4 sheet the corner is -315 + 60 = -255
    // across and -445.5 + 15 = -430.5 down. The 5 by 5 box is provisional, and UpdateTableFrame
    // replaces it with the real extent.
    t.x1 = -page.sheetWidth / 2 + page.left;
    t.y1 = -page.sheetHeight / 2 + page.top + topOffset;
    t.x2 = t.x1 + 5.0;
    t.y2 = t.y1 + 5.0;
    UpdateTableFrame(t);
    host.PlaceTable(t);
    // Tested after placing, so this sheet keeps its table. `start` is then the first unplaced row:
    // 100 entries with start 56 leave out 44. Setting kBomAllPlaced ends the loop.
    if (sheet > kBomLastSheet && start != kBomAllPlaced) {
      result.rowsLeftOut = static_cast<int>(entries.size()) - start;
      start = kBomAllPlaced;
    }
  } while (start != kBomAllPlaced);
  host.SetCurrentSheet(remembered);
  return result;
}

std::string BomColumnRowText(const BomColumn& c, int index, const BomListTexts& t,
                             double unitFactor, char separator) {
  // Rounded to hundredths in the display unit: 50 units at a factor of 3 are 16.666..., shown as
  // 16.67.
  const double shown = common::RoundHalfEvenReal(c.width / unitFactor * 100.0) / 100.0;
  const std::string kind =
      c.kind >= 0 && c.kind < kBomKindCount ? t.kinds[static_cast<std::size_t>(c.kind)] : "";
  const std::string alignment =
      c.alignment >= 0 && c.alignment < 3 ? t.alignments[static_cast<std::size_t>(c.alignment)]
                                          : "";
  return std::to_string(index + 1) + " - " + kind + ", " + t.width + " - " +
         common::FormatReal(shown, separator) + " " + t.unitLabel + ", (" + alignment + ")";
}

// Only a ConversionError selects the default width; other exceptions reach the caller.
double BomColumnWidth(std::string_view text, double unitFactor, char separator) {
  try {
    return common::ParseLength(text, unitFactor, separator);
  } catch (const common::ConversionError&) {
    return kDefaultColumnWidth;
  }
}

// An index equal to the size is refused, so this can neither append after the last column nor fill
// an empty list.
bool InsertBomColumn(std::vector<BomColumn>& columns, int selected, const BomColumn& c) {
  if (!InRange(selected, columns.size())) return false;
  columns.insert(columns.begin() + selected, c);
  return true;
}

int DeleteBomColumn(std::vector<BomColumn>& columns, int selected) {
  if (!InRange(selected, columns.size())) return -1;
  columns.erase(columns.begin() + selected);
  // The index now names the column that followed. Deleting index 2 of three gives min(2, 1) = 1,
  // and deleting the only column gives min(0, -1) = -1.
  return std::min(selected, static_cast<int>(columns.size()) - 1);
}

}  // namespace sheets
