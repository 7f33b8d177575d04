/*
 * Runs the editor's selection commands on small boards built by EditFixture and compares the
 * result with positions worked out in the test. The turn and mirror tests share one pattern: copy
 * the state and take the centre before the command, run it, then compare board positions through
 * helpers such as PadX, PadY and ComponentItemPoint. A quarter turn about (cx, cy) takes (x, y) to
 * (cx + (y - cy), cy - (x - cx)), and the expected values of the turns rest on that formula. The
 * paste tests look at what was copied and where it lands. The fixture's Context() is handed to the
 * commands, and its pushes counter shows how many undo steps they made.
 */
#include "layout/editor/edit_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "layout/board/components.h"
#include "layout/board/groups.h"
#include "layout/board/model_ops.h"
#include "layout/board/outline.h"
#include "layout/board/pour.h"
#include "layout/board/tables.h"
#include "tests/layout/editor/edit_fixture.h"

namespace layout {
namespace {

using testing::EditFixture;
using testing::NetsConsistent;

// Fetches the component afresh by index at each call. Call it again after adding a component
// instead of keeping the reference, since growing the container may move its elements.
TComponent& Comp(EditFixture& f, int i) { return f.board.BoardComponents[static_cast<std::size_t>(i)]; }

// ---------------------------------------------------------------------------------------------
// Turn about the selection's centre

struct TurnCase {
  // Appended to a failed position check, so the message names the case.
  const char* what;
  std::vector<TDPoint> positions;  // components, each of extents 2 x 2 unless one is given
  // One pair of extents for the whole case, written to each component after it is added.
  double extentX, extentY;
  // In the same order as positions: entry i is where component i must stand after one turn.
  std::vector<TDPoint> expected;
};

class RotateSelectionCases : public ::testing::TestWithParam<TurnCase> {};

// The fixture starts with no components, so component i on the board matches entry i of the case.
// Besides the position, the test checks that rotation counts up by one and that width and height
// change places.
TEST_P(RotateSelectionCases, TurnsAboutTheBoxCentre) {
  const TurnCase& k = GetParam();
  EditFixture f;
  for (const TDPoint& p : k.positions) {
    const int c = f.AddComponent(p.x, p.y);
    Comp(f, c).extentX = k.extentX;
    Comp(f, c).extentY = k.extentY;
    // Selecting more than one component still has to give a single undo step, which the last check
    // confirms.
    Comp(f, c).selected = true;
  }
  RotateSelection(f.board, f.Context());
  for (std::size_t i = 0; i < k.expected.size(); ++i) {
    EXPECT_DOUBLE_EQ(f.board.BoardComponents[i].x, k.expected[i].x) << k.what;
    EXPECT_DOUBLE_EQ(f.board.BoardComponents[i].y, k.expected[i].y) << k.what;
    EXPECT_EQ(f.board.BoardComponents[i].rotation, 1);
    EXPECT_DOUBLE_EQ(f.board.BoardComponents[i].bodyWidth, 2.0);  // 4 x 2 exchanged
    EXPECT_DOUBLE_EQ(f.board.BoardComponents[i].bodyHeight, 4.0);
  }
  EXPECT_EQ(f.pushes, 1);
}

// Worked through for the second case: the box around (0, 0) and (10, 0) has its centre at (5, 0),
// so (0, 0) goes to (5 + 0, 0 + 5) = (5, 5) and (10, 0) to (5, -5). In the third the centre is
// (100, 60), and (100, 50) goes to (100 - 10, 60) = (90, 60). A turn about the origin would fail
// that one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RotateSelectionCases,
    ::testing::Values(TurnCase{"one component stays", {{0, 0}}, 10, 4, {{0, 0}}},
                      TurnCase{"two about their middle", {{0, 0}, {10, 0}}, 2, 2, {{5, 5}, {5, -5}}},
                      TurnCase{"off the origin", {{100, 50}, {100, 70}}, 2, 2, {{90, 60}, {110, 60}}}));

TEST(SelectionBox, ABodyWiderThanItsPadsWidensTheBox) {
  // The box (and so the centre the rotation and the mirrors turn about) covers the component as
  // it is seen on the board: its body where that reaches beyond the pads.
  EditFixture f;
  // The component sits at the origin, so the box edges are simply half the body size: 60 / 2 = 30
  // across and 30 / 2 = 15 up and down.
  const int a = f.AddComponent(0, 0, 2);
  Comp(f, a).bodyWidth = 60.0;
  Comp(f, a).bodyHeight = 30.0;
  Comp(f, a).selected = true;
  const TSelectionBox box = SelectionBox(f.board);
  EXPECT_DOUBLE_EQ(box.minX, -30.0);
  EXPECT_DOUBLE_EQ(box.maxX, 30.0);
  EXPECT_DOUBLE_EQ(box.minY, -15.0);
  EXPECT_DOUBLE_EQ(box.maxY, 15.0);
}

// Checks one turn in detail, then three more to come back to the start. Pads, trace points and
// segment modes must move together, or the trace would come away from its pads.
TEST(RotateSelection, FourTurnsRestoreAndPadsFollowTheTurn) {
  EditFixture f;
  const int a = f.AddComponent(0, 0, 2), b = f.AddComponent(40, 10, 2);
  f.AddNet({f.Trace(a, 2, b, 1, {{20, 0}, {30, 10}})}, {{a, 2}, {b, 1}});
  // Horizontal must become vertical after one turn. The modes are also compared after four turns,
  // when they must be back to these values.
  f.board.BoardNets[0].chains[0].points[1].mode = smHorizontal;
  f.board.BoardNets[0].chains[0].points[2].mode = smDiagonal;
  for (int i : {a, b}) Comp(f, i).selected = true;
  // The net is selected with both components, so its points turn about the same centre as the
  // pads.
  f.board.BoardNets[0].selected = true;
  // A full copy, because the commands change the board in place and the old pad positions are
  // needed afterwards.
  const Board before = f.board;

  // Taken before the turn, as this is the centre the command has to use.
  const TSelectionBox box = SelectionBox(f.board);
  const double cx = box.CentreX(), cy = box.CentreY();
  RotateSelection(f.board, f.Context());
  // Every pad lands where the quarter turn of its old board position is.
  for (int i : {a, b})
    for (int pad : {1, 2}) {
      const TComponent& was = before.BoardComponents[static_cast<std::size_t>(i)];
      EXPECT_NEAR(PadX(Comp(f, i), pad), cx + (PadY(was, pad) - cy), 1e-9);
      EXPECT_NEAR(PadY(Comp(f, i), pad), cy - (PadX(was, pad) - cx), 1e-9);
    }
  EXPECT_EQ(f.board.BoardNets[0].chains[0].points[1].mode, smVertical);
  EXPECT_TRUE(testing::EndsInPlace(f.board, f.board.BoardNets[0]));

  // Each call works out its centre again from the current box. The start is regained only if that
  // centre stays put, which holds because a quarter turn of a box about its own centre swaps its
  // sides and leaves the centre alone. The comparisons allow 1e-9 for rounding on the way.
  for (int i = 0; i < 3; ++i) RotateSelection(f.board, f.Context());
  // One step for the first turn and three for the loop.
  EXPECT_EQ(f.pushes, 4);
  for (int i : {a, b}) {
    EXPECT_NEAR(Comp(f, i).x, before.BoardComponents[static_cast<std::size_t>(i)].x, 1e-9);
    EXPECT_NEAR(Comp(f, i).y, before.BoardComponents[static_cast<std::size_t>(i)].y, 1e-9);
    EXPECT_EQ(Comp(f, i).rotation, 0);
  }
  const auto& pts = f.board.BoardNets[0].chains[0].points;
  const auto& old = before.BoardNets[0].chains[0].points;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    EXPECT_NEAR(pts[i].x, old[i].x, 1e-9);
    EXPECT_NEAR(pts[i].y, old[i].y, 1e-9);
    EXPECT_EQ(pts[i].mode, old[i].mode);
  }
}

