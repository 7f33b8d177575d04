#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "common/libedit/editor_view.h"
#include "common/edit/band.h"
#include "common/edit/figure.h"
#include "common/edit/handle_drag.h"
#include "common/edit/move.h"
#include "common/edit/zoom_area.h"
#include "common/libedit/library_editor.h"
#include "common/libedit/tool_editor.h"
#include "patterns/editor/editor_state.h"
#include "patterns/editor/tools.h"
#include "patterns/model/clipboard.h"
#include "patterns/model/editing.h"

namespace common {
struct TPolygonStyle;
}

// The pattern editor's editing machine: presses, moves and releases in world points, the tools,
// the keys, the Edit commands, the context menus' commands and the layers panel. Qt-free: the
// window turns its events into these calls and does what the host asks.
namespace patterns {

// The menu checks and settings the machine reads, as plain values (the grid, N47 and N56, and
// the unit are libedit::TPointerOptions').
struct TEditorOptions : libedit::TPointerOptions {
  std::string padWord = "Вывод";  // message 5
  // The pad vertex dialog's generator of polygon pads, once that dialog exists.
  const common::TPolygonStyle* polygonStyle = nullptr;
};

// What the window does for the machine: the shared services and the context menus.
class TEditorHost : public virtual libedit::TEditingHost {
 public:
  // Opens the context menu of the popup target; its commands run while it is open.
  virtual void OpenContextMenu(TPopupKind /*kind*/) {}
  // The properties panel shows the working copy again (after undo and redo).
  virtual void RefreshPropertiesPanel() {}
};

// The pattern editor: one object per window, built over the document with its undo stack and
// clipboard, the main view and the window's services; it owns its editing state and its tools,
// which are built over it. The window refreshes the options before it hands the editor an event.
class TEditor final
    : public libedit::TToolEditorOver<PatternDocument, TEditorState, TEditorOptions> {
 public:
  TEditor(PatternDocument& document, PatternUndo& undoStack, TClipBoard& clipboard,
          libedit::TEditorViewState& mainView, TEditorHost& window,
          PatternUndoHooks undoHooks = {});
  ~TEditor() override;

  PatternUndo& undo;
  TClipBoard& clip;
  TEditorHost& host;
  PatternUndoHooks hooks;

  // The shape whose handle follows the pointer; -1 none.
  std::int32_t HandleDragShape() const;

  // ---- What the window asks (libedit::TLibraryEditor) ----
  // The menu the last press asked for is shut first.
  void MouseDown(TMouseButton button, bool modifier, common::TDPoint at) override;
  // Shift and Ctrl held or released; with either, "+" and "-" zoom.
  bool ReadsKey(libedit::TKey key) const override;
  void DropStaleTargets() override;
  // Another pattern is shown: nothing is hovered any more and the status bar names nothing.
  void ForgetHover() override;
  // The hovered pad, shape with its handles or hole, then the tools' gestures over what the view
  // holds: a pad array's pads, the band, the zoom rectangle (inverting pen).
  void DrawOverlay() override;
  // Cut, copy, paste, delete, select all, rotate. Rotating: pads toggle their orientation,
  // graphic items turn a quarter about the mean of their points in world units (stored back as
  // fractions), mounting holes stay; one snapshot when anything turned.
  void EditItem(libedit::TEditItem item) override;

  // ---- What the tools ask (their host and targets) ----
  // A finished edit: one snapshot unless it changed nothing but the selection, then the panels.
  void PushSnapshot() override;
  void RestoreSnapshot() override;
  void RepaintNow() override;
  // The band's hit set; the layers panel follows and the view is repainted at once.
  void SelectInRect(common::TDPoint fixed, common::TDPoint moving) override;
  void AddFigure(edit::TFigureKind kind, const std::vector<common::TDPoint>& points) override;
  // The shape being drawn, from its start to the pointer, in the shape colour.
  void DrawFigurePreview(platform::Canvas& canvas, const edit::TViewMapping& view,
                         const edit::TFigurePreview& preview) override;
  bool MoveSelectionBy(common::TDPoint step) override;
  // What a drag of `handle` of `shape` does to the pattern.
  edit::THandleDrag ShapeHandleDrag(std::int32_t shape, std::int32_t handle);

 private:
  // The chosen tool of a tool button: a figure tool of 1 .. 6, a pad tool of 10 .. 13, the hole
  // tool of 21, the layer move of 30, the select tool for any other.
  libedit::TMadeTool MakeTool(std::int32_t button) override;
  std::int32_t ChosenButtonOf(std::int32_t button) const override;
  void PointerPressed(TMouseButton button, common::TDPoint at) override;
  void PointerMoved(common::TDPoint at) override;
  void PointerReleased(TMouseButton button, common::TDPoint at) override;
  bool CanRedoStep() const override;
  void UndoStep() override;
  void RedoStep() override;
  std::vector<std::int32_t> LayerRows() const override;

  // The target of the layer move.
  TLayerMoveTarget layerMove_{*this};
};

// ---- Hit geometry of graphic items (fractions of the body size) -------------------------------

common::TDPoint ShapePoint(const TComRecord& p, const TComShape& s, int which);
bool ShapeHit(const TComRecord& p, const TComShape& s, double x, double y, double scale);
// 4 / 5 / 6 the points of a line or arc, 0 .. 3 the corners of a box kind; -1 none.
std::int32_t ShapePointHit(const TComRecord& p, const TComShape& s, double x, double y,
                           double scale);
void MoveShape(const TComRecord& p, TComShape& s, double dx, double dy);
void MoveShapePoint(const TComRecord& p, TComShape& s, std::int32_t handle, double x, double y);

using libedit::TKey;

// ---- Selection and the Edit menu ------------------------------------------------------------

bool AnySelected(const TComRecord& p);
bool AnyObjects(const TComRecord& p);
using libedit::TEditMenuState;
TEditMenuState EditMenuState(const TComRecord& p, const TClipBoard& clip);
// The flag set; toggled while the modifier is held.
void SelectPad(TEditor& e, std::int32_t pad);
void SelectShape(TEditor& e, std::int32_t shape);
void SelectHole(TEditor& e, std::int32_t hole);
void SelectPatternInRect(TEditor& e, common::TDPoint c1, common::TDPoint c2);

// ---- Context menus --------------------------------------------------------------------------

void PopupDone(TEditor& e);
// "Номер...": the popup pad's number text := the answer's first five characters; one snapshot
// and a redraw when it changed.
void RenamePopupPad(TEditor& e, const std::string& answer);

// ---- Layers panel ---------------------------------------------------------------------------

// Indices of the live layers of the working copy, in array order (the panel's rows).
std::vector<std::int32_t> LiveLayerIndexes(const TComRecord& p);
void LayerUpCommand(TEditor& e);
void LayerDownCommand(TEditor& e);
void MergeLayersCommand(TEditor& e, int first, int last);
void DeleteLayersCommand(TEditor& e, int first, int last);

}  // namespace patterns
