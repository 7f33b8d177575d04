#include "layout/shell/pattern_search.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "layout/editor/editor.h"
#include "common/liblist.h"
#include "common/cp1251.h"
#include "common/numformat.h"
#include "layout/shell/insert_component.h"
#include "layout/shell/replace_pattern_dialog.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "tests/support/temp_folder.h"
#include "tests/layout/shell/editor_window.h"

// The application object comes from the shell suite's global environment.

namespace layout {
namespace {

namespace fs = std::filesystem;
using common::TComRecord;

TComRecord SearchPattern(const std::string& name, int pads, double spacing = 0) {
  TComRecord p;
  p.name = name;
  p.kind = 1;
  p.count1 = pads;
  p.spacing1 = spacing;
  p.pads.resize(static_cast<std::size_t>(pads) + 2);
  for (int i = 1; i <= pads; ++i) common::InitPad(p.pads[static_cast<std::size_t>(i)], i, i * 10.0, 0);
  return p;
}

class SearchWindow : public ::testing::Test {
 protected:
  std::string Write(const char* file, const std::string& name, std::vector<TComRecord> patterns) {
    common::TLibrary lib;
    common::InitPatternLibrary(lib);
    lib.name = name;
    lib.comment = "c";
    lib.patterns = std::move(patterns);
    lib.count = static_cast<std::int32_t>(lib.patterns.size());
    const fs::path p = tmp_.Path() / file;
    common::WritePatternLibrary(lib, p);
    return p.string();
  }
  std::string Msg(int i) const { return common::BuiltInLanguage(LanguageProgram()).LangMessages[static_cast<std::size_t>(i)]; }

  vqtest::TempFolder tmp_;
  std::vector<platform::DialogRequest> asked_;
  std::vector<platform::MsgResult> answers_;
  bool throwOnMessage_ = false;
  platform::ScopedDialogHook hook_{[this](const platform::DialogRequest& r) {
    if (throwOnMessage_) throw std::runtime_error("stopped");
    asked_.push_back(r);
    platform::DialogAnswer a;
    if (!answers_.empty()) {
      a.result = answers_.front();
      answers_.erase(answers_.begin());
    }
    return a;
  }};
};

// The library list shows its rows whole, however long the shipped libraries' names are.
TEST_F(SearchWindow, TheLibraryListIsWideEnoughForItsRows) {
  common::TLibrary lib;
  common::InitPatternLibrary(lib);
  lib.name = "Резисторы и конденсаторы SMD";
  lib.comment = "Чип-резисторы 0402-2512";
  const fs::path p = tmp_.Path() / "chips.lib";
  common::WritePatternLibrary(lib, p);
  TSearchState state;
  TForm6 form(tmp_.Path(), common::BuiltInLanguage(LanguageProgram()), state);
  form.FillSearchLibraryList({p.string()}, {p.string()});
  form.show();
  QCoreApplication::processEvents();
  ASSERT_EQ(form.ListBox1->count(), 1);
  EXPECT_GE(form.ListBox1->viewport()->width(), form.ListBox1->sizeHintForColumn(0));
}

TEST_F(SearchWindow, SearchesFiltersSavesAndPlaces) {
  ASSERT_EQ(common::LocaleDecimalSeparator(), '.');
  const std::string a =
      Write("a.lib", "Первая", {SearchPattern("SO-8", 8, 3.81), SearchPattern("DIP-8", 8, 7.62)});
  const std::string b = Write("b.lib", "Вторая", {SearchPattern("TSSOP-16", 16, 1.95)});
  const fs::path bad = tmp_.Path() / "bad.lib";
  std::ofstream(bad) << "garbage";

  TSearchState state;
  TForm6 form(tmp_.Path(), common::BuiltInLanguage(LanguageProgram()), state);
  std::vector<TComRecord> placed;
  form.PlacePattern = [&](const TComRecord& p) { placed.push_back(p); };
  form.FillSearchLibraryList({a, "", bad.string()}, {a, b, (tmp_.Path() / "gone.lib").string()});
  ASSERT_EQ(form.ListBox1->count(), 2);
  EXPECT_EQ(form.ListBox1->item(1)->text().toStdString(), "Вторая (c)");
  form.show();

  // Connected libraries: the bad one is told about and skipped.
  QTest::keyClicks(form.Edit5, "SO");
  QTest::keyClick(form.Edit5, Qt::Key_Return);  // Enter in a search box searches
  EXPECT_EQ(form.ListBox2->count(), 1);
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].text.rfind(Msg(10), 0), 0u);
  EXPECT_EQ(form.windowTitle(), QString("Поиск корпусов"));
  EXPECT_TRUE(form.Button1->isEnabled());
  EXPECT_FALSE(form.Searching());

