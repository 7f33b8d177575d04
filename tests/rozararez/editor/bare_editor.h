#pragma once
// An editor over a schematic, views and options of its own and hosts that do nothing, for tests
// that hand the editor a placement or read its tools without pointer events.
#include "rozararez/editor/editor.h"

namespace rozararez {

struct TBareEditor {
  Schematic doc;
  TSchViewState views;
  TEditorState state;
  SchOptions options;
  TEditorHost host;
  TPointerHost pointer;
  TEditor editor{doc, views, state, options, host, pointer};
};

}  // namespace rozararez
