/*
 * Checks a raster of byte cells in three steps: conversion from and to a bitmap, growth of a
 * region by a radius, and painting of figures. Expected results are small enough to work out by
 * hand, mostly as counts of cells or single probes. Growth is also compared on random rasters with
 * BruteGrow, a slow version of the same rule.
 */
#include "layout/board/raster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "common/color.h"

namespace layout {
namespace {

int Count(const TBMatrix& r, std::uint8_t v) {
  int n = 0;
  for (std::uint8_t c : r.Cells) n += c == v ? 1 : 0;
  return n;
}

TBMatrix Filled(int w, int h, std::uint8_t v) {
  TBMatrix r;
  r.Resize(w, h, v);
  return r;
}

// ---------------------------------------------------------------------------------------------
// Bitmap and raster

TEST(BitmapToRaster, ClassifiesPixelsByTheirRedAndBlueBytes) {
  struct Case {
    common::TColor pixel;
    std::uint8_t cell;
  };
  // A red byte of 0 means copper whatever the rest. With red above 0, a blue byte of 0 means
  // foreign and any other blue means free. Green plays no part, as (128, 255, 0) shows.
  const Case cases[] = {
      {common::RGB(0, 0, 0), rcCopper},       {common::RGB(255, 255, 255), rcFree},
      {common::RGB(255, 0, 0), rcForeign},    {common::RGB(0, 255, 255), rcCopper},
      {common::RGB(1, 0, 1), rcFree},         {common::RGB(128, 255, 0), rcForeign},
  };
  platform::Bitmap bmp;
  bmp.width = static_cast<int>(std::size(cases));
  bmp.height = 2;
  // Two equal rows show that the second one is read from the right offset, one width further on.
  for (int y = 0; y < 2; ++y)
    for (const Case& c : cases) bmp.pixels.push_back(c.pixel);
  TBMatrix r;
  BitmapToRaster(bmp, r);
  ASSERT_EQ(r.Width, bmp.width);
  ASSERT_EQ(r.Height, 2);
  for (int x = 0; x < r.Width; ++x) {
    EXPECT_EQ(r.At(x, 0), cases[x].cell) << x;
    EXPECT_EQ(r.At(x, 1), cases[x].cell) << x;
  }
}

TEST(RasterToBitmap, WritesBlackWhiteAndRedThatReadBackTheSame) {
  TBMatrix r = Filled(3, 2, rcFree);
  r.At(0, 0) = rcCopper;
  r.At(2, 1) = rcForeign;
  platform::Bitmap bmp;
  RasterToBitmap(bmp, r);
  ASSERT_EQ(bmp.width, 3);
  ASSERT_EQ(bmp.height, 2);
  EXPECT_EQ(bmp.At(0, 0), common::clBlack);
  EXPECT_EQ(bmp.At(1, 0), common::clWhite);
  EXPECT_EQ(bmp.At(2, 1), common::RGB(255, 0, 0));
  TBMatrix back;
  BitmapToRaster(bmp, back);
  EXPECT_EQ(back.Cells, r.Cells);
}

// ---------------------------------------------------------------------------------------------
// Growth

// Whether some seed of the original raster lies closer than the radius: the growth's rule
// written out cell by cell.
TBMatrix BruteGrow(const TBMatrix& r, int radius, std::uint8_t v) {
  // Seeds are collected before anything is written, so cells that were just grown do not grow
  // again.
  TBMatrix out = r;
  std::vector<std::pair<int, int>> seeds;
  // Border cells are left out as seeds, which also keeps the four neighbour reads inside the
  // raster. A region lying wholly on the border thus stays as it is.
  for (int y = 1; y + 1 < r.Height; ++y)
    for (int x = 1; x + 1 < r.Width; ++x)
      if (r.At(x, y) == v && (r.At(x - 1, y) != v || r.At(x + 1, y) != v ||
                              r.At(x, y - 1) != v || r.At(x, y + 1) != v))
        seeds.emplace_back(x, y);
  for (int y = 0; y < r.Height; ++y)
    for (int x = 0; x < r.Width; ++x)
      for (const auto& [sx, sy] : seeds)
        if ((x - sx) * (x - sx) + (y - sy) * (y - sy) < radius * radius) {
          out.At(x, y) = v;
          break;
        }
  return out;
}

TEST(GrowRasterRegion, OneCellGrowsToTheCellsStrictlyInsideTheRadius) {
  TBMatrix r = Filled(11, 11, rcFree);
  r.At(5, 5) = rcCopper;
  GrowRasterRegion(r, 3, rcCopper);
  // Lattice points with x^2 + y^2 < 9: the ring at distance 3 stays free.
  EXPECT_EQ(Count(r, rcCopper), 25);
  EXPECT_EQ(r.At(8, 5), rcFree);
  EXPECT_EQ(r.At(7, 7), rcCopper);  // distance 2.83
}

TEST(GrowRasterRegion, RadiusZeroAndRegionsOnTheBorderOnlyChangeNothing) {
  TBMatrix r = Filled(8, 6, rcFree);
  r.At(4, 3) = rcCopper;
  const TBMatrix before = r;
  GrowRasterRegion(r, 0, rcCopper);
  EXPECT_EQ(r.Cells, before.Cells);

  TBMatrix edge = Filled(8, 6, rcFree);
  for (int y = 0; y < 6; ++y) edge.At(0, y) = rcForeign;
  const TBMatrix edgeBefore = edge;
  GrowRasterRegion(edge, 4, rcForeign);
  EXPECT_EQ(edge.Cells, edgeBefore.Cells);
}

TEST(GrowRasterRegion, AHugeRadiusReachesEveryCell) {
  TBMatrix r = Filled(20, 7, rcFree);
  r.At(10, 3) = rcForeign;
  // The square of this radius is 10^18, far beyond 32 bits, so the growth must not work it out in
  // a plain int of that size.
  GrowRasterRegion(r, 1'000'000'000, rcForeign);
  EXPECT_EQ(Count(r, rcForeign), 20 * 7);
}

TEST(GrowRasterRegion, AgreesWithTheCellByCellRuleOnRandomRasters) {
  // The fixed seed gives the same rasters on every run, so the round number in a failure message
  // is enough to find it again.
  std::mt19937 rng(7);
  for (int round = 0; round < 60; ++round) {
    const int w = 3 + static_cast<int>(rng() % 30), h = 3 + static_cast<int>(rng() % 30);
    TBMatrix r = Filled(w, h, rcFree);
    const unsigned density = 1 + rng() % 20;
    // Copper takes 1 to 20 percent of the cells, and one in seven of the others is foreign.
    for (auto& c : r.Cells) c = rng() % 100 < density ? rcCopper : (rng() % 7 == 0 ? rcForeign : rcFree);
    const int radius = static_cast<int>(rng() % 9);
    const std::uint8_t v = static_cast<std::uint8_t>(rng() % 3);
    const TBMatrix expected = BruteGrow(r, radius, v);
    GrowRasterRegion(r, radius, v);
    ASSERT_EQ(r.Cells, expected.Cells) << "round " << round << " " << w << "x" << h << " r "
                                       << radius << " v " << int{v};
  }
}

// ---------------------------------------------------------------------------------------------
// Painter: unit cells, cell (i, j) centred on (i, j).

struct Painted {
  TBMatrix r = Filled(21, 21, rcFree);
  // The painter writes through the address of r, so r is declared first. Its 21 cells run from -10
  // to 10, and At adds 10: the point (0, 8) is cell (10, 18).
  TRasterPainter p{&r, -10.0, -10.0, 1.0};
  std::uint8_t At(double x, double y) const {
    return r.At(static_cast<int>(x) + 10, static_cast<int>(y) + 10);
  }
};

TEST(RasterPainter, FiguresCoverTheCellsWhoseCentresTheyContain) {
  struct Case {
    const char* name;
    void (*paint)(const TRasterPainter&);
    int cells;
  };
  // Centres on the boundary count, except for polygons: the disc has 5 + 2 x 3 + 2 x 1 = 13 cells
  // and the ellipse 5 + 2 = 7. The segment has 5 columns of 3 and one more cell at each round end,
  // 17. The rectangle's corners come in reverse order on purpose.
  const Case cases[] = {
      {"rect 5 x 3 corners on centres",
       [](const TRasterPainter& p) { p.Rect(2, 1, -2, -1, rcCopper); }, 15},
      {"disc of radius 2", [](const TRasterPainter& p) { p.Disc(0, 0, 2, rcCopper); }, 13},
      {"ellipse 4 x 2", [](const TRasterPainter& p) { p.Ellipse(-2, -1, 2, 1, rcCopper); }, 7},
      // The ends of a half-open polygon row: the left edge counts, the right one does not.
      {"square polygon",
       [](const TRasterPainter& p) {
         p.Polygon({{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}, rcCopper);
       },
       16},
      {"segment 4 long, half width 1",
       [](const TRasterPainter& p) { p.Segment(-2, 0, 2, 0, 1.0, rcCopper); }, 5 * 3 + 2},
      {"obround 6 x 2 is a segment with round ends",
       [](const TRasterPainter& p) { p.Obround(-3, -1, 3, 1, rcCopper); }, 5 * 3 + 2},
      {"figure off the raster", [](const TRasterPainter& p) { p.Disc(1e9, -1e9, 5, rcCopper); },
       0},
  };
  for (const Case& c : cases) {
    Painted t;
    c.paint(t.p);
    EXPECT_EQ(Count(t.r, rcCopper), c.cells) << c.name;
  }
}

TEST(RasterPainter, PolygonsFillByTheAlternateRule) {
  Painted t;
  // A square with a square hole, as one point list around both.
  t.p.Polygon({{-6, -6}, {6, -6}, {6, 6}, {-6, 6}, {-6, -6}, {-3, -3}, {-3, 3}, {3, 3}, {3, -3},
               {-3, -3}},
              rcCopper);
  // A row through the middle crosses the outer side and then the hole's side, an even number, so
  // the centre is outside. The link between the two squares is walked both ways and cancels out.
  EXPECT_EQ(t.At(-5, 0), rcCopper);
  EXPECT_EQ(t.At(0, 0), rcFree);
  EXPECT_EQ(t.At(0, 5), rcCopper);
}

TEST(RasterPainter, ArcRunsThroughItsMiddlePointOnly) {
  Painted t;
  t.p.Arc3({8, 0}, {0, 8}, {-8, 0}, 0.5, 1000.0, rcCopper);
  EXPECT_EQ(t.At(0, 8), rcCopper);
  EXPECT_EQ(t.At(0, -8), rcFree);
  EXPECT_EQ(t.At(0, 0), rcFree);
  Painted u;
  // The ends are the same as before; moving the middle point from (0, 8) to (0, -8) selects the
  // other half of the circle.
  u.p.Arc3({8, 0}, {0, -8}, {-8, 0}, 0.5, 1000.0, rcCopper);
  EXPECT_EQ(u.At(0, -8), rcCopper);
  EXPECT_EQ(u.At(0, 8), rcFree);
  // Beyond the screen's largest radius the arc is its two chords.
  Painted chords;
  // The radius of 8 is above the limit of 5. The chord x + y = 8 passes through (4, 4). The point
  // (6, 5) is 7.81 from the centre, so an arc of half width 0.5 would have painted it.
  chords.p.Arc3({8, 0}, {0, 8}, {-8, 0}, 0.5, 5.0, rcCopper);
  EXPECT_EQ(chords.At(4, 4), rcCopper);
  EXPECT_EQ(chords.At(6, 5), rcFree);
}

}  // namespace
}  // namespace layout