// ---------------------------------------------------------------------------------------------
// Mirrors

struct MirrorCase {
  // Quarter turns already on the component, 0 to 3, before the mirror is applied.
  int rotation;
  bool bottom;
  // X changes the x coordinates and leaves y alone; Y does the opposite.
  TMirrorAxis axis;
};

class MirrorCases : public ::testing::TestWithParam<MirrorCase> {};

// A component whose pads, mounting hole and graphic item sit off both axes, so that a mirror
// about the wrong axis shows.
int AsymmetricComponent(EditFixture& f, int rotation, bool bottom) {
  const int c = f.AddComponent(30, 20, 2);
  TComponent& comp = Comp(f, c);
  // Offsets in the component's own frame. No coordinate is zero and the two pads differ, so a
  // wrong sign or swapped x and y moves a pad to a place the test notices.
  comp.pads[1].x = 3, comp.pads[1].y = 7;
  comp.pads[2].x = -5, comp.pads[2].y = 2;
  comp.pads[1].polygon = {{1, 2}, {-1, 3}};
  comp.pads[2].orientation = true;  // turned: its vertices' own y lies along the component's x
  comp.pads[2].polygon = {{0.5, -1}, {2, 0.25}, {-1, 1.5}};
  comp.holes.resize(3);
  comp.holes[1].live = true;
  comp.holes[1].x = 4, comp.holes[1].y = -9;
  comp.shapes.resize(3);
  comp.shapes[1].kind = common::skLine;
  comp.shapes[1].x1 = 0.1, comp.shapes[1].y1 = 0.3, comp.shapes[1].x2 = -0.2, comp.shapes[1].y2 = 0.4;
  comp.rotation = rotation;
  comp.bottomSide = bottom;
  // Needed after the pads, rotation and side were changed by hand: the extents feed the selection
  // box, and so the centre of the turn or mirror.
  ComputeComponentExtents(comp);
  comp.selected = true;
  return c;
}

