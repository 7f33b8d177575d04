// The recovery file after an autoroute: written before the run and again by the run's own undo
// step, so that a crash after routing does not lose the routing.
#include <gtest/gtest.h>

#include <filesystem>

#include "layout/board/boardfile.h"
#include "layout/board/islands.h"
#include "layout/board/undo.h"
#include "layout/shell/program_state.h"
#include "layout/shell/route_dialogs.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "tests/layout/route/route_builders.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

std::size_t ChainsIn(const std::filesystem::path& file) {
  TBoard board;
  BoardFileSide side;
  const auto r = ReadBoardFile(board, side, file, {});
  if (r.status != BoardReadStatus::Ok) return 0;
  std::size_t chains = 0;
  for (const TNet& n : board.nets) chains += n.chains.size();
  return chains;
}

TEST(AutoRouteRecovery, TheRoutedBoardReachesTheRecoveryFile) {
  vqtest::TempFolder folder;
  LayoutProgram p;
  p.Lang = common::BuiltInLanguage(LanguageProgram());
  p.ProgramFolder = folder.Path();
  SetTracesDefaults(p.Settings);
  p.Settings.checkauto = false;
  p.Model = vqtest::RouteBoard(120, 80);
  const int net = vqtest::AddNet(p.Model);
  vqtest::AddPad(p.Model, 20, 20, 4, 4, net);
  vqtest::AddPad(p.Model, 100, 60, 4, 4, net);
  platform::ScopedDialogHook hook([](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::Yes, ""};
  });
  PushUndo(p.Undo, p.Model, MakeUndoContext(p));  // the board as opened
  RunAutoRouteCommand(p, nullptr);
  ASSERT_EQ(BuildNetIslands(p.Model, net).size(), 1u);
  const std::filesystem::path recovery = RecoveryFileOf(MakeUndoContext(p));
  ASSERT_TRUE(std::filesystem::exists(recovery));
  EXPECT_GT(ChainsIn(recovery), 0u);
  EXPECT_EQ(p.Undo.pushesSinceRecovery, 0);
}

}  // namespace
}  // namespace layout
