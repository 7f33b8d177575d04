#include "layout/shell/insert_component.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/liblist.h"
#include "layout/shell/texts.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

namespace fs = std::filesystem;
using common::TComRecord;
using common::TECont;
using common::TERecord;
using common::TRecAr;

// A pattern with `pads` live pads numbered from 1, every comment "c<n>".
TComRecord Pattern(const std::string& name, int pads) {
  TComRecord p;
  p.name = name;
  p.flags = {true, true, true, true};
  p.pads.resize(static_cast<std::size_t>(pads) + 2);
  for (int i = 1; i <= pads; ++i) {
    common::InitPad(p.pads[static_cast<std::size_t>(i)], i, i * 2.54, 0.0);
    p.pads[static_cast<std::size_t>(i)].comment = "c" + std::to_string(i);
  }
  p.pads.back().number = -1;
  return p;
}

TECont Pin(const std::string& name, int pad, bool used = true) {
  TECont pin;
  pin.used = used;
  pin.padIndex = pad;
  pin.name = name;
  return pin;
}

// A component of two parts: part 0's pins bound to pads 1-4, part 1's to 5-8, on an 8-pad
// pattern.
TRecAr TwoPartComponent() {
  TRecAr c(2);
  for (int part = 0; part < 2; ++part) {
    TERecord& r = c[static_cast<std::size_t>(part)];
    r.present = true;
    r.componentName = "К561ЛА7";
    r.pattern = Pattern(part == 0 ? "DIP-8" : "other", 8);
    for (int k = 1; k <= 4; ++k) {
      const int pad = part * 4 + k;
      r.pins.push_back(Pin("P" + std::to_string(pad), pad));
    }
  }
  return c;
}

std::vector<std::string> Comments(const TComRecord& p) {
  std::vector<std::string> out;
  for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) out.push_back(p.pads[i].comment);
  return out;
}

TEST(InsertComponent, PinNamesOfEveryPartBecomePadComments) {
  const auto p = ComponentPattern(TwoPartComponent());
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->name, "К561ЛА7");
  EXPECT_EQ(Comments(*p),
            (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"}));
  EXPECT_EQ(p->pads[1].x, 2.54);
  EXPECT_EQ(p->flags, (std::array<bool, 4>{true, true, true, true}));  // kept for a search
}

TEST(InsertComponent, PinsOutsideThePadSlotsChangeNothing) {
  TRecAr c = TwoPartComponent();
  c[0].pins = {Pin("zero", 0), Pin("minus", -1), Pin("closing", 9), Pin("far", 40),
               Pin("dead", 2, false), Pin("first", 3)};
  c[1].pins = {Pin("later", 3)};  // a later part overwrites
  const auto p = ComponentPattern(c);
  EXPECT_EQ(Comments(*p), (std::vector<std::string>{"c1", "c2", "later", "c4", "c5", "c6", "c7", "c8"}));
  EXPECT_FALSE(ComponentPattern({}).has_value());
}

class InsertLibraries : public ::testing::Test {
 protected:
  InsertLibraries() {
    common::TELibrary comp;
    comp.name = "Логика";
    comp.components = {TwoPartComponent(), {TwoPartComponent()[0]}};
    comp.components[1][0].componentName = "Resistor";
    comp.components[1][0].pins.clear();
    common::WriteComponentLibrary(comp, Eli());
    common::WriteComponentLibrary(comp, tmp_ / "caps.ELI");
    common::TLibrary pat;
    common::InitPatternLibrary(pat);
    pat.name = "Корпуса";
    pat.patterns = {Pattern("SO-8", 8), Pattern("TSOP", 2), Pattern("msop", 3), Pattern("ЯЧЕЙКА", 1)};
    pat.count = 4;
    common::WritePatternLibrary(pat, Lib());
    vqtest::WriteBytes(tmp_ / "broken.lib", {'\x07', 'Q', 'V', 'C', 'L', 'I', 'B', '1', '\x80'});
  }
  std::string Eli() const { return (tmp_ / "parts.eli").string(); }
  std::string Lib() const { return (tmp_ / "pads.lib").string(); }

  vqtest::TempFolder tmp_;
};

TEST_F(InsertLibraries, ComponentIsPlacedWithPinNamesAndClearedFlags) {
  TInsertState s;
  s.List.paths = {Eli()};
  ASSERT_EQ(ChooseLibrary(s, 0), LibraryChoice::Components);
  EXPECT_EQ(BrowsedNames(s), (std::vector<std::string>{"К561ЛА7", "Resistor"}));
  // Nothing is placed until a component is clicked.
  EXPECT_FALSE(PatternToPlace(s).has_value());
  EXPECT_EQ(ChooseItem(s, 0), "К561ЛА7");
  ASSERT_NE(PreviewPattern(s), nullptr);
  const auto p = PatternToPlace(s);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->name, "К561ЛА7");
  EXPECT_EQ(Comments(*p)[7], "P8");
  EXPECT_EQ(p->flags, (std::array<bool, 4>{}));
  EXPECT_FALSE(ChooseItem(s, 5).has_value());
}