// Every pad, polygon vertex (as the board draws, exports and checks it), mounting hole and
// graphic item of `now` stands where `map` puts the point it stood at in `before`.
void ExpectComponentMapped(const TComponent& before, const TComponent& now,
                           const std::function<TDPoint(double, double)>& map) {
  // Pads are numbered from 1 here, matching the two that AsymmetricComponent fills in.
  for (int pad : {1, 2}) {
    const TDPoint want = map(PadX(before, pad), PadY(before, pad));
    EXPECT_NEAR(PadX(now, pad), want.x, 1e-9) << "pad " << pad;
    EXPECT_NEAR(PadY(now, pad), want.y, 1e-9) << "pad " << pad;
    const TContact& padWas = before.pads[static_cast<std::size_t>(pad)];
    const TContact& padNow = now.pads[static_cast<std::size_t>(pad)];
    // Fatal on purpose: the loop below indexes both polygons with the same i.
    ASSERT_EQ(padNow.polygon.size(), padWas.polygon.size());
    for (std::size_t i = 0; i < padWas.polygon.size(); ++i) {
      // A vertex is stored relative to its pad, and PadVertexOffset brings in the pad's own
      // orientation and the component's rotation. The pad position is added before mapping because
      // the map works on board points, not on offsets.
      const TDPoint o = common::PadVertexOffset(padWas.polygon[i], padWas, before.rotation);
      const TDPoint w = map(PadX(before, pad) + o.x, PadY(before, pad) + o.y);
      const TDPoint n = common::PadVertexOffset(padNow.polygon[i], padNow, now.rotation);
      EXPECT_NEAR(PadX(now, pad) + n.x, w.x, 1e-9) << "pad " << pad << " vertex " << i;
      EXPECT_NEAR(PadY(now, pad) + n.y, w.y, 1e-9) << "pad " << pad << " vertex " << i;
    }
  }
  const TDPoint hole = map(MountHoleX(before, 1), MountHoleY(before, 1));
  EXPECT_NEAR(MountHoleX(now, 1), hole.x, 1e-9);
  EXPECT_NEAR(MountHoleY(now, 1), hole.y, 1e-9);
  const TDPoint item = ComponentItemPoint(before, before.shapes[1].x1, before.shapes[1].y1);
  const TDPoint itemNow = ComponentItemPoint(now, now.shapes[1].x1, now.shapes[1].y1);
  EXPECT_NEAR(itemNow.x, map(item.x, item.y).x, 1e-9);
  EXPECT_NEAR(itemNow.y, map(item.x, item.y).y, 1e-9);
}

