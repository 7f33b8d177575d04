#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/complib.h"
#include "common/libedit/editing.h"

// The component editor's editing state: the tool in use, what a press started, what lies under
// the pointer and which object a context menu was opened on. The main window owns one value and
// hands it to every routine of the machine; nothing here is global.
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
  TToolState ToolState = tsSelect;
  std::int32_t ToolKind = tkNone;
  bool InProgress = false;
  common::TDPoint Start;    // press point of the gesture, later the last fixed point
  common::TDPoint Second;   // arc's first point; the band's fixed corner; a typed text's far corner
  common::TDPoint Current;  // the pointer while a figure is in progress
  common::TDPoint LastMouse;  // the band's moving corner
  common::TPShape Scratch;  // the polyline or polygon being entered (alive between its ends)
  std::vector<common::TECont> PinPreview;

  // The text tool: typing runs while the caret timer does.
  bool Typing = false;
  std::string TypedText;
  bool CaretPhase = false;

  std::int32_t HoverPin = -1;
  std::int32_t HoverShape = -1;
  std::int32_t HoverHandle = -1;
  std::int32_t HandleDragShape = -1;
  std::int32_t PopupPin = -1;
  std::int32_t PopupShape = -1;
  TPopupKind OpenPopup = TPopupKind::None;  // the menu the last press asked for

  bool RubberBand = false;
  bool Moved = false;
  bool Modifier = false;  // Ctrl or Shift held
  bool MoveGuard = false;
  std::int32_t ZoomAreaState = 0;  // 0 off, 1 armed, 2 first corner placed
  std::int32_t TextHoverPin = -1;
  std::int32_t TextHoverWhich = -1;  // 0 name, 1 number

  TCursor Cursor = TCursor::crDefault;
  std::string Hint;
};

}  // namespace symbols
