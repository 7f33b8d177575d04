/*
 * Changes the display unit, the grid step and the order of the library directly in the program
 * state. The changes of grid step and order ask for a redraw through a flag in the view. Sorting
 * also replaces the current component, so it first commits the one being worked on and then
 * selects row 0 again.
 */
#include "symbols/shell/menu_commands.h"

#include <algorithm>
#include <string_view>

#include "common/cp1251.h"
#include "symbols/model/editing.h"
#include "symbols/model/parts.h"

namespace symbols {

void ChooseUnit(SymbrantProgram& p, common::DisplayUnit unit) {
  SymbrantSettings& s = p.Settings;
  s.NM_mm = unit == common::DisplayUnit::Mm;
  s.NM_mil = unit == common::DisplayUnit::Mil;
  s.NM_inch = unit == common::DisplayUnit::In;
  SetUnitFromChecks(s);
}

void ChooseGridStandard(SymbrantProgram& p, int index) {
  // The signed index is tested for below zero first, since the cast would turn -1 into a huge
  // number.
  if (index < 0 || static_cast<std::size_t>(index) >= p.Settings.GridStandards.size()) return;
  p.Settings.gridsize = p.Settings.GridStandards[static_cast<std::size_t>(index)];
  p.View.RedrawNeeded = true;
}

std::string GridText(const SymbrantProgram& p, double value, char decimalSeparator) {
  return libedit::GridStepText(value, p.Settings.UnitFactor, p.Settings.UnitLabel,
                               decimalSeparator);
}

void SortLibraryByName(SymbrantProgram& p) {
  ComponentDocument& doc = p.Doc;
  // A skipCommit left set could keep the working component out of the library, and the sort would
  // then move its old state.
  doc.skipCommit = false;
  CommitCurrentComponent(doc);
  auto key = [](const TRecAr& c) {
    return common::Utf8ToCp1251(c.empty() ? std::string_view() : std::string_view(c.front().componentName));
  };
  // Byte strings compared unsigned; a shorter name padded with zero bytes sorts first, which is
  // the plain lexicographic order of unsigned bytes.
  auto less = [&](const TRecAr& a, const TRecAr& b) {
    const std::string ka = key(a), kb = key(b);
    return std::lexicographical_compare(
        ka.begin(), ka.end(), kb.begin(), kb.end(),
        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
  };
  std::stable_sort(doc.library.components.begin(), doc.library.components.end(), less);
  // The old row number means nothing after the sort, so it is dropped before row 0 is selected.
  doc.library.currentComponent = -1;
  SelectComponent(doc, 0, true);
  MarkLibraryModified(doc);
  p.View.RedrawNeeded = true;
}

int PinNumberFontItem(int size) { return size >= 2 && size <= 8 ? size - 2 : -1; }

}  // namespace symbols
