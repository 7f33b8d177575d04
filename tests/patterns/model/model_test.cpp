/*
 * Tests the operations under the editor: finding free slots, keeping layers, adding shapes and
 * holes, centring, and writing a library to disk. Pads, shapes and holes live in lists whose slot
 * 0 and last entry are not objects, and layers refer to them by slot index, so the tests follow a
 * change through both the list and the layers. Shapes are stored as fractions of the body while
 * pads and holes use world units, which is why resizing and moving are checked after multiplying
 * back. StepwiseCentring is an independent calculation that CenterPattern is compared with.
 */
#include "patterns/model/model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "patterns/model/parametric.h"
#include "tests/support/temp_folder.h"

namespace patterns {
namespace {

// A document whose current pattern is the three pads of a right corner in layer 0.
PatternDocument Corner() {
  PatternDocument doc;
  // Gives five pad slots, with pads 1 to 3 between slot 0 and the end mark at slot 4, and a body
  // of 15 by 15. Later expectations depend on these numbers.
  BuildParametricPattern(doc, doc.current, 1, 3, 0, 10.0, 10.0);
  return doc;
}

TEST(NewUntitledLibrary, OneFreePattern) {
  PatternDocument doc;
  // The old patterns are there to be thrown away; the new library must end up with exactly one.
  doc.library.patterns.resize(3);
  NewUntitledLibrary(doc);
  const TLibrary& lib = doc.library;
  EXPECT_EQ(lib.count, 1);
  EXPECT_EQ(lib.selected, 0);
  EXPECT_EQ(lib.name, "Untitled");
  EXPECT_EQ(lib.comment, "Untitled Library");
  ASSERT_EQ(lib.patterns.size(), 1u);
  const TComRecord& p = lib.patterns[0];
  EXPECT_EQ(p.kind, 0);
  EXPECT_EQ(p.spacing1, 1.0);
  EXPECT_EQ(p.name, "Untitled");
  // Two entries mean no pads at all, just slot 0 and the end mark.
  ASSERT_EQ(p.pads.size(), 2u);
  EXPECT_EQ(p.pads[1].number, -1);
  EXPECT_EQ(p.bodyWidth, 5.0);
  EXPECT_EQ(p.padWidth, 4.5) << "the placement defaults";
  ASSERT_EQ(p.layers.size(), 1u);
  EXPECT_TRUE(p.layers[0].alive);
}

TEST(FindFreePadSlot, ReusesADeletedPadsSlot) {
  PatternDocument doc = Corner();
  TComRecord& p = doc.current;
  DeleteLayerPad(p, p.layers[0], 2);
  EXPECT_EQ(p.pads[2].number, -1);
  const std::int32_t slot = FindFreePadSlot(p);
  EXPECT_EQ(slot, 2);
  // Finding a slot does not claim it. Until the pad is given its number the slot still counts as
  // free, and the next search would return it again.
  common::InitPad(p.pads[2], slot, 1.0, 1.0, common::PadSlotReuse::Reset);
  EXPECT_EQ(p.pads[2].number, 2);

  // No free slot: the end mark becomes the slot and a new end mark closes the list.
  ASSERT_EQ(p.pads.size(), 5u);
  EXPECT_EQ(FindFreePadSlot(p), 4);
  ASSERT_EQ(p.pads.size(), 6u);
  EXPECT_EQ(p.pads[5].number, -1);
}

TEST(FindFreeSlot, ShapesAndHolesAndShortLists) {
  TComRecord p;
  // The list is too short to hold an object, so it is grown to slot 0, the free slot 1 and an end
  // mark.
  EXPECT_EQ(FindFreeShapeSlot(p), 1);
  EXPECT_EQ(p.shapes.size(), 3u);
  EXPECT_EQ(p.shapes.back().kind, -1);
  p.holes.resize(3);
  EXPECT_EQ(FindFreeHoleSlot(p), 1);
  p.holes[1].live = true;
  // With slot 1 taken, the closing entry at slot 2 is handed out and a fourth entry is added to
  // close the list.
  EXPECT_EQ(FindFreeHoleSlot(p), 2);
  EXPECT_EQ(p.holes.size(), 4u);
}

TEST(Layers, NewLayerTakesTheFirstDeadOneAndBecomesCurrent) {
  PatternDocument doc = Corner();
  EXPECT_EQ(NewLayer(doc), 1);
  EXPECT_EQ(NewLayer(doc), 2);
  // The cleared layer leaves a gap at index 1, which is filled before the list grows to a fourth
  // layer.
  ClearLayer(doc.current.layers[1]);
  EXPECT_EQ(NewLayer(doc), 1);
  EXPECT_EQ(doc.currentLayer, 1);
  EXPECT_EQ(doc.current.layers[1].number, 1);
}

TEST(Layers, ClearLayerIfEmptyLooksAtShapesAndHolesOnly) {
  PatternDocument doc = Corner();
  TComRecord& p = doc.current;
  // The three pads are still live, yet the layer is cleared. PruneLayers, by contrast, keeps a
  // layer that lists a live pad.
  ClearLayerIfEmpty(p, p.layers[0]);  // lists only pads
  EXPECT_FALSE(p.layers[0].alive);
  EXPECT_TRUE(p.layers[0].padIndexes.empty());

  const std::int32_t shape = AddShape(doc, common::skLine, 0, 0, 1, 1, 0, 0);
  // The reference is taken after AddShape, because adding a layer can reallocate the vector and
  // leave an earlier reference dangling.
  TComLayer& layer = p.layers[static_cast<std::size_t>(doc.currentLayer)];
  AddShapeToLayer(layer, 7);  // an index past the list is no live shape
  ClearLayerIfEmpty(p, layer);
  EXPECT_TRUE(layer.alive);
  p.shapes[static_cast<std::size_t>(shape)].kind = -1;
  ClearLayerIfEmpty(p, layer);
  EXPECT_FALSE(layer.alive);
}

TEST(Layers, DeleteOnlyWhatTheLayerLists) {
  PatternDocument doc = Corner();
  TComRecord& p = doc.current;
  const std::int32_t hole = AddHole(doc, true, 3.0, 4.0);
  TComLayer& holeLayer = p.layers[static_cast<std::size_t>(doc.currentLayer)];
  // Being listed in the layer is the condition for deletion, so pad 1 survives although it is live
  // and its index is valid.
  DeleteLayerPad(p, holeLayer, 1);  // not listed here
  EXPECT_EQ(p.pads[1].number, 1);
  DeleteLayerHole(p, holeLayer, hole);
  EXPECT_FALSE(p.holes[static_cast<std::size_t>(hole)].live);
  EXPECT_TRUE(holeLayer.holeIndexes.empty());

  AddPadToLayer(p.layers[0], 2);  // listed twice: the first goes, later entries move up
  DeleteLayerPad(p, p.layers[0], 2);
  // The list was 1, 2, 3, 2. Only the first 2 is removed, so an entry for the dead pad remains
  // until the layers are pruned.
  EXPECT_EQ(p.layers[0].padIndexes, (std::vector<std::int32_t>{1, 3, 2}));
}

TEST(Layers, PruneDropsDeadObjectsAndClearsEmptyLayers) {
  PatternDocument doc = Corner();
  TComRecord& p = doc.current;
  AddShape(doc, common::skLine, 0, 0, 1, 1, 0, 0);
  const std::int32_t shapeLayer = doc.currentLayer;
  p.pads[3].number = -1;
  // Pad 3 is dead and its entry goes, but layer 0 stays alive for pads 1 and 2, and the other
  // layer for its line.
  PruneLayers(p);
  EXPECT_EQ(p.layers[0].padIndexes, (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(p.layers[static_cast<std::size_t>(shapeLayer)].alive);
  // A kind of 0 is as dead as -1: shapes count as live from 1 up.
  p.shapes[1].kind = 0;
  p.pads[1].number = -1;
  p.pads[2].number = -1;
  PruneLayers(p);
  EXPECT_FALSE(p.layers[0].alive);
  EXPECT_FALSE(p.layers[static_cast<std::size_t>(shapeLayer)].alive);

  // A layer naming slot 0 and the end mark (as an import lists every entry) loses the entries,
  // and the slots keep what they hold: the end mark stays an end mark.
  const std::vector<common::TComShape> shapes = p.shapes;
  p.layers[0].alive = true;
  // Lists every slot, the two outer entries included. None is a live shape, so the layer must lose
  // them all without the shapes themselves being touched.
  for (std::size_t i = 0; i < p.shapes.size(); ++i)
    AddShapeToLayer(p.layers[0], static_cast<std::int32_t>(i));
  PruneLayers(p);
  EXPECT_FALSE(p.layers[0].alive);
  EXPECT_EQ(p.shapes, shapes);
}

TEST(Layers, MoveLayerObjectsMovesShapesByTheWorldOffset) {
  PatternDocument doc = Corner();
  TComRecord& p = doc.current;  // 15 x 15
  const std::int32_t s = AddShape(doc, common::skLine, 0, 0, 3, 6, 0, 0);
  // Pad 1 now belongs to two layers. Moving the current one must carry it along and leave pad 2,
  // listed only in layer 0, where it is.
  AddPadToLayer(p.layers[static_cast<std::size_t>(doc.currentLayer)], 1);
  MoveLayerObjects(p, p.layers[static_cast<std::size_t>(doc.currentLayer)], 3.0, -1.5);
  const TComShape& shape = p.shapes[static_cast<std::size_t>(s)];
  // The line's end was stored as 3 / 15 = 0.2. Moving by 3 adds another 0.2, and 0.4 * 15 = 6.
  EXPECT_DOUBLE_EQ(shape.x2 * p.bodyWidth, 6.0);
  EXPECT_DOUBLE_EQ(shape.y2 * p.bodyHeight, 4.5);
  EXPECT_DOUBLE_EQ(p.pads[1].x, -2.0);
  EXPECT_DOUBLE_EQ(p.pads[2].x, 5.0);
}

TEST(AddShape, FractionsOfTheBodyInANewLayerAndANewEndMark) {
  PatternDocument doc = Corner();  // 15 x 15, shapes: empty slot 1 and the end mark
  TComRecord& p = doc.current;
  ASSERT_EQ(p.shapes.size(), 2u);
  const std::int32_t s = AddShape(doc, common::skArc3, 7.5, -3.0, 0.0, 0.0, 15.0, 1.5);
  EXPECT_EQ(s, 1);
  // World values are divided by the body size of 15: 7.5 gives 0.5, -3 gives -0.2, and the third
  // point's 15 gives 1.
  EXPECT_EQ(p.shapes[1].x1, 0.5);
  EXPECT_EQ(p.shapes[1].y1, -0.2);
  EXPECT_EQ(p.shapes[1].x3, 1.0);
  ASSERT_EQ(p.shapes.size(), 3u);
  EXPECT_EQ(p.shapes[2].kind, -1);
  EXPECT_EQ(p.layers[static_cast<std::size_t>(doc.currentLayer)].shapeIndexes,
            (std::vector<std::int32_t>{1}));

  // A pattern of no size takes one first rather than dividing by it.
  PatternDocument flat;
  const std::int32_t t = AddShape(flat, common::skLine, 1.0, 2.0, 3.0, 4.0, 0, 0);
  const TComShape& shape = flat.current.shapes[static_cast<std::size_t>(t)];
  EXPECT_TRUE(std::isfinite(shape.x1) && std::isfinite(shape.y2));
  // Multiplying back by the size the pattern was given returns the original 3, so the test does
  // not depend on what that size is.
  EXPECT_DOUBLE_EQ(shape.x2 * flat.current.bodyWidth, 3.0);
}

TEST(AddHole, PlacementDefaultsAndTheJoinedLayer) {
  PatternDocument doc = Corner();
  doc.defaults.holeOuterDiameter = 8.0;
  doc.defaults.holeDiameter = 4.0;
  const std::int32_t free = AddHole(doc, false, 1.0, 2.0);
  EXPECT_EQ(free, 1);
  // The first hole is live in its list but belongs to no layer, so the current layer does not
  // change. The joined one opens a new layer and lists itself there.
  EXPECT_EQ(doc.currentLayer, 0) << "no layer without join";
  const std::int32_t joined = AddHole(doc, true, -1.0, 2.0);
  EXPECT_EQ(joined, 2);
  EXPECT_EQ(doc.currentHole, 2);
  const TComHole& h = doc.current.holes[2];
  EXPECT_TRUE(h.live);
  EXPECT_EQ(h.outerDiameter, 8.0);
  EXPECT_EQ(h.holeDiameter, 4.0);
  EXPECT_EQ(doc.current.holes.size(), 4u);
  EXPECT_FALSE(doc.current.holes.back().live);
  EXPECT_EQ(doc.current.layers[static_cast<std::size_t>(doc.currentLayer)].holeIndexes,
            (std::vector<std::int32_t>{2}));
}

TEST(CenterPattern, WorkedValues) {
  // Two pads at x = -5 and 5 with a default pad 2 wide: width 12, whatever the pads' own sizes.
  TComRecord p;
  p.padWidth = 2.0;
  p.padHeight = 2.0;
  p.pads.resize(4);
  for (std::size_t i : {1u, 2u}) {
    p.pads[i].number = static_cast<std::int32_t>(i);
    p.pads[i].width = 9.0;
    p.pads[i].height = 1.0;
  }
  p.pads[1].x = -5.0;
  p.pads[1].orientation = true;
  p.pads[2].x = 5.0;
  p.pads[3].number = -1;
  // Two measures are at work. The pads' own sizes reach from -5.5 (pad 1 is turned, so its height
  // counts) to 9.5, a centre of 2, so the pads move to -7 and 3. The body is then measured with
  // the default width, from -8 to 4, which is 12.
  CenterPattern(p);
  EXPECT_EQ(p.bodyWidth, 12.0);

  // A shape at fraction 0.5 of a pattern 10 wide stays at x = 5 once the pattern is 20 wide.
  TComRecord q;
  q.bodyWidth = 10.0;
  q.bodyHeight = 10.0;
  q.pads.resize(2);
  q.shapes = {{}, {common::skLine, false, 0.5, 0.0, 0.5, 0.0, 0, 0}, {-1}};
  // Holes of no diameter at -10 and 10 make the extent exactly 20 with its middle at 0, so nothing
  // shifts and only the rescaling shows.
  q.holes = {{}, {true, false, 0.0, 0.0, -10.0, 0.0}, {true, false, 0.0, 0.0, 10.0, 0.0}, {}};
  CenterPattern(q);
  EXPECT_EQ(q.bodyWidth, 20.0);
  EXPECT_DOUBLE_EQ(q.shapes[1].x1, 0.25);
}

// Centring and sizing, worked out step by step as the steps read, over patterns of every pad
// shape and turn, pads on surface and through the board, each kind of graphic item (the arc's
// middle point counts) and mounting holes, on both sides of the origin, with dead objects in
// between: the program gives the same places, fractions and size.
struct StepwiseCentring {
  static void Extent(double& lo, double& hi, double v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Moves the middle of everything live to the origin, measuring pads by their own sizes. The
  // shift also goes to dead entries, but not to slot 0 or the last entry.
  static void OnOrigin(TComRecord& p) {
    // The limits start inside out, so the first value measured replaces both. With nothing live
    // they stay at 1000 and -1000, whose middle is 0, and nothing moves.
    double x0 = 1000, x1 = -1000, y0 = 1000, y1 = -1000;
    for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) {
      const TContact& c = p.pads[i];
      if (c.number != static_cast<std::int32_t>(i)) continue;
      // A turned pad swaps its sides, so its height lies along x.
      const double hx = (c.orientation ? c.height : c.width) / 2;
      const double hy = (c.orientation ? c.width : c.height) / 2;
      Extent(x0, x1, c.x - hx), Extent(x0, x1, c.x + hx);
      Extent(y0, y1, c.y - hy), Extent(y0, y1, c.y + hy);
    }
    Shapes(p, p.bodyWidth, p.bodyHeight, x0, x1, y0, y1);
    Holes(p, x0, x1, y0, y1);
    const double dx = -(x0 + x1) / 2, dy = -(y0 + y1) / 2;
    for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) p.pads[i].x += dx, p.pads[i].y += dy;
    for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i) {
      TComShape& s = p.shapes[i];
      // The shift is in world units and must become a fraction of the body before it is added.
      // This needs a body size other than zero.
      for (double* x : {&s.x1, &s.x2, &s.x3}) *x += dx / p.bodyWidth;
      for (double* y : {&s.y1, &s.y2, &s.y3}) *y += dy / p.bodyHeight;
    }
    for (std::size_t i = 1; i + 1 < p.holes.size(); ++i) p.holes[i].x += dx, p.holes[i].y += dy;
  }
  // Widens the limits by the live shapes, turning their fractions into world units with the given
  // body size. The third point counts for skArc3 alone, since for other kinds it may hold values
  // that are not part of the figure.
  static void Shapes(const TComRecord& p, double w, double h, double& x0, double& x1, double& y0,
                     double& y1) {
    for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i) {
      const TComShape& s = p.shapes[i];
      if (s.kind < 1) continue;
      Extent(x0, x1, s.x1 * w), Extent(x0, x1, s.x2 * w);
      Extent(y0, y1, s.y1 * h), Extent(y0, y1, s.y2 * h);
      if (s.kind == common::skArc3) Extent(x0, x1, s.x3 * w), Extent(y0, y1, s.y3 * h);
    }
  }
  static void Holes(const TComRecord& p, double& x0, double& x1, double& y0, double& y1) {
    for (std::size_t i = 1; i + 1 < p.holes.size(); ++i) {
      const TComHole& o = p.holes[i];
      if (!o.live) continue;
      // A hole reaches as far as its outer diameter; the drilled diameter plays no part.
      Extent(x0, x1, o.x - o.outerDiameter / 2), Extent(x0, x1, o.x + o.outerDiameter / 2);
      Extent(y0, y1, o.y - o.outerDiameter / 2), Extent(y0, y1, o.y + o.outerDiameter / 2);
    }
  }
  // Centres first, then sizes the body around the moved objects, this time with the pattern's
  // default pad size and without regard to turns. The two measures can differ, so the body need
  // not be balanced about the origin; only its length is used.
  static void Centre(TComRecord& p) {
    OnOrigin(p);
    const double w0 = p.bodyWidth, h0 = p.bodyHeight;
    double x0 = 1000, x1 = -1000, y0 = 1000, y1 = -1000;
    for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) {
      const TContact& c = p.pads[i];
      if (c.number != static_cast<std::int32_t>(i)) continue;
      Extent(x0, x1, c.x - p.padWidth / 2), Extent(x0, x1, c.x + p.padWidth / 2);
      Extent(y0, y1, c.y - p.padHeight / 2), Extent(y0, y1, c.y + p.padHeight / 2);
    }
    Shapes(p, w0, h0, x0, x1, y0, y1);
    Holes(p, x0, x1, y0, y1);
    const double w = x1 - x0, h = y1 - y0;
    // An unchanged size needs no new fractions, and skipping the step avoids rounding them for
    // nothing.
    if (w == w0 && h == h0) return;
    for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i) {
      TComShape& s = p.shapes[i];
      if (s.kind < 1) continue;
      // The old size turns the fraction into a world position and the new size turns it back, so
      // the shape stays in place: 10 * 0.5 / 20 = 0.25.
      for (double* x : {&s.x1, &s.x2, &s.x3}) *x = w0 * *x / w;
      for (double* y : {&s.y1, &s.y2, &s.y3}) *y = h0 * *y / h;
    }
    p.bodyWidth = w;
    p.bodyHeight = h;
  }
};