// Mirrors once and checks the geometry, then mirrors again and expects the starting component
// back.
TEST_P(MirrorCases, MirrorsAboutTheNamedWorldAxisHolesIncluded) {
  const MirrorCase& k = GetParam();
  EditFixture f;
  const int c = AsymmetricComponent(f, k.rotation, k.bottom);
  const TComponent before = Comp(f, c);
  const bool inX = k.axis == TMirrorAxis::X;
  const TSelectionBox box = SelectionBox(f.board);
  // Twice the centre coordinate, so the mirror image of x is e - x. With a box from 10 to 40, e is
  // 50 and a point at 15 goes to 35.
  const double e = inX ? box.minX + box.maxX : box.minY + box.maxY;
  auto mirrored = [&](double x, double y) { return inX ? TDPoint{e - x, y} : TDPoint{x, e - y}; };

  MirrorSelection(f.board, k.axis, f.Context());
  const TComponent& now = Comp(f, c);
  // Rotation and side must stay as they were, so the mirror has to be carried by the pads, holes
  // and shapes themselves.
  EXPECT_EQ(now.rotation, k.rotation);
  EXPECT_EQ(now.bottomSide, k.bottom);
  ExpectComponentMapped(before, now, mirrored);

  MirrorSelection(f.board, k.axis, f.Context());
  // The second mirror uses the box as the first one left it. Getting the same component back
  // therefore also shows that the centre did not drift between the two.
  EXPECT_EQ(Comp(f, c).pads, before.pads);
  EXPECT_EQ(Comp(f, c).holes, before.holes);
  EXPECT_EQ(Comp(f, c).shapes, before.shapes);
  EXPECT_DOUBLE_EQ(Comp(f, c).x, before.x);
  EXPECT_DOUBLE_EQ(Comp(f, c).y, before.y);
  EXPECT_EQ(f.pushes, 2);
}

// Builds 4 rotations x 2 sides x 2 axes = 16 cases.
INSTANTIATE_TEST_SUITE_P(Cases, MirrorCases, ::testing::ValuesIn([] {
                           std::vector<MirrorCase> v;
                           for (int r = 0; r < 4; ++r)
                             for (bool b : {false, true})
                               for (TMirrorAxis a : {TMirrorAxis::Y, TMirrorAxis::X}) v.push_back({r, b, a});
                           return v;
                         }()));

// Both turns at every rotation and side: every pad, polygon vertex, mounting hole and graphic
// item lands where the quarter turn of the point it stood at puts it, about the selection's
// centre or, in place, about the component's own position.
TEST(TurnSelection, EverythingOfAComponentTurnsWithItAtEveryRotationAndSide) {
  for (int rotation = 0; rotation < 4; ++rotation)
    for (bool bottom : {false, true})
      for (bool inPlace : {false, true}) {
        SCOPED_TRACE(std::string(inPlace ? "in place" : "about the selection") + ", rotation " +
                     std::to_string(rotation) + (bottom ? ", bottom" : ", top"));
        EditFixture f;
        const int c = AsymmetricComponent(f, rotation, bottom);
        const int other = f.AddComponent(-40, 70);  // widens the selection's box
        Comp(f, other).selected = true;
        const TComponent before = Comp(f, c);
        const TSelectionBox box = SelectionBox(f.board);
        // The two commands differ only in the fixed point: the component's own position for the
        // turn in place, the middle of the box around both components otherwise.
        const double cx = inPlace ? before.x : box.CentreX();
        const double cy = inPlace ? before.y : box.CentreY();
        const auto turned = [&](double x, double y) { return TDPoint{cx + (y - cy), cy - (x - cx)}; };
        if (inPlace)
          TurnSelectionInPlace(f.board, f.Context());
        else
          RotateSelection(f.board, f.Context());
        const TComponent& now = Comp(f, c);
        // The count wraps, so a component at 3 goes back to 0.
        EXPECT_EQ(now.rotation, (rotation + 1) % 4);
        ExpectComponentMapped(before, now, turned);
      }
}

