/*
 * Turns the box texts of the table windows into table values and back. A new table goes through
 * ReadCreateTableBoxes and then NewTableBeyondReach, which tests its frame on a scratch table. For
 * an edit, CellBoxes or TablePropertyBoxes fills the boxes; ApplyCellEdit or ApplyTableProperties
 * later formats them again to see which size texts were left alone, writes the values, lays the
 * table out with UpdateTableFrame and restores a saved copy if the result is refused. A returned
 * error names the refusing box; an empty result means accepted, and `changed` tells whether
 * anything differs.
 */
#include "sheets/table_dialogs.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/cp1251.h"
#include "common/fieldio.h"
#include "common/numformat.h"
#include "common/units.h"

namespace sheets {
namespace {

// Only spaces count as blank, and an empty text does too, since the search then finds nothing. A
// tab goes on to the number parser.
bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool KeepsValue(const std::string& s) { return IsBlank(s) || s == "-"; }

// A size box: empty or "-" gives `fallback`; a number gives the length.
std::optional<TTableBoxError> ReadSize(const std::string& text, const char* box,
                                       const TTableUnit& unit, double fallback, double& out) {
  // `out` is written only on success, and the fallback is taken as it stands, without the test for
  // a positive value.
  if (KeepsValue(text)) {
    out = fallback;
    return std::nullopt;
  }
  const auto v = ReadBoxLength(text, unit);
  if (!v) return TTableBoxError{box, TableBoxProblem::BadValue};
  // Only zero and negative lengths are refused. A column width or row height of 1 passes and is
  // raised to 3 when the table is created or laid out.
  if (*v <= 0.0) return TTableBoxError{box, TableBoxProblem::NotPositive};
  out = *v;
  return std::nullopt;
}

// The box whose length puts the table's frame beyond the drawing's reach, which no file holds
// (`widthBox` for its x, `heightBox` for its y); nothing while the frame lies within it.
std::optional<TTableBoxError> FrameBeyondReach(const TTable& t, const char* widthBox,
                                               const char* heightBox) {
  // The x edges are tested first, so a frame that is out on both axes names `widthBox`. The
  // problem is the struct's default, BadValue.
  if (!common::InReach(t.x1) || !common::InReach(t.x2)) return TTableBoxError{widthBox};
  if (!common::InReach(t.y1) || !common::InReach(t.y2)) return TTableBoxError{heightBox};
  return std::nullopt;
}

// Carriage returns are dropped wherever they stand. Unlike CellLines, a final line feed leaves an
// empty last line: "a\r\nb\n" gives "a", "b" and an empty one, which both callers skip.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char ch : text) {
    if (ch == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (ch != '\r') {
      line += ch;
    }
  }
  lines.push_back(line);
  return lines;
}

}  // namespace

std::optional<double> ReadBoxLength(std::string_view text, const TTableUnit& unit) {
  try {
    const double v = unit.Read(text);
    // NaN and infinity must stop here, because both would get past the `<= 0.0` test in ReadSize.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
  } catch (const common::ConversionError&) {
    return std::nullopt;
  }
}

std::optional<std::int32_t> ReadBoxCount(std::string_view text, std::int32_t max) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  long long v = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  // The pointer test refuses trailing characters such as "12a"; a number too long for long long
  // sets `ec`. A minus sign does parse, so the range test below is what refuses "-5". As `max` is
  // 32 bits wide, the cast loses nothing.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  if (v < 0 || v > max) return std::nullopt;
  return static_cast<std::int32_t>(v);
}


// An unreadable text steps from 20 to 21 or 19. Down leaves 1 and 0 as they are. The limits on
// columns and rows are applied later, by ReadCreateTableBoxes.
std::string StepTableCount(const std::string& text, int delta) {
  const long long n = ReadBoxCount(text, 1 << 30).value_or(20);
  long long next = n;
  if (delta > 0) next = n + 1;
  if (delta < 0 && n > 1) next = n - 1;
  return std::to_string(next);
}

