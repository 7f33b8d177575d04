/*
 * Runs the library file commands (loading, saving, the standards library, sorting and closing)
 * against real files in a temporary folder and checks the messages, the bytes on disk and the
 * program's state. The fixture stands in for the file choosers and the message boxes: a test
 * queues file names and replies, calls a command, then looks at what was asked. Library files come
 * from a separate document, so the program under test meets them only by loading them. Replies are
 * matched to questions by how many have been recorded so far, so a test either clears the record
 * or pads its replies.
 */
#include "symbols/shell/file_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/data_folder.h"
#include "platform/dialogs.h"
#include "symbols/model/editing.h"
#include "symbols/model/parts.h"
#include "symbols/shell/menu_commands.h"
#include "symbols/shell/settings.h"
#include "tests/support/temp_folder.h"

namespace symbols {
namespace {

namespace fs = std::filesystem;
using platform::DialogRequest;
using platform::MsgResult;

// Reads in binary mode, so comparisons see each byte without newline translation. A file that
// cannot be opened gives an empty string.
std::string Bytes(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A library file of components with the given names.
void WriteLibrary(const fs::path& f, const std::vector<std::string>& names) {
  ComponentDocument doc;
  NewUntitledELibrary(doc);
  // A new library already holds an "Untitled" component; without this it would be written ahead of
  // the given names.
  doc.library.components.clear();
  for (const std::string& n : names) {
    // Each component gets a single part, and the name goes on that first part, which is where
    // Names looks for it.
    TRecAr c{NewEmptyPart(doc)};
    c[0].componentName = n;
    doc.library.components.push_back(c);
  }
  WriteLibraryFile(doc.library, f);
}

// Lists the library's own components, not Doc.current, where Edit puts its name. Each component
// must have at least one part, because front() is called on it.
std::vector<std::string> Names(const SymbrantProgram& p) {
  std::vector<std::string> out;
  for (const TRecAr& c : p.Doc.library.components) out.push_back(c.front().componentName);
  return out;
}

class SymbrantFiles : public ::testing::Test {
 protected:
  SymbrantFiles() {
    fs::create_directories(dir_ / "Data");
    fs::create_directories(dir_ / "Lib");
    p_.ProgramFolder = dir_.Path();
    NewUntitledELibrary(p_.Doc);
    p_.Doc.library.currentComponent = -1;
    // Edit writes to Doc.current[0], so a component has to be selected before any test body runs.
    SelectComponent(p_.Doc, 0, true);
    ui_.chooseOpenFile = [this](const std::string&) -> std::optional<fs::path> {
      return open_;
    };
    // Each call takes the next name from the front of saveNames_. An empty queue answers as a
    // cancelled chooser does, and saveDialogs_ counts that call too.
    ui_.chooseSaveFile = [this](const std::string&, const fs::path&) -> std::optional<fs::path> {
      ++saveDialogs_;
      if (saveNames_.empty()) return std::nullopt;
      fs::path f = saveNames_.front();
      saveNames_.erase(saveNames_.begin());
      return f;
    };
  }
  // A change the user made: one snapshot, the library modified.
  void Edit(const std::string& name) {
    p_.Doc.current[0].componentName = name;
    PushItemSnapshot(p_.Doc);
  }

  vqtest::TempFolder dir_;
  SymbrantProgram p_;
  LibraryFileUi ui_;
  std::optional<fs::path> open_;
  std::vector<fs::path> saveNames_;
  int saveDialogs_ = 0;
  std::vector<MsgResult> replies_;
  std::vector<DialogRequest> asked_;
  // Declared after asked_ and replies_, which its lambda uses, so it is built after them and
  // destroyed before them.
  platform::ScopedDialogHook hook_{[this](const DialogRequest& r) {
    asked_.push_back(r);
    // The question is recorded first, so the size is its number counted from one: the second
    // question takes replies_[1]. Questions beyond the end of replies_ get Ok, so a test need not
    // script plain messages.
    const MsgResult a = asked_.size() <= replies_.size() ? replies_[asked_.size() - 1] : MsgResult::Ok;
    return platform::DialogAnswer{a, {}};
  }};
};

TEST_F(SymbrantFiles, CommandLineFileMissingOrForeign) {
  LoadCommandLineLibrary(p_, dir_ / "Lib" / "missing.eli");
  EXPECT_TRUE(asked_.empty()) << "a missing file is passed over silently";
  EXPECT_EQ(Names(p_), std::vector<std::string>{"Untitled"});
  EXPECT_EQ(p_.Caption(), "Редактор Компонентов");

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // load below reads it.
  std::ofstream(dir_ / "Lib" / "foreign.eli") << "QVPLIB3 not a component library";
  LoadCommandLineLibrary(p_, dir_ / "Lib" / "foreign.eli");
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].text,
            "Некорректный формат библиотеки!\n" + (dir_ / "Lib" / "foreign.eli").string());
  EXPECT_TRUE(p_.LibraryFile.empty());
  EXPECT_EQ(p_.Caption(), "Редактор Компонентов");
  EXPECT_EQ(Names(p_), std::vector<std::string>{"Untitled"});
}

TEST_F(SymbrantFiles, ADamagedLibraryLeavesTheOpenOneAlone) {
  const fs::path good = dir_ / "Lib" / "good.eli";
  WriteLibrary(good, {"A", "B"});
  ASSERT_TRUE(LoadLibraryFile(p_, good));
  // An unsaved edit is made first, so that the failed loads can be seen to keep both the edited
  // name and the modified state.
  Edit("A2");
  ASSERT_FALSE(p_.Doc.saved);
  // The file cut in half.
  const std::string bytes = Bytes(good);
  const fs::path cut = dir_ / "Lib" / "cut.eli";
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  // One file has damaged content and the other does not exist. Unlike the command line load,
  // LoadLibraryFile reports a missing file, with the same message as a damaged one.
  for (const fs::path& bad : {cut, dir_ / "Lib" / "nowhere.eli"}) {
    asked_.clear();
    EXPECT_FALSE(LoadLibraryFile(p_, bad));
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].text, "Некорректный формат библиотеки!\n" + bad.string());
    EXPECT_EQ(p_.LibraryFile, good);
    EXPECT_FALSE(p_.Doc.saved);
    EXPECT_EQ(p_.Doc.current[0].componentName, "A2");
    EXPECT_EQ(p_.Doc.library.components.size(), 2u);
  }
}

