#include "layout/board/components.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/color.h"
#include "common/rounding.h"
#include "layout/board/extents.h"
#include "platform/recording_canvas.h"

namespace layout {
namespace {

using common::TComHole;
using common::TComRecord;
using common::TComShape;
using common::TContact;
using platform::CanvasCall;

TContact Pad(int number, double x, double y, double w = 1.0, double h = 1.0) {
  TContact p;
  p.number = number;
  p.x = x;
  p.y = y;
  p.width = w;
  p.height = h;
  p.hole = 0.5;
  return p;
}

// A pad list by the list rule: slot 0 empty, the given slots, a closing slot.
std::vector<TContact> PadList(std::vector<TContact> pads) {
  pads.insert(pads.begin(), TContact{});
  pads.push_back(TContact{});
  return pads;
}

TComHole Hole(double x, double y, double outer, double drill) {
  TComHole h;
  h.live = true;
  h.x = x;
  h.y = y;
  h.outerDiameter = outer;
  h.holeDiameter = drill;
  return h;
}

TComponent Component(double x, double y, int rotation, std::vector<TContact> pads) {
  TComponent c;
  c.alive = true;
  c.x = x;
  c.y = y;
  c.rotation = rotation;
  c.pads = PadList(std::move(pads));
  return c;
}

// ---------------------------------------------------------------------------------------------
// Positions

TEST(ComponentPositions, PadsAndHolesTurnWithTheComponent) {
  struct Case {
    int rotation;
    double x, y;  // expected board position of the offset (5, 2) on a component at (100, 50)
  };
  const Case cases[] = {{0, 105, 52}, {1, 102, 45}, {2, 95, 48}, {3, 98, 55}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rotation);
    TComponent c = Component(100, 50, k.rotation, {Pad(1, 5, 2)});
    c.holes = {TComHole{}, Hole(5, 2, 4, 2), TComHole{}};
    EXPECT_DOUBLE_EQ(PadX(c, 1), k.x);
    EXPECT_DOUBLE_EQ(PadY(c, 1), k.y);
    EXPECT_DOUBLE_EQ(MountHoleX(c, 1), k.x);
    EXPECT_DOUBLE_EQ(MountHoleY(c, 1), k.y);
  }
}

TEST(ComponentPositions, BottomSideMirrorsBeforeTurning) {
  TComRecord pattern;
  pattern.name = "P";
  pattern.pads = PadList({Pad(1, 5, 2)});
  pattern.holes = {TComHole{}, Hole(5, 2, 4, 2), TComHole{}};
  struct Case {
    int rotation;
    double x, y;  // the offset (-5, 2) turned, on a component at (100, 50)
  };
  const Case cases[] = {{0, 95, 52}, {1, 102, 55}, {2, 105, 48}, {3, 98, 45}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rotation);
    Board board;
    TPlaceOptions place;
    place.PlaceRotation = k.rotation;
    place.PlaceOnBottom = true;
    CreateComponentFromPattern(board, 0, 100, 50, pattern, place);
    const TComponent& c = board.BoardComponents[0];
    EXPECT_TRUE(c.bottomSide);
    EXPECT_DOUBLE_EQ(PadX(c, 1), k.x);
    EXPECT_DOUBLE_EQ(PadY(c, 1), k.y);
    EXPECT_DOUBLE_EQ(MountHoleX(c, 1), k.x);
    EXPECT_DOUBLE_EQ(MountHoleY(c, 1), k.y);
  }
}

TEST(ComponentPositions, FirstPadMeansFirstLivePad) {
  TComponent c = Component(10, 20, 0, {Pad(-1, 1, 1), Pad(2, 3, 4), Pad(3, 5, 6)});
  EXPECT_DOUBLE_EQ(PadX(c, 1), 13);  // slot 1 is empty: pad 2 stands in
  EXPECT_DOUBLE_EQ(PadY(c, 1), 24);
  EXPECT_DOUBLE_EQ(PadX(c, 3), 15);

  c.pads[2].number = -1;
  c.pads[3].number = -1;
  EXPECT_DOUBLE_EQ(PadX(c, 1), 11);  // no live pad: slot 1 itself

  EXPECT_DOUBLE_EQ(PadX(c, 9), 0.0);  // beyond the list
  EXPECT_DOUBLE_EQ(PadY(c, -1), 0.0);
  EXPECT_DOUBLE_EQ(MountHoleX(c, 1), 0.0);
  c.alive = false;
  EXPECT_DOUBLE_EQ(PadX(c, 2), 0.0);
}

TEST(ComponentPositions, PadSizesFollowTheTurnAndStayVisible) {
  TComponent c = Component(0, 0, 1, {Pad(1, 0, 0, 4, 2)});
  EXPECT_TRUE(IsPadTurned(c, 1));
  EXPECT_DOUBLE_EQ(PadSizeX(c, 1, 1.0), 2);
  EXPECT_DOUBLE_EQ(PadSizeY(c, 1, 1.0), 4);
  c.pads[1].orientation = true;  // turned twice: unturned
  EXPECT_FALSE(IsPadTurned(c, 1));
  EXPECT_DOUBLE_EQ(PadSizeX(c, 1, 1.0), 4);
  EXPECT_DOUBLE_EQ(PadSizeY(c, 1, 0.5), 4);  // 2 x 0.5 is below two pixels
  EXPECT_DOUBLE_EQ(PadSizeX(c, 0, 1.0), 0.0);
  EXPECT_DOUBLE_EQ(PadSizeX(c, 2, 1.0), 0.0);  // the closing slot
}

// ---------------------------------------------------------------------------------------------
// Creation

TComRecord Pattern(const std::string& name) {
  TComRecord p;
  p.name = name;
  p.kind = 0;
  p.bodyWidth = 20;
  p.bodyHeight = 10;
  p.padWidth = 2;
  p.padHeight = 3;
  p.flags = {true, false, true, false};
  TContact first = Pad(1, 0.5, 0);
  first.net = 7;
  p.pads = PadList({first, Pad(2, 8, 0)});
  TComShape line;
  line.kind = common::skLine;
  line.x1 = -0.5;
  line.x2 = 0.5;
  p.shapes = {TComShape{}, line, TComShape{}};
  return p;
}

// A live component with at least one pad, as NextFreeRefDes counts it.
void AddComponent(Board& board, const std::string& pattern, const std::string& refDes) {
  TComponent c = Component(0, 0, 0, {Pad(1, 0, 0)});
  c.patternName = pattern;
  c.refDes = refDes;
  c.id = static_cast<int>(board.BoardComponents.size());
  board.BoardComponents.push_back(c);
}

