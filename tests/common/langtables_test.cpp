/*
 * Checks how static descriptions of windows, default texts and controls become a TLanguage and
 * then a list of texts to assign. BuildLanguage sizes the tables from the windows and fills in the
 * defaults; ResolveLanguageForm takes one window's apply rows in order, then its derived rows,
 * which copy texts already assigned to other controls. Building throws on a record outside its
 * window, whereas resolving and message lookup answer a bad index with an empty result. The last
 * tests cover captions and the language check, which work on message texts.
 */
#include "common/langtables.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using common::LangAssignment;
using common::LangTarget;
using common::TLanguage;
using T = LangTarget;

// A main window with a combo box, tool buttons and menu items copying their texts, a dialog,
// and an about window that is never applied.
const common::LangWindow kWindows[] = {{"TMain", 5}, {"TDialog", 2}, {"", 1}};
// Each row starts with the window and the record index, and the index must stay below that
// window's count in kWindows.
const common::LangDefault kDefaults[] = {
    {0, 0, "Главное", ""},        {0, 1, "", "Вырезать"},  {0, 2, "Кривая", ""},
    {0, 3, "Поворот", ""},        {0, 4, "Ширина", "Подсказка"},
    {1, 0, "Диалог", ""},         {1, 1, "OK", ""},        {2, 0, "О программе", ""},
};
const char* const kMessages[] = {"Первое", "Второе"};
// A record may feed several controls: record 2 gives both a list item and the combo box's text,
// and record 4 gives its text to CheckBox1 and its hint to Edit1.
const common::LangApply kApply[] = {
    {0, 0, "", T::WindowCaption},
    {0, 1, "SBCut", T::Hint},
    {0, 2, "ComboBox1", T::Item, 1},
    {0, 2, "ComboBox1", T::Text},
    {0, 3, "N_Rotate", T::Text},
    {0, 4, "CheckBox1", T::TextAsHint},
    {0, 4, "Edit1", T::Hint},
    {1, 0, "", T::WindowCaption},
    {1, 1, "", T::None},
    {2, 0, "", T::None},
};
// The flag picks what is copied from the source control: true its hint, false its text. NC_Cut
// takes what the row above has just given N_Cut, so a chain of copies has to work.
const common::LangDerived kDerived[] = {
    {0, "N_Cut", "SBCut", true},        // a tool button's hint
    {0, "NC_Cut", "N_Cut", false},      // a derived caption, copied again
    {0, "NC_Rotate", "N_Rotate", false},
    {0, "N_Width", "CheckBox1", true},  // a tool tip taken from a record's text
    {0, "N_None", "SBMissing", false},  // nothing to copy: left out
    {0, "N_Item", "ComboBox1", true},   // the combo box has no tool tip
};
const common::LangProgram kProgram{kWindows, kApply, kDerived};

TEST(LangTables, BuildLanguageGivesEveryTableItsCountAndTheListedRecords) {
  const TLanguage lang = common::BuildLanguage(kWindows, kDefaults, kMessages);
  ASSERT_EQ(lang.LangForms.size(), 3u);
  EXPECT_EQ(lang.LangForms[0].size(), 5u);
  EXPECT_EQ(lang.LangForms[1].size(), 2u);
  EXPECT_EQ(lang.LangForms[0][4], (common::TLangRec{"Ширина", "Подсказка"}));
  EXPECT_EQ(lang.LangMessages, (std::vector<std::string>{"Первое", "Второе"}));

  // Window 1 holds two records, 0 and 1, so index 2 is the first one outside.
  const common::LangDefault outside[] = {{1, 2, "лишняя", ""}};
  EXPECT_THROW(common::BuildLanguage(kWindows, outside, kMessages), std::out_of_range);
}

