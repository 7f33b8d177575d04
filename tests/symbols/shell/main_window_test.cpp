#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMenu>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <fstream>

#include "common/complib.h"
#include "common/patternlib.h"
#include "common/filebuffer.h"
#include "common/libedit/editor_view.h"
#include "common/libedit/ui/layer_grid.h"
#include "common/libedit/ui/library_grid.h"
#include "common/ui/small_dialogs.h"
#include "platform/drawing_area.h"
#include "symbols/model/editing.h"
#include "symbols/model/parts.h"
#include "symbols/shell/settings.h"
#include "symbols/shell/texts.h"
#include "tests/support/text_fit.h"
#include "tests/support/typed_keys.h"
#include "tests/symbols/shell/editor_window.h"
#include "tests/support/library_editor_window.h"

namespace symbols::testing {
namespace {

using platform::DialogRequest;
using platform::MsgResult;

// An item of a list box chosen as the user does.
void ChooseItem(QComboBox* box, int item) {
  box->setCurrentIndex(item);
  emit box->activated(item);
}

std::vector<std::string> Names(SymbrantProgram& p) {
  std::vector<std::string> out;
  for (const TRecAr& c : p.Doc.library.components) out.push_back(c.front().componentName);
  return out;
}

TEST_F(SymbrantWindow, FirstStartShowsOneUntitledComponent) {
  Start();
  EXPECT_EQ(Names(P()), std::vector<std::string>{"Untitled"});
  EXPECT_EQ(P().Doc.library.description, "Untitled Library");
  EXPECT_EQ(form_->windowTitle().toStdString(), "Редактор компонентов");
  EXPECT_TRUE(P().Doc.saved);
  EXPECT_FALSE(Action("N_Save")->isEnabled());
  EXPECT_FALSE(Child<QToolButton>("SBSave")->isEnabled());
  EXPECT_TRUE(registry_->ValueExists(kSettingsKey, "gridsize")) << "a first start writes the defaults";
  EXPECT_TRUE(asked_.empty());
  // The designed checks and texts.
  EXPECT_TRUE(Action("N_Grid")->isChecked());
  EXPECT_TRUE(Action("NM_inch")->isChecked());
  EXPECT_TRUE(Action("NP_Hide")->isChecked());
  EXPECT_EQ(Child<QComboBox>("CScale")->currentText().toStdString(), "200%");
  EXPECT_EQ(Child<QComboBox>("CBGrid")->currentText().toStdString(), "0.05 in");
  EXPECT_TRUE(Action("NG_4")->isChecked());
  EXPECT_EQ(Child<QTabBar>("TabSet1")->tabText(0).toStdString(), "Part 1");
  EXPECT_EQ(Child<QLineEdit>("Edit5")->text().toStdString(), "Untitled");
}

TEST_F(SymbrantWindow, CommandLineFileMissingAndForeign) {
  Start(folder_ / "Lib" / "missing.eli");
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(Names(P()), std::vector<std::string>{"Untitled"});
  EXPECT_EQ(form_->windowTitle().toStdString(), "Редактор компонентов");
  form_.reset();

  std::ofstream(folder_ / "Lib" / "foreign.eli") << "something else entirely";
  Start(folder_ / "Lib" / "foreign.eli");
  EXPECT_EQ(Texts(), std::vector<std::string>{"Некорректный формат библиотеки!\n" +
                                              (folder_ / "Lib" / "foreign.eli").string()});
  EXPECT_EQ(form_->windowTitle().toStdString(), "Редактор Компонентов");
  EXPECT_TRUE(P().LibraryFile.empty());
  // Save asks for a name.
  Action("N_SaveAs")->trigger();
  EXPECT_EQ(saveDialogs_, 1);
}

TEST_F(SymbrantWindow, ExitAndClosingWriteTheSettingsAndAskWhileUnsaved) {
  Start();
  registry_->DeleteValue(kSettingsKey, "gridsize");
  Action("N_Add")->trigger();
  ASSERT_FALSE(P().Doc.saved);
  replies_ = {MsgResult::No};
  Action("N_Exit")->trigger();
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].kind, DialogRequest::Kind::YesNo);
  EXPECT_EQ(asked_[0].text, "Сохранить изменения в текущей библиотеке?");
  EXPECT_TRUE(registry_->ValueExists(kSettingsKey, "gridsize"));
  EXPECT_FALSE(form_->isVisible());
}

// Stored lengths no window could give (no number, infinities, past the drawing, a size below
// zero) are unreadable settings too.
TEST_F(SymbrantWindow, StoredLengthsNoWindowCouldGiveStartWithTheDefaultSet) {
  using F = TForm1;
  const StoredRealKey keys[] = {
      {"gridsize", 3.81, [](F& f) { return f.Program().Settings.gridsize; }},
      {"gridstand1", 0.954, [](F& f) { return f.Program().Settings.GridStandards[1]; }},
      {"contdx", 7.62, [](F& f) { return f.Program().Settings.contdx; }, true},
      {"pinlength", 11.43, [](F& f) { return f.Program().Settings.pinlength; }},
  };
  ExpectUnusableRealsStartWithTheDefaultSet(
      kSettingsKey, "Ошибка чтения из реестра! Будут восстановлены параметры по умолчанию.", keys);
}

// What a start shows: the caption of the window's texts (record 0 of its table, from the
// language file when it has one) until a library is named; an unreadable setting shows message
// 23 once and the default set.
TEST_F(SymbrantWindow, StartShowsTheCaptionOfItsTextsAndTheDefaultSetAfterABadSetting) {
  struct Case {
    const char* name;
    const char* caption;      // record 0 of form 0 in the language file, or nullptr
    const char* gridsize;     // stored as a text, or nullptr
    const char* library;      // named on the command line, or nullptr
    std::string title;
    std::vector<std::string> messages;
  };
  const std::string bad = "Ошибка чтения из реестра! Будут восстановлены параметры по умолчанию.";
  const Case cases[] = {
      {"built-in texts", nullptr, nullptr, nullptr, "Редактор компонентов", {}},
      {"a translated caption", "Component editor", nullptr, nullptr, "Component editor", {}},
      {"a library named", "Component editor", nullptr, "my.eli", "Редактор Компонентов - my.eli", {}},
      {"a text grid step", nullptr, "abc", nullptr, "Редактор компонентов", {bad}},
  };
  ComponentDocument saved;
  NewUntitledELibrary(saved);
  common::WriteComponentLibrary(saved.library, folder_ / "Lib" / "my.eli");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStartWith(LanguageProgram(), c.caption, kSettingsKey);
    if (c.gridsize) {
      registry_->WriteReal(kSettingsKey, "contdx", 10.0);
      registry_->WriteString(kSettingsKey, "gridsize", c.gridsize);
    }
    Start(c.library ? folder_ / "Lib" / c.library : fs::path());
    EXPECT_EQ(form_->windowTitle().toStdString(), c.title);
    EXPECT_EQ(Texts(), c.messages);
    EXPECT_DOUBLE_EQ(P().Settings.gridsize, 3.81);
    EXPECT_DOUBLE_EQ(P().Doc.defaults.spacingX, 7.62);
    form_.reset();
  }
}

