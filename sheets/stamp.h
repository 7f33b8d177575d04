#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/fieldio.h"
#include "common/filebuffer.h"
#include "sheets/field.h"

namespace sheets {

// One title block: a grid of cells with per-column widths and per-row heights, border flags on
// each side of each cell and text fields that cover one or more cells. A plain value: copying
// it is a deep copy. The matrices are indexed [column][row]; the number of columns is the length
// of colWidths, the number of rows the length of rowHeights.
struct TStamp {
  std::string name;  // the key by which slots and the user file refer to library entries
  double width = 0.0;   // sum of colWidths (UpdateStampWidth)
  double height = 0.0;  // sum of rowHeights (UpdateStampHeight)
  std::vector<std::vector<std::int32_t>> cellField;  // index into fields, -1 for none
  std::vector<std::vector<bool>> topLine;
  std::vector<std::vector<bool>> bottomLine;
  std::vector<std::vector<bool>> leftLine;
  std::vector<std::vector<bool>> rightLine;
  std::vector<double> colWidths;
  std::vector<double> rowHeights;
  std::vector<TSField> fields;

  bool operator==(const TStamp&) const = default;
};

// An empty title block has nothing to draw and nothing to hit.
bool StampIsEmpty(const TStamp& s);

// The field a cell belongs to, or -1 for none, also for a cell or an index that lies outside
// the title block (a damaged file or a half-edited block never reaches outside its arrays).
int StampCellField(const TStamp& s, std::size_t col, std::size_t row);
// A border flag of a cell; false outside the grid.
bool StampFlag(const std::vector<std::vector<bool>>& m, std::size_t col, std::size_t row);

// Rebuilds the grid as C columns of width w / C and R rows of height h / R with no cell in a
// field and only the outer border set; the name and the fields stay as they are.
void InitStamp(TStamp& s, int cols, int rows, double w, double h);
void InitStamp(std::vector<TStamp>& library, std::size_t index, int cols, int rows, double w,
               double h);
void ClearStamp(TStamp& s);
// Appends a field in Arial 8, left-aligned, showing its own (empty) text.
void AddStampField(TStamp& s);
void UpdateStampWidth(TStamp& s);
void UpdateStampHeight(TStamp& s);
// Every field's rectangle from the cells that refer to it; -1 on all sides for a field that no
// cell refers to.
void LayoutStampFields(TStamp& s);
// A line set on either side of a shared cell edge becomes set on both sides.
void MergeStampBorders(TStamp& s);
// Removes the fields that no cell refers to, renumbering the cells' references.
void PurgeStampFields(TStamp& s);

// The title-block record shared by the title-block library, the sheet templates, the schematic
// file and the board file. A field entry stores its colour before its two strings.
// A field's content (own text, the sheet's name, the file name) and alignment (left, centred,
// right), as the title-block and table windows offer them.
inline constexpr common::FieldBound kFieldContentBound{"field content", 0, 2};
inline constexpr common::FieldBound kFieldAlignmentBound{"field alignment", 0, 2};
// Largest column or row count a title block is built with: every cell is five matrix entries
// and a grid cell on the screen. A file's title block of more is a damaged file's.
inline constexpr int kMaxStampCells = 100;
void PutSField(common::TFileBuffer& buf, const TSField& f);
TSField GetSField(common::TFileBuffer& buf);
void PutStamp(common::TFileBuffer& buf, const TStamp& s);
// Reads one record; throws common::CodecError on damaged data, and then `s` is untouched.
void GetStamp(common::TFileBuffer& buf, TStamp& s);

}  // namespace sheets
