#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/libedit/editor_view.h"
#include "patterns/editor/editor_state.h"
#include "patterns/model/clipboard.h"
#include "patterns/model/editing.h"

// The pattern editor's editing machine: presses, moves and releases in world points, the tools,
// the keys, the Edit commands, the context menus' commands and the layers panel. Qt-free: the
// window turns its events into these calls and does what the host asks.
namespace patterns {

// The menu checks and settings the machine reads, as plain values.
struct TEditorOptions {
  bool gridOn = false;      // N47
  double gridStep = 1.27;
  bool gridCentre = false;  // N56: snap to the centres of the cells
  double unitFactor = 1.0;
  std::string unitLabel;
  char decimalSeparator = '.';
  std::string padWord = "Вывод";  // message 5
};

// What the window does for the machine: the shared services and the context menus.
class TEditorHost : public libedit::TEditingHost {
 public:
  // Opens the context menu of the popup target; its commands run while it is open.
  virtual void OpenContextMenu(TPopupKind /*kind*/) {}
  // The properties panel shows the working copy again (after undo and redo).
  virtual void RefreshPropertiesPanel() {}
};

// One call's view of the window: the document with its undo stack and clipboard, the editing
// state, the main view, the options and the host.
struct TEditor {
  PatternDocument& doc;
  PatternUndo& undo;
  TClipBoard& clip;
  TEditorState& s;
  libedit::TEditorViewState& view;
  TEditorOptions opt;
  TEditorHost& host;
  PatternUndoHooks hooks = {};
};

// ---- Hit geometry of graphic items (fractions of the body size) -------------------------------

common::TDPoint ShapePoint(const TComRecord& p, const TComShape& s, int which);
bool ShapeHit(const TComRecord& p, const TComShape& s, double x, double y, double scale);
// 4 / 5 / 6 the points of a line or arc, 0 .. 3 the corners of a box kind; -1 none.
std::int32_t ShapePointHit(const TComRecord& p, const TComShape& s, double x, double y,
                           double scale);
void MoveShape(const TComRecord& p, TComShape& s, double dx, double dy);
void MoveShapePoint(const TComRecord& p, TComShape& s, std::int32_t handle, double x, double y);

// ---- The mouse ------------------------------------------------------------------------------

void HandleMouseDown(TEditor& e, TMouseButton button, double x, double y);
void HandleMouseMove(TEditor& e, double x, double y);
void HandleMouseUp(TEditor& e, TMouseButton button, double x, double y);

// ---- Tools and modes ------------------------------------------------------------------------

// A tool button or Objects item (tool states 1 .. 6, 10 .. 13, 21); a gesture in progress is
// dropped.
void ChooseTool(TEditor& e, std::int32_t toolState);
// SBMove, N6 and a click on the layers grid.
void ChooseLayerMove(TEditor& e);
// SBZoomArea.
void ArmZoomArea(TEditor& e);
// A right click ends every tool (the zoom area stays armed).
void EndModes(TEditor& e);
// Hover, popup and drag indices that no longer name a live object are dropped (after undo, a
// pattern change or a list command).
void DropStaleTargets(TEditor& e);
// The pads a pad-array tool would lay out now (the preview), none for another tool.
std::vector<TContact> PadArrayPreview(const TEditor& e);

// ---- What the tools hold, for the window's checks and the tests -----------------------------

// The tool state as the tool buttons see it: tsArcThird while the arc waits for its third point.
std::int32_t ToolStateOf(const TEditorState& s);
// A figure or a pad array is being drawn.
bool FigureInProgress(const TEditorState& s);
// The rubber band is being dragged.
bool BandActive(const TEditorState& s);
// 0 no zoom area, 1 armed, 2 its first corner placed.
std::int32_t ZoomAreaStage(const TEditorState& s);
// A move of the selection has moved something not yet recorded.
bool SelectionMoved(const TEditorState& s);
// The current layer is being dragged.
bool LayerDragging(const TEditorState& s);

// ---- Keys -----------------------------------------------------------------------------------

using libedit::TKey;
// The window's key preview: true when the key was used here.
bool EditorKeyDown(TEditor& e, TKey key);
void EditorKeyUp(TEditor& e, TKey key);

// ---- Selection and the Edit menu ------------------------------------------------------------

bool AnySelected(const TComRecord& p);
bool AnyObjects(const TComRecord& p);
struct TEditMenuState {
  bool cut = false, copy = false, del = false, rotate = false, selectAll = false, paste = false;
};
TEditMenuState EditMenuState(const TComRecord& p, const TClipBoard& clip);
// The flag set; toggled while the modifier is held.
void SelectPad(TEditor& e, std::int32_t pad);
void SelectShape(TEditor& e, std::int32_t shape);
void SelectHole(TEditor& e, std::int32_t hole);
void SelectPatternInRect(TEditor& e, common::TDPoint c1, common::TDPoint c2);

void SelectAllCommand(TEditor& e);
// Pads toggle their orientation, graphic items turn a quarter about the mean of their points in
// world units (stored back as fractions), mounting holes stay. One snapshot when anything turned.
void RotateSelectionCommand(TEditor& e);
void DeleteCommand(TEditor& e);
void CutCommand(TEditor& e);
void CopyCommand(TEditor& e);
void PasteCommandEd(TEditor& e);
void UndoCommand(TEditor& e);
void RedoCommand(TEditor& e);

// ---- Context menus --------------------------------------------------------------------------

void PopupDone(TEditor& e);
// "Номер...": the popup pad's number text := the answer's first five characters; one snapshot
// and a redraw when it changed.
void RenamePopupPad(TEditor& e, const std::string& answer);

// ---- Layers panel ---------------------------------------------------------------------------

// Indices of the live layers of the working copy, in array order (the panel's rows).
std::vector<std::int32_t> LiveLayerIndexes(const TComRecord& p);
void SelectLayerRow(TEditor& e, int row);
void LayerUpCommand(TEditor& e);
void LayerDownCommand(TEditor& e);
void MergeLayersCommand(TEditor& e, int first, int last);
void DeleteLayersCommand(TEditor& e, int first, int last);

// ---- Drawing the machine's state over the pattern -------------------------------------------

// The rubber band and the zoom rectangle (inverting pen) over the drawn pattern.
void DrawEditorOverlay(TEditor& e);

}  // namespace patterns