  // All libraries, a 0.65 mm pitch and a malformed count text.
  form.RadioGroup1->SetItemIndex(2);
  form.RadioGroup1Click();
  EXPECT_FALSE(form.ListBox1->isEnabled());
  form.Edit5->clear();
  form.RangeEdits[3]->clear();
  form.RangeEdits[2]->setText("0.65");
  form.RangeEdits[0]->setText("-5");
  asked_.clear();
  form.Button1Click();
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].text, Msg(106));
  ASSERT_EQ(form.ListBox2->count(), 1);
  EXPECT_EQ(form.ListBox2->item(0)->text(), QString("TSSOP-16"));
  EXPECT_EQ(form.Label1->text().toStdString(), Msg(105) + ": 1");
  form.ListBox2->setCurrentRow(0);
  form.ListBox2Click();
  EXPECT_EQ(form.Label4->text(), QString("Библиотека: Вторая"));

  // A pasted "," becomes the locale's separator, so the size still converts.
  form.RangeEdits[2]->setText("0,65");
  EXPECT_EQ(form.RangeEdits[2]->text().toStdString(), "0.65");

  // Whatever ends a search early, the window is not left searching.
  throwOnMessage_ = true;
  form.RadioGroup1->SetItemIndex(0);
  EXPECT_THROW(form.Button1Click(), std::runtime_error);
  throwOnMessage_ = false;
  EXPECT_EQ(form.windowTitle(), QString("Поиск корпусов"));
  EXPECT_TRUE(form.SpeedButton1->isEnabled());
  EXPECT_TRUE(form.Button1->isEnabled());
  form.RadioGroup1->SetItemIndex(2);

  // No type box checked: nothing, no message.
  form.RangeEdits[2]->clear();
  form.RangeEdits[0]->clear();
  form.CheckBox13->setChecked(false);
  form.CheckBox13Click();
  asked_.clear();
  form.Button1Click();
  EXPECT_EQ(form.ListBox2->count(), 0);
  EXPECT_TRUE(asked_.empty());
  form.CheckBox13->setChecked(true);
  form.CheckBox13Click();
  form.Button1Click();
  ASSERT_EQ(state.SearchResults.count, 3);

  // Saving: an existing file asked about, "No" starts over, the second file is written.
  const fs::path first = tmp_.Path() / "found.lib";
  std::ofstream(first) << "old";
  std::vector<std::string> files{first.string(), (tmp_.Path() / "found2").string()};
  int names = 0;
  form.AskNameAndComment = [&] {
    ++names;
    state.SearchResults.name = "Search";
    return true;
  };
  std::vector<fs::path> folders;  // where each save dialog opens: the program's library folder
  form.SaveLibraryFile = [&](const QString&, const fs::path& at) -> std::optional<std::string> {
    folders.push_back(at);
    if (files.empty()) return std::nullopt;
    std::string f = files.front();
    files.erase(files.begin());
    return f;
  };
  asked_.clear();
  answers_ = {platform::MsgResult::No};
  form.SpeedButton1Click();
  EXPECT_EQ(names, 2);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].text, Msg(41));
  common::TLibrary back;
  ASSERT_EQ(common::ReadPatternLibrary(back, tmp_.Path() / "found2.lib"), common::LibraryRead::Ok);
  EXPECT_EQ(back.count, 3);
  EXPECT_EQ(back.name, "Search");
  ASSERT_FALSE(folders.empty());
  for (const fs::path& f : folders) EXPECT_EQ(f, tmp_.Path() / "Lib");

  // Placing without choosing a result places the first.
  state.SearchResults.selected = 0;
  form.Button3Click();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].name, "SO-8");
  EXPECT_TRUE(state.PlaceFromSearch);
  EXPECT_FALSE(form.isVisible());
}

