// Files the programs write and read, met the way a user meets them: a file another copy of a
// program wrote meanwhile, a file that cannot be written, a file read at start-up that cannot be
// read. Nothing the user did is lost, and nothing fails or is replaced without a word.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/complib.h"
#include "common/langtables.h"
#include "common/libedit/ui/file_commands.h"
#include "common/patternlib.h"
#include "layout/board/boardfile.h"
#include "layout/board/islands.h"
#include "layout/board/undo.h"
#include "layout/shell/file_commands.h"
#include "layout/shell/main_window.h"
#include "layout/shell/program_state.h"
#include "layout/shell/route_dialogs.h"
#include "layout/shell/startup.h"
#include "layout/shell/texts.h"
#include "patterns/dialogs/pad_standards.h"
#include "patterns/model/editing.h"
#include "patterns/shell/main_window.h"
#include "patterns/shell/program_state.h"
#include "patterns/shell/startup.h"
#include "patterns/shell/texts.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "rozararez/files/document.h"
#include "rozararez/files/schemfile.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/startup.h"
#include "rozararez/shell/texts.h"
#include "symbols/model/editing.h"
#include "symbols/shell/file_commands.h"
#include "symbols/shell/main_window.h"
#include "symbols/shell/startup.h"
#include "symbols/shell/program_state.h"
#include "symbols/shell/texts.h"
#include "tests/common/libedit/window_fixture.h"
#include "tests/layout/route/route_builders.h"
#include "tests/layout/shell/route_program.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/support/quiet_starter.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Records every box a command shows and answers each question with `answer`.
struct Boxes {
  platform::MsgResult answer = platform::MsgResult::No;
  std::vector<platform::DialogRequest> shown;
  platform::ScopedDialogHook hook{[this](const platform::DialogRequest& r) {
    shown.push_back(r);
    return platform::DialogAnswer{answer, r.value};
  }};
};

// One copy of a program with its document open: a mark the user gives it (a name its file
// keeps), its Save command, and whether it still holds unsaved work.
class Copy {
 public:
  virtual ~Copy() = default;
  virtual void Open(const fs::path& file) = 0;
  virtual void Mark(const std::string& mark) = 0;
  virtual bool Save() = 0;
  virtual bool Modified() = 0;
};

class BoardCopy : public Copy {
 public:
  explicit BoardCopy(const fs::path& folder) { vqtest::PrepareRouteProgram(p_, folder, false); }
  void Open(const fs::path& file) override { ASSERT_TRUE(layout::LoadBoardFile(p_, file)); }
  void Mark(const std::string& mark) override {
    p_.Model.BoardLayers.at(0).name = mark;
    p_.SetBoardModified(true);
  }
  bool Save() override { return layout::SaveBoardCommand(p_, ui_); }
  bool Modified() override { return p_.BoardModified(); }
  static void Write(const fs::path& folder, const fs::path& file) {
    BoardCopy c(folder);
    layout::FileCommandUi ui;
    ui.chooseSaveFile = [&](const std::string&, const fs::path&) { return std::optional(file); };
    layout::NewBoard(c.p_, ui);
    ASSERT_TRUE(layout::SaveBoardAsCommand(c.p_, ui));
  }
  static std::string MarkIn(const fs::path& file) {
    layout::TBoard b;
    layout::BoardFileSide side;
    EXPECT_EQ(layout::ReadBoardFile(b, side, file, {}).status, layout::BoardReadStatus::Ok);
    return b.layers.empty() ? "" : b.layers[0].name;
  }

 private:
  layout::LayoutProgram p_;
  layout::FileCommandUi ui_;
};

// The schematic window's way of asking (rozararez::TForm1::AskFileQuestion) around the document.
struct AskingUi : rozararez::FakeUi {
  common::TLanguage lang = common::BuiltInLanguage(rozararez::LanguageProgram());
  bool AskFileQuestion(int number, const fs::path& file) override {
    return platform::MessageYesNo(lang.LangMessages.at(static_cast<std::size_t>(number)) + "\n" +
                                  file.string()) == platform::MsgResult::Yes;
  }
};

