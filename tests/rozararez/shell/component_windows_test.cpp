// The schematic program's library windows as the user meets them: the library wizard, the
// insert and replace windows and the component search, over libraries written by the
// project's own writer, in a started main window.
#include "rozararez/shell/component_windows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <deque>
#include <fstream>
#include <memory>

#include "common/liblist.h"
#include "common/ui/language_applier.h"
#include "common/ui/name_comment_dialog.h"
#include "common/ui/radio_group.h"
#include "common/ui/search_window.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/elements.h"
#include "rozararez/shell/component_search.h"
#include "rozararez/shell/library_panel.h"
#include "rozararez/shell/library_wizard.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/startup.h"
#include "rozararez/shell/texts.h"
#include "tests/rozararez/model/fixtures.h"
#include "tests/rozararez/shell/component_library_fixture.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

namespace fs = std::filesystem;
using fixtures::LibComponent;
using fixtures::WriteLibrary;
using platform::MsgResult;

class LibraryWindows : public ::testing::Test {
 protected:
  LibraryWindows() {
    fs::create_directories(tmp / "Data");
    fs::create_directories(tmp / "Lib");
    passive = WriteLibrary(tmp / "Lib" / "passive.eli", "Passive",
                           {LibComponent("RES10K", {{}}, "R", "10k", "0805"),
                            LibComponent("CAP", {{}}, "C", "1u", "SOIC-8"),
                            LibComponent("K155LA3", {{"A", 4}, {"A", 4}, {"PWR", 2, 1}}, "DD",
                                         "", "DIP14")});
    misc = WriteLibrary(tmp / "Lib" / "misc.eli", "Misc",
                        {LibComponent("Resistor", {{}}, "R", "", "soic-16"),
                         LibComponent("RES10K", {{"RES10K", 3}}, "DD", "", "TO92")});
  }

  void Start() {
    program = std::make_unique<RozararezProgram>();
    UseProgramFolders(*program, tmp.Path());
    program->Lang = common::BuiltInLanguage(LanguageProgram());
    form = std::make_unique<TForm1>(*program, *registry);
    StartMainWindow(*form, *registry, std::nullopt);
  }
  RozararezSettings& S() { return program->Settings; }
  // The insert and replace windows' own list of libraries, as its file holds it.
  common::TLibraryList ListLibraries(const std::vector<std::string>& paths) {
    common::TLibraryList list;
    for (const std::string& path : paths)
      common::AddLibraryToList(list, path, common::LibraryProbe::Component);
    common::SaveLibraryList(list, tmp / "Data" / "selist.dat",
                          common::LibraryProbe::Component);
    return list;
  }
  std::vector<std::string> Rows(const QListWidget* list) {
    std::vector<std::string> out;
    for (int r = 0; r < list->count(); ++r) out.push_back(list->item(r)->text().toStdString());
    return out;
  }
  void Click(QListWidget* list, int row) {
    list->setCurrentRow(row);
    emit list->itemClicked(list->item(row));
  }
  // Runs `act` as soon as the next modal window is up, then closes that window.
  void WhenModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
      QWidget* w = QApplication::activeModalWidget();
      ASSERT_NE(w, nullptr);
      act(w);
      if (w->isVisible()) w->close();
    });
  }

  vqtest::TempFolder tmp;
  std::string passive, misc;
  std::unique_ptr<platform::Registry> registry =
      std::make_unique<platform::Registry>(tmp.Path() / "settings.ini");
  std::unique_ptr<RozararezProgram> program;
  std::unique_ptr<TForm1> form;
  std::vector<std::string> told;
  std::deque<MsgResult> answers;
  platform::ScopedDialogHook hook{[this](const platform::DialogRequest& r) {
    told.push_back(r.text);
    if (r.kind == platform::DialogRequest::Kind::Message || answers.empty())
      return platform::DialogAnswer{};
    const MsgResult a = answers.front();
    answers.pop_front();
    return platform::DialogAnswer{a, {}};
  }};
};

// ---------------------------------------------------------------------------------------------
// The wizard

TEST_F(LibraryWindows, WizardRebuildsTheManualListKeepingItsOrder) {
  Start();
  S().LibraryListMode = true;
  S().ConnectedLibraries = {misc, (tmp / "Lib" / "gone.eli").string(), passive};
  TForm2 w(*program, *form);
  EXPECT_FALSE(w.CheckBox1->isChecked());
  w.show();
  EXPECT_TRUE(w.LibDialogShown);
  EXPECT_EQ(Rows(w.ListBox2), (std::vector<std::string>{"Misc (Misc parts)", "Passive (Passive parts)"}));
  w.ListBox2->setCurrentRow(1);
  w.UpClick();
  w.B_Close->click();
  EXPECT_EQ(S().ConnectedLibraries, (std::vector<std::string>{passive, misc}));
  // The panel shows the new first library and both buttons.
  EXPECT_EQ(form->LibraryButtons()->L_Button[0]->text().toStdString(), "Passive");
  EXPECT_EQ(form->LibraryButtons()->L_Button[1]->text().toStdString(), "Misc");
  EXPECT_TRUE(form->LibraryButtons()->L_Button[2]->isHidden());
  EXPECT_EQ(form->LibraryPanel().PanelLibrary.components.size(), 3u);
  EXPECT_EQ(S().KnownLibraries.size(), 2u);
}

TEST_F(LibraryWindows, WizardModeBoxEnablesItsControlsAndTheFolderConnectsAutomatically) {
  Start();
  S().LibraryListMode = true;
  S().LibraryFolder = (tmp / "elsewhere").string();
  TForm2 w(*program, *form);
  w.show();
  EXPECT_FALSE(w.Edit11->isEnabled());
  EXPECT_TRUE(w.Load1->isEnabled());
  w.CheckBox1->click();
  EXPECT_FALSE(S().LibraryListMode);
  EXPECT_TRUE(w.Edit11->isEnabled());
  EXPECT_TRUE(w.Button1->isEnabled());
  for (QWidget* c : std::initializer_list<QWidget*>{w.ListBox2, w.Load1, w.Move1, w.Up, w.Down, w.Del})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  w.Edit11->setText(QString::fromStdString((tmp / "Lib").string()));
  w.B_Close->click();
  EXPECT_EQ(S().LibraryFolder, (tmp / "Lib").string());
  // Every "*.eli" of the folder, sorted by name.
  EXPECT_EQ(S().ConnectedLibraries, (std::vector<std::string>{misc, passive}));
  for (const char* sub : {"Lib", "Data", "Projects"}) EXPECT_TRUE(fs::is_directory(tmp / sub));
}