// A logout under a message box ends the program, its settings written.
TEST_F(SymbrantWindow, SigtermUnderAMessageBoxEndsTheProgram) {
  ExpectALogoutUnderABoxEndsTheProgram(kSettingsKey, "gridsize");
}

TEST_F(SymbrantWindow, ZoomPresetsHistoryAndTheSmallestRectangle) {
  Start();
  const char* presets[] = {"N_25", "N_50", "N_75", "N_100", "N_150", "N_300"};
  for (const char* name : presets) Action(name)->trigger();
  EXPECT_TRUE(Action("N_300")->isChecked());
  EXPECT_EQ(Child<QComboBox>("CScale")->currentText().toStdString(), "300%");
  auto* undo = Child<QToolButton>("SBZoomUndo");
  int steps = 0;
  while (undo->isEnabled() && steps < 10) {
    QTest::mouseClick(undo, Qt::LeftButton);
    ++steps;
  }
  EXPECT_EQ(steps, 5);
  EXPECT_DOUBLE_EQ(P().View.View.Scale, 0.25) << "the scale before the first change was pushed out";

  libedit::ZoomToRect(P().View, 10.0, 10.0, 11.0, 12.0);
  EXPECT_DOUBLE_EQ(P().View.View.Scale, 25.0);
  EXPECT_TRUE(Action("N_SOther")->isChecked());
  EXPECT_EQ(Child<QComboBox>("CScale")->currentIndex(), -1);

  // "Другой...": the answer "150%".
  hook_.~ScopedDialogHook();
  new (&hook_) platform::ScopedDialogHook([](const DialogRequest& r) {
    EXPECT_EQ(r.kind, DialogRequest::Kind::Input);
    EXPECT_EQ(r.value, "2500%");
    return platform::DialogAnswer{MsgResult::Ok, "150%"};
  });
  Action("N_SOther")->trigger();
  EXPECT_DOUBLE_EQ(P().View.View.Scale, 1.5);
  EXPECT_TRUE(Action("N_150")->isChecked());

  // Given up, the box changes nothing: the fitted scale is not rounded to the percentage shown.
  libedit::ZoomToRect(P().View, 0.0, 0.0, 333.0, 10.0);
  const double fitted = P().View.View.Scale;
  hook_.~ScopedDialogHook();
  new (&hook_) platform::ScopedDialogHook([](const DialogRequest& r) {
    return platform::DialogAnswer{MsgResult::Cancel, r.value};
  });
  Action("N_SOther")->trigger();
  EXPECT_DOUBLE_EQ(P().View.View.Scale, fitted);
}

TEST_F(SymbrantWindow, UnitsAndGridItems) {
  Start();
  Action("NM_mm")->trigger();
  EXPECT_TRUE(Action("NM_mm")->isChecked());
  EXPECT_FALSE(Action("NM_inch")->isChecked());
  EXPECT_EQ(Child<QComboBox>("CBGrid")->currentText().toStdString(), "1.27 mm");
  EXPECT_EQ(form_->Label1->text().toStdString(), "mm");
  Action("NG_8")->trigger();
  EXPECT_DOUBLE_EQ(P().Settings.gridsize, 22.86);
  EXPECT_TRUE(Action("NG_8")->isChecked());
  EXPECT_FALSE(Action("NG_4")->isChecked());
}

TEST_F(SymbrantWindow, HelpReportsAFailureToStart) {
  Start();
  Action("N_Help")->trigger();
  ASSERT_EQ(starter_.calls.size(), 1u);
  EXPECT_EQ(fs::path(starter_.calls[0]), folder_ / "symbrant.html");
  EXPECT_TRUE(asked_.empty());
  starter_.succeed = false;
  Action("N_WebMaker")->trigger();
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_NE(asked_[0].text.find("quorsen"), std::string::npos);
  EXPECT_EQ(asked_[0].text.rfind("Не удалось запустить: ", 0), 0u) << asked_[0].text;
  // The text is the message table's, as a language file leaves it.
  P().Lang.LangMessages[71] = "Cannot start:";
  asked_.clear();
  Action("N_WebMaker")->trigger();
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].text.rfind("Cannot start: ", 0), 0u) << asked_[0].text;

  // About: the picture, closed by a click on it.
  Action("N_About")->trigger();
  QWidget* about = form_->Frame().Form12.get();
  ASSERT_TRUE(about->isVisible());
  QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_FALSE(about->isVisible());
}

TEST_F(SymbrantWindow, TheDrawingTimerWaitsForTheImage) {
  form_ = std::make_unique<TForm1>(folder_.Path(), *registry_, starter_);
  // Not shown yet: the drawing area has no image.
  P().View.RedrawNeeded = true;
  Tick();
  EXPECT_TRUE(P().View.RedrawNeeded) << "the repaint stays due";
  form_->resize(800, 600);
  form_->show();
  QCoreApplication::processEvents();
  Tick();
  EXPECT_FALSE(P().View.RedrawNeeded);
  EXPECT_FALSE(P().View.RepaintGate) << "the repaint closed the gate";
}

// Ctrl+Ins makes the new component the current one, so that the name typed next is its own: it
// once stayed on the old component, whose name the typing then replaced, and the new one was
// saved as "Untitled".
TEST_F(SymbrantWindow, CtrlInsMakesTheNewComponentTheOneNamed) {
  Start();
  auto* box = Child<QLineEdit>("Edit5");
  const auto name = [&](const char* text) {
    box->selectAll();
    QTest::keyClicks(box, text);
  };
  name("K155LA3");
  Action("N_Add")->trigger();
  EXPECT_EQ(P().Doc.library.currentComponent, 1);
  EXPECT_EQ(box->text().toStdString(), "Untitled");
  name("K155LA4");
  const fs::path file = folder_ / "Lib" / "added.eli";
  saveNames_ = {file};
  Action("N_SaveAs")->trigger();
  common::TELibrary read;
  ASSERT_EQ(common::ReadComponentLibrary(read, file), common::LibraryRead::Ok);
  std::vector<std::string> names;
  for (const auto& component : read.components) names.push_back(component.at(0).componentName);
  EXPECT_EQ(names, (std::vector<std::string>{"K155LA3", "K155LA4"}));
}

