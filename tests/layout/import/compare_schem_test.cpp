#include "layout/import/compare_schem.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "layout/board/container.h"
#include "layout/import/import_schem.h"
#include "tests/support/sample_schematic.h"

namespace layout {
namespace {

TBoard Imported(const vqtest::SchematicBuilder& s) {
  common::TFileBuffer buf = s.Image();
  TBoard board;
  ImportRozararez(board, buf, NetDefaults{});
  return board;
}

// The board made from the design, as opening the schematic makes it.
Board BoardOf(const vqtest::SchematicBuilder& s) {
  TBoard imported = Imported(s);
  Board model;
  LoadBoardIntoModel(model, imported, MergeContext{});
  TConnectivityContext ctx;
  FinishRozararezLoad(model, imported, ctx);
  return model;
}

TComponent& Live(Board& b, const std::string& refDes) {
  for (TComponent& c : b.BoardComponents)
    if (c.alive && c.refDes == refDes) return c;
  throw std::runtime_error("no " + refDes);
}

std::int32_t LiveNet(const Board& b, const std::string& name) {
  for (std::size_t i = 0; i < b.BoardNets.size(); ++i)
    if (b.BoardNets[i].alive && b.BoardNets[i].name == name) return static_cast<std::int32_t>(i);
  return -1;
}

TEST(RozararezCompare, DifferencesOfTheBoardAgainstItsSchematic) {
  struct Expected {
    std::int32_t kind;
    std::string compared;  // RefDes or net name in the converted schematic
    std::string board;     // live RefDes or net name; empty: none
  };
  struct Case {
    const char* what;
    std::function<void(Board&)> edit;
    std::vector<Expected> expected;
  };
  const std::vector<Case> cases = {
      {"unchanged", [](Board&) {}, {}},
      {"RefDes in another letter case is missing",
       [](Board& b) { Live(b, "U1").refDes = "u1"; },
       {{rdMissingComponent, "U1", ""}}},
      {"one pad more: reported once, its pins not compared",
       [](Board& b) {
         auto& pads = Live(b, "R1").pads;
         pads.insert(pads.end() - 1, pads[2]);
         pads[3].number = 3;
         pads[3].net = LiveNet(b, "N3");
       },
       {{rdPadCount, "R1", "R1"}}},
      {"component deleted on the board",
       [](Board& b) { Live(b, "R2").alive = false; },
       {{rdMissingComponent, "R2", ""}}},
      {"two schematic nets in one board net",
       [](Board& b) {
         const std::int32_t n2 = LiveNet(b, "N2");
         Live(b, "U1").pads[3].net = n2;
         Live(b, "R2").pads[1].net = n2;
       },
       {{rdJoinedNets, "N2", "N2"}}},
      {"a pin without a net in the board net of schematic net N1",
       [](Board& b) { Live(b, "R2").pads[2].net = LiveNet(b, "N1"); },
       {{rdPins, "N1", "N1"}}},
      {"several pins of one net left without a net: one entry",
       [](Board& b) {
         Live(b, "U1").pads[1].net = -1;
         Live(b, "R1").pads[1].net = -1;
       },
       {{rdPins, "N1", ""}}},
      {"a pad on a dead net counts as none",
       [](Board& b) {
         const std::int32_t n1 = LiveNet(b, "N1");
         b.BoardNets[static_cast<std::size_t>(n1)].alive = false;
       },
       {{rdPins, "N1", ""}}},
  };

  const vqtest::SchematicBuilder design = vqtest::SmallDesign();
  const TBoard converted = ConvertRozararezBoard(Imported(design), NetDefaults{});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board live = BoardOf(design);
    c.edit(live);
    TBoard compared = converted;
    const auto diffs = RozararezDifferences(live, compared);
    ASSERT_EQ(diffs.size(), c.expected.size());
    for (std::size_t i = 0; i < diffs.size(); ++i) {
      const TRozararezDifference& d = diffs[i];
      const Expected& e = c.expected[i];
      EXPECT_EQ(d.kind, e.kind);
      const bool component = d.kind <= rdPadCount;
      ASSERT_GE(d.compared, 0);
      const auto at = static_cast<std::size_t>(d.compared);
      EXPECT_EQ(component ? compared.components.at(at).refDes : compared.nets.at(at).name,
                e.compared);
      if (e.board.empty()) {
        EXPECT_EQ(d.board, -1);
      } else if (component) {
        EXPECT_EQ(live.BoardComponents.at(static_cast<std::size_t>(d.board)).refDes, e.board);
      } else {
        EXPECT_EQ(d.board, LiveNet(live, e.board));
      }
    }
  }
}

// Pins by part label and pad number.
using PinKey = std::pair<std::string, std::int32_t>;
using PinSets = std::map<PinKey, std::set<PinKey>>;

// Every pin of the design with the pins it shares a net with (itself included), read from the
// schematic as written: a pin in no net shares one with nobody.
PinSets PinPartition(const vqtest::SchematicBuilder& s) {
  std::map<std::int32_t, std::set<PinKey>> byNet;
  PinSets sets;
  for (const auto& e : s.schem.elements)
    for (const auto& pin : e.pins) {
      const PinKey key{e.label, pin.padIndex};
      sets[key] = {key};
      if (pin.net >= 0) byNet[pin.net].insert(key);
    }
  for (const auto& e : s.schem.elements)
    for (const auto& pin : e.pins)
      if (pin.net >= 0) sets[{e.label, pin.padIndex}] = byNet[pin.net];
  return sets;
}

// The pins a difference shows: those of its schematic net and of its board net.
std::set<PinKey> PinsShown(const TRozararezDifference& d, const TBoard& compared,
                           const Board& live) {
  std::set<PinKey> shown;
  const auto collect = [&shown](const std::vector<TComponent>& comps, std::int32_t net) {
    if (net < 0) return;
    for (const TComponent& c : comps) {
      if (!c.alive) continue;
      for (std::size_t k = 1; k + 1 < c.pads.size(); ++k)
        if (common::IsLivePad(c.pads, k) && c.pads[k].net == net)
          shown.insert({c.refDes, static_cast<std::int32_t>(k)});
    }
  };
  collect(compared.components, d.compared);
  collect(live.BoardComponents, d.board);
  return shown;
}

// The board is made from one schematic and compared with another that moved a few pins to
// other nets or out of any: every pin whose fellows differ between the two is shown by some
// difference, and every difference shows such a pin. Nets split, dissolved, joined and moved
// come out of the sweep, the case of a net left with one pin among them.
TEST(RozararezCompare, EveryPinWhoseNetDiffersIsShown) {
  const auto design = [](std::mt19937& rng, int nets) {
    vqtest::SchematicBuilder s;
    for (int n = 0; n < nets; ++n) s.Net("N" + std::to_string(n), 3 * n);
    for (int p = 0; p < 6; ++p) {
      const int pads = 2 + static_cast<int>(rng() % 3);
      const auto part = s.Part("P" + std::to_string(p), pads);
      for (int k = 1; k <= pads; ++k) {
        const int n = static_cast<int>(rng() % static_cast<unsigned>(nets + 2)) - 2;
        s.Pin(part, k, n < 0 ? -1 : 3 * n);
      }
    }
    return s;
  };
  // The fault as it was met: a pin leaves a two-pin net, which the schematic then drops.
  vqtest::SchematicBuilder pair;
  pair.Net("D1", 0);
  pair.Net("GND", 1);
  const auto dd1 = pair.Part("DD1", 7);
  const auto x2 = pair.Part("X2", 2);
  pair.Pin(dd1, 6, 0);
  pair.Pin(x2, 2, 0);
  pair.Pin(dd1, 1, 1);
  pair.Pin(x2, 1, 1);
  pair.Pin(dd1, 7, -1);
  vqtest::SchematicBuilder pairChanged = pair;
  pairChanged.schem.elements[x2].pins[0].net = -1;   // X2.2 leaves D1
  pairChanged.schem.elements[dd1].pins[2].net = 1;   // DD1.7 joins GND

  std::vector<std::pair<vqtest::SchematicBuilder, vqtest::SchematicBuilder>> cases = {
      {pair, pairChanged}};
  std::mt19937 rng(20261217);
  for (int round = 0; round < 80; ++round) {
    const int nets = 2 + static_cast<int>(rng() % 4);
    vqtest::SchematicBuilder board = design(rng, nets);
    vqtest::SchematicBuilder schematic = board;
    for (int moves = 1 + static_cast<int>(rng() % 3); moves > 0; --moves) {
      auto& part = schematic.schem.elements[rng() % schematic.schem.elements.size()];
      const int n = static_cast<int>(rng() % static_cast<unsigned>(nets + 1)) - 1;
      part.pins[rng() % part.pins.size()].net = n < 0 ? -1 : 3 * n;
    }
    cases.emplace_back(std::move(board), std::move(schematic));
  }

  int differing = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const auto& [boardDesign, schematic] = cases[i];
    const Board live = BoardOf(boardDesign);
    TBoard compared = ConvertRozararezBoard(Imported(schematic), NetDefaults{});
    const auto diffs = RozararezDifferences(live, compared);
    const PinSets onBoard = PinPartition(boardDesign);
    const PinSets onSchematic = PinPartition(schematic);
    std::set<PinKey> differs;
    for (const auto& [pin, fellows] : onBoard)
      if (onSchematic.at(pin) != fellows) differs.insert(pin);
    differing += differs.empty() ? 0 : 1;

    std::set<PinKey> shown;
    for (const TRozararezDifference& d : diffs) {
      ASSERT_TRUE(d.kind == rdPins || d.kind == rdJoinedNets) << d.kind;
      const std::set<PinKey> pins = PinsShown(d, compared, live);
      bool showsOne = false;
      for (const PinKey& p : pins) showsOne = showsOne || differs.contains(p);
      EXPECT_TRUE(showsOne) << "kind " << d.kind << " compared " << d.compared << " board "
                            << d.board;
      shown.insert(pins.begin(), pins.end());
    }
    for (const PinKey& p : differs)
      EXPECT_TRUE(shown.contains(p)) << p.first << "." << p.second << " not shown";
  }
  EXPECT_GT(differing, 55);  // the sweep must mostly make real differences
}

