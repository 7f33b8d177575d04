// The undo ring and the recovery file as the user meets them through the window: many steps
// taken back and made again, checked by the bytes Save writes; the ring wrapping; recovery after
// the program ended without closing; damaged and foreign recovery files.
#include "tests/rozararez/model/fixtures.h"

#include <algorithm>
#include "rozararez/shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/complib.h"
#include "tests/rozararez/shell/started_program.h"
#include "tests/support/qt_environment.h"

namespace fs = std::filesystem;
using platform::DialogAnswer;
using platform::MsgResult;

namespace {

const auto* const kUndoWindowEnv = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

using vqtest::ReadString;

class UndoRecoveryWindow : public rozararez::test::StartedProgram {
 protected:
  void Start(std::optional<fs::path> file = std::nullopt) {
    StartedProgram::Start(file);
    form_->FileUi().chooseSaveFile = [this](const std::string&,
                                            const fs::path&) -> std::optional<fs::path> {
      return saveAnswer_;
    };
    form_->FileUi().chooseOpenFile = [this](const std::string&) { return openAnswer_; };
    form_->FileUi().chooseRecoveryFile =
        [](const std::vector<common::RecoveryFileEntry>& files) -> std::optional<fs::path> {
      return files.front().path;
    };
  }

  // A schematic of one element "R1", saved by the program itself.
  fs::path OneElementFile() {
    const fs::path file = folder_.Path() / "one.sxq";
    Start();
    rozararez::fixtures::AddElement(Doc().Model, 40, 40, {}, "R1");
    saveAnswer_ = file;
    Item("N_SaveAs")->trigger();
    form_.reset();
    return file;
  }

  int Elements() {
    int n = 0;
    for (const auto& e : Doc().Model.SchElements) n += e.used ? 1 : 0;
    return n;
  }
  // What Save writes now, the file being named.
  std::string Saved() {
    Item("N_Save")->trigger();
    EXPECT_TRUE(Doc().DocumentSaved);
    return ReadString(Doc().DocumentFile);
  }
  void Refresh() { form_->UpdateEditMenuState(); }
  QComboBox* ScaleBox() { return form_->findChild<QComboBox*>("CBScale"); }

