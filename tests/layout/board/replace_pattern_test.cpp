#include "layout/board/replace_pattern.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "layout/board/components.h"
#include "layout/board/connectivity.h"
#include "layout/board/nets.h"
#include "layout/board/outline.h"
#include "tests/layout/board/net_builders.h"

namespace layout {
namespace {

using namespace layout::testing;

// A library pattern with pads at the given x positions (y 0), numbered in that order.
TComRecord RowPattern(const char* name, std::vector<double> xs) {
  TComRecord p;
  p.name = name;
  p.bodyWidth = 40;
  p.bodyHeight = 8;
  p.padWidth = 3;
  p.padHeight = 3;
  p.pads.resize(xs.size() + 2);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    TContact& pad = p.pads[i + 1];
    pad.number = static_cast<std::int32_t>(i + 1);
    pad.x = xs[i];
    pad.width = 3;
    pad.height = 3;
  }
  p.shapes.resize(3);
  p.shapes[1].kind = common::skFrameRect;
  p.shapes[1].x2 = 1;
  p.shapes[1].y2 = 1;
  p.holes.resize(2);
  return p;
}

// Stands in for the connectivity pass: every pad reached by a chain end or a connection joins
// the board's one net; all others are left without a net.
void AssignNets(Board& b) {
  for (TComponent& c : b.BoardComponents)
    for (TContact& p : c.pads) p.net = -1;
  const auto mark = [&b](std::int32_t comp, std::int32_t pad) {
    b.BoardComponents.at(static_cast<std::size_t>(comp)).pads.at(static_cast<std::size_t>(pad)).net = 0;
  };
  for (const TNLine& c : b.BoardNets[0].chains) {
    if (!c.startJoined) mark(c.startOwner, c.startPad);
    if (!c.endJoined) mark(c.endOwner, c.endPad);
  }
  for (const TConnection& c : b.BoardConnections) {
    if (!c.alive) continue;
    mark(c.componentA, c.padA);
    mark(c.componentB, c.padB);
  }
}

// Every live connection names two live pads.
::testing::AssertionResult ConnectionsStand(const Board& b) {
  for (std::size_t i = 0; i < b.BoardConnections.size(); ++i) {
    const TConnection& c = b.BoardConnections[i];
    if (!c.alive) continue;
    for (auto [comp, pad] : {std::pair{c.componentA, c.padA}, std::pair{c.componentB, c.padB}})
      if (!common::IsLivePad(b.BoardComponents.at(static_cast<std::size_t>(comp)).pads,
                             static_cast<std::size_t>(std::max(pad, 0))))
        return ::testing::AssertionFailure() << "connection " << i << " on " << comp << "/" << pad;
  }
  return ::testing::AssertionSuccess();
}

// Component 0 (the one replaced) has four pads 10 apart from (0, 0); component 1 the same at
// (0, 50). Net 0: chain 0 pad 1 - pad 1; chain 1 pad 3 - pad 3; chain 2 from pad 4 to pad 3 of
// component 0 with chain 3 branching off its middle point to pad 4 of component 1; connection
// 0 pad 2 - pad 2, connection 1 pad 4 - pad 4.
class Replacement : public ::testing::Test {
 protected:
  Replacement() {
    const TComRecord old = RowPattern("OLD", {0, 10, 20, 30});
    board_ = MakeBoard(2, {}, {});
    InitBoardOutline(board_.BoardOutline);  // as every board the program holds
    CreateComponentFromPattern(board_, 0, 0, 0, old, {});
    CreateComponentFromPattern(board_, 1, 0, 50, old, {});
  }

