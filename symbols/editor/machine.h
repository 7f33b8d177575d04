#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/libedit/editor_view.h"
#include "platform/canvas.h"
#include "symbols/editor/editor_state.h"
#include "symbols/model/component.h"

// The component editor's editing machine: presses, moves and releases in world points, the
// tools, the text tool's keys, the Edit commands, the context menus' commands and the layers
// panel. Qt-free: the window turns its events into these calls and does what the host asks.
namespace symbols {

// The menu checks and settings the machine reads, as plain values.
struct TEditorOptions {
  bool gridOn = false;       // N_Grid
  double gridStep = 1.27;
  bool gridCentre = false;   // N_GCenter: snap to the centres of the cells
  bool menuShowsNumbers = false;
  int numberFontSize = 4;
  double unitFactor = 1.0;
  std::string unitLabel;
  char decimalSeparator = '.';
  std::string pinWord = "Вывод";  // message 22
};

// What the window does for the machine: the shared services and the context menus.
class TEditorHost : public libedit::TEditingHost {
 public:
  // Opens the context menu of the popup target; its commands run while it is open.
  virtual void OpenContextMenu(TPopupKind /*kind*/) {}
};

// One call's view of the window: the document, the editing state, the main view, the options
// and the host.
struct TEditor {
  ComponentDocument& doc;
  TEditorState& s;
  libedit::TEditorViewState& view;
  TEditorOptions opt;
  TEditorHost& host;
};

// ---- Pins -----------------------------------------------------------------------------------

// The position moved by the pin's length: orientation 0 +X, 1 +Y, 2 -X, 3 -Y; and back.
void ShiftPinByLength(common::TECont& pin);
void UnshiftPinByLength(common::TECont& pin);
// The most pins one group tool lays out, so that a long drag with a tiny spacing stays bounded.
inline constexpr int kMaxGroupPins = 2000;
// The pins of a pin line (16), rectangle (17) or circle (18) from S to C with the placement
// defaults; spacings not above 0 count as libedit::kMinGridStep.
std::vector<common::TECont> BuildPinGroupPreview(const ComponentDocument& doc, std::int32_t kind,
                                                 common::TDPoint s, common::TDPoint c);

// ---- The mouse ------------------------------------------------------------------------------

void HandleMouseDown(TEditor& e, TMouseButton button, double x, double y);
void HandleMouseMove(TEditor& e, double x, double y);
void HandleMouseUp(TEditor& e, TMouseButton button, double x, double y);

// ---- Tools and modes ------------------------------------------------------------------------

// A tool button or Objects item: a figure or pin group in progress is dropped, a text being
// typed is committed.
void ChooseTool(TEditor& e, std::int32_t kind);
// SBMove, N_Repos and a row of the layers panel.
void ChooseLayerMove(TEditor& e);
// N_MoveText: true when positioning is now on (the item checked).
bool ToggleMoveText(TEditor& e);
// SBZoomArea.
void ArmZoomArea(TEditor& e);
// A right-button release ends every mode.
void EndModes(TEditor& e);
// Hover and popup indices that no longer name a live object are dropped (after undo, a part
// change or a list command).
void DropStaleTargets(TEditor& e);

// ---- What the tools hold -------------------------------------------------------------------

// The zoom area: 0 off, 1 armed, 2 its rectangle following the pointer.
std::int32_t ZoomAreaStage(const TEditorState& s);
// A band is being drawn.
bool BandActive(const TEditorState& s);
// A text is being typed.
bool Typing(const TEditorState& s);
// A figure or a pin group is being entered.
bool FigureInProgress(const TEditorState& s);
// The tool kind, tkArcSecond while the arc waits for its third point.
std::int32_t ActiveToolKind(const TEditorState& s);
// The vertices of the polyline or polygon being entered, once its first edge is fixed.
std::vector<common::TDPoint> FigureVertices(const TEditorState& s);

// ---- Keys -----------------------------------------------------------------------------------

using libedit::TKey;
// The window's key preview: true when the key was used here and goes no further. `text` is the
// typed character for TKey::Other.
bool EditorKeyDown(TEditor& e, TKey key, std::string_view text);
void EditorKeyUp(TEditor& e, TKey key);
// A tick of TextTimer.
void CaretTick(TEditor& e);
// Ends typing: a text that is not empty becomes a text shape with one snapshot.
void CommitText(TEditor& e);

// ---- Selection and the Edit menu ------------------------------------------------------------

bool AnySelected(const ComponentDocument& doc);
bool AnyObjects(const ComponentDocument& doc);
struct TEditMenuState {
  bool cut = false, copy = false, del = false, rotate = false, selectAll = false, paste = false;
};
TEditMenuState EditMenuState(const ComponentDocument& doc);
void SelectPin(TEditor& e, std::int32_t pin);
void SelectShape(TEditor& e, std::int32_t shape);
void SelectPartInRect(TEditor& e, common::TDPoint c1, common::TDPoint c2);

void SelectAllCommand(TEditor& e);
void RotateSelectionCommand(TEditor& e);
void DeleteCommand(TEditor& e);
void CutCommand(TEditor& e);
void CopyCommand(TEditor& e);
void PasteCommandEd(TEditor& e);
void UndoCommand(TEditor& e);
void RedoCommand(TEditor& e);

// ---- Context menus (the window asks, these apply the answer) ---------------------------------

void PopupDone(TEditor& e);
void RenamePopupPin(TEditor& e, const std::string& name);
void SetPopupShapeText(TEditor& e, const std::string& text);
// NT_Show1 .. NT_Show5: the bound field 0 .. 4.
void BindPopupText(TEditor& e, std::int32_t field);
void SetPopupTextFont(TEditor& e, const std::string& name, std::int32_t size,
                      common::TColor color);
// "Ширина линий...": every shape of the current part.
void SetPartLineWidth(TEditor& e, double width);

// ---- Layers panel ---------------------------------------------------------------------------

// Slots of the live layers of the current part, in slot order (the panel's rows).
std::vector<std::int32_t> LiveLayerSlots(const ComponentDocument& doc);
void SelectLayerRow(TEditor& e, int row);
void LayerUpCommand(TEditor& e);
void LayerDownCommand(TEditor& e);
// The layers of rows first .. last merged into a new one.
void GroupLayersCommand(TEditor& e, int first, int last);
// The layers of rows first .. last deleted with their objects.
void DeleteLayersCommand(TEditor& e, int first, int last);

// ---- Drawing the machine's state over the part ----------------------------------------------

// The hovered pin in red, the hovered shape with its handles, the pin preview, the figure in
// progress, the typed text with its caret, the rubber band and the zoom rectangle (inverting pen).
void DrawEditorOverlay(TEditor& e);

}  // namespace symbols