TEST_F(SymbrantFiles, SaveAsOverAnExistingFile) {
  const fs::path old = dir_ / "Lib" / "old.eli";
  const fs::path other = dir_ / "Lib" / "other.eli";
  WriteLibrary(old, {"OLD"});
  WriteLibrary(other, {"OTHER"});
  ASSERT_TRUE(LoadLibraryFile(p_, old));
  Edit("NEW");
  const std::string before = Bytes(other);

  // No asks for a name again; Cancel then stops with nothing written and the name kept.
  saveNames_ = {other, other};
  // Both queued names are the same existing file: No to the first question brings the chooser
  // back, the second choice raises the question again, and Cancel ends the command. Hence two
  // choosers and two questions.
  replies_ = {MsgResult::No, MsgResult::Cancel};
  EXPECT_FALSE(SaveLibraryAsCommand(p_, ui_));
  EXPECT_EQ(saveDialogs_, 2);
  EXPECT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[0].text, "Файл с таким именем уже существует. Заменить?");
  EXPECT_EQ(Bytes(other), before);
  EXPECT_EQ(p_.LibraryFile, old);
  EXPECT_FALSE(p_.Doc.saved);

  // Yes writes there and the library takes the name.
  saveNames_ = {other};
  replies_ = {MsgResult::Yes};
  // The record must be emptied along with the new replies. With two questions still in it, the
  // next would be the third and get the default Ok instead of Yes.
  asked_.clear();
  EXPECT_TRUE(SaveLibraryAsCommand(p_, ui_));
  EXPECT_EQ(p_.LibraryFile, other);
  EXPECT_TRUE(p_.Doc.saved);
  EXPECT_EQ(p_.Caption(), "Редактор Компонентов - other.eli");
  // Loading again takes the names from disk, which shows that the edit was written and not just
  // kept in memory.
  ASSERT_TRUE(LoadLibraryFile(p_, other));
  EXPECT_EQ(Names(p_), std::vector<std::string>{"NEW"});
}