  std::optional<fs::path> saveAnswer_;
  std::optional<fs::path> openAnswer_;
};

// Sixty pastes after opening: the ring holds the last fifty states, 49 Undos reach the oldest,
// the fiftieth is refused, and every state Undo and Redo bring back saves the bytes it saved when
// it was made. An edit after Undos ends Redo.
TEST_F(UndoRecoveryWindow, SixtyEditsWrapTheRingAndEveryStepSavesWhatItSavedBefore) {
  Start(OneElementFile());
  Item("N_SelectAll")->trigger();
  Item("N_Copy")->trigger();
  std::vector<std::string> saved{Saved()};
  for (int i = 1; i <= 60; ++i) {
    Item("N_Paste")->trigger();
    ASSERT_EQ(Elements(), 1 + i);
    saved.push_back(Saved());
  }
  Refresh();
  EXPECT_TRUE(Item("N_Undo")->isEnabled());
  EXPECT_FALSE(Item("N_Redo")->isEnabled());
  for (int k = 1; k <= 49; ++k) {
    Item("N_Undo")->trigger();
    EXPECT_FALSE(Doc().DocumentSaved) << "an undo after Save leaves changes to save";
    ASSERT_EQ(Elements(), 61 - k);
    ASSERT_EQ(Saved(), saved[static_cast<std::size_t>(60 - k)]) << "after undo " << k;
  }
  Refresh();
  EXPECT_FALSE(Item("N_Undo")->isEnabled());
  EXPECT_FALSE(form_->findChild<QToolButton*>("SBUndo")->isEnabled());
  form_->N_UndoClick();  // the command run anyway at the oldest state does nothing
  EXPECT_EQ(Elements(), 12);
  EXPECT_EQ(Saved(), saved[11]);
  for (int k = 1; k <= 49; ++k) {
    Refresh();
    ASSERT_TRUE(Item("N_Redo")->isEnabled());
    Item("N_Redo")->trigger();
    ASSERT_EQ(Saved(), saved[static_cast<std::size_t>(11 + k)]) << "after redo " << k;
  }
  Refresh();
  EXPECT_FALSE(Item("N_Redo")->isEnabled());

  Item("N_Undo")->trigger();
  Item("N_Undo")->trigger();
  Item("N_SelectAll")->trigger();
  Item("N_Delete")->trigger();
  EXPECT_EQ(Elements(), 0);
  Refresh();
  EXPECT_FALSE(Item("N_Redo")->isEnabled());
  Item("N_Undo")->trigger();
  EXPECT_EQ(Elements(), 59);
}

// R1 and R2 copied, R2 deleted, the copy pasted: the copy of R1 clashes and takes a new label,
// which is not the R2 the copy of R2 brings back; Undo then Redo gives the same schematic.
TEST_F(UndoRecoveryWindow, APasteAfterACopiedPartWasDeletedGivesEveryPartItsOwnLabel) {
  using rozararez::fixtures::AddElement;
  using rozararez::fixtures::PinEndingAt;
  Start();
  AddElement(Doc().Model, 40, 40, {PinEndingAt(50, 40, 2)}, "R1");
  const int r2 = AddElement(Doc().Model, 40, 80, {PinEndingAt(50, 80, 2)}, "R2");
  rozararez::PushDocumentUndo(Doc(), *form_);
  Item("N_SelectAll")->trigger();
  Item("N_Copy")->trigger();
  for (auto& e : Doc().Model.SchElements) e.selected = false;
  Doc().Model.SchElements[static_cast<std::size_t>(r2)].selected = true;
  Refresh();
  Item("N_Delete")->trigger();
  ASSERT_EQ(Elements(), 1);
  Item("N_Paste")->trigger();
  auto labels = [this] {
    std::vector<std::string> out;
    for (const auto& e : Doc().Model.SchElements)
      if (e.used) out.push_back(e.label);
    return out;
  };
  const std::vector<std::string> pasted = labels();
  ASSERT_EQ(pasted.size(), 3u);
  std::vector<std::string> sorted = pasted;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "two parts share a label";
  Refresh();
  Item("N_Undo")->trigger();
  Refresh();
  Item("N_Redo")->trigger();
  EXPECT_EQ(labels(), pasted);
}

// The fifth stored state (the opening and four edits) is in the recovery file at once; the next
// edits do not rewrite it before the tenth. A program that ended without closing gives it back
// at the next start, unsaved, with nothing to undo, and it saves as it saved then.
TEST_F(UndoRecoveryWindow, TheFifthStateSurvivesAnEndWithoutClosing) {
  Start(OneElementFile());
  const fs::path recovery = folder_.Path() / "recovery.sxq";
  Item("N_SelectAll")->trigger();
  Item("N_Copy")->trigger();
  for (int i = 1; i <= 3; ++i) Item("N_Paste")->trigger();
  EXPECT_FALSE(fs::exists(recovery)) << "four stores";
  Item("N_Paste")->trigger();
  ASSERT_TRUE(fs::exists(recovery)) << "the fifth store";
  const std::string fifth = Saved();
  const std::string written = ReadString(recovery);
  Item("N_Paste")->trigger();
  Item("N_Paste")->trigger();
  EXPECT_EQ(ReadString(recovery), written);
  form_.reset();  // ended without closing: no close steps

  Start();
  ASSERT_EQ(Elements(), 0);
  asked_.clear();
  Item("N_Recovery")->trigger();
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(Elements(), 5);
  EXPECT_FALSE(Doc().DocumentSaved);
  Refresh();
  EXPECT_FALSE(Item("N_Undo")->isEnabled());
  EXPECT_FALSE(Item("N_Redo")->isEnabled());
  saveAnswer_ = folder_.Path() / "again.sxq";
  EXPECT_EQ(Saved(), fifth);
}

// A recovery file that is cut short, empty, another kind of file or of another program is
// refused with the open error, and the schematic open, its name and its undo steps stay.
TEST_F(UndoRecoveryWindow, ADamagedOrForeignRecoveryFileLeavesTheOpenSchematic) {
  const fs::path file = OneElementFile();
  const fs::path recovery = folder_.Path() / "recovery.sxq";
  Start(file);
  Item("N_SelectAll")->trigger();
  Item("N_Copy")->trigger();
  for (int i = 1; i <= 4; ++i) Item("N_Paste")->trigger();
  ASSERT_TRUE(fs::exists(recovery));
  const std::string good = ReadString(recovery);
  Item("N_Undo")->trigger();
  Item("N_Undo")->trigger();  // three elements, Undo and Redo both possible
  const std::string before = Saved();

  common::TELibrary lib;
  lib.name = "Logic";
  const fs::path eli = folder_.Path() / "logic.eli";
  common::WriteComponentLibrary(lib, eli);
  std::vector<std::pair<std::string, std::string>> cases{
      {"empty", ""},
      {"a component library", ReadString(eli)},
      {"text", "not a schematic\r\n"},
      {"all bytes 0xFF", std::string(good.size(), '\xff')},
  };
  for (std::size_t n = 1; n < good.size(); n += n < 300 ? 1 : 13)
    cases.emplace_back("cut to " + std::to_string(n) + " bytes", good.substr(0, n));
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    std::ofstream(recovery, std::ios::binary | std::ios::trunc) << bytes;
    asked_.clear();
    Item("N_Recovery")->trigger();
    ASSERT_EQ(asked_, std::vector<std::string>{"Ошибка открытия файла\n" + recovery.string()});
    ASSERT_EQ(Elements(), 3);
    ASSERT_EQ(Doc().DocumentFile, file);
    ASSERT_TRUE(Doc().DocumentSaved);
  }
  Refresh();
  EXPECT_TRUE(Item("N_Undo")->isEnabled());
  EXPECT_TRUE(Item("N_Redo")->isEnabled());
  EXPECT_EQ(Saved(), before);
  Item("N_Redo")->trigger();
  EXPECT_EQ(Elements(), 4);
}

