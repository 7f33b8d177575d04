// Files the programs write and read, met the way a user meets them: a file another copy of a
// program wrote meanwhile, a file that cannot be written, a file read at start-up that cannot be
// read. Nothing the user did is lost, and nothing fails or is replaced without a word.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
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
#include "common/save_failure.h"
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
#include "tests/support/walked_libraries.h"
#include "tests/support/window_walk.h"
#include "tests/windows/walked_programs.h"
#include "tests/layout/shell/editor_window.h"
#include "tests/rozararez/shell/pointer_window_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/registry_test.h"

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
// folder's place held by a file): the user is told which file and why, once, as the program
// closes. A folder's place held by a file stops the write for any user, the administrator too.
// The file may have been unreadable already at the start (kept aside then): the write that fails
// afterwards is told all the same.
struct UnwritableSettings {
  fs::path file;
  std::function<void()> block;  // run once the program has started
};

std::vector<std::pair<const char*, UnwritableSettings>> UnwritableSettingsCases(const fs::path& folder) {
  std::vector<std::pair<const char*, UnwritableSettings>> cases;
  std::ofstream(folder / "blocked") << "a file where the settings folder would be";
  cases.push_back({"its folder's place held", {folder / "blocked" / "settings.ini", [] {}}});
  const fs::path damaged = folder / "damaged";
  fs::create_directories(damaged);
  std::ofstream(damaged / "settings.ini", std::ios::binary) << vqtest::kNoSettingsFile;
  cases.push_back({"unreadable at the start, then its folder's place held",
                   {damaged / "settings.ini", [damaged] {
                      fs::remove_all(damaged);
                      std::ofstream(damaged) << "a file where the settings folder would be";
                    }}});
  return cases;
}

// "<failed>: <file>" and the cause: the folder is not there to write in.
std::string SettingsNotWritten(const common::TLanguage& lang, const common::SaveFailureMessages& m,
                               const fs::path& file) {
  return common::LangMessage(lang, m.failed) + ": " + file.string() + "\n" +
         common::LangMessage(lang, m.noFolder);
}

TEST(FileWalk, SettingsTheFileWillNotTakeAreToldAsTheBoardAndSchematicProgramsClose) {
  Boxes boxes;
  {
    vqtest::TempFolder folder;
    for (const auto& [what, place] : UnwritableSettingsCases(folder.Path())) {
      SCOPED_TRACE(std::string("Vantorel, ") + what);
      platform::Registry registry(place.file);
      auto form = std::make_unique<layout::TForm1>(folder.Path(), registry);
      layout::StartMainWindow(*form, std::nullopt);
      place.block();
      boxes.shown.clear();
      form->close();
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].text, SettingsNotWritten(form->Program().Lang,
                                                        layout::kSaveFailureMessages, place.file));
    }
  }
  {
    vqtest::TempFolder folder;
    fs::create_directories(folder.Path() / "Data");
    for (const auto& [what, place] : UnwritableSettingsCases(folder.Path())) {
      SCOPED_TRACE(std::string("Rozararez, ") + what);
      platform::Registry registry(place.file);
      rozararez::RozararezProgram program;
      rozararez::UseProgramFolders(program, folder.Path());
      program.Lang = common::BuiltInLanguage(rozararez::LanguageProgram());
      auto form = std::make_unique<rozararez::TForm1>(program, registry);
      rozararez::StartMainWindow(*form, registry, std::nullopt);
      place.block();
      boxes.shown.clear();
      form->close();
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].text,
                SettingsNotWritten(program.Lang, rozararez::kSaveFailureMessages, place.file));
    }
  }
}

// A library editor whose settings file will not take what it writes as it closes.
template <class Form>
class LibrarySettingsOnClose : public libedit::testing::LibraryEditorWindow<Form, vqtest::QuietStarter> {
 protected:
  void ExpectToldAtClose(const common::LangProgram& texts, const common::SaveFailureMessages& m) {
    vqtest::TempFolder places;
    for (const auto& [what, place] : UnwritableSettingsCases(places.Path())) {
      SCOPED_TRACE(what);
      if (this->form_) {
        this->form_->Program().Doc.saved = true;
        this->form_.reset();
      }
      this->registry_ = std::make_unique<platform::Registry>(place.file);
      this->Start();
      place.block();
      this->asked_.clear();
      this->form_->close();
      QCoreApplication::processEvents();
      EXPECT_EQ(this->Texts(), std::vector<std::string>{SettingsNotWritten(
                                   common::BuiltInLanguage(texts), m, place.file)});
    }
  }
};
using PadrennSettingsOnClose = LibrarySettingsOnClose<patterns::TForm1>;
using SymbrantSettingsOnClose = LibrarySettingsOnClose<symbols::TForm1>;

