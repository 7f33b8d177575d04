#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "common/complib.h"
#include "common/edit/tool.h"
#include "common/libedit/editing.h"
#include "symbols/editor/tools.h"

// The component editor's editing state: the tool in use (which keeps what its gesture needs),
// what lies under the pointer and which object a context menu was opened on. The main window
// owns one value and hands it to every routine of the machine; nothing here is global.
namespace symbols {

enum TToolState : std::int32_t {
  tsSelect = 0,
  tsTool = 1,
  tsLayerMove = 2,
  tsMoveSelection = 3,
  tsPinText = 4,
};

// Tool kinds of state 1; kinds 1..10 are also the figure kinds stored in shapes.
enum TToolKind : std::int32_t {
  tkNone = 0,
  tkLine = 1,
  tkArc = 2,
  tkArrow = 3,
  tkRect = 4,
  tkFillRect = 5,
  tkEllipse = 6,
  tkFillEllipse = 7,
  tkPolyline = 8,
  tkPolygon = 9,
  tkText = 10,
  tkArcSecond = 11,
  tkPin = 15,
  tkPinLine = 16,
  tkPinRect = 17,
  tkPinCircle = 18,
};

using libedit::TCursor;
using libedit::TMouseButton;
enum class TPopupKind { None, Pin, Text, Shape };

struct TEditorState {
  TEditorState() { Tools.Start(*Context, std::make_unique<TSelectTool>(*Context)); }

  // The tool chosen, as the tool buttons show it.
  TToolState ToolState = tsSelect;
  std::int32_t ToolKind = tkNone;
  // What the tools act on; on the heap, so the tools' reference to it survives a move of the
  // state.
  std::unique_ptr<TToolContext> Context = std::make_unique<TToolContext>();
  // The current tool (the one of ToolState, or a text still being typed after the mode ended)
  // and the gestures over it: a band, an armed zoom area.
  edit::TToolRunner Tools;

  std::int32_t HoverPin = -1;
  std::int32_t HoverShape = -1;
  std::int32_t HoverHandle = -1;
  std::int32_t HandleDragShape = -1;  // the shape whose handle HoverHandle follows the pointer
  std::int32_t PopupPin = -1;
  std::int32_t PopupShape = -1;
  TPopupKind OpenPopup = TPopupKind::None;  // the menu the last press asked for

  bool Modifier = false;  // Ctrl or Shift held
  bool MoveGuard = false;
  std::int32_t TextHoverPin = -1;
  std::int32_t TextHoverWhich = -1;  // 0 name, 1 number

  TCursor Cursor = TCursor::crDefault;
  std::string Hint;
};

}  // namespace symbols
