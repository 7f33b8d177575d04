#pragma once
#include <cstdint>
#include <string>

#include "rozararez/editor/editor_context.h"
#include "rozararez/model/options.h"
#include "rozararez/model/schematic.h"

// The selection of the schematic editor (the flags live in the records), groups, deletion, the
// sheets and the scroll bars of the main view. A group's mark records that one press already
// toggled it: the press clears the marks, so that the click and the rubber band it starts each
// toggle a group once however many of its members they reach.
namespace rozararez {

// Every used group unmarked; the mouse-down handler does this at each press.
void ClearGroupMarks(Schematic& doc);

// Click selection of one object: nothing for a free slot or an object of a group this press has
// already handled; without Shift an unselected object first clears the selection, with Shift
// its flag toggles, else it is set; a group member takes its whole group along.
void ClickSelectElement(Schematic& doc, int slot, bool shiftDown);
void ClickSelectNet(Schematic& doc, int slot, bool shiftDown);
void ClickSelectBus(Schematic& doc, int slot, bool shiftDown);
void ClickSelectPort(Schematic& doc, int slot, bool shiftDown);
void ClickSelectShape(Schematic& doc, int slot, bool shiftDown);
void ClickSelectTable(Schematic& doc, int slot, bool shiftDown);

// The rubber band: toggles the objects of the current sheet inside the rectangle (corners in any
// order). Points are inside with the margin 1 + 2 / mainScale; a net or bus only when every point
// of its wires on this sheet is; a table only when its box is, without margin.
void SelectInRect(Schematic& doc, double x1, double y1, double x2, double y2, double mainScale);

// The selection of the current sheet into a new group; groups left without members are freed
// (also the new one when nothing was selected).
void GroupSelection(Schematic& doc);
// Every selected object, on any sheet, leaves its group; empty groups are freed.
void UngroupSelection(Schematic& doc);
// Whether the selection on the current sheet holds two objects not already of one group.
bool CanGroupSelection(const Schematic& doc);
bool AnyGroupSelected(const Schematic& doc);
// Whether a used, selected object lies on the current sheet (what DeleteSelection would delete).
bool AnySelectedOnSheet(const Schematic& doc);

// Deletes the selected objects of the current sheet: elements, ports, shapes, tables and the
// current sheet's wires of selected nets and buses; pin lists rebuilt, empty groups freed, port
// links renewed, the start of a wire the editor is drawing forgotten (no editor: none). Hidden
// power and ground parts are shown for the deletion and hidden again. Connectivity, the undo step
// and the repaint are the caller's.
void DeleteSelection(Schematic& doc, TSheetToolHost* editor, const SchOptions& opt);

// Appends a sheet named by the sheet word, a blank and its number, its page settings those of
// the first sheet; it does not become current.
void AddSheet(Schematic& doc, const std::string& sheetWord);
// Whether anything lies on the sheet: an element, port, shape or table, or a wire of a net or
// bus, hidden power and ground parts and their wires included.
bool SheetHasObjects(const Schematic& doc, std::int32_t sheet);

// The scroll bars' change handlers: the view's scroll is ten times the position; while the view
// scrolls at the window edge a bar at an end of its range has that end pushed one further.
void ScrollBar1Change(TEditorContext& ctx, int position);
void ScrollBar2Change(TEditorContext& ctx, int position);
// The sheet tab chosen: it becomes the current sheet.
void TabSet1Change(TEditorContext& ctx, int index);

}  // namespace rozararez
