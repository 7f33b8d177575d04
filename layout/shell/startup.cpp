#include "layout/shell/startup.h"

#include <QGuiApplication>
#include <QPointer>
#include <QString>

#include <optional>

#include "common/edit/text_entry.h"
#include "common/hand_over_file.h"
#include "common/langtables.h"
#include "common/save_failure.h"
#include "common/ui/commands.h"
#include "common/ui/language_applier.h"
#include "layout/shell/main_window.h"
#include "layout/shell/sheet_host.h"
#include "layout/shell/splash.h"
#include "layout/shell/texts.h"
#include "platform/application.h"
#include "platform/data_folder.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "platform/window_rules.h"

namespace layout {

int RunLayoutProgram(int argc, char** argv) {
  platform::Application app(argc, argv);
  // Message boxes are captioned with the program's name, not the executable's.
  platform::SetProgramCaption(kProgramName);
  const std::filesystem::path folder = platform::Application::ProgramFolder();
  platform::Registry registry;

  TForm1 form1(folder, registry);
  app.SetResetHook([&form1] { form1.ResetAfterException(); });

  TForm15 splash(folder);
  splash.FormCreate();
  commonui::ShowMaximised(form1);
  StartMainWindow(form1, commonui::CommandLineFile(argc, argv));
  splash.Finish(form1);
  return app.Run();
}

void StartMainWindow(TForm1& form1, const std::optional<std::filesystem::path>& commandLineFile,
                     const std::filesystem::path& handOverBase) {
  LayoutProgram& p = form1.Program();
  const common::LangLoadResult language =
      common::LoadLanguage(p.Lang, LanguageProgram(), p.ProgramFolder, RunTimeFolderOf(p));
  // Qt's own dialogs and buttons speak the language of the texts.
  if (common::IsCyrillicLanguage(p.Lang)) {
    if (auto* app = dynamic_cast<platform::Application*>(QCoreApplication::instance()))
      app->InstallQtTranslations(QStringLiteral("ru"));
  }
  if (auto* app = dynamic_cast<platform::Application*>(QCoreApplication::instance())) {
    // From the first message box on, a logout keeps the settings and the work.
    app->SetEndOfSessionHook([form = QPointer<TForm1>(&form1)](bool ending) {
      return form ? form->EndSession(ending) : std::nullopt;
    });
    // A character no board file holds is refused where it is typed, named in these texts.
    app->SetRefusedCharacterText([lang = p.Lang](const std::string& c) {
      return common::RefusedCharacterText(lang, kSaveFailureMessages.badValue, c);
    });
  }
  edit::SetCharacterRefusal(platform::TellRefusedCharacter);
  // Settings that could not be read are told now that the texts are there.
  form1.ShowSettingsMessages();
  if (const std::string refused = common::LanguageRefusalText(language, p.Lang, kMsgLanguageRefused,
                                                              kMsgLanguageKeptAs);
      !refused.empty())
    platform::ShowMessage(refused);
  // Dialog windows are created here, before the texts are applied.
  form1.CreateSheetWindows();

  // TForm45's creation: the texts onto every window that exists.
  commonui::ApplyLanguage(p.Lang, LanguageProgram(), [&form1](std::string_view w) -> QWidget* {
    return w == "TForm1" ? &form1 : nullptr;
  });
  form1.Commands().ApplyLanguage(p.Lang);
  ApplySheetWindowTexts(form1.Sheets()->Windows, p.Lang);
  // The board's layer names come from the texts, which are loaded only now.
  ResetToEmptyBoard(p);
  // A hand-over file refused stays: the design in it is on the disk nowhere else, and the user
  // was told its name.
  if (form1.ApplySettings(commandLineFile))
    common::RemoveReadHandOverFile(
        *commandLineFile, handOverBase.empty() ? platform::UserRunTimeLocation() : handOverBase);
  form1.FinishStartup();
}

}  // namespace layout
