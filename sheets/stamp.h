#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sheets/field.h"

namespace sheets {

// One title block: a grid of cells with per-column widths and per-row heights, border flags on
// each side of each cell and text fields that cover one or more cells. A plain value: copying
// it is a deep copy. The matrices are indexed [column][row].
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

}  // namespace sheets