TEST_F(SymbrantFiles, SaveGoesToSaveAsWhenTheFileIsGone) {
  const fs::path f = dir_ / "Lib" / "gone.eli";
  WriteLibrary(f, {"G"});
  ASSERT_TRUE(LoadLibraryFile(p_, f));
  Edit("G2");
  // LibraryFile still holds this path, so Save can learn that the file is gone only by looking at
  // the disk.
  fs::remove(f);
  saveNames_ = {dir_ / "Lib" / "again.eli"};
  EXPECT_TRUE(SaveLibraryCommand(p_, ui_));
  EXPECT_EQ(saveDialogs_, 1);
  EXPECT_TRUE(fs::exists(dir_ / "Lib" / "again.eli"));
}

TEST_F(SymbrantFiles, NewAndOpenAskFirstWhileModified) {
  Edit("X");
  replies_ = {MsgResult::Cancel};
  NewLibrary(p_, ui_);
  EXPECT_EQ(p_.Doc.current[0].componentName, "X") << "Cancel stops New";
  // asked_ still holds the first question, so Cancel here only fills the place already used; the
  // second New is answered by No.
  replies_ = {MsgResult::Cancel, MsgResult::No};
  NewLibrary(p_, ui_);
  EXPECT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[1].kind, DialogRequest::Kind::YesNoCancel);
  EXPECT_EQ(Names(p_), std::vector<std::string>{"Untitled"});
  EXPECT_TRUE(p_.Doc.saved);
  EXPECT_FALSE(CanUndoItem(p_.Doc));
}

TEST_F(SymbrantFiles, OpenStandardsMakesThemTheLibraryBeingSaved) {
  const fs::path mine = dir_ / "Lib" / "mine.eli";
  WriteLibrary(mine, {"MINE"});
  WriteLibrary(dir_ / "Data" / "elstand.dat", {"R", "C"});
  ASSERT_TRUE(LoadLibraryFile(p_, mine));
  const std::string mineBefore = Bytes(mine);

  // The library was just loaded and is unmodified, so the warning is the only message expected.
  OpenStandardsCommand(p_, ui_);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].text, "Внимание! Изменение этой библиотеки меняет настройки программы.");
  EXPECT_EQ(Names(p_), (std::vector<std::string>{"R", "C"}));
  EXPECT_EQ(p_.LibraryFile, dir_ / "Data" / "elstand.dat");
  EXPECT_FALSE(CanUndoItem(p_.Doc)) << "the standards' first component starts a new undo stack";
  Edit("R1");
  EXPECT_TRUE(SaveLibraryCommand(p_, ui_));
  EXPECT_EQ(Bytes(mine), mineBefore) << "Save never writes the standards over the library";
  EXPECT_EQ(p_.StandardNames, (std::vector<std::string>{"R1", "C"})) << "the list follows the file";
  ASSERT_TRUE(LoadLibraryFile(p_, dir_ / "Data" / "elstand.dat"));
  EXPECT_EQ(Names(p_), (std::vector<std::string>{"R1", "C"}));

  // Without the file: message 8, nothing changes.
  fs::remove(dir_ / "Data" / "elstand.dat");
  asked_.clear();
  OpenStandardsCommand(p_, ui_);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].text, "Файл стандартов отсутствует");
  EXPECT_EQ(Names(p_), (std::vector<std::string>{"R1", "C"}));
}

