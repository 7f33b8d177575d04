// The offscreen Padrenn main window driven as a user does (the library editors' window fixture).
#include "patterns/shell/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/libedit/editor_view.h"
#include "common/libedit/ui/layer_grid.h"
#include "common/numformat.h"
#include "common/complib.h"
#include "common/patternlib.h"
#include "patterns/model/editing.h"
#include "patterns/model/parametric.h"
#include "patterns/shell/pcad_import_command.h"
#include "patterns/shell/settings.h"
#include "patterns/shell/startup.h"
#include "patterns/shell/texts.h"
#include "platform/data_folder.h"
#include "platform/dialogs.h"
#include "platform/drawing_area.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "tests/support/pcad_fixture.h"
#include "tests/support/quiet_starter.h"
#include "tests/common/libedit/window_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/library_editor_window.h"
#include "tests/support/pad_vertices.h"
#include "tests/support/text_fit.h"
#include "tests/support/typed_keys.h"

namespace patterns {
namespace {

namespace fs = std::filesystem;

using vqtest::QuietStarter;

class PadrennWindow : public libedit::testing::LibraryEditorWindow<TForm1, QuietStarter> {
 protected:
  static std::vector<std::uint8_t> Bytes(TLibrary lib) {
    common::TFileBuffer buf;
    common::PutPatternLibrary(buf, lib);
    return buf.bytes;
  }
  // The library saved as `file` and opened again is the library as the user saved it (taken
  // after saving: the layers panel drops an import's empty drawing layer once the pattern is
  // shown).
  void ExpectSavedAndOpenedAgain(const fs::path& file) {
    saveNames_ = {file};
    Action("SaveAs")->trigger();
    ASSERT_TRUE(P().Doc.saved);
    const std::vector<std::uint8_t> saved = Bytes(P().Doc.library);
    form_->N_NewClick();
    openName_ = file;
    form_->N_OpenClick();
    EXPECT_EQ(Bytes(P().Doc.library), saved);
  }
  // A press and release on the drawing where the pointer came, as the user clicks with a tool.
  void ClickDrawingAt(QPoint at) {
    QTest::mouseMove(form_->Image1, at);
    QTest::mousePress(form_->Image1, Qt::LeftButton, {}, at);
    QTest::mouseRelease(form_->Image1, Qt::LeftButton, {}, at);
  }
  int LivePads() {
    int n = 0;
    const auto& pads = P().Doc.current.pads;
    for (std::size_t i = 0; i < pads.size(); ++i) n += common::IsLivePad(pads, i);
    return n;
  }
  // A library of one pattern "OLD" written as a file.
  fs::path ExistingLibrary(const char* name) {
    PatternDocument d;
    NewUntitledLibrary(d);
    d.library.patterns[0].name = "OLD";
    const fs::path f = folder_ / "Lib" / name;
    SaveLibrary(d.library, f);
    return f;
  }
  static std::vector<std::string> Names(const fs::path& f) {
    TLibrary lib;
    common::InitPatternLibrary(lib);
    if (common::ReadPatternLibrary(lib, f) != common::LibraryRead::Ok) return {"<unreadable>"};
    std::vector<std::string> names;
    for (const TComRecord& p : lib.patterns) names.push_back(p.name);
    return names;
  }
  // File > "Сохранить как..." to `file`, and the library the file then holds.
  TLibrary SavedAs(const fs::path& file) {
    saveNames_ = {file};
    Action("SaveAs")->trigger();
    TLibrary lib;
    common::InitPatternLibrary(lib);
    EXPECT_EQ(common::ReadPatternLibrary(lib, file), common::LibraryRead::Ok);
    return lib;
  }
  // ComboBox1's list opened and the item clicked, as a user picks a kind.
  void PickKind(int index) {
    QComboBox* box = form_->ComboBox1;
    box->showPopup();
    QAbstractItemView* list = box->view();
    QCoreApplication::processEvents();
    const QRect r = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QCoreApplication::processEvents();
  }
};

TEST_F(PadrennWindow, FirstStartShowsOneUntitledPatternSaved) {
  Start();
  EXPECT_TRUE(asked_.empty());
  ASSERT_EQ(P().Doc.library.patterns.size(), 1u);
  EXPECT_EQ(P().Doc.current.name, "Untitled");
  EXPECT_TRUE(P().Doc.saved);
  EXPECT_FALSE(Action("N_Save")->isEnabled());
  EXPECT_EQ(form_->windowTitle().toStdString(), "Редактор корпусов");
  EXPECT_EQ(form_->ComboBox1->currentIndex(), 0);
  EXPECT_FALSE(Action("N_Cut")->isEnabled()) << "the editing by mouse comes later";
}

// Stored lengths no window could give (no number, infinities, past the drawing, a size below
// zero) are unreadable settings too.
TEST_F(PadrennWindow, StoredLengthsNoWindowCouldGiveStartWithEveryDefault) {
  using F = TForm1;
  const StoredRealKey keys[] = {
      {"gsize", 3.81, [](F& f) { return f.Program().Settings.gsize; }},
      {"gridstand7", 22.86, [](F& f) { return f.Program().Settings.GridStandards[7]; }},
      {"ccwidth", 4.5, [](F& f) { return f.Program().Settings.ccwidth; }},
      {"cct", 2.7, [](F& f) { return f.Program().Settings.cct; }},
      {"crx", 7.62, [](F& f) { return f.Program().Settings.crx; }, true},
  };
  ExpectUnusableRealsStartWithTheDefaultSet(
      kSettingsKey, "Ошибка чтения из реестра! Будут восстановлены параметры по умолчанию.", keys);
}

// What a start shows: the caption of the window's texts (record 0 of its table, from the
// language file when it has one) until a library is named; a key with "gsize" but no "ccolor"
// shows message 4 once and every default.
TEST_F(PadrennWindow, StartShowsTheCaptionOfItsTextsAndEveryDefaultAfterABadSetting) {
  struct Case {
    const char* name;
    const char* caption;  // record 0 of form 0 in the language file, or nullptr
    bool badKey;
    bool library;
    std::string title;
    std::vector<std::string> messages;
  };
  const std::string bad = "Ошибка чтения из реестра! Будут восстановлены параметры по умолчанию.";
  const Case cases[] = {
      {"built-in texts", nullptr, false, false, "Редактор корпусов", {}},
      {"a translated caption", "Pattern editor", false, false, "Pattern editor", {}},
      {"a library named", "Pattern editor", false, true, "Редактор Корпусов - old.lib", {}},
      {"gsize without ccolor", nullptr, true, false, "Редактор корпусов", {bad}},
  };
  const fs::path old = ExistingLibrary("old.lib");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStartWith(LanguageProgram(), c.caption, kSettingsKey);
    if (c.badKey) {
      registry_->WriteReal(kSettingsKey, "gsize", 1.27);
      registry_->WriteReal(kSettingsKey, "crx", 5.0);
    }
    Start(c.library ? old : fs::path());
    EXPECT_EQ(form_->windowTitle().toStdString(), c.title);
    EXPECT_EQ(Texts(), c.messages);
    EXPECT_DOUBLE_EQ(P().Settings.gsize, 3.81);
    EXPECT_DOUBLE_EQ(P().Settings.crx, 7.62);
    P().Doc.saved = true;
    form_.reset();
  }
}

// A logout under a message box ends the program, its settings written.
TEST_F(PadrennWindow, SigtermUnderAMessageBoxEndsTheProgram) {
  ExpectALogoutUnderABoxEndsTheProgram(kSettingsKey, "gsize");
}

// Save with a new name that collides: Yes and No only; No asks for another name, Yes writes.
TEST_F(PadrennWindow, SaveToACollidingNameAsksYesNo) {
  const fs::path taken = ExistingLibrary("taken.lib");
  Start();
  P().Doc.current.name = "NEW";
  MarkLibraryModified(P().Doc);
  saveNames_ = {taken, taken};
  replies_ = {platform::MsgResult::No, platform::MsgResult::Yes};
  form_->N_SaveClick();
  EXPECT_EQ(saveDialogs_, 2);
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[0].text, "Файл с таким именем уже существует. Заменить его?");
  EXPECT_EQ(asked_[0].kind, platform::DialogRequest::Kind::YesNo);
  EXPECT_EQ(Names(taken), (std::vector<std::string>{"NEW"}));
  EXPECT_TRUE(P().Doc.saved);
  EXPECT_EQ(P().LibraryFile, taken);

  // Now the library has its file: Save writes without asking.
  P().Doc.current.name = "NEWER";
  MarkLibraryModified(P().Doc);
  form_->N_SaveClick();
  EXPECT_EQ(asked_.size(), 2u);
  EXPECT_EQ(Names(taken), (std::vector<std::string>{"NEWER"}));
}

TEST_F(PadrennWindow, SaveAsNoAsksAgainCancelWritesNothing) {
  const fs::path taken = ExistingLibrary("taken.lib");
  Start();
  P().Doc.current.name = "NEW";
  MarkLibraryModified(P().Doc);
  saveNames_ = {taken, taken};
  replies_ = {platform::MsgResult::No, platform::MsgResult::Cancel};
  Action("SaveAs")->trigger();
  EXPECT_EQ(saveDialogs_, 2);
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[1].kind, platform::DialogRequest::Kind::YesNoCancel);
  EXPECT_EQ(Names(taken), (std::vector<std::string>{"OLD"}));
  EXPECT_FALSE(P().Doc.saved);
  EXPECT_TRUE(P().LibraryFile.empty());
}

