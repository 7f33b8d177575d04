/*
 * Carries out the table menu's edits. Each command takes the table from PopupTable, changes the
 * model and pushes an undo step only if something changed. Structural and size edits pass through
 * EditWithinReach, which tries them on a copy and then accepts or refuses the result; renaming
 * writes to the table directly. Slots are looked up through LiveTable, so a stale index or a freed
 * table counts as no table.
 */
#include "rozararez/editor/table_commands.h"

#include "sheets/table.h"

namespace rozararez {
namespace {

TPTable* LiveTable(Schematic& doc, int table) {
  if (table < 0 || static_cast<std::size_t>(table) >= doc.SchTables.size()) return nullptr;
  TPTable& t = doc.SchTables[static_cast<std::size_t>(table)];
  return t.used ? &t : nullptr;
}

const TPTable* LiveTable(const Schematic& doc, int table) {
  // The cast only lets both overloads share one set of checks; nothing is written, and the result
  // is const again.
  return LiveTable(const_cast<Schematic&>(doc), table);
}

// A selected cell that the grid really holds: a damaged or stale selection is none.
bool HasSelectedCell(const TPTable& t) {
  return t.selectedColumn >= 0 && t.selectedRow >= 0 &&
         static_cast<std::size_t>(t.selectedColumn) < t.columnWidths.size() &&
         static_cast<std::size_t>(t.selectedRow) < t.rowHeights.size();
}

}  // namespace

TTablePopupState TablePopupStateOf(const Schematic& doc, int table) {
  TTablePopupState s;
  const TPTable* t = LiveTable(doc, table);
  if (t == nullptr) return s;
  s.valid = true;
  s.name = t->name;
  s.cellItems = HasSelectedCell(*t);
  // Exactly one of the two item sets is offered for a live table: with a cell selected the cell's
  // items, otherwise the items that append.
  s.addItems = !s.cellItems;
  s.groups = GroupItemsOf(doc);
  return s;
}

namespace {

// The edit made on a copy of the table; taken only when it changed something and leaves a table
// that lay within the drawing's reach still within it, where a file can hold it.
template <class Edit>
TTableChange EditWithinReach(TPTable& t, Edit&& edit) {
  // Working on a copy leaves the original untouched when the edit fails or is refused, even if it
  // had already altered part of the table.
  TPTable changed = t;
  if (!edit(changed)) return TTableChange::None;
  // Refuses only an edit that takes a table from within reach to beyond it. One already beyond
  // stays editable, so that it can also be made smaller step by step.
  if (!sheets::TableWithinReach(changed) && sheets::TableWithinReach(t))
    return TTableChange::BeyondReach;
  t = std::move(changed);
  return TTableChange::Made;
}

bool ApplyEdit(TPTable& t, TTableEdit edit) {
  // Appending needs no selected cell, so these two cases are settled before the selection is
  // tested; the remaining edits work at the selected column or row.
  switch (edit) {
    case TTableEdit::AddColumn: return sheets::AppendTableColumn(t);
    case TTableEdit::AddRow: return sheets::AppendTableRow(t);
    default: break;
  }
  if (!HasSelectedCell(t)) return false;
  switch (edit) {
    case TTableEdit::InsertColumn: return sheets::InsertTableColumn(t, t.selectedColumn);
    case TTableEdit::InsertRow: return sheets::InsertTableRow(t, t.selectedRow);
    case TTableEdit::DeleteColumn: return sheets::DeleteTableColumn(t, t.selectedColumn);
    case TTableEdit::DeleteRow: return sheets::DeleteTableRow(t, t.selectedRow);
    default: return false;
  }
}

bool ApplySize(TPTable& t, bool column, double size) {
  if (!HasSelectedCell(t)) return false;
  return column ? sheets::SetTableColumnWidth(t, t.selectedColumn, size)
                : sheets::SetTableRowHeight(t, t.selectedRow, size);
}

TTableChange SizeChange(Schematic& doc, int table, bool column, double size) {
  TPTable* t = LiveTable(doc, table);
  if (t == nullptr) return TTableChange::None;
  // The lambda must use the copy it is handed, not t, or a refused size would already be in the
  // document.
  return EditWithinReach(*t, [&](TPTable& c) { return ApplySize(c, column, size); });
}

}  // namespace

TTableChange ChangeTable(Schematic& doc, int table, TTableEdit edit) {
  TPTable* t = LiveTable(doc, table);
  if (t == nullptr) return TTableChange::None;
  return EditWithinReach(*t, [edit](TPTable& c) { return ApplyEdit(c, edit); });
}

bool EditTable(Schematic& doc, int table, TTableEdit edit) {
  return ChangeTable(doc, table, edit) == TTableChange::Made;
}

bool SetSelectedColumnWidth(Schematic& doc, int table, double width) {
  return SizeChange(doc, table, true, width) == TTableChange::Made;
}

bool SetSelectedRowHeight(Schematic& doc, int table, double height) {
  return SizeChange(doc, table, false, height) == TTableChange::Made;
}

bool SelectedSizeWithinReach(const Schematic& doc, int table, bool column, double size) {
  const TPTable* t = LiveTable(doc, table);
  // Only a refusal for reach answers false. A missing table, no selected cell or an unchanged size
  // all give true, so true does not mean that the size can be set.
  if (t == nullptr) return true;
  // EditWithinReach stores an accepted result in its argument, so this trial runs on a local copy
  // and the document stays as it was.
  TPTable c = *t;
  return EditWithinReach(c, [&](TPTable& e) { return ApplySize(e, column, size); }) !=
         TTableChange::BeyondReach;
}

bool RenameTable(Schematic& doc, int table, std::string_view name) {
  TPTable* t = LiveTable(doc, table);
  // The same name reports false, which keeps RenameTableCommand from pushing an empty undo step.
  if (t == nullptr || t->name == name) return false;
  t->name = std::string(name);
  return true;
}

bool SelectedColumnWidth(const Schematic& doc, int table, double& width) {
  const TPTable* t = LiveTable(doc, table);
  // On failure width is left as the caller set it.
  if (t == nullptr || !HasSelectedCell(*t)) return false;
  width = t->columnWidths[static_cast<std::size_t>(t->selectedColumn)];
  return true;
}

bool SelectedRowHeight(const Schematic& doc, int table, double& height) {
  const TPTable* t = LiveTable(doc, table);
  if (t == nullptr || !HasSelectedCell(*t)) return false;
  height = t->rowHeights[static_cast<std::size_t>(t->selectedRow)];
  return true;
}

TTableChange TableEditCommand(SchemDocument& d, TEditorState& state, TTableEdit edit,
                              SchemDocumentUi& ui) {
  const int table = state.PopupTable;
  // Cleared before the edit is tried, so the menu's table is forgotten whatever the outcome; the
  // index lives on in the local copy. The other commands below do the same.
  state.PopupTable = -1;
  const TTableChange change = ChangeTable(d.Model, table, edit);
  if (change == TTableChange::Made) PushUndoAndRedraw(d, ui);
  return change;
}

void ColumnWidthCommand(SchemDocument& d, TEditorState& state, double width,
                        SchemDocumentUi& ui) {
  const int table = state.PopupTable;
  state.PopupTable = -1;
  // A width refused for reach and one that changes nothing look alike here;
  // SelectedSizeWithinReach can tell them apart.
  if (SetSelectedColumnWidth(d.Model, table, width)) PushUndoAndRedraw(d, ui);
}

void RowHeightCommand(SchemDocument& d, TEditorState& state, double height,
                      SchemDocumentUi& ui) {
  const int table = state.PopupTable;
  state.PopupTable = -1;
  if (SetSelectedRowHeight(d.Model, table, height)) PushUndoAndRedraw(d, ui);
}

void RenameTableCommand(SchemDocument& d, TEditorState& state, std::string_view name,
                        SchemDocumentUi& ui) {
  const int table = state.PopupTable;
  state.PopupTable = -1;
  if (RenameTable(d.Model, table, name)) PushUndoAndRedraw(d, ui);
}

}  // namespace rozararez
