#include <gtest/gtest.h>

#include "layout/dialogs/hole_via_dialogs.h"
#include "layout/dialogs/pad_dialogs.h"
#include "layout/board/nets.h"
#include "tests/layout/dialogs/dialog_fixture.h"

namespace layout {
namespace {

using testing::kMm;
using testing::Box;
using testing::Picture;

TEST(PadParameters, ApplyOrRefuseAsAWhole) {
  struct Case {
    const char* what;
    TPadBoxes boxes;
    std::optional<std::string> refused;
    int message = 0;
  } const cases[] = {
      {"all valid", {2, 0, "2", "1.5", "0.8"}, std::nullopt},
      {"hole as large as the pad", {0, 0, "2", "1.5", "1.5"}, "Edit3", kMsgHoleTooLarge},
      {"surface pad keeps a large hole value", {0, 1, "2", "1.5", "3"}, std::nullopt},
      {"zero width", {0, 0, "0", "1.5", "0.5"}, "Edit1", kMsgSizeNotPositive},
      {"height not a number", {0, 0, "2", "a", "0.5"}, "Edit2", kMsgBadValue},
      // 4000 mm is past the largest length a board file's real holds (11777.215 units).
      {"width past what the file holds", {0, 0, "4000", "1.5", "0.5"}, "Edit1", kMsgBadValue},
  };
  for (const Case& c : cases) {
    Board b = testing::MakeDialogBoard();
    b.BoardComponents[0].pads[2].followsDefaults = false;
    const std::string before = Picture(b);
    std::optional<TBoxError> error;
    const bool changed = ApplyPadParameters(b, 0, c.boxes, {}, true, kMm, error);
    EXPECT_EQ(Box(error), c.refused) << c.what;
    if (c.refused) {
      EXPECT_EQ(error->message, c.message) << c.what;
      EXPECT_FALSE(changed) << c.what;
      EXPECT_EQ(Picture(b), before) << c.what;
      continue;
    }
    EXPECT_TRUE(changed) << c.what;
    // "Применить ко всем": the pad with its own settings follows the defaults too.
    EXPECT_TRUE(b.BoardComponents[0].pads[2].followsDefaults) << c.what;
    EXPECT_EQ(b.BoardComponents[0].pads[2].width, 6.0) << c.what;
  }
}

TEST(PadProperties, FollowingTheDefaultsIgnoresTheDisabledBoxes) {
  Board b = testing::MakeDialogBoard();
  common::TContact& pad = b.BoardComponents[0].pads[2];
  pad.followsDefaults = false;
  pad.width = 9.0;
  TPadPropertyBoxes boxes = PadPropertyBoxes(pad, kMm);
  boxes.CheckBox1 = true;
  boxes.pad.width = "garbage";
  boxes.Edit1 = "A2";
  std::optional<TBoxError> error;
  testing::UndoFixture undo(b);
  const std::string before = Picture(b);
  ASSERT_TRUE(ApplyPadProperties(b, 0, 2, boxes, {}, kMm, error));
  EXPECT_FALSE(error);
  EXPECT_EQ(b.BoardComponents[0].pads[2].width, b.BoardComponents[0].padWidth);
  EXPECT_EQ(b.BoardComponents[0].pads[2].numberText, "A2");
  undo.Push();
  undo.Undo();
  EXPECT_EQ(Picture(b), before);

  boxes.CheckBox1 = false;  // own sizes: the box is read and refused
  EXPECT_FALSE(ApplyPadProperties(b, 0, 2, boxes, {}, kMm, error));
  EXPECT_EQ(Box(error), "Edit3");
  EXPECT_EQ(Picture(b), before);
}

// A pad standard chosen for one pad of a placed part lies as the part's pads that follow the
// defaults lie with the same polygon: on either side, under every turn of the part, with the pad
// turned or not, and with the pad's turn changed in the same window.
TEST(PadProperties, StandardPolygonLiesAsTheOtherPadsPolygons) {
  // No symmetry: a mirror or a turn of it shows.
  const std::vector<TDPoint> polygon = {{-1.0, -0.5}, {2.0, -0.5}, {0.5, 1.5}};
  common::TComRecord standard;
  standard.padShape = common::psPolygon;
  standard.padPolygon = polygon;
  for (const bool bottom : {false, true})
    for (const int rotation : {0, 1, 2, 3})
      for (const bool turned : {false, true})
        for (const bool turnedInWindow : {false, true}) {
          SCOPED_TRACE(::testing::Message() << "bottom " << bottom << ", rotation " << rotation
                                            << ", pad turned " << turned << ", turned again "
                                            << turnedInWindow);
          Board b = testing::MakeDialogBoard();
          TComponent& c = b.BoardComponents[0];
          c.padShape = common::psPolygon;
          c.padPolygon = polygon;
          for (std::size_t i = 1; i + 1 < c.pads.size(); ++i) c.pads[i].orientation = turned;
          ApplyPadDefaults(c);
          if (bottom) {  // as "На другую сторону" turns it over
            c.bottomSide = true;
            FlipComponent(c);
          }
          c.rotation = rotation;
          standard.padWidth = c.padWidth;
          standard.padHeight = c.padHeight;
          standard.padHole = c.padHole;
          // Pad 1 takes the standard as its own pad; pad 2 goes on following the defaults, which
          // are the same polygon. Both get the same turn in the window.
          TPadPropertyBoxes own = PadPropertyBoxes(c.pads[1], kMm);
          own.CheckBox1 = false;
          own.pad = StandardPadBoxes(standard, kMm);
          own.ComboBox1 = turned != turnedInWindow ? 1 : 0;
          const std::vector<TDPoint> chosen = StandardPolygonOnPad(standard, c, c.pads[1]);
          std::optional<TBoxError> error;
          ApplyPadProperties(b, 0, 1, own, chosen, kMm, error, StandardPadValues(standard));
          ASSERT_FALSE(error);
          TPadPropertyBoxes follows = PadPropertyBoxes(c.pads[2], kMm);
          follows.ComboBox1 = own.ComboBox1;
          ApplyPadProperties(b, 0, 2, follows, {}, kMm, error);
          ASSERT_FALSE(error);
          EXPECT_EQ(c.pads[1].orientation, c.pads[2].orientation);
          EXPECT_EQ(c.pads[1].polygon, c.pads[2].polygon);
        }
}

TEST(PlacementDefaults, ApplyOrKeepEverything) {
  const TPlacementDefaults start;
  TPlacementDefaults d = start;
  TPlacementBoxes boxes = PlacementBoxes(d, kMm);
  EXPECT_EQ(boxes.Edit6, "2");
  boxes.Edit7 = "2.5";  // a drill larger than the hole's outer diameter
  EXPECT_EQ(Box(ApplyPlacementDefaults(boxes, {{1, 1}}, kMm, d)), "Edit7");
  EXPECT_EQ(d, start);
  boxes.Edit7 = "2";  // a hole without copper
  boxes.pad.shape = 3;
  EXPECT_FALSE(ApplyPlacementDefaults(boxes, {{1, 1}}, kMm, d));
  EXPECT_EQ(d.PlaceHoleInner, 6.0);
  EXPECT_EQ(d.PlacePadShape, 3);
  EXPECT_EQ(d.PlacePadPolygon.size(), 1u);
}

TEST(HoleProperties, MountingHoleAndFreePad) {
  Board b;
  TComponent hole = testing::MakeComponent(30, 60, 1, -1);
  hole.kind = ckMountHole;
  hole.holes.resize(2);
  hole.holes[1] = {true, false, 6.0, 3.0, 0, 0};
  b.BoardComponents.push_back(hole);
  THoleBoxes boxes = HoleBoxes(b.BoardComponents[0], kMm);
  EXPECT_EQ(boxes.Edit3, "10");
  EXPECT_EQ(boxes.Edit4, "-20");
  struct Case {
    const char* what;
    THoleBoxes boxes;
    std::optional<std::string> refused;
  } const cases[] = {
      {"hole larger than outer", {"10", "5", "2", "3"}, "Edit2"},
      {"Y not a number", {"10", "x", "2", "1"}, "Edit4"},
      {"outer zero", {"10", "5", "0", "1"}, "Edit1"},
  };
  const std::string before = Picture(b);
  for (const Case& c : cases) {
    bool changed = true;
    EXPECT_EQ(Box(ApplyHoleProperties(b, 0, c.boxes, kMm, changed)), c.refused) << c.what;
    EXPECT_FALSE(changed) << c.what;
    EXPECT_EQ(Picture(b), before) << c.what;
  }
  boxes.Edit4 = "5";
  bool changed = false;
  EXPECT_FALSE(ApplyHoleProperties(b, 0, boxes, kMm, changed));
  EXPECT_TRUE(changed);
  EXPECT_EQ(b.BoardComponents[0].y, -15.0);

  b.BoardComponents[0].kind = ckFreePad;  // a free pad: only the position is read
  boxes = HoleBoxes(b.BoardComponents[0], kMm);
  EXPECT_EQ(boxes.Edit1, "");
  boxes.Edit3 = "1";
  EXPECT_FALSE(ApplyHoleProperties(b, 0, boxes, kMm, changed));
  EXPECT_EQ(b.BoardComponents[0].x, 3.0);
}

TEST(HoleProperties, TracesOnAMovedPadFollowIt) {
  // A free pad at (0, 0) with a trace to pad (1, 1) at (60, 0) and a branch joined to the
  // trace's corner; a connection from the free pad to pad (1, 2). Moving the pad by the dialog
  // carries the trace end, and the connection end, with it; the far ends stay.
  TComponent pad = testing::MakeComponent(0, 0, 1, 0);
  pad.kind = ckFreePad;
  Board b = testing::MakeBoard(2, {pad, testing::MakeComponent(60, 0, 2, 0)},
                               {testing::PadChain(0, 1, 1, 1,
                                                  {testing::P(0, 0), testing::P(30, 0, 0, 1, 1),
                                                   testing::P(60, 0, 0, 1, 1)})});
  TNLine branch = testing::PadChain(-1, -1, 1, 2, {testing::P(30, 0), testing::P(70, 0, 0, 1, 1)});
  testing::JoinStart(branch, 0, 0, 1);
  b.BoardNets[0].chains.push_back(branch);
  b.BoardComponents[0].id = 0;
  b.BoardComponents[1].id = 1;
  b.BoardConnections.resize(1);
  CreateConnection(b, 0, 0, 1, 1, 2);
  testing::UndoFixture undo(b);
  LoadUndoSlot(undo.ring, b, undo.ctx);  // the records as every later undo step gives them
  const auto before = testing::BoardBytes(b);

  THoleBoxes boxes = HoleBoxes(b.BoardComponents[0], kMm);
  boxes.Edit3 = "-3";
  boxes.Edit4 = "4";  // Y grows upwards in the boxes
  bool changed = false;
  ASSERT_FALSE(ApplyHoleProperties(b, 0, boxes, kMm, changed));
  ASSERT_TRUE(changed);
  ASSERT_EQ(b.BoardNets.at(0).chains.size(), 2u);
  const TNet& net = b.BoardNets[0];
  EXPECT_TRUE(testing::JoinsStand(b, net));
  EXPECT_TRUE(testing::EndsInPlace(b, net));
  EXPECT_EQ(net.chains[0].points.front().x, -9.0);
  EXPECT_EQ(net.chains[0].points.front().y, -12.0);
  EXPECT_EQ(net.chains[0].points.back().x, 60.0);
  EXPECT_EQ(b.BoardConnections[0].x1, -9.0);

  undo.Push();
  undo.Undo();
  EXPECT_EQ(testing::BoardBytes(b), before);
}

TEST(Vias, SizesRoundTripAndRingMustBePositive) {
  TVia v;
  EXPECT_FALSE(ReadViaBoxes({0, "1.2", "0.6"}, kMm, {}, v));
  EXPECT_DOUBLE_EQ(v.ring, 0.9);  // 0.3 mm
  EXPECT_EQ(ViaBoxes(v, kMm).Edit2, "0.6");
  EXPECT_EQ(Box(ReadViaBoxes({0, "1.2", "1.2"}, kMm, {}, v)), "Edit2");
  EXPECT_EQ(ReadViaBoxes({0, "1.2", "1.3"}, kMm, {}, v)->message, kMsgHoleTooLarge);
  EXPECT_EQ(Box(ReadViaBoxes({0, "0", "0"}, kMm, {}, v)), "Edit1");
}

TEST(Vias, NetViaScopes) {
  struct Case {
    int scope;
    int changedPoints;
  } const cases[] = {{0, 1}, {1, 4}, {2, 4}};
  for (const Case& c : cases) {
    Board b = testing::MakeDialogBoard();
    b.BoardNets[0].selectedChain = 0;
    b.BoardNets[0].selectedPoint = 2;
    bool changed = false;
    EXPECT_FALSE(ApplyNetVia(b, 0, c.scope, false, {1, "2", "1"}, kMm, changed));
    EXPECT_TRUE(changed);
    int n = 0;
    for (const TTracePoint& p : b.BoardNets[0].chains[0].points) n += p.viaDiameter == 6.0;
    EXPECT_EQ(n, c.changedPoints) << c.scope;
  }
  Board b = testing::MakeDialogBoard();
  const std::string before = Picture(b);
  bool changed = true;
  EXPECT_TRUE(ApplyNetVia(b, 0, 2, true, {0, "2", "3"}, kMm, changed));
  EXPECT_FALSE(changed);
  EXPECT_EQ(Picture(b), before);
  // A default read back from a file (kept to 0.001) still counts as the net's default.
  EXPECT_TRUE(IsNetDefaultVia(b.BoardNets[0], {true, 3.048, 0.7952}));
  EXPECT_FALSE(IsNetDefaultVia(b.BoardNets[0], {true, 3.048, 0.794}));
}

TEST(Vias, DefaultsScopes) {
  struct Case {
    int scope;
    double pointOfOldDefault;  // via diameter afterwards of a point that had the old default
    double handMadePoint;      // and of one that was changed by hand
  } const cases[] = {{0, 3.048, 4.0}, {1, 6.0, 4.0}, {2, 6.0, 6.0}};
  for (const Case& c : cases) {
    Board b = testing::MakeDialogBoard();
    auto& pts = b.BoardNets[0].chains[0].points;
    // The old default as a file gives it back, and a via changed by hand.
    pts[1].viaDiameter = 3.0481;
    pts[1].viaRing = 0.7955;
    pts[1].through = true;
    pts[2].viaDiameter = 4.0;
    pts[2].viaRing = 1.0;
    pts[2].through = true;
    TViaDefaults d;
    testing::UndoFixture undo(b);
    const std::string before = Picture(b);
    bool changed = false;
    EXPECT_FALSE(ApplyViaDefaults(b, {0, "2", "1"}, c.scope, kMm, d, changed));
    // Every scope changes the nets' default vias: one undo step each time.
    EXPECT_TRUE(changed) << c.scope;
    EXPECT_EQ(b.BoardNets[0].viaDiameter, 6.0);
    EXPECT_EQ(pts[1].viaDiameter, c.scope == 0 ? 3.0481 : c.pointOfOldDefault) << c.scope;
    EXPECT_EQ(pts[2].viaDiameter, c.handMadePoint) << c.scope;
    undo.Push();
    undo.Undo();
    EXPECT_EQ(Picture(b), before) << c.scope;
  }
  Board b = testing::MakeDialogBoard();
  TViaDefaults d;
  const TViaDefaults start = d;
  bool changed = true;
  EXPECT_TRUE(ApplyViaDefaults(b, {0, "2", "2"}, 2, kMm, d, changed));
  EXPECT_FALSE(changed);
  EXPECT_EQ(d, start);
}

}  // namespace
}  // namespace layout
