#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "rozararez/editor/editor_context.h"
#include "rozararez/editor/editor_state.h"
#include "rozararez/editor/view_state.h"

// The tool buttons of the Objects tool bar and the Objects menu items that run them: which tool
// and shape kind each one sets.
namespace rozararez {

struct TToolButton {
  const char* Name;      // object name of the speed button
  const char* MenuItem;  // the Objects menu item that runs it
  TChosenTool Tool;
  std::int32_t SubKind;  // the tool's kind for the shape tool; -1 leaves it
};

// Sub-kind 3 is the arc before its chord is fixed; it is created as an arc (kind 2).
inline constexpr std::int32_t kArcFirstPhase = 3;

inline constexpr std::array<TToolButton, 15> kToolButtons{{
    {"SBWire", "N_Wire", ctWire, -1},
    {"SBBus", "N_Bus", ctBus, -1},
    {"SBPageConnect", "N_PageConnect", ctPort, -1},
    {"SBEditMode", "N_WireEdit", ctEditWire, -1},
    {"SBTable", "N_Table", ctTable, -1},
    {"SBLine", "NS_Line", ctShape, 1},
    {"SBArc", "NS_Arc", ctShape, kArcFirstPhase},
    {"SBRect", "NS_Rectangle", ctShape, 4},
    {"SBFillRect", "NS_FillRect", ctShape, 5},
    {"SBEllipse", "NS_Ellipse", ctShape, 6},
    {"SBFillEllipse", "NS_FillEllipse", ctShape, 7},
    {"SBPolyline", "NS_Polyline", ctShape, 8},
    {"SBPolygon", "NS_Polygon", ctShape, 9},
    {"SBText", "N_Text", ctShape, 10},
    {"SBImage", "N_Image", ctShape, 11},
}};

const TToolButton* FindToolButton(std::string_view name);
// The button stands for the chosen tool (an arc's, whichever of its points it waits for).
bool ToolButtonDown(const TSheetToolHost& e, const TToolButton& b);

// Another tool is chosen: the gesture under way meets it (a wire, bus, figure or drag given up,
// edit::Outcome), no edge scrolling, a repaint asked for. A text being typed goes on.
void CancelWireDrawing(TSheetToolHost& e, TRepaintFlags& flags);

// A tool button was clicked: the wire in progress dropped, then the tool and shape kind set.
// Returns the cursor of the drawing area, or false when the tool keeps the one shown.
bool ApplyToolButton(TSheetToolHost& e, TRepaintFlags& flags, const TToolButton& b,
                     TCursor& cursor);

}  // namespace rozararez
