/*
 * Pins down how pattern records are cleared, laid out, sized, centred and copied, using small
 * hand-built records with exact expected numbers. The tests share one list layout: entry 0 of the
 * pads, shapes and holes is not a real item, items start at index 1, and a closing entry, such as
 * a pad numbered -1, ends the list. Parametric supplies records whose pads still have to be
 * generated, LivePads reduces a result to the indexes in use, and OffCentre supplies placed pads
 * for the shift tests. Shape coordinates are fractions of the body size, so the centring tests
 * multiply them back before comparing positions.
 */
#include "common/patternops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace common {
namespace {

// Sets the layout parameters and a default pad but lays out no pads, so a caller has to run a
// generator or size the list itself before looking at them. The default pad is 4.5 by 3.0, so a
// mix-up of width and height would fail the checks.
TComRecord Parametric(std::int32_t kind, std::int32_t c1, std::int32_t c2, double a, double b) {
  TComRecord p;
  p.kind = kind;
  p.count1 = c1;
  p.count2 = c2;
  p.spacing1 = a;
  p.spacing2 = b;
  p.padWidth = 4.5;
  p.padHeight = 3.0;
  p.padHole = 2.7;
  p.padShape = psRectangle;
  return p;
}

// Returns indexes into p.pads, not pad numbers, which lets the result be compared directly with a
// layer's padIndexes.
std::vector<std::int32_t> LivePads(const TComRecord& p) {
  std::vector<std::int32_t> live;
  for (std::size_t i = 0; i < p.pads.size(); ++i) {
    if (IsLivePad(p.pads, i)) live.push_back(static_cast<std::int32_t>(i));
  }
  return live;
}

TEST(ClearComRecord, LeavesTwoEntriesAndTheDefaultPad) {
  TComRecord p = Parametric(6, 16, 0, 6.0, 30.0);
  // Sixteen pads are generated first, so the later size check proves that the list was cut back
  // and not merely left short.
  RebuildParametricPads(p, PadRingLayers::Untouched);
  p.name = "DIP";
  p.flags = {true, true, true, true};
  p.surface = true;
  p.shapes.assign(4, TComShape{skLine});
  p.holes.assign(3, TComHole{true});
  p.layers.resize(2);
  const double width = p.bodyWidth;
  // The parameters, name, flags and layers are reset, while the body size and the default pad
  // survive. The lists come back with two entries rather than none, because index 0 and the end
  // mark must exist even in an empty pattern.
  ClearComRecord(p);
  EXPECT_EQ(p.kind, 0);
  EXPECT_EQ(p.count1, 0);
  EXPECT_EQ(p.spacing2, 0.0);
  EXPECT_TRUE(p.name.empty());
  EXPECT_EQ(p.flags, (std::array<bool, 4>{}));
  EXPECT_FALSE(p.surface);
  ASSERT_EQ(p.pads.size(), 2u);
  ASSERT_EQ(p.shapes.size(), 2u);
  ASSERT_EQ(p.holes.size(), 2u);
  EXPECT_EQ(p.pads[1].number, -1);
  EXPECT_EQ(p.shapes[1].kind, 0);
  EXPECT_FALSE(p.holes[1].live);
  EXPECT_TRUE(p.layers.empty());
  EXPECT_EQ(p.bodyWidth, width);
  EXPECT_EQ(p.padWidth, 4.5);
  EXPECT_EQ(p.padShape, psRectangle);

  TLibrary lib;
  lib.name = "old";
  // The library ends up with one cleared pattern, which is also the selected one, and its old name
  // is dropped.
  InitOnePatternLibrary(lib);
  EXPECT_EQ(lib.count, 1);
  EXPECT_EQ(lib.selected, 0);
  EXPECT_TRUE(lib.name.empty());
  ASSERT_EQ(lib.patterns.size(), 1u);
  EXPECT_EQ(lib.patterns[0].pads.size(), 2u);
}

TEST(ApplyPadDefaults, OnlyPadsThatFollowTheDefaults) {
  TComRecord p = Parametric(0, 0, 0, 0, 0);
  p.padPolygon = {{1.0, -1.0}};
  p.surface = true;
  // Four entries give two real pads, at 1 and 2, between the unused entry 0 and the end mark at 3.
  // Pad 2 does not follow the defaults, so its own width of 9.0 must stay.
  p.pads.resize(4);
  p.pads[1].followsDefaults = true;
  p.pads[2].width = 9.0;
  p.pads[3].followsDefaults = true;  // the end mark is never a pad
  ApplyPadDefaults(p);
  EXPECT_EQ(p.pads[1].width, 4.5);
  EXPECT_EQ(p.pads[1].height, 3.0);
  EXPECT_EQ(p.pads[1].hole, 2.7);
  EXPECT_EQ(p.pads[1].shape, psRectangle);
  EXPECT_TRUE(p.pads[1].surface);
  EXPECT_TRUE(p.pads[1].polygon.empty()) << "a rectangle holds no vertices";
  EXPECT_EQ(p.pads[2].width, 9.0);
  EXPECT_EQ(p.pads[3].width, 0.0);
  // Only the default shape changes here. The same vertices that were held back for a rectangle are
  // now copied to pad 1.
  p.padShape = psPolygon;
  ApplyPadDefaults(p);
  EXPECT_EQ(p.pads[1].polygon, p.padPolygon);
}

TEST(PadSizeFromVertices, TheBoxAlwaysHoldsTheCentre) {
  TContact pad;
  // Both vertices lie to one side of the origin, so their own box would be 2 by 3. Stretching it
  // to include the pad centre at (0, 0) gives 0 to 3 and 0 to 5, hence 3 by 5.
  pad.polygon = {{1.0, 2.0}, {3.0, 5.0}};
  PadSizeFromVertices(pad);
  EXPECT_EQ(pad.width, 3.0);
  EXPECT_EQ(pad.height, 5.0);
  // This outline already surrounds the origin, so its plain extents apply: -2 to 1 is 3.0 and -1
  // to 0.5 is 1.5.
  pad.polygon = {{-2.0, -1.0}, {1.0, 0.5}};
  PadSizeFromPolygon(pad);
  EXPECT_EQ(pad.width, 3.0);
  EXPECT_EQ(pad.height, 1.5);
}

// One row of the body size table: kind, two counts and two spacings go in, and the expected body
// width and height come out.
struct SizeCase {
  const char* what;
  std::int32_t kind, c1, c2;
  double a, b, width, height;
};

TEST(RebuildParametricPads, BodySizeFromThePads) {
  // Each expected size is the distance between the outermost pad centres plus 5.0. Two rows of
  // four pads give 3 * 7.62 + 5 = 27.86. Three pads on a circle of radius 7 span x from -3.5 to 7,
  // which gives 10.5 + 5 = 15.5. Without a span, as for the free pattern or zero rows, 5.0 is
  // left.
  const SizeCase cases[] = {
      {"right corner", 1, 3, 0, 10.0, 10.0, 15.0, 15.0},
      {"circle of three", 4, 3, 0, 7.0, 0.0, 15.5, 7.0 * std::sqrt(3.0) + 5.0},
      {"two rows of four", 5, 2, 8, 7.62, 22.86, 27.86, 27.86},
      {"square of sixteen", 6, 16, 0, 6.0, 30.0, 35.0, 35.0},
      {"three by three", 7, 3, 3, 6.0, 6.0, 17.0, 17.0},
      {"free", 0, 0, 0, 1.0, 1.0, 5.0, 5.0},
      {"no rows", 5, 0, 8, 7.62, 22.86, 5.0, 5.0},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    TComRecord p = Parametric(c.kind, c.c1, c.c2, c.a, c.b);
    RebuildParametricPads(p, PadRingLayers::Untouched);
    EXPECT_NEAR(p.bodyWidth, c.width, 1e-9);
    EXPECT_NEAR(p.bodyHeight, c.height, 1e-9);
    for (std::int32_t i : LivePads(p)) {
      EXPECT_EQ(p.pads[static_cast<std::size_t>(i)].width, 4.5) << "defaults applied";
    }
  }
}

TEST(GeneratePadRing, KindZeroRemovesEveryPad) {
  TComRecord p = Parametric(7, 3, 3, 6.0, 6.0);
  GeneratePadRing(p, PadRingLayers::Untouched);
  ASSERT_EQ(LivePads(p).size(), 9u);
  // Kind 0 has no generated layout, so the nine pads must go, leaving just entry 0 and the end
  // mark, both numbered -1.
  p.kind = 0;
  GeneratePadRing(p, PadRingLayers::Untouched);
  ASSERT_EQ(p.pads.size(), 2u);
  EXPECT_EQ(p.pads[0].number, -1);
  EXPECT_EQ(p.pads[1].number, -1);
}

TEST(GeneratePadRing, UnknownKindLaysOutNothingButClosesTheList) {
  TComRecord p = Parametric(1, 3, 0, 10.0, 10.0);
  GeneratePadRing(p, PadRingLayers::Untouched);
  // No layout exists for kind 9, so the three pads from the first call must stay as they are. The
  // stray entry would otherwise be the last one and leave the list without its end mark.
  p.kind = 9;
  p.pads.push_back(p.pads[1]);  // a stray entry past the end mark
  p.pads.back().number = 5;
  GeneratePadRing(p, PadRingLayers::Untouched);
  EXPECT_EQ(p.pads.back().number, -1);
  EXPECT_EQ(LivePads(p), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(GeneratePadRing, RenamedPadKeepsItsNameAcrossACountChange) {
  TComRecord p = Parametric(4, 3, 0, 7.0, 0.0);
  GeneratePadRing(p, PadRingLayers::FillLayer0);
  p.pads[1].numberText = "A1";
  // Growing from three pads to six must not renumber a pad the user has named, while the other
  // pads carry their index as text.
  p.count1 = 6;
  GeneratePadRing(p, PadRingLayers::FillLayer0);
  EXPECT_EQ(p.pads[1].numberText, "A1");
  EXPECT_EQ(p.pads[2].numberText, "2");
  EXPECT_EQ(p.pads[6].numberText, "6");
}

TEST(GeneratePadRing, LayerZeroListsExactlyThePadsInThePatternEditor) {
  TComRecord p = Parametric(6, 16, 0, 6.0, 30.0);
  GeneratePadRing(p, PadRingLayers::FillLayer0);
  ASSERT_EQ(p.layers.size(), 1u);
  EXPECT_TRUE(p.layers[0].alive);
  EXPECT_EQ(p.layers[0].padIndexes, LivePads(p));
  // Ten pads on the square leave slots 5 and 8 without a live pad. The layer must therefore list
  // the indexes really in use, not simply count from 1 to 10.
  p.count1 = 10;
  GeneratePadRing(p, PadRingLayers::FillLayer0);
  EXPECT_EQ(p.layers[0].padIndexes, (std::vector<std::int32_t>{1, 2, 3, 4, 6, 7, 9, 10}));
  EXPECT_EQ(p.layers[0].padIndexes, LivePads(p));

  // The component editor's generator leaves the layers alone.
  TComRecord q = Parametric(1, 3, 0, 10.0, 10.0);
  GeneratePadRing(q, PadRingLayers::Untouched);
  EXPECT_TRUE(q.layers.empty());
}

// Two pads and a mounting hole off centre.
TComRecord OffCentre() {
  TComRecord p;
  p.bodyWidth = 10.0;
  p.bodyHeight = 10.0;
  p.padWidth = 2.0;
  p.padHeight = 2.0;
  p.pads.resize(4);
  p.pads[0].number = 0;  // entry 0 is never a pad, whatever it holds
  p.pads[0].x = -500.0;
  p.pads[1].number = 1;
  p.pads[1].x = 10.0;
  p.pads[1].width = 6.0;
  p.pads[1].height = 2.0;
  p.pads[1].orientation = true;  // reaches height / 2 along x
  p.pads[2].number = 2;
  p.pads[2].x = 20.0;
  p.pads[2].y = 4.0;
  p.pads[2].width = 2.0;
  p.pads[2].height = 2.0;
  p.pads[3].number = -1;
  return p;
}

TEST(ShiftPatternToCentre, PadCentresFromIndexOne) {
  // The pad centres span x from 10 to 20 and y from 0 to 4, so the middle is (15, 2) and the pads
  // move by -15 and -2. Counting entry 0 at x = -500 would pull the middle far to the left.
  TComRecord p = OffCentre();
  ShiftPatternToCentre(p);
  EXPECT_EQ(p.pads[1].x, -5.0);
  EXPECT_EQ(p.pads[2].x, 5.0);
  EXPECT_EQ(p.pads[1].y, -2.0);
  EXPECT_EQ(p.pads[0].x, -500.0) << "entry 0 neither counts nor moves";
}

TEST(ShiftPatternToCentre, PadSizesByOrientationInThePatternEditor) {
  TComRecord p = OffCentre();
  // x from 10 - 1 (turned: height / 2) to 20 + 1; y from 0 - 3 (turned: width / 2) to 4 + 1.
  ShiftPatternToCentre(p, PadReach::Size);
  EXPECT_EQ(p.pads[1].x, -5.0);
  EXPECT_EQ(p.pads[1].y, -1.0);
}

TEST(CenterPattern, WidthFromTheDefaultPad) {
  TComRecord p;
  p.bodyWidth = 1.0;
  p.bodyHeight = 1.0;
  p.padWidth = 2.0;
  p.padHeight = 3.0;
  p.pads.resize(4);
  for (std::size_t i : {1u, 2u}) {
    p.pads[i].number = static_cast<std::int32_t>(i);
    p.pads[i].width = 7.0;  // the pad's own size does not count
    p.pads[i].orientation = true;
  }
  p.pads[1].x = -5.0;
  p.pads[2].x = 5.0;
  p.pads[3].number = -1;
  // Both reach modes must agree: the centres are 10 apart in x and 0 in y, and adding the default
  // pad's 2.0 and 3.0 gives 12 by 3. The turned pads do not swap those two sides.
  for (PadReach reach : {PadReach::Centre, PadReach::Size}) {
    TComRecord q = p;
    CenterPattern(q, reach);
    EXPECT_EQ(q.bodyWidth, 12.0);
    EXPECT_EQ(q.bodyHeight, 3.0);
  }
}

TEST(CenterPattern, ShapesKeepTheirWorldPositions) {
  TComRecord p;
  p.bodyWidth = 10.0;
  p.bodyHeight = 10.0;
  p.pads.resize(2);
  p.shapes.resize(3);
  p.shapes[1] = {skLine, false, 0.5, -0.5, -1.0, 0.5, 0.0, 0.0};  // x from 5 to -10
  p.shapes[2].kind = -1;
  p.holes.resize(3);
  p.holes[1] = {true, false, 2.0, 1.0, 10.0, 0.0};  // x from -10 to 11 with the shape
  p.holes[2].live = false;
  // Centring changes the body size and moves the contents, so each fraction has to be rescaled as
  // well as shifted. Here the span from -10 to 11 has its middle at 0.5 and a width of 21.
  CenterPattern(p, PadReach::Centre);
  // Shifted by -0.5, so the shape's first point lies at world 4.5 of a pattern 21 wide.
  EXPECT_EQ(p.bodyWidth, 21.0);
  EXPECT_NEAR(p.shapes[1].x1 * p.bodyWidth, 4.5, 1e-12);
  EXPECT_NEAR(p.shapes[1].x2 * p.bodyWidth, -10.5, 1e-12);
  EXPECT_NEAR(p.shapes[1].y1 * p.bodyHeight, -5.0, 1e-12);

  // The worked fraction: 0.5 of 10 becomes 0.25 of 20, still at x = 5.
  TComRecord q;
  q.bodyWidth = 10.0;
  q.bodyHeight = 10.0;
  q.pads.resize(2);
  q.shapes.resize(3);
  q.shapes[1] = {skLine, false, 0.5, 0.0, 0.5, 0.0, 0.0, 0.0};
  q.holes.resize(4);
  q.holes[1] = {true, false, 0.0, 0.0, -10.0, 0.0};  // the pattern spans x = -10 .. 10
  q.holes[2] = {true, false, 0.0, 0.0, 10.0, 0.0};
  CenterPattern(q, PadReach::Size);
  EXPECT_EQ(q.bodyWidth, 20.0);
  EXPECT_DOUBLE_EQ(q.shapes[1].x1, 0.25);
  EXPECT_DOUBLE_EQ(q.shapes[1].x1 * q.bodyWidth, 5.0);
}

TEST(CenterPattern, DegeneratePatternsKeepAPositiveSizeAndFiniteFractions) {
  struct Case {
    const char* what;
    double width, height;     // before
    bool shapeOnVerticalLine;  // one vertical line at x = 0, no pad or hole
    double expectWidth, expectHeight;
  };
  const Case cases[] = {
      {"empty keeps its size", 8.0, 6.0, false, 8.0, 6.0},
      {"empty without a size", 0.0, 0.0, false, kFallbackBodySize, kFallbackBodySize},
      {"line keeps the width", 8.0, 6.0, true, 8.0, 6.0},
      {"line without a width", 0.0, 6.0, true, kFallbackBodySize, 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TComRecord p;
    p.bodyWidth = c.width;
    p.bodyHeight = c.height;
    p.pads.resize(2);
    p.shapes.resize(3);
    p.shapes[2].kind = -1;
    // The line runs the full height but has no extent in x. Dividing by that zero width would make
    // the x fractions infinite or NaN, so the previous width, or the fallback, has to stand in.
    if (c.shapeOnVerticalLine) p.shapes[1] = {skLine, false, 0.0, -0.5, 0.0, 0.5, 0.0, 0.0};
    // Taken before centring, since both the fraction and the height it is multiplied by may
    // change. For the line it is 0.5 * 6 = 3.
    const double worldY = p.shapes[1].y2 * p.bodyHeight;
    for (PadReach reach : {PadReach::Centre, PadReach::Size}) {
      TComRecord q = p;
      CenterPattern(q, reach);
      EXPECT_EQ(q.bodyWidth, c.expectWidth);
      EXPECT_EQ(q.bodyHeight, c.expectHeight);
      for (double v : {q.shapes[1].x1, q.shapes[1].y1, q.shapes[1].x2, q.shapes[1].y2}) {
        EXPECT_TRUE(std::isfinite(v));
      }
      EXPECT_EQ(q.shapes[1].x1 * q.bodyWidth, 0.0);
      EXPECT_NEAR(q.shapes[1].y2 * q.bodyHeight, worldY, 1e-12);
    }
  }
}

TEST(CopyComRecord, LayersByProgram) {
  TComRecord src = Parametric(1, 3, 0, 10.0, 10.0);
  RebuildParametricPads(src, PadRingLayers::Untouched);
  // Makes slot 2 dead in the middle of the list, so the layer 0 check below can tell every slot
  // apart from live slots.
  src.pads[2].number = -1;
  TComRecord dst;
  dst.layers.resize(3);

  TComRecord layout = dst;
  // The default mode copies the pads but leaves the target's own three layers in place.
  CopyComRecord(layout, src);
  EXPECT_EQ(layout.layers.size(), 3u);
  EXPECT_EQ(layout.pads, src.pads);

  TComRecord symbols = dst;
  // In this mode the source's layers replace the target's, so an empty source list clears all
  // three and the records compare equal.
  CopyComRecord(symbols, src, LayerCopy::Copy);
  EXPECT_TRUE(symbols.layers.empty());
  EXPECT_EQ(symbols, src);

  // A pattern without layers comes out with layer 0 listing every pad slot, live or not.
  TComRecord patterns = dst;
  CopyComRecord(patterns, src, LayerCopy::CopyWithLayer0);
  ASSERT_EQ(patterns.layers.size(), 1u);
  EXPECT_TRUE(patterns.layers[0].alive);
  EXPECT_EQ(patterns.layers[0].number, 0);
  EXPECT_EQ(patterns.layers[0].padIndexes, (std::vector<std::int32_t>{1, 2, 3}));

  src.layers.resize(2);  // a dead layer 0 comes back alive
  CopyComRecord(patterns, src, LayerCopy::CopyWithLayer0);
  ASSERT_EQ(patterns.layers.size(), 2u);
  EXPECT_TRUE(patterns.layers[0].alive);
  EXPECT_FALSE(patterns.layers[1].alive);
}

TEST(UpdateLibraryCount, OnePastTheLastPatternInUse) {
  TLibrary lib;
  lib.count = 7;
  lib.patterns.resize(4);
  for (TComRecord& p : lib.patterns) p.kind = -1;
  UpdateLibraryCount(lib);
  EXPECT_EQ(lib.count, 7) << "no pattern in use leaves the count";
  // Kind 0 counts as in use and -1 does not. The last used index is 1, so the count becomes 2
  // although four entries exist.
  lib.patterns[1].kind = 0;
  UpdateLibraryCount(lib);
  EXPECT_EQ(lib.count, 2);
}

}  // namespace
}  // namespace common