TEST_F(PadrennSettingsOnClose, SettingsTheFileWillNotTakeAreTold) {
  ExpectToldAtClose(patterns::LanguageProgram(), patterns::kSaveFailureMessages);
}

TEST_F(SymbrantSettingsOnClose, SettingsTheFileWillNotTakeAreTold) {
  ExpectToldAtClose(symbols::LanguageProgram(), symbols::kSaveFailureMessages);
}

// ---- Every file a command writes, its place held ------------------------------------------------

// One file a command wrote as it was given on the walk's document, and what the command did to
// the document.
struct Written {
  std::string command;
  fs::path file;
  std::string writer;  // the place in the code that wrote it
  bool replaces = false;  // the command put another document in place, or saved this one
  bool changes = false;   // the command changed the document
  // The presses in the command's windows that wrote it ("window/button > window/button");
  // empty: the command and its windows' OK.
  std::string button;

  std::string Name() const {
    return command + (button.empty() ? "" : " " + button) + " -> " + file.string() + " (" +
           writer + ")";
  }
};

// Every command of a program's menus given on its document holding unsaved work, the files it
// writes recorded through the writers' watch; each window it opens answered by its OK, and a
// window asking where to write with a file beside the document. Then each (command, file) is given
// again with a folder in the file's place, which no user, the administrator too, can write a file
// over. Each must tell the user which file, keep the work and its modified mark, and leave the
// folder as it was. The buttons of the windows the commands open are pressed too, each once over
// the walk (a window opened again by another command is not pressed again), before the window's
// OK, and what they write is given again the same way: a window that writes a data file of its
// own (standards, title blocks, templates) is met as the user meets it, without a list of them.
class WriteWalk {
 public:
  WriteWalk(vqtest::WalkedProgram p, std::function<void()> unsaved)
      : p_(std::move(p)), unsaved_(std::move(unsaved)), driver_(p_.main) {
    for (const fs::path& f : {p_.file, p_.other}) pristine_.push_back(vqtest::ReadBytes(f));
    // Save As names a file of its own beside the document.
    as_ = p_.file.parent_path() / ("saved_as" + p_.file.extension().string());
    saveAs_ = [this](const std::string&, const fs::path&) {
      ++askedWhere_;
      return std::optional<fs::path>(as_);
    };
    driver_.FileAnswer = [this, folder = p_.file.parent_path()](QWidget* w) {
      const fs::path chosen = folder / ("chosen" + Extension(w));
      // A file window given a folder's name opens the folder: the place is held once the
      // window has taken the name, as another program would take it meanwhile.
      if (chosen == holdOnChoice_)
        QObject::connect(qobject_cast<QDialog*>(w), &QDialog::accepted, w, [this, chosen] { held_ = Hold(chosen); });
      return std::optional<std::string>(chosen.string());
    };
    // A window that writes what the user picks in a list (the layers an export writes) writes
    // nothing with nothing picked: the user picks all of it before pressing OK.
    driver_.BeforeOk = [this](QWidget* w) {
      for (QListWidget* list : w->findChildren<QListWidget*>()) {
        const QAbstractItemView::SelectionMode mode = list->selectionMode();
        if (list->window() != w ||
            (mode != QAbstractItemView::MultiSelection && mode != QAbstractItemView::ExtendedSelection) ||
            !list->selectedItems().isEmpty())
          continue;
        list->selectAll();
      }
      PressButtons(w);
    };
  }
  ~WriteWalk() { common::WatchFileWrites({}); }

  template <class Ui>
  void AnswerSaveAs(Ui& ui) {
    ui.chooseSaveFile = saveAs_;
  }

  std::vector<Written> Writes;
  std::vector<std::string> Findings;
  std::vector<std::string> NotAgain;  // files a button's press alone did not write again
  int Runs = 0;

  void Record() {
    vqtest::WindowWalker lister(p_.main);
    for (QAction* a : lister.Commands())
      if (a->objectName() != QLatin1String("N_Exit") && !a->objectName().isEmpty()) commands_.emplace_back(a);
    for (const QPointer<QAction>& a : commands_) {
      if (a.isNull() || !Fresh(a)) continue;
      RecordRun(a);
      // A press that closed the window left its OK and the buttons not yet pressed to the next
      // showing.
      for (int again = 0; reopen_ && again < kReopenings && !a.isNull() && Fresh(a); ++again)
        RecordRun(a);
    }
  }