  void Wire() {
    std::vector<TNLine>& chains = board_.BoardNets[0].chains;
    chains.push_back(PadChain(0, 1, 1, 1, {P(0, 0), P(0, 25), P(0, 50)}));
    chains.push_back(PadChain(0, 3, 1, 3, {P(20, 0), P(20, 25), P(20, 50)}));
    chains.push_back(PadChain(0, 4, 0, 3, {P(30, 0), P(30, -10), P(20, -10), P(20, 0)}));
    // The branch leaves close enough to C's point 1 to take over C's far part when C is cut.
    TNLine branch = PadChain(-1, -1, 1, 4, {P(30, -10), P(35, -10), P(35, 50), P(30, 50)});
    JoinStart(branch, 0, 2, 1);
    chains.push_back(branch);
    board_.BoardConnections.resize(2);
    CreateConnection(board_, 0, 0, 2, 1, 2);
    CreateConnection(board_, 1, 0, 4, 1, 4);
    AssignNets(board_);
    ResetUndo(ring_, board_);
    PushUndo(ring_, board_, ctx_);  // the board as opened
    ASSERT_TRUE(JoinsStand(board_, board_.BoardNets[0]));
  }

  ReplaceOutcome Replace(const TComRecord& p) {
    return ReplaceComponentPattern(board_, 0, p, AssignNets, ring_, ctx_);
  }

  void ExpectSound() {
    EXPECT_TRUE(JoinsStand(board_, board_.BoardNets[0]));
    EXPECT_TRUE(EndsInPlace(board_, board_.BoardNets[0]));
    EXPECT_TRUE(ConnectionsStand(board_));
  }

