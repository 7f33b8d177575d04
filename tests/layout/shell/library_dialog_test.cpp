#include "layout/shell/library_dialog.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "layout/shell/program_state.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

namespace fs = std::filesystem;

std::string MakeLibrary(const fs::path& file, const std::string& name) {
  common::TLibrary lib;
  common::InitPatternLibrary(lib);
  lib.name = name;
  lib.comment = "c";
  lib.patterns.resize(2);
  lib.patterns[0].name = name + "-1";
  lib.patterns[1].name = name + "-2";
  common::WritePatternLibrary(lib, file);
  return file.string();
}

// The library panel and the connection dialog over settings whose program and library folders
// are a scratch folder. Message boxes are answered by `answer` and recorded.
class LibraryDialog : public ::testing::Test {
 protected:
  LibraryDialog() {
    settings.ProgramFolder = tmp.Path();
    settings.LibraryFolder = (tmp / "Lib").string();
    fs::create_directories(tmp / "Lib");
  }

  void Build() {
    panel = std::make_unique<TLibraryPanelWidget>(settings, common::BuiltInLanguage(LanguageProgram()));
    panel->DrawGrid1->OnSelectCell = [this](int row) { chosenRows.push_back(row); };
    dialog = std::make_unique<TForm2>(settings, *panel, common::BuiltInLanguage(LanguageProgram()));
    panel->StartUp();
  }

  // Libraries A and B, connected by hand and known, the window shown with its lists filled.
  std::pair<std::string, std::string> ShowTwoLibraries() {
    const std::string a = MakeLibrary(tmp / "a.lib", "A");
    const std::string b = MakeLibrary(tmp / "b.lib", "B");
    settings.ManualLibraryList = true;
    settings.ConnectedLibraries = {a, b};
    settings.KnownLibraries = {a, b};
    Build();
    dialog->FillLibraryLists();
    dialog->show();
    return {a, b};
  }

  // As the user closes it: shown first, then B_Close.
  void CloseDialog() {
    dialog->show();
    dialog->B_Close->click();
  }

  vqtest::TempFolder tmp;
  LayoutSettings settings;
  std::unique_ptr<TLibraryPanelWidget> panel;
  std::unique_ptr<TForm2> dialog;
  std::vector<int> chosenRows;
  std::vector<std::string> messages;
  platform::MsgResult answer = platform::MsgResult::No;
  platform::ScopedDialogHook hook{[this](const platform::DialogRequest& r) {
    messages.push_back(r.text);
    return platform::DialogAnswer{answer, {}};
  }};
};

TEST_F(LibraryDialog, ThreeLibrariesOfTheFolderConnectAutomaticallyWhenTheDialogCloses) {
  Build();
  EXPECT_TRUE(settings.ConnectedLibraries.empty());
  const std::string a = MakeLibrary(tmp / "Lib" / "a.lib", "A");
  MakeLibrary(tmp / "Lib" / "b.LIB", "B");
  MakeLibrary(tmp / "Lib" / "c.lib", "C");
  dialog->FillLibraryLists();
  CloseDialog();

  EXPECT_EQ(settings.ConnectedLibraries.size(), 3u);
  EXPECT_EQ(settings.KnownLibraries.size(), 3u);
  EXPECT_EQ(panel->L_Button[1]->text().toStdString(), "B");
  for (int k = 0; k < kLibraryTabCount; ++k) EXPECT_EQ(panel->L_Button[k]->isHidden(), k >= 3) << k;
  EXPECT_TRUE(panel->L_Button[0]->isChecked());
  EXPECT_FALSE(panel->SBLibLeft->isEnabled());
  EXPECT_FALSE(panel->SBLibRight->isEnabled());
  EXPECT_EQ(panel->Model.CurrentLibrary.name, "A");
  EXPECT_EQ(panel->DrawGrid1->RowCount(), 2);
  EXPECT_EQ(panel->DrawGrid1->RowHeight(0), kSelectedPatternRowHeight);
  EXPECT_EQ(chosenRows.back(), 0);

  panel->L_Button[2]->click();
  EXPECT_EQ(panel->Model.CurrentLibrary.name, "C");
  EXPECT_EQ(panel->Model.CurrentLibraryIndex, 2);
  EXPECT_TRUE(messages.empty());
  (void)a;
}