// A name typed into "Название:" with a character the library file cannot hold: the box refuses
// that character as it is typed and names it, so the name the library takes can always be saved.
// A name longer than a file's string cannot be typed either: the box takes 255 characters, and
// the library saves.
TEST_F(PadrennWindow, ACharacterTheFileCannotHoldIsRefusedAsItIsTypedAndNamed) {
  Start();
  form_->Edit7->selectAll();
  asked_.clear();
  vqtest::TypeKeys(form_->Edit7, QString::fromUtf8("10kΩ"));
  EXPECT_EQ(P().Doc.current.name, "10k");
  EXPECT_EQ(Texts(), std::vector<std::string>{"Данные не помещаются в формат файла: \"Ω\""});
  form_.reset();
  asked_.clear();
  Start();
  form_->Edit7->selectAll();
  vqtest::TypeKeys(form_->Edit7, QString(255, QChar(u'Ж')) + "9");
  EXPECT_EQ(QString::fromUtf8(P().Doc.current.name.c_str()), QString(255, QChar(u'Ж')));
  const fs::path file = folder_ / "Lib" / "long.lib";
  saveNames_ = {file};
  Action("SaveAs")->trigger();
  EXPECT_TRUE(Texts().empty()) << Texts().front();
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(PadrennWindow, AForeignFileShowsMessage3AndChangesNothing) {
  const fs::path mine = ExistingLibrary("mine.lib");
  Start(mine);
  ASSERT_EQ(P().Doc.current.name, "OLD");
  P().Doc.current.name = "EDITED";
  MarkLibraryModified(P().Doc);
  const fs::path foreign = folder_ / "foreign.lib";
  std::ofstream(foreign) << "QVCLIB1 but then nothing of a library";
  openName_ = foreign;
  replies_ = {platform::MsgResult::No};  // do not save first
  form_->N_OpenClick();
  EXPECT_EQ(Texts().back(), "Некорректный формат библиотеки!\n" + foreign.string());
  EXPECT_EQ(P().Doc.current.name, "EDITED");
  EXPECT_EQ(P().LibraryFile, mine);
  EXPECT_FALSE(P().Doc.saved);
}

TEST_F(PadrennWindow, NewRestartsUndoAndMarksSaved) {
  Start();
  PickKind(7);
  ASSERT_TRUE(Action("N_Undo")->isEnabled());
  replies_ = {platform::MsgResult::No};
  form_->N_NewClick();
  EXPECT_TRUE(P().Doc.saved);
  EXPECT_FALSE(Action("N_Undo")->isEnabled());
  EXPECT_EQ(LivePads(), 0);
}

// The parameter panel and the pattern agree after every step: a kind is built with its own
// sizes, which its boxes show, whatever kind came before. A count that would number a pad twice is refused and
// said in the status bar; the box keeps what was typed, so the next keystroke goes on from it
// (typing 32 over 16 once gave a 162-pad square: the 3 was refused and the box went back to 16),
// and it shows the pattern's count once it is left.
TEST_F(PadrennWindow, ThePanelAndThePatternAgree) {
  struct Step {
    int kind;             // picked in "Тип:", or -1
    const char* typed;    // typed into "Количество 1:" over its text, or nullptr
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    double size1, size2;  // the pattern's sizes after the steps
    const char* count;    // "Количество 1:" after the steps
    int pads;
    const char* hint;     // the status bar after the steps
    const char* left;     // "Количество 1:" once the box is left
  };
  const char* square7 = "\"Квадрат\": число выводов 7 не раскладывается на четыре стороны";
  const char* lines3 = "\"Линии\": число выводов 8 не делится на число рядов 3";
  const Case cases[] = {
      {"kind 1", {{1, nullptr}}, 10.0, 10.0, "3", 3, "", "3"},
      {"kind 1, then 2", {{1, nullptr}, {2, nullptr}}, 10.0, 10.0, "3", 3, "", "3"},
      {"kind 1, then 3", {{1, nullptr}, {3, nullptr}}, 10.0, 10.0, "3", 3, "", "3"},
      {"square of 7", {{6, nullptr}, {-1, "7"}}, 6.0, 30.0, "7", 16, square7, "16"},
      {"square of 8", {{6, nullptr}, {-1, "8"}}, 6.0, 30.0, "8", 8, "", "8"},
      {"square of 32 over 16", {{6, nullptr}, {-1, "32"}}, 6.0, 30.0, "32", 32, "", "32"},
      // Rows of unequal length: 8 pads in 3 rows were laid out as 9.
      {"3 rows of 8 pads", {{5, nullptr}, {-1, "3"}}, 7.62, 22.86, "3", 8, lines3, "2"},
      {"4 rows of 8 pads", {{5, nullptr}, {-1, "4"}}, 7.62, 22.86, "4", 8, "", "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    Action("NM_mm")->trigger();
    for (const Step& s : c.steps) {
      if (s.kind >= 0) PickKind(s.kind);
      if (s.typed) {
        form_->Edit[0]->setFocus();
        form_->Edit[0]->selectAll();
        QTest::keyClicks(form_->Edit[0], s.typed);
      }
    }
    EXPECT_TRUE(asked_.empty()) << (asked_.empty() ? "" : asked_.front().text);
    EXPECT_NEAR(P().Doc.current.spacing1, c.size1, 1e-9);
    EXPECT_NEAR(P().Doc.current.spacing2, c.size2, 1e-9);
    EXPECT_EQ(form_->Edit[0]->text().toStdString(), c.count);
    EXPECT_EQ(LivePads(), c.pads);
    auto* status = Child<QLabel>("StatusPanel0");
    EXPECT_EQ(status->text().trimmed().toStdString(), c.hint);
    QTest::keyClick(form_->Edit[0], Qt::Key_Return);
    EXPECT_EQ(form_->Edit[0]->text().toStdString(), c.left);
    EXPECT_EQ(status->text().trimmed().toStdString(), "");
    EXPECT_EQ(LivePads(), c.pads);
    P().Doc.saved = true;
    form_.reset();
    asked_.clear();
  }
}

// Ctrl+Ins makes the new pattern the current one, so that the name typed next is its own: it
// once stayed on the old pattern, whose name the typing then replaced, and the new one was saved
// as "Untitled".
TEST_F(PadrennWindow, CtrlInsMakesTheNewPatternTheOneNamed) {
  Start();
  const auto name = [&](const char* text) {
    form_->Edit7->selectAll();
    QTest::keyClicks(form_->Edit7, text);
  };
  name("DIP8");
  Action("N_Add")->trigger();
  EXPECT_EQ(form_->DrawGrid1->SelectedRow(), 1);
  EXPECT_EQ(form_->Edit7->text().toStdString(), "Untitled");
  name("SOIC8");
  const fs::path file = folder_ / "Lib" / "added.lib";
  saveNames_ = {file};
  Action("SaveAs")->trigger();
  EXPECT_EQ(Names(file), (std::vector<std::string>{"DIP8", "SOIC8"}));
}

// The only pattern deleted leaves an empty library; whatever is then made is not dropped: the
// first change of the working copy makes it the library's pattern, and the save writes it (it
// once wrote 0 patterns and reported success). A pad placed, a name typed, a pad placed and then
// a pattern added with Ctrl+Ins.
TEST_F(PadrennWindow, WorkAfterTheOnlyPatternIsDeletedIsSaved) {
  struct Case {
    const char* name;
    bool pad;
    const char* typed;  // into "Название:", or nullptr
    bool add;
    std::vector<std::string> names;  // read back
    int pads;                        // of the first pattern read back
  };
  const Case cases[] = {
      {"a pad", true, nullptr, false, {"Untitled"}, 1},
      {"a name", false, "SOT", false, {"SOT"}, 0},
      {"a pad, then Ctrl+Ins", true, nullptr, true, {"Untitled", "Untitled"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    replies_ = {platform::MsgResult::Yes};
    Action("N_DeleteComp")->trigger();
    ASSERT_TRUE(P().Doc.library.patterns.empty());
    if (c.pad) {
      QTest::mouseClick(Child<QToolButton>("SBCOne"), Qt::LeftButton);
      const QPoint at(60, 60);
      QTest::mouseMove(form_->Image1, at);
      QTest::mouseClick(form_->Image1, Qt::LeftButton, {}, at);
      QTest::mouseClick(form_->Image1, Qt::RightButton, {}, QPoint(200, 200));
    }
    if (c.typed) {
      form_->Edit7->selectAll();
      QTest::keyClicks(form_->Edit7, c.typed);
    }
    if (c.add) Action("N_Add")->trigger();
    EXPECT_EQ(form_->DrawGrid1->RowCount(), static_cast<int>(c.names.size()));
    const fs::path file = folder_ / "Lib" / "after.lib";
    fs::remove(file);
    saveNames_ = {file};
    Action("N_Save")->trigger();
    EXPECT_TRUE(P().Doc.saved);
    EXPECT_EQ(Names(file), c.names);
    TLibrary back;
    common::InitPatternLibrary(back);
    ASSERT_EQ(common::ReadPatternLibrary(back, file), common::LibraryRead::Ok);
    ASSERT_FALSE(back.patterns.empty());
    int pads = 0;
    for (std::size_t i = 0; i < back.patterns[0].pads.size(); ++i)
      pads += common::IsLivePad(back.patterns[0].pads, i);
    EXPECT_EQ(pads, c.pads);
    form_.reset();
    asked_.clear();
  }
}

// The list's deletion cannot be undone (the undo stack starts again with the next pattern), so
// Ctrl+Del asks first, naming the pattern: "Нет" keeps it, "Да" deletes it.
TEST_F(PadrennWindow, CtrlDelAsksBeforeAPatternIsDeleted) {
  for (const platform::MsgResult answer : {platform::MsgResult::No, platform::MsgResult::Yes}) {
    Start();
    Action("N_Add")->trigger();
    form_->Edit7->selectAll();
    QTest::keyClicks(form_->Edit7, "DIP14");
    ASSERT_EQ(P().Doc.library.patterns.size(), 2u);
    const bool savedBefore = P().Doc.saved;
    replies_ = {answer};
    form_->DrawGrid1->setFocus();
    QTest::keyClick(form_->DrawGrid1, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(Texts().size(), 1u) << "asked once";
    EXPECT_NE(Texts()[0].find("\"DIP14\""), std::string::npos) << Texts()[0];
    const bool kept = answer == platform::MsgResult::No;
    EXPECT_EQ(P().Doc.library.patterns.size(), kept ? 2u : 1u);
    if (kept) EXPECT_EQ(P().Doc.saved, savedBefore);
    form_.reset();
    asked_.clear();
  }
}

// A user's session: "Линии" in the panel, a name, Save As into Lib, New, Open: the pattern is
// back, as the layout program's reader finds it.
TEST_F(PadrennWindow, LinesChosenNamedSavedAndReopened) {
  Start();
  PickKind(5);
  EXPECT_EQ(form_->ComboBox1->currentText().toStdString(), "Линии");
  EXPECT_EQ(P().Doc.current.kind, 5);
  EXPECT_EQ(LivePads(), 8);
  EXPECT_FALSE(P().Doc.saved);
  EXPECT_TRUE(Action("N_Undo")->isEnabled());
  form_->Edit7->selectAll();
  QTest::keyClicks(form_->Edit7, "DIP8");
  EXPECT_EQ(P().Doc.library.patterns[0].name, "DIP8");

  const fs::path file = folder_ / "Lib" / "dip.lib";
  saveNames_ = {file};
  Action("SaveAs")->trigger();
  EXPECT_TRUE(P().Doc.saved);
  EXPECT_EQ(form_->windowTitle().toStdString(), "Редактор Корпусов - dip.lib");

  form_->N_NewClick();
  EXPECT_EQ(P().Doc.current.name, "Untitled");
  openName_ = file;
  form_->N_OpenClick();
  EXPECT_EQ(P().Doc.current.name, "DIP8");
  EXPECT_EQ(P().Doc.current.kind, 5);
  EXPECT_EQ(LivePads(), 8);
  EXPECT_EQ(form_->ComboBox1->currentIndex(), 5);
  EXPECT_EQ(form_->Edit[1]->text().toStdString(), "8");
  EXPECT_TRUE(asked_.empty()) << Texts().front();
  EXPECT_EQ(Names(file), (std::vector<std::string>{"DIP8"}));
}

// The name typed is an undo step of its own: undoing a pad placed after it keeps the name.
TEST_F(PadrennWindow, UndoingAnEditAfterTheNameKeepsTheName) {
  Start();
  form_->Edit7->selectAll();
  QTest::keyClicks(form_->Edit7, "Q");
  QTest::mouseClick(form_->findChild<QToolButton*>("SBCOne"), Qt::LeftButton);
  ClickDrawingAt(QPoint(60, 60));
  QTest::mouseClick(form_->Image1, Qt::RightButton, {}, QPoint(200, 200));
  ASSERT_EQ(LivePads(), 1);
  Action("N_Undo")->trigger();
  EXPECT_EQ(LivePads(), 0);
  EXPECT_EQ(P().Doc.current.name, "Q");
  EXPECT_EQ(form_->Edit7->text().toStdString(), "Q");
  Action("N_Undo")->trigger();
  EXPECT_EQ(P().Doc.current.name, "Untitled");
}

// Typing in a box of the panel is one undo step per edit of that box: a rename comes back in
// one Undo, and Redo brings it again; a parameter typed is a step of its own.
TEST_F(PadrennWindow, TypingInThePanelIsOneUndoStepPerBox) {
  Start();
  PickKind(5);
  const int steps = P().Undo.current;
  form_->Edit7->selectAll();
  QTest::keyClicks(form_->Edit7, "DIP8");
  EXPECT_EQ(P().Undo.current, steps + 1);
  form_->Edit[0]->selectAll();
  QTest::keyClicks(form_->Edit[0], "4");
  EXPECT_EQ(P().Undo.current, steps + 2);
  ASSERT_EQ(P().Doc.current.count1, 4);
  Action("N_Undo")->trigger();
  EXPECT_EQ(P().Doc.current.count1, 2);
  EXPECT_EQ(P().Doc.current.name, "DIP8");
  Action("N_Undo")->trigger();
  EXPECT_EQ(P().Doc.current.name, "Untitled");
  EXPECT_EQ(form_->Edit7->text().toStdString(), "Untitled");
  EXPECT_EQ(P().Doc.current.kind, 5);
  Action("N_Redo")->trigger();
  EXPECT_EQ(P().Doc.current.name, "DIP8");
  EXPECT_EQ(form_->Edit7->text().toStdString(), "DIP8");
}

// A changeable mark clicked is kept by Undo of a later edit and comes back with Redo: the mark
// once lived only in the working copy, so the Undo of the step before took it away for good.
TEST_F(PadrennWindow, AChangeableMarkSurvivesUndoAndRedo) {
  Start();
  PickKind(5);
  QTest::mouseClick(form_->CheckBox[0], Qt::LeftButton);
  ASSERT_TRUE(P().Doc.current.flags[0]);
  Action("N_Undo")->trigger();
  EXPECT_FALSE(P().Doc.current.flags[0]);
  EXPECT_FALSE(form_->CheckBox[0]->isChecked());
  EXPECT_EQ(P().Doc.current.kind, 5);
  Action("N_Redo")->trigger();
  EXPECT_TRUE(P().Doc.current.flags[0]);
  EXPECT_TRUE(form_->CheckBox[0]->isChecked());
}

// After Open and after an import the view starts over (the starting scale, centred on the
// origin, where saved and imported patterns are centred) and the status bar names nothing of the
// library before.
TEST_F(PadrennWindow, OpenAndImportStartTheViewAndTheStatusBarOver) {
  Start();
  const fs::path file = folder_ / "Lib" / "view.lib";
  saveNames_ = {file};
  Action("SaveAs")->trigger();
  std::ofstream(folder_ / "Lib" / "sample.lia", std::ios::binary) << vqtest::PcadFixture("sample.lia");
  auto* status = form_->findChild<QLabel*>("StatusPanel0");
  ASSERT_NE(status, nullptr);
  struct Case {
    const char* name;
    fs::path chosen;
    std::function<void()> command;
  };
  const Case cases[] = {
      {"open", file, [this] { form_->N_OpenClick(); }},
      {"import", folder_ / "Lib" / "sample.lia", [this] { Action("PCADASCIIlia1")->trigger(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    libedit::ZoomToScale(P().View, 7.0);
    libedit::SetViewCentre(P().View, 300, -200);
    status->setText("     Вывод 5");
    P().Doc.saved = true;
    openName_ = c.chosen;
    c.command();
    EXPECT_EQ(P().View.View.Scale, libedit::kStartScale);
    EXPECT_EQ(P().View.View.OriginX, 0.0);
    EXPECT_EQ(P().View.View.OriginY, 0.0);
    EXPECT_EQ(form_->findChild<QComboBox*>("CScale")->currentText().toStdString(), "200%");
    EXPECT_TRUE(status->text().trimmed().isEmpty());
  }
}

// The pad tool by mouse: two clicks place two pads, each one undo step; the library keeps them
// through Save as, New and Open.
TEST_F(PadrennWindow, TwoPadsPlacedWithThePadToolSurviveSaveAsNewOpen) {
  Start();
  PickKind(5);
  ASSERT_EQ(LivePads(), 8);
  const std::int32_t steps = P().Undo.current;
  const int rows = form_->DrawGrid2->RowCount();
  QTest::mouseClick(form_->findChild<QToolButton*>("SBCOne"), Qt::LeftButton);
  EXPECT_EQ(form_->Ed().ToolButton(), tsPad);
  for (const QPoint at : {QPoint(40, 40), QPoint(90, 40)}) {
    ClickDrawingAt(at);
  }
  EXPECT_EQ(LivePads(), 10);
  EXPECT_EQ(P().Undo.current, steps + 2);
  EXPECT_EQ(form_->DrawGrid2->RowCount(), rows + 2) << "each pad in a layer of its own";
  const TComRecord placed = P().Doc.current;
  const std::size_t last = placed.pads.size() - 2;
  // 50 pixels apart, on the grid.
  EXPECT_NEAR(placed.pads[last].x - placed.pads[last - 1].x, 50.0 / P().View.View.Scale,
              P().Settings.gsize);
  // Ctrl held, "+" on the drawing area zooms by 1.25; released, it does nothing.
  const double scale = P().View.View.Scale;
  form_->Image1->setFocus();
  QTest::keyPress(form_->Image1, Qt::Key_Control);
  QTest::keyClick(form_->Image1, Qt::Key_Plus, Qt::ControlModifier);
  QTest::keyRelease(form_->Image1, Qt::Key_Control);
  EXPECT_NEAR(P().View.View.Scale, scale * 1.25, 1e-9);
  QTest::keyClick(form_->Image1, Qt::Key_Plus);
  EXPECT_NEAR(P().View.View.Scale, scale * 1.25, 1e-9);
  // The form sees the keys whichever control has the focus; an edit box keeps its typing.
  const auto ctrlPlus = [](QWidget* w) {
    QTest::keyPress(w, Qt::Key_Control);
    QTest::keyClick(w, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyRelease(w, Qt::Key_Control);
  };
  form_->DrawGrid1->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), form_->DrawGrid1);
  ctrlPlus(form_->DrawGrid1);
  EXPECT_NEAR(P().View.View.Scale, scale * 1.25 * 1.25, 1e-9);
  form_->Edit7->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), form_->Edit7);
  ctrlPlus(form_->Edit7);
  EXPECT_NEAR(P().View.View.Scale, scale * 1.25 * 1.25, 1e-9);
  // A right click ends the tool.
  QTest::mouseClick(form_->Image1, Qt::RightButton, {}, QPoint(200, 200));
  EXPECT_EQ(form_->Ed().ToolButton(), tsSelect);
  EXPECT_TRUE(form_->findChild<QToolButton*>("SBUp")->isChecked());

  const fs::path file = folder_ / "Lib" / "pads.lib";
  saveNames_ = {file};
  Action("SaveAs")->trigger();
  EXPECT_TRUE(P().Doc.saved);
  form_->N_NewClick();
  EXPECT_EQ(LivePads(), 0);
  openName_ = file;
  form_->N_OpenClick();
  EXPECT_EQ(LivePads(), 10);
  EXPECT_TRUE(asked_.empty()) << Texts().front();
}

// "Вращать корпус" turns every pad with its place, and "Вращение" each selected pad about its
// centre: a triangle pad, unturned or turned, lies after one turn where the same triangle drawn by
// hand at the turned place lies, vertex for vertex, and four turns give the pattern back.
TEST_F(PadrennWindow, TurningTurnsEachPadTheWayItsPlaceTurns) {
  using common::TDPoint;
  using vqtest::DrawnPadVertices;
  Start();
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "N_Rotate" : "N_RotateSelect");
    TComRecord& p = P().Doc.current;
    p.pads.assign(4, TContact{});
    for (const std::size_t i : {1u, 2u}) {
      TContact& pad = p.pads[i];
      pad.number = static_cast<std::int32_t>(i);
      pad.shape = common::psPolygon;
      pad.polygon = {{-1.0, -1.0}, {-1.0, 1.0}, {2.0, 0.0}};  // points along +x
      pad.width = 3.0;
      pad.height = 2.0;
    }
    p.pads[1].x = 5.0;
    p.pads[1].y = 2.0;
    p.pads[2].x = -3.0;
    p.pads[2].y = 4.0;
    p.pads[2].orientation = true;
    if (!whole) Action("N_SelectAll")->trigger();
    const TComRecord before = p;
    QAction* turn = Action(whole ? "N_Rotate" : "N_RotateSelect");
    turn->trigger();
    for (const std::size_t i : {1u, 2u}) {
      SCOPED_TRACE(i);
      const TContact& was = before.pads[i];
      // The turn's centre: the origin for the whole pattern, the pad's own centre otherwise.
      const double cx = whole ? 0.0 : was.x, cy = whole ? 0.0 : was.y;
      const std::vector<TDPoint> from = DrawnPadVertices(was);
      const std::vector<TDPoint> now = DrawnPadVertices(P().Doc.current.pads[i]);
      ASSERT_EQ(now.size(), from.size());
      for (std::size_t k = 0; k < now.size(); ++k) {
        EXPECT_DOUBLE_EQ(now[k].x, cx - (from[k].y - cy)) << k;
        EXPECT_DOUBLE_EQ(now[k].y, cy + (from[k].x - cx)) << k;
      }
    }
    for (int k = 0; k < 3; ++k) turn->trigger();
    EXPECT_EQ(P().Doc.current.pads, before.pads);
  }
  // The panel's button is the same command.
  const TComRecord before = P().Doc.current;
  for (int k = 0; k < 4; ++k)
    QTest::mouseClick(form_->findChild<QToolButton*>("SBRotate"), Qt::LeftButton);
  EXPECT_EQ(P().Doc.current.pads, before.pads);
}

// The layers panel shows the live layers of the pattern on screen after every command that
// changes them: a kind and a parameter, pads placed, undo, another pattern, a library saved,
// made anew and opened, an import.
TEST_F(PadrennWindow, TheLayersPanelFollowsEveryCommand) {
  Start();
  const auto expectRows = [&](const char* after) {
    int live = 0;
    for (const TComLayer& l : P().Doc.current.layers) live += l.alive ? 1 : 0;
    EXPECT_EQ(form_->DrawGrid2->RowCount(), std::max(1, live)) << after;
  };
  expectRows("start");
  PickKind(5);
  expectRows("kind Линии");
  QTest::mouseClick(form_->findChild<QToolButton*>("SBCOne"), Qt::LeftButton);
  for (const QPoint at : {QPoint(40, 40), QPoint(90, 40), QPoint(140, 40)}) {
    ClickDrawingAt(at);
  }
  QTest::mouseClick(form_->Image1, Qt::RightButton, {}, QPoint(200, 200));
  expectRows("three pads");
  Action("N_Undo")->trigger();
  expectRows("undo");
  form_->Edit[1]->selectAll();
  QTest::keyClicks(form_->Edit[1], "4");
  expectRows("a parameter");
  Action("N_Add")->trigger();
  form_->DrawGrid1SelectCell(1);
  expectRows("an empty pattern");
  form_->DrawGrid1SelectCell(0);
  expectRows("the first pattern again");
  const fs::path file = folder_ / "Lib" / "layers.lib";
  saveNames_ = {file};
  Action("SaveAs")->trigger();
  form_->N_NewClick();
  expectRows("new library");
  openName_ = file;
  form_->N_OpenClick();
  expectRows("opened library");
  std::ofstream(folder_ / "Lib" / "sample.lia", std::ios::binary) << vqtest::PcadFixture("sample.lia");
  openName_ = folder_ / "Lib" / "sample.lia";
  Action("PCADASCIIlia1")->trigger();
  expectRows("import");
}

// A size typed into the panel that is no number (a lone "." on its way to ".5") is not taken,
// and said on the box as a count past reason is, with no window in the way of the typing; leaving
// the box shows the pattern's size again. The box once went on showing the "." after a message
// window at the keystroke.
TEST_F(PadrennWindow, PanelSizesThatAreNoNumberAreNotTaken) {
  Start();
  PickKind(5);
  auto* status = form_->findChild<QLabel*>("StatusPanel0");
  ASSERT_NE(status, nullptr);
  for (const std::size_t i : {std::size_t{2}, std::size_t{3}}) {
    SCOPED_TRACE(i);
    QLineEdit* box = form_->Edit[i];
    const QString shown = box->text();
    const TComRecord before = P().Doc.current;
    const std::int32_t steps = P().Undo.current;
    asked_.clear();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, ".");
    EXPECT_EQ(box->text().toStdString(), ".");
    EXPECT_TRUE(asked_.empty()) << Texts().front();
    EXPECT_EQ(status->text().trimmed().toStdString(), "'.' is not a valid floating point value");
    EXPECT_TRUE(P().Doc.current == before);
    EXPECT_EQ(P().Undo.current, steps);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), shown) << "the box shows the size the pattern keeps";
    EXPECT_EQ(status->text().trimmed().toStdString(), "");
  }
}

