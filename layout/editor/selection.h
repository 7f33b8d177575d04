#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/tracestand.h"
#include "layout/board/board.h"
#include "layout/board/components.h"
#include "layout/board/shapes.h"
#include "layout/editor/editor_state.h"
#include "layout/view/mainview.h"
#include "layout/view/view.h"

// The editor's operations on the selection: the rubber band, the tests that enable the Edit
// commands, groups, the program's own clipboard, deletion with the repair of the traces that ran
// to deleted pads, the resets of the tool groups and what each context menu shows. Every object
// is tested for being alive: a dead slot keeps its last flags and must never count.
namespace layout {

// What the commands that change the board need besides the board and the editor. An unset hook
// is skipped (tests of the bare model leave them out).
struct TEditContext {
  double ViewScale = 1.0;  // the main view's: the one-pixel threshold of trace drags
  // One undo snapshot of the live board; it also marks the board modified.
  std::function<void()> PushUndo;
  // Brings the nets in step with traces, connections and pad nets.
  std::function<void()> RebuildConnectivity;
};

// One undo snapshot, when the hook is set.
inline void PushUndoStep(const TEditContext& ctx) {
  if (ctx.PushUndo) ctx.PushUndo();
}

// Calls fn on every live selected record of v; true when there was one.
template <class T, class Fn>
bool ForEachSelected(std::vector<T>& v, Fn fn) {
  bool any = false;
  for (T& r : v)
    if (r.alive && r.selected) {
      fn(r);
      any = true;
    }
  return any;
}

// Draws every pad of the net in the view's current colour.
void HighlightNetPins(Board& board, TView& view, std::int32_t net,
                      const TComponentDrawOptions& options);

// Selects what lies inside the band between the two corners (world units). Without Shift the
// selection is replaced, with Shift each object (or group, once) is toggled. Objects of the far
// side count only while other layers are shown. The caller repaints.
void SelectInRect(Board& board, const TEditorState& editor, const LayerShowState& layers,
                  double viewScale, double x1, double y1, double x2, double y2);
// Clears the selected flag of every slot, live or dead, and of the outline.
void DeselectAll(Board& board);
// Every live object, group and the outline (when it exists) selected; true when any changed.
bool SelectAll(Board& board);

// A live object or the present outline is selected. The Delete command also acts on the
// connections table and the trace standards window: while one of them is shown
// (`deleteWindowShown`) a board with components counts as having a selection.
bool HasSelection(const Board& board, bool deleteWindowShown = false);
bool BoardHasObjects(const Board& board);

// At least two selected objects that are not all members of one group.
bool CanGroupSelection(const Board& board);
// A selected object belongs to a group.
bool CanUngroupSelection(const Board& board);
// Puts the selection into a new group / takes it out of its groups; one undo step each. Nothing
// happens (and no undo step) when the test above is false.
void GroupSelection(Board& board, const TEditContext& context);
void UngroupSelection(Board& board, const TEditContext& context);

// The clipboard takes the selection (see CopySelectionToBoard); the board is not changed.
void CopySelection(const Board& board, TBoard& clipboard);
// Deletes the selected objects. A trace segment that touches a pad of a deleted component is
// cut away and the rest of its trace stays. One undo step when anything was deleted, none
// otherwise. The caller asks for the repaint.
void DeleteSelection(Board& board, TEditorState& editor, const TEditContext& context);
void CutSelection(Board& board, TEditorState& editor, TBoard& clipboard,
                  const TEditContext& context);

// The resets of the tool groups: the hidden button of the group is pressed by the window; here
// the text being typed stops, zoom-to-area is disarmed and every half-done entry is dropped.
void ReleaseTraceTools(TEditorState& editor, TRepaintFlags& flags);
void ReleaseDrawingTools(TEditorState& editor, TRepaintFlags& flags);
void ReleaseObjectTools(TEditorState& editor, TRepaintFlags& flags);

// ---------------------------------------------------------------------------------------------
// What each context menu shows, worked out just before it pops up; the window applies it to its
// items.

struct TComponentMenuState {
  bool PGroup = false;
  bool PUngroup = false;
  bool N34 = false;  // the separator before the two
  bool PContParameters = true;
  std::string PLCurrentLab;
};
// `forLabelWord`: message 64, "Для метки".
TComponentMenuState PrepareComponentMenu(const Board& board, const TPopupTargets& popup,
                                         std::string_view forLabelWord);

struct TPadMenuState {
  bool PCAdd = false;
  bool PCDel = false;
  bool PCNetName = false;
  bool PCNetProp = false;
};
TPadMenuState PreparePadMenu(const Board& board, const TPopupTargets& popup);

struct TNetMenuState {
  std::string PNName;
  std::vector<std::string> WidthItems;  // s1_k and s2_k captions, k = 1 .. size (at most 10)
  bool PNCripLine = true;
  bool N21 = true;
  std::optional<std::string> Lay1;  // Lay11 .. Lay13: hidden when unset
  std::optional<std::string> Lay2;  // Lay21 .. Lay23
  bool N41 = false;
  bool N_CropTraces = false;
  bool PNGroup = false;
  bool PNUngroup = false;
  bool N45 = false;
};
// Forgets the trace hover (the menu's commands act on the popup net).
TNetMenuState PrepareNetMenu(const Board& board, TEditorState& editor,
                             const common::TraceStandardList& standards, double unitFactor,
                             std::string_view unitLabel, char decimalSeparator);

struct TRoutingMenuState {
  std::vector<std::string> Layers;     // CNLay1 .. CNLay6
  bool CNLaySelect = false;            // and the separator N71
  std::vector<std::string> Standards;  // cn1n .. cn10n
};
TRoutingMenuState PrepareRoutingMenu(const Board& board, std::int32_t currentLayer,
                                     const common::TraceStandardList& standards);

struct TShapeMenuState {
  std::string PSName;
  bool PSGroup = false;
  bool PSUngroup = false;
  bool PSFont = false;
};
TShapeMenuState PrepareShapeMenu(const Board& board, const TPopupTargets& popup);

struct TTableMenuState {
  std::string PTName;
  bool PTGroup = false;
  bool PTUnGroup = false;
  // On the frame: PTAddColumn and PTAddRow; on a cell: PTCell, PTInsertColumn, PTInsertRow,
  // PTDeleteColumn, PTDeleteRow, PTRow, PTColumn.
  bool OnFrame = true;
};
TTableMenuState PrepareTableMenu(const Board& board, const TPopupTargets& popup);

struct TPourMenuState {
  bool PPGroup = false;
  bool PPUngroup = false;
  bool PPSPoured = false;  // else PPSUnpoured is ticked
};
TPourMenuState PreparePourMenu(const Board& board, const TPopupTargets& popup);

}  // namespace layout