TEST(ComponentCreation, CopiesThePatternAndRoundsThePoint) {
  Board board;
  const TComRecord p = Pattern("DIP");
  CreateComponentFromPattern(board, 0, 10.4, -3.5, p, TPlaceOptions{});
  ASSERT_EQ(board.BoardComponents.size(), 1u);
  const TComponent& c = board.BoardComponents[0];
  EXPECT_TRUE(c.alive);
  EXPECT_DOUBLE_EQ(c.x, 10);
  EXPECT_DOUBLE_EQ(c.y, -4);  // halves to the even neighbour
  EXPECT_EQ(c.id, 0);
  EXPECT_EQ(c.group, -1);
  EXPECT_EQ(c.type, "DIP");
  EXPECT_EQ(c.patternName, "DIP");
  EXPECT_EQ(c.refDes, "U1");
  EXPECT_TRUE(c.value.empty());
  EXPECT_TRUE(c.count1Editable);
  EXPECT_FALSE(c.count2Editable);
  EXPECT_TRUE(c.spacing1Editable);
  ASSERT_EQ(c.pads.size(), 4u);
  EXPECT_EQ(c.pads[1].net, -1);
  EXPECT_DOUBLE_EQ(c.pads[2].x, 8);
  ASSERT_EQ(c.shapes.size(), 3u);
  EXPECT_EQ(c.shapes[1].kind, common::skLine);
  EXPECT_DOUBLE_EQ(c.extentX, 20);  // the line; slot 1 does not count
  EXPECT_DOUBLE_EQ(c.extentY, 1);   // pad 2
  EXPECT_DOUBLE_EQ(c.padWidth, 2);
}

TEST(ComponentCreation, RefDesContinuesTheLastComponentOfThePattern) {
  Board board;
  AddComponent(board, "DIP", "U7");
  AddComponent(board, "SOT", "Q1");
  AddComponent(board, "DIP", "D3");  // the highest slot of the pattern lends its prefix
  CreateComponentFromPattern(board, 3, 0, 0, Pattern("DIP"), TPlaceOptions{});
  EXPECT_EQ(board.BoardComponents[3].refDes, "D1");

  // A pattern without a component on the board starts from U: the first free U number.
  board.BoardComponents[0].refDes = "U1";
  CreateComponentFromPattern(board, 4, 0, 0, Pattern("NEW"), TPlaceOptions{});
  EXPECT_EQ(board.BoardComponents[4].refDes, "U2");
}

TEST(ComponentCreation, ReusedSlotStartsWithDefaultLabels) {
  Board board;
  AddComponent(board, "OLD", "R5");
  TComponent& old = board.BoardComponents[0];
  old.mainLabelContent = 3;
  old.addLabelPlacement = 7;
  old.mainLabelDx = 4;
  old.value = "10k";
  ClearComponent(old);
  CreateComponentFromPattern(board, 0, 0, 0, Pattern("DIP"), TPlaceOptions{});
  const TComponent& c = board.BoardComponents[0];
  EXPECT_EQ(c.mainLabelContent, 0);
  EXPECT_EQ(c.addLabelPlacement, 0);
  EXPECT_DOUBLE_EQ(c.mainLabelDx, 0);
  EXPECT_TRUE(c.value.empty());
}

TEST(ComponentCreation, TakesThePlacingRotationOnlyWithTheOutlineShown) {
  Board board;
  TPlaceOptions place;
  place.PlaceRotation = 1;
  CreateComponentFromPattern(board, 0, 0, 0, Pattern("DIP"), place);
  EXPECT_EQ(board.BoardComponents[0].rotation, 1);
  EXPECT_DOUBLE_EQ(board.BoardComponents[0].bodyWidth, 10);
  EXPECT_DOUBLE_EQ(board.BoardComponents[0].bodyHeight, 20);
  EXPECT_DOUBLE_EQ(board.BoardComponents[0].extentY, 20);

  place.N_PlaceComp = false;
  CreateComponentFromPattern(board, 1, 0, 0, Pattern("DIP"), place);
  EXPECT_EQ(board.BoardComponents[1].rotation, 0);
  EXPECT_DOUBLE_EQ(board.BoardComponents[1].bodyWidth, 20);
}

// The grid of 1.27 mm, on.
TSnapGrid StandardGrid() {
  TSnapGrid grid;
  grid.Enabled = true;
  grid.Step = 3.81;
  return grid;
}

TEST(ComponentCreation, GridPutsTheFirstLivePadOnTheGrid) {
  Board board;
  TSnapGrid grid = StandardGrid();
  TPlaceOptions place;
  place.BoardGrid = &grid;
  TComRecord p = Pattern("DIP");
  p.pads[1].number = -1;  // slot 1 empty: pad 2 at (8, 0) is the first live pad
  CreateComponentFromPattern(board, 0, 10, 0, p, place);
  const TComponent& c = board.BoardComponents[0];
  EXPECT_NEAR(PadX(c, 2), 19.05, 1e-9);  // 18 snaps to 5 x 3.81
  EXPECT_NEAR(c.x, 11.05, 1e-9);
  EXPECT_NEAR(c.y, 0, 1e-9);
}

// The ghost puts the first live pad on the grid point nearest to where the pointer holds it
// (DrawPatternGhost); the press places the component exactly there, also where rounding the
// press point to whole units first would cross to the next grid point.
TEST(ComponentCreation, WithTheGridThePadLandsWhereTheGhostShowedIt) {
  TSnapGrid grid = StandardGrid();
  TPlaceOptions place;
  place.BoardGrid = &grid;
  TComRecord p = Pattern("DIP");
  struct Case {
    double x, y;  // the press point: half units at 200 %
  };
  for (const Case& at : {Case{1.5, 5.5}, Case{5.5, -1.5}, Case{10.0, 0.0}, Case{-13.5, 17.5}}) {
    Board board;
    CreateComponentFromPattern(board, 0, at.x, at.y, p, place);
    const TComponent& c = board.BoardComponents[0];
    TSnapGrid g = grid;
    EXPECT_NEAR(PadX(c, 1), GridSnap(g, at.x + p.pads[1].x), 1e-9) << at.x;
    EXPECT_NEAR(PadY(c, 1), GridSnap(g, at.y + p.pads[1].y), 1e-9) << at.y;
  }
}

// ---------------------------------------------------------------------------------------------
// Changing