// A layer dragged with SBMove is the library's pattern as soon as it is released, as a pad
// placed or a figure drawn is: another pattern chosen straight after the release keeps it where
// it was dragged. Only the view's next tick used to copy it, and a choice before that tick
// brought the pattern back as it was.
TEST_F(PadrennWindow, ALayerDraggedStaysWhenAnotherPatternIsChosenAtOnce) {
  Start();
  Action("N_Add")->trigger();
  form_->DrawGrid1SelectCell(0);
  QTest::mouseClick(form_->findChild<QToolButton*>("SBCOne"), Qt::LeftButton);
  ClickDrawingAt(QPoint(60, 60));
  QTest::mouseClick(form_->Image1, Qt::RightButton, {}, QPoint(200, 200));
  const auto padX = [](const TComRecord& p) {
    for (std::size_t i = 1; i + 1 < p.pads.size(); ++i)
      if (common::IsLivePad(p.pads, i)) return p.pads[i].x;
    return -1e9;
  };
  const double placed = padX(P().Doc.current);
  ASSERT_GT(placed, -1e9);
  // The pad's layer chosen in the panel puts SBMove down; a drag of 50 pixels moves the layer.
  QTest::mouseClick(form_->DrawGrid2->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  ASSERT_EQ(form_->Ed().ToolButton(), tsLayerMove);
  QTest::mousePress(form_->Image1, Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(form_->Image1, QPoint(150, 100));
  QTest::mouseRelease(form_->Image1, Qt::LeftButton, {}, QPoint(150, 100));
  const double dragged = padX(P().Doc.current);
  ASSERT_GT(dragged, placed);
  QTest::mouseClick(form_->DrawGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 95));
  ASSERT_EQ(P().Doc.library.selected, 1);
  QTest::mouseClick(form_->DrawGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  ASSERT_EQ(P().Doc.library.selected, 0);
  EXPECT_DOUBLE_EQ(padX(P().Doc.current), dragged);
}

// "Удалить слои" on the layer of an object far from the rest: the library still saves, and the
// saved file opens with what is left. The save centres the live objects only; the deleted one
// kept its place outside what the file holds, and the save failed.
TEST_F(PadrennWindow, ALibraryStillSavesAfterAFarLayerIsDeleted) {
  struct Case {
    const char* name;
    common::TDPoint pad;  // the pad's and the hole's centres; the first layer's object is deleted
    common::TDPoint hole;
    bool padFirst;
  };
  const Case cases[] = {
      {"a far hole", {0, 0}, {8000, -8000}, false},
      {"a far pad", {8000, -8000}, {0, 0}, true},
      {"a pad beside a far hole", {0, 0}, {8000, -8000}, true},
  };
  Start();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TComRecord& p = P().Doc.current;
    p.pads.assign(3, common::TContact{});
    p.pads[0].number = p.pads[2].number = -1;
    p.pads[1].number = 1;
    p.pads[1].numberText = "1";
    p.pads[1].x = k.pad.x;
    p.pads[1].y = k.pad.y;
    p.pads[1].width = p.pads[1].height = 4;
    p.holes = {{}, {true, false, 6.0, 3.0, k.hole.x, k.hole.y}, {}};
    common::TComLayer padLayer{true, 0, {1}, {}, {}}, holeLayer{true, 1, {}, {}, {1}};
    if (!k.padFirst) std::swap(padLayer.number, holeLayer.number);
    p.layers = k.padFirst ? std::vector{padLayer, holeLayer} : std::vector{holeLayer, padLayer};
    CommitCurrentPattern(P().Doc);
    form_->RefreshLayerList();
    QTest::mouseClick(form_->DrawGrid2->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    Action("N9")->trigger();
    ASSERT_EQ(LiveLayerIndexes(P().Doc.current).size(), 1u);

    const fs::path file = folder_ / "Lib" / (std::string(k.name) + ".lib");
    saveNames_ = {file};
    const std::size_t told = asked_.size();
    Action("SaveAs")->trigger();
    EXPECT_TRUE(P().Doc.saved);
    for (std::size_t i = told; i < asked_.size(); ++i) ADD_FAILURE() << asked_[i].text;
    EXPECT_TRUE(fs::exists(file));
    if (!fs::exists(file)) continue;
    TLibrary lib;
    common::InitPatternLibrary(lib);
    ASSERT_EQ(common::ReadPatternLibrary(lib, file), common::LibraryRead::Ok);
    const TComRecord& saved = lib.patterns.at(0);
    int pads = 0, holes = 0;
    for (std::size_t i = 1; i + 1 < saved.pads.size(); ++i) pads += common::IsLivePad(saved.pads, i);
    for (std::size_t i = 1; i + 1 < saved.holes.size(); ++i) holes += saved.holes[i].live;
    EXPECT_EQ(pads, k.padFirst ? 0 : 1);
    EXPECT_EQ(holes, k.padFirst ? 1 : 0);
  }
}

// The layers panel's "Удаление слоев" deletes the layers chosen in the panel, also while the
// layer objects window shows its rows: that window's delete is the menu item's, not the button's.
TEST_F(PadrennWindow, TheDeleteLayersButtonDeletesTheChosenLayers) {
  Start();
  std::vector<std::int32_t> pads;
  for (const double x : {0.0, 20.0, 40.0}) pads.push_back(PlaceSinglePad(P().Doc, x, 0));
  CommitCurrentPattern(P().Doc);
  form_->RefreshLayerList();
  ASSERT_EQ(LiveLayerIndexes(P().Doc.current).size(), 3u);
  Action("N3")->trigger();
  ASSERT_TRUE(form_->DialogWindow("TForm10")->isVisible());
  auto* grid = form_->findChild<libedit::TLayerGrid*>("DrawGrid2");
  ASSERT_NE(grid, nullptr);
  grid->SelectRows(0, 1);
  QTest::mouseClick(form_->findChild<QToolButton*>("SBDeleteLayers"), Qt::LeftButton);
  const TComRecord& p = P().Doc.current;
  EXPECT_FALSE(common::IsLivePad(p.pads, static_cast<std::size_t>(pads[0])));
  EXPECT_FALSE(common::IsLivePad(p.pads, static_cast<std::size_t>(pads[1])));
  EXPECT_TRUE(common::IsLivePad(p.pads, static_cast<std::size_t>(pads[2])));
  EXPECT_EQ(LiveLayerIndexes(p).size(), 1u);
  form_->DialogWindow("TForm10")->hide();
}

// The layers panel frames the layer the layer objects window shows: the new layer of a pad just
// placed; none right after a pattern is chosen (no layer is current then; the panel once framed
// the first layer while the window said "Слой не выбран"); the layer clicked in the panel.
TEST_F(PadrennWindow, TheLayersPanelFramesTheLayerTheObjectsWindowShows) {
  Start();
  PickKind(5);
  QWidget* objects = form_->DialogWindow("TForm10");
  const auto expectShown = [&](const char* after, int row) {
    SCOPED_TRACE(after);
    EXPECT_EQ(form_->DrawGrid2->SelectionFirst(), row);
    EXPECT_EQ(form_->DrawGrid2->SelectionLast(), row);
    Action("N3")->trigger();
    const std::vector<std::int32_t> live = LiveLayerIndexes(P().Doc.current);
    EXPECT_EQ(objects->windowTitle().toStdString(),
              row < 0 ? "Слой не выбран"
                      : "Объекты - Слой " + std::to_string(live.at(static_cast<std::size_t>(row))));
    objects->close();
  };
  QTest::mouseClick(Child<QToolButton>("SBCOne"), Qt::LeftButton);
  const QPoint at(60, 60);
  QTest::mouseMove(form_->Image1, at);
  QTest::mouseClick(form_->Image1, Qt::LeftButton, {}, at);
  QTest::mouseClick(form_->Image1, Qt::RightButton, {}, QPoint(200, 200));
  expectShown("a pad placed", form_->DrawGrid2->RowCount() - 1);
  Action("N_Add")->trigger();
  form_->DrawGrid1SelectCell(1);
  form_->DrawGrid1SelectCell(0);
  expectShown("the pattern chosen", -1);
  QTest::mouseClick(form_->DrawGrid2->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  expectShown("the first layer clicked", 0);
}

// "Параметры выводов" open beside the pattern it edits (the drawing's middle, where the pattern
// is, stays in sight: centred on the screen, the window hid it). A width typed there and never
// confirmed by OK changes no pattern when another pattern is clicked: the window shows the other
// pattern's default pad, and the saved file holds both patterns' pads as they were.
TEST_F(PadrennWindow, PadParametersTypedAndNotConfirmedChangeNoPatternWhenAnotherIsClicked) {
  Start();
  Action("N_Add")->trigger();
  form_->DrawGrid1SelectCell(0);  // the new pattern became current: back to the first
  const double first = P().Doc.library.patterns.at(0).padWidth;
  const double before = P().Doc.library.patterns.at(1).padWidth;
  Action("N_ContParam")->trigger();
  QWidget* w = form_->DialogWindow("TForm3");
  ASSERT_TRUE(w->isVisible());
  QCoreApplication::processEvents();
  const QPoint middle = form_->Image1->mapToGlobal(form_->Image1->rect().center());
  EXPECT_FALSE(w->frameGeometry().contains(middle)) << "the drawing's middle is hidden";
  auto* width = w->findChild<QLineEdit*>("Edit1");
  width->selectAll();
  QTest::keyClicks(width, "0.05");
  QTest::mouseClick(form_->DrawGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 95));
  ASSERT_EQ(P().Doc.library.selected, 1);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(width->text().toStdString(), common::FormatLength(before, 76.2, '.'));
  QTest::mouseClick(w->findChild<QPushButton*>("Button3"), Qt::LeftButton);  // "Отмена"
  const TLibrary back = SavedAs(folder_ / "Lib" / "typed.lib");
  ASSERT_EQ(back.patterns.size(), 2u);
  EXPECT_NEAR(back.patterns[0].padWidth, first, 1e-3);
  EXPECT_NEAR(back.patterns[1].padWidth, before, 1e-3);
}

// A line copied from a small pattern and pasted into a large one keeps its length: the pasted
// pattern is saved and read back as the board program reads it.
TEST_F(PadrennWindow, AShapePastedIntoAPatternOfAnotherSizeKeepsItsSize) {
  PatternDocument d;
  NewUntitledLibrary(d);
  BuildParametricPattern(d, d.current, 1, 2, 0, 3.0, 3.0);
  AddShape(d, 1, -5.0, 0.0, 5.0, 0.0, 0.0, 0.0);
  d.current.name = "SMALL";
  PatternDocument large;
  NewUntitledLibrary(large);
  BuildParametricPattern(large, large.current, 2, 14, 0, 7.62, 22.86);
  large.current.name = "LARGE";
  d.library.patterns = {d.current, large.current};
  const fs::path file = folder_ / "Lib" / "two.lib";
  SaveLibrary(d.library, file);
  Start(file);
  ASSERT_EQ(P().Doc.library.selected, 0);
  Action("N_SelectAll")->trigger();
  Action("N_Copy")->trigger();
  QTest::mouseClick(form_->DrawGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 95));
  ASSERT_EQ(P().Doc.library.selected, 1);
  Action("N_Paste")->trigger();
  const fs::path saved = folder_ / "Lib" / "pasted.lib";
  saveNames_ = {saved};
  Action("SaveAs")->trigger();
  TLibrary back;
  common::InitPatternLibrary(back);
  ASSERT_EQ(common::ReadPatternLibrary(back, saved), common::LibraryRead::Ok);
  ASSERT_EQ(back.patterns.size(), 2u);
  const TComRecord& into = back.patterns[1];
  std::vector<double> lengths;
  for (std::size_t i = 1; i + 1 < into.shapes.size(); ++i) {
    const TComShape& s = into.shapes[i];
    if (s.kind != 1) continue;
    lengths.push_back(std::hypot((s.x2 - s.x1) * into.bodyWidth, (s.y2 - s.y1) * into.bodyHeight));
  }
  ASSERT_EQ(lengths.size(), 1u);
  EXPECT_NEAR(lengths[0], 10.0, 0.05);
}

// The Objects menu: the shape tools and the pad tools each in a submenu of their own, so no two
// of its items read alike; the coordinate dialogs open with their keys.
TEST_F(PadrennWindow, ObjectsMenuSubmenusAndTheDialogKeys) {
  Start();
  const auto names = [](QMenu* m) {
    std::vector<std::string> out;
    for (QAction* a : m->actions())
      if (!a->isSeparator()) out.push_back(a->objectName().toStdString());
    return out;
  };
  QMenu* objects = Action("N41")->menu();
  ASSERT_NE(objects, nullptr);
  EXPECT_EQ(names(objects), (std::vector<std::string>{"N26", "N30", "N_Hole", "N42", "N28",
                                                      "N43", "N57"}));
  EXPECT_EQ(Action("N26")->text().toStdString(), "Установка фигуры");
  EXPECT_EQ(Action("N30")->text().toStdString(), "Устанока выводов");
  EXPECT_EQ(names(Action("N26")->menu()),
            (std::vector<std::string>{"N_Line", "N_Rectangle", "N_Ellipse", "N_FillRect",
                                      "N_FillEllipse", "N_Arc"}));
  EXPECT_EQ(names(Action("N30")->menu()), (std::vector<std::string>{"N66", "N68", "N69", "N70"}));
  const struct {
    const char* item;
    const char* key;
    const char* window;
  } keys[] = {{"N28", "Ctrl+F", "TForm2"}, {"N43", "Ctrl+P", "TForm5"}, {"N57", "Ctrl+H", "TForm6"}};
  for (const auto& k : keys) {
    EXPECT_EQ(Action(k.item)->shortcut(), QKeySequence(k.key)) << k.item;
    QWidget* window = form_->DialogWindow(k.window);
    ASSERT_NE(window, nullptr) << k.window;
    window->hide();
    form_->activateWindow();
    QTest::keySequence(form_.get(), QKeySequence(k.key));
    EXPECT_TRUE(window->isVisible()) << k.key;
    window->hide();
  }
}

// Every text of the main window and of every dialog fits its control: none is cut on screen.
TEST_F(PadrennWindow, EveryTextFitsItsControl) {
  Start();
  const std::vector<std::string> clipped = vqtest::ClippedTextsOfAllWindows(form_.get());
  EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
}

// The texts the user's work puts into controls fit too: a scale the wheel reached, coordinates
// far out in the layer objects, and every window's caption beside its title bar buttons.
TEST_F(PadrennWindow, ScalesCoordinatesAndCaptionsFit) {
  Start();
  PlaceSinglePad(P().Doc, -9876.543, 8765.432);
  CommitCurrentPattern(P().Doc);
  libedit::ZoomToScale(P().View, 36.38);
  Action("N3")->trigger();
  QWidget* objects = form_->DialogWindow("TForm10");
  ASSERT_TRUE(objects->isVisible());
  auto* grid = objects->findChild<QTableWidget*>("StringGrid1");
  ASSERT_GE(grid->rowCount(), 2);
  ASSERT_TRUE(grid->item(1, 1)->text().startsWith('-')) << "the far pin or pad is listed";
  const std::vector<std::string> clipped = vqtest::ClippedInObjectsTable(grid, form_.get());
  EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
  objects->hide();
}

// The language records name the View and Help items by this program's own names: each reaches
// exactly one item, none shared with the Objects menu or the list's popup.
TEST_F(PadrennWindow, ViewAndHelpItemsCarryThisProgramsNames) {
  Start();
  for (const char* name : {"N22", "N52", "N45", "N53", "N47", "N49", "N51", "N54", "N55", "N56",
                           "N11", "N13", "N42", "N36", "N1001", "NG_Other"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(form_->findChildren<QAction*>(name).size(), 1);
  }
  EXPECT_EQ(Action("N42")->text().toStdString(), "Параметры установки...");
  EXPECT_EQ(Action("N36")->text().toStdString(), "Вставить корпус");
  const bool grid = P().Settings.engrid;
  Action("N47")->trigger();
  EXPECT_NE(P().Settings.engrid, grid);
  EXPECT_EQ(Action("N47")->isChecked(), P().Settings.engrid);
}

// Open standards makes Data/comstand.dat the library's file, so Save writes the standards and
// never the library opened before; Save standards asks before replacing another library's.
TEST_F(PadrennWindow, StandardsAreTheirOwnFile) {
  const fs::path mine = ExistingLibrary("mine.lib");
  const fs::path standards = folder_ / "Data" / "comstand.dat";
  Start(mine);
  replies_ = {platform::MsgResult::Ok};
  form_->N_OpenStandClick();
  EXPECT_EQ(Texts().back(), "Файл стандартов отсутствует");
  EXPECT_EQ(P().LibraryFile, mine);

  P().Doc.current.name = "STD";
  MarkLibraryModified(P().Doc);
  asked_.clear();
  form_->N_SaveStandClick();
  EXPECT_TRUE(asked_.empty());
  EXPECT_FALSE(P().Doc.saved) << "the library's own file was not written";
  EXPECT_EQ(Names(standards), (std::vector<std::string>{"STD"}));
  EXPECT_EQ(P().StandardNames, (std::vector<std::string>{"STD"}));
  EXPECT_EQ(form_->ComboBox2->count(), 1);
  // The standards file exists now: asked, and No keeps it.
  P().Doc.current.name = "OTHER";
  replies_ = {platform::MsgResult::No};
  form_->N_SaveStandClick();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Файл с таким именем уже существует. Заменить его?"}));
  EXPECT_EQ(Names(standards), (std::vector<std::string>{"STD"}));

  P().Doc.saved = true;
  asked_.clear();
  replies_.clear();
  form_->N_OpenStandClick();
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Внимание! Изменение этого файла изменяет настройки программы."}));
  EXPECT_EQ(P().LibraryFile, standards);
  P().Doc.current.name = "STD2";
  MarkLibraryModified(P().Doc);
  form_->N_SaveClick();
  EXPECT_EQ(Names(standards), (std::vector<std::string>{"STD2"}));
  EXPECT_EQ(Names(mine), (std::vector<std::string>{"OLD"}));
  EXPECT_TRUE(P().Doc.saved);
  // The standards written by Save are the ones "Стандарт:" offers and copies.
  EXPECT_EQ(P().StandardNames, (std::vector<std::string>{"STD2"}));
  ASSERT_EQ(form_->ComboBox2->count(), 1);
  EXPECT_EQ(form_->ComboBox2->itemText(0).toStdString(), "STD2");
}

TEST_F(PadrennWindow, ClosingWritesTheSettingsThenAsksYesNo) {
  Start();
  P().Settings.gsize = 1.27;
  PickKind(1);
  replies_ = {platform::MsgResult::No};
  form_->close();
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].text, "Сохранить текущую библиотеку?");
  EXPECT_EQ(asked_[0].kind, platform::DialogRequest::Kind::YesNo);
  registry_->Flush();
  EXPECT_DOUBLE_EQ(registry_->ReadReal(kSettingsKey, "gsize").value, 1.27);
}