TEST_F(SymbrantFiles, SaveStandardsAsksBeforeReplacingAndMarksOnlyItsOwnFileSaved) {
  const fs::path standards = dir_ / "Data" / "elstand.dat";
  WriteLibrary(standards, {"S"});
  const fs::path mine = dir_ / "Lib" / "mine.eli";
  WriteLibrary(mine, {"MINE"});
  ASSERT_TRUE(LoadLibraryFile(p_, mine));
  Edit("MINE2");

  replies_ = {MsgResult::No};
  EXPECT_FALSE(SaveStandardsCommand(p_, ui_));
  EXPECT_EQ(asked_.at(0).kind, DialogRequest::Kind::YesNo);
  // Reads the list from disk again, so finding "S" shows that No left the standards file as it
  // was.
  LoadStandardsList(p_);
  EXPECT_EQ(p_.StandardNames, std::vector<std::string>{"S"});

  // The first entry pads for the question already asked; the replacement question is now the
  // second and gets Yes.
  replies_ = {MsgResult::No, MsgResult::Yes};
  EXPECT_TRUE(SaveStandardsCommand(p_, ui_));
  EXPECT_EQ(p_.StandardNames, std::vector<std::string>{"MINE2"});
  EXPECT_FALSE(p_.Doc.saved) << "mine.eli itself was not written";

  // With the standards open, Save standards is their own save: no question, saved.
  asked_.clear();
  replies_ = {MsgResult::No};  // mine.eli is not saved first
  // Two messages come up here: whether to save mine.eli, answered No, and the warning about the
  // standards, which falls past the end of replies_ and gets Ok.
  OpenStandardsCommand(p_, ui_);
  ASSERT_EQ(p_.LibraryFile, standards);
  Edit("S2");
  asked_.clear();
  replies_ = {};
  EXPECT_TRUE(SaveStandardsCommand(p_, ui_));
  EXPECT_TRUE(asked_.empty());
  EXPECT_TRUE(p_.Doc.saved);
}

// Every write centres and sizes the components in the library itself. Written to the standards,
// a saved library whose file held them elsewhere no longer equals its file: marked modified. One
// its file holds as written stays saved.
TEST_F(SymbrantFiles, SaveStandardsMarksWhatItsWriteTidiedInTheLibrary) {
  struct Case {
    const char* what;
    bool centred;
  };
  for (const Case c : {Case{"a line beside the part's centre", false}, Case{"as written", true}}) {
    SCOPED_TRACE(c.what);
    const fs::path mine = dir_ / "Lib" / (std::string(c.centred ? "tidy" : "aside") + ".eli");
    ComponentDocument doc;
    NewUntitledELibrary(doc);
    TERecord part = NewEmptyPart(doc);
    TPShape line;
    line.used = true;
    line.kind = 1;
    line.width = 1;
    // The middle of this line is at (20, 10), away from the origin, so centring has something to
    // move.
    line.points = {{10, 10}, {30, 10}};
    part.shapes.push_back(line);
    doc.library.components = {TRecAr{part}};
    // WriteLibraryFile centres the components before writing, so the file already matches what a
    // later write produces. The lower-level writer stores the line where it stands, which leaves a
    // difference for the standards save to reveal.
    if (c.centred)
      WriteLibraryFile(doc.library, mine);
    else
      common::WriteComponentLibrary(doc.library, mine);
    ASSERT_TRUE(LoadLibraryFile(p_, mine));
    ASSERT_TRUE(p_.Doc.saved);
    // The first pass leaves a standards file behind. Removing it keeps the replacement question
    // out of the second pass, where the default reply would be Ok and not Yes.
    fs::remove(dir_ / "Data" / "elstand.dat");
    EXPECT_TRUE(SaveStandardsCommand(p_, ui_));
    EXPECT_EQ(p_.Doc.saved, c.centred);
    EXPECT_EQ(p_.LibraryFile, mine);
  }
}

