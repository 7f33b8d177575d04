#pragma once
#include <functional>
#include <string>

#include "common/libedit/ui/file_commands.h"
#include "symbols/shell/program_state.h"

namespace platform {
class Canvas;
}

namespace symbols {

class TForm1;

// What the import command needs of the window besides the file dialogs.
struct PcadImportCommandUi {
  bool append = false;  // the window's modifier flag (Shift or Ctrl held), not read here
  platform::Canvas* canvas = nullptr;  // the main view, on which texts refit their size
  double scale = 1.0;
  std::function<void(const std::string& caption)> setCaption;  // progress
};

// Message 30 + " (*.lia)|*.lia".
std::string PcadImportFilter(const SymbrantProgram& p);

// PCADASCIIlia1Click on the program state: unless appending, the ask-to-save step; the open
// dialog; the import into a scratch library. A read file becomes the library without a file
// name, unsaved, row 0 selected and undo restarted, and missing patterns are named; a refused
// file is named with its line and fault and changes nothing (caption included). True when a file
// was imported.
bool PcadImportCommand(SymbrantProgram& p, const libedit::LibraryFileUi& ui,
                       const PcadImportCommandUi& importUi);

// The menu item's handler: the window's modifiers decide the append mode.
void PCADASCIIlia1Click(TForm1& form);

}  // namespace symbols
