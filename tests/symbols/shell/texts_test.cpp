/*
 * Checks the interface texts that the symbols program is built with, and how they reach its file,
 * menus, windows and messages. A description type hands the program's table, loader and command
 * rows to a shared typed suite, while the tests below it compare chosen texts directly. Each
 * direct test starts from the built-in language; where a text has to differ, the test alters its
 * own copy, so the shared built-in object stays as it was for the others. Positions in the tables
 * are written as plain numbers, so moving a record or message means updating the expectations here
 * too.
 */
#include "symbols/shell/texts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "common/ui/commands.h"
#include "common/ui/language_applier.h"

#include "tests/support/language_program_test.h"
#include "tests/support/save_failure_causes.h"

namespace {

using common::TLanguage;

struct Symbrant {
  static constexpr const char* kFileName = "symbrant.lng";
  // The position is the form number and the value its count of records. Form 0 has 145, so its
  // last record is 144, which the table further down reads; form 16 has 4, so record 3 is its
  // last.
  static std::vector<int> Records() {
    return {145, 2, 2, 11, 3, 2, 21, 14, 5, 10, 10, 5, 17, 2, 8, 17, 4, 3};
  }
  // Taken from the program's own constant, so it follows the message table, unlike the record
  // counts above, which are typed out and must be changed by hand.
  static constexpr int kMessages = symbols::kLangMessageCount;
  // Agrees with form 13 in the table below, whose record 0 reads "О программе".
  static constexpr int kAboutForm = 13;
  static constexpr int kNewHintRecord = 1;
  static const TLanguage& BuiltIn() { return common::BuiltInLanguage(symbols::LanguageProgram()); }
  static const common::LangProgram& Program() { return symbols::LanguageProgram(); }
  // Binds the program's table to the common loader, so the suite only has to supply the object to
  // fill and the folder to load from.
  static common::LangLoadResult Load(TLanguage& lang, const std::filesystem::path& folder) {
    return common::LoadLanguage(lang, symbols::LanguageProgram(), folder);
  }
  static std::vector<commonui::TCommand> CommandRecords() {
    return vqtest::CommandRows(symbols::CommandTexts());
  }
};

}  // namespace

namespace vqtest {
// The leading :: picks the description type from the unnamed namespace above, since this line
// stands inside vqtest, where the suite lives.
INSTANTIATE_TYPED_TEST_SUITE_P(Symbrant, LanguageProgramTest, ::Symbrant);
}  // namespace vqtest