TEST(CenterPattern, EveryPadShapeTurnAndSideAsTheStepsRead) {
  std::uint32_t seed = 12345;
  const auto next = [&](double lo, double hi) {
    // A small generator with a fixed seed, so a failing round repeats exactly. The product wraps
    // at 32 bits by the rules for unsigned numbers; the top 24 bits divided by 2^24 give a value
    // from 0 up to but not including 1.
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<double>(seed >> 8) / 16777216.0;
  };
  for (int shape = 0; shape < 4; ++shape) {
    for (bool turned : {false, true}) {
      for (bool surface : {false, true}) {
        for (int round = 0; round < 6; ++round) {
          SCOPED_TRACE("shape " + std::to_string(shape) + (turned ? " turned" : "") +
                       (surface ? " surface" : "") + " #" + std::to_string(round));
          TComRecord p;
          p.bodyWidth = next(5, 60);
          p.bodyHeight = next(5, 60);
          p.padWidth = next(1, 8);
          p.padHeight = next(1, 8);
          p.pads.resize(6);
          for (std::size_t i = 1; i < 5; ++i) {
            TContact& c = p.pads[i];
            c.number = i == 3 ? -1 : static_cast<std::int32_t>(i);  // slot 3 deleted
            c.shape = shape;
            // Pad 2 gets the opposite turn to the others, so each pattern mixes both.
            c.orientation = turned != (i == 2);
            c.surface = surface;
            c.x = next(-80, 80) + (round % 2 ? 40 : -40);  // lopsided either way
            // The generated objects lie within about 200 of the origin, well inside the 1000 that
            // StepwiseCentring uses as its starting limits.
            c.y = next(-80, 80);
            c.width = next(0.5, 12);
            c.height = next(0.5, 12);
            if (shape == common::psPolygon) c.polygon = {{-1, -1}, {2, 0}, {0, 3}};
          }
          p.pads[5].number = -1;
          p.shapes.resize(8);
          for (std::size_t i = 1; i < 7; ++i) {
            TComShape& s = p.shapes[i];
            s.kind = i == 4 ? -1 : static_cast<std::int32_t>(i);  // every kind, one deleted
            for (double* v : {&s.x1, &s.y1, &s.x2, &s.y2, &s.x3, &s.y3}) *v = next(-3, 3);
          }
          p.shapes[7].kind = -1;
          p.holes.resize(4);
          for (std::size_t i = 1; i < 3; ++i) {
            TComHole& o = p.holes[i];
            o.live = i == 1;
            o.outerDiameter = next(1, 10);
            o.x = next(-90, 90);
            o.y = next(-90, 90);
          }
          // Both results start from copies of the same record, and p keeps the original kinds for
          // the comparison below.
          TComRecord want = p;
          StepwiseCentring::Centre(want);
          TComRecord got = p;
          CenterPattern(got);
          constexpr double tol = 1e-9;
          EXPECT_NEAR(got.bodyWidth, want.bodyWidth, tol);
          EXPECT_NEAR(got.bodyHeight, want.bodyHeight, tol);
          // Covers the deleted pad in slot 3 as well, since dead pads and holes must shift along
          // with the live ones.
          for (std::size_t i = 1; i + 1 < p.pads.size(); ++i) {
            EXPECT_NEAR(got.pads[i].x, want.pads[i].x, tol) << "pad " << i;
            EXPECT_NEAR(got.pads[i].y, want.pads[i].y, tol) << "pad " << i;
          }
          for (std::size_t i = 1; i + 1 < p.shapes.size(); ++i) {
            if (p.shapes[i].kind < 1) continue;  // a dead item's fractions are nobody's
            const TComShape& g = got.shapes[i];
            const TComShape& w = want.shapes[i];
            for (auto [a, b] : {std::pair{g.x1, w.x1}, {g.y1, w.y1}, {g.x2, w.x2}, {g.y2, w.y2},
                                {g.x3, w.x3}, {g.y3, w.y3}})
              EXPECT_NEAR(a, b, tol) << "shape " << i;
          }
          for (std::size_t i = 1; i + 1 < p.holes.size(); ++i) {
            EXPECT_NEAR(got.holes[i].x, want.holes[i].x, tol) << "hole " << i;
            EXPECT_NEAR(got.holes[i].y, want.holes[i].y, tol) << "hole " << i;
          }
        }
      }
    }
  }
}