// A schematic keeps the zoom it was saved with; opening it starts its undo steps anew and shows
// that zoom in the scale box and menu; a scale between the presets shows its percentage.
TEST_F(UndoRecoveryWindow, OpeningStartsTheStepsAnewAndShowsItsZoom) {
  const fs::path file = folder_.Path() / "zoomed.sxq";
  Start();
  Item("NS_300")->trigger();
  auto* across = form_->findChild<QScrollBar*>("ScrollBar1");
  ASSERT_NE(across, nullptr);
  across->setValue(across->value() + 7);
  const double originX = form_->Views().MainView.OriginX;
  rozararez::fixtures::AddElement(Doc().Model, 40, 40, {}, "R1");
  saveAnswer_ = file;
  Item("N_SaveAs")->trigger();
  Item("NS_100")->trigger();
  Item("NS_ZoomIn")->trigger();
  EXPECT_EQ(ScaleBox()->currentIndex(), -1);
  EXPECT_EQ(ScaleBox()->placeholderText(), "125%");
  EXPECT_TRUE(Item("NS_Other")->isChecked());
  Item("N_InsertPage")->trigger();
  openAnswer_ = file;
  answers_ = {DialogAnswer{MsgResult::No, {}}};
  Item("N_Open")->trigger();
  EXPECT_DOUBLE_EQ(form_->Views().MainView.Scale, 3.0);
  EXPECT_DOUBLE_EQ(form_->Views().MainView.OriginX, originX);
  EXPECT_EQ(ScaleBox()->currentText(), "300%");
  EXPECT_TRUE(Item("NS_300")->isChecked());
  EXPECT_FALSE(Item("NS_Other")->isChecked());
  Refresh();
  EXPECT_FALSE(Item("N_Undo")->isEnabled());
  EXPECT_FALSE(Item("N_Redo")->isEnabled());
  // The scale box chooses like the menu.
  ScaleBox()->setCurrentIndex(1);
  emit ScaleBox()->activated(1);
  EXPECT_TRUE(Item("NS_50")->isChecked());
  EXPECT_FALSE(Item("NS_300")->isChecked());

  // The recovery file keeps the zoom of the moment it was written.
  for (int i = 0; i < 4; ++i) Item("N_InsertPage")->trigger();  // the fifth state
  form_.reset();
  Start();
  Item("N_Recovery")->trigger();
  EXPECT_DOUBLE_EQ(form_->Views().MainView.Scale, 0.5);
  EXPECT_EQ(ScaleBox()->currentText(), "50%");
  EXPECT_EQ(form_->findChild<QTabBar*>("TabSet1")->count(), 5);
  EXPECT_EQ(Doc().Model.Pages.Pages.size(), 5u);
  Item("N_InsertPage")->trigger();
  answers_ = {DialogAnswer{MsgResult::No, {}}};
  Item("N_New")->trigger();
  EXPECT_TRUE(Doc().DocumentSaved);
  EXPECT_EQ(Elements(), 0);
  Refresh();
  EXPECT_FALSE(Item("N_Undo")->isEnabled()) << "a new schematic has no step to take back";
}

