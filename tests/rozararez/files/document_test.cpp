#include "rozararez/files/document.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <fstream>

#include "common/hand_over_file.h"
#include "rozararez/model/arrays.h"
#include "tests/rozararez/files/fake_ui.h"
#include "tests/rozararez/files/old_files.h"
#include "tests/rozararez/files/schem_fixture.h"
#include "tests/support/temp_folder.h"

namespace rozararez {
namespace {

namespace fs = std::filesystem;

// Everything a failed command must leave as it was.
struct Observed {
  TSchem model;
  std::vector<sheets::TPageRec> pages;
  std::size_t images = 0;
  fs::path file;
  bool saved = false;
  std::vector<TSchem> ring;
  std::int32_t current = 0;
  double scale = 0;
  bool hide = false;
  SchLabelMenu labels;
  friend bool operator==(const Observed&, const Observed&) = default;
};

Observed Observe(const SchemDocument& d) {
  Observed o;
  StoreSchem(o.model, d.Model);
  o.pages = d.Model.Pages.Pages;
  o.images = d.Model.SchImages.size();
  o.file = d.DocumentFile;
  o.saved = d.DocumentSaved;
  o.ring = d.UndoBuffer.entries;
  o.current = d.UndoBuffer.current;
  o.scale = d.ViewScale;
  o.hide = d.Options.N_PowerGnd;
  o.labels = d.Labels;
  return o;
}

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d_.ProgramFolder = dir_;
    NewDocument(d_, "Лист 1", ui_);
  }

  // A saved file of the every-kind document, written while power and ground are hidden.
  fs::path GoodFile() {
    SchemDocument other;
    other.Model = testdoc::EveryKind();
    other.Options.N_PowerGnd = true;
    other.Labels.content[3] = true;  // NF_Values
    other.ViewScale = 3.0;
    FakeUi quiet;
    const fs::path p = dir_ / "good.sxq";
    EXPECT_TRUE(SaveDocument(other, p, quiet));
    return p;
  }

  // The current document edited a little and not saved.
  void Edit() {
    fixtures::AddElement(d_.Model, 5, 5, {}, "X1");
    PushDocumentUndo(d_, ui_);
  }

  vqtest::TempFolder folder_;
  const fs::path dir_ = folder_.Path();
  SchemDocument d_;
  FakeUi ui_;
};

TEST_F(DocumentTest, RefusedOrDamagedFileChangesNothing) {
  const fs::path good = GoodFile();
  std::ifstream in(good, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  const fs::path cut = dir_ / "cut.sxq", other = dir_ / "other.sxq";
  std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
  {
    common::TFileBuffer b;
    common::CreateFileBuffer(b);
    common::PutString(b, "QVSCHEM1.07");
    std::ofstream(other, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.bytes.data()), static_cast<std::streamsize>(b.bytes.size()));
  }
  ASSERT_TRUE(SaveDocument(d_, dir_ / "mine.sxq", ui_));
  Edit();
  d_.Labels.position[2] = true;
  const Observed before = Observe(d_);
  ui_ = FakeUi{};
  for (const fs::path& p : {cut, other, dir_ / "missing.sxq"}) {
    EXPECT_FALSE(OpenDocument(d_, p, ui_)) << p;
    EXPECT_EQ(Observe(d_), before) << p;
  }
  EXPECT_EQ(ui_.messages, (std::vector<int>{kMsgBadFile, kMsgBadFile, kMsgBadFile}));
  EXPECT_TRUE(ui_.captions.empty());
  EXPECT_TRUE(ui_.recent.empty());
}

TEST_F(DocumentTest, GoodFileBecomesTheDocument) {
  const fs::path good = GoodFile();
  Edit();
  Edit();
  ui_ = FakeUi{};
  ASSERT_TRUE(OpenDocument(d_, good, ui_));
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(d_.Model.SheetNames, (std::vector<std::string>{"Лист 1", "Лист 2"}));
  EXPECT_EQ(d_.Model.SchElements.size(), 3u);
  EXPECT_EQ(d_.Model.Pages.Pages.size(), 2u);
  EXPECT_EQ(d_.Model.SchImages.size(), 2u);
  EXPECT_TRUE(d_.Options.N_PowerGnd);
  EXPECT_TRUE(d_.Labels.N_PowerGnd);
  EXPECT_TRUE(d_.Labels.content[3]);
  EXPECT_EQ(d_.ViewScale, 3.0);
  EXPECT_TRUE(d_.DocumentSaved);
  EXPECT_EQ(d_.DocumentFile, good);
  EXPECT_EQ(ui_.captions, std::vector<fs::path>{good});
  EXPECT_EQ(ui_.recent, std::vector<fs::path>{good});
  // The ring starts over with the opened document as its only entry.
  EXPECT_EQ(d_.UndoBuffer.entries.size(), 1u);
  EXPECT_FALSE(CanUndo(d_.UndoBuffer));
}

