#include "layout/shell/texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "common/cp1251.h"
#include "common/filebuffer.h"

#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using common::LangSource;
using common::TLanguage;

namespace {


TEST(LayoutBuiltInTexts, TablesHaveTheWindowListCountsAndTheMessages) {
  const TLanguage& b = common::BuiltInLanguage(layout::LanguageProgram());
  ASSERT_EQ(b.LangForms.size(), 55u);
  for (std::size_t f = 0; f < b.LangForms.size(); ++f)
    EXPECT_EQ(b.LangForms[f].size(), static_cast<std::size_t>(layout::kLangWindows[f].records))
        << layout::kLangWindows[f].window;
  EXPECT_EQ(b.LangForms[0].size(), 232u);
  EXPECT_EQ(b.LangForms[34].size(), 3u);  // routing progress sits right after component properties
  EXPECT_EQ(b.LangForms[53].size(), 14u);
  EXPECT_EQ(b.LangForms[54].size(), 4u);  // the recovery choice, added last
  ASSERT_EQ(b.LangMessages.size(), 141u);

  struct Msg {
    int n;
    const char* text;
  };
  const Msg samples[] = {
      {0, "Форма"},
      {12, "Некорректный формат"},
      {89, "Корпус с такой меткой уже существует. Переименовать со сдвигом нумерации меток? В "
           "противном случае будет присвоена метка"},
      {124, "Действие не завершено: плата возвращена к последнему шагу отмены"},
      {95, "Отсутствует компонент"},
      {111, "Установленные размеры страницы не соответствуют текущим установкам принтера. При "
            "печати или предварительном просмотре размеры будут изменены автоматически! Для "
            "изменения установок принтера выберите \"Настройки печати\"."},
      {115, "Ошибка чтения из реестра! Будут установлены параметры по умолчанию"},
      {126, "Плата выходит за границы области печати. Выберите \"Вид\\Границы листа\" и "
            "переместите плату на лист. Печатать как есть?"},
      {133, "Свойства вывода"},
      {134, "Не удалось сохранить файл"},
  };
  for (const Msg& m : samples) EXPECT_EQ(b.LangMessages[m.n], m.text) << "message " << m.n;

  // Captions that code reads back after a search, and the records named by number.
  EXPECT_EQ(b.LangForms[layout::kLangInsertComponent][0].Text, "Вставка компонента");
  EXPECT_EQ(b.LangForms[layout::kLangReplacePattern][0].Text, "Замена корпуса");
  EXPECT_EQ(b.LangForms[layout::kLangPatternSearch][0].Text, "Поиск корпусов");
  EXPECT_EQ(b.LangForms[0][105].Text, "По размерам");
  EXPECT_EQ(b.LangForms[0][107].Text, "По основной");
  EXPECT_EQ(b.LangForms[31][14].Text, "Грань");

  // Every text fits the file's length byte in the code page.
  for (const auto& form : b.LangForms)
    for (const auto& rec : form) {
      EXPECT_LE(common::Cp1251Length(rec.Text), 255u);
      EXPECT_LE(common::Cp1251Length(rec.Hint), 255u);
    }
  for (const auto& m : b.LangMessages) EXPECT_LE(common::Cp1251Length(m), 255u) << m;
}

class LayoutLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(program_ / "Data"); }
  vqtest::TempFolder tmp_;
  const fs::path program_ = tmp_.Path();
  const fs::path file_ = program_ / "Data" / "vantorel.lng";
};

TEST_F(LayoutLanguageTest, NoFileGivesAFileWithTheBuiltInTables) {
  EXPECT_EQ(common::LanguageFilePath(layout::LanguageProgram(), program_), file_);
  TLanguage lang;
  const auto r = common::LoadLanguage(lang, layout::LanguageProgram(), program_);
  EXPECT_EQ(r.source, LangSource::BuiltIn);
  ASSERT_TRUE(r.written) << r.error;
  EXPECT_EQ(lang, common::BuiltInLanguage(layout::LanguageProgram()));

  TLanguage onDisk;
  common::ReadLanguageFile(onDisk, file_);
  EXPECT_EQ(onDisk.LangForms.size(), 55u);
  EXPECT_EQ(onDisk.LangMessages.size(), static_cast<std::size_t>(layout::kLangMessageCount));
  EXPECT_EQ(onDisk, common::BuiltInLanguage(layout::LanguageProgram()));

  // Loading again uses the file as it stands and leaves its bytes alone.
  const auto bytes = vqtest::ReadBytes(file_);
  TLanguage again;
  EXPECT_EQ(common::LoadLanguage(again, layout::LanguageProgram(), program_).source, LangSource::File);
  EXPECT_EQ(vqtest::ReadBytes(file_), bytes);
}

TEST_F(LayoutLanguageTest, TruncatedFileFallsBackToTheBuiltInsAndIsKeptAside) {
  common::WriteLanguageFile(common::BuiltInLanguage(layout::LanguageProgram()), file_);
  auto bytes = vqtest::ReadBytes(file_);
  bytes.resize(bytes.size() / 2);
  vqtest::WriteBytes(file_, bytes);
  TLanguage lang;
  const auto r = common::LoadLanguage(lang, layout::LanguageProgram(), program_);
  EXPECT_EQ(r.source, LangSource::BuiltIn);
  EXPECT_EQ(lang, common::BuiltInLanguage(layout::LanguageProgram()));
  EXPECT_EQ(r.keptAside, program_ / "Data" / "vantorel.lng.bak");
  EXPECT_EQ(vqtest::ReadBytes(program_ / "Data" / "vantorel.lng.bak"), bytes);
  TLanguage onDisk;
  common::ReadLanguageFile(onDisk, file_);
  EXPECT_EQ(onDisk, common::BuiltInLanguage(layout::LanguageProgram()));
}

TEST_F(LayoutLanguageTest, TranslatedMessageIsUsedAndAShortTableIsCompleted) {
  TLanguage translated = common::BuiltInLanguage(layout::LanguageProgram());
  translated.LangMessages[12] = "Invalid format";
  translated.LangMessages.resize(100);  // an older file with fewer messages
  translated.LangForms[0].resize(200);
  translated.LangForms.resize(40);
  common::WriteLanguageFile(translated, file_);

  TLanguage lang;
  const auto r = common::LoadLanguage(lang, layout::LanguageProgram(), program_);
  EXPECT_EQ(r.source, LangSource::FileCompleted);
  ASSERT_EQ(lang.LangMessages.size(), static_cast<std::size_t>(layout::kLangMessageCount));
  EXPECT_EQ(lang.LangMessages[12], "Invalid format");
  EXPECT_EQ(lang.LangMessages[115], common::BuiltInLanguage(layout::LanguageProgram()).LangMessages[115]);
  ASSERT_EQ(lang.LangForms.size(), 55u);
  EXPECT_EQ(lang.LangForms[0].size(), 232u);
  EXPECT_EQ(lang.LangForms[0][207], common::BuiltInLanguage(layout::LanguageProgram()).LangForms[0][207]);
  EXPECT_EQ(lang.LangForms[53], common::BuiltInLanguage(layout::LanguageProgram()).LangForms[53]);
}

}  // namespace