// The window's own name window (the shared one, under its window-table name) names the saved
// results; cancelling it keeps the texts given last.
TEST_F(SearchWindow, ItsNameWindowNamesTheSavedResults) {
  const std::string a = Write("a.lib", "A", {SearchPattern("SO-8", 8)});
  TSearchState state;
  TForm6 form(tmp_.Path(), common::BuiltInLanguage(LanguageProgram()), state);
  commonui::TNameCommentForm* names = form.Form7;
  EXPECT_EQ(names->objectName(), QString("TForm7"));
  form.FillSearchLibraryList({a}, {a});
  form.show();
  form.Button1Click();
  ASSERT_EQ(state.SearchResults.count, 1);
  std::vector<fs::path> files{tmp_.Path() / "named.lib", tmp_.Path() / "kept.lib"};
  form.SaveLibraryFile = [&](const QString&, const fs::path&) -> std::optional<std::string> {
    if (files.empty()) return std::nullopt;
    const std::string f = files.front().string();
    files.erase(files.begin());
    return f;
  };
  struct Case {
    bool ok;
    const char* file;
  };
  for (const Case c : {Case{true, "named.lib"}, Case{false, "kept.lib"}}) {
    QTimer::singleShot(0, names, [names, ok = c.ok] {
      names->Edit1->setText(ok ? "Найденные" : "Другое");
      names->Edit2->setText(ok ? "SO" : "-");
      (ok ? names->Button1 : names->Button2)->click();
    });
    form.SpeedButton1Click();
    common::TLibrary back;
    ASSERT_EQ(common::ReadPatternLibrary(back, tmp_.Path() / c.file), common::LibraryRead::Ok);
    EXPECT_EQ(back.name, "Найденные") << c.file;
    EXPECT_EQ(back.comment, "SO") << c.file;
  }
}

TEST_F(SearchWindow, ReplacementAsksWhenPinCountsDiffer) {
  const std::string a = Write("a.lib", "A", {SearchPattern("DIP-16", 16)});
  TForm27 insert(tmp_.Path(), common::BuiltInLanguage(LanguageProgram()));
  TForm42 form(tmp_.Path(), common::BuiltInLanguage(LanguageProgram()), insert.State);
  EXPECT_EQ(&form.State, &insert.State);
  std::vector<TComRecord> replaced;
  int forgotten = 0;
  form.TargetLivePads = [] { return 14; };
  form.ReplacePattern = [&](const TComRecord& p) { replaced.push_back(p); };
  form.ForgetTarget = [&] { ++forgotten; };

  form.show();
  form.Button4Click();  // nothing chosen: closes without a question
  EXPECT_TRUE(asked_.empty());
  EXPECT_TRUE(replaced.empty());
  EXPECT_EQ(forgotten, 1);

  insert.State.List.paths = {a};
  insert.State.List.names = {"A"};
  ASSERT_EQ(ChooseLibrary(insert.State, 0), LibraryChoice::Patterns);
  ASSERT_TRUE(ChooseItem(insert.State, 0));
  form.show();
  answers_ = {platform::MsgResult::No};
  form.Button4Click();
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].text, Msg(9));
  EXPECT_TRUE(replaced.empty());
  form.show();
  answers_ = {platform::MsgResult::Yes};
  form.Button4Click();
  ASSERT_EQ(replaced.size(), 1u);
  EXPECT_EQ(replaced[0].name, "DIP-16");
  EXPECT_EQ(forgotten, 3);
}

// Two libraries each hold a "DIP8", of two and of three pads: the row chosen in the search
// window is the pattern the board gets, at every press.
using testing::EditorWindow;

