// The autoroute command on boards routed on fewer or more layers than they have, as the user gets
// there: a board file opened by the program's reader, the layer count typed into the router's
// settings window with "Использовать все доступные слои" off, the run with its check after
// routing ("Проверка на ошибки автотрассировки").
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "layout/board/boardfile.h"
#include "layout/board/connectivity.h"
#include "layout/board/container.h"
#include "layout/board/undo.h"
#include "layout/shell/file_commands.h"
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

struct PadAt {
  double x, y;
  int net;
  bool surface;
  bool bottom;
};

// A net's own trace width and clearance, and its name.
struct NetRule {
  std::string name;
  double width, clearance;
};

// Writes the board of `layers` layers with the pads and their ratsnest through the program's
// writer.
void WriteBoard(const std::filesystem::path& file, int layers, const std::vector<PadAt>& pads,
                double width = 120, double height = 80, const std::vector<NetRule>& rules = {}) {
  Board model = vqtest::RouteBoard(width, height, layers);
  int nets = 0;
  for (const PadAt& p : pads) nets = std::max(nets, p.net + 1);
  for (int n = 0; n < nets; ++n) {
    TNet& net = model.BoardNets[static_cast<std::size_t>(vqtest::AddNet(model))];
    if (static_cast<std::size_t>(n) >= rules.size()) continue;
    net.name = rules[static_cast<std::size_t>(n)].name;
    net.width = rules[static_cast<std::size_t>(n)].width;
    net.clearance = rules[static_cast<std::size_t>(n)].clearance;
  }
  for (const PadAt& p : pads) vqtest::AddPad(model, p.x, p.y, 4, 4, p.net, p.surface, p.bottom);
  TConnectivityContext connectivity;
  BuildRatsnest(model, connectivity);
  TBoard board;
  SnapshotBoard(board, model);
  WriteBoardFile(board, file, BoardFileSide{});
}

// Where a chain end on a pad finds copper of its own: a surface pad has it on its side's layer
// only. Empty when every end does.
std::string EndsOffTheirPads(const Board& board) {
  const auto last = static_cast<std::int32_t>(board.BoardLayers.size()) - 1;
  std::string off;
  for (const TNet& n : board.BoardNets) {
    if (!n.alive) continue;
    for (const TNLine& c : n.chains) {
      if (c.points.size() < 2) continue;
      for (const bool start : {true, false}) {
        if (start ? c.startJoined : c.endJoined) continue;
        const std::int32_t owner = start ? c.startOwner : c.endOwner;
        const std::int32_t pad = start ? c.startPad : c.endPad;
        const TComponent& comp = board.BoardComponents[static_cast<std::size_t>(owner)];
        const TContact& p = comp.pads[static_cast<std::size_t>(pad)];
        // A segment lies on the layer of its later point.
        const std::int32_t layer = start ? c.points[1].layer : c.points.back().layer;
        if (p.surface && layer != (comp.bottomSide ? last : 0))
          off += "net " + std::to_string(n.number) + " reaches pad " + std::to_string(owner) +
                 " on layer " + std::to_string(layer) + "; ";
      }
    }
  }
  return off;
}

std::int32_t HighestCopperLayer(const Board& board) {
  std::int32_t highest = -1;
  for (const TNet& n : board.BoardNets)
    for (const TNLine& c : n.chains)
      for (const TTracePoint& p : c.points)
        if (p.display == 0) highest = std::max(highest, p.layer);
  return highest;
}

// Routes the opened board on `laycount` layers as the user starts it; returns what the run's
// message says is left unrouted (0 when it says nothing). The messages shown go to `said` too.
int RouteOnLayers(LayoutProgram& p, int laycount, std::vector<std::string>* said = nullptr) {
  TForm28 window(p);
  window.FormShow();
  window.CheckBox4->setChecked(false);
  window.Edit2->setText(QString::number(laycount));
  window.Button1Click();
  EXPECT_EQ(p.Settings.laycount, laycount);
  std::vector<std::string> shown;
  platform::ScopedDialogHook hook([&](const platform::DialogRequest& r) {
    if (r.kind == platform::DialogRequest::Kind::Message) shown.push_back(r.text);
    return platform::DialogAnswer{platform::MsgResult::Yes, ""};
  });
  RunAutoRouteCommand(p, nullptr);
  if (said != nullptr) *said = shown;
  const std::string prefix = "Не разведено связей: ";
  for (const std::string& s : shown)
    if (s.rfind(prefix, 0) == 0) return std::stoi(s.substr(prefix.size()));
  return 0;
}