// Compares names, numbers, flags and layers exactly, and the checked coordinates within a
// tolerance. The size assertions come before the loops because a shorter list would be indexed
// past its end; when one fails it leaves this function only, so the caller goes on with the next
// pattern.
void ExpectSamePattern(const TComRecord& a, const TComRecord& b) {
  // The file keeps thousandths.
  constexpr double tol = 0.0015;
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.name, b.name);
  EXPECT_NEAR(a.bodyWidth, b.bodyWidth, tol);
  EXPECT_NEAR(a.bodyHeight, b.bodyHeight, tol);
  ASSERT_EQ(a.pads.size(), b.pads.size());
  for (std::size_t i = 0; i < a.pads.size(); ++i) {
    EXPECT_EQ(a.pads[i].number, b.pads[i].number);
    EXPECT_EQ(a.pads[i].numberText, b.pads[i].numberText);
    EXPECT_EQ(a.pads[i].orientation, b.pads[i].orientation);
    EXPECT_NEAR(a.pads[i].x, b.pads[i].x, tol);
    EXPECT_NEAR(a.pads[i].y, b.pads[i].y, tol);
    EXPECT_NEAR(a.pads[i].width, b.pads[i].width, tol);
  }
  ASSERT_EQ(a.shapes.size(), b.shapes.size());
  for (std::size_t i = 0; i < a.shapes.size(); ++i) {
    EXPECT_EQ(a.shapes[i].kind, b.shapes[i].kind);
    EXPECT_NEAR(a.shapes[i].x1, b.shapes[i].x1, tol);
    EXPECT_NEAR(a.shapes[i].y2, b.shapes[i].y2, tol);
  }
  ASSERT_EQ(a.holes.size(), b.holes.size());
  for (std::size_t i = 0; i < a.holes.size(); ++i) {
    EXPECT_EQ(a.holes[i].live, b.holes[i].live);
    EXPECT_NEAR(a.holes[i].x, b.holes[i].x, tol);
  }
  EXPECT_EQ(a.layers, b.layers);
}

