#include "layout/board/groups.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "layout/board/layers.h"
#include "layout/board/model_ops.h"
#include "platform/recording_canvas.h"
#include "tests/layout/board/net_builders.h"

namespace layout {
namespace {

using namespace layout::testing;
using platform::RecordingCanvas;

TComponent Body(double x, double y, double w, double h, std::int32_t group) {
  TComponent c = MakeComponent(x, y, 1, -1);
  c.bodyWidth = w;
  c.bodyHeight = h;
  c.group = group;
  return c;
}

// A board whose group slots 0 .. count - 1 are live.
Board WithGroups(int count) {
  Board b = MakeBoard(2, {}, {});
  b.BoardNets.clear();
  for (int i = 0; i < count; ++i) NewGroup(b);
  return b;
}

// Scale 1 around the world origin: world (x, y) lands on pixel (500 + x, 500 + y).
struct Drawing {
  RecordingCanvas canvas{1000, 1000};
  TView view{&canvas, 1000, 1000};
};

TEST(DrawGroupFrame, OneComponentIsFramedFiveBeyondItsBody) {
  Board b = WithGroups(1);
  b.BoardComponents = {Body(0, 0, 10, 10, 0)};
  Drawing d;
  DrawGroupFrame(b, b.BoardGroups[0], d.view);
  EXPECT_EQ(b.BoardGroups[0].centreX, 0.0);
  EXPECT_EQ(b.BoardGroups[0].centreY, 0.0);
  const auto lines = d.canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 2u + 8u);  // the X and two legs per corner
  EXPECT_EQ(lines[0].args, (std::vector<int>{497, 497, 503, 503}));
  EXPECT_EQ(lines[1].args, (std::vector<int>{497, 503, 503, 497}));
  // The corner (-10, -10): up from (-10, -5) to it, then along to (-5, -10).
  EXPECT_EQ(lines[2].args, (std::vector<int>{490, 495, 490, 490}));
  EXPECT_EQ(lines[3].args, (std::vector<int>{490, 490, 495, 490}));
  int minX = 1000, maxX = 0;
  for (const auto& l : lines) {
    minX = std::min({minX, l.args[0], l.args[2]});
    maxX = std::max({maxX, l.args[0], l.args[2]});
  }
  EXPECT_EQ(minX, 490);
  EXPECT_EQ(maxX, 510);
}

TEST(DrawGroupFrame, EveryKindOfMemberWidensTheBox) {
  Board b = WithGroups(1);
  b.BoardComponents = {Body(0, 0, 10, 10, 0)};
  TNLine chain = PadChain(0, 1, 0, 1, {P(0, 0), P(40, 0)});
  b.BoardNets.push_back(MakeBoard(2, {}, {chain}).BoardNets[0]);
  b.BoardNets[0].group = 0;
  TPTable table;
  table.alive = true;
  table.group = 0;
  table.x1 = -30;
  table.y1 = 0;
  table.x2 = -20;
  table.y2 = 30;
  b.BoardTables.push_back(table);
  Drawing d;
  DrawGroupFrame(b, b.BoardGroups[0], d.view);
  // x from the table's own edge (-30) to the trace point grown (45); y from -10 to 30.
  EXPECT_EQ(b.BoardGroups[0].centreX, 7.5);
  EXPECT_EQ(b.BoardGroups[0].centreY, 10.0);
}

TEST(DrawGroupFrame, GroupWithoutLiveMembersIsClearedInsteadOfDrawn) {
  Board b = WithGroups(1);
  b.BoardComponents = {Body(0, 0, 10, 10, 0), Body(20, 0, 10, 10, 0)};
  b.BoardComponents[0].alive = b.BoardComponents[1].alive = false;
  Drawing d;
  DrawGroupFrame(b, b.BoardGroups[0], d.view);
  EXPECT_FALSE(b.BoardGroups[0].alive);
  EXPECT_EQ(b.BoardGroups[0].id, -1);
  EXPECT_TRUE(d.canvas.calls.empty());
}

TEST(RotateGroup, EachGroupTurnsOncePerCommand) {
  Board b = WithGroups(2);
  b.BoardComponents = {Body(10, 0, 4, 4, 0), Body(0, 20, 4, 4, 1)};
  b.BoardGroups[1].centreY = 10.0;
  // One command visiting group 0 twice.
  RotateGroup(b, b.BoardGroups[0]);
  RotateGroup(b, b.BoardGroups[1]);
  RotateGroup(b, b.BoardGroups[0]);
  EXPECT_EQ(b.BoardComponents[0].x, 0.0);
  EXPECT_EQ(b.BoardComponents[0].y, -10.0);
  EXPECT_EQ(b.BoardComponents[1].x, 10.0);
  EXPECT_EQ(b.BoardComponents[1].y, 10.0);
  // The next command starts with cleared marks.
  for (TGroup& g : b.BoardGroups) g.visited = false;
  RotateGroup(b, b.BoardGroups[0]);
  EXPECT_EQ(b.BoardComponents[0].x, -10.0);
  EXPECT_EQ(b.BoardComponents[0].y, 0.0);
}

TEST(RotateGroup, TurnsTracesWithTheirModesAndOnlySelectedShapesTablesAndPours) {
  Board b = WithGroups(1);
  b.BoardComponents = {Body(10, 0, 4, 4, 0)};
  b.BoardComponents[0].rotation = 1;
  TNLine chain = PadChain(0, 1, 0, 1,
                          {P(0, 0, 0, 1, 0), P(10, 0, 0, 1, 1), P(10, 10, 0, 1, 2),
                           P(20, 20, 0, 1, 3), P(30, 10, 0, 1, 4)});
  b.BoardNets.push_back(MakeBoard(2, {}, {chain}).BoardNets[0]);
  b.BoardNets[0].group = 0;
  TPShape text;
  text.alive = true;
  text.selected = true;
  text.group = 0;
  text.type = stText;
  text.rotation = 3;
  text.points = {{10, 0}, {20, 0}};
  TPShape left = text;
  left.selected = false;
  b.BoardShapes = {text, left};
  TPTable table;
  table.alive = table.selected = true;
  table.group = 0;
  table.x2 = 10;
  b.BoardTables.push_back(table);
  TPlane pour;
  pour.alive = pour.selected = true;
  pour.group = 0;
  pour.poured = true;
  pour.outline = {{10, 0}};
  pour.lines.resize(3);
  b.BoardPlanes.push_back(pour);

  RotateGroup(b, b.BoardGroups[0]);

  EXPECT_EQ(b.BoardComponents[0].rotation, 1);  // the rotate command turns the body itself
  const auto& pts = b.BoardNets[0].chains[0].points;
  EXPECT_EQ(pts[1].x, 0.0);
  EXPECT_EQ(pts[1].y, -10.0);
  const int modes[] = {0, 2, 1, 4, 3};
  for (std::size_t i = 0; i < pts.size(); ++i) EXPECT_EQ(pts[i].mode, modes[i]);
  EXPECT_EQ(b.BoardShapes[0].rotation, 0);
  EXPECT_EQ(b.BoardShapes[0].points[0].x, 0.0);
  EXPECT_EQ(b.BoardShapes[0].points[0].y + b.BoardShapes[0].points[1].y, -30.0);
  EXPECT_EQ(b.BoardShapes[1].points[0].x, 10.0);  // not selected: stays
  EXPECT_EQ(b.BoardTables[0].y2, -10.0);
  EXPECT_EQ(b.BoardPlanes[0].outline[0].y, -10.0);
  EXPECT_FALSE(b.BoardPlanes[0].poured);
  EXPECT_TRUE(b.BoardPlanes[0].lines.empty());
}

// A trace turned with its group is drawn as the quarter turn of what was drawn before: a segment
// near 45 degrees snaps its start along the other axis once turned, which the exchanged modes 1
// and 2 say. (The other modes snap along y whichever way the segment lies.) Segments near each
// diagonal and near the axes.
TEST(RotateGroup, ATurnedTraceIsDrawnAsTheTurnOfItsDrawing) {
  const auto drawn = [](const Board& b) {
    Drawing d;
    TNetDrawOptions o;
    DrawLayerCopper(b, b.BoardLayers[0], d.view, o);
    return d.canvas.CallsOf("Line").at(0).args;
  };
  const std::pair<double, double> ends[] = {{10, 11}, {11, 10}, {10, 9},  {-10, 11}, {10, -12},
                                            {-11, -10}, {-9, 10}, {7, 30}, {30, 7},   {20, 0}};
  for (const int mode : {1, 2}) {
    for (const auto& [dx, dy] : ends) {
      SCOPED_TRACE(::testing::Message() << "mode " << mode << " to (" << dx << ", " << dy << ")");
      Board b = WithGroups(1);
      b.BoardNets.push_back(
          MakeBoard(2, {}, {PadChain(-1, -1, -1, -1, {P(0, 0, 0, 1, mode), P(dx, dy, 0, 1, 0)})})
              .BoardNets[0]);
      b.BoardNets[0].group = 0;
      const std::vector<int> before = drawn(b);
      RotateGroup(b, b.BoardGroups[0]);
      const std::vector<int> after = drawn(b);
      // Pixel (500 + x, 500 + y) of world (x, y); the turn about the origin.
      const auto turnX = [](int x, int y) { (void)x; return 500 + (y - 500); };
      const auto turnY = [](int x, int y) { (void)y; return 500 - (x - 500); };
      const std::vector<int> turned = {turnX(before[0], before[1]), turnY(before[0], before[1]),
                                       turnX(before[2], before[3]), turnY(before[2], before[3])};
      EXPECT_EQ(after, turned);
    }
  }
}

TEST(SelectGroup, CopiesTheFlagToLiveMembersOnly) {
  Board b = WithGroups(2);
  b.BoardComponents = {Body(0, 0, 4, 4, 0), Body(10, 0, 4, 4, 1), Body(20, 0, 4, 4, 0)};
  b.BoardComponents[2].alive = false;
  TPShape s;
  s.alive = true;
  s.group = 0;
  b.BoardShapes.push_back(s);
  b.BoardGroups[0].selected = true;
  SelectGroup(b, b.BoardGroups[0]);
  EXPECT_TRUE(b.BoardComponents[0].selected);
  EXPECT_FALSE(b.BoardComponents[1].selected);
  EXPECT_FALSE(b.BoardComponents[2].selected);
  EXPECT_TRUE(b.BoardShapes[0].selected);
}

TEST(Groups, AFreeRecordNamesNoMembers) {
  // Its id -1 is also the group field of every object outside all groups.
  Board b = WithGroups(1);
  b.BoardComponents = {Body(10, 0, 4, 4, -1)};
  TGroup cleared;
  InitGroup(cleared);
  cleared.selected = true;
  SelectGroup(b, cleared);
  RotateGroup(b, cleared);
  Drawing d;
  DrawGroupFrame(b, cleared, d.view);
  EXPECT_FALSE(b.BoardComponents[0].selected);
  EXPECT_EQ(b.BoardComponents[0].x, 10.0);
  EXPECT_TRUE(d.canvas.calls.empty());
}

}  // namespace
}  // namespace layout