// Closing keeps the library unless the user chose to drop it or it was written: a question
// closed without an answer, or Yes with a save that fails (a read-only library, its cause shown),
// leaves the window open and the library unsaved.
TEST_F(PadrennWindow, ClosingThatSavedNothingKeepsTheWindowOpen) {
  const fs::path kept = ExistingLibrary("kept.lib");
  openName_ = kept;
  Start();
  form_->N_OpenClick();
  ASSERT_EQ(P().LibraryFile, kept);
  PickKind(1);
  ASSERT_FALSE(P().Doc.saved);
  fs::permissions(kept, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  for (platform::MsgResult reply : {platform::MsgResult::Cancel, platform::MsgResult::Yes}) {
    asked_.clear();
    replies_ = {reply};
    EXPECT_FALSE(form_->close()) << static_cast<int>(reply);
    EXPECT_TRUE(form_->isVisible());
    EXPECT_FALSE(P().Doc.saved);
    EXPECT_EQ(Names(kept), std::vector<std::string>{"OLD"});
  }
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[1].text, "Не удалось сохранить файл: " + kept.string() +
                                "\nНет прав на запись: файл или папка защищены от записи");
  // Writable again, Yes writes it and the window goes.
  fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
  replies_ = {platform::MsgResult::Yes};
  asked_.clear();
  EXPECT_TRUE(form_->close());
  EXPECT_TRUE(P().Doc.saved);
  EXPECT_FALSE(form_->isVisible());
}

