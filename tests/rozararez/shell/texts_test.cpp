#include "rozararez/shell/texts.h"

#include <gtest/gtest.h>

#include "common/cp1251.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using common::LangSource;
using common::TLanguage;

namespace {

TEST(RozararezBuiltInTexts, TablesHaveTheWindowListCounts) {
  const TLanguage& b = common::BuiltInLanguage(rozararez::LanguageProgram());
  ASSERT_EQ(b.LangForms.size(), 33u);
  for (std::size_t f = 0; f < b.LangForms.size(); ++f)
    EXPECT_EQ(b.LangForms[f].size(),
              static_cast<std::size_t>(rozararez::kLangWindows[f].records))
        << rozararez::kLangWindows[f].window;
  EXPECT_EQ(b.LangForms[0].size(), 156u);
  EXPECT_EQ(b.LangForms[9].size(), 37u);
  EXPECT_TRUE(b.LangForms[23].empty());  // no window
  EXPECT_EQ(b.LangForms[31].size(), 7u);
  EXPECT_EQ(rozararez::kLangWindows[9].window, "TForm8");
  EXPECT_EQ(rozararez::kLangWindows[31].window, "TForm9");
  ASSERT_EQ(b.LangMessages.size(), 102u);

  // Every text fits the file's length byte in the code page; the longest is message 84.
  std::size_t longest = 0;
  for (const auto& m : b.LangMessages) longest = std::max(longest, common::Cp1251Length(m));
  for (const auto& form : b.LangForms)
    for (const auto& rec : form)
      longest = std::max({longest, common::Cp1251Length(rec.Text), common::Cp1251Length(rec.Hint)});
  EXPECT_EQ(common::Cp1251Length(b.LangMessages[84]), 217u);
  EXPECT_EQ(longest, 217u);
}

TEST(RozararezBuiltInTexts, DefaultTextsAsTheWindowsAndMessagesUseThem) {
  const TLanguage& b = common::BuiltInLanguage(rozararez::LanguageProgram());
  struct Rec {
    int form, record;
    const char* text;
    const char* hint;
  };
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

class RozararezLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(program_ / "Data"); }
  vqtest::TempFolder tmp_;
  const fs::path program_ = tmp_.Path();
  const fs::path file_ = program_ / "Data" / "rozararez.lng";
};

TEST_F(RozararezLanguageTest, NoFileGivesAFileWithTheBuiltInTablesWhichIsThenUsedAsItStands) {
  EXPECT_EQ(common::LanguageFilePath(rozararez::LanguageProgram(), program_), file_);
  TLanguage lang;
  const auto r = common::LoadLanguage(lang, rozararez::LanguageProgram(), program_);
  EXPECT_EQ(r.source, LangSource::BuiltIn);
  ASSERT_TRUE(r.written) << r.error;
  EXPECT_EQ(lang, common::BuiltInLanguage(rozararez::LanguageProgram()));

  const auto bytes = vqtest::ReadBytes(file_);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x80);  // 33 tables: 33 + 32768, big-endian
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x21);
  TLanguage onDisk;
  common::ReadLanguageFile(onDisk, file_);
  EXPECT_EQ(onDisk, common::BuiltInLanguage(rozararez::LanguageProgram()));

  TLanguage again;
  EXPECT_EQ(common::LoadLanguage(again, rozararez::LanguageProgram(), program_).source, LangSource::File);
  EXPECT_EQ(again, common::BuiltInLanguage(rozararez::LanguageProgram()));
  EXPECT_EQ(vqtest::ReadBytes(file_), bytes);  // never rewritten
}

TEST_F(RozararezLanguageTest, TruncatedFileIsKeptAsideAndTheBuiltInsUsed) {
  common::WriteLanguageFile(common::BuiltInLanguage(rozararez::LanguageProgram()), file_);
  auto bytes = vqtest::ReadBytes(file_);
  bytes.resize(bytes.size() / 3);
  vqtest::WriteBytes(file_, bytes);
  TLanguage lang;
  const auto r = common::LoadLanguage(lang, rozararez::LanguageProgram(), program_);
  EXPECT_EQ(r.source, LangSource::BuiltIn);
  EXPECT_EQ(lang, common::BuiltInLanguage(rozararez::LanguageProgram()));
  EXPECT_EQ(r.keptAside, program_ / "Data" / "rozararez.lng.bak");
  EXPECT_EQ(vqtest::ReadBytes(r.keptAside), bytes);
  TLanguage onDisk;
  common::ReadLanguageFile(onDisk, file_);
  EXPECT_EQ(onDisk, common::BuiltInLanguage(rozararez::LanguageProgram()));
}

TEST_F(RozararezLanguageTest, ShortTranslatedFileIsCompletedSoFixedLookupsStayInRange) {
  TLanguage translated = common::BuiltInLanguage(rozararez::LanguageProgram());
  translated.LangForms[0][0].Text = "Schematics";
  translated.LangForms[0].resize(100);  // an older file: no first sheet name
  translated.LangForms.resize(20);
  translated.LangMessages.resize(50);   // no registry message
  common::WriteLanguageFile(translated, file_);
  const auto bytes = vqtest::ReadBytes(file_);

  TLanguage lang;
  const auto r = common::LoadLanguage(lang, rozararez::LanguageProgram(), program_);
  EXPECT_EQ(r.source, LangSource::FileCompleted);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(lang.LangForms[0][0].Text, "Schematics");
  ASSERT_EQ(lang.LangForms.size(), 33u);
  EXPECT_EQ(lang.LangForms[0][rozararez::kLangFirstSheetRecord].Text, "Лист 1");
  EXPECT_EQ(lang.LangForms[24], common::BuiltInLanguage(rozararez::LanguageProgram()).LangForms[24]);
  ASSERT_EQ(lang.LangMessages.size(), 102u);
  EXPECT_EQ(lang.LangMessages[rozararez::kMsgRegistryReadError],
            common::BuiltInLanguage(rozararez::LanguageProgram()).LangMessages[rozararez::kMsgRegistryReadError]);
  EXPECT_EQ(vqtest::ReadBytes(file_), bytes);
}

}  // namespace
