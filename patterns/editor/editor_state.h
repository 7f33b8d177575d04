#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/edit/tool.h"
#include "common/libedit/editing.h"
#include "common/pattern.h"

// The pattern editor's editing state: the tool in use (which owns what its gesture needs), what
// lies under the pointer and which object a context menu was opened on. The main window owns one
// value and hands it to every routine of the machine; nothing here is global.
namespace patterns {

enum TToolState : std::int32_t {
  tsSelect = 0,
  tsLine = 1,
  tsRect = 2,
  tsEllipse = 3,
  tsFillRect = 4,
  tsFillEllipse = 5,
  tsArc = 6,
  tsArcThird = 7,
  tsPad = 10,
  tsPadLine = 11,
  tsPadRect = 12,
  tsPadCircle = 13,
  tsHole = 21,
  tsLayerMove = 30,
  tsMoveSelection = 31,
};

using libedit::TCursor;
using libedit::TMouseButton;
enum class TPopupKind { None, Pad, Shape, Hole };

// The editor's side of its tools (host and targets); tools.h.
class TToolBridge;

struct TEditorState {
  TEditorState();
  ~TEditorState();
  TEditorState(TEditorState&&) noexcept;
  TEditorState& operator=(TEditorState&&) noexcept;

  // The tool chosen by the tool buttons; tsMoveSelection while a press on an object moves the
  // selection (the select tool comes back on release).
  std::int32_t ToolState = tsSelect;

  // Slots of the objects under the pointer and of the popup targets; -1 none.
  std::int32_t HoverPad = -1;
  std::int32_t HoverShape = -1;
  std::int32_t HoverHole = -1;
  std::int32_t HoverHandle = -1;  // -1 the shape's body
  std::int32_t HandleDragShape = -1;  // the shape whose handle is being dragged
  std::int32_t PopupPad = -1;
  std::int32_t PopupShape = -1;
  std::int32_t PopupHole = -1;
  TPopupKind OpenPopup = TPopupKind::None;  // the menu the last press asked for

  bool Modifier = false;  // Ctrl or Shift held
  bool MoveGuard = false;
  std::vector<std::int32_t> PlacedPads;  // slots of the last pad tool's pads

  TCursor Cursor = TCursor::crDefault;
  std::string Hint;

  // The tools hold the bridge, so it lives on the heap and moves with them.
  std::unique_ptr<TToolBridge> Bridge;
  // The chosen tool with the gesture a press started over it (a band, a move, a handle drag).
  edit::TToolRunner Tools;
  // The zoom area while it is armed; it takes the pointer before the tools and leaves them be.
  edit::TToolRunner ZoomArea;
};

}  // namespace patterns
