// The schematic program's apply table: the checks every program's texts pass, and the copy
// rules that repeat texts in menu items without a record of their own.
// Before Qt's headers: the model's arrays name a variable `slots`.
#include "rozararez/shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>

#include "common/ui/commands.h"
#include "common/ui/language_applier.h"
#include "platform/registry.h"
#include "rozararez/shell/program_state.h"
#include "rozararez/shell/texts.h"
#include "tests/support/language_program_test.h"
#include "tests/support/qt_environment.h"
#include "tests/rozararez/shell/started_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_texts.h"

namespace {

const auto* const kLanguageApplyEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

// The ids and records of the main window's command table, read from a window made once.
const std::vector<commonui::TCommand>& RozararezCommandRows() {
  static const std::vector<commonui::TCommand> rows = [] {
    vqtest::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Data");
    platform::Registry registry(folder.Path() / "settings.ini");
    rozararez::RozararezProgram program;
    rozararez::UseProgramFolders(program, folder.Path());
    program.Lang = common::BuiltInLanguage(rozararez::LanguageProgram());
    rozararez::TForm1 form(program, registry);
    std::vector<commonui::TCommand> table;
    for (const commonui::TCommand& c : form.Commands()->Table())
      table.push_back({.id = c.id, .text = c.text, .lang = c.lang});
    return table;
  }();
  return rows;
}

struct Rozararez {
  static constexpr const char* kFileName = "rozararez.lng";
  static std::vector<int> Records() {
    return {156, 2, 6, 36, 5, 10, 2, 13, 16, 37, 12, 2, 4, 11, 8, 7,
            5,   14, 10, 34, 7, 15, 12, 0, 21, 4, 4, 28, 7, 11, 16, 7, 4, 3};
  }
  static constexpr int kMessages = rozararez::kLangMessageCount;
  static constexpr int kAboutForm = rozararez::kLangAboutWindow;
  static constexpr int kNewHintRecord = 1;
  static const common::TLanguage& BuiltIn() {
    return common::BuiltInLanguage(rozararez::LanguageProgram());
  }
  static const common::LangProgram& Program() { return rozararez::LanguageProgram(); }
  static common::LangLoadResult Load(common::TLanguage& lang, const std::filesystem::path& folder) {
    return common::LoadLanguage(lang, rozararez::LanguageProgram(), folder);
  }
  static std::vector<commonui::TCommand> CommandRecords() { return RozararezCommandRows(); }
};

}  // namespace

namespace vqtest {
INSTANTIATE_TYPED_TEST_SUITE_P(Rozararez, LanguageProgramTest, ::Rozararez);
}  // namespace vqtest

namespace {

TEST(RozararezLanguageApply, MenuItemsRepeatTheHintsAndCaptionsTheirSourcesWereJustGiven) {
  common::TLanguage lang = common::BuiltInLanguage(rozararez::LanguageProgram());
  lang.LangForms[0][24].Hint = "Wire";   // SBWire
  lang.LangForms[0][12].Hint = "Zoom";   // CBScale, and the Scale menu
  lang.LangForms[0][47].Text = "Cut";    // N_Cut
  lang.LangForms[0][125].Text = "Split"; // NN_CreateLine
  QMainWindow w;
  // The menus' items, the context menus' too, and the tool buttons are commands.
  auto* commands = new commonui::TCommandSet(&w, RozararezCommandRows());
  QAction* nWire = commands->Action("N_Wire");
  QAction* nScale = commands->Action("N_Scale");
  QAction* nCut = commands->Action("N_Cut");
  QAction* ptCut = commands->Action("PTCut");
  QAction* neCut = commands->Action("NE_Cut");
  QAction* nnSplit = commands->Action("NN_CreateLine");
  QAction* nbSplit = commands->Action("NB_CreateLine");
  QToolButton* sbWire = commands->Button("SBWire", &w);
  auto* cbScale = new QLabel(&w);
  cbScale->setObjectName("CBScale");

  commonui::ApplyLanguage(lang, rozararez::LanguageProgram(),
                          [&](std::string_view window) -> QWidget* {
                            return window == "TForm1" ? &w : nullptr;
                          });
  commands->ApplyLanguage(lang);
  EXPECT_EQ(sbWire->toolTip(), "Wire");
  EXPECT_EQ(nWire->text(), "Wire");
  EXPECT_EQ(cbScale->toolTip(), "Zoom");
  EXPECT_EQ(nScale->text(), "Zoom");
  EXPECT_EQ(nCut->text(), "Cut");
  EXPECT_EQ(ptCut->text(), "Cut");
  EXPECT_EQ(neCut->text(), "Cut");
  EXPECT_EQ(nnSplit->text(), "Split");
  EXPECT_EQ(nbSplit->text(), "Split");
  EXPECT_EQ(w.windowTitle(), "Схемотехника");
}

TEST(RozararezLanguageApply, ComponentPropertiesRepeatTheirTwoLabels) {
  const common::TLanguage& b = common::BuiltInLanguage(rozararez::LanguageProgram());
  const auto texts = common::ResolveLanguageForm(b, rozararez::LanguageProgram(), 9);
  auto textOf = [&](std::string_view control) {
    std::string last;
    for (const auto& a : texts)
      if (a.control == control && a.target == common::LangTarget::Text) last = a.text;
    return last;
  };
  ASSERT_FALSE(textOf("StaticText21").empty());
  EXPECT_EQ(textOf("StaticText24"), textOf("StaticText21"));
  EXPECT_EQ(textOf("StaticText25"), textOf("StaticText22"));
  // The about window is never touched, whatever its table holds.
  EXPECT_TRUE(common::ResolveLanguageForm(b, rozararez::LanguageProgram(),
                                          rozararez::kLangAboutWindow)
                  .empty());
}

}  // namespace

namespace rozararez::test {
namespace {

// A translated language file reaches the small windows the menus make when they run: the label
// font, the grid steps, a grid step of one's own, the array paste and the library wizard's folder
// chooser.
class TranslatedWindows : public StartedProgram {};

TEST_F(TranslatedWindows, TheSmallWindowsTakeTheTextsOfTheFile) {
  const common::LangProgram& texts = LanguageProgram();
  common::WriteLanguageFile(vqtest::MarkedLanguage(common::BuiltInLanguage(texts)),
                            common::LanguageFilePath(texts, folder_.Path()));
  Start();
  struct Case {
    const char* command;
    const char* inner = nullptr;  // a button of the window that opens another window
    std::set<QString> spare = {};  // controls whose text is a sign, in every language
  };
  const Case cases[] = {{"N_TextFont"},
                        {"N_ChangeGrid"},
                        {"NG_Other"},
                        {"N_CLibraries", "Button1", {"Button1", "Move1", "Load1", "Del"}}};
  for (const Case& c : cases) {
    QAction* a = Item(c.command);
    ASSERT_NE(a, nullptr) << c.command;
    const vqtest::OpenedWindow o = vqtest::LookAtWindow([a] { a->trigger(); }, c.inner, c.spare);
    EXPECT_TRUE(o.opened) << c.command << " opened no window";
    EXPECT_EQ(o.untranslated, "") << c.command;
    EXPECT_EQ(o.inner, "") << c.command << " > " << (c.inner ? c.inner : "");
  }
}

}  // namespace
}  // namespace rozararez::test
