/*
 * Exercises the editing commands on a PatternDocument, where doc.current is a working copy of the
 * selected entry in doc.library.patterns. Edits go to the working copy and reach the list when it
 * is committed, so the list tests check both sides after a command, along with the selection, the
 * count and the saved flag. The later tests lay out pad arrays, turn and mirror a whole pattern,
 * and check which pad counts are accepted. Library and EmptiedLibrary give the list tests their
 * two starting points.
 */
#include "patterns/model/editing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "common/numformat.h"
#include "patterns/model/parametric.h"
#include "tests/support/pad_vertices.h"

namespace patterns {
namespace {

constexpr double kEps = 1e-9;

// A library of three patterns "A", "B", "C" (kind 0, one hand-placed pad each at x = 1, 2, 3),
// "A" selected with undo restarted, saved.
struct Library {
  PatternDocument doc;
  PatternUndo undo;
  // PlaceSinglePad works on doc.current, so each pattern is copied there, given its pad and copied
  // back. Afterwards current still holds C, which is why selected is set to -1 before A is
  // selected. The saved flag is set last, so that building the fixture does not count as a change.
  Library() {
    NewUntitledLibrary(doc);
    doc.library.patterns.resize(3);
    for (int i = 0; i < 3; ++i) {
      TComRecord& p = doc.library.patterns[static_cast<std::size_t>(i)];
      common::ClearComRecord(p);
      BuildParametricPattern(doc, p, 0, 0, 0, 0, 0);
      p.name = std::string(1, static_cast<char>('A' + i));
      doc.current = p;
      // The x position follows the index (1, 2, 3), so a pattern can be told apart by its pad as
      // well as by its name.
      PlaceSinglePad(doc, i + 1.0, 0.0);
      p = doc.current;
    }
    doc.library.count = 3;
    doc.library.selected = -1;
    SelectPattern(doc, undo, 0);
    doc.saved = true;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const TComRecord& p : doc.library.patterns) names.push_back(p.name);
    return names;
  }
};

// Liveness depends on the slot as well as the pad, so IsLivePad is given the list and the index.
// Its true adds 1.
int LivePads(const TComRecord& p) {
  int n = 0;
  for (std::size_t i = 0; i < p.pads.size(); ++i) n += common::IsLivePad(p.pads, i);
  return n;
}

// A library whose only pattern was deleted.
struct EmptiedLibrary {
  PatternDocument doc;
  PatternUndo undo;
  // Holds the result of the deletion for the test to assert on, because gtest's fatal assertions
  // cannot be used inside a constructor.
  bool deleted = false;
  EmptiedLibrary() {
    NewUntitledLibrary(doc);
    SelectPattern(doc, undo, 0, true);
    deleted = DeletePattern(doc, undo);
  }
};

TEST(PatternList, DeletingTheOnlyPatternThenAddGivesOneUntitledSelected) {
  EmptiedLibrary e;
  PatternDocument& doc = e.doc;
  ASSERT_TRUE(e.deleted);
  EXPECT_TRUE(doc.library.patterns.empty());
  EXPECT_EQ(doc.library.selected, -1);
  EXPECT_EQ(doc.library.count, 0);
  EXPECT_FALSE(CommitCurrentPattern(doc)) << "the working copy unchanged makes no pattern";
  // With selected at -1, deleting and moving have nothing to act on. They report false instead of
  // indexing the empty list.
  EXPECT_FALSE(DeletePattern(doc, e.undo));
  EXPECT_FALSE(MovePatternUp(doc));
  EXPECT_FALSE(MovePatternDown(doc));

  // Adding to an empty list also selects the new pattern, whereas adding to a list with a
  // selection leaves the selection where it was.
  AddPattern(doc, e.undo);
  ASSERT_EQ(doc.library.patterns.size(), 1u);
  EXPECT_EQ(doc.library.patterns[0].name, "Untitled");
  EXPECT_EQ(doc.library.selected, 0);
  EXPECT_EQ(doc.current.name, "Untitled");
  EXPECT_FALSE(doc.saved);
}

// After the only pattern was deleted, the first change of the working copy makes it the
// library's pattern, selected.
TEST(PatternList, AChangeInAnEmptyLibraryMakesTheWorkingCopyItsPattern) {
  EmptiedLibrary e;
  PatternDocument& doc = e.doc;
  // The flag is set to saved first, so the final check shows that the change itself cleared it.
  MarkLibrarySaved(doc);
  PlaceSinglePad(doc, 3.0, 0.0);
  ASSERT_TRUE(CommitCurrentPattern(doc));
  ASSERT_EQ(doc.library.patterns.size(), 1u);
  EXPECT_EQ(doc.library.count, 1);
  EXPECT_EQ(doc.library.selected, 0);
  EXPECT_EQ(LivePads(doc.library.patterns[0]), 1);
  EXPECT_FALSE(doc.saved);
}

TEST(PatternList, InsertWithNothingSelectedActsAsAdd) {
  EmptiedLibrary e;
  InsertPattern(e.doc, e.undo);
  ASSERT_EQ(e.doc.library.patterns.size(), 1u);
  EXPECT_EQ(e.doc.library.selected, 0);
  EXPECT_EQ(e.doc.library.patterns[0].name, "Untitled");
}

TEST(PatternList, DeleteSelectsThePatternNowAtTheIndexWithItsOwnUndo) {
  Library l;
  // The edit exists only in the working copy when A is deleted. If the deletion left it in
  // current, the later commit would write "A edited" over B, which has moved into index 0.
  l.doc.current.name = "A edited";
  PushItemSnapshot(l.doc, l.undo);
  ASSERT_TRUE(DeletePattern(l.doc, l.undo));
  EXPECT_EQ(l.Names(), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(l.doc.library.selected, 0);
  EXPECT_EQ(l.doc.current.name, "B");
  EXPECT_FALSE(UndoItemSnapshot(l.doc, l.undo)) << "A's undo must not act on B";
  CommitCurrentPattern(l.doc);
  EXPECT_EQ(l.Names(), (std::vector<std::string>{"B", "C"}));

  // At the end the index steps back.
  SelectPattern(l.doc, l.undo, 1);
  DeletePattern(l.doc, l.undo);
  EXPECT_EQ(l.doc.library.selected, 0);
  EXPECT_EQ(l.doc.current.name, "B");
}

TEST(PatternList, InsertAddUpDownKeepTheWorkingCopyWithItsPattern) {
  Library l;
  l.doc.current.name = "A2";  // unsaved edit of the working copy
  InsertPattern(l.doc, l.undo);
  // The insertion stores the pending edit "A2" before it opens an empty, selected pattern ahead of
  // it. Without that commit the list would still say "A" and the edit would be lost.
  EXPECT_EQ(l.Names(), (std::vector<std::string>{"", "A2", "B", "C"}));
  EXPECT_EQ(l.doc.library.selected, 0);
  EXPECT_EQ(l.doc.library.count, 4);
  EXPECT_EQ(l.doc.current.kind, 0);
  EXPECT_EQ(LivePads(l.doc.current), 0);

  SelectPattern(l.doc, l.undo, 1);
  ASSERT_TRUE(MovePatternDown(l.doc));
  EXPECT_EQ(l.Names(), (std::vector<std::string>{"", "B", "A2", "C"}));
  // The selection follows the moved pattern from 1 to 2, so the working copy still belongs to the
  // entry it will be committed to.
  EXPECT_EQ(l.doc.library.selected, 2);
  EXPECT_EQ(l.doc.current.name, "A2");
  ASSERT_TRUE(MovePatternUp(l.doc));
  ASSERT_TRUE(MovePatternUp(l.doc));
  // After two moves up the pattern is at index 0, and a third is refused without changing the
  // order.
  EXPECT_FALSE(MovePatternUp(l.doc));
  EXPECT_EQ(l.Names(), (std::vector<std::string>{"A2", "", "B", "C"}));

  AddPattern(l.doc, l.undo);
  EXPECT_EQ(l.doc.library.selected, 0) << "Add leaves the selection";
  EXPECT_EQ(l.doc.library.patterns.back().name, "Untitled");
}

TEST(PatternList, SortByCp1251BytesPrefixFirstStable) {
  Library l;
  l.doc.library.patterns[0].name = "B";
  l.doc.library.patterns[1].name = "AB";
  l.doc.library.patterns[2].name = "A";
  // The working copy takes the same name as its stored pattern, so a commit during the sort cannot
  // bring the old "A" back.
  l.doc.current.name = "B";
  l.doc.library.patterns.push_back(l.doc.library.patterns[2]);
  l.doc.library.patterns.back().name = "Я";
  l.doc.library.patterns.push_back(l.doc.library.patterns[2]);
  l.doc.library.patterns.back().name = "A";
  // Marks the second "A", since names alone could not show whether two equal ones changed places.
  l.doc.library.patterns.back().bodyWidth = 99.0;
  SortPatternsByName(l.doc, l.undo);
  // "A" comes before "AB" because a prefix sorts first, and "Я" comes last because its CP1251
  // byte, 0xDF, lies above the Latin letters.
  EXPECT_EQ(l.Names(), (std::vector<std::string>{"A", "A", "AB", "B", "Я"}));
  EXPECT_NE(l.doc.library.patterns[0].bodyWidth, 99.0) << "equal names keep their order";
  EXPECT_EQ(l.doc.library.patterns[1].bodyWidth, 99.0);
  // The selection goes to the first entry and does not follow "B", which was selected before and
  // now sits at index 3.
  EXPECT_EQ(l.doc.library.selected, 0);
  EXPECT_FALSE(l.doc.saved);
}

TEST(PatternList, ResetCurrentIsOneUndoStep) {
  Library l;
  ResetCurrentPattern(l.doc, l.undo);
  EXPECT_EQ(LivePads(l.doc.current), 0);
  EXPECT_EQ(l.doc.current.name, "Untitled");
  EXPECT_EQ(l.doc.library.patterns[0].name, "Untitled");
  // A single undo brings back both the name and the pad, so the reset must take its snapshot
  // before it changes anything.
  ASSERT_TRUE(UndoItemSnapshot(l.doc, l.undo));
  EXPECT_EQ(l.doc.current.name, "A");
  EXPECT_EQ(LivePads(l.doc.current), 1);
}

TEST(SavedFlag, MarksAndTellsTheWindow) {
  PatternDocument doc;
  int calls = 0;
  doc.savedChanged = [&] { ++calls; };
  MarkLibraryModified(doc);
  EXPECT_FALSE(doc.saved);
  MarkLibrarySaved(doc);
  EXPECT_TRUE(doc.saved);
  EXPECT_EQ(calls, 2);
  PatternUndo undo;
  // The flag is still true from MarkLibrarySaved, so pushing a snapshot is what turns it false.
  PushItemSnapshot(doc, undo);
  EXPECT_FALSE(doc.saved) << "every snapshot is a change";
}

// ---- Pad arrays ---------------------------------------------------------------------------

PlacementDefaults Spacing(double sx, double sy) {
  PlacementDefaults d;
  d.spacingX = sx;
  d.spacingY = sy;
  d.padShape = common::psRectangle;
  d.padWidth = 3.0;
  d.padHeight = 2.0;
  d.padHole = 1.0;
  return d;
}

// The spacings give columns at 0, 5, 10, 15 and rows at 0, 4, 8. Two pads fall on the left and
// right sides at y = 4 and four on the other sides at x = 5 and 10, which makes six.
TEST(PadArrays, RectangleOverThreeByTwoSpacingsIsItsBorderWithoutCorners) {
  const PlacementDefaults d = Spacing(5.0, 4.0);
  const std::vector<TContact> pads = PlacePadArray(d, 2, 0.0, 0.0, 15.0, 8.0);
  ASSERT_EQ(pads.size(), 6u);
  std::set<std::pair<double, double>> at;
  for (std::size_t i = 0; i < pads.size(); ++i) {
    // Preview pads are numbered from 0. They get their slot numbers when the array is committed.
    EXPECT_EQ(pads[i].number, static_cast<int>(i));
    EXPECT_EQ(pads[i].shape, common::psRectangle);
    EXPECT_EQ(pads[i].width, 3.0);
    // Pads on the two vertical sides are turned and those on the horizontal sides are not.
    EXPECT_EQ(pads[i].orientation, pads[i].x == 0.0 || pads[i].x == 15.0);
    at.insert({pads[i].x, pads[i].y});
  }
  EXPECT_EQ(at, (std::set<std::pair<double, double>>{
                    {0, 4}, {15, 4}, {5, 0}, {10, 0}, {5, 8}, {10, 8}}));
  // Dragged the other way the pads step backwards from the press point.
  const std::vector<TContact> back = PlacePadArray(d, 2, 15.0, 8.0, 0.0, 0.0);
  ASSERT_EQ(back.size(), 6u);
  EXPECT_EQ(back[0].x, 15.0);
  // The first step from the press point at y = 8 goes down by 4, and x stays on the pressed side.
  EXPECT_EQ(back[0].y, 4.0);
}

TEST(PadArrays, CircleOverThreeSpacingsIsTwelvePads) {
  const PlacementDefaults d = Spacing(7.62, 7.62);
  const double span = 3 * 7.62;
  const std::vector<TContact> pads = PlacePadArray(d, 3, 0.0, 0.0, span, span);
  ASSERT_EQ(pads.size(), 12u);
  // The pads stand one spacing apart along the arc: 12 * 7.62 = 91.44 is the circumference, so the
  // radius is about 14.55. The dragged box gives the pad count and the centre at half the span,
  // not the radius.
  const double r = 12 * 7.62 / (2 * std::numbers::pi);
  for (std::size_t j = 0; j < pads.size(); ++j) {
    const double phi = 2 * std::numbers::pi * static_cast<double>(j) / 12.0;
    EXPECT_NEAR(pads[j].x, span / 2 + std::cos(phi) * r, kEps);
    EXPECT_NEAR(pads[j].y, span / 2 + std::sin(phi) * r, kEps);
  }
}

TEST(PadArrays, LineThreeRightOneDownStepsAQuarterOfTheHeight) {
  const PlacementDefaults d = Spacing(5.0, 5.0);
  const std::vector<TContact> pads = PlacePadArray(d, 1, 0.0, 0.0, 15.0, 5.0);
  ASSERT_EQ(pads.size(), 4u);
  for (std::size_t j = 0; j < 4; ++j) {
    EXPECT_NEAR(pads[j].x, 5.0 * static_cast<double>(j), kEps);
    // The short direction is divided by the number of pads, not by the gaps between them: 5 / 4 =
    // 1.25. The last pad therefore ends at 3.75 and not at 5.
    EXPECT_NEAR(pads[j].y, 1.25 * static_cast<double>(j), kEps);
    EXPECT_FALSE(pads[j].orientation);
  }
  // Taller than wide: pads turned, Y stepping by the spacing.
  const std::vector<TContact> down = PlacePadArray(d, 1, 0.0, 0.0, -5.0, -15.0);
  ASSERT_EQ(down.size(), 4u);
  EXPECT_NEAR(down[3].y, -15.0, kEps);
  EXPECT_NEAR(down[3].x, -3.75, kEps);
  EXPECT_TRUE(down[3].orientation);
}

TEST(PadArrays, SpacingsOfZeroOrBelowAndHugeArraysLayOutNothing) {
  struct Case {
    double sx, sy, x2, y2;
    int kind;
  };
  // NaN needs its own case because every ordered comparison with it is false, so a plain test for
  // zero or below would let it through. A step of 0.0001 over 1000 would ask for ten million pads.
  // Kind 4 is not one of the three layouts, so it gives none.
  for (const Case c : {Case{0.0, 5.0, 10, 10, 1}, Case{5.0, -1.0, 10, 10, 2},
                       Case{NAN, 5.0, 10, 10, 3}, Case{0.0001, 0.0001, 1000, 1000, 1},
                       Case{0.01, 0.01, 900, 900, 2}, Case{5.0, 5.0, 10, 10, 4}}) {
    EXPECT_TRUE(PlacePadArray(Spacing(c.sx, c.sy), c.kind, 0, 0, c.x2, c.y2).empty())
        << c.sx << " " << c.sy << " kind " << c.kind;
  }
}

TEST(PadArrays, CommitAddsOneLayerOfFreshSlotsWithTheDefaults) {
  PatternDocument doc;
  doc.defaults = Spacing(5.0, 5.0);
  BuildParametricPattern(doc, doc.current, 1, 3, 0, 10, 10);  // pads 1..3 in layer 0
  doc.current.pads[2].number = -1;                            // pad 2 deleted
  const std::vector<TContact> preview = PlacePadArray(doc.defaults, 1, 0, 0, 10, 0);
  const std::vector<std::int32_t> slots = CommitPadArray(doc, preview);
  // The array has 10 / 5 + 1 = 3 pads. The first fills the deleted slot 2, the second takes slot
  // 4, which held the end mark, and the third takes slot 5 as the list grows.
  EXPECT_EQ(slots, (std::vector<std::int32_t>{2, 4, 5}));
  const TComLayer& layer = doc.current.layers[static_cast<std::size_t>(doc.currentLayer)];
  EXPECT_NE(doc.currentLayer, 0);
  EXPECT_EQ(layer.padIndexes, slots);
  for (std::int32_t s : slots) {
    const TContact& pad = doc.current.pads[static_cast<std::size_t>(s)];
    // The preview numbers 0, 1, 2 must be replaced by the slot numbers, because a pad counts as
    // live only when its number equals its slot.
    EXPECT_EQ(pad.number, s);
    EXPECT_EQ(pad.shape, common::psRectangle);
    EXPECT_EQ(pad.hole, 1.0);
  }
  EXPECT_EQ(doc.current.pads.back().number, -1) << "the end mark stays last";

  const std::int32_t single = PlaceSinglePad(doc, 3.0, 4.0);
  EXPECT_EQ(single, 6);
  EXPECT_EQ(doc.current.pads[6].x, 3.0);
  // The single pad opens another layer of its own instead of joining the one the array made.
  EXPECT_EQ(doc.current.layers[static_cast<std::size_t>(doc.currentLayer)].padIndexes,
            (std::vector<std::int32_t>{6}));
}

TEST(PadNumber, CutToFiveCharactersNotBytes) {
  PatternDocument doc;
  BuildParametricPattern(doc, doc.current, 1, 3, 0, 10, 10);
  struct Case {
    const char* in;
    const char* out;
  };
  // A Cyrillic letter takes two bytes in UTF-8, so the last case must keep ten bytes. A cut at
  // five bytes would split the third letter.
  for (const Case c : {Case{"123456", "12345"}, Case{"A1", "A1"}, Case{"", ""},
                       Case{"ВыводА", "Вывод"}}) {
    ASSERT_TRUE(SetPadNumberText(doc.current, 1, c.in));
    EXPECT_EQ(doc.current.pads[1].numberText, c.out);
  }
  // Slot 0 holds no pad, and indexes below or past the list are refused before anything is
  // written.
  EXPECT_FALSE(SetPadNumberText(doc.current, 0, "x"));
  EXPECT_FALSE(SetPadNumberText(doc.current, -1, "x"));
  EXPECT_FALSE(SetPadNumberText(doc.current, 99, "x"));
}

TEST(WholePattern, RotateTurnsShapesInWorldUnitsOfTheUnchangedBody) {
  PatternDocument doc;
  BuildParametricPattern(doc, doc.current, 1, 3, 0, 10, 10);
  // The sides are made unequal so that a turn done on the stored fractions, without going through
  // world units, would give wrong numbers.
  common::ResizeBodyKeepingShapes(doc.current, 20.0, 10.0);
  AddShape(doc, 1, 4.0, 2.0, 6.0, -2.0, 0, 0);
  AddHole(doc, true, 3.0, 1.0);
  const TContact pad = doc.current.pads[1];
  RotatePatternQuarter(doc.current);
  // This is a reference, so the checks after the two mirrors below see the changed pattern, while
  // pad above is a copy from before the turn.
  const TComRecord& p = doc.current;
  EXPECT_EQ(p.pads[1].x, -pad.y);
  EXPECT_EQ(p.pads[1].y, pad.x);
  EXPECT_NE(p.pads[1].orientation, pad.orientation);
  const TComShape& s = p.shapes[1];
  // A quarter turn takes (x, y) to (-y, x), so (4, 2) becomes (-2, 4). With the body still 20 by
  // 10 the stored fractions are -0.1 and 0.4.
  EXPECT_NEAR(s.x1 * 20.0, -2.0, kEps);
  EXPECT_NEAR(s.y1 * 10.0, 4.0, kEps);
  EXPECT_NEAR(s.x2 * 20.0, 2.0, kEps);
  EXPECT_NEAR(s.y2 * 10.0, 6.0, kEps);
  EXPECT_EQ(p.bodyWidth, 20.0);
  EXPECT_EQ(p.holes[1].x, -1.0);
  EXPECT_EQ(p.holes[1].y, 3.0);

  MirrorPatternX(doc.current);
  EXPECT_EQ(p.holes[1].x, 1.0);
  EXPECT_NEAR(p.shapes[1].x1 * 20.0, 2.0, kEps);
  MirrorPatternY(doc.current);
  EXPECT_EQ(p.holes[1].y, -3.0);
  EXPECT_NEAR(p.shapes[1].y2 * 10.0, -6.0, kEps);
}

// Both mirror commands draw every pad as the mirror image of what was drawn, a turned polygon
// pad as well: each drawn vertex lands across the axis.
TEST(PatternMirror, EveryPadIsDrawnAsItsMirrorImage) {
  using common::TDPoint;
  // The outline is lopsided in x only, so its turned and unturned forms react differently to each
  // mirror. Vertices are compared by index, so a mirror that reversed their order would fail too.
  const std::vector<TDPoint> dShape{{-1.0, -1.5}, {-1.0, 1.5}, {0.5, 1.25}, {1.25, 0.0}, {0.5, -1.25}};
  const auto drawn = vqtest::DrawnPadVertices;
  for (bool inX : {true, false})
    for (bool orientation : {false, true}) {
      TComRecord p;
      p.pads.resize(3);
      p.pads[1].number = 1;
      p.pads[1].x = 3.5;
      p.pads[1].y = -1.25;
      p.pads[1].shape = common::psPolygon;
      p.pads[1].orientation = orientation;
      p.pads[1].polygon = dShape;
      // The expected image is built from the vertices drawn before the command runs, by negating
      // one coordinate of each.
      std::vector<TDPoint> image = drawn(p.pads[1]);
      for (TDPoint& q : image) (inX ? q.x : q.y) = -(inX ? q.x : q.y);
      if (inX) MirrorPatternX(p);
      else MirrorPatternY(p);
      const std::vector<TDPoint> now = drawn(p.pads[1]);
      ASSERT_EQ(now.size(), image.size());
      for (std::size_t i = 0; i < now.size(); ++i) {
        EXPECT_NEAR(now[i].x, image[i].x, kEps) << (inX ? "x" : "y") << orientation << " " << i;
        EXPECT_NEAR(now[i].y, image[i].y, kEps) << (inX ? "x" : "y") << orientation << " " << i;
      }
    }
}

TEST(ParametricCounts, RefusesCountsThatNumberAPadTwiceOrRowsOfUnequalLength) {
  struct Case {
    int kind, c1, c2;
    bool fits;
  };
  // Kind 6 takes even counts, and also 0 and 1. Kinds 4 and 7 stop at 10000 pads, so 101 * 100 is
  // refused. In kind 5 the second count is shared among the first count's rows: 8 in 2 rows is 4
  // each, while 8 in 3 rows or 2 in 4 rows does not divide evenly.
  for (const Case c : {Case{6, 16, 0, true}, Case{6, 10, 0, true}, Case{6, 0, 0, true},
                       Case{6, 7, 0, false}, Case{6, 3, 0, false}, Case{6, 11, 0, false},
                       Case{6, 1, 0, true}, Case{4, 10000, 0, true}, Case{4, 10001, 0, false},
                       Case{7, 101, 100, false}, Case{7, 3, 3, true}, Case{5, 2, 999999999, false},
                       Case{5, 2, 8, true}, Case{5, 3, 8, false}, Case{5, 4, 2, false},
                       Case{5, 0, 8, true}, Case{1, 999999, 0, true}, Case{0, 0, 0, true}}) {
    EXPECT_EQ(PatternCountsFit(c.kind, c.c1, c.c2), c.fits) << c.kind << " " << c.c1 << " " << c.c2;
  }
}

TEST(ParametricCounts, ThePanelRefusesAndChangesNothing) {
  PatternDocument doc;
  ChooseKind(doc, 6, false, 3.0, '.');
  const TComRecord before = doc.current;
  EXPECT_THROW(ParameterChanged(doc, 0, "7", false, 3.0, '.'), CountsRefused);
  EXPECT_THROW(ParameterChanged(doc, 0, "999999999", false, 3.0, '.'), CountsRefused);
  // A spacing that puts pads beyond reach: no file could hold the library.
  EXPECT_THROW(ParameterChanged(doc, 2, "99999", false, 3.0, '.'), CountsRefused);
  EXPECT_THROW(ParameterChanged(doc, 3, "-99999", false, 3.0, '.'), CountsRefused);
  // Compares the whole record after four refusals, so a refused value must leave no trace in the
  // parameters or in the pads.
  EXPECT_EQ(doc.current, before);
  EXPECT_TRUE(ParameterChanged(doc, 0, "8", false, 3.0, '.'));
  EXPECT_EQ(LivePads(doc.current), 8);
}

}  // namespace
}  // namespace patterns

