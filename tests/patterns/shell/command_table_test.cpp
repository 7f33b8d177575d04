// The command table of the pattern editor's window: every menu, context menu and tool bar it
// builds names rows with their texts, keys and handlers.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/langtables.h"
#include "common/ui/commands.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/startup.h"
#include "patterns/shell/texts.h"
#include "platform/drawing_area.h"
#include "tests/common/libedit/window_fixture.h"
#include "tests/support/quiet_starter.h"

namespace patterns {
namespace {

using PadrennCommandsWindow = libedit::testing::LibraryEditorWindow<TForm1, vqtest::QuietStarter>;

TEST_F(PadrennCommandsWindow, CommandTableNamesEveryItemOfItsMenusAndBars) {
  Start();
  const auto& trees = form_->CommandTrees();
  // The main menu, the list's menu, the three menus of the drawing area, the two tool bars'
  // buttons.
  EXPECT_EQ(trees.size(), 8U);
  const std::vector<std::span<const commonui::TMenuNode>> spans(trees.begin(), trees.end());
  EXPECT_EQ(commonui::CheckCommandTable(form_->Commands().Table(), spans,
                                        common::BuiltInLanguage(LanguageProgram())),
            std::vector<std::string>{});
}

// The cut, copy and paste buttons show their items' state, one state from the table's rows:
// nothing to copy or paste at first, a pad selected and copied then.
TEST_F(PadrennCommandsWindow, EditButtonsShowTheirItemsState) {
  Start();
  const std::pair<const char*, const char*> pairs[] = {
      {"SBCut", "N_Cut"}, {"SBCopy", "N_Copy"}, {"SBPaste", "N_Paste"}};
  const auto expectAlike = [&](const char* when, bool cut, bool copy, bool paste) {
    SCOPED_TRACE(when);
    const bool on[] = {cut, copy, paste};
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(Action(pairs[k].second)->isEnabled(), on[k]) << pairs[k].second;
      EXPECT_EQ(Child<QToolButton>(pairs[k].first)->isEnabled(), on[k]) << pairs[k].first;
    }
  };
  expectAlike("start", false, false, false);
  QTest::mouseClick(Child<QToolButton>("SBCOne"), Qt::LeftButton);
  const QPoint at(60, 60);
  QTest::mouseMove(form_->Image1, at);
  QTest::mouseClick(form_->Image1, Qt::LeftButton, {}, at);
  QTest::mouseClick(form_->Image1, Qt::RightButton, {}, QPoint(200, 200));
  Action("N_SelectAll")->trigger();
  expectAlike("a pad selected", true, true, false);
  QTest::mouseClick(Child<QToolButton>("SBCopy"), Qt::LeftButton);
  expectAlike("copied", true, true, true);
}

// The pad's menu shows the rotation's key beside its item, whatever the language file says;
// Ctrl with the main keyboard's "+" (Qt's "=") zooms as the keypad's does.
TEST_F(PadrennCommandsWindow, PadMenuShowsTheRotationKeyAndCtrlPlusZoomsFromBothKeys) {
  Start();
  EXPECT_EQ(Action("N77")->text(), "Вращение\tCtrl+R");
  EXPECT_EQ(Action("N80")->text(), "Вращение");
  common::TLanguage lang = common::BuiltInLanguage(LanguageProgram());
  lang.LangForms[0][76].Text = "Rotation";  // N_RotateSelect's, repeated by the context menus
  form_->Commands().ApplyLanguage(lang);
  EXPECT_EQ(Action("N77")->text(), "Rotation\tCtrl+R");

  form_->Image1->setFocus();
  const double scale = P().View.View.Scale;
  QTest::keyClick(form_->Image1, Qt::Key_Equal);
  EXPECT_NEAR(P().View.View.Scale, scale, 1e-9);
  QTest::keyPress(form_->Image1, Qt::Key_Control);
  QTest::keyClick(form_->Image1, Qt::Key_Equal, Qt::ControlModifier);
  QTest::keyRelease(form_->Image1, Qt::Key_Control);
  EXPECT_NEAR(P().View.View.Scale, scale * 1.25, 1e-9);
}

// Before the language is put in, each item and button shows its record's built-in text; the
// list's insert and delete items keep their own built-in captions, which their records change.
TEST_F(PadrennCommandsWindow, ItemsShowTheirRecordsBuiltInTextsBeforeTheLanguageIsPutIn) {
  form_ = std::make_unique<TForm1>(folder_.Path(), *registry_, starter_);
  const std::pair<const char*, const char*> captions[] = {
      {"N7", "Корпус"},          {"N2", "Слой"},           {"N_Cut", "Вырезать"},
      {"N_Rotate", "Вращать корпус"},                      {"N76", "Свойства корпуса"},
      {"N66", "Одиночный"},      {"N_Hole", "Установка отверстия"},
      {"N11", "Справка"},        {"N20", "Масштаб"},       {"N77", "Вращение\tCtrl+R"},
      {"N88", "Вырезать"},       {"N36", "Вставить компонент"},
      {"N39", "Переместить вверх"}};
  for (const auto& [id, text] : captions) {
    QAction* item = Action(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_EQ(item->text().toStdString(), text) << id;
  }
  const std::pair<const char*, const char*> tips[] = {
      {"SBNew", "Новая библиотека"},      {"SBPaste", "Вставить"},
      {"SBHEllipse", "Технологическое отверстие"}, {"SBCenter", "Центрировать корпус"},
      {"SBGrid", "Сетка"}};
  for (const auto& [id, tip] : tips)
    EXPECT_EQ(Child<QToolButton>(id)->toolTip().toStdString(), tip) << id;
}

TEST_F(PadrennCommandsWindow, EachListedCommandRecordReachesItsRow) {
  Start();
  ExpectEachListedCommandRecordReachesItsRow(CommandTexts());
  // The Scale menu repeats the scale box's tip.
  common::TLanguage lang = common::BuiltInLanguage(LanguageProgram());
  lang.LangForms[0][40].Hint = "Zoom";
  form_->Commands().ApplyLanguage(lang);
  EXPECT_EQ(Action("N20")->text(), "Zoom");
}

}  // namespace
}  // namespace patterns