  void Block() {
    for (const Written& w : Writes) {
      QPointer<QAction> a = p_.main->findChild<QAction*>(QString::fromStdString(w.command));
      if (a.isNull() || !Fresh(a)) continue;
      only_ = w.button;
      if (!Blocked(w, a, false) && Fresh(a)) Blocked(w, a, true);
      only_.clear();
    }
  }

  // Seconds spent in the presses of the windows' buttons, recording and blocking.
  double ButtonSeconds() const { return buttonTime_ / 1000.0; }
  int Presses = 0;

 private:
  // The command given again with the file's place held (a folder in it), or with `folder` its
  // folder's place (a file in it), and checked. False when the command wrote another file of
  // that folder instead: a file it names afresh each time, whose place only its folder holds.
  bool Blocked(const Written& w, QAction* a, bool folder) {
    const fs::path place = folder ? w.file.parent_path() : w.file;
    const std::string name = w.Name() + (folder ? ", its folder held" : "");
    const std::string before = p_.doc.bytes();
    const bool named = w.file.filename().string().rfind("chosen", 0) == 0;
    holdOnChoice_ = named && !folder ? place : fs::path();
    held_ = named && !folder ? std::vector<char>() : folder ? HoldFolder(place) : Hold(place);
    const std::vector<char>& held = held_;
    std::error_code ec;
    fs::remove(as_, ec);
    const int asked = askedWhere_;
    driver_.Told.clear();
    std::vector<std::pair<fs::path, std::string>> writes;
    Watch(writes);
    blocking_ = true;
    Run(a);
    blocking_ = false;
    Watch();
    std::vector<fs::path> wrote;
    for (const auto& wr : writes) wrote.push_back(wr.first);
    const bool elsewhere = std::find(wrote.begin(), wrote.end(), w.file) == wrote.end() &&
                           std::any_of(wrote.begin(), wrote.end(), [&w](const fs::path& f) {
                             return f.parent_path() == w.file.parent_path();
                           });
    if (!folder && elsewhere) {
      Release(place, held);
      return false;
    }
    // A file a press wrote only on its way through the window's other buttons (the recovery
    // copy written every fifth step): pressed alone, the button does not write it.
    if (!w.button.empty() && std::find(wrote.begin(), wrote.end(), w.file) == wrote.end()) {
      NotAgain.push_back(name + Said());
      if (folder) {
        ReleaseFolder(place);
      } else {
        Release(place, held);
      }
      holdOnChoice_.clear();
      return true;
    }
    // A Save that finds no file to write asks where to: the file window is its word, and the
    // work goes to the file the user names there.
    const bool choseAnother = askedWhere_ != asked && fs::is_regular_file(as_, ec);
    holdOnChoice_.clear();
    const bool told = std::any_of(driver_.Told.begin(), driver_.Told.end(), [&](const std::string& t) {
      return t.find(w.file.filename().string()) != std::string::npos ||
             (folder && t.find(place.filename().string()) != std::string::npos);
    });
    if (!told && !choseAnother) Findings.push_back(name + ": no box names the file" + Said());
    if (!p_.doc.modified() && !choseAnother) Findings.push_back(name + ": the document is marked saved");
    if ((w.replaces || !w.changes) && p_.doc.bytes() != before && !choseAnother)
      Findings.push_back(name + ": the document's unsaved work is lost");
    if (folder ? vqtest::ReadBytes(place) != std::vector<char>(kUsers, kUsers + std::strlen(kUsers))
               : !fs::is_regular_file(place / kKept))
      Findings.push_back(name + ": what the user keeps in its place was touched");
    if (folder) {
      ReleaseFolder(place);
    } else {
      Release(place, held);
    }
    return true;
  }

  static constexpr int kReopenings = 8;
  static constexpr int kPressDepth = 2;

  static std::string ButtonName(const QAbstractButton* b) {
    const QString name = !b->objectName().isEmpty() ? b->objectName() : b->text();
    return name.toStdString();
  }

  // By its C++ class: windows without a meta-object of their own all say "QDialog".
  static std::string WindowName(const QWidget* w) {
    int status = 0;
    const char* mangled = typeid(*w).name();
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return std::string(status == 0 && plain ? plain.get() : mangled) +
           (w->objectName().isEmpty() ? "" : "#" + w->objectName().toStdString());
  }

