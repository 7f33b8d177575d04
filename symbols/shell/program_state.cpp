#include "symbols/shell/program_state.h"

#include "symbols/shell/texts.h"

namespace symbols {

SymbrantProgram::SymbrantProgram() : TEditorProgram(LanguageProgram(), kMsgEditorCaption) {}

}  // namespace symbols