int LivePads(const std::vector<common::TContact>& pads) {
  int n = 0;
  for (std::size_t i = 1; i + 1 < pads.size(); ++i) n += pads[i].number == static_cast<int>(i) ? 1 : 0;
  return n;
}

TEST_F(EditorWindow, SearchWindowPlacesTheRowChosen) {
  const fs::path lib = folder_.Path() / "Lib";
  auto write = [&](const char* file, int pads) {
    common::TLibrary l;
    common::InitPatternLibrary(l);
    l.name = file;
    l.patterns = {SearchPattern("DIP8", pads, 2.54)};
    l.count = 1;
    common::WritePatternLibrary(l, lib / file);
    return (lib / file).string();
  };
  P().Settings.ConnectedLibraries = {write("two.lib", 2), write("three.lib", 3)};
  bool searched = false, shown = false;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* w = dynamic_cast<TForm6*>(QApplication::activeModalWidget());
    if (w == nullptr || shown) return;
    shown = true;
    w->Edit5->setText("DIP8");
    w->Button1Click();
    searched = w->ListBox2->count() == 2;
    w->ListBox2->setCurrentRow(1);
    w->ListBox2Click();
    w->Button3Click();
  });
  timer.start(5);
  form_->findChild<QAction*>("N_Searchlib")->trigger();
  ASSERT_TRUE(searched);
  EXPECT_EQ(LivePads(form_->Editor().Placement.Ghost.pads), 3) << "the ghost";
  EXPECT_EQ(Status(), "Установите выбранный корпус");
  ASSERT_TRUE(PlacingShown(0, -60));
  Click(0, 0);
  Click(60, 0);
  ASSERT_EQ(LiveComponents(), 2);
  for (const TComponent& c : B().BoardComponents) EXPECT_EQ(LivePads(c.pads), 3);
}

}  // namespace
}  // namespace layout

namespace layout {
namespace {

// "Замена корпуса..." from a component's context menu: the pattern chosen in the window is the
// one the component under the menu gets.
TEST_F(EditorWindow, ReplacementWindowGivesTheComponentUnderTheMenuTheChosenPattern) {
  PickPattern();
  Click(0, 0);
  Click(200, 200, Qt::RightButton);  // ends the placing tool
  ASSERT_EQ(LiveComponents(), 1);
  // A library of one pattern whose two pads lie 12 units apart, 4 units wide.
  common::TComRecord wide = testing::TwoPads();
  wide.name = "WIDE";
  for (int i = 1; i <= 2; ++i) {
    wide.pads[static_cast<std::size_t>(i)].x = i == 1 ? -6.0 : 6.0;
    wide.pads[static_cast<std::size_t>(i)].width = 4.0;
  }
  common::TLibrary lib;
  common::InitPatternLibrary(lib);
  lib.name = "Wide";
  lib.patterns = {wide};
  lib.count = 1;
  const fs::path file = folder_.Path() / "Lib" / "wide.lib";
  common::WritePatternLibrary(lib, file);
  common::TLibraryList list;
  list.paths = {file.string()};
  fs::create_directories(folder_.Path() / "Data");
  common::SaveLibraryList(list, InsertListPath(folder_.Path()),
                          common::LibraryProbe::ByExtension);

  Click(0, 0, Qt::RightButton);
  QCoreApplication::processEvents();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr) << "no context menu on the component";
  QAction* change = form_->findChild<QAction*>("PChangeComp");
  ASSERT_TRUE(change != nullptr && menu->actions().contains(change));
  const bool chosen = testing::InModal<TForm42>(
      [&] { QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(change).center()); },
      [](TForm42& w) {
        QTest::mouseClick(w.ListBox1->viewport(), Qt::LeftButton, {},
                          w.ListBox1->visualItemRect(w.ListBox1->item(0)).center());
        ASSERT_EQ(w.ListBox2->count(), 1);
        QTest::mouseClick(w.ListBox2->viewport(), Qt::LeftButton, {},
                          w.ListBox2->visualItemRect(w.ListBox2->item(0)).center());
        QTest::mouseClick(w.Button4, Qt::LeftButton);
      });
  ASSERT_TRUE(chosen) << "no replacement window";
  const TComponent& c = B().BoardComponents[0];
  ASSERT_GE(c.pads.size(), 3u);
  EXPECT_EQ(c.pads[1].x, -6.0);
  EXPECT_EQ(c.pads[2].width, 4.0);
  EXPECT_EQ(form_->Editor().State().Popup.PopupComponent, -1) << "the target is forgotten";
  // One undo gives the old pads back.
  form_->findChild<QAction*>("N_Undo")->trigger();
  EXPECT_EQ(B().BoardComponents[0].pads[1].x, -5.0);
}

}  // namespace
}  // namespace layout

