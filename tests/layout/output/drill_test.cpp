#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/filebuffer.h"
#include "layout/output/drill.h"
#include "platform/recording_canvas.h"
#include "tests/layout/output/gerber_fixture.h"
#include "tests/layout/output/output_golden.h"
#include "tests/support/temp_folder.h"

namespace layout {
namespace {

using testing::P;
using testing::Pad;


// A component at (x, y) with one through pad of the hole (and one surface pad), and a mounting
// hole of diameter 4 beside it.
TComponent HoleComponent(double x, double y, double hole) {
  TComponent c;
  c.alive = true;
  c.x = x;
  c.y = y;
  c.pads.resize(4);
  c.pads[1] = Pad(1, 0, 0, common::psEllipse, 6, 6, hole);
  c.pads[2] = Pad(2, 10, 0, common::psRectangle, 4, 4, 0, true);
  c.holes.resize(3);
  c.holes[1] = {true, false, 8, 4, 0, 20};
  return c;
}

// Two components, a via between the two layers of the board and a blind via between layers 1
// and 2 when the board has four.
Board HoleBoard(int layers) {
  Board b = testing::MakeBoard(layers, {HoleComponent(0, 0, 3), HoleComponent(60, 0, 3.005)}, {});
  TTracePoint via = P(30, 30, 0, 1);  // hole 1, marked through on its own point
  via.viaDiameter = 5;
  via.viaRing = 2;
  via.through = true;
  TTracePoint after = P(40, 30, 1);
  TTracePoint blind = P(40, 40, 1, 1);  // hole 2, between layers 1 and 2 (0 on two layers)
  blind.viaDiameter = 4;
  blind.viaRing = 1;
  b.BoardNets[0].chains.push_back(
      testing::PadChain(0, 1, 1, 1, {P(0, 0, 0), via, after, blind, P(50, 30, 2 % layers)}));
  return b;
}

struct CollectCase {
  const char* name;
  TDrillOptions options;
  int layers;
  int pads, mounts, vias, blind;
};

TEST(CollectDrillUnits, SourcesAndKinds) {
  TDrillOptions padsOnly;
  padsOnly.CB_Vias = padsOnly.CB_MtHoles = false;
  TDrillOptions noPads;
  noPads.CB_Pads = false;
  const CollectCase cases[] = {
      {"all, two layers: every via passes both", {}, 2, 2, 2, 2, 0},
      {"pads only: surface pads give no hole", padsOnly, 2, 2, 0, 0, 0},
      {"no pads", noPads, 2, 0, 2, 2, 0},
      {"four layers: one through, one blind via", {}, 4, 2, 2, 1, 1},
  };
  for (const CollectCase& c : cases) {
    SCOPED_TRACE(c.name);
    TDrillExport d;
    CollectDrillUnits(d, HoleBoard(c.layers), c.options);
    int pads = 0, mounts = 0, vias = 0, blind = 0;
    for (const THUnit& h : d.DrillUnits) {
      ASSERT_EQ(h.layers.size(), static_cast<std::size_t>(c.layers));
      if (!h.plated) ++mounts;
      else if (h.diameter == 3 || h.diameter == 3.005) ++pads;
      else if (h.through) ++vias;
      else ++blind;
      if (h.through) {
        EXPECT_EQ(h.layers, std::vector<std::uint8_t>(h.layers.size(), 1));
      }
    }
    EXPECT_EQ(pads, c.pads);
    EXPECT_EQ(mounts, c.mounts);
    EXPECT_EQ(vias, c.vias);
    EXPECT_EQ(blind, c.blind);
  }
}

TEST(DrillFilter, HoleTypesAndBlindViaLayers) {
  TDrillExport d;
  CollectDrillUnits(d, HoleBoard(4), {});
  auto count = [&](const TDrillOptions& o) {
    int n = 0;
    for (const THUnit& h : d.DrillUnits) n += DrillUnitTaken(h, o) ? 1 : 0;
    return n;
  };
  TDrillOptions o;
  EXPECT_EQ(count(o), 5);  // nothing selected: the blind via stays out
  o.SelectedLayers = {false, true, false, false};
  EXPECT_EQ(count(o), 5);
  o.SelectedLayers = {false, true, true, false};
  EXPECT_EQ(count(o), 6);
  o.RG_HoleTypes = 1;  // plated: pads and vias
  EXPECT_EQ(count(o), 4);
  o.RG_HoleTypes = 2;  // not plated: mounting holes
  EXPECT_EQ(count(o), 2);
}

// The drill program and the drill drawing of the Gerber export settle a via's layers by one rule:
// a via between two layers the board does not have is drilled through in both, a blind via
// between inner layers stays blind in both, and a via that passes a layer between its two is
// through in both, marked or not (the board's drawing marks it so).
TEST(DrillHoles, ViaLayersSettledAlikeForProgramAndDrawing) {
  struct Case {
    const char* name;
    int layerA, layerB;
    bool through;
    std::vector<std::uint8_t> layers;
  };
  const Case cases[] = {
      {"meets no layer of the board", 5, 6, true, {1, 1, 1, 1}},
      {"one layer inside, one outside", 3, 4, false, {0, 0, 0, 1}},
      {"inner layers", 1, 2, false, {0, 1, 1, 0}},
      {"top to bottom, not marked through", 0, 3, true, {1, 1, 1, 1}},
      {"passes one inner layer", 1, 3, true, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b = testing::MakeBoard(4, {}, {});
    TTracePoint via = P(10, 0, c.layerA);
    via.viaDiameter = 5;
    via.viaRing = 1;
    TNLine chain;
    chain.points = {P(0, 0, c.layerA), via, P(20, 0, c.layerB)};
    b.BoardNets[0].chains.push_back(chain);
    TDrillExport d;
    CollectDrillUnits(d, b, {});
    TGerberExport g;
    TGerberOptions go;
    CollectDrillHoles(g, b, go);
    ASSERT_EQ(d.DrillUnits.size(), 1u);
    ASSERT_EQ(g.DrillHoles.size(), 1u);
    EXPECT_EQ(d.DrillUnits[0].through != 0, c.through);
    EXPECT_EQ(g.DrillHoles[0].through != 0, c.through);
    EXPECT_EQ(d.DrillUnits[0].layers, c.layers);
    EXPECT_EQ(g.DrillHoles[0].layers, c.layers);
  }
}

TEST(DrillTools, GroupedWithinTheToleranceAndAHoleNearTwoToolsInBothGroups) {
  TDrillExport d;
  for (double dia : {3.0, 3.005, 3.012, 2.0, 3.008})
    d.DrillUnits.push_back({0, dia * 10, dia, 1, 1, {1}});
  CollectDrillTools(d);
  ASSERT_EQ(d.DrillTools.size(), 3u);  // 3.0 (with 3.005, 3.008), 3.012, 2.0
  EXPECT_EQ(d.DrillTools[1].diameter, 3.012);
  AutoNumberTools(d);
  OrderDrillUnits(d);
  // 3.005 and 3.008 lie within the tolerance of two tools: each is in the group of both, the
  // second group in nearest-neighbour order from its first hole, 3.005. The writer keeps a tool
  // while the holes lie within its tolerance, so both are drilled twice by the first tool.
  ASSERT_EQ(d.DrillUnits.size(), 7u);
  std::vector<double> order;
  for (const THUnit& h : d.DrillUnits) order.push_back(h.diameter);
  EXPECT_EQ(order, (std::vector<double>{3.0, 3.005, 3.008, 3.005, 3.008, 3.012, 2.0}));
  Board empty = testing::MakeBoard(1, {}, {});
  TDrillOptions o;
  o.RG_Metric = 1;
  const std::string text = DrillFileText(d, empty, o);
  std::size_t tools = 0, holes = 0;
  for (const std::string& l : testing::CrLfLines(text)) {
    tools += (l == "T01" || l == "T02" || l == "T03");
    holes += !l.empty() && (l[0] == 'X' || l[0] == 'Y');
  }
  EXPECT_EQ(tools, 3u);
  EXPECT_EQ(holes, 7u);
}

TEST(DrillTools, NumbersStayUnique) {
  TDrillExport d;
  d.DrillTools = {{3, -1}, {2, -1}, {4, -1}};
  AutoNumberTools(d);
  EXPECT_EQ(d.DrillTools[2].number, 3);
  EXPECT_FALSE(SetToolNumber(d, 0, 2));  // tool 2 has it
  EXPECT_EQ(d.DrillTools[0].number, 1);
  EXPECT_TRUE(SetToolNumber(d, 0, 12));
  EXPECT_TRUE(SetToolNumber(d, 1, 0));  // raised to 1
  EXPECT_EQ(d.DrillTools[1].number, 1);
  EXPECT_EQ(ToolCode(1), "T01");
  EXPECT_EQ(ToolCode(12), "T12");
  EXPECT_EQ(ToolCode(0), "");
  // The writer refuses a list that would drill two diameters with one bit, or a tool it
  // cannot name.
  Board empty = testing::MakeBoard(1, {}, {});
  d.DrillTools[2].number = 12;
  EXPECT_THROW(DrillFileText(d, empty, {}), DrillWriteError);
  d.DrillTools[2].number = -1;
  EXPECT_THROW(DrillFileText(d, empty, {}), DrillWriteError);
}

TEST(DrillTools, OrderIsNearestNeighbourWithinATool) {
  TDrillExport d;
  for (double x : {0.0, 50.0, 10.0, 40.0, 20.0}) d.DrillUnits.push_back({x, 0, 3, 1, 1, {1}});
  d.DrillUnits.push_back({5, 0, 2, 1, 1, {1}});
  CollectDrillTools(d);
  OrderDrillUnits(d);
  std::vector<double> xs;
  for (const THUnit& h : d.DrillUnits) xs.push_back(h.x);
  EXPECT_EQ(xs, (std::vector<double>{0, 10, 20, 40, 50, 5}));
}

TEST(DrillTools, GridRows) {
  TDrillExport d;
  auto msg = [](int n) { return "m" + std::to_string(n); };
  auto rows = ToolGridRows(d, 3.0, "mm", ',', msg);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], std::make_pair(std::string("m28"), std::string("m77")));
  EXPECT_EQ(rows[1], std::make_pair(std::string(), std::string()));
  d.DrillTools = {{2.4, 3}, {3, -1}};
  rows = ToolGridRows(d, 3.0, "mm", ',', msg);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].first, "m30 0,8 mm");
  EXPECT_EQ(rows[1].second, "T03");
  EXPECT_EQ(rows[2].second, "");
}