// A user adds a component, makes it a chip, names it, saves the library, starts a new one and
// opens the file again.
TEST_F(SymbrantWindow, AddAChipNameItSaveAndReopen) {
  Start();
  Action("N_Add")->trigger();
  auto* list = Child<libedit::TLibraryGrid>("DrawGrid1");
  ASSERT_EQ(list->RowCount(), 2);
  // The second row lies below the selected first one (90 pixels high).
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 95));
  ASSERT_EQ(P().Doc.library.currentComponent, 1);
  const int undoBefore = P().Doc.undo.current;

  auto* kind = Child<QComboBox>("ComboBox1");
  kind->setCurrentIndex(2);
  emit kind->activated(2);
  Tick();
  const TERecord& part = P().Doc.current.front();
  EXPECT_EQ(part.symbolKind, kKindChip);
  int pins = 0;
  for (const auto& pin : part.pins) pins += pin.used ? 1 : 0;
  EXPECT_EQ(pins, 16);
  EXPECT_EQ(P().Doc.undo.current, undoBefore + 1) << "one undo step";
  EXPECT_TRUE(Child<QLineEdit>("Edit3")->isEnabled());
  EXPECT_EQ(Child<QLineEdit>("Edit3")->text().toStdString(), "8");

  auto* name = Child<QLineEdit>("Edit5");
  name->selectAll();
  QTest::keyClicks(name, "K155LA3");
  EXPECT_EQ(P().Doc.current.front().componentName, "K155LA3");
  EXPECT_TRUE(Action("N_Save")->isEnabled());

  const fs::path file = folder_ / "Lib" / "my.eli";
  saveNames_ = {file};
  Action("N_SaveAs")->trigger();
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(form_->windowTitle().toStdString(), "Редактор Компонентов - my.eli");
  EXPECT_FALSE(Action("N_Save")->isEnabled());

  Action("N_New")->trigger();
  EXPECT_EQ(Names(P()), std::vector<std::string>{"Untitled"});
  EXPECT_EQ(form_->windowTitle().toStdString(), "Редактор Компонентов");

  openName_ = file;
  Action("N_Open")->trigger();
  ASSERT_EQ(Names(P()), (std::vector<std::string>{"Untitled", "K155LA3"}));
  EXPECT_EQ(P().Doc.library.components[1].front().symbolKind, kKindChip);
  EXPECT_TRUE(asked_.empty());
}

// As in the pattern editor: Ctrl+Del asks before a component leaves the library, naming it.
TEST_F(SymbrantWindow, CtrlDelAsksBeforeAComponentIsDeleted) {
  for (const platform::MsgResult answer : {platform::MsgResult::No, platform::MsgResult::Yes}) {
    Start();
    Action("N_Add")->trigger();
    ASSERT_EQ(P().Doc.library.components.size(), 2u);
    replies_ = {answer};
    form_->DrawGrid1->setFocus();
    QTest::keyClick(form_->DrawGrid1, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(Texts().size(), 1u) << "asked once";
    EXPECT_NE(Texts()[0].find("\"Untitled\""), std::string::npos) << Texts()[0];
    EXPECT_EQ(P().Doc.library.components.size(), answer == platform::MsgResult::No ? 2u : 1u);
    form_.reset();
    asked_.clear();
  }
}

// The only component deleted leaves one empty component, selected, so that what is made next is
// held by it and saved, as the pattern editor's empty library does.
TEST_F(SymbrantWindow, WorkAfterTheOnlyComponentIsDeletedIsSaved) {
  Start();
  replies_ = {platform::MsgResult::Yes};
  Action("N_DeleteComp")->trigger();
  ASSERT_EQ(P().Doc.library.components.size(), 1u);
  QTest::mouseClick(Child<QToolButton>("SBCOne"), Qt::LeftButton);
  const QPoint at(60, 60);
  QTest::mouseMove(form_->Image1, at);
  QTest::mouseClick(form_->Image1, Qt::LeftButton, {}, at);
  QTest::mouseClick(form_->Image1, Qt::RightButton, {}, QPoint(200, 200));
  const fs::path file = folder_ / "Lib" / "after.eli";
  saveNames_ = {file};
  Action("N_Save")->trigger();
  EXPECT_TRUE(P().Doc.saved);
  common::TELibrary back;
  ASSERT_EQ(common::ReadComponentLibrary(back, file), common::LibraryRead::Ok);
  ASSERT_EQ(back.components.size(), 1u);
  int pins = 0;
  for (const common::TECont& pin : back.components[0].at(0).pins) pins += pin.used ? 1 : 0;
  EXPECT_EQ(pins, 1);
}

// A new symbol kind keeps the pin-number mode the part's own menu items show, whatever the
// View menu's global setting is.
TEST_F(SymbrantWindow, ChoosingAKindKeepsThePartsPinNumberMode) {
  struct Case {
    const char* partItem;
    int mode;
    const char* viewItem;
  };
  for (const Case& c : {Case{"NPE_Show", 1, "NP_Hide"}, Case{"NPE_Hide", 2, "NP_Show"},
                        Case{"NPE_General", 0, "NP_Hide"}, Case{"NPE_General", 0, "NP_Show"}}) {
    SCOPED_TRACE(std::string(c.partItem) + " with " + c.viewItem);
    Start();
    Action(c.viewItem)->trigger();
    Action(c.partItem)->trigger();
    ASSERT_EQ(P().Doc.current[0].pinNumberMode, c.mode);
    auto* kind = Child<QComboBox>("ComboBox1");
    kind->setCurrentIndex(2);
    emit kind->activated(2);
    EXPECT_EQ(P().Doc.current[0].symbolKind, kKindChip);
    EXPECT_EQ(P().Doc.current[0].pinNumberMode, c.mode);
    EXPECT_TRUE(Action(c.partItem)->isChecked());
    // A part added now starts with the mode the checked item shows too.
    Action("N_AddPart")->trigger();
    EXPECT_EQ(P().Doc.current.back().pinNumberMode, c.mode);
    P().Doc.saved = true;
    form_.reset();
  }
}

// A count typed in the panel changes the count: the width and the pitch, which the other boxes
// show rounded to 0.001 of the unit (32 units is "0.42" in inches), keep their exact values.
TEST_F(SymbrantWindow, TypingOnePanelBoxLeavesTheOthersValuesExact) {
  Start();
  auto* kind = Child<QComboBox>("ComboBox1");
  kind->setCurrentIndex(2);
  emit kind->activated(2);
  for (const char* unit : {"NM_inch", "NM_mm", "NM_mil"}) {
    for (const char* box : {"Edit3", "Edit4"}) {
      SCOPED_TRACE(std::string(unit) + ", " + box);
      Action(unit)->trigger();
      CurrentPart(P().Doc)->width = 32.0;
      P().Doc.defaults.spacingY = 6.0;  // 2 mm
      form_->FillPropertyEdits();
      auto* count = Child<QLineEdit>(box);
      count->selectAll();
      QTest::keyClicks(count, "9");
      const TERecord& part = *CurrentPart(P().Doc);
      ASSERT_EQ(box == std::string("Edit3") ? part.pinsLeft : part.pinsRight, 9);
      EXPECT_EQ(part.width, 32.0);
      EXPECT_EQ(P().Doc.defaults.spacingY, 6.0);
    }
  }
}

// A part's name shows on its tab as it was typed: "&" is no shortcut mark there ("VCC & GND"
// once showed as "VCC _GND").
TEST_F(SymbrantWindow, APartsTabShowsItsNameAsTyped) {
  Start();
  auto* name = Child<QLineEdit>("Edit8");
  name->selectAll();
  QTest::keyClicks(name, "VCC & GND");
  ASSERT_EQ(CurrentPart(P().Doc)->partName, "VCC & GND");
  // What the tab draws: Qt takes a lone "&" for the mark of the next letter and "&&" for "&".
  QString shown;
  const QString text = Child<QTabBar>("TabSet1")->tabText(P().Doc.currentPart);
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      shown += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      shown += '&';
      ++i;
    }
  }
  EXPECT_EQ(shown.toStdString(), "VCC & GND");
}