namespace layout {
namespace {

// Saving the search results over a file that exists asks once, with the program's own question
// (message 41), not first in the file dialog and then again.
TEST_F(EditorWindow, SavingSearchResultsOverAFileAsksOnce) {
  const fs::path lib = folder_.Path() / "Lib" / "test.lib";
  P().Settings.ConnectedLibraries = {lib.string()};
  const fs::path target = folder_.Path() / "Lib" / "found.lib";
  std::ofstream(target) << "old";
  std::vector<std::string> asked;
  platform::ScopedDialogHook answers{[&asked](const platform::DialogRequest& r) {
    asked.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::Yes, {}};
  }};
  int fileDialogQuestions = 0;
  bool searched = false, saved = false, chosen = false;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* top = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(top)) {
      ++fileDialogQuestions;
      if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
      else box->accept();
    } else if (auto* files = qobject_cast<QFileDialog*>(top); files && !chosen) {
      chosen = true;
      files->selectFile(QString::fromStdString(target.string()));
      // As its own button does, outside this tick: the dialog may ask a question of its own.
      QTimer::singleShot(0, files, [files] { static_cast<QDialog*>(files)->accept(); });
    } else if (auto* names = dynamic_cast<commonui::TNameCommentForm*>(top)) {
      names->Button1->click();
    } else if (auto* w = dynamic_cast<TForm6*>(top)) {
      if (!searched) {
        searched = true;
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        // Outside this tick: a timer does not fire again inside its own handler, and the save
        // opens windows of its own.
        QTimer::singleShot(0, w, [w, &saved] {
          QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
          saved = true;
        });
      } else if (saved) {
        w->reject();
      }
    }
  });
  timer.start(5);
  form_->findChild<QAction*>("N_Searchlib")->trigger();
  timer.stop();
  ASSERT_TRUE(saved);
  EXPECT_EQ(fileDialogQuestions, 0) << "the file dialog asked too";
  EXPECT_EQ(std::count(asked.begin(), asked.end(),
                       common::BuiltInLanguage(LanguageProgram()).LangMessages[41]),
            1);
  common::TLibrary back;
  ASSERT_EQ(common::ReadPatternLibrary(back, target), common::LibraryRead::Ok);
  EXPECT_EQ(back.count, 1);
}

}  // namespace
}  // namespace layout

