/*
 * Hands the pattern editor's window type, texts and name to the shared start-up code of the
 * library editors.
 */
#include "patterns/shell/startup.h"

#include "common/libedit/ui/startup.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/texts.h"

namespace patterns {

void StartMainWindow(TForm1& form1, const std::filesystem::path& commandLineFile) {
  // The callback holds form1 by reference, so the window must outlive it.
  libedit::StartLibraryEditor(form1, form1.Program().Lang, LanguageProgram(),
                              [&form1](std::string_view w) { return form1.DialogWindow(w); },
                              commandLineFile);
}

int RunPadrenn(int argc, char** argv) {
  return libedit::RunLibraryEditor<TForm1>(argc, argv, kProgramName);
}

}  // namespace patterns
