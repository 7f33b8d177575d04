#include "patterns/shell/startup.h"

#include "common/libedit/ui/startup.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/texts.h"

namespace patterns {

void StartMainWindow(TForm1& form1, const std::filesystem::path& commandLineFile) {
  libedit::ApplyEditorTexts(form1, form1.Frame(), form1.Program().Lang, LanguageProgram(),
                            [&form1](std::string_view w) { return form1.DialogWindow(w); });
  // The caption of the texts is the designed one; the library's caption is the program's own.
  form1.LibraryChanged();
  form1.FinishStartup();
  form1.FormShow(commandLineFile);
}

int RunPadrenn(int argc, char** argv) {
  platform::Application app(argc, argv);
  platform::SetProgramCaption(kProgramName);
  platform::Registry registry;
  platform::DesktopProcessStarter starter;
  TForm1 form1(platform::Application::ProgramFolder(), registry, starter);
  app.SetResetHook([&form1] { form1.Program().View.RedrawNeeded = true; });
  libedit::ShowMainWindow(form1);
  StartMainWindow(form1, libedit::CommandLineFile(argc, argv));
  return app.exec();
}

}  // namespace patterns