TEST_F(InsertLibraries, PatternLibraryPlacesItsFirstPatternUnchanged) {
  TInsertState s;
  s.List.paths = {Lib()};
  ASSERT_EQ(ChooseLibrary(s, 0), LibraryChoice::Patterns);
  EXPECT_EQ(BrowsedNames(s).size(), 4u);
  const auto p = PatternToPlace(s);  // selected 0 without a click
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->name, "SO-8");
  EXPECT_EQ(Comments(*p)[0], "c1");
  EXPECT_EQ(p->flags, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_EQ(ChooseItem(s, 2), "msop");
  EXPECT_EQ(PatternToPlace(s)->name, "msop");
}

TEST_F(InsertLibraries, CapitalExtensionIsReadAsAPatternLibraryAndRefused) {
  TInsertState s;
  s.List.paths = {(tmp_ / "caps.ELI").string(), (tmp_ / "gone.eli").string()};
  EXPECT_EQ(ChooseLibrary(s, 0), LibraryChoice::Refused);
  EXPECT_TRUE(BrowsedNames(s).empty());
  EXPECT_EQ(ChooseLibrary(s, 1), LibraryChoice::None);  // a missing file does nothing
  EXPECT_EQ(ChooseLibrary(s, 7), LibraryChoice::None);
}

TEST_F(InsertLibraries, SearchFoldsCaseAndKeepsFlags) {
  TInsertState s;
  s.List.paths = {Lib(), (tmp_ / "broken.lib").string(), Eli(), (tmp_ / "gone.lib").string()};
  std::vector<std::string> bad;
  const auto onBad = [&](const std::string& path) { bad.push_back(path); };

  SearchLibraries(s, "SO", onBad);
  EXPECT_EQ(BrowsedNames(s), (std::vector<std::string>{"SO-8", "TSOP", "msop"}));
  EXPECT_EQ(bad, std::vector<std::string>{(tmp_ / "broken.lib").string()});

  SearchLibraries(s, "к561", onBad);  // Cyrillic capitals fold
  ASSERT_EQ(BrowsedNames(s), std::vector<std::string>{"К561ЛА7"});
  const auto p = PatternToPlace(s);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(Comments(*p)[4], "P5");  // pin names applied
  EXPECT_EQ(p->flags, (std::array<bool, 4>{true, true, true, true}));  // flags kept

  SearchLibraries(s, "ячей", onBad);
  EXPECT_EQ(BrowsedNames(s), std::vector<std::string>{"ЯЧЕЙКА"});
  SearchLibraries(s, "nothing", onBad);
  EXPECT_TRUE(BrowsedNames(s).empty());
  EXPECT_FALSE(PatternToPlace(s).has_value());
}

// The window needs an application object: the program's own, made for this executable unless
// another suite of it made one already, and destroyed at the end.
class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "test_layout_shell";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<platform::Application>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<platform::Application> app_;
};

const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Before the window ever kept a list, it starts with the libraries the program has connected, in
// the insertion window and in the replacement window that shares its list; a list the user made,
// or emptied, stays his.
TEST_F(InsertLibraries, AnEmptyListStartsWithTheConnectedLibraries) {
  fs::create_directories(tmp_ / "Data");
  TForm27 form(tmp_.Path(), common::BuiltInLanguage(LanguageProgram()));
  form.ConnectedLibraries = [this] { return std::vector<std::string>{Lib()}; };
  form.show();
  ASSERT_EQ(form.ListBox1->count(), 1);
  EXPECT_EQ(form.ListBox1->item(0)->text().toStdString(), "Корпуса (" + Lib() + ")");
  // A list the user made stays his: the connected library removed, another added.
  form.ListBox1->setCurrentRow(0);
  form.Button2Click();
  form.AddLibrary(Eli());
  form.hide();
  form.show();
  ASSERT_EQ(form.ListBox1->count(), 1);
  EXPECT_EQ(form.ListBox1->item(0)->text().toStdString(), "Логика (" + Eli() + ")");
  // Every library removed: the list the user emptied stays empty, in the window and its file.
  form.ListBox1->setCurrentRow(0);
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  ASSERT_EQ(form.ListBox1->count(), 0);
  form.hide();
  form.show();
  EXPECT_EQ(form.ListBox1->count(), 0);
  form.hide();
  common::TLibraryList kept;
  common::LoadLibraryList(kept, tmp_ / "Data" / "delist.dat", common::LibraryProbe::ByExtension);
  EXPECT_TRUE(kept.paths.empty());
}