// One hole board: a 3 mm square of extents with the holes where the cases put them.
struct WriterFixture {
  Board board = testing::MakeBoard(2, {}, {});
  TDrillExport d;
  TDrillOptions o;
  WriterFixture() {
    board.BoardOutline.present = true;
    board.BoardOutline.vertices = {{0, 0}, {300, 0}, {300, 300}, {0, 300}};
    o.OriginX = o.OriginY = 0;
    o.RG_Metric = 1;
  }
  std::vector<std::string> Write(const std::vector<THUnit>& holes) {
    d.DrillUnits = holes;
    CollectDrillTools(d);
    AutoNumberTools(d);
    OrderDrillUnits(d);
    return testing::CrLfLines(DrillFileText(d, board, o));
  }
};

TEST(DrillWriter, MillimetreHeaderToolsAndCoordinates) {
  WriterFixture f;
  // 12.34 mm from the left, 5 mm and 7.5 mm up from the bottom edge (y = 300).
  const auto lines = f.Write({{37.02, 285, 3, 1, 1, {1, 1}}, {37.02, 277.5, 3, 1, 1, {1, 1}},
                              {37.02, 277.5, 3, 1, 1, {1, 1}}, {60, 277.5, 3, 1, 1, {1, 1}},
                              {0, 0, 2.4, 1, 1, {1, 1}}});
  const std::vector<std::string> want = {
      "M48", "METRIC,0000.00", "T01C1.0", "T02C0.8", "%", "T01", "X+001234Y+000500", "Y+000750",
      "", "X+002000", "T02", "X+000000Y+010000", "T00", "M30"};
  EXPECT_EQ(lines, want);
}

