#include "common/pattern.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// A pattern with every kind of slot the walks must tell apart: a dead pad between live ones, a
// polygon pad, graphic items of kind 0 and -1, a dead mounting hole, and the closing slots.
TComRecord MixedPattern() {
  TComRecord p;
  p.bodyWidth = 12.0;
  p.bodyHeight = 4.5;
  p.padPolygon = {{1.0, 2.0}, {-1.0, 0.5}};
  p.pads.resize(5);
  p.pads[1].number = 1;
  p.pads[1].x = 1.5;
  p.pads[1].y = -2.25;
  p.pads[2].number = -1;  // deleted
  p.pads[2].x = 7.0;
  p.pads[2].y = 8.0;
  p.pads[3].number = 3;
  p.pads[3].x = -4.0;
  p.pads[3].y = 0.75;
  p.pads[3].orientation = true;
  p.pads[3].shape = psPolygon;
  p.pads[3].polygon = {{0.5, 1.0}, {-0.25, 2.0}, {1.0, -1.5}};
  p.pads[4].number = -1;
  p.shapes.resize(6);
  p.shapes[1] = {skLine, false, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
  p.shapes[2] = {0, false, 0.25, -0.5, 0.75, 1.0, 0.0, 0.125};
  p.shapes[3] = {-1, false, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4};
  p.shapes[4] = {skArc3, false, -0.5, 0.5, 0.0, 1.0, 0.5, 0.5};
  p.holes.resize(4);
  p.holes[1] = {true, false, 3.0, 1.5, 6.0, -3.0};
  p.holes[2] = {false, false, 3.0, 1.5, 9.0, 9.0};
  return p;
}

TEST(InitPad, FreshSlotGetsDefaultsAndNumberText) {
  TContact pad;
  pad.surface = true;
  pad.shape = psRectangle;
  pad.orientation = true;
  InitPad(pad, 7, 2.5, -1.0);
  EXPECT_EQ(pad.number, 7);
  EXPECT_EQ(pad.x, 2.5);
  EXPECT_EQ(pad.y, -1.0);
  EXPECT_TRUE(pad.followsDefaults);
  EXPECT_FALSE(pad.surface);
  EXPECT_EQ(pad.shape, psEllipse);
  EXPECT_FALSE(pad.orientation);
  EXPECT_EQ(pad.numberText, "7");
}

TEST(InitPad, ExistingPadKeepsItsSettingsAndName) {
  TContact pad;
  pad.number = 3;
  pad.surface = true;
  pad.shape = psRectangle;
  pad.numberText = "A3";
  InitPad(pad, 4, 1.0, 1.0);
  EXPECT_EQ(pad.number, 4);
  EXPECT_TRUE(pad.surface);
  EXPECT_FALSE(pad.followsDefaults);
  EXPECT_EQ(pad.shape, psRectangle);
  EXPECT_EQ(pad.numberText, "A3");
}

TEST(PadTurned, OrientationAgainstRotationParity) {
  struct Case {
    bool orientation;
    int rotation;
    bool turned;
  };
  const Case cases[] = {
      {true, 0, true},   {true, 1, false},  {true, 2, true},  {true, 3, false},
      {false, 0, false}, {false, 1, true},  {false, 2, false}, {false, 3, true},
  };
  for (const Case& c : cases) {
    TContact pad;
    pad.orientation = c.orientation;
    EXPECT_EQ(IsPadTurned(pad, c.rotation), c.turned)
        << "orientation " << c.orientation << " rotation " << c.rotation;
  }
}

TEST(PadTurned, TurnedVertexIsAQuarterTurn) {
  EXPECT_EQ(PadVertexOffset({2.0, -3.0}, false), (TDPoint{2.0, -3.0}));
  EXPECT_EQ(PadVertexOffset({2.0, -3.0}, true), (TDPoint{-3.0, -2.0}));
  // Two quarter turns of the owner leave the turned test, and so the vertices, as at rotation 0.
  TContact pad;
  pad.orientation = true;
  EXPECT_EQ(IsPadTurned(pad, 0), IsPadTurned(pad, 2));
}

TEST(PadSlots, LiveOnlyWhereNumberEqualsSlotAndNeverFirstOrLast) {
  TComRecord p = MixedPattern();
  p.pads[0].number = 0;
  p.pads[4].number = 4;  // the closing slot is never a pad, whatever it holds
  EXPECT_FALSE(IsLivePad(p.pads, 0));
  EXPECT_TRUE(IsLivePad(p.pads, 1));
  EXPECT_FALSE(IsLivePad(p.pads, 2));
  EXPECT_TRUE(IsLivePad(p.pads, 3));
  EXPECT_FALSE(IsLivePad(p.pads, 4));
}

TEST(MirrorPattern, NegatesXOfLiveObjectsOnly) {
  const TComRecord before = MixedPattern();
  TComRecord p = before;
  MirrorPattern(p);

  EXPECT_EQ(p.pads[1].x, -1.5);
  EXPECT_EQ(p.pads[1].y, -2.25);
  EXPECT_EQ(p.pads[3].x, 4.0);
  // A turned pad's vertices lie with their own y along the pattern's x.
  EXPECT_EQ(p.pads[3].polygon, (std::vector<TDPoint>{{0.5, -1.0}, {-0.25, -2.0}, {1.0, 1.5}}));
  EXPECT_TRUE(p.pads[3].orientation);
  EXPECT_EQ(p.pads[2], before.pads[2]);  // dead slot

  EXPECT_EQ(p.shapes[1].x1, -0.1);
  EXPECT_EQ(p.shapes[1].x3, -0.5);
  EXPECT_EQ(p.shapes[1].y2, 0.4);
  EXPECT_EQ(p.shapes[4].x1, 0.5);
  EXPECT_EQ(p.shapes[2], before.shapes[2]);  // kind 0 is skipped
  EXPECT_EQ(p.shapes[3], before.shapes[3]);

  EXPECT_EQ(p.holes[1].x, -6.0);
  EXPECT_EQ(p.holes[1].y, -3.0);
  EXPECT_EQ(p.holes[2], before.holes[2]);

  EXPECT_EQ(p.padPolygon, before.padPolygon);
  EXPECT_EQ(p.bodyWidth, before.bodyWidth);

  MirrorPattern(p);
  EXPECT_EQ(p, before);
}

TEST(RotatePattern90, OneTurn) {
  const TComRecord before = MixedPattern();
  TComRecord p = before;
  RotatePattern90(p);

  EXPECT_EQ(p.bodyWidth, 4.5);
  EXPECT_EQ(p.bodyHeight, 12.0);
  EXPECT_TRUE(p.pads[1].orientation);
  EXPECT_EQ(p.pads[1].x, -2.25);
  EXPECT_EQ(p.pads[1].y, -1.5);
  EXPECT_FALSE(p.pads[3].orientation);
  EXPECT_EQ(p.pads[3].x, 0.75);
  EXPECT_EQ(p.pads[3].y, 4.0);
  EXPECT_EQ(p.pads[3].polygon, before.pads[3].polygon);  // the toggled orientation turns it
  EXPECT_EQ(p.pads[2], before.pads[2]);

  EXPECT_EQ(p.shapes[1].x1, 0.2);
  EXPECT_EQ(p.shapes[1].y1, -0.1);
  EXPECT_EQ(p.shapes[1].x3, 0.6);
  EXPECT_EQ(p.shapes[1].y3, -0.5);
  EXPECT_EQ(p.shapes[2].x1, -0.5);  // kind 0 is turned
  EXPECT_EQ(p.shapes[2].y1, -0.25);
  EXPECT_EQ(p.shapes[3], before.shapes[3]);  // negative kinds are not

  EXPECT_EQ(p.holes, before.holes);  // the ghost never shows them
}

TEST(RotatePattern90, FourTurnsRestoreEverything) {
  const TComRecord before = MixedPattern();
  TComRecord p = before;
  for (int i = 0; i < 4; ++i) RotatePattern90(p);
  EXPECT_EQ(p, before);
  // Two turns keep the polygon pad drawn as at rotation 0 while its centre moves.
  TComRecord half = before;
  RotatePattern90(half);
  RotatePattern90(half);
  EXPECT_EQ(half.pads[3].orientation, before.pads[3].orientation);
  EXPECT_EQ(half.pads[3].x, 4.0);
  EXPECT_EQ(half.pads[3].y, -0.75);
}

}  // namespace
}  // namespace common