std::array<std::string, 2> CreateTableDefaultTexts(TableDefaults which, const TTableUnit& unit) {
  const bool board = which == TableDefaults::Board;
  // The factor is compared exactly, so the round texts appear only for a unit that carries the
  // very same constant. On a board, 15 mm is about 590.55 mil and is given as 590.
  if (unit.factor == common::kUnitsPerMm)
    return board ? std::array<std::string, 2>{"15", "4"} : std::array<std::string, 2>{"20", "5"};
  if (unit.factor == common::kUnitsPerMil)
    return board ? std::array<std::string, 2>{"590", "160"}
                 : std::array<std::string, 2>{"800", "200"};
  // These are the only fixed defaults with a fraction, so they are formatted with the unit's own
  // decimal separator.
  if (unit.factor == common::kUnitsPerInch)
    return {common::FormatReal(board ? 0.6 : 0.8, unit.separator),
            common::FormatReal(board ? 0.16 : 0.2, unit.separator)};
  const double width = board ? 15.0 : 20.0, height = board ? 4.0 : 5.0;
  return {unit.Len(width * common::kUnitsPerMm), unit.Len(height * common::kUnitsPerMm)};
}

std::optional<TTableBoxError> ReadCreateTableBoxes(const TCreateTableBoxes& boxes,
                                                   const TTableUnit& unit, TNewTable& out) {
  double width = 0.0;
  double height = 0.0;
  // The sizes are read before the counts, so a bad width is reported ahead of a bad column count.
  // `out` is not touched until all four boxes have passed.
  if (auto e = ReadSize(boxes.Edit4, "Edit4", unit, 60.0, width)) return e;
  if (auto e = ReadSize(boxes.Edit5, "Edit5", unit, 15.0, height)) return e;
  const auto count = [](const std::string& text, std::int32_t max) -> std::optional<std::int32_t> {
    // Only a blank box means 2. A "-", which keeps the default in a size box, is refused as a
    // count, and so is 0, although ReadBoxCount accepts 0.
    if (IsBlank(text)) return 2;
    const auto n = ReadBoxCount(text, max);
    if (!n || *n < 1) return std::nullopt;
    return n;
  };
  const auto columns = count(boxes.Edit2, kMaxTableColumns);
  if (!columns) return TTableBoxError{"Edit2"};
  const auto rows = count(boxes.Edit3, kMaxTableRows);
  if (!rows) return TTableBoxError{"Edit3"};
  out.name = boxes.Edit1;
  // An index outside the list is pulled to its nearest end, so -1 becomes 0.
  out.layer = std::clamp(boxes.ComboBox2, 0, 3);
  out.columns = *columns;
  out.rows = *rows;
  out.columnWidth = width;
  out.rowHeight = height;
  out.alignment = std::clamp(boxes.ComboBox1, 0, 2);
  return std::nullopt;
}

std::optional<TTableBoxError> NewTableBeyondReach(const TNewTable& n, const TableFont& font,
                                                  double x, double y) {
  TTable t;
  // Builds the real grid, so that sizes raised to the minimum count in the frame: 256 columns of
  // 60 units at x = 0 reach x2 = 15360. The counts should already have passed
  // ReadCreateTableBoxes, as every cell is created.
  CreateTable(t, n.columns, n.rows, n.columnWidth, n.rowHeight, x, y, n.alignment, font, n.name);
  return FrameBeyondReach(t, "Edit4", "Edit5");
}

std::string CellMemoText(const std::string& cellText) {
  std::string t;
  for (const std::string& line : Lines(cellText)) {
    if (line.empty()) continue;
    // The line feed goes in before every line but the first, so none ends the text: "a\n\nb\n"
    // becomes "a\nb". CellTextFromMemo turns that into "a\nb\n", so empty lines inside a cell are
    // gone after an OK.
    if (!t.empty()) t += '\n';
    t += line;
  }
  return t;
}

std::string CellTextFromMemo(const std::string& memo) {
  std::string text;
  for (const std::string& line : Lines(memo))
    if (!line.empty()) text += line + '\n';
  return text;
}

