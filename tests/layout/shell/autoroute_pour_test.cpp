// The autoroute command (Trace menu "Запуск", F9) on a board the user poured ground over before
// routing, as users often do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "bench/board_gen.h"
#include "layout/board/islands.h"
#include "layout/board/outline.h"
#include "layout/board/pour.h"
#include "layout/board/undo.h"
#include "layout/shell/program_state.h"
#include "layout/shell/route_dialogs.h"
#include "layout/shell/texts.h"
#include "platform/dialogs.h"
#include "tests/layout/shell/route_program.h"
#include "tests/layout/route/pour_checks.h"
#include "tests/layout/route/route_builders.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

// Two crossing nets and a ground net of two pads on a 40 x 27 mm board, with the run's check
// of the rules after routing on.
void OpenCrossingBoard(LayoutProgram& p, const std::filesystem::path& folder) {
  vqtest::PrepareRouteProgram(p, folder, true);
  p.Model = vqtest::RouteBoard(120, 80);
  const int a = vqtest::AddNet(p.Model), b = vqtest::AddNet(p.Model);
  const int gnd = vqtest::AddNet(p.Model);
  vqtest::AddPad(p.Model, 20, 20, 4, 4, a);
  vqtest::AddPad(p.Model, 100, 60, 4, 4, a);
  vqtest::AddPad(p.Model, 20, 60, 4, 4, b);
  vqtest::AddPad(p.Model, 100, 20, 4, 4, b);
  vqtest::AddPad(p.Model, 60, 10, 4, 4, gnd);
  vqtest::AddPad(p.Model, 60, 70, 4, 4, gnd);
  TConnectivityContext connectivity = MakeConnectivityContext(p);
  BuildRatsnest(p.Model, connectivity);
}

// The islands of the board's three nets.
std::vector<std::size_t> IslandsOfItsNets(Board& board) {
  std::vector<std::size_t> islands;
  for (std::size_t n = 0; n < 3; ++n)
    islands.push_back(BuildNetIslands(board, static_cast<int>(n)).size());
  return islands;
}

// Ground poured on both layers walled in both: nothing but the ground net's own pads was left
// to route through. The run routes as on the bare board, its rule check finds nothing (no
// trace of another net in the ground copper), the pours are poured again around the traces,
// and one step back gives the board as the user had it, pours and all.
TEST(AutoRouteCommandPours, ABoardUnderGroundPoursRoutesAsWithoutThemInOneUndoStep) {
  vqtest::TempFolder folder;
  platform::ScopedDialogHook hook([](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::Yes, ""};
  });

  LayoutProgram bare;
  OpenCrossingBoard(bare, folder.Path());
  std::srand(1);  // a freshly started program's random source
  RunAutoRouteCommand(bare, nullptr);

  LayoutProgram p;
  OpenCrossingBoard(p, folder.Path());
  const int gnd = 2;
  ASSERT_EQ(bench::AddBoardPour(p.Model, 0, gnd), TPlaneFillResult::Poured);
  ASSERT_EQ(bench::AddBoardPour(p.Model, 1, gnd), TPlaneFillResult::Poured);
  PushUndo(p.Undo, p.Model, MakeUndoContext(p));  // the board as opened
  const Board opened = p.Model;
  std::srand(1);
  RunAutoRouteCommand(p, nullptr);

  const std::vector<std::size_t> islands = IslandsOfItsNets(p.Model);
  EXPECT_EQ(islands, IslandsOfItsNets(bare.Model));
  EXPECT_EQ(islands, (std::vector<std::size_t>{1, 1, 1}));
  EXPECT_TRUE(p.DrcErrors.empty()) << p.DrcErrors.size() << " rule errors";
  EXPECT_TRUE(vqtest::PouredAgain(p.Model, opened.BoardPlanes));
  EXPECT_TRUE(p.BoardModified());

  Undo(p.Undo, p.Model, MakeUndoContext(p));
  for (const TNet& n : p.Model.BoardNets) EXPECT_TRUE(n.chains.empty()) << n.number;
  EXPECT_TRUE(p.Model.BoardPlanes == opened.BoardPlanes);
  EXPECT_FALSE(CanUndo(p.Undo));
}


// An outline closed on one or two vertices (a right press right after the first, or a click
// beside it) encloses nothing: a pour over it is still poured, and the router routes within an
// outline around the design as on a board without one.
TEST(AutoRouteCommandPours, AnOutlineOfOneOrTwoVerticesStillPoursAndRoutes) {
  vqtest::TempFolder folder;
  platform::ScopedDialogHook hook([](const platform::DialogRequest&) {
    return platform::DialogAnswer{platform::MsgResult::Yes, ""};
  });
  for (const std::vector<TDPoint>& outline :
       {std::vector<TDPoint>{{60, 40}}, std::vector<TDPoint>{{0, 0}, {120, 80}}}) {
    SCOPED_TRACE(outline.size());
    LayoutProgram p;
    OpenCrossingBoard(p, folder.Path());
    p.Model.BoardOutline.vertices = outline;
    UpdateOutlineBounds(p.Model.BoardOutline);
    TPlane& pour = p.Model.BoardPlanes.emplace_back();
    EXPECT_EQ(CreatePlane(p.Model, pour, 0, 2, 1.143, 1.905, {{0, 0}, {120, 0}, {120, 80}, {0, 80}},
                          true, 0.381),
              TPlaneFillResult::Poured);
    std::srand(1);
    RunAutoRouteCommand(p, nullptr);
    EXPECT_EQ(IslandsOfItsNets(p.Model), (std::vector<std::size_t>{1, 1, 1}));
  }
}

}  // namespace
}  // namespace layout
