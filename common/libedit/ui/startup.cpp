/*
 * Brings a library editor's main window up: texts go to the windows first, then the command
 * labels, and only then does the window finish its startup and receive the command line's file.
 */
#include "common/libedit/ui/startup.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>

#include "common/libedit/ui/editor_frame.h"
#include "common/libedit/ui/library_window.h"
#include "common/ui/language_applier.h"
#include "common/ui/small_dialogs.h"
#include "common/ui/splash.h"
#include "platform/application.h"

namespace libedit {

void ApplyEditorTexts(QWidget& form1, TEditorFrame& frame, const common::TLanguage& lang,
                      const common::LangProgram& texts,
                      const std::function<QWidget*(std::string_view)>& window) {
  // Qt's own translations are installed through the platform's application object; with another
  // application class the cast yields null and this step is skipped.
  if (common::IsCyrillicLanguage(lang)) {
    if (auto* app = dynamic_cast<platform::Application*>(QCoreApplication::instance()))
      app->InstallQtTranslations(QStringLiteral("ru"));
  }
  // Names are tried against the main window and the two shared dialogs before the program's
  // `window`. That function may be empty, and calling an empty std::function throws, hence the
  // test.
  commonui::ApplyLanguage(lang, texts, [&](std::string_view w) -> QWidget* {
    if (w == "TForm1") return &form1;
    if (w == "TForm38") return frame.Form38.get();
    if (w == "TForm43") return frame.Form43.get();
    return window ? window(w) : nullptr;
  });
}

std::filesystem::path CommandLineFile(int argc, char** argv) {
  return commonui::CommandLineFile(argc, argv).value_or(std::filesystem::path());
}

void ShowMainWindow(QWidget& form1) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    form1.setGeometry(screen->availableGeometry());
  form1.showMaximized();
}

// FormShow comes last, so the file is handed over to a window whose texts are set and whose
// startup has finished.
void StartLibraryEditor(TLibraryEditorWindow& form1, const common::TLanguage& lang,
                        const common::LangProgram& texts,
                        const std::function<QWidget*(std::string_view)>& window,
                        const std::filesystem::path& commandLineFile) {
  ApplyEditorTexts(form1, form1.Frame(), lang, texts, window);
  form1.Commands().ApplyLanguage(lang);
  form1.FinishStartup();
  form1.FormShow(commandLineFile);
}

}  // namespace libedit
