/*
 * Starts the shared library program with this editor's texts and caption.
 */
#include "symbols/shell/program_state.h"

#include "symbols/shell/texts.h"

namespace symbols {

SymbrantProgram::SymbrantProgram() : TLibraryProgram(LanguageProgram(), kMsgEditorCaption) {}

}  // namespace symbols
