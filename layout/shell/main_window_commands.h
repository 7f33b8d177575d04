#pragma once
// The main window's main menu as a tree of its command ids; the commands themselves are the
// window's table (TForm1::CommandTable).
#include <span>

#include "common/ui/commands.h"

namespace layout {

// File, Edit, View, Objects, Library, Trace, Layer, Programs and Help.
std::span<const commonui::TMenuNode> MainMenuTree();

}  // namespace layout