// The folder button lists only the folder's true libraries; switched to the manual list
// afterwards, a row still stands for the library it shows: clicked it names that library, and
// "Del" disconnects that one, not its neighbour in the list.
TEST_F(LibraryWindows, AfterTheFolderButtonEachRowStandsForTheLibraryItShows) {
  Start();
  S().LibraryListMode = false;
  S().LibraryFolder = (tmp / "Lib").string();
  std::ofstream(tmp / "Lib" / "a_text.eli") << "not a library";
  TForm2 w(*program, *form);
  w.show();
  w.ChooseDirectory = [](const std::string& start) { return std::optional<std::string>(start); };
  w.Button1->click();
  std::vector<std::string> shown;
  int passiveRow = -1;
  for (int r = 0; r < w.ListBox2->count(); ++r) {
    if (w.ListBox2->item(r)->isHidden()) continue;
    shown.push_back(w.ListBox2->item(r)->text().toStdString());
    passiveRow = r;
  }
  ASSERT_EQ(shown, (std::vector<std::string>{"Misc (Misc parts)", "Passive (Passive parts)"}));
  w.CheckBox1->click();  // the manual list
  ASSERT_TRUE(w.Del->isEnabled());
  Click(w.ListBox2, passiveRow);
  EXPECT_EQ(w.Label2->text().toStdString(), passive);
  w.ListBox2->item(passiveRow)->setSelected(true);
  w.Del->click();
  w.B_Close->click();
  const std::vector<std::string>& connected = S().ConnectedLibraries;
  EXPECT_NE(std::find(connected.begin(), connected.end(), misc), connected.end());
  EXPECT_EQ(std::find(connected.begin(), connected.end(), passive), connected.end());
}

// The folder's libraries are connected in the order of their names whatever the letter case
// of each name, as the folder list of the program's first platform gave them.
TEST_F(LibraryWindows, TheFolderConnectsItsLibrariesInNameOrderInAnyLetterCase) {
  const std::string analog = WriteLibrary(tmp / "Lib" / "Analog.eli", "Analog", {LibComponent("X")});
  const std::string bipolar = WriteLibrary(tmp / "Lib" / "bipolar.eli", "Bipolar", {LibComponent("Y")});
  const std::string cmos = WriteLibrary(tmp / "Lib" / "Cmos.eli", "Cmos", {LibComponent("Z")});
  Start();
  S().LibraryListMode = false;
  TForm2 w(*program, *form);
  w.show();
  w.Edit11->setText(QString::fromStdString((tmp / "Lib").string()));
  w.B_Close->click();
  EXPECT_EQ(S().ConnectedLibraries, (std::vector<std::string>{analog, bipolar, cmos, misc, passive}));
}

TEST_F(LibraryWindows, WizardRefusesForeignFilesAndKnownPathsInAnyLetterCase) {
  Start();
  S().LibraryListMode = true;
  S().ConnectedLibraries.clear();
  const fs::path cyr = tmp / "Lib" / "Библиотека.eli";
  WriteLibrary(cyr, "Cyr", {LibComponent("X")});
  S().KnownLibraries = {(tmp / "Lib" / "бИБЛИОТЕКА.ELI").string()};
  const fs::path foreign = tmp / "Lib" / "text.eli";
  std::ofstream(foreign) << "QVCLIB1 is a pattern library";
  TForm2 w(*program, *form);
  w.show();
  std::string chosen = foreign.string();
  w.ChooseLibraryFile = [&chosen] { return chosen; };
  w.Load1->click();
  w.AddALib->click();
  EXPECT_EQ(told, (std::vector<std::string>(2, "Некорректный формат библиотеки!\n" + foreign.string())));
  EXPECT_TRUE(S().ConnectedLibraries.empty());
  chosen = cyr.string();
  w.AddALib->click();
  EXPECT_EQ(told.back(), "Такая библиотека уже известна!");
  EXPECT_EQ(S().KnownLibraries.size(), 1u);
  // Connecting one file twice gives it two rows.
  w.Load1->click();
  w.Load1->click();
  EXPECT_EQ(w.ListBox2->count(), 2);
  w.close();
}

// An empty file is refused like a foreign one; a library cut short after its signature is
// connected, and closing the wizard says it cannot be read, leaves the list empty and the
// schematic as it was.
TEST_F(LibraryWindows, WizardToldOfAnEmptyOrCutShortLibraryLeavesTheSchematic) {
  Start();
  S().LibraryListMode = true;
  S().ConnectedLibraries.clear();
  Schematic& doc = program->Document.Model;
  fixtures::AddElement(doc, 0, 0, {fixtures::PinEndingAt(-10, 0, 0)}, "R1");
  PushDocumentUndo(program->Document, *form);
  const std::vector<TElement> before = doc.SchElements;
  const fs::path empty = tmp / "Lib" / "empty.eli";
  std::ofstream{empty};
  const std::string cut = WriteLibrary(tmp / "Lib" / "cut.eli", "Cut", {LibComponent("X")});
  fs::resize_file(cut, fs::file_size(cut) / 2);
  TForm2 w(*program, *form);
  w.show();
  std::string chosen = empty.string();
  w.ChooseLibraryFile = [&chosen] { return chosen; };
  w.Load1->click();
  EXPECT_EQ(told, std::vector<std::string>{"Некорректный формат библиотеки!\n" + empty.string()});
  chosen = cut;
  w.Load1->click();
  EXPECT_EQ(w.ListBox2->count(), 1);
  w.B_Close->click();
  // Closing reads the first library as start-up does: the message names the file read.
  EXPECT_EQ(told, (std::vector<std::string>{"Некорректный формат библиотеки!\n" + empty.string(),
                                            "Некорректный формат библиотеки!\n" + cut}));
  EXPECT_TRUE(form->LibraryPanel().PanelLibrary.components.empty());
  EXPECT_EQ(doc.SchElements, before);
}

