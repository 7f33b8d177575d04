#pragma once
#include <string>

#include "common/libedit/ui/pcad_import_command.h"
#include "symbols/shell/program_state.h"

namespace platform {
class Canvas;
}

namespace symbols {

class TForm1;

// The shared command's window side, with the main view on which imported texts refit their size.
struct PcadImportCommandUi : libedit::PcadImportCommandUi {
  platform::Canvas* canvas = nullptr;  // the main view, on which texts refit their size
  double scale = 1.0;
};

// Message 30 + " (*.lia)|*.lia".
std::string PcadImportFilter(const SymbrantProgram& p);

// libedit::PcadImportCommand with the components of the file: a read file becomes the library,
// row 0 selected and undo restarted, and missing patterns are named.
bool PcadImportCommand(SymbrantProgram& p, const libedit::LibraryFileUi& ui,
                       const PcadImportCommandUi& importUi);

// The menu item's handler: the window's modifiers decide the append mode.
void PCADASCIIlia1Click(TForm1& form);

}  // namespace symbols
