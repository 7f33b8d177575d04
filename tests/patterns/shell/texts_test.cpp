/*
 * Checks the built-in Russian texts of the program where they are used: in records and messages,
 * menu captions, dialogs, window captions and write errors. Padrenn hands the program to the
 * shared typed suite, and the other tests take the same built-in language directly. They either
 * compare entries by number, or apply the language to Qt widgets and read the result back. Widgets
 * are matched by object name and windows by class name, so those strings have to agree with the
 * program's tables.
 */
#include "patterns/shell/texts.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <string>
#include <vector>

#include "common/cp1251.h"
#include "common/ui/commands.h"
#include "common/ui/language_applier.h"
#include "common/ui/polygon_dialog.h"

#include "tests/support/language_program_test.h"
#include "tests/support/save_failure_causes.h"

namespace {

using common::TLanguage;

// Type argument for the shared suite. Everything is static, so no object is needed, and the member
// names are part of the agreement with the suite.
struct Padrenn {
  static constexpr const char* kFileName = "padrenn.lng";
  // The position in the list is the form number. The counts fit the records quoted further down:
  // form 0 has 127, so its last index is 126, and form 19 has 4, so its last is 3.
  static std::vector<int> Records() {
    return {127, 2, 3, 10, 18, 23, 20, 6, 7, 2, 4, 5, 25, 8, 8, 13, 5, 3, 31, 4, 3};
  }
  static constexpr int kMessages = 57;
  static constexpr int kAboutForm = 9;
  // In form 0 this is the record with the hint "Новая библиотека", which the table of quoted texts
  // also checks.
  static constexpr int kNewHintRecord = 32;
  static const TLanguage& BuiltIn() { return common::BuiltInLanguage(patterns::LanguageProgram()); }
  static const common::LangProgram& Program() { return patterns::LanguageProgram(); }
  static common::LangLoadResult Load(TLanguage& lang, const std::filesystem::path& folder) {
    return common::LoadLanguage(lang, patterns::LanguageProgram(), folder);
  }
  static std::vector<commonui::TCommand> CommandRecords() {
    return vqtest::CommandRows(patterns::CommandTexts());
  }
};

}  // namespace

namespace vqtest {
// The instantiation has to stand in the namespace where the suite is registered, so the type from
// the global unnamed namespace is reached with a leading "::".
INSTANTIATE_TYPED_TEST_SUITE_P(Padrenn, LanguageProgramTest, ::Padrenn);
}  // namespace vqtest

