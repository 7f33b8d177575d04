#include "layout/import/import_schem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/board/boardfile.h"
#include "layout/board/container.h"
#include "tests/support/sample_schematic.h"

namespace layout {
namespace {

using vqtest::SchematicBuilder;

// The board file reader's hooks as the program sets them: schematics go to the import.
BoardFileHooks Opening() {
  BoardFileHooks hooks;
  hooks.importSchematic = [](TBoard& b, common::TFileBuffer& image) {
    return ImportRozararez(b, image, NetDefaults{});
  };
  return hooks;
}

// The file image through the board file reader, as opening it does.
BoardReadResult Open(const SchematicBuilder& s, TBoard& board) {
  common::TFileBuffer buf = s.Image();
  BoardFileSide side;
  return GetBoardFile(buf, board, side, Opening());
}

// The bundle loaded into a fresh model with its ties and ratsnest, as the program does after
// opening a schematic.
void Load(Board& model, TBoard& board) {
  MergeContext merge;
  LoadBoardIntoModel(model, board, merge);
  TConnectivityContext ctx;
  FinishRozararezLoad(model, board, ctx);
}

const TComponent* ByRefDes(const std::vector<TComponent>& comps, const std::string& refDes) {
  for (const TComponent& c : comps)
    if (c.alive && c.refDes == refDes) return &c;
  return nullptr;
}

TEST(RozararezImport, PartsBecomeComponentsWithTheirPatternsAndNets) {
  SchematicBuilder s;
  const auto r1 = s.Part("R1", 2, "R0805");
  const auto c1 = s.Part("C1", 2, "C0603");
  s.Net("VCC", 0, 1.5);
  s.Net("GND", 1);
  s.Pin(r1, 1, 0, "A");
  s.Pin(r1, 2, 1, "B");
  s.Pin(c1, 1, 0);
  s.Pin(c1, 2, 1);
  TBoard board;
  const BoardReadResult r = Open(s, board);
  ASSERT_EQ(r.status, BoardReadStatus::Ok) << r.detail;
  EXPECT_TRUE(r.schematic);
  EXPECT_EQ(r.version, 7);
  EXPECT_TRUE(r.import.withoutPads.empty());
  EXPECT_TRUE(r.import.unboundPins.empty());
  EXPECT_TRUE(board.layers.empty());
  EXPECT_FALSE(board.outline.present);

  ASSERT_EQ(board.components.size(), 2u);
  const TComponent& c = board.components[0];
  EXPECT_TRUE(c.alive);
  EXPECT_EQ(c.refDes, "R1");
  EXPECT_EQ(c.type, "R0805-type");
  EXPECT_EQ(c.patternName, "R0805");
  EXPECT_EQ(c.value, "v");
  EXPECT_EQ(c.x, 0.0);
  EXPECT_EQ(c.y, 20.0);
  EXPECT_EQ(c.rotation, 0);
  EXPECT_EQ(c.group, -1);
  ASSERT_EQ(c.pads.size(), 4u);
  EXPECT_EQ(c.pads[1].net, 0);
  EXPECT_EQ(c.pads[2].net, 1);
  EXPECT_EQ(c.pads[1].comment, "A");
  EXPECT_EQ(c.pads[2].comment, "B");

  ASSERT_EQ(board.nets.size(), 2u);
  EXPECT_EQ(board.nets[0].name, "VCC");
  EXPECT_EQ(board.nets[0].number, 0);
  EXPECT_EQ(board.nets[0].width, 1.5);
  EXPECT_EQ(board.nets[1].width, -1.0);  // no width in the schematic: the routing default
  EXPECT_TRUE(board.nets[0].pins.empty());
  EXPECT_TRUE(board.netTies.empty());

  // Loaded, each net's pads are chained by the ratsnest.
  Board model;
  Load(model, board);
  int connections = 0;
  for (const TConnection& k : model.BoardConnections) connections += k.alive ? 1 : 0;
  EXPECT_EQ(connections, 2);
}

// The schematic numbers its nets by slot: after a deleted net the slots have a gap, which must
// not shift the pins onto the neighbouring net.
TEST(RozararezImport, NetsAreFoundThroughTheirSlotNumbers) {
  SchematicBuilder s;
  const auto u1 = s.Part("U1", 3);
  s.Net("A", 0);
  s.Net("C", 2);  // slot 1 was deleted
  s.Net("D", 5);
  s.Pin(u1, 1, 2);
  s.Pin(u1, 2, 5);
  s.Pin(u1, 3, 0);
  TBoard board;
  ASSERT_EQ(Open(s, board).status, BoardReadStatus::Ok);
  ASSERT_EQ(board.nets.size(), 3u);
  const auto& pads = board.components[0].pads;
  EXPECT_EQ(board.nets[static_cast<std::size_t>(pads[1].net)].name, "C");
  EXPECT_EQ(board.nets[static_cast<std::size_t>(pads[2].net)].name, "D");
  EXPECT_EQ(board.nets[static_cast<std::size_t>(pads[3].net)].name, "A");

  // A pin naming a net the file does not hold (the reader refuses such a file; a snapshot can
  // still carry one) gets no net rather than another net's.
  s.schem.elements[u1].pins[0].net = 1;
  TBoard direct;
  ImportRozararez(direct, s.schem, 7, NetDefaults{});
  EXPECT_EQ(direct.components[0].pads[1].net, -1);
}

// The sections of one package carry one RefDes: from version 4 they become one component with
// the first section's pattern; older files knew no sections, so each part is its own component
// and the load gives the second a free RefDes.
TEST(RozararezImport, SectionsOfOneRefDesFromVersionFour) {
  SchematicBuilder s;
  const auto a = s.Part("U1", 8, "DIP8");
  const auto b = s.Part("U1", 14, "DIP14");
  s.Net("X", 0);
  s.Net("Y", 1);
  s.Pin(a, 1, 0);
  s.Pin(b, 7, 1);
  // A shared pad (a power pin of every section): a pin without a net, or a pin slot no longer
  // in use, takes no net away from it.
  s.Pin(b, 1, -1);
  s.Pin(b, 1, 1);
  s.schem.elements[b].pins.back().used = false;

  TBoard board;
  ASSERT_EQ(Open(s, board).status, BoardReadStatus::Ok);
  ASSERT_EQ(board.components.size(), 1u);
  const TComponent& u1 = board.components[0];
  EXPECT_EQ(u1.patternName, "DIP8");
  EXPECT_EQ(u1.pads.size(), 10u);
  EXPECT_EQ(u1.pads[1].net, 0);
  EXPECT_EQ(u1.pads[7].net, 1);  // the second section's pin, on the first section's pattern
  EXPECT_TRUE(board.netTies.empty());

  TBoard old;
  ImportRozararez(old, s.schem, 3, NetDefaults{});
  ASSERT_EQ(old.components.size(), 2u);
  Board model;
  Load(model, old);
  ASSERT_NE(ByRefDes(model.BoardComponents, "U1"), nullptr);
  ASSERT_NE(ByRefDes(model.BoardComponents, "U2"), nullptr);
  EXPECT_EQ(ByRefDes(model.BoardComponents, "U2")->patternName, "DIP14");
}

// Two pins of different nets on one pad: the pad keeps the later net and a tie joins the two,
// so that the ratsnest makes them one net.
TEST(RozararezImport, PinsOfTwoNetsOnOnePadTieTheNets) {
  SchematicBuilder s;
  const auto u1 = s.Part("U1", 2);
  const auto r1 = s.Part("R1", 2);
  for (std::int32_t slot = 0; slot <= 5; ++slot) s.Net("N" + std::to_string(slot), slot);
  s.Pin(u1, 1, 3);
  s.Pin(u1, 1, 5);
  s.Pin(u1, 2, 5);  // the same net again: no tie
  s.Pin(r1, 1, 3);
  s.Pin(r1, 2, 5);
  TBoard board;
  ASSERT_EQ(Open(s, board).status, BoardReadStatus::Ok);
  EXPECT_EQ(board.components[0].pads[1].net, 5);
  ASSERT_EQ(board.netTies.size(), 1u);
  EXPECT_EQ(board.netTies[0].net1, 3);
  EXPECT_EQ(board.netTies[0].net2, 5);

  Board model;
  Load(model, board);
  ASSERT_EQ(model.NetTies.size(), 1u);
  std::vector<std::int32_t> nets;
  for (const TComponent& c : model.BoardComponents)
    for (std::size_t k = 1; k + 1 < c.pads.size(); ++k) nets.push_back(c.pads[k].net);
  ASSERT_EQ(nets.size(), 4u);
  EXPECT_GE(nets[0], 0);
  for (std::int32_t n : nets) EXPECT_EQ(n, nets[0]);  // one net through the tie

  // The next import starts without the ties of the one before.
  SchematicBuilder plain;
  const auto q = plain.Part("Q1", 2);
  plain.Net("Z", 0);
  plain.Pin(q, 1, 0);
  TBoard second;
  ASSERT_EQ(Open(plain, second).status, BoardReadStatus::Ok);
  EXPECT_TRUE(second.netTies.empty());
  Load(model, second);
  EXPECT_TRUE(model.NetTies.empty());
}

TEST(RozararezImport, PartsWithoutPadsAndUnboundPinsAreNamed) {
  SchematicBuilder s;
  const auto d1 = s.Part("D1", 0);  // its pattern has no pads
  const auto u1 = s.Part("U1", 2);
  const auto u2 = s.Part("U2", 2);
  const auto u3 = s.Part("U3", 2);
  const auto u4 = s.Part("U4", 2);
  s.Net("N", 0);
  s.Pin(d1, 1, 0);
  s.Pin(u1, 0, 0);  // bound to no pad
  s.Pin(u2, 3, 0);  // beyond the pads
  s.Pin(u3, 0, -1);  // no net: nothing to report
  s.Pin(u4, 2, 0);
  s.schem.elements[u4].pattern.pads[2].number = 0;  // pad slot 2 holds no pad
  TBoard board;
  const BoardReadResult r = Open(s, board);
  ASSERT_EQ(r.status, BoardReadStatus::Ok);
  EXPECT_EQ(r.import.withoutPads, std::vector<std::string>{"D1"});
  EXPECT_EQ(r.import.unboundPins, (std::vector<std::string>{"U1", "U2", "U4"}));
  EXPECT_EQ(ByRefDes(board.components, "D1"), nullptr);
  EXPECT_EQ(board.components.size(), 4u);

  const auto messages =
      RozararezImportMessages(r.import, "Компоненты", "без корпусов", "без выводов");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Компоненты \"D1\" без корпусов");
  EXPECT_EQ(messages[1], "Компоненты \"U1, U2, U4\" без выводов");
  EXPECT_TRUE(RozararezImportMessages({}, "a", "b", "c").empty());
}

// A schematic the reader refuses is refused as a whole: the caller's bundle stays as it was.
TEST(RozararezImport, RefusedSchematicLeavesTheBundle) {
  SchematicBuilder s;
  const auto u1 = s.Part("U1", 2);
  s.Net("N", 0);
  s.Pin(u1, 1, 0);
  const common::TFileBuffer good = s.Image();

  TBoard before;
  before.components.resize(1);
  before.components[0].alive = true;
  before.components[0].refDes = "KEEP";
  for (const std::size_t cut : {good.bytes.size() / 2, good.bytes.size() - 1, std::size_t{14}}) {
    common::TFileBuffer buf;
    buf.bytes.assign(good.bytes.begin(),
                     good.bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    TBoard board = before;
    BoardFileSide side;
    const BoardReadResult r = GetBoardFile(buf, board, side, Opening());
    EXPECT_EQ(r.status, BoardReadStatus::Damaged) << cut;
    ASSERT_EQ(board.components.size(), 1u);
    EXPECT_EQ(board.components[0].refDes, "KEEP");
  }
}

}  // namespace
}  // namespace layout