TEST(MirrorSelection, TableKeepsCornerOrderAndSwapsAlignment) {
  EditFixture f;
  TPTable t;
  CreateTable(t, 2, 10, 10, 20, 10, 2, 0, 0, TableFont{}, "T");
  t.cells[0][0].alignment = 0;
  t.cells[1][0].alignment = 1;
  t.selected = true;
  f.board.BoardTables.push_back(t);
  const TPTable before = f.board.BoardTables[0];
  // Each pass mirrors twice and so hands the next axis an unchanged table.
  for (TMirrorAxis axis : {TMirrorAxis::Y, TMirrorAxis::X}) {
    MirrorSelection(f.board, axis, f.Context());
    const TPTable& now = f.board.BoardTables[0];
    // Mirroring reverses the order of two coordinates: 10 and 50 about 30 become 50 and 10. The
    // corners have to be exchanged afterwards to keep the first one smaller.
    EXPECT_LT(now.y1, now.y2);
    EXPECT_LT(now.x1, now.x2);
    // Only the mirror in x touches alignment, exchanging 0 and 2 while 1 stays. The second mirror
    // brings the 2 back to 0.
    EXPECT_EQ(now.cells[0][0].alignment, axis == TMirrorAxis::X ? 2 : 0);
    EXPECT_EQ(now.cells[1][0].alignment, 1);
    MirrorSelection(f.board, axis, f.Context());
    EXPECT_DOUBLE_EQ(f.board.BoardTables[0].y1, before.y1);
    EXPECT_DOUBLE_EQ(f.board.BoardTables[0].x1, before.x1);
    EXPECT_EQ(f.board.BoardTables[0].cells[0][0].alignment, 0);
  }
}

TEST(MirrorSelection, OutlineVerticesAndInsideMaskFollow) {
  EditFixture f;
  InitBoardOutline(f.board.BoardOutline);
  f.board.BoardOutline.vertices = {{0, 0}, {40, 0}, {40, 10}, {0, 10}};
  f.board.BoardOutline.present = true;
  f.board.BoardOutline.selected = true;
  // The vertices were assigned directly, so the bounds have to be brought up to date before the
  // outline is used.
  UpdateOutlineBounds(f.board.BoardOutline);
  const TDPoint probe{20, 5};
  // Guards the starting state: without a working inside test here, the checks after the turn would
  // prove little.
  ASSERT_TRUE(IsInsideBoard(f.board.BoardOutline, probe.x, probe.y));
  RotateSelection(f.board, f.Context());
  // Turned about (20, 5): the box is now 10 wide and 40 high.
  EXPECT_DOUBLE_EQ(f.board.BoardOutline.maxY - f.board.BoardOutline.minY, 40.0);
  // The turned outline spans x 15 to 25 and y -15 to 25. Point (20, 20) was outside and is now
  // inside, while (35, 5) went the other way, so answers left over from the old outline would fail
  // both checks.
  EXPECT_TRUE(IsInsideBoard(f.board.BoardOutline, 20, 20));
  EXPECT_FALSE(IsInsideBoard(f.board.BoardOutline, 35, 5));
}

// ---------------------------------------------------------------------------------------------
// Quarter turn in place

TEST(TurnSelectionInPlace, PourAloneTurnsAndPushesOnce) {
  EditFixture f;
  TPlane p;
  p.alive = p.selected = true;
  p.outline = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
  p.poured = true;
  f.board.BoardPlanes.push_back(p);
  TurnSelectionInPlace(f.board, f.Context());
  EXPECT_EQ(f.pushes, 1);
  // The turn drops the poured state, since a fill made for the old outline does not fit the turned
  // one.
  EXPECT_FALSE(f.board.BoardPlanes[0].poured);
  // The outline's centre is (10, 5), so vertex (20, 0) gets x = 10 + (0 - 5) = 5.
  EXPECT_DOUBLE_EQ(f.board.BoardPlanes[0].outline[1].x, 10 + (0 - 5));
}

