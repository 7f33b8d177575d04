/*
 * Builds, edits, saves and loads title blocks as grids whose cells point at text fields by index.
 * The lengths of colWidths and rowHeights define the grid, and the five matrices are shaped to
 * match. A field's rectangle is derived data: LayoutStampFields works it out from the cells and
 * from the block's width and height, so after a change to a column or row the matching update of
 * width or height has to come first. PutStamp and GetStamp walk the record in the same order, and
 * a change of order in one has to be made in the other.
 */
#include "sheets/stamp.h"

#include <algorithm>
#include <utility>

#include "sheets/page_settings.h"

namespace sheets {

using common::TFileBuffer;

namespace {

using BoolMatrix = std::vector<std::vector<bool>>;

// The five matrices of a cols x rows grid: no cell in a field, no border line.
void ShapeMatrices(TStamp& s, std::size_t cols, std::size_t rows) {
  s.cellField.assign(cols, std::vector<std::int32_t>(rows, -1));
  for (BoolMatrix* m : {&s.topLine, &s.bottomLine, &s.leftLine, &s.rightLine})
    m->assign(cols, std::vector<bool>(rows, false));
}

void SetFlag(BoolMatrix& m, std::size_t col, std::size_t row, bool v) {
  if (col < m.size() && row < m[col].size()) m[col][row] = v;
}

// Every matrix sized to the grid, so that the walks below can index without checks. A grid
// built by InitStamp, a copy or the reader already is; this only mends a half-built one.
void FitMatrices(TStamp& s) {
  // Resizing keeps the entries that are there: only added cells get -1 or no line, and cells
  // beyond the grid are cut off.
  const std::size_t cols = s.colWidths.size();
  const std::size_t rows = s.rowHeights.size();
  s.cellField.resize(cols);
  for (auto& col : s.cellField) col.resize(rows, -1);
  for (BoolMatrix* m : {&s.topLine, &s.bottomLine, &s.leftLine, &s.rightLine}) {
    m->resize(cols);
    for (auto& col : *m) col.resize(rows, false);
  }
}

}  // namespace

bool StampIsEmpty(const TStamp& s) {
  return s.colWidths.empty() && s.rowHeights.empty() && s.fields.empty();
}

int StampCellField(const TStamp& s, std::size_t col, std::size_t row) {
  if (col >= s.cellField.size() || row >= s.cellField[col].size()) return -1;
  const std::int32_t f = s.cellField[col][row];
  // The index is checked on each read because the record accepts any integer here and the list of
  // fields can shrink after a cell was set.
  if (f < 0 || static_cast<std::size_t>(f) >= s.fields.size()) return -1;
  return f;
}

bool StampFlag(const BoolMatrix& m, std::size_t col, std::size_t row) {
  return col < m.size() && row < m[col].size() && m[col][row];
}

void InitStamp(TStamp& s, int cols, int rows, double w, double h) {
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge unsigned
  // number.
  const std::size_t nc = cols > 0 ? static_cast<std::size_t>(cols) : 0;
  const std::size_t nr = rows > 0 ? static_cast<std::size_t>(rows) : 0;
  s.width = w;
  s.height = h;
  s.colWidths.assign(nc, nc > 0 ? w / static_cast<double>(nc) : 0.0);
  s.rowHeights.assign(nr, nr > 0 ? h / static_cast<double>(nr) : 0.0);
  ShapeMatrices(s, nc, nr);
  for (std::size_t c = 0; c < nc; ++c) {
    for (std::size_t r = 0; r < nr; ++r) {
      s.leftLine[c][r] = c == 0;
      s.rightLine[c][r] = c + 1 == nc;
      s.topLine[c][r] = r == 0;
      s.bottomLine[c][r] = r + 1 == nr;
    }
  }
}

void InitStamp(std::vector<TStamp>& library, std::size_t index, int cols, int rows, double w,
               double h) {
  if (index < library.size()) InitStamp(library[index], cols, rows, w, h);
}

void ClearStamp(TStamp& s) { s = TStamp{}; }

// No cell refers to the new field yet; until one does, LayoutStampFields leaves its rectangle at
// -1 and PurgeStampFields removes it.
void AddStampField(TStamp& s) {
  TSField f;
  f.flag = false;
  f.fontSize = 8;
  f.content = 0;
  f.alignment = 0;
  f.fontName = "Arial";
  f.left = f.top = f.right = f.bottom = 0.0;
  f.color = 0;
  s.fields.push_back(std::move(f));
}

void UpdateStampWidth(TStamp& s) {
  double w = 0.0;
  for (double cw : s.colWidths) w += cw;
  s.width = w;
}

void UpdateStampHeight(TStamp& s) {
  double h = 0.0;
  for (double rh : s.rowHeights) h += rh;
  s.height = h;
}

// Two opposite walks find the corners: the first, from the top left, sets left and top at the
// first cell met; the second, from the bottom right, sets right and bottom. With columns of 10, 20
// and 30 and a field over the last two, left becomes 10 and right 60. This relies on a field's
// cells forming a rectangle.
void LayoutStampFields(TStamp& s) {
  for (TSField& f : s.fields) f.left = f.top = f.right = f.bottom = -1.0;
  const std::size_t cols = s.colWidths.size();
  const std::size_t rows = s.rowHeights.size();
  double x = 0.0;
  for (std::size_t c = 0; c < cols; ++c) {
    double y = 0.0;
    for (std::size_t r = 0; r < rows; ++r) {
      const int fi = StampCellField(s, c, r);
      if (fi >= 0) {
        TSField& f = s.fields[static_cast<std::size_t>(fi)];
        if (f.left < 0) f.left = x;
        if (f.top < 0) f.top = y;
      }
      y += s.rowHeights[r];
    }
    x += s.colWidths[c];
  }
  // This walk starts from the stored totals, not from a fresh sum, so a stale width or height
  // would shift the right and bottom sides.
  x = s.width;
  for (std::size_t c = cols; c-- > 0;) {
    double y = s.height;
    for (std::size_t r = rows; r-- > 0;) {
      const int fi = StampCellField(s, c, r);
      if (fi >= 0) {
        TSField& f = s.fields[static_cast<std::size_t>(fi)];
        if (f.right < 0) f.right = x;
        if (f.bottom < 0) f.bottom = y;
      }
      y -= s.rowHeights[r];
    }
    x -= s.colWidths[c];
  }
}

// FitMatrices has to run first, since the loops index the matrices directly. Lines on the outer
// rim have no neighbour and stay as they are.
void MergeStampBorders(TStamp& s) {
  FitMatrices(s);
  const std::size_t cols = s.colWidths.size();
  const std::size_t rows = s.rowHeights.size();
  for (std::size_t c = 0; c < cols; ++c) {
    for (std::size_t r = 0; r < rows; ++r) {
      // Two flags that differ mean exactly one is set, so setting both is enough; equal pairs
      // already agree.
      if (c + 1 < cols && s.rightLine[c][r] != s.leftLine[c + 1][r]) {
        s.rightLine[c][r] = true;
        s.leftLine[c + 1][r] = true;
      }
      if (r + 1 < rows && s.bottomLine[c][r] != s.topLine[c][r + 1]) {
        s.bottomLine[c][r] = true;
        s.topLine[c][r + 1] = true;
      }
    }
  }
}

void PurgeStampFields(TStamp& s) {
  std::vector<bool> used(s.fields.size(), false);
  for (std::size_t c = 0; c < s.cellField.size(); ++c)
    for (std::size_t r = 0; r < s.cellField[c].size(); ++r) {
      const int fi = StampCellField(s, c, r);
      if (fi >= 0) used[static_cast<std::size_t>(fi)] = true;
    }
  // Going from the last field down keeps the lower positions in step with `used` while fields are
  // erased.
  for (std::size_t j = s.fields.size(); j-- > 0;) {
    if (used[j]) continue;
    s.fields.erase(s.fields.begin() + static_cast<std::ptrdiff_t>(j));
    // Indices above the erased one move down: with field 1 of 0, 1 and 2 gone, cells holding 2 now
    // hold 1. The -1 of a free cell is never above j, and an index past the end stays past the end
    // because the list shrinks by one too.
    for (auto& col : s.cellField)
      for (std::int32_t& f : col)
        if (f > static_cast<std::int32_t>(j)) --f;
  }
}

// ---- The title-block record ----

namespace {

// The title block's numbers as its editor makes them. At most kMaxStampCells columns and rows.
// Each column and row more than nothing wide or high, the whole no larger than the largest sheet:
// a file's sizes beyond are brought within, as a page's are. A cell's field is an index into the fields or -1,
// held to them where it is used (StampCellField); a field's rectangle is laid out anew from its
// cells; a font size is the font window's.
constexpr common::FieldBound kStampCellCountBound{"title-block cell count", 0, kMaxStampCells};
constexpr common::FieldBound kStampSizeBound{"title-block size", 0.0, kMaxPageLength,
                                             common::BeyondBound::Keep};
constexpr common::FieldBound kStampCellSizeBound{"title-block cell size", 0.001, kMaxPageLength,
                                                 common::BeyondBound::Keep};
constexpr common::FieldBound kStampCellFieldBound = common::AnyInt("title-block cell field");
constexpr common::FieldBound kFieldFontSizeBound = common::AnyInt("font size");
constexpr common::FieldBound kFieldRectBound = common::AnyReal("field rectangle");

}  // namespace

void PutSField(TFileBuffer& buf, const TSField& f) {
  common::PutBool(buf, f.flag);
  common::PutBounded(buf, kFieldFontSizeBound, f.fontSize);
  common::PutBounded(buf, kFieldContentBound, f.content);
  common::PutBounded(buf, kFieldAlignmentBound, f.alignment);
  common::PutColor(buf, f.color);
  common::PutString(buf, f.text);
  common::PutString(buf, f.fontName);
  for (double v : {f.left, f.top, f.right, f.bottom}) common::PutBounded(buf, kFieldRectBound, v);
}

TSField GetSField(TFileBuffer& buf) {
  TSField f;
  f.flag = common::GetBool(buf);
  common::GetBounded(buf, kFieldFontSizeBound, f.fontSize);
  common::GetBounded(buf, kFieldContentBound, f.content);
  common::GetBounded(buf, kFieldAlignmentBound, f.alignment);
  f.color = common::GetColor(buf);
  f.text = common::GetString(buf);
  f.fontName = common::GetString(buf);
  for (double* v : {&f.left, &f.top, &f.right, &f.bottom})
    common::GetBounded(buf, kFieldRectBound, *v);
  return f;
}

namespace {
constexpr std::size_t kRealBytes = 3;
constexpr std::size_t kCellBytes = 2 + 4;  // int and four booleans
// bool, three ints, colour, two empty strings, four reals
constexpr std::size_t kFieldMinBytes = 1 + 3 * 2 + 3 + 2 * 1 + 4 * kRealBytes;
}  // namespace

void PutStamp(TFileBuffer& buf, const TStamp& s) {
  // The counts come from the size lists, not from the matrices, so the number of cells written
  // matches them even if a matrix does not.
  const std::size_t cols = s.colWidths.size();
  const std::size_t rows = s.rowHeights.size();
  common::PutString(buf, s.name);
  common::PutBounded(buf, kStampSizeBound, s.width);
  common::PutBounded(buf, kStampSizeBound, s.height);
  common::PutBounded(buf, kStampCellCountBound, cols);
  common::PutBounded(buf, kStampCellCountBound, rows);
  for (double w : s.colWidths) common::PutBounded(buf, kStampCellSizeBound, w);
  for (double h : s.rowHeights) common::PutBounded(buf, kStampCellSizeBound, h);
  for (std::size_t c = 0; c < cols; ++c) {
    for (std::size_t r = 0; r < rows; ++r) {
      // A cell missing from a matrix that is too small is still written, with -1 as its field,
      // because the reader expects columns x rows cells.
      const bool inGrid = c < s.cellField.size() && r < s.cellField[c].size();
      common::PutBounded(buf, kStampCellFieldBound, inGrid ? s.cellField[c][r] : -1);
      common::PutBool(buf, StampFlag(s.topLine, c, r));
      common::PutBool(buf, StampFlag(s.bottomLine, c, r));
      common::PutBool(buf, StampFlag(s.leftLine, c, r));
      common::PutBool(buf, StampFlag(s.rightLine, c, r));
    }
  }
  common::PutCount(buf, s.fields.size());
  for (const TSField& f : s.fields) PutSField(buf, f);
}

void GetStamp(TFileBuffer& buf, TStamp& s) {
  // Reading goes into a local block that is moved to `s` only at the end, so an exception on the
  // way cannot leave `s` half filled.
  TStamp t;
  t.name = common::GetString(buf);
  common::GetBounded(buf, kStampSizeBound, t.width);
  common::GetBounded(buf, kStampSizeBound, t.height);
  std::size_t cols = 0, rows = 0;
  common::GetBounded(buf, kStampCellCountBound, cols);
  common::GetBounded(buf, kStampCellCountBound, rows);
  // Checked before the vectors grow, so that counts the remaining data cannot hold are refused
  // before a grid is built: 2 columns and 3 rows are reckoned at 5 x 3 + 6 x 6 = 51 bytes.
  if ((cols + rows) * kRealBytes + cols * rows * kCellBytes > common::FileBufferRemaining(buf))
    throw common::CodecError("title-block grid larger than the file");
  t.colWidths.resize(cols);
  t.rowHeights.resize(rows);
  for (double& w : t.colWidths) common::GetBounded(buf, kStampCellSizeBound, w);
  for (double& h : t.rowHeights) common::GetBounded(buf, kStampCellSizeBound, h);
  // The matrices need their full shape here: the field index below is written by direct indexing,
  // and SetFlag would silently drop a flag outside them.
  ShapeMatrices(t, cols, rows);
  for (std::size_t c = 0; c < cols; ++c) {
    for (std::size_t r = 0; r < rows; ++r) {
      common::GetBounded(buf, kStampCellFieldBound, t.cellField[c][r]);
      SetFlag(t.topLine, c, r, common::GetBool(buf));
      SetFlag(t.bottomLine, c, r, common::GetBool(buf));
      SetFlag(t.leftLine, c, r, common::GetBool(buf));
      SetFlag(t.rightLine, c, r, common::GetBool(buf));
    }
  }
  const std::size_t nf = common::GetCount(buf, kFieldMinBytes);
  t.fields.reserve(nf);
  for (std::size_t i = 0; i < nf; ++i) t.fields.push_back(GetSField(buf));
  s = std::move(t);
}

}  // namespace sheets
