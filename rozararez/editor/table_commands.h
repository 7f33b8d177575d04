#pragma once
#include <string_view>

#include "rozararez/editor/editor_state.h"
#include "rozararez/editor/part_commands.h"
#include "rozararez/files/document.h"

// What the items of the table context menu do to the table PopupTable. Structural edits and
// size changes use the shared table edits of sheets/table.h; each command that changes the
// schematic is one undo step, one that changes nothing pushes none.
namespace rozararez {

struct TTablePopupState {
  bool valid = false;
  std::string name;        // PTName: the table's name
  bool cellItems = false;  // PTCell, PTColumn, PTRow, insert and delete: a cell is selected
  bool addItems = false;   // PTAddColumn, PTAddRow: no cell is selected
  TGroupItems groups;
};
TTablePopupState TablePopupStateOf(const Schematic& doc, int table);

enum class TTableEdit {
  InsertColumn,
  InsertRow,
  AddColumn,
  AddRow,
  DeleteColumn,
  DeleteRow,
};

// What an edit did: nothing (no live table, no selected cell for an edit that needs one, the last
// column or row), or it was refused because it would carry the table beyond the drawing's reach,
// which no schematic file holds, or it was made.
enum class TTableChange { None, BeyondReach, Made };

// The edit at the table's selected cell.
TTableChange ChangeTable(Schematic& doc, int table, TTableEdit edit);
// The same; true when it was made.
bool EditTable(Schematic& doc, int table, TTableEdit edit);
// The selected column's width or row's height (raised to the least cell size); true when it was
// made, never beyond the drawing's reach.
bool SetSelectedColumnWidth(Schematic& doc, int table, double width);
bool SetSelectedRowHeight(Schematic& doc, int table, double height);
// Whether that width (`column`) or height keeps the table within the drawing's reach.
bool SelectedSizeWithinReach(const Schematic& doc, int table, bool column, double size);
// The table's name; false when it stays the same.
bool RenameTable(Schematic& doc, int table, std::string_view name);

// The value PTColumn (PTRow) shows: the selected column's width (row's height); false without a
// selected cell.
bool SelectedColumnWidth(const Schematic& doc, int table, double& width);
bool SelectedRowHeight(const Schematic& doc, int table, double& height);

// Document commands; each sets PopupTable := -1. The edit's result tells the caller what to say.
TTableChange TableEditCommand(SchemDocument& d, TEditorState& state, TTableEdit edit,
                              SchemDocumentUi& ui);
void ColumnWidthCommand(SchemDocument& d, TEditorState& state, double width,
                        SchemDocumentUi& ui);
void RowHeightCommand(SchemDocument& d, TEditorState& state, double height,
                      SchemDocumentUi& ui);
void RenameTableCommand(SchemDocument& d, TEditorState& state, std::string_view name,
                        SchemDocumentUi& ui);

}  // namespace rozararez
