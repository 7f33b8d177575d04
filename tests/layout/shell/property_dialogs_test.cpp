#include "layout/shell/property_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "layout/shell/file_commands.h"
#include "layout/shell/program_state.h"
#include "layout/shell/property_windows.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "tests/layout/dialogs/dialog_fixture.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

using platform::DialogAnswer;
using platform::DialogRequest;
using platform::MsgResult;

// The program with the built-in texts, millimetres, and the dialog fixture board as its first
// undo snapshot; message boxes are answered by a hook that records them.
class PropertyWindows : public ::testing::Test {
 protected:
  PropertyWindows() {
    p_.ProgramFolder = folder_.Path();
    p_.Lang = BuiltInLanguage();
    p_.Settings.UnitFactor = 3.0;
    p_.Settings.UnitLabel = "mm";
    ResetToEmptyBoard(p_);
    p_.Model = testing::MakeDialogBoard();
    RestartUndo(p_);
    p_.SetBoardModified(false);
  }
  std::string Picture() const { return testing::Picture(p_.Model); }
  void UndoOnce() { Undo(p_.Undo, p_.Model, MakeUndoContext(p_)); }

  vqtest::TempFolder folder_;
  LayoutProgram p_;
  std::vector<std::string> shown_;
  MsgResult answer_ = MsgResult::Yes;
  platform::ScopedDialogHook hook_{[this](const DialogRequest& r) {
    shown_.push_back(r.text);
    return DialogAnswer{r.kind == DialogRequest::Kind::Message ? MsgResult::Ok : answer_, {}};
  }};
};

TEST_F(PropertyWindows, EveryWindowOpensWithItsTexts) {
  QWidget parent;
  TLayerForm layers(p_, &parent);
  layers.ShowLayerProperties();
  EXPECT_EQ(layers.windowTitle(), QString::fromUtf8("Свойства слоев"));
  EXPECT_EQ(layers.Label1->text(), "2");
  EXPECT_EQ(layers.Shape1->toolTip(), QString::fromUtf8("Кликните для изменения"));
  TForm5 pick(p_, &parent);
  pick.FormShow();
  EXPECT_EQ(pick.StaticText1->text(), QString::fromUtf8("Выберите слой:"));
  TForm41 widths(p_, &parent);
  widths.FormShow();
  EXPECT_EQ(widths.windowTitle(), QString::fromUtf8("Ширина линий"));
  EXPECT_EQ(widths.findChild<QLabel*>("Label1")->text(), "mm");
  TForm17 outline(p_, &parent);
  outline.FormShow();
  EXPECT_EQ(outline.CheckBox1->text(), QString::fromUtf8("Создание прямоугольной платы"));
  EXPECT_EQ(outline.ListBox1->count(), 3);
  TForm3 component(p_, &parent);
  ASSERT_TRUE(component.Open(0));
  EXPECT_EQ(component.findChild<QLabel*>("StaticText17")->text(), QString::fromUtf8("Отступ:"));
  EXPECT_EQ(component.ComboBox5->itemText(7), QString::fromUtf8("По основной"));
  EXPECT_EQ(component.Edit1->text(), "4");
  component.reject();
  TForm19 padParameters(p_, &parent);
  ASSERT_TRUE(padParameters.Open(0));
  EXPECT_EQ(padParameters.windowTitle(), QString::fromUtf8("Праметры выводов"));
  EXPECT_FALSE(padParameters.Button3->isEnabled());  // not a polygon
  padParameters.ComboBox2->setCurrentIndex(3);
  EXPECT_TRUE(padParameters.Button3->isEnabled());
  TForm25 padProperties(p_, &parent);
  ASSERT_TRUE(padProperties.Open(0, 2));
  EXPECT_EQ(padProperties.windowTitle(), QString::fromUtf8("Вывод 2"));
  TForm32 placement(p_, &parent);
  placement.FormShow();
  EXPECT_EQ(placement.Button1->toolTip(), QString::fromUtf8("Сделать вышеуказанные параметры текущими"));
  TForm33 hole(p_, &parent);
  ASSERT_TRUE(hole.Open(1));
  EXPECT_EQ(hole.windowTitle(), QString::fromUtf8("Свойства вывода"));
  EXPECT_FALSE(hole.Edit1->isEnabled());
  TForm18 vias(p_, &parent);
  ASSERT_TRUE(vias.Open(0));
  EXPECT_EQ(vias.windowTitle(), QString::fromUtf8("GND - переходы"));
  EXPECT_TRUE(vias.CheckBox1->isChecked());
  TForm8 defaults(p_, &parent);
  defaults.ShowViaDefaults();
  EXPECT_EQ(defaults.RadioGroup1->Items().value(1), QString::fromUtf8("Только к стандартным"));
  EXPECT_TRUE(shown_.empty());
}

