// The board picture hands every component a black pen, whatever colour the one before left.
#include <gtest/gtest.h>

#include "layout/editor/board_renderer.h"
#include "platform/recording_canvas.h"
#include "tests/layout/board/net_builders.h"

namespace layout {
namespace {

TEST(RendererPen, EveryComponentStartsInBlack) {
  Board board = testing::MakeBoard(2, {testing::MakeComponent(0, 0, 1, -1),
                                       testing::MakeComponent(20, 0, 1, -1)},
                                   {});
  platform::RecordingCanvas canvas;
  TView view;
  ViewCreate(view, &canvas, 400, 400);
  view.Scale = 2.0;
  TBoardPaintState state;
  std::vector<TColor> seen;
  TBoardPainters painters;
  painters.DrawComponent = [&seen](TView& v, int) {
    seen.push_back(v.Canvas->pen.color);
    ViewSetColor(v, common::RGB(0, 150, 0));  // as the marking leaves it
  };
  DrawBoard(board, view, state, painters);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], common::clBlack);
  EXPECT_EQ(seen[1], common::clBlack) << "a green pen would draw the component as highlighted";
}

}  // namespace
}  // namespace layout