// An installed copy nobody may write: the dialogs start in the user's folder, and the standards
// are read from the program folder until saved, to the user's folder, which is read from then on.
TEST(PadrennReadOnlyFolder, UsersFilesGoToTheUsersFolder) {
  vqtest::TempFolder tmp;
  const fs::path program = tmp / "program", user = tmp / "user";
  fs::create_directories(program / "Data");
  fs::create_directories(user);
  {
    PatternDocument d;
    NewUntitledLibrary(d);
    d.library.patterns[0].name = "DIP8";
    SaveLibrary(d.library, program / kStandardsFile);
  }
  const auto installed = vqtest::ReadBytes(program / kStandardsFile);
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec |
                             fs::perms::group_read | fs::perms::group_exec;
  fs::permissions(program / "Data", readOnly);
  fs::permissions(program, readOnly);

  PadrennProgram p;
  p.ProgramFolder = program;
  p.RunTimeFolder = platform::RunTimeFolder(program, platform::FolderWritable, [&] { return user; });
  ASSERT_EQ(p.RunTimeFolder, user);
  p.Settings.ProgramFolder = program;
  p.Settings.RunTimeFolder = p.RunTimeFolder;
  SetSettingsDefaults(p.Settings);
  EXPECT_EQ(p.Settings.opendir, (user / "Projects").string());
  EXPECT_EQ(p.Settings.savedir, (user / "Projects").string());
  EXPECT_TRUE(fs::is_directory(user / "Projects"));

  std::vector<std::string> shown;
  platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
    shown.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::Ok, {}};
  });
  NewPadrennLibrary(p);
  LoadStandardsList(p);
  EXPECT_EQ(p.StandardNames, std::vector<std::string>{"DIP8"});
  libedit::LibraryDocument d = FileDocument(p);
  libedit::LibraryFileUi ui;
  libedit::OpenStandardsCommand(d, ui);
  p.Doc.current.name = "DIP14";
  MarkLibraryModified(p.Doc);
  EXPECT_TRUE(libedit::SaveStandardsCommand(d, ui));
  EXPECT_TRUE(p.Doc.saved);
  EXPECT_EQ(p.LibraryFile, user / kStandardsFile);
  p.StandardNames.clear();
  LoadStandardsList(p);
  EXPECT_EQ(p.StandardNames, std::vector<std::string>{"DIP14"});
  fs::permissions(program, fs::perms::owner_all);
  fs::permissions(program / "Data", fs::perms::owner_all);
  EXPECT_EQ(vqtest::ReadBytes(program / kStandardsFile), installed);
  EXPECT_EQ(shown, std::vector<std::string>{
                       "Внимание! Изменение этого файла изменяет настройки программы."});
}

