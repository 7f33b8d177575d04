#pragma once
#include <array>

class QTableWidget;

namespace libedit {

// The least column widths of the layer-objects tables (the object, then X1 .. Y3).
inline constexpr std::array<int, 7> kLayerObjectColumns{107, 42, 44, 42, 42, 42, 43};

// Each column as wide as its widest text, never narrower than `least`; the table's minimum width
// follows, so that its window grows with it: a coordinate such as "-1234.567" is not cut.
void FitColumnsToTexts(QTableWidget* grid, const std::array<int, 7>& least);

}  // namespace libedit
