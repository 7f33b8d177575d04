#pragma once
#include <cstdint>

#include "common/edit/chosen.h"
#include "layout/board/records.h"

// The interactive editor's state: what the pointer is over and what a menu was opened on (the
// tool chosen is the bottom tool of the editor's stack). Pointer tracking writes the hover part,
// the timers and the keyboard read it. The board editor owns one value and hands it to every
// routine; the window reaches it through the editor. Nothing here is global.
namespace layout {

// The tool buttons of the three tool panels, by their tool numbers; the chosen tool at the
// bottom of the editor's stack stands for one of them (TChosenButton). Dragging is no button of
// its own: it is the select tool's drag, a tool over it.
enum TChosenTool : std::int32_t {
  ctSelect = 0,
  ctPlacePattern = 1,
  ctPolygon = 3,
  ctRoute = 4,
  ctEditTrace = 5,
  ctEditPoint = 6,
  ctFigure = 7,
  ctObject = 8,
  ctMeasure = 9,
  ctPositionText = 10,
};

// What a polygon entered with ctPolygon outlines: the board or a new pour.
inline constexpr std::int32_t kPolygonOutline = 0;
inline constexpr std::int32_t kPolygonPour = 1;

// The tool button a chosen tool stands for, and its kind (the figure kind 0-9 with ctFigure, the
// object kind 1-3 with ctObject, what the polygon outlines with ctPolygon). The bottom of the
// editor's stack is always one (a press of the select tool that goes on as the trace-editing
// tool chooses that tool, which takes its place once the press is over).
using TChosenButton = edit::TChosenButton<TChosenTool>;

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