TEST_F(SymbrantFiles, PickingAStandardCopiesItWithOneUndoStep) {
  WriteLibrary(dir_ / "Data" / "elstand.dat", {"R", "C"});
  LoadStandardsList(p_);
  ASSERT_EQ(p_.StandardNames, (std::vector<std::string>{"R", "C"}));
  // The list has two names, so index 2 is one past the end and is refused; index 1 is the last,
  // "C".
  EXPECT_FALSE(PickStandard(p_, 2));
  EXPECT_TRUE(PickStandard(p_, 1));
  EXPECT_EQ(p_.Doc.library.components[0][0].componentName, "C");
  EXPECT_TRUE(CanUndoItem(p_.Doc));
  EXPECT_FALSE(p_.Doc.saved);
}

TEST_F(SymbrantFiles, ClosingWritesTheSettingsBeforeTheYesNoQuestion) {
  // The dialog hook and the settings callback both append to this list, so one comparison proves
  // their order.
  std::vector<std::string> order;
  hook_.~ScopedDialogHook();
  new (&hook_) platform::ScopedDialogHook([&](const DialogRequest& r) {
    order.push_back(r.kind == DialogRequest::Kind::YesNo ? "question" : "other");
    return platform::DialogAnswer{MsgResult::No, {}};
  });
  CloseProgram(p_, ui_, [&] { order.push_back("settings"); });
  EXPECT_EQ(order, std::vector<std::string>{"settings"}) << "a saved library asks nothing";
  Edit("Z");
  order.clear();
  CloseProgram(p_, ui_, [&] { order.push_back("settings"); });
  EXPECT_EQ(order, (std::vector<std::string>{"settings", "question"}));
}

// Closing keeps the edits unless the user chose to drop them or they were written: a save that
// fails (a read-only library, shown with its cause) or a question closed without an answer keeps
// the window and the library unsaved.
TEST_F(SymbrantFiles, ClosingNeverDropsEditsTheUserDidNotChooseToDrop) {
  const fs::path kept = dir_ / "Lib" / "kept.eli";
  WriteLibrary(kept, {"K"});
  ASSERT_TRUE(LoadLibraryFile(p_, kept));
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  struct Case {
    MsgResult reply;
    bool readOnlyFile;
    bool closes;
    bool saved;
  } cases[] = {
      {MsgResult::Yes, true, false, false},
      {MsgResult::Cancel, false, false, false},  // Escape or the close box
      {MsgResult::Yes, false, true, true},
      {MsgResult::No, false, true, false},
  };
  for (const Case& c : cases) {
    // The cases share one document and one file, and the third case saves, so each pass makes its
    // own unsaved edit.
    Edit("K2");
    // Set in both directions on each pass, because the first case leaves the file read-only for
    // those after it.
    fs::permissions(kept, c.readOnlyFile ? readOnly : fs::perms::owner_read | fs::perms::owner_write);
    const std::string before = Bytes(kept);
    asked_.clear();
    replies_ = {c.reply};
    EXPECT_EQ(CloseProgram(p_, ui_, nullptr), c.closes) << static_cast<int>(c.reply);
    // Answering No lets the program close, yet the document stays marked unsaved: the edits are
    // dropped, not written.
    EXPECT_EQ(p_.Doc.saved, c.saved);
    EXPECT_EQ(p_.LibraryFile, kept);
    if (c.readOnlyFile) {
      // The first message is the closing question; the second gives the failed save and its cause.
      ASSERT_EQ(asked_.size(), 2u);
      EXPECT_EQ(asked_[1].text, "Не удалось сохранить файл: " + kept.string() +
                                    "\nНет прав на запись: файл или папка защищены от записи");
      EXPECT_EQ(Bytes(kept), before);
    }
  }
  fs::permissions(kept, fs::perms::owner_all);
}

