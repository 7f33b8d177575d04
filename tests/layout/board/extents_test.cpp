#include "layout/board/extents.h"

#include <gtest/gtest.h>

namespace layout {
namespace {

TEST(DesignExtents, AnEmptyBoardGivesTheStartingBox) {
  const TDesignExtents e = DesignExtents(Board{});
  EXPECT_EQ(e.MinX, 10000.0);
  EXPECT_EQ(e.MinY, 10000.0);
  EXPECT_EQ(e.MaxX, -10000.0);
  EXPECT_EQ(e.MaxY, -10000.0);
}

TEST(DesignExtents, EveryKindOfObjectWidensTheBoxButDeadOnesAndRouteBarriersDoNot) {
  Board b;
  TComponent c;
  c.alive = true;
  c.x = 100;
  c.y = 50;
  c.extentX = 4;     // the body is larger along x, the extent along y
  c.bodyWidth = 10;
  c.extentY = 6;
  c.bodyHeight = 2;
  b.BoardComponents = {c};
  TComponent dead = c;
  dead.alive = false;
  dead.x = -5000;
  b.BoardComponents.push_back(dead);

  TNet n;
  n.alive = true;
  TNLine chain;
  TTracePoint p;
  p.x = 150;
  p.y = 20;
  chain.points = {p};
  n.chains = {chain};
  b.BoardNets = {n};

  TPShape barrier;
  barrier.alive = true;
  barrier.layerKind = lkRouteBarrier;
  barrier.points = {{-900, -900}};
  TPShape line;
  line.alive = true;
  line.layerKind = lkTopMarking;
  line.points = {{95, 70}};
  b.BoardShapes = {barrier, line};

  TPTable t;
  t.alive = true;
  t.x1 = 80;   // only the first corner counts towards the minimum
  t.y1 = 30;
  t.x2 = 120;
  t.y2 = 75;
  b.BoardTables = {t};

  TPlane pour;
  pour.alive = true;
  pour.outline = {{100, 80}};
  b.BoardPlanes = {pour};

  b.BoardOutline.present = false;
  b.BoardOutline.vertices = {{-2000, -2000}};

  TDesignExtents e = DesignExtents(b);
  EXPECT_EQ(e.MinX, 80.0);   // table corner (the component reaches 90)
  EXPECT_EQ(e.MaxX, 150.0);  // trace point
  EXPECT_EQ(e.MinY, 20.0);   // trace point (the component reaches 44)
  EXPECT_EQ(e.MaxY, 80.0);   // pour vertex

  b.BoardOutline.present = true;
  e = DesignExtents(b);
  EXPECT_EQ(e.MinX, -2000.0);
  EXPECT_EQ(e.MinY, -2000.0);
}

}  // namespace
}  // namespace layout