TEST(SaveLibrary, PreparedLibraryReadsBackTheSame) {
  vqtest::TempFolder tmp;
  PatternDocument doc;
  NewUntitledLibrary(doc);
  doc.current = doc.library.patterns[0];
  BuildParametricPattern(doc, doc.current, 5, 2, 8, 7.62, 22.86);
  doc.current.name = "DIP8";
  AddShape(doc, common::skFrameRect, -10.0, -8.0, 10.0, 8.0, 0, 0);
  AddHole(doc, true, 20.0, 0.0);
  // The list takes a copy, so building the next pattern in doc.current does not disturb this one.
  doc.library.patterns.push_back(doc.current);
  BuildParametricPattern(doc, doc.current, 6, 10, 0, 6.0, 30.0);
  doc.current.name = "QFP10";
  doc.library.patterns.push_back(doc.current);
  TComRecord unused;
  unused.kind = -1;
  unused.bodyWidth = 0.0;  // beyond the count, centred all the same
  doc.library.patterns.push_back(unused);

  const auto path = tmp.Path() / "pads.lib";
  SaveLibrary(doc.library, path);
  // The trailing unused pattern stays in memory at index 3 but is left out of the count, so three
  // patterns are written.
  EXPECT_EQ(doc.library.count, 3);
  EXPECT_EQ(doc.library.patterns[3].bodyWidth, common::kFallbackBodySize);
  // The pass centred the patterns: the hole pulled the DIP's centre to the right.
  EXPECT_LT(doc.library.patterns[1].pads[1].x, -11.43);

  TLibrary read;
  ASSERT_EQ(common::ReadPatternLibrary(read, path), common::LibraryRead::Ok);
  EXPECT_EQ(read.count, 3);
  EXPECT_EQ(read.name, "Untitled");
  ASSERT_EQ(read.patterns.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The file is compared with the library as it stands after saving, because SaveLibrary centres
    // the patterns in place before they are written.
    ExpectSamePattern(read.patterns[i], doc.library.patterns[i]);
  }
}

TEST(SaveLibrary, AllPatternsUnusedKeepsTheCount) {
  TLibrary lib;
  lib.count = 2;
  lib.patterns.resize(3);
  for (TComRecord& p : lib.patterns) p.kind = -1;
  PrepareLibraryForWrite(lib);
  // There is no used pattern to count, so the old 2 is kept; it becomes neither 0 nor 3, the
  // length of the list.
  EXPECT_EQ(lib.count, 2);
}

}  // namespace
}  // namespace patterns