// An installed copy nobody may write: the dialogs start in the user's folder, and the standards
// are read from the program folder until the user saves them, to the user's folder, which is
// read from then on; the installed file keeps every byte.
TEST_F(SymbrantFiles, ReadOnlyProgramFolderKeepsTheUsersFilesInTheUsersFolder) {
  const fs::path user = dir_ / "user";
  // Has to be made before the permissions change, since nothing can be created in the program
  // folder afterwards.
  fs::create_directories(user);
  WriteLibrary(dir_ / "Data" / "elstand.dat", {"R", "C"});
  const std::string installed = Bytes(dir_ / "Data" / "elstand.dat");
  // The execute bits stay so that files inside can still be reached and read; without the write
  // bit no entry can be added or removed.
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec |
                             fs::perms::group_read | fs::perms::group_exec;
  fs::permissions(dir_ / "Data", readOnly);
  fs::permissions(dir_.Path(), readOnly);
  // The folder check fails for the program folder, so the callback supplies the user's folder
  // instead.
  p_.RunTimeFolder =
      platform::RunTimeFolder(dir_.Path(), platform::FolderWritable, [&] { return user; });
  ASSERT_EQ(p_.RunTimeFolder, user);

  // The settings keep their own copies of both folders, and the defaults for opendir and savedir
  // are derived from them, so they are filled in first.
  p_.Settings.ProgramFolder = dir_.Path();
  p_.Settings.RunTimeFolder = p_.RunTimeFolder;
  SetSettingsDefaults(p_.Settings);
  EXPECT_EQ(p_.Settings.opendir, (user / "Projects").string());
  EXPECT_EQ(p_.Settings.savedir, (user / "Projects").string());
  EXPECT_TRUE(fs::is_directory(user / "Projects"));

  LoadStandardsList(p_);
  EXPECT_EQ(p_.StandardNames, (std::vector<std::string>{"R", "C"}));
  OpenStandardsCommand(p_, ui_);
  Edit("R1");
  EXPECT_TRUE(SaveStandardsCommand(p_, ui_));
  EXPECT_TRUE(p_.Doc.saved);
  EXPECT_EQ(p_.LibraryFile, user / "Data" / "elstand.dat");
  EXPECT_EQ(p_.StandardNames, (std::vector<std::string>{"R1", "C"}));
  // Emptied so that the names checked next can come only from the file just saved in the user's
  // folder.
  p_.StandardNames.clear();
  LoadStandardsList(p_);
  EXPECT_EQ(p_.StandardNames, (std::vector<std::string>{"R1", "C"}));
  fs::permissions(dir_.Path(), fs::perms::owner_all);
  fs::permissions(dir_ / "Data", fs::perms::owner_all);
  EXPECT_EQ(Bytes(dir_ / "Data" / "elstand.dat"), installed);
}

TEST_F(SymbrantFiles, SortByNameAsBytes) {
  const fs::path f = dir_ / "Lib" / "s.eli";
  WriteLibrary(f, {"b", "Я", "a1", "a", "B", "a"});
  ASSERT_TRUE(LoadLibraryFile(p_, f));
  SortLibraryByName(p_);
  // Byte order puts "B" (0x42) before "a" (0x61), a name before a longer one that begins with it
  // ("a", "a1"), and "Я", whose first UTF-8 byte is 0xD0, last. Equal names are both kept.
  EXPECT_EQ(Names(p_), (std::vector<std::string>{"B", "a", "a", "a1", "b", "Я"}));
  EXPECT_EQ(p_.Doc.library.currentComponent, 0);
  // A new order counts as a change to the library, even though no component was edited.
  EXPECT_FALSE(p_.Doc.saved);
}

}  // namespace
}  // namespace symbols