// A damaged library met by the panel, at start-up (the first one) and by its button: the
// message names the file, for the user did not choose it by its name.
TEST_F(LibraryDialog, TheLibraryPanelNamesADamagedLibraryFile) {
  const std::string a = MakeLibrary(tmp / "Lib" / "a.lib", "A");
  const std::string b = MakeLibrary(tmp / "Lib" / "b.lib", "B");
  fs::resize_file(a, fs::file_size(a) / 2);
  Build();
  ASSERT_EQ(settings.ConnectedLibraries, (std::vector<std::string>{a, b}));
  EXPECT_EQ(messages, std::vector<std::string>{"Некорректный формат библиотеки\n" + a});
  messages.clear();
  panel->L_Button[1]->click();
  EXPECT_TRUE(messages.empty());
  panel->L_Button[0]->click();
  EXPECT_EQ(messages, std::vector<std::string>{"Некорректный формат библиотеки\n" + a});
}

// A library file whose head does not read as a library (another file under a library's name) is
// listed by its file name and the format message, in both lists of the dialog and on its tab
// button: an empty name and comment, " ()" and a blank button, would not tell the user which
// file to remove.
TEST_F(LibraryDialog, ALibraryWhoseHeadDoesNotReadIsListedByItsFileName) {
  { std::ofstream(tmp / "Lib" / "a.lib") << "no library at all"; }
  MakeLibrary(tmp / "Lib" / "b.lib", "B");
  Build();
  dialog->FillLibraryLists();
  CloseDialog();
  dialog->FillLibraryLists();
  const std::string bad = "a.lib (" + common::LangMessage(common::BuiltInLanguage(LanguageProgram()), kMsgBadFormat) + ")";
  ASSERT_EQ(dialog->ListBox2->count(), 2);
  EXPECT_EQ(dialog->ListBox2->item(0)->text().toStdString(), bad);
  EXPECT_EQ(dialog->ListBox2->item(1)->text().toStdString(), "B (c)");
  ASSERT_EQ(dialog->ListBox1->count(), 2);
  EXPECT_EQ(dialog->ListBox1->item(0)->text().toStdString(), bad);
  EXPECT_EQ(panel->L_Button[0]->text().toStdString(), "a.lib");
  EXPECT_EQ(panel->L_Button[1]->text().toStdString(), "B");
}

// Opening the window makes no folder the user only typed, nor its parents; the program's own
// library folder is there to look in from the start.
TEST_F(LibraryDialog, OpeningTheWindowMakesNoFolderTheUserTyped) {
  fs::remove_all(tmp / "Lib");
  settings.LibraryFolder = (tmp / "typed" / "deeper").string();
  Build();
  dialog->show();
  EXPECT_FALSE(fs::exists(tmp / "typed"));
  EXPECT_TRUE(fs::is_directory(tmp / "Lib"));
  CloseDialog();
  EXPECT_FALSE(fs::exists(tmp / "typed"));
}

TEST_F(LibraryDialog, ChoosingAFolderChangesTheConnectedListOnlyWhenTheDialogCloses) {
  MakeLibrary(tmp / "Lib" / "a.lib", "A");
  fs::create_directories(tmp / "Other");
  const std::string x = MakeLibrary(tmp / "Other" / "x.lib", "X");
  Build();
  dialog->ChooseDirectory = [this](const std::string&) { return (tmp / "Other").string(); };
  dialog->Button1->click();
  EXPECT_EQ(dialog->Edit11->text().toStdString(), (tmp / "Other").string());
  ASSERT_EQ(settings.ConnectedLibraries.size(), 1u);
  EXPECT_EQ(settings.ConnectedLibraries[0], (tmp / "Lib" / "a.lib").string());
  CloseDialog();
  EXPECT_EQ(settings.ConnectedLibraries, std::vector<std::string>{x});
  EXPECT_EQ(panel->Model.CurrentLibrary.name, "X");
}