TEST_F(LibraryWindows, WizardCloseSetsTheButtonsForNoneTenAndElevenLibraries) {
  std::vector<std::string> files;
  for (int i = 0; i < 11; ++i)
    files.push_back(WriteLibrary(tmp / ("n" + std::to_string(i) + ".eli"), "N" + std::to_string(i),
                                 {LibComponent("X")}));
  Start();
  TLibraryButtons& buttons = *form->LibraryButtons();
  for (const std::size_t count : {std::size_t{0}, std::size_t{10}, std::size_t{11}}) {
    S().LibraryListMode = true;
    S().ConnectedLibraries.assign(files.begin(), files.begin() + static_cast<long>(count));
    TForm2 w(*program, *form);
    w.show();
    w.close();
    EXPECT_EQ(buttons.L_Button[0]->isHidden(), count == 0) << count;  // none for no library
    EXPECT_EQ(buttons.L_Button[0]->text().toStdString(), count == 0 ? "" : "N0") << count;
    EXPECT_TRUE(buttons.L_Button[0]->isChecked()) << count;
    EXPECT_EQ(buttons.L_Button[9]->isHidden(), count == 0) << count;
    EXPECT_EQ(buttons.SBLibRight->isEnabled(), count == 11) << count;
    EXPECT_FALSE(buttons.SBLibLeft->isEnabled()) << count;
  }
}

TEST_F(LibraryWindows, WizardThatWasNeverShownLeavesThePanelAlone) {
  Start();
  S().LibraryFolder = "Lib";
  {
    TForm2 w(*program, *form);
    w.reject();
  }
  EXPECT_EQ(S().LibraryFolder, "Lib");
}

TEST_F(LibraryWindows, TheLibraryMenuOpensTheWizardModally) {
  Start();
  QAction* item = form->MenuItem("N_CLibraries");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  std::string caption;
  WhenModal([&](QWidget* w) { caption = w->windowTitle().toStdString(); });
  item->trigger();
  EXPECT_EQ(caption, "Подключение библиотек компонентов");
}

// ---------------------------------------------------------------------------------------------
// Inserting

// "Добавить" of both windows that browse libraries opens the file dialog in the program's
// library folder, the one that exists.
TEST_F(LibraryWindows, AddingALibraryStartsInTheProgramsLibraryFolder) {
  Start();
  TForm16 insert(*program, form->Editor());
  TForm19 replace(*program, *form, -1);
  for (TComponentPicker* w : std::initializer_list<TComponentPicker*>{&insert, &replace}) {
    SCOPED_TRACE(w->metaObject()->className());
    std::optional<fs::path> folder;
    w->OpenLibraryFile = [&folder](const QString&, const fs::path& at)
        -> std::optional<std::string> {
      folder = at;
      return std::nullopt;
    };
    w->Button1->click();
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, tmp.Path() / "Lib");
    EXPECT_TRUE(fs::is_directory(*folder));
  }
}

// A file the library list cannot hold (a name beyond the list file's letters), chosen with
// "Добавить" in either window: the message names it, and the list stays as it was.
TEST_F(LibraryWindows, AddingAFileTheListCannotHoldNamesIt) {
  const common::TLibraryList list = ListLibraries({passive});
  Start();
  const fs::path foreign = tmp / "Lib" / "библиотека-\u56fe.eli";
  WriteLibrary(foreign, "Foreign", {LibComponent("X")});
  TForm16 insert(*program, form->Editor());
  TForm19 replace(*program, *form, -1);
  for (TComponentPicker* w : std::initializer_list<TComponentPicker*>{&insert, &replace}) {
    SCOPED_TRACE(w->metaObject()->className());
    told.clear();
    w->show();
    const int rows = w->ListBox1->count();
    w->OpenLibraryFile = [&foreign](const QString&, const fs::path&) -> std::optional<std::string> {
      return foreign.string();
    };
    w->Button1->click();
    EXPECT_EQ(told, std::vector<std::string>{"Некорректный формат библиотеки!\n" + foreign.string()});
    EXPECT_EQ(w->ListBox1->count(), rows);
    w->hide();
  }
}

// A library list file that cannot be read whole is named as a window first reads it (once per
// damage, whichever window), and is not written over by either window shown and left untouched:
// the libraries it names stay in it. A library added there is written, the file kept aside first.
TEST_F(LibraryWindows, AnUnreadableListFileIsNotWrittenOverUnasked) {
  const fs::path file = tmp / "Data" / "selist.dat";
  fs::path aside = file;
  aside += ".bak";
  Start();
  TForm16 insert(*program, form->Editor());
  TForm19 replace(*program, *form, -1);
  for (TComponentPicker* w : std::initializer_list<TComponentPicker*>{&insert, &replace}) {
    SCOPED_TRACE(w->metaObject()->className());
    for (bool truncated : {true, false}) {
      ListLibraries({passive, misc});
      fs::remove(aside);  // what the list written here kept of the last round's damage
      if (truncated) fs::resize_file(file, fs::file_size(file) - 1);
      else std::ofstream(file, std::ios::binary) << "QVBOARD1.15 and a board";
      const std::vector<char> before = vqtest::ReadBytes(file);
      w->show();
      w->hide();
      EXPECT_EQ(vqtest::ReadBytes(file), before) << truncated;
    }
  }
  EXPECT_EQ(told, (std::vector<std::string>(2, "Некорректный формат файла!\n" + file.string())));
  EXPECT_FALSE(fs::exists(aside));
  const std::vector<char> foreign = vqtest::ReadBytes(file);
  insert.OpenLibraryFile = [this](const QString&, const fs::path&) -> std::optional<std::string> {
    return passive;
  };
  insert.show();
  insert.Button1->click();
  insert.hide();
  common::TLibraryList read;
  EXPECT_EQ(common::LoadLibraryList(read, file, common::LibraryProbe::Component),
            common::ListRead::Ok);
  EXPECT_EQ(read.paths, std::vector<std::string>{passive});
  EXPECT_EQ(vqtest::ReadBytes(aside), foreign);
  EXPECT_EQ(told.back(), "Прежний файл сохранен как " + aside.string());
}

