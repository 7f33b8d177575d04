#include "rozararez/editor/edit_commands.h"

#include "rozararez/editor/selection.h"
#include "rozararez/model/connectivity.h"

namespace rozararez {

void CutDocumentSelection(SchemDocument& d, TEditorState& state, SchemDocumentUi& ui) {
  if (!AnySelectedOnSheet(d.Model)) return;
  CopyDocumentSelection(d);
  DeleteDocumentSelection(d, state, ui);
}

void DeleteDocumentSelection(SchemDocument& d, TEditorState& state, SchemDocumentUi& ui) {
  if (!AnySelectedOnSheet(d.Model)) return;
  DeleteSelection(d.Model, state, d.Options);
  UpdateConnectivity(d.Model, d.Options);
  PushDocumentUndo(d, ui);
  ui.RequestRedraw();
}

}  // namespace rozararez
