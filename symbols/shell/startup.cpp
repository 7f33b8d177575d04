#include "symbols/shell/startup.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include "common/langtables.h"
#include "common/ui/language_applier.h"
#include "common/ui/small_dialogs.h"
#include "platform/application.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/texts.h"

namespace symbols {

void StartMainWindow(TForm1& form1, const std::filesystem::path& commandLineFile) {
  SymbrantProgram& p = form1.Program();
  if (common::IsCyrillicLanguage(p.Lang)) {
    if (auto* app = dynamic_cast<platform::Application*>(QCoreApplication::instance()))
      app->InstallQtTranslations(QStringLiteral("ru"));
  }
  libedit::TEditorFrame& frame = form1.Frame();
  commonui::ApplyLanguage(p.Lang, LanguageProgram(), [&](std::string_view w) -> QWidget* {
    if (w == "TForm1") return &form1;
    if (w == "TForm38") return frame.Form38.get();
    if (w == "TForm43") return frame.Form43.get();
    if (QWidget* window = form1.PinWindows().Window(w)) return window;
    if (QWidget* window = form1.ShapeWindows().Window(w)) return window;
    if (w == "TForm14") return form1.InsertWindow().Window();
    return nullptr;
  });
  // The caption of the texts is the designed one; the library's caption is the program's own.
  form1.LibraryChanged();
  form1.FinishStartup();
  form1.FormShow(commandLineFile);
}

int RunSymbrant(int argc, char** argv) {
  platform::Application app(argc, argv);
  QGuiApplication::setApplicationDisplayName(QString::fromUtf8(kProgramName));
  const std::filesystem::path folder = platform::Application::ProgramFolder();
  platform::Registry registry;
  platform::DesktopProcessStarter starter;
  TForm1 form1(folder, registry, starter);
  app.SetResetHook([&form1] { form1.Program().View.RedrawNeeded = true; });
  std::filesystem::path file;
  if (argc > 1) file = std::filesystem::path(QString::fromLocal8Bit(argv[1]).toStdString());
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    form1.setGeometry(screen->availableGeometry());
  form1.showMaximized();
  StartMainWindow(form1, file);
  return app.exec();
}

}  // namespace symbols