// The list file is shared with the component editor: a library that program listed while a
// window here was open stays in the file beside the one added here, whichever window closes.
TEST_F(LibraryWindows, AListWrittenMeanwhileByAnotherProgramKeepsWhatItAdded) {
  const fs::path file = tmp / "Data" / "selist.dat";
  const std::string other = (tmp / "Lib" / "other.eli").string();
  Start();
  TForm16 insert(*program, form->Editor());
  TForm19 replace(*program, *form, -1);
  for (TComponentPicker* w : std::initializer_list<TComponentPicker*>{&insert, &replace}) {
    SCOPED_TRACE(w->metaObject()->className());
    ListLibraries({passive});
    w->OpenLibraryFile = [this](const QString&, const fs::path&) -> std::optional<std::string> {
      return misc;
    };
    w->show();
    // The component editor's insert window closes meanwhile, its list one library longer.
    common::TLibraryList theirs;
    common::LoadLibraryList(theirs, file, common::LibraryProbe::Component);
    common::AddLibraryToList(theirs, other, common::LibraryProbe::Component);
    common::SaveLibraryList(theirs, file, common::LibraryProbe::Component);
    w->Button1->click();
    w->hide();
    common::TLibraryList read;
    ASSERT_EQ(common::LoadLibraryList(read, file, common::LibraryProbe::Component),
              common::ListRead::Ok);
    EXPECT_EQ(read.paths, (std::vector<std::string>{passive, misc, other}));
  }
}

// What either program removed while the other's window was open stays removed: the merge with
// the file written meanwhile takes in only what the other added since the window read it, never
// a row the user took away here, nor one the other took away.
TEST_F(LibraryWindows, AListWrittenMeanwhileKeepsWhatEitherProgramRemoved) {
  const fs::path file = tmp / "Data" / "selist.dat";
  const std::string other = (tmp / "Lib" / "other.eli").string();
  struct Case {
    const char* what;
    int removedHere;                 // the row the user removes here, or -1
    std::string addedHere;           // what "Добавить" chooses here, if anything
    std::string addedThere;          // what the other program adds, if anything
    std::string removedThere;        // what the other program removes, if anything
    std::vector<std::string> after;  // the file once the window here closes
  };
  const Case cases[] = {
      {"removed here, added there", 0, "", other, "", {misc, other}},
      {"removed here, the same removed there", 0, "", "", passive, {misc}},
      {"removed there, added here", -1, other, "", misc, {passive, other}},
      {"removed there, nothing here", -1, "", "", misc, {passive}},
      {"removed here and there apart", 1, "", "", passive, {}},
  };
  Start();
  TForm16 insert(*program, form->Editor());
  TForm19 replace(*program, *form, -1);
  for (TComponentPicker* w : std::initializer_list<TComponentPicker*>{&insert, &replace})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(w->metaObject()->className()) + ": " + c.what);
      ListLibraries({passive, misc});
      w->OpenLibraryFile = [&c](const QString&, const fs::path&) -> std::optional<std::string> {
        return c.addedHere;
      };
      w->show();
      if (c.removedHere >= 0) {
        Click(w->ListBox1, c.removedHere);
        w->Button2->click();
      }
      if (!c.addedHere.empty()) w->Button1->click();
      // The component editor's window closes meanwhile, its list changed.
      common::TLibraryList theirs;
      common::LoadLibraryList(theirs, file, common::LibraryProbe::Component);
      if (!c.addedThere.empty())
        common::AddLibraryToList(theirs, c.addedThere, common::LibraryProbe::Component);
      if (!c.removedThere.empty())
        common::RemoveLibraryFromList(
            theirs, static_cast<int>(std::find(theirs.paths.begin(), theirs.paths.end(),
                                               c.removedThere) - theirs.paths.begin()));
      common::SaveLibraryList(theirs, file, common::LibraryProbe::Component);
      w->hide();
      common::TLibraryList read;
      ASSERT_EQ(common::LoadLibraryList(read, file, common::LibraryProbe::Component),
                common::ListRead::Ok);
      EXPECT_EQ(read.paths, c.after);
      // The window's own list is the one written, each row named by its library.
      EXPECT_EQ(w->Browser.List.paths, read.paths);
      EXPECT_EQ(w->Browser.List.names, read.names);
    }
}

TEST_F(LibraryWindows, InsertWindowSearchesItsListAndPlacingArmsToolOne) {
  const common::TLibraryList list = ListLibraries({passive, misc});
  Start();
  TForm16 w(*program, form->Editor());
  bool armed = false;
  w.PlacementArmed = [&armed](bool) { armed = true; };
  w.show();
  ASSERT_EQ(w.ListBox1->count(), 2);
  EXPECT_EQ(w.ListBox1->item(0)->text().toStdString(), "Passive (" + passive + ")");
  w.Button5->click();  // nothing typed
  EXPECT_EQ(told, std::vector<std::string>{"Введите имя или часть имени компонента"});
  w.Edit1->setText("res");
  w.Button5->click();
  EXPECT_EQ(Rows(w.ListBox2), (std::vector<std::string>{"RES10K", "Resistor", "RES10K"}));
  Click(w.ListBox1, 0);
  EXPECT_EQ(Rows(w.ListBox2), (std::vector<std::string>{"RES10K", "CAP", "K155LA3 (3)"}));
  Click(w.ListBox2, 2);
  EXPECT_EQ(w.Edit1->text().toStdString(), "K155LA3");
  EXPECT_EQ(w.ComboBox2->count(), 2);  // "A (2)", "PWR"
  EXPECT_TRUE(w.CheckBox1->isEnabled());
  EXPECT_TRUE(w.CheckBox2->isEnabled());
  w.ComboBox2->setCurrentIndex(1);
  w.ComboBox2Change();
  w.Button4->click();
  EXPECT_TRUE(armed);
  EXPECT_FALSE(w.isVisible());
  const TEditor& e = form->Editor();
  EXPECT_EQ(e.Tool(), ctPlaceComponent);
  EXPECT_TRUE(PlacementOf(e).PlaceFromDialog);
  EXPECT_EQ(PlacementOf(e).PlacePartIndex, 2);
  EXPECT_EQ(PlacementOf(e).PlacePart.partName, "PWR");
  // The list file is written back when the window hides.
  common::TLibraryList back;
  ASSERT_EQ(common::LoadLibraryList(back, tmp / "Data" / "selist.dat", common::LibraryProbe::Component),
            common::ListRead::Ok);
  EXPECT_EQ(back.paths, list.paths);
}