TEST(TurnSelectionInPlace, GroupTurnsOnceAboutItsCurrentCentre) {
  EditFixture f;
  const int a = f.AddComponent(100, 100), b = f.AddComponent(120, 100);
  const int g = NewGroup(f.board);
  for (int i : {a, b}) {
    Comp(f, i).group = g;
    Comp(f, i).selected = true;
  }
  // The stored centre is stale (never drawn): the turn must not swing the group round (0, 0).
  TurnSelectionInPlace(f.board, f.Context());
  // The members' centre is (110, 100), which sends (100, 100) to (110, 110) and (120, 100) to
  // (110, 90). A rotation of 1 on both shows that the group turned once, not once for each
  // selected member.
  EXPECT_NEAR(Comp(f, a).x, 110, 1e-9);
  EXPECT_NEAR(Comp(f, a).y, 110, 1e-9);
  EXPECT_NEAR(Comp(f, b).x, 110, 1e-9);
  EXPECT_NEAR(Comp(f, b).y, 90, 1e-9);
  EXPECT_EQ(Comp(f, a).rotation, 1);
  EXPECT_EQ(Comp(f, b).rotation, 1);
  EXPECT_EQ(f.pushes, 1);
}

// A group turned by the command is the quarter turn of the group as it was: every pad of every
// member lands where the turn about the group's centre takes it, whatever turn and side each
// member started with.
TEST(TurnSelectionInPlace, AGroupsPadsLandWhereTheTurnTakesThem) {
  for (int turnA = 0; turnA < 4; ++turnA) {
    for (int turnB = 0; turnB < 4; ++turnB) {
      for (const bool bottom : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "turns " << turnA << ", " << turnB
                                          << (bottom ? ", bottom" : ", top"));
        EditFixture f;
        const int a = f.AddComponent(100, 100, 3), b = f.AddComponent(130, 90, 2);
        Comp(f, a).rotation = turnA;
        Comp(f, b).rotation = turnB;
        // Only the second component changes side, so half of the 32 combinations have members on
        // opposite sides.
        if (bottom) FlipComponent(Comp(f, b));
        const int g = NewGroup(f.board);
        for (int i : {a, b}) {
          Comp(f, i).group = g;
          Comp(f, i).selected = true;
        }
        TGroup& group = f.board.BoardGroups[static_cast<std::size_t>(g)];
        // Refreshes the stored centre because the expected positions below are computed from it.
        UpdateGroupCentre(f.board, group);
        const double cx = group.centreX, cy = group.centreY;
        std::vector<TDPoint> turned;
        for (int i : {a, b})
          for (int pad = 1; pad + 1 < static_cast<int>(Comp(f, i).pads.size()); ++pad)
            turned.push_back(
                {cx + (PadY(Comp(f, i), pad) - cy), cy - (PadX(Comp(f, i), pad) - cx)});
        TurnSelectionInPlace(f.board, f.Context());
        std::size_t k = 0;
        for (int i : {a, b})
          for (int pad = 1; pad + 1 < static_cast<int>(Comp(f, i).pads.size()); ++pad, ++k) {
            SCOPED_TRACE(::testing::Message() << "component " << i << " pad " << pad);
            EXPECT_NEAR(PadX(Comp(f, i), pad), turned[k].x, 1e-9);
            EXPECT_NEAR(PadY(Comp(f, i), pad), turned[k].y, 1e-9);
          }
      }
    }
  }
}

TEST(TurnSelectionInPlace, TracesFollowTheTurnedPads) {
  EditFixture f;
  const int a = f.AddComponent(0, 0, 2), b = f.AddComponent(60, 40, 2);
  f.AddNet({f.Trace(a, 2, b, 1, {{30, 0}, {30, 40}})}, {{a, 2}, {b, 1}});
  // Only one component is selected, and the net is not. The trace end on its pad still has to
  // follow, while the other end must remain on the component that was not selected.
  Comp(f, a).selected = true;
  TurnSelectionInPlace(f.board, f.Context());
  EXPECT_EQ(Comp(f, a).rotation, 1);
  EXPECT_TRUE(testing::EndsInPlace(f.board, f.board.BoardNets[0]));
  EXPECT_TRUE(NetsConsistent(f.board));
}