// "Импорт": a P-CAD ASCII file becomes an unsaved library without a file; a damaged one is refused
// with its line and leaves the library as it was; Cancel at the save question stops before the
// dialog.
TEST_F(PadrennWindow, PcadImportFromTheMenuThenADamagedFile) {
  Start();
  QAction* import = Action("PCADASCIIlia1");
  ASSERT_NE(import, nullptr);
  EXPECT_TRUE(Action("N25")->isVisible()) << "the only way to the import";
  EXPECT_EQ(PcadImportFilter(P()), "Библиотеки P-CAD ASCII (*.lia)|*.lia");

  const std::string text = vqtest::PcadFixture("sample.lia");
  std::ofstream(folder_ / "Lib" / "sample.lia", std::ios::binary) << text;
  openName_ = folder_ / "Lib" / "sample.lia";
  import->trigger();
  EXPECT_TRUE(asked_.empty()) << "a saved library asks nothing";
  ASSERT_EQ(P().Doc.library.patterns.size(), 1u);
  EXPECT_EQ(P().Doc.library.selected, 0);
  EXPECT_EQ(P().Doc.current.name, P().Doc.library.patterns[0].name);
  EXPECT_FALSE(P().Doc.saved);
  EXPECT_TRUE(P().LibraryFile.empty());
  EXPECT_EQ(form_->windowTitle().toStdString(), "Редактор Корпусов");
  EXPECT_FALSE(Action("N_Undo")->isEnabled()) << "undo starts over";

  const auto bytes = [this] {
    common::TFileBuffer buf;
    common::PutPatternLibrary(buf, P().Doc.library);
    return buf.bytes;
  };
  const std::vector<std::uint8_t> before = bytes();
  std::string damaged = text;
  damaged.replace(text.find("(holeDiam 32)"), 13, "(holeDiam 32mi)");
  std::ofstream(folder_ / "Lib" / "damaged.lia", std::ios::binary) << damaged;
  openName_ = folder_ / "Lib" / "damaged.lia";
  replies_ = {platform::MsgResult::No};
  import->trigger();
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[0].text, "Сохранить текущую библиотеку?");
  EXPECT_EQ(asked_[1].text, "Строка 10: \"32mi\" не является числом");
  EXPECT_EQ(bytes(), before);
  EXPECT_FALSE(P().Doc.saved);
  EXPECT_EQ(form_->windowTitle().toStdString(), "Редактор Корпусов");

  asked_.clear();
  replies_ = {platform::MsgResult::Cancel};
  openName_ = folder_ / "Lib" / "sample.lia";
  import->trigger();
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_EQ(bytes(), before);
}