TEST(ComponentEdits, MoveWithoutGridKeepsTheOffset) {
  TComponent c = Component(1.3, 2.2, 0, {Pad(1, 0.5, 0)});
  MoveComponent(c, 1, -1, nullptr);
  EXPECT_DOUBLE_EQ(c.x, 2.3);
  EXPECT_DOUBLE_EQ(c.y, 1.2);
  TSnapGrid grid;
  grid.Enabled = false;
  MoveComponent(c, 0, 0, &grid);
  EXPECT_DOUBLE_EQ(c.x, 2.3);
  grid.Enabled = true;
  grid.Step = 1;
  MoveComponent(c, 0, 0, &grid);
  EXPECT_DOUBLE_EQ(PadX(c, 1), 3);  // 2.8 -> 3
  EXPECT_DOUBLE_EQ(PadY(c, 1), 1);
}

TEST(ComponentEdits, FlipTwiceRestoresTheComponent) {
  TComponent c = Component(10, 10, 1, {Pad(1, 2, 3), Pad(-1, 4, 5), Pad(3, -6, 1)});
  c.pads[3].polygon = {{1, 2}, {-3, 4}, {0, -1}};
  c.pads[3].orientation = true;
  TComShape arc;
  arc.kind = common::skArc3;
  arc.x1 = 0.1, arc.x2 = -0.2, arc.x3 = 0.3, arc.y1 = 0.4;
  TComShape none;
  none.kind = 0;
  none.x1 = 0.7;
  c.shapes = {TComShape{}, arc, none, TComShape{}};
  c.holes = {TComHole{}, Hole(3, 1, 4, 2), TComHole{}};
  c.holes[2].x = 9;  // the closing slot is not a hole
  const TComponent before = c;

  FlipComponent(c);
  EXPECT_DOUBLE_EQ(c.pads[1].x, -2);
  EXPECT_DOUBLE_EQ(c.pads[2].x, 4);  // dead slot untouched
  // A turned pad's vertices lie with their own y along the component's x.
  EXPECT_DOUBLE_EQ(c.pads[3].polygon[1].x, -3);
  EXPECT_DOUBLE_EQ(c.pads[3].polygon[1].y, -4);
  EXPECT_TRUE(c.pads[3].orientation);
  EXPECT_DOUBLE_EQ(c.shapes[1].x3, -0.3);
  EXPECT_DOUBLE_EQ(c.shapes[2].x1, 0.7);  // kind 0 is not an item
  EXPECT_DOUBLE_EQ(c.holes[1].x, -3);
  EXPECT_DOUBLE_EQ(c.holes[2].x, 9);
  EXPECT_EQ(c.rotation, 1);

  FlipComponent(c);
  EXPECT_EQ(c.pads, before.pads);
  EXPECT_EQ(c.shapes, before.shapes);
  EXPECT_EQ(c.holes, before.holes);
}

TEST(ComponentEdits, DefaultsReachOnlyPadsThatFollowThem) {
  TComponent c = Component(0, 0, 0, {Pad(1, 0, 0), Pad(2, 1, 0)});
  c.pads[1].followsDefaults = true;
  c.surface = true;
  c.padShape = common::psPolygon;
  c.padWidth = 3;
  c.padHeight = 4;
  c.padHole = 1.5;
  c.padPolygon = {{1, 1}, {-1, 1}, {0, -1}};
  c.pads[3].followsDefaults = true;  // the closing slot stays as it is
  ApplyPadDefaults(c);
  EXPECT_TRUE(c.pads[1].surface);
  EXPECT_EQ(c.pads[1].shape, common::psPolygon);
  EXPECT_DOUBLE_EQ(c.pads[1].width, 3);
  EXPECT_DOUBLE_EQ(c.pads[1].height, 4);
  EXPECT_DOUBLE_EQ(c.pads[1].hole, 1.5);
  EXPECT_EQ(c.pads[1].polygon, c.padPolygon);
  EXPECT_FALSE(c.pads[2].surface);
  EXPECT_DOUBLE_EQ(c.pads[2].width, 1);
  EXPECT_DOUBLE_EQ(c.pads[3].width, 0);
}

TEST(ComponentEdits, ClearLeavesAnEmptyDeadSlot) {
  TComponent c = Component(5, 5, 0, {Pad(1, 0, 0)});
  c.selected = true;
  c.shapes = {TComShape{}, TComShape{}};
  c.holes = {TComHole{}};
  c.refDes = "R1";
  ClearComponent(c);
  EXPECT_FALSE(c.alive);
  EXPECT_FALSE(c.selected);
  EXPECT_TRUE(c.pads.empty());
  EXPECT_TRUE(c.shapes.empty());
  EXPECT_TRUE(c.holes.empty());
  EXPECT_EQ(c.refDes, "R1");
}

// ---------------------------------------------------------------------------------------------
// Extents

TEST(ComponentExtents, CountPadsFromSlotTwoItemsAndDrills) {
  // Slot 1 is far away and does not count; the reference point always counts.
  TComponent c = Component(0, 0, 0, {Pad(1, 100, 100), Pad(2, 10, 4, 2, 6), Pad(-1, -50, 0)});
  ComputeComponentExtents(c);
  EXPECT_DOUBLE_EQ(c.extentX, 11);  // 0 .. 11
  EXPECT_DOUBLE_EQ(c.extentY, 7);   // 0 .. 7

  c.pads[2].orientation = true;  // spans its height along x
  ComputeComponentExtents(c);
  EXPECT_DOUBLE_EQ(c.extentX, 13);
  EXPECT_DOUBLE_EQ(c.extentY, 5);

  c.bodyWidth = 20;
  c.bodyHeight = 10;
  TComShape arc;
  arc.kind = common::skArc3;
  arc.x1 = -0.5, arc.y1 = 0;
  arc.x2 = 0, arc.y2 = -0.5;
  arc.x3 = 0.5, arc.y3 = 2;  // the third point counts for arcs only
  c.shapes = {TComShape{}, arc, TComShape{}};
  c.holes = {TComHole{}, Hole(-20, 0, 10, 4), TComHole{}};  // the drill counts, not the ring
  ComputeComponentExtents(c);
  EXPECT_DOUBLE_EQ(c.extentX, 35);  // -22 .. 13
  EXPECT_DOUBLE_EQ(c.extentY, 25.0);  // -5 .. 20

  c.shapes[1].kind = common::skLine;
  ComputeComponentExtents(c);
  EXPECT_DOUBLE_EQ(c.extentY, 10);  // -5 .. 5
  EXPECT_DOUBLE_EQ(ComponentExtentX(c), 35);
  EXPECT_DOUBLE_EQ(ComponentExtentY(c), 10);
}