namespace {

// A Cyrillic letter takes two bytes in UTF-8 and one in code page 1251. Both sides of a comparison
// go through this conversion.
std::string Cp(const std::string& utf8) { return common::Utf8ToCp1251(utf8); }

// Texts other windows and commands quote, compared as the file stores them.
TEST(PadrennTexts, QuotedTextsAreTheBuiltInsByteForByte) {
  const TLanguage& b = common::BuiltInLanguage(patterns::LanguageProgram());
  EXPECT_EQ(common::LanguageFilePath(patterns::LanguageProgram(), "/opt/vq"), std::filesystem::path("/opt/vq/Data/padrenn.lng"));
  // Text and hint are both compared for every row, so a row that is there for one of them fixes
  // the other as well. A failure prints the place as form/record, for example 18/16.
  struct Rec {
    int form, record;
    const char* text;
    const char* hint;
  };
  const Rec records[] = {
      {0, 0, "Редактор корпусов", ""},
      {0, 9, "Произвольный", ""},  // the kind items, in kind order
      {0, 10, "Угол правый", ""},
      {0, 11, "Угол левый", ""},
      {0, 12, "Перпендикуляр", ""},
      {0, 13, "Окружность", ""},
      {0, 14, "Линии", ""},
      {0, 15, "Квадрат", ""},
      {0, 16, "Матрица", ""},
      {0, 32, "", "Новая библиотека"},
      {0, 97, "Устанока выводов", ""},
      {0, 126, "Поиск в библиотеках...", ""},
      {2, 2, "", ""},  // no control takes it; the file still holds it
      {5, 3, "По Y:", "Расстояние между соседними выводами по ширине"},
      {12, 3, "Вертикальная", ""},
      {12, 4, "Горизонтальная", ""},
      {12, 18, "Сквозной", ""},
      {12, 19, "Поверхностный", ""},
      {13, 0, "Вставка корпуса", ""},
      {14, 0, "Вставка компонента", ""},
      {15, 7, "Грань", ""},
      {18, 16, "", "Интервалы через тире, перечисление через \";\""},
      {18, 17, "Поиск только с фиксированными", ""},
      {18, 24, "Только с фиксированными ^", ""},
      {19, 3, "Комментарий:", ""},
  };
  for (const Rec& r : records) {
    const common::TLangRec& rec = b.LangForms[r.form][r.record];
    EXPECT_EQ(Cp(rec.Text), Cp(r.text)) << r.form << "/" << r.record;
    EXPECT_EQ(Cp(rec.Hint), Cp(r.hint)) << r.form << "/" << r.record;
  }
  const std::pair<int, const char*> messages[] = {
      {0, "Импорт"},
      {2, "Редактор Корпусов"},
      {3, "Некорректный формат библиотеки!"},
      {11, "Сохранить текущую библиотеку?"},
      {17, "Внимание! Изменение этого файла изменяет настройки программы."},
      {28, "Дуга"},
      {30, "Введите имя или часть имени корпуса"},
      {34, "Найдено компонентов"},
  };
  for (const auto& [n, text] : messages) EXPECT_EQ(Cp(b.LangMessages[n]), Cp(text)) << n;
}

TEST(PadrennTexts, MenuItemsRepeatTheTextsOfButtonsAndItems) {
  // The items are commands, captioned through their rows.
  const auto captions = vqtest::CommandCaptions(vqtest::CommandRows(patterns::CommandTexts()),
                                                common::BuiltInLanguage(patterns::LanguageProgram()));
  // An item without a row gives "(none)", so the comparison fails with a readable text instead of
  // reading through the end iterator.
  auto caption = [&](const std::string& control) {
    const auto it = captions.find(control);
    return it == captions.end() ? std::string("(none)") : it->second;
  };
  // Several items share one text, such as N61 and N88, but each is looked up by its own name and
  // needs its own row.
  const std::pair<const char*, const char*> cases[] = {
      {"N77", "Вращение"},      {"N80", "Вращение"},   {"N86", "Вращение"},
      {"N_Undo", "Шаг назад"},  {"N_Redo", "Шаг вперед"},
      {"N61", "Вырезать"},      {"N88", "Вырезать"},   {"N89", "Копировать"},
      {"N73", "Удалить"},       {"N20", "Масштаб"},    {"NG_Other", "Другой..."},
      {"N_FillEllipse", "Залитый эллипс"},             {"N75", "Свойства..."},
  };
  for (const auto& [item, text] : cases) EXPECT_EQ(caption(item), text) << item;
}

TEST(PadrennTexts, TheSearchWindowsFixedValueBoxesTakeRecord17AsTheirHint) {
  QDialog search;
  std::vector<QCheckBox*> fixed;
  // The object name is what ties a bare check box to its record. The dialog is the parent and
  // deletes the boxes, so they are not freed here.
  for (const char* name : {"CheckBox9", "CheckBox10", "CheckBox11", "CheckBox12"}) {
    fixed.push_back(new QCheckBox(&search));
    fixed.back()->setObjectName(name);
  }
  auto* count = new QLineEdit(&search);
  count->setObjectName("Edit1");
  common::TLanguage lang = common::BuiltInLanguage(patterns::LanguageProgram());
  commonui::ApplyLanguageForm(&search, lang, patterns::LanguageProgram(),
                              patterns::kLangPatternSearch);
  EXPECT_EQ(search.windowTitle(), "Поиск корпусов");
  for (QCheckBox* box : fixed) {
    // In the table above this string is the text of record 18/17, not its hint. For these boxes it
    // has to land in the tooltip and leave the caption empty.
    EXPECT_EQ(box->toolTip(), "Поиск только с фиксированными") << box->objectName().toStdString();
    EXPECT_EQ(box->text(), "");
  }
  EXPECT_EQ(count->toolTip(), "Интервалы через тире, перечисление через \";\"");
}

TEST(PadrennTexts, TheSharedVertexDialogShowsThisProgramsTexts) {
  commonui::TPPForm form;
  commonui::ApplyLanguage(common::BuiltInLanguage(patterns::LanguageProgram()), patterns::LanguageProgram(),
                          [&](std::string_view window) -> QWidget* {
                            // The callback maps a window name to a live widget. Only this dialog
                            // exists in the test, so the other names get nullptr.
                            return window == "TForm15" ? &form : nullptr;
                          });
  EXPECT_EQ(form.windowTitle(), "Вершины многоугольника");
  EXPECT_EQ(form.StaticText1->text(), "Число сторон:");
  EXPECT_EQ(form.StaticText2->text(), "Выравнивание:");
  EXPECT_EQ(form.RadioGroup1->Items(), (QStringList{"Равносторонний", "По точкам"}));
  EXPECT_EQ(form.GroupBox2->title(), "По точкам");
  EXPECT_EQ(form.ComboBox1->count(), 2);
  // The current text of a combo box is empty when nothing is selected, so this shows that an item
  // is chosen, beyond the count of two. The word is that of record 15/7.
  EXPECT_EQ(form.ComboBox1->currentText(), "Грань");
  EXPECT_EQ(form.Button5->text(), "Вставить");
  EXPECT_EQ(form.Button4->text(), "Отмена");
}

TEST(PadrennTexts, CaptionsAreJoinedFromTheirMessages) {
  const TLanguage& lang = common::BuiltInLanguage(patterns::LanguageProgram());
  // The message spells the second word with a capital letter, unlike the title in record 0/0, so
  // the two are not interchangeable.
  const std::string& editor = common::LangMessage(lang, patterns::kMsgEditorCaption);
  // Only the file name is kept from the path: "/home/u/Lib/smd.lib" gives "smd.lib".
  EXPECT_EQ(common::LibraryCaption(editor, "/home/u/Lib/smd.lib"), "Редактор Корпусов - smd.lib");
  // The caption, the import word, the count and the unit word are passed in; the separator and
  // "(*.lia)" are added by the function itself.
  EXPECT_EQ(common::ImportProgressCaption(editor, common::LangMessage(lang, patterns::kMsgImport),
                                          100, common::LangMessage(lang, patterns::kMsgLines)),
            "Редактор Корпусов - Импорт (*.lia) 100 линий");
}

}  // namespace

namespace {

// A failed write of a library, a standards or list file names its cause in this program's words.
TEST(PadrennWriteFailure, CauseFollowsTheFile) {
  // The shared check supplies the file and the exception, and the lambda adds this program's
  // language, so the same causes can be checked against each program's wording.
  vqtest::ExpectSaveFailureCauses([](const std::filesystem::path& file, const std::exception& e) {
    return patterns::WriteFailureText(common::BuiltInLanguage(patterns::LanguageProgram()), file,
                                      e);
  });
}

}  // namespace