TEST(LangTables, ResolveGivesTheRecordsInOrderThenTheDerivedCaptions) {
  const TLanguage lang = common::BuildLanguage(kWindows, kDefaults, kMessages);
  // Seven entries come from window 0's apply rows and four from the derived rows; N_None and
  // N_Item find nothing to copy and leave no empty entry behind.
  const std::vector<LangAssignment> expected{
      {"", T::WindowCaption, 0, "Главное"},
      {"SBCut", T::Hint, 0, "Вырезать"},
      {"ComboBox1", T::Item, 1, "Кривая"},
      {"ComboBox1", T::Text, 0, "Кривая"},
      {"N_Rotate", T::Text, 0, "Поворот"},
      {"CheckBox1", T::TextAsHint, 0, "Ширина"},
      {"Edit1", T::Hint, 0, "Подсказка"},
      {"N_Cut", T::Text, 0, "Вырезать"},
      {"NC_Cut", T::Text, 0, "Вырезать"},
      {"NC_Rotate", T::Text, 0, "Поворот"},
      {"N_Width", T::Text, 0, "Ширина"},
  };
  EXPECT_EQ(common::ResolveLanguageForm(lang, kProgram, 0), expected);
  // Records that no control takes give nothing; the about window is never applied.
  EXPECT_EQ(common::ResolveLanguageForm(lang, kProgram, 1),
            (std::vector<LangAssignment>{{"", T::WindowCaption, 0, "Диалог"}}));
  // Window 2 exists but its only row has no target; 3 and -1 lie just outside the three windows.
  EXPECT_TRUE(common::ResolveLanguageForm(lang, kProgram, 2).empty());
  EXPECT_TRUE(common::ResolveLanguageForm(lang, kProgram, 3).empty());
  EXPECT_TRUE(common::ResolveLanguageForm(lang, kProgram, -1).empty());
}

TEST(LangTables, ResolveNeverReadsPastAShortTable) {
  TLanguage lang = common::BuildLanguage(kWindows, kDefaults, kMessages);
  // Only records 0 and 1 of the main window remain, so rows for records 2 to 4 drop out, and so do
  // NC_Rotate and N_Width, whose sources are no longer assigned.
  lang.LangForms[0].resize(2);
  lang.LangForms.resize(1);
  const auto main = common::ResolveLanguageForm(lang, kProgram, 0);
  ASSERT_EQ(main.size(), 4u);  // caption, SBCut's hint, and N_Cut and NC_Cut copying it
  EXPECT_EQ(main[3], (LangAssignment{"NC_Cut", T::Text, 0, "Вырезать"}));
  EXPECT_TRUE(common::ResolveLanguageForm(lang, kProgram, 1).empty());
}

TEST(LangTables, CaptionsAreJoinedFromMessages) {
  const TLanguage lang = common::BuildLanguage(kWindows, kDefaults, kMessages);
  EXPECT_EQ(common::LangMessage(lang, 1), "Второе");
  EXPECT_EQ(common::LangMessage(lang, 2), "");
  EXPECT_EQ(common::LangMessage(lang, -1), "");

  // With no library open the program's name stands alone; otherwise only the file name is added,
  // without its folders.
  EXPECT_EQ(common::LibraryCaption("Редактор", {}), "Редактор");
  EXPECT_EQ(common::LibraryCaption("Редактор", "/home/u/Lib/Мои детали.eli"),
            "Редактор - Мои детали.eli");
  EXPECT_EQ(common::ImportProgressCaption("Редактор", "Импорт", 1200, "линий"),
            "Редактор - Импорт (*.lia) 1200 линий");
}

TEST(LangTables, RussianIsJudgedByTheLettersOfTheMessages) {
  struct Case {
    std::vector<std::string> messages;
    bool russian;
  };
  // The balance of letters decides, not the presence of one alphabet. The third row has 8 Latin
  // letters against 36 Cyrillic and counts as Russian; the fourth has 5 Cyrillic against 33 Latin
  // and does not. Without messages the answer is false.
  const Case cases[] = {
      {{"Некорректный формат", "Файл не найден"}, true},
      {{"Invalid format", "File not found"}, false},
      // Russian texts quoting Latin names stay Russian; an English file quoting one word does not.
      {{"Файлы Vantorel", "Сохранить изменения в текущей плате?"}, true},
      {{"Save changes to the board \"Плата\"?", "File not found"}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    TLanguage lang;
    lang.LangMessages = c.messages;
    EXPECT_EQ(common::IsCyrillicLanguage(lang), c.russian)
        << (c.messages.empty() ? "" : c.messages[0]);
  }
}

}  // namespace