TEST_F(InsertLibraries, WindowHandsTheChosenPatternToPlacementAndKeepsTheList) {
  fs::create_directories(tmp_ / "Data");
  std::vector<std::string> messages;
  platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
    messages.push_back(r.text);
    return platform::DialogAnswer{};
  });
  std::vector<TComRecord> placed;
  {
    TForm27 form(tmp_.Path(), common::BuiltInLanguage(LanguageProgram()));
    form.PlacePattern = [&](const TComRecord& p) { placed.push_back(p); };
    form.show();
    EXPECT_EQ(form.ListBox1->count(), 0);
    // "Добавить" opens the file dialog in the program's library folder.
    std::optional<fs::path> folder;
    form.OpenLibraryFile = [&folder](const QString&, const fs::path& at)
        -> std::optional<std::string> {
      folder = at;
      return std::nullopt;
    };
    form.Button1Click();
    EXPECT_EQ(folder, std::optional<fs::path>(tmp_.Path() / "Lib"));
    form.AddLibrary(Eli());
    form.AddLibrary(Lib());
    form.AddLibrary("/lib/" + std::string(260, 'x') + ".lib");  // refused with a message
    ASSERT_EQ(form.ListBox1->count(), 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(form.ListBox1->item(0)->text().toStdString(), "Логика (" + Eli() + ")");

    form.ListBox1->setCurrentRow(0);
    form.ListBox1Click();
    ASSERT_EQ(form.ListBox2->count(), 2);
    form.Button4Click();  // no component chosen yet
    EXPECT_TRUE(placed.empty());
    EXPECT_TRUE(form.isVisible());
    form.ListBox2->setCurrentRow(0);
    form.ListBox2Click();
    EXPECT_EQ(form.Edit1->text(), QString("К561ЛА7"));
    form.ComboBox1->setCurrentIndex(7);
    EXPECT_EQ(form.PreviewScale, 4.0);
    form.Button4Click();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].name, "К561ЛА7");
    EXPECT_EQ(Comments(placed[0])[0], "P1");
    EXPECT_FALSE(form.isVisible());  // closing wrote the list

    form.show();
    form.Edit1->clear();
    form.Button5Click();
    EXPECT_EQ(messages.back(), common::BuiltInLanguage(LanguageProgram()).LangMessages[7]);
    QTest::keyClicks(form.Edit1, "tsop");
    QTest::keyClick(form.Edit1, Qt::Key_Return);  // Enter in the name box searches
    EXPECT_EQ(form.ListBox2->count(), 1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QString("Вставка компонента"));
    form.hide();
  }
  common::TLibraryList list;
  ASSERT_EQ(common::LoadLibraryList(list, InsertListPath(tmp_.Path()), common::LibraryProbe::ByExtension),
            common::ListRead::Ok);
  EXPECT_EQ(list.paths, (std::vector<std::string>{Eli(), Lib()}));
}

// A listed library that cannot be read, chosen in the list or met by a search: the message
// names its file.
TEST_F(InsertLibraries, AnUnreadableListedLibraryIsNamed) {
  fs::create_directories(tmp_ / "Data");
  std::vector<std::string> messages;
  platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
    messages.push_back(r.text);
    return platform::DialogAnswer{};
  });
  const std::string broken = (tmp_ / "broken.lib").string();
  const std::string caps = (tmp_ / "caps.ELI").string();
  TForm27 form(tmp_.Path(), common::BuiltInLanguage(LanguageProgram()));
  form.show();
  form.AddLibrary(broken);
  form.AddLibrary(caps);
  const std::string bad = "Некорректный формат библиотеки\n";
  for (int row : {0, 1}) {
    form.ListBox1->setCurrentRow(row);
    form.ListBox1Click();
  }
  EXPECT_EQ(messages, (std::vector<std::string>{bad + broken, bad + caps}));
  messages.clear();
  form.Edit1->setText("so");
  form.Button5Click();
  EXPECT_EQ(messages, (std::vector<std::string>{bad + broken, bad + caps}));
  form.hide();
}