TEST_F(DocumentTest, FailedSaveKeepsNameFlagAndRecentFiles) {
  ASSERT_TRUE(SaveDocument(d_, dir_ / "a.sxq", ui_));
  Edit();
  d_.Model.SchElements.back().x = 50000.0;  // beyond what the file can hold
  ui_ = FakeUi{};
  EXPECT_FALSE(SaveDocument(d_, dir_ / "b.sxq", ui_));
  EXPECT_FALSE(SaveDocument(d_, dir_ / "no" / "such" / "c.sxq", ui_));
  d_.Model.SchElements.back().x = 5.0;
  EXPECT_FALSE(SaveDocument(d_, dir_ / "no" / "such" / "c.sxq", ui_));
  ASSERT_EQ(ui_.writeErrors.size(), 3u);
  EXPECT_NE(ui_.writeErrors[0].find("X1"), std::string::npos) << ui_.writeErrors[0];
  EXPECT_FALSE(d_.DocumentSaved);
  EXPECT_EQ(d_.DocumentFile, dir_ / "a.sxq");
  EXPECT_TRUE(ui_.recent.empty());
  EXPECT_TRUE(ui_.captions.empty());
  EXPECT_FALSE(fs::exists(dir_ / "b.sxq"));

  EXPECT_TRUE(SaveDocument(d_, dir_ / "b.sxq", ui_));
  EXPECT_TRUE(d_.DocumentSaved);
  EXPECT_EQ(ui_.recent, std::vector<fs::path>{dir_ / "b.sxq"});
  // The hand-over file names nothing and leaves the flag.
  Edit();
  const fs::path handOver = WriteHandOverFile(d_, ui_);
  EXPECT_EQ(handOver.parent_path(), dir_);
  EXPECT_TRUE(common::IsHandOverFileName(handOver)) << handOver;
  EXPECT_FALSE(d_.DocumentSaved);
  EXPECT_EQ(d_.DocumentFile, dir_ / "b.sxq");
}

TEST_F(DocumentTest, RecoveryFileOnClosingAndFailuresToldOnce) {
  CloseDocument(d_, ui_);  // saved: nothing to recover
  EXPECT_FALSE(fs::exists(dir_ / kRecoveryFileName));
  Edit();
  CloseDocument(d_, ui_);
  ASSERT_TRUE(fs::exists(dir_ / kRecoveryFileName));
  TSchem s;
  SchemFileSide side;
  ASSERT_EQ(ReadSchemFile(dir_ / kRecoveryFileName, s, side).status, SchemReadStatus::Ok);
  EXPECT_EQ(s.elements.size(), 1u);

  d_.ProgramFolder = dir_ / "gone";
  for (int i = 0; i < 12; ++i) Edit();
  CloseDocument(d_, ui_);
  EXPECT_EQ(ui_.recoveryFailures, 1);
  EXPECT_EQ(d_.Model.SchElements.size(), 13u);  // every edit went on
}

// A schematic the user made read-only keeps every byte; the document stays unsaved under its
// name, and the failure names that file.
TEST_F(DocumentTest, ReadOnlySchematicIsRefused) {
  const fs::path file = dir_ / "kept.sxq";
  ASSERT_TRUE(SaveDocument(d_, file, ui_));
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::ifstream in(file, std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(in)), {});
  in.close();
  Edit();
  ui_ = FakeUi{};
  EXPECT_FALSE(SaveDocument(d_, file, ui_));
  ASSERT_EQ(ui_.writeErrors.size(), 1u);
  EXPECT_EQ(ui_.writeErrors[0].rfind(file.string() + ": ", 0), 0u) << ui_.writeErrors[0];
  EXPECT_FALSE(d_.DocumentSaved);
  EXPECT_EQ(d_.DocumentFile, file);
  std::ifstream again(file, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), before);
}

// Two documents of one folder (two copies of the program) keep a recovery file each; the
// hand-over and recovery files follow the run-time folder.
TEST_F(DocumentTest, TwoDocumentsKeepTwoRecoveryFiles) {
  SchemDocument a, b;
  FakeUi ua, ub;
  for (SchemDocument* d : {&a, &b}) {
    d->ProgramFolder = dir_ / "program";
    UseRunTimeFolder(*d, dir_);
  }
  NewDocument(a, "Лист 1", ua);
  NewDocument(b, "Лист 1", ub);
  ASSERT_NE(RecoveryFileOf(a), RecoveryFileOf(b));
  EXPECT_EQ(RecoveryFileOf(a), dir_ / kRecoveryFileName);
  for (int i = 0; i < 4; ++i) {
    fixtures::AddElement(a.Model, 5 * i, 5, {}, "A" + std::to_string(i));
    PushDocumentUndo(a, ua);
  }
  for (int i = 0; i < 4; ++i) {
    fixtures::AddElement(b.Model, 5 * i, 5, {}, "B" + std::to_string(i));
    PushDocumentUndo(b, ub);
  }
  for (const auto& [d, label] : {std::pair{&a, "A3"}, std::pair{&b, "B3"}}) {
    TSchem s;
    SchemFileSide side;
    ASSERT_EQ(ReadSchemFile(RecoveryFileOf(*d), s, side).status, SchemReadStatus::Ok);
    ASSERT_EQ(s.elements.size(), 4u);
    EXPECT_EQ(s.elements.back().label, label);
  }
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(RecoveryFileOf(a), now + std::chrono::seconds(60));
  // Either copy offers both files, the newest first.
  const auto offered = RecoveryFilesOf(b);
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0].path, RecoveryFileOf(a));
  EXPECT_EQ(offered[1].path, RecoveryFileOf(b));
  // Each hand-over is a file of its own, so one conversion never replaces another's design.
  const fs::path first = WriteHandOverFile(a, ua), second = WriteHandOverFile(b, ub);
  EXPECT_EQ(first.parent_path(), dir_);
  EXPECT_EQ(second.parent_path(), dir_);
  EXPECT_NE(first, second);
  EXPECT_TRUE(fs::exists(first) && fs::exists(second));
  EXPECT_FALSE(fs::exists(dir_ / "program"));
}

