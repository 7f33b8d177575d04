#include "layout/view/grid.h"

#include <cmath>
#include <vector>

#include "common/rounding.h"

namespace layout {

using common::RoundHalfEvenReal;
using common::RoundInt;

void GridCreate(TSnapGrid& grid, TView& mainView, double step) {
  grid.Enabled = true;
  grid.Step = step;
  GridDraw(grid, mainView);
}

double GridSnap(TSnapGrid& grid, double x) {
  if (!(grid.Step > 0.0)) grid.Step = 0.01;
  return grid.Step * RoundHalfEvenReal(x / grid.Step);
}

void GridHide(TSnapGrid& grid) { grid.Enabled = false; }

void GridDraw(TSnapGrid& grid, TView& v) {
  if (!grid.Enabled) return;
  if (!(grid.Step > 0.0)) grid.Step = 0.1;
  // A scale of 0 (a damaged board file, a typed zoom of 0 %) would make the spacing 0 and the
  // loops below endless.
  if (!(v.Scale > 0.0) || !std::isfinite(v.Scale)) return;
  double d = grid.Step * v.Scale;
  // Keep the dots between about 4.7 and 10 pixels apart, still on grid points.
  if (d < 10.0) d = RoundHalfEvenReal(7.0 / d) * d;
  if (!(d > 0.0) || !std::isfinite(d)) return;

  double x0 = (GridSnap(grid, v.OriginX - v.Width / 2.0 / v.Scale) - v.OriginX) * v.Scale +
              v.Width / 2.0;
  if (x0 < 0.0) x0 += d;
  double y0 = (GridSnap(grid, v.OriginY - v.Height / 2.0 / v.Scale) - v.OriginY) * v.Scale +
              v.Height / 2.0;
  if (y0 < 0.0) y0 += d;

  platform::Canvas& c = *v.Canvas;
  const int bw = c.Width();
  const int bh = c.Height();
  // Format_RGB32 rows keep their unused top byte at 0xFF; other readers ignore it.
  const std::uint32_t black = 0xFF000000u | platform::ToScanWord(common::clBlack);
  // Every row has its dots in the same columns: work them out once, not per dot.
  std::vector<int> cols;
  {
    double x = x0;
    for (int col = RoundInt(x); col < bw; x += d, col = RoundInt(x))
      if (col >= 0) cols.push_back(col);
  }
  for (double y = y0; RoundInt(y) < bh; y += d) {
    const int row = RoundInt(y);
    if (row < 0) continue;
    if (std::uint32_t* line = c.ScanLine(row)) {
      for (int col : cols) line[col] = black;
    } else {
      for (int col : cols) c.SetPixel(col, row, common::clBlack);
    }
  }
}

}  // namespace layout
