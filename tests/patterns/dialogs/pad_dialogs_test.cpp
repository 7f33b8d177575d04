/*
 * Exercises the pad windows: properties of placed pads, the pattern's default pad, the editor's
 * placement defaults and placing pads by coordinates. Text boxes are filled from a record, altered
 * as a user would, and applied through a TDialogUnit that scales lengths and negates y. The
 * default-pad window edits a working copy, and its OK compares that copy with the one kept at
 * opening to find what changed. The pattern's default pad then feeds both the pads that follow it
 * and the placement defaults. Snapshot counts show which calls leave an undo step.
 */
#include "patterns/dialogs/pad_dialogs.h"

#include <gtest/gtest.h>

#include "common/numformat.h"
#include "common/patternops.h"
#include "tests/patterns/dialogs/dialog_bench.h"

namespace patterns {
namespace {

using testing::DialogBench;

TEST(DialogUnit, ShowsRoundedAndReadsExactlyInInches) {
  // An inch is 76.2 stored units, so 3.81 units show as 0.05. Reading multiplies without rounding,
  // and the Y forms also flip the sign.
  const TDialogUnit inch{76.2, '.'};
  EXPECT_EQ(inch.Len(1.27 * 3.0), "0.05");
  EXPECT_DOUBLE_EQ(inch.Read("0.05"), 0.05 * 76.2);
  EXPECT_EQ(inch.LenY(76.2), "-1");
  EXPECT_DOUBLE_EQ(inch.ReadY("2"), -152.4);
  EXPECT_THROW(inch.Read("x"), common::ConversionError);
}

TEST(PadProperties, OkWithoutShapeChangeTouchesOnlyNumberCommentAndPosition) {
  DialogBench b;
  const std::int32_t pad = b.Pad(3, 3, true);
  // Selected as well, to show that without the shape mark the selection is not touched.
  const std::int32_t other = b.Pad(9, 3, true);
  const TContact before = b.P().pads[static_cast<std::size_t>(other)];
  TPadBoxes boxes = PadPropertyBoxes(b.P().pads[static_cast<std::size_t>(pad)], b.mm);
  boxes.numberText = "A1";
  boxes.comment = "gnd";
  boxes.x = "2";
  boxes.y = "1";
  boxes.width = "10";  // shown, but the shape group was never touched
  boxes.shape = "Прямоугольник";
  const std::size_t snapshots = b.Snapshots();
  // The false says the shape group was not changed, so the typed width and shape are ignored.
  // Position still applies: x = 2 * 3 = 6 and y = -(1 * 3) = -3.
  ASSERT_TRUE(ApplyPadProperties(b.Edit(), pad, boxes, false, b.mm));
  const TContact& c = b.P().pads[static_cast<std::size_t>(pad)];
  EXPECT_EQ(c.numberText, "A1");
  EXPECT_EQ(c.comment, "gnd");
  EXPECT_DOUBLE_EQ(c.x, 6.0);
  EXPECT_DOUBLE_EQ(c.y, -3.0);
  EXPECT_DOUBLE_EQ(c.width, 3.0);
  EXPECT_EQ(c.shape, common::psEllipse);
  // Compares the whole record, so a stray write to any field of the other pad would show.
  EXPECT_EQ(b.P().pads[static_cast<std::size_t>(other)], before);
  EXPECT_EQ(b.Snapshots(), snapshots + 1);
  EXPECT_FALSE(b.doc.saved);
}

TEST(PadProperties, ShapeChangeReachesEverySelectedPadOnly) {
  DialogBench b;
  const std::int32_t pads[] = {b.Pad(0, 0, true), b.Pad(6, 0, true), b.Pad(12, 0, true)};
  const std::int32_t unselected = b.Pad(18, 0, false);
  // The window is opened on the middle pad, and its shape group spreads to the whole selection
  // from there.
  TPadBoxes boxes = PadPropertyBoxes(b.P().pads[static_cast<std::size_t>(pads[1])], b.mm);
  boxes.width = "2";
  boxes.orientation = "Горизонтальная";
  // This window words the mounting in the singular, while the placement boxes below use the
  // plural. The strings are matched as text, so the two are not interchangeable.
  boxes.mounting = "Поверхностный";
  boxes.numberText = "X";
  ASSERT_TRUE(ApplyPadProperties(b.Edit(), pads[1], boxes, true, b.mm));
  for (std::int32_t i : pads) {
    const TContact& c = b.P().pads[static_cast<std::size_t>(i)];
    EXPECT_DOUBLE_EQ(c.width, 6.0) << i;
    // The untouched height box still holds 1, so it writes 3.0 to the selected pads too.
    EXPECT_DOUBLE_EQ(c.height, 3.0) << i;
    EXPECT_TRUE(c.orientation) << i;
    EXPECT_TRUE(c.surface) << i;
    // The number belongs to the opened pad alone. Copying it across the selection would leave
    // several pads with the same number.
    EXPECT_EQ(c.numberText == "X", i == pads[1]) << i;
  }
  EXPECT_DOUBLE_EQ(b.P().pads[static_cast<std::size_t>(unselected)].width, 3.0);
}

TEST(PadProperties, FollowingTheDefaultsOverwritesTypedSizes) {
  DialogBench b;
  b.P().padWidth = 4.5;
  b.P().padHeight = 1.5;
  const std::int32_t pad = b.Pad(0, 0, true);
  TPadBoxes boxes = PadPropertyBoxes(b.P().pads[static_cast<std::size_t>(pad)], b.mm);
  boxes.followsDefaults = true;
  boxes.width = "7";
  // The typed 7 would be 21 units, but following the defaults wins and the pad takes the pattern's
  // 4.5 x 1.5.
  ASSERT_TRUE(ApplyPadProperties(b.Edit(), pad, boxes, true, b.mm));
  EXPECT_DOUBLE_EQ(b.P().pads[static_cast<std::size_t>(pad)].width, 4.5);
  EXPECT_DOUBLE_EQ(b.P().pads[static_cast<std::size_t>(pad)].height, 1.5);
}

// A box that holds no number stops OK before anything is written: the number text typed beside
// it once went in alone, with no undo step to take it back.
TEST(PadProperties, NoNumberStopsWithNothingWrittenAndNoSnapshot) {
  DialogBench b;
  const std::int32_t pad = b.Pad(0, 0, true);
  TPadBoxes boxes = PadPropertyBoxes(b.P().pads[static_cast<std::size_t>(pad)], b.mm);
  boxes.numberText = "7";
  boxes.x = "abc";
  const std::size_t snapshots = b.Snapshots();
  EXPECT_THROW(ApplyPadProperties(b.Edit(), pad, boxes, false, b.mm), common::ConversionError);
  EXPECT_EQ(b.P().pads[static_cast<std::size_t>(pad)].numberText, "1");
  EXPECT_EQ(b.Snapshots(), snapshots);
  // A slot that holds no pad is refused with false before the boxes are read, otherwise the "abc"
  // still in x would throw here.
  EXPECT_FALSE(ApplyPadProperties(b.Edit(), 42, boxes, false, b.mm));
}

// A polygon pad is drawn from its vertices: the width and height typed for it stretch them, so
// the pad has the sizes the window shows, in the pad window, the pad parameters and the placement
// defaults alike.
TEST(PadProperties, APolygonPadTakesTheTypedWidthAndHeight) {
  const std::vector<common::TDPoint> square{{-1.5, -1.5}, {1.5, -1.5}, {1.5, 1.5}, {-1.5, 1.5}};
  // Measures the outline itself by letting PadSizeFromVertices fill a scratch pad. The stored
  // width and height could be right while the vertices were never stretched.
  auto span = [](const std::vector<common::TDPoint>& vs) {
    common::TContact c;
    c.polygon = vs;
    common::PadSizeFromVertices(c);
    return std::pair{c.width, c.height};
  };
  {
    DialogBench b;
    const std::int32_t pad = b.Pad(0, 0, true);
    TContact& c = b.P().pads[static_cast<std::size_t>(pad)];
    c.shape = common::psPolygon;
    c.polygon = square;
    TPadBoxes boxes = PadPropertyBoxes(c, b.mm);
    boxes.width = "2";
    boxes.height = "3";
    ASSERT_TRUE(ApplyPadProperties(b.Edit(), pad, boxes, true, b.mm));
    const TContact& after = b.P().pads[static_cast<std::size_t>(pad)];
    // The 3 x 3 square is stretched by 2 across and by 3 down, to 6 x 9 units.
    EXPECT_EQ(span(after.polygon), (std::pair{6.0, 9.0}));
    EXPECT_DOUBLE_EQ(after.width, 6.0);
  }
  {
    DialogBench b;
    b.P().padShape = common::psPolygon;
    b.P().padPolygon = square;
    b.P().padWidth = b.P().padHeight = 3.0;
    TComRecord work;
    OpenPadParameters(work, b.P());
    // The state at opening must be copied before any edit, because OK detects changes by comparing
    // against it.
    const TComRecord opened = work;
    SetDefaultPadWidth(work, "4", b.mm);
    AcceptPadParameters(b.Edit(), work, opened);
    // Only the width was edited, so the outline grows to 12 across and keeps its height of 3.
    EXPECT_EQ(span(b.P().padPolygon), (std::pair{12.0, 3.0}));
  }
  {
    PlacementDefaults d;
    const TDialogUnit mm{3.0, '.'};
    TPlacementBoxes boxes = PlacementBoxes(d, mm);
    boxes.shape = "Многоугольник";
    boxes.width = "1";
    boxes.height = "2";
    boxes.hole = "0";
    // These vertices are already in stored units. Only the typed sizes are converted, and 1 by 2
    // mm turns the square into 3 x 6.
    boxes.vertices = square;
    ApplyPlacementBoxes(d, boxes, mm);
    EXPECT_EQ(span(d.padVertices), (std::pair{3.0, 6.0}));
  }
}

TEST(PadParameters, HoleIsLimitedToWidthThenHeight) {
  DialogBench b;
  TComRecord work;
  b.P().padWidth = 4.5;  // 1.5 mm
  b.P().padHeight = 3.0; // 1 mm
  OpenPadParameters(work, b.P());
  // 2 mm is 6 units, cut to the width 4.5 and then to the height 3. The returned text is what the
  // box should show instead, and it is empty when nothing had to be corrected.
  EXPECT_EQ(SetDefaultPadHole(work, "2", b.mm), "1");
  EXPECT_DOUBLE_EQ(work.padHole, 3.0);
  EXPECT_EQ(SetDefaultPadHole(work, "0.5", b.mm), "");
  EXPECT_DOUBLE_EQ(work.padHole, 1.5);
  // Not a number, empty or a lone sign: ignored.
  for (const char* text : {"", "-", "1,,2"}) {
    EXPECT_EQ(SetDefaultPadHole(work, text, b.mm), "") << text;
    EXPECT_DOUBLE_EQ(work.padHole, 1.5) << text;
  }
  SetDefaultPadWidth(work, "-", b.mm);
  EXPECT_DOUBLE_EQ(work.padWidth, 4.5);
  // Text that is no number throws for a size, whereas the hole box above ignores it.
  EXPECT_THROW(SetDefaultPadHeight(work, "q", b.mm), common::ConversionError);
}

TEST(PadParameters, OkKeepsUneditedSizesExactlyAndFeedsThePlacementDefaults) {
  DialogBench b;
  b.P().padWidth = 1.0 / 3.0 * 1.23456789;  // not representable in three decimals
  b.P().padHeight = 2.0;
  b.P().padShape = common::psRectangle;
  const std::int32_t pad = b.Pad(0, 0);
  // Only a pad with this flag is restyled when the default pad changes.
  b.P().pads[static_cast<std::size_t>(pad)].followsDefaults = true;
  TComRecord work;
  OpenPadParameters(work, b.P());
  const TComRecord opened = work;
  SetDefaultPadHeight(work, "1", b.mm);
  const std::size_t snapshots = b.Snapshots();
  AcceptPadParameters(b.Edit(), work, opened);
  // Compared exactly, not with DOUBLE_EQ: a width passed through its rounded box text would no
  // longer be the same double.
  EXPECT_EQ(b.P().padWidth, 1.0 / 3.0 * 1.23456789);
  EXPECT_DOUBLE_EQ(b.P().padHeight, 3.0);
  EXPECT_EQ(b.P().pads[static_cast<std::size_t>(pad)].shape, common::psRectangle);
  EXPECT_DOUBLE_EQ(b.P().pads[static_cast<std::size_t>(pad)].height, 3.0);
  EXPECT_EQ(b.doc.defaults.padShape, common::psRectangle);
  EXPECT_DOUBLE_EQ(b.doc.defaults.padHeight, 3.0);
  EXPECT_EQ(b.Snapshots(), snapshots + 1);
  // Slot 0 and the end mark are not pads, so a size of at most 2 means the working copy carries
  // none of the pattern's pads.
  EXPECT_TRUE(work.pads.size() <= 2);
}

// The window stays open while the user works: its OK writes what it changed into the pattern
// current then and nothing else, so pads placed meanwhile stay and another pattern chosen
// meanwhile keeps its name, its pads and the default-pad fields nobody touched.
TEST(PadParameters, OkWritesOnlyWhatTheWindowChangedIntoThePatternCurrentThen) {
  DialogBench b;
  b.P().name = "FIRST";
  b.P().padWidth = 3.0;
  b.P().padHeight = 3.0;
  TComRecord work;
  OpenPadParameters(work, b.P());
  const TComRecord opened = work;
  SetDefaultPadHeight(work, "2", b.mm);
  // Placed after the window took its copy, so this pad is unknown to work and would be lost if OK
  // wrote the whole record back.
  const std::int32_t placed = b.Pad(6, 0);
  b.P().pads[static_cast<std::size_t>(placed)].numberText = "42";
  b.P().pads[static_cast<std::size_t>(placed)].comment = "gnd";
  AcceptPadParameters(b.Edit(), work, opened);
  ASSERT_TRUE(common::IsLivePad(b.P().pads, static_cast<std::size_t>(placed)));
  EXPECT_EQ(b.P().pads[static_cast<std::size_t>(placed)].numberText, "42");
  EXPECT_EQ(b.P().pads[static_cast<std::size_t>(placed)].comment, "gnd");
  EXPECT_DOUBLE_EQ(b.P().padHeight, 6.0);

  OpenPadParameters(work, b.P());
  const TComRecord opened2 = work;
  SetDefaultPadWidth(work, "4", b.mm);
  AddPattern(b.doc, b.undo);
  // The OK below therefore lands in a different pattern from the one the window was opened on.
  ASSERT_TRUE(SelectPattern(b.doc, b.undo, 1));
  b.P().name = "SECOND";
  b.P().padHeight = 9.0;
  AcceptPadParameters(b.Edit(), work, opened2);
  EXPECT_EQ(b.P().name, "SECOND");
  // The width was edited, 4 * 3 = 12, so it is written to the second pattern. The height equals
  // its value at opening and leaves the 9.0 there alone.
  EXPECT_DOUBLE_EQ(b.P().padWidth, 12.0);
  EXPECT_DOUBLE_EQ(b.P().padHeight, 9.0) << "not touched in the window";
  EXPECT_EQ(b.doc.library.patterns[0].name, "FIRST");
}

// Pads placed with sizes of their own (eight 0.6 x 1.55 mm surface pads of a SOIC) keep them when
// the pad window is OKed only to type a comment: they never follow the pattern's default pad,
// which they were not made from. Pads placed from the pattern's own default pad do follow it.
TEST(PadProperties, PadsPlacedWithSizesOfTheirOwnKeepThemWhenOnlyTheCommentChanges) {
  // Runs without and with the shape mark, since with it the boxes are written to the whole
  // selection and could bring the default sizes in.
  for (const bool shapeMark : {false, true}) {
    DialogBench b;
    TPlacementBoxes place = PlacementBoxes(b.doc.defaults, b.mm);
    place.shape = "Прямоугольник";
    place.mounting = "Поверхностные";
    place.width = "0.6";
    place.height = "1.55";
    place.hole = "0";
    // Changes the placement defaults only. The pattern's own default pad keeps other sizes, which
    // is why pads placed now must not follow it.
    ApplyPlacementBoxes(b.doc.defaults, place, b.mm);
    TPadPlacementBoxes rows;
    rows.spacingX = rows.spacingY = "1.27";
    rows.kind = "Линия";
    rows.countX = "4";
    PlacePadsByCoordinates(b.Edit(), rows, b.mm);
    rows.y = "-5.4";
    PlacePadsByCoordinates(b.Edit(), rows, b.mm);
    std::vector<std::int32_t> live;
    // Slot 0 and the last slot are boundaries, not pads, so the scan runs strictly between them.
    for (std::size_t i = 1; i + 1 < b.P().pads.size(); ++i)
      if (common::IsLivePad(b.P().pads, i)) live.push_back(static_cast<std::int32_t>(i));
    ASSERT_EQ(live.size(), 8u);
    for (std::int32_t i : live) {
      EXPECT_FALSE(b.P().pads[static_cast<std::size_t>(i)].followsDefaults) << i;
      // Selects all eight, so that a shape change would reach every one of them.
      b.P().pads[static_cast<std::size_t>(i)].mark = true;
    }
    const TComRecord before = b.P();
    TPadBoxes boxes = PadPropertyBoxes(b.P().pads[static_cast<std::size_t>(live[0])], b.mm);
    EXPECT_FALSE(boxes.followsDefaults) << "the window shows the flag as it is";
    boxes.comment = "SOIC-8";
    ASSERT_TRUE(ApplyPadProperties(b.Edit(), live[0], boxes, shapeMark, b.mm));
    EXPECT_EQ(b.P().pads[static_cast<std::size_t>(live[0])].comment, "SOIC-8");
    for (std::int32_t i : live) {
      const TContact& was = before.pads[static_cast<std::size_t>(i)];
      const TContact& now = b.P().pads[static_cast<std::size_t>(i)];
      EXPECT_DOUBLE_EQ(now.width, was.width) << i << " mark " << shapeMark;
      EXPECT_DOUBLE_EQ(now.height, was.height) << i;
      EXPECT_DOUBLE_EQ(now.hole, was.hole) << i;
      EXPECT_EQ(now.shape, common::psRectangle) << i;
      EXPECT_TRUE(now.surface) << i;
    }
  }
  DialogBench b;
  TComRecord work;
  OpenPadParameters(work, b.P());
  // Both copies are equal, so the pattern itself gets no change, yet OK still hands its default
  // pad to the placement defaults.
  AcceptPadParameters(b.Edit(), work, TComRecord(work));  // the placement defaults take the pattern's default pad
  const std::int32_t pad = PlaceSinglePad(b.doc, 0, 0);
  EXPECT_TRUE(b.P().pads[static_cast<std::size_t>(pad)].followsDefaults);
}

TEST(PlacementDefaults, BoxesRoundTripAndSpacingMustBePositive) {
  PlacementDefaults d;
  const TDialogUnit mm{3.0, '.'};
  TPlacementBoxes b = PlacementBoxes(d, mm);
  EXPECT_EQ(b.spacingX, "2.54");
  EXPECT_EQ(b.mounting, "Сквозные");
  b.spacingX = "0";
  b.spacingY = "-1";
  b.shape = "Овал";
  b.mounting = "Поверхностные";
  b.width = "1";
  b.height = "0.5";
  b.hole = "2";
  // True means that a spacing was refused. The old 7.62 stays for both, but the other boxes are
  // applied all the same.
  EXPECT_TRUE(ApplyPlacementBoxes(d, b, mm));
  EXPECT_DOUBLE_EQ(d.spacingX, 7.62);
  EXPECT_DOUBLE_EQ(d.spacingY, 7.62);
  EXPECT_EQ(d.padShape, common::psObround);
  EXPECT_TRUE(d.padSurface);
  // The typed 2 is 6 units, cut to 3 by the width and to 1.5 by the height.
  EXPECT_DOUBLE_EQ(d.padHole, 1.5);  // limited to the width, then to the height
  b.spacingX = "5";
  b.spacingY = "2.54";
  b.shape = "Круг";  // not in the list: the shape stays
  EXPECT_FALSE(ApplyPlacementBoxes(d, b, mm));
  EXPECT_DOUBLE_EQ(d.spacingX, 15.0);
  EXPECT_EQ(d.padShape, common::psObround);
}

TEST(PadPlacement, FarCornerArithmetic) {
  const double s = 7.62;
  struct Case {
    PadGroupKind kind;
    std::int64_t nx, ny;
    double x2, y2;
  } cases[] = {
      {PadGroupKind::Line, 4, 1, 3 * s, 0},
      {PadGroupKind::Rectangle, 3, 3, 4 * s, 4 * s},
      {PadGroupKind::Line, 0, 1, s, 0},  // a count of 0: one spacing beyond
      {PadGroupKind::Circle, 0, 0, s, s},
  };
  for (const Case& c : cases) {
    const common::TDPoint p = PadArrayFarCorner(c.kind, 0, 0, c.nx, c.ny, s, s);
    EXPECT_DOUBLE_EQ(p.x, c.x2) << c.nx;
    EXPECT_DOUBLE_EQ(p.y, c.y2) << c.ny;
  }
}

TEST(PadPlacement, PlacesALineOrASinglePadWithOneSnapshot) {
  DialogBench b;
  TPadPlacementBoxes boxes;
  boxes.spacingX = "2.54";
  boxes.spacingY = "2.54";
  boxes.kind = "Линия";
  boxes.countX = "4";
  std::size_t snapshots = b.Snapshots();
  TPadPlacementResult r = PlacePadsByCoordinates(b.Edit(), boxes, b.mm);
  EXPECT_EQ(r.padsAdded, 4u);
  EXPECT_FALSE(r.spacingRefused);
  EXPECT_EQ(b.Snapshots(), snapshots + 1);
  boxes.kind = "что-то";  // counts as a single pad
  boxes.spacingX = "0";
  boxes.x = "1";
  r = PlacePadsByCoordinates(b.Edit(), boxes, b.mm);
  EXPECT_EQ(r.padsAdded, 1u);
  // The refused spacing is reported but does not stop the pad from being placed, and the stored
  // default spacing survives.
  EXPECT_TRUE(r.spacingRefused);
  EXPECT_DOUBLE_EQ(b.doc.defaults.spacingX, 7.62);
  boxes.kind = "Линия";
  boxes.countX = "";
  // A line needs its count, so an empty box throws instead of counting as 0 or 1.
  EXPECT_THROW(PlacePadsByCoordinates(b.Edit(), boxes, b.mm), common::ConversionError);
}

}  // namespace
}  // namespace patterns