namespace {

// Expected texts are typed here in UTF-8, but lengths and stored bytes are counted in CP1251,
// where a Cyrillic letter takes one byte instead of two.
std::string Cp(const std::string& utf8) { return common::Utf8ToCp1251(utf8); }

// Texts other windows and commands quote, compared as the file stores them.
TEST(SymbrantTexts, QuotedTextsAreTheBuiltInsByteForByte) {
  const TLanguage& b = common::BuiltInLanguage(symbols::LanguageProgram());
  // The language file belongs in the Data folder under the program's folder, not beside the
  // program itself.
  EXPECT_EQ(common::LanguageFilePath(symbols::LanguageProgram(), "/opt/vq"), std::filesystem::path("/opt/vq/Data/symbrant.lng"));
  struct Rec {
    int form, record;
    const char* text;
    const char* hint;
  };
  // Text and hint are both compared for each row, so an empty string here is an expectation too:
  // record 1 of form 0 must have a hint and no text.
  const Rec records[] = {
      {0, 0, "Редактор компонентов", ""},  // beside message 4's capital К
      {0, 1, "", "Новая библиотека"},
      {0, 28, "Произвольный", ""},  // the kind items
      {0, 29, "Прямоугольник", ""},
      {0, 30, "Микросхема", ""},
      {0, 42, "Нормальная", ""},  // the part-type items
      {0, 43, "Питание и земля", ""},
      {0, 79, "Шаг назад", ""},
      {0, 137, "", ""},
      {0, 144, "Поиск в библиотеках...", ""},
      {4, 1, "Удалить", "Удалить выбранные"},
      {12, 12, "Add", ""},
      {13, 0, "О программе", ""},
      {14, 0, "Вставка компонента", ""},
      {15, 14, "Открыть компонент", "Открыть выбранный компонент"},
      {16, 3, "OK", ""},
  };
  for (const Rec& r : records) {
    const common::TLangRec& rec = b.LangForms[r.form][r.record];
    EXPECT_EQ(Cp(rec.Text), Cp(r.text)) << r.form << "/" << r.record;
    EXPECT_EQ(Cp(rec.Hint), Cp(r.hint)) << r.form << "/" << r.record;
  }
  // "Cлой" starts with a Latin C, as the menu has always shown it.
  EXPECT_EQ(Cp(b.LangForms[0][114].Text), "\x43\xEB\xEE\xE9");

  // Messages 24 and 25 are two halves of one sentence: the first ends with an opening quote and
  // the second starts with the closing one, so a part name fits between them. Trimming either
  // would spoil the joined notice.
  const std::pair<int, const char*> messages[] = {
      {0, "Импорт"},
      {4, "Редактор Компонентов"},
      {11, "Невозможно создание группы секций типа \"Питание и земля\". Изменить тип секции?"},
      {20, "При создании принципиальной схемы будет подставляться метка и номер по счету из "
           "компонентов с такой же меткой. Например \"D23\" для 23 компонента с меткой \"D\". "
           "Рекомендуется подставлять: R - для резистора, C - для конденсатора, D - для микросхемы "
           "и т.д."},
      {24, "У компонента может быть только одна секция питания и земли. Для секции \""},
      {25, "\" будет установлен тип \"Нормальная\"."},
      {53, "Show Name"},
      {64, "Найдено компонентов"},
  };
  for (const auto& [n, text] : messages) EXPECT_EQ(Cp(b.LangMessages[n]), Cp(text)) << n;
  // Counted after conversion to CP1251. A length kept in one byte can reach 255, so this message
  // leaves room for only four more characters.
  EXPECT_EQ(Cp(b.LangMessages[20]).size(), 251u);
}

TEST(SymbrantTexts, TheLongestMessageIsStoredWholeBehindItsLengthByte) {
  vqtest::TempFolder tmp;
  // Data is created empty, so there is no language file to read and the load has to write one from
  // the built-in texts.
  std::filesystem::create_directories(tmp / "Data");
  TLanguage lang;
  // An assertion rather than an expectation, because without a written file the search below would
  // have nothing to look in.
  ASSERT_TRUE(common::LoadLanguage(lang, symbols::LanguageProgram(), tmp.Path()).written);
  const auto bytes = vqtest::ReadBytes(common::LanguageFilePath(symbols::LanguageProgram(), tmp.Path()));
  const std::string file(bytes.begin(), bytes.end());
  // 0xFB is 251, the size checked in the test above. Searching for the length byte and the full
  // text as one run fails if the text is cut short or the length is wrong; a message of another
  // length needs both numbers changed.
  const std::string stored = "\xFB" + Cp(common::BuiltInLanguage(symbols::LanguageProgram()).LangMessages[20]);
  EXPECT_NE(file.find(stored), std::string::npos);
}

TEST(SymbrantTexts, MenuItemsRepeatTheTextsOfButtonsAndItems) {
  // The items are commands, captioned through their rows.
  const auto captions = vqtest::CommandCaptions(vqtest::CommandRows(symbols::CommandTexts()),
                                                common::BuiltInLanguage(symbols::LanguageProgram()));
  // A control missing from the captions gives "(none)", so the comparison fails with a readable
  // value instead of dereferencing the end iterator.
  auto caption = [&](const std::string& control) {
    const auto it = captions.find(control);
    return it == captions.end() ? std::string("(none)") : it->second;
  };
  for (const char* item : {"N_RotateSelect", "NC_Rotate", "NT_Rotate", "NS_Rotate"})
    EXPECT_EQ(caption(item), "Вращение") << item;
  for (const char* item : {"N_Cut", "NC_Cut", "NT_Cut", "NS_Cut"})
    EXPECT_EQ(caption(item), "Вырезать") << item;
  EXPECT_EQ(caption("N_Paste"), "Вставить");
  EXPECT_EQ(caption("N38"), "Масштаб");
  EXPECT_EQ(caption("N_Other"), "Другой...");
  EXPECT_EQ(caption("N_Polygon"), "Залитый многоугольник");
  EXPECT_EQ(caption("N5"), "Переместить вверх");
  EXPECT_EQ(caption("NC_ContProp"), "Таблица выводов...");
  EXPECT_EQ(caption("NE_PinNumbers"), "Номера выводов");
  EXPECT_EQ(caption("N_PinNumbers"), "Номера выводов");
}

TEST(SymbrantTexts, AMainWindowWithTheNamedControlsShowsTheTexts) {
  QMainWindow main;
  // The menus and their items are commands, captioned through their rows.
  auto* commands = new commonui::TCommandSet(&main, vqtest::CommandRows(symbols::CommandTexts()));
  // N31 is the only top-level node, with two items nested in it, which is why the first action of
  // the menu bar is the one whose title is checked.
  const commonui::TMenuNode bar[] = {{"N31", {{"N_RotateSelect"}, {"N_Cut"}}}};
  commands->BuildMenuBar(main.menuBar(), bar);
  QMenu* edit = main.menuBar()->actions().front()->menu();
  const commonui::TMenuNode popup[] = {{"NC_Rotate"}, {"NC_Cut"}};
  commands->BuildMenu("PinPopup", popup, &main);
  // The box starts with no items and is found by its object name, so the name must be set before
  // the language is applied.
  auto* kind = new QComboBox(&main);
  kind->setObjectName("ComboBox1");

  common::TLanguage lang = common::BuiltInLanguage(symbols::LanguageProgram());
  // Changed in a copy, so that the popup item can show "Rotation" only if its caption comes from
  // the language passed in, not from the built-in one. NC_Cut, left alone, keeps its built-in
  // text.
  lang.LangForms[0][83].Text = "Rotation";
  commonui::ApplyLanguageForm(&main, lang, symbols::LanguageProgram(), 0);
  commands->ApplyLanguage(lang);
  EXPECT_EQ(main.windowTitle(), "Редактор компонентов");
  EXPECT_EQ(edit->title(), "Правка");
  EXPECT_EQ(main.findChild<QAction*>("NC_Rotate")->text(), "Rotation");
  EXPECT_EQ(main.findChild<QAction*>("NC_Cut")->text(), "Вырезать");
  // The three items are records 28 to 30 of form 0, so index 2 is record 30, "Микросхема", and the
  // current item is the first, record 28.
  ASSERT_EQ(kind->count(), 3);
  EXPECT_EQ(kind->itemText(2), "Микросхема");
  EXPECT_EQ(kind->currentText(), "Произвольный");
}

TEST(SymbrantTexts, CaptionsAndNoticesAreJoinedByCode) {
  TLanguage lang = common::BuiltInLanguage(symbols::LanguageProgram());
  // Holds lang by reference, so the message replaced near the end of the test shows up in the next
  // call without building the lambda again.
  auto caption = [&](const std::filesystem::path& file) {
    return common::LibraryCaption(common::LangMessage(lang, symbols::kMsgEditorCaption), file);
  };
  // An empty path leaves the caption bare, with no trailing " - ". With a file, only its name is
  // added and the folders are dropped.
  EXPECT_EQ(caption({}), "Редактор Компонентов");
  EXPECT_EQ(caption("/home/u/Lib/logic.eli"), "Редактор Компонентов - logic.eli");
  // The import word, the "(*.lia)" mask, the count and the word for lines are joined in that
  // order; the mask comes from the code, not from the messages passed in.
  EXPECT_EQ(common::ImportProgressCaption("Редактор Компонентов",
                                          common::LangMessage(lang, symbols::kMsgImport), 300,
                                          common::LangMessage(lang, symbols::kMsgLines)),
            "Редактор Компонентов - Импорт (*.lia) 300 линий");
  // A part name with a percent sign or braces stays as typed.
  EXPECT_EQ(symbols::PowerPartNotice(lang, "%s {0}"),
            "У компонента может быть только одна секция питания и земли. Для секции \"%s {0}\" "
            "будет установлен тип \"Нормальная\".");
  lang.LangMessages[symbols::kMsgEditorCaption] = "Components";
  EXPECT_EQ(caption("a.eli"), "Components - a.eli");
}

}  // namespace

namespace {

// A failed write of a library, a standards or list file names its cause in this program's words.
TEST(SymbrantWriteFailure, CauseFollowsTheFile) {
  // The shared check supplies the file and the exception; this adapter only adds the built-in
  // language, so the expected causes are those in the program's default texts.
  vqtest::ExpectSaveFailureCauses([](const std::filesystem::path& file, const std::exception& e) {
    return symbols::WriteFailureText(common::BuiltInLanguage(symbols::LanguageProgram()), file,
                                     e);
  });
}

}  // namespace
