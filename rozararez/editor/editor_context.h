#pragma once
#include <string>

#include "rozararez/editor/editor_state.h"
#include "rozararez/editor/view_state.h"
#include "rozararez/model/options.h"
#include "rozararez/model/schematic.h"

// What the editor's handlers and commands work on. The main window builds a context from its
// program state; tests build one around a schematic of their own with a recording host.
namespace rozararez {

// What the editor asks of the window around it. Everything has a harmless default, so that a
// test host overrides only what it watches.
class TEditorHost {
 public:
  virtual ~TEditorHost() = default;
  virtual void SetCursor(TCursor) {}
  // One undo snapshot of the live document.
  virtual void PushUndo() {}
  // A text of the message table; the built-in Russian text when the host has no language.
  virtual std::string Message(int /*n*/) { return {}; }
  // The sheet tabs follow Schematic::SheetNames and CurSheet.
  virtual void SheetsChanged() {}
  // The scroll bars' ranges and positions into the widgets, without their change handlers.
  virtual void ShowScrollBars() {}
};

class TEditor;

struct TEditorContext {
  Schematic& Model;
  TSchViewState& View;
  TEditorState& State;
  SchOptions& Options;
  TEditorHost& Host;
  // The editor whose tools are under way (a wire, a figure, the hand, a placement); none when a
  // command runs with no editor (its tools then have nothing to end).
  TEditor* Editor = nullptr;
};

}  // namespace rozararez
