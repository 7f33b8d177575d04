#include "platform/grid_dots.h"

#include <cmath>
#include <vector>

#include "common/rounding.h"

namespace platform {

using common::RoundHalfEvenReal;
using common::RoundInt;

double GridDotPitch(double step, double scale) {
  if (!(step > 0.0) || !(scale > 0.0)) return 0.0;
  double p = step * scale;
  if (p < 10.0) p *= RoundHalfEvenReal(7.0 / p);
  return std::isfinite(p) && p > 0.0 ? p : 0.0;
}

void DrawGridDots(Canvas& c, double x0, double y0, double pitch) {
  // Below a pixel every pixel would be a dot, and the loops could stall on a position that
  // adding the pitch no longer changes.
  if (!(pitch >= 1.0) || !std::isfinite(pitch) || !std::isfinite(x0) || !std::isfinite(y0))
    return;
  if (x0 < 0.0) x0 += pitch;
  if (y0 < 0.0) y0 += pitch;
  // A view's first grid line lies within a pitch of the edge; anything further out (a view
  // scrolled to the end of the number range) starts at the first line inside.
  if (x0 < 0.0) x0 += pitch * std::ceil(-x0 / pitch);
  if (y0 < 0.0) y0 += pitch * std::ceil(-y0 / pitch);
  const int bw = c.Width();
  const int bh = c.Height();
  // Every row has its dots in the same columns: work them out once, not per dot.
  std::vector<int> cols;
  {
    double x = x0;
    for (int col = RoundInt(x0); col < bw;) {
      if (col >= 0) cols.push_back(col);
      x += pitch;
      // Past the edge the row is done: a pitch beyond the range of a pixel number (a step typed
      // with many digits) would otherwise overflow the column.
      if (!(x < bw)) break;
      col += RoundInt(x - col);
    }
  }
  // Format_RGB32 rows keep their unused top byte at 0xFF; other readers ignore it.
  const std::uint32_t black = ToScanWord(common::clBlack);
  for (double y = y0; RoundInt(y) < bh; y += pitch) {
    const int row = RoundInt(y);
    if (row < 0) continue;
    if (std::uint32_t* line = c.ScanLine(row)) {
      for (int col : cols) line[col] = black;
    } else {
      for (int col : cols) c.SetPixel(col, row, common::clBlack);
    }
  }
}

}  // namespace platform