TEST(ComponentExtents, OddRotationsExchangeTheAxes) {
  TComponent c = Component(0, 0, 1, {Pad(1, 0, 0), Pad(2, 10, 0, 2, 2)});
  c.bodyWidth = 4;  // stored along the board: the pattern's height
  c.bodyHeight = 30;
  TComShape line;
  line.kind = common::skLine;
  line.x1 = -0.5;  // in the pattern frame: -15 .. 15 along x
  line.x2 = 0.5;
  c.shapes = {TComShape{}, line, TComShape{}};
  ComputeComponentExtents(c);
  EXPECT_DOUBLE_EQ(c.extentX, 2);   // the pattern's y size
  EXPECT_DOUBLE_EQ(c.extentY, 30);  // the pattern's x size
}

TEST(ComponentExtents, ShortListsDeadComponentsAndObjectsUseTheBody) {
  TComponent c = Component(0, 0, 0, {Pad(1, 10, 0)});  // three slots: no pad counts
  c.bodyWidth = 6;
  c.bodyHeight = 8;
  ComputeComponentExtents(c);
  EXPECT_DOUBLE_EQ(c.extentX, 0);
  EXPECT_DOUBLE_EQ(ComponentExtentX(c), 6);
  c.kind = ckFreePad;
  ComputeComponentExtents(c);
  EXPECT_DOUBLE_EQ(c.extentX, 6);
  EXPECT_DOUBLE_EQ(c.extentY, 8);
  c.kind = 0;
  c.alive = false;
  ComputeComponentExtents(c);
  EXPECT_DOUBLE_EQ(c.extentY, 8);
}

TEST(ComponentExtents, RescaleFollowsTheExtentAlongTheSameAxis) {
  TComponent c = Component(0, 0, 1, {Pad(1, 0, 0), Pad(2, 10, 0, 2, 2)});
  c.bodyWidth = 4;
  c.bodyHeight = 12;
  ComputeComponentExtents(c);  // x 2, y 11
  c.pads[2].x = 21;            // the row grows along the pattern's x: the board's y
  RescaleBodyToExtents(c);
  EXPECT_DOUBLE_EQ(c.extentY, 22);
  EXPECT_DOUBLE_EQ(c.bodyHeight, 24);
  EXPECT_DOUBLE_EQ(c.bodyWidth, 4);

  c.extentX = 0;  // nothing to divide by: that body size stays
  c.pads[2].height = 4;
  RescaleBodyToExtents(c);
  EXPECT_DOUBLE_EQ(c.bodyWidth, 4);
  EXPECT_DOUBLE_EQ(c.extentX, 4);
}

// ---------------------------------------------------------------------------------------------
// Parametric pads

struct GeneratedPad {
  int number;
  double x, y;
  bool turned;
};

struct GeneratorCase {
  const char* name;
  std::int32_t kind, count1, count2;
  double spacing1, spacing2;
  std::size_t slots;
  std::vector<GeneratedPad> pads;  // every live pad
};

TComponent Parametric(std::int32_t kind, std::int32_t n1, std::int32_t n2, double s1, double s2) {
  TComponent c = Component(0, 0, 0, {});
  c.kind = kind;
  c.count1 = n1;
  c.count2 = n2;
  c.spacing1 = s1;
  c.spacing2 = s2;
  c.padWidth = 1.5;
  c.padHeight = 2.5;
  return c;
}

TEST(ComponentGenerator, KindsLayOutTheirPads) {
  const GeneratorCase cases[] = {
      {"corner right", 1, 0, 0, 10, 4, 5,
       {{1, -5, -2, false}, {2, 5, -2, false}, {3, 5, 2, false}}},
      {"corner left", 2, 0, 0, 10, 4, 5, {{1, -5, 2, false}, {2, 5, 2, false}, {3, 5, -2, false}}},
      {"perpendicular", 3, 0, 0, 10, 4, 5, {{1, -5, 0, false}, {2, 5, 0, false}, {3, 0, 4, false}}},
      {"circle", 4, 4, 0, 10, 0, 6,
       {{1, 10, 0, false}, {2, 0, 10, false}, {3, -10, 0, false}, {4, 0, -10, false}}},
      {"two rows", 5, 2, 8, 7.62, 22.86, 10,
       {{1, -11.43, 11.43, false}, {2, -3.81, 11.43, false}, {3, 3.81, 11.43, false},
        {4, 11.43, 11.43, false}, {5, 11.43, -11.43, false}, {6, 3.81, -11.43, false},
        {7, -3.81, -11.43, false}, {8, -11.43, -11.43, false}}},
      {"four sides", 6, 8, 0, 3.81, 30, 10,
       {{1, -15, -1.8669, true}, {2, -15, 1.9431, true}, {3, -1.8669, 15, false},
        {4, 1.9431, 15, false}, {5, 15, 1.8669, true}, {6, 15, -1.9431, true},
        {7, 1.8669, -15, false}, {8, -1.9431, -15, false}}},
      {"grid", 7, 3, 2, 2, 4, 8,
       {{1, -2, -2, false}, {2, 0, -2, false}, {3, 2, -2, false}, {4, -2, 2, false},
        {5, 0, 2, false}, {6, 2, 2, false}}},
      {"circle of none", 4, 0, 0, 10, 0, 2, {}},
      {"no rows", 5, 0, 8, 10, 10, 2, {}},
      {"rows of none", 5, 2, 0, 10, 10, 2, {}},
      {"no sides", 6, 0, 0, 10, 10, 2, {}},
      {"empty grid", 7, 0, 5, 10, 10, 2, {}},
  };
  for (const GeneratorCase& k : cases) {
    SCOPED_TRACE(k.name);
    TComponent c = Parametric(k.kind, k.count1, k.count2, k.spacing1, k.spacing2);
    ASSERT_TRUE(GenerateParametricPads(c));
    ASSERT_EQ(c.pads.size(), k.slots);
    EXPECT_EQ(c.pads.back().number, -1);
    std::size_t live = 0;
    for (std::size_t i = 0; i < c.pads.size(); ++i)
      if (common::IsLivePad(c.pads, i)) ++live;
    EXPECT_EQ(live, k.pads.size());
    for (const GeneratedPad& e : k.pads) {
      SCOPED_TRACE(e.number);
      const TContact& p = c.pads[static_cast<std::size_t>(e.number)];
      EXPECT_EQ(p.number, e.number);
      EXPECT_NEAR(p.x, e.x, 1e-9);
      EXPECT_NEAR(p.y, e.y, 1e-9);
      EXPECT_EQ(p.orientation, e.turned);
      EXPECT_EQ(p.numberText, std::to_string(e.number));
      EXPECT_TRUE(p.followsDefaults);
      EXPECT_DOUBLE_EQ(p.width, 1.5);  // the default pad
      EXPECT_DOUBLE_EQ(p.height, 2.5);
    }
  }
}

