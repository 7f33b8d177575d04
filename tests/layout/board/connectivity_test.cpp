/*
 * Checks how nets, traces and connections decide which pads belong together, on small boards built
 * in memory. A test fills net slots and connections by hand, calls the function under test, then
 * reads back pad net numbers, live nets and live connections. The label flood is checked
 * differently: random boards go through both the real function and a slow reference flood, and the
 * labels must agree. Components, nets and chains are numbered from 0 and pads from 1, with -1 for
 * no net. Dead records keep their slots, so counts are taken through helpers that skip them.
 */
#include "layout/board/connectivity.h"

#include <gtest/gtest.h>

#include <random>

#include "layout/board/model_ops.h"
#include "layout/board/nets.h"
#include "tests/layout/board/net_builders.h"

namespace layout {
namespace {

using namespace layout::testing;

// A board of `layers` layers and no nets yet.
Board EmptyBoard(int layers = 2) {
  // Nets are dropped after MakeBoard so that slot numbers are decided by AddNet alone, and a
  // rebuild that needs a new net finds slot 0 free.
  Board b = MakeBoard(layers, {}, {});
  b.BoardNets.clear();
  return b;
}

// A live net in its slot (the array grows to it) named as given.
TNet& AddNet(Board& b, int slot, const std::string& name, std::vector<TNLine> chains = {}) {
  // Growing the array can move its elements, so a reference returned by an earlier AddNet must not
  // be used after a later call. Slots skipped over are default-constructed: adding nets 3 and 5
  // leaves 0, 1, 2 and 4 as fillers, which the live-net counts expect not to be alive.
  if (b.BoardNets.size() <= static_cast<std::size_t>(slot))
    b.BoardNets.resize(static_cast<std::size_t>(slot) + 1);
  TNet& n = b.BoardNets[static_cast<std::size_t>(slot)];
  InitNet(n, name, slot, NetDefaults{});
  n.chains = std::move(chains);
  // Pins are gathered from the net alone, so the chains have to be in place first.
  CollectNetPins(n);
  return n;
}

// Ties pad pa of component ca to pad pb of component cb. The order of the ends matters to tests
// that compare the pairs from LiveConnections.
void AddConnection(Board& b, int ca, int pa, int cb, int pb) {
  CreateConnection(b, NewConnectionSlot(b), ca, pa, cb, pb);
}

// The component index starts at 0 but the pad index at 1. Neither is range-checked, so the pad
// must exist.
int PadNet(const Board& b, int c, int p) {
  return b.BoardComponents[static_cast<std::size_t>(c)].pads[static_cast<std::size_t>(p)].net;
}

// Pairs come out in slot order with dead slots left out, so an index into the result is not a
// connection slot.
std::vector<std::pair<TPadRef, TPadRef>> LiveConnections(const Board& b) {
  std::vector<std::pair<TPadRef, TPadRef>> out;
  for (const TConnection& c : b.BoardConnections)
    if (c.alive) out.push_back({{c.componentA, c.padA}, {c.componentB, c.padB}});
  return out;
}

int LiveNets(const Board& b) {
  int n = 0;
  for (const TNet& net : b.BoardNets) n += net.alive ? 1 : 0;
  return n;
}

// Holds the context together with the route start it points to. The pointer refers to this
// object's own member, so a copy would still write to the original's routeStartNet.
struct Rebuild {
  std::int32_t routeStartNet = -1;
  TConnectivityContext context;
  Rebuild() { context.RouteStartNet = &routeStartNet; }
  void operator()(Board& b) { RebuildConnectivity(b, context); }
};

// ---------------------------------------------------------------------------------------------
// The label flood

// The flood as the records describe it: every meeting relabels the whole board at once, and
// passes repeat until one changes nothing.
void RelabellingFlood(Board& b) {
  // Real pads lie between the first and last array elements, hence the start at 1 and the stop one
  // short of the end. An island of -1 marks a pad not yet reached.
  for (TComponent& c : b.BoardComponents)
    if (c.alive)
      for (std::size_t i = 1; i + 1 < c.pads.size(); ++i)
        if (common::IsLivePad(c.pads, i)) c.pads[i].island = -1;
  // Labels are handed out to the chains of live nets in slot order, then to live connections. Two
  // live nets with 2 and 1 chains and one connection get 0, 1, 2 and 3. The test compares label
  // numbers, not just groupings, so this order is part of the expected result.
  std::int32_t next = 0;
  for (TNet& n : b.BoardNets)
    if (n.alive)
      for (TNLine& ch : n.chains) ch.label = next++;
  for (TConnection& c : b.BoardConnections)
    if (c.alive) c.label = next++;
  // Resolves a chain or connection end to its pad. An index outside the board, a dead component or
  // a pad that is not live gives null, and that end then joins nothing.
  auto pad = [&](std::int32_t c, std::int32_t p) -> TContact* {
    if (c < 0 || static_cast<std::size_t>(c) >= b.BoardComponents.size()) return nullptr;
    TComponent& comp = b.BoardComponents[static_cast<std::size_t>(c)];
    if (!comp.alive || p < 1 || !common::IsLivePad(comp.pads, static_cast<std::size_t>(p)))
      return nullptr;
    return &comp.pads[static_cast<std::size_t>(p)];
  };
  // The loop terminates because a change either labels an unlabelled pad or makes two labels one,
  // and both can happen only a limited number of times.
  for (bool changed = true; changed;) {
    changed = false;
    // The label is taken by value, so relabelling the board cannot alter it halfway through. An
    // unlabelled pad simply takes the label; a pad holding a different one causes the two groups
    // to be united.
    auto meet = [&](std::int32_t label, std::int32_t c, std::int32_t p) {
      TContact* q = pad(c, p);
      if (q == nullptr || q->island == label) return;
      changed = true;
      if (q->island < 0)
        q->island = label;
      else
        RelabelGroup(b, label, q->island);
    };
    for (TConnection& c : b.BoardConnections) {
      if (!c.alive) continue;
      meet(c.label, c.componentA, c.padA);
      meet(c.label, c.componentB, c.padB);
    }
    for (TNet& n : b.BoardNets) {
      if (!n.alive) continue;
      for (std::size_t i = 0; i < n.chains.size(); ++i) {
        for (bool atStart : {true, false}) {
          const TNLine& ch = n.chains[i];
          // The owner and pad fields have two readings. On a joined end they are a net slot and a
          // chain index from 0; otherwise they are a component and a pad number from 1. Owner 0
          // with pad 1 is therefore either chain 1 of net 0 or pad 1 of component 0.
          const bool joined = atStart ? ch.startJoined : ch.endJoined;
          const std::int32_t owner = atStart ? ch.startOwner : ch.endOwner;
          const std::int32_t at = atStart ? ch.startPad : ch.endPad;
          if (!joined) {
            // The label is read again for each end, since handling the start may already have
            // relabelled this chain.
            meet(ch.label, owner, at);
            continue;
          }
          // A join to a slot outside the array, a dead net or a chain index past the end is
          // skipped, so the chain keeps whatever its other end gives it.
          if (owner < 0 || static_cast<std::size_t>(owner) >= b.BoardNets.size()) continue;
          const TNet& other = b.BoardNets[static_cast<std::size_t>(owner)];
          if (!other.alive || at < 0 || static_cast<std::size_t>(at) >= other.chains.size())
            continue;
          const std::int32_t theirs = other.chains[static_cast<std::size_t>(at)].label;
          if (theirs == ch.label) continue;
          changed = true;
          RelabelGroup(b, theirs, ch.label);
        }
      }
    }
  }
}

// Random boards with every kind of end: pads, joins inside and across nets, joins and
// connections naming nothing, dead components, nets and connections.
Board RandomBoard(std::mt19937& rng) {
  // Gives 0 to n - 1 evenly. The generator is shared by reference, so successive boards differ.
  auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  Board b = EmptyBoard();
  for (int c = 0; c < 6; ++c) {
    // The last argument is the net of the pads: roll(4) - 1 runs from -1, no net, to 2.
    b.BoardComponents.push_back(MakeComponent(c * 50.0, 0, 4, roll(4) - 1));
    if (roll(8) == 0) b.BoardComponents.back().alive = false;
  }
  for (int n = 0; n < 4; ++n) {
    std::vector<TNLine> chains;
    const int count = roll(5);
    for (int i = 0; i < count; ++i) {
      // Components are 0 to 5 with pads 1 to 4. A start draws component -1 to 5 and pad 0 to 5, so
      // it can miss on either side; an end draws component 0 to 5 and pad 1 to 5. The rolls are
      // function arguments, whose evaluation order C++ leaves open, so another compiler may build
      // other boards from the same seed.
      TNLine ch = PadChain(roll(7) - 1, roll(6), roll(6), roll(5) + 1, {P(0, 0), P(1, 1)});
      // Nets are 0 to 3, so roll(5) can name the absent slot 4, and roll(count + 1) can name the
      // chain one past the last. A chain may also be joined to itself or to one added later,
      // because joins are only resolved during the flood.
      if (roll(2) == 0) JoinStart(ch, roll(3) == 0 ? roll(5) : n, roll(count + 1), 0);
      if (roll(3) == 0) JoinEnd(ch, n, roll(count + 1), 1);
      chains.push_back(ch);
    }
    // A dead net keeps its chains here, so joins that point at it must be ignored by looking at
    // the net's alive flag.
    AddNet(b, n, "N" + std::to_string(n), chains).alive = roll(6) != 0;
  }
  for (int i = roll(8); i > 0; --i) {
    // Filled in directly, not through AddConnection, so that dead records and ends naming no pad
    // can be stored as they are.
    TConnection c;
    c.alive = roll(6) != 0;
    c.componentA = roll(7) - 1;
    c.padA = roll(6);
    c.componentB = roll(6);
    c.padB = roll(5) + 1;
    b.BoardConnections.push_back(c);
  }
  return b;
}

TEST(LabelConnectedGroups, NamesEveryGroupAsRelabellingTheBoardWould) {
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    Board fast = RandomBoard(rng);
    // The copy has to be taken before either flood runs, since both write their labels into the
    // board.
    Board slow = fast;
    const std::vector<bool> alive = LabelConnectedGroups(fast);
    RelabellingFlood(slow);
    SCOPED_TRACE(round);
    // The first mismatch ends the whole test, and the trace above gives the round it happened in.
    for (std::size_t c = 0; c < fast.BoardComponents.size(); ++c)
      for (std::size_t p = 1; p + 1 < fast.BoardComponents[c].pads.size(); ++p)
        ASSERT_EQ(fast.BoardComponents[c].pads[p].island, slow.BoardComponents[c].pads[p].island);
    // Entries are indexed by label. When the groups labelled 2 and 5 are united, only the label
    // that survives may be true.
    std::vector<bool> expectAlive(alive.size(), false);
    for (std::size_t n = 0; n < fast.BoardNets.size(); ++n)
      for (std::size_t i = 0; i < fast.BoardNets[n].chains.size(); ++i) {
        const std::int32_t label = slow.BoardNets[n].chains[i].label;
        // Chains of dead nets are compared as well, but only those of live nets count towards a
        // label being alive.
        ASSERT_EQ(fast.BoardNets[n].chains[i].label, label);
        if (fast.BoardNets[n].alive) expectAlive[static_cast<std::size_t>(label)] = true;
      }
    for (std::size_t i = 0; i < fast.BoardConnections.size(); ++i) {
      if (!fast.BoardConnections[i].alive) continue;
      const std::int32_t label = slow.BoardConnections[i].label;
      ASSERT_EQ(fast.BoardConnections[i].label, label);
      expectAlive[static_cast<std::size_t>(label)] = true;
    }
    // A label is alive exactly when some record still carries it.
    EXPECT_EQ(alive, expectAlive);
  }
}

// ---------------------------------------------------------------------------------------------
// Rebuild

TEST(RebuildConnectivity, NetHeldOnlyByAConnectionGoesWithIt) {
  Board b = EmptyBoard();
  b.BoardComponents = {MakeComponent(0, 0, 2, 0)};
  // The net has no chains, so the connection added next is all that holds its two pads together.
  AddNet(b, 0, "CLK");
  AddConnection(b, 0, 1, 0, 2);
  Rebuild rebuild;
  rebuild(b);
  ASSERT_TRUE(b.BoardNets[0].alive);
  EXPECT_EQ(b.BoardNets[0].name, "CLK");
  EXPECT_EQ(PadNet(b, 0, 1), 0);
  EXPECT_EQ(PadNet(b, 0, 2), 0);

  // The first rebuild has shown that the net survives with its connection, so its loss in the
  // second can only come from clearing it.
  ClearConnection(b.BoardConnections[0]);
  rebuild(b);
  EXPECT_FALSE(b.BoardNets[0].alive);
  EXPECT_EQ(PadNet(b, 0, 1), -1);
  EXPECT_EQ(PadNet(b, 0, 2), -1);
}

// Net 3 has pads 1 and 2 of component 0; net 5, untraced, pads 1 and 2 of component 1 chained
// by a connection. A trace of net 3 runs from its pad 1 to net 5's pad 1.
TEST(RebuildConnectivity, TraceOntoAnUntracedNetJoinsItUnderTheLowerNumber) {
  struct Case {
    std::string name3, name5, expected;
  };
  const Case cases[] = {
      {"Сеть 3", "GND", "GND"},        // a default name gives way to the user's
      {"VCC", "GND", "VCC"},           // the user's name on net 3 stays
      {"Сеть 3", "Сеть 5", "Сеть 3"},  // two default names: net 3's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name5);
    Board b = EmptyBoard();
    b.BoardComponents = {MakeComponent(0, 0, 1, 3), MakeComponent(0, 50, 2, 5)};
    // The trace reaches pad 1 of component 1 and this connection carries the group on to pad 2,
    // which is why that pad ends up in net 3 without a trace of its own.
    AddConnection(b, 1, 1, 1, 2);
    AddNet(b, 3, c.name3, {PadChain(0, 1, 1, 1, {P(0, 0), P(0, 50)})});
    AddNet(b, 5, c.name5);
    Rebuild rebuild;
    rebuild(b);
    EXPECT_EQ(LiveNets(b), 1);
    ASSERT_TRUE(b.BoardNets[3].alive);
    EXPECT_EQ(b.BoardNets[3].name, c.expected);
    EXPECT_EQ(b.BoardNets[3].chains.size(), 1u);
    EXPECT_EQ(PadNet(b, 0, 1), 3);
    EXPECT_EQ(PadNet(b, 1, 1), 3);
    EXPECT_EQ(PadNet(b, 1, 2), 3);
    // The rebuild is settled: another one changes nothing.
    const Board settled = b;
    rebuild(b);
    EXPECT_EQ(LiveNets(b), 1);
    EXPECT_EQ(b.BoardNets[3].name, settled.BoardNets[3].name);
  }
}

// Nets 2 and 7 each hold one trace between two pads; a connection joins the pad where net 2's
// trace ends to the pad where net 7's ends.
TEST(RebuildConnectivity, ConnectionBetweenTwoTracedNetsMergesThemIntoTheFirst) {
  struct Case {
    std::string name2, name7, expected;
  };
  const Case cases[] = {
      {"Сеть 2", "DATA", "DATA"},
      {"ADDR", "DATA", "ADDR"},
      {"Сеть 2", "Сеть 7", "Сеть 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name7);
    Board b = EmptyBoard();
    b.BoardComponents = {MakeComponent(0, 0, 2, 2), MakeComponent(0, 50, 2, 7)};
    AddNet(b, 2, c.name2, {PadChain(0, 1, 0, 2, {P(0, 0), P(5, 5), P(10, 0)})});
    TNLine second = PadChain(1, 1, 1, 2, {P(0, 50), P(10, 50)});
    TNLine branch = PadChain(-1, -1, 1, 2, {P(5, 50), P(10, 50)});
    // The branch starts on chain 0 of net 7, so its start stores a net slot and a chain index,
    // both of which the merge has to rewrite.
    JoinStart(branch, 7, 0, 1);
    AddNet(b, 7, c.name7, {second, branch});
    AddConnection(b, 0, 2, 1, 2);
    Rebuild rebuild;
    rebuild(b);
    EXPECT_FALSE(b.BoardNets[7].alive);
    const TNet& net = b.BoardNets[2];
    ASSERT_TRUE(net.alive);
    EXPECT_EQ(net.name, c.expected);
    ASSERT_EQ(net.chains.size(), 3u);
    // The y of 50 identifies net 7's first chain, showing that its chains are appended behind net
    // 2's in their old order.
    EXPECT_EQ(net.chains[1].points[0].y, 50.0);
    // The branch's join follows its chain into net 2.
    EXPECT_TRUE(net.chains[2].startJoined);
    // Net 2 already held one chain, so net 7's chain 0 becomes chain 1 and the join moves from net
    // 7, chain 0 to net 2, chain 1.
    EXPECT_EQ(net.chains[2].startOwner, 2);
    EXPECT_EQ(net.chains[2].startPad, 1);
    for (int comp : {0, 1})
      for (int pad : {1, 2}) EXPECT_EQ(PadNet(b, comp, pad), 2);
    // Five is the number of unjoined ends: two on net 2's own chain, two on the second and one on
    // the branch. Pad 2 of component 1 is reached by two chains and counts twice.
    EXPECT_EQ(net.pins.size(), 5u);
  }
}

TEST(RebuildConnectivity, NetFallenApartIsSplitTheFirstChainKeepingTheNet) {
  Board b = EmptyBoard();
  b.BoardComponents = {MakeComponent(0, 0, 4, 0)};
  // Chains 0 and 2 (joined to 0) stay; chains 1 and 3 (joined to 1) form a separate group.
  TNLine c0 = PadChain(0, 1, 0, 2, {P(0, 0), P(10, 0)});
  TNLine c1 = PadChain(0, 3, 0, 4, {P(20, 0), P(30, 0)});
  TNLine c2 = PadChain(-1, -1, 0, 2, {P(5, 0), P(10, 0)});
  JoinStart(c2, 0, 0, 0);
  TNLine c3 = PadChain(-1, -1, 0, 4, {P(25, 0), P(30, 0)});
  JoinStart(c3, 0, 1, 1);
  AddNet(b, 0, "SIG", {c0, c1, c2, c3});
  // A width other than the default shows which of the two nets kept its settings.
  b.BoardNets[0].width = 2.0;
  Rebuild rebuild;
  rebuild(b);
  ASSERT_EQ(LiveNets(b), 2);
  // References are taken only after the rebuild, which adds a net and may move the array. The
  // count asserted above also guarantees that slot 1 exists.
  const TNet& kept = b.BoardNets[0];
  const TNet& split = b.BoardNets[1];
  EXPECT_EQ(kept.name, "SIG");
  EXPECT_EQ(kept.width, 2.0);
  ASSERT_EQ(kept.chains.size(), 2u);
  EXPECT_EQ(kept.chains[1].startPad, 0);  // still joined to chain 0
  // The split-off group gets the free slot 1, a default name built from that number and the
  // default width, not the 2.0 of the net it left.
  EXPECT_EQ(split.name, "Сеть 1");
  EXPECT_EQ(split.width, -1.0);
  ASSERT_EQ(split.chains.size(), 2u);
  EXPECT_EQ(split.chains[0].points[0].x, 20.0);
  EXPECT_TRUE(split.chains[1].startJoined);
  // Old chain 3 was joined to chain 1 of net 0. That chain is now chain 0 of net 1, so both the
  // owner and the index change.
  EXPECT_EQ(split.chains[1].startOwner, 1);
  EXPECT_EQ(split.chains[1].startPad, 0);
  EXPECT_EQ(PadNet(b, 0, 1), 0);
  EXPECT_EQ(PadNet(b, 0, 2), 0);
  EXPECT_EQ(PadNet(b, 0, 3), 1);
  EXPECT_EQ(PadNet(b, 0, 4), 1);
}

TEST(RebuildConnectivity, JoinedPadsWithoutANetGetANewOne) {
  Board b = EmptyBoard();
  b.BoardComponents = {MakeComponent(0, 0, 3, -1)};
  AddConnection(b, 0, 1, 0, 2);
  // A connection whose component is gone reaches no pad and makes no net.
  b.BoardComponents.push_back(MakeComponent(0, 50, 2, -1));
  AddConnection(b, 1, 1, 1, 2);
  // Only the component dies; its connection record stays alive, so the rebuild has to notice that
  // the ends lead nowhere.
  b.BoardComponents[1].alive = false;
  Rebuild rebuild;
  rebuild(b);
  ASSERT_EQ(LiveNets(b), 1);
  EXPECT_EQ(b.BoardNets[0].name, "Сеть 0");
  EXPECT_EQ(PadNet(b, 0, 1), 0);
  EXPECT_EQ(PadNet(b, 0, 2), 0);
  // Pad 3 is touched by no connection, so it remains without a net.
  EXPECT_EQ(PadNet(b, 0, 3), -1);
}

TEST(RebuildConnectivity, TwoUntracedNetsOnOneGroupBecomeOneNet) {
  Board b = EmptyBoard();
  b.BoardComponents = {MakeComponent(0, 0, 2, 3), MakeComponent(0, 50, 2, 5)};
  AddNet(b, 3, "GND");
  AddNet(b, 5, "Сеть 5");
  AddConnection(b, 0, 1, 0, 2);
  AddConnection(b, 1, 1, 1, 2);
  // This third connection links the two pairs, so all four pads form one group claimed by both
  // nets.
  AddConnection(b, 0, 2, 1, 1);
  Rebuild rebuild;
  rebuild(b);
  // The later net takes the group; the earlier one is merged in, not left empty.
  EXPECT_EQ(LiveNets(b), 1);
  ASSERT_TRUE(b.BoardNets[5].alive);
  // Slot and name are settled separately: slot 5 survives, but its default name gives way to the
  // user's name from net 3.
  EXPECT_EQ(b.BoardNets[5].name, "GND");
  for (int comp : {0, 1})
    for (int pad : {1, 2}) EXPECT_EQ(PadNet(b, comp, pad), 5);
}

TEST(RebuildConnectivity, RoutedNetLosesItsRedundantConnectionsAndTheRouteEnds) {
  Board b = EmptyBoard();
  b.BoardComponents = {MakeComponent(0, 0, 2, 0)};
  AddNet(b, 0, "A", {PadChain(0, 1, 0, 2, {P(0, 0), P(10, 0)})});
  // The trace already links these same two pads, so the connection has nothing left to route.
  AddConnection(b, 0, 1, 0, 2);
  Rebuild rebuild;
  rebuild.routeStartNet = 0;
  rebuild(b);
  EXPECT_TRUE(LiveConnections(b).empty());
  // Net 0 was the net being routed and has no connections left, so the route start is reset to -1
  // through the context pointer.
  EXPECT_EQ(rebuild.routeStartNet, -1);
}

TEST(MergeNets, IgnoresOneNetAndSlotsOutsideAndHandsOnTheRoute) {
  Board b = EmptyBoard();
  AddNet(b, 0, "A", {PadChain(0, 1, 0, 2, {P(0, 0), P(1, 0)})});
  AddNet(b, 1, "B", {PadChain(0, 3, 0, 4, {P(0, 0), P(1, 0)})});
  Rebuild rebuild;
  // The board has slots 0 and 1 only, so these calls cover a net merged with itself, a slot one
  // past the end and a negative slot. None may change either net.
  MergeNets(b, 0, 0, rebuild.context);
  MergeNets(b, 0, 2, rebuild.context);
  MergeNets(b, -1, 1, rebuild.context);
  EXPECT_EQ(LiveNets(b), 2);
  // The route starts in the net about to disappear, so its start must be moved to net 0 or it
  // would name a dead slot.
  rebuild.routeStartNet = 1;
  MergeNets(b, 0, 1, rebuild.context);
  EXPECT_FALSE(b.BoardNets[1].alive);
  EXPECT_EQ(b.BoardNets[0].chains.size(), 2u);
  EXPECT_EQ(rebuild.routeStartNet, 0);
}

// ---------------------------------------------------------------------------------------------
// Pads in and out of nets

TEST(SetPadNet, ConnectsToTheNearestPadOfTheNet) {
  Board b = EmptyBoard();
  // Net 0 has pads at x = 5 and x = 3 from the new pad at x = 0.
  b.BoardComponents = {MakeComponent(0, 0, 1, -1), MakeComponent(5, 0, 1, 0),
                       MakeComponent(3, 0, 1, 0)};
  AddNet(b, 0, "N");
  AddConnection(b, 1, 1, 2, 1);
  Rebuild rebuild;
  SetPadNet(b, 0, 1, 0, rebuild.context);
  const auto conns = LiveConnections(b);
  ASSERT_EQ(conns.size(), 2u);
  // The new connection follows the existing one and runs from the net's pad to the added pad.
  // Component 2 is chosen because its distance of 3 beats component 1's 5.
  EXPECT_EQ(conns[1].first, (TPadRef{2, 1}));
  EXPECT_EQ(conns[1].second, (TPadRef{0, 1}));
  EXPECT_EQ(PadNet(b, 0, 1), 0);

  // Already in the net: nothing.
  SetPadNet(b, 0, 1, 0, rebuild.context);
  EXPECT_EQ(LiveConnections(b).size(), 2u);
}

TEST(SetPadNet, AloneInItsNetOrIntoNoNetOnlySetsTheNet) {
  Board b = EmptyBoard();
  b.BoardComponents = {MakeComponent(0, 0, 1, -1), MakeComponent(5, 0, 1, -1)};
  Rebuild rebuild;
  // No other pad has net 4 and the board has no such slot, so there is nothing to connect to and
  // only the pad's number is written.
  SetPadNet(b, 0, 1, 4, rebuild.context);
  EXPECT_EQ(PadNet(b, 0, 1), 4);
  EXPECT_TRUE(LiveConnections(b).empty());
  // Out of its net: never tied to some other pad that has none.
  SetPadNet(b, 0, 1, -1, rebuild.context);
  EXPECT_EQ(PadNet(b, 0, 1), -1);
  EXPECT_TRUE(LiveConnections(b).empty());
}

TEST(RemovePadFromNet, MiddlePadOfAChainOfConnections) {
  Board b = EmptyBoard();
  b.BoardComponents = {MakeComponent(0, 0, 3, 0)};
  AddNet(b, 0, "N");
  AddConnection(b, 0, 1, 0, 2);
  AddConnection(b, 0, 2, 0, 3);
  Rebuild rebuild;
  TTraceEditState edit;
  // The flag asks for a rebuild afterwards. Pad 2 sits between 1-2 and 2-3, so removing it must
  // leave a direct 1-3 or the net would fall into two parts.
  RemovePadFromNet(b, 0, 2, true, rebuild.context, edit);
  const auto conns = LiveConnections(b);
  ASSERT_EQ(conns.size(), 1u);
  EXPECT_EQ(conns[0].first, (TPadRef{0, 1}));
  EXPECT_EQ(conns[0].second, (TPadRef{0, 3}));
  EXPECT_EQ(PadNet(b, 0, 2), -1);
  EXPECT_EQ(PadNet(b, 0, 1), 0);
  EXPECT_EQ(PadNet(b, 0, 3), 0);
}

TEST(RemovePadFromNet, TraceEndingOnThePadGoesAndItsFarPadIsReconnected) {
  Board b = EmptyBoard();
  b.BoardComponents = {MakeComponent(0, 0, 3, 0)};
  AddNet(b, 0, "N", {PadChain(0, 1, 0, 2, {P(0, 0), P(10, 0)})});
  AddConnection(b, 0, 2, 0, 3);
  Rebuild rebuild;
  TTraceEditState edit;
  RemovePadFromNet(b, 0, 2, false, rebuild.context, edit);
  EXPECT_TRUE(b.BoardNets[0].chains.empty());
  const auto conns = LiveConnections(b);
  ASSERT_EQ(conns.size(), 1u);
  // Pad 2 had two neighbours: pad 3 through the connection and pad 1 through the deleted trace.
  // The replacement runs from the first to the second.
  EXPECT_EQ(conns[0].first, (TPadRef{0, 3}));
  EXPECT_EQ(conns[0].second, (TPadRef{0, 1}));
  // Without the rebuild only the pad leaves its net.
  EXPECT_EQ(PadNet(b, 0, 2), -1);
  EXPECT_EQ(PadNet(b, 0, 1), 0);
}

// ---------------------------------------------------------------------------------------------
// Ratsnest and cost

TEST(BuildRatsnest, ChainsEachNetsPadsInPadOrderThenTheTies) {
  Board b = EmptyBoard();
  b.BoardComponents = {MakeComponent(0, 0, 1, 0), MakeComponent(50, 0, 1, 1),
                       MakeComponent(100, 0, 2, 0), MakeComponent(150, 0, 2, 1),
                       MakeComponent(200, 0, 1, 2)};
  AddNet(b, 0, "A");
  AddNet(b, 1, "B");
  AddNet(b, 2, "C");
  // Ties are pairs of net slots. Only the first can produce a connection: the second names net 2
  // twice, and the third names net 9, which has no pads.
  b.NetTies = {{1, 2}, {2, 2}, {1, 9}};
  Rebuild rebuild;
  BuildRatsnest(b, rebuild.context);
  const auto conns = LiveConnections(b);
  // A net with n pads gives n - 1 connections: two for net 0, two for net 1 and none for net 2.
  // The one usable tie makes five.
  ASSERT_EQ(conns.size(), 5u);
  EXPECT_EQ(conns[0], (std::pair<TPadRef, TPadRef>{{0, 1}, {2, 1}}));
  EXPECT_EQ(conns[1], (std::pair<TPadRef, TPadRef>{{2, 1}, {2, 2}}));
  EXPECT_EQ(conns[2], (std::pair<TPadRef, TPadRef>{{1, 1}, {3, 1}}));
  EXPECT_EQ(conns[3], (std::pair<TPadRef, TPadRef>{{3, 1}, {3, 2}}));
  // The tie joins net 1's last pad on its first component to net 2's first pad; a net tied to
  // itself and a net without pads make nothing.
  EXPECT_EQ(conns[4], (std::pair<TPadRef, TPadRef>{{1, 1}, {4, 1}}));
  // Ties joined nets 1 and 2.
  EXPECT_EQ(PadNet(b, 4, 1), PadNet(b, 1, 1));
  // No rebuild is called here, so BuildRatsnest itself has to leave the net numbers settled: three
  // nets become two once the tie is made.
  EXPECT_EQ(LiveNets(b), 2);
}

TEST(TotalRouteLength, LengthsViasAndUnroutedConnections) {
  Board b = EmptyBoard();
  b.BoardComponents = {MakeComponent(0, 0, 3, 0)};
  AddNet(b, 0, "N", {PadChain(0, 1, 0, 2, {P(0, 0, 0), P(3, 0, 0), P(3, 4, 1)})});
  AddConnection(b, 0, 2, 0, 3);
  // The segments measure 3 and 4, which gives the 7, and the second one changes layer. The sum is
  // 7 + 220 + 1500 = 1727.
  EXPECT_DOUBLE_EQ(TotalRouteLength(b, 20.0), 7 + 11 * 20.0 + 1500);
  // A joined end on another layer costs a via as well.
  TNLine branch = PadChain(-1, -1, 0, 3, {P(3, 0, 1), P(20, 0, 1)});
  JoinStart(branch, 0, 0, 1);
  b.BoardNets[0].chains.push_back(branch);
  // The branch adds its length, 20 - 3 = 17, and one more 20.0, because it starts on layer 1 where
  // chain 0's point at (3, 0) is on layer 0. The total rises from 1727 to 1764.
  EXPECT_DOUBLE_EQ(TotalRouteLength(b, 20.0), 7 + 17 + 12 * 20.0 + 1500);
}

}  // namespace
}  // namespace layout