  // The buttons of a window the command opened, pressed one by one before its OK, and those of
  // the windows a press opens (one level deeper; what a press there opens gets its OK, its own
  // buttons are not pressed). Each window's buttons are pressed once over the walk; a button
  // is named by its path, "window/button > window/button". While blocking, only the presses
  // on the path to the button that wrote the file.
  void PressButtons(QWidget* window) {
    if (depth_ >= kPressDepth) return;
    const QPointer<QWidget> w = window;
    const std::string name = WindowName(w);
    const std::string at = path_.empty() ? name : path_ + " > " + name;
    if (blocking_ && only_.rfind(at + "/", 0) != 0) return;
    std::set<std::string>& done = pressed_[name];
    QPushButton* ok = platform::OkButton(w);
    std::vector<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
      if (b->window() == w && b != ok && !b->isCheckable() &&
          (qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)))
        buttons.emplace_back(b);
    // A button on another page of the window is pressed with its page chosen, as the user
    // chooses it: each tab of each tab bar in turn after the page the window opens on.
    std::vector<std::pair<QPointer<QTabBar>, int>> pages{{nullptr, -1}};
    for (QTabBar* bar : w->findChildren<QTabBar*>())
      if (bar->window() == w && bar->isVisible())
        for (int i = 0; i < bar->count(); ++i) pages.emplace_back(bar, i);
    QElapsedTimer clock;
    if (depth_ == 0) clock.start();
    for (const auto& [bar, page] : pages) {
      if (w.isNull() || !w->isVisible()) break;
      if (bar.isNull() != (page < 0)) continue;
      if (bar && bar->isEnabled()) bar->setCurrentIndex(page);
      if (!PressShown(w, name, buttons, done, at)) break;
    }
    if (depth_ == 0) buttonTime_ += clock.elapsed();
  }

  // Presses the buttons of `w` shown now; false when a press closed the window.
  bool PressShown(const QPointer<QWidget>& w, const std::string& name,
                  const std::vector<QPointer<QAbstractButton>>& buttons, std::set<std::string>& done,
                  const std::string& at) {
    // Closed by a press: the command is given again, for its OK and for the buttons left,
    // which wait for the window's next showing by the same way.
    const auto closed = [&] {
      if (!w.isNull() && w->isVisible()) return false;
      if (!blocking_ && depth_ == 0) reopen_ = true;
      if (!blocking_ && depth_ > 0 && std::any_of(buttons.begin(), buttons.end(), [&](const auto& o) {
            return !o.isNull() && done.count(ButtonName(o)) == 0;
          })) {
        reopen_ = true;
        pressed_[parent_.first].erase(parent_.second);
      }
      return true;
    };
    for (const QPointer<QAbstractButton>& b : buttons) {
      if (closed()) return false;
      if (b.isNull() || !b->isVisible() || !b->isEnabled()) continue;
      const std::string button = at + "/" + ButtonName(b);
      if (blocking_ ? only_ != button && only_.rfind(button + " > ", 0) != 0
                    : !done.insert(ButtonName(b)).second)
        continue;
      ++Presses;
      if (std::getenv("VQ_WALK_LIST") != nullptr) std::cout << "press: " << button << "\n";
      std::vector<std::pair<fs::path, std::string>> wrote;
      auto* outerSink = sink_;
      const std::string outerPath = path_;
      const auto outerParent = parent_;
      // While blocking, every write of the run is the run's.
      if (!blocking_) sink_ = &wrote;
      path_ = button;
      parent_ = {name, ButtonName(b)};
      ++depth_;
      {
        vqtest::AnsweringDriver inner(p_.main);
        inner.FileAnswer = driver_.FileAnswer;
        inner.BeforeOk = [this](QWidget* x) { PressButtons(x); };
        inner.Run([b] { if (b) b->click(); });
        driver_.Told.insert(driver_.Told.end(), inner.Told.begin(), inner.Told.end());
      }
      --depth_;
      parent_ = outerParent;
      path_ = outerPath;
      sink_ = outerSink;
      for (const auto& [file, writer] : wrote) pressWrites_.push_back({button, file, writer});
    }
    return !closed();
  }

  static constexpr const char* kKept = "kept.txt";
  static constexpr const char* kUsers = "the user's";

  // The extension a window asking where to write offers first: a print dialog's file is a PDF.
  static std::string Extension(QWidget* w) {
    if (auto* files = qobject_cast<QFileDialog*>(w)) {
      for (const QString& filter : files->nameFilters()) {
        const qsizetype at = filter.indexOf(QLatin1String("*."));
        if (at < 0) continue;
        QString ext;
        for (qsizetype i = at + 1; i < filter.size() && (filter[i].isLetterOrNumber() || filter[i] == '.'); ++i)
          ext += filter[i];
        if (ext.size() > 1) return ext.toStdString();
      }
      return {};
    }
    return ".pdf";
  }

  void Run(QAction* command) {
    QPointer<QAction> a = command;
    ++Runs;
    driver_.Run([a] { if (a) a->trigger(); });
  }

  // Every file written goes to the sink in place: the command's run, or one button's press.
  void Watch(std::vector<std::pair<fs::path, std::string>>& sink) {
    sink_ = &sink;
    common::WatchFileWrites([this](const fs::path& f, const std::string& writer) {
      if (sink_ != nullptr) sink_->emplace_back(f, writer);
    });
  }
  void Watch() {
    common::WatchFileWrites({});
    sink_ = nullptr;
  }

  void RecordRun(QAction* a) {
    const std::string before = p_.doc.bytes();
    std::vector<std::pair<fs::path, std::string>> written;
    reopen_ = false;
    pressWrites_.clear();
    Watch(written);
    Run(a);
    Watch();
    const std::string after = p_.doc.bytes();
    const bool replaces = !p_.doc.modified();
    const std::string command = a->objectName().toStdString();
    const auto add = [&](const std::string& button, const fs::path& file, const std::string& writer) {
      const bool known = std::any_of(Writes.begin(), Writes.end(), [&](const Written& w) {
        return w.command == command && w.button == button && w.file == file;
      });
      if (!known) Writes.push_back({command, file, writer, replaces, after != before, button});
    };
    for (const auto& [file, writer] : written) add("", file, writer);
    for (const PressWrite& w : pressWrites_) add(w.button, w.file, w.writer);
  }

  // The walk's files as they were written, the document opened from its file with unsaved work
  // in it; false when the command is disabled on it.
  bool Fresh(QAction* a) {
    const fs::path files[] = {p_.file, p_.other};
    for (std::size_t i = 0; i < 2; ++i) vqtest::WriteBytes(files[i], pristine_[i]);
    driver_.Run([this] {
      p_.doc.open();
      unsaved_();
    });
    if (p_.refresh) p_.refresh();
    vqtest::FromItsMenu(a);
    return a->isEnabled();
  }

  // A folder, holding a file of the user's, in the file's place; the file's bytes kept aside.
  static std::vector<char> Hold(const fs::path& file) {
    std::vector<char> bytes;
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) {
      bytes = vqtest::ReadBytes(file);
      fs::remove(file, ec);
    }
    fs::create_directories(file, ec);
    std::ofstream(file / kKept) << kUsers;
    return bytes;
  }

  // A file of the user's in a folder's place; the folder kept aside.
  static std::vector<char> HoldFolder(const fs::path& folder) {
    std::error_code ec;
    fs::rename(folder, Aside(folder), ec);
    std::ofstream(folder, std::ios::binary) << kUsers;
    return {};
  }

  static void ReleaseFolder(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::rename(Aside(folder), folder, ec);
  }

  static fs::path Aside(const fs::path& folder) { return folder.string() + ".aside"; }

  static void Release(const fs::path& file, const std::vector<char>& bytes) {
    std::error_code ec;
    fs::remove_all(file, ec);
    if (!bytes.empty()) vqtest::WriteBytes(file, bytes);
  }

  std::string Said() const {
    std::string out;
    for (const std::string& t : driver_.Told) out += " [" + t + "]";
    return out.empty() ? " (nothing said)" : out;
  }

  struct PressWrite {
    std::string button;
    fs::path file;
    std::string writer;
  };

  vqtest::WalkedProgram p_;
  std::function<void()> unsaved_;
  std::vector<std::pair<fs::path, std::string>>* sink_ = nullptr;
  std::map<std::string, std::set<std::string>> pressed_;  // window -> its buttons pressed
  std::vector<PressWrite> pressWrites_;
  std::string only_;  // while blocking: the presses that wrote the file (Written::button)
  bool blocking_ = false;
  int depth_ = 0;          // windows of presses open under the command's window
  std::string path_;       // the presses that opened the window pressed in now
  std::pair<std::string, std::string> parent_;  // the window and button whose press opened it
  bool reopen_ = false;
  qint64 buttonTime_ = 0;
  vqtest::AnsweringDriver driver_;
  std::vector<std::vector<char>> pristine_;
  std::vector<QPointer<QAction>> commands_;
  fs::path as_;
  int askedWhere_ = 0;
  fs::path holdOnChoice_;
  std::vector<char> held_;
  std::function<std::optional<fs::path>(const std::string&, const fs::path&)> saveAs_;
};