TEST(DrillWriter, InchToolsMirrorAndEmptyBoard) {
  WriterFixture f;
  f.o.RG_Metric = 0;
  f.o.CB_Mirror = true;
  auto lines = f.Write({{300, 300, 2.4, 1, 1, {1, 1}}, {0, 300, 2.4, 1, 1, {1, 1}}});
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[1], "INCH");
  EXPECT_EQ(lines[2], "T01C0.0315");
  EXPECT_EQ(lines[5], "X+000000Y+000000");  // the rightmost hole is at the origin
  EXPECT_EQ(lines[6], "X+039370");
  WriterFixture empty;
  empty.board.BoardOutline.present = false;
  EXPECT_EQ(empty.Write({}), (std::vector<std::string>{"M48", "METRIC,0000.00", "%", "T00", "M30"}));
}

TEST(DrillWriter, NegativeOffsetGivesASignedCoordinate) {
  WriterFixture f;
  f.o.OriginX = -30;  // a stored negative drilldx puts the holes left of the origin
  const auto lines = f.Write({{0, 300, 3, 1, 1, {1, 1}}});
  EXPECT_EQ(lines[5], "X-001000Y+000000");
}

TEST(DrillWriter, SavesThroughATemporaryFile) {
  WriterFixture f;
  f.Write({{0, 300, 3, 1, 1, {1, 1}}});
  vqtest::TempFolder scratch;
  const auto dir = scratch.Path();
  const auto file = dir / "board.drl";
  WriteDrillFile(f.d, f.board, f.o, file);
  std::ifstream in(file, std::ios::binary);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), DrillFileText(f.d, f.board, f.o));
  EXPECT_THROW(WriteDrillFile(f.d, f.board, f.o, dir / "missing" / "board.drl"), common::FileIoError);
  f.d.DrillTools[0].number = -1;
  EXPECT_THROW(WriteDrillFile(f.d, f.board, f.o, file), DrillWriteError);
  std::ifstream again(file, std::ios::binary);
  std::stringstream kept;
  kept << again.rdbuf();
  EXPECT_EQ(kept.str(), got.str());  // a refused write leaves the old file
}

