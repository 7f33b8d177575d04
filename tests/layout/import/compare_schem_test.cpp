#include "layout/import/compare_schem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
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