// Typing in a panel box is one undo step per edit of that box: Undo takes the typed text back
// (and nothing before it), Redo brings it again, so no undo or redo loses what was typed.
TEST_F(SymbrantWindow, TypingInThePanelIsOneUndoStepPerBox) {
  struct Case {
    const char* box;
    const char* typed;
    std::function<std::string(const TERecord&)> field;
    std::string before;
  };
  const Case cases[] = {
      {"Edit5", "DD74", [](const TERecord& p) { return p.componentName; }, "Untitled"},
      {"Edit7", "10k", [](const TERecord& p) { return p.value; }, ""},
      {"Edit3", "9", [](const TERecord& p) { return std::to_string(p.pinsLeft); }, "8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    Start();
    auto* kind = Child<QComboBox>("ComboBox1");
    kind->setCurrentIndex(2);
    emit kind->activated(2);
    const int steps = P().Doc.undo.current;
    auto* box = Child<QLineEdit>(c.box);
    box->selectAll();
    QTest::keyClicks(box, c.typed);
    ASSERT_EQ(c.field(P().Doc.current[0]), c.typed);
    EXPECT_EQ(P().Doc.undo.current, steps + 1) << "one step for the whole edit";
    Action("N_Undo")->trigger();
    EXPECT_EQ(c.field(P().Doc.current[0]), c.before);
    EXPECT_EQ(box->text().toStdString(), c.before);
    EXPECT_EQ(P().Doc.current[0].symbolKind, kKindChip) << "the kind chosen before stays";
    Action("N_Redo")->trigger();
    EXPECT_EQ(c.field(P().Doc.current[0]), c.typed);
    EXPECT_EQ(box->text().toStdString(), c.typed);
    // Another box is another step.
    auto* label = Child<QLineEdit>("Edit6");
    QTest::keyClicks(label, "D");
    EXPECT_EQ(P().Doc.undo.current, steps + 2);
    P().Doc.saved = true;
    form_.reset();
  }
}

// The part's choices of the panel and the Component menu are undo steps too: Undo takes the
// choice back and nothing before it, Redo brings it again. The group command, answered Yes for a
// power-and-ground part and then refused a count, leaves the part normal as a step of its own.
TEST_F(SymbrantWindow, ThePartsChoicesAreUndoStepsToo) {
  struct Case {
    const char* name;
    std::function<void()> choose;
    std::function<int(const TERecord&)> field;
    int before, after;
  };
  const auto type = [](const TERecord& p) { return p.partType; };
  const auto mode = [](const TERecord& p) { return p.pinNumberMode; };
  const auto chooseType = [this](int t) { ChooseItem(Child<QComboBox>("ComboBox3"), t); };
  const Case cases[] = {
      {"Тип секции", [&] { chooseType(1); }, type, 0, 1},
      {"NPE_Show", [this] { Action("NPE_Show")->trigger(); }, mode, 0, 1},
      {"NPE_Hide", [this] { Action("NPE_Hide")->trigger(); }, mode, 0, 2},
      {"a refused group of a power part",
       [this] {
         int asked = 0;
         platform::ScopedDialogHook answers([&](const DialogRequest& r) {
           ++asked;
           if (r.kind == DialogRequest::Kind::YesNo) return platform::DialogAnswer{MsgResult::Yes, {}};
           return platform::DialogAnswer{MsgResult::Ok, "abc"};
         });
         Action("N_PartGroup")->trigger();
         EXPECT_EQ(asked, 3) << "the question, the count and the refusal";
       },
       type, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    ChooseItem(Child<QComboBox>("ComboBox1"), 2);
    if (c.before == 1) chooseType(1);  // a power-and-ground part to start from
    const int steps = P().Doc.undo.current;
    c.choose();
    ASSERT_EQ(c.field(P().Doc.current[0]), c.after);
    EXPECT_EQ(P().Doc.undo.current, steps + 1) << "one step";
    Action("N_Undo")->trigger();
    EXPECT_EQ(c.field(P().Doc.current[0]), c.before);
    EXPECT_EQ(P().Doc.current[0].symbolKind, kKindChip) << "the kind chosen before stays";
    Action("N_Redo")->trigger();
    EXPECT_EQ(c.field(P().Doc.current[0]), c.after);
    EXPECT_EQ(Child<QComboBox>("ComboBox3")->currentIndex(), P().Doc.current[0].partType);
    P().Doc.saved = true;
    form_.reset();
  }
}

// The symbol the panel lays out, over the kinds, pin counts, sizes and units the panel takes,
// against the layout's steps coded here: left pins down the left edge, right pins up the right
// one, a pitch apart and centred on y = 0, the height from the longer side, and for "Микросхема"
// one rectangle of the body. A part of a group that is laid out again gives the group its
// symbol, each copy keeping its own pin numbers.
TEST_F(SymbrantWindow, ThePanelLaysOutTheSymbolItsBoxesSay) {
  struct Case {
    const char* unit;
    double factor;
    int kind;
    const char *width, *pitch, *left, *right;
  };
  const Case cases[] = {
      {"NM_mm", 3.0, 2, "12", "2.54", "3", "5"},  {"NM_mm", 3.0, 1, "10", "5", "4", "0"},
      {"NM_inch", 76.2, 2, "0.5", "0.1", "0", "2"}, {"NM_inch", 76.2, 1, "1", "0.2", "7", "7"},
      {"NM_mil", 0.0762, 2, "400", "100", "1", "1"}, {"NM_mil", 0.0762, 2, "300", "50", "6", "5"},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " kind " + std::to_string(c.kind) + " " + c.left + "/" + c.right);
    Action(c.unit)->trigger();
    ChooseItem(Child<QComboBox>("ComboBox1"), 0);
    ChooseItem(Child<QComboBox>("ComboBox1"), c.kind);
    for (const auto& [box, text] : {std::pair{1, c.width}, std::pair{2, c.pitch},
                                    std::pair{3, c.left}, std::pair{4, c.right}}) {
      form_->Edit[box]->selectAll();
      QTest::keyClicks(form_->Edit[box], text);
    }
    const TERecord& part = *CurrentPart(P().Doc);
    const double w = std::stod(c.width) * c.factor, p = std::stod(c.pitch) * c.factor;
    const int l = std::stoi(c.left), r = std::stoi(c.right);
    double h = (l + 0.5) * p;
    if (r * p > h) h = (r + 0.5) * p;
    EXPECT_NEAR(part.width, w, 1e-9);
    EXPECT_NEAR(part.height, h, 1e-9);
    ASSERT_EQ(part.pins.size(), static_cast<std::size_t>(l + r));
    for (int k = 1; k <= l; ++k) {
      const TECont& pin = part.pins[static_cast<std::size_t>(k - 1)];
      EXPECT_TRUE(pin.used) << "left " << k;
      EXPECT_EQ(pin.orientation, 0) << "left " << k;
      EXPECT_NEAR(pin.x, -w / 2, 1e-9) << "left " << k;
      EXPECT_NEAR(pin.y, -(l + 1) * p / 2 + k * p, 1e-9) << "left " << k;
    }
    for (int k = r; k >= 1; --k) {
      const TECont& pin = part.pins[static_cast<std::size_t>(l + (r - k))];
      EXPECT_TRUE(pin.used) << "right " << k;
      EXPECT_EQ(pin.orientation, 2) << "right " << k;
      EXPECT_NEAR(pin.x, w / 2, 1e-9) << "right " << k;
      EXPECT_NEAR(pin.y, -(r + 1) * p / 2 + k * p, 1e-9) << "right " << k;
    }
    std::vector<const TPShape*> live;
    for (const TPShape& shape : part.shapes)
      if (shape.used) live.push_back(&shape);
    if (c.kind == 2) {
      ASSERT_EQ(live.size(), 1u);
      ASSERT_GE(live[0]->points.size(), 2u);
      EXPECT_NEAR(std::min(live[0]->points[0].x, live[0]->points[1].x), -w / 2, 1e-9);
      EXPECT_NEAR(std::max(live[0]->points[0].x, live[0]->points[1].x), w / 2, 1e-9);
      EXPECT_NEAR(std::min(live[0]->points[0].y, live[0]->points[1].y), -h / 2, 1e-9);
      EXPECT_NEAR(std::max(live[0]->points[0].y, live[0]->points[1].y), h / 2, 1e-9);
    } else {
      EXPECT_TRUE(live.empty());
    }
  }

  // A group of three on the part, its pins numbered apart; the middle one laid out again.
  hook_.~ScopedDialogHook();
  new (&hook_) platform::ScopedDialogHook([](const DialogRequest& r) {
    return platform::DialogAnswer{MsgResult::Ok, r.kind == DialogRequest::Kind::Input ? "3" : r.value};
  });
  Action("N_PartGroup")->trigger();
  ASSERT_EQ(P().Doc.current.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t k = 0; k < P().Doc.current[i].pins.size(); ++k)
      P().Doc.current[i].pins[k].number = std::to_string(100 * (i + 1) + k);
  Child<QTabBar>("TabSet1")->setCurrentIndex(1);
  form_->Edit[3]->selectAll();
  QTest::keyClicks(form_->Edit[3], "2");
  const TRecAr& parts = P().Doc.current;
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(parts[i].pins.size(), parts[1].pins.size());
    EXPECT_EQ(parts[i].pinsLeft, 2);
    for (std::size_t k = 0; k < parts[i].pins.size(); ++k) {
      EXPECT_EQ(parts[i].pins[k].x, parts[1].pins[k].x) << k;
      EXPECT_EQ(parts[i].pins[k].y, parts[1].pins[k].y) << k;
      EXPECT_EQ(parts[i].pins[k].number, std::to_string(100 * (i + 1) + k)) << k;
    }
  }
}

