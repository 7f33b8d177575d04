/*
 * Ties the component editor to the start-up shared by the library editors: one function runs the
 * program around TForm1, the other passes on its language, the command-line file and a lookup from
 * language table name to window.
 */
#include "symbols/shell/startup.h"

#include "common/libedit/ui/startup.h"
#include "common/ui/name_comment_dialog.h"
#include "common/ui/search_window.h"
#include "symbols/shell/insert_window.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/pin_windows.h"
#include "symbols/shell/shape_windows.h"
#include "symbols/shell/texts.h"

namespace symbols {

void StartMainWindow(TForm1& form1, const std::filesystem::path& commandLineFile) {
  // The lookup holds form1 by reference, so form1 must outlive every call made to it.
  libedit::StartLibraryEditor(form1, form1.Program().Lang, LanguageProgram(),
                              [&form1](std::string_view w) -> QWidget* {
                                // Null here means the name belongs to another group, and the
                                // search goes on: "TForm6" is answered by the shape windows.
                                if (QWidget* window = form1.PinWindows().Window(w)) return window;
                                if (QWidget* window = form1.ShapeWindows().Window(w)) return window;
                                if (w == "TForm14") return form1.InsertWindow().Window();
                                if (w == "TForm11") return form1.AttachWindow().Window();
                                if (w == "TSearchForm") return form1.SearchWindow();
                                if (w == "TSearch_1Form") return form1.SearchNameWindow();
                                // A name that no branch matches yields null, not an error.
                                return nullptr;
                              },
                              commandLineFile);
}

int RunSymbrant(int argc, char** argv) {
  return libedit::RunLibraryEditor<TForm1>(argc, argv, kProgramName);
}

}  // namespace symbols