TEST(ComponentGenerator, RefusesCountsItCannotNumber) {
  struct Case {
    const char* name;
    std::int32_t kind, count1, count2;
  };
  const Case cases[] = {
      {"sides of unequal length", 6, 6, 0},
      {"rows of unequal length", 5, 3, 8},
      {"more rows than pads", 5, 4, 2},
      {"negative count", 4, -2, 0},
      {"negative rows", 5, -2, 4},
      {"more pads than a file holds", 7, 200, 200},
      {"ordinary pattern", 0, 4, 4},
      {"free pad", ckFreePad, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_FALSE(ParametricCountsFit(k.kind, k.count1, k.count2));
    TComponent c = Parametric(k.kind, k.count1, k.count2, 10, 10);
    c.pads = PadList({Pad(1, 3, 4), Pad(2, 5, 6)});
    c.bodyWidth = 7;
    const TComponent before = c;
    EXPECT_FALSE(GenerateParametricPads(c));
    EXPECT_EQ(c.pads, before.pads);
    EXPECT_DOUBLE_EQ(c.bodyWidth, 7);
  }
  EXPECT_TRUE(ParametricCountsFit(7, 181, 181));
  EXPECT_TRUE(ParametricCountsFit(6, 32764, 0));
}

TEST(ComponentGenerator, SlotsItDoesNotSetEndEmpty) {
  TComponent c = Parametric(4, 5, 0, 10, 0);
  ASSERT_TRUE(GenerateParametricPads(c));
  c.pads[5].numberText = "E";  // the user named and connected pad 5
  c.pads[5].net = 3;
  c.pads[5].width = 9;
  c.count1 = 4;  // pad 5 goes; its slot becomes the end mark
  ASSERT_TRUE(GenerateParametricPads(c));
  ASSERT_EQ(c.pads.size(), 6u);
  TContact empty;
  empty.number = -1;
  EXPECT_EQ(c.pads[5], empty);
  EXPECT_EQ(c.pads[0], empty);

  c.count1 = 5;  // back again: a new pad, nothing of the old one
  ASSERT_TRUE(GenerateParametricPads(c));
  EXPECT_EQ(c.pads[5].number, 5);
  EXPECT_EQ(c.pads[5].numberText, "5");
  EXPECT_EQ(c.pads[5].net, -1);
  EXPECT_DOUBLE_EQ(c.pads[5].width, 1.5);
}

TEST(ComponentGenerator, KeepsPadSettingsAndGrowsTheBody) {
  TComponent c = Parametric(5, 2, 4, 10, 20);
  c.padWidth = c.padHeight = 2;
  ASSERT_TRUE(GenerateParametricPads(c));
  c.bodyWidth = 12;
  c.bodyHeight = 22;
  ComputeComponentExtents(c);  // 12 x 22
  c.pads[2].numberText = "A";
  c.pads[2].net = 4;
  c.pads[3].followsDefaults = false;
  c.pads[3].width = 5;

  c.count2 = 8;
  ASSERT_TRUE(GenerateParametricPads(c));
  EXPECT_EQ(c.pads[2].numberText, "A");
  EXPECT_EQ(c.pads[2].net, 4);
  EXPECT_DOUBLE_EQ(c.pads[3].width, 5);
  EXPECT_DOUBLE_EQ(c.extentX, 32);
  EXPECT_DOUBLE_EQ(c.bodyWidth, 32);
  EXPECT_DOUBLE_EQ(c.bodyHeight, 22);
}

// ---------------------------------------------------------------------------------------------
// Drawing

// A 1000 x 1000 canvas on the world origin: pixel = round(world x scale + 500).
class ComponentDrawing : public ::testing::Test {
 protected:
  TView ViewAt(double scale) {
    TView v(&canvas, 1000, 1000, &options);
    v.Scale = scale;
    return v;
  }
  static int Px(double w, double scale) { return common::RoundInt(w * scale + 500); }
  void SetUp() override {
    canvas.pen.color = common::clBlack;  // as the renderer leaves them
    canvas.brush.color = common::clBlack;
  }

  platform::RecordingCanvas canvas;
  TViewOptions options;
  TComponentDrawOptions draw;
};

constexpr TColor kLayer0 = common::RGB(200, 0, 0);
constexpr TColor kLayerLast = common::RGB(0, 0, 200);

TEST_F(ComponentDrawing, SurfacePadsShowOnTheirOwnLayerInItsColour) {
  TComponent c = Component(0, 0, 0, {Pad(1, 0, 0, 4, 4), Pad(2, 10, 0, 4, 4)});
  c.pads[2].surface = true;
  draw.TopLayerColor = kLayer0;
  draw.BottomLayerColor = kLayerLast;
  draw.N_Holes = false;
  draw.N_Components = false;
  TView v = ViewAt(1.0);

  draw.CurrentLayer = 1;  // the bottom layer: the top component's surface pad is hidden
  DrawComponent(c, v, draw);
  ASSERT_EQ(canvas.CallsOf("Ellipse").size(), 1u);

  canvas.Clear();
  draw.CurrentLayer = 0;
  DrawComponent(c, v, draw);
  const auto e = canvas.CallsOf("Ellipse");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].brush.color, common::clBlack);
  EXPECT_EQ(e[1].pen.color, kLayer0);
  EXPECT_EQ(e[1].brush.color, kLayer0);
  EXPECT_EQ(canvas.pen.color, common::clBlack);  // back to the caller's colour

  canvas.Clear();
  c.bottomSide = true;
  draw.CurrentLayer = 1;
  DrawComponent(c, v, draw);
  ASSERT_EQ(canvas.CallsOf("Ellipse").size(), 2u);
  EXPECT_EQ(canvas.CallsOf("Ellipse")[1].pen.color, kLayerLast);
}

TEST_F(ComponentDrawing, OnlyThePadsOfTheRoutedNetAreRed) {
  TComponent c = Component(0, 0, 0, {Pad(1, 0, 0, 4, 4), Pad(2, 10, 0, 4, 4)});
  c.pads[1].net = 3;  // pad 2 has no net (-1)
  draw.N_Holes = false;
  draw.N_Components = false;
  TView v = ViewAt(1.0);
  DrawComponent(c, v, draw);  // nothing routed: no red, also not for the pad without a net
  for (const CanvasCall& call : canvas.CallsOf("Ellipse")) EXPECT_EQ(call.pen.color, 0u);

  canvas.Clear();
  draw.RouteStartNet = 3;
  DrawComponent(c, v, draw);
  const auto e = canvas.CallsOf("Ellipse");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].pen.color, common::RGB(255, 0, 0));
  EXPECT_EQ(e[1].pen.color, common::clBlack);

  canvas.Clear();
  canvas.pen.color = common::RGB(0, 200, 255);  // a highlight colour is kept for every pad
  canvas.brush.color = canvas.pen.color;
  DrawComponent(c, v, draw);
  for (const CanvasCall& call : canvas.CallsOf("Ellipse"))
    EXPECT_EQ(call.pen.color, common::RGB(0, 200, 255));
}