// A value a library file cannot hold, typed in the panel, is named by the message of the save it
// stops (which once said only that the data did not fit): a text too long by itself (its start,
// as the message quotes a long text), a symbol too wide by its component. The library stays
// unsaved and no file is written.
TEST_F(SymbrantWindow, ASaveStoppedByAValueTheFileCannotHoldNamesIt) {
  struct Case {
    const char* box;
    std::string typed;
    std::string quoted;
  };
  // A name longer than a file's string cannot be typed (the box takes 255 characters), nor a
  // character outside the code page (the box refuses it as it is typed), nor a size that lays the
  // symbol out past the file's reals (the panel refuses it): the symbol is given such a pin
  // directly, as the last guard the save is.
  const Case cases[] = {{"Edit1", "150", "\"Untitled\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    Start();
    ChooseItem(Child<QComboBox>("ComboBox1"), 1);
    auto* box = Child<QWidget>("Panel1")->findChild<QLineEdit*>(c.box);
    box->selectAll();
    vqtest::TypeKeys(box, QString::fromStdString(c.typed));
    EXPECT_EQ(Child<QLabel>("StatusPanel0")->text().trimmed().toStdString(),
              "Число \"" + c.typed + "\" вне допустимого диапазона");
    ASSERT_FALSE(CurrentPart(P().Doc)->pins.empty());
    CurrentPart(P().Doc)->pins.front().x = 20000;
    saveNames_ = {folder_ / "Lib" / "refused.eli"};
    asked_.clear();
    Action("N_SaveAs")->trigger();
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_NE(Texts()[0].find(c.quoted), std::string::npos) << Texts()[0];
    EXPECT_FALSE(P().Doc.saved);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "Lib" / "refused.eli"));
    P().Doc.saved = true;
    form_.reset();
  }
}

// The layers panel captions its layers with message 3 of the language file ("Слой" built in):
// a translated message changes the panel's picture (the word was once written in the code).
TEST_F(SymbrantWindow, TheLayersPanelCaptionIsMessage3) {
  const auto panel = [this](const char* word) {
    const std::filesystem::path file = common::LanguageFilePath(LanguageProgram(), folder_.Path());
    std::filesystem::remove(file);
    if (word != nullptr) {
      common::TLanguage lang = common::BuiltInLanguage(LanguageProgram());
      lang.LangMessages.at(3) = word;
      common::WriteLanguageFile(lang, file);
    }
    Start();
    ChooseItem(Child<QComboBox>("ComboBox1"), 1);
    Tick();
    const QImage image = form_->DrawGrid2->viewport()->grab().toImage();
    P().Doc.saved = true;
    form_.reset();
    return image;
  };
  const QImage builtIn = panel(nullptr);
  EXPECT_EQ(panel("Слой"), builtIn);
  EXPECT_NE(panel("Layer"), builtIn);
}

// A count past the range is refused in the words of the language file (once written in the code,
// which no translation reached); the program started again without it says them built in.
TEST_F(SymbrantWindow, ACountPastTheRangeIsRefusedInTheLanguageFilesWords) {
  const std::filesystem::path file = common::LanguageFilePath(LanguageProgram(), folder_.Path());
  for (const bool translated : {true, false}) {
    std::filesystem::remove(file);
    if (translated) {
      common::TLanguage lang = common::BuiltInLanguage(LanguageProgram());
      lang.LangMessages.at(kMsgOutOfReach) = "Number \"";
      lang.LangMessages.at(kMsgOutOfReach + 1) = "\" is out of range";
      common::WriteLanguageFile(lang, file);
    }
    Start();
    hook_.~ScopedDialogHook();
    std::vector<std::string> shown;
    new (&hook_) platform::ScopedDialogHook([&](const DialogRequest& r) {
      if (r.kind == DialogRequest::Kind::Input)
        return platform::DialogAnswer{MsgResult::Ok, "100000000"};
      shown.push_back(r.text);
      return platform::DialogAnswer{MsgResult::Ok, {}};
    });
    Action("N_PartGroup")->trigger();
    EXPECT_EQ(shown, std::vector<std::string>{translated
                                                  ? "Number \"100000000\" is out of range"
                                                  : "Число \"100000000\" вне допустимого диапазона"});
    P().Doc.saved = true;
    form_.reset();
  }
}

