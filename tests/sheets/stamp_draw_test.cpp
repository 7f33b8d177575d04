/*
 * Checks where a title block lands on a sheet and what is drawn and hit there, by comparing the
 * calls a fake view records with coordinates worked out by hand. OneField builds a laid-out block;
 * DrawStamp, FindStampFieldAt and EraseStampFieldMark then take it with a host, a view and a slot
 * number. World coordinates have the sheet's centre at the origin and y growing downwards. Slots 1
 * to 4 are the upright corners, 5 and 6 stand turned in the left margin, and DrawStamp takes 0 as
 * a preview fitted to the view.
 */
#include "sheets/stamp_draw.h"

#include <gtest/gtest.h>

#include "sheets/stamp.h"
#include "tests/sheets/sheet_fakes.h"

namespace sheets {
namespace {

using test::FakeHost;
using test::FakeView;
using test::WorldCall;

// A block of 2 columns (15 each) and 1 row (10), one field over both cells.
TStamp OneField(const std::string& text, int alignment = 0, int content = 0) {
  TStamp s;
  // The new grid has its outer border only, so the block yields six lines: top and bottom of both
  // cells, the left of the first and the right of the second.
  InitStamp(s, 2, 1, 30.0, 10.0);
  AddStampField(s);
  s.cellField[0][0] = 0;
  s.cellField[1][0] = 0;
  s.fields[0].text = text;
  s.fields[0].alignment = alignment;
  s.fields[0].content = content;
  s.fields[0].fontSize = 12;  // measured at 10 points at scale 1: 10 px a letter, 20 px a line
  // Has to follow the cell assignments, since the field's rectangle comes from the cells that
  // refer to it: here 0 .. 30 by 0 .. 10 within the block.
  LayoutStampFields(s);
  return s;
}

// Half the sheet is 445.5 x 315. Slot 1 ends at the right and bottom margins: x0 = 445.5 - 15 -
// 150 = 280.5, y0 = 315 - 15 - 60 = 240. Slot 2 starts at the left margin, -445.5 + 60 = -385.5,
// and slots 3 and 4 hang from the top one, -315 + 15 = -300.
TEST(SlotPlacement, SixSlotsOnTheDefaultSheet) {
  TStamp s;
  InitStamp(s, 10, 5, 150.0, 60.0);
  const TPageRec page = FactoryPageRec();  // 891 x 630, margins 60/15/15/15
  struct Case {
    int slot;
    double x0, y0;
    bool turned;
  };
  // A turned block starts at its lower left corner and runs upwards. Its height of 60 fills the
  // left margin exactly, so x0 is the sheet's edge; slot 5 has y0 = -300 + 150 to end at the top
  // margin, slot 6 starts at the bottom margin, 315 - 15.
  const Case cases[] = {{1, 280.5, 240.0, false},  {2, -385.5, 240.0, false},
                        {3, 280.5, -300.0, false}, {4, -385.5, -300.0, false},
                        {5, -445.5, -150.0, true}, {6, -445.5, 300.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    const auto p = SlotPlacement(page, s, c.slot);
    ASSERT_TRUE(p.has_value());
    EXPECT_DOUBLE_EQ(p->x0, c.x0);
    EXPECT_DOUBLE_EQ(p->y0, c.y0);
    EXPECT_EQ(p->turned, c.turned);
  }
  EXPECT_FALSE(SlotPlacement(page, s, 0).has_value());
  EXPECT_FALSE(SlotPlacement(page, s, 7).has_value());
}

TEST(DrawStamp, BordersOfEachCellWithTheFrameLinePen) {
  FakeHost host;
  host.frameLineWidth = 1.5;
  FakeView v(2.0);
  DrawStamp(host, OneField(""), v, 4);  // top-left corner at (-385.5, -300)
  const double x = -385.5, y = -300.0;
  // The lines are compared by index, so their order counts: column by column, and within a cell
  // top, bottom, left, right.
  const std::vector<std::array<double, 4>> expected{
      {x, y, x + 15, y},      {x, y + 10, x + 15, y + 10},   {x, y, x, y + 10},
      {x + 15, y, x + 30, y}, {x + 15, y + 10, x + 30, y + 10}, {x + 30, y, x + 30, y + 10}};
  const auto lines = v.Of("Line");
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(lines[i].x1, expected[i][0]);
    EXPECT_DOUBLE_EQ(lines[i].y1, expected[i][1]);
    EXPECT_DOUBLE_EQ(lines[i].x2, expected[i][2]);
    EXPECT_DOUBLE_EQ(lines[i].y2, expected[i][3]);
    // The pen is the host's line width times the view's scale, 1.5 * 2.
    EXPECT_EQ(lines[i].pen.width, 3);
    EXPECT_EQ(lines[i].pen.color, common::clBlack);
  }
  EXPECT_TRUE(v.Of("Text").empty());  // an empty text draws nothing
  // The view records world coordinates and its canvas pixels, so this shows that the lines reached
  // the canvas too.
  EXPECT_FALSE(v.canvas.CallsOf("Line").empty());
}

TEST(DrawStamp, TurnedSlotRunsColumnsUpAndRowsRight) {
  FakeHost host;
  FakeView v;
  TStamp s = OneField("");
  DrawStamp(host, s, v, 5);
  const double x = -445.5 + 60 - 10, y = -300.0 + 30;  // x0 = -W/2 + L - h, y0 = -H/2 + T + w
  // Same cell and side order as in the upright case. A cell's top becomes its left edge on the
  // sheet and its left side the lower one, with column 0 running from y -270 up to -285.
  const std::vector<std::array<double, 4>> expected{
      {x, y, x, y - 15},           {x + 10, y, x + 10, y - 15}, {x, y, x + 10, y},
      {x, y - 15, x, y - 30},      {x + 10, y - 15, x + 10, y - 30},
      {x, y - 30, x + 10, y - 30}};
  const auto lines = v.Of("Line");
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(lines[i].x1, expected[i][0]);
    EXPECT_DOUBLE_EQ(lines[i].y1, expected[i][1]);
    EXPECT_DOUBLE_EQ(lines[i].x2, expected[i][2]);
    EXPECT_DOUBLE_EQ(lines[i].y2, expected[i][3]);
  }
}

struct TextCase {
  const char* name;
  std::string text;
  int alignment;
  int content;
  int slot;
  // Expected lines after placeholders are replaced, one Text call for each; at holds the origin
  // for the same index.
  std::vector<std::string> shown;
  std::vector<std::array<double, 2>> at;  // world origins
  int angle;
};

// Slot 4 puts the field at x -385.5 .. -355.5, y -300 .. -290 (middle -295); slot 5 turns it
// to x -395.5 .. -385.5 (middle -390.5), y -270 .. -300.
const TextCase kTextCases[] = {
    {"left", "AB", 0, 0, 4, {"AB"}, {{-382.5, -305.0}}, 0},
    {"right", "AB", 2, 0, 4, {"AB"}, {{-355.5 - 20 - 3, -305.0}}, 0},
    {"centred by the placeholder, not the sheet name", "Лист", 1, 1, 4, {"Схема 2"},
     {{-370.5 - 20, -305.0}}, 0},
    {"two lines as a block", "A\nB", 0, 0, 4, {"A", "B"}, {{-382.5, -315.0}, {-382.5, -295.0}}, 0},
    {"a trailing line feed adds no line", "A\n", 0, 0, 4, {"A"}, {{-382.5, -305.0}}, 0},
    {"carriage return stays in the line", "A\r\nB", 0, 0, 4, {"A\r", "B"},
     {{-382.5, -315.0}, {-382.5, -295.0}}, 0},
    {"file name without its folder", "Файл", 0, 2, 4, {"плата.sxq"}, {{-382.5, -305.0}}, 0},
    {"turned, left: 3 above the bottom, reading up", "AB", 0, 0, 5, {"AB"},
     {{-390.5 - 10, -270.0 - 3}}, 90},
    {"turned, centred", "AB", 1, 0, 5, {"AB"}, {{-400.5, -285.0 + 10}}, 90},
    {"turned, right", "AB", 2, 0, 5, {"AB"}, {{-400.5, -300.0 + 20 + 3}}, 90},
};

class DrawStampText : public testing::TestWithParam<TextCase> {};

// An upright line starts 3 units in from the aligned edge, and the block of lines is centred on
// the field's middle. One line of 20 gives y = -295 - 10 = -305, two give -295 - 20 = -315 and
// then -295. When turned, the same offsets apply with x and y exchanged and the text running
// towards smaller y.
TEST_P(DrawStampText, LinesAtTheirOrigins) {
  const TextCase& c = GetParam();
  FakeHost host;
  host.sheetName = "Схема 2";
  host.fileName = "/home/user/Схемы/плата.sxq";
  FakeView v;
  DrawStamp(host, OneField(c.text, c.alignment, c.content), v, c.slot);
  const auto texts = v.Of("Text");
  ASSERT_EQ(texts.size(), c.shown.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i].text, c.shown[i]);
    EXPECT_DOUBLE_EQ(texts[i].x1, c.at[i][0]);
    EXPECT_DOUBLE_EQ(texts[i].y1, c.at[i][1]);
    EXPECT_EQ(texts[i].angle, c.angle);
    // The call carries the field's own 12 points, although on screen the extents are measured at
    // 10.
    EXPECT_EQ(texts[i].size, 12.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, DrawStampText, testing::ValuesIn(kTextCases),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, so spaces and punctuation are replaced. Case names
                           // must still differ after that.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST(DrawStamp, TextInTheFieldsColourAndFontMeasuredInPointsWhilePrinting) {
  FakeHost host;
  TStamp s = OneField("AB", 2);
  s.fields[0].fontName = "Times New Roman";
  s.fields[0].color = common::RGB(10, 20, 30);
  FakeView v(2.0);
  v.printing = true;  // measured at 12 points: 24 px wide, 24 px high at any scale
  DrawStamp(host, s, v, 4);
  const auto texts = v.Of("Text");
  ASSERT_EQ(texts.size(), 1u);
  // Pixels become units through the scale: 24 / 2 = 12 wide, and the gap of 3 from the right edge
  // is already in units. The height is 12 as well, so the line starts 6 above the middle.
  EXPECT_DOUBLE_EQ(texts[0].x1, -355.5 - 24 / 2.0 - 3);
  EXPECT_DOUBLE_EQ(texts[0].y1, -295.0 - 12 / 2.0);
  EXPECT_EQ(texts[0].font.name, "Times New Roman");
  EXPECT_EQ(texts[0].font.color, common::RGB(10, 20, 30));
  const auto out = v.canvas.CallsOf("TextOut");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].text, "AB");
}

