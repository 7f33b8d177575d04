#pragma once
// The main window's main menu and command buttons as trees of their command ids; the commands
// themselves are the window's table (TForm1::CommandTable).
#include <span>

#include "common/ui/commands.h"
#include "layout/editor/editor_context.h"

class QToolBar;

namespace layout {

// The record of the main window's table (position 0) a command takes its caption from.
inline commonui::TCommandText MenuRec(int record) { return {0, record}; }

// The Edit menu's selection commands, which the object menus and the net menu repeat under ids
// of their own (TForm1::SelectionCommand).
enum TSelectionCommand : int { kSelRotate, kSelCut, kSelCopy, kSelDelete, kSelGroup, kSelUngroup };

// File, Edit, View, Objects, Library, Trace, Layer, Programs and Help.
std::span<const commonui::TMenuNode> MainMenuTree();
// The command buttons of the standard tool bar before its zoom and grid boxes ("-" a
// separator), and those of the routing panel after its tools.
std::span<const commonui::TMenuNode> FileButtons();
std::span<const commonui::TMenuNode> RoutingButtons();
// The tools of the three panels and the zoom area, pressed and released by the editor's tool.
std::span<const commonui::TMenuNode> ToolPanelButtons();
// The context menu of a board object (main_window_popups.cpp).
std::span<const commonui::TMenuNode> ContextMenuTree(TContextMenu kind);

// Adds the buttons of `ids` to the tool bar, raised as the panels' tools are.
void AddCommandButtons(commonui::TCommandSet& set, QToolBar* bar,
                       std::span<const commonui::TMenuNode> ids);

}  // namespace layout
