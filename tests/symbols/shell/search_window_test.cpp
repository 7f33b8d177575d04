/*
 * Drives the library search window from its list of libraries to opening a found component in the
 * editor. The fixture writes the library files and the registry values before Start(), so a test
 * begins with FormShow(), which lists the libraries, or with the menu item. Search() then fills
 * the result list, and each hit keeps the path of its library and the component's index in it.
 * Opening a hit goes back to that file, which is why the tests can change it in between, and
 * replaces the edited library only if the user agrees and the file can be read.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <fstream>

#include "common/complib.h"
#include "common/ui/language_applier.h"
#include "common/ui/radio_group.h"
#include "common/ui/search_window.h"
#include "symbols/model/editing.h"
#include "symbols/shell/registry_libs.h"
#include "symbols/shell/texts.h"
#include "tests/symbols/dialogs/dialog_bench.h"
#include "tests/symbols/shell/editor_window.h"

namespace symbols::testing {
namespace {

using commonui::TSearchForm;

// Two libraries known to the schematic program with a missing and a damaged file between them.
class SearchWindow : public SymbrantWindow {
 protected:
  SearchWindow() {
    first_ = Library("first.eli", "Первая", "пассивные", {"resistor", "Cap", "MyRes"});
    second_ = Library("second.eli", "Вторая", "", {"RES_x", "diode"});
    bad_ = folder_ / "Lib" / "bad.eli";
    std::ofstream(bad_) << "damaged";
    const std::string known[] = {first_.string(), (folder_ / "Lib" / "gone.eli").string(),
                                 bad_.string(), second_.string()};
    // allcount holds the last index, so 3 makes all four paths known, allib0 to allib3.
    registry_->WriteInteger(kSchematicLibsKey, "allcount", 3);
    for (int i = 0; i < 4; ++i)
      registry_->WriteString(kSchematicLibsKey, "allib" + std::to_string(i), known[i]);
    // Only second.eli is connected, which lets the Connected scope give a different result from
    // AllLibraries for the same key.
    registry_->WriteInteger(kSchematicLibsKey, "clibcount", 1);
    registry_->WriteString(kSchematicLibsKey, "clib1", second_.string());
  }
  fs::path Library(const char* file, const char* name, const char* description,
                   const std::vector<std::string>& components) {
    TELibrary lib;
    common::InitELibrary(lib);
    lib.name = name;
    lib.description = description;
    for (const std::string& c : components) lib.components.push_back(NamedComponent(c, 1));
    const fs::path path = folder_ / "Lib" / file;
    common::WriteComponentLibrary(lib, path);
    return path;
  }
  TSearchForm& W() { return *form_->SearchWindow(); }
  std::vector<std::string> Rows(QListWidget* list) {
    std::vector<std::string> out;
    for (int r = 0; r < list->count(); ++r) out.push_back(list->item(r)->text().toStdString());
    return out;
  }
  // Works through the window's own controls; the results are there when click() returns, since the
  // button's signal is handled before that.
  void Search(int scope, const char* name) {
    W().RadioGroup1->SetItemIndex(scope);
    W().Edit5->setText(QString::fromUtf8(name));
    W().Button1->click();
  }

  fs::path first_, second_, bad_;
};

TEST_F(SearchWindow, AKeyInCapitalsFindsEveryLibraryInListOrder) {
  Start();
  W().FormShow();
  // Existing files only, as name (description).
  EXPECT_EQ(Rows(W().ListBox1),
            (std::vector<std::string>{"Первая (пассивные)", " ()", "Вторая ()"}));

  // An empty key is refused with a message, which stays first in Texts() for the checks below.
  Search(TSearchForm::AllLibraries, "");
  ASSERT_EQ(Texts(), std::vector<std::string>{"Введите ключ поиска"});

  Search(TSearchForm::AllLibraries, "RES");
  EXPECT_EQ(Rows(W().ListBox2), (std::vector<std::string>{"resistor", "MyRes", "RES_x"}));
  const auto& hits = W().Results().hits;
  ASSERT_EQ(hits.size(), 3u);
  // The index counts within the hit's own library: MyRes is 2 in first.eli because Cap, at 1, does
  // not match, and RES_x starts again at 0 in second.eli.
  EXPECT_EQ(hits[1].libraryPath, first_.string());
  EXPECT_EQ(hits[1].index, 2);
  EXPECT_EQ(hits[2].libraryPath, second_.string());
  EXPECT_EQ(hits[2].index, 0);
  EXPECT_EQ(W().Label1->text(), "Найдено компонентов: 3");
  // The damaged library is reported and the others are searched all the same.
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[1], "Некорректный формат библиотеки!\n" + bad_.string());
  EXPECT_EQ(W().windowTitle(), "Поиск компонентов");
  EXPECT_EQ(W().SelectedResult(), -1);
  W().ListBox2->setCurrentRow(2);
  EXPECT_EQ(W().SelectedResult(), 2);
  EXPECT_EQ(W().Label2->text(), "Библиотека: Вторая");

  // The other scopes: the connected list; the chosen rows, none chosen first.
  Search(TSearchForm::Connected, "res");
  EXPECT_EQ(Rows(W().ListBox2), std::vector<std::string>{"RES_x"});
  Search(TSearchForm::Chosen, "res");
  EXPECT_TRUE(Rows(W().ListBox2).empty());
  EXPECT_EQ(W().Label1->text(), "Найдено компонентов: 0");
  // Row 0 is first.eli, so RES_x of the second library drops out of the results.
  W().ListBox1->item(0)->setSelected(true);
  Search(TSearchForm::Chosen, "res");
  EXPECT_EQ(Rows(W().ListBox2), (std::vector<std::string>{"resistor", "MyRes"}));
}

TEST_F(SearchWindow, OpeningAFoundComponentAsksToSaveAndCancelChangesNothing) {
  Start();
  // With unsaved changes in the edited library, opening a found component has to ask first.
  MarkLibraryModified(P().Doc);
  const std::string caption = form_->windowTitle().toStdString();
  const fs::path file = P().LibraryFile;
  const auto library = P().Doc.library.components.size();
  W().FormShow();
  Search(TSearchForm::AllLibraries, "RES");
  W().ListBox2->setCurrentRow(1);  // MyRes, the third component of the first library

  // The damaged library's notice came first.
  replies_ = {platform::MsgResult::Ok, platform::MsgResult::Cancel, platform::MsgResult::No};
  // Replies are matched to messages by their place since the start: Ok belongs to the notice
  // already shown, this click gets Cancel and the next one No.
  W().Button3->click();
  ASSERT_EQ(Texts().back(), "Сохранить изменения в текущей библиотеке?");
  EXPECT_FALSE(P().Doc.saved);
  EXPECT_EQ(P().LibraryFile, file);
  EXPECT_EQ(P().Doc.library.components.size(), library);
  EXPECT_EQ(form_->windowTitle().toStdString(), caption);
  EXPECT_EQ(W().Results().hits.size(), 3u);
  EXPECT_EQ(W().SelectedResult(), 1);

  // No: the found component's library is opened at that component, saved.
  W().Button3->click();
  EXPECT_EQ(Texts().back(), "Сохранить изменения в текущей библиотеке?");
  EXPECT_EQ(P().LibraryFile, first_);
  EXPECT_EQ(P().Doc.library.components.size(), 3u);
  // The hit's index becomes the current component: 2 is MyRes, not the first one of the library.
  EXPECT_EQ(P().Doc.library.currentComponent, 2);
  EXPECT_EQ(P().Doc.current.front().componentName, "MyRes");
  EXPECT_TRUE(P().Doc.saved);
  EXPECT_EQ(form_->windowTitle(), "Редактор Компонентов - first.eli");
}

TEST_F(SearchWindow, ADamagedFoundLibraryIsReportedAndTheEditedOneStays) {
  Start();
  const std::string caption = form_->windowTitle().toStdString();
  const fs::path file = P().LibraryFile;
  W().FormShow();
  Search(TSearchForm::AllLibraries, "diode");
  ASSERT_EQ(W().ListBox2->count(), 1);
  W().ListBox2->setCurrentRow(0);
  // The result list still holds the hit, so the damage comes to light only when the library is
  // read again for opening.
  std::ofstream(second_, std::ios::trunc) << "QVELIB4";  // spoilt after the search
  // Counted after the search, which has already reported bad.eli. Exactly one message more then
  // also shows that an unmodified library brings no question about saving.
  const std::size_t asked = Texts().size();
  W().Button3->click();
  ASSERT_EQ(Texts().size(), asked + 1);
  EXPECT_EQ(Texts().back(), "Некорректный формат библиотеки!\n" + second_.string());
  EXPECT_EQ(P().LibraryFile, file);
  EXPECT_EQ(form_->windowTitle().toStdString(), caption);
}

TEST_F(SearchWindow, TheMenuShowsTheWindowWithItsTextsAndADoubleClickOpens) {
  Start();
  QAction* item = Action("N_Search");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  EXPECT_EQ(item->text(), "Поиск в библиотеках...");

  common::TLanguage lang = common::BuiltInLanguage(LanguageProgram());
  // Only this one text differs from the built-in language, so the button's hint and the other
  // texts checked below stay as they were.
  lang.LangForms[15][14].Text = "Open";
  // Every row, the hint of the results' save button too.
  EXPECT_EQ(commonui::ApplyLanguageForm(&W(), lang, LanguageProgram(), 15), 18);
  EXPECT_EQ(W().Button3->text(), "Open");
  EXPECT_EQ(W().Button3->toolTip(), "Открыть выбранный компонент");

  bool shown = false;
  // trigger() does not return until the window closes, so the work inside it must be queued
  // beforehand. The flag is checked afterwards, so the test fails if the queued part never ran.
  QTimer::singleShot(0, form_.get(), [&] {
    shown = W().isVisible();
    EXPECT_EQ(W().windowTitle(), "Поиск компонентов");
    EXPECT_EQ(W().RadioGroup1->title(), "Область поиска");
    EXPECT_EQ(W().RadioGroup1->Items().join("|"), "Подключенные|Выбранные|Все библиотеки");
    EXPECT_EQ(W().findChild<QLabel*>("StaticText3")->text(), "Корпус:");
    EXPECT_EQ(W().ListBox1->count(), 3);
    EXPECT_FALSE(W().ListBox1->isEnabled());  // only for "Выбранные"
    // The connected library holds RES_x and diode, and only the first has an x in its name.
    Search(TSearchForm::Connected, "X");
    ASSERT_EQ(W().ListBox2->count(), 1);
    W().ListBox2->setCurrentRow(0);
    // The signal is emitted by hand in place of a mouse double click; opening the component also
    // closes the window, which lets trigger() return.
    emit W().ListBox2->itemDoubleClicked(W().ListBox2->item(0));
  });
  item->trigger();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(W().isVisible());
  EXPECT_EQ(P().LibraryFile, second_);
  EXPECT_EQ(P().Doc.current.front().componentName, "RES_x");
}

}  // namespace
}  // namespace symbols::testing