TEST(DrawStamp, FileFieldWithoutADocumentShowsItsOwnText) {
  FakeHost host;
  FakeView v;
  // Content 2 asks for the file name, and this host was given none, so the field's text is the
  // fallback.
  DrawStamp(host, OneField("Обозначение", 0, 2), v, 1);
  ASSERT_EQ(v.Of("Text").size(), 1u);
  EXPECT_EQ(v.Of("Text")[0].text, "Обозначение");
}

TEST(DrawStamp, OneSheetProgramNamesItsSheetInItsOwnWords) {
  FakeHost host;
  host.singleSheet = true;
  FakeView v;
  DrawStamp(host, OneField("Лист\nЛистов", 0, 1), v, 1);
  const auto texts = v.Of("Text");
  ASSERT_EQ(texts.size(), 2u);  // the sheet's name at the place of each placeholder line
  EXPECT_EQ(texts[0].text, "Лист 1");
  EXPECT_EQ(texts[1].text, "Лист 1");
}

TEST(DrawStamp, ZoneMarkingHidesTheTurnedSlots) {
  FakeHost host;
  host.page.zoneMarking = true;
  const TStamp s = OneField("AB");
  for (int slot : {5, 6}) {
    FakeView v;
    DrawStamp(host, s, v, slot);
    EXPECT_TRUE(v.calls.empty()) << slot;
    // The point is the middle of the field as slot 5 would place it, which is a hit once zone
    // marking is off.
    EXPECT_EQ(FindStampFieldAt(host, s, v, slot, -390.5, -285.0), -1);
    EraseStampFieldMark(host, s, v, slot, 0);
    EXPECT_TRUE(v.calls.empty());
  }
  FakeView v;
  DrawStamp(host, s, v, 4);
  EXPECT_FALSE(v.calls.empty());
}