TEST_F(ComponentDrawing, HolesAndMountingHoles) {
  TComponent c = Component(0, 0, 0, {Pad(1, 0, 0, 4, 4), Pad(2, 10, 0, 1, 4)});
  c.pads[1].hole = 2;
  c.pads[2].hole = 0.5;  // 1 pixel wide: no hole
  c.holes = {TComHole{}, Hole(-20, 0, 8, 4), TComHole{}};
  draw.N_Components = false;
  TView v = ViewAt(1.0);
  DrawComponent(c, v, draw);
  const auto e = canvas.CallsOf("Ellipse");
  // two pads, one pad hole, the mounting hole's ring and drill
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[2].args, (std::vector<int>{499, 499, 501, 501}));
  EXPECT_EQ(e[2].brush.color, common::clWhite);
  EXPECT_EQ(e[3].brush.color, common::RGB(192, 192, 192));
  EXPECT_EQ(e[3].args, (std::vector<int>{476, 496, 484, 504}));
  EXPECT_EQ(e[4].args, (std::vector<int>{478, 498, 482, 502}));
  EXPECT_EQ(e[4].brush.color, common::clWhite);
  EXPECT_EQ(canvas.CallsOf("Line").size(), 2u);  // the cross in gray
  EXPECT_EQ(canvas.CallsOf("Line")[0].pen.color, common::RGB(128, 128, 128));

  canvas.Clear();
  options.IsPrinting = true;  // no silver ring on paper
  DrawComponent(c, v, draw);
  EXPECT_EQ(canvas.CallsOf("Ellipse").size(), 4u);

  canvas.Clear();
  draw.N_Holes = false;
  DrawComponent(c, v, draw);
  EXPECT_EQ(canvas.CallsOf("Ellipse").size(), 2u);
}

// A part turned twice turns its uneven polygon pad with it: the triangle points the other way.
TEST_F(ComponentDrawing, HalfTurnTurnsAPolygonPadWithItsPlace) {
  TComponent c = Component(0, 0, 2, {Pad(1, 5, 2, 4, 4)});
  c.pads[1].shape = common::psPolygon;
  c.pads[1].polygon = {{1, 0}, {0, 2}, {-1, 0}};
  draw.N_Holes = false;
  TView v = ViewAt(1.0);
  DrawComponent(c, v, draw);
  const auto poly = canvas.CallsOf("Polygon");
  ASSERT_EQ(poly.size(), 1u);
  // centre (-5, -2); the vertices turned by half a turn: (-1, 0), (0, -2), (1, 0)
  EXPECT_EQ(poly[0].args, (std::vector<int>{494, 498, 495, 496, 496, 498}));
}

TEST_F(ComponentDrawing, ItemsTurnWithTheStoredBodySize) {
  TComponent c = Component(10, 20, 1, {});
  c.bodyWidth = 4;
  c.bodyHeight = 8;
  TComShape line;
  line.kind = common::skLine;
  line.x1 = 0.5, line.y1 = 0.25;
  line.x2 = -0.5, line.y2 = 0;
  c.shapes = {TComShape{}, line, TComShape{}};
  draw.MarkLineWidth = 1.5;
  TView v = ViewAt(2.0);
  DrawComponent(c, v, draw);
  const auto lines = canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 1u);
  // (0.5, 0.25) -> (10 + 0.25 x 4, 20 - 0.5 x 8) = (11, 16); (-0.5, 0) -> (10, 24)
  EXPECT_EQ(lines[0].args, (std::vector<int>{Px(11, 2), Px(16, 2), Px(10, 2), Px(24, 2)}));
  EXPECT_EQ(lines[0].pen.color, common::RGB(0, 150, 0));
  EXPECT_EQ(lines[0].pen.width, 3);
}

TEST_F(ComponentDrawing, FarSideMarkingFadesOrStops) {
  TComponent c = Component(0, 0, 0, {});
  c.bottomSide = true;
  c.selected = true;
  c.bodyWidth = 10;
  c.bodyHeight = 10;
  TComShape rect;
  rect.kind = common::skFrameRect;
  rect.x1 = -0.5, rect.y1 = -0.5, rect.x2 = 0.5, rect.y2 = 0.5;
  c.shapes = {TComShape{}, rect, TComShape{}};
  TView v = ViewAt(1.0);

  draw.LayerShowMode = 2;  // current side is the top: the bottom component is faded
  DrawComponent(c, v, draw);
  ASSERT_EQ(canvas.CallsOf("Line").size(), 4u);
  EXPECT_EQ(canvas.CallsOf("Line")[0].pen.color, FadedColor(common::RGB(0, 0, 150)));
  EXPECT_EQ(canvas.CallsOf("Rectangle").size(), 4u);  // selection marks

  canvas.Clear();
  draw.LayerShowMode = 0;  // neither items nor selection marks
  DrawComponent(c, v, draw);
  EXPECT_TRUE(canvas.CallsOf("Line").empty());
  EXPECT_TRUE(canvas.CallsOf("Rectangle").empty());
  EXPECT_EQ(canvas.pen.color, common::clBlack);
}

TEST_F(ComponentDrawing, SelectionMarksTouchTheBodyCorners) {
  TComponent c = Component(0, 0, 0, {});
  c.selected = true;
  c.bodyWidth = 20;
  c.bodyHeight = 10;
  TView v = ViewAt(1.0);
  DrawComponent(c, v, draw);
  const auto r = canvas.CallsOf("Rectangle");
  ASSERT_EQ(r.size(), 4u);
  // k = 4 / 1 + 1.2 = 5.2: the top-left square from (-15.2, -10.2) to (-10, -5)
  EXPECT_EQ(r[0].args, (std::vector<int>{485, 490, 490, 495}));
  EXPECT_EQ(r[3].args, (std::vector<int>{510, 505, 515, 510}));
  EXPECT_EQ(r[0].pen.color, common::RGB(0, 0, 255));
  EXPECT_EQ(r[0].pen.width, 2);

  canvas.Clear();
  c.kind = ckMountHole;  // objects of the object tool get a square of side W
  DrawComponent(c, v, draw);
  const auto lines = canvas.CallsOf("Line");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].args, (std::vector<int>{490, 490, 510, 490}));
  EXPECT_EQ(lines[0].pen.width, 1);

  canvas.Clear();
  options.PreviewDrawing = true;
  DrawComponent(c, v, draw);
  EXPECT_TRUE(canvas.CallsOf("Line").empty());
}

