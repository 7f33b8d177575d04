#pragma once
// The main window's main menu and command buttons as trees of their command ids; the commands
// themselves are the window's table (TForm1::CommandTable).
#include <span>

#include "common/ui/commands.h"

class QToolBar;

namespace layout {

// File, Edit, View, Objects, Library, Trace, Layer, Programs and Help.
std::span<const commonui::TMenuNode> MainMenuTree();
// The command buttons of the standard tool bar before its zoom and grid boxes ("-" a
// separator), and those of the routing panel after its tools.
std::span<const commonui::TMenuNode> FileButtons();
std::span<const commonui::TMenuNode> RoutingButtons();

// Adds the buttons of `ids` to the tool bar, raised as the panels' tools are.
void AddCommandButtons(commonui::TCommandSet& set, QToolBar* bar,
                       std::span<const commonui::TMenuNode> ids);

}  // namespace layout
