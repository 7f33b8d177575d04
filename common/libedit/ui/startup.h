#pragma once
#include <filesystem>
#include <functional>
#include <string_view>

#include "common/langtables.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/registry.h"

class QWidget;

namespace libedit {

class TEditorFrame;
class TLibraryEditorWindow;

// The texts of a library editor applied to its main window and to the frame's shared dialogs;
// with a Cyrillic language Qt's own texts are Russian too. `window` finds the program's own
// other windows by their form names.
void ApplyEditorTexts(QWidget& form1, TEditorFrame& frame, const common::TLanguage& lang,
                      const common::LangProgram& texts,
                      const std::function<QWidget*(std::string_view)>& window = {});

// The command line's first argument as a file name; empty without one.
std::filesystem::path CommandLineFile(int argc, char** argv);

// The main window over the whole screen, maximized.
void ShowMainWindow(QWidget& form1);

// After the main window exists: the texts applied to every window (`window` finds the program's
// dialogs by their form names), the unit labels, the file of the command line (FormShow) and the
// drawing timer.
void StartLibraryEditor(TLibraryEditorWindow& form1, const common::TLanguage& lang,
                        const common::LangProgram& texts,
                        const std::function<QWidget*(std::string_view)>& window,
                        const std::filesystem::path& commandLineFile);

// The program block of a library editor: the main window `Form`, its texts (the program's
// StartMainWindow), the message loop until it closes.
template <class Form>
int RunLibraryEditor(int argc, char** argv, const char* programName) {
  platform::Application app(argc, argv);
  platform::SetProgramCaption(programName);
  platform::Registry registry;
  platform::DesktopProcessStarter starter;
  Form form1(platform::Application::ProgramFolder(), registry, starter);
  app.SetResetHook([&form1] { form1.Program().View.RedrawNeeded = true; });
  ShowMainWindow(form1);
  StartMainWindow(form1, CommandLineFile(argc, argv));
  return app.Run();
}

}  // namespace libedit
