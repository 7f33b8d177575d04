#pragma once
#include <cstdint>

#include "layout/board/records.h"

// The interactive editor's state: what the pointer is over, which tool is in use and what a
// press has started. Pointer tracking writes the hover part, the press starts what is not a tool
// of its own yet, the release ends it, the timers and the keyboard read it. The board editor
// owns one value and hands it to every routine; the window reaches it through the editor.
// Nothing here is global.
namespace layout {

enum TToolState : std::int32_t {
  tsSelect = 0,
  tsPlacePattern = 1,
  tsPolygon = 3,
  tsRoute = 4,
  tsEditTrace = 5,
  tsEditPoint = 6,
  tsFigure = 7,
  tsObject = 8,
  tsMeasure = 9,
  tsPositionText = 10,
};

// What a polygon entered in tsPolygon outlines: the board or a new pour.
inline constexpr std::int32_t kPolygonOutline = 0;
inline constexpr std::int32_t kPolygonPour = 1;

// What lies under the pointer; -1 (or the flag clear) when nothing of the kind does.
struct THoverState {
  std::int32_t HoverComponent = -1;
  std::int32_t HoverPad = -1;  // pad number, 1-based
  std::int32_t HoverNet = -1;
  std::int32_t HoverChain = -1;
  std::int32_t HoverPoint = -1;
  bool HoverCorner = false;
  bool HoverSegment = false;
  double TraceHitX = -100000.0;  // at or below -10000: the last trace hit test found nothing
  double TraceHitY = -100000.0;
  std::int32_t HoverShape = -1;
  std::int32_t HoverShapeHandle = -1;
  std::int32_t HoverTable = -1;
  std::int32_t HoverPlane = -1;
  std::int32_t HoverPlaneVertex = -2;  // -2 nothing, -1 the outline edge, 0.. a vertex
  std::int32_t HoverOutlineEdge = -1;
  std::int32_t HoverOutlineVertex = -1;
  std::int32_t HoverStampSlot = -1;
  std::int32_t HoverStampField = -1;
  std::int32_t HoverLabelComponent = -1;
  std::int32_t HoverLabelKind = -1;
  std::int32_t HoverLabelFrame = -1;  // how the hovered label lies (see TLabelHover)
};

// The objects a context menu was opened on; -1 none.
struct TPopupTargets {
  std::int32_t PopupComponent = -1;
  std::int32_t PopupPad = -1;
  std::int32_t PopupNet = -1;
  std::int32_t PopupShape = -1;
  std::int32_t PopupTable = -1;
  std::int32_t PopupPlane = -1;
  std::int32_t PopupConnection = -1;
  double PopupX = 0.0;  // world point where the menu was opened
  double PopupY = 0.0;
};

struct TEditorState {
  TToolState ToolState = tsSelect;
  // Figure kind 0-9 in tsFigure, object kind 1-3 in tsObject, what the polygon outlines in
  // tsPolygon (kPolygonOutline, kPolygonPour).
  std::int32_t ToolKind = 0;

  THoverState Hover;
  TPopupTargets Popup;

  // Pointer, bands and drags (world units unless said otherwise).
  double PointerX = 0.0;
  double PointerY = 0.0;
  // The last pointer position in pixels of the drawing area, for commands that need the
  // pointer's place without asking the system for it.
  int PointerPixelX = 0;
  int PointerPixelY = 0;
  bool MoveBusy = false;
  std::int32_t ScrollDirection = -1;  // -1 none, 0 left, 1 right, 2 up, 3 down

  // Hover timing and the title-block dialog.
  std::int32_t HoverTicks = 10;  // 0..10, 10 idle
  std::int32_t LastHoverComponent = -1;
  std::int32_t LastHoverPad = -1;
  bool StampDialogClosed = false;

  // Keyboard.
  bool ShiftDown = false;
};

}  // namespace layout
