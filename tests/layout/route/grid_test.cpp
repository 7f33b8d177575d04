#include "layout/route/grid.h"

#include <gtest/gtest.h>

namespace layout {
namespace {

TEST(RouteGrid, Builds) {
  TBoardMatrix outline;
  outline.present = true;
  outline.vertices = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  TTraceMatrix m;
  ASSERT_EQ(CreateTraceMatrix(m, outline, TRouteOptions{}, 2.0), TGridResult::Ok);
  EXPECT_EQ(m.Columns(), 10);
}

}  // namespace
}  // namespace layout
