#include "rozararez/shell/library_wizard.h"

#include <QPushButton>
#include <QShowEvent>

#include <exception>
#include <system_error>

#include "common/ui/language_applier.h"
#include "common/ui/small_dialogs.h"
#include "platform/dialogs.h"
#include "rozararez/shell/library_panel.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/program_state.h"
#include "rozararez/shell/texts.h"

namespace rozararez {
namespace {

constexpr int kLangLibraryWizard = 7;
constexpr int kMsgAlreadyKnown = 17;     // "Такая библиотека уже известна!"
constexpr int kMsgDeleteExisting = 18;   // "Одна или несколько удаляемых ссылок ..."
constexpr int kMsgMissingLibrary = 19;   // "N/A (Файл библиотеки отсутствует)"

}  // namespace

TForm2::TForm2(RozararezProgram& program, TForm1& form1, QWidget* parent)
    : commonui::TLibraryWizard(common::LibraryKind::Component,
                               {program.Settings.ConnectedLibraries,
                                program.Settings.KnownLibraries, program.Settings.LibraryFolder,
                                program.Settings.LibraryListMode},
                               parent),
      program_(program),
      form1_(form1) {
  setObjectName("TForm2");
  setWindowTitle(QString::fromUtf8("Мастер подключения библиотек"));
  commonui::ApplyLanguageForm(this, program.Lang, LanguageProgram(), kLangLibraryWizard);
  for (QPushButton* b : {Button1, Load1}) b->setText("...");
  Move1->setText("<<");
  Del->setText("Del");
  Texts = {program.Message(kMsgBadLibrary), program.Message(kMsgMissingLibrary),
           program.Message(kMsgAlreadyKnown), program.Message(kMsgDeleteExisting)};
  // The wizard's own folders exist from the start, so that the automatic mode has a place to
  // look; an existing folder is no error.
  std::error_code ec;
  for (const char* sub : {"Lib", "Data", "Projects"})
    std::filesystem::create_directories(program.ProgramFolder / sub, ec);
  Reconnect = [this] {
    RozararezSettings& s = program_.Settings;
    ConnectComponentLibraries(form1_.LibraryPanel(), s.ConnectedLibraries, s.KnownLibraries,
                              common::ResolveLibraryFolder(program_.ProgramFolder, s.LibraryFolder),
                              s.LibraryListMode);
    form1_.LibraryButtons()->Show(form1_.LibraryPanel(), s.ConnectedLibraries.size());
  };
  Closing = [this] { FormClose(); };
  // The folder chooser is made at each use and takes the window texts then.
  ChooseDirectory = [this](const std::string& start) -> std::optional<std::string> {
    commonui::TDirForm chooser(this);
    commonui::ApplyLanguageForm(&chooser, program_.Lang, LanguageProgram(), kLangDirectory);
    return chooser.ChooseDirectory(start).string();  // the start folder when cancelled
  };
  adjustSize();
}

void TForm2::FormShow() {
  FillLibraryLists();
  LibDialogShown = true;
}

void TForm2::showEvent(QShowEvent* event) {
  commonui::TLibraryWizard::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TForm2::FormClose() {
  if (!LibDialogShown) return;
  StoreTypedFolder();
  try {
    TComponentPanel& panel = form1_.LibraryPanel();
    form1_.ComponentColumn()->DrawGrid1->SetRowHeight(panel.SelectedComponentRow,
                                                     kComponentRowHeight);
    // Connecting, reading the first library, the buttons and row 0 chosen: what start-up does.
    form1_.ApplyLibrarySettings();
  } catch (const std::exception& e) {
    // The lists keep what was done so far; the user learns that the panel was not rebuilt.
    LibDialogShown = false;
    platform::ShowMessage(e.what());
  }
}

void ShowLibraryWizard(TForm1& form1) {
  TForm2 wizard(form1.Program(), form1, &form1);
  wizard.exec();
}

}  // namespace rozararez
