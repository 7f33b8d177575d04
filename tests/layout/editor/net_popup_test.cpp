// The net menu's commands on a small routed net: what each changes, and that every change is
// one undo step while a command on nothing changes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "layout/board/connectivity.h"
#include "layout/board/model_ops.h"
#include "layout/editor/net_popup.h"
#include "tests/layout/board/net_builders.h"

namespace layout {
namespace {

using testing::MakeComponent;
using testing::P;
using testing::PadChain;

class CountingHost : public TEditorHost {
 public:
  explicit CountingHost(Board& b) : board(b) {}
  void PushUndo() override { ++pushes; }
  void RebuildConnectivity() override {
    TConnectivityContext c;
    layout::RebuildConnectivity(board, c);
  }
  Board& board;
  int pushes = 0;
};

struct NoHooks : TRepaintHooks {
  void DrawEntryChain() override {}
  void DrawBoard() override {}
  void UpdateEditMenuState() override {}
};

// Net 0 "GND": A1 (0, 0) - (50, 0) - B1 (100, 0) on layer 0, its second segment selected, and a
// ratsnest connection A2 - B2 in the same net; net 1 "VCC" without traces.
struct Fixture {
  Fixture() {
    board = testing::MakeBoard(
        2, {MakeComponent(0, 0, 2, 0), MakeComponent(100, 0, 2, 0)},
        {PadChain(0, 1, 1, 1, {P(0, 0), P(50, 0, 0, 1.0, 1), P(100, 0, 0, 1.0, 1)})});
    board.BoardNets[0].name = "GND";
    board.BoardNets[0].selectedChain = 0;
    board.BoardNets[0].selectedPoint = 2;
    TNet vcc;
    InitNet(vcc, "VCC", 1, NetDefaults{});
    board.BoardNets.push_back(vcc);
    board.BoardConnections.resize(1);
    CreateConnection(board, 0, 0, 2, 1, 2);
  }
  TEditorContext Ctx() {
    return TEditorContext{board, view, state, settings, host, hooks, hint, painters, nullptr,
                          nullptr};
  }
  Board board;
  TMainViewState view;
  TEditorState state;
  TEditorSettings settings;
  CountingHost host{board};
  NoHooks hooks;
  TStatusHint hint;
  TBoardPainters painters;
};

TEST(NetMenu, CommandsChangeOnlyTheirTargetInOneUndoStep) {
  struct Case {
    const char* name;
    std::function<bool(TEditorContext&)> run;
    bool changed;
    std::function<bool(const Board&)> holds;
  };
  const auto& pts = [](const Board& b) -> const std::vector<TTracePoint>& {
    return b.BoardNets[0].chains[0].points;
  };
  const Case cases[] = {
      {"segment width", [](TEditorContext& c) { return SetSegmentWidth(c, 0, 2.5); }, true,
       [&](const Board& b) { return pts(b)[2].width == 2.5 && pts(b)[1].width == 1.0; }},
      {"zero segment width", [](TEditorContext& c) { return SetSegmentWidth(c, 0, 0.0); }, false,
       [&](const Board& b) { return pts(b)[2].width == 1.0; }},
      {"net width", [](TEditorContext& c) { return SetSelectedNetsWidth(c, 0, 1.75, 0.5); }, true,
       [](const Board& b) { return b.BoardNets[0].width == 1.75; }},
      {"segment layer", [](TEditorContext& c) { return MoveSegmentToLayer(c, 0, 1); }, true,
       [&](const Board& b) { return pts(b).back().layer == 1; }},
      {"segment onto no layer", [](TEditorContext& c) { return MoveSegmentToLayer(c, 0, 5); },
       false, [&](const Board& b) { return pts(b).back().layer == 0; }},
      {"chain layer", [](TEditorContext& c) { return MoveChainToLayer(c, 0, 1); }, true,
       [&](const Board& b) {
         for (const TTracePoint& p : pts(b))
           if (p.layer != 1) return false;
         return true;
       }},
      {"net layer", [](TEditorContext& c) { return MoveNetToLayer(c, 0, 1); }, true,
       [&](const Board& b) { return pts(b)[1].layer == 1; }},
      {"delete segment", [](TEditorContext& c) { return DeleteSegment(c, 0, 75, 0); }, true,
       [](const Board& b) {
         for (const TNet& n : b.BoardNets)
           for (const TNLine& c : n.chains)
             for (const TTracePoint& p : c.points)
               if (p.x > 50.0) return false;
         return true;
       }},
      {"segment of a dead net", [](TEditorContext& c) { return DeleteSegment(c, 7, 75, 0); },
       false, [&](const Board& b) { return pts(b).size() == 3; }},
      {"delete connections", [](TEditorContext& c) { return DeleteNetConnections(c, 0); }, true,
       [](const Board& b) { return !b.BoardConnections[0].alive; }},
      {"connections of a net without any",
       [](TEditorContext& c) { return DeleteNetConnections(c, 1); }, false,
       [](const Board& b) { return b.BoardConnections[0].alive; }},
  };
  for (const Case& c : cases) {
    Fixture f;
    TEditorContext ctx = f.Ctx();
    EXPECT_EQ(c.run(ctx), c.changed) << c.name;
    EXPECT_EQ(f.host.pushes, c.changed ? 1 : 0) << c.name;
    EXPECT_TRUE(c.holds(f.board)) << c.name;
    for (const TNet& n : f.board.BoardNets)
      if (n.alive) {
        EXPECT_TRUE(testing::JoinsStand(f.board, n)) << c.name;
      }
  }
}

TEST(NetMenu, RenameRefusesEmptyAndTakenNames) {
  struct Case {
    const char* name;
    TRenameResult result;
    const char* stored;
  };
  const Case cases[] = {
      {"POWER", TRenameResult::Renamed, "POWER"},
      {"", TRenameResult::Empty, "GND"},
      {"   ", TRenameResult::Empty, "GND"},
      {"VCC", TRenameResult::Duplicate, "GND"},
      {"GND", TRenameResult::Unchanged, "GND"},
      {"vcc", TRenameResult::Renamed, "vcc"},  // names are told apart by case
  };
  for (const Case& c : cases) {
    Fixture f;
    EXPECT_EQ(RenameNet(f.board, 0, c.name), c.result) << c.name;
    EXPECT_EQ(f.board.BoardNets[0].name, c.stored) << c.name;
    int named = 0;
    for (const TNet& n : f.board.BoardNets) named += n.alive && n.name == c.stored ? 1 : 0;
    EXPECT_EQ(named, 1) << c.name;
  }
  Fixture f;
  f.board.BoardNets[1].alive = false;  // a dead net's name is free
  EXPECT_EQ(RenameNet(f.board, 0, "VCC"), TRenameResult::Renamed);
  EXPECT_EQ(RenameNet(f.board, 3, "X"), TRenameResult::Unchanged);
}

}  // namespace
}  // namespace layout
