#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "layout/board/board.h"
#include "layout/board/chains.h"
#include "sheets/table.h"

// What the items of the context menus of components, pads, shapes, tables, pours and ratsnest
// connections do to the board. The window asks the questions and pushes the undo step; these
// change the records only.
namespace layout {

// The outcome of a rename: Changed, or why nothing changed.
enum class TRenameResult { Changed, Unchanged, Empty, Duplicate };

// The RefDes of the component becomes `answer` without blanks. When another live component
// already carries it, `askShift` gets the first free label of the prefix: true shifts the
// numbering of the clashing components up, false gives the component that free label. An empty
// answer changes nothing, so no component is ever left without a label.
TRenameResult RenameRefDes(Board& board, int component, std::string_view answer,
                           const std::function<bool(const std::string& freeLabel)>& askShift);

// The live components of the prefix are numbered 1, 2, ... in the order of their old numbers;
// equal numbers stay equal. True when a label changed.
bool RenumberRefDesPrefix(Board& board, std::string_view prefix);
// The same for every prefix, in the order of the first component carrying it.
bool RenumberAllRefDes(Board& board);

// Toggles the side of every live selected component and mirrors it; connections and trace ends
// follow, and a free chain end on a surface-mount pad takes the layer of that pad's side.
// False, the board untouched, when no component is selected.
bool ChangeSideOfSelection(Board& board, double viewScale, TTraceEditState& state);

// A net's name may be neither empty nor the name of another live net, so that a lookup by name
// always finds one net.
TRenameResult RenameNet(Board& board, int net, std::string_view name);
// The pad's name shown and used in net lists; never empty.
TRenameResult RenamePad(Board& board, int component, int pad, std::string_view name);
// A text shape's text or another shape's name; never empty (an empty text could not be hit).
TRenameResult RenameShape(Board& board, int shape, std::string_view name);
TRenameResult RenameTable(Board& board, int table, std::string_view name);

// Column and row edits of a table, shared with the schematic's tables (sheets/table.h).
using sheets::DeleteTableColumn;
using sheets::DeleteTableRow;
using sheets::InsertTableColumn;
using sheets::InsertTableRow;
using sheets::SetTableColumnWidth;
using sheets::SetTableRowHeight;
// A column or row appended; always true.
bool AddTableColumn(TPTable& table);
bool AddTableRow(TPTable& table);

// Fills (true) or clears the pour. True when the board changed and an undo step is due: a
// clear only when the pour was filled.
bool SetPourState(Board& board, int plane, bool poured);

// Clears a live ratsnest connection; false when the slot holds none.
bool DeleteRatsnestConnection(Board& board, int connection);

}  // namespace layout