// Slot 0 replaces the view's scale and mirroring for the length of the drawing, so both have to be
// put back afterwards.
TEST(DrawStamp, PreviewFitsTheBlockAndLeavesTheViewAsItWas) {
  FakeHost host;
  TStamp s;
  InitStamp(s, 10, 5, 150.0, 60.0);
  FakeView v(0.5, 2000, 1000);
  v.mirror = true;
  DrawStamp(host, s, v, 0);
  EXPECT_EQ(v.Scale(), 0.5);
  EXPECT_TRUE(v.mirror);
  for (bool m : v.mirrorWhileDrawing) EXPECT_FALSE(m);
  const auto lines = v.Of("Line");
  ASSERT_FALSE(lines.empty());
  EXPECT_DOUBLE_EQ(lines[0].x1, -75.0);  // centred on the origin
  // The pen follows the fitted scale and not the 0.5 the view came with.
  EXPECT_DOUBLE_EQ(lines[0].y1, -30.0);
  // min((2000 - 4) / 150.0001, (1000 - 4) / 60.0001) = 13.3066...
  EXPECT_EQ(lines[0].pen.width, 13);
  const auto pix = v.canvas.CallsOf("Line");
  ASSERT_FALSE(pix.empty());
  // The left edge lies at 1000 - 998 = pixel 2, half of the 4 pixels kept free across the width.
  EXPECT_EQ(pix[0].args[0], 1000 + common::RoundInt(-75.0 * 1996 / 150.0001));
}

