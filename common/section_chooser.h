#pragma once
#include <string>
#include <vector>

#include "common/complib.h"

// The section chooser of the dialogs that pick a component from a library (insert, replace,
// search): which rows name the component's parts and which part a chosen row stands for.
namespace common {

struct TSectionRows {
  std::vector<std::string> rows;
  bool powerSection = false;  // a power-and-ground part has a row of its own
  bool severalParts = false;  // two or more parts: "Все секции" makes sense
};

// With grouping a run of equally named parts is one row, "name (size)"; without, every part is
// a row, "name (position)" for the members of such a run.
TSectionRows SectionChooserRows(const TRecAr& parts, bool grouped);

// The part a row stands for: with grouping the first part whose row text equals `text`,
// without it row `row`. A text or row that names no part gives `current`, clamped to the parts,
// so that a caller never indexes a part the component lacks (0 for a component without parts).
int SectionOfChooserRow(const TRecAr& parts, bool grouped, const std::string& text, int row,
                        int current);

}  // namespace common