// The insert and replace windows keep a list of their own: emptied with "Удалить" and closed,
// it is empty at the next showing too, though the panel has libraries connected.
TEST_F(LibraryWindows, ALibraryListEmptiedStaysEmpty) {
  Start();
  S().ConnectedLibraries = {passive, misc};
  TForm16 insert(*program, form->Editor());
  TForm19 replace(*program, *form, -1);
  for (TComponentPicker* w : std::initializer_list<TComponentPicker*>{&insert, &replace}) {
    SCOPED_TRACE(w->windowTitle().toStdString());
    ListLibraries({passive, misc});
    w->show();
    ASSERT_EQ(w->ListBox1->count(), 2);
    while (w->ListBox1->count() > 0) {
      Click(w->ListBox1, 0);
      w->Button2->click();
    }
    w->hide();
    w->show();
    EXPECT_EQ(w->ListBox1->count(), 0);
    w->hide();
  }
}

// Enter in a search box runs the search, as "Поиск" does, and leaves the window open: the
// insert and replace windows' name box, each box of the search window.
TEST_F(LibraryWindows, EnterInASearchBoxSearches) {
  ListLibraries({passive, misc});
  Start();
  S().ConnectedLibraries = {passive, misc};
  TForm16 insert(*program, form->Editor());
  TForm19 replace(*program, *form, -1);
  commonui::TSearchForm* search = ComponentSearchWindow(*form);
  ASSERT_NE(search, nullptr);
  struct Box {
    const char* name;
    QWidget* window;
    QLineEdit* box;
    const char* typed;
    QListWidget* results;
  };
  const Box boxes[] = {
      {"insert", &insert, insert.Edit1, "res", insert.ListBox2},
      {"replace", &replace, replace.Edit1, "res", replace.ListBox2},
      {"search: name", search, search->Edit5, "res", search->ListBox2},
      {"search: label", search, search->Edit1, "r", search->ListBox2},
      {"search: value", search, search->Edit2, "10k", search->ListBox2},
      {"search: pattern", search, search->Edit3, "soic", search->ListBox2},
  };
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.name);
    b.window->show();
    if (b.window == search) search->FormShow();
    for (QLineEdit* e : b.window->findChildren<QLineEdit*>()) e->clear();
    b.results->clear();
    QTest::keyClicks(b.box, QString::fromUtf8(b.typed));
    QTest::keyClick(b.box, Qt::Key_Return);
    EXPECT_GT(b.results->count(), 0);
    EXPECT_TRUE(b.window->isVisible());
    b.window->hide();
  }
  EXPECT_TRUE(told.empty()) << told.front();
}

// A library cut short beside a good one, in every window that reads libraries of the user's
// list: opening it says so and shows no component (so nothing of the library looked at before
// can be placed or put in), a search says which file failed and still lists the good one's
// finds, and the schematic is as it was.
TEST_F(LibraryWindows, ACutShortLibraryIsToldAndTheSchematicStays) {
  const std::string cut = WriteLibrary(tmp / "Lib" / "cut.eli", "Cut", {LibComponent("RES22")});
  fs::resize_file(cut, fs::file_size(cut) / 2);
  ListLibraries({passive, cut});
  Start();
  S().KnownLibraries = {passive, cut};
  Schematic& doc = program->Document.Model;
  const int r = fixtures::AddElement(doc, 0, 0, {fixtures::PinEndingAt(-10, 0, 0)}, "R1");
  PushDocumentUndo(program->Document, *form);
  const std::vector<TElement> before = doc.SchElements;
  const std::int32_t undoAt = program->Document.UndoBuffer.current;

  TForm16 insert(*program, form->Editor());
  TForm19 replace(*program, *form, r);
  commonui::TSearchForm* search = ComponentSearchWindow(*form);
  ASSERT_NE(search, nullptr);
  for (TComponentPicker* w : std::initializer_list<TComponentPicker*>{&insert, &replace}) {
    SCOPED_TRACE(w->objectName().toStdString());
    told.clear();
    w->show();
    Click(w->ListBox1, 0);
    Click(w->ListBox2, 0);
    Click(w->ListBox1, 1);
    EXPECT_EQ(told, std::vector<std::string>{"Некорректный формат библиотеки!\n" + cut});
    EXPECT_EQ(w->ListBox2->count(), 0);
    w->Button4->click();
    w->Edit1->setText("res");
    w->Button5->click();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], "Некорректный формат библиотеки!\n" + cut);
    EXPECT_EQ(Rows(w->ListBox2), std::vector<std::string>{"RES10K"});
    w->hide();
  }
  EXPECT_EQ(form->Editor().Tool(), ctSelect);
  EXPECT_FALSE(replace.Replaced);

  told.clear();
  search->FormShow();
  search->RadioGroup1->SetItemIndex(commonui::TSearchForm::AllLibraries);
  search->Edit5->setText("res");
  search->Button1->click();
  EXPECT_EQ(told, std::vector<std::string>{"Некорректный формат библиотеки!\n" + cut});
  EXPECT_EQ(Rows(search->ListBox2), std::vector<std::string>{"RES10K"});

  EXPECT_EQ(doc.SchElements, before);
  EXPECT_EQ(program->Document.UndoBuffer.current, undoAt);
}

// The name of the chosen component is shown whole in the name box of the insert and replace
// windows.
TEST_F(LibraryWindows, TheChosenComponentsNameShowsWhole) {
  ListLibraries({passive, misc});
  Start();
  TForm16 insert(*program, form->Editor());
  TForm19 replace(*program, *form, -1);
  for (TComponentPicker* w : std::initializer_list<TComponentPicker*>{&insert, &replace}) {
    SCOPED_TRACE(w->objectName().toStdString());
    w->show();
    QCoreApplication::processEvents();
    for (int component : {0, 2}) {
      Click(w->ListBox1, 0);
      Click(w->ListBox2, component);
      const QString name = w->Edit1->text();
      EXPECT_LE(w->Edit1->fontMetrics().horizontalAdvance(name) + 8, w->Edit1->width())
          << name.toStdString();
    }
    w->hide();
  }
}