TEST(TurnSelectionInPlace, TableFrameTurnsAboutItsCentre) {
  EditFixture f;
  TPTable t;
  CreateTable(t, 1, 0, 0, 20, 10, 1, 0, 0, TableFont{}, "T");
  t.selected = true;
  f.board.BoardTables.push_back(t);
  TurnSelectionInPlace(f.board, f.Context());
  const TPTable& now = f.board.BoardTables[0];
  EXPECT_EQ(now.rotation, 1);
  // The frame runs from (0, 0) to (20, 10), so its centre (10, 5) must survive the turn.
  EXPECT_NEAR((now.x1 + now.x2) / 2, 10, 1e-9);
  EXPECT_NEAR((now.y1 + now.y2) / 2, 5, 1e-9);
}

// ---------------------------------------------------------------------------------------------
// Paste

TEST(PasteOffset, NearestMultipleOfTheStep) {
  struct Case {
    bool grid;
    double step, offset;
  };
  // Without a grid the offset is 10 whatever the step, and a step of zero or less gives the same
  // 10. With a grid the result is a whole number of steps: 7.62 is two of 3.81 and six of 1.27. It
  // is not the multiple closest to 10, as 11.43 would be nearer for 3.81. A step of 20 gives one
  // full step, so the copy does not land on its source.
  for (const Case& k : {Case{false, 3.81, 10}, Case{true, 3.81, 7.62}, Case{true, 1.27, 7.62},
                        Case{true, 0.0, 10}, Case{true, -2.0, 10}, Case{true, 20.0, 20.0}})
    EXPECT_NEAR(PasteOffset(k.grid, k.step), k.offset, 1e-12) << k.step;
}

TEST(PasteClipboard, CutThenPasteTwiceKeepsNetsAndChains) {
  EditFixture f;
  const int a = f.AddComponent(0, 0, 1), b = f.AddComponent(50, 0, 1);
  // A bystander that is not selected; the count further down leaves it out.
  const int keep = f.AddComponent(0, 50, 1);
  f.AddNet({f.Trace(a, 1, b, 1, {{25, 10}})}, {{a, 1}, {b, 1}});
  for (int i : {a, b}) Comp(f, i).selected = true;
  f.board.BoardNets[0].selected = true;
  TBoard clipboard;
  CutSelection(f.board, f.editor, clipboard, f.Context());
  // Kept to show that pasting does not alter the clipboard.
  const TBoard copied = clipboard;
  MergeContext merge;
  // Lets the merge compute extents for the components it is given.
  merge.computeExtents = [](TComponent& c) { ComputeComponentExtents(c); };
  for (int i = 0; i < 2; ++i) PasteClipboard(f.board, clipboard, 10.0, merge, f.Context());
  // One step for the cut and one for each paste.
  EXPECT_EQ(f.pushes, 3);
  EXPECT_EQ(clipboard.components.size(), copied.components.size());
  EXPECT_DOUBLE_EQ(clipboard.components[0].x, copied.components[0].x);

  int live = 0, liveNets = 0;
  for (const TComponent& c : f.board.BoardComponents) {
    if (!c.alive || c.id == keep) continue;
    ++live;
    // The originals stood at x = 0 and 50, so an offset of 10 gives 10 and 60. Both pastes land on
    // the same spots because the offset is applied to the copies and does not build up in the
    // clipboard.
    EXPECT_TRUE(c.x == 10 || c.x == 60) << c.x;
    EXPECT_DOUBLE_EQ(c.y, 10);
  }
  // Two components from each of two pastes; the cut ones no longer count as alive.
  EXPECT_EQ(live, 4);
  for (const TNet& n : f.board.BoardNets) {
    if (!n.alive) continue;
    ++liveNets;
    ASSERT_EQ(n.chains.size(), 1u);
    EXPECT_TRUE(testing::EndsInPlace(f.board, n));
  }
  EXPECT_EQ(liveNets, 2);
  EXPECT_TRUE(NetsConsistent(f.board));
}