// The board opened as a program started in the board's folder opens it, with the rule check
// after the run switched on.
bool OpenAsAFreshProgram(LayoutProgram& p, const std::filesystem::path& file) {
  vqtest::PrepareRouteProgram(p, file.parent_path(), true);
  return LoadBoardFile(p, file);
}

// A board of one layer (the program makes none, but such a file opens) routed on two: no copper
// goes onto a layer the board lacks, where two crossing nets "routed" on top of each other
// would short. On its one layer the two nets cross nowhere: one goes round the other's pad.
TEST(AutoRouteLayers, AOneLayerBoardRoutedOnTwoKeepsToItsLayer) {
  vqtest::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "one.tvq";
  WriteBoard(file, 1,
             {{20, 20, 0, false, false}, {100, 60, 0, false, false},
              {20, 60, 1, false, false}, {100, 20, 1, false, false}});
  LayoutProgram p;
  ASSERT_TRUE(OpenAsAFreshProgram(p, file));
  ASSERT_EQ(p.Model.BoardLayers.size(), 1u);
  EXPECT_EQ(RouteOnLayers(p, 2), 0);
  EXPECT_EQ(p.Model.BoardLayers.size(), 1u);
  EXPECT_EQ(HighestCopperLayer(p.Model), 0);
  EXPECT_TRUE(p.DrcErrors.empty()) << p.DrcErrors.size() << " rule errors, the first of "
                                   << (p.DrcErrors.empty() ? 0.0 : p.DrcErrors[0].value);
}

// A pad on the bottom side is reached on the bottom layer, also when fewer layers are routed than
// the board has (the bottom side stays the last routing layer); where no routing layer is the
// bottom side (one layer routed, the top), its connection counts as not routed.
TEST(AutoRouteLayers, ABottomSurfacePadIsReachedOnTheBottomLayerOrCountsAsOpen) {
  struct Case {
    int boardLayers;
    int laycount;
    int left;
  };
  for (const Case c : {Case{4, 2, 0}, Case{4, 3, 0}, Case{2, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.boardLayers) + " layers routed on " + std::to_string(c.laycount));
    vqtest::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "bottom.tvq";
    // A through pad joined to a surface pad of a component on the bottom side, and a second net
    // of two top-side surface pads.
    WriteBoard(file, c.boardLayers,
               {{20, 20, 0, false, false}, {100, 60, 0, true, true},
                {20, 60, 1, true, false}, {60, 20, 1, true, false}});
    LayoutProgram p;
    ASSERT_TRUE(OpenAsAFreshProgram(p, file));
    EXPECT_EQ(RouteOnLayers(p, c.laycount), c.left);
    EXPECT_EQ(EndsOffTheirPads(p.Model), "");
    EXPECT_LT(HighestCopperLayer(p.Model), c.boardLayers);
    EXPECT_TRUE(p.DrcErrors.empty()) << p.DrcErrors.size() << " rule errors";
  }
}

// A board of nine layers, 333 mm square, whose signal traces of 0.1 mm would need a routing grid
// of more cells than the router takes: the run routes the class it can and says which class it
// left and why (its width and clearance, the cells its grid would take and those it may, its
// nets), in the display unit.
TEST(AutoRouteLayers, AClassWhoseGridIsTooLargeIsNamedWithWhy) {
  vqtest::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "large.tvq";
  WriteBoard(file, 9,
             {{100, 100, 0, false, false}, {300, 100, 0, false, false},
              {100, 200, 1, false, false}, {300, 200, 1, false, false},
              {100, 300, 2, false, false}, {300, 300, 2, false, false}},
             999, 999, {{"SIG1", 0.3, 0.3}, {"PWR", 3.0, 3.0}, {"SIG2", 0.3, 0.3}});
  LayoutProgram p;
  ASSERT_TRUE(OpenAsAFreshProgram(p, file));
  p.Settings.NM_mm = true;
  p.Settings.NM_Mil = p.Settings.NM_Inch = false;
  SetUnitFactor(p.Settings);
  std::vector<std::string> shown;
  RouteOnLayers(p, 9, &shown);
  std::string said;
  for (const std::string& s : shown)
    if (s.rfind(p.Message(kMsgClassesSkipped), 0) == 0) said = s;
  ASSERT_FALSE(said.empty()) << "nothing said of the class left unrouted";
  EXPECT_EQ(said, p.Message(kMsgClassesSkipped) + "\n0.1 / 0.1 mm, 9000000 / 8000000: SIG1, SIG2");
  // The power net's class is routed; the signal nets' are not.
  EXPECT_FALSE(p.Model.BoardNets[1].chains.empty());
  EXPECT_TRUE(p.Model.BoardNets[0].chains.empty());
}

}  // namespace
}  // namespace layout
