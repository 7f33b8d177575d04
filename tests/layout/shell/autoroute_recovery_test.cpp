// The recovery file after an autoroute: written before the run and again by the run's own undo
// step, so that a crash after routing does not lose the routing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "layout/board/boardfile.h"
#include "layout/board/connectivity.h"
#include "layout/board/islands.h"
#include "layout/board/undo.h"
#include "layout/shell/program_state.h"
#include "layout/shell/route_dialogs.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "tests/layout/shell/route_program.h"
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
  vqtest::PrepareRouteProgram(p, folder.Path(), false);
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

// A run that leaves connections unrouted says how many when the check after routing is asked
// for ("Проверка на ошибки автотрассировки"); a run that routes everything says nothing.
TEST(AutoRouteReport, ARunSaysHowManyConnectionsItLeft) {
  struct Case {
    bool walledIn;
    bool checkauto;
    std::size_t messages;
  };
  for (const Case c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
    SCOPED_TRACE(std::to_string(c.walledIn) + std::to_string(c.checkauto));
    vqtest::TempFolder folder;
    LayoutProgram p;
    vqtest::PrepareRouteProgram(p, folder.Path(), c.checkauto);
    p.Model = vqtest::RouteBoard(160, 100);
    const int open = vqtest::AddNet(p.Model);
    vqtest::AddPad(p.Model, 20, 20, 4, 4, open);
    vqtest::AddPad(p.Model, 60, 20, 4, 4, open);
    const int walled = vqtest::AddNet(p.Model);
    vqtest::AddPad(p.Model, 20, 70, 4, 4, walled);
    vqtest::AddPad(p.Model, 130, 70, 4, 4, walled);
    if (c.walledIn) {
      // A wall on every layer round the last pad.
      vqtest::AddBarrier(p.Model, 115, 55, 145, 55, 0, true);
      vqtest::AddBarrier(p.Model, 145, 55, 145, 85, 0, true);
      vqtest::AddBarrier(p.Model, 145, 85, 115, 85, 0, true);
      vqtest::AddBarrier(p.Model, 115, 85, 115, 55, 0, true);
    }
    TConnectivityContext connectivity = MakeConnectivityContext(p);
    BuildRatsnest(p.Model, connectivity);
    std::vector<std::string> shown;
    platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
      if (r.kind == platform::DialogRequest::Kind::Message) shown.push_back(r.text);
      return platform::DialogAnswer{platform::MsgResult::Yes, ""};
    });
    PushUndo(p.Undo, p.Model, MakeUndoContext(p));
    RunAutoRouteCommand(p, nullptr);
    std::size_t left = 0;
    for (const TConnection& k : p.Model.BoardConnections) left += k.alive ? 1 : 0;
    EXPECT_EQ(left, c.walledIn ? 1u : 0u);
    ASSERT_EQ(shown.size(), c.messages);
    if (c.messages > 0) EXPECT_EQ(shown[0], "Не разведено связей: 1");
  }
}

}  // namespace
}  // namespace layout