TEST_F(ComponentDrawing, FarSidePadsAreWhiteOrPaleInShowModeZero) {
  TComponent c = Component(0, 0, 0, {Pad(1, 0, 0, 4, 4), Pad(2, 10, 0, 4, 4)});
  c.pads[1].surface = true;
  draw.TopLayerColor = kLayer0;
  TView v = ViewAt(1.0);
  DrawFarSidePads(c, v, draw);  // the top layer is current: nothing is far
  EXPECT_TRUE(canvas.calls.empty());

  draw.CurrentLayer = 1;
  draw.LayerShowMode = 1;
  DrawFarSidePads(c, v, draw);
  ASSERT_EQ(canvas.CallsOf("Ellipse").size(), 1u);  // the surface pad only
  EXPECT_EQ(canvas.CallsOf("Ellipse")[0].pen.color, kLayer0);

  canvas.Clear();
  draw.LayerShowMode = 0;
  options.IsInsideBoard = [](double, double) { return true; };
  DrawFarSidePads(c, v, draw);
  EXPECT_EQ(canvas.CallsOf("Ellipse")[0].pen.color, common::RGB(240, 240, 240));

  canvas.Clear();
  draw.LayerShowMode = 2;
  DrawFarSidePads(c, v, draw);
  EXPECT_EQ(canvas.CallsOf("Ellipse")[0].pen.color, FadedColor(kLayer0));
}

TEST_F(ComponentDrawing, OnePadKeepsTheCallersColours) {
  TComponent c = Component(0, 0, 0, {Pad(1, 0, 0, 4, 4)});
  c.pads[1].net = 2;
  c.pads[1].hole = 2;
  c.padWidth = 4;
  c.padHeight = 4;
  draw.RouteStartNet = 2;
  canvas.pen.color = common::RGB(0, 200, 255);
  canvas.brush.color = common::RGB(1, 2, 3);
  TView v = ViewAt(1.0);
  DrawComponentPad(c, v, 1, draw);
  const auto e = canvas.CallsOf("Ellipse");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].pen.color, common::RGB(255, 0, 0));
  EXPECT_EQ(e[1].brush.color, common::clWhite);
  EXPECT_EQ(canvas.pen.color, common::RGB(0, 200, 255));
  EXPECT_EQ(canvas.brush.color, common::RGB(1, 2, 3));

  canvas.Clear();
  DrawComponentPad(c, v, 2, draw);  // the closing slot is no pad
  EXPECT_TRUE(canvas.calls.empty());
}

// ---------------------------------------------------------------------------------------------
// Labels. The recording canvas measures a character as wide as the font size and a line twice
// as high; MarkFontSize 6 at scale 2 gives size 10, so "U12" is 15 x 10 world units.

class ComponentLabels : public ComponentDrawing {
 protected:
  void SetUp() override {
    ComponentDrawing::SetUp();
    c = Component(100, 50, 0, {});
    c.id = 4;
    c.refDes = "U12";
    c.value = "10k";
    c.type = "DIP-14";
    c.bodyWidth = 20;
    c.bodyHeight = 10;
    label.MarkFontSize = 6;
  }
  // The box framed by the last hit, back in world units.
  std::array<double, 4> FramedBox() const {
    const auto lines = canvas.CallsOf("Line");
    EXPECT_EQ(lines.size(), 4u);
    if (lines.size() < 2) return {};
    const auto w = [](int p) { return (p - 500) / 2.0; };
    return {w(lines[0].args[0]), w(lines[0].args[1]), w(lines[0].args[2]), w(lines[1].args[3])};
  }
  bool Hit(double x, double y) {
    canvas.Clear();
    TView v = ViewAt(2.0);
    return ComponentLabelHitTest(c, v, x, y, label, hover);
  }

  TComponent c;
  TLabelOptions label;
  TLabelHover hover;
};

struct PlacementCase {
  std::int32_t placement;
  double bodyWidth, bodyHeight;
  std::array<double, 4> box;  // x1, y1, x2, y2 with offsets (1, 2)
  int frame;
};

TEST_F(ComponentLabels, MainLabelBoxesByPlacement) {
  const PlacementCase cases[] = {
      {1, 20, 10, {93.5, 43, 108.5, 53}, 0},    // centre
      {1, 10, 20, {93, 41.5, 103, 56.5}, 2},    // centre, upright body: turned
      {2, 20, 10, {93.5, 33, 108.5, 43}, 0},    // top
      {3, 20, 10, {93.5, 57, 108.5, 67}, 1},    // bottom
      {4, 20, 10, {78, 41.5, 88, 56.5}, 2},     // left
      {5, 20, 10, {112, 41.5, 122, 56.5}, 3},   // right
      {6, 20, 10, {111, 33, 126, 43}, 0},       // corner
      {7, 20, 10, {93.5, 33, 108.5, 43}, 0},    // by size, wide body: top
      {7, 10, 30, {107, 41.5, 117, 56.5}, 3},   // by size, tall narrow body: right
      {7, 20, 30, {93.5, 23, 108.5, 33}, 0},    // by size, text fits the width: top
  };
  for (const PlacementCase& k : cases) {
    SCOPED_TRACE(k.placement);
    c.mainLabelContent = 3;
    c.mainLabelPlacement = k.placement;
    c.mainLabelDx = 1;
    c.mainLabelDy = 2;
    c.bodyWidth = k.bodyWidth;
    c.bodyHeight = k.bodyHeight;
    const double cx = (k.box[0] + k.box[2]) / 2, cy = (k.box[1] + k.box[3]) / 2;
    hover = TLabelHover{};
    ASSERT_TRUE(Hit(cx, cy));
    EXPECT_EQ(FramedBox(), k.box);
    EXPECT_EQ(hover.HoverLabelComponent, 4);
    EXPECT_EQ(hover.HoverLabelKind, 1);
    EXPECT_EQ(hover.HoverLabelFrame, k.frame);
    EXPECT_EQ(canvas.CallsOf("Line")[0].pen.color, common::RGB(0, 0, 255));
    EXPECT_EQ(canvas.CallsOf("Line")[0].pen.width, 1);
    // The edges themselves are outside.
    EXPECT_FALSE(Hit(k.box[0], cy));
    EXPECT_FALSE(Hit(cx, k.box[3]));

    // Moving the label moves its box by the pointer's move, whatever way it lies.
    MoveComponentLabel(c, 3, -4, hover);
    ASSERT_TRUE(Hit(cx + 3, cy - 4));
    EXPECT_EQ(FramedBox(), (std::array<double, 4>{k.box[0] + 3, k.box[1] - 4, k.box[2] + 3,
                                                  k.box[3] - 4}));
  }
}

