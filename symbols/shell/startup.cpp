#include "symbols/shell/startup.h"

#include "common/libedit/ui/startup.h"
#include "common/ui/name_comment_dialog.h"
#include "common/ui/search_window.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "symbols/shell/insert_window.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/pin_windows.h"
#include "symbols/shell/shape_windows.h"
#include "symbols/shell/texts.h"

namespace symbols {

void StartMainWindow(TForm1& form1, const std::filesystem::path& commandLineFile) {
  libedit::ApplyEditorTexts(form1, form1.Frame(), form1.Program().Lang, LanguageProgram(),
                            [&form1](std::string_view w) -> QWidget* {
                              if (QWidget* window = form1.PinWindows().Window(w)) return window;
                              if (QWidget* window = form1.ShapeWindows().Window(w)) return window;
                              if (w == "TForm14") return form1.InsertWindow().Window();
                              if (w == "TForm11") return form1.AttachWindow().Window();
                              if (w == "TSearchForm") return form1.SearchWindow();
                              if (w == "TSearch_1Form") return form1.SearchNameWindow();
                              return nullptr;
                            });
  // The caption of the texts is the designed one; the library's caption is the program's own.
  form1.LibraryChanged();
  form1.FinishStartup();
  form1.FormShow(commandLineFile);
}

int RunSymbrant(int argc, char** argv) {
  platform::Application app(argc, argv);
  platform::SetProgramCaption(kProgramName);
  const std::filesystem::path folder = platform::Application::ProgramFolder();
  platform::Registry registry;
  platform::DesktopProcessStarter starter;
  TForm1 form1(folder, registry, starter);
  app.SetResetHook([&form1] { form1.Program().View.RedrawNeeded = true; });
  libedit::ShowMainWindow(form1);
  StartMainWindow(form1, libedit::CommandLineFile(argc, argv));
  return app.exec();
}

}  // namespace symbols