class SchematicCopy : public Copy {
 public:
  explicit SchematicCopy(const fs::path& folder) { d_.ProgramFolder = folder; }
  void Open(const fs::path& file) override { ASSERT_TRUE(rozararez::OpenDocument(d_, file, ui_)); }
  void Mark(const std::string& mark) override {
    d_.Model.SheetNames.at(0) = mark;
    d_.DocumentSaved = false;
  }
  bool Save() override { return rozararez::SaveDocument(d_, d_.DocumentFile, ui_); }
  bool Modified() override { return !d_.DocumentSaved; }
  static void Write(const fs::path& folder, const fs::path& file) {
    SchematicCopy c(folder);
    rozararez::NewDocument(c.d_, "Лист 1", c.ui_);
    ASSERT_TRUE(rozararez::SaveDocument(c.d_, file, c.ui_));
  }
  static std::string MarkIn(const fs::path& file) {
    SchematicCopy c(file.parent_path());
    c.Open(file);
    return c.d_.Model.SheetNames.at(0);
  }

 private:
  rozararez::SchemDocument d_;
  AskingUi ui_;
};

// A library editor's copy, through the Library menu's commands.
template <class Program>
class LibraryCopy : public Copy {
 public:
  LibraryCopy(const fs::path& folder, const common::LangProgram& texts) {
    p_.ProgramFolder = folder;
    p_.Lang = common::BuiltInLanguage(texts);
  }
  void Open(const fs::path& file) override {
    libedit::LibraryDocument d = FileDocument(p_);
    ASSERT_TRUE(libedit::LoadLibraryFile(d, file));
  }
  void Mark(const std::string& mark) override {
    p_.Doc.library.name = mark;
    MarkLibraryModified(p_.Doc);
  }
  bool Save() override {
    libedit::LibraryDocument d = FileDocument(p_);
    return libedit::SaveLibraryCommand(d, ui_);
  }
  bool Modified() override { return !p_.Doc.saved; }
  Program& P() { return p_; }

 private:
  Program p_;
  libedit::LibraryFileUi ui_;
};

using PadrennCopy = LibraryCopy<patterns::PadrennProgram>;
using SymbrantCopy = LibraryCopy<symbols::SymbrantProgram>;

struct ProgramCase {
  const char* name;
  const char* file;
  std::function<std::unique_ptr<Copy>(const fs::path&)> start;
  std::function<void(const fs::path& folder, const fs::path& file)> write;
  std::function<std::string(const fs::path&)> markIn;
  std::string changedQuestion;
};

std::vector<ProgramCase> Programs() {
  const auto message = [](const common::LangProgram& texts, int n) {
    return common::BuiltInLanguage(texts).LangMessages.at(static_cast<std::size_t>(n));
  };
  return {
      {"Vantorel", "board.tvq", [](const fs::path& f) { return std::make_unique<BoardCopy>(f); },
       BoardCopy::Write, BoardCopy::MarkIn,
       message(layout::LanguageProgram(), layout::kMsgChangedOnDisk)},
      {"Rozararez", "scheme.sch",
       [](const fs::path& f) { return std::make_unique<SchematicCopy>(f); }, SchematicCopy::Write,
       SchematicCopy::MarkIn, message(rozararez::LanguageProgram(), rozararez::kMsgChangedOnDisk)},
      {"Padrenn", "patterns.lib",
       [](const fs::path& f) {
         return std::make_unique<PadrennCopy>(f, patterns::LanguageProgram());
       },
       [](const fs::path&, const fs::path& file) {
         common::TLibrary lib;
         common::InitPatternLibrary(lib);
         lib.name = "first";
         lib.patterns.resize(1);
         lib.patterns[0].name = "DIP8";
         lib.count = 1;
         common::WritePatternLibrary(lib, file);
       },
       [](const fs::path& file) {
         common::TLibrary lib;
         common::InitPatternLibrary(lib);
         EXPECT_EQ(common::ReadPatternLibrary(lib, file), common::LibraryRead::Ok);
         return lib.name;
       },
       message(patterns::LanguageProgram(), patterns::kMsgChangedOnDisk)},
      {"Symbrant", "parts.eli",
       [](const fs::path& f) {
         return std::make_unique<SymbrantCopy>(f, symbols::LanguageProgram());
       },
       [](const fs::path& folder, const fs::path& file) {
         SymbrantCopy c(folder, symbols::LanguageProgram());
         libedit::LibraryDocument d = symbols::FileDocument(c.P());
         d.newLibrary();
         d.write(file);
       },
       [](const fs::path& file) {
         common::TELibrary lib;
         common::InitELibrary(lib);
         EXPECT_EQ(common::ReadComponentLibrary(lib, file), common::LibraryRead::Ok);
         return lib.name;
       },
       message(symbols::LanguageProgram(), symbols::kMsgChangedOnDisk)},
  };
}

