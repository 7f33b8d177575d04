#pragma once
#include <string>

#include "rozararez/editor/editor_state.h"
#include "rozararez/files/document.h"

// What the context-menu commands ask of the user. The window answers with its input and
// message boxes and its small choosing dialogs; tests answer from a script.
namespace rozararez {

class TSheetToolHost;

class TPopupPrompts {
 public:
  virtual ~TPopupPrompts() = default;
  // A text of the message table.
  virtual std::string Text(int message) = 0;
  // An input box; `value` back when it is cancelled.
  virtual std::string Input(const std::string& caption, const std::string& prompt,
                            const std::string& value) = 0;
  // A confirmation: true for Yes.
  virtual bool Confirm(const std::string& text) = 0;
  // A plain message box.
  virtual void Inform(const std::string& text) = 0;
};

// What a context-menu command works on.
struct TPopupContext {
  SchemDocument& Doc;
  TEditorState& State;
  SchemDocumentUi& Ui;
  TPopupPrompts& Ask;
  // The editor whose wire or figure in progress a command ends; none: nothing to end.
  TSheetToolHost* Editor = nullptr;
};

// The endings of a command: a rename that changed a name is an undo step, so that an undo and
// a redo over it keep it; one that changed nothing only marks the document modified.
void RenameEnding(TPopupContext& c, bool changed);
// An undo step and a repaint.
void ChangedEnding(TPopupContext& c);

}  // namespace rozararez