// The converted schematic names its nets by position, and the pin lists read it so.
TEST(RozararezCompare, ConvertedSchematicAndPinLists) {
  TBoard compared = ConvertRozararezBoard(Imported(vqtest::SmallDesign()), NetDefaults{});
  Board live = BoardOf(vqtest::SmallDesign());
  ASSERT_TRUE(RozararezDifferences(live, compared).empty());
  ASSERT_EQ(compared.nets.size(), 4u);
  for (std::size_t i = 0; i < compared.nets.size(); ++i)
    EXPECT_EQ(compared.nets[i].number, static_cast<std::int32_t>(i));
  std::int32_t n1 = -1, n3 = -1;
  for (std::size_t i = 0; i < compared.nets.size(); ++i) {
    if (compared.nets[i].name == "N1") n1 = static_cast<std::int32_t>(i);
    if (compared.nets[i].name == "N3") n3 = static_cast<std::int32_t>(i);
  }
  EXPECT_EQ(NetPinList(compared.components, n1), "(\"U1 - 1\",\"R1 - 1\")");
  EXPECT_EQ(NetPinList(compared.components, n3), "(\"U1 - 3\",\"R2 - 1\")");
  Live(live, "R2").pads[1].net = -1;
  EXPECT_EQ(NetPinList(live.BoardComponents, LiveNet(live, "N3")), "(\"U1 - 3\")");
  EXPECT_EQ(NetPinList(live.BoardComponents, 99), "()");
}

}  // namespace
}  // namespace layout