// A vendor's library in each dialect: imported from the menu, saved, opened again, the patterns
// are those imported, their pads named as the vendor named them. A file that defines no pattern
// says so and leaves the library as it was.
TEST_F(PadrennWindow, PcadVendorLibrariesImportedSavedAndReopened) {
  Start();
  for (const char* fixture : {"padnames_accel.lia", "padnames_designspark.lia"}) {
    SCOPED_TRACE(fixture);
    openName_ = vqtest::CopyPcadFixture(fixture, folder_ / "Lib");
    Action("PCADASCIIlia1")->trigger();
    ASSERT_EQ(P().Doc.library.patterns.size(), 2u);
    EXPECT_EQ(P().Doc.library.patterns[0].pads[1].numberText, "3");

    ExpectSavedAndOpenedAgain(folder_ / "Lib" / (std::string(fixture) + ".lib"));
    const std::vector<common::TContact>& pads = P().Doc.library.patterns.at(0).pads;
    ASSERT_EQ(pads.size(), 7u);
    std::vector<std::string> names;
    for (std::size_t k = 1; k + 1 < pads.size(); ++k) names.push_back(pads[k].numberText);
    EXPECT_EQ(names, (std::vector<std::string>{"3", "4", "1", "2", "EP"}));
    EXPECT_TRUE(pads[1].surface);
    EXPECT_NEAR(pads[2].x - pads[1].x, 7.62, 1e-6);
    EXPECT_TRUE(asked_.empty()) << Texts().front();
  }

  const std::vector<std::uint8_t> before = Bytes(P().Doc.library);
  openName_ = vqtest::CopyPcadFixture("nothing_designspark.lia", folder_ / "Lib");
  Action("PCADASCIIlia1")->trigger();
  EXPECT_EQ(Texts(), std::vector<std::string>{"в файле нет ни одного корпуса"});
  EXPECT_EQ(Bytes(P().Doc.library), before);
  EXPECT_TRUE(P().Doc.saved);
}

// A library as P-CAD writes it, with mounting holes among a pattern's pads (one style with no
// copper size, one with its outside diameter): imported from the menu without a word, the holes
// are the pattern's mounting holes of the file's drill and the library saves and opens again as
// imported.
TEST_F(PadrennWindow, PcadMountingHolePadsBecomeThePatternsHoles) {
  Start();
  openName_ = vqtest::CopyPcadFixture("mounting_holes_accel.lia", folder_ / "Lib");
  Action("PCADASCIIlia1")->trigger();
  EXPECT_TRUE(asked_.empty()) << Texts().front();
  ASSERT_EQ(P().Doc.library.patterns.size(), 1u);
  ExpectSavedAndOpenedAgain(folder_ / "Lib" / "holes.lib");
  const TComRecord& pattern = P().Doc.library.patterns.at(0);
  std::vector<std::string> pads;
  for (std::size_t i = 0; i < pattern.pads.size(); ++i)
    if (common::IsLivePad(pattern.pads, i)) pads.push_back(pattern.pads[i].numberText);
  EXPECT_EQ(pads, (std::vector<std::string>{"1", "2"}));
  // 125 and 87 mil, 0.0762 units to the mil, to the thousandth the import keeps; no copper
  // around them.
  std::vector<std::pair<double, double>> holes;
  for (const common::TComHole& h : pattern.holes)
    if (h.live) holes.emplace_back(h.holeDiameter, h.outerDiameter);
  ASSERT_EQ(holes.size(), 2u);
  EXPECT_NEAR(holes[0].first, 9.525, 1e-3);
  EXPECT_NEAR(holes[0].second, 9.525, 1e-3);
  EXPECT_NEAR(holes[1].first, 6.6294, 1e-3);
  EXPECT_NEAR(holes[1].second, 6.6294, 1e-3);
  EXPECT_TRUE(asked_.empty()) << Texts().front();
}

// Only the first component definition of a pattern names its pads: one whose pin map is shorter
// than its pads, or that gives no count of them, leaves the rest as they are for the definitions
// after it to leave alone too (pad 3 of SOT3 once became "B3").
TEST_F(PadrennWindow, PcadPadsAreNamedByTheFirstDefinitionOnly) {
  Start();
  openName_ = vqtest::CopyPcadFixture("short_pin_maps_accel.lia", folder_ / "Lib");
  Action("PCADASCIIlia1")->trigger();
  EXPECT_TRUE(asked_.empty()) << Texts().front();
  const auto names = [this](const char* pattern) {
    std::vector<std::string> n;
    for (const TComRecord& p : P().Doc.library.patterns)
      if (p.name == pattern)
        for (std::size_t i = 1; i + 1 < p.pads.size(); ++i)
          if (common::IsLivePad(p.pads, i)) n.push_back(p.pads[i].numberText);
    return n;
  };
  const std::vector<std::string> sot3 = names("SOT3"), sot3n = names("SOT3N");
  ASSERT_EQ(sot3.size(), 3u);
  ASSERT_EQ(sot3n.size(), 3u);
  EXPECT_EQ(sot3[0], "A1");
  EXPECT_EQ(sot3[1], "A2");
  EXPECT_EQ(sot3n[0], "C1");
  EXPECT_EQ(sot3n[1], "C2");
  for (const std::string& n : {sot3[2], sot3n[2]})
    EXPECT_TRUE(n != "B3" && n != "D3") << n;
}

// The status bar never names a pad as it was: nothing once the pointer left the pad for the
// pattern's outline; after a drag, a mirror or an undo the pad at its new place or nothing until
// the pointer moves; nothing of a pattern no longer shown.
TEST_F(PadrennWindow, TheStatusBarNamesThePadAsItIsNow) {
  Start();
  PickKind(5);
  auto* status = form_->findChild<QLabel*>("StatusPanel0");
  ASSERT_NE(status, nullptr);
  const auto pixel = [this](double x, double y) {
    return QPoint(libedit::ViewX(P().View.View, x), libedit::ViewY(P().View.View, y));
  };
  const auto pad = [this](std::size_t i) { return P().Doc.current.pads.at(i); };
  const QPoint away(5, 5);
  // The outline: a rectangle drawn around the pads with its tool.
  double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
  for (std::size_t i = 1; i + 1 < P().Doc.current.pads.size(); ++i) {
    x1 = std::min(x1, pad(i).x), x2 = std::max(x2, pad(i).x);
    y1 = std::min(y1, pad(i).y), y2 = std::max(y2, pad(i).y);
  }
  QTest::mouseClick(form_->findChild<QToolButton*>("SBRect"), Qt::LeftButton);
  QTest::mouseMove(form_->Image1, pixel(x1 - 15, y1 - 15));
  QTest::mousePress(form_->Image1, Qt::LeftButton, {}, pixel(x1 - 15, y1 - 15));
  QTest::mouseMove(form_->Image1, pixel(x2 + 15, y2 + 15));
  QTest::mouseRelease(form_->Image1, Qt::LeftButton, {}, pixel(x2 + 15, y2 + 15));
  QTest::mouseClick(form_->Image1, Qt::RightButton, {}, away);
  ASSERT_EQ(form_->Ed().ToolButton(), tsSelect);

  QTest::mouseMove(form_->Image1, pixel(pad(1).x, pad(1).y));
  const std::string first = status->text().trimmed().toStdString();
  ASSERT_EQ(first.rfind("Вывод 1", 0), 0u) << first;
  QTest::mouseMove(form_->Image1, pixel(x1 - 8, (y1 + y2) / 2));
  EXPECT_EQ(status->text().trimmed().toStdString(), "") << "over the outline";

  vqtest::ExpectStatusNeverStale(
      form_.get(), form_->Image1, [&] { return pixel(pad(1).x, pad(1).y); }, [this] { Tick(); },
      [this](int row) { form_->DrawGrid1SelectCell(row); },
      {{"mirrored", [&] { form_->findChild<QToolButton*>("SBHorizontal")->click(); }},
       {"undone", [&] { Action("N_Undo")->trigger(); }}});
}

// A vendor's round outline written as an arc of sweep 0 (the whole turn) and one of half a turn:
// imported from the menu, the pattern keeps a whole circle, and the drawing area shows it all
// round, above the centre as below it.
TEST_F(PadrennWindow, PcadArcOfSweepZeroIsAWholeCircle) {
  Start();
  openName_ = vqtest::CopyPcadFixture("sweep_zero_designspark.lia", folder_ / "Lib");
  Action("PCADASCIIlia1")->trigger();
  ASSERT_EQ(P().Doc.library.patterns.size(), 1u);
  const TComRecord& p = P().Doc.current;
  // The two outline entries and the spare one after them.
  ASSERT_EQ(p.shapes.size(), 4u);
  const common::TComShape& circle = p.shapes[1];
  EXPECT_EQ(circle.kind, common::skFrameEllipse);
  const double r = 6.0 * 3.0;  // 6 mm
  EXPECT_NEAR((circle.x2 - circle.x1) * p.bodyWidth, 2.0 * r, 1e-6);
  EXPECT_NEAR((circle.y2 - circle.y1) * p.bodyHeight, 2.0 * r, 1e-6);
  EXPECT_EQ(p.shapes[2].kind, common::skArc3) << "the half turn stays an arc";

  Tick();
  const QImage& image = form_->Image1->Image();
  const libedit::TView& v = P().View.View;
  const QPoint centre(libedit::ViewX(v, 0.0), libedit::ViewY(v, 0.0));
  const int radius = libedit::ViewX(v, r) - centre.x();
  ASSERT_GT(radius, 10);
  ASSERT_TRUE(image.rect().contains(centre + QPoint(radius + 3, radius + 3)));
  // The outline's pixels above and below the centre, with a margin for the pen.
  int above = 0, below = 0;
  for (int y = centre.y() - radius - 3; y <= centre.y() + radius + 3; ++y)
    for (int x = centre.x() - radius - 3; x <= centre.x() + radius + 3; ++x) {
      if (image.pixel(x, y) != qRgb(0, 150, 0)) continue;
      if (y < centre.y() - 2) ++above;
      if (y > centre.y() + 2) ++below;
    }
  EXPECT_GT(above, radius);
  EXPECT_GT(below, radius);
}

// Every tool button shows a drawn picture, copy and paste among them; the wheel over the drawing
// area scrolls, and with Ctrl zooms about the pointer.
TEST_F(PadrennWindow, ToolButtonsShowDrawnIconsAndTheWheelScrollsAndZooms) {
  Start();
  vqtest::ExpectLibraryEditorIconsAndWheel(form_.get(), P().View);
}

