#pragma once
#include <vector>

#include "common/langtables.h"

namespace layout {

// The main window's table (position 0): records 0 to 42 the tool-bar hints in tool-bar order,
// 43 to 177 the main-menu captions menu by menu, 178 to 220 the context-menu items that have no
// twin in the main menu (216: the copper pour's menu item and button), 221 to 231 the later
// additions. Record indices are fixed: files written earlier are read back by them.
inline constexpr int kMainWindowRecords = 232;

// The built-in texts of every record of the table.
std::vector<common::LangDefault> MainWindowDefaults();
// Which control takes which record, in the order they are put in. The menus' and context menus'
// items and the tool buttons are commands: their rows in the window's command table carry their
// records.
std::vector<common::LangApply> MainWindowApply();

}  // namespace layout
