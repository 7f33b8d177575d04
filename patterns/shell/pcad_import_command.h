#pragma once
#include <functional>
#include <string>

#include "common/libedit/ui/file_commands.h"
#include "patterns/shell/program_state.h"

namespace patterns {

class TForm1;

// What the import command needs of the window besides the file dialogs.
struct PcadImportCommandUi {
  bool append = false;  // the window's modifier flag (Shift or Ctrl held), not read here
  std::function<void(const std::string& caption)> setCaption;  // progress
};

// Message 20 + " (*.lia)|*.lia".
std::string PcadImportFilter(const PadrennProgram& p);

// PCADASCIIlia1Click on the program state: unless appending, the ask-to-save step; the open
// dialog; the import into a scratch library. A read file becomes the library without a file
// name, unsaved, row 0 selected and undo restarted; a refused file is named with its line and
// fault and changes nothing. True when a file was imported.
bool PcadImportCommand(PadrennProgram& p, libedit::LibraryDocument& files,
                       const libedit::LibraryFileUi& ui, const PcadImportCommandUi& importUi);

// The menu item's handler: the window's modifiers decide the append mode.
void PCADASCIIlia1Click(TForm1& form);

}  // namespace patterns
