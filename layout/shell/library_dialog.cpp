#include "layout/shell/library_dialog.h"

#include <system_error>

#include "common/langtables.h"
#include "common/ui/language_applier.h"
#include "common/ui/small_dialogs.h"
#include "layout/shell/texts.h"
#include "layout/shell/program_state.h"
#include "platform/qt_helpers.h"

namespace layout {
namespace fs = std::filesystem;

namespace {

constexpr int kLangForm2 = 6;
constexpr int kMsgMissingFile = 16;    // "N/A (Файл библиотеки отсутствует)"
constexpr int kMsgAlreadyKnown = 19;   // "Такая библиотека уже известна"
constexpr int kMsgDeleteExisting = 20; // "Одна или несколько удаляемых ссылок ..."

using platform::qt::Q;

}  // namespace

TForm2::TForm2(LayoutSettings& settings, TLibraryPanelWidget& panel,
               const common::TLanguage& lang, QWidget* parent)
    : commonui::TLibraryWizard(common::LibraryKind::Pattern,
                               {settings.ConnectedLibraries, settings.KnownLibraries,
                                settings.LibraryFolder, settings.ManualLibraryList},
                               parent),
      settings_(settings),
      panel_(panel) {
  setObjectName("Form2");
  // The built-in or translated texts of the window, in the order of its table.
  const auto& texts = lang.LangForms.size() > kLangForm2 ? lang.LangForms[kLangForm2]
                                                         : common::TFormLang{};
  auto text = [&texts](std::size_t record) -> const common::TLangRec* {
    return record < texts.size() ? &texts[record] : nullptr;
  };
  if (const auto* r = text(0)) setWindowTitle(Q(r->Text));
  if (const auto* r = text(1)) GroupBox1->setTitle(Q(r->Text));
  if (const auto* r = text(2)) CheckBox1->setText(Q(r->Text));
  const std::pair<std::size_t, QPushButton*> buttons[] = {{3, Button1}, {4, Move1}, {5, Load1},
                                                          {6, Up},      {7, Down},  {8, Del},
                                                          {10, AddALib}, {11, DelLib},
                                                          {12, B_Close}};
  for (const auto& [record, b] : buttons)
    if (const auto* r = text(record)) {
      b->setText(Q(r->Text));
      b->setToolTip(Q(r->Hint));
    }
  if (const auto* r = text(9)) GroupBox2->setTitle(Q(r->Text));
  Texts = {common::LangMessage(lang, kMsgBadFormat), common::LangMessage(lang, kMsgMissingFile),
           common::LangMessage(lang, kMsgAlreadyKnown),
           common::LangMessage(lang, kMsgDeleteExisting)};
  // The folder chooser is made at each use and takes the window texts then.
  ChooseDirectory = [this, language = &lang](const std::string& start) -> std::optional<std::string> {
    commonui::TDirForm chooser(this);
    commonui::ApplyLanguageForm(&chooser, *language, LanguageProgram(), kLangDirectory);
    return chooser.ChooseDirectory(start).string();  // the start folder when cancelled
  };
  Reconnect = [this] {
    ConnectLibraries(panel_.Model, settings_.ConnectedLibraries, settings_.KnownLibraries,
                     ResolveLibraryFolder(settings_.ProgramFolder, settings_.LibraryFolder),
                     settings_.ManualLibraryList);
  };

  // The program's own library folder exists from the start, so that the automatic mode has a
  // place to look; a folder the user only typed is not made for him.
  std::error_code ec;
  fs::create_directory(settings_.ProgramFolder / "Lib", ec);
}

void TForm2::FormClose(int /*result*/) {
  StoreTypedFolder();
  TPatternGrid& grid = *panel_.DrawGrid1;
  grid.SetRowHeight(grid.SelectedRow(), kPatternRowHeight);
  panel_.StartUp();
  panel_.SelectRow(panel_.Model.CurrentLibrary.selected);
  if (grid.OnSelectCell) grid.OnSelectCell(panel_.Model.CurrentLibrary.selected);
}

}  // namespace layout