// Two copies of one program open one file; B saves its work, then A saves: A is asked before
// B's work is replaced. "Нет" keeps B's file and A's unsaved work; "Да" writes A's.
TEST(FileWalk, ASaveOverAFileAnotherCopyWroteAsksFirst) {
  for (const ProgramCase& program : Programs()) {
    for (const platform::MsgResult answer : {platform::MsgResult::No, platform::MsgResult::Yes}) {
      const bool yes = answer == platform::MsgResult::Yes;
      SCOPED_TRACE(std::string(program.name) + (yes ? ", answered Да" : ", answered Нет"));
      vqtest::TempFolder folder;
      const fs::path file = folder / program.file;
      program.write(folder.Path(), file);
      const std::unique_ptr<Copy> a = program.start(folder.Path());
      const std::unique_ptr<Copy> b = program.start(folder.Path());
      a->Open(file);
      b->Open(file);
      Boxes boxes;
      boxes.answer = answer;
      b->Mark("B");
      ASSERT_TRUE(b->Save());
      EXPECT_TRUE(boxes.shown.empty()) << "B's own file, unchanged since it read it";
      a->Mark("A");
      EXPECT_EQ(a->Save(), yes);
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].text, program.changedQuestion + "\n" + file.string());
      EXPECT_EQ(program.markIn(file), yes ? "A" : "B");
      EXPECT_EQ(a->Modified(), !yes);
      // Once A has written it, its next save asks no more.
      boxes.shown.clear();
      a->Mark("A2");
      EXPECT_TRUE(a->Save() || !yes);
      if (yes) EXPECT_TRUE(boxes.shown.empty());
    }
  }
}

// F9: the recovery copy the run writes first cannot be written (a folder in its place). The run
// says which file and why, and routes the board all the same.
TEST(FileWalk, AutoRouteTellsARecoveryCopyItCannotWriteAndRoutes) {
  vqtest::TempFolder folder;
  layout::LayoutProgram p;
  vqtest::PrepareRouteProgram(p, folder.Path(), false);
  p.Model = vqtest::RouteBoard(120, 80);
  const int net = vqtest::AddNet(p.Model);
  vqtest::AddPad(p.Model, 20, 20, 4, 4, net);
  vqtest::AddPad(p.Model, 100, 60, 4, 4, net);
  const fs::path recovery = layout::RecoveryFileOf(layout::MakeUndoContext(p));
  fs::create_directories(recovery);
  Boxes boxes;
  boxes.answer = platform::MsgResult::Yes;
  layout::PushUndo(p.Undo, p.Model, layout::MakeUndoContext(p));
  EXPECT_NO_THROW(layout::RunAutoRouteCommand(p, nullptr));
  EXPECT_EQ(layout::BuildNetIslands(p.Model, net).size(), 1u) << "the board is routed";
  int told = 0;
  for (const auto& r : boxes.shown)
    told += r.text.find(recovery.string()) != std::string::npos ? 1 : 0;
  EXPECT_EQ(told, 1) << "the recovery file named once";
}

using PadrennWindow = libedit::testing::LibraryEditorWindow<patterns::TForm1, vqtest::QuietStarter>;