  Board board_;
  TUndoRedo ring_;
  UndoContext ctx_ = [] {
    UndoContext c;
    c.writeBoardFile = [](TBoard&, const std::filesystem::path&) {};
    return c;
  }();
};

TEST(MatchPads, NearestLivePadWinsLowestOnTies) {
  const TComRecord old = RowPattern("A", {0, 10, 20});
  struct Case {
    std::vector<double> fresh;
    std::vector<int> map;
  };
  const Case cases[] = {
      {{0, 10, 20}, {-1, 1, 2, 3, -1}},            // identical: every pad to itself
      {{20, 10, 0}, {-1, 3, 2, 1, -1}},            // renumbered
      {{5, 15}, {-1, 1, 2, -1, -1}},               // a tie at 5 goes to the lower number
      {{10020, 10030, 10040}, {-1, -1, -1, -1, -1}},  // 10000 or more away: nothing
      {{1, 2, 3, 4, 5}, {-1, 1, 5, 4, -1}},        // more new pads, earlier old pads choose first
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchPads(old.pads, RowPattern("B", c.fresh).pads), c.map);

  // An empty slot of the new list is no pad, even where one used to be.
  TComRecord holey = RowPattern("C", {0, 10, 20});
  holey.pads[2].number = 0;
  EXPECT_EQ(MatchPads(old.pads, holey.pads), (std::vector<int>{-1, 1, 3, -1, -1}));
  EXPECT_EQ(LivePadCount(holey.pads), 2);
}

// Named pads match by name before any place is looked at; a name that two new pads carry names
// no pin, and those pads go by place.
TEST(MatchPads, ANameCarriedOnceOnEachSideMatchesFirst) {
  const auto named = [](std::vector<double> xs, std::vector<const char*> names) {
    TComRecord p = RowPattern("N", std::move(xs));
    for (std::size_t i = 0; i < names.size(); ++i) p.pads[i + 1].numberText = names[i];
    return p;
  };
  const TComRecord old = named({0, 10, 20}, {"1", "2", "3"});
  struct Case {
    TComRecord fresh;
    std::vector<int> map;
  };
  const Case cases[] = {
      {named({20, 10, 0}, {"1", "2", "3"}), {-1, 1, 2, 3, -1}},
      {named({0, 10, 20}, {"3", "2", "1"}), {-1, 3, 2, 1, -1}},
      {named({20, 10, 0}, {"1", "1", "3"}), {-1, 2, 1, 3, -1}},  // "1" twice: by place
      {named({0, 10, 20, 30}, {"A", "B", "2", "C"}), {-1, 1, 3, 2, -1}},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchPads(old.pads, c.fresh.pads), c.map);
}

TEST_F(Replacement, MorePadsKeepsEveryConnectionAndChain) {
  Wire();
  const TNet before = board_.BoardNets[0];
  ASSERT_EQ(Replace(RowPattern("NEW6", {0, 10, 20, 30, 40, 50})), ReplaceOutcome::Replaced);
  const TComponent& c = board_.BoardComponents[0];
  EXPECT_EQ(LivePadCount(c.pads), 6);
  EXPECT_EQ(c.patternName, "NEW6");
  EXPECT_EQ(c.type, "NEW6");
  EXPECT_EQ(c.refDes, "U1");
  EXPECT_EQ(board_.BoardNets[0].chains.size(), before.chains.size());
  EXPECT_TRUE(board_.BoardConnections[0].alive);
  EXPECT_TRUE(board_.BoardConnections[1].alive);
  EXPECT_EQ(c.pads[5].net, -1);  // the extra pads start unconnected
  EXPECT_EQ(c.pads[4].net, 0);
  ExpectSound();
}

TEST_F(Replacement, FewerPadsCutsEveryEndOnALostPad) {
  Wire();
  ASSERT_EQ(Replace(RowPattern("NEW2", {0, 10})), ReplaceOutcome::Replaced);
  EXPECT_EQ(LivePadCount(board_.BoardComponents[0].pads), 2);
  EXPECT_TRUE(board_.BoardConnections[0].alive);
  EXPECT_FALSE(board_.BoardConnections[1].alive);
  // Chain 0 survives; nothing is left on component 0's lost pads 3 and 4, even where a branch
  // took over the end of a chain cut at its other end.
  const TNet& net = board_.BoardNets[0];
  ASSERT_FALSE(net.chains.empty());
  EXPECT_EQ(net.chains[0].startPad, 1);
  for (const TNLine& line : net.chains) {
    if (!line.startJoined && line.startOwner == 0) {
      EXPECT_LE(line.startPad, 2);
    }
    if (!line.endJoined && line.endOwner == 0) {
      EXPECT_LE(line.endPad, 2);
    }
  }
  ExpectSound();
}

TEST_F(Replacement, RenumberedPadsFollowThePositions) {
  Wire();
  ASSERT_EQ(Replace(RowPattern("REV", {30, 20, 10, 0})), ReplaceOutcome::Replaced);
  const TNet& net = board_.BoardNets[0];
  ASSERT_EQ(net.chains.size(), 4u);
  EXPECT_EQ(net.chains[0].startPad, 4);  // was pad 1 at x 0
  EXPECT_EQ(net.chains[1].startPad, 2);  // was pad 3 at x 20
  EXPECT_EQ(board_.BoardConnections[0].padA, 3);
  EXPECT_EQ(board_.BoardConnections[1].padA, 1);
  EXPECT_EQ(board_.BoardConnections[1].padB, 4);  // the other component's end is left alone
  EXPECT_EQ(net.chains[0].points.front().x, 0);
  ExpectSound();
}

TEST_F(Replacement, RenumberedAndFewerPadsLeaveEveryEndOnItsOwnPad) {
  // Old pad 1 (x 0) becomes pad 3, pad 2 stays, pad 3 (x 20) takes the nearest pad left, pad 1
  // at x 30, and pad 4 is lost: the chain cut off pad 4 must not carry its far end onto a pad
  // that another end now names under its new number.
  Wire();
  const auto before = BoardBytes(board_);
  ASSERT_EQ(Replace(RowPattern("RE3", {30, 10, 0})), ReplaceOutcome::Replaced);
  EXPECT_EQ(LivePadCount(board_.BoardComponents[0].pads), 3);
  const TNet& net = board_.BoardNets[0];
  ASSERT_FALSE(net.chains.empty());
  EXPECT_EQ(net.chains[0].startPad, 3);
  EXPECT_EQ(net.chains[0].points.front().x, 0);
  EXPECT_EQ(board_.BoardConnections[0].padA, 2);
  EXPECT_FALSE(board_.BoardConnections[1].alive);
  for (const TNLine& line : net.chains) {
    if (!line.startJoined && line.startOwner == 0) {
      EXPECT_LE(line.startPad, 3);
    }
    if (!line.endJoined && line.endOwner == 0) {
      EXPECT_LE(line.endPad, 3);
    }
  }
  ExpectSound();
  Undo(ring_, board_, ctx_);
  EXPECT_EQ(BoardBytes(board_), before);
}

// With the real connectivity pass every group is a net of its own; after any replacement every
// chain end still lies on a pad of its own net or on a chain of it.
TEST_F(Replacement, EveryNetKeepsItsEndsOnItsOwnPadsWithTheRealConnectivity) {
  const auto rebuild = [](Board& b) {
    TConnectivityContext context;
    RebuildConnectivity(b, context);
  };
  for (const std::vector<double>& xs :
       {std::vector<double>{30, 10, 0}, {30, 20, 10, 0}, {0, 10}, {10, 30}, {0, 10, 20, 30, 40}}) {
    SCOPED_TRACE(::testing::PrintToString(xs));
    board_ = MakeBoard(2, {}, {});
    InitBoardOutline(board_.BoardOutline);  // as every board the program holds
    const TComRecord old = RowPattern("OLD", {0, 10, 20, 30});
    CreateComponentFromPattern(board_, 0, 0, 0, old, {});
    CreateComponentFromPattern(board_, 1, 0, 50, old, {});
    Wire();
    rebuild(board_);
    PushUndo(ring_, board_, ctx_);
    LoadUndoSlot(ring_, board_, ctx_);  // the nets the rebuild left in their saved order
    const auto before = BoardBytes(board_);
    ASSERT_EQ(ReplaceComponentPattern(board_, 0, RowPattern("NEW", xs), rebuild, ring_, ctx_),
              ReplaceOutcome::Replaced);
    for (const TNet& net : board_.BoardNets) {
      if (!net.alive) continue;
      EXPECT_TRUE(JoinsStand(board_, net)) << net.number;
      EXPECT_TRUE(EndsInPlace(board_, net)) << net.number;
    }
    EXPECT_TRUE(ConnectionsStand(board_));
    Undo(ring_, board_, ctx_);
    EXPECT_EQ(BoardBytes(board_), before);
  }
}

// An 8-pad pattern of two rows, pads named "1" to "8" counter-clockwise from the top left, as a
// library gives them: rows `rows` apart, pads `pitch` apart.
TComRecord DualRow(const char* name, double rows, double pitch) {
  TComRecord p = RowPattern(name, std::vector<double>(8, 0.0));
  for (int i = 1; i <= 8; ++i) {
    TContact& pad = p.pads[static_cast<std::size_t>(i)];
    const int k = i <= 4 ? i - 1 : 8 - i;  // place down the row
    pad.x = i <= 4 ? -rows / 2 : rows / 2;
    pad.y = (k - 1.5) * pitch;
    pad.numberText = std::to_string(i);
  }
  return p;
}

// A part given a pattern of the same pinout with other pad places (an SO-8 replaced by a DIP-8)
// stays wired by pad name: every ratsnest connection still reaches the pad of its name, on
// every turn and on both sides. Matching by place alone would hand pin 1's net to pin 2.
TEST_F(Replacement, PadsOfTheSameNamesKeepTheirConnections) {
  for (bool bottom : {false, true})
    for (int rotation = 0; rotation < 4; ++rotation) {
      SCOPED_TRACE((bottom ? "bottom, rotation " : "top, rotation ") + std::to_string(rotation));
      board_ = MakeBoard(2, {}, {});
      InitBoardOutline(board_.BoardOutline);
      TPlaceOptions o;
      o.PlaceRotation = rotation;
      o.PlaceOnBottom = bottom;
      CreateComponentFromPattern(board_, 0, 0, 0, DualRow("SO-8", 16.2, 3.81), o);
      CreateComponentFromPattern(board_, 1, 0, 100, DualRow("CONN", 30, 7.62), {});
      board_.BoardConnections.resize(8);
      for (int i = 1; i <= 8; ++i) CreateConnection(board_, i - 1, 0, i, 1, i);
      ResetUndo(ring_, board_);
      PushUndo(ring_, board_, ctx_);
      ASSERT_EQ(Replace(DualRow("DIP-8", 22.86, 7.62)), ReplaceOutcome::Replaced);
      const TComponent& c = board_.BoardComponents[0];
      for (int i = 1; i <= 8; ++i) {
        const TConnection& k = board_.BoardConnections[static_cast<std::size_t>(i - 1)];
        ASSERT_TRUE(k.alive) << i;
        EXPECT_EQ(c.pads.at(static_cast<std::size_t>(k.padA)).numberText, std::to_string(i));
      }
      EXPECT_TRUE(ConnectionsStand(board_));
    }
}

TEST_F(Replacement, BottomSideComponentGetsTheNewPatternMirrored) {
  const TComRecord old = RowPattern("OLD", {0, 10, 20, 30});
  TPlaceOptions bottom;
  bottom.PlaceOnBottom = true;
  CreateComponentFromPattern(board_, 0, 0, 0, old, bottom);
  Wire();
  const std::vector<TContact> mirrored = board_.BoardComponents[0].pads;
  ASSERT_EQ(mirrored[2].x, -10);
  ASSERT_EQ(Replace(RowPattern("SAME", {0, 10, 20, 30})), ReplaceOutcome::Replaced);
  const TComponent& c = board_.BoardComponents[0];
  EXPECT_TRUE(c.bottomSide);
  for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(c.pads[i].x, mirrored[i].x) << i;
  const TNet& net = board_.BoardNets[0];
  ASSERT_EQ(net.chains.size(), 4u);
  EXPECT_EQ(net.chains[1].startPad, 3);
  EXPECT_EQ(c.shapes[1].kind, common::skFrameRect);
  ExpectSound();
}

TEST_F(Replacement, OddRotationExchangesTheBodyAndUndoRestores) {
  board_.BoardComponents[0].rotation = 1;
  Wire();
  const TComponent old = board_.BoardComponents[0];
  TComRecord p = RowPattern("TALL", {0, 10, 20, 30});
  p.bodyWidth = 12;
  p.bodyHeight = 34;
  ASSERT_EQ(Replace(p), ReplaceOutcome::Replaced);
  EXPECT_EQ(board_.BoardComponents[0].bodyWidth, 34);
  EXPECT_EQ(board_.BoardComponents[0].bodyHeight, 12);
  EXPECT_TRUE(CanUndo(ring_));
  Undo(ring_, board_, ctx_);
  EXPECT_EQ(board_.BoardComponents[0].patternName, "OLD");
  EXPECT_EQ(board_.BoardComponents[0].pads, old.pads);
  EXPECT_EQ(board_.BoardNets[0].chains.size(), 4u);
  EXPECT_TRUE(board_.BoardConnections[1].alive);
}

TEST_F(Replacement, ConnectivityFailureRollsEverythingBack) {
  Wire();
  const TComponent old = board_.BoardComponents[0];
  const std::size_t chains = board_.BoardNets[0].chains.size();
  const auto fail = [](Board&) { throw std::runtime_error("connectivity"); };
  EXPECT_EQ(ReplaceComponentPattern(board_, 0, RowPattern("NEW2", {0, 10}), fail, ring_, ctx_),
            ReplaceOutcome::RolledBack);
  EXPECT_EQ(board_.BoardComponents[0].patternName, "OLD");
  EXPECT_EQ(board_.BoardComponents[0].pads, old.pads);
  EXPECT_EQ(board_.BoardNets[0].chains.size(), chains);
  EXPECT_TRUE(board_.BoardConnections[1].alive);
  EXPECT_FALSE(CanUndo(ring_));

  // Without any snapshot yet, the board is restored all the same.
  TUndoRedo empty;
  EXPECT_EQ(ReplaceComponentPattern(board_, 0, RowPattern("NEW2", {0, 10}), fail, empty, ctx_),
            ReplaceOutcome::RolledBack);
  EXPECT_EQ(board_.BoardComponents[0].pads, old.pads);
  EXPECT_EQ(ReplaceComponentPattern(board_, 5, RowPattern("X", {0}), fail, empty, ctx_),
            ReplaceOutcome::NotAlive);
}

}  // namespace
}  // namespace layout
