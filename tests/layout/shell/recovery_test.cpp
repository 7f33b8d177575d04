#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "layout/board/undo.h"
#include "layout/shell/program_state.h"
#include "layout/shell/texts.h"
#include "platform/data_folder.h"
#include "platform/dialogs.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A program state started the way the main window starts one: the folder it runs in decides
// where its run-time files go, then the texts, the empty board and the first undo snapshot.
void Start(layout::LayoutProgram& p, const fs::path& programFolder, const fs::path& userFolder) {
  p.ProgramFolder = programFolder;
  layout::UseRunTimeFolder(p, platform::RunTimeFolder(programFolder, platform::FolderWritable,
                                                      [userFolder] { return userFolder; }));
  common::LoadLanguage(p.Lang, layout::LanguageProgram(), p.ProgramFolder, layout::RunTimeFolderOf(p));
  layout::ResetToEmptyBoard(p);
  layout::RestartUndo(p);
  p.SetBoardModified(false);
}

void Edit(layout::LayoutProgram& p, const std::string& layerName) {
  p.Model.BoardLayers[0].name = layerName;
  layout::PushUndo(p.Undo, p.Model, layout::MakeUndoContext(p));
}

bool Restore(layout::LayoutProgram& p, std::vector<int>& shown,
             const common::RecoveryFileChooser& choose = nullptr) {
  layout::RecoveryCommandHost host;
  host.chooseFile = choose;
  host.boardModified = [&p] { return p.BoardModified(); };
  host.askSaveChanges = [] { return 1; };
  host.showMessage = [&shown](int n) { shown.push_back(n); };
  return layout::LoadRecoveryFile(p.Undo, p.Model, p.FileBoard, p.Side,
                                  layout::MakeUndoContext(p), host);
}

std::string FirstLayerOf(const fs::path& file) {
  layout::TBoard board;
  layout::BoardFileSide side;
  const auto r = layout::ReadBoardFile(board, side, file, {});
  return r.status == layout::BoardReadStatus::Ok && !board.layers.empty() ? board.layers[0].name
                                                                          : std::string();
}

class LayoutRecovery : public ::testing::Test {
 protected:
  vqtest::TempFolder tmp_;
  std::vector<std::string> messages_;
  platform::ScopedDialogHook hook_{[this](const platform::DialogRequest& r) {
    messages_.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::Ok, {}};
  }};
};

// An installed copy nobody may write: the recovery file (and the texts written at the first
// start) go to the user's folder, and a restart finds the work there.
TEST_F(LayoutRecovery, ReadOnlyProgramFolderRecoversFromTheUsersFolder) {
  const fs::path program = tmp_ / "program", user = tmp_ / "user";
  fs::create_directories(program);
  fs::create_directories(user);
  fs::permissions(program, fs::perms::owner_read | fs::perms::owner_exec |
                               fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  {
    layout::LayoutProgram p;
    Start(p, program, user);
    EXPECT_EQ(layout::RunTimeFolderOf(p), user);
    EXPECT_TRUE(fs::exists(user / "Data" / "vantorel.lng"));
    for (int i = 1; i <= 3; ++i) Edit(p, "правка " + std::to_string(i));
    EXPECT_FALSE(fs::exists(user / "recovery.tvq"));
    Edit(p, "правка 4");  // the fifth push
    EXPECT_EQ(FirstLayerOf(user / "recovery.tvq"), "правка 4");
    EXPECT_TRUE(p.Settings.RecentFiles[0].empty());
  }  // the program ends without saving, as in a crash
  EXPECT_FALSE(fs::exists(program / "recovery.tvq"));
  EXPECT_FALSE(fs::exists(program / "Data"));

  layout::LayoutProgram again;
  Start(again, program, user);
  std::vector<int> shown;
  ASSERT_TRUE(Restore(again, shown));
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(again.Model.BoardLayers[0].name, "правка 4");
  EXPECT_TRUE(again.BoardModified());
  EXPECT_TRUE(messages_.empty());
  fs::permissions(program, fs::perms::owner_all);
}

// Two copies in one folder: neither overwrites the other's recovery file, the recent files list
// neither, and restoring offers both, newest first, either of which can be restored.
TEST_F(LayoutRecovery, TwoProgramsInOneFolderKeepTwoRecoveryFiles) {
  const fs::path folder = tmp_.Path();
  layout::LayoutProgram first, second;
  Start(first, folder, tmp_ / "unused");
  Start(second, folder, tmp_ / "unused");
  ASSERT_NE(first.Recovery.Path(), second.Recovery.Path());
  EXPECT_EQ(first.Recovery.Path(), folder / "recovery.tvq");
  for (int i = 1; i <= 4; ++i) Edit(first, "первая " + std::to_string(i));
  for (int i = 1; i <= 4; ++i) Edit(second, "вторая " + std::to_string(i));
  EXPECT_EQ(FirstLayerOf(first.Recovery.Path()), "первая 4");
  EXPECT_EQ(FirstLayerOf(second.Recovery.Path()), "вторая 4");
  for (const auto* p : {&first, &second})
    for (const std::string& f : p->Settings.RecentFiles) EXPECT_TRUE(f.empty()) << f;

  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(first.Recovery.Path(), now - std::chrono::seconds(60));
  fs::last_write_time(second.Recovery.Path(), now);
  std::vector<int> shown;
  layout::LayoutProgram third;
  Start(third, folder, tmp_ / "unused");
  std::vector<fs::path> offered;
  std::size_t pick = 0;
  const common::RecoveryFileChooser choose = [&](const std::vector<common::RecoveryFileEntry>& f) {
    offered.clear();
    for (const auto& e : f) offered.push_back(e.path);
    return std::optional(f[pick].path);
  };
  ASSERT_TRUE(Restore(third, shown, choose));
  EXPECT_EQ(offered, (std::vector<fs::path>{second.Recovery.Path(), first.Recovery.Path()}));
  EXPECT_EQ(third.Model.BoardLayers[0].name, "вторая 4");
  pick = 1;  // the older one, another copy's work
  ASSERT_TRUE(Restore(third, shown, choose));
  EXPECT_EQ(third.Model.BoardLayers[0].name, "первая 4");
  // A cancelled choice leaves the board alone.
  Edit(third, "своя");
  ASSERT_FALSE(Restore(third, shown, [](const auto&) { return std::optional<fs::path>(); }));
  EXPECT_EQ(third.Model.BoardLayers[0].name, "своя");
  fs::last_write_time(first.Recovery.Path(), now + std::chrono::seconds(60));
  ASSERT_TRUE(Restore(third, shown));
  EXPECT_EQ(third.Model.BoardLayers[0].name, "первая 4") << "no chooser: the newest";
  EXPECT_TRUE(shown.empty());
}

}  // namespace