TEST_F(LibraryDialog, ManualListIsKeptAndEditedInPlace) {
  const std::string a = MakeLibrary(tmp / "a.lib", "A");
  const std::string b = MakeLibrary(tmp / "b.lib", "B");
  const std::string c = MakeLibrary(tmp / "c.lib", "C");
  MakeLibrary(tmp / "Lib" / "auto.lib", "Auto");
  settings.ManualLibraryList = true;
  settings.ConnectedLibraries = {c, a, (tmp / "gone.lib").string(), b};
  Build();
  EXPECT_FALSE(dialog->CheckBox1->isChecked());
  EXPECT_FALSE(dialog->Edit11->isEnabled());
  EXPECT_TRUE(dialog->ListBox2->isEnabled());
  EXPECT_EQ(settings.ConnectedLibraries, (std::vector<std::string>{c, a, b}));
  dialog->FillLibraryLists();
  ASSERT_EQ(dialog->ListBox2->count(), 3);
  EXPECT_EQ(dialog->ListBox2->item(0)->text().toStdString(), "C (c)");

  dialog->ListBox2->setCurrentRow(0);
  dialog->Down->click();
  EXPECT_EQ(settings.ConnectedLibraries, (std::vector<std::string>{a, c, b}));
  EXPECT_EQ(dialog->ListBox2->item(1)->text().toStdString(), "C (c)");
  dialog->ListBox2->setCurrentRow(0);
  dialog->Up->click();  // already first
  EXPECT_EQ(settings.ConnectedLibraries, (std::vector<std::string>{a, c, b}));
  dialog->ListBox2->clearSelection();
  dialog->ListBox2->item(0)->setSelected(true);
  dialog->ListBox2->item(2)->setSelected(true);
  dialog->Del->click();
  EXPECT_EQ(settings.ConnectedLibraries, std::vector<std::string>{c});
  EXPECT_EQ(dialog->ListBox2->count(), 1);

  dialog->ChooseLibraryFile = [b] { return b; };
  dialog->Load1->click();
  CloseDialog();
  EXPECT_EQ(settings.ConnectedLibraries, (std::vector<std::string>{c, b}));
  EXPECT_EQ(panel->Model.CurrentLibrary.name, "C");
}

TEST_F(LibraryDialog, KnownLibrariesRefuseDuplicatesAndAskBeforeDroppingExistingFiles) {
  const std::string a = MakeLibrary(tmp / "a.lib", "A");
  vqtest::WriteBytes(tmp / "bad.lib", {'\x01', 'x'});
  Build();
  std::string file = a;
  dialog->ChooseLibraryFile = [&file] { return file; };
  dialog->AddALib->click();
  EXPECT_EQ(settings.KnownLibraries, std::vector<std::string>{a});
  // Another file on this system, but the same name for the lists, which ignore case.
  file = MakeLibrary(tmp / "A.LIB", "A2");
  dialog->AddALib->click();
  file = (tmp / "bad.lib").string();
  dialog->AddALib->click();
  EXPECT_EQ(messages, (std::vector<std::string>{"Такая библиотека уже известна",
                                                "Некорректный формат\n" + file}));
  EXPECT_EQ(settings.KnownLibraries.size(), 1u);

  messages.clear();
  settings.KnownLibraries.push_back((tmp / "gone.lib").string());
  dialog->FillLibraryLists();
  EXPECT_EQ(dialog->ListBox1->item(1)->text().toStdString(), "N/A (Файл библиотеки отсутствует)");
  dialog->ListBox1->selectAll();
  dialog->DelLib->click();  // answered No
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(settings.KnownLibraries.size(), 2u);
  EXPECT_EQ(dialog->ListBox1->count(), 2);
  answer = platform::MsgResult::Yes;
  dialog->DelLib->click();
  EXPECT_TRUE(settings.KnownLibraries.empty());
  EXPECT_TRUE(fs::exists(a));  // no file is deleted
}