TEST_F(SymbrantWindow, PanelCountsBeyondReasonAreNotTaken) {
  Start();
  auto* kind = Child<QComboBox>("ComboBox1");
  kind->setCurrentIndex(1);
  emit kind->activated(1);
  auto* left = Child<QLineEdit>("Edit3");
  left->clear();
  QTest::keyClicks(left, "3");
  EXPECT_EQ(P().Doc.current[0].pinsLeft, 3);
  // Pasted in one go: far more pins than any symbol has. Not taken, and said; the box keeps the
  // text (a keystroke after it goes on from it), and shows the part's count once it is left.
  auto* status = Child<QLabel>("StatusPanel0");
  left->setText("999999999");
  emit left->textEdited(left->text());
  EXPECT_EQ(P().Doc.current[0].pinsLeft, 3);
  EXPECT_EQ(left->text().toStdString(), "999999999");
  EXPECT_EQ(status->text().trimmed().toStdString(), "Не больше 9999 выводов на стороне");
  EXPECT_LT(P().Doc.current[0].pins.size(), 20u);
  QTest::keyClick(left, Qt::Key_Return);
  EXPECT_EQ(left->text().toStdString(), "3") << "the box shows the count the part keeps";
  EXPECT_EQ(status->text().trimmed().toStdString(), "");

  // A group of identical parts: a huge count is refused as past the range, 3 makes three parts.
  hook_.~ScopedDialogHook();
  std::string answer = "100000000";
  std::vector<std::string> shown;
  new (&hook_) platform::ScopedDialogHook([&](const DialogRequest& r) {
    if (r.kind == DialogRequest::Kind::Input) return platform::DialogAnswer{MsgResult::Ok, answer};
    shown.push_back(r.text);
    return platform::DialogAnswer{MsgResult::Ok, {}};
  });
  Action("N_PartGroup")->trigger();
  EXPECT_EQ(shown, std::vector<std::string>{"Число \"100000000\" вне допустимого диапазона"});
  EXPECT_EQ(P().Doc.current.size(), 1u);
  answer = "3";
  Action("N_PartGroup")->trigger();
  ASSERT_EQ(P().Doc.current.size(), 3u);
  auto* tabs = Child<QTabBar>("TabSet1");
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(2).toStdString(), "Part 1 (3)");
}

// A size typed into the panel that is no number ("1.2.3" passes the key filter) is not taken, and
// said on the box as a count past reason is; leaving the box shows the part's size again. It once
// ended its handler without a word, and the box went on showing what the part was not.
TEST_F(SymbrantWindow, PanelSizesThatAreNoNumberAreNotTaken) {
  Start();
  auto* kind = Child<QComboBox>("ComboBox1");
  kind->setCurrentIndex(1);
  emit kind->activated(1);
  auto* status = Child<QLabel>("StatusPanel0");
  for (const int i : {1, 2}) {
    SCOPED_TRACE(i);
    QLineEdit* box = form_->Edit[i];
    const QString shown = box->text();
    const double width = CurrentPart(P().Doc)->width, spacing = P().Doc.defaults.spacingY;
    const std::size_t steps = P().Doc.undo.snapshots.size();
    box->setText("1.2.3");
    emit box->textEdited(box->text());
    EXPECT_EQ(status->text().trimmed().toStdString(), "'1.2.3' is not a valid floating point value");
    EXPECT_EQ(CurrentPart(P().Doc)->width, width);
    EXPECT_EQ(P().Doc.defaults.spacingY, spacing);
    EXPECT_EQ(P().Doc.undo.snapshots.size(), steps);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), shown) << "the box shows the size the part keeps";
    EXPECT_EQ(status->text().trimmed().toStdString(), "");
  }
}

// A size typed into the panel that would lay the symbol out past what the library file's reals
// hold is not taken, and said as a number past the range: once taken, the library could no
// longer be saved ("Данные не помещаются в формат файла").
TEST_F(SymbrantWindow, PanelValuesThatLayTheSymbolPastTheFileAreNotTaken) {
  Start();
  ChooseItem(Child<QComboBox>("ComboBox1"), 2);
  auto* status = Child<QLabel>("StatusPanel0");
  struct Case {
    int box;
    const char* typed;
  };
  for (const Case c : {Case{1, "123456"}, Case{2, "5000"}}) {
    SCOPED_TRACE(c.typed);
    QLineEdit* box = form_->Edit[c.box];
    const QString shown = box->text();
    const TERecord before = *CurrentPart(P().Doc);
    const double spacing = P().Doc.defaults.spacingY;
    const std::size_t steps = P().Doc.undo.snapshots.size();
    // Pasted in one go.
    box->setText(c.typed);
    emit box->textEdited(box->text());
    EXPECT_EQ(status->text().trimmed().toStdString(),
              "Число \"" + std::string(c.typed) + "\" вне допустимого диапазона");
    EXPECT_EQ(P().Doc.undo.snapshots.size(), steps);
    EXPECT_EQ(CurrentPart(P().Doc)->width, before.width);
    EXPECT_EQ(CurrentPart(P().Doc)->pinsLeft, before.pinsLeft);
    EXPECT_EQ(CurrentPart(P().Doc)->pins.size(), before.pins.size());
    EXPECT_EQ(P().Doc.defaults.spacingY, spacing);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), shown) << "the box shows the value the part keeps";
    // The library as the save writes it.
    TELibrary lib = P().Doc.library;
    lib.components.at(static_cast<std::size_t>(lib.currentComponent)) = P().Doc.current;
    const std::filesystem::path file = folder_ / "Lib" / "written.eli";
    EXPECT_NO_THROW(common::WriteComponentLibrary(lib, file));
  }
}

