// The editor as TForm1 refreshes it and the state of its Edit items.
#include "symbols/model/editing.h"
#include "symbols/shell/main_window.h"

namespace symbols {

TEditor& TForm1::Ed() {
  TEditorOptions& o = editor_.opt;
  o = EditorOptions<TEditorOptions>();
  o.menuShowsNumbers = program_.Settings.NP_Show;
  o.numberFontSize = program_.Settings.numfsize;
  o.pinWord = program_.Message(22);
  return editor_;
}

void TForm1::UpdateEditMenu() {
  const TEditMenuState m = EditMenuState(program_.Doc);
  ShowEditItems({m.cut, m.copy, m.del, m.rotate, m.selectAll, m.paste});
}

}  // namespace symbols
