#pragma once
#include <string>

#include "common/libedit/ui/pcad_import_command.h"
#include "patterns/shell/program_state.h"

namespace patterns {

class TForm1;

using libedit::PcadImportCommandUi;

// Message 20 + " (*.lia)|*.lia".
std::string PcadImportFilter(const PadrennProgram& p);

// libedit::PcadImportCommand with the patterns of the file: a read file becomes the library,
// row 0 selected and undo restarted.
bool PcadImportCommand(PadrennProgram& p, libedit::LibraryDocument& files,
                       const libedit::LibraryFileUi& ui, const PcadImportCommandUi& importUi);

// The menu item's handler: the window's modifiers decide the append mode.
void PCADASCIIlia1Click(TForm1& form);

}  // namespace patterns
