#pragma once
#include "rozararez/editor/editor_state.h"
#include "rozararez/files/document.h"

// The Edit menu's commands that delete: each is one undo step, and none when nothing of the
// current sheet is selected.
namespace rozararez {

// The selection of the current sheet into the clipboard, then deleted.
void CutDocumentSelection(SchemDocument& d, TEditorState& state, SchemDocumentUi& ui);
// The selection of the current sheet deleted.
void DeleteDocumentSelection(SchemDocument& d, TEditorState& state, SchemDocumentUi& ui);

}  // namespace rozararez