// Padrenn's pad standards (Data/comcont.dat) that cannot be read: said at start-up with the
// bad-library message, and a later write of the standards asks before it replaces the file.
TEST_F(PadrennWindow, PadStandardsRefusedAtStartUpAreToldAndNotWrittenOverUnasked) {
  const fs::path file = patterns::PadStandardsPath(folder_.Path());
  { std::ofstream(file, std::ios::binary) << "a text the user keeps here, not a library"; }
  const std::vector<char> bytes = vqtest::ReadBytes(file);
  const std::string bad = "Некорректный формат библиотеки!\n" + file.string();
  struct Case {
    platform::MsgResult answer;
    bool replaced;
  };
  for (const Case c : {Case{platform::MsgResult::No, false}, Case{platform::MsgResult::Yes, true}}) {
    SCOPED_TRACE(c.replaced ? "Да" : "Нет");
    form_.reset();
    asked_.clear();
    replies_ = {};
    Start();
    const std::vector<std::string> atStart = Texts();
    EXPECT_EQ(std::count(atStart.begin(), atStart.end(), bad), 1);
    asked_.clear();
    replies_ = {c.answer};
    patterns::AddPadStandard(P().PadStandards, P().Doc.current, "Мой");
    P().Doc.saved = true;
    form_->close();
    QCoreApplication::processEvents();
    ASSERT_FALSE(asked_.empty());
    EXPECT_EQ(asked_[0].text, P().Message(patterns::kMsgReplaceUnread) + "\n" + file.string());
    if (!c.replaced) {
      EXPECT_EQ(vqtest::ReadBytes(file), bytes);
      continue;
    }
    patterns::TPadStandards back;
    EXPECT_EQ(patterns::LoadPadStandards(back, file), patterns::StandardsLoad::Read);
  }
}

// The settings a program writes as it closes, into a settings file that will not take them (its
// folder's place held by a file): the user is told which file, once, as the program closes.
// A folder's place held by a file stops the write for any user, the administrator too.
fs::path UnwritableSettingsFile(const fs::path& folder) {
  std::ofstream(folder / "blocked") << "a file where the settings folder would be";
  return folder / "blocked" / "settings.ini";
}

std::string SettingsNotWritten(const std::string& failed, const fs::path& file) {
  return failed + ": " + file.string();
}

TEST(FileWalk, SettingsTheFileWillNotTakeAreToldAsTheBoardAndSchematicProgramsClose) {
  Boxes boxes;
  {
    SCOPED_TRACE("Vantorel");
    vqtest::TempFolder folder;
    const fs::path file = UnwritableSettingsFile(folder.Path());
    platform::Registry registry(file);
    auto form = std::make_unique<layout::TForm1>(folder.Path(), registry);
    layout::StartMainWindow(*form, std::nullopt);
    boxes.shown.clear();
    form->close();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              SettingsNotWritten(common::LangMessage(form->Program().Lang, 134), file));
  }
  {
    SCOPED_TRACE("Rozararez");
    vqtest::TempFolder folder;
    fs::create_directories(folder.Path() / "Data");
    const fs::path file = UnwritableSettingsFile(folder.Path());
    platform::Registry registry(file);
    rozararez::RozararezProgram program;
    rozararez::UseProgramFolders(program, folder.Path());
    program.Lang = common::BuiltInLanguage(rozararez::LanguageProgram());
    auto form = std::make_unique<rozararez::TForm1>(program, registry);
    rozararez::StartMainWindow(*form, registry, std::nullopt);
    boxes.shown.clear();
    form->close();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, SettingsNotWritten(program.Message(95), file));
  }
}

// A library editor whose settings file will not take what it writes as it closes.
template <class Form>
class LibrarySettingsOnClose : public libedit::testing::LibraryEditorWindow<Form, vqtest::QuietStarter> {
 protected:
  void ExpectToldAtClose(const common::LangProgram& texts, int failed) {
    const fs::path file = UnwritableSettingsFile(this->folder_.Path());
    this->registry_ = std::make_unique<platform::Registry>(file);
    this->Start();
    this->asked_.clear();
    this->form_->close();
    QCoreApplication::processEvents();
    const std::string text = common::LangMessage(common::BuiltInLanguage(texts), failed);
    EXPECT_EQ(this->Texts(), std::vector<std::string>{SettingsNotWritten(text, file)});
  }
};
using PadrennSettingsOnClose = LibrarySettingsOnClose<patterns::TForm1>;
using SymbrantSettingsOnClose = LibrarySettingsOnClose<symbols::TForm1>;

TEST_F(PadrennSettingsOnClose, SettingsTheFileWillNotTakeAreTold) {
  ExpectToldAtClose(patterns::LanguageProgram(), patterns::kSaveFailureMessages.failed);
}

TEST_F(SymbrantSettingsOnClose, SettingsTheFileWillNotTakeAreTold) {
  ExpectToldAtClose(symbols::LanguageProgram(), symbols::kSaveFailureMessages.failed);
}

}  // namespace