TEST_F(DocumentTest, UndoNeverShowsAnotherPicture) {
  // A picture in slot 0, then deleted: undo would bring the shape back naming slot 0, so a new
  // picture must go elsewhere while the ring (or the clipboard) names it.
  d_.Model.SchImages.resize(1);
  TPShape img;
  img.used = true;
  img.kind = 11;
  img.imageSlot = 0;
  img.points = {{0, 0}, {10, 10}};
  d_.Model.SchShapes.push_back(img);
  PushDocumentUndo(d_, ui_);
  d_.Model.SchShapes[0].used = false;
  PushDocumentUndo(d_, ui_);
  EXPECT_EQ(NewImage(d_.Model), 0);  // the slot looks free to the document alone
  EXPECT_EQ(NewImage(d_.Model, HeldImageSlots(d_)), 1);

  d_.Model.SchShapes[0].used = true;
  d_.Model.SchShapes[0].selected = true;
  CopyDocumentSelection(d_);
  NewDocument(d_, "Лист 1", ui_);  // the ring forgets it; the clipboard still holds the shape
  d_.Model.SchImages.resize(1);
  EXPECT_EQ(NewImage(d_.Model, HeldImageSlots(d_)), 1);
  d_.ClipSchem = TSchem{};
  EXPECT_EQ(NewImage(d_.Model, HeldImageSlots(d_)), 0);
}

TEST_F(DocumentTest, PasteAndUndoAreOneStep) {
  fixtures::AddElement(d_.Model, 10, 10, {}, "R1");
  PushDocumentUndo(d_, ui_);
  d_.Model.SchElements[0].selected = true;
  CopyDocumentSelection(d_);
  PasteDocument(d_, ui_);
  ASSERT_EQ(d_.Model.SchElements.size(), 2u);
  EXPECT_FALSE(d_.DocumentSaved);
  UndoDocument(d_, ui_);
  EXPECT_EQ(d_.Model.SchElements.size(), 1u);
  RedoDocument(d_, ui_);
  EXPECT_EQ(d_.Model.SchElements.size(), 2u);
  EXPECT_EQ(d_.Model.SchElements[1].x, 20);
  // An empty clipboard pastes nothing and adds no step.
  d_.ClipSchem = TSchem{};
  const std::int32_t current = d_.UndoBuffer.current;
  PasteDocument(d_, ui_);
  EXPECT_EQ(d_.UndoBuffer.current, current);
}

// A switch the file carries marks the document unsaved when what the file would hold of it
// changed, and only then: the checked code of each label group and the hide setting.
TEST_F(DocumentTest, FileSwitchMarksUnsavedOnlyWhenTheFileWouldChange) {
  struct Case {
    const char* what;
    std::function<void(SchemDocument&)> change;
    bool unsaved;
  };
  auto check = [](auto& group, std::initializer_list<int> codes) {
    group.fill(false);
    for (int code : codes) group[static_cast<std::size_t>(code)] = true;
  };
  const Case cases[] = {
      {"another label content", [&](SchemDocument& d) { check(d.Labels.content, {2}); }, true},
      {"another additional position",
       [&](SchemDocument& d) { check(d.Labels.extraPosition, {4}); }, true},
      {"the checked item chosen again", [&](SchemDocument& d) { check(d.Labels.content, {4}); },
       false},
      {"a lower item checked beside the checked one",
       [&](SchemDocument& d) { check(d.Labels.content, {1, 4}); }, false},
      {"hide power and ground",
       [](SchemDocument& d) { d.Options.N_PowerGnd = !d.Options.N_PowerGnd; }, true},
      {"the zoom, which no switch is", [](SchemDocument& d) { d.ViewScale *= 2; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewDocument(d_, "Лист 1", ui_);
    d_.Labels.content.fill(false);
    d_.Labels.content[4] = true;
    d_.DocumentSaved = true;
    ChangeFileSwitch(d_, ui_, [&] { c.change(d_); });
    EXPECT_EQ(d_.DocumentSaved, !c.unsaved);
  }
}

}  // namespace
}  // namespace rozararez
