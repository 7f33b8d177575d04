// The command table of the component editor's window: every menu, context menu and tool bar it
// builds names rows with their texts, keys and handlers, and the checks the table computes show
// the document when a menu opens.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/langtables.h"
#include "common/ui/commands.h"
#include "symbols/model/component.h"
#include "symbols/shell/texts.h"
#include "tests/symbols/shell/editor_window.h"

namespace symbols::testing {
namespace {

TEST_F(SymbrantWindow, CommandTableNamesEveryItemOfItsMenusAndBars) {
  Start();
  const auto& trees = form_->CommandTrees();
  // The main menu, the list's menu, the four menus of the drawing area and the part tabs, the
  // two tool bars' buttons.
  EXPECT_EQ(trees.size(), 9U);
  const std::vector<std::span<const commonui::TMenuNode>> spans(trees.begin(), trees.end());
  EXPECT_EQ(commonui::CheckCommandTable(form_->Commands().Table(), spans,
                                        common::BuiltInLanguage(LanguageProgram())),
            std::vector<std::string>{});
}

// A language's records reach the commands through their rows, an item repeating another
// control's text taking that control's record.
TEST_F(SymbrantWindow, TheLanguageReachesEveryCommandThroughItsRow) {
  Start();
  common::TLanguage lang = common::BuiltInLanguage(LanguageProgram());
  lang.LangForms[0][83].Text = "Rotation";  // N_RotateSelect's, repeated by the context menus
  lang.LangForms[0][6].Hint = "Cut it";     // SBCut's tip, repeated by N_Cut and then NC_Cut
  lang.LangForms[0][123].Text = "Maker";    // N_WebMaker has no caption of its own
  form_->Commands().ApplyLanguage(lang);
  EXPECT_EQ(Action("N_RotateSelect")->text(), "Rotation");
  EXPECT_EQ(Action("NS_Rotate")->text(), "Rotation\tCtrl+R");
  EXPECT_EQ(Child<QToolButton>("SBCut")->toolTip(), "Cut it");
  EXPECT_EQ(Action("N_Cut")->text(), "Cut it");
  EXPECT_EQ(Action("NC_Cut")->text(), "Cut it\tCtrl+X");
  EXPECT_EQ(Action("N_WebMaker")->text(), "Maker");
}

// The pin's and the shape's menus show the Edit keys beside their Edit items, whatever the
// language file says; the text's menu shows none.
TEST_F(SymbrantWindow, DrawingAreaMenusShowTheEditKeysOfPinsAndShapes) {
  Start();
  common::TLanguage lang = common::BuiltInLanguage(LanguageProgram());
  lang.LangForms[0][83].Text = "Rotation";  // N_RotateSelect's, repeated by the context menus
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "a changed language" : "the built-in language");
    if (changed) form_->Commands().ApplyLanguage(lang);
    const std::string rotation = changed ? "Rotation" : "Вращение";
    for (const char* prefix : {"NC_", "NS_"}) {
      const std::string p = prefix;
      EXPECT_EQ(Action((p + "Rotate").c_str())->text().toStdString(), rotation + "\tCtrl+R");
      EXPECT_EQ(Action((p + "Cut").c_str())->text().toStdString(), "Вырезать\tCtrl+X");
      EXPECT_EQ(Action((p + "Copy").c_str())->text().toStdString(), "Копировать\tCtrl+C");
      EXPECT_EQ(Action((p + "Delete").c_str())->text().toStdString(), "Удалить\tDel");
    }
    EXPECT_EQ(Action("NT_Rotate")->text().toStdString(), rotation);
    EXPECT_EQ(Action("NT_Delete")->text().toStdString(), "Удалить");
  }
}

// The text item's "Показывать" checks show the text under the menu as the menu opens.
TEST_F(SymbrantWindow, TheTextMenuChecksTheSourceOfTheTextUnderIt) {
  Start();
  TERecord& part = *CurrentPart(P().Doc);
  NewLayer(P().Doc, part);
  const std::int32_t text = AddShape(P().Doc, part, kShapeText, 0, 0, 0, 0, 0, 0);
  auto shown = [&] {
    emit form_->TextPopup->aboutToShow();
    std::string checks;
    for (int i = 1; i <= 5; ++i)
      checks += Action(("NT_Show" + std::to_string(i)).c_str())->isChecked() ? '1' : '0';
    return checks;
  };
  part.shapes[static_cast<std::size_t>(text)].textSource = 2;
  form_->Editor().PopupShape = text;
  EXPECT_EQ(shown(), "00100");
  part.shapes[static_cast<std::size_t>(text)].textSource = 4;
  EXPECT_EQ(shown(), "00001");
  form_->Editor().PopupShape = -1;
  EXPECT_EQ(shown(), "00000");
}

// F10 turns the text positioning on and shows it checked; choosing a drawing tool ends it and
// the check goes with it.
TEST_F(SymbrantWindow, TextPositioningIsCheckedWhileItLasts) {
  Start();
  QAction* moveText = Action("N_MoveText");
  QTest::keyClick(form_.get(), Qt::Key_F10);
  EXPECT_TRUE(moveText->isChecked());
  QTest::mouseClick(Child<QToolButton>("SBLine"), Qt::LeftButton);
  EXPECT_FALSE(moveText->isChecked());
  EXPECT_TRUE(Child<QToolButton>("SBLine")->isChecked());
}

// Before the language is put in, each item and button shows its record's built-in text; the
// few whose own built-in texts differ from their records' keep theirs.
TEST_F(SymbrantWindow, ItemsShowTheirRecordsBuiltInTextsBeforeTheLanguageIsPutIn) {
  form_ = std::make_unique<TForm1>(folder_.Path(), *registry_, starter_);
  const std::pair<const char*, const char*> captions[] = {
      {"N10", "Компонент"},       {"N39", "Cлой"},           {"N_Cut", "Вырезать"},
      {"N_Rotate", "Вращать компонент"},                     {"N_SymPan", "Свойства компонента"},
      {"N_Line", "Линия"},        {"N_Polygon", "Полигон"},  {"N_Help", "Справка"},
      {"N38", "Масштаб"},         {"NT_Show5", "Имя секции"}, {"NC_Rotate", "Вращение\tCtrl+R"},
      {"NT_Delete", "Удалить"},   {"N2", "Вставить компонент"}};
  for (const auto& [id, text] : captions) {
    QAction* item = Action(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_EQ(item->text().toStdString(), text) << id;
  }
  const std::pair<const char*, const char*> tips[] = {
      {"SBNew", "Новая библиотека"}, {"SBPaste", "Вставить"}, {"SBLine", "Линия"},
      {"SBPolygon", "Залитый Многоугольник"}, {"SBCOne", "Вывод"}};
  for (const auto& [id, tip] : tips)
    EXPECT_EQ(Child<QToolButton>(id)->toolTip().toStdString(), tip) << id;
}

TEST_F(SymbrantWindow, EachListedCommandRecordReachesItsRow) {
  Start();
  ExpectEachListedCommandRecordReachesItsRow(CommandTexts());
}

}  // namespace
}  // namespace symbols::testing