// The labels under the lists name the library chosen in either list, whether it was chosen with
// the mouse or with the arrow keys (a list box's click also comes from the keys).
TEST_F(LibraryDialog, LabelsFollowTheChosenLibraryByMouseAndByKeys) {
  const auto [a, b] = ShowTwoLibraries();
  for (QListWidget* list : {dialog->ListBox2, dialog->ListBox1}) {
    SCOPED_TRACE(list->objectName().toStdString());
    ASSERT_EQ(list->count(), 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(dialog->Label1->text().toStdString(), "A (c)");
    EXPECT_EQ(dialog->Label2->text().toStdString(), a);
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentRow(), 1);
    EXPECT_EQ(dialog->Label1->text().toStdString(), "B (c)");
    EXPECT_EQ(dialog->Label2->text().toStdString(), b);
  }
}

}  // namespace
}  // namespace layout

namespace layout {
namespace {

// A row clicked and clicked again with Ctrl leaves nothing chosen in the multi-choice lists: the
// buttons that act on "the chosen library" then do nothing, though the row keeps the focus frame.
TEST_F(LibraryDialog, ButtonsActOnlyOnAChosenRow) {
  const auto [a, b] = ShowTwoLibraries();
  const auto clickRow = [](QListWidget* list, int row, Qt::KeyboardModifiers keys) {
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, r.center());
  };
  clickRow(dialog->ListBox1, 1, Qt::NoModifier);
  clickRow(dialog->ListBox1, 1, Qt::ControlModifier);
  ASSERT_TRUE(dialog->ListBox1->selectedItems().isEmpty());
  dialog->Move1->click();
  EXPECT_EQ(settings.ConnectedLibraries, (std::vector<std::string>{a, b}));
  EXPECT_EQ(dialog->ListBox2->count(), 2);

  clickRow(dialog->ListBox2, 1, Qt::NoModifier);
  clickRow(dialog->ListBox2, 1, Qt::ControlModifier);
  ASSERT_TRUE(dialog->ListBox2->selectedItems().isEmpty());
  dialog->Up->click();
  EXPECT_EQ(settings.ConnectedLibraries, (std::vector<std::string>{a, b}));
  clickRow(dialog->ListBox2, 0, Qt::NoModifier);
  clickRow(dialog->ListBox2, 0, Qt::ControlModifier);
  dialog->Down->click();
  EXPECT_EQ(settings.ConnectedLibraries, (std::vector<std::string>{a, b}));
  dialog->close();
}

}  // namespace
}  // namespace layout

namespace layout {
namespace {

// Twelve libraries: the right scroll button shows libraries 3 to 12 after two presses and is
// then disabled; the current library's button scrolled out of view leaves none pressed, and
// scrolled back it is pressed again.
TEST_F(LibraryDialog, PanelScrollsTwelveLibrariesAndPressesOnlyTheCurrentOnesButton) {
  for (int i = 1; i <= 12; ++i) {
    char file[16];
    std::snprintf(file, sizeof file, "%02d.lib", i);
    MakeLibrary(tmp / "Lib" / file, "L" + std::to_string(i));
  }
  Build();
  panel->show();
  const auto pressed = [this] {
    std::vector<int> down;
    for (int k = 0; k < kLibraryTabCount; ++k)
      if (panel->L_Button[static_cast<std::size_t>(k)]->isChecked()) down.push_back(k + 1);
    return down;
  };
  EXPECT_EQ(pressed(), std::vector<int>{1});
  EXPECT_TRUE(panel->SBLibRight->isEnabled());
  EXPECT_FALSE(panel->SBLibLeft->isEnabled());
  QTest::mouseClick(panel->SBLibRight, Qt::LeftButton);
  QTest::mouseClick(panel->SBLibRight, Qt::LeftButton);
  EXPECT_EQ(panel->L_Button[0]->text().toStdString(), "L3");
  EXPECT_EQ(panel->L_Button[9]->text().toStdString(), "L12");
  EXPECT_FALSE(panel->SBLibRight->isEnabled());
  EXPECT_TRUE(panel->SBLibLeft->isEnabled());
  EXPECT_TRUE(pressed().empty());
  QTest::mouseClick(panel->SBLibLeft, Qt::LeftButton);
  QTest::mouseClick(panel->SBLibLeft, Qt::LeftButton);
  EXPECT_EQ(panel->L_Button[0]->text().toStdString(), "L1");
  EXPECT_EQ(pressed(), std::vector<int>{1});
}

}  // namespace
}  // namespace layout
