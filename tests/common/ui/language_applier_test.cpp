/*
 * Checks that translated texts land on the right widgets, at three levels: one assignment on a
 * window (ApplyLanguageText), one form's rows (ApplyLanguageForm) and a whole program's windows
 * (ApplyLanguage). Controls are looked up by object name, so the tests name their widgets as the
 * tables do. In the program tables a row joins a window index and a text index to a control and a
 * target, and the text itself comes from the same two indexes in the language.
 */
#include "common/ui/language_applier.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <string>
#include <vector>

#include "common/ui/polygon_dialog.h"
#include "common/ui/radio_group.h"

namespace commonui {
namespace {

using common::LangAssignment;
using T = common::LangTarget;

// Makes a widget that its parent owns, so callers keep a plain pointer and delete nothing. The
// object name is what an assignment's control name is matched against.
template <class W>
W* Named(QWidget* parent, const char* name) {
  auto* w = new W(parent);
  w->setObjectName(name);
  return w;
}

// A window with one control of each kind the tables name.
class LanguageApplier : public ::testing::Test {
 protected:
  // Runs after the member initializers, so the widgets already exist. The lists start with two
  // rows each, and the fixed box stands on row 0, which later tests count from.
  void SetUp() override {
    fixed->addItems({"Один", "Два"});
    fixed->setCurrentIndex(0);
    editable->setEditable(true);
    radio->SetItems({"А", "Б"});
    file = window.menuBar()->addMenu("File");
    file->setObjectName("N1");
    open = file->addAction("Open");
    open->setObjectName("N_Open");
  }
  // Sends one assignment to the fixture's window and returns whether it was applied. The item
  // number matters for T::Item; other targets leave it at 0.
  bool Apply(std::string_view control, T target, std::string text, int item = 0) {
    return ApplyLanguageText(&window, LangAssignment{control, target, item, std::move(text)});
  }

  // Must stay the first member: the initializers below use it as the root of the widget tree, and
  // its destructor deletes that tree.
  QMainWindow window;
  QWidget* central = Named<QWidget>(&window, "Panel");
  QLabel* label = Named<QLabel>(central, "StaticText1");
  QPushButton* button = Named<QPushButton>(central, "Button1");
  QCheckBox* check = Named<QCheckBox>(central, "CheckBox1");
  QGroupBox* group = Named<QGroupBox>(central, "GroupBox1");
  QLineEdit* edit = Named<QLineEdit>(group, "Edit1");  // nested: found through its parent
  QComboBox* fixed = Named<QComboBox>(central, "ComboBox1");
  QComboBox* editable = Named<QComboBox>(central, "ComboBox2");
  QListWidget* list = Named<QListWidget>(central, "ListBox1");
  RadioGroup* radio = Named<RadioGroup>(central, "RadioGroup1");
  QMenu* file = nullptr;
  QAction* open = nullptr;
};

TEST_F(LanguageApplier, EachKindOfControlTakesItsText) {
  EXPECT_TRUE(Apply("", T::WindowCaption, "Редактор"));
  EXPECT_EQ(window.windowTitle(), "Редактор");

  // Each kind of control shows its text through a different getter, so a row carries its own
  // reader.
  struct Case {
    const char* control;
    T target;
    const char* text;
    std::function<QString()> shown;
  };
  const Case cases[] = {
      {"StaticText1", T::Text, "Тип:", [&] { return label->text(); }},
      {"Button1", T::Text, "Отмена", [&] { return button->text(); }},
      {"Button1", T::Hint, "Закрыть окно", [&] { return button->toolTip(); }},
      {"CheckBox1", T::Text, "Показывать имя", [&] { return check->text(); }},
      {"CheckBox1", T::TextAsHint, "Только с фиксированными", [&] { return check->toolTip(); }},
      {"GroupBox1", T::Text, "Объект", [&] { return group->title(); }},
      {"Edit1", T::Hint, "Расстояние по X", [&] { return edit->toolTip(); }},
      {"RadioGroup1", T::Text, "Область поиска", [&] { return radio->title(); }},
      {"ComboBox2", T::Text, "Нет", [&] { return editable->currentText(); }},
      {"N1", T::Text, "Библиотека", [&] { return file->title(); }},
      {"N_Open", T::Text, "Открыть...", [&] { return open->text(); }},
      {"N_Open", T::Hint, "Открыть библиотеку", [&] { return open->toolTip(); }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Apply(c.control, c.target, c.text)) << c.control;
    EXPECT_EQ(c.shown().toStdString(), c.text) << c.control;
  }
}

TEST_F(LanguageApplier, ListItemsAreReplacedAndShortListsExtended) {
  // The box starts with two rows. Row 0 is replaced; asking for row 3 grows the list to four, and
  // row 1 keeps its old text.
  EXPECT_TRUE(Apply("ComboBox1", T::Item, "Первый", 0));
  EXPECT_TRUE(Apply("ComboBox1", T::Item, "Четвёртый", 3));
  ASSERT_EQ(fixed->count(), 4);
  EXPECT_EQ(fixed->itemText(0), "Первый");
  EXPECT_EQ(fixed->itemText(1), "Два");
  EXPECT_EQ(fixed->itemText(3), "Четвёртый");

  EXPECT_TRUE(Apply("RadioGroup1", T::Item, "Выбранные", 1));
  EXPECT_TRUE(Apply("RadioGroup1", T::Item, "Все библиотеки", 2));
  EXPECT_EQ(radio->Items(), (QStringList{"А", "Выбранные", "Все библиотеки"}));

  // This list starts empty, so setting row 1 also creates a row 0 before it.
  EXPECT_TRUE(Apply("ListBox1", T::Item, "Вторая", 1));
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->text(), "Вторая");