// The insert window's lists are chosen from by keys as by the mouse: an arrow in the library
// list opens the library it comes to, one in the component list chooses the component.
TEST_F(LibraryWindows, InsertWindowListsAreChosenFromByKeys) {
  ListLibraries({passive, misc});
  Start();
  TForm16 w(*program, form->Editor());
  w.show();
  w.ListBox1->setFocus();
  QTest::keyClick(w.ListBox1, Qt::Key_Down);
  QTest::keyClick(w.ListBox1, Qt::Key_Down);
  EXPECT_EQ(Rows(w.ListBox2), (std::vector<std::string>{"Resistor", "RES10K"}));
  w.ListBox2->setFocus();
  QTest::keyClick(w.ListBox2, Qt::Key_Down);
  QTest::keyClick(w.ListBox2, Qt::Key_Down);
  EXPECT_EQ(w.Edit1->text().toStdString(), "RES10K");
  EXPECT_EQ(w.ComboBox2->count(), 1);
}

TEST_F(LibraryWindows, TheObjectsMenuAndItsButtonOpenTheInsertWindow) {
  Start();
  for (QObject* trigger : std::initializer_list<QObject*>{
           form->MenuItem("N_Component"), form->findChild<QToolButton*>("SBComponent")}) {
    ASSERT_NE(trigger, nullptr);
    std::string caption;
    WhenModal([&](QWidget* w) { caption = w->windowTitle().toStdString(); });
    if (auto* a = qobject_cast<QAction*>(trigger)) {
      EXPECT_TRUE(a->isEnabled());
      a->trigger();
    } else {
      static_cast<QToolButton*>(trigger)->click();
    }
    EXPECT_EQ(caption, "Вставка компонента");
  }
  EXPECT_TRUE(fs::exists(tmp / "Data" / "selist.dat"));
}

// The window's two check boxes show the placing choices as they are at each showing, and what
// the user left in them, the window given up by Esc included, goes to the main window's
// column, to the document's choices and to the settings.
TEST_F(LibraryWindows, InsertWindowChecksShowTheChoicesLeftAtTheLastShowing) {
  Start();
  form->show();
  bool power = S().AutoPowerParts, all = S().AllSections;
  // Which boxes the user clicks at each showing.
  struct Step {
    bool clickPower, clickAll;
  };
  for (const Step& step : {Step{true, false}, Step{false, true}, Step{false, false}, Step{true, true}}) {
    SCOPED_TRACE(testing::Message() << step.clickPower << step.clickAll);
    bool shownPower = !power, shownAll = !all;
    WhenModal([&](QWidget* m) {
      auto* w = static_cast<TForm16*>(m);
      shownPower = w->CheckBox1->isChecked();
      shownAll = w->CheckBox2->isChecked();
      if (step.clickPower) w->CheckBox1->setChecked(!shownPower);
      if (step.clickAll) w->CheckBox2->setChecked(!shownAll);
      QTest::keyClick(w, Qt::Key_Escape);
    });
    form->MenuItem("N_Component")->trigger();
    EXPECT_EQ(shownPower, power);
    EXPECT_EQ(shownAll, all);
    power = power != step.clickPower;
    all = all != step.clickAll;
    EXPECT_EQ(form->ComponentColumn()->CheckBox1->isChecked(), power);
    EXPECT_EQ(form->ComponentColumn()->CheckBox2->isChecked(), all);
    EXPECT_EQ(program->Document.Options.AutoPowerGround, power);
    EXPECT_EQ(program->Document.Options.PlaceAllSections, all);
    EXPECT_EQ(S().AutoPowerParts, power);
    EXPECT_EQ(S().AllSections, all);
  }
}

// ---------------------------------------------------------------------------------------------
// Replacing

// With a library connected and no list of its own yet, the replace window lists the connected
// library. A part replaced by another component's section keeps the label and the type the user
// gave it (R1 stays R1, not the next label of the new component), and so does a part replaced
// by a section of its own component; the saved file holds the same.
TEST_F(LibraryWindows, ReplaceWindowListsTheConnectedLibraryAndTheReplacedPartKeepsItsLabel) {
  Start();
  S().ConnectedLibraries = {passive};
  common::TELibrary lib;
  common::InitELibrary(lib);
  ASSERT_EQ(common::ReadComponentLibrary(lib, passive), common::LibraryRead::Ok);
  Schematic& doc = program->Document.Model;
  TSnapGrid grid;
  grid.Enabled = false;
  const TPlaceSettings place{0, false};
  const int r = NewElement(doc, lib, 0, 0, 0, 0, program->Document.Options, grid, place);  // RES10K
  NewElement(doc, lib, 1, 0, 100, 0, program->Document.Options, grid, place);              // CAP
  ASSERT_EQ(doc.SchElements[static_cast<std::size_t>(r)].label, "R1");
  PushDocumentUndo(program->Document, *form);

  std::vector<std::string> listed;
  auto replaceBy = [&](int component) {
    WhenModal([&, component](QWidget* w) {
      auto* f = static_cast<TForm19*>(w);
      listed = Rows(f->ListBox1);
      if (f->ListBox1->count() == 0) return;
      Click(f->ListBox1, 0);
      Click(f->ListBox2, component);
      f->Button4->click();
    });
    return ShowReplaceComponent(*form, r);
  };
  doc.SchElements[static_cast<std::size_t>(r)].label = "R7";  // the user's own label
  doc.SchElements[static_cast<std::size_t>(r)].type = "10k 5%";
  PushDocumentUndo(program->Document, *form);
  EXPECT_TRUE(replaceBy(1));  // CAP
  EXPECT_EQ(listed, std::vector<std::string>{"Passive (" + passive + ")"});
  const TElement& e = doc.SchElements[static_cast<std::size_t>(r)];
  EXPECT_EQ(e.label, "R7");
  EXPECT_EQ(e.type, "10k 5%");
  EXPECT_TRUE(told.empty()) << told.front();
  EXPECT_TRUE(replaceBy(1));  // CAP again: its own component
  EXPECT_EQ(e.label, "R7");
  EXPECT_EQ(e.type, "10k 5%");
  form->Editor().State().PopupElement = -1;
}

