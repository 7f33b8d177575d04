#pragma once
#include <string>
#include <vector>

#include "rozararez/editor/editor_state.h"
#include "rozararez/files/document.h"
#include "rozararez/view/grid.h"
#include "rozararez/view/view.h"

// The Edit menu's commands on the whole document. Each one that changes the schematic is
// exactly one undo step; one that finds nothing to do changes nothing and pushes none.
namespace rozararez {

class TSheetToolHost;

// The selection of the current sheet into the clipboard, then deleted.
// `editor` is the one whose wire in progress may start at a deleted pin (none: no editor).
void CutDocumentSelection(SchemDocument& d, TSheetToolHost* editor, SchemDocumentUi& ui);
// The selection of the current sheet deleted.
void DeleteDocumentSelection(SchemDocument& d, TSheetToolHost* editor, SchemDocumentUi& ui);
// The matrix dialog's array paste of the current sheet's selection at each offset.
void ArrayPasteDocumentSelection(SchemDocument& d, const std::vector<TDPoint>& offsets,
                                 SchemDocumentUi& ui);
// Every used object of every sheet selected (no undo step: the selection is not stored).
void SelectAllObjects(Schematic& doc);
// A new sheet after the last, named by the sheet word and its number.
void AddDocumentSheet(SchemDocument& d, const std::string& sheetWord, SchemDocumentUi& ui);
void GroupDocumentSelection(SchemDocument& d, SchemDocumentUi& ui);
void UngroupDocumentSelection(SchemDocument& d, SchemDocumentUi& ui);

// The quarter turn about (cx, cy): (x, y) goes to (cx - cy + y, cx + cy - x).
TDPoint QuarterTurn(double cx, double cy, double x, double y);
// N_Rotate on the current sheet: selected elements and shapes about their own centre, or their
// group's point; ports, nets and buses only within a group; tables a quarter turn of their own
// about their middle or group point. Wire ends are re-attached afterwards. False when nothing
// on the sheet is selected.
bool RotateSelection(Schematic& doc);
// The same as one undo step, after every group's point is taken from its frame on `frames`
// (where port names are measured).
// The wires of the turned parts that now cross a body or a label, or lie along another net's
// wire, are laid anew a grid step `gridStep` clear, off the labels as `frames` draws them.
void RotateDocumentSelection(SchemDocument& d, SchemDocumentUi& ui, TView& frames,
                             double gridStep = view::TSnapGrid{}.Step);

// N_PowerGnd: the document's hide setting flipped and the objects moved to match; the menu's
// mark shows d.Options.N_PowerGnd. Not an undo step: the current snapshot is replaced by the
// switched document.
void TogglePowerGndHidden(SchemDocument& d, SchemDocumentUi& ui);

// The queries of the Edit menu's state over the current sheet.
bool SheetHasSelection(const Schematic& doc);
bool SheetHasSelectedProperties(const Schematic& doc);

// Which Edit items are enabled now (SBCut, SBCopy and SBPaste stay enabled).
struct TEditMenuState {
  bool selectAll = false;
  bool selection = false;  // N_Cut, N_Copy, N_Delete, N_Rotate, N_Matrix
  bool group = false;
  bool ungroup = false;
  bool paste = false;
  bool undo = false;
  bool redo = false;
  bool properties = false;
};
TEditMenuState EditMenuStateOf(const SchemDocument& d);

}  // namespace rozararez