TEST_F(PropertyWindows, ARefusedOkShowsOneMessageAndChangesNothing) {
  const std::string before = Picture();
  TForm33 hole(p_, nullptr);
  ASSERT_TRUE(hole.Open(0));
  hole.Edit4->setText("-");
  hole.Button1Click();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], "Некорректное значение: \"Y\"");
  EXPECT_EQ(Picture(), before);
  EXPECT_FALSE(p_.BoardModified());

  TForm18 vias(p_, nullptr);
  ASSERT_TRUE(vias.Open(0));
  vias.Edit2->setText("5");  // a hole larger than the via
  vias.Button1Click();
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[1], "Отверстие должно быть меньше размера: \"Отверстие\"");
  EXPECT_EQ(Picture(), before);

  TForm41 widths(p_, nullptr);
  widths.FormShow();
  const double mark = p_.Settings.MarkLineWidth;
  widths.Edit1->setText("2");
  widths.Edit3->setText("x");
  widths.Button1Click();
  EXPECT_EQ(shown_.size(), 3u);
  EXPECT_EQ(p_.Settings.MarkLineWidth, mark);
}

TEST_F(PropertyWindows, OkPushesOneUndoStepThatRestoresTheBoard) {
  const std::string before = Picture();
  const auto current = p_.Undo.current;
  TForm33 hole(p_, nullptr);
  ASSERT_TRUE(hole.Open(0));
  hole.Edit3->setText("7");
  hole.Button1Click();
  EXPECT_TRUE(hole.Changed);
  EXPECT_EQ(p_.Undo.current, current + 1);
  EXPECT_TRUE(p_.BoardModified());
  UndoOnce();
  EXPECT_EQ(Picture(), before);

  // An OK that changes nothing leaves the undo history alone.
  TForm8 defaults(p_, nullptr);
  defaults.ShowViaDefaults();
  defaults.RadioGroup1->SetItemIndex(0);
  const auto now = p_.Undo.current;
  defaults.Button1Click();
  EXPECT_EQ(p_.Undo.current, now);
}

TEST_F(PropertyWindows, ComponentWindowClosedByItsTitleBarIsCancel) {
  const std::string before = Picture();
  TForm3 w(p_, nullptr);
  ASSERT_TRUE(w.Open(0));
  w.Edit1->setText("2");  // pads 3 and 4, with a trace and a connection, go live
  ASSERT_EQ(p_.Model.BoardComponents[0].count1, 2);
  w.Edit1->setText("99999");  // refused: the component keeps two pads
  EXPECT_EQ(p_.Model.BoardComponents[0].count1, 2);
  w.reject();  // what the title bar's close does
  EXPECT_EQ(Picture(), before);
  EXPECT_FALSE(p_.BoardModified());

  ASSERT_TRUE(w.Open(0));
  w.Edit1->setText("3");
  w.BitBtn1Click();
  EXPECT_TRUE(w.Changed);
  EXPECT_EQ(p_.Model.BoardComponents[0].count1, 3);
  for (const TConnection& k : p_.Model.BoardConnections) {
    if (k.alive) {
      EXPECT_TRUE(ComponentPadExists(p_.Model.BoardComponents[k.componentA], k.padA));
    }
  }
  UndoOnce();
  EXPECT_EQ(Picture(), before);
}

TEST_F(PropertyWindows, OutlineEditorAcrossANewBoard) {
  TForm17 w(p_, nullptr);
  w.FormShow();
  w.Edit1->setText("1");
  w.Edit2->setText("1");
  w.Button3Click();
  ASSERT_EQ(p_.Model.BoardOutline.vertices.size(), 4u);
  FileCommandUi ui;
  answer_ = MsgResult::No;  // do not save the changes
  NewBoard(p_, ui);
  const auto fresh = p_.Model.BoardOutline.vertices;
  w.Button2Click();  // Cancel must not write the old board's outline into the new one
  EXPECT_EQ(p_.Model.BoardOutline.vertices, fresh);

  w.FormShow();
  w.Button3Click();
  const auto current = p_.Undo.current;
  w.Button1Click();
  EXPECT_EQ(p_.Undo.current, current + 1);
  EXPECT_TRUE(p_.BoardModified());
}

TEST_F(PropertyWindows, LayerNamesAndPick) {
  TLayerForm w(p_, nullptr);
  w.ShowLayerProperties();
  w.Edit1->setText(QString::fromUtf8("Нижний"));
  w.Edit1Change();
  EXPECT_EQ(p_.Model.BoardLayers[0].name, "Верхний");  // a duplicate is never given
  w.Button3Click();
  EXPECT_EQ(shown_.size(), 1u);
  w.Edit1->setText(QString::fromUtf8("Лицевой"));
  w.Edit1Change();
  EXPECT_EQ(p_.Model.BoardLayers[0].name, "Лицевой");
  const auto current = p_.Undo.current;
  w.Button3Click();
  EXPECT_EQ(p_.Undo.current, current + 1);

  TForm5 pick(p_, nullptr);
  pick.FormShow();
  ASSERT_EQ(pick.ComboBox1->count(), 1);
  pick.ComboBox1->setCurrentIndex(0);
  pick.Button1Click();
  EXPECT_EQ(pick.PickedLayer, 1);
}

}  // namespace
}  // namespace layout
