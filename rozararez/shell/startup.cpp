#include "rozararez/shell/startup.h"

#include <QDialog>

#include "rozararez/shell/main_window.h"

#include <QGuiApplication>
#include <QPointer>
#include <QString>

#include "common/edit/text_entry.h"
#include "common/langtables.h"
#include "common/save_failure.h"
#include "common/ui/commands.h"
#include "platform/window_rules.h"
#include "common/ui/language_applier.h"
#include "common/ui/splash.h"
#include "platform/application.h"
#include "platform/data_folder.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "rozararez/shell/texts.h"

namespace rozararez {

int RunRozararezProgram(int argc, char** argv) {
  platform::Application app(argc, argv);
  // Message boxes are captioned with the program's name, not the executable's; the window
  // titles stay exactly the captions the program sets.
  platform::SetProgramCaption("Rozararez");
  const std::filesystem::path folder = platform::Application::ProgramFolder();
  platform::Registry registry;

  RozararezProgram program;
  // An installed copy that its users may not write keeps their run-time files in their own
  // folder; this copy's recovery file is claimed there at once.
  UseProgramFolders(program, folder, platform::RunTimeFolder(folder));
  // Until the language file is read, the built-in texts name the first sheet and the caption.
  program.Lang = common::BuiltInLanguage(LanguageProgram());
  TForm1 form1(program, registry);
  app.SetResetHook([&form1] { form1.ResetAfterException(); });

  commonui::SplashWindow splash(folder / "Data" / "rozsplash.jpg", QStringLiteral("Rozararez"));
  splash.setObjectName("TForm11");
  splash.FormCreate();
  commonui::ShowMaximised(form1);
  StartMainWindow(form1, registry, commonui::CommandLineFile(argc, argv));
  splash.Finish(form1);
  return app.Run();
}

void StartMainWindow(TForm1& form1, platform::Registry& registry,
                     const std::optional<std::filesystem::path>& commandLineFile) {
  RozararezProgram& p = form1.Program();
  const common::LangLoadResult language = common::LoadLanguage(
      p.Lang, LanguageProgram(), p.ProgramFolder, RunTimeFolderOf(p.Document));
  // Qt's own dialogs and buttons speak the language of the texts.
  if (common::IsCyrillicLanguage(p.Lang)) {
    if (auto* app = dynamic_cast<platform::Application*>(QCoreApplication::instance()))
      app->InstallQtTranslations(QStringLiteral("ru"));
  }

  // Boxes are captioned with the program's name in the language of the texts.
  platform::SetProgramCaption(p.Message(kMsgProgramName));

  // TReg_Form's creation: the first snapshot was taken before the texts were read, so its sheet
  // takes its name now; then the settings, the first sheet's page among them.
  SchemDocument& d = p.Document;
  if (!d.Model.SheetNames.empty()) d.Model.SheetNames[0] = FirstSheetName(p);
  const SettingsLoadReport report = LoadSettings(p.Settings, d.Model.Pages, registry);
  // The page windows' creation: the settings keep only the title blocks' names, and the slots
  // are filled from the title-block library now, before the first drawing, save or undo step.
  form1.Sheets();
  ReplaceDocumentUndo(d);
  if (auto* app = dynamic_cast<platform::Application*>(QCoreApplication::instance())) {
    // From the first message box on, a logout keeps the settings and the work.
    app->SetEndOfSessionHook([form = QPointer<TForm1>(&form1)](bool ending) {
      return form ? form->EndSession(ending) : std::nullopt;
    });
    // A character no schematic or library file holds is refused where it is typed, named in these
    // texts.
    app->SetRefusedCharacterText([lang = p.Lang](const std::string& c) {
      return common::RefusedCharacterText(lang, kSaveFailureMessages.badValue, c);
    });
  }
  edit::SetCharacterRefusal(platform::TellRefusedCharacter);
  for (int message : report.messages) platform::ShowMessage(p.Message(message));
  if (const std::string refused = common::LanguageRefusalText(language, p.Lang, kMsgLanguageRefused,
                                                              kMsgLanguageKeptAs);
      !refused.empty())
    platform::ShowMessage(refused);

  // TForm27's creation: the texts onto every window that exists. The windows the main window
  // built with itself took the built-in texts then, before the language file was read: they
  // take the file's now. Those made later take them when they are made.
  commonui::ApplyLanguage(p.Lang, LanguageProgram(), [&form1](std::string_view w) -> QWidget* {
    if (w == "TForm1") return &form1;
    if (w.empty()) return nullptr;
    return form1.findChild<QDialog*>(QString::fromUtf8(w.data(), static_cast<qsizetype>(w.size())),
                                     Qt::FindDirectChildrenOnly);
  });
  // The menu items and tool buttons take theirs through their commands.
  form1.Commands()->ApplyLanguage(p.Lang);
  form1.SyncSheetTabs();
  form1.ApplySettings(commandLineFile);
  form1.FinishStartup();
}

}  // namespace rozararez