// A list file that is there but cannot be read (cut short, or of another format) is said at the
// showing, naming the file, and closing the window does not write over it: what it held may
// still be saved by hand. Once the user changes the list, closing writes it as usual.
TEST_F(InsertLibraries, AListFileThatDoesNotReadIsToldAndNotWrittenOver) {
  const fs::path file = InsertListPath(tmp_.Path());
  fs::create_directories(file.parent_path());
  common::TLibraryList good;
  good.paths = {Eli(), Lib()};
  common::SaveLibraryList(good, file, common::LibraryProbe::ByExtension);
  const std::vector<char> whole = vqtest::ReadBytes(file);
  std::vector<char> foreign = whole;
  foreign[11] = '2';  // "ELIBLIST1.2": a list of a later program
  const struct {
    const char* what;
    std::vector<char> bytes;
  } cases[] = {
      {"cut short", std::vector<char>(whole.begin(), whole.end() - 3)},
      {"another format", foreign},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vqtest::WriteBytes(file, c.bytes);
    std::vector<std::string> messages;
    platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
      messages.push_back(r.text);
      return platform::DialogAnswer{};
    });
    TForm27 form(tmp_.Path(), common::BuiltInLanguage(LanguageProgram()));
    form.ConnectedLibraries = [this] { return std::vector<std::string>{Lib()}; };
    form.show();
    EXPECT_EQ(form.ListBox1->count(), 0);
    EXPECT_EQ(messages, (std::vector<std::string>{"Некорректный формат\n" + file.string()}));
    form.close();
    EXPECT_EQ(vqtest::ReadBytes(file), c.bytes);
    // Changed by the user, the list is written.
    form.show();
    form.AddLibrary(Lib());
    form.close();
    common::TLibraryList back;
    ASSERT_EQ(common::LoadLibraryList(back, file, common::LibraryProbe::ByExtension),
              common::ListRead::Ok);
    EXPECT_EQ(back.paths, std::vector<std::string>{Lib()});
  }
}

// The list is written at every closing of the window; a write that fails says so, naming the
// file and why, as the schematic program's component window does.
TEST_F(InsertLibraries, AListThatCannotBeWrittenIsReportedAtClosing) {
  fs::create_directories(InsertListPath(tmp_.Path()));  // a folder where the file would go
  std::vector<std::string> messages;
  platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
    messages.push_back(r.text);
    return platform::DialogAnswer{};
  });
  TForm27 form(tmp_.Path(), common::BuiltInLanguage(LanguageProgram()));
  form.show();
  form.AddLibrary(Lib());
  form.close();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("Не удалось сохранить файл: " + InsertListPath(tmp_.Path()).string(), 0),
            0u)
      << messages[0];
}

// A list file that cannot be read (cut short, or not a list) is not written over by the window
// shown and closed untouched: the libraries it names stay in it.
TEST_F(InsertLibraries, AnUnreadableListFileIsNotWrittenOverUnasked) {
  const fs::path file = InsertListPath(tmp_.Path());
  fs::create_directories(file.parent_path());
  // The window tells why the list is not shown (above); here only the file matters.
  platform::ScopedDialogHook hook(
      [](const platform::DialogRequest&) { return platform::DialogAnswer{}; });
  TForm27 form(tmp_.Path(), common::BuiltInLanguage(LanguageProgram()));
  form.ConnectedLibraries = [this] { return std::vector<std::string>{Lib()}; };
  for (bool truncated : {true, false}) {
    common::TLibraryList list;
    common::AddLibraryToList(list, Lib(), common::LibraryProbe::ByExtension);
    common::AddLibraryToList(list, Eli(), common::LibraryProbe::ByExtension);
    common::SaveLibraryList(list, file, common::LibraryProbe::ByExtension);
    if (truncated) fs::resize_file(file, fs::file_size(file) - 1);
    else std::ofstream(file, std::ios::binary) << "QVBOARD1.15 and a board";
    const std::vector<char> before = vqtest::ReadBytes(file);
    form.show();
    form.close();
    EXPECT_EQ(vqtest::ReadBytes(file), before) << truncated;
  }
}

}  // namespace
}  // namespace layout