TEST_F(ComponentLabels, MenuDecidesWhereTheComponentSaysZero) {
  label.Menu.N_LabelText = true;
  label.Menu.N_ValueText = true;  // a later content wins: the value
  label.Menu.NF_Bottom = true;
  ASSERT_TRUE(Hit(100, 60));
  EXPECT_EQ(hover.HoverLabelFrame, 1);
  // "10k" is as wide as "U12"; the type is wider.
  EXPECT_EQ(FramedBox(), (std::array<double, 4>{92.5, 55, 107.5, 65}));

  label.Menu.N_NoText = true;  // the menu says none: only the component's own content shows
  EXPECT_FALSE(Hit(100, 60));
  c.mainLabelContent = 2;
  ASSERT_TRUE(Hit(100, 60));
  EXPECT_EQ(FramedBox(), (std::array<double, 4>{85, 55, 115, 65}));

  c.mainLabelContent = 1;  // none, whatever the menu
  label.Menu.N_NoText = false;
  EXPECT_FALSE(Hit(100, 60));

  c.mainLabelContent = 0;
  label.Menu.NF_Bottom = false;  // no placement checked: no box
  EXPECT_FALSE(Hit(100, 60));
}

TEST_F(ComponentLabels, AdditionalLabelGoesOppositeTheMain) {
  struct Case {
    std::int32_t mainPlacement;  // 0: no main label
    double bodyWidth, bodyHeight;
    std::array<double, 4> box;
    int frame;
  };
  const Case cases[] = {
      {2, 20, 10, {92.5, 55, 107.5, 65}, 1},   // top -> bottom
      {3, 20, 10, {92.5, 35, 107.5, 45}, 0},   // bottom -> top
      {4, 20, 10, {110, 42.5, 120, 57.5}, 3},  // left -> right
      {5, 20, 10, {80, 42.5, 90, 57.5}, 2},    // right -> left
      {6, 20, 10, {92.5, 55, 107.5, 65}, 1},   // corner counts as top
      {1, 20, 10, {92.5, 55, 107.5, 65}, 1},   // centre counts as top
      {7, 10, 30, {85, 42.5, 95, 57.5}, 2},    // by size turned right -> left
      {0, 20, 10, {92.5, 55, 107.5, 65}, 1},   // no main label -> bottom
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mainPlacement);
    c.bodyWidth = k.bodyWidth;
    c.bodyHeight = k.bodyHeight;
    c.mainLabelContent = k.mainPlacement == 0 ? 1 : 3;
    c.mainLabelPlacement = k.mainPlacement;
    c.addLabelContent = 4;
    c.addLabelPlacement = 7;
    hover = TLabelHover{};
    const double cx = (k.box[0] + k.box[2]) / 2, cy = (k.box[1] + k.box[3]) / 2;
    ASSERT_TRUE(Hit(cx, cy));
    EXPECT_EQ(hover.HoverLabelKind, 2);
    EXPECT_EQ(hover.HoverLabelFrame, k.frame);
    EXPECT_EQ(FramedBox(), k.box);
  }
}

TEST_F(ComponentLabels, AdditionalCornerIsAboveTheBodyLikeTheMain) {
  label.Menu.NFA_Corner = true;
  c.addLabelContent = 3;
  c.addLabelDx = 1;
  c.addLabelDy = 2;
  ASSERT_TRUE(Hit(118, 38));
  EXPECT_EQ(hover.HoverLabelKind, 2);
  EXPECT_EQ(FramedBox(), (std::array<double, 4>{111, 33, 126, 43}));
  MoveComponentLabel(c, 2, 1, hover);
  EXPECT_DOUBLE_EQ(c.addLabelDx, 3);
  EXPECT_DOUBLE_EQ(c.addLabelDy, 1);
  EXPECT_DOUBLE_EQ(c.mainLabelDx, 0);
}

TEST_F(ComponentLabels, MainLabelWinsAndDeadComponentsAreNotHit) {
  c.mainLabelContent = 3;
  c.mainLabelPlacement = 2;
  c.addLabelContent = 3;
  c.addLabelPlacement = 2;  // both on top of each other
  ASSERT_TRUE(Hit(100, 40));
  EXPECT_EQ(hover.HoverLabelKind, 1);
  EXPECT_EQ(canvas.CallsOf("Line").size(), 4u);  // one frame only

  c.alive = false;
  hover = TLabelHover{};
  EXPECT_FALSE(Hit(100, 40));
  EXPECT_EQ(hover.HoverLabelKind, -1);
}

TEST_F(ComponentLabels, FontIsTheMarkingFontAtLeastOnePoint) {
  label.MarkFontName = "Liberation Sans";
  label.MarkFontSize = 0;  // rounds to 0: measured at size 1
  c.refDes = "U123";
  c.mainLabelContent = 3;
  c.mainLabelPlacement = 2;
  ASSERT_TRUE(Hit(100, 44.5));
  EXPECT_EQ(FramedBox(), (std::array<double, 4>{99, 44, 101, 45}));
  EXPECT_EQ(canvas.font.name, "Arial");  // the canvas font is left as it was

  label.MarkFontSize = 12;  // at scale 3 and above the frame is two pixels wide
  canvas.Clear();
  TView v = ViewAt(3.0);
  ASSERT_TRUE(ComponentLabelHitTest(c, v, 100, 40, label, hover));
  EXPECT_EQ(canvas.CallsOf("Line")[0].pen.width, 2);
}

TEST_F(ComponentLabels, MoveFollowsTheFrame) {
  struct Case {
    int frame;
    double ox, oy;  // after a move by (3, 5) from (0, 0)
  };
  const Case cases[] = {{0, 3, -5}, {1, 3, 5}, {2, -5, -3}, {3, -5, 3}, {9, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frame);
    c.mainLabelDx = c.mainLabelDy = 0;
    MoveComponentLabel(c, 3, 5, TLabelHover{4, 1, k.frame});
    EXPECT_DOUBLE_EQ(c.mainLabelDx, k.ox);
    EXPECT_DOUBLE_EQ(c.mainLabelDy, k.oy);
  }
  MoveComponentLabel(c, 3, 5, TLabelHover{4, -1, 0});  // no label recorded
  EXPECT_DOUBLE_EQ(c.mainLabelDx, 0);
}

}  // namespace
}  // namespace layout
