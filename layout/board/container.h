#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "layout/board/board.h"
#include "layout/board/model_ops.h"

// The TBoard bundle: filled from the live board (whole, or the selection), and merged back into
// it with fresh slots for every object and every cross-reference rewritten to them. Files, undo,
// redo, the clipboard, the array copy and the schematic comparison all pass through here.
namespace layout {

// What a merge needs from the rest of the program. The operations of other units are passed in
// so that the bundle does not depend on the editor; an unset one is skipped.
struct MergeContext {
  NetDefaults netDefaults;             // constructs the nets that receive merged nets
  // The stem of default layer names, from the program's texts; empty: no name counts as a
  // default one, so none is renumbered.
  std::string layerWord;
  // ComputeComponentExtents of a component just copied into the model.
  std::function<void(TComponent&)> computeExtents;
  // Forgets the editor's remembered component (it may name a slot about to change).
  std::function<void()> resetRememberedComponent;
  // LoadBoardIntoModel only: empties the design-rule error list before, and refills the layer
  // combo, the zoom controls and the scroll bars after.
  std::function<void()> clearDrcErrors;
  std::function<void()> afterLoad;
};

// ---------------------------------------------------------------------------------------------
// Deep copies (destination, source). Each takes what the board file saves; the merge marks and
// the other scratch of one pass stay as the destination had them.

// Keeps groupRemapped and mergedInCall.
void CopyComponent(TComponent& dst, const TComponent& src);
// Keeps aRemapped, bRemapped and label.
void CopyConnection(TConnection& dst, const TConnection& src);
// The saved fields only: keeps the chain's scratch and every point's display kind.
void CopyTraceChain(TNLine& dst, const TNLine& src);
// Clears every pin's remapped mark; the chains are fresh copies.
void CopyNet(TNet& dst, const TNet& src);
// Keeps groupRemapped.
void CopyShape(TPShape& dst, const TPShape& src);
// Keeps visited.
void CopyGroup(TGroup& dst, const TGroup& src);
// Keeps selected, groupRemapped, the selected column and row.
void CopyTable(TPTable& dst, const TPTable& src);
// Keeps groupRemapped and netRemapped.
void CopyPlane(TPlane& dst, const TPlane& src);
// Present flag, box and vertices; the destination's inside mask is marked stale.
void CopyBoardOutline(TBoardMatrix& dst, const TBoardMatrix& src);

// ---------------------------------------------------------------------------------------------
// Filling a bundle

// Empties every object array; no outline. The label settings are left as they are.
void InitBoard(TBoard& board);

// Grows the bundle's array by one and deep-copies live slot i into the new last entry.
void AppendComponentToBoard(TBoard& board, const Board& model, int i);
void AppendConnectionToBoard(TBoard& board, const Board& model, int i);
void AppendNetToBoard(TBoard& board, const Board& model, int i);
void AppendShapeToBoard(TBoard& board, const Board& model, int i);
void AppendGroupToBoard(TBoard& board, const Board& model, int i);
void AppendLayerToBoard(TBoard& board, const Board& model, int i);
void AppendTableToBoard(TBoard& board, const Board& model, int i);
void AppendPlaneToBoard(TBoard& board, const Board& model, int i);

// Every live record of every kind in slot order, and the outline (present or not).
void SnapshotBoard(TBoard& board, const Board& model);

// Where the records of a whole-board snapshot lived: the slot of each live record, in the order
// SnapshotBoard takes them, and the dead slots between them as they were (a deleted object keeps
// its group until its slot is reused). A snapshot loaded back with it gives every object its own
// slot again, so that Undo and Redo give back the very board, not a renumbered copy of it.
template <class Record>
struct TSlotsOf {
  std::size_t size = 0;
  std::vector<std::int32_t> live;
  std::vector<std::pair<std::int32_t, Record>> dead;
};
struct TSlotLayout {
  TSlotsOf<TComponent> components;
  TSlotsOf<TConnection> connections;
  TSlotsOf<TNet> nets;
  TSlotsOf<TPShape> shapes;
  TSlotsOf<TPTable> tables;
  TSlotsOf<TPlane> planes;
  TSlotsOf<TGroup> groups;
};
void SnapshotSlots(TSlotLayout& layout, const Board& model);

// The live and selected components, nets, shapes, tables, pours and groups, and the live
// connections whose two components are both selected. No layers, no outline.
void CopySelectionToBoard(TBoard& board, const Board& model);

// At least one component, net, shape or table (pours alone are no content: Paste stays off).
bool BoardHasContent(const TBoard& board);

// ---------------------------------------------------------------------------------------------
// Bringing a bundle into the model

void ClearBoardMarks(TBoard& board);

// Merges the bundle into the model at the offset (dx, dy): every object takes a fresh slot and
// every reference is rewritten once. The bundle is changed too: shifted by the offset and its
// ids rewritten to the new slots. Not whole (paste, array copy): merged nets get unique names
// and merged components unique RefDes against the model.
void MergeBoard(Board& model, TBoard& board, bool whole, double dx, double dy,
                const MergeContext& ctx);

// A run of merges into one model (the copies of an array paste): each merge gives the very
// slots, designators and net names that MergeBoard alone gives it, but costs what its bundle
// holds, not what the model holds, because the model is indexed once for the whole run. A run
// of thousands of copies would otherwise grow with the square of the count (the free labels
// with its cube). Nothing else may change the model while the run lives.
class BoardMergeRun {
 public:
  BoardMergeRun(Board& model, const MergeContext& ctx);
  ~BoardMergeRun();
  BoardMergeRun(const BoardMergeRun&) = delete;
  BoardMergeRun& operator=(const BoardMergeRun&) = delete;
  void Merge(TBoard& board, bool whole, double dx, double dy);

 private:
  struct Index;
  Board& model_;
  const MergeContext& ctx_;
  std::unique_ptr<Index> index_;
};

// Moves every coordinate of the bundle back by (dx, dy), after a merge at that offset.
void ShiftBoardBack(TBoard& board, int dx, int dy);

// Replaces the model by the bundle in dense slots, or, given the layout the bundle was taken
// with, in the slots it was taken from. Layers are replaced only when the bundle has some; the
// pictures stay.
void LoadBoardIntoModel(Board& model, TBoard& board, const MergeContext& ctx,
                        const TSlotLayout* slots = nullptr);

}  // namespace layout