namespace layout {
namespace {

// The insertion window hands its pattern over while the search window's finds stay on show: the
// row chosen there afterwards is still the pattern placed, and saving writes the rows shown.
TEST_F(EditorWindow, FindsShownAfterAnInsertionAreWhatThePlaceAndTheSaveTake) {
  const fs::path lib = folder_.Path() / "Lib";
  common::TLibrary found;
  common::InitPatternLibrary(found);
  found.name = "Found";
  found.patterns = {SearchPattern("DIP8", 2, 2.54), SearchPattern("SO8", 3, 1.27)};
  found.count = 2;
  common::WritePatternLibrary(found, lib / "found.lib");
  P().Settings.ConnectedLibraries = {(lib / "found.lib").string()};
  common::TLibraryList list;
  list.paths = {(lib / "test.lib").string()};
  fs::create_directories(folder_.Path() / "Data");
  common::SaveLibraryList(list, InsertListPath(folder_.Path()),
                          common::LibraryProbe::ByExtension);

  const auto clickRow = [](QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
  };
  ASSERT_TRUE(InModal<TForm6>("N_Searchlib", [](TForm6& window) {
    TForm6* s = &window;
    QTest::mouseClick(s->Button1, Qt::LeftButton);
    EXPECT_EQ(s->ListBox2->count(), 2);
    QTest::mouseClick(s->Button2, Qt::LeftButton);
  }));
  ASSERT_TRUE(InModal<TForm27>("N_InsertEl", [&](TForm27& window) {
    TForm27* ins = &window;
    clickRow(ins->ListBox1, 0);
    clickRow(ins->ListBox2, 0);
    QTest::mouseClick(ins->Button4, Qt::LeftButton);
  }));
  Click(200, 200, Qt::RightButton);  // the inserted pattern is not placed
  const fs::path saved = lib / "saved.lib";
  int rows = 0;
  ASSERT_TRUE(InModal<TForm6>("N_Searchlib", [&](TForm6& window) {
    TForm6* s = &window;
    rows = s->ListBox2->count();
    if (rows != 2) return;
    s->SaveLibraryFile = [&](const QString&, const fs::path&) {
      return std::optional<std::string>(saved.string());
    };
    s->AskNameAndComment = [] { return true; };
    QTest::mouseClick(s->SpeedButton1, Qt::LeftButton);
    clickRow(s->ListBox2, 1);
    QTest::mouseClick(s->Button3, Qt::LeftButton);
  }));
  ASSERT_EQ(rows, 2) << "the finds shown again";
  common::TLibrary back;
  ASSERT_EQ(common::ReadPatternLibrary(back, saved), common::LibraryRead::Ok);
  EXPECT_EQ(back.patterns.size(), 2u) << "the rows shown are saved";
  EXPECT_EQ(back.patterns.back().name, "SO8");
  Click(0, 0);
  ASSERT_EQ(LiveComponents(), 1);
  EXPECT_EQ(LivePads(B().BoardComponents[0].pads), 3) << "the row chosen is placed";
}

}  // namespace
}  // namespace layout

