#include "layout/shell/startup.h"

#include <QString>

#include <optional>

#include "common/ui/language_applier.h"
#include "layout/shell/main_window.h"
#include "layout/shell/splash.h"
#include "layout/shell/texts.h"
#include "platform/application.h"
#include "platform/registry.h"

namespace layout {

int RunLayoutProgram(int argc, char** argv) {
  platform::Application app(argc, argv);
  const std::filesystem::path folder = platform::Application::ProgramFolder();
  platform::Registry registry;

  TForm1 form1(folder, registry);
  LayoutProgram& p = form1.Program();
  app.SetResetHook([&form1] { form1.ResetAfterException(); });

  TForm15 splash(folder);
  splash.FormCreate();

  LoadLanguage(p.Lang, folder);
  // Dialog windows are created here as they are built, before the texts are applied.

  // TForm45's creation: the texts onto every window that exists.
  commonui::ApplyLanguage(p.Lang, LayoutLangProgram(), [&form1](std::string_view w) -> QWidget* {
    return w == "TForm1" ? &form1 : nullptr;
  });

  std::optional<std::filesystem::path> file;
  if (argc > 1) file = std::filesystem::path(QString::fromLocal8Bit(argv[1]).toStdString());
  // The board's layer names come from the texts, which are loaded only now.
  ResetToEmptyBoard(p);
  form1.ApplySettings(file);
  form1.showMaximized();
  splash.close();
  form1.FinishStartup();
  return app.exec();
}

}  // namespace layout
