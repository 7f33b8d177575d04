// A run of merges (the array paste's copies) gives the very board that one merge after another
// gives: the same slots, designators, net names, groups and trimmed chain ends.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "layout/board/container.h"
#include "tests/layout/board/net_builders.h"

namespace layout {
namespace {

using testing::MakeComponent;
using testing::PadChain;
using testing::P;

// Two grouped parts joined by a trace, a part whose trace runs to a part left out of the
// selection, a dead slot, a bare placeholder holding a label the copies would take, and a net
// named as the copies' nets would be renamed.
Board Fixture() {
  std::vector<TComponent> parts;
  const auto part = [&](const char* label, double x, int pads, std::int32_t net, bool selected,
                        std::int32_t group) {
    TComponent c = MakeComponent(x, 0, pads, net);
    c.id = static_cast<std::int32_t>(parts.size());
    c.refDes = label;
    c.selected = selected;
    c.group = group;
    parts.push_back(c);
  };
  part("R1", 0, 2, 0, true, 0);
  part("R2", 40, 2, 0, true, 0);
  part("R9", 80, 2, -1, false, -1);
  parts.back().alive = false;
  part("C1", 120, 2, 1, false, -1);
  part("R5", 160, 0, -1, false, -1);  // no pads, no graphics: blocks no number
  part("R4", 200, 2, 1, true, -1);
  Board b = testing::MakeBoard(2, parts, {PadChain(0, 1, 1, 1, {P(0, 0), P(20, 10), P(40, 0)})});
  b.BoardNets[0].name = "N1";
  b.BoardNets[0].selected = true;
  TNet other;
  other.alive = true;
  other.selected = true;
  other.number = 1;
  other.name = "Сеть 1";
  other.chains = {PadChain(5, 1, 3, 1, {P(200, 0), P(160, 20), P(120, 0)})};
  b.BoardNets.push_back(other);
  TNet taken;
  taken.alive = true;
  taken.number = 2;
  taken.name = "Сеть 2";
  b.BoardNets.push_back(taken);
  b.BoardGroups.resize(1);
  b.BoardGroups[0].alive = true;
  b.BoardGroups[0].id = 0;
  return b;
}

TEST(BoardMergeRun, GivesTheBoardOfOneMergeAfterAnother) {
  const Board start = Fixture();
  TBoard clipboard;
  CopySelectionToBoard(clipboard, start);
  ASSERT_EQ(clipboard.components.size(), 3u);
  const MergeContext ctx;
  const std::vector<common::TDPoint> offsets = {{0, 30}, {0, 60}, {250, 0}, {250, 30}, {250, 60}};

  Board oneByOne = start;
  for (const common::TDPoint& d : offsets) {
    TBoard copy = clipboard;
    MergeBoard(oneByOne, copy, false, d.x, d.y, ctx);
  }
  Board run = start;
  {
    BoardMergeRun merges(run, ctx);
    for (const common::TDPoint& d : offsets) {
      TBoard copy = clipboard;
      merges.Merge(copy, false, d.x, d.y);
    }
  }

  EXPECT_EQ(run.BoardComponents, oneByOne.BoardComponents);
  EXPECT_EQ(run.BoardNets, oneByOne.BoardNets);
  EXPECT_EQ(run.BoardGroups, oneByOne.BoardGroups);
  EXPECT_EQ(run.BoardConnections, oneByOne.BoardConnections);
  EXPECT_EQ(testing::BoardBytes(run), testing::BoardBytes(oneByOne));
  // What both made: the dead slot taken first, the placeholder's label given, the names free.
  std::vector<std::string> labels, names;  // the placeholder's label may come twice
  for (const TComponent& c : run.BoardComponents)
    if (c.alive) labels.push_back(c.refDes);
  for (const TNet& n : run.BoardNets)
    if (n.alive) names.push_back(n.name);
  EXPECT_EQ(run.BoardComponents[2].refDes, "R3");
  EXPECT_EQ(labels.size(), 5u + 3u * offsets.size());
  EXPECT_EQ(names.size(), 3u + 2u * offsets.size());
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

}  // namespace
}  // namespace layout
