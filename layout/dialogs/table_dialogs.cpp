#include "layout/dialogs/table_dialogs.h"

#include <algorithm>
#include <cmath>

#include "layout/board/model_ops.h"

namespace layout {
namespace {

bool KeepsValue(const std::string& s) { return IsBlank(s) || s == "-"; }

// A size box: empty or "-" gives `fallback`; a number gives the length.
std::optional<TBoxError> ReadSize(const std::string& text, const char* box, const TLengthUnit& unit,
                                  double fallback, double& out) {
  if (KeepsValue(text)) {
    out = fallback;
    return std::nullopt;
  }
  if (auto e = ReadLengthBox(text, box, unit, out, true)) return e;
  return std::nullopt;
}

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

std::string StepTableCount(const std::string& text, int delta) {
  const long long n = ReadCount(text, 1 << 30).value_or(20);
  long long next = n;
  if (delta > 0) next = n + 1;
  if (delta < 0 && n > 1) next = n - 1;
  return std::to_string(next);
}

std::optional<TBoxError> CreateTableFromBoxes(Board& board, const TCreateTableBoxes& boxes,
                                              const TableFont& font, double x, double y,
                                              const TLengthUnit& unit, int& slot) {
  slot = -1;
  double width = 0.0;
  double height = 0.0;
  if (auto e = ReadSize(boxes.Edit4, "Edit4", unit, 60.0, width)) return e;
  if (auto e = ReadSize(boxes.Edit5, "Edit5", unit, 15.0, height)) return e;
  const auto count = [](const std::string& text, std::int32_t max) -> std::optional<std::int32_t> {
    if (IsBlank(text)) return 2;
    const auto n = ReadCount(text, max);
    if (!n || *n < 1) return std::nullopt;
    return n;
  };
  const auto columns = count(boxes.Edit2, kMaxTableColumns);
  if (!columns) return TBoxError{"Edit2", kMsgBadValue};
  const auto rows = count(boxes.Edit3, kMaxTableRows);
  if (!rows) return TBoxError{"Edit3", kMsgBadValue};
  slot = NewTable(board);
  CreateTable(board.BoardTables[static_cast<std::size_t>(slot)], *columns, x, y, width, height,
              *rows, std::clamp(boxes.ComboBox1, 0, 2), std::clamp(boxes.ComboBox2, 0, 3), font,
              boxes.Edit1);
  return std::nullopt;
}

std::string CellMemoText(const std::string& cellText) {
  std::string t = cellText;
  if (!t.empty() && t.back() == '\n') t.pop_back();
  return t;
}

std::string CellTextFromMemo(const std::string& memo) {
  if (memo.find_first_not_of(" \r\n") == std::string::npos) return {};
  std::string text;
  for (const std::string& line : Lines(memo)) text += line + '\n';
  return text;
}

std::optional<TCellBoxes> CellBoxes(const TPTable& t, const TLengthUnit& unit) {
  const int c = t.selectedColumn;
  const int r = t.selectedRow;
  if (c < 0 || r < 0 || static_cast<std::size_t>(c) >= t.cells.size() ||
      static_cast<std::size_t>(r) >= t.cells[static_cast<std::size_t>(c)].size())
    return std::nullopt;
  const sheets::TSField& f = t.cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
  TCellBoxes b;
  b.memo = CellMemoText(f.text);
  b.ComboBox2 = std::clamp(f.alignment, 0, 2);
  b.font = {f.fontName, f.fontSize, f.color};
  if (static_cast<std::size_t>(c) < t.columnWidths.size())
    b.Edit1 = LengthText(t.columnWidths[static_cast<std::size_t>(c)], unit);
  if (static_cast<std::size_t>(r) < t.rowHeights.size())
    b.Edit2 = LengthText(t.rowHeights[static_cast<std::size_t>(r)], unit);
  return b;
}

std::optional<TBoxError> ApplyCellEdit(TPTable& t, const TCellBoxes& boxes,
                                       const TLengthUnit& unit, bool& changed) {
  changed = false;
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

  sheets::TSField& f = t.cells[c][r];
  const sheets::TSField oldField = f;
  // A memo left as it was keeps the cell's text exactly.
  if (boxes.memo != before->memo) f.text = CellTextFromMemo(boxes.memo);
  f.alignment = std::clamp(boxes.ComboBox2, 0, 2);
  f.fontName = boxes.font.name;
  f.fontSize = boxes.font.size;
  f.color = boxes.font.color;
  changed = !(f == oldField);
  if (c < t.columnWidths.size() && width != oldWidth) {
    t.columnWidths[c] = width;
    changed = true;
  }
  if (r < t.rowHeights.size() && height != oldHeight) {
    t.rowHeights[r] = height;
    changed = true;
  }
  if (changed) UpdateTableFrame(t);
  return std::nullopt;
}

TTablePropertyBoxes TablePropertyBoxes(const TPTable& t, const TLengthUnit& unit) {
  TTablePropertyBoxes b;
  b.Edit1 = t.name;
  b.ComboBox2 = std::clamp(t.layer, 0, 3);
  b.Edit4 = LengthText(t.defaultColumnWidth, unit);
  b.Edit5 = LengthText(t.defaultRowHeight, unit);
  b.ComboBox1 = std::clamp(t.alignment, 0, 2);
  b.font = {t.fontName, t.fontSize, t.fontColor};
  return b;
}

std::optional<TBoxError> ApplyTableProperties(TPTable& t, const TTablePropertyBoxes& boxes,
                                              const TLengthUnit& unit, bool& changed) {
  changed = false;
  const TTablePropertyBoxes shown = TablePropertyBoxes(t, unit);
  double width = 0.0;
  double height = 0.0;
  if (auto e = ReadSize(boxes.Edit4, "Edit4", unit, t.defaultColumnWidth, width)) return e;
  if (auto e = ReadSize(boxes.Edit5, "Edit5", unit, t.defaultRowHeight, height)) return e;
  if (boxes.Edit4 == shown.Edit4) width = t.defaultColumnWidth;
  if (boxes.Edit5 == shown.Edit5) height = t.defaultRowHeight;
  const TPTable before = t;
  const double oldWidth = t.defaultColumnWidth;
  const double oldHeight = t.defaultRowHeight;
  const std::int32_t alignment = std::clamp(boxes.ComboBox1, 0, 2);
  t.name = boxes.Edit1;
  t.layer = std::clamp(boxes.ComboBox2, 0, 3);
  const auto restyle = [&](sheets::TSField& f) {
    f.fontName = boxes.font.name;
    f.fontSize = boxes.font.size;
    f.color = boxes.font.color;
    f.alignment = alignment;
  };
  if (boxes.scope == 0) {
    for (double& w : t.columnWidths) w = width;
    for (double& h : t.rowHeights) h = height;
    for (auto& column : t.cells)
      for (sheets::TSField& f : column) restyle(f);
  } else if (boxes.scope == 1) {
    for (double& w : t.columnWidths)
      if (std::fabs(w - oldWidth) < 0.01) w = width;
    for (double& h : t.rowHeights)
      if (std::fabs(h - oldHeight) < 0.01) h = height;
    for (auto& column : t.cells)
      for (sheets::TSField& f : column)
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
  changed = t.name != before.name || t.layer != before.layer || t.alignment != before.alignment ||
            t.fontName != before.fontName || t.fontSize != before.fontSize ||
            t.fontColor != before.fontColor || t.defaultColumnWidth != before.defaultColumnWidth ||
            t.defaultRowHeight != before.defaultRowHeight ||
            t.columnWidths != before.columnWidths || t.rowHeights != before.rowHeights ||
            t.cells != before.cells;
  if (changed) UpdateTableFrame(t);
  return std::nullopt;
}

}  // namespace layout