void Report(WriteWalk& walk) {
  walk.Record();
  std::set<std::string> writers;
  for (const Written& w : walk.Writes) writers.insert(w.writer);
  if (std::getenv("VQ_WALK_LIST") != nullptr)
    for (const Written& w : walk.Writes)
      std::cout << "writes: " << w.Name() << "\n";
  EXPECT_FALSE(walk.Writes.empty()) << "no command wrote a file";
  walk.Block();
  if (std::getenv("VQ_WALK_LIST") != nullptr)
    for (const std::string& n : walk.NotAgain) std::cout << "not written again: " << n << "\n";
  if (std::getenv("VQ_WALK_LIST") != nullptr)
    std::cout << "runs: " << walk.Runs << ", buttons pressed: " << walk.Presses << " in "
              << walk.ButtonSeconds() << " s\n";
  std::string found;
  for (const std::string& f : walk.Findings) found += "\n  " + f;
  EXPECT_TRUE(found.empty()) << "files whose place was held:" << found;
}

class LayoutFileWalk : public layout::testing::EditorWindow {
 protected:
  vqtest::QuietStarter starter_;
};

TEST_F(LayoutFileWalk, EveryFileACommandWritesWhenItCannotBe) {
  form_->SetProcessStarter(starter_);
  layout::LayoutProgram& p = form_->Program();
  WriteWalk walk(vqtest::BoardProgram(*form_, folder_.Path(), [this] { Tick(); }), [&p] {
    p.Model.BoardLayers.at(0).name = "Несохранённое";
    p.SetBoardModified(true);
  });
  walk.AnswerSaveAs(form_->FileUi());
  Report(walk);
}

