#pragma once
#include <cstdint>
#include <vector>

#include "common/pattern.h"
#include "platform/canvas.h"

// The raster a copper pour is computed on, and a painter of world figures into it. The painter
// decides coverage by the cell centre alone, so a fill depends on nothing but its numbers and
// gives the same cells on every machine.
namespace layout {

using common::TDPoint;

// Cell values.
enum RasterCell : std::uint8_t {
  rcCopper = 0,   // black: copper may go here
  rcFree = 1,     // white: no copper
  rcForeign = 2,  // red: copper of another conductor
};

// Cells [x][y] of a width x height raster, stored row by row.
struct TBMatrix {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Cells;

  void Resize(int width, int height, std::uint8_t value);
  std::uint8_t At(int x, int y) const {
    return Cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                 static_cast<std::size_t>(x)];
  }
  std::uint8_t& At(int x, int y) {
    return Cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                 static_cast<std::size_t>(x)];
  }
};

// Pixels by their red and blue bytes: red 0 is copper, red and blue both set is free, red alone
// is foreign copper.
void BitmapToRaster(const platform::Bitmap& bitmap, TBMatrix& raster);
// Copper black, free white, foreign copper red (255, 0, 0).
void RasterToBitmap(platform::Bitmap& bitmap, const TBMatrix& raster);

// Every cell whose centre lies closer than `radius` cells (strictly) to a seed becomes v. Seeds
// are the cells of value v off the raster's outermost border that have a 4-neighbour of another
// value; the seeds are taken before anything changes. Distances are exact Euclidean ones.
void GrowRasterRegion(TBMatrix& raster, std::int64_t radius, std::uint8_t v);

// Paints figures given in world units into a raster whose cell (i, j) has its centre at
// (OriginX + i * Step, OriginY + j * Step). A cell takes the value when its centre lies inside
// the figure (on the border counts as inside).
struct TRasterPainter {
  TBMatrix* Raster = nullptr;
  double OriginX = 0.0;
  double OriginY = 0.0;
  double Step = 1.0;  // world units per cell

  // Alternate (even-odd) fill; a centre on a left edge is inside, on a right edge outside.
  void Polygon(const std::vector<TDPoint>& points, std::uint8_t v) const;
  // Axis-parallel figures in the box of the two corners (any order).
  void Rect(double x1, double y1, double x2, double y2, std::uint8_t v) const;
  void Ellipse(double x1, double y1, double x2, double y2, std::uint8_t v) const;
  // Half circles on the two ends of the longer side.
  void Obround(double x1, double y1, double x2, double y2, std::uint8_t v) const;
  void Disc(double cx, double cy, double radius, std::uint8_t v) const;
  // Every centre within halfWidth of the segment: a thick line with round ends.
  void Segment(double x1, double y1, double x2, double y2, double halfWidth,
               std::uint8_t v) const;
  // Thick round-jointed lines through the points, and back to the first when closed.
  void Polyline(const std::vector<TDPoint>& points, double halfWidth, bool closed,
                std::uint8_t v) const;
  // The outline of the ellipse in the box, as a thick line.
  void EllipseFrame(double x1, double y1, double x2, double y2, double halfWidth,
                    std::uint8_t v) const;
  // The arc from the first point through the second to the third, as a thick line; far centres
  // give the two chords, as the screen draws them (maxRadius in world units).
  void Arc3(TDPoint p1, TDPoint p2, TDPoint p3, double halfWidth, double maxRadius,
            std::uint8_t v) const;

 private:
  // Cells of row j whose centres lie in [xa, xb].
  void Span(int j, double xa, double xb, std::uint8_t v) const;
  // Rows whose centres lie in [ya, yb], clipped to the raster; empty when first > last.
  void Rows(double ya, double yb, int& first, int& last) const;
};

}  // namespace layout