TEST_F(LibraryWindows, ReplaceWindowAsksForDifferingPinsAndReplacesOnYes) {
  ListLibraries({misc});
  Start();
  Schematic& doc = program->Document.Model;
  const int a = fixtures::AddElement(doc, 100, 100,
                                     {fixtures::PinEndingAt(-10, 0, 0), fixtures::PinEndingAt(-10, 10, 0)},
                                     "DD1");
  doc.SchElements[a].pattern.name = "DIP";
  const int b = fixtures::AddElement(doc, 0, 100,
                                     {fixtures::PinEndingAt(30, 0, 2), fixtures::PinEndingAt(30, 10, 2)});
  fixtures::AddNet(doc, {{a, 0}, {b, 0}});
  fixtures::AddNet(doc, {{a, 1}, {b, 1}});
  PushDocumentUndo(program->Document, *form);

  form->Editor().State().PopupElement = a;
  answers = {MsgResult::No};
  WhenModal([&](QWidget* w) {
    auto* f = static_cast<TForm19*>(w);
    EXPECT_EQ(f->windowTitle().toStdString(), "Замена компонента");
    Click(f->ListBox1, 0);
    Click(f->ListBox2, 1);  // RES10K of three pins
    f->Button4->click();
  });
  EXPECT_FALSE(ShowReplaceComponent(*form, a));
  EXPECT_EQ(told, std::vector<std::string>{"Количество выводов не совпадает. Произвести замену?"});
  EXPECT_EQ(doc.SchElements[a].pins.size(), 2u);
  EXPECT_EQ(form->Editor().State().PopupElement, -1);

  answers = {MsgResult::Yes};
  WhenModal([&](QWidget* w) {
    auto* f = static_cast<TForm19*>(w);
    Click(f->ListBox1, 0);
    Click(f->ListBox2, 1);
    f->CheckBox1->setChecked(true);
    f->Button4->click();
  });
  EXPECT_TRUE(ShowReplaceComponent(*form, a));
  EXPECT_EQ(doc.SchElements[a].pins.size(), 3u);
  EXPECT_EQ(doc.SchElements[a].pattern.name, "TO92");
  EXPECT_EQ(doc.SchElements[a].label, "DD1");
  EXPECT_TRUE(doc.SchElements[a].pins[1].connected);
  EXPECT_FALSE(doc.SchElements[a].pins[2].connected);
}

// ---------------------------------------------------------------------------------------------
// Searching

class ComponentSearchWindow : public LibraryWindows {
 protected:
  void SetUp() override {
    Start();
    S().KnownLibraries = {passive, (tmp / "Lib" / "gone.eli").string(), misc};
    S().ConnectedLibraries = {misc};
    w = rozararez::ComponentSearchWindow(*form);
    ASSERT_NE(w, nullptr);
    w->FormShow();
  }
  void Search(int scope, const char* name, const char* label = "", const char* value = "",
              const char* pattern = "") {
    w->RadioGroup1->SetItemIndex(scope);
    w->Edit5->setText(QString::fromUtf8(name));
    w->Edit1->setText(QString::fromUtf8(label));
    w->Edit2->setText(QString::fromUtf8(value));
    w->Edit3->setText(QString::fromUtf8(pattern));
    w->Button1->click();
  }
  commonui::TSearchForm* w = nullptr;
};

TEST_F(ComponentSearchWindow, FieldsAndScopesFindTheirComponents) {
  EXPECT_EQ(Rows(w->ListBox1), (std::vector<std::string>{"Passive (Passive parts)", "Misc (Misc parts)"}));
  Search(commonui::TSearchForm::AllLibraries, "");
  EXPECT_EQ(told, std::vector<std::string>{"Введите имя, метку, значение или корпус компонента"});
  Search(commonui::TSearchForm::AllLibraries, "", "", "", "soic");
  EXPECT_EQ(Rows(w->ListBox2), (std::vector<std::string>{"CAP", "Resistor"}));
  Search(commonui::TSearchForm::AllLibraries, "", "r");
  EXPECT_EQ(Rows(w->ListBox2), (std::vector<std::string>{"RES10K", "Resistor"}));
  Search(commonui::TSearchForm::Connected, "res");
  EXPECT_EQ(Rows(w->ListBox2), (std::vector<std::string>{"Resistor", "RES10K"}));
  Search(commonui::TSearchForm::Chosen, "res");
  EXPECT_TRUE(Rows(w->ListBox2).empty());
  EXPECT_EQ(w->Label1->text().toStdString(), "Найдено компонентов: 0");
  EXPECT_EQ(w->windowTitle().toStdString(), "Поиск компонентов");
}

// The label under the results keeps the text the language gave it, through searches and choices.
TEST_F(ComponentSearchWindow, LibraryLabelKeepsItsLanguageText) {
  common::TLanguage lang = program->Lang;
  lang.LangForms[kLangComponentSearch][20].Text = "Library:";
  commonui::ApplyLanguageForm(w, lang, LanguageProgram(), kLangComponentSearch);
  ASSERT_EQ(w->Label2->text().toStdString(), "Library:");
  Search(commonui::TSearchForm::AllLibraries, "RES10K");
  EXPECT_EQ(w->Label2->text().toStdString(), "Library:");
  w->ListBox2->setCurrentRow(0);
  EXPECT_EQ(w->Label2->text().toStdString(), "Library: Passive");
}