TEST(DrillPreview, HolesInBlackAndTheOriginMarkInRed) {
  WriterFixture f;
  f.o.OriginX = f.o.OriginY = 30;
  f.d.DrillUnits = {{10, 10, 3, 1, 1, {1, 1}}, {20, 10, 3, 0, 1, {1, 1}}};
  f.o.RG_HoleTypes = 1;
  platform::RecordingCanvas canvas;
  TExportView v = DrillExportView(f.board, f.o, TView(&canvas, 400, 400));
  v.View.Scale = 1;
  DrawDrillPreview(f.d, f.o, v);
  const auto ellipses = canvas.CallsOf("Ellipse");
  ASSERT_EQ(ellipses.size(), 1u);  // the mounting hole is filtered out
  EXPECT_EQ(ellipses[0].brush.color, common::clBlack);
  const auto lines = canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 6u);
  for (const auto& l : lines) EXPECT_EQ(l.pen.color, common::RGB(255, 0, 0));
}

TEST(DrillGolden, FixtureBoard) {
  Board board = testing::FixtureBoard();
  TDrillExport d;
  TDrillOptions o;
  o.RG_Metric = 1;
  CollectDrillUnits(d, board, o);
  CollectDrillTools(d);
  AutoNumberTools(d);
  OrderDrillUnits(d);
  testing::ExpectGolden(DrillFileText(d, board, o), "fixture.drl");
}

}  // namespace
}  // namespace layout