namespace layout {
namespace {

std::string Dump(const std::vector<TComRecord>& all, const std::vector<std::string>& got,
                 const std::array<bool, 8>& kinds, const std::array<bool, 4>& fixed) {
  std::string s = " kinds ";
  for (bool k : kinds) s += k ? '1' : '0';
  s += " fixed ";
  for (bool f : fixed) s += f ? '1' : '0';
  for (const auto& n : got)
    for (const TComRecord& p : all)
      if (p.name == n)
        s += "\n  " + n + " kind " + std::to_string(p.kind) + " c " + std::to_string(p.count1) + "," +
             std::to_string(p.count2) + " s " + std::to_string(p.spacing1) + "," +
             std::to_string(p.spacing2) + " f " + std::to_string(p.flags[0]) + std::to_string(p.flags[1]) +
             std::to_string(p.flags[2]) + std::to_string(p.flags[3]);
  return s;
}

// The search checked against the filter written out from the window's own words, over many
// typed filters in each display unit: a name part in any letter case (Latin and Cyrillic
// capitals folded, Ё only itself), the checked kinds, ranges and single values of both counts
// and both sizes, and the fixed boxes. Sizes are compared in whole 0.0001 world units, which
// every value typed here and every stored spacing is: exactly, with no rounding to hide behind.
TEST_F(EditorWindow, SearchFindsWhatTheFilterTypedAsksInEveryUnit) {
  struct Unit {
    int item;         // the menu's unit
    std::int64_t k;   // 0.0001 world units per typed step
    int decimals;     // the typed step: 10^-decimals of the unit
  };
  const Unit units[] = {{0, 30, 3}, {1, 762, 0}, {2, 762, 3}};  // mm, mil, inch
  const char* bases[] = {"SO-8", "TSOP", "msop", "DIP14", "Резистор", "РЕЗ", "Ёмкость", "ёмк",
                         "КТ315", "кт"};
  // Spacings in 0.0001 world units: 1.27, 2.54 and 7.62 mm, 0.65 mm, 0.05 and 0.3 in, 1 mm.
  const std::int64_t spacings[] = {38100, 76200, 228600, 19500, 228600, 30000, 0};
  std::mt19937 rng(144);
  const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

  std::vector<TComRecord> all;
  const fs::path lib = folder_.Path() / "Lib";
  std::vector<std::string> files;
  for (int l = 0; l < 2; ++l) {
    common::TLibrary file;
    common::InitPatternLibrary(file);
    file.name = "L" + std::to_string(l);
    for (int i = 0; i < 60; ++i) {
      TComRecord p = SearchPattern(std::string(bases[pick(10)]) + "/" + std::to_string(l * 60 + i), 2);
      p.kind = pick(8);
      p.count1 = pick(25);
      p.count2 = pick(41);
      p.spacing1 = static_cast<double>(spacings[pick(7)]) / 10000.0;
      p.spacing2 = static_cast<double>(spacings[pick(7)]) / 10000.0;
      for (bool& f : p.flags) f = pick(2) == 1;
      file.patterns.push_back(p);
      all.push_back(p);
    }
    file.count = 60;
    files.push_back((lib / (file.name + ".lib")).string());
    common::WritePatternLibrary(file, files.back());
  }
  P().Settings.ConnectedLibraries = files;

  // The fold of the name search, byte by byte over code page 1251.
  const auto fold = [](const std::string& utf8) {
    std::string b = common::Utf8ToCp1251(utf8);
    for (char& ch : b) {
      const auto u = static_cast<unsigned char>(ch);
      if ((u >= 65 && u <= 90) || (u >= 192 && u <= 223)) ch = static_cast<char>(u + 32);
    }
    return b;
  };
  using Ranges = std::vector<std::pair<std::int64_t, std::int64_t>>;
  const auto in = [](const Ranges& r, std::int64_t v) {
    if (r.empty()) return true;
    for (const auto& [lo, hi] : r)
      if (lo <= v && v <= hi) return true;
    return false;
  };
  // A typed number of steps of 10^-decimals.
  const auto text = [](std::int64_t steps, int decimals) {
    std::string s = std::to_string(steps);
    if (decimals == 0) return s;
    while (static_cast<int>(s.size()) <= decimals) s.insert(s.begin(), '0');
    s.insert(s.end() - decimals, '.');
    return s;
  };
  // A list of one to three values or ranges, as typed and as asked (in `scale` units each step).
  const auto rangeList = [&](std::int64_t top, int decimals, std::int64_t scale,
                             const std::vector<std::int64_t>& exact, std::string& typed,
                             Ranges& asked) {
    typed.clear();
    asked.clear();
    if (pick(3) == 0) return;
    const int n = 1 + pick(3);
    for (int i = 0; i < n; ++i) {
      // Half the ends land on a stored value exactly, the rest anywhere.
      const auto end = [&] {
        if (!exact.empty() && pick(2) == 0) return exact[static_cast<std::size_t>(pick(static_cast<int>(exact.size())))];
        return static_cast<std::int64_t>(pick(static_cast<int>(top)));
      };
      const std::int64_t a = end();
      if (i > 0) typed += ";";
      if (pick(2) == 0) {
        typed += text(a, decimals);
        asked.push_back({a * scale, a * scale});
      } else {
        const std::int64_t b = end();
        typed += text(a, decimals) + "-" + text(b, decimals);
        asked.push_back({a * scale, b * scale});
      }
    }
  };

  int searches = 0, foundSome = 0, foundNone = 0;
  for (const Unit& u : units) {
    SCOPED_TRACE(u.item);
    form_->UnitClick(u.item);
    // The typed steps that land exactly on a stored spacing in this unit.
    std::vector<std::int64_t> exact;
    for (const std::int64_t s : spacings)
      if (s % u.k == 0) exact.push_back(s / u.k);
    ASSERT_TRUE(InModal<TForm6>("N_Searchlib", [&](TForm6& window) {
      TForm6* w = &window;
      for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        // The name: part of a name, each letter in either case.
        std::string key;
        if (pick(3) != 0) {
          const QString base = QString::fromUtf8(bases[pick(10)]);
          const int from = pick(static_cast<int>(base.size()));
          QString part = base.mid(from, 1 + pick(static_cast<int>(base.size()) - from));
          for (QChar& ch : part) ch = pick(2) ? ch.toUpper() : ch.toLower();
          key = part.toStdString();
        }
        std::array<bool, 8> kinds{};
        const bool everyKind = pick(3) != 0;
        for (bool& k : kinds) k = everyKind || pick(2) == 1;
        std::array<bool, 4> fixed{};
        for (bool& f : fixed) f = pick(4) == 0;
        std::string typed[4];
        Ranges asked[4];
        rangeList(25, 0, 1, {}, typed[0], asked[0]);
        rangeList(41, 0, 1, {}, typed[1], asked[1]);
        const std::int64_t sizeTop = u.decimals == 3 ? (u.k == 30 ? 9000 : 400) : 400;
        rangeList(sizeTop, u.decimals, u.k, exact, typed[2], asked[2]);
        rangeList(sizeTop, u.decimals, u.k, exact, typed[3], asked[3]);

        // Typed as a user types them.
        const auto type = [](QLineEdit* e, const std::string& t) {
          QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
          QTest::keyClick(e, Qt::Key_Backspace);
          // Letters outside ASCII reach the box as the keyboard sends them: a key with its text.
          for (const QChar ch : QString::fromStdString(t)) {
            if (ch.unicode() < 128) {
              QTest::keyClick(e, ch.toLatin1());
            } else {
              QTest::sendKeyEvent(QTest::Press, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
              QTest::sendKeyEvent(QTest::Release, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            }
          }
        };
        type(w->Edit5, key);
        for (int i = 0; i < 4; ++i) type(w->RangeEdits[static_cast<std::size_t>(i)], typed[i]);
        const auto tick = [](QCheckBox* box, bool on) { TickBox(box, on); };
        tick(w->CheckBox13, everyKind);
        if (!everyKind)
          for (std::size_t k = 0; k < 8; ++k) tick(w->TypeBoxes[k], kinds[k]);
        for (std::size_t f = 0; f < 4; ++f) tick(w->FixedBoxes[f], fixed[f]);
        QTest::mouseClick(w->Button1, Qt::LeftButton);

        std::vector<std::string> want;
        const bool anyKind = std::find(kinds.begin(), kinds.end(), true) != kinds.end();
        for (const TComRecord& p : all) {
          const auto size = [](double s) { return static_cast<std::int64_t>(std::llround(s * 10000.0)); };
          bool pass = anyKind && kinds[static_cast<std::size_t>(p.kind)] &&
                      fold(p.name).find(fold(key)) != std::string::npos &&
                      in(asked[0], p.count1) && in(asked[1], p.count2) &&
                      in(asked[2], size(p.spacing1)) && in(asked[3], size(p.spacing2));
          for (std::size_t f = 0; f < 4; ++f) pass = pass && !(fixed[f] && p.flags[f]);
          if (pass) want.push_back(p.name);
        }
        std::vector<std::string> got;
        for (int r = 0; r < w->ListBox2->count(); ++r) got.push_back(w->ListBox2->item(r)->text().toStdString());
        EXPECT_EQ(got, want) << "name \"" << key << "\", counts \"" << typed[0] << "\" \"" << typed[1]
                             << "\", sizes \"" << typed[2] << "\" \"" << typed[3] << "\"" << Dump(all, got, kinds, fixed);
        ++searches;
        (want.empty() ? foundNone : foundSome) += 1;
      }
      QTest::mouseClick(w->Button2, Qt::LeftButton);
    }));
  }
  EXPECT_EQ(searches, 90);
  // The sweep means something only when both outcomes occur often.
  EXPECT_GT(foundSome, 15);
  EXPECT_GT(foundNone, 15);
}

}  // namespace
}  // namespace layout