TEST_F(ComponentSearchWindow, OneComponentInTwoLibrariesGivesTwoResultsAndPlacesTheChosenOne) {
  Search(commonui::TSearchForm::AllLibraries, "RES10K");
  ASSERT_EQ(Rows(w->ListBox2), (std::vector<std::string>{"RES10K", "RES10K"}));
  w->Button3->click();  // nothing chosen: nothing placed
  EXPECT_EQ(form->Editor().Tool(), ctSelect);
  w->ListBox2->setCurrentRow(0);
  EXPECT_EQ(w->Label2->text().toStdString(), "Библиотека: Passive");
  w->ListBox2->setCurrentRow(1);
  EXPECT_EQ(w->Label2->text().toStdString(), "Библиотека: Misc");
  EXPECT_EQ(w->ComboBox2->count(), 1);
  EXPECT_FALSE(w->CheckBox2->isEnabled());
  w->Button3->click();
  const TEditor& e = form->Editor();
  EXPECT_EQ(e.Tool(), ctPlaceComponent);
  EXPECT_TRUE(PlacementOf(e).PlaceFromDialog);
  EXPECT_EQ(PlacementOf(e).PlaceLibrary.components.size(), 2u);
  EXPECT_EQ(PlacementOf(e).PlaceLibrary.currentComponent, 1);
  EXPECT_EQ(PlacementOf(e).PlacePart.pins.size(), 3u);  // Misc's RES10K
  EXPECT_EQ(program->Flags.LastStatusHint, "Установите выбранный компонент");
}

TEST_F(ComponentSearchWindow, WhileSearchingNothingHalfMadeCanBeChosenAndClosingStopsIt) {
  w->show();
  bool busyChecked = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* c : std::initializer_list<QWidget*>{w->Button1, w->Button3, w->ListBox2,
                                                      w->SpeedButton1, w->ComboBox2})
      EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    busyChecked = true;
    w->hide();
  });
  Search(commonui::TSearchForm::AllLibraries, "res");
  EXPECT_TRUE(busyChecked);
  EXPECT_EQ(w->ListBox2->count(), 0);
  EXPECT_TRUE(w->Results().found.components.empty());
  EXPECT_TRUE(w->Button3->isEnabled());
  w->Button3->click();
  EXPECT_EQ(form->Editor().Tool(), ctSelect);
}

TEST_F(ComponentSearchWindow, SavingOntoAnExistingFileAsksAgainOnNo) {
  Search(commonui::TSearchForm::AllLibraries, "res");
  int named = 0;
  commonui::TComponentSearchHooks& h = w->Hooks();
  h.nameResults = [&named](common::TELibrary& results) {
    ++named;
    results.name = "Found";
    results.description = "Search Result";
    return true;
  };
  std::deque<fs::path> files = {passive, passive, tmp / "found"};
  h.chooseResultsFile = [&files](const std::string& filter, const fs::path&) -> std::optional<std::string> {
    EXPECT_EQ(filter, "Библиотеки компонентов (*.eli)");
    const fs::path f = files.front();
    files.pop_front();
    return f.string();
  };
  answers = {MsgResult::No, MsgResult::Cancel};
  w->SpeedButton1->click();
  EXPECT_EQ(named, 2);
  EXPECT_EQ(told, std::vector<std::string>(2, "Файл с таким именем уже существует. Заменить его?"));
  w->SpeedButton1->click();  // a new file, written at once with the default extension
  common::TELibrary back;
  common::InitELibrary(back);
  ASSERT_EQ(common::ReadComponentLibrary(back, tmp / "found.eli"), common::LibraryRead::Ok);
  EXPECT_EQ(back.name, "Found");
  EXPECT_EQ(back.components.size(), 3u);
  // A file that cannot be written is reported, the old file kept.
  files = {tmp / "no" / "such" / "folder" / "x.eli"};
  told.clear();
  w->SpeedButton1->click();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].rfind("Не удалось сохранить файл", 0), 0u) << told[0];
}

TEST_F(ComponentSearchWindow, TheNameWindowNamesTheSavedResultsAndCancellingItKeepsTheTexts) {
  EXPECT_FALSE(w->SpeedButton1->isHidden());
  Search(commonui::TSearchForm::AllLibraries, "res");
  auto* names = w->findChild<commonui::TNameCommentForm*>("TForm14");
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(names->windowTitle().toStdString(), "Имя и комментарий");
  EXPECT_EQ(names->Button2->text().toStdString(), "Отмена");
  std::deque<fs::path> files;
  w->Hooks().chooseResultsFile = [&files](const std::string&,
                                          const fs::path&) -> std::optional<fs::path> {
    if (files.empty()) return std::nullopt;
    const fs::path f = files.front();
    files.pop_front();
    return f;
  };
  // Each showing of the name window is answered by the next step: a name typed, then OK or
  // Cancel.
  std::deque<std::pair<const char*, bool>> steps;
  QTimer answer;
  answer.setInterval(0);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (!names->isVisible() || steps.empty()) return;
    const auto [name, ok] = steps.front();
    steps.pop_front();
    names->Edit1->setText(QString::fromUtf8(name));
    (ok ? names->Button1 : names->Button2)->click();
  });
  answer.start();
  const auto savedName = [](const fs::path& file) {
    common::TELibrary back;
    common::InitELibrary(back);
    EXPECT_EQ(common::ReadComponentLibrary(back, file), common::LibraryRead::Ok);
    return back.name + "|" + back.description;
  };

  steps = {{"Найденные", true}};
  files = {tmp / "named.eli"};
  w->SpeedButton1->click();
  EXPECT_EQ(savedName(tmp / "named.eli"), "Найденные|Search Result");
  // Cancelled: the results keep the texts given last and the file is still asked for.
  steps = {{"Забытые", false}};
  files = {tmp / "kept.eli"};
  w->SpeedButton1->click();
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(savedName(tmp / "kept.eli"), "Найденные|Search Result");
  EXPECT_TRUE(told.empty());
}

TEST_F(ComponentSearchWindow, TheLibraryMenuShowsTheWindowAndItsChecksReturnToTheMainWindow) {
  QAction* item = form->MenuItem("N_SearchComponent");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  program->Document.Options.PlaceAllSections = false;
  WhenModal([](QWidget* m) {
    auto* f = static_cast<commonui::TSearchForm*>(m);
    EXPECT_EQ(f->Button3->text().toStdString(), "Place");
    f->CheckBox2->setChecked(true);
  });
  item->trigger();
  EXPECT_TRUE(program->Document.Options.PlaceAllSections);
  EXPECT_TRUE(S().AllSections);
  EXPECT_TRUE(form->ComponentColumn()->CheckBox2->isChecked());
}

}  // namespace
}  // namespace rozararez