// The keys of the Edit menu on the drawing: each Ctrl+Z and Ctrl+Y takes exactly one step.
TEST_F(UndoRecoveryWindow, EachUndoAndRedoKeyTakesOneStep) {
  Start(OneElementFile());
  form_->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  QWidget* image = form_->findChild<QWidget*>("Image1");
  ASSERT_NE(image, nullptr);
  image->setFocus();
  QTest::keyClick(image, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(image, Qt::Key_C, Qt::ControlModifier);
  for (int i = 0; i < 3; ++i) QTest::keyClick(image, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(Elements(), 4);
  const struct {
    Qt::Key key;
    int elements;
  } steps[] = {{Qt::Key_Z, 3}, {Qt::Key_Z, 2}, {Qt::Key_Y, 3}, {Qt::Key_Y, 4}, {Qt::Key_Y, 4},
               {Qt::Key_Z, 3}, {Qt::Key_Z, 2}, {Qt::Key_Z, 1}, {Qt::Key_Z, 1}};
  for (const auto& [key, elements] : steps) {
    QTest::keyClick(image, key, Qt::ControlModifier);
    EXPECT_EQ(Elements(), elements);
  }
  form_->hide();
}

// Select All reaches every sheet, but Delete and Cut take only what the sheet shown holds: the
// other sheet's part stays, and one Undo brings the deleted part back.
TEST_F(UndoRecoveryWindow, DeleteAndCutAfterSelectAllKeepTheOtherSheets) {
  for (const char* command : {"N_Delete", "N_Cut"}) {
    SCOPED_TRACE(command);
    Start();
    Item("N_InsertPage")->trigger();
    rozararez::fixtures::AddElement(Doc().Model, 40, 40, {}, "R1", 0);
    rozararez::fixtures::AddElement(Doc().Model, 40, 40, {}, "R2", 1);
    rozararez::PushDocumentUndo(Doc(), *form_);  // the two parts' placing
    Refresh();
    Item("N_SelectAll")->trigger();
    ASSERT_EQ(Doc().Model.CurSheet, 0);
    Item(command)->trigger();
    ASSERT_EQ(Elements(), 1);
    EXPECT_EQ(Doc().Model.SchElements[1].label, "R2");
    EXPECT_TRUE(Doc().Model.SchElements[1].used);
    Item("N_Undo")->trigger();
    EXPECT_EQ(Elements(), 2);
  }
}

}  // namespace
