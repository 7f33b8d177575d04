/*
 * Checks where zone ticks, zone marks, strip borders, the sheet outline and title blocks land, in
 * world coordinates with the origin at the middle of the sheet and y growing downwards. A test
 * sets up the page of a fake host, draws on a fake view through DrawFrameZones or DrawSheetPage,
 * and reads the recorded calls back with Of. Many checks pick calls by index, so they depend on
 * the drawing order: column ticks before row ticks, numbers before letters, with the two copies on
 * opposite sides of the frame next to each other. The large sweep sorts the calls instead.
 */
#include "sheets/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "sheets/stamp.h"
#include "tests/sheets/sheet_fakes.h"

namespace sheets {
namespace {

using test::FakeHost;
using test::FakeView;
using test::WorldCall;

// The A4 landscape default sheet, 4 x 4 zones, marks of 12 points: at scale 1 they measure
// 10 px a character and 20 px high.
FakeHost ZonedHost(std::int32_t standard) {
  // The rest of the page keeps its factory values, and the expected numbers build on them: 891 x
  // 630 with margins of 60 left and 15 elsewhere puts the frame at -385.5 to 430.5 across and -300
  // to 300 down.
  FakeHost h;
  h.page.zoneMarking = true;
  h.page.zoneStandard = standard;
  h.page.zoneFontSize = 12;
  h.page.zoneFontName = "Arial Narrow";
  return h;
}

// A line whose ends share x counts as vertical and yields that x; any other line yields its y1.
// The drawing order is kept, so a tick drawn on both sides of the frame appears twice in a row.
// The edges of title blocks would be picked up as ticks too, so pass lines from a drawing without
// them.
std::vector<double> TickPositions(const std::vector<WorldCall>& lines, bool vertical) {
  std::vector<double> r;
  for (const WorldCall& l : lines)
    if ((l.x1 == l.x2) == vertical) r.push_back(vertical ? l.x1 : l.y1);
  return r;
}

TEST(DrawFrameZones, AnsiCountsFromTheBottomRightOfTheGrownFrame) {
  FakeHost host = ZonedHost(kZoneAnsi);
  FakeView v;
  // Mirroring starts switched on so that both halves of the rule can be seen: it is off during
  // each drawing call, and the caller's setting is back afterwards.
  v.mirror = true;
  DrawFrameZones(host, v);
  EXPECT_TRUE(v.mirror);
  for (bool m : v.mirrorWhileDrawing) EXPECT_FALSE(m);

  const auto lines = v.Of("Line");
  // Four zones have three inner boundaries, each ticked on two sides: 6 column ticks plus 6 row
  // ticks. The assert stops the test before a shorter list is indexed.
  ASSERT_EQ(lines.size(), 12u);
  // Column ticks every 211.5 from x0 = 445.5, above and below the frame, 15 long.
  EXPECT_EQ(TickPositions(lines, true),
            (std::vector<double>{234.0, 234.0, 22.5, 22.5, -189.0, -189.0}));
  // The outer end of a tick comes first: y1 lies 15 beyond the frame edge and y2 on it.
  EXPECT_DOUBLE_EQ(lines[0].y1, -315.0);
  EXPECT_DOUBLE_EQ(lines[0].y2, -300.0);
  EXPECT_DOUBLE_EQ(lines[1].y1, 315.0);
  EXPECT_DOUBLE_EQ(lines[1].y2, 300.0);
  // Row ticks every 157.5 from y0 = 315, left and right of the frame.
  EXPECT_EQ(TickPositions(lines, false),
            (std::vector<double>{157.5, 157.5, 0.0, 0.0, -157.5, -157.5}));
  EXPECT_DOUBLE_EQ(lines[6].x1, -400.5);
  EXPECT_DOUBLE_EQ(lines[6].x2, -385.5);
  EXPECT_DOUBLE_EQ(lines[7].x1, 445.5);
  EXPECT_DOUBLE_EQ(lines[7].x2, 430.5);

  const auto texts = v.Of("Text");
  // Number n sits at index 2(n - 1) and letter n at 8 + 2(n - 1), which is why "4" is at 6, "A" at
  // 8 and "D" at 14.
  ASSERT_EQ(texts.size(), 16u);
  // Number 1 centred at 339.75 in the rightmost zone, above and below the frame.
  EXPECT_EQ(texts[0].text, "1");
  // A mark is placed by its top left corner, so half its width of 10 comes off the centre. The
  // centre of zone 1 is 445.5 + 211.5 / 2 - 211.5 = 339.75.
  EXPECT_DOUBLE_EQ(texts[0].x1, 339.75 - 5);
  // Above the frame the mark's full height of 20 comes off as well as the gap of 2; below it the
  // gap alone is added to 300.
  EXPECT_DOUBLE_EQ(texts[0].y1, -300.0 - 20 - 2);
  EXPECT_DOUBLE_EQ(texts[1].x1, 339.75 - 5);
  EXPECT_DOUBLE_EQ(texts[1].y1, 302.0);
  EXPECT_EQ(texts[6].text, "4");
  EXPECT_DOUBLE_EQ(texts[6].x1, 339.75 - 3 * 211.5 - 5);
  // Letter A centred at 236.25 in the bottom zone, left and right of the frame.
  EXPECT_EQ(texts[8].text, "A");
  // On the left the mark needs its own width of 10 plus a gap of 4; on the right just the gap
  // counts, 430.5 + 4 = 434.5.
  EXPECT_DOUBLE_EQ(texts[8].x1, -385.5 - 10 - 4);
  EXPECT_DOUBLE_EQ(texts[8].y1, 236.25 - 10);
  EXPECT_DOUBLE_EQ(texts[9].x1, 434.5);
  EXPECT_EQ(texts[14].text, "D");
  EXPECT_DOUBLE_EQ(texts[14].y1, 236.25 - 3 * 157.5 - 10);
  for (const WorldCall& t : texts) {
    EXPECT_EQ(t.size, 12.0);
    EXPECT_EQ(t.angle, 0);
    EXPECT_EQ(t.font.name, "Arial Narrow");
    EXPECT_EQ(t.font.color, common::clBlack);
  }
  EXPECT_TRUE(v.Of("FrameRect").empty());  // borders off
}

TEST(DrawFrameZones, IsoCountsFromTheTopLeftOfTheFrame) {
  FakeHost host = ZonedHost(kZoneIso);
  host.page.zoneWidthX = 40.0;  // the strips do not move ISO zones
  FakeView v;
  DrawFrameZones(host, v);
  const auto lines = v.Of("Line");
  // ISO divides the bare frame: 816 / 4 = 204 across, so the first tick is at -385.5 + 204 =
  // -181.5, and 600 / 4 = 150 down, starting from -300.
  EXPECT_EQ(TickPositions(lines, true),
            (std::vector<double>{-181.5, -181.5, 22.5, 22.5, 226.5, 226.5}));
  EXPECT_EQ(TickPositions(lines, false),
            (std::vector<double>{-150.0, -150.0, 0.0, 0.0, 150.0, 150.0}));
  const auto texts = v.Of("Text");
  EXPECT_DOUBLE_EQ(texts[0].x1, -283.5 - 5);
  EXPECT_DOUBLE_EQ(texts[8].y1, -225.0 - 10);  // "A" in the top zone
  // Any other standard number is drawn as ISO.
  FakeHost other = ZonedHost(7);
  other.page.zoneWidthX = 40.0;
  FakeView w;
  DrawFrameZones(other, w);
  EXPECT_EQ(TickPositions(w.Of("Line"), true), TickPositions(lines, true));
}

TEST(DrawFrameZones, BordersLimitTheTicksToTheStripWidths) {
  FakeHost host = ZonedHost(kZoneAnsi);
  host.page.zoneBorders = true;
  // zoneWidthX is the height of the strips above and below the frame, zoneWidthY the width of
  // those at its sides. Setting the first to 12 therefore shortens the column ticks and leaves the
  // row ticks alone.
  host.page.zoneWidthX = 12.0;
  FakeView v;
  DrawFrameZones(host, v);
  const auto lines = v.Of("Line");
  EXPECT_DOUBLE_EQ(lines[0].y1, -312.0);  // top tick 12 long
  EXPECT_DOUBLE_EQ(lines[6].x1, -400.5);  // side ticks stay 15 long (ZWY is 15)
  const auto rects = v.Of("FrameRect");
  ASSERT_EQ(rects.size(), 1u);
  // The border is the frame grown by its strips: 15 more at the left and right, 12 more at the top
  // and bottom.
  EXPECT_DOUBLE_EQ(rects[0].x1, -400.5);
  EXPECT_DOUBLE_EQ(rects[0].y1, -312.0);
  EXPECT_DOUBLE_EQ(rects[0].x2, 445.5);
  EXPECT_DOUBLE_EQ(rects[0].y2, 312.0);

  host.page.zoneBorders = false;  // the widths still widen the ANSI grid
  FakeView off;
  DrawFrameZones(host, off);
  EXPECT_DOUBLE_EQ(off.Of("Line")[0].y1, -315.0);
  EXPECT_TRUE(off.Of("FrameRect").empty());
  // The row step is 624 / 4 = 156, so the first row tick is at 312 - 156 = 156. It has index 6
  // because six column ticks come before it.
  EXPECT_DOUBLE_EQ(off.Of("Line")[6].y1, 312.0 - (600.0 + 24.0) / 4);  // y0 = fb + 12
}

TEST(DrawFrameZones, ThirtyRowsRunPastZ) {
  FakeHost host = ZonedHost(kZoneIso);
  // Row n is marked with the character of code 64 + n and does not wrap after Z: row 27 gives "["
  // and row 30 gives "^".
  host.page.zoneCountY = 30;
  FakeView v;
  DrawFrameZones(host, v);
  std::string letters;
  const auto texts = v.Of("Text");
  // The first eight texts are the numbers 1 to 4 on two sides; from there a step of 2 takes one
  // letter of each left and right pair.
  for (std::size_t i = 8; i < texts.size(); i += 2) letters += texts[i].text;
  EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^");
}

TEST(DrawFrameZones, OneZoneAcrossAndCountsBelowOne) {
  FakeHost host = ZonedHost(kZoneAnsi);
  host.page.zoneCountX = 1;
  FakeView v;
  DrawFrameZones(host, v);
  // A single zone has no inner boundary and so no column ticks, yet its number is still drawn, at
  // 445.5 - 846 / 2 = 22.5.
  EXPECT_TRUE(TickPositions(v.Of("Line"), true).empty());
  ASSERT_EQ(v.Of("Text")[0].text, "1");
  EXPECT_DOUBLE_EQ(v.Of("Text")[0].x1, 22.5 - 5);  // centre of -400.5 .. 445.5

  for (int bad : {0, -4}) {
    host.page.zoneCountX = bad;
    host.page.zoneCountY = bad;
    FakeView none;
    DrawFrameZones(host, none);
    EXPECT_TRUE(none.Of("Line").empty());
    EXPECT_TRUE(none.Of("Text").empty());
  }
  host.page.zoneCountX = 4;
  FakeView zero(0.0);
  DrawFrameZones(host, zero);
  EXPECT_TRUE(zero.calls.empty());
}

TEST(DrawFrameZones, MarksAreMeasuredInPointsWhilePrinting) {
  FakeHost host = ZonedHost(kZoneAnsi);
  FakeView v(2.0);
  // While printing, the font size is the 12 points themselves; on screen at scale 2 it would be
  // round(12 x 2 / 1.2) = 20.
  v.printing = true;  // "1" measures 12 px wide and 24 high, i.e. 6 by 12 units at scale 2
  DrawFrameZones(host, v);
  EXPECT_DOUBLE_EQ(v.Of("Text")[0].x1, 339.75 - 3);
  EXPECT_DOUBLE_EQ(v.Of("Text")[0].y1, -300.0 - 12 - 2);
}

// Every paper of the size window both ways round, both zone standards, borders on and off and
// strips narrower and wider than a tick: the ticks, marks and border are where the zone rules
// put them, each step written out here on its own.
TEST(DrawFrameZones, EveryPaperOrientationStandardAndBorder) {
  using Item = std::tuple<std::string, std::string, double, double, double, double>;
  // The long side comes first, so portrait swaps the two. The loops cover 5 papers x 2
  // orientations x 2 standards x 2 border settings = 40 sheets.
  const double papers[][2] = {{891, 630}, {1260, 891}, {1782, 1260}, {2520, 1782}, {3564, 2520}};
  for (const auto& paper : papers)
    for (bool portrait : {false, true})
      for (std::int32_t standard : {kZoneAnsi, kZoneIso})
        for (bool borders : {false, true}) {
          FakeHost host = ZonedHost(standard);
          TPageRec& p = host.page;
          p.sheetWidth = portrait ? paper[1] : paper[0];
          p.sheetHeight = portrait ? paper[0] : paper[1];
          // Four different margins, unequal zone counts and unequal strip widths make a mix-up of
          // sides or axes show up as a wrong position.
          p.left = 60, p.right = 15, p.top = 20, p.bottom = 10;
          p.zoneCountX = 6, p.zoneCountY = 5;
          p.zoneWidthX = 12, p.zoneWidthY = 20;
          p.zoneBorders = borders;
          FakeView v;
          DrawFrameZones(host, v);

          const double W = p.sheetWidth, H = p.sheetHeight, L = p.left, R = p.right, T = p.top,
                       B = p.bottom, ZWX = p.zoneWidthX, ZWY = p.zoneWidthY;
          const int ZX = p.zoneCountX, ZY = p.zoneCountY;
          // For the first paper in landscape, fl = -445.5 + 60 = -385.5, fr = 430.5, ft = -315 +
          // 20 = -295 and fb = 315 - 10 = 305.
          const double fl = -W / 2 + L, fr = W / 2 - R, ft = -H / 2 + T, fb = H / 2 - B;
          // With borders on, tx is 12 and ty stays at 15, as its strip of 20 is wider than a tick;
          // with borders off both are 15.
          const double tx = borders && ZWX < 15 ? ZWX : 15, ty = borders && ZWY < 15 ? ZWY : 15;
          const double m = 10;  // the marks measure round(12 / 1.2) px a character, twice as high
          std::vector<Item> want;
          const auto line = [&](double x1, double y1, double x2, double y2) {
            want.emplace_back("Line", "", x1, y1, x2, y2);
          };
          const auto text = [&](const std::string& t, double x, double y) {
            want.emplace_back("Text", t, x, y, 0, 0);
          };
          if (standard == kZoneAnsi) {
            // The grid grows across by the side strips (ZWY) and down by the top and bottom strips
            // (ZWX). For 891 x 630, stepX = 856 / 6, about 142.67, and stepY = 624 / 5 = 124.8,
            // counted back from x0 = 450.5 and y0 = 317.
            const double stepX = (W - L - R + 2 * ZWY) / ZX, stepY = (H - T - B + 2 * ZWX) / ZY;
            const double x0 = fr + ZWY, y0 = fb + ZWX;
            for (int k = 1; k <= ZX - 1; ++k) {
              line(x0 - k * stepX, ft - tx, x0 - k * stepX, ft);
              line(x0 - k * stepX, fb + tx, x0 - k * stepX, fb);
            }
            for (int k = 1; k <= ZY - 1; ++k) {
              line(fl - ty, y0 - k * stepY, fl, y0 - k * stepY);
              line(fr + ty, y0 - k * stepY, fr, y0 - k * stepY);
            }
            for (int n = 1; n <= ZX; ++n) {
              const std::string t = std::to_string(n);
              const double w = m * t.size(), h = 2 * m;
              // Half a step forward and n whole steps back give the centre of zone n; w / 2 then
              // moves from the centre to the left edge of the text.
              const double x = x0 + stepX / 2 - n * stepX - w / 2;
              text(t, x, ft - h - 2);
              text(t, x, fb + 2);
            }
            for (int n = 1; n <= ZY; ++n) {
              const std::string t(1, static_cast<char>(64 + n));
              // Here m stands for half the mark's height of 20, while in the x positions below it
              // is the full width of one letter.
              const double y = y0 + stepY / 2 - n * stepY - m;
              text(t, fl - m - 4, y);
              text(t, fr + 4, y);
            }
          } else {
            // The strips play no part here: for 891 x 630 the steps are 816 / 6 = 136 and 600 / 5
            // = 120, added to the top left corner of the frame.
            const double stepX = (W - L - R) / ZX, stepY = (H - T - B) / ZY;
            const double x0 = fl, y0 = ft;
            for (int k = 1; k <= ZX - 1; ++k) {
              line(x0 + k * stepX, ft - tx, x0 + k * stepX, ft);
              line(x0 + k * stepX, fb + tx, x0 + k * stepX, fb);
            }
            for (int k = 1; k <= ZY - 1; ++k) {
              line(fl - ty, y0 + k * stepY, fl, y0 + k * stepY);
              line(fr + ty, y0 + k * stepY, fr, y0 + k * stepY);
            }
            for (int n = 1; n <= ZX; ++n) {
              const std::string t = std::to_string(n);
              const double w = m * t.size(), h = 2 * m;
              const double x = x0 - stepX / 2 + n * stepX - w / 2;
              text(t, x, ft - h - 2);
              text(t, x, fb + 2);
            }
            for (int n = 1; n <= ZY; ++n) {
              const std::string t(1, static_cast<char>(64 + n));
              const double y = y0 - stepY / 2 + n * stepY - m;
              text(t, fl - m - 4, y);
              text(t, fr + 4, y);
            }
          }
          if (borders) want.emplace_back("FrameRect", "", fl - ZWY, ft - ZWX, fr + ZWY, fb + ZWX);

          std::vector<Item> got;
          for (const WorldCall& c : v.calls)
            got.emplace_back(c.op, c.text, c.x1, c.y1, c.x2, c.y2);
          // Operation and text must match exactly, but coordinates may differ by less than 1e-9,
          // since two ways of adding up the same position can round differently.
          const auto near = [](const Item& a, const Item& b) {
            return std::get<0>(a) == std::get<0>(b) && std::get<1>(a) == std::get<1>(b) &&
                   std::abs(std::get<2>(a) - std::get<2>(b)) < 1e-9 &&
                   std::abs(std::get<3>(a) - std::get<3>(b)) < 1e-9 &&
                   std::abs(std::get<4>(a) - std::get<4>(b)) < 1e-9 &&
                   std::abs(std::get<5>(a) - std::get<5>(b)) < 1e-9;
          };
          // Sorting both lists takes the drawing order out of the comparison, so item i can be
          // held against item i; the size assert below keeps both indexes in range.
          std::sort(want.begin(), want.end());
          std::sort(got.begin(), got.end());
          const std::string where = std::to_string(W) + " x " + std::to_string(H) +
                                    (standard == kZoneAnsi ? " ANSI" : " ISO") +
                                    (borders ? " borders" : "");
          ASSERT_EQ(got.size(), want.size()) << where;
          for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_TRUE(near(got[i], want[i]))
                << where << ": " << std::get<0>(want[i]) << " " << std::get<1>(want[i]) << " at "
                << std::get<2>(want[i]) << ", " << std::get<3>(want[i]) << " drawn at "
                << std::get<2>(got[i]) << ", " << std::get<3>(got[i]);
        }
}

TEST(DrawSheetPage, OutlineThenFrameZonesAndTitleBlocksInSlotOrder) {
  FakeHost host = ZonedHost(kZoneAnsi);
  host.frameLineWidth = 1.0;
  host.page.zoneCountX = 2;
  host.page.zoneCountY = 1;
  // Slots count from 1 and the array from 0. The slots are filled as 3, 1, 6, so drawing in slot
  // order cannot be mistaken for the order of filling. A block of one cell draws as four lines.
  for (int slot : {3, 1, 6}) InitStamp(host.page.stamps[static_cast<std::size_t>(slot - 1)], 1, 1,
                                       30.0, 10.0);
  FakeView v(2.0);
  v.canvas.pen.width = 9;
  DrawSheetPage(host, v, {true, true});
  ASSERT_GE(v.calls.size(), 3u);
  EXPECT_EQ(v.calls[0].op, "FrameRect");  // the sheet outline in silver, pen width left as was
  EXPECT_DOUBLE_EQ(v.calls[0].x1, -445.5);
  EXPECT_DOUBLE_EQ(v.calls[0].y2, 315.0);
  EXPECT_EQ(v.calls[0].pen.color, common::RGB(192, 192, 192));
  EXPECT_EQ(v.calls[0].pen.width, 9);
  EXPECT_EQ(v.calls[1].op, "FrameRect");  // the frame at the margins
  EXPECT_DOUBLE_EQ(v.calls[1].x1, -385.5);
  EXPECT_DOUBLE_EQ(v.calls[1].y1, -300.0);
  EXPECT_DOUBLE_EQ(v.calls[1].x2, 430.5);
  EXPECT_DOUBLE_EQ(v.calls[1].y2, 300.0);
  EXPECT_EQ(v.calls[1].pen.color, common::clBlack);
  // The frame line width of 1.0 times the view scale of 2 gives a pen of 2 pixels.
  EXPECT_EQ(v.calls[1].pen.width, 2);
  EXPECT_EQ(v.calls[2].op, "Line");  // the one column tick
  // Two zones across make a step of 846 / 2 = 423, and 445.5 - 423 = 22.5. One zone down adds no
  // row ticks.
  EXPECT_DOUBLE_EQ(v.calls[2].x1, 22.5);
  // Then slot 1 (bottom right) before slot 3 (top right); slot 6 is hidden by the zones.
  const auto lines = v.Of("Line");
  // Both copies of the tick come first, then four edges for each block, so the blocks start at
  // indexes 2 and 6.
  ASSERT_EQ(lines.size(), 2u + 4u + 4u);
  EXPECT_DOUBLE_EQ(lines[2].y1, 300.0 - 10.0);
  EXPECT_DOUBLE_EQ(lines[6].y1, -300.0);

  FakeView plain;
  DrawSheetPage(host, plain, {false, false});
  EXPECT_TRUE(plain.calls.empty());
  host.page.zoneMarking = false;
  FakeView noZones;
  DrawSheetPage(host, noZones, {false, true});
  EXPECT_EQ(noZones.Of("Text").size(), 0u);
  EXPECT_EQ(noZones.Of("Line").size(), 12u);  // three title blocks, slot 6 turned
}

}  // namespace
}  // namespace sheets