std::optional<TCellBoxes> CellBoxes(const TTable& t, const TTableUnit& unit) {
  const int c = t.selectedColumn;
  const int r = t.selectedRow;
  // Checked against the cells, not the size vectors. A cell without a width or height still gets
  // its boxes, with that size text left empty, which ReadSize takes as keeping the size.
  if (c < 0 || r < 0 || static_cast<std::size_t>(c) >= t.cells.size() ||
      static_cast<std::size_t>(r) >= t.cells[static_cast<std::size_t>(c)].size())
    return std::nullopt;
  const TSField& f = t.cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
  TCellBoxes b;
  b.memo = CellMemoText(f.text);
  b.ComboBox2 = std::clamp(f.alignment, 0, 2);
  b.font = {f.fontName, f.fontSize, f.color};
  if (static_cast<std::size_t>(c) < t.columnWidths.size())
    b.Edit1 = unit.Len(t.columnWidths[static_cast<std::size_t>(c)]);
  if (static_cast<std::size_t>(r) < t.rowHeights.size())
    b.Edit2 = unit.Len(t.rowHeights[static_cast<std::size_t>(r)]);
  return b;
}

std::optional<TTableBoxError> ApplyCellEdit(TTable& t, const TCellBoxes& boxes,
                                            const TTableUnit& unit, bool& changed) {
  changed = false;
  // Serves twice: it checks the selected indices used below, and it holds the size texts the
  // window showed. Without a selected cell the result is the same as for an accepted OK that
  // changed nothing.
  const auto before = CellBoxes(t, unit);
  if (!before) return std::nullopt;
  const std::size_t c = static_cast<std::size_t>(t.selectedColumn);
  const std::size_t r = static_cast<std::size_t>(t.selectedRow);
  const double oldWidth = c < t.columnWidths.size() ? t.columnWidths[c] : t.defaultColumnWidth;
  const double oldHeight = r < t.rowHeights.size() ? t.rowHeights[r] : t.defaultRowHeight;
  double width = 0.0;
  double height = 0.0;
  if (auto e = ReadSize(boxes.Edit1, "Edit1", unit, oldWidth, width)) return e;
  if (auto e = ReadSize(boxes.Edit2, "Edit2", unit, oldHeight, height)) return e;
  // A size box still showing its own text keeps the exact stored size.
  if (boxes.Edit1 == before->Edit1) width = oldWidth;
  if (boxes.Edit2 == before->Edit2) height = oldHeight;

  // Copied before the first write, so that a refusal further down can put back the cell, the sizes
  // and the layout together.
  const TTable kept = t;
  // The reference stays valid through UpdateTableFrame, which rewrites the boxes but does not
  // resize the cells; the text is read through it again afterwards.
  TSField& f = t.cells[c][r];
  const TSField oldField = f;
  f.text = CellTextFromMemo(boxes.memo);
  f.alignment = std::clamp(boxes.ComboBox2, 0, 2);
  f.fontName = boxes.font.name;
  f.fontSize = boxes.font.size;
  f.color = boxes.font.color;
  // Compared before the layout moves any box, so at this point only the cell's text and style
  // count.
  changed = !(f == oldField);
  // The size belongs to the whole column, so its other cells widen or narrow too.
  if (c < t.columnWidths.size() && width != oldWidth) {
    t.columnWidths[c] = width;
    changed = true;
  }
  if (r < t.rowHeights.size() && height != oldHeight) {
    t.rowHeights[r] = height;
    changed = true;
  }
  if (changed) UpdateTableFrame(t);
  // What the file cannot hold is refused whole: the cell and the table stay as they were.
  std::optional<TTableBoxError> refused;
  // Measures the text as it will be stored, with the line feeds CellTextFromMemo added. This test
  // comes first, so Memo1 is named even when the frame is out of reach as well.
  if (common::Cp1251Length(f.text) > common::kStringMax) refused = TTableBoxError{"Memo1"};
  if (!refused) refused = FrameBeyondReach(t, "Edit1", "Edit2");
  if (refused) {
    t = kept;
    changed = false;
  }
  return refused;
}