TEST(DrawStamp, DegenerateBlocksAndViewsDrawNothing) {
  FakeHost host;
  TStamp flat = OneField("AB");
  flat.width = 0.0;  // columns of no width
  FakeView v;
  DrawStamp(host, flat, v, 0);
  EXPECT_TRUE(v.calls.empty());

  // Taking the 4 free pixels from 3 leaves -1, so there is no positive scale to fit the block
  // with.
  FakeView tiny(1.0, 3, 3);  // no room for a preview
  DrawStamp(host, OneField("AB"), tiny, 0);
  EXPECT_TRUE(tiny.calls.empty());

  // The hover tolerance has a term of 2 / scale, so a scale of 0 has to be turned away before any
  // such division.
  FakeView zero(0.0);
  DrawStamp(host, OneField("AB"), zero, 1);
  EXPECT_TRUE(zero.calls.empty());
  EXPECT_EQ(FindStampFieldAt(host, OneField("AB"), zero, 1, 0, 0), -1);

  FakeView empty;
  DrawStamp(host, TStamp{}, empty, 1);
  EXPECT_TRUE(empty.calls.empty());
  EXPECT_EQ(FindStampFieldAt(host, TStamp{}, empty, 1, 0, 0), -1);
}

// The field of slot 4 spans x -385.5 .. -355.5; the hover box is that rectangle shrunk by 3 and
// grown by 1 unit plus 2 pixels, so a point must lie more than 2 - 2 / scale units inside.
struct HoverCase {
  double scale;
  double inset;  // distance of the point from the field's left edge
  bool hit;
};

class StampHover : public testing::TestWithParam<HoverCase> {};