class SchematicFileWalk : public rozararez::PointerWindow {
 protected:
  vqtest::QuietStarter starter_;
};

TEST_F(SchematicFileWalk, EveryFileACommandWritesWhenItCannotBe) {
  form_->Starter = &starter_;
  // The hand-over to the board program goes to a run-time folder of the walk's own.
  form_->PrivateFolderBase = folder_.Path() / "run";
  vqtest::BuildWalkSchematic(M());
  rozararez::UpdateConnectivity(M(), Doc().Options);
  WriteWalk walk(vqtest::SchematicProgram(*form_, Doc(), folder_.Path(), [this] { Tick(); }), [this] {
    M().SheetNames.at(0) = "Несохранённое";
    Doc().DocumentSaved = false;
  });
  walk.AnswerSaveAs(form_->FileUi());
  Report(walk);
}

template <class Form>
using LibraryFileWalk = vqtest::LibraryWalkWindow<Form>;

template <class Fixture, class Write>
void WalkLibraryWrites(Fixture& f, Write write, const std::function<std::string()>& itemInEdit) {
  WriteWalk walk(vqtest::LibraryProgram(f, write, itemInEdit), [&f] {
    f.P().Doc.library.name = "Несохранённое";
    MarkLibraryModified(f.P().Doc);
  });
  walk.AnswerSaveAs(f.form_->FileUi());
  Report(walk);
}

using SymbolsFileWalk = LibraryFileWalk<symbols::TForm1>;

TEST_F(SymbolsFileWalk, EveryFileACommandWritesWhenItCannotBe) {
  Start();
  vqtest::BuildWalkSymbol(P().Doc.current.front());
  WalkLibraryWrites(*this, vqtest::SymbolsLibraryWriter(*this),
                    [this] { return std::to_string(P().Doc.library.currentComponent); });
}

using PatternsFileWalk = LibraryFileWalk<patterns::TForm1>;

TEST_F(PatternsFileWalk, EveryFileACommandWritesWhenItCannotBe) {
  Start();
  vqtest::BuildWalkPattern(P().Doc.current);
  WalkLibraryWrites(*this, vqtest::PatternsLibraryWriter(*this),
                    [this] { return std::to_string(P().Doc.library.selected); });
}

}  // namespace