// The layers panel shows the live layers of the part on screen after every command that
// changes them: the symbol kind, the size boxes, undo, another component, a reset part.
TEST_F(SymbrantWindow, TheLayersPanelFollowsEveryCommand) {
  Start();
  auto* grid = Child<libedit::TLayerGrid>("DrawGrid2");
  ASSERT_NE(grid, nullptr);
  const auto expectRows = [&](const char* after) {
    const int live = static_cast<int>(LiveLayerSlots(P().Doc).size());
    EXPECT_EQ(grid->RowCount(), std::max(1, live)) << after;
  };
  expectRows("start");
  auto* kind = Child<QComboBox>("ComboBox1");
  kind->setCurrentIndex(2);
  emit kind->activated(2);
  ASSERT_GE(LiveLayerSlots(P().Doc).size(), 1u);
  expectRows("kind Микросхема");
  auto* left = Child<QLineEdit>("Edit3");
  left->selectAll();
  QTest::keyClicks(left, "4");
  expectRows("pins left");
  // Two pins placed by hand, one layer each.
  for (int k = 0; k < 2; ++k) {
    TEditor& e = form_->Ed();
    e.ChooseTool(tkPin);
    e.MouseDown(TMouseButton::Left, false, {40.0 + 10 * k, 40.0});
    e.MouseUp(TMouseButton::Left, {40.0 + 10 * k, 40.0});
  }
  expectRows("two pins");
  Action("N_Undo")->trigger();
  expectRows("undo");
  kind->setCurrentIndex(0);
  emit kind->activated(0);
  expectRows("kind Произвольный");
  Action("N_Add")->trigger();
  form_->DrawGrid1SelectCell(1);
  expectRows("another component");
  form_->DrawGrid1SelectCell(0);
  expectRows("back to the first");
  Action("N_CNew")->trigger();
  expectRows("reset");
}

// "Удалить слои" on the layer of a pin far from the rest: the library still saves, and the
// saved file opens with the pin that is left. The save centres the live objects only; the
// deleted pin kept its place outside what the file holds, and the save failed.
TEST_F(SymbrantWindow, ALibraryStillSavesAfterAFarLayerIsDeleted) {
  Start();
  TERecord& part = *CurrentPart(P().Doc);
  NewLayer(P().Doc, part);
  AddPin(P().Doc, part, 0, 0, -8000, 0);
  const std::int32_t farLayer = P().Doc.currentLayer;
  NewLayer(P().Doc, part);
  AddPin(P().Doc, part, 0, 0, 0, 0);
  CommitCurrentComponent(P().Doc);
  form_->RefreshLayerList();
  const std::vector<std::int32_t> live = LiveLayerSlots(P().Doc);
  const auto row = std::find(live.begin(), live.end(), farLayer) - live.begin();
  ASSERT_LT(row, static_cast<std::ptrdiff_t>(live.size()));
  auto* grid = Child<libedit::TLayerGrid>("DrawGrid2");
  grid->SelectRows(static_cast<int>(row), static_cast<int>(row));
  QTest::mouseClick(Child<QToolButton>("SBDeleteLayers"), Qt::LeftButton);
  ASSERT_EQ(LiveLayerSlots(P().Doc).size(), live.size() - 1);

  const fs::path file = folder_ / "Lib" / "far.eli";
  saveNames_ = {file};
  const std::size_t told = asked_.size();
  Action("N_SaveAs")->trigger();
  for (std::size_t i = told; i < asked_.size(); ++i) ADD_FAILURE() << asked_[i].text;
  common::TELibrary read;
  ASSERT_EQ(common::ReadComponentLibrary(read, file), common::LibraryRead::Ok);
  int pins = 0;
  for (const common::TECont& pin : read.components.at(0).at(0).pins) pins += pin.used;
  EXPECT_EQ(pins, 1);
}

// The layers panel frames the layer the layer objects window shows: the new layer of a pin just
// placed (the panel once stayed on the first row), the layer clicked in the panel.
TEST_F(SymbrantWindow, TheLayersPanelFramesTheLayerTheObjectsWindowShows) {
  Start();
  auto* grid = Child<libedit::TLayerGrid>("DrawGrid2");
  auto* objects = Child<QDialog>("TForm3");
  const auto expectShown = [&](const char* after, int row) {
    SCOPED_TRACE(after);
    EXPECT_EQ(grid->SelectionFirst(), row);
    EXPECT_EQ(grid->SelectionLast(), row);
    Action("N_LayCoord")->trigger();
    const std::vector<std::int32_t> live = LiveLayerSlots(P().Doc);
    EXPECT_EQ(objects->windowTitle().toStdString(),
              "Объекты - Слой " + std::to_string(live.at(static_cast<std::size_t>(row))));
    objects->close();
  };
  QTest::mouseClick(Child<QToolButton>("SBCOne"), Qt::LeftButton);
  for (const QPoint at : {QPoint(60, 60), QPoint(60, 100)}) {
    QTest::mouseMove(form_->Image1, at);
    QTest::mouseClick(form_->Image1, Qt::LeftButton, {}, at);
  }
  QTest::mouseClick(form_->Image1, Qt::RightButton, {}, QPoint(200, 200));
  expectShown("two pins placed", grid->RowCount() - 1);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  expectShown("the first layer clicked", 0);
}

