#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/libedit/editor_view.h"
#include "platform/canvas.h"
#include "common/edit/band.h"
#include "common/edit/figure.h"
#include "common/edit/handle_drag.h"
#include "common/edit/move.h"
#include "common/edit/text_entry.h"
#include "common/edit/zoom_area.h"
#include "common/libedit/library_editor.h"
#include "common/libedit/tool_editor.h"
#include "symbols/editor/editor_state.h"
#include "symbols/editor/tools.h"
#include "symbols/model/component.h"

// The component editor's editing machine: presses, moves and releases in world points, the
// tools, the text tool's keys, the Edit commands, the context menus' commands and the layers
// panel. Qt-free: the window turns its events into these calls and does what the host asks.
namespace symbols {

// The menu checks and settings the machine reads, as plain values (the grid and the unit are
// libedit::TPointerOptions').
struct TEditorOptions : libedit::TPointerOptions {
  bool menuShowsNumbers = false;
  int numberFontSize = 4;
  std::string pinWord = "Вывод";  // message 22
};

// What the window does for the machine: the shared services and the context menus.
class TEditorHost : public virtual libedit::TEditingHost {
 public:
  // Opens the context menu of the popup target; its commands run while it is open.
  virtual void OpenContextMenu(TPopupKind /*kind*/) {}
};

// The component editor: one object per window, built over the document, the main view and the
// window's services; it owns its editing state and its tools, which are built over it. The
// window refreshes the options before it hands the editor an event.
class TEditor final
    : public libedit::TToolEditorOver<ComponentDocument, TEditorState, TEditorOptions>,
      public edit::TTextTarget {
 public:
  TEditor(ComponentDocument& document, libedit::TEditorViewState& mainView, TEditorHost& window);
  ~TEditor() override;

  TEditorHost& host;

  // A handle of a shape follows the pointer.
  bool HandleDragging() const;
  // The text tool while it is chosen, or typing on after its mode ended; null otherwise.
  TPartTextTool* Text() const { return text_.Get(); }
  // The chosen tool's button; none while a text goes on being typed after its mode ended.
  std::int32_t ToolButton() const override;
  // Pin texts are positioned with the mouse (N_MoveText checked).
  bool PinTextChosen() const { return pinText_.Get() != nullptr; }
  // The pin or shape under the pointer marked and named, as the pointer's move found it.
  void TrackHover(common::TDPoint at);

  // ---- What the window asks (libedit::TLibraryEditor) ----
  // Every key: the text tool types what it is given.
  bool ReadsKey(libedit::TKey /*key*/) const override { return true; }
  bool GestureTakesKey(libedit::TKey key, std::string_view text) const override;
  void DropStaleTargets() override;
  // Another component or part is shown: nothing is hovered any more and the status bar names
  // nothing.
  void ForgetHover() override;
  // The hovered pin in red, the hovered shape with its handles, then the tools' gestures: the pin
  // preview, the figure in progress, the typed text with its caret, the rubber band and the zoom
  // rectangle (inverting pen).
  void DrawOverlay() override;
  // Cut, copy, paste, delete, select all, rotate: the selection's pins and shapes.
  void EditItem(libedit::TEditItem item) override;

  // ---- What the tools ask (their host and targets) ----
  // A commit is the editor's finished edit (no snapshot when nothing changed).
  void PushSnapshot() override;
  void RestoreSnapshot() override;
  void RepaintNow() override;
  void SetCursor(common::TCursor cursor) override;
  void SetHint(const std::string& hint) override;
  void SelectInRect(common::TDPoint fixed, common::TDPoint moving) override;
  void AddFigure(edit::TFigureKind kind, const std::vector<common::TDPoint>& points) override;
  void DrawFigurePreview(platform::Canvas& canvas, const edit::TViewMapping& mapping,
                         const edit::TFigurePreview& preview) override;
  void AddText(common::TDPoint at, const std::string& text) override;
  void StartCaret() override;
  void StopCaret() override;
  void DrawTypedText(platform::Canvas& canvas, const edit::TViewMapping& mapping,
                     common::TDPoint at, const std::string& text, bool caretShown) override;
  bool MoveSelectionBy(common::TDPoint step) override;
  // What a drag of `handle` of `shape` does to the part.
  edit::THandleDrag ShapeHandleDrag(std::int32_t shape, std::int32_t handle);

 private:
  // The chosen tool of a tool button (tkNone: selecting).
  libedit::TMadeTool MakeTool(std::int32_t button) override;
  void PointerPressed(TMouseButton button, common::TDPoint at) override;
  void PointerMoved(common::TDPoint at) override;
  void PointerReleased(TMouseButton button, common::TDPoint at) override;
  std::optional<bool> GestureKey(libedit::TKey key, std::string_view text) override;
  void GestureDropped() override;
  void ModesEnded() override;
  bool CanRedoStep() const override;
  void UndoStep() override;
  void RedoStep() override;
  std::vector<std::int32_t> LayerRows() const override;

  // The targets of the chosen moves: the current layer, a pin's text.
  TLayerMoveTarget layerMove_{*this};
  TPinTextTarget pinTextMove_{*this};
  // The text tool made for the text button (the caret's ticks and the commands that end the
  // typing reach the text through it); the runner forgets it as it leaves the stack.
  edit::TKeptTool<TPartTextTool> text_{Tools};
  // The pin-text tool while it is chosen: N_MoveText gives it back to selecting then, rather
  // than choosing it afresh.
  edit::TKeptTool<TPinTextTool> pinText_{Tools};
  // What the pointer marked before the move in hand, which the marking compares with.
  struct {
    std::int32_t pin = -1, shape = -1, handle = -1;
  } marked_;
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

// ---- Tools and modes ------------------------------------------------------------------------

// N_MoveText: true when positioning is now on (the item checked).
bool ToggleMoveText(TEditor& e);
using libedit::TKey;
// A tick of TextTimer.
void CaretTick(TEditor& e);
// Ends typing: a text that is not empty becomes a text shape with one snapshot.
void CommitText(TEditor& e);

// ---- Selection and the Edit menu ------------------------------------------------------------

bool AnySelected(const ComponentDocument& doc);
bool AnyObjects(const ComponentDocument& doc);
using libedit::TEditMenuState;
TEditMenuState EditMenuState(const ComponentDocument& doc);
void SelectPin(TEditor& e, std::int32_t pin);
void SelectShape(TEditor& e, std::int32_t shape);
void SelectPartInRect(TEditor& e, common::TDPoint c1, common::TDPoint c2);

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
void LayerUpCommand(TEditor& e);
void LayerDownCommand(TEditor& e);
// The layers of rows first .. last merged into a new one.
void GroupLayersCommand(TEditor& e, int first, int last);
// The layers of rows first .. last deleted with their objects.
void DeleteLayersCommand(TEditor& e, int first, int last);

}  // namespace symbols
