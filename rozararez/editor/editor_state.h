#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/complib.h"
#include "common/edit/chosen.h"
#include "common/pointer.h"
#include "rozararez/model/records.h"
#include "sheets/table.h"

// The schematic editor's state as one value: what lies under the mouse, the targets of the
// context menus and the edge the view scrolls towards. The tool button that is down and the
// tools' stack (a drag, a wire, a bus, a figure, the zoom area, the band, the hand, a text being
// typed or a placement with its ghost keeps what it needs in its own tool) are the editor's. The main window
// owns one and hands it to its editor, the renderer and the commands; the model takes the few
// values it needs as arguments.
namespace rozararez {

// The tool buttons of the drawing area, by their tool numbers; the chosen tool at the bottom of
// the editor's stack stands for one of them (TChosenButton). Moving the selection is no button of
// its own: it is the select tool's drag, a tool over it.
enum TChosenTool : std::int32_t {
  ctSelect = 0,
  ctPlaceComponent = 1,
  ctWire = 3,
  ctPort = 4,
  ctBus = 5,
  ctEditWire = 6,
  ctShape = 7,
  ctTable = 8,
  ctBomTables = 9,
  ctLabels = 10,
};

using common::TCursor;

// The cursor of Image1 a tool shows; tools that keep the one shown before give nothing.
inline bool ToolCursor(TChosenTool tool, TCursor& cursor) {
  switch (tool) {
    case ctSelect: case ctEditWire: cursor = TCursor::crDefault; return true;
    case ctPlaceComponent: case ctPort: cursor = TCursor::crDrag; return true;
    case ctWire: case ctBus: case ctShape: case ctTable: case ctBomTables:
      cursor = TCursor::crCross;
      return true;
    default: return false;  // moving labels
  }
}

// The tool button a chosen tool stands for, and its kind (the shape tool's shape, the tables'
// placement mode). A placement whose ghost is still on the screen already stands for the tool
// chosen after it.
using TChosenButton = edit::TChosenButton<TChosenTool>;

struct TEditorState {
  // The pixel of the drawing area the pointer was last moved to. Zooming in keeps the world
  // point under it, read with the view as it is when the zoom comes: a zoom moves the world
  // under a pointer that stays where it is.
  bool PointerSeen = false;
  int PointerPixelX = 0, PointerPixelY = 0;

  bool MouseMoveBusy = false;
  bool ShiftDown = false;
  bool CtrlDown = false;
  // The edge the view scrolls towards: -1 none, 0 left, 1 right, 2 top, 3 bottom. Each move of
  // the pointer sets it afresh from the pointer's pixel and the gesture under way (a wire or bus
  // being drawn, a drag that moved); it holds until the next move, or until the scroll timer
  // finds that gesture ended, and the scroll timer, the scroll bars and the renderer read it
  // between moves.
  std::int32_t AutoScrollDir = -1;

  // Under the mouse.
  std::int32_t HoverElement = -1, HoverPin = -1;
  std::int32_t HoverNet = -1, HoverBus = -1, HoverPort = -1, HoverShape = -1, HoverTable = -1;
  bool HoverPortEnd = false;
  std::int32_t HoverBusEnd = -1;
  std::int32_t HoverShapeHandle = -1;
  std::int32_t HoverLabelElement = -1;
  std::int32_t HoverLabelKind = -1;  // 1 main, 2 additional
  std::int32_t HoverPinText = -1, HoverPinTextKind = -1;  // kind 0 name, 1 number
  std::int32_t HoverStampSlot = -1, HoverStampField = -1;

  // Context-menu targets.
  std::int32_t PopupElement = -1, PopupPin = -1, PopupNet = -1, PopupBus = -1;
  std::int32_t PopupShape = -1, PopupTable = -1;
  double PopupX = 0.0, PopupY = 0.0;
};

}  // namespace rozararez