  EXPECT_FALSE(Apply("ComboBox1", T::Item, "x", -1));
  EXPECT_FALSE(Apply("Button1", T::Item, "x", 0));  // a button has no list
}

TEST_F(LanguageApplier, AFixedListShowsTheMatchingItemOrThePlaceholderAndRunsNoHandler) {
  int changes = 0;
  // Connected before the first change, so a move from row 0 to 1, or from 1 to -1, would be
  // counted if its signal got out.
  QObject::connect(fixed, &QComboBox::currentIndexChanged, [&](int) { ++changes; });
  EXPECT_TRUE(Apply("ComboBox1", T::Text, "Два"));
  EXPECT_EQ(fixed->currentIndex(), 1);
  EXPECT_TRUE(Apply("ComboBox1", T::Text, "Нет"));
  EXPECT_EQ(fixed->currentIndex(), -1);
  EXPECT_EQ(fixed->placeholderText(), "Нет");
  EXPECT_EQ(fixed->count(), 2);  // the list is not touched
  EXPECT_EQ(changes, 0);
}

TEST_F(LanguageApplier, MissingControlsAndEmptyNamesAreSkipped) {
  // A label without an object name has an empty one, so a lookup by "" could hit it. Its old text
  // shows that an empty control name is refused instead.
  auto* unnamed = new QLabel("старый", central);
  EXPECT_FALSE(Apply("SBNew", T::Hint, "Новая"));
  EXPECT_FALSE(Apply("", T::Text, "новый"));
  EXPECT_FALSE(Apply("StaticText1", T::None, "новый"));
  EXPECT_EQ(unnamed->text(), "старый");
  EXPECT_EQ(label->text(), "");
}

TEST(LanguageApplierProgram, WindowsAreFoundByClassNameAndTheAboutWindowIsNeverAsked) {
  // Each window has its class name and its number of texts. The second one has no name, so the
  // finder must not be called for it, though the language does hold a text for it.
  const common::LangWindow windows[] = {{"TForm1", 2}, {"", 1}, {"TForm2", 1}, {"TForm3", 1}};
  // Row {0, 1, "Button1", T::Text} takes text 1 of window 0, "Пуск", and puts it on that window's
  // button.
  const common::LangApply apply[] = {
      {0, 0, "", T::WindowCaption},  {0, 1, "Button1", T::Text}, {1, 0, "", T::None},
      {2, 0, "", T::WindowCaption},  {3, 0, "", T::WindowCaption},
  };
  const common::LangProgram program{windows, apply, {}};
  common::TLanguage lang{{{{"Главное", ""}, {"Пуск", ""}}, {{"О программе", ""}}, {{"Второе", ""}},
                          {{"Третье", ""}}},
                         {}};
  QDialog main, second;
  auto* button = Named<QPushButton>(&main, "Button1");
  std::vector<std::string> asked;
  ApplyLanguage(lang, program, [&](std::string_view name) -> QWidget* {
    asked.emplace_back(name);
    if (name == "TForm1") return &main;
    if (name == "TForm2") return &second;
    // Null is an allowed answer: the window is asked for, and its texts are passed over.
    return nullptr;  // not built yet
  });
  EXPECT_EQ(asked, (std::vector<std::string>{"TForm1", "TForm2", "TForm3"}));
  EXPECT_EQ(main.windowTitle(), "Главное");
  EXPECT_EQ(button->text(), "Пуск");
  EXPECT_EQ(second.windowTitle(), "Второе");
}

// The vertex dialog carries the names, so a program that shows it gives it its own texts.
TEST(LanguageApplierProgram, TheVertexDialogTakesTheTextsOfTheProgramShowingIt) {
  TPPForm form;
  // Order matters for ComboBox1: item 1 becomes "Edge" before the T::Text row looks for "Edge"
  // among the items. Texts 1 and 3 are each used by two rows.
  const common::LangApply apply[] = {
      {0, 0, "", T::WindowCaption},        {0, 1, "RadioGroup1", T::Item, 0},
      {0, 1, "GroupBox1", T::Text},        {0, 2, "ComboBox1", T::Item, 0},
      {0, 3, "ComboBox1", T::Item, 1},     {0, 3, "ComboBox1", T::Text},
      {0, 4, "Button5", T::Text},
  };
  const common::LangWindow windows[] = {{"TForm15", 5}};
  const common::LangProgram program{windows, apply, {}};
  const common::TLanguage lang{
      {{{"Polygon", ""}, {"Regular", ""}, {"Vertex", ""}, {"Edge", ""}, {"Insert", ""}}}, {}};
  // The result counts the rows applied, not the texts: five texts fill seven places. The form is
  // passed in directly with window index 0, so nothing is looked up by class name.
  EXPECT_EQ(ApplyLanguageForm(&form, lang, program, 0), 7);
  EXPECT_EQ(form.windowTitle(), "Polygon");
  EXPECT_EQ(form.RadioGroup1->Items().value(0), "Regular");
  EXPECT_EQ(form.GroupBox1->title(), "Regular");
  EXPECT_EQ(form.ComboBox1->itemText(0), "Vertex");
  EXPECT_EQ(form.ComboBox1->currentText(), "Edge");
  EXPECT_EQ(form.Button5->text(), "Insert");
}

}  // namespace
}  // namespace commonui