// A pad or a shape the pointer marked goes off the picture, and its name off the status bar, when
// the zoom area is armed: the armed zoom area takes the pointer's moves without tracking them.
TEST_F(PadrennWindow, ArmingTheZoomAreaTakesTheMarkOff) {
  const auto pixel = [this](double x, double y) {
    return QPoint(libedit::ViewX(P().View.View, x), libedit::ViewY(P().View.View, y));
  };
  for (const bool shape : {false, true}) {
    SCOPED_TRACE(shape ? "a shape" : "a pad");
    if (form_) {
      P().Doc.saved = true;
      form_.reset();
    }
    Start();
    PickKind(5);
    const auto& pads = P().Doc.current.pads;
    QPoint over = pixel(pads.at(1).x, pads.at(1).y);
    if (shape) {
      double right = -1e9, top = 1e9;
      for (const auto& p : pads) {
        right = std::max(right, p.x);
        top = std::min(top, p.y);
      }
      over = DrawRectangleRightOf(right, top);
      ASSERT_EQ(form_->Ed().ToolButton(), tsSelect);
    }
    ExpectArmingTheZoomAreaTakesTheMarkOff(over, QPoint(5, 5), !shape);
  }
}

// A unit chosen shows the sizes anew and rebuilds nothing: the pattern of every kind that has
// sizes stays as it was, and the library is not marked changed.
TEST_F(PadrennWindow, ChangingTheUnitRebuildsNoPattern) {
  for (int kind : {1, 4, 5, 6, 7}) {
    SCOPED_TRACE(kind);
    Start();
    Action("NM_mm")->trigger();
    PickKind(kind);
    Tick();
    P().Doc.saved = true;
    const std::vector<std::uint8_t> before = Bytes(P().Doc.library);
    for (const char* unit : {"NM_inch", "NM_mil", "NM_mm", "NM_inch", "NM_mm"}) {
      Action(unit)->trigger();
      Tick();
    }
    EXPECT_TRUE(P().Doc.saved);
    EXPECT_EQ(Bytes(P().Doc.library), before);
    form_.reset();
  }
}

// A kind picked in "Тип:" is laid out with its own sizes, in any unit: the size boxes show them
// rounded to 0.001 of the unit (10 units are "3.333" mm), and the pattern and the file it is
// saved to keep the sizes themselves, not the rounded texts.
TEST_F(PadrennWindow, APickedKindKeepsItsExactSizes) {
  Start();
  int saves = 0;
  for (const char* unit : {"NM_mm", "NM_inch", "NM_mil"}) {
    Action(unit)->trigger();
    for (int kind = 1; kind < static_cast<int>(patterns::kParametricKinds.size()); ++kind) {
      SCOPED_TRACE(std::string(unit) + ", kind " + std::to_string(kind));
      const patterns::ParametricKind& k = patterns::kParametricKinds[static_cast<std::size_t>(kind)];
      PickKind(kind);
      EXPECT_EQ(P().Doc.current.spacing1, k.size1);
      EXPECT_EQ(P().Doc.current.spacing2, k.size2);
      const TLibrary lib = SavedAs(folder_ / "Lib" / ("kind" + std::to_string(++saves) + ".lib"));
      ASSERT_EQ(lib.patterns.size(), 1u);
      EXPECT_EQ(lib.patterns[0].spacing1, k.size1);
      EXPECT_EQ(lib.patterns[0].spacing2, k.size2);
    }
  }
  EXPECT_TRUE(asked_.empty()) << (asked_.empty() ? "" : asked_.front().text);
}

// Each command on the whole pattern or its selection is one undo step, and Undo gives back the
// pattern as the writer stores it byte for byte, Redo the pattern after the command; a command
// that changes nothing is no step.
TEST_F(PadrennWindow, EveryPatternCommandUndoesToTheSameBytes) {
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"kind 4", [this] { PickKind(4); }},
      {"centre", RunCommands({"N_Center"})},
      {"rotate", RunCommands({"N_Rotate"})},
      {"mirror", RunCommands({"N_Vertical"})},
      {"mirror the other way", RunCommands({"N_Horizontal"})},
      {"kind 7", [this] { PickKind(7); }},
      {"copy and paste", RunCommands({"N_SelectAll", "N_Copy", "N_Paste"})},
      {"rotate the selection", RunCommands({"N_SelectAll", "N_RotateSelect"})},
      {"cut", RunCommands({"N_SelectAll", "N_Cut"})},
      {"paste", RunCommands({"N_Paste"})},
      {"delete", RunCommands({"N_SelectAll", "N_Delete"})},
      {"kind 1", [this] { PickKind(1); }},
      {"reset", RunCommands({"N_NewComp"})},
  };
  Start();
  ExpectEveryStepUndoesToTheSameBytes(
      steps,
      [this] {
        TLibrary lib;
        common::InitPatternLibrary(lib);
        lib.patterns = {P().Doc.current};
        return Bytes(lib);
      },
      [this] { return P().Undo.current; });
  EXPECT_TRUE(asked_.empty()) << (asked_.empty() ? "" : asked_[0].text);
}

// What the windows say when they refuse a value comes from the message table, so that a
// language file translates it as it translates every other message: with every message replaced
// by its number, each refusal shows numbers, counts and the kind's item only.
TEST_F(PadrennWindow, EveryRefusalIsAMessageOfTheTable) {
  const auto fromTheTable = [](const std::string& shown) {
    if (shown.find('#') == std::string::npos) return false;
    return std::all_of(shown.begin(), shown.end(), [](unsigned char c) { return c < 0x80; });
  };
  Start();
  std::vector<std::string>& messages = P().Lang.LangMessages;
  for (std::size_t i = 0; i < messages.size(); ++i) messages[i] = "#" + std::to_string(i);
  // The kinds' items as a language file names them.
  for (int k = 0; k < form_->ComboBox1->count(); ++k)
    form_->ComboBox1->setItemText(k, QString("kind%1").arg(k));

  // "Параметры установки": a spacing of 0.
  Action("N42")->trigger();
  auto* spacing = form_->findChild<QDialog*>("TForm4")->findChild<QLineEdit*>("Edit1");
  spacing->setText("0");
  QTest::mouseClick(form_->findChild<QDialog*>("TForm4")->findChild<QPushButton*>("Button1"),
                    Qt::LeftButton);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_TRUE(fromTheTable(Texts()[0])) << Texts()[0];

  // The panel: counts the kind cannot lay out.
  struct Case {
    int kind;
    const char* typed;
  };
  for (const Case c : {Case{6, "7"}, Case{5, "3"}, Case{4, "99999"}}) {
    SCOPED_TRACE(c.typed);
    PickKind(c.kind);
    form_->Edit[0]->setFocus();
    form_->Edit[0]->selectAll();
    QTest::keyClicks(form_->Edit[0], c.typed);
    const std::string status = Child<QLabel>("StatusPanel0")->text().trimmed().toStdString();
    EXPECT_TRUE(fromTheTable(status)) << status;
  }
}

}  // namespace
}  // namespace patterns

namespace patterns {
namespace {

// What the import takes, the program's writer holds: a pattern whose name is longer than a
// library's strings, or whose arc lacks the centre or radius it is drawn from, is refused with a
// word that says where, and the library stays as it was; what is taken saves. Such files were
// taken, and every later save of the library failed.
TEST_F(PadrennWindow, PcadImportTakesOnlyWhatTheLibraryFileHolds) {
  Start();
  const std::string longName(300, 'N');
  const std::string lia =
      "(library \"L\" (padStyleDef \"P\" (holeDiam 0) (padShape (layerNumRef 1) (padShapeType Rect) "
      "(shapeWidth 40) (shapeHeight 40)))\n"
      "  (patternDefExtended \"@NAME@\" (patternGraphicsDef (multiLayer (pad (padNum 1) "
      "(padStyleRef \"P\") (pt 0 0)) (pad (padNum 2) (padStyleRef \"P\") (pt 100 0)))\n"
      "    (layerContents (layerNumRef 6) @ARC@))))\n";
  struct Case {
    const char* name;
    std::string pattern, arc;
    std::string refusal{};  // the start of the message; empty when the file is taken
  };
  const Case cases[] = {
      {"a file the library holds", "P1", "(arc (pt 0 0) (radius 50) (startAngle 0) (sweepAngle 90))"},
      {"an arc without its centre", "P1", "(arc (radius 50) (startAngle 0) (sweepAngle 90))",
       "Строка 3: дуга без центра или радиуса"},
      {"an arc without its radius", "P1", "(arc (pt 0 0) (startAngle 0) (sweepAngle 90))",
       "Строка 3: дуга без центра или радиуса"},
      {"a pattern's name too long", longName, "",
       "Корпус \"" + longName + "\": данные не помещаются в формат файла"},
  };
  const auto bytes = [this] {
    common::TFileBuffer buf;
    common::PutPatternLibrary(buf, P().Doc.library);
    return buf.bytes;
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = lia;
    text.replace(text.find("@NAME@"), 6, c.pattern);
    text.replace(text.find("@ARC@"), 5, c.arc);
    const fs::path file = folder_ / "Lib" / "made.lia";
    std::ofstream(file, std::ios::binary) << text;
    P().Doc.saved = true;
    const std::vector<std::uint8_t> before = bytes();
    asked_.clear();
    openName_ = file;
    Action("PCADASCIIlia1")->trigger();
    if (!c.refusal.empty()) {
      EXPECT_EQ(asked_.size(), 1u);
      EXPECT_EQ(asked_.empty() ? "" : asked_[0].text.substr(0, c.refusal.size()), c.refusal);
      EXPECT_EQ(bytes(), before);
      continue;
    }
    EXPECT_TRUE(asked_.empty());
    ASSERT_EQ(P().Doc.library.patterns.size(), 1u);
    const fs::path saved = folder_ / "Lib" / ("made" + std::to_string(++n) + ".lib");
    saveNames_ = {saved};
    Action("SaveAs")->trigger();
    EXPECT_TRUE(asked_.empty()) << asked_.front().text;
    EXPECT_TRUE(P().Doc.saved);
  }
}

// The standards file read at the start, when it holds no library of the program's kind, is
// refused with the reader's message, as Open standards refuses it; it was refused without a word.
TEST_F(PadrennWindow, UnreadableStandardsAreSaidAtTheStart) {
  const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> files = {
      {"a component library", [](const fs::path& f) {
         common::TELibrary other;
         common::InitELibrary(other);
         common::WriteComponentLibrary(other, f);
       }},
      {"a cut library", [](const fs::path& f) { std::ofstream(f) << "QVCLIB1 but then nothing"; }},
  };
  for (const auto& [name, write] : files) {
    SCOPED_TRACE(name);
    ExpectUnreadableStandardsSaidAtStart(folder_ / "Data" / "comstand.dat", write);
  }
}

}  // namespace
}  // namespace patterns
