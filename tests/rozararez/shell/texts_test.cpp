/*
 * Pins the built-in texts of the schematic program by reading them back from the language that
 * `BuiltInLanguage` makes of `LanguageProgram()`. One test measures each message, text and hint in
 * code page 1251 bytes and fixes the greatest length. The other looks up chosen window records and
 * messages by number, so a text that moves to another index fails just as a reworded one does.
 */
#include "rozararez/shell/texts.h"

#include <gtest/gtest.h>

#include "common/cp1251.h"

using common::TLanguage;

namespace {

// The record counts are the typed language suite's (language_apply_test.cpp).
TEST(RozararezBuiltInTexts, WindowsMessagesAndTheLongestText) {
  const TLanguage& b = common::BuiltInLanguage(rozararez::LanguageProgram());
  EXPECT_EQ(rozararez::kLangWindows[9].window, "TForm8");
  EXPECT_EQ(rozararez::kLangWindows[31].window, "TForm9");
  // An assertion that stops the test, because message 84 is read by index below.
  ASSERT_EQ(b.LangMessages.size(), 118u);

  // Every text fits the file's length byte in the code page; the longest is message 84.
  std::size_t longest = 0;
  // Lengths are counted in the code page, where a Cyrillic letter takes one byte; `size()` of the
  // UTF-8 string would count two.
  for (const auto& m : b.LangMessages) longest = std::max(longest, common::Cp1251Length(m));
  for (const auto& form : b.LangForms)
    for (const auto& rec : form)
      longest = std::max({longest, common::Cp1251Length(rec.Text), common::Cp1251Length(rec.Hint)});
  EXPECT_EQ(common::Cp1251Length(b.LangMessages[84]), 217u);
  // Together with the line above this shows that no text is longer than message 84: at 217 bytes
  // it still fits a length byte, which ends at 255.
  EXPECT_EQ(longest, 217u);
}

TEST(RozararezBuiltInTexts, DefaultTextsAsTheWindowsAndMessagesUseThem) {
  const TLanguage& b = common::BuiltInLanguage(rozararez::LanguageProgram());
  struct Rec {
    int form, record;
    const char* text;
    const char* hint;
  };
  // Both columns are compared for each row, so an empty string here demands an empty text or hint
  // rather than skipping the check.
  const Rec records[] = {
      {0, 0, "Схемотехника", ""},
      {0, 1, "", "Новый"},
      {0, 118, "", ""},  // no default
      {0, rozararez::kLangFirstSheetRecord, "Лист 1", ""},
      {0, 155, "Все секции", ""},
      {1, 1, "OK", ""},
      {3, 12, "Тип секции", ""},  // one blank
      {19, 3, "Список шаблонов", ""},  // the first string, used as a hint
      {22, 4, "Печатать все", ""},     // no trailing blank
      {rozararez::kLangReplaceComponent, 0, "Замена компонента", ""},
      {rozararez::kLangInsertComponent, 0, "Вставка компонента", ""},
      {rozararez::kLangComponentSearch, 14, "Place", "Установить выбранный компонент"},
      {rozararez::kLangComponentSearch, 20, "Библиотека:", ""},
      {27, 26, "Сохранить", "Сохранить файл штампов"},
      {31, 6, "Отмена", ""},
  };
  for (const Rec& r : records) {
    const auto& rec = b.LangForms[r.form][r.record];
    EXPECT_EQ(rec.Text, r.text) << r.form << "/" << r.record;
    EXPECT_EQ(rec.Hint, r.hint) << r.form << "/" << r.record;
  }
  struct Msg {
    int n;
    const char* text;
  };
  // Blanks count, since the strings are compared whole: message 91 must keep its trailing one.
  // Message 71 is expected to be empty.
  const Msg messages[] = {
      {0, "Слева"},
      {15, "Некорректный формат файла!"},
      {25, "Лист 1"},
      {60, "Сеть с таким именем уже существует. Чтобы соединить сети по именам отметьте флажок "
           "\"Объединять по именам\"."},
      {71, ""},
      {rozararez::kMsgRegistryReadError,
       "Ошибка чтения из реестра! Будут установлены параметры по умолчанию"},
      {91, "Реинициализировать "},
      {92, "Схема выходит за границы области печати. Выберите \"Вид\\Границы листа\" и "
           "переместите схему на лист. Печатать как есть?"},
      {94, "Введите имя, метку, значение или корпус компонента"},
  };
  for (const Msg& m : messages) EXPECT_EQ(b.LangMessages[m.n], m.text) << "message " << m.n;
}

}  // namespace