TEST(PasteClipboard, EmptyClipboardChangesNothing) {
  EditFixture f;
  const int a = f.AddComponent(0, 0);
  Comp(f, a).selected = true;
  PasteClipboard(f.board, TBoard{}, 10.0, MergeContext{}, f.Context());
  EXPECT_EQ(f.pushes, 0);
  // An empty paste must not clear the selection either.
  EXPECT_TRUE(Comp(f, a).selected);
}

TEST(PasteArray, OneUndoStepForTheWholeArray) {
  EditFixture f;
  const int a = f.AddComponent(0, 0);
  Comp(f, a).selected = true;
  // Starts empty, so the copies can only come from the component selected on the board.
  TBoard clipboard;
  PasteArray(f.board, clipboard, {{10, 0}, {20, 0}, {30, 0}}, MergeContext{}, f.Context());
  EXPECT_EQ(f.pushes, 1);
  int live = 0;
  for (const TComponent& c : f.board.BoardComponents) live += c.alive ? 1 : 0;
  // The source plus one copy for each of the three offsets.
  EXPECT_EQ(live, 4);
  // One column and one row make no copy, and no step.
  PasteArray(f.board, clipboard, {}, MergeContext{}, f.Context());
  EXPECT_EQ(f.pushes, 1);
}

// ---------------------------------------------------------------------------------------------
// One undo step per command, none without a change

TEST(EditCommands, OneUndoStepPerChangeNoneWithoutSelection) {
  using Command = std::function<void(EditFixture&)>;
  // Each command takes the fixture as an argument, so it can be run on a fresh board for both the
  // selected and the unselected case.
  const std::vector<std::pair<const char*, Command>> commands = {
      {"rotate", [](EditFixture& f) { RotateSelection(f.board, f.Context()); }},
      {"mirror Y", [](EditFixture& f) { MirrorSelection(f.board, TMirrorAxis::Y, f.Context()); }},
      {"mirror X", [](EditFixture& f) { MirrorSelection(f.board, TMirrorAxis::X, f.Context()); }},
      {"turn", [](EditFixture& f) { TurnSelectionInPlace(f.board, f.Context()); }},
      {"delete", [](EditFixture& f) { DeleteSelection(f.board, f.editor, f.Context()); }},
      {"group", [](EditFixture& f) { GroupSelection(f.board, f.Context()); }},
  };
  for (const auto& [name, run] : commands) {
    for (bool selected : {false, true}) {
      EditFixture f;
      // AddComponent runs before Comp looks up the index, so the reference is taken after the
      // board has grown.
      for (double x : {0.0, 20.0}) Comp(f, f.AddComponent(x, 0)).selected = selected;
      run(f);
      EXPECT_EQ(f.pushes, selected ? 1 : 0) << name;
      // A command that changes the board must also mark it as not saved; one that finds nothing
      // selected must leave the flag alone.
      EXPECT_EQ(f.board.BoardSaved, !selected) << name;
      // Here -1 means the ring holds no snapshot, and 0 is the position of the first one.
      EXPECT_EQ(f.ring.current, selected ? 0 : -1) << name;  // one snapshot in the ring
    }
  }
}

TEST(FirstSelectedObject, InKindOrder) {
  EditFixture f;
  EXPECT_EQ(FirstSelectedObject(f.board).kind, TPropertiesKind::None);
  TPShape s;
  s.alive = s.selected = true;
  f.board.BoardShapes.push_back(s);
  EXPECT_EQ(FirstSelectedObject(f.board).kind, TPropertiesKind::Shape);
  // Left unselected at index 0, so the index check below fails if the search returns the first
  // component instead of the first selected one.
  f.AddComponent(0, 0);
  const int c = f.AddComponent(0, 0);
  Comp(f, c).selected = true;
  const TPropertiesTarget t = FirstSelectedObject(f.board);
  // The shape is still selected and was added earlier, yet the component wins: kind decides before
  // the order of adding.
  EXPECT_EQ(t.kind, TPropertiesKind::Component);
  EXPECT_EQ(t.index, c);
}

}  // namespace
}  // namespace layout
