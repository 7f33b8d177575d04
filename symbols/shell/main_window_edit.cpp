// The editing machine's view of TForm1 and the state of its Edit items.
#include "common/numformat.h"
#include "symbols/model/editing.h"
#include "symbols/shell/main_window.h"

namespace symbols {

TEditor TForm1::Ed() {
  const SymbrantSettings& s = program_.Settings;
  TEditorOptions o;
  o.gridOn = s.N_Grid;
  o.gridStep = s.gridsize;
  o.gridCentre = s.N_GCenter;
  o.menuShowsNumbers = s.NP_Show;
  o.numberFontSize = s.numfsize;
  o.unitFactor = s.UnitFactor;
  o.unitLabel = s.UnitLabel;
  o.decimalSeparator = common::LocaleDecimalSeparator();
  o.pinWord = program_.Message(22);
  return TEditor{program_.Doc, editor_, program_.View, o, *this};
}

void TForm1::UpdateEditMenu() {
  const TEditMenuState m = EditMenuState(program_.Doc);
  ShowEditItems({m.cut, m.copy, m.del, m.rotate, m.selectAll, m.paste});
}

}  // namespace symbols
