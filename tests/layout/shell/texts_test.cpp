/*
 * Compares the texts compiled into the layout program with what its code and its language file
 * expect. A traits type hands the program's tables and loader to the shared typed suite, which is
 * instantiated once for it. A separate test then spot-checks messages and captions in the same
 * built-in table, because code looks these up by bare index and a shifted entry would show the
 * wrong words without any error.
 */
#include "layout/shell/texts.h"

#include <gtest/gtest.h>

#include "tests/support/language_program_test.h"
#include "tests/support/qt_environment.h"

using common::TLanguage;

namespace {

// Registered during static initialisation, so it is in place before the tests run. googletest
// takes ownership of the environment and deletes it; the pointer exists only to give the call
// somewhere to stand.
const auto* const kTextsEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

struct Vantorel {
  static constexpr const char* kFileName = "vantorel.lng";
  static std::vector<int> Records() {
    return {232, 2,  5,  11, 8,  1,  13, 22, 18, 21, 46, 3,  12, 2,  4,  7,  28, 2,
            3,   5,  8,  8,  6,  7,  18, 12, 16, 10, 31, 7,  19, 15, 27, 34, 3,  4,
            32,  4,  4,  4,  4,  12, 6,  16, 28, 7,  9,  11, 21, 13, 11, 12, 22, 14,
            4,   3};
  }
  static constexpr int kMessages = layout::kLangMessageCount;
  static constexpr int kAboutForm = -1;
  static constexpr int kNewHintRecord = 0;
  static constexpr int kCaptionRecord = -1;  // the board's name or the program's
  static constexpr bool kWindowsApplyTheirOwn = true;
  static const TLanguage& BuiltIn() { return common::BuiltInLanguage(layout::LanguageProgram()); }
  static const common::LangProgram& Program() { return layout::LanguageProgram(); }
  // The program is fixed here, so the suite passes only the table to fill and the folder to read.
  static common::LangLoadResult Load(TLanguage& lang, const std::filesystem::path& folder) {
    return common::LoadLanguage(lang, layout::LanguageProgram(), folder);
  }
};

}  // namespace

namespace vqtest {
// This stands in the suite's own namespace because the macro names the suite's generated parts
// unqualified; the leading :: reaches the traits type from there.
INSTANTIATE_TYPED_TEST_SUITE_P(Vantorel, LanguageProgramTest, ::Vantorel);
}  // namespace vqtest

namespace {

TEST(LayoutBuiltInTexts, MessagesAndTheRecordsCodeReadsByNumber) {
  const TLanguage& b = common::BuiltInLanguage(layout::LanguageProgram());
  struct Msg {
    int n;
    const char* text;
  };
  // Adjacent literals join without a separator, so the blank ending each piece belongs to the
  // expected text.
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
  // The first index picks the record and the second the text in it, so inserting a text earlier in
  // record 0 breaks this line.
  EXPECT_EQ(b.LangForms[0][105].Text, "По размерам");
  EXPECT_EQ(b.LangForms[0][107].Text, "По основной");
  EXPECT_EQ(b.LangForms[31][14].Text, "Грань");
}

}  // namespace
