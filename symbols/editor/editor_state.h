#pragma once
#include <cstdint>
#include <string>

#include "common/libedit/editing.h"

// The component editor's editing state beside its tools: what lies under the pointer and which
// object a context menu was opened on. The editor owns one value; nothing here is global.
namespace symbols {

// The tool buttons. Kinds 1 .. 10 are also the figure kinds stored in shapes.
enum TToolKind : std::int32_t {
  tkNone = 0,  // no drawing tool: selecting and moving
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
  tkPin = 15,
  tkPinLine = 16,
  tkPinRect = 17,
  tkPinCircle = 18,
  tkLayerMove = 20,  // SBMove: the current layer follows a drag
  tkPinText = 21,    // N_MoveText: pin texts positioned with the mouse
};

using libedit::TCursor;
using libedit::TMouseButton;
enum class TPopupKind { None, Pin, Text, Shape };

struct TEditorState : libedit::TPointerState {
  std::int32_t HoverPin = -1;
  std::int32_t HoverShape = -1;
  std::int32_t HoverHandle = -1;
  std::int32_t PopupPin = -1;
  std::int32_t PopupShape = -1;
  TPopupKind OpenPopup = TPopupKind::None;  // the menu the last press asked for

  std::int32_t TextHoverPin = -1;
  std::int32_t TextHoverWhich = -1;  // 0 name, 1 number

  // The text caret's phase: shown or not. Every caret tick and typed key flips it and no text
  // starts it afresh.
  bool CaretPhase = false;
};

}  // namespace symbols