// At scale 2 the limit is 2 - 2 / 2 = 1 unit, so 0.9 misses and 1.1 hits; at scale 4 it is 1.5. At
// scale 1 it falls to 0, the field's own edge.
TEST_P(StampHover, ToleranceOfThreeUnitsLessOneUnitAndTwoPixels) {
  const HoverCase& c = GetParam();
  FakeHost host;
  FakeView v(c.scale);
  const int found = FindStampFieldAt(host, OneField("AB"), v, 4, -385.5 + c.inset, -295.0);
  EXPECT_EQ(found, c.hit ? 0 : -1);
  // Finding a field also outlines it, so a hit test is not free of drawing; a miss leaves the view
  // untouched.
  EXPECT_EQ(v.Of("FrameRect").size(), c.hit ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Edges, StampHover,
                         testing::Values(HoverCase{1.0, 0.01, true}, HoverCase{1.0, -0.5, false},
                                         HoverCase{2.0, 0.9, false}, HoverCase{2.0, 1.1, true},
                                         HoverCase{4.0, 1.4, false}, HoverCase{4.0, 1.6, true},
                                         HoverCase{4.0, 15.0, true}));

TEST(FindStampFieldAt, OutlinesTheFieldInGreenAndEraseOverdrawsItInWhite) {
  FakeHost host;
  host.frameLineWidth = 1.5;
  FakeView v(2.0);
  v.mirror = true;
  TStamp s = OneField("AB");
  AddStampField(s);  // a second field, never referenced: its rectangle stays -1
  LayoutStampFields(s);
  // The hit is the middle of the turned field, and the outline comes back with its corners in
  // ascending order although the block runs upwards.
  ASSERT_EQ(FindStampFieldAt(host, s, v, 5, -390.5, -285.0), 0);
  auto rects = v.Of("FrameRect");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_DOUBLE_EQ(rects[0].x1, -395.5);
  EXPECT_DOUBLE_EQ(rects[0].y1, -300.0);
  EXPECT_DOUBLE_EQ(rects[0].x2, -385.5);
  EXPECT_DOUBLE_EQ(rects[0].y2, -270.0);
  EXPECT_EQ(rects[0].pen.color, common::RGB(0, 255, 0));
  EXPECT_EQ(rects[0].pen.width, 3);
  EXPECT_TRUE(v.mirror);
  EXPECT_FALSE(v.mirrorWhileDrawing[0]);

  // Erasing takes the pen width as it finds it, 7 here and not the frame line's 3. The white
  // covers the green only while the pen is at least as wide as when the outline was drawn.
  v.canvas.pen.width = 7;
  EraseStampFieldMark(host, s, v, 5, 0);
  rects = v.Of("FrameRect");
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[1].pen.color, common::clWhite);
  EXPECT_EQ(rects[1].pen.width, 7);
  EXPECT_DOUBLE_EQ(rects[1].x1, -395.5);
  EXPECT_DOUBLE_EQ(rects[1].y2, -270.0);

  // Two fields make 0 and 1 the valid indices; one past the end and the -1 of a miss both draw
  // nothing.
  EraseStampFieldMark(host, s, v, 5, 2);  // no such field
  EraseStampFieldMark(host, s, v, 5, -1);
  EXPECT_EQ(v.Of("FrameRect").size(), 2u);
}

TEST(FindStampFieldAt, LayoutProgramKeepsThePenWidthAndOtherSlotsSitAtTheOrigin) {
  FakeHost host;
  host.hoverUsesFrameWidth = false;
  FakeView v(2.0);
  v.canvas.pen.width = 5;
  // Unlike DrawStamp, which centres slot 0 on the origin, the hit test puts the block's top left
  // corner there, so (15, 5) is the field's middle.
  EXPECT_EQ(FindStampFieldAt(host, OneField("AB"), v, 0, 15.0, 5.0), 0);
  ASSERT_EQ(v.Of("FrameRect").size(), 1u);
  EXPECT_EQ(v.Of("FrameRect")[0].pen.width, 5);
  EXPECT_DOUBLE_EQ(v.Of("FrameRect")[0].x1, 0.0);
  EXPECT_DOUBLE_EQ(v.Of("FrameRect")[0].x2, 30.0);
}

}  // namespace
}  // namespace sheets
