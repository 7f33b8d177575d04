#pragma once
#include <string>
#include <string_view>

#include "common/units.h"
#include "symbols/shell/program_state.h"

// The View and Library menu commands that need no widget, on the program state.
namespace symbols {

// NM_inch, NM_mil, NM_mm: the chosen item alone checked, label and factor from it.
void ChooseUnit(SymbrantProgram& p, common::DisplayUnit unit);

// NG_1 .. NG_8 and CBGrid: the grid step := standard `index` (0-based); nothing for another index.
void ChooseGridStandard(SymbrantProgram& p, int index);

// The grid texts of the unit: a length as "value unit".
std::string GridText(const SymbrantProgram& p, double value, char decimalSeparator);

// Button3: the components ordered by their names as code-page-1251 bytes (unsigned, a prefix
// first), equal names keeping their order; row 0 selected, the library modified.
void SortLibraryByName(SymbrantProgram& p);

// The pin-number font items NP_2pt .. NP_8pt: the item of the size, -1 outside 2 .. 8.
int PinNumberFontItem(int size);

}  // namespace symbols