// A layer dragged with SBMove is the library's component as soon as it is released: another
// component chosen straight after the release keeps it where it was dragged. Only the view's
// next tick used to copy it, and a choice before that tick brought the component back as it was.
TEST_F(SymbrantWindow, ALayerDraggedStaysWhenAnotherComponentIsChosenAtOnce) {
  Start();
  Action("N_Add")->trigger();
  form_->DrawGrid1SelectCell(0);
  QTest::mouseClick(Child<QToolButton>("SBCOne"), Qt::LeftButton);
  const QPoint at(60, 60);
  QTest::mouseMove(form_->Image1, at);
  QTest::mouseClick(form_->Image1, Qt::LeftButton, {}, at);
  QTest::mouseClick(form_->Image1, Qt::RightButton, {}, QPoint(200, 200));
  const auto pinX = [this] {
    for (const common::TECont& pin : CurrentPart(P().Doc)->pins)
      if (pin.used) return pin.x;
    return -1e9;
  };
  const double placed = pinX();
  ASSERT_GT(placed, -1e9);
  // The pin's layer chosen in the panel puts SBMove down; a drag of 50 pixels moves the layer.
  QTest::mouseClick(Child<libedit::TLayerGrid>("DrawGrid2")->viewport(), Qt::LeftButton, {},
                    QPoint(20, 20));
  ASSERT_EQ(form_->Ed().ToolButton(), tkLayerMove);
  QTest::mousePress(form_->Image1, Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(form_->Image1, QPoint(150, 100));
  QTest::mouseRelease(form_->Image1, Qt::LeftButton, {}, QPoint(150, 100));
  const double dragged = pinX();
  ASSERT_GT(dragged, placed);
  form_->DrawGrid1SelectCell(1);
  ASSERT_EQ(P().Doc.library.currentComponent, 1);
  form_->DrawGrid1SelectCell(0);
  EXPECT_DOUBLE_EQ(pinX(), dragged);
}

TEST_F(SymbrantWindow, PinsByCoordinatesOpenWithCtrlP) {
  Start();
  EXPECT_EQ(Action("N_IO")->shortcut(), QKeySequence("Ctrl+P"));
  EXPECT_EQ(Action("N_Shape")->shortcut(), QKeySequence("Ctrl+F"));
}

// Every text of the main window and of every dialog fits its control: none is cut on screen.
TEST_F(SymbrantWindow, EveryTextFitsItsControl) {
  Start();
  const std::vector<std::string> clipped = vqtest::ClippedTextsOfAllWindows(form_.get());
  EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
}

// The texts the user's work puts into controls fit too: a scale the wheel reached, coordinates
// far out in the layer objects, and every window's caption beside its title bar buttons.
TEST_F(SymbrantWindow, ScalesCoordinatesAndCaptionsFit) {
  Start();
  SymbrantProgram& p = form_->Program();
  TERecord& part = *CurrentPart(p.Doc);
  NewLayer(p.Doc, part);  // the pin goes into it and it is the current layer
  AddPin(p.Doc, part, 0, 0, -9876.543, 8765.432);
  libedit::ZoomToScale(p.View, 36.38);
  form_->findChild<QAction*>("N_LayCoord")->trigger();
  auto* objects = form_->findChild<QDialog*>("TForm3");
  ASSERT_TRUE(objects->isVisible());
  auto* grid = objects->findChild<QTableWidget*>("StringGrid1");
  ASSERT_GE(grid->rowCount(), 2);
  ASSERT_TRUE(grid->item(1, 1)->text().startsWith('-')) << "the far pin or pad is listed";
  const std::vector<std::string> clipped = vqtest::ClippedInObjectsTable(grid, form_.get());
  EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
  objects->hide();
}

TEST_F(SymbrantWindow, ThePanelIsDraggedWithinTheDrawingArea) {
  Start();
  auto* panel = form_->Panel1;
  const QRect area = form_->Image1->geometry();
  QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(10, 10));
  QMouseEvent move(QEvent::MouseMove, QPointF(-5000, -5000), panel->mapToGlobal(QPointF(-5000, -5000)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(panel, &move);
  QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(panel->pos(), QPoint(area.left() + 2, area.top() + 2));
}

// Every tool button shows a drawn picture, copy and paste among them; the wheel over the drawing
// area scrolls, and with Ctrl zooms about the pointer.
TEST_F(SymbrantWindow, ToolButtonsShowDrawnIconsAndTheWheelScrollsAndZooms) {
  Start();
  vqtest::ExpectLibraryEditorIconsAndWheel(form_.get(), P().View);
}

// The status bar never names a pin as it was: after a drag and an undo it names the pin at its
// new place or nothing until the pointer moves, and nothing of a component no longer shown (the
// drag drops the hover, as the pin under the pointer is looked for only while nothing moves).
TEST_F(SymbrantWindow, TheStatusBarNamesThePinAsItIsNow) {
  Start();
  auto* kind = Child<QComboBox>("ComboBox1");
  kind->setCurrentIndex(2);
  emit kind->activated(2);
  Tick();
  const auto at = [this] {
    const TECont& pin = P().Doc.current.front().pins.at(0);
    return QPoint(libedit::ViewX(P().View.View, pin.x), libedit::ViewY(P().View.View, pin.y));
  };
  vqtest::ExpectStatusNeverStale(form_.get(), form_->Image1, at, [this] { Tick(); },
                                 [this](int row) { form_->DrawGrid1SelectCell(row); },
                                 {{"undone", [&] { Action("N_Undo")->trigger(); }}});
}

// A pin or a shape the pointer marked goes off the picture, and its name off the status bar, when
// the zoom area is armed: the armed zoom area takes the pointer's moves without tracking them.
TEST_F(SymbrantWindow, ArmingTheZoomAreaTakesTheMarkOff) {
  const auto pixel = [this](double x, double y) {
    return QPoint(libedit::ViewX(P().View.View, x), libedit::ViewY(P().View.View, y));
  };
  for (const bool shape : {false, true}) {
    SCOPED_TRACE(shape ? "a shape" : "a pin");
    if (form_) {
      P().Doc.saved = true;
      form_.reset();
    }
    Start();
    auto* kind = Child<QComboBox>("ComboBox1");
    kind->setCurrentIndex(2);
    emit kind->activated(2);
    Tick();
    const TECont pin = P().Doc.current.front().pins.at(0);
    QPoint over = pixel(pin.x, pin.y);
    if (shape) {
      double right = -1e9, top = 1e9;
      for (const TECont& p : P().Doc.current.front().pins) {
        right = std::max(right, p.x);
        top = std::min(top, p.y);
      }
      over = DrawRectangleRightOf(right, top);
      ASSERT_EQ(form_->Ed().ToolButton(), tkNone);
    }
    ExpectArmingTheZoomAreaTakesTheMarkOff(over, QPoint(5, 5), !shape);
  }
}

// Each choice of the panel, each part command and each Edit command on the selection is one
// undo step, and Undo gives back the component as the writer stores it byte for byte, Redo the
// component after the command; a command that changes nothing is no step.
TEST_F(SymbrantWindow, EveryComponentCommandUndoesToTheSameBytes) {
  const auto choose = [this](const char* box, int item) {
    return [this, box, item] { ChooseItem(Child<QComboBox>(box), item); };
  };
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"kind 1", choose("ComboBox1", 1)},
      {"pin numbers shown", RunCommands({"NPE_Show"})},
      {"pin numbers hidden", RunCommands({"NPE_Hide"})},
      {"pin numbers as the View menu", RunCommands({"NPE_General"})},
      {"part added", RunCommands({"N_AddPart"})},
      {"part inserted", RunCommands({"N_InsertPart"})},
      {"part deleted", RunCommands({"N_DeletePart"})},
      {"power part", choose("ComboBox3", 1)},
      {"normal part", choose("ComboBox3", 0)},
      {"kind 2", choose("ComboBox1", 2)},
      {"rotate the selection", RunCommands({"N_SelectAll", "N_RotateSelect"})},
      {"copy and paste", RunCommands({"N_SelectAll", "N_Copy", "N_Paste"})},
      {"cut", RunCommands({"N_SelectAll", "N_Cut"})},
      {"paste", RunCommands({"N_Paste"})},
      {"delete", RunCommands({"N_SelectAll", "N_Delete"})},
      {"kind 0", choose("ComboBox1", 0)},
  };
  Start();
  ExpectEveryStepUndoesToTheSameBytes(
      steps,
      [this] {
        TELibrary lib;
        common::InitELibrary(lib);
        lib.components = {P().Doc.current};
        common::TFileBuffer buf;
        common::PutComponentLibrary(buf, lib);
        return buf.bytes;
      },
      [this] { return P().Doc.undo.current; });
  EXPECT_TRUE(asked_.empty()) << (asked_.empty() ? "" : asked_[0].text);
}

// The standards file read at the start, when it holds no library of the program's kind, is
// refused with the reader's message, as Open standards refuses it; it was refused without a word.
TEST_F(SymbrantWindow, UnreadableStandardsAreSaidAtTheStart) {
  const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> files = {
      {"a pattern library", [](const fs::path& f) {
         common::TLibrary other;
         common::InitPatternLibrary(other);
         common::WritePatternLibrary(other, f);
       }},
      {"a cut library", [](const fs::path& f) { std::ofstream(f) << "QVCLIB1 but then nothing"; }},
  };
  for (const auto& [name, write] : files) {
    SCOPED_TRACE(name);
    ExpectUnreadableStandardsSaidAtStart(folder_ / "Data" / "elstand.dat", write);
  }
}

}  // namespace
}  // namespace symbols::testing