TTablePropertyBoxes TablePropertyBoxes(const TTable& t, const TTableUnit& unit) {
  // ComboBox2 and the scope keep their defaults here: layer 0 and scope 1.
  TTablePropertyBoxes b;
  b.Edit1 = t.name;
  b.Edit4 = unit.Len(t.defaultColumnWidth);
  b.Edit5 = unit.Len(t.defaultRowHeight);
  b.ComboBox1 = std::clamp(t.alignment, 0, 2);
  b.font = {t.fontName, t.fontSize, t.fontColor};
  return b;
}

std::optional<TTableBoxError> ApplyTableProperties(TTable& t,
                                                   const TTablePropertyBoxes& boxes,
                                                   const TTableUnit& unit, bool& changed) {
  changed = false;
  // Kept to spot size boxes that were not edited: reading a formatted length back need not give
  // the exact stored value, and the difference would count as a change.
  const TTablePropertyBoxes shown = TablePropertyBoxes(t, unit);
  double width = 0.0;
  double height = 0.0;
  if (auto e = ReadSize(boxes.Edit4, "Edit4", unit, t.defaultColumnWidth, width)) return e;
  if (auto e = ReadSize(boxes.Edit5, "Edit5", unit, t.defaultRowHeight, height)) return e;
  if (boxes.Edit4 == shown.Edit4) width = t.defaultColumnWidth;
  if (boxes.Edit5 == shown.Edit5) height = t.defaultRowHeight;
  // Used for three things: the old style that scope 1 matches against, the comparison that sets
  // `changed`, and the restore after a refusal.
  const TTable before = t;
  const double oldWidth = t.defaultColumnWidth;
  const double oldHeight = t.defaultRowHeight;
  const std::int32_t alignment = std::clamp(boxes.ComboBox1, 0, 2);
  t.name = boxes.Edit1;
  const auto restyle = [&](TSField& f) {
    f.fontName = boxes.font.name;
    f.fontSize = boxes.font.size;
    f.color = boxes.font.color;
    f.alignment = alignment;
  };
  // Scope 0 overwrites every size and cell style, and scope 1 only those that still follow the old
  // defaults. With any other value just the defaults change, which later columns, rows and cells
  // take.
  if (boxes.scope == 0) {
    for (double& w : t.columnWidths) w = width;
    for (double& h : t.rowHeights) h = height;
    for (auto& column : t.cells)
      for (TSField& f : column) restyle(f);
  } else if (boxes.scope == 1) {
    // The tolerance is needed because UpdateTableFrame rounds the widths to 0.001 but not the
    // default: a default of 12.3456 and a column of 12.346 still match. With a default of 60, a
    // column of 75 stays as it is.
    for (double& w : t.columnWidths)
      if (std::fabs(w - oldWidth) < 0.01) w = width;
    for (double& h : t.rowHeights)
      if (std::fabs(h - oldHeight) < 0.01) h = height;
    // All four properties must match. A cell that differs only in colour also keeps its font, size
    // and alignment.
    for (auto& column : t.cells)
      for (TSField& f : column)
        if (f.alignment == before.alignment && f.fontName == before.fontName &&
            f.fontSize == before.fontSize && f.color == before.fontColor)
          restyle(f);
  }
  t.defaultColumnWidth = width;
  t.defaultRowHeight = height;
  t.alignment = alignment;
  t.fontName = boxes.font.name;
  t.fontSize = boxes.font.size;
  t.fontColor = boxes.font.color;
  // Evaluated before the layout, so rounding and moved boxes do not count as a change by
  // themselves.
  changed = t.name != before.name || t.alignment != before.alignment ||
            t.fontName != before.fontName || t.fontSize != before.fontSize ||
            t.fontColor != before.fontColor || t.defaultColumnWidth != before.defaultColumnWidth ||
            t.defaultRowHeight != before.defaultRowHeight ||
            t.columnWidths != before.columnWidths || t.rowHeights != before.rowHeights ||
            t.cells != before.cells;
  if (changed) UpdateTableFrame(t);
  // Tested even when nothing changed, so a table that already lies beyond the reach refuses any
  // OK.
  if (auto e = FrameBeyondReach(t, "Edit4", "Edit5")) {
    t = before;
    changed = false;
    return e;
  }
  return std::nullopt;
}

}  // namespace sheets
